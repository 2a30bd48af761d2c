#pragma once
// The pieces of the import parser that the plain and the JSON notations share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ImportParser.h"

namespace core::import {

struct Value {
    std::size_t offset;  // where its token starts in the text
    std::string token;
    std::uint8_t byte;
};

// "column C" or "line L, column C" for a byte offset into text (columns count characters).
std::string Where(const std::string& text, std::size_t offset);
[[noreturn]] void Fail(const std::string& text, std::size_t offset, const std::string& what);
// The token as quoted in messages: '0xZZ', cut short when long.
std::string Quoted(const std::string& token);

// The values of text[begin, end): a list, possibly wrapped in brackets and a declaration
// or a DATA or .byte prefix.
// highest: the largest value taken (31, a row's dots; 255 for the whole bytes of JSON).
std::vector<Value> ScanValueList(const std::string& text, std::size_t begin, std::size_t end,
                                 int highest = 0x1F);

// From the values, a pattern and its mode: mode if given, else by the count (8 or 11).
ImportResult MakeResult(const std::string& text, const std::vector<Value>& values,
                        std::optional<FontMode> mode);

// The JSON notation (ImportJson.cpp); text starts with '{' and a key.
ImportResult ParseJson(const std::string& text, std::optional<FontMode> mode);

}  // namespace core::import
