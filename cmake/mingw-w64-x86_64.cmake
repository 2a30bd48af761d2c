# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix thread model,
# which std::thread and Qt need). Used for Qt itself and for the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CELVORA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CELVORA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CELVORA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${CELVORA_MINGW_PREFIX}-windres)
set(CMAKE_AR ${CELVORA_MINGW_PREFIX}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${CELVORA_MINGW_PREFIX}-ranlib CACHE FILEPATH "")

# Headers, libraries and packages come from the MinGW sysroot and from the cross-built
# Qt in CELVORA_WINDOWS_QT (when building the program); programs run at build time come
# from the host.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CELVORA_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${CELVORA_MINGW_PREFIX} ${CELVORA_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
