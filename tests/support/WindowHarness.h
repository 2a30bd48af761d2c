#pragma once
// One run of the program's four windows, built for real through Program, with scripted
// prompts, a captured error box and a scratch folder that is the working directory while
// the harness lives; and readers of what the user sees in the main window: cells, row
// labels, source line, status panels and the preview picture.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "ErrorCapture.h"
#include "Image.h"
#include "LcdColours.h"
#include "LcdGeometry.h"
#include "PatternArt.h"
#include "Program.h"
#include "Registry.h"
#include "ScriptedPrompts.h"
#include "SettingsKeys.h"
#include "Shape.h"
#include "SourceText.h"
#include "UpDown.h"
#include "uBitWise.h"
#include "uCelvora.h"
#include "uLoadChar.h"

Q_DECLARE_METATYPE(TCharPattern)

inline QRgb LcdRgb(std::uint32_t c) {
    return qRgb(ColourRed(c), ColourGreen(c), ColourBlue(c));
}

// Runs before the windows are built: errors are captured instead of shown in a modal box,
// and the Tip of the Day stays closed unless a test asks otherwise.
struct HarnessPrelude {
    explicit HarnessPrelude(bool quietTips) {
        if (!quietTips) return;
        platform::TRegistry registry;
        if (!registry.OpenKey(settings::kTipsKey, true)) qFatal("cannot create the Tips key");
        registry.WriteInteger(settings::kShowOnStartup, 0);
        // The dialog reads the rest of its key when it finds its tips file.
        const std::pair<const QString&, int> rest[] = {
            {settings::kCurrentTip, 0}, {settings::kTop, 428}, {settings::kLeft, 575}};
        for (const auto& [name, value] : rest)
            if (!registry.ValueExists(name)) registry.WriteInteger(name, value);
    }
    ErrorCapture errors;
};

class WindowHarness : public HarnessPrelude {
public:
    // quietTips false: the Tips key is left as the test stored it.
    explicit WindowHarness(bool quietTips = true)
        : HarnessPrelude(quietTips), startDir_(QDir::currentPath()) {
        QDir::setCurrent(dir.path());
    }
    ~WindowHarness() { QDir::setCurrent(startDir_); }

private:
    QString startDir_;

public:
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    Program program;
    TfrmPixmora* w = program.frmPixmora();

    QString path(const QString& name) const { return dir.filePath(name); }
    QString makeFolder(const QString& name) const {
        QDir(dir.path()).mkpath(name);
        return dir.filePath(name);
    }

    template <typename T = QWidget>
    T* find(const char* name) const {
        T* child = w->findChild<T*>(QLatin1String(name));
        if (!child) qFatal("no component %s", name);
        return child;
    }
    void trigger(const char* action) const { find<QAction>(action)->trigger(); }

    platform::TShape* cell(int tag) const {
        return find<platform::TShape>(("Shape" + QByteArray::number(tag + 1)).constData());
    }
    void clickCell(int tag, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(cell(tag), button);
    }
    QLabel* rowLabel(int row) const {
        return find<QLabel>(("lblLine" + QByteArray::number(row + 1)).constData());
    }
    QString sourceLine() const { return find<QLineEdit>("edtSourceLine")->text(); }
    QString panel(int i) const {
        return find<QLabel>(("StatusPanel" + QByteArray::number(i)).constData())->text();
    }
    QString name() const { return panel(0); }
    QString mark() const { return panel(1); }
    bool modified() const { return mark() == QLatin1String("Modified"); }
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
    CharDocument* doc() const { return w->Document(); }
    const TCharPattern& pattern() const { return doc()->Pattern(); }
    // Puts a character in without an edit, as a file would: unmodified, with a fresh history.
    void load(const TCharPattern& p) const { doc()->Load(p, doc()->Mode(), doc()->FilePath()); }
    void setMode5x10(bool on) const {
        find<QRadioButton>(on ? "rbFont5x10" : "rbFontNorm")->setChecked(true);
    }

    const QImage& preview() const { return w->imgPreviewScreen->Picture(); }
    // 1 lit, 0 unlit, -1 when the dot's four pixels are neither all one colour nor the other.
    int previewDot(int slot, int row, int bit) const {
        const LcdRect dot = PreviewDot(slot, row, bit);
        int lit = 0, unlit = 0;
        for (int y = dot.top; y < dot.bottom; ++y)
            for (int x = dot.left; x < dot.right; ++x) {
                const QRgb px = preview().pixel(x, y) & 0xFFFFFF;
                lit += px == (LcdRgb(clLcdPixelOn) & 0xFFFFFF);
                unlit += px == (LcdRgb(clLcdPixelOff) & 0xFFFFFF);
            }
        return lit == 4 ? 1 : unlit == 4 ? 0 : -1;
    }

    // Empty when cells, labels, source line and preview slot 1 all show p; otherwise
    // the first thing that does not.
    QString disagreementWith(const TCharPattern& p) const {
        if (pattern() != p) return "pattern " + ArtText(pattern()) + " expected " + ArtText(p);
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

    // Runs a command that may show the Load Character dialog; `act` runs on the dialog
    // once it is up. Returns whether the dialog was shown.
    bool withLoadChar(const std::function<void()>& command,
                      const std::function<void(TfrmLoadChar&)>& act) const {
        bool shown = false;
        QTimer::singleShot(0, qApp, [&] {
            auto* dialog = qobject_cast<TfrmLoadChar*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shown = true;
            act(*dialog);
        });
        command();
        QCoreApplication::processEvents();  // lets the check run when no dialog came up
        return shown;
    }
    bool loadChar(const std::function<void(TfrmLoadChar&)>& act) const {
        return withLoadChar([this] { trigger("mnuEditLoadChar"); }, act);
    }
    static void pickCode(TfrmLoadChar& dialog, int code) {
        (code >= 160 ? dialog.rbExtendedSet : dialog.rbStandardSet)->click();
        while (dialog.updnChar->Position() != code)
            dialog.updnChar->Step(platform::UDBtnType::btNext);
    }
    static void pressOk(TfrmLoadChar& dialog) { QTest::mouseClick(dialog.btnOK, Qt::LeftButton); }
    static void pressCancel(TfrmLoadChar& dialog) {
        QTest::mouseClick(dialog.btnCancel, Qt::LeftButton);
    }

    // Save As, with the dialog answering fullPath.
    void saveAs(const QString& fullPath) {
        prompts.fileAnswers.push_back(fullPath);
        trigger("mnuFileSaveAs");
    }
};

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray patternBytes(const TCharPattern& p) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), static_cast<qsizetype>(p.size()));
}
