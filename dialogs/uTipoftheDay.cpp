#include "uTipoftheDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "AppTitle.h"
#include "Contact.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "Registry.h"
#include "SettingsKeys.h"
#include "TipFormat.h"
#include "TipsFile.h"
#include "WindowPlacement.h"

namespace {

constexpr int kDesignLeft = 575, kDesignTop = 428;
constexpr int kXofYRight = 329, kXofYTop = 235;

// Keeps Qt's geometry arithmetic clear of overflow; any real screen lies well inside.
int clampedCoordinate(std::int32_t value) {
    return std::clamp(value, -(1 << 24), 1 << 24);
}

// The remainder of truncating division, moved into 0 .. count - 1 when it is negative.
std::int32_t wrappedIndex(std::int32_t value, qsizetype count) {
    const qsizetype r = value % count;
    return std::int32_t(r < 0 ? r + count : r);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int top) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(336, top, 81, 25);
    return b;
}

}  // namespace

TfrmTipOfTheDay::TfrmTipOfTheDay(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    buildComponents();
    platform::Guarded([this] { FormCreate(); });
}

void TfrmTipOfTheDay::buildComponents() {
    setObjectName(QStringLiteral("frmTipOfTheDay"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setFont(platform::UiFont());
    setFixedSize(425, 258);
    move(kDesignLeft, kDesignTop);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 321, 217);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 305, 201);
    // The panel is white in every desktop palette, so its labels take black text: the
    // palette's own text colour is light under a dark colour scheme.
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::Text, Qt::black);
    Panel1->setPalette(white);
    Panel1->setAutoFillBackground(true);

    Image1 = label(Panel1, "Image1", QString(), QRect(8, 8, 30, 42));
    // Through QIcon, so a double-density screen gets lightbulb@2x.png.
    Image1->setPixmap(QIcon(QStringLiteral(":/images/lightbulb.png")).pixmap(QSize(30, 42)));
    Image1->setAccessibleName(QStringLiteral("Light bulb"));

    lblTipTitle = label(Panel1, "lblTipTitle", QStringLiteral("Sorry..."), QRect(48, 24, 50, 16));
    QFont titleFont = platform::UiFont();
    titleFont.setBold(true);
    titleFont.setPixelSize(13);
    lblTipTitle->setFont(titleFont);  // sized to its text when first shown: see showEvent

    lblTipText = label(Panel1, "lblTipText", QString(), QRect(8, 64, 289, 129));
    lblTipText->setTextFormat(Qt::RichText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setTipText(QStringLiteral("Tips file (qorda.txt) is bad or missing.  Please download a fresh "
                              "copy from ") +
               platform::WebSiteAddress() + QLatin1Char('.'));

    lblTipXofY = label(this, "lblTipXofY", QString(), QRect(284, kXofYTop, 45, 13));
    lblTipXofY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTipXofY(QStringLiteral("Tip 0 of 0"));

    chkShowTips = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
    chkShowTips->setObjectName(QStringLiteral("chkShowTips"));
    chkShowTips->setGeometry(8, 233, 121, 17);

    btnNextTip = button(this, "btnNextTip", QStringLiteral("&Next Tip"), 8);
    btnNextTip->setDefault(true);
    btnPrevTip = button(this, "btnPrevTip", QStringLiteral("&Previous Tip"), 40);
    btnCloseTips = button(this, "btnCloseTips", QStringLiteral("&Close"), 72);

    setTabOrder(chkShowTips, btnNextTip);
    setTabOrder(btnNextTip, btnCloseTips);
    setTabOrder(btnCloseTips, btnPrevTip);

    connect(btnNextTip, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { btnNextTipClick(); }); });
    connect(btnPrevTip, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { btnPrevTipClick(); }); });
    connect(btnCloseTips, &QPushButton::clicked, this, &TfrmTipOfTheDay::btnCloseTipsClick);
    connect(chkShowTips, &QCheckBox::clicked, this, &TfrmTipOfTheDay::chkShowTipsClick);
}

void TfrmTipOfTheDay::setTipText(const QString& text) {
    lblTipText->setText(TipFormat::LabelRichText(text));
}

void TfrmTipOfTheDay::setTipXofY(const QString& text) {
    lblTipXofY->setText(text);
    lblTipXofY->adjustSize();
    lblTipXofY->move(kXofYRight - lblTipXofY->width(), kXofYTop);
}

