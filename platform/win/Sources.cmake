# The Windows pieces of the platform libraries (included by platform/CMakeLists.txt): the
# real registry, the system's file calls, version functions, HTML Help, message boxes and
# fonts. The Linux stand-ins they replace are not built.
set(celvora_platform_core_os
    win/WinText.h
    win/SafeWriteWin.cpp
    win/RegistryStoreWin.cpp
    win/VersionApiWin.cpp
    win/FileIdentityWin.cpp
)
set(celvora_platform_os
    win/NativeBox.cpp win/NativeBox.h
    win/HtmlHelpWin.cpp
    win/FontsWin.cpp
)
# version.dll for the version functions; the registry's advapi32 and user32 come with Qt.
set(celvora_platform_core_os_libs version advapi32)
set(celvora_platform_os_libs user32)
