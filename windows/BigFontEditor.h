#pragma once
// The big-font editor: the font's glyphs as pictures (choosing one shows it), its dots
// across all its cells (BigDotGrid), the cell patterns the drawing needs as custom
// characters and their count against the budget, and Fit to Eight, which shows the fitted glyph
// beside the drawing with every dot it changes marked and puts the fit in place as one step of the
// history.
#include <QWidget>

#include "BigFontFit.h"

class BigDotGrid;
class BigFontDocument;
class QLabel;
class QListWidget;
class QPushButton;

class BigFontEditor : public QWidget {
    Q_OBJECT
public:
    explicit BigFontEditor(BigFontDocument* document, QWidget* parent = nullptr);

    BigDotGrid* Grid() const { return grid_; }

private:
    bool listShowsFont() const;
    void fillGlyphs();
    void refreshGlyphPictures();
    void refreshBudget();
    void showFit();
    void fitToEight();

    BigFontDocument* document_;
    QListWidget* glyphs_;
    BigDotGrid* grid_;
    QLabel* budget_;
    QLabel* patterns_;
    QPushButton* fit_;
    QPushButton* undo_;
    QPushButton* redo_;
    QLabel* fitPicture_;
    QLabel* fitSummary_;
    core::BigFontFit lastFit_;
    bool hasFit_ = false;
};
