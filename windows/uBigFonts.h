#pragma once
// The Big Fonts window of a screens project, owned by the Screens window: the project's big
// fonts (add one of a cell size, rename, remove, the characters it has a glyph for) and the
// selected one drawn in the big-font editor. Every edit is a step of the project, so Undo,
// the modified mark and Save are the project's, and the Screens window's display follows.
#include <QWidget>

class BigFontEditor;
class DocumentManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ScreensDocument;

class TfrmBigFonts : public QWidget {
    Q_OBJECT
public:
    TfrmBigFonts(ScreensDocument* project, DocumentManager* documents, QWidget* parent);

    QListWidget* lstBigFonts = nullptr;
    QLineEdit *edtBigFontName = nullptr, *edtBigFontChars = nullptr;
    QComboBox* cboBigFontSize = nullptr;  // the cell size of the font Add makes
    QPushButton *btnAddBigFont = nullptr, *btnRemoveBigFont = nullptr;
    QLabel* lblBigFontProblem = nullptr;  // why a name or characters typed were not taken
    QLabel* lblBigFontSize = nullptr;     // the selected font's cell size
    BigFontEditor* editor = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showFonts();
    void showProblem(const std::string& why);
    void rename();
    void setCharacters();

    ScreensDocument* project_;
    DocumentManager* documents_;
};
