/*
 * Turns the animated screens of a project into tables and writes the C, Arduino or Python text
 * that plays them. MakePlayTables stores each frame's changes twice, as a byte stream that the C
 * code reads and as lists that the Python code gets as tuples. The other functions return pieces
 * of one program: the tables and playing state, the lines that start an animation when a screen is
 * shown, and the function that steps it on. The pieces refer to each other's variables by name, so
 * they must be made from the same tables, with the same arduino flag. The play functions also
 * reset entries of _held, which the show function uses to decide what to load.
 */
#include "ScreenExportPlay.h"

#include <map>

#include "ExportFormats.h"
#include "ScreenExportTables.h"
#include "ScreenFrames.h"
#include "UsageError.h"

namespace core {

namespace {

std::string Number(int n) {
    return std::to_string(n);
}

// No values give an empty string, and the callers add the brackets themselves.
std::string List(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + Number(values[i]);
    return out;
}

// The stream as rows of at most 16 bytes.
std::string SendRows(const std::vector<std::uint8_t>& bytes, const std::string& indent) {
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        // The last row takes what is left, so 40 bytes make rows of 16, 16 and 8. The comma after
        // the last row is allowed in a C initialiser.
        const int n = static_cast<int>(std::min<std::size_t>(16, bytes.size() - at));
        out += indent + HexList(bytes.data() + at, n) + ",\n";
    }
    return out;
}

}  // namespace

PlayTables MakePlayTables(const ScreenProject& project, const ScreenPlan& plan) {
    PlayTables t;
    const int rows = plan.bytesPerGlyph;
    // Maps the row bytes of a glyph frame to its index in t.patterns, so that equal pictures, even
    // from different glyphs or screens, are stored once.
    std::map<std::vector<std::uint8_t>, int> patternIndex;
    for (int s = 0; s < static_cast<int>(project.screens.size()); ++s) {
        const int count = FrameCount(project.screens[s]);
        // Each screen gets an entry, animated or not, so both tables can be indexed by screen
        // number. Screens with 1, 3 and 2 frames give first 0, 0, 3 and count 0, 3, 2; a screen
        // with count 0 has no frames, and its first isn't used.
        t.first.push_back(static_cast<int>(t.durations.size()));
        t.count.push_back(count > 1 ? count : 0);
        if (count < 2) continue;
        t.any = true;
        for (int k = 0; k < count; ++k) {
            // The play functions reach frame 0 only by wrapping round from the last frame, as an
            // animation begins with frame 0 already shown. So the changes stored for k = 0 are
            // used for that step back to the start.
            const FrameWrites w = FrameChanges(project, plan, s, k);
            t.durations.push_back(FrameDuration(project.screens[s], k));
            t.start.push_back(static_cast<int>(t.sends.size()));
            // The stream for a frame that writes pattern 5 to slot 2 and then the codes 0x41 0x42
            // at address 0x43 is 1, 2, 0, 5, 1, 0x43, 2, 0x41, 0x42. PlayFunctionC writes the
            // reader for this order, so the two must change together.
            t.sends.push_back(static_cast<std::uint8_t>(w.slotWrites.size()));
            t.slotWrites.emplace_back();
            for (const SlotWrite& write : w.slotWrites) {
                const TCharPattern dots =
                    DotsOnly(GlyphFrame(project.glyphs[write.glyph], write.frame));
                const std::vector<std::uint8_t> key(dots.begin(), dots.begin() + rows);
                // The index offered is the one the pattern would get if appended. For a known key
                // emplace changes nothing and returns the old entry, so at->second is right either
                // way, and appending only when added keeps the indexes in step with t.patterns.
                const auto [at, added] =
                    patternIndex.emplace(key, static_cast<int>(t.patterns.size()));
                if (added) t.patterns.push_back(dots);
                t.sends.push_back(static_cast<std::uint8_t>(write.slot));
                // The index takes two bytes, high first: pattern 300 is sent as 1 and 44. It can't
                // outgrow them, as each new pattern comes with three bytes of stream, and the
                // limit below on the stream allows 21845 of those at most.
                t.sends.push_back(static_cast<std::uint8_t>(at->second >> 8));
                t.sends.push_back(static_cast<std::uint8_t>(at->second & 0xFF));
                // The same write again for the Python tables, which need no packing into bytes.
                t.slotWrites.back().emplace_back(write.slot, at->second);
            }
            t.sends.push_back(static_cast<std::uint8_t>(w.runs.size()));
            t.runs.emplace_back();
            for (const CellRun& run : w.runs) {
                t.sends.push_back(static_cast<std::uint8_t>(run.address));
                t.sends.push_back(static_cast<std::uint8_t>(run.codes.size()));
                t.sends.insert(t.sends.end(), run.codes.begin(), run.codes.end());
                t.runs.back().emplace_back(run.address, run.codes);
            }
        }
    }
    // The C tables hold stream offsets and frame numbers as uint16_t, so larger ones would wrap
    // round. The check comes after all screens, so that the message can give the full totals, and
    // it holds for the Python formats as well.
    if (t.sends.size() > 0xFFFF || t.durations.size() > 0xFFFF)
        throw UsageError("the animations take " + Number(static_cast<int>(t.sends.size())) +
                         " bytes of tables in " + Number(static_cast<int>(t.durations.size())) +
                         " frames; the code reaches 65535 of each");
    return t;
}

