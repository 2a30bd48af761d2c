#pragma once
// The main window: grid, row values, source line, preview, menus, tool bar, status bar.
// Its handlers are split by menu over several files, one class.
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "CharDocument.h"
#include "CharPattern.h"
#include "CharacterSet.h"
#include "UpDown.h"
#include "ViewState.h"

class DotGrid;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class Document;
class DocumentManager;
class QUndoGroup;
class RomChoice;
class WindowPrompts;
class TfrmAbout;
class TfrmCharacterRom;
class TfrmCharacterSet;
class TfrmScreens;
class TfrmLoadChar;
class TfrmTipOfTheDay;

namespace platform {
class TImage;
class TShape;
}  // namespace platform

class TfrmPixmora : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the start-up sequence (FormCreate). rom: the ROM choice the
    // preview and the Character ROM window follow (nullptr: the program's, RomChoice::Current()).
    explicit TfrmPixmora(QWidget* parent = nullptr, RomChoice* rom = nullptr);
    ~TfrmPixmora() override;

    // The three secondary windows: the Tip of the Day, created after the main window, and
    // where About and Load Character come from when their commands first open them.
    void AttachDialogs(std::function<TfrmAbout*()> about, std::function<TfrmLoadChar*()> loadChar,
                       TfrmTipOfTheDay* tips);

    // The open documents and the File commands. The window shows the active document: its
    // name and mark in the status bar, its character (Document()) in the grid, the row
    // values, the source line and the preview.
    DocumentManager* Documents() const { return documents_; }
    // The character being edited: the pattern, font mode and history live there; the window
    // draws them. The .LCD document, or the part of the active document on show (the
    // selected slot of a set).
    CharDocument* Document() const { return doc_; }
    // Built the first time it is opened; nothing before.
    TfrmCharacterSet* CharacterSetWindow() const { return frmCharacterSet_; }
    TfrmScreens* ScreensWindow() const { return frmScreens_; }  // built when first opened

    // The Character ROM window (Edit > Character ROM...): nullptr until first opened. It
    // draws CGRAM codes 0 to 15 from the active document, and a pick of one loads its
    // character.
    TfrmCharacterRom* CharacterRomWindow() const { return frmCharacterRom_; }
    // The Character Set window's display text (a QLineEdit or a QPlainTextEdit): while it
    // has the focus, a pick in the Character ROM window is typed into it as "\xHH" instead
    // of being loaded. "Has the focus": it is its window's focus widget, and its window is
    // the one last active apart from the chart. nullptr: none.
    void SetDisplayTextTarget(QWidget* text);

    // --- the window's own state, for the whole run ---
    // The preview's outer characters; the up-downs show them.
    const PreviewCodes& Preview() const { return preview_; }
    void SetPreview(const PreviewCodes& codes);
    TCharPattern CopyBuffer{};
    std::array<QLabel*, 11> RowLabels{};
    bool TipsShown = false;

    // --- components (objectName = the field's name) ---
    QMenu* mnuFile = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileSave = nullptr,
            *mnuFileSaveAs = nullptr, *mnuFileSep1 = nullptr, *mnuFileExit = nullptr;
    // The files opened or saved last, "&1 name" to "&4 name", and the separator after them:
    // in the menu only while there are any.
    std::array<QAction*, 4> mnuFileRecent{};
    QAction* mnuFileSep2 = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction *mnuEditUndo = nullptr, *mnuEditRedo = nullptr, *mnuEditSep0 = nullptr;
    QAction *mnuEditCopy = nullptr, *mnuEditPaste = nullptr, *mnuEditPasteDef = nullptr,
            *mnuEditSep1 = nullptr, *mnuEditClear = nullptr, *mnuEditFill = nullptr,
            *mnuEditInvert = nullptr, *mnuEditMirror = nullptr, *mnuEditFlip = nullptr,
            *mnuEditSep2 = nullptr, *mnuEditLoadChar = nullptr, *mnuEditCharRom = nullptr,
            *mnuEditCharSet = nullptr, *mnuEditScreens = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction *mnuHelpTOD = nullptr, *mnuHelpSep1 = nullptr, *mnuHelpContents = nullptr,
            *mnuHelpVarnello = nullptr, *mnuHelpEmail = nullptr, *mnuHelpSep2 = nullptr,
            *mnuHelpAbout = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton *tbNew = nullptr, *tbOpen = nullptr, *tbSave = nullptr, *tbCopy = nullptr,
                *tbPaste = nullptr, *tbClear = nullptr, *tbFill = nullptr, *tbInvert = nullptr,
                *tbMirror = nullptr, *tbFlip = nullptr, *tbHelp = nullptr;
    QFrame *tbSep1 = nullptr, *tbSep2 = nullptr;  // 8-pixel gaps between the button groups

    QFrame* Bevel1 = nullptr;
    std::array<platform::TShape*, 55> Shapes{};  // Shape1 .. Shape55, Tag 0 .. 54
    DotGrid* grdDots = nullptr;          // the grid's keyboard focus, dot cursor and mouse strokes
    std::array<QLabel*, 11> lblLines{};  // lblLine1 .. lblLine11
    QLabel* lblAsterisk = nullptr;
    QLabel* lblCursorNote = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rbFontNorm = nullptr;
    QRadioButton* rbFont5x10 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    platform::TUpDown* updnLead = nullptr;
    QLabel* lblLeadChar = nullptr;
    platform::TUpDown* updnFollow = nullptr;
    QLabel* lblFollowChar = nullptr;
    QFrame* Bevel2 = nullptr;
    platform::TImage* imgPreviewScreen = nullptr;
    QLineEdit* edtSourceLine = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 2> StatusPanels{};  // panel 0: document name, panel 1: "Modified"
    QLabel* lblStatusNote = nullptr;        // beside them: what the window must say once

    // --- routines: each draws one thing from the document ---
    void RefreshGrid();
    void RefreshRowLabels();
    void RefreshSourceLine();
    void RefreshDocumentName();  // status panel 0, and the title
    void RefreshModifiedMark();  // status panel 1 and Save's state
    void DrawPreviewPixel(int slot, int row, int bit, bool lit);
    void DrawPreviewChar(int slot, TCharPattern glyph);
    int AskSaveChanges();  // the active document's prompt: -1 when nothing is unsaved
    void NewDocument();

