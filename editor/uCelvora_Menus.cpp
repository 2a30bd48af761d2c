// The main menu and the tool bar; every tool button only runs its menu item's handler.
#include <QAction>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUndoGroup>

#include "DocumentManager.h"
#include "GlyphIcon.h"
#include "Reported.h"
#include "uCelvora.h"

namespace {

// A menu item and its tool button share one picture, read once (icons are shared values).
QIcon picture(const char* name) {
    static QHash<QLatin1String, QIcon> loaded;
    const QLatin1String key(name);
    auto found = loaded.constFind(key);
    if (found != loaded.constEnd()) return *found;
    return *loaded.insert(key, platform::GlyphIcon(key));
}

}  // namespace

void TfrmPixmora::buildMenus() {
    auto menu = [this](const char* name, const QString& caption) {
        QMenu* m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, const QString& caption, const char* glyph,
                       void (TfrmPixmora::*handler)()) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (glyph) a->setIcon(picture(glyph));
        Connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto separator = [](QMenu* m, const char* name) {
        QAction* a = m->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };
    using F = TfrmPixmora;

    mnuFile = menu("mnuFile", QStringLiteral("&File"));
    mnuFileNew = item(mnuFile, "mnuFileNew", QStringLiteral("&New"), "new", &F::mnuFileNewClick);
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen =
        item(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), "open", &F::mnuFileOpenClick);
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileSave =
        item(mnuFile, "mnuFileSave", QStringLiteral("&Save"), "save", &F::mnuFileSaveClick);
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSave->setEnabled(false);
    mnuFileSaveAs = item(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."), nullptr,
                         &F::mnuFileSaveAsClick);
    mnuFileSep1 = separator(mnuFile, "mnuFileSep1");
    // In the menu only while there are recent files (refreshRecentFiles): an item with no
    // file would be an item without a name.
    for (int i = 0; i < int(mnuFileRecent.size()); ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QStringLiteral("mnuFileRecent%1").arg(i + 1));
        Connect(recent, &QAction::triggered, this,
                [this, recent] { documents_->OpenFile(recent->data().toString()); });
        mnuFileRecent[i] = recent;
    }
    mnuFileSep2 = new QAction(this);
    mnuFileSep2->setObjectName(QStringLiteral("mnuFileSep2"));
    mnuFileSep2->setSeparator(true);
    // Read when the menu opens, so start-up does not read them and another copy's are seen.
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmPixmora::refreshRecentFiles);
    mnuFileExit =
        item(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), nullptr, &F::mnuFileExitClick);

    mnuEdit = menu("mnuEdit", QStringLiteral("&Edit"));
    // Their captions name the step ("&Undo Invert") and they are enabled while there is
    // one, in whichever history the group has active.
    mnuEditUndo = undoGroup_->createUndoAction(this, QStringLiteral("&Undo"));
    mnuEditUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    mnuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = undoGroup_->createRedoAction(this, QStringLiteral("Re&do"));
    mnuEditRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    mnuEditRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    mnuEdit->addActions({mnuEditUndo, mnuEditRedo});
    mnuEditSep0 = separator(mnuEdit, "mnuEditSep0");
    mnuEditCopy =
        item(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"), "copy", &F::mnuEditCopyClick);
    mnuEditCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Not "&Paste": Fli&p below has no letter of its own left.
    mnuEditPaste =
        item(mnuEdit, "mnuEditPaste", QStringLiteral("P&aste"), "paste", &F::mnuEditPasteClick);
    mnuEditPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    // Not "Paste &Definition": Re&do has that letter.
    mnuEditPasteDef = item(mnuEdit, "mnuEditPasteDef", QStringLiteral("Paste D&efinition"), nullptr,
                           &F::mnuEditPasteDefClick);
    mnuEditPasteDef->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    mnuEditSep1 = separator(mnuEdit, "mnuEditSep1");
    mnuEditClear =
        item(mnuEdit, "mnuEditClear", QStringLiteral("Clea&r"), "clear", &F::mnuEditClearClick);
    mnuEditFill =
        item(mnuEdit, "mnuEditFill", QStringLiteral("&Fill"), "fill", &F::mnuEditFillClick);
    mnuEditInvert =
        item(mnuEdit, "mnuEditInvert", QStringLiteral("&Invert"), "invert", &F::mnuEditInvertClick);
    mnuEditMirror =
        item(mnuEdit, "mnuEditMirror", QStringLiteral("&Mirror"), "mirror", &F::mnuEditMirrorClick);
    mnuEditFlip =
        item(mnuEdit, "mnuEditFlip", QStringLiteral("Fli&p"), "flip", &F::mnuEditFlipClick);
    mnuEditSep2 = separator(mnuEdit, "mnuEditSep2");
    mnuEditLoadChar = item(mnuEdit, "mnuEditLoadChar", QStringLiteral("&Load Character..."),
                           nullptr, &F::mnuEditLoadCharClick);
    mnuEditCharSet = item(mnuEdit, "mnuEditCharSet", QStringLiteral("Character Se&t..."), nullptr,
                          &F::mnuEditCharSetClick);
    mnuEditScreens = item(mnuEdit, "mnuEditScreens", QStringLiteral("&Screens..."), nullptr,
                          &F::mnuEditScreensClick);
    // "R&OM": C, R and M are taken in this menu.
    mnuEditCharRom = item(mnuEdit, "mnuEditCharRom", QStringLiteral("Character R&OM..."), nullptr,
                          &F::mnuEditCharRomClick);

    mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
    mnuHelpTOD = item(mnuHelp, "mnuHelpTOD", QStringLiteral("&Tip of the Day..."), "tips",
                      &F::mnuHelpTODClick);
    mnuHelpSep1 = separator(mnuHelp, "mnuHelpSep1");
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", QStringLiteral("&Contents"), "help",
                           &F::mnuHelpContentsClick);
    mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    mnuHelpVarnello = item(mnuHelp, "mnuHelpVarnello", QStringLiteral("&Varnello Online..."),
                           "online", &F::mnuHelpVarnelloClick);
    mnuHelpEmail = item(mnuHelp, "mnuHelpEmail", QStringLiteral("&E-mail Support..."), "email",
                        &F::mnuHelpEmailClick);
    mnuHelpSep2 = separator(mnuHelp, "mnuHelpSep2");
    mnuHelpAbout =
        item(mnuHelp, "mnuHelpAbout", QStringLiteral("&About..."), nullptr, &F::mnuHelpAboutClick);
}