std::string PlayStateC(const ScreenTables& t, bool arduino) {
    const PlayTables& p = t.play;
    // The Arduino tables are C++, where a const at file level is already local to its file; in C
    // it needs static for that. PROGMEM puts the Arduino tables in program memory, so they must be
    // read through pgm_read_ calls.
    const std::string n = t.name, q = arduino ? "const " : "static const ",
                      mem = arduino ? " PROGMEM" : "";
    const std::string cm = arduino ? "// " : "/* ", end = arduino ? "\n" : " */\n";
    const std::string frames = "[" + Number(static_cast<int>(p.durations.size())) + "]";
    std::string out = "\n";
    // In C the closing mark is part of the wrapped text, so it lands at the end of the last line,
    // however many lines the text takes.
    out += Wrapped(std::string("The animations: for each screen its first frame in the tables "
                               "below and its number of frames (0: it has none).") +
                       (arduino ? "" : " */"),
                   cm, arduino ? "// " : "   ");
    // The array length is the count constant, and List writes one value for each screen, so the
    // constant must equal the number of screens.
    out += q + "uint16_t " + n + "_animation_first[" + t.countConstant + "]" + mem + " = {" +
           List(p.first) + "};\n";
    out += q + "uint16_t " + n + "_animation_frames[" + t.countConstant + "]" + mem + " = {" +
           List(p.count) + "};\n";
    out += cm + "Each frame's duration in milliseconds." + end;
    out += q + "uint16_t " + n + "_frame_ms" + frames + mem + " = {" + List(p.durations) + "};\n";
    out += Wrapped(std::string("What entering each frame sends, from ") + n + "_frame_sends[" + n +
                       "_frame_start[frame]]: the number of CGRAM slots it writes, each as "
                       "its slot and its pattern in " +
                       n +
                       "_frame_glyphs (two bytes, high first); then the number of runs of "
                       "cells, each as its DDRAM address, its length and its codes." +
                       (arduino ? "" : " */"),
                   cm, arduino ? "// " : "   ");
    out += q + "uint16_t " + n + "_frame_start" + frames + mem + " = {" + List(p.start) + "};\n";
    out += q + "uint8_t " + n + "_frame_sends[" + Number(static_cast<int>(p.sends.size())) + "]" +
           mem + " = {\n" + SendRows(p.sends, "    ") + "};\n";
    // When no frame writes a slot the table is left out, since C has no empty arrays.
    // PlayFunctionC tests the same condition before it names _frame_glyphs.
    if (!p.patterns.empty()) {
        out += cm + "The glyph frames the slots are written with, " + Number(t.rows) +
               " row bytes each." + end;
        out += q + "uint8_t " + n + "_frame_glyphs[" + Number(static_cast<int>(p.patterns.size())) +
               "][" + Number(t.rows) + "]" + mem + " = {\n";
        for (const TCharPattern& pattern : p.patterns)
            out += "    {" + HexList(pattern.data(), t.rows) + "},\n";
        out += "};\n";
    }
    out += cm + "What plays: the screen (" + t.countConstant +
           ": none), its frame, and when that frame began." + end;
    const std::string st = arduino ? "static " : "static ";
    // Starting at the count constant, which is no screen's number, makes _play return 0 until a
    // screen has been shown.
    out += st + "uint8_t " + n + "_playing = " + t.countConstant + ";\n";
    out += st + "uint16_t " + n + "_frame;\n";
    out += st + "uint32_t " + n + "_since;\n";
    // Only the C version needs this flag: its time comes in as an argument of _play, so it isn't
    // known when the screen is shown.
    if (!arduino) out += st + "uint8_t " + n + "_started;\n";
    return out;
}

