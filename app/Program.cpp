#include "Program.h"

#include <QApplication>

#include "AppTitle.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "RomChoice.h"
#include "uAboutBox.h"
#include "uCelvora.h"
#include "uLoadChar.h"
#include "uTipoftheDay.h"

void Program::InitApplication() {
    QApplication::setApplicationName(QStringLiteral("Pixmora"));
    // Our own title, not Qt's display name, which Qt would append to every window title.
    platform::SetApplicationTitle(QStringLiteral("Celvora"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.varnello.Celvora"));
    QApplication::setOrganizationName(QStringLiteral("VarnelloInc"));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setFont(platform::UiFont());
    platform::InstallErrorBox();
}

// The ROM choice is read first, so that every window opens with the stored ROM.
Program::Program() {
    RomChoice::Current().Load();
    pixmora_ = std::make_unique<TfrmPixmora>();
    about_ = std::make_unique<TfrmAbout>(pixmora_.get());
    loadChar_ = std::make_unique<TfrmLoadChar>(pixmora_.get());
    tips_ = std::make_unique<TfrmTipOfTheDay>(pixmora_.get());
    pixmora_->AttachDialogs(about_.get(), loadChar_.get(), tips_.get());
}

Program::~Program() {
    tips_.reset();
    loadChar_.reset();
    about_.reset();
    pixmora_.reset();
}
