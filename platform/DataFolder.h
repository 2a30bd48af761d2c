#pragma once
// Where the program's own shipped data files are (the help file, the tips), and how a
// data file named without a folder is found.
#include <QString>
#include <QStringList>

namespace platform {

// Beside the executable in a build; <prefix>/share/celvora in an installed copy.
QString DataFolder();
// The data folder of a program in programFolder: <programFolder>/../share/celvora when
// that folder exists (an installed copy), otherwise programFolder itself.
QString DataFolderOf(const QString& programFolder);
// Points the data folder elsewhere (tests); an empty folder restores the default.
void SetDataFolder(const QString& folder);

// A name with a folder is taken as it is. A bare name is looked up in the data folder,
// and in the current directory only when the data folder has no such file, so a file of
// that name in a folder the user happened to open does not replace the program's own.
// Returns the path of the file found, or an empty text.
QString FindDataFile(const QString& name);
// The paths FindDataFile looks at for name, in its order: for messages that say where a
// missing file was looked for.
QStringList DataFilePlaces(const QString& name);

}  // namespace platform
