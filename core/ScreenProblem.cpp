/*
 * Puts the problems of a screens project into words: where each one is, then what it is.
 * ProblemText builds the text of one problem and ProblemsText joins such texts, one a line. The
 * project is read only to turn indices into names.
 */
#include "ScreenProblem.h"

#include "ScreenProject.h"

namespace core {

namespace {

std::string Quoted(const std::string& name) {
    return "\"" + name + "\"";
}

template <typename List>
std::string Named(const char* kind, const List& list, int index) {
    std::string text = kind;
    // An index outside the list is treated like an empty name and gives the number, so it never
    // reads past the end.
    if (index >= 0 && index < static_cast<int>(list.size()) && !list[index].name.empty())
        return text + " " + Quoted(list[index].name);
    return text + " " + std::to_string(index + 1);  // unnamed: its place, from 1
}

}  // namespace

std::string ProblemText(const ScreenProject& project, const ScreenProblem& problem) {
    std::string where;
    // The screen wins when both indices are set; frame, line and column are told for a screen
    // only.
    if (problem.screen >= 0) {
        where = Named("screen", project.screens, problem.screen);
        if (problem.frame >= 0) where += ", frame " + std::to_string(problem.frame);
        if (problem.line > 0) where += ", line " + std::to_string(problem.line);
        if (problem.line > 0 && problem.column > 0)
            where += ", column " + std::to_string(problem.column);
    } else if (problem.glyph >= 0) {
        where = Named("glyph", project.glyphs, problem.glyph);
    }
    if (where.empty()) return problem.what;
    const bool sentence = problem.what.starts_with("needs ") || problem.what.starts_with("is ") ||
                          problem.what.starts_with("has ");
    return where + (sentence ? " " : ": ") + problem.what;
}

std::string ProblemsText(const ScreenProject& project, const std::vector<ScreenProblem>& problems,
                         const std::string& prefix) {
    std::string text;
    for (const ScreenProblem& problem : problems) {
        // The newline goes between problems, not after the last, so an empty list gives an empty
        // text.
        if (!text.empty()) text += '\n';
        text += prefix + ProblemText(project, problem);
    }
    return text;
}

}  // namespace core
