#include "uHtmlHelpAPI.h"

#include <exception>

#include "DataFolder.h"
#include "ErrorBox.h"
#include "HelpViewer.h"

// A help file that is missing or cannot be shown is the viewer's to report, as a help
// viewer does: the box names the file and where it was looked for. The command itself
// reports nothing and the program goes on as it was.
void ShowHelpContents(const QString& fileName) {
    QString problem;
    try {
        const QString path = platform::FindDataFile(fileName);
        if (path.isEmpty()) {
            const QStringList places = platform::DataFilePlaces(fileName);
            problem = QStringLiteral("The help file %1 is missing; it was looked for as %2")
                          .arg(fileName, places.join(QStringLiteral(" and as ")));
        } else if (!platform::ShowHelpFile(path)) {
            problem = QStringLiteral("The help file %1 is damaged and cannot be shown").arg(path);
        }
    } catch (const std::exception&) {
        problem = QStringLiteral("The help file %1 cannot be shown").arg(fileName);
    }
    if (!problem.isEmpty()) platform::ShowErrorBox(problem);
}

void CloseAllHelp() {
    platform::CloseHelpViewers();
}
