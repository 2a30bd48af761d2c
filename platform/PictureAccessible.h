#pragma once
// Pictures that screen readers see as images (a plain QWidget reads as a nameless client
// area): each class registered here is a graphic with its accessible name and description.
namespace platform {

// className as its metaObject gives it ("platform::TImage").
void RegisterPictureClass(const char* className);

}  // namespace platform
