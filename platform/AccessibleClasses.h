#pragma once
// What screen readers see of the program's own widget classes. Qt asks its accessibility
// factories for each class of a widget, most derived first; one factory answers for every
// class registered here, under the name its metaObject gives ("platform::TImage").
class QAccessibleInterface;
class QWidget;

namespace platform {

using AccessibleMaker = QAccessibleInterface* (*)(QWidget* widget);

void RegisterAccessibleClass(const char* className, AccessibleMaker make);

// A picture: a plain QWidget reads as a nameless client area; this reads as a graphic with
// its accessible name and description.
void RegisterPictureClass(const char* className);

// A top-level QWidget subclass (not a QDialog or QMainWindow, which Qt already reads as
// windows): read as a window, with its title as its name.
void RegisterWindowClass(const char* className);

}  // namespace platform