public slots:
    // File
    void mnuFileNewClick();
    void mnuFileOpenClick();
    void mnuFileSaveClick();
    void mnuFileSaveAsClick();
    void mnuFileExitClick();
    // Edit
    void mnuEditCopyClick();
    void mnuEditPasteClick();
    void mnuEditPasteDefClick();
    void mnuEditClearClick();
    void mnuEditFillClick();
    void mnuEditInvertClick();
    void mnuEditMirrorClick();
    void mnuEditFlipClick();
    void mnuEditLoadCharClick();
    void mnuEditCharSetClick();
    void mnuEditScreensClick();
    void mnuEditCharRomClick();
    // A code picked in the Character ROM window (double-click or Enter): into the display
    // text (SetDisplayTextTarget) or, after the save prompt, into the editor as Load
    // Character loads a glyph.
    void frmCharacterRomPick(int code);
    // Help
    void mnuHelpTODClick();
    void mnuHelpContentsClick();
    void mnuHelpVarnelloClick();
    void mnuHelpEmailClick();
    void mnuHelpAboutClick();
    // Tool bar: each only calls its menu handler.
    void tbNewClick();
    void tbOpenClick();
    void tbSaveClick();
    void tbCopyClick();
    void tbPasteClick();
    void tbClearClick();
    void tbFillClick();
    void tbInvertClick();
    void tbMirrorClick();
    void tbFlipClick();
    void tbHelpClick();
    // Grid, font modes, preview
    void Shape1MouseDown(platform::TShape* sender, Qt::MouseButton button);
    void grdDotsStrokeEntered(int tag);
    void grdDotsStrokeEnded();
    void grdDotsToggle(int tag);
    void rbFontNormClick();
    void rbFont5x10Click();
    void updnLeadClick(platform::UDBtnType button = platform::UDBtnType::btNext);
    void updnFollowClick(platform::UDBtnType button = platform::UDBtnType::btNext);