// These lines go into the body of the show function, so they are indented by four spaces and
// expect its parameter to be called screen. For a screen without animation they do no harm, as
// _play finds its count of 0 and returns.
std::string ShowStartsPlayC(const ScreenTables& t, bool arduino) {
    const std::string n = t.name;
    std::string out = "    " + n + "_playing = screen;  " + (arduino ? "// " : "/* ") +
                      "its frame 0 shows from now" + (arduino ? "\n" : " */\n");
    out += "    " + n + "_frame = 0;\n";
    out += arduino ? "    " + n + "_since = millis();\n" : "    " + n + "_started = 0;\n";
    return out;
}

// noGlyph is the text of the value that marks a slot in _held as holding no known glyph; it must
// differ from every glyph index, or a later show could skip a glyph it has to load.
std::string PlayFunctionC(const ScreenTables& t, bool arduino, const std::string& noGlyph) {
    const PlayTables& p = t.play;
    const std::string n = t.name;
    // Builds the expression that reads a 16-bit table entry, through program memory on Arduino and
    // by plain indexing in C, so the code below is written once for both.
    const auto word = [&](const std::string& table, const std::string& index) {
        return arduino ? "pgm_read_word(&" + n + table + "[" + index + "])"
                       : n + table + "[" + index + "]";
    };
    const auto byte = [&](const std::string& at) {
        return arduino ? "pgm_read_byte(" + at + ")" : "*" + at;
    };
    const std::string cmd = arduino ? "lcd.command" : "command";
    const std::string put = arduino ? "lcd.write" : "data";
    std::string out = "\n";
    if (arduino) {
        out += Wrapped(
            "Call from loop() as often as you like: it never waits. When the frame of "
            "the screen " +
                n +
                "_show() showed last has had its time (millis()), it sends the next "
                "frame's changes and returns 1; otherwise it returns 0.",
            "// ", "// ");
        out += "uint8_t " + n + "_play() {\n";
        out += "    const uint32_t now = millis();\n";
    } else {
        out += Wrapped(
            "Call as often as you like with the time in milliseconds (any clock that "
            "counts up, wrapping at 2^32): it never waits. When the frame of the "
            "screen " +
                n +
                "_show() showed last has had its time, it sends the next frame's "
                "changes and returns 1; otherwise it returns 0. The first call after " +
                n + "_show() starts the clock of frame 0. */",
            "/* ", "   ");
        out += "static int " + n +
               "_play(uint32_t now, void (*command)(uint8_t), void (*data)(uint8_t)) {\n";
    }
    const std::string ptr = arduino ? "const uint8_t* p;" : "const uint8_t* p;";
    out += "    uint16_t first, count;\n    uint8_t runs, length;\n    " + ptr + "\n";
    // These variables are declared only if there are patterns, because only the slot loop uses
    // them.
    if (!p.patterns.empty()) out += "    uint8_t slots, slot, row;\n    uint16_t glyph;\n";
    out += "    if (" + n + "_playing >= " + t.countConstant + ") return 0;\n";
    out += "    count = " + word("_animation_frames", n + "_playing") + ";\n";
    // Also keeps the % count further down from dividing by zero.
    out += "    if (count == 0) return 0;\n";
    if (!arduino)
        out += "    if (!" + n + "_started) {\n        " + n + "_since = now;\n        " + n +
               "_started = 1;\n        return 0;\n    }\n";
    out += "    first = " + word("_animation_first", n + "_playing") + ";\n";
    // The unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32 ms.
    out += "    if ((uint32_t)(now - " + n + "_since) < " +
           word("_frame_ms", "first + " + n + "_frame") + ") return 0;\n";
    // The old frame's duration is added, not the current time taken, so small delays don't add up:
    // a 100 ms frame begun at 1000 and left at 1130 gives 1100, and the next change is due at
    // 1200. This has to come before _frame is changed.
    out += "    " + n + "_since += " + word("_frame_ms", "first + " + n + "_frame") + ";\n";
    out += "    " + n + "_frame = (uint16_t)((" + n + "_frame + 1) % count);\n";
    out += std::string("    ") + (arduino ? "// " : "/* ") +
           "Late by more than a frame: this one starts now." + (arduino ? "\n" : " */\n");
    // Here _frame is already the new frame. With frames of 100 ms begun at 1000 and a call at
    // 1450, _since is 1100 and 350 ms have passed, so it is set to 1450; otherwise the next calls
    // would rush through the frames one after another.
    out += "    if ((uint32_t)(now - " + n +
           "_since) >= " + word("_frame_ms", "first + " + n + "_frame") + ") " + n +
           "_since = now;\n";
    out += "    p = " + n + "_frame_sends + " + word("_frame_start", "first + " + n + "_frame") +
           ";\n";
    if (!p.patterns.empty()) {
        out += "    slots = " + byte("p++") + ";\n";
        // runs serves as the counter here, and slots keeps its value for the test after the loop.
        out += "    for (runs = slots; runs; --runs) {\n";
        out += "        slot = " + byte("p++") + ";\n";
        // The brackets in (p + 1) matter in C, where the text gets a * in front: *p + 1 would be
        // the first byte plus one, not the second byte.
        out += "        glyph = (uint16_t)(" + byte("p") + " << 8 | " + byte("(p + 1)") + ");\n";
        out += "        p += 2;\n";
        out += "        " + cmd + "((uint8_t)(0x40 | (slot << " + Number(t.addressShift) +
               ")));  " + (arduino ? "// " : "/* ") + "the slot's CGRAM address" +
               (arduino ? "\n" : " */\n");
        out += "        for (row = 0; row < " + Number(t.rows) + "; ++row) " + put + "(" +
               (arduino ? "pgm_read_byte(&" + n + "_frame_glyphs[glyph][row])"
                        : n + "_frame_glyphs[glyph][row]") +
               ");\n";
        // The slot now holds a frame of the animation, so the show function must not believe its
        // old glyph is still there; with this mark it loads the glyph again.
        out += "        " + n + "_held[slot] = " + noGlyph + ";\n    }\n";
        out += "    runs = " + byte("p++") + ";\n";
        out += std::string("    ") + (arduino ? "// " : "/* ") +
               "Only CGRAM changed: the address counter goes back to the display." +
               (arduino ? "\n" : " */\n");
        // Needed only without runs, as each run begins by setting a display address of its own.
        out += "    if (slots && !runs) " + cmd + "(0x80);\n";
    } else {
        // No patterns at all means that no frame writes a slot, so the first byte of each frame is
        // 0 and is stepped over to reach the number of runs.
        out += "    ++p;  " + std::string(arduino ? "// " : "/* ") + "no CGRAM slot to write" +
               (arduino ? "\n" : " */\n");
        out += "    runs = " + byte("p++") + ";\n";
    }
    out += "    for (; runs; --runs) {\n";
    out += "        " + cmd + "((uint8_t)(0x80 | " + byte("p++") + "));  " +
           (arduino ? "// " : "/* ") + "the run's DDRAM address" + (arduino ? "\n" : " */\n");
    out += "        for (length = " + byte("p++") + "; length; --length) " + put + "(" +
           byte("p++") + ");\n";
    out += "    }\n    return 1;\n}\n";
    return out;
}

