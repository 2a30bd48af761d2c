// The animation player: Play shows every frame in order at its time, as the display's
// repaints show it, each as `celvora render --frame` draws it (through the same routine);
// Stop holds the frame; the counter and the bus's timing list say what the user sees; a
// screen without frames offers nothing to play.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "AnimatedPicture.h"
#include "AnimationClock.h"
#include "AnimationFixture.h"
#include "AnimationPlayer.h"
#include "DisplayView.h"

namespace {

// Records the time of each repaint of the display and the frame it showed then.
class RepaintLog : public QObject {
public:
    // The clock starts here, before Play is clicked, so the times logged include the short wait
    // until the click. The log must not outlive the player it points to.
    RepaintLog(AnimationPlayer* player) : player_(player) {
        player->View()->installEventFilter(this);
        clock.start();
    }
    // The time in milliseconds since the log was made, and the frame the player gave when the
    // paint event arrived.
    struct Paint {
        qint64 at;
        int frame;
    };
    std::vector<Paint> paints;
    QElapsedTimer clock;

protected:
    // Runs before the view handles the event. Returning false lets the event go on, so the display
    // still paints itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) paints.push_back({clock.elapsed(), player_->Frame()});
        return false;
    }

private:
    AnimationPlayer* player_;
};

}  // namespace

// The project is shared by the tests, which only read it; the one that edits takes a copy.
class TestAnimationPlayer : public QObject {
    Q_OBJECT

    core::ScreenProject project_ = animationtest::Device16x2();