protected:
    void FormCreate();
    void FormShow();
    void FormPaint();
    // Returns true when a rotation ran; the key is never consumed.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    bool FormCloseQuery();
    void FormClose();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildClientArea();
    void buildPreviewGroup();
    void readWindowPosition();
    void writeWindowPosition();
    void completeMainKey();
    // The active document and its character: the one place the window listens to them.
    void showDocument(::Document* document);
    void watchDocument(::Document* document);  // the listening alone, as at start-up
    void showCharacter();
    void bindDocument(CharDocument* document);
    // What a change of the document redraws, each in the order its command gives.
    void refreshDot(int row, int bit);
    void refreshAfterEdit();
    void refreshAfterPaste();
    void refreshAfterLoadCharacter();
    void refreshAfterOpen();
    void refreshPattern(PatternChange how);
    void refreshRecentFiles();
    void sayOnce(const QString& what, const QString& detail);  // lblStatusNote
    QToolButton* addToolButton(const char* name, const QString& hint, const char* picture,
                               void (TfrmPixmora::*handler)());
    QFrame* addToolSeparator(const char* name);
    void applyFontMode();  // the font-mode switch's steps, for the document's mode
    void applyRom();       // the preview's up-down ranges and outer slots, for the ROM in use
    std::optional<TCharPattern> glyphOfCode(int code) const;  // what a pick of code loads
    bool typeIntoDisplayText(int code);            // false when the display text has not the focus
    void followFocus(QWidget* old, QWidget* now);  // keeps lastWorkWindow_
    void paintBlankPreviewBackground();
    void describePreview();
    QString glyphName(int code) const;  // what an up-down's code shows in the ROM in use
    QColor cellOutline(bool lit) const;
    QColor cellFill(bool lit) const;
    void paintCell(int row, int bit);
    void showRowValue(int row);
    // True for the first delivery of a key press meant for this window.
    bool isKeyForThisWindow(QObject* receiver) const;
    void queueTipsCheck();

    // The Character Set window and its set (uCelvora_Set.cpp).
    void createCharacterSetWindow();
    ::Document* openCharacterSet();
    void showCharacterSetWindow();
    void characterSetClosed();
    // The Screens window and its project (uCelvora_Screens.cpp).
    ::Document* openScreens();
    TfrmScreens* frmScreens_ = nullptr;

    // Each made by its command, the first time it is opened.
    TfrmAbout* aboutDialog();
    TfrmLoadChar* loadCharDialog();
    std::function<TfrmAbout*()> makeAbout_;
    std::function<TfrmLoadChar*()> makeLoadChar_;
    TfrmAbout* frmAbout_ = nullptr;
    TfrmLoadChar* frmLoadChar_ = nullptr;
    TfrmTipOfTheDay* frmTipOfTheDay_ = nullptr;
    TfrmCharacterRom* frmCharacterRom_ = nullptr;  // a child window, built when first opened
    RomChoice* rom_;
    QPointer<QWidget> displayText_;
    QPointer<QWidget> lastWorkWindow_;  // the window last active apart from the chart
    CharDocument* ownDoc_;              // the .LCD document: the base of the document owner
    CharDocument* doc_ = nullptr;       // the character on show: ownDoc_ or a part of activeDoc_
    ::Document* activeDoc_ = nullptr;   // the active document
    QList<QMetaObject::Connection> activeConnections_, characterConnections_;
    PreviewCodes preview_;
    TfrmCharacterSet* frmCharacterSet_ = nullptr;
    QUndoGroup* undoGroup_ = nullptr;  // the Undo and Redo items follow its active history
    WindowPrompts* prompts_ = nullptr;
    DocumentManager* documents_ = nullptr;
    bool firstShown_ = false;
    bool recoveryOffered_ = false;
    bool tipsKeyRead_ = false;  // at the first paint
    bool tipsCheckQueued_ = false;
};
