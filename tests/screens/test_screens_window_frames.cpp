// The selected screen's frames in the Screens window, as a user sees them: the strip's
// frames and durations after each edit (one undo step each), the text box editing the
// frame selected, the display showing that frame as `celvora render --frame` draws it, and
// Play running the frames on the display at their time, read from the display's repaints.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "AnimatedPicture.h"
#include "AnimationFixture.h"
#include "AnimationPlayer.h"
#include "FrameStrip.h"
#include "ScreensHarness.h"
#include "TestMain.h"

namespace {

// "busy" of the fixture cut to three frames: 100 ms of "a", 200 ms of "b", 300 ms of "c".
core::ScreenProject ThreeFrames() {
    core::ScreenProject p = animationtest::Device16x2();
    core::Screen& s = p.screens[0];
    s.lines = {"a"};
    s.duration = 100;
    s.moreFrames = {animationtest::Frame(200, {"b"}), animationtest::Frame(300, {"c"})};
    return p;
}

template <typename T>
T* Child(QWidget* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no %s", name);
    return child;
}

// Records, at each repaint of the display, the frame whose picture it shows (-1: none).
class RepaintLog : public QObject {
public:
    RepaintLog(DisplayView* view, std::vector<QImage> frames)
        : view_(view), frames_(std::move(frames)) {
        view->installEventFilter(this);
        clock.start();
    }
    struct Paint {
        qint64 at;
        int frame;
    };
    std::vector<Paint> paints;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const auto at = std::find(frames_.begin(), frames_.end(), view_->Picture());
            paints.push_back(
                {clock.elapsed(), at == frames_.end() ? -1 : int(at - frames_.begin())});
        }
        return false;
    }

private:
    DisplayView* view_;
    std::vector<QImage> frames_;
};

}  // namespace

class ScreensWindowFramesTest : public QObject {
    Q_OBJECT

    // What the strip shows, a row a frame.
    static QStringList strip(TfrmScreens* win) {
        return ScreensHarness::rows(Child<QListWidget>(win->frameStrip, "lstFrames"));
    }
    static QImage frame(const ScreensHarness& h, int k) {
        const ScreensDocument* p = h.project();
        return core::RenderFrame(p->Project(), p->Plan(), p->SelectedScreen(), k,
                                 p->Project().display.backlight, h.win()->imgDisplay->Scale());
    }
    // The frame selected, as the strip, the text box and the display show it.
    static void shows(const ScreensHarness& h, int k, const QString& text) {
        TfrmScreens* win = h.win();
        QCOMPARE(Child<QListWidget>(win->frameStrip, "lstFrames")->currentRow(), k);
        QCOMPARE(win->edtScreenText->toPlainText(), text);
        QCOMPARE(win->imgDisplay->Picture(), frame(h, k));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // From frame 1 of three selected, each edit of the strip: what it then shows, the frame
    // it selects, one step of that name; undo brings back the frames and the selection.
    void eachEditIsOneStep_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("frames");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("step");
        const auto rows = [](std::initializer_list<int> durations) {
            QStringList list;
            for (int d : durations)
                list << QStringLiteral("Frame %1: %2 ms").arg(list.size()).arg(d);
            return list;
        };
        QTest::newRow("add") << "btnAddFrame" << rows({100, 200, 200, 300}) << 2 << ""
                             << "Add Frame";
        QTest::newRow("duplicate") << "btnDuplicateFrame" << rows({100, 200, 200, 300}) << 2 << "b"
                                   << "Duplicate Frame";
        QTest::newRow("remove") << "btnRemoveFrame" << rows({100, 300}) << 0 << "a"
                                << "Remove Frame";
        QTest::newRow("move left") << "btnFrameLeft" << rows({200, 100, 300}) << 0 << "b"
                                   << "Move Frame";
        QTest::newRow("move right") << "btnFrameRight" << rows({100, 300, 200}) << 2 << "b"
                                    << "Move Frame";
        QTest::newRow("duration") << "spnDuration" << rows({100, 40, 300}) << 1 << "b"
                                  << "Frame Duration";
    }
    void eachEditIsOneStep() {
        QFETCH(QString, control);
        QFETCH(QStringList, frames);
        QFETCH(int, selected);
        QFETCH(QString, text);
        QFETCH(QString, step);
        ScreensHarness h;
        TfrmScreens* win = h.openWith(ThreeFrames());
        QCOMPARE(strip(win),
                 QStringList({"Frame 0: 100 ms", "Frame 1: 200 ms", "Frame 2: 300 ms"}));
        auto* list = Child<QListWidget>(win->frameStrip, "lstFrames");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        shows(h, 1, QStringLiteral("b"));
        QVERIFY(!h.project()->History()->canUndo());  // a selection is no step

        if (control == QLatin1String("spnDuration")) {
            auto* duration = Child<QSpinBox>(win->frameStrip, "spnDuration");
            QCOMPARE(duration->value(), 200);
            duration->setFocus();
            duration->selectAll();
            QTest::keyClicks(duration, QStringLiteral("40"));
            QTest::keyClick(duration, Qt::Key_Return);
        } else {
            h.click(Child<QPushButton>(win->frameStrip, qPrintable(control)));
        }
        QCOMPARE(strip(win), frames);
        shows(h, selected, text);
        QCOMPARE(h.project()->History()->count(), 1);
        QCOMPARE(h.project()->History()->undoText(), step);
        QVERIFY(h.modified());

        h.trigger("mnuEditUndo");
        QCOMPARE(h.project()->Project(), ThreeFrames());
        QCOMPARE(strip(win),
                 QStringList({"Frame 0: 100 ms", "Frame 1: 200 ms", "Frame 2: 300 ms"}));
        shows(h, 1, QStringLiteral("b"));
        QVERIFY(!h.modified());
    }

