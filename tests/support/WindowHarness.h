#pragma once
// The program's windows with scripted prompts, a captured error box and a scratch folder
// that is also the working directory; reads back what the user sees.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "ErrorCapture.h"
#include "Program.h"
#include "Registry.h"
#include "ScriptedPrompts.h"
#include "Shape.h"
#include "UpDown.h"
#include "uCelvora.h"
#include "uLoadChar.h"

// No Tip of the Day opens by itself while a test shows the main window.
inline QString TipsOffAtStartUp() {
    platform::TRegistry registry;
    if (!registry.OpenKey(QStringLiteral("Software\\VarnelloInc\\Pixmora\\Tips"), true))
        qFatal("cannot create the Tips key");
    registry.WriteInteger(QStringLiteral("Show On Startup"), 0);
    return QDir::currentPath();
}

class WindowHarness {
public:
    WindowHarness() : startDir_(TipsOffAtStartUp()), w(program.frmPixmora()) {
        QDir::setCurrent(dir.path());
        errors.shown.clear();  // start-up's own reports (settings, tips) are not under test
    }
    ~WindowHarness() { QDir::setCurrent(startDir_); }

private:
    QString startDir_;

public:
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    ErrorCapture errors;
    Program program;
    TfrmPixmora* w;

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

    QString name() const { return find<QLabel>("StatusPanel0")->text(); }
    QString mark() const { return find<QLabel>("StatusPanel1")->text(); }
    // Save's menu item and tool button always agree; this is their common state.
    bool saveEnabled() const {
        const bool item = find<QAction>("mnuFileSave")->isEnabled();
        const bool button = find<QToolButton>("tbSave")->isEnabled();
        if (item != button) qFatal("mnuFileSave and tbSave disagree");
        return item;
    }
    QString sourceLine() const { return find<QLineEdit>("edtSourceLine")->text(); }
    QString rowLabel(int row) const {
        return find<QLabel>(QByteArray("lblLine" + QByteArray::number(row + 1)).constData())
            ->text();
    }
    bool is5x10() const { return find<QRadioButton>("rbFont5x10")->isChecked(); }

    void clickCell(int tag, Qt::MouseButton button = Qt::LeftButton) const {
        auto* cell =
            find<platform::TShape>(QByteArray("Shape" + QByteArray::number(tag + 1)).constData());
        QTest::mouseClick(cell, button);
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
