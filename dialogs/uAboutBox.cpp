#include "uAboutBox.h"

#include <QLabel>
#include <QPushButton>

// Placeholder window; the real About box follows.
TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    resize(320, 241);
    lblVersion = new QLabel(QStringLiteral("Version 0.1"), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);
}

void TfrmAbout::btnOKClick() { reject(); }
