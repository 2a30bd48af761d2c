# The Windows build (cross-built with MinGW-w64 by scripts/build-windows.sh, with
# cmake/mingw-w64-x86_64.cmake as the toolchain). Included by the top-level CMakeLists.txt
# before the targets: what every C++ file needs; celvora_windows_executables() then makes
# the two programs Windows programs.
include_guard(GLOBAL)

add_compile_definitions($<$<COMPILE_LANGUAGE:CXX>:NOMINMAX>
    $<$<COMPILE_LANGUAGE:CXX>:WIN32_LEAN_AND_MEAN>)
add_compile_options(
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${PROJECT_SOURCE_DIR}/platform/win/PosixFlags.h>")

find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The manifest and icon as a resource script for both executables.
function(celvora_windows_resources out)
    set(dir ${PROJECT_BINARY_DIR}/windows-resources)
    set(icon ${dir}/celvora.ico)
    set(pngs)
    foreach(size 16 24 32 48 64 128 256)
        list(APPEND pngs ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}/celvora.png)
    endforeach()
    add_custom_command(OUTPUT ${icon}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/platform/win/make_ico.py ${icon} ${pngs}
        DEPENDS ${pngs} ${PROJECT_SOURCE_DIR}/platform/win/make_ico.py
        COMMENT "Packing the program's icon"
        VERBATIM)
    # The programs are made in other folders, where a file made here has no rule: a target
    # of its own makes it before them.
    add_custom_target(celvora_windows_icon DEPENDS ${icon})
    set(CELVORA_WINDOWS_MANIFEST ${PROJECT_SOURCE_DIR}/platform/win/Program.manifest)
    set(CELVORA_WINDOWS_ICON_LINE "1 ICON \"${icon}\"")
    configure_file(${PROJECT_SOURCE_DIR}/platform/win/Program.rc.in ${dir}/Program.rc @ONLY)
    set_source_files_properties(${dir}/Program.rc PROPERTIES
        OBJECT_DEPENDS "${icon};${CELVORA_WINDOWS_MANIFEST}")
    set(${out} ${dir}/Program.rc PARENT_SCOPE)
endfunction()

function(celvora_windows_executables)
    celvora_windows_resources(rc)
    # The editor is a windowed program (no console beside it); the tool is a console one.
    set_target_properties(Pixmora PROPERTIES WIN32_EXECUTABLE ON)
    foreach(program Pixmora celvora)
        target_sources(${program} PRIVATE ${rc})
        add_dependencies(${program} celvora_windows_icon)
    endforeach()
endfunction()
