#include "uHtmlHelpAPI.h"

#include "DataFolder.h"
#include "HelpViewer.h"

// Like the platform's help, nothing here reports a problem of its own: a help file that
// is missing or cannot be read leaves the program as it was.
void ShowHelpContents(const QString& fileName) {
    try {
        const QString path = platform::FindDataFile(fileName);
        if (!path.isEmpty()) platform::ShowHelpFile(path);
    } catch (...) {
    }
}

void CloseAllHelp() {
    platform::CloseHelpViewers();
}
