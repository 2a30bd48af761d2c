// The big-font editor as a user meets it: a mouse stroke draws across the glyph's cells and
// is one step to undo, the keyboard walks every dot and turns one over, choosing a glyph
// shows it, and Fit to Eight brings the custom characters within the budget, shows the
// fitted glyph with its changed dots, and is undone in one step.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "BigDotGrid.h"
#include "BigFontDocument.h"
#include "BigFontEditor.h"
#include "BigFontFixtures.h"

namespace {

// The rows of the glyph on show, as "#" and ".".
QStringList Rows(const BigFontDocument& document) {
    const TBigFont& font = document.Font();
    QStringList rows;
    for (int y = 0; y < font.size.DotRows(); ++y) {
        QString row;
        for (int x = 0; x < font.size.DotColumns(); ++x) row += document.IsLit(x, y) ? '#' : '.';
        rows << row;
    }
    return rows;
}

TBigFont BlankFont() {
    TBigFont font{"clock", {2, 2}, {}};
    for (const char* c : {"0", "1"}) font.glyphs.push_back({c, BlankBigDots(font.size)});
    return font;
}

}  // namespace

class TestBigFontEditor : public QObject {
    Q_OBJECT

    BigFontDocument* document_ = nullptr;
    BigFontEditor* editor_ = nullptr;

