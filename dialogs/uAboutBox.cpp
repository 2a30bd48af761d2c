#include "uAboutBox.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "Contact.h"
#include "Fonts.h"

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbout"));
    // No title bar shows it; screen readers announce the box by it.
    setWindowTitle(QStringLiteral("About Celvora"));
    setFont(platform::UiFont());
    resize(329, 250);

    imgAbout = new QLabel(this);
    imgAbout->setObjectName(QStringLiteral("imgAbout"));
    imgAbout->setGeometry(0, 0, 320, 241);
    imgAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Through QIcon, so a double-density screen gets splash@2x.png.
    imgAbout->setPixmap(QIcon(QStringLiteral(":/images/splash.png")).pixmap(QSize(320, 240)));
    imgAbout->setAccessibleName(QStringLiteral("Celvora"));
    imgAbout->setAccessibleDescription(
        QStringLiteral("The Celvora name over a city at night, with the Varnello logo"));

    lblVersion = AddLabel("lblVersion", QStringLiteral("Version 0.1"), {15, 168, 97, 17});
    lblCopyright = AddLabel("lblCopyright", QStringLiteral("Copyright (c) 2026 Varnello Inc."),
                            {141, 168, 163, 17});
    lblCopyright->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1 = AddLabel("Label1", QStringLiteral("Internet:"), {15, 200, 39, 13}, false);
    Label2 = AddLabel("Label2", QStringLiteral("E-mail:"), {15, 212, 31, 13}, false);
    lblInternet = AddLabel("lblInternet", platform::WebSiteAddress(), {61, 200, 100, 13}, false);
    lblEmail = AddLabel("lblEmail", platform::SupportEmailAddress(), {61, 212, 133, 13}, false);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(232, 200, 73, 25);
    btnOK->setDefault(true);
    btnOK->setFocus();
    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);

    FormCreate();
}

QLabel* TfrmAbout::AddLabel(const char* name, const QString& text, QRect geometry, bool shown) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setVisible(shown);
    return label;
}

// The window takes the picture's size.
void TfrmAbout::FormCreate() {
    resize(imgAbout->width(), imgAbout->height());
}

// Closing with OK ends the modal showing with the result Cancel.
void TfrmAbout::btnOKClick() {
    reject();
}
