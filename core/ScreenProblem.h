#pragma once
// What is wrong with a screens project, and where: a glyph, a screen, a line of a screen, a
// column of that line. The window shows them beside the text; `celvora` refuses the file.
#include <string>
#include <vector>

namespace core {

struct ScreenProject;

struct ScreenProblem {
    int glyph = -1;   // the glyph it is about (its index), or -1
    int screen = -1;  // the screen it is about (its index), or -1
    int line = 0;     // of the screen, from 1; 0 for the screen as a whole
    int column = 0;   // of the line, from 1, counting characters as typed; 0 for the whole line
    std::string what;
    int frame = -1;  // of an animated screen, from 0; -1 for a screen without frames
    bool operator==(const ScreenProblem&) const = default;
};

// 'screen "menu", line 2, column 9: no glyph is named "flag"'; 'screen "spin", frame 2, line 1:
// ...'; 'glyph "flag": ...'; the
// budget problem reads 'screen "menu" needs 9 custom characters (...); ...' (its what starts
// with "needs", so no colon goes between).
std::string ProblemText(const ScreenProject& project, const ScreenProblem& problem);
// Every problem, one a line, each after "prefix" (a file name and ": ", say).
std::string ProblemsText(const ScreenProject& project, const std::vector<ScreenProblem>& problems,
                         const std::string& prefix);

}  // namespace core
