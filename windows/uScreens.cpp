/*
 * Builds a window of three columns (screens, display with text, glyphs) and ties it to one shared
 * document. Control runs in a circle: a widget's signal calls the document, and the document's own
 * signals call the show methods, which fill the widgets again. So the handlers here ask for a
 * change and leave the redrawing to the answer. Open registers the document before the window
 * shows, activation tells the owner which document is in use, and closing asks the owner first and
 * unregisters last.
 */
#include "uScreens.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "AnimationPlayer.h"
#include "BacklightRows.h"
#include "DisplayView.h"
#include "DocumentManager.h"
#include "Fonts.h"
#include "FormParts.h"
#include "HelperNames.h"
#include "Reported.h"
#include "ScreensDocument.h"

namespace {

// The parent owns the button, so nothing here deletes it. An & in the caption marks the Alt key,
// which has to differ from the others in the window: that is why some captions mark a letter in
// mid-word.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent. The three columns are built
// before anything is connected or shown, because the show methods need the widgets to exist.
TfrmScreens::TfrmScreens(ScreensDocument* project, DocumentManager* documents, QWidget* parent)
    : QWidget(parent, Qt::Window), project_(project), documents_(documents) {
    platform::RegisterWindowClass("TfrmScreens");
    setObjectName(QStringLiteral("frmScreens"));
    setWindowTitle(QStringLiteral("Screens"));
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(buildScreens());
    layout->addLayout(buildDisplay(), 1);
    layout->addLayout(buildGlyphs());

    connect(project_, &ScreensDocument::screensChanged, this, &TfrmScreens::showScreens);
    connect(project_, &ScreensDocument::glyphsChanged, this, &TfrmScreens::showGlyphs);
    connect(project_, &ScreensDocument::selectionChanged, this, &TfrmScreens::showSelection);
    connect(project_, &ScreensDocument::contentChanged, this, &TfrmScreens::showContent);
    // Qt calls slots in the order they were connected, so for one contentChanged showFrames runs
    // after showContent. It has to: the selected or playing frame is drawn over the display's own
    // drawing of the screen.
    connect(project_, &ScreensDocument::contentChanged, this, &TfrmScreens::showFrames);
    // The signals tell only of later changes, so the first fill is made by hand, in the same
    // order. framesScreen_ starts at -2, which is not even Qt's -1 for no row, so the first
    // showFrames takes its new-screen branch and gives the strip and the player their screen.
    showScreens();
    showGlyphs();
    showSelection();
    showContent();
    showFrames();
    // The larger of the two in each direction: a hint of 1000 x 400 opens at 1000 x 520.
    resize(sizeHint().expandedTo(QSize(900, 520)));
}

QLayout* TfrmScreens::buildScreens() {
    lstScreens = named(new QListWidget(this), "lstScreens", QStringLiteral("Screens"));
    platform::NameScrollBars(lstScreens, lstScreens->accessibleName());
    edtScreenName = named(new QLineEdit(this), "edtScreenName", QStringLiteral("Screen name"));
    btnAddScreen = makeButton(this, "btnAddScreen", QStringLiteral("&Add"),
                              QStringLiteral("Adds an empty screen after the selected one"));
    btnDuplicateScreen = makeButton(this, "btnDuplicateScreen", QStringLiteral("D&uplicate"),
                                    QStringLiteral("Adds a copy of the selected screen"));
    btnRemoveScreen = makeButton(this, "btnRemoveScreen", QStringLiteral("Re&move"),
                                 QStringLiteral("Removes the selected screen"));
    btnScreenUp = makeButton(this, "btnScreenUp", QStringLiteral("Move U&p"),
                             QStringLiteral("Moves the selected screen one place up"));
    btnScreenDown = makeButton(this, "btnScreenDown", QStringLiteral("Move Do&wn"),
                               QStringLiteral("Moves the selected screen one place down"));

    auto* commands = new QGridLayout;
    commands->addWidget(btnAddScreen, 0, 0);
    commands->addWidget(btnDuplicateScreen, 0, 1);
    commands->addWidget(btnRemoveScreen, 1, 0);
    commands->addWidget(btnScreenUp, 2, 0);
    commands->addWidget(btnScreenDown, 2, 1);
    auto* column = new QVBoxLayout;
    column->addWidget(buddyLabel(this, QStringLiteral("S&creens:"), lstScreens));
    column->addWidget(lstScreens, 1);
    column->addWidget(buddyLabel(this, QStringLiteral("Screen &name:"), edtScreenName));
    column->addWidget(edtScreenName);
    column->addLayout(commands);

    // Qt sends this for changes made by code as well as by the user, and with -1 when no row is
    // current; the row is passed on as it comes.
    connect(lstScreens, &QListWidget::currentRowChanged, this,
            [this](int row) { project_->SelectScreen(row); });
    connect(btnAddScreen, &QPushButton::clicked, this, [this] { project_->AddScreen(); });
    // The selection is read at the click, not when the button is connected, so the command works
    // on the screen selected by then.
    connect(btnDuplicateScreen, &QPushButton::clicked, this,
            [this] { project_->DuplicateScreen(project_->SelectedScreen()); });
    connect(btnRemoveScreen, &QPushButton::clicked, this,
            [this] { project_->RemoveScreen(project_->SelectedScreen()); });
    // Up and Down both move by one from the selected row: with row 2 selected they ask for 1 and
    // 3. The target is not clamped here, so from row 0 Up asks for -1.
    connect(btnScreenUp, &QPushButton::clicked, this, [this] {
        project_->MoveScreen(project_->SelectedScreen(), project_->SelectedScreen() - 1);
    });
    connect(btnScreenDown, &QPushButton::clicked, this, [this] {
        project_->MoveScreen(project_->SelectedScreen(), project_->SelectedScreen() + 1);
    });
    // editingFinished comes on Enter or when the box loses the focus, so a half-typed name is not
    // sent at each key.
    Connect(edtScreenName, &QLineEdit::editingFinished, this, &TfrmScreens::renameScreen);
    return column;
}

QLayout* TfrmScreens::buildDisplay() {
    cboDisplaySize = named(new QComboBox(this), "cboDisplaySize", QStringLiteral("Display size"));
    // The rows of the three boxes follow their tables in order, and the handlers below use a row's
    // index as the table's index. Sorting a box or adding a row of another kind would pick the
    // wrong entry.
    for (const core::DisplaySize& size : core::kDisplaySizes)
        cboDisplaySize->addItem(QStringLiteral("%1 x %2").arg(size.columns).arg(size.rows));
    cboRom = named(new QComboBox(this), "cboRom", QStringLiteral("Character ROM"));
    for (RomCode rom : kRomCodes) cboRom->addItem(QString::fromLatin1(RomTitle(rom)));
    cboBacklight = named(new QComboBox(this), "cboBacklight", QStringLiteral("Backlight"));
    for (const BacklightRow& row : kBacklights) cboBacklight->addItem(QLatin1String(row.caption));
    btnExportCode = makeButton(this, "btnExportCode", QStringLiteral("E&xport Code..."),
                               QStringLiteral("The screens as code for your firmware"));
    btnBigFonts = makeButton(this, "btnBigFonts", QStringLiteral("Big &Fonts..."),
                             QStringLiteral("Draws the big fonts that {big:NAME:TEXT} shows"));

    imgDisplay = new DisplayView(this);
    imgDisplay->setObjectName(QStringLiteral("imgDisplay"));
    // The labels are read by their texts, which say what they show.
    lblSlots = new QLabel(this);
    lblSlots->setObjectName(QStringLiteral("lblSlots"));
    lblSlots->setWordWrap(true);
    lblSlots->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    edtScreenText = named(new QPlainTextEdit(this), "edtScreenText", QStringLiteral("Screen text"));
    platform::NameScrollBars(edtScreenText, edtScreenText->accessibleName());
    edtScreenText->setAccessibleDescription(
        QStringLiteral("One line per display row; {name} is a glyph, \\xHH a character code, "
                       "\\{, \\} and \\\\ the characters themselves"));
    // With a fixed font the characters of the lines stand in columns, and without wrapping a long
    // line cannot look like two display rows.
    edtScreenText->setFont(platform::FixedFont());
    edtScreenText->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves to the next widget instead of putting a tab character into the text.
    edtScreenText->setTabChangesFocus(true);
    // Its typing is a step of the project's history, so Undo and Redo are the project's.
    edtScreenText->setUndoRedoEnabled(false);
    edtScreenText->installEventFilter(this);
    // Room for five lines, the frame above and below, and 8 pixels to spare: a spacing of 16 and a
    // frame of 1 give 80 + 2 + 8 = 90. It is measured after setFont, as the metrics are those of
    // the font set by then.
    edtScreenText->setFixedHeight(edtScreenText->fontMetrics().lineSpacing() * 5 +
                                  2 * edtScreenText->frameWidth() + 8);
    lblProblems = new QLabel(this);
    lblProblems->setObjectName(QStringLiteral("lblProblems"));
    lblProblems->setWordWrap(true);
    lblProblems->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lblProblems->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lblProblems->hide();

    auto* options = new QHBoxLayout;
    options->addWidget(buddyLabel(this, QStringLiteral("Display &size:"), cboDisplaySize));
    options->addWidget(cboDisplaySize);
    options->addWidget(buddyLabel(this, QStringLiteral("R&OM:"), cboRom));
    options->addWidget(cboRom);
    options->addWidget(buddyLabel(this, QStringLiteral("&Backlight:"), cboBacklight));
    options->addWidget(cboBacklight);
    options->addStretch(1);
    // The commands on a row of their own: beside the options they made the window wider
    // than a laptop's screen.
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(btnBigFonts);
    commands->addWidget(btnExportCode);
    auto* text = new QHBoxLayout;
    // Two parts to the text and one to the problems. While the label is hidden the layout skips it
    // and the text takes the whole width.
    text->addWidget(edtScreenText, 2);
    text->addWidget(lblProblems, 1);
    auto* column = new QVBoxLayout;
    column->addLayout(options);
    column->addLayout(commands);
    column->addWidget(imgDisplay, 1);
    column->addWidget(lblSlots);
    column->addWidget(buddyLabel(this, QStringLiteral("Screen &text:"), edtScreenText));
    column->addLayout(text);
    // buildFrames gives imgDisplay to the player to draw on, so it can run only after imgDisplay
    // has been made.
    column->addLayout(buildFrames());

    // Copies the display options, lets the caller change one field and hands the whole back, so
    // choosing a backlight keeps the size and the ROM. The handlers capture this helper by value,
    // since it is a local that is gone when they run.
    const auto display = [this](auto change) {
        core::ScreenDisplay d = project_->Project().display;
        change(d);
        project_->SetDisplay(d);
    };
    connect(cboDisplaySize, &QComboBox::currentIndexChanged, this, [display](int i) {
        // Qt sends -1 when a box has no current row, for example when it is cleared; without the
        // test that would index before the start of the table.
        if (i >= 0) display([i](core::ScreenDisplay& d) { d.size = core::kDisplaySizes[i]; });
    });
    connect(cboRom, &QComboBox::currentIndexChanged, this, [display](int i) {
        if (i >= 0) display([i](core::ScreenDisplay& d) { d.rom = kRomCodes[i]; });
    });
    connect(cboBacklight, &QComboBox::currentIndexChanged, this, [display](int i) {
        if (i >= 0)
            display([i](core::ScreenDisplay& d) { d.backlight = kBacklights[i].backlight; });
    });
    // textChanged comes for text set by code too, not just for typing, so filling the box also
    // ends up here unless its signals are blocked.
    connect(edtScreenText, &QPlainTextEdit::textChanged, this,
            [this] { project_->SetScreenText(edtScreenText->toPlainText()); });
    Connect(btnExportCode, &QPushButton::clicked, this, &TfrmScreens::exportCode);
    Connect(btnBigFonts, &QPushButton::clicked, this, &TfrmScreens::OpenBigFonts);
    return column;
}

QLayout* TfrmScreens::buildGlyphs() {
    lstGlyphs = named(new QListWidget(this), "lstGlyphs", QStringLiteral("Glyphs"));
    platform::NameScrollBars(lstGlyphs, lstGlyphs->accessibleName());
    lstGlyphs->setViewMode(QListView::ListMode);
    edtGlyphName = named(new QLineEdit(this), "edtGlyphName", QStringLiteral("Glyph name"));
    edtGlyphChar = named(new QLineEdit(this), "edtGlyphChar", QStringLiteral("Glyph character"));
    edtGlyphChar->setToolTip(
        QStringLiteral("The character of typed text this glyph shows; empty for none"));
    btnAddGlyph = makeButton(this, "btnAddGlyph", QStringLiteral("Add &Glyph"),
                             QStringLiteral("Adds an empty glyph to the library"));
    btnDuplicateGlyph = makeButton(this, "btnDuplicateGlyph", QStringLiteral("Dup&licate Glyph"),
                                   QStringLiteral("Adds a copy of the selected glyph"));
    btnRemoveGlyph = makeButton(this, "btnRemoveGlyph", QStringLiteral("Remo&ve Glyph"),
                                QStringLiteral("Removes the selected glyph from the library"));
    lblNameProblem = new QLabel(this);
    lblNameProblem->setObjectName(QStringLiteral("lblNameProblem"));
    lblNameProblem->setWordWrap(true);
    // A hidden label takes no room, so the column closes up until there is a problem to show.
    lblNameProblem->hide();

    auto* column = new QVBoxLayout;
    column->addWidget(buddyLabel(this, QStringLiteral("G&lyphs:"), lstGlyphs));
    column->addWidget(lstGlyphs, 1);
    column->addWidget(buddyLabel(this, QStringLiteral("Glyph na&me:"), edtGlyphName));
    column->addWidget(edtGlyphName);
    column->addWidget(buddyLabel(this, QStringLiteral("C&haracter:"), edtGlyphChar));
    column->addWidget(edtGlyphChar);
    for (QPushButton* button : {btnAddGlyph, btnDuplicateGlyph, btnRemoveGlyph})
        column->addWidget(button);
    column->addWidget(lblNameProblem);

    connect(lstGlyphs, &QListWidget::currentRowChanged, this,
            [this](int row) { project_->SelectGlyph(row); });
    connect(btnAddGlyph, &QPushButton::clicked, this, [this] { project_->AddGlyph(); });
    connect(btnDuplicateGlyph, &QPushButton::clicked, this,
            [this] { project_->DuplicateGlyph(project_->SelectedGlyph()); });
    connect(btnRemoveGlyph, &QPushButton::clicked, this,
            [this] { project_->RemoveGlyph(project_->SelectedGlyph()); });
    // The name and the character are two separate edits, each handled when its own box is
    // finished.
    Connect(edtGlyphName, &QLineEdit::editingFinished, this, &TfrmScreens::renameGlyph);
    Connect(edtGlyphChar, &QLineEdit::editingFinished, this, &TfrmScreens::setGlyphCharacter);
    return column;
}

// The document is reset before it is registered, and registered before the window shows, because
// the activation that follows makes changeEvent name it to the owner. The callback lets the owner
// close the window: close() returns false when closeEvent ignores the event, so a refusal gets
// back to the owner.
void TfrmScreens::Open() {
    project_->Reset();
    documents_->Add(project_, [this] { return close(); });
    show();
    raise();
    activateWindow();
}

void TfrmScreens::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains the activation and when it loses it; only
    // the gain is reported, so leaving the window does not by itself change the owner's active
    // document.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        documents_->SetActive(project_);
}

// The screen text has no history of its own: Undo and Redo reach the window's items.
bool TfrmScreens::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the event before the text box gets it. A Qt text box otherwise claims
    // the Undo and Redo keys for itself, and the window's shortcuts would not fire while the text
    // has the focus.
    if (watched == edtScreenText && IsHistoryShortcut(event)) return true;
    return QWidget::eventFilter(watched, event);
}

void TfrmScreens::closeEvent(QCloseEvent* event) {
    // After EndWithProgram the window just closes: no prompt, no Closed signal and no Remove.
    if (ending_) return event->accept();
    if (!documents_->PassSaveChanges(project_)) {
        event->ignore();
        return;
    }
    event->accept();
    // The order matters. The player stops first, while the document is still registered, as the
    // end of playing can select a frame in it. Closed follows, so its receivers still find the
    // document with the owner; it also hides the Big Fonts window. Remove comes last.
    player->Stop();
    emit Closed();
    documents_->Remove(project_);
}
