#pragma once
// The .LCD definition file: one 11-byte record, the 5 x 10 flag in bit 7 of byte 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "CharPattern.h"
#include "SafeWrite.h"

constexpr std::size_t kDefinitionRecordSize = 11;
using TDefinitionRecord = std::array<std::uint8_t, kDefinitionRecordSize>;

// The bytes a file holds for pattern in mode: the pattern as it stands, with bit 7 of
// byte 0 set in 5 x 10 mode. Bits 5 to 7 of the rows are not masked.
TDefinitionRecord EncodeRecord(const TCharPattern& pattern, FontMode mode);
// Reads the first record of a file's bytes (whatever follows it is ignored): the mode from
// bit 7 of byte 0, the pattern with that bit clear and every other bit as stored. False,
// with pattern and mode untouched, for fewer than 11 bytes.
bool DecodeRecord(const std::uint8_t* bytes, std::size_t size, TCharPattern& pattern,
                  FontMode& mode);

// How long a window lets a pipe or terminal take to give a record, or to take one: a FIFO
// whose other end stays idle or away must not stop the window from answering.
inline constexpr int kWindowReadWaitMs = 1000;
inline constexpr int kWindowWriteWaitMs = 1000;

// Both throw platform::EInOutError on failure; a file shorter than one record is
// "Read beyond end of file" (100), and so is a pipe or terminal that gives less within
// waitMs milliseconds (waitMs < 0: wait as long as it takes); writing, a pipe without a
// reader fails after waitMs with "I/O error 6". Paths are UTF-8 and used unchanged.
void WriteDefinitionFile(const std::string& path, const TCharPattern& pattern, FontMode mode,
                         int waitMs = -1);
void ReadDefinitionFile(const std::string& path, TCharPattern& pattern, FontMode& mode,
                        int waitMs = -1);
