#pragma once
// The focus frame of the controls the style draws none for (a tool button): a rectangle of
// plain lines in the highlight colour, shown however the focus came, by mouse as well as
// by keyboard.
class QRect;
class QWidget;

namespace platform {

// Paints on `painted`, in its coordinates, the frame of `focused` (the same widget, or the
// one `painted` is part of), in the colours of `focused`.
void PaintFocusFrame(QWidget* painted, const QWidget* focused, const QRect& rect);

}  // namespace platform