    template <typename T>
    static T* Child(const AnimationPlayer& p, const char* name) {
        // Widgets are found by object name. A missing one ends the whole program with its name, as
        // a test check cannot be used in a function that returns a value.
        T* child = p.findChild<T*>(name);
        if (!child) qFatal("no %s", name);
        return child;
    }

private slots:
    void framesPlayInOrderAtTheirTime() {
        AnimationPlayer player;
        player.resize(500, 300);
        player.SetScreen(&project_, 0);
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        // Handles the events still waiting from the opening of the window, so that its first
        // paints do not enter the log.
        QCoreApplication::processEvents();
        RepaintLog log(&player);
        auto* play = Child<QPushButton>(player, "btnPlay");
        QCOMPARE(play->text(), QString("Play"));
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(play->text(), QString("Stop"));
        QCOMPARE(play->accessibleName(), QString("Stop"));
        const std::vector<int> durations = core::FrameDurations(project_.screens[0]);
        int loop = 0;
        for (int d : durations) loop += d;
        // Half a loop more than needed leaves room for late timers while still asking for one full
        // round of changes.
        QTest::qWait(loop + loop / 2);
        QTest::mouseClick(play, Qt::LeftButton);
        QVERIFY(!player.IsPlaying());
        QCOMPARE(play->text(), QString("Play"));

        // The repaints at each change of frame: in order, none before its time.
        std::vector<RepaintLog::Paint> changes;
        // The view may repaint without a change of frame, so repeats are dropped, and so is frame
        // 0 before the first change. Paints of frames 0, 0, 1, 1, 2 leave the changes 1, 2.
        for (const RepaintLog::Paint& p : log.paints)
            if (changes.empty() ? p.frame != 0 : p.frame != changes.back().frame)
                changes.push_back(p);
        QVERIFY2(changes.size() >= durations.size(), "fewer frames than a loop and a half");
        long long due = 0;
        qint64 latest = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // The first change is to frame 1, as frame 0 was there at the start. With six frames,
            // change 5 is frame 0 again.
            const int k = int((i + 1) % durations.size());
            // Adds the duration of the frame before k. The size is added before 1 is taken off,
            // because the sum is unsigned and would wrap at k = 0; with six frames that gives
            // index 5.
            due += durations[(k + durations.size() - 1) % durations.size()];
            QCOMPARE(changes[i].frame, k);
            QVERIFY2(
                changes[i].at >= due - 2,
                qPrintable(
                    QString("frame %1 at %2 ms, due at %3").arg(k).arg(changes[i].at).arg(due)));
            // Lateness is gathered here and judged once after the loop, so that a wrong order or
            // an early frame is reported first.
            latest = std::max(latest, changes[i].at - due);
        }
        // A loaded machine delays timers; the clock keeps the delays from adding up.
        QVERIFY2(latest < 100, qPrintable(QString("a frame came %1 ms late").arg(latest)));
    }

    void eachFrameIsTheRenderedFrame() {
        AnimationPlayer player;
        player.resize(400, 300);
        player.SetScreen(&project_, 0);
        const core::ScreenPlan plan = core::PlanScreens(project_);
        auto* counter = Child<QLabel>(player, "lblFrame");
        // Numbers past the last frame wrap: with six frames, 7 shows frame 1, and the counter
        // names the wrapped number.
        for (int k : {0, 3, 5, 7}) {
            player.ShowFrame(k);
            QCOMPARE(player.Frame(), k % 6);
            QCOMPARE(counter->text(), QString("Frame %1 of 0 to 5").arg(k % 6));
            // The expected picture is drawn at the view's own scale, since the view's size and not
            // the test decides it.
            QCOMPARE(player.View()->Picture(),
                     core::RenderFrame(project_, plan, 0, k % 6, project_.display.backlight,
                                       player.View()->Scale()));
        }
    }

    void timingFollowsTheBus() {
        AnimationPlayer player;
        player.SetScreen(&project_, 0);
        auto* bus = Child<QComboBox>(player, "cboBus");
        auto* list = Child<QListWidget>(player, "lstTiming");
        const auto frames = core::ScreenTiming(project_, core::PlanScreens(project_), 0);
        // The combo box must list the buses in the order of kLcdBuses, as its index picks the bus
        // whose lines are expected.
        for (int b = 0; b < bus->count(); ++b) {
            bus->setCurrentIndex(b);
            const auto expected = core::BusTimingLines(frames, core::kLcdBuses[b]);
            // Comparing the counts first keeps expected[row] in range below.
            QCOMPARE(list->count(), int(expected.size()));
            for (int row = 0; row < list->count(); ++row)
                QCOMPARE(list->item(row)->text(), QString::fromStdString(expected[row]));
        }
        QCOMPARE(bus->itemText(0), QString("Arduino LiquidCrystal, 4-bit"));
        QVERIFY(!bus->accessibleName().isEmpty() && !list->accessibleName().isEmpty());
    }

    void aScreenWithoutFramesHasNothingToPlay() {
        AnimationPlayer player;
        player.SetScreen(&project_, 1);
        auto* play = Child<QPushButton>(player, "btnPlay");
        QVERIFY(!play->isEnabled());
        QCOMPARE(Child<QLabel>(player, "lblFrame")->text(), QString("No frames"));
        QCOMPARE(Child<QListWidget>(player, "lstTiming")->count(), 0);
        // Called directly, as the disabled button would stop a click; the player itself has to
        // refuse.
        player.Play();
        QVERIFY(!player.IsPlaying());
        // A null screen must be accepted too, and leave the button disabled.
        player.SetScreen(nullptr, 0);
        QVERIFY(!play->isEnabled());
    }

    // An edit that takes the frames away while playing stops the player.
    void refreshAfterAnEdit() {
        // The player keeps a pointer to this copy and sees the edits through it when refreshed. It
        // is declared before the player so that it lives longer.
        core::ScreenProject project = project_;
        AnimationPlayer player;
        player.SetScreen(&project, 0);
        player.ShowFrame(5);
        player.Play();
        QVERIFY(player.IsPlaying());
        // Two further frames and the first make three, so frame 5 becomes 5 % 3 = 2. No events are
        // handled between Play and the check, so no timer can move the frame on.
        project.screens[0].moreFrames.resize(2);
        player.Refresh();
        QCOMPARE(player.Frame(), 5 % 3);
        // Both the further frames and the first one's duration must go before the screen counts as
        // having no frames.
        project.screens[0].moreFrames.clear();
        project.screens[0].duration.reset();
        player.Refresh();
        QVERIFY(!player.IsPlaying());
        QCOMPARE(player.Frame(), 0);
    }
};

QTEST_MAIN(TestAnimationPlayer)
#include "test_animation_player.moc"
