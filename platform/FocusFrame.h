#pragma once
// The style's focus frame, drawn by a control the style draws none for (a tool button):
// shown however the focus came, by mouse as well as by keyboard.
class QRect;
class QWidget;

namespace platform {

// Paints on `painted`, in its coordinates, the frame of `focused` (the same widget, or the
// one `painted` is part of), with the style and colours of `focused`.
void PaintFocusFrame(QWidget* painted, const QWidget* focused, const QRect& rect);

}  // namespace platform
