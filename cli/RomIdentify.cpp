/*
 * Finds out which ROM a display has by asking the user what it shows. RunIdentify loops over the
 * questions of a RomIdentification: it prints the candidates with Pictures, gets a picture's index
 * from ReadAnswer and feeds it back, until the object reports that it is done. The outcome is then
 * either one ROM or none, and none is an error. Streams are passed in, so the dialogue does not
 * depend on the console.
 */
#include "RomIdentify.h"

#include <string>

#include "RomProbe.h"
#include "UsageError.h"

namespace cli {

namespace {

// Pictures reads this many rows from each glyph, so dots further down do not appear.
constexpr int kShownRows = 8;

// The pictures side by side, each under its letter.
std::string Pictures(const RomQuestion& question) {
    std::string text = " ";
    for (std::size_t i = 0; i < question.pictures.size(); ++i) {
        // Two spaces on either side centre the letter over a picture five dots wide, and the three
        // spaces added next match the gap between pictures.
        text += std::string(2, ' ') + static_cast<char>('a' + i) + std::string(2, ' ');
        text += "   ";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += "\n";
    for (int row = 0; row < kShownRows; ++row) {
        std::string line = " ";
        for (std::size_t i = 0; i < question.pictures.size(); ++i) {
            if (i > 0) line += "   ";
            // The highest bit is the leftmost dot, so the bits are taken downwards: in five
            // columns a row value of 0x11 prints as "#...#".
            for (int bit = kDotColumns - 1; bit >= 0; --bit)
                line += (question.pictures[i][row] >> bit) & 1 ? '#' : '.';
        }
        text += line + "\n";
    }
    return text;
}

// The index of the picture answered, -1 for none of these, or -2 for no answer at all.
int ReadAnswer(std::istream& in, std::ostream& out, int pictures) {
    // With three pictures this is 'c', which serves both the prompt and the range check.
    const char last = static_cast<char>('a' + pictures - 1);
    for (;;) {
        out << "Type a letter, a to " << last << ", or n for none of these: " << std::flush;
        std::string line;
        // The end of the input needs a value apart from -1, since "none of these" is a real answer
        // that is passed on to the identification. Without this exit the loop would ask for ever.
        if (!std::getline(in, line)) return -2;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        while (!line.empty() && line.front() == ' ') line.erase(line.begin());
        if (line.size() == 1) {
            // Setting this bit turns 'B' (0x42) into 'b' (0x62) and leaves small letters as they
            // are. Whatever falls outside the range just brings the prompt again.
            const char c = static_cast<char>(line[0] | 0x20);  // either case
            if (c == 'n') return -1;
            if (c >= 'a' && c <= last) return c - 'a';
        }
    }
}

}  // namespace

void RunIdentify(const Args& args, std::istream& in, std::ostream& out) {
    if (!args.positional.empty())
        throw core::UsageError("--identify asks what the display shows: give no CODE");
    // --rom is refused as well, because the ROM is what is being asked for, and --output because
    // the dialogue goes to out.
    for (const char* option : {"format", "mode", "name", "table", "find", "rom", "output"})
        if (args.Has(option))
            throw core::UsageError("--identify asks about every ROM: --" + std::string(option) +
                                   " does not apply");
    out << "Run the sketch of celvora export --format arduino --probe on the display.\n"
           "Its first line shows a character after each of the numbers 1 to "
        << RomProbeCodes().size() << ".\n";
    RomIdentification identification;
    while (!identification.Done()) {
        const RomQuestion& question = identification.Question();
        out << "\nWhich of these shows after the " << question.place << " on the first line?\n\n"
            << Pictures(question) << "\n";
        const int answer = ReadAnswer(in, out, static_cast<int>(question.pictures.size()));
        // Ends the unfinished prompt line before the error message appears.
        if (answer == -2) {
            out << "\n";
            throw core::UsageError("no answer: the ROM is not known");
        }
        identification.Answer(answer);
    }
    // Being done does not mean that a ROM was found, so the result is tested before it is read
    // below.
    if (!identification.Result())
        throw core::UsageError(std::string("what the display shows matches none of the known "
                                           "ROMs (") +
                               RomCodeList() + ")");
    const RomCode rom = *identification.Result();
    out << "\nThe display has ROM " << RomCodeText(rom) << " (" << RomTitle(rom) << "): give --rom "
        << RomCodeText(rom) << ", or choose it in the editor's Character ROM window.\n";
}

}  // namespace cli
