#include "NativeBox.h"

#include <windows.h>

#include <QApplication>
#include <QWidget>

#include "WinText.h"

namespace platform::win {

int NativeMessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags) {
    QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    const HWND hwnd = owner ? reinterpret_cast<HWND>(owner->winId()) : nullptr;
    const std::wstring body = Wide(text);
    const std::wstring title = Wide(caption);
    return ::MessageBoxW(hwnd, body.c_str(), title.c_str(), flags);
}

}  // namespace platform::win
