#pragma once
// Opening the help file at its table of contents, and closing every help window.
#include <QString>

void ShowHelpContents(const QString& fileName);
void CloseAllHelp();
