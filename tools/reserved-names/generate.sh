#!/usr/bin/env bash
# Writes core/TargetNames.inc: the names that the code celvora generates meets in its
# targets and so must not define again. Taken from the real headers and libraries:
#   - the Arduino AVR core (Debian's arduino-core-avr) for the Uno (ATmega328P), the Mega
#     (ATmega2560) and the Leonardo (ATmega32U4): every macro of Arduino.h, every name it
#     declares (from clang's syntax tree), and every global symbol the core defines;
#   - <stdint.h> of the host's C library and the compilers' own macros (linux, unix, AVR);
#   - Python's built-ins (MicroPython's are a subset).
# Needs gcc-avr, avr-libc, arduino-core-avr, clang, gcc and python3. Run it again after a
# new Arduino core and commit the result; tests/cli checks the table against the real core.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/core/TargetNames.inc}
core=${ARDUINO_AVR:-/usr/share/arduino/hardware/arduino/avr}
for tool in avr-g++ avr-gcc avr-nm clang++ gcc python3; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
[ -f "$core/cores/arduino/Arduino.h" ] || { echo "the Arduino AVR core is needed ($core)" >&2; exit 1; }
avrgcc_include=$(dirname "$(avr-gcc -print-libgcc-file-name)")/include

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
names=$work/names
: >"$names"

# Names of "#define NAME ..." lines.
macro_names() { awk '$1 == "#define" {sub(/\(.*/, "", $2); print $2}'; }

# Top-level names of a clang JSON syntax tree: declarations, enum constants, and what
# stands inside extern "C" blocks and namespaces.
ast_names() {
    python3 -c '
import json, sys
def walk(nodes):
    for d in nodes:
        if d.get("isImplicit"):
            continue
        kind = d.get("kind", "")
        if kind in ("LinkageSpecDecl", "NamespaceDecl"):
            walk(d.get("inner", []))
        if d.get("name"):
            print(d["name"])
        if kind == "EnumDecl":
            for c in d.get("inner", []):
                if c.get("name"):
                    print(c["name"])
walk(json.load(sys.stdin).get("inner", []))
'
}

while read -r mcu variant board; do
    flags=(-mmcu="$mcu" -DF_CPU=16000000L -DARDUINO=10807 -D"$board" -DARDUINO_ARCH_AVR
           -DUSB_VID=0x2341 -DUSB_PID=0x8036 -I"$core/cores/arduino" -I"$core/variants/$variant")
    echo '#include <Arduino.h>' >"$work/sketch.cpp"
    avr-g++ -std=gnu++11 "${flags[@]}" -dM -E "$work/sketch.cpp" | macro_names >>"$names"
    clang++ --target=avr -std=gnu++11 "${flags[@]}" -nostdinc -isystem "$avrgcc_include" \
        -isystem /usr/lib/avr/include -fsyntax-only -Wno-everything -Xclang -ast-dump=json \
        "$work/sketch.cpp" | ast_names >>"$names"
    # The core's own global symbols: a sketch's global of the same name would not link.
    mkdir -p "$work/$mcu"
    for src in "$core"/cores/arduino/*.c "$core"/cores/arduino/*.cpp "$core/cores/arduino/wiring_pulse.S"; do
        case $src in
            *.c) avr-gcc -Os "${flags[@]}" -c "$src" -o "$work/$mcu/$(basename "$src").o" ;;
            *.S) avr-gcc -Os "${flags[@]}" -x assembler-with-cpp -c "$src" -o "$work/$mcu/$(basename "$src").o" ;;
            *) avr-g++ -std=gnu++11 -Os -fno-exceptions -DDECIMAL_DIG=17 "${flags[@]}" -c "$src" \
                   -o "$work/$mcu/$(basename "$src").o" ;;
        esac
    done
    avr-nm -g --defined-only "$work/$mcu"/*.o | awk 'NF == 3 {print $3}' >>"$names"
done <<'BOARDS'
atmega328p standard ARDUINO_AVR_UNO
atmega2560 mega ARDUINO_AVR_MEGA2560
atmega32u4 leonardo ARDUINO_AVR_LEONARDO
BOARDS

# The C header includes <stdint.h>; the compilers predefine a few plain names.
echo '#include <stdint.h>' >"$work/c.c"
for std in gnu89 gnu11 gnu2x; do
    gcc -std=$std -D__STDC_WANT_IEC_60559_BFP_EXT__ -dM -E "$work/c.c" | macro_names >>"$names"
done
clang -fsyntax-only -Xclang -ast-dump=json "$work/c.c" | ast_names >>"$names"
avr-gcc -mmcu=atmega328p -dM -E - </dev/null | macro_names >>"$names"
clang -dM -E - </dev/null | macro_names >>"$names"

python3 -c 'import builtins; print("\n".join(dir(builtins)))' >>"$names"

# Names the generator could never give (a leading _) or that a rule covers: B0 to
# B11111111 of binary.h, and the keywords (listed by hand in ReservedNames.cpp).
{
    echo "// The names the generated code meets in its targets: made by"
    echo "// tools/reserved-names/generate.sh from the Arduino AVR core (Uno, Mega, Leonardo),"
    echo "// <stdint.h>, the compilers' own macros and Python's built-ins. Do not edit."
    grep -E '^[A-Za-z][A-Za-z0-9_]*$' "$names" | grep -vE '^B[01]{1,8}$' | LC_ALL=C sort -u |
        sed 's/.*/"&",/'
} >"$out"
echo "$(($(wc -l <"$out") - 3)) names in $out"
