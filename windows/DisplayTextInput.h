#pragma once
// The Character Set window's display text as the display reads it: only the beginnings of
// the lines the display shows are converted and parsed, so a keystroke costs next to the
// same however long the text is; the text itself is kept within core::kDisplayTextLimit.
#include <QString>
#include <string>
#include <vector>

#include "DisplayText.h"

class QTextDocument;

namespace displaytext {

// The part of document that size shows: the first size.rows lines, each cut to the
// characters its size.columns places can take, as UTF-8 joined by "\n". Parsed, it gives
// exactly what the whole text gives.
std::string ShownPart(const QTextDocument& document, core::DisplaySize size);

// Cuts document to core::kDisplayTextLimit characters (a character outside the BMP is not
// split); true when anything was cut.
bool CutToLimit(QTextDocument& document);

// The problem list under the text: at most kShownProblems lines, then one line saying how
// many more there are; "cut" puts the line that the text was cut first.
constexpr int kShownProblems = 6;
QString ProblemList(const std::vector<core::DisplayTextProblem>& problems, bool cut);

}  // namespace displaytext