std::string PlayStatePython(const ScreenTables& t) {
    const PlayTables& p = t.play;
    const std::string& n = t.name;
    std::string out = "\n# The animations: for each screen its first frame in " + n +
                      "_frames and its number of frames (0: it has none).\n";
    out += "_" + n + "_animation = (";
    for (std::size_t s = 0; s < p.first.size(); ++s)
        out += (s ? ", " : "") + std::string("(") + Number(p.first[s]) + ", " + Number(p.count[s]) +
               ")";
    // With one screen the comma keeps the outer tuple; without it ((0, 3)) would be just (0, 3),
    // and _animation[0] would give a number that can't be unpacked into first and count.
    out += p.first.size() == 1 ? ",)\n" : ")\n";
    out += Wrapped(
        "Each frame: its duration in milliseconds, the CGRAM slots entering it writes "
        "(slot, pattern in " +
            n + "_frame_glyphs) and its runs of cells (DDRAM address, codes).",
        "# ", "# ");
    out += n + "_frames = (\n";
    for (std::size_t k = 0; k < p.durations.size(); ++k) {
        out += "    (" + Number(p.durations[k]) + ", (";
        // The comma after each pair keeps a single pair inside a tuple. A frame without slot
        // writes gets (), which counts as false in the test that _play makes.
        for (const auto& [slot, pattern] : p.slotWrites[k])
            out += "(" + Number(slot) + ", " + Number(pattern) + "),";
        out += "), (";
        for (const auto& [address, codes] : p.runs[k])
            out += "(" + HexLiteral(static_cast<std::uint8_t>(address)) + ", bytes([" +
                   HexList(codes.data(), static_cast<int>(codes.size())) + "])),";
        out += ")),\n";
    }
    out += ")\n";
    out +=
        "\n# The glyph frames the slots are written with, " + Number(t.rows) + " row bytes each.\n";
    out += n + "_frame_glyphs = (\n";
    for (const TCharPattern& pattern : p.patterns)
        out += "    bytes([" + HexList(pattern.data(), t.rows) + "]),\n";
    out += ")\n";
    out += "# What plays: the screen (None: none), its frame, when that frame began.\n";
    // A list, because show and play replace its contents in place with [:]; that needs no global
    // statement in either function.
    out += "_" + n + "_playing = [None, 0, 0]\n";
    return out;
}

