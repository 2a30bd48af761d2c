#include "uLoadChar.h"

// Placeholder window; the real dialog follows.
TfrmLoadChar::TfrmLoadChar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLoadChar"));
    setWindowTitle(QStringLiteral("Load Character"));
}
