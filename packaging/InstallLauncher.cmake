# Runs at install time (install(CODE) in CMakeLists.txt): writes the launcher for the
# prefix being installed to, so `cmake --install --prefix P` and the Debian package
# both get a Path= and an Exec= that name the installed files. DESTDIR is left to
# file(INSTALL), so a staged install still names the final prefix.
#
# Expects: CELVORA_LAUNCHER_TEMPLATE, CELVORA_APP_ID, CELVORA_LAUNCHER_WORK (a folder
# in the build tree), CELVORA_BINDIR, CELVORA_DATADIR (relative or absolute).

get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)

function(celvora_full_dir dir out)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "${prefix}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

celvora_full_dir("${CELVORA_BINDIR}" bin_dir)
celvora_full_dir("${CELVORA_DATADIR}" data_dir)

if("${prefix}" MATCHES "[\n\r\t]")
    message(FATAL_ERROR "A launcher cannot name a folder with a line break or tab: ${prefix}")
endif()

# A desktop file's string values escape the backslash; Exec= also quotes an argument
# that holds a reserved character and doubles "%", which would start a field code.
string(REPLACE "\\" "\\\\" path_value "${data_dir}/celvora")
set(program "${bin_dir}/Pixmora")
if(program MATCHES "[] \"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" program "${program}")
    set(program "\"${program}\"")
endif()
string(REPLACE "\\" "\\\\" exec_value "${program}")
string(REPLACE "%" "%%" exec_value "${exec_value}")

set(CELVORA_SHARE_PATH "${path_value}")
set(CELVORA_EXEC "${exec_value}")

# One work file per destination, so installs into two prefixes at once do not mix.
string(MD5 dest_key "$ENV{DESTDIR}|${prefix}")
set(work "${CELVORA_LAUNCHER_WORK}/${dest_key}")
configure_file("${CELVORA_LAUNCHER_TEMPLATE}" "${work}/${CELVORA_APP_ID}.desktop" @ONLY)
file(INSTALL "${work}/${CELVORA_APP_ID}.desktop"
    DESTINATION "${data_dir}/applications"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
