#include "uTipoftheDay.h"

// Placeholder window; the real dialog follows.
TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTipOfTheDay"));
}
