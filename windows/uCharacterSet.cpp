#include "uCharacterSet.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "BacklightRows.h"
#include "CharDocument.h"
#include "DefinitionFile.h"
#include "DisplayTextInput.h"
#include "DisplayView.h"
#include "DocumentManager.h"
#include "ErrorBox.h"
#include "ExportCodeDialog.h"
#include "Fonts.h"
#include "FormParts.h"
#include "HelperNames.h"
#include "Prompts.h"
#include "Reported.h"
#include "RomChoice.h"
#include "SetDocument.h"
#include "SlotButton.h"
#include "SlotClipboard.h"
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
        imgDisplay->ShowSlot(set_->Value(), slot);  // the text, size and mode are as they were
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
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& at) { showSlotMenu(button->Slot(), at); });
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
    btnDuplicate = makeButton(this, "btnDuplicate", QStringLiteral("Duplicate to &Next Slot"),
                              QStringLiteral("Puts a copy of the selected slot into the next "
                                             "slot and selects it (Ctrl+D)"));
    buildSlotActions();
    auto* commands = new QHBoxLayout;
    for (QPushButton* button :
         {btnClearSlot, btnLoadFile, btnLoadRom, btnMoveLeft, btnMoveRight, btnDuplicate})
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
    lblDisplayFont = new QLabel(this);
    lblDisplayFont->setObjectName(QStringLiteral("lblDisplayFont"));
    lblDisplayFont->setAccessibleName(QStringLiteral("Display font"));
    lblDisplayFont->setWordWrap(true);
    lblDisplayFont->hide();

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
    layout->addWidget(lblDisplayFont);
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
    connect(edtDisplayText, &QPlainTextEdit::textChanged, this, [this] {
        {
            const QSignalBlocker once(edtDisplayText);  // the cut is part of this change
            textCut_ = displaytext::CutToLimit(*edtDisplayText->document());
        }
        set_->SetDisplayText(edtDisplayText->toPlainText().toStdString());
    });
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
    btnDuplicate->setEnabled(set_->SelectedSlot() + 1 < SlotsInUse(set_->Mode()));
}

// Slots 4 to 7 are hidden, not lost, in 5 x 10 mode.
void TfrmCharacterSet::showMode() {
    const int inUse = SlotsInUse(set_->Mode());
    for (int slot = 0; slot < kSetSlots; ++slot) btnSlots[slot]->setVisible(slot < inUse);
    showAllSlots();
    showSelection();
}

// The text is parsed anew for every change: it is bounded (DisplayTextInput.h), and the
// display then never disagrees with it.
void TfrmCharacterSet::refreshDisplay() {
    const core::DisplaySize size = DisplaySize();
    display_ = core::ParseDisplayText(set_->Display().text, size, rom_->Rom());
    imgDisplay->SetContent(display_.lines, size, set_->Value(), rom_->Rom(), Backlight());
    const QString problems = displaytext::ProblemList(display_.problems, textCut_);
    lblTextProblems->setText(problems);
    lblTextProblems->setVisible(!problems.isEmpty());
    const bool fontIgnored = core::FontIgnored(set_->Mode(), size.rows);
    if (fontIgnored)
        lblDisplayFont->setText(
            QStringLiteral("A display of %1 lines shows 5 x 8 cells: the controller takes the "
                           "5 x 10 font on one line only. Each character's rows 0 to 7 show at "
                           "its code, rows 8 to 10 at the code after it.")
                .arg(size.rows));
    lblDisplayFont->setVisible(fontIgnored);
}

void TfrmCharacterSet::moveSelected(int by) {
    const int slot = set_->SelectedSlot();
    set_->MoveSlot(slot, slot + by);
    btnSlots[set_->SelectedSlot()]->setFocus(Qt::OtherFocusReason);
}

