#include "uCharacterSet.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "DefinitionFile.h"
#include "DisplayTextInput.h"
#include "DisplayView.h"
#include "ErrorBox.h"
#include "ExportCodeDialog.h"
#include "Fonts.h"
#include "HelperNames.h"
#include "Prompts.h"
#include "RomChoice.h"
#include "SetDocument.h"
#include "SlotButton.h"

namespace {

// Shows each slot in use once, in its first code.
constexpr char kStartText[] = "\\0\\1\\2\\3\\4\\5\\6\\7";

struct BacklightRow {
    core::Backlight backlight;
    const char* caption;
};
constexpr BacklightRow kBacklights[] = {
    {core::Backlight::Green, "Green"},
    {core::Backlight::Blue, "Blue"},
    {core::Backlight::Amber, "Amber"},
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmCharacterSet::TfrmCharacterSet(SetDocument* set, QWidget* parent, RomChoice* rom)
    : QWidget(parent, Qt::Window), set_(set), rom_(rom ? rom : &RomChoice::Current()) {
    platform::RegisterWindowClass("TfrmCharacterSet");
    setObjectName(QStringLiteral("frmCharacterSet"));
    setWindowTitle(QStringLiteral("Character Set"));
    buildSlots();
    buildDisplay();

    connect(set_, &SetDocument::slotChanged, this, [this](int slot) {
        showSlot(slot);
        imgDisplay->ShowSlot(set_->Value(), slot);  // the text is as it was
        emit CharacterSetChanged(set_->Value());
    });
    connect(set_, &SetDocument::arrangementChanged, this, [this] {
        showAllSlots();
        showSelection();
        setChanged();
    });
    connect(set_, &SetDocument::selectionChanged, this, &TfrmCharacterSet::showSelection);
    connect(set_, &SetDocument::modeChanged, this, [this] {
        showMode();
        setChanged();
    });
    connect(set_, &SetDocument::loaded, this, [this] {
        showMode();
        setChanged();
    });
    connect(rom_, &RomChoice::RomChanged, this, &TfrmCharacterSet::refreshDisplay);
    showMode();
    refreshDisplay();
    // Room for a 16 x 2 display at a size that reads well; it grows with the window.
    resize(sizeHint().expandedTo(QSize(720, 520)));
}

void TfrmCharacterSet::buildSlots() {
    slotGroup_ = new QButtonGroup(this);
    slotGroup_->setExclusive(true);
    auto* row = new QHBoxLayout;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        auto* button = new SlotButton(slot, this);
        btnSlots[slot] = button;
        slotGroup_->addButton(button, slot);
        row->addWidget(button);
        connect(button, &SlotButton::Dropped, this,
                [this](int from, int to) { platform::Guarded([&] { set_->MoveSlot(from, to); }); });
        connect(button, &SlotButton::StepRequested, this, [this](int slot, int by) {
            set_->Select(slot + by);
            btnSlots[set_->SelectedSlot()]->setFocus(Qt::OtherFocusReason);
        });
        connect(button, &SlotButton::MoveRequested, this, [this](int slot, int by) {
            set_->Select(slot);
            moveSelected(by);
        });
        connect(button, &SlotButton::ClearRequested, this,
                [this](int slot) { set_->ClearSlot(slot); });
    }
    row->addStretch(1);
    connect(slotGroup_, &QButtonGroup::idClicked, this,
            [this](int slot) { platform::Guarded([&] { set_->Select(slot); }); });

    btnClearSlot = makeButton(this, "btnClearSlot", QStringLiteral("&Clear"),
                              QStringLiteral("Clears the selected slot (Delete)"));
    btnLoadFile = makeButton(this, "btnLoadFile", QStringLiteral("From &File..."),
                             QStringLiteral("Puts the character of an .LCD file into the "
                                            "selected slot, in the set's font mode"));
    btnLoadRom = makeButton(this, "btnLoadRom", QStringLiteral("From R&OM..."),
                            QStringLiteral("Puts a glyph of the character ROM into the "
                                           "selected slot"));
    btnMoveLeft = makeButton(this, "btnMoveLeft", QStringLiteral("Move &Left"),
                             QStringLiteral("Moves the selected slot one place left (Ctrl+Left)"));
    btnMoveRight =
        makeButton(this, "btnMoveRight", QStringLiteral("Move &Right"),
                   QStringLiteral("Moves the selected slot one place right (Ctrl+Right)"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* button : {btnClearSlot, btnLoadFile, btnLoadRom, btnMoveLeft, btnMoveRight})
        commands->addWidget(button);
    commands->addStretch(1);
    connect(btnClearSlot, &QPushButton::clicked, this,
            [this] { set_->ClearSlot(set_->SelectedSlot()); });
    connect(btnLoadFile, &QPushButton::clicked, this,
            [this] { platform::Guarded([this] { loadFile(); }); });
    connect(btnLoadRom, &QPushButton::clicked, this, &TfrmCharacterSet::LoadCharacterRequested);
    connect(btnMoveLeft, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnMoveRight, &QPushButton::clicked, this, [this] { moveSelected(1); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(commands);
}

void TfrmCharacterSet::buildDisplay() {
    cboDisplaySize = new QComboBox(this);
    cboDisplaySize->setObjectName(QStringLiteral("cboDisplaySize"));
    cboDisplaySize->setAccessibleName(QStringLiteral("Display size"));
    for (const core::DisplaySize& size : core::kDisplaySizes) {
        cboDisplaySize->addItem(QStringLiteral("%1 x %2").arg(size.columns).arg(size.rows));
        if (size == core::kDefaultDisplaySize)
            cboDisplaySize->setCurrentIndex(cboDisplaySize->count() - 1);
    }
    cboBacklight = new QComboBox(this);
    cboBacklight->setObjectName(QStringLiteral("cboBacklight"));
    cboBacklight->setAccessibleName(QStringLiteral("Backlight"));
    for (const BacklightRow& row : kBacklights) cboBacklight->addItem(QLatin1String(row.caption));
    auto* sizeLabel = new QLabel(QStringLiteral("Display &size:"), this);
    sizeLabel->setBuddy(cboDisplaySize);
    auto* lightLabel = new QLabel(QStringLiteral("&Backlight:"), this);
    lightLabel->setBuddy(cboBacklight);
    btnExportCode = makeButton(this, "btnExportCode", QStringLiteral("E&xport Code..."),
                               QStringLiteral("The set as code for your firmware"));

    imgDisplay = new DisplayView(this);
    imgDisplay->setObjectName(QStringLiteral("imgDisplay"));

    edtDisplayText = new QPlainTextEdit(this);
    edtDisplayText->setObjectName(QStringLiteral("edtDisplayText"));
    edtDisplayText->setAccessibleName(QStringLiteral("Display text"));
    platform::NameScrollBars(edtDisplayText, edtDisplayText->accessibleName());
    edtDisplayText->setAccessibleDescription(
        QStringLiteral("One line per display row; \\0 to \\7 and \\xHH are character codes, "
                       "\\\\ a backslash"));
    edtDisplayText->setFont(platform::FixedFont());
    edtDisplayText->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtDisplayText->setTabChangesFocus(true);
    edtDisplayText->setPlainText(QString::fromLatin1(kStartText));
    edtDisplayText->setFixedHeight(edtDisplayText->fontMetrics().lineSpacing() * 4 +
                                   2 * edtDisplayText->frameWidth() + 8);
    auto* textLabel = new QLabel(QStringLiteral("Display &text:"), this);
    textLabel->setBuddy(edtDisplayText);
    lblTextProblems = new QLabel(this);
    lblTextProblems->setObjectName(QStringLiteral("lblTextProblems"));
    lblTextProblems->setWordWrap(true);
    lblTextProblems->hide();

    auto* options = new QHBoxLayout;
    options->addWidget(sizeLabel);
    options->addWidget(cboDisplaySize);
    options->addSpacing(12);
    options->addWidget(lightLabel);
    options->addWidget(cboBacklight);
    options->addStretch(1);
    options->addWidget(btnExportCode);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addLayout(options);
    layout->addWidget(imgDisplay, 1);
    layout->addWidget(textLabel);
    layout->addWidget(edtDisplayText);
    layout->addWidget(lblTextProblems);

    connect(cboDisplaySize, &QComboBox::currentIndexChanged, this,
            &TfrmCharacterSet::refreshDisplay);
    connect(cboBacklight, &QComboBox::currentIndexChanged, this, [this] {
        showAllSlots();
        refreshDisplay();
    });
    connect(edtDisplayText, &QPlainTextEdit::textChanged, this, [this] {
        {
            const QSignalBlocker once(edtDisplayText);  // the cut is part of this change
            textCut_ = displaytext::CutToLimit(*edtDisplayText->document());
        }
        refreshDisplay();
    });
    connect(btnExportCode, &QPushButton::clicked, this, &TfrmCharacterSet::exportCode);
}

core::DisplaySize TfrmCharacterSet::DisplaySize() const {
    return core::kDisplaySizes[std::max(0, cboDisplaySize->currentIndex())];
}

core::Backlight TfrmCharacterSet::Backlight() const {
    return kBacklights[std::max(0, cboBacklight->currentIndex())].backlight;
}

void TfrmCharacterSet::showSlot(int slot) {
    btnSlots[slot]->Show(set_->Value(), Backlight());
}

void TfrmCharacterSet::showAllSlots() {
    const TCharacterSet set = set_->Value();
    for (SlotButton* button : btnSlots) button->Show(set, Backlight());
}

void TfrmCharacterSet::showSelection() {
    btnSlots[set_->SelectedSlot()]->setChecked(true);
}

// Slots 4 to 7 are hidden, not lost, in 5 x 10 mode.
void TfrmCharacterSet::showMode() {
    const int inUse = SlotsInUse(set_->Mode());
    for (int slot = 0; slot < kSetSlots; ++slot) btnSlots[slot]->setVisible(slot < inUse);
    showAllSlots();
    showSelection();
}

void TfrmCharacterSet::setChanged() {
    refreshDisplay();
    emit CharacterSetChanged(set_->Value());
}

// What the display shows is parsed anew for every change, and only that: the display then
// never disagrees with the text, whatever its length.
void TfrmCharacterSet::refreshDisplay() {
    const core::DisplaySize size = DisplaySize();
    display_ =
        core::ParseDisplayText(displaytext::ShownPart(*edtDisplayText->document(), size), size);
    imgDisplay->SetContent(display_.lines, size, set_->Value(), rom_->Rom(), Backlight());
    const QString problems = displaytext::ProblemList(display_.problems, textCut_);
    lblTextProblems->setText(problems);
    lblTextProblems->setVisible(!problems.isEmpty());
}

void TfrmCharacterSet::moveSelected(int by) {
    const int slot = set_->SelectedSlot();
    set_->MoveSlot(slot, slot + by);
    btnSlots[set_->SelectedSlot()]->setFocus(Qt::OtherFocusReason);
}

// The file's character, all 11 rows, in the set's mode: a set holds one mode.
void TfrmCharacterSet::loadFile() {
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Open LCD Definition");
    options.fileName = QStringLiteral("*.LCD");
    options.filter = QStringLiteral("LCD Character Definition (*.LCD)|*.LCD");
    const std::optional<QString> chosen = platform::ExecuteOpenDialog(this, options);
    if (!chosen) return;
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    ReadDefinitionFile(chosen->toStdString(), pattern, mode, kWindowReadWaitMs);
    set_->FillSlot(set_->SelectedSlot(), pattern, QStringLiteral("Load File"));
}

void TfrmCharacterSet::exportCode() {
    ExportCodeDialog dialog(set_->Value(), set_->Name(), this);
    dialog.exec();
}

void TfrmCharacterSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showMode();
    setChanged();
}

void TfrmCharacterSet::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    if (closeQuery_) platform::Guarded([&] { canClose = closeQuery_(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    emit CharacterSetChanged(std::nullopt);
    emit Closed();
}