// The line uses the show function's parameter screen and the time module, so the module has to be
// imported in the text it goes into.
std::string ShowStartsPlayPython(const ScreenTables& t) {
    return "    _" + t.name +
           "_playing[:] = [screen, 0, time.ticks_ms()]  # its frame 0 shows now\n";
}

std::string PlayFunctionPython(const ScreenTables& t) {
    const std::string& n = t.name;
    std::string out = "\n\n";
    out += "def " + n + "_play(lcd):\n";
    out += Wrapped("Call as often as you like: it never waits. When the frame of the screen " + n +
                       "_show() showed last has had its time (time.ticks_ms()), it sends the "
                       "next frame's changes and returns True; otherwise False.",
                   "    # ", "    # ");
    out += "    screen, frame, since = _" + n + "_playing\n";
    out += "    if screen is None:\n        return False\n";
    out += "    first, count = _" + n + "_animation[screen]\n";
    out += "    if not count:\n        return False\n";
    out += "    now = time.ticks_ms()\n";
    // ticks_ms() wraps round, so the times are compared and moved on with ticks_diff() and
    // ticks_add(); plain subtraction would go wrong at the wrap.
    out += "    if time.ticks_diff(now, since) < " + n + "_frames[first + frame][0]:\n";
    out += "        return False\n";
    // Uses the duration of the frame being left, so it must stay ahead of the line that steps
    // frame.
    out += "    since = time.ticks_add(since, " + n + "_frames[first + frame][0])\n";
    out += "    frame = (frame + 1) % count\n";
    out += "    duration, slots, runs = " + n + "_frames[first + frame]\n";
    out += "    if time.ticks_diff(now, since) >= duration:\n";
    out += "        since = now  # late by more than a frame: this one starts now\n";
    // The new state is stored before anything is sent, so if a write to the display raises an
    // exception, the next call goes on from this frame and doesn't repeat it.
    out += "    _" + n + "_playing[:] = [screen, frame, since]\n";
    out += "    for slot, glyph in slots:\n";
    // In Python << binds tighter than |, so the slot is shifted first: with a shift of 3, slot 2
    // gives 0x50.
    out += "        lcd.hal_write_command(0x40 | slot << " + Number(t.addressShift) +
           ")  # the slot's CGRAM address\n";
    out += "        for row in " + n + "_frame_glyphs[glyph]:\n";
    out += "            lcd.hal_write_data(row)\n";
    // None equals no glyph number, so the next show that needs a glyph in this slot writes it
    // again.
    out += "        _" + n + "_held[slot] = None\n";
    out += "    if slots and not runs:\n";
    out += "        lcd.hal_write_command(0x80)  # the address counter back to the display\n";
    out += "    for address, codes in runs:\n";
    out += "        lcd.hal_write_command(0x80 | address)  # the run's DDRAM address\n";
    out += "        for code in codes:\n";
    out += "            lcd.hal_write_data(code)\n";
    out += "    return True\n";
    return out;
}

}  // namespace core
