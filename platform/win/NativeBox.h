#pragma once
// The system's own message box (MessageBoxW), owned by the window of parent, or by the
// active window when there is none, which it keeps disabled while it is up.
#include <QString>

class QWidget;

namespace platform::win {

// flags and the answer are the Windows API's (MB_YESNOCANCEL, IDYES, ...).
int NativeMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags);

}  // namespace platform::win
