# The help viewer on arbitrary help files, and its contents and page readers on arbitrary text.
celvora_fuzz_target(help SOURCES fuzz_help.cpp LIBS celvora_platform)
