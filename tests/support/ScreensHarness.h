#pragma once
// The program's windows (WindowHarness) with the Screens window opened from the Edit menu,
// and readers of what it shows.
#include <QListWidget>
#include <QPlainTextEdit>

#include "DisplayView.h"
#include "DocumentManager.h"
#include "ScreenPicture.h"
#include "ScreensDocument.h"
#include "WindowHarness.h"
#include "uScreens.h"

class ScreensHarness : public WindowHarness {
public:
    using WindowHarness::WindowHarness;

    TfrmScreens* open() {
        trigger("mnuEditScreens");
        return win();
    }
    // Opened, holding project as if read from a file at path (empty: untitled), unmodified.
    TfrmScreens* openWith(const core::ScreenProject& project, const QString& path = QString()) {
        open();
        if (!this->project()) qFatal("the Screens window did not open");
        this->project()->Load(project, path);
        return win();
    }
    TfrmScreens* win() const { return w->ScreensWindow(); }
    // The project while its window is open (registered with the document owner), else nothing.
    ScreensDocument* project() const {
        return static_cast<ScreensDocument*>(w->Documents()->Find(ScreensDocument::kKind));
    }
    // The status bar's name whole: a long one is shortened in the panel and read from its hint.
    QString fullName() const {
        const QString hint = w->StatusPanels[0]->toolTip();
        return hint.isEmpty() ? name() : hint;
    }
    static QStringList rows(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    QStringList screenRows() const { return rows(win()->lstScreens); }
    QStringList glyphRows() const { return rows(win()->lstGlyphs); }
    void click(QWidget* button) const { QTest::mouseClick(button, Qt::LeftButton); }
    // Typed key by key, as a keyboard that has every character types it.
    static void type(QWidget* widget, const QString& text) {
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClicks(widget, QString(ch));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
    // Typed into a line edit and confirmed with Enter.
    void enter(QLineEdit* edit, const QString& text) const {
        edit->setFocus();
        edit->selectAll();
        type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QImage display() const {
        return win()->imgDisplay->Picture().convertToFormat(QImage::Format_RGB32);
    }
    // The selected screen as `celvora render` draws it, at the window's scale.
    QImage expectedDisplay() const {
        const ScreensDocument* p = project();
        return core::RenderScreen(p->Project(), p->Plan(), p->SelectedScreen(),
                                  p->Project().display.backlight, win()->imgDisplay->Scale())
            .convertToFormat(QImage::Format_RGB32);
    }
};
