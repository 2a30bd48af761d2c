#include "DisplayTextInput.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace displaytext {

// A place on the display takes at most four characters of text ("\xHH"), a character
// outside the BMP two UTF-16 units: four units a place always reach the last shown place.
constexpr int kUnitsPerPlace = 4;

// Lines end at paragraphs and at line separators (Shift+Enter), and a no-break space is a
// space, as the field's plain text has them.
std::string ShownPart(const QTextDocument& document, core::DisplaySize size) {
    const qsizetype perLine = qsizetype(size.columns) * kUnitsPerPlace;
    QString shown;
    int row = 0;
    for (QTextBlock block = document.firstBlock(); block.isValid() && row < size.rows;
         block = block.next()) {
        const QString text = block.text();
        for (qsizetype start = 0; row < size.rows; ++row) {
            qsizetype end = text.indexOf(QChar::LineSeparator, start);
            const bool last = end < 0;
            if (last) end = text.size();
            if (row > 0) shown += QLatin1Char('\n');
            shown += QStringView(text).mid(start, std::min(end - start, perLine));
            start = end + 1;
            if (last) {
                ++row;
                break;
            }
        }
    }
    shown.replace(QChar::Nbsp, QLatin1Char(' '));
    return shown.toStdString();
}

bool CutToLimit(QTextDocument& document) {
    // characterCount() holds the closing paragraph mark; in UTF-16 units, which only
    // overcount characters, so the exact count is needed only past the limit.
    if (std::size_t(document.characterCount() - 1) <= core::kDisplayTextLimit) return false;
    const QString text = document.toPlainText();
    qsizetype at = 0;
    for (std::size_t n = 0; n < core::kDisplayTextLimit && at < text.size(); ++n)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    if (at >= text.size()) return false;
    QTextCursor cursor(&document);
    cursor.setPosition(int(at));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

QString ProblemList(const std::vector<core::DisplayTextProblem>& problems, bool cut) {
    QStringList lines;
    if (cut)
        lines << QStringLiteral("The text is cut to %1 characters; the rest was left out.")
                     .arg(core::kDisplayTextLimit);
    const std::size_t shown = std::min<std::size_t>(problems.size(), kShownProblems);
    for (std::size_t i = 0; i < shown; ++i)
        lines << QStringLiteral("Line %1, column %2: %3")
                     .arg(problems[i].line)
                     .arg(problems[i].column)
                     .arg(QString::fromStdString(problems[i].what));
    if (problems.size() > shown) {
        const std::size_t more = problems.size() - shown;
        lines << QStringLiteral("... and %1 more character%2 without a code on the display.")
                     .arg(more)
                     .arg(more == 1 ? QString() : QStringLiteral("s"));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace displaytext
