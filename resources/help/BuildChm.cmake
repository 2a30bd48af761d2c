# Compiles the help pages into one .chm and checks the result; run by the build with
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DOUTPUT=... -DSETTINGS=... -P BuildChm.cmake
# SETTINGS names a file that sets CHMCMD, ENUM_CHMLIB, PROJECT_FILE, SOURCES (the help
# project's files, relative to SOURCE_DIR), CELVORA_WEBSITE and CELVORA_SUPPORT_EMAIL.
#
# The compiler is lenient where it matters: a missing contents file is only reported (and
# the .chm comes out without contents), and a missing page makes it crash and leave an
# empty .chm. So nothing counts until chmlib's own lister shows the pieces in the file.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

function(fail message)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "Help file: ${message}")
endfunction()

file(REMOVE ${OUTPUT})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Pages and project files get the maker's addresses; pictures are copied as they are.
foreach(source IN LISTS SOURCES)
    if(source MATCHES "\\.(png|gif|jpg)$")
        configure_file(${SOURCE_DIR}/${source} ${WORK_DIR}/${source} COPYONLY)
    else()
        configure_file(${SOURCE_DIR}/${source} ${WORK_DIR}/${source} @ONLY)
    endif()
endforeach()

# What the project promises: its options and its list of files.
file(STRINGS ${WORK_DIR}/${PROJECT_FILE} project_lines)
set(section "")
set(listed "")
foreach(line IN LISTS project_lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^\\[(.+)\\]$")
        set(section "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "OPTIONS" AND line MATCHES "^([^=]+)=(.*)$")
        string(STRIP "${CMAKE_MATCH_1}" key)
        string(STRIP "${CMAKE_MATCH_2}" value)
        string(REPLACE " " "_" key "${key}")
        set(option_${key} "${value}")
    elseif(section STREQUAL "FILES" AND NOT line STREQUAL "")
        list(APPEND listed "${line}")
    endif()
endforeach()
foreach(key Compiled_file Contents_file Default_topic)
    if(NOT option_${key})
        fail("${PROJECT_FILE} sets no ${key}")
    endif()
endforeach()
foreach(file IN LISTS listed option_Contents_file)
    if(NOT EXISTS ${WORK_DIR}/${file})
        fail("${PROJECT_FILE} lists ${file}, which does not exist")
    endif()
endforeach()

execute_process(COMMAND ${CHMCMD} --no-html-scan ${PROJECT_FILE}
    WORKING_DIRECTORY ${WORK_DIR}
    RESULT_VARIABLE compile_result OUTPUT_VARIABLE compile_output ERROR_VARIABLE compile_output)
set(compiled ${WORK_DIR}/${option_Compiled_file})
if(NOT compile_result EQUAL 0)
    fail("chmcmd failed (${compile_result}):\n${compile_output}")
endif()
if(NOT EXISTS ${compiled})
    fail("chmcmd wrote no ${option_Compiled_file}:\n${compile_output}")
endif()

execute_process(COMMAND ${ENUM_CHMLIB} ${compiled}
    RESULT_VARIABLE list_result OUTPUT_VARIABLE list_output ERROR_VARIABLE list_errors)
if(NOT list_result EQUAL 0)
    fail("enum_chmLib cannot read the compiled file (${list_result}): ${list_errors}")
endif()
string(REGEX MATCHALL "\t/[^\t\n]*" objects "${list_output}")
list(TRANSFORM objects STRIP)
foreach(required IN LISTS listed option_Contents_file option_Default_topic ITEMS "#SYSTEM")
    string(TOLOWER "/${required}" wanted)
    set(found FALSE)
    foreach(object IN LISTS objects)
        string(TOLOWER "${object}" object)
        if(object STREQUAL wanted)
            set(found TRUE)
            break()
        endif()
    endforeach()
    if(NOT found)
        fail("/${required} is missing from the compiled file:\n${compile_output}\n${list_output}")
    endif()
endforeach()

file(COPY_FILE ${compiled} ${OUTPUT})
