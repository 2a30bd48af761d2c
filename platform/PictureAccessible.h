#pragma once
// Widgets that screen readers should see in a role of their own: a plain QWidget reads as
// a nameless client area, whether it paints a picture or is a window of its own.
namespace platform {

// className as its metaObject gives it ("platform::TImage"): a graphic with its
// accessible name and description.
void RegisterPictureClass(const char* className);

// A top-level QWidget subclass (not a QDialog or QMainWindow, which Qt already reads as
// windows): read as a window, with its title as its name.
void RegisterWindowClass(const char* className);

}  // namespace platform
