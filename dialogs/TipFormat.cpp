#include "TipFormat.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace TipFormat {
namespace {

constexpr QChar kArgument = QChar(13);

class Expansion {
public:
    explicit Expansion(const QString& tip) : text_(tip) {}

    QString run() {
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c != QLatin1Char('%')) {
                out_ += c;
            } else if (!specifier()) {
                break;
            }
        }
        return out_;
    }

private:
    bool atEnd() const { return pos_ >= text_.size(); }
    bool at(char c) const { return !atEnd() && text_[pos_] == QLatin1Char(c); }
    bool atDigit() const {
        return !atEnd() && text_[pos_].isDigit() && text_[pos_].unicode() < 128;
    }

    // Decimal digits, saturating; nothing when there are none.
    std::optional<int> digits() {
        if (!atDigit()) return std::nullopt;
        long long value = 0;
        while (atDigit()) {
            value = std::min<long long>(value * 10 + (text_[pos_++].unicode() - '0'),
                                        std::numeric_limits<int>::max());
        }
        return int(value);
    }

    // A number or "*"; "*" counts 0 and uses up an argument while any remain.
    std::optional<int> numberOrStar() {
        if (at('*')) {
            ++pos_;
            if (next_ < kArgumentCount) ++next_;
            return 0;
        }
        return digits();
    }

    // Expands the specifier after a "%"; false when the text ends inside it.
    bool specifier() {
        const qsizetype start = pos_ - 1;
        if (atEnd()) return false;
        if (at('%')) {
            ++pos_;
            out_ += QLatin1Char('%');
            return true;
        }
        const qsizetype beforeIndex = pos_;
        if (const auto index = digits(); index && at(':')) {
            ++pos_;
            next_ = *index;
        } else {
            pos_ = beforeIndex;  // the digits were the width
        }
        const bool leftAligned = at('-');
        if (leftAligned) ++pos_;
        const int width = std::min(numberOrStar().value_or(0), kMaxWidth);
        int precision = -1;
        if (at('.')) {
            ++pos_;
            precision = numberOrStar().value_or(0);
        }
        if (atEnd()) return false;
        const QChar type = text_[pos_++];
        const QString shown = text_.mid(start, pos_ - start).left(kMaxSpecifierShown);
        if (next_ >= kArgumentCount)
            throw EFormatError(QStringLiteral("No argument for format '%1'").arg(shown));
        if (type != QLatin1Char('s') && type != QLatin1Char('S'))
            throw EFormatError(
                QStringLiteral("Format '%1' invalid or incompatible with argument").arg(shown));
        ++next_;
        QString field = precision == 0 ? QString() : QString(kArgument);
        const qsizetype fill = std::max<qsizetype>(0, width - field.size());
        out_ += leftAligned ? field + QString(fill, QLatin1Char(' '))
                            : QString(fill, QLatin1Char(' ')) + field;
        return true;
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int next_ = 0;  // the argument the next specifier takes
    QString out_;
};

void appendEscaped(QString& html, QChar c) {
    switch (c.unicode()) {
        case '<':
            html += QLatin1String("&lt;");
            break;
        case '>':
            html += QLatin1String("&gt;");
            break;
        case '&':
            html += QLatin1String("&amp;");
            break;
        case '"':
            html += QLatin1String("&quot;");
            break;
        default:
            html += c;
    }
}

}  // namespace

QString ExpandTip(const QString& tip) {
    return Expansion(tip).run();
}

QString LabelRichText(const QString& text) {
    QString html = QStringLiteral("<div style=\"white-space:pre-wrap\">");
    int column = 0;
    bool underline = false;
    const qsizetype shown = std::min(text.size(), kMaxShownLength);
    for (qsizetype i = 0; i < shown; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('&') && !underline) {
            if (i + 1 < shown && text[i + 1] == QLatin1Char('&')) {
                ++i;  // "&&" is one "&", shown plainly
            } else {
                underline = true;
                continue;
            }
        }
        const bool under = std::exchange(underline, false) && c != kArgument;
        if (c == kArgument) {
            html += QLatin1String("<br>");
            column = 0;
            continue;
        }
        if (under) html += QLatin1String("<u>");
        if (c == QLatin1Char('\t')) {
            const int spaces = 8 - column % 8;
            html += QString(spaces, QLatin1Char(' '));
            column += spaces;
        } else {
            appendEscaped(html, c);
            ++column;
        }
        if (under) html += QLatin1String("</u>");
    }
    return html + QLatin1String("</div>");
}

}  // namespace TipFormat
