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
    tips_ = std::make_unique<TfrmTipOfTheDay>(pixmora_.get());
    pixmora_->AttachDialogs([this] { return frmAbout(); }, [this] { return frmLoadChar(); },
                            tips_.get());
}

TfrmAbout* Program::frmAbout() const {
    if (!about_) about_ = std::make_unique<TfrmAbout>(pixmora_.get());
    return about_.get();
}

TfrmLoadChar* Program::frmLoadChar() const {
    if (!loadChar_) loadChar_ = std::make_unique<TfrmLoadChar>(pixmora_.get());
    return loadChar_.get();
}

// The reverse order of their creation: the Tip of the Day, which stores its settings as
// it goes, before the main window.
Program::~Program() {
    tips_.reset();
    loadChar_.reset();
    about_.reset();
    pixmora_.reset();
}
