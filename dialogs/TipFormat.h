#pragma once
// A tip is a format text expanded with ten arguments, each a one-character text holding
// a carriage return, so "%s" starts a new line and "%%" gives one "%". A specifier is
// "%" [index ":"] ["-"] [width] ["." precision] type; width and precision may be "*".
#include <QString>
#include <stdexcept>

namespace TipFormat {

inline constexpr int kArgumentCount = 10;
inline constexpr int kMaxSpecifierShown = 31;  // the specifier quoted in an error
inline constexpr int kMaxWidth = 4096;         // wider fields are filled to this width only
// The tip label shows this much of an expanded tip at most: its 289 x 129 pixels hold
// far fewer characters, and laying out a tip of megabytes would stall the window.
inline constexpr qsizetype kMaxShownLength = 4096;

// "No argument for format '%s'" or "Format '%s' invalid or incompatible with argument".
class EFormatError : public std::runtime_error {
public:
    explicit EFormatError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// The expanded tip: carriage returns where the arguments went. A "%" at the end, or a
// specifier cut off by the end, ends the text. Throws EFormatError.
QString ExpandTip(const QString& tip);

// Rich text that shows `text` as a word-wrapping label does: a line break at each
// carriage return, tabs expanded to every eighth column, blanks kept, "&" underlining
// the character after it and "&&" showing one "&". Only the first kMaxShownLength
// characters of text are shown.
QString LabelRichText(const QString& text);

}  // namespace TipFormat