    // A screen without frames is frame 0; a frame added makes it an animation. Typing edits
    // the frame selected alone, and undo takes the typing back frame by frame.
    void typingEditsTheSelectedFrame() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(animationtest::Device16x2());
        win->lstScreens->setCurrentRow(1);
        QCOMPARE(strip(win), QStringList{"Frame 0"});
        QVERIFY(!Child<QPushButton>(win->player, "btnPlay")->isEnabled());
        QCOMPARE(Child<QLabel>(win->player, "lblFrame")->text(), QStringLiteral("No frames"));
        h.click(Child<QPushButton>(win->frameStrip, "btnAddFrame"));
        QCOMPARE(strip(win), QStringList({"Frame 0: 250 ms", "Frame 1: 250 ms"}));
        shows(h, 1, QString());
        QVERIFY(Child<QPushButton>(win->player, "btnPlay")->isEnabled());
        QCOMPARE(Child<QLabel>(win->player, "lblFrame")->text(),
                 QStringLiteral("Frame 1 of 0 to 1"));

        win->edtScreenText->setFocus();
        ScreensHarness::type(win->edtScreenText, QStringLiteral("{plug}ok"));
        const core::Screen& still = h.project()->Project().screens[1];
        QCOMPARE(core::FrameLines(still, 1), std::vector<std::string>{"{plug}ok"});
        QCOMPARE(core::FrameLines(still, 0), animationtest::Device16x2().screens[1].lines);
        shows(h, 1, QStringLiteral("{plug}ok"));
        QVERIFY(!win->lblProblems->isVisible());

