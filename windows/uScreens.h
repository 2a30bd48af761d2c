#pragma once
// The Screens window: the screens of a device and the glyph library they share. The list
// of screens, the selected screen's text, the display as the controller shows that screen
// (with its CGRAM slots and the bytes written on entering it), the problems of the text
// beside it, and the glyphs, each as its picture with its name and character. Modeless;
// the main window edits the selected glyph. The window draws its ScreensDocument and asks
// it for every change; it never holds a copy of the project.
//
// While it is open its project is registered with the document owner, so the File
// commands work on .lcdscreens files. Closing it runs the owner's save-changes prompt for
// the project first; a refused close keeps it open.
#include <QWidget>

class AnimationPlayer;
class DisplayView;
class TfrmBigFonts;
class DocumentManager;
class ExportCodeDialog;
class FrameStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class ScreensDocument;

class TfrmScreens : public QWidget {
    Q_OBJECT
public:
    TfrmScreens(ScreensDocument* project, DocumentManager* documents, QWidget* parent = nullptr);

    // The screens: the list, the selected one's name, its commands.
    QListWidget* lstScreens = nullptr;
    QLineEdit* edtScreenName = nullptr;
    QPushButton *btnAddScreen = nullptr, *btnDuplicateScreen = nullptr, *btnRemoveScreen = nullptr,
                *btnScreenUp = nullptr, *btnScreenDown = nullptr;
    // The display and the selected screen's text.
    QComboBox *cboDisplaySize = nullptr, *cboRom = nullptr, *cboBacklight = nullptr;
    QPushButton* btnExportCode = nullptr;
    QPushButton* btnBigFonts = nullptr;  // opens the Big Fonts window (uBigFonts.h)
    DisplayView* imgDisplay = nullptr;
    QLabel* lblSlots = nullptr;  // the screen's slots and the CGRAM bytes written entering it
    QPlainTextEdit* edtScreenText = nullptr;
    QLabel* lblProblems = nullptr;  // beside the text; hidden while there are none
    // The selected screen's frames, and the player that plays them on the display.
    FrameStrip* frameStrip = nullptr;
    AnimationPlayer* player = nullptr;
    // The glyph library.
    QListWidget* lstGlyphs = nullptr;
    QLineEdit *edtGlyphName = nullptr, *edtGlyphChar = nullptr;
    QPushButton *btnAddGlyph = nullptr, *btnDuplicateGlyph = nullptr, *btnRemoveGlyph = nullptr;
    QLabel* lblNameProblem = nullptr;  // why a name or character typed was not taken

    ScreensDocument* Document() const { return project_; }
    // Export Code, modeless, following the project: nullptr until first opened.
    ExportCodeDialog* ExportDialog() const { return export_; }
    // The project's big fonts and their editor: nullptr until first opened.
    TfrmBigFonts* BigFontsWindow() const { return bigFonts_; }
    void OpenBigFonts();

    // The project becomes a new untitled one, registered with the document owner, and the
    // window comes on show.
    void Open();
    // The program ends with the window open: it closes without a question (the owner asked
    // about everything before).
    void EndWithProgram() { ending_ = true; }

signals:
    // Closed by the user, after the prompt: the project is still registered, for the last time.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLayout* buildScreens();
    QLayout* buildDisplay();
    QLayout* buildGlyphs();
    QLayout* buildFrames();
    void showScreens();
    void showGlyphs();
    void showSelection();
    void showContent();
    void showDisplayOptions();
    void showFrames();
    void showNameProblem(const std::string& why);
    void renameScreen();
    void renameGlyph();
    void setGlyphCharacter();
    void exportCode();

    ScreensDocument* project_;
    DocumentManager* documents_;
    ExportCodeDialog* export_ = nullptr;
    TfrmBigFonts* bigFonts_ = nullptr;
    QString exportName_;  // the name the dialog proposed from the file, while it is kept
    bool ending_ = false;
    int framesScreen_ = -2;       // the screen the strip and the player were given
    bool showingFrames_ = false;  // the player stops because the screen changed
};
