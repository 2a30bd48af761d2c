# The executable's version block. resources/version/Pixmora.rc holds the version data;
# the host tool celvora_verblock (tools/verblock) turns it into the binary VS_VERSIONINFO
# block at build time, and VersionBlock.S puts that block into the ELF section
# .celvora_version, where platform/VersionApi reads it back. On Windows the script is an
# ordinary resource instead.
#
# celvora_add_version_resource(target) links the block into a target; tests use it too.
# CELVORA_VERSION_RC and CELVORA_VERBLOCK_FILE name the script and the built block.
include_guard(GLOBAL)

set(CELVORA_VERSION_RC ${PROJECT_SOURCE_DIR}/resources/version/Pixmora.rc
    CACHE INTERNAL "The version data of the executable")
set(CELVORA_VERBLOCK_FILE ${PROJECT_BINARY_DIR}/version/Pixmora.verblock
    CACHE INTERNAL "The binary version block built from it")

if(WIN32)
    enable_language(RC)
    function(celvora_add_version_resource target)
        target_sources(${target} PRIVATE ${CELVORA_VERSION_RC})
    endfunction()
    return()
endif()

enable_language(ASM)

if(NOT TARGET celvora_verblock)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tools/verblock ${PROJECT_BINARY_DIR}/tools/verblock)
endif()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/version)
add_custom_command(
    OUTPUT ${CELVORA_VERBLOCK_FILE}
    COMMAND celvora_verblock ${CELVORA_VERSION_RC} ${CELVORA_VERBLOCK_FILE}
    DEPENDS celvora_verblock ${CELVORA_VERSION_RC}
    COMMENT "Building the version block from Pixmora.rc"
    VERBATIM)
add_custom_target(celvora_version_data DEPENDS ${CELVORA_VERBLOCK_FILE})

set(celvora_version_asm ${PROJECT_SOURCE_DIR}/resources/version/VersionBlock.S)
add_library(celvora_version_section OBJECT ${celvora_version_asm})
target_compile_definitions(celvora_version_section PRIVATE
    CELVORA_VERBLOCK_FILE="${CELVORA_VERBLOCK_FILE}")
# .incbin is invisible to the dependency scanner: reassemble whenever the block changes.
set_source_files_properties(${celvora_version_asm} PROPERTIES OBJECT_DEPENDS ${CELVORA_VERBLOCK_FILE})
add_dependencies(celvora_version_section celvora_version_data)
set_target_properties(celvora_version_section PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)

function(celvora_add_version_resource target)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:celvora_version_section>)
    add_dependencies(${target} celvora_version_section)
endfunction()
