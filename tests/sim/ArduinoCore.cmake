# The Arduino AVR core for the Uno (ATmega328P), built once per build tree with avr-gcc,
# for every test that builds generated code into firmware: libarduino-core.a (the core's
# sources but WString.cpp, which needs a newer avr-gcc than Debian's; nothing we build
# uses String), libarduino-wire.a (the Wire library, for the I2C backpacks), and one
# archive per library stand-in of tests/sim/avr (celvora_avr_library).
#
# Sets CELVORA_ARDUINO_FOUND and, for the tests, CELVORA_AVR_GXX, CELVORA_AVR_GCC,
# CELVORA_AVR_CXXFLAGS (the flags of a sketch, as one ;-list), CELVORA_ARDUINO_DIR (where
# the archives go) and the target celvora_arduino (every archive).
include_guard(GLOBAL)

set(CELVORA_ARDUINO_AVR /usr/share/arduino/hardware/arduino/avr
    CACHE PATH "The Arduino AVR core (Debian package arduino-core-avr)")
find_program(CELVORA_AVR_GCC avr-gcc)
find_program(CELVORA_AVR_GXX avr-g++)
find_program(CELVORA_AVR_AR avr-ar)

set(CELVORA_ARDUINO_FOUND OFF)
if(NOT CELVORA_AVR_GCC OR NOT CELVORA_AVR_GXX OR NOT CELVORA_AVR_AR
   OR NOT EXISTS ${CELVORA_ARDUINO_AVR}/cores/arduino/Arduino.h)
    message(STATUS "Arduino core or avr-gcc not found: generated-code firmware tests will skip "
                   "(Debian packages gcc-avr, avr-libc, binutils-avr, arduino-core-avr)")
    return()
endif()
set(CELVORA_ARDUINO_FOUND ON)

set(CELVORA_ARDUINO_DIR ${CMAKE_BINARY_DIR}/arduino)
set(_core ${CELVORA_ARDUINO_AVR}/cores/arduino)
set(_wire ${CELVORA_ARDUINO_AVR}/libraries/Wire/src)
# The Arduino IDE's flags for the Uno (1.8.7).
set(CELVORA_AVR_FLAGS -mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10807 -DARDUINO_AVR_UNO
    -DARDUINO_ARCH_AVR -Os -ffunction-sections -fdata-sections
    -I${_core} -I${CELVORA_ARDUINO_AVR}/variants/standard -I${_wire}
    -I${PROJECT_SOURCE_DIR}/tests/sim/avr)
set(CELVORA_AVR_CXXFLAGS ${CELVORA_AVR_FLAGS} -std=gnu++11 -fno-exceptions -fno-threadsafe-statics)
add_custom_target(celvora_arduino ALL)

# celvora_avr_archive(NAME SOURCES...): lib${NAME}.a in CELVORA_ARDUINO_DIR from the
# sources (.c, .cpp, .S), each compiled as the IDE compiles it (the IDE shows no warnings
# of the core's own sources; QUIET does the same).
function(celvora_avr_archive name)
    cmake_parse_arguments(A "QUIET" "" "" ${ARGN})
    set(objects)
    if(A_QUIET)
        set(quiet -w)
    endif()
    foreach(source ${A_UNPARSED_ARGUMENTS})
        get_filename_component(base ${source} NAME)
        set(object ${CELVORA_ARDUINO_DIR}/${name}/${base}.o)
        if(source MATCHES "\\.cpp$")
            set(command ${CELVORA_AVR_GXX} ${CELVORA_AVR_CXXFLAGS})
        elseif(source MATCHES "\\.S$")
            set(command ${CELVORA_AVR_GCC} ${CELVORA_AVR_FLAGS} -x assembler-with-cpp)
        else()
            set(command ${CELVORA_AVR_GCC} ${CELVORA_AVR_FLAGS} -std=gnu11)
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CELVORA_ARDUINO_DIR}/${name}
            COMMAND ${command} ${quiet} -MMD -MF ${object}.d -c ${source} -o ${object}
            DEPENDS ${source} DEPFILE ${object}.d
            COMMENT "Building ${base} for the ATmega328P" VERBATIM)
        list(APPEND objects ${object})
    endforeach()
    set(archive ${CELVORA_ARDUINO_DIR}/lib${name}.a)
    add_custom_command(OUTPUT ${archive}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${archive}
        COMMAND ${CELVORA_AVR_AR} rcs ${archive} ${objects}
        DEPENDS ${objects} COMMENT "Archiving lib${name}.a for the ATmega328P" VERBATIM)
    add_custom_target(celvora_avr_${name} DEPENDS ${archive})
    add_dependencies(celvora_arduino celvora_avr_${name})
endfunction()

file(GLOB _core_sources ${_core}/*.c ${_core}/*.cpp ${_core}/*.S)
list(FILTER _core_sources EXCLUDE REGEX "/WString\\.cpp$")
celvora_avr_archive(arduino-core QUIET ${_core_sources})
celvora_avr_archive(arduino-wire QUIET ${_wire}/Wire.cpp ${_wire}/utility/twi.c)

# celvora_avr_library(NAME): a stand-in of tests/sim/avr/NAME, as libNAME.a; a sketch
# using it compiles with -I tests/sim/avr/NAME.
function(celvora_avr_library name)
    file(GLOB sources ${PROJECT_SOURCE_DIR}/tests/sim/avr/${name}/*.cpp)
    set(CELVORA_AVR_CXXFLAGS ${CELVORA_AVR_CXXFLAGS} -I${PROJECT_SOURCE_DIR}/tests/sim/avr/${name})
    celvora_avr_archive(${name} ${sources})
endfunction()
