# The settings file: its parser and writer, and the store over a file of any content.
celvora_fuzz_target(registry SOURCES fuzz_registry.cpp LIBS celvora_platform_core)
