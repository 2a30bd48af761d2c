#include "uHtmlHelpAPI.h"

// Placeholder: no help viewer yet.
void ShowHelpContents(const QString&) {}
void CloseAllHelp() {}
