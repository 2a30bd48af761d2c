#include "uCharacterSet.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "BacklightRows.h"
#include "CharDocument.h"
#include "DefinitionFile.h"
#include "DisplayView.h"
#include "DocumentManager.h"
#include "ErrorBox.h"
#include "ExportCodeDialog.h"
#include "Fonts.h"
#include "HelperNames.h"
#include "Reported.h"
#include "RomChoice.h"
#include "SetDocument.h"
#include "SlotButton.h"
#include "WindowPrompts.h"

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TfrmCharacterSet::TfrmCharacterSet(SetDocument* set, DocumentManager* documents, QWidget* parent,
                                   RomChoice* rom)
    : QWidget(parent, Qt::Window),
      set_(set),
      documents_(documents),
      rom_(rom ? rom : &RomChoice::Current()) {
    platform::RegisterWindowClass("TfrmCharacterSet");
    setObjectName(QStringLiteral("frmCharacterSet"));
    setWindowTitle(QStringLiteral("Character Set"));
    buildSlots();
    buildDisplay();

    connect(set_, &SetDocument::slotChanged, this, [this](int slot) {
        showSlot(slot);
        refreshDisplay();
    });
    connect(set_, &SetDocument::arrangementChanged, this, [this] {
        showAllSlots();
        showSelection();
        refreshDisplay();
    });
    connect(set_, &SetDocument::selectionChanged, this, &TfrmCharacterSet::showSelection);
    connect(set_, &SetDocument::modeChanged, this, [this] {
        showMode();
        refreshDisplay();
    });
    connect(set_, &SetDocument::displayChanged, this, [this] {
        showDisplayOptions();
        showAllSlots();
        refreshDisplay();
    });
    connect(set_, &SetDocument::loaded, this, [this] {
        showMode();
        showDisplayOptions();
        refreshDisplay();
    });
    connect(rom_, &RomChoice::RomChanged, this, &TfrmCharacterSet::refreshDisplay);
    showMode();
    showDisplayOptions();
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
        Connect(button, &SlotButton::Dropped, this,
                [this](int from, int to) { set_->MoveSlot(from, to); });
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
    Connect(slotGroup_, &QButtonGroup::idClicked, this, [this](int slot) { set_->Select(slot); });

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
    Connect(btnLoadFile, &QPushButton::clicked, this, &TfrmCharacterSet::loadFile);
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
    // Its typing is a step of the set's history, so Undo and Redo are the set's there too.
    edtDisplayText->setUndoRedoEnabled(false);
    edtDisplayText->installEventFilter(this);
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

    // What the user sets goes to the set; the boxes show what the set holds.
    connect(cboDisplaySize, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) set_->SetDisplaySize(core::kDisplaySizes[index]);
    });
    connect(cboBacklight, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) set_->SetBacklight(kBacklights[index].backlight);
    });
    connect(edtDisplayText, &QPlainTextEdit::textChanged, this,
            [this] { set_->SetDisplayText(edtDisplayText->toPlainText().toStdString()); });
    Connect(btnExportCode, &QPushButton::clicked, this, &TfrmCharacterSet::exportCode);
}

core::DisplaySize TfrmCharacterSet::DisplaySize() const {
    return set_->Display().size;
}

core::Backlight TfrmCharacterSet::Backlight() const {
    return set_->Display().backlight;
}

// Set without their change signals, which would make a step of what the set already holds.
// The text is replaced only when it differs, so typing keeps the cursor where it is.
void TfrmCharacterSet::showDisplayOptions() {
    const core::DisplayOptions& options = set_->Display();
    const QSignalBlocker blockSize(cboDisplaySize), blockLight(cboBacklight),
        blockText(edtDisplayText);
    for (int i = 0; i < int(std::size(core::kDisplaySizes)); ++i)
        if (core::kDisplaySizes[i] == options.size) cboDisplaySize->setCurrentIndex(i);
    for (int i = 0; i < int(std::size(kBacklights)); ++i)
        if (kBacklights[i].backlight == options.backlight) cboBacklight->setCurrentIndex(i);
    const QString text = QString::fromStdString(options.text);
    if (edtDisplayText->toPlainText() != text) edtDisplayText->setPlainText(text);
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

// The text is parsed anew for every change: it is short, and the display then never
// disagrees with it.
void TfrmCharacterSet::refreshDisplay() {
    const core::DisplaySize size = DisplaySize();
    display_ = core::ParseDisplayText(set_->Display().text, size, rom_->Rom());
    imgDisplay->SetContent(display_.lines, size, set_->Value(), rom_->Rom(), Backlight());
    QStringList problems;
    for (const core::DisplayTextProblem& p : display_.problems)
        problems << QStringLiteral("Line %1, column %2: %3")
                        .arg(p.line)
                        .arg(p.column)
                        .arg(QString::fromStdString(p.what));
    lblTextProblems->setText(problems.join(QLatin1Char('\n')));
    lblTextProblems->setVisible(!problems.isEmpty());
}

void TfrmCharacterSet::moveSelected(int by) {
    const int slot = set_->SelectedSlot();
    set_->MoveSlot(slot, slot + by);
    btnSlots[set_->SelectedSlot()]->setFocus(Qt::OtherFocusReason);
}

// The file's character, all 11 rows, in the set's mode: a set holds one mode.
void TfrmCharacterSet::loadFile() {
    FileChoice choice;
    choice.title = CharDocument::kKind.openTitle;
    choice.fileName = QStringLiteral("*.") + CharDocument::kKind.suffix;
    choice.filter = CharDocument::kKind.filter;
    const std::optional<QString> chosen = ChooseFileToOpen(this, choice);
    if (!chosen) return;
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    ReadDefinitionFile(chosen->toStdString(), pattern, mode, kWindowReadWaitMs);
    set_->FillSlot(set_->SelectedSlot(), pattern, QStringLiteral("Load File"));
}

// It opens with the format and name chosen last; a name left as the file's follows the file.
void TfrmCharacterSet::exportCode() {
    ExportCodeDialog dialog(set_->Value(), set_->Name(), this);
    dialog.SelectFormat(export_.format);
    if (!export_.name.isEmpty()) dialog.edtName->setText(export_.name);
    dialog.exec();
    export_.format = dialog.Format();
    const QString name = dialog.edtName->text();
    export_.name = name == ExportCodeDialog::DefaultName(set_->Name()) ? QString() : name;
}

void TfrmCharacterSet::Open(const TCharacterSet& set) {
    set_->Load(set, QString());
    documents_->Add(set_, [this] { return close(); });
    show();
    raise();
    activateWindow();
}

void TfrmCharacterSet::EndWithProgram() {
    ending_ = true;
    StoreState(true);
}

void TfrmCharacterSet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    showMode();
    refreshDisplay();
}

void TfrmCharacterSet::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        documents_->SetActive(set_);
}

// The display text has no history of its own: Undo and Redo reach the window's items.
bool TfrmCharacterSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtDisplayText && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCharacterSet::closeEvent(QCloseEvent* event) {
    if (ending_) return event->accept();
    if (!documents_->PassSaveChanges(set_)) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
    documents_->Remove(set_);
}