// The window's keys reach them where the focus is in it, except in the display text, which
// takes Ctrl+C and Ctrl+V for its own text.
void TfrmCharacterSet::buildSlotActions() {
    const auto make = [this](const char* name, const QString& text, QKeySequence keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };
    actCopySlot = make("actCopySlot", QStringLiteral("&Copy"), QKeySequence::Copy);
    actPasteSlot = make("actPasteSlot", QStringLiteral("&Paste"), QKeySequence::Paste);
    actDuplicateSlot = make("actDuplicateSlot", QStringLiteral("Duplicate to &Next Slot"),
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(actCopySlot, &QAction::triggered, this,
            [this] { CopySlotPattern(set_->Selected()->Pattern(), set_->Mode()); });
    Connect(actPasteSlot, &QAction::triggered, this, &TfrmCharacterSet::pasteSlot);
    Connect(actDuplicateSlot, &QAction::triggered, this, &TfrmCharacterSet::duplicateToNext);
    connect(btnDuplicate, &QPushButton::clicked, actDuplicateSlot, &QAction::trigger);
}

void TfrmCharacterSet::showSlotMenu(int slot, const QPoint& at) {
    set_->Select(slot);
    if (set_->SelectedSlot() != slot) return;  // a slot the mode hides
    QMenu menu(this);
    menu.addAction(actCopySlot);
    menu.addAction(actPasteSlot);
    menu.addAction(actDuplicateSlot);
    actDuplicateSlot->setEnabled(slot + 1 < SlotsInUse(set_->Mode()));
    menu.exec(btnSlots[slot]->mapToGlobal(at));
    actDuplicateSlot->setEnabled(true);
}

// In the set's mode; text the clipboard holds that is no character fails with the tool's
// message and changes nothing.
void TfrmCharacterSet::pasteSlot() {
    set_->FillSlot(set_->SelectedSlot(), PastedSlotPattern(set_->Mode()), QStringLiteral("Paste"));
}

// It shifts nothing: the next slot takes the copy, after a question when something is
// drawn there; the copy is then selected, to be changed on.
void TfrmCharacterSet::duplicateToNext() {
    const int from = set_->SelectedSlot(), to = from + 1;
    if (to >= SlotsInUse(set_->Mode())) return;
    const TCharacterSet value = set_->Value();
    bool drawn = false;
    for (int row = 0; row <= LastRow(value.mode); ++row)
        drawn = drawn || (value.patterns[to][row] & 0x1F) != 0;
    if (drawn && platform::CurrentPrompts().MessageBox(
                     this,
                     QStringLiteral("Slot %1 holds a character. Replace it with a copy of slot %2?")
                         .arg(to)
                         .arg(from),
                     QStringLiteral("Duplicate to Next Slot"),
                     platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    set_->FillSlot(to, value.patterns[from], QStringLiteral("Duplicate to Next Slot"));
    set_->Select(to);
    btnSlots[to]->setFocus(Qt::OtherFocusReason);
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

// It opens with the format and name chosen last (a name left as the file's follows the
// file), stays open beside the window and follows every change of the set; asked again,
// it comes to the front.
void TfrmCharacterSet::exportCode() {
    if (!exportDialog_) {
        auto* dialog = new ExportCodeDialog(set_->Value(), set_->Name(), this);
        exportDialog_ = dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->SelectFormat(export_.format);
        if (!export_.name.isEmpty()) dialog->edtName->setText(export_.name);
        const auto follow = [this, dialog] { dialog->ShowSet(set_->Value(), set_->Name()); };
        connect(set_, &SetDocument::cgramChanged, dialog, follow);
        connect(set_, &SetDocument::statusChanged, dialog, follow);
        connect(dialog, &QDialog::finished, this, [this, dialog] {
            export_.format = dialog->Format();
            const QString name = dialog->edtName->text();
            export_.name = name == ExportCodeDialog::DefaultName(set_->Name()) ? QString() : name;
        });
    }
    exportDialog_->show();
    exportDialog_->raise();
    exportDialog_->activateWindow();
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
    if (watched == edtDisplayText && IsHistoryShortcut(event)) return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmCharacterSet::closeEvent(QCloseEvent* event) {
    if (ending_) return event->accept();
    if (!documents_->PassSaveChanges(set_)) {
        event->ignore();
        return;
    }
    event->accept();
    if (exportDialog_) exportDialog_->close();
    emit Closed();
    documents_->Remove(set_);
}