QToolButton* TfrmPixmora::addToolButton(const char* name, const QString& hint, const char* image,
                                        void (TfrmPixmora::*handler)()) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QLatin1String(name));
    button->setIcon(picture(image));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    Connect(button, &QToolButton::clicked, this, handler);
    ToolBar1->addWidget(button);
    return button;
}

QFrame* TfrmPixmora::addToolSeparator(const char* name) {
    auto* gap = new QFrame(ToolBar1);
    gap->setObjectName(QLatin1String(name));
    gap->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    gap->setFixedWidth(8);
    ToolBar1->addWidget(gap);
    return gap;
}

void TfrmPixmora::buildToolBar() {
    ToolBar1 = new QToolBar(centralWidget());
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setAccessibleName(QStringLiteral("Tool bar"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setGeometry(0, 0, 441, 30);
    using F = TfrmPixmora;
    tbNew = addToolButton("tbNew", QStringLiteral("New"), "new", &F::tbNewClick);
    tbOpen = addToolButton("tbOpen", QStringLiteral("Open"), "open", &F::tbOpenClick);
    tbSave = addToolButton("tbSave", QStringLiteral("Save"), "save", &F::tbSaveClick);
    tbSave->setEnabled(false);
    tbSep1 = addToolSeparator("tbSep1");
    tbCopy = addToolButton("tbCopy", QStringLiteral("Copy"), "copy", &F::tbCopyClick);
    tbPaste = addToolButton("tbPaste", QStringLiteral("Paste"), "paste", &F::tbPasteClick);
    tbClear = addToolButton("tbClear", QStringLiteral("Clear All"), "clear", &F::tbClearClick);
    tbFill = addToolButton("tbFill", QStringLiteral("Fill All"), "fill", &F::tbFillClick);
    tbInvert = addToolButton("tbInvert", QStringLiteral("Invert All"), "invert", &F::tbInvertClick);
    tbMirror =
        addToolButton("tbMirror", QStringLiteral("Mirror Visible"), "mirror", &F::tbMirrorClick);
    tbFlip = addToolButton("tbFlip", QStringLiteral("Flip Visible"), "flip", &F::tbFlipClick);
    tbSep2 = addToolSeparator("tbSep2");
    tbHelp = addToolButton("tbHelp", QStringLiteral("Help"), "help", &F::tbHelpClick);

    // The bar's etched edges at its top and bottom.
    for (int top : {0, 28}) {
        auto* edge = new QFrame(centralWidget());
        edge->setObjectName(top == 0 ? QStringLiteral("ToolBar1TopEdge")
                                     : QStringLiteral("ToolBar1BottomEdge"));
        edge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        edge->setGeometry(0, top, 441, 2);
        edge->setAttribute(Qt::WA_TransparentForMouseEvents);
        edge->raise();
    }
}

void TfrmPixmora::tbNewClick() {
    mnuFileNewClick();
}
void TfrmPixmora::tbOpenClick() {
    mnuFileOpenClick();
}
void TfrmPixmora::tbSaveClick() {
    mnuFileSaveClick();
}
void TfrmPixmora::tbCopyClick() {
    mnuEditCopyClick();
}
void TfrmPixmora::tbPasteClick() {
    mnuEditPasteClick();
}
void TfrmPixmora::tbClearClick() {
    mnuEditClearClick();
}
void TfrmPixmora::tbFillClick() {
    mnuEditFillClick();
}
void TfrmPixmora::tbInvertClick() {
    mnuEditInvertClick();
}
void TfrmPixmora::tbMirrorClick() {
    mnuEditMirrorClick();
}
void TfrmPixmora::tbFlipClick() {
    mnuEditFlipClick();
}
void TfrmPixmora::tbHelpClick() {
    mnuHelpContentsClick();
}
