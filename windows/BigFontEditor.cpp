/*
 * Keeps a glyph list, a dot grid, a budget line and a fit preview in step with one font document.
 * Edits and choices go to the document, and its currentChanged and dotsChanged signals bring the
 * views up to date, whether the change came from the grid, the list, the fit or the undo history.
 * The last fit is kept beside the document as a result to show, and it is dropped once the font no
 * longer equals it.
 */
#include "BigFontEditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>
#include <bit>

#include "BigDotGrid.h"
#include "BigFontDocument.h"
#include "BigFontPicture.h"

namespace {

constexpr int kPictureScale = 2;
constexpr int kFitScale = 3;

// An empty marks array means that no dot is marked.
QPixmap GlyphPixmap(const BigDots& dots, BigCellSize size, const BigDots& marks, int scale) {
    return QPixmap::fromImage(
        core::RenderBigGlyph(dots, size, marks, core::Backlight::Green, scale));
}

// A label with a name of its own is read by that name alone: its text goes in its
// description too, so a screen reader reads the value.
void ShowText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}

}  // namespace

BigFontEditor::BigFontEditor(BigFontDocument* document, QWidget* parent)
    : QWidget(parent), document_(document) {
    setObjectName(QStringLiteral("BigFontEditor"));
    setAccessibleName(tr("Big font"));

    glyphs_ = new QListWidget(this);
    glyphs_->setObjectName(QStringLiteral("lstBigGlyphs"));
    glyphs_->setAccessibleName(tr("Big glyphs"));
    glyphs_->setViewMode(QListView::IconMode);
    glyphs_->setMovement(QListView::Static);
    glyphs_->setResizeMode(QListView::Adjust);

    grid_ = new BigDotGrid(document_, this);

    budget_ = new QLabel(this);
    budget_->setObjectName(QStringLiteral("lblBigBudget"));
    budget_->setAccessibleName(tr("Custom characters"));
    patterns_ = new QLabel(this);
    patterns_->setObjectName(QStringLiteral("lblBigPatterns"));
    patterns_->setAccessibleName(tr("Cell patterns"));
    fit_ = new QPushButton(tr("Fit to &Eight"), this);
    fit_->setObjectName(QStringLiteral("btnFitToEight"));
    fit_->setAccessibleName(tr("Fit to Eight"));
    undo_ = new QPushButton(tr("&Undo"), this);
    undo_->setObjectName(QStringLiteral("btnBigUndo"));
    undo_->setAccessibleName(tr("Undo"));
    redo_ = new QPushButton(tr("&Redo"), this);
    redo_->setObjectName(QStringLiteral("btnBigRedo"));
    redo_->setAccessibleName(tr("Redo"));
    fitPicture_ = new QLabel(this);
    fitPicture_->setObjectName(QStringLiteral("lblFitPicture"));
    fitPicture_->setAccessibleName(tr("Fitted glyph"));
    fitSummary_ = new QLabel(this);
    fitSummary_->setObjectName(QStringLiteral("lblFitSummary"));
    fitSummary_->setAccessibleName(tr("Fit result"));
    fitSummary_->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(budget_, 1);
    buttons->addWidget(fit_);
    buttons->addWidget(undo_);
    buttons->addWidget(redo_);
    auto* fit = new QVBoxLayout;
    fit->addWidget(fitPicture_);
    fit->addWidget(fitSummary_);
    fit->addStretch(1);
    auto* drawing = new QHBoxLayout;
    drawing->addWidget(grid_);
    drawing->addLayout(fit, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(drawing, 1);
    right->addWidget(patterns_);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(glyphs_);
    layout->addLayout(right, 1);

    QUndoStack* history = document_->History();
    QAction* undo = history->createUndoAction(this);
    // The shortcuts work only while the focus is in this widget or a child of it, so they do not
    // take the keys from other parts of the window. An action's shortcut needs the action to be
    // added to a widget, which addAction does below.
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QAction* redo = history->createRedoAction(this);
    redo->setShortcut(QKeySequence::Redo);
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undo);
    addAction(redo);
    connect(undo_, &QPushButton::clicked, history, &QUndoStack::undo);
    connect(redo_, &QPushButton::clicked, history, &QUndoStack::redo);
    connect(history, &QUndoStack::canUndoChanged, undo_, &QWidget::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, redo_, &QWidget::setEnabled);
    // The history signals only changes, so the buttons take their first state from it directly.
    undo_->setEnabled(history->canUndo());
    redo_->setEnabled(history->canRedo());

    connect(fit_, &QPushButton::clicked, this, &BigFontEditor::fitToEight);
    // List and document drive each other: a chosen row sets the current glyph, and currentChanged
    // sets the row. The circle ends because setting the row that is already current emits no
    // currentRowChanged.
    connect(glyphs_, &QListWidget::currentRowChanged, document_, &BigFontDocument::SetCurrent);
    connect(document_, &BigFontDocument::currentChanged, this, [this](int glyph) {
        // The font may have been replaced with one of other glyphs, and the row set next must
        // exist in the list.
        if (!listShowsFont()) fillGlyphs();
        glyphs_->setCurrentRow(glyph);
        showFit();
    });
    // The list is rebuilt only when its characters no longer match. For a mere dot edit the
    // entries stay and only their pictures are renewed, so the list keeps its selection.
    connect(document_, &BigFontDocument::dotsChanged, this, [this] {
        if (!listShowsFont()) fillGlyphs();
        refreshGlyphPictures();
        refreshBudget();
        // A fit shown stays while the font is what it made.
        if (hasFit_ && document_->Font() != lastFit_.fitted) hasFit_ = false;
        // Undoing a fit makes the font differ and drops the preview. Redoing it does not bring the
        // preview back, as only fitToEight sets hasFit_.
        showFit();
    });
    fillGlyphs();
    refreshBudget();
    showFit();
}