        auto* list = Child<QListWidget>(win->frameStrip, "lstFrames");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        shows(h, 0, QStringLiteral("{spin} {battery}\n{plug}"));
        QCOMPARE(h.project()->History()->count(), 2);  // the frame added, the typing
        h.trigger("mnuEditUndo");
        QCOMPARE(core::FrameLines(h.project()->Project().screens[1], 1),
                 std::vector<std::string>{});
        h.trigger("mnuEditUndo");
        QCOMPARE(h.project()->Project(), animationtest::Device16x2());
        QCOMPARE(strip(win), QStringList{"Frame 0"});
        QCOMPARE(win->edtScreenText->toPlainText(), QStringLiteral("{spin} {battery}\n{plug}"));
    }

    // Play shows every frame on the display in order, none before its time; Stop holds the
    // frame on show, which the strip and the text box then select.
    void playRunsTheFramesAtTheirTime() {
        ScreensHarness h;
        TfrmScreens* win = h.openWith(ThreeFrames());
        QVERIFY(QTest::qWaitForWindowExposed(win));
        std::vector<QImage> pictures;
        for (int k = 0; k < 3; ++k) pictures.push_back(frame(h, k));
        QCOMPARE(win->imgDisplay->Picture(), pictures[0]);
        QCoreApplication::processEvents();
        RepaintLog log(win->imgDisplay, pictures);
        auto* play = Child<QPushButton>(win->player, "btnPlay");
        QCOMPARE(play->accessibleName(), QStringLiteral("Play"));
        h.click(play);
        QCOMPARE(play->text(), QStringLiteral("Stop"));
        QCOMPARE(play->accessibleName(), QStringLiteral("Stop"));
        QTest::qWait(900);  // a loop (600 ms) and a half
        h.click(play);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        QVERIFY(!win->player->IsPlaying());

        std::vector<RepaintLog::Paint> changes;
        for (const RepaintLog::Paint& p : log.paints) {
            QVERIFY2(p.frame >= 0, "the display showed something that is no frame");
            if (changes.empty() ? p.frame != 0 : p.frame != changes.back().frame)
                changes.push_back(p);
        }
        QVERIFY2(changes.size() >= 3, "fewer changes of frame than a loop");
        const int durations[] = {100, 200, 300};
        long long due = 0, latest = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const int k = int((i + 1) % 3);
            due += durations[(k + 2) % 3];
            QCOMPARE(changes[i].frame, k);
            QVERIFY2(changes[i].at >= due - 2,
                     qPrintable(QStringLiteral("frame %1 at %2 ms, due at %3")
                                    .arg(k)
                                    .arg(changes[i].at)
                                    .arg(due)));
            latest = std::max(latest, changes[i].at - due);
        }
        QVERIFY2(latest < 100, qPrintable(QStringLiteral("a frame came %1 ms late").arg(latest)));

        const int held = changes.back().frame;
        QCOMPARE(Child<QLabel>(win->player, "lblFrame")->text(),
                 QStringLiteral("Frame %1 of 0 to 2").arg(held));
        shows(h, held, QString(QChar('a' + held)));
        QVERIFY(!h.project()->History()->canUndo());
    }

    // Beside the strip, each frame's bytes and time on the chosen bus; a frame the bus
    // cannot send in its duration says so, with the rate it reaches.
    void aFrameTooShortForTheBusIsMarked() {
        core::ScreenProject p = animationtest::Device16x2();
        p.screens[0].moreFrames[0].duration = 1;
        ScreensHarness h;
        TfrmScreens* win = h.openWith(p);
        auto* bus = Child<QComboBox>(win->player, "cboBus");
        auto* timing = Child<QListWidget>(win->player, "lstTiming");
        bus->setCurrentText(QStringLiteral("Arduino LiquidCrystal, 4-bit"));
        QCOMPARE(timing->count(), 6);
        QVERIFY2(timing->item(1)->text().contains(QStringLiteral("too slow: the bus reaches")),
                 qPrintable(timing->item(1)->text()));
        QVERIFY2(!timing->item(0)->text().contains(QStringLiteral("too slow")),
                 qPrintable(timing->item(0)->text()));
        // The timing follows an edit: the frame given time enough is no longer marked.
        auto* list = Child<QListWidget>(win->frameStrip, "lstFrames");
        list->setCurrentRow(1);
        auto* duration = Child<QSpinBox>(win->frameStrip, "spnDuration");
        duration->setFocus();
        duration->selectAll();
        QTest::keyClicks(duration, QStringLiteral("500"));
        QTest::keyClick(duration, Qt::Key_Return);
        QVERIFY2(!timing->item(1)->text().contains(QStringLiteral("too slow")),
                 qPrintable(timing->item(1)->text()));
        QVERIFY(!bus->accessibleName().isEmpty() && !timing->accessibleName().isEmpty());
    }
};

CELVORA_PROGRAM_TEST_MAIN(ScreensWindowFramesTest)
#include "test_screens_window_frames.moc"
