// The Help menu: Tip of the Day, the help file, the maker's web site and e-mail, About.
#include <QLabel>

#include "Contact.h"
#include "Shell.h"
#include "WindowPlacement.h"
#include "uAboutBox.h"
#include "uCelvora.h"
#include "uHtmlHelpAPI.h"
#include "uTipoftheDay.h"
#include "uVersionInfo.h"

// Modeless; a dialog already on show is only brought to the front.
void TfrmPixmora::mnuHelpTODClick() {
    if (!frmTipOfTheDay_) return;
    if (!frmTipOfTheDay_->isVisible()) frmTipOfTheDay_->show();
    frmTipOfTheDay_->raise();
    frmTipOfTheDay_->activateWindow();
}

void TfrmPixmora::mnuHelpContentsClick() {
    ShowHelpContents(QStringLiteral("QORDA.chm"));
}

void TfrmPixmora::mnuHelpVarnelloClick() {
    platform::ShellOpen(platform::WebSiteAddress());
}

void TfrmPixmora::mnuHelpEmailClick() {
    platform::ShellOpen(QStringLiteral("mailto:") + platform::SupportEmailAddress() +
                        QStringLiteral("?subject=Celvora"));
}

// Centred over the main window's outer frame, by whole halves.
void TfrmPixmora::mnuHelpAboutClick() {
    if (!aboutDialog()) return;
    if (platform::WindowsCanBePlaced()) {
        const QRect main = frameGeometry();
        const QRect about = frmAbout_->frameGeometry();
        frmAbout_->move(main.left() + main.width() / 2 - about.width() / 2,
                        main.top() + main.height() / 2 - about.height() / 2);
    }
    frmAbout_->lblVersion->setText(QStringLiteral("Version ") + uVersionInfo::ProductVersion);
    frmAbout_->lblCopyright->setText(uVersionInfo::LegalCopyright);
    frmAbout_->exec();
}