    BigDotGrid* Grid() const { return editor_->Grid(); }
    template <typename T>
    T* Child(const char* name) const {
        T* child = editor_->findChild<T*>(name);
        if (!child) qFatal("no %s", name);
        return child;
    }
    void Drag(Qt::MouseButton button, QPoint from, QPoint to) {
        QTest::mousePress(Grid(), button, {}, Grid()->DotCentre(from.x(), from.y()));
        QMouseEvent move(QEvent::MouseMove, Grid()->DotCentre(to.x(), to.y()),
                         Grid()->mapToGlobal(Grid()->DotCentre(to.x(), to.y())), Qt::NoButton,
                         button, {});
        QApplication::sendEvent(Grid(), &move);
        QTest::mouseRelease(Grid(), button, {}, Grid()->DotCentre(to.x(), to.y()));
    }

private slots:
    void init() {
        document_ = new BigFontDocument;
        document_->SetFont(BlankFont(), RomCode::A00, 8);
        editor_ = new BigFontEditor(document_);
        editor_->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor_));
    }
    void cleanup() {
        delete editor_;
        delete document_;
    }

    // One drag lights the dots it passes, across the gap between cells, in one step.
    void strokesDrawAcrossCells_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("row");  // the row of the stroke afterwards
        QTest::addColumn<int>("y");
        QTest::newRow("left cell into right cell")
            << QPoint(2, 3) << QPoint(8, 3) << "..#######." << 3;
        QTest::newRow("top cell into bottom cell")
            << QPoint(4, 5) << QPoint(4, 10) << "....#....." << 9;
    }
    void strokesDrawAcrossCells() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, row);
        QFETCH(int, y);
        const QStringList blank = Rows(*document_);
        Drag(Qt::LeftButton, from, to);
        QCOMPARE(Rows(*document_).at(y), row);
        QCOMPARE(document_->History()->count(), 1);
        QCOMPARE(document_->History()->undoText(), QString("Draw"));
        // The drawing needs custom characters now, and says so.
        QVERIFY2(Child<QLabel>("lblBigBudget")->text().endsWith(" of 8 custom characters"),
                 qPrintable(Child<QLabel>("lblBigBudget")->text()));
        QVERIFY(Child<QLabel>("lblBigBudget")->text() != "0 of 8 custom characters");
        QTest::keyClick(editor_, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Rows(*document_), blank);
        QCOMPARE(Child<QLabel>("lblBigBudget")->text(), QString("0 of 8 custom characters"));
        QVERIFY(!Child<QPushButton>("btnBigUndo")->isEnabled());
    }

    // A stroke that starts on a lit dot clears, and so does the right button.
    void strokesErase() {
        Drag(Qt::LeftButton, {0, 0}, {9, 0});
        QCOMPARE(Rows(*document_).at(0), QString("##########"));
        Drag(Qt::LeftButton, {3, 0}, {5, 0});
        QCOMPARE(Rows(*document_).at(0), QString("###...####"));
        Drag(Qt::RightButton, {9, 0}, {8, 0});
        QCOMPARE(Rows(*document_).at(0), QString("###...##.."));
        QCOMPARE(document_->History()->undoText(), QString("Erase"));
        QCOMPARE(document_->History()->count(), 3);
    }

    // The arrows cross from cell to cell; Space turns the dot over; the grid says where the
    // cursor is and what the dot is.
    void keyboardWalksEveryDot() {
        Grid()->setFocus();
        QVERIFY(Grid()->hasFocus());
        for (int i = 0; i < 6; ++i) QTest::keyClick(Grid(), Qt::Key_Right);
        for (int i = 0; i < 9; ++i) QTest::keyClick(Grid(), Qt::Key_Down);
        QCOMPARE(Grid()->Cursor(), QPoint(6, 9));
        QTest::keyClick(Grid(), Qt::Key_Space);
        QVERIFY(document_->IsLit(6, 9));
        QCOMPARE(Grid()->accessibleDescription(), QString("Cell 4, row 2, column 2: lit"));
        for (int i = 0; i < 20; ++i) QTest::keyClick(Grid(), Qt::Key_Right);  // stops at the edge
        QCOMPARE(Grid()->Cursor(), QPoint(9, 9));
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!document_->IsLit(6, 9));
    }

    void choosingAGlyphShowsIt() {
        Drag(Qt::LeftButton, {0, 0}, {0, 15});
        auto* list = Child<QListWidget>("lstBigGlyphs");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("1"));
        list->setCurrentRow(1);
        QCOMPARE(document_->Current(), 1);
        QCOMPARE(Rows(*document_).at(0), QString(".........."));
        list->setCurrentRow(0);
        QCOMPARE(Rows(*document_).at(15), QString("#........."));
        QVERIFY(!list->item(0)->icon().isNull());
    }

    // Fit to Eight on a font of twelve custom characters: within the budget after it, the
    // fitted glyph beside the drawing, and one step back to the drawing.
    void fitToEightIsOneStep() {
        const TBigFont drawn = fixtures::FreeDigits3x2();
        document_->SetFont(drawn, RomCode::A00, 6);
        QCOMPARE(Child<QLabel>("lblBigBudget")->text(), QString("12 of 6 custom characters"));
        QCOMPARE(Child<QLabel>("lblFitSummary")->text(), QString("Not fitted"));
        QCOMPARE(Child<QLabel>("lblBigPatterns")->accessibleDescription(),
                 QString("12 cell patterns"));
        const int drawnWidth = Child<QLabel>("lblBigPatterns")->pixmap().width();
        QTest::mouseClick(Child<QPushButton>("btnFitToEight"), Qt::LeftButton);
        const core::BigFontFit fit = core::FitBigFont(drawn, 6, RomCode::A00);
        QCOMPARE(document_->Font(), fit.fitted);
        QCOMPARE(Child<QLabel>("lblBigBudget")->text(),
                 QString("%1 of 6 custom characters").arg(fit.cells.patterns.size()));
        QCOMPARE(Child<QLabel>("lblFitSummary")->text(),
                 QString("%1 custom characters, %2 wrong dots over the font")
                     .arg(fit.cells.patterns.size())
                     .arg(fit.wrongDots));
        QVERIFY(!Child<QLabel>("lblFitPicture")->pixmap().isNull());
        QVERIFY(Child<QLabel>("lblBigPatterns")->pixmap().width() < drawnWidth);
        QCOMPARE(document_->History()->count(), 1);
        QCOMPARE(document_->History()->undoText(), QString("Fit to Eight"));
        QTest::mouseClick(Child<QPushButton>("btnBigUndo"), Qt::LeftButton);
        QCOMPARE(document_->Font(), drawn);
        QCOMPARE(Child<QLabel>("lblBigBudget")->text(), QString("12 of 6 custom characters"));
        QVERIFY(Child<QLabel>("lblFitPicture")->pixmap().isNull());
        QTest::mouseClick(Child<QPushButton>("btnBigRedo"), Qt::LeftButton);
        QCOMPARE(document_->Font(), fit.fitted);
    }

    void anExactFitChangesNothing() {
        document_->SetFont(fixtures::Digits2x2(), RomCode::A00, 8);
        QTest::mouseClick(Child<QPushButton>("btnFitToEight"), Qt::LeftButton);
        QCOMPARE(document_->Font(), fixtures::Digits2x2());
        QCOMPARE(document_->History()->count(), 0);
        QCOMPARE(Child<QLabel>("lblFitSummary")->text(),
                 QString("Exact: 8 custom characters, no dot changed"));
    }

    void everyControlIsNamed() {
        for (QWidget* w : editor_->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus || qobject_cast<QLabel*>(w))
                if (!w->objectName().startsWith("qt_"))
                    QVERIFY2(
                        !w->accessibleName().isEmpty(),
                        qPrintable(w->metaObject()->className() + QString(" ") + w->objectName()));
    }
};

QTEST_MAIN(TestBigFontEditor)
#include "test_big_font_editor.moc"
