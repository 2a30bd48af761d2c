#pragma once
// One run of the program's four windows, and readers of what the user sees in the main
// window: cells, row labels, source line, status panels and the preview picture.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <initializer_list>

#include "ErrorCapture.h"
#include "Image.h"
#include "LcdColours.h"
#include "Program.h"
#include "Registry.h"
#include "Shape.h"
#include "SourceText.h"
#include "UpDown.h"
#include "uBitWise.h"
#include "uCelvora.h"

Q_DECLARE_METATYPE(TCharPattern)

// A character drawn as rows of five dots, '#' lit and '.' unlit, from row 0 down;
// rows not given stay empty.
inline TCharPattern Art(std::initializer_list<const char*> rows) {
    TCharPattern p{};
    int r = 0;
    for (const char* row : rows) {
        for (int c = 0; c < 5; ++c)
            if (row[c] == '#') p[r] |= static_cast<std::uint8_t>(1u << (4 - c));
        ++r;
    }
    return p;
}

inline QString ArtText(const TCharPattern& p) {
    QStringList rows;
    for (std::uint8_t value : p) {
        QString row;
        for (int bit = 4; bit >= 0; --bit) row += uBitWise::TestBit(value, bit) ? '#' : '.';
        rows << row;
    }
    return rows.join(QLatin1Char(' '));
}

inline QRgb LcdRgb(std::uint32_t c) {
    return qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

// Runs before the windows are built: errors are captured instead of shown in a modal
// box, and the Tip of the Day stays closed unless a test asks otherwise.
struct HarnessPrelude {
    explicit HarnessPrelude(bool quietTips) {
        if (!quietTips) return;
        platform::TRegistry registry;
        registry.OpenKey(QStringLiteral("Software\\VarnelloInc\\Pixmora\\Tips"), true);
        registry.WriteInteger(QStringLiteral("Show On Startup"), 0);
        // The dialog reads the rest of its key when it finds its tips file.
        const std::pair<const char*, int> rest[] = {
            {"Current Tip", 0}, {"Top", 428}, {"Left", 575}};
        for (const auto& [name, value] : rest)
            if (!registry.ValueExists(QLatin1String(name)))
                registry.WriteInteger(QLatin1String(name), value);
    }
    ErrorCapture errors;
};

class EditorHarness : public HarnessPrelude {
public:
    explicit EditorHarness(bool quietTips = true) : HarnessPrelude(quietTips) {}
    Program program;
    TfrmPixmora* w = program.frmPixmora();

    template <typename T = QWidget>
    T* find(const char* name) const {
        T* child = w->findChild<T*>(QLatin1String(name));
        if (!child) qFatal("no component %s", name);
        return child;
    }
    platform::TShape* cell(int tag) const {
        return find<platform::TShape>(("Shape" + QByteArray::number(tag + 1)).constData());
    }
    QLabel* rowLabel(int row) const {
        return find<QLabel>(("lblLine" + QByteArray::number(row + 1)).constData());
    }
    QString sourceLine() const { return find<QLineEdit>("edtSourceLine")->text(); }
    QString panel(int i) const {
        return find<QLabel>(("StatusPanel" + QByteArray::number(i)).constData())->text();
    }
    bool modified() const { return panel(1) == QLatin1String("Modified"); }
    // A menu item and its tool button always agree; a disagreement fails the test.
    bool enabledPair(const char* item, const char* button) const {
        const bool a = find<QAction>(item)->isEnabled();
        if (a != find<QToolButton>(button)->isEnabled()) qFatal("%s and %s disagree", item, button);
        return a;
    }
    bool saveEnabled() const { return enabledPair("mnuFileSave", "tbSave"); }
    bool pasteEnabled() const { return enabledPair("mnuEditPaste", "tbPaste"); }
    bool is5x10() const { return find<QRadioButton>("rbFont5x10")->isChecked(); }

    bool show() const {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowExposed(w) && QTest::qWaitForWindowActive(w);
    }
    // Puts a character in without an edit, so the document stays unmodified.
    void load(const TCharPattern& p) const {
        w->CurrentPattern = p;
        w->RefreshGrid();
        w->RefreshRowLabels();
        w->RefreshSourceLine();
        w->DrawPreviewChar(1, p);
    }
    void setMode5x10(bool on) const {
        find<QRadioButton>(on ? "rbFont5x10" : "rbFontNorm")->setChecked(true);
    }

    const QImage& preview() const { return w->imgPreviewScreen->Picture(); }
    // 1 lit, 0 unlit, -1 when the dot's four pixels are neither both colours.
    int previewDot(int slot, int row, int bit) const {
        const int left = 12 * slot + 18 - 2 * bit, top = 2 * row + 9;
        int lit = 0, unlit = 0;
        for (int y = top; y < top + 2; ++y)
            for (int x = left; x < left + 2; ++x) {
                const QRgb px = preview().pixel(x, y) & 0xFFFFFF;
                lit += px == (LcdRgb(clLcdPixelOn) & 0xFFFFFF);
                unlit += px == (LcdRgb(clLcdPixelOff) & 0xFFFFFF);
            }
        return lit == 4 ? 1 : unlit == 4 ? 0 : -1;
    }

    // Empty when cells, labels, source line and preview slot 1 all show p; otherwise
    // the first thing that does not.
    QString disagreementWith(const TCharPattern& p) const {
        if (w->CurrentPattern != p)
            return "pattern " + ArtText(w->CurrentPattern) + " expected " + ArtText(p);
        const QColor shadow = w->palette().color(QPalette::Dark);
        const QColor face = w->palette().color(QPalette::Button);
        for (int tag = 0; tag < 55; ++tag) {
            const bool lit = uBitWise::TestBit(p[tag / 5], tag % 5);
            const platform::TShape* c = cell(tag);
            if (c->PenColor() != (lit ? QColor(Qt::black) : shadow) ||
                c->BrushColor() != (lit ? QColor(Qt::black) : face))
                return QStringLiteral("cell of Tag %1 shows the wrong state").arg(tag);
        }
        for (int row = 0; row < 11; ++row)
            if (rowLabel(row)->text() != QString::fromStdString(RowValueText(p[row])))
                return QStringLiteral("label of row %1 reads %2")
                    .arg(row)
                    .arg(rowLabel(row)->text());
        const FontMode mode = is5x10() ? FontMode::Font5x10 : FontMode::Font5x7;
        if (sourceLine() != QString::fromStdString(SourceLineText(p, mode)))
            return "source line " + sourceLine();
        for (int row = 0; row < 11; ++row)
            for (int bit = 4; bit >= 0; --bit) {
                const bool shown = (row < 8 || is5x10()) && uBitWise::TestBit(p[row], bit);
                if (previewDot(1, row, bit) != int(shown))
                    return QStringLiteral("preview dot row %1 bit %2").arg(row).arg(bit);
            }
        return {};
    }
};
