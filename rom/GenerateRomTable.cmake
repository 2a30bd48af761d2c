# Writes a ROM's glyph table and glyph names as C++ from the text files in rom/data:
#   cmake -DGLYPHS=ws0010-ft00.txt -DNAMES=ws0010-ft00-names.txt -DSYMBOL=RomFt00
#         -DHEADER=RomWs0010.h -DFIRST=16 -DLAST=255 -DOUTPUT=RomFt00.cpp -P GenerateRomTable.cmake
# GLYPHS holds "CODE: r0 r1 ... r10" (eleven hexadecimal rows), NAMES "CODE: name", one line
# a code from FIRST to LAST in order; lines starting with "#" are comments. Anything else
# stops the build, so a damaged table never reaches the program.

function(fail file line message)
    message(FATAL_ERROR "${file}: ${message}: '${line}'")
endfunction()

# The lines of a data file that are not comments, each checked to start with the next code.
function(read_entries file out)
    # Comments are left out as the file is read: a "[" in one would join the list's items.
    file(STRINGS "${file}" lines ENCODING UTF-8 REGEX "^[^#]")
    set(entries "")
    set(expected ${FIRST})
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^([0-9]+): (.*)$")
            fail("${file}" "${line}" "not a 'CODE: ...' line")
        endif()
        if(NOT CMAKE_MATCH_1 EQUAL expected)
            fail("${file}" "${line}" "expected code ${expected}")
        endif()
        string(REPLACE ";" "\\;" value "${CMAKE_MATCH_2}")
        list(APPEND entries "${value}")
        math(EXPR expected "${expected} + 1")
    endforeach()
    math(EXPR last "${expected} - 1")
    if(NOT last EQUAL LAST)
        message(FATAL_ERROR "${file}: the codes end at ${last}, not at ${LAST}")
    endif()
    set(${out} "${entries}" PARENT_SCOPE)
endfunction()

read_entries("${GLYPHS}" glyphs)
read_entries("${NAMES}" names)

get_filename_component(glyphs_name "${GLYPHS}" NAME)
get_filename_component(names_name "${NAMES}" NAME)
set(text "// Written by rom/GenerateRomTable.cmake from rom/data/${glyphs_name} and\n")
string(APPEND text "// rom/data/${names_name}; edit those, not this file.\n")
string(APPEND text "#include \"${HEADER}\"\n\n// clang-format off\n")
string(APPEND text "const RomTable<${FIRST}, ${LAST}> ${SYMBOL}Table{{\n")
foreach(rows IN LISTS glyphs)
    string(REPLACE " " ";" row_list "${rows}")
    list(LENGTH row_list count)
    if(NOT count EQUAL 11)
        fail("${GLYPHS}" "${rows}" "not eleven rows")
    endif()
    set(bytes "")
    foreach(byte IN LISTS row_list)
        # Two hexadecimal digits, at most 1F: bits 5 to 7 carry no dot.
        if(NOT byte MATCHES "^[01][0-9A-Fa-f]$")
            fail("${GLYPHS}" "${rows}" "a row is not 00 to 1F")
        endif()
        list(APPEND bytes "0x${byte}")
    endforeach()
    list(JOIN bytes ", " bytes)
    string(APPEND text "    {${bytes}},\n")
endforeach()
string(APPEND text "}};\n\nconst RomNames<${FIRST}, ${LAST}> ${SYMBOL}Names{{\n")
foreach(name IN LISTS names)
    if(NOT name MATCHES "^[ -~]+$" OR name MATCHES "[\"\\\\]" OR name MATCHES "^ | $")
        fail("${NAMES}" "${name}" "a name is plain ASCII without quotes or outer blanks")
    endif()
    string(APPEND text "    \"${name}\",\n")
endforeach()
string(APPEND text "}};\n// clang-format on\n")

file(WRITE "${OUTPUT}" "${text}")
