/*
 * Shows the project's big fonts as a list beside an editor, with fields for the selected font's
 * name and characters. Edits travel one way: the widgets call the project, and its bigFontsChanged
 * signal brings showFonts back to refill them. The selection lives in the project too, so the list
 * only mirrors it. Refusals come back from the project as text and appear in the problem label.
 */
#include "uBigFonts.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "AccessibleClasses.h"
#include "BigFontEditor.h"
#include "DocumentManager.h"
#include "FormParts.h"
#include "HelperNames.h"
#include "Reported.h"
#include "ScreensDocument.h"

namespace {

QString SizeCaption(BigCellSize size) {
    return QStringLiteral("%1 x %2 cells").arg(size.columns).arg(size.rows);
}

// A label with a name of its own is read by that name alone: its text goes in its
// description too, so a screen reader reads the value.
void ShowText(QLabel* label, const QString& text) {
    // Both are set together, so the text seen and the text read aloud cannot differ.
    label->setText(text);
    label->setAccessibleDescription(text);
}

}  // namespace

TfrmBigFonts::TfrmBigFonts(ScreensDocument* project, DocumentManager* documents, QWidget* parent)
    : QWidget(parent, Qt::Window), project_(project), documents_(documents) {
    platform::RegisterWindowClass("TfrmBigFonts");
    setObjectName(QStringLiteral("frmBigFonts"));
    setWindowTitle(QStringLiteral("Big Fonts"));

    lstBigFonts = named(new QListWidget(this), "lstBigFonts", QStringLiteral("Big fonts"));
    platform::NameScrollBars(lstBigFonts, lstBigFonts->accessibleName());
    edtBigFontName = named(new QLineEdit(this), "edtBigFontName", QStringLiteral("Big font name"));
    edtBigFontName->setToolTip(QStringLiteral("Screen text shows it as {big:NAME:TEXT}"));
    edtBigFontChars =
        named(new QLineEdit(this), "edtBigFontChars", QStringLiteral("Big font characters"));
    edtBigFontChars->setToolTip(QStringLiteral("The characters the font has a glyph for"));
    lblBigFontSize = named(new QLabel(this), "lblBigFontSize", QStringLiteral("Cell size"));
    cboBigFontSize = named(new QComboBox(this), "cboBigFontSize", QStringLiteral("New font size"));
    // Items are added in the order of kBigCellSizes, so the combo box's index is also the index
    // into that array when a font is added.
    for (const BigCellSize& size : kBigCellSizes) cboBigFontSize->addItem(SizeCaption(size));
    cboBigFontSize->setCurrentIndex(1);  // 2 x 2, the common clock digit
    btnAddBigFont = named(new QPushButton(QStringLiteral("&Add Font"), this), "btnAddBigFont",
                          QStringLiteral("Add Font"));
    btnAddBigFont->setToolTip(QStringLiteral("Adds a font of blank digits of the size chosen"));
    btnRemoveBigFont = named(new QPushButton(QStringLiteral("Re&move Font"), this),
                             "btnRemoveBigFont", QStringLiteral("Remove Font"));
    btnRemoveBigFont->setToolTip(QStringLiteral("Removes the selected big font"));
    lblBigFontProblem =
        named(new QLabel(this), "lblBigFontProblem", QStringLiteral("Big font problem"));
    lblBigFontProblem->setWordWrap(true);
    // Hidden until showProblem has a text to show.
    lblBigFontProblem->hide();
    editor = new BigFontEditor(project_->BigFont(), this);

    auto* add = new QHBoxLayout;
    add->addWidget(cboBigFontSize, 1);
    add->addWidget(btnAddBigFont);
    auto* column = new QVBoxLayout;
    column->addWidget(buddyLabel(this, QStringLiteral("Big &fonts:"), lstBigFonts));
    column->addWidget(lstBigFonts, 1);
    column->addWidget(buddyLabel(this, QStringLiteral("&Name:"), edtBigFontName));
    column->addWidget(edtBigFontName);
    column->addWidget(buddyLabel(this, QStringLiteral("&Characters:"), edtBigFontChars));
    column->addWidget(edtBigFontChars);
    column->addWidget(lblBigFontSize);
    column->addWidget(btnRemoveBigFont);
    column->addWidget(buddyLabel(this, QStringLiteral("New font &size:"), cboBigFontSize));
    column->addLayout(add);
    column->addWidget(lblBigFontProblem);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addWidget(editor, 1);

    // The row is -1 when the list has no current item, and it is passed on as it is.
    connect(lstBigFonts, &QListWidget::currentRowChanged, this,
            [this](int row) { project_->SelectBigFont(row); });
    connect(btnAddBigFont, &QPushButton::clicked, this, [this] {
        const int at = cboBigFontSize->currentIndex();
        // An empty combo box has index -1, which must not reach the array.
        if (at >= 0) project_->AddBigFont(kBigCellSizes[at]);
    });
    connect(btnRemoveBigFont, &QPushButton::clicked, this,
            [this] { project_->RemoveBigFont(project_->SelectedBigFont()); });
    Connect(edtBigFontName, &QLineEdit::editingFinished, this, &TfrmBigFonts::rename);
    Connect(edtBigFontChars, &QLineEdit::editingFinished, this, &TfrmBigFonts::setCharacters);
    // Connected before the first showFonts, which fills the widgets from what the project already
    // holds.
    connect(project_, &ScreensDocument::bigFontsChanged, this, &TfrmBigFonts::showFonts);
    showFonts();
    // The larger value wins in each direction: a hint of 600 by 500 opens at 760 by 500.
    resize(sizeHint().expandedTo(QSize(760, 440)));
}

