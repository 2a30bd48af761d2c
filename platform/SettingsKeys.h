#pragma once
// Where the program keeps its settings in the store (Registry.h): keys relative to the
// current user, and the names of their values. Files written by every version use these
// names, so they never change.
#include <QString>

namespace settings {

inline const QString kMainKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Main");
inline const QString kTipsKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Tips");
inline const QString kCharSetKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\CharSet");

// The outer frame's top-left corner: in the Main key for the main window, in the Tips key
// for the Tip of the Day, in the CharSet key for the Character Set window.
inline const QString kTop = QStringLiteral("Top");
inline const QString kLeft = QStringLiteral("Left");
// In the Tips key: whether the tips open at start-up, and the tip reached.
inline const QString kShowOnStartup = QStringLiteral("Show On Startup");
inline const QString kCurrentTip = QStringLiteral("Current Tip");
// In the CharSet key: 1 when the Character Set window was open as the program ended.
inline const QString kOpen = QStringLiteral("Open");
// In the Main key: the character ROM in use, a ROM code such as "A00" (REG_SZ).
inline const QString kRomCode = QStringLiteral("ROM Code");

// The files opened or saved last, newest first: "File1" to "File4" (REG_SZ, full paths).
inline const QString kRecentKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Recent");
// The folder each file dialog was last confirmed in, by the dialog's title (REG_SZ).
inline const QString kFoldersKey = QStringLiteral("Software\\VarnelloInc\\Pixmora\\Folders");

}  // namespace settings
