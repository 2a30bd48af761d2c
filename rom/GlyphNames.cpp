#include "GlyphNames.h"

#include <array>

#include "RomWs0010.h"

namespace {

// Latin letters are named by the letter itself, in its case ("A", "a with grave"); letters
// that have a name of their own carry "capital" when upper case ("capital sigma", "sigma").
// clang-format off

// Space and the ASCII characters 33 to 125, in both ROMs; A00 has the Yen sign at 92 where
// A02 has the backslash.
const std::array<const char*, 126 - 32> kAsciiNames{{
    "space",               //  32
    "exclamation mark",    //  33
    "quotation mark",      //  34
    "number sign",         //  35
    "dollar sign",         //  36
    "percent sign",        //  37
    "ampersand",           //  38
    "apostrophe",          //  39
    "left parenthesis",    //  40
    "right parenthesis",   //  41
    "asterisk",            //  42
    "plus sign",           //  43
    "comma",               //  44
    "hyphen-minus",        //  45
    "full stop",           //  46
    "slash",               //  47
    "digit 0",             //  48
    "digit 1",             //  49
    "digit 2",             //  50
    "digit 3",             //  51
    "digit 4",             //  52
    "digit 5",             //  53
    "digit 6",             //  54
    "digit 7",             //  55
    "digit 8",             //  56
    "digit 9",             //  57
    "colon",               //  58
    "semicolon",           //  59
    "less-than sign",      //  60
    "equals sign",         //  61
    "greater-than sign",   //  62
    "question mark",       //  63
    "at sign",             //  64
    "A",                   //  65
    "B",                   //  66
    "C",                   //  67
    "D",                   //  68
    "E",                   //  69
    "F",                   //  70
    "G",                   //  71
    "H",                   //  72
    "I",                   //  73
    "J",                   //  74
    "K",                   //  75
    "L",                   //  76
    "M",                   //  77
    "N",                   //  78
    "O",                   //  79
    "P",                   //  80
    "Q",                   //  81
    "R",                   //  82
    "S",                   //  83
    "T",                   //  84
    "U",                   //  85
    "V",                   //  86
    "W",                   //  87
    "X",                   //  88
    "Y",                   //  89
    "Z",                   //  90
    "left square bracket", //  91
    "backslash",           //  92
    "right square bracket",//  93
    "circumflex accent",   //  94
    "underscore",          //  95
    "grave accent",        //  96
    "a",                   //  97
    "b",                   //  98
    "c",                   //  99
    "d",                   // 100
    "e",                   // 101
    "f",                   // 102
    "g",                   // 103
    "h",                   // 104
    "i",                   // 105
    "j",                   // 106
    "k",                   // 107
    "l",                   // 108
    "m",                   // 109
    "n",                   // 110
    "o",                   // 111
    "p",                   // 112
    "q",                   // 113
    "r",                   // 114
    "s",                   // 115
    "t",                   // 116
    "u",                   // 117
    "v",                   // 118
    "w",                   // 119
    "x",                   // 120
    "y",                   // 121
    "z",                   // 122
    "left curly bracket",  // 123
    "vertical line",       // 124
    "right curly bracket", // 125
}};

const std::array<const char*, 256 - 126> kA00Upper{{
    "right arrow",           // 126
    "left arrow",            // 127
    "blank",                 // 128
    "blank",                 // 129
    "blank",                 // 130
    "blank",                 // 131
    "blank",                 // 132
    "blank",                 // 133
    "blank",                 // 134
    "blank",                 // 135
    "blank",                 // 136
    "blank",                 // 137
    "blank",                 // 138
    "blank",                 // 139
    "blank",                 // 140
    "blank",                 // 141
    "blank",                 // 142
    "blank",                 // 143
    "blank",                 // 144
    "blank",                 // 145
    "blank",                 // 146
    "blank",                 // 147
    "blank",                 // 148
    "blank",                 // 149
    "blank",                 // 150
    "blank",                 // 151
    "blank",                 // 152
    "blank",                 // 153
    "blank",                 // 154
    "blank",                 // 155
    "blank",                 // 156
    "blank",                 // 157
    "blank",                 // 158
    "blank",                 // 159
    "blank",                 // 160
    "ideographic full stop", // 161
    "opening corner bracket",// 162
    "closing corner bracket",// 163
    "ideographic comma",     // 164
    "middle dot",            // 165
    "katakana wo",           // 166
    "small katakana a",      // 167
    "small katakana i",      // 168
    "small katakana u",      // 169
    "small katakana e",      // 170
    "small katakana o",      // 171
    "small katakana ya",     // 172
    "small katakana yu",     // 173
    "small katakana yo",     // 174
    "small katakana tsu",    // 175
    "long-vowel mark",       // 176
    "katakana a",            // 177
    "katakana i",            // 178
    "katakana u",            // 179
    "katakana e",            // 180
    "katakana o",            // 181
    "katakana ka",           // 182
    "katakana ki",           // 183
    "katakana ku",           // 184
    "katakana ke",           // 185
    "katakana ko",           // 186
    "katakana sa",           // 187
    "katakana shi",          // 188
    "katakana su",           // 189
    "katakana se",           // 190
    "katakana so",           // 191
    "katakana ta",           // 192
    "katakana chi",          // 193
    "katakana tsu",          // 194
    "katakana te",           // 195
    "katakana to",           // 196
    "katakana na",           // 197
    "katakana ni",           // 198
    "katakana nu",           // 199
    "katakana ne",           // 200
    "katakana no",           // 201
    "katakana ha",           // 202
    "katakana hi",           // 203
    "katakana fu",           // 204
    "katakana he",           // 205
    "katakana ho",           // 206
    "katakana ma",           // 207
    "katakana mi",           // 208
    "katakana mu",           // 209
    "katakana me",           // 210
    "katakana mo",           // 211
    "katakana ya",           // 212
    "katakana yu",           // 213
    "katakana yo",           // 214
    "katakana ra",           // 215
    "katakana ri",           // 216
    "katakana ru",           // 217
    "katakana re",           // 218
    "katakana ro",           // 219
    "katakana wa",           // 220
    "katakana n",            // 221
    "voiced sound mark",     // 222
    "semi-voiced sound mark",// 223
    "alpha",                 // 224
    "a with diaeresis",      // 225
    "beta",                  // 226
    "epsilon",               // 227
    "mu",                    // 228
    "sigma",                 // 229
    "rho",                   // 230
    "g with descender",      // 231
    "square root",           // 232
    "superscript minus one", // 233
    "j with descender",      // 234
    "superscript x",         // 235
    "cent sign",             // 236
    "pound sign",            // 237
    "n with tilde",          // 238
    "o with diaeresis",      // 239
    "p with descender",      // 240
    "q with descender",      // 241
    "theta",                 // 242
    "infinity",              // 243
    "capital omega",         // 244
    "u with diaeresis",      // 245
    "capital sigma",         // 246
    "pi",                    // 247
    "x with overbar",        // 248
    "y with descender",      // 249
    "kanji thousand",        // 250
    "kanji ten thousand",    // 251
    "kanji yen",             // 252
    "division sign",         // 253
    "blank",                 // 254
    "full block",            // 255
}};

const std::array<const char*, 32 - 16> kA02Lower{{
    "right-pointing triangle",      //  16
    "left-pointing triangle",       //  17
    "left double quotation mark",   //  18
    "right double quotation mark",  //  19
    "double up-pointing triangle",  //  20
    "double down-pointing triangle",//  21
    "filled circle",                //  22
    "return arrow",                 //  23
    "up arrow",                     //  24
    "down arrow",                   //  25
    "right arrow",                  //  26
    "left arrow",                   //  27
    "less-than or equal to",        //  28
    "greater-than or equal to",     //  29
    "up-pointing triangle",         //  30
    "down-pointing triangle",       //  31
}};

const std::array<const char*, 256 - 126> kA02Upper{{
    "tilde",                            // 126
    "house",                            // 127
    "Cyrillic capital letter be",       // 128
    "Cyrillic capital letter de",       // 129
    "Cyrillic capital letter zhe",      // 130
    "Cyrillic capital letter ze",       // 131
    "Cyrillic capital letter i",        // 132
    "Cyrillic capital letter short i",  // 133
    "Cyrillic capital letter el",       // 134
    "Cyrillic capital letter pe",       // 135
    "Cyrillic capital letter u",        // 136
    "Cyrillic capital letter tse",      // 137
    "Cyrillic capital letter che",      // 138
    "Cyrillic capital letter sha",      // 139
    "Cyrillic capital letter shcha",    // 140
    "Cyrillic capital letter hard sign",// 141
    "Cyrillic capital letter yeru",     // 142
    "Cyrillic capital letter e",        // 143
    "alpha",                            // 144
    "eighth note",                      // 145
    "capital gamma",                    // 146
    "pi",                               // 147
    "capital sigma",                    // 148
    "sigma",                            // 149
    "beamed notes",                     // 150
    "tau",                              // 151
    "bell",                             // 152
    "capital theta",                    // 153
    "capital omega",                    // 154
    "delta",                            // 155
    "infinity",                         // 156
    "heart",                            // 157
    "epsilon",                          // 158
    "intersection",                     // 159
    "double vertical bar",              // 160
    "inverted exclamation mark",        // 161
    "cent sign",                        // 162
    "pound sign",                       // 163
    "currency sign",                    // 164
    "Yen sign",                         // 165
    "broken bar",                       // 166
    "section sign",                     // 167
    "f with hook",                      // 168
    "copyright sign",                   // 169
    "feminine ordinal indicator",       // 170
    "left double angle quotation mark", // 171
    "Cyrillic capital letter yu",       // 172
    "Cyrillic capital letter ya",       // 173
    "registered sign",                  // 174
    "left single quotation mark",       // 175
    "degree sign",                      // 176
    "plus-minus sign",                  // 177
    "superscript two",                  // 178
    "superscript three",                // 179
    "peseta sign",                      // 180
    "micro sign",                       // 181
    "pilcrow sign",                     // 182
    "middle dot",                       // 183
    "omega",                            // 184
    "superscript one",                  // 185
    "masculine ordinal indicator",      // 186
    "right double angle quotation mark",// 187
    "fraction one quarter",             // 188
    "fraction one half",                // 189
    "fraction three quarters",          // 190
    "inverted question mark",           // 191
    "A with grave",                     // 192
    "A with acute",                     // 193
    "A with circumflex",                // 194
    "A with tilde",                     // 195
    "A with diaeresis",                 // 196
    "A with ring above",                // 197
    "AE ligature",                      // 198
    "C with cedilla",                   // 199
    "E with grave",                     // 200
    "E with acute",                     // 201
    "E with circumflex",                // 202
    "E with diaeresis",                 // 203
    "I with grave",                     // 204
    "I with acute",                     // 205
    "I with circumflex",                // 206
    "I with diaeresis",                 // 207
    "capital eth",                      // 208
    "N with tilde",                     // 209
    "O with grave",                     // 210
    "O with acute",                     // 211
    "O with circumflex",                // 212
    "O with tilde",                     // 213
    "O with diaeresis",                 // 214
    "multiplication sign",              // 215
    "capital phi",                      // 216
    "U with grave",                     // 217
    "U with acute",                     // 218
    "U with circumflex",                // 219
    "U with diaeresis",                 // 220
    "Y with acute",                     // 221
    "capital thorn",                    // 222
    "sharp s",                          // 223
    "a with grave",                     // 224
    "a with acute",                     // 225
    "a with circumflex",                // 226
    "a with tilde",                     // 227
    "a with diaeresis",                 // 228
    "a with ring above",                // 229
    "ae ligature",                      // 230
    "c with cedilla",                   // 231
    "e with grave",                     // 232
    "e with acute",                     // 233
    "e with circumflex",                // 234
    "e with diaeresis",                 // 235
    "i with grave",                     // 236
    "i with acute",                     // 237
    "i with circumflex",                // 238
    "i with diaeresis",                 // 239
    "eth",                              // 240
    "n with tilde",                     // 241
    "o with grave",                     // 242
    "o with acute",                     // 243
    "o with circumflex",                // 244
    "o with tilde",                     // 245
    "o with diaeresis",                 // 246
    "division sign",                    // 247
    "o with stroke",                    // 248
    "u with grave",                     // 249
    "u with acute",                     // 250
    "u with circumflex",                // 251
    "u with diaeresis",                 // 252
    "y with acute",                     // 253
    "thorn",                            // 254
    "y with diaeresis",                 // 255
}};
// clang-format on

// The HD44780U's two ROMs share the names of space and ASCII.
const char* HitachiName(RomCode rom, int code) {
    if (code < 32) return kA02Lower[code - 16];
    if (code >= 126) return rom == RomCode::A02 ? kA02Upper[code - 126] : kA00Upper[code - 126];
    if (code == 92 && rom == RomCode::A00) return "Yen sign";
    return kAsciiNames[code - 32];
}

}  // namespace

const char* RomGlyphName(RomCode rom, int code) {
    if (!RomDefines(rom, code)) return "";
    const int ws0010 = code - kRomWs0010First;
    switch (rom) {
        case RomCode::A00:
        case RomCode::A02:
            return HitachiName(rom, code);
        case RomCode::FT00:
            return RomFt00Names[ws0010];
        case RomCode::FT01:
            return RomFt01Names[ws0010];
        case RomCode::FT10:
            return RomFt10Names[ws0010];
        case RomCode::FT11:
            return RomFt11Names[ws0010];
    }
    return "";
}