void TfrmTipOfTheDay::FormCreate() {
    setWindowTitle(platform::ApplicationTitle() + QStringLiteral(" - Tip of the Day"));
    CurrentTip = 0;
    Tips.clear();
    if (auto lines = TipsFile::LoadLines(QLatin1String(TipsFile::kFileName))) {
        Tips = std::move(*lines);
    } else {
        btnPrevTip->setEnabled(false);
        btnNextTip->setEnabled(false);
    }
    if (!Tips.isEmpty()) TipsFile::PrepareTips(Tips);
    if (!Tips.isEmpty()) readSettings();
}

// Each value takes effect as it is read; a failing read ends the reading.
void TfrmTipOfTheDay::readSettings() {
    platform::TRegistry reg;
    if (!reg.OpenKey(settings::kTipsKey, false)) return;
    chkShowTips->setChecked(reg.ReadInteger(settings::kShowOnStartup) != 0);
    CurrentTip = wrappedIndex(reg.ReadInteger(settings::kCurrentTip), Tips.size());
    if (!platform::WindowsCanBePlaced()) return;
    move(x(), clampedCoordinate(reg.ReadInteger(settings::kTop)));
    move(clampedCoordinate(reg.ReadInteger(settings::kLeft)), y());
}

void TfrmTipOfTheDay::FormShow() {
    if (Tips.isEmpty()) return;
    btnNextTip->setFocus();
    ShowTip();
}

void TfrmTipOfTheDay::ShowTip() {
    const QString tip = Tips.at(CurrentTip);
    lblTipTitle->setText(QStringLiteral("Did you know?..."));
    lblTipTitle->adjustSize();
    setTipText(TipFormat::ExpandTip(tip));
    setTipXofY(QStringLiteral("Tip %1 of %2").arg(CurrentTip + 1).arg(Tips.size()));
}

void TfrmTipOfTheDay::btnNextTipClick() {
    if (Tips.isEmpty()) return;
    CurrentTip = std::int32_t((CurrentTip + 1) % Tips.size());
    ShowTip();
}

void TfrmTipOfTheDay::btnPrevTipClick() {
    if (Tips.isEmpty()) return;
    CurrentTip = std::int32_t((Tips.size() + CurrentTip - 1) % Tips.size());
    ShowTip();
}

void TfrmTipOfTheDay::btnCloseTipsClick() {
    close();
}

void TfrmTipOfTheDay::chkShowTipsClick() {}

void TfrmTipOfTheDay::reject() {}

// The title's bold face is loaded only now, at the first showing, not at program start.
void TfrmTipOfTheDay::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    lblTipTitle->adjustSize();
    platform::Guarded([this] { FormShow(); });
}

// FormClose: every closing steps to the next tip; a tip that fails keeps the window open
// while a later closing can show a good tip. When no tip of the file can be shown, the
// closing goes through after the error box: the window can always be closed.
void TfrmTipOfTheDay::closeEvent(QCloseEvent* event) {
    if (platform::Guarded([this] { btnNextTipClick(); }) || !anyTipExpands())
        event->accept();
    else
        event->ignore();
}

bool TfrmTipOfTheDay::anyTipExpands() {
    if (!anyTipExpands_) {
        anyTipExpands_ = std::any_of(Tips.cbegin(), Tips.cend(), [](const QString& tip) {
            try {
                TipFormat::ExpandTip(tip);
                return true;
            } catch (const TipFormat::EFormatError&) {
                return false;
            }
        });
    }
    return *anyTipExpands_;
}

void TfrmTipOfTheDay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Written whether or not tips were loaded, the key and its values in one piece, so that
// no reader (and no end of the program halfway) meets the key without them.
void TfrmTipOfTheDay::FormDestroy() {
    platform::TRegistry reg;
    reg.BeginWrites();
    reg.OpenKey(settings::kTipsKey, true);  // a key that cannot be made fails the whole piece
    reg.WriteInteger(settings::kShowOnStartup, chkShowTips->isChecked() ? 1 : 0);
    reg.WriteInteger(settings::kCurrentTip, CurrentTip);
    if (platform::WindowsCanBePlaced()) {
        reg.WriteInteger(settings::kTop, pos().y());
        reg.WriteInteger(settings::kLeft, pos().x());
    }
    reg.CommitWrites();
}

TfrmTipOfTheDay::~TfrmTipOfTheDay() {
    try {
        platform::Guarded([this] { FormDestroy(); });
    } catch (...) {  // nothing may leave a destructor, not even a failing error box
    }
}
