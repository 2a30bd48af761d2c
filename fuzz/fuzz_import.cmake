# `celvora import`: the parser of every notation, on arbitrary text.
celvora_fuzz_target(import SOURCES fuzz_import.cpp LIBS celvora_core)