void TfrmBigFonts::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes both when the window gains activation and when it loses it; isActiveWindow
    // lets only the gain through, so leaving this window does not make its project the active
    // document again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        documents_->SetActive(project_);
}

void TfrmBigFonts::showFonts() {
    const std::vector<TBigFont>& fonts = project_->Project().bigFonts;
    const int selected = project_->SelectedBigFont();
    {
        // Without the block, setCurrentRow and the changes to the rows would emit
        // currentRowChanged and call SelectBigFont while the list is half updated. Only the list
        // widget's own signals are held back; its model still tells the view to repaint.
        const QSignalBlocker block(lstBigFonts);
        // Rows are reused instead of rebuilt. When the first of A, B, C is removed, the last row
        // goes, and the two left are renamed to B and C.
        while (lstBigFonts->count() > static_cast<int>(fonts.size()))
            delete lstBigFonts->takeItem(lstBigFonts->count() - 1);
        for (int row = 0; row < static_cast<int>(fonts.size()); ++row) {
            const QString name = QString::fromStdString(fonts[row].name);
            // Rows are visited in order, so a missing one is always the next to append. The text
            // is then set only where it differs.
            if (row == lstBigFonts->count()) lstBigFonts->addItem(name);
            if (lstBigFonts->item(row)->text() != name) lstBigFonts->item(row)->setText(name);
        }
        // -1 clears the current row when no font is selected.
        lstBigFonts->setCurrentRow(selected);
    }
    const bool any = selected >= 0;
    QString name, characters;
    if (any) {
        const TBigFont& font = fonts[selected];
        name = QString::fromStdString(font.name);
        // The glyphs' characters are strung together in glyph order: glyphs for 1, 2 and : give
        // "12:".
        for (const BigGlyph& glyph : font.glyphs)
            characters += QString::fromStdString(glyph.character);
        ShowText(lblBigFontSize, QStringLiteral("Cell size: ") + SizeCaption(font.size));
    } else {
        ShowText(lblBigFontSize, QStringLiteral("No big font"));
    }
    // setText moves the cursor to the end and drops the undo history, so a field being edited is
    // left alone if it already holds the right text. A differing text is replaced even with the
    // focus there.
    if (!edtBigFontName->hasFocus() || edtBigFontName->text() != name)
        edtBigFontName->setText(name);
    if (!edtBigFontChars->hasFocus() || edtBigFontChars->text() != characters)
        edtBigFontChars->setText(characters);
    // With no font selected the fields are emptied above and locked here, along with Remove Font
    // and the editor.
    edtBigFontName->setEnabled(any);
    edtBigFontChars->setEnabled(any);
    btnRemoveBigFont->setEnabled(any);
    editor->setEnabled(any);
}

void TfrmBigFonts::showProblem(const std::string& why) {
    ShowText(lblBigFontProblem, QString::fromStdString(why));
    // An empty text means no problem and hides the label, so a successful edit also clears the
    // message of an earlier one.
    lblBigFontProblem->setVisible(!why.empty());
}

void TfrmBigFonts::rename() {
    const int font = project_->SelectedBigFont();
    if (font < 0) return;
    const std::string name = edtBigFontName->text().toStdString();
    // editingFinished also comes when the field merely loses the focus. An unchanged name asks
    // nothing of the project, but clears an old message, as after typing a refused name and then
    // restoring the old one.
    if (name == project_->Project().bigFonts[font].name) return showProblem({});
    showProblem(project_->RenameBigFont(font, name));
}

void TfrmBigFonts::setCharacters() {
    // The font is looked up when editing ends, so the edit goes to whichever font the project has
    // selected at that moment; a negative index means none.
    const int font = project_->SelectedBigFont();
    if (font < 0) return;
    showProblem(project_->SetBigFontCharacters(font, edtBigFontChars->text()));
}