// The list has an entry for each glyph of the font, with its character.
bool BigFontEditor::listShowsFont() const {
    const std::vector<BigGlyph>& glyphs = document_->Font().glyphs;
    // The counts are compared first, which keeps the index into glyphs in range below. Dots play
    // no part in the comparison.
    if (glyphs_->count() != static_cast<int>(glyphs.size())) return false;
    for (int g = 0; g < glyphs_->count(); ++g)
        if (glyphs_->item(g)->text() !=
            QString::fromStdString(glyphs[static_cast<std::size_t>(g)].character))
            return false;
    return true;
}

void BigFontEditor::fillGlyphs() {
    // Clearing and refilling change the current row. Without the blocker each such change would
    // reach SetCurrent and move the document to another glyph.
    const QSignalBlocker quiet(glyphs_);
    glyphs_->clear();
    for (const BigGlyph& glyph : document_->Font().glyphs) {
        // Giving the list as parent also appends the item to it.
        auto* item = new QListWidgetItem(QString::fromStdString(glyph.character), glyphs_);
        item->setData(Qt::AccessibleTextRole,
                      tr("Big glyph %1").arg(QString::fromStdString(glyph.character)));
    }
    refreshGlyphPictures();
    // clear() dropped the selection, so it is taken again from the document.
    glyphs_->setCurrentRow(document_->Current());
}

void BigFontEditor::refreshGlyphPictures() {
    const TBigFont& font = document_->Font();
    // Bounded by both counts, so a list that does not match the font is never indexed past either
    // end.
    for (int g = 0; g < glyphs_->count() && g < static_cast<int>(font.glyphs.size()); ++g)
        glyphs_->item(g)->setIcon(GlyphPixmap(font.glyphs[static_cast<std::size_t>(g)].dots,
                                              font.size, {}, kPictureScale));
    if (!font.glyphs.empty()) {
        // The view draws icons no larger than its icon size, so this has to follow the font's size
        // at the same scale as the pictures.
        const QSize icon = core::BigGlyphPictureSize(font.size, kPictureScale);
        glyphs_->setIconSize(icon);
    }
}

void BigFontEditor::refreshBudget() {
    const std::vector<TCharPattern> patterns =
        core::SplitBigFont(document_->Font(), document_->Rom()).patterns;
    // The count is not capped: 9 patterns against a budget of 8 read "9 of 8 custom characters".
    const int used = static_cast<int>(patterns.size()), budget = document_->Budget();
    ShowText(budget_, tr("%1 of %2 custom characters").arg(used).arg(budget));
    patterns_->setPixmap(QPixmap::fromImage(
        core::RenderCellPatterns(patterns, core::Backlight::Green, kPictureScale)));
    patterns_->setAccessibleDescription(used == 1 ? tr("1 cell pattern")
                                                  : tr("%1 cell patterns").arg(used));
}

// The fitted glyph on show, its wrong dots marked, and what the fit did to the whole font.
void BigFontEditor::showFit() {
    const int g = document_->Current();
    // "Not fitted" stands only where there is no fit. With a fit but no glyph of it to show, the
    // summary stays blank.
    if (!hasFit_ || g < 0 || g >= static_cast<int>(lastFit_.fitted.glyphs.size())) {
        fitPicture_->clear();
        fitPicture_->setAccessibleDescription(QString());
        ShowText(fitSummary_, hasFit_ ? QString() : tr("Not fitted"));
        return;
    }
    const TBigFont& fitted = lastFit_.fitted;
    const std::size_t at = static_cast<std::size_t>(g);
    fitPicture_->setPixmap(
        GlyphPixmap(fitted.glyphs[at].dots, fitted.size, lastFit_.wrong[at], kFitScale));
    int wrongHere = 0;
    // Each row is a bit mask with a set bit for each wrong dot: rows 0b00101 and 0b10000 add 2 and
    // 1 to give 3.
    for (BigDotRow row : lastFit_.wrong[at]) wrongHere += std::popcount(row);
    fitPicture_->setAccessibleDescription(
        (wrongHere == 1 ? tr("1 dot") : tr("%1 dots").arg(wrongHere)) +
        tr(" of this glyph changed"));
    const QString patterns = tr("%1 custom characters").arg(lastFit_.cells.patterns.size());
    // wrongDots counts over the whole font, while wrongHere above covers only the glyph on show,
    // so the two may differ.
    ShowText(fitSummary_,
             lastFit_.Exact() ? tr("Exact: %1, no dot changed").arg(patterns)
             : lastFit_.wrongDots == 1
                 ? tr("%1, 1 wrong dot over the font").arg(patterns)
                 : tr("%1, %2 wrong dots over the font").arg(patterns).arg(lastFit_.wrongDots));
}

void BigFontEditor::fitToEight() {
    // The fit is stored before it is applied, so a dotsChanged sent during ApplyFit compares the
    // font with this fit and not with an earlier one.
    lastFit_ = document_->Fit();
    hasFit_ = true;
    document_->ApplyFit(lastFit_);
    // Called directly so that the result shows even if applying it sends no signal.
    showFit();
}
