// The frame strip: each button and the duration make one undo step of the screen (here on
// a plain undo stack, as the document will), the strip shows what the project then holds
// (a picture and the duration per frame), selects the frame the edit made, and undo brings
// back the frames as they were.
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

#include "AnimatedPicture.h"
#include "AnimationFixture.h"
#include "FrameStrip.h"

namespace {

// Stands in for the document's undo command. It keeps whole copies of the screen before and after,
// so going either way is a plain assignment, whatever the edit changed.
class ChangeScreen : public QUndoCommand {
public:
    // The old state is read from the project here, so the command must be built while the project
    // still holds it.
    ChangeScreen(core::ScreenProject* project, int screen, core::Screen after, const QString& text,
                 FrameStrip* strip)
        : QUndoCommand(text),
          project_(project),
          screen_(screen),
          before_(project->screens[screen]),
          after_(std::move(after)),
          strip_(strip) {}
    // QUndoStack::push calls this at once, so the first application of an edit happens here too.
    // The strip is refreshed after the assignment because it shows what the project holds.
    void redo() override {
        project_->screens[screen_] = after_;
        strip_->Refresh();
    }
    void undo() override {
        project_->screens[screen_] = before_;
        strip_->Refresh();
    }

private:
    // Neither pointer is owned: the project and the strip must live as long as the command can
    // still be undone or redone.
    core::ScreenProject* project_;
    int screen_;
    core::Screen before_, after_;
    FrameStrip* strip_;
};

}  // namespace

// An edit goes round in a circle: a click makes the strip emit edited with the changed screen, the
// connected lambda pushes a ChangeScreen, and that writes the project and refreshes the strip. The
// tests then read the strip, the project and the stack.
class TestFrameStrip : public QObject {
    Q_OBJECT

    core::ScreenProject project_;
    QUndoStack undo_;
    std::unique_ptr<FrameStrip> strip_;

    template <typename T>
    T* Child(const char* name) {
        T* child = strip_->findChild<T*>(name);
        // Stopping here names the widget that was not found, and lets the callers use the pointer
        // without a check.
        if (!child) qFatal("no %s", name);
        return child;
    }
    QStringList Shown() {
        QStringList texts;
        auto* list = Child<QListWidget>("lstFrames");
        for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
        return texts;
    }
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }

private slots:
    void init() {
        project_ = animationtest::Device16x2();
        undo_.clear();
        strip_ = std::make_unique<FrameStrip>();
        // The lambda has screen 2 built in, so a test that edits another screen must first replace
        // this connection.
        connect(strip_.get(), &FrameStrip::edited, this,
                [this](const core::Screen& after, const QString& what) {
                    undo_.push(new ChangeScreen(&project_, 2, after, what, strip_.get()));
                });
        strip_->SetScreen(&project_, 2);  // "tick": 150 ms, 150 ms
        strip_->show();
    }
    // The commands hold a bare pointer to the strip, so they go before it does.
    void cleanup() {
        undo_.clear();
        strip_.reset();
    }

    void framesShowTheirPictureAndDuration() {
        QCOMPARE(Shown(), (QStringList{"Frame 0: 150 ms", "Frame 1: 150 ms"}));
        auto* list = Child<QListWidget>("lstFrames");
        const core::ScreenPlan plan = core::PlanScreens(project_);
        // Both pictures are brought to one pixel format, since QImage also compares formats. The
        // icon matches the frame at scale 1 only if the list's icon size is no smaller than the
        // picture, as QIcon scales down but not up.
        QCOMPARE(list->item(1)
                     ->icon()
                     .pixmap(list->iconSize())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32),
                 core::RenderFrame(project_, plan, 2, 1, project_.display.backlight, 1)
                     .convertToFormat(QImage::Format_RGB32));
        QCOMPARE(list->accessibleName(), QString("Frames"));
    }

    void eachEditIsAnUndoStep() {
        // With frame 1 current, the copy goes in after it as frame 2 and becomes the current one.
        strip_->SetCurrentFrame(1);
        Click("btnDuplicateFrame");
        QCOMPARE(Shown(), (QStringList{"Frame 0: 150 ms", "Frame 1: 150 ms", "Frame 2: 150 ms"}));
        QCOMPARE(strip_->CurrentFrame(), 2);
        QCOMPARE(undo_.undoText(), QString("Duplicate Frame"));

        auto* duration = Child<QSpinBox>("spnDuration");
        QCOMPARE(duration->value(), 150);
        duration->setValue(40);
        // setValue does not emit editingFinished, which normally comes from the user leaving the
        // box or pressing Enter, so the test sends it.
        emit duration->editingFinished();
        QCOMPARE(Shown().last(), QString("Frame 2: 40 ms"));
        QCOMPARE(project_.screens[2].moreFrames.back().duration, 40);

        // The duration moves with its frame: the 40 ms go from place 2 to place 1, and the
        // selection follows.
        Click("btnFrameLeft");
        QCOMPARE(Shown(), (QStringList{"Frame 0: 150 ms", "Frame 1: 40 ms", "Frame 2: 150 ms"}));
        QCOMPARE(strip_->CurrentFrame(), 1);

        // The new frame goes in after the current frame 1, without any lines, and is then the one
        // that btnRemoveFrame takes away.
        Click("btnAddFrame");
        QCOMPARE(Shown().size(), 4);
        QCOMPARE(core::FrameLines(project_.screens[2], 2), std::vector<std::string>{});
        QCOMPARE(strip_->CurrentFrame(), 2);

        Click("btnRemoveFrame");
        QCOMPARE(Shown(), (QStringList{"Frame 0: 150 ms", "Frame 1: 40 ms", "Frame 2: 150 ms"}));
        // Duplicate, duration, move, add and remove: one step each.
        QCOMPARE(undo_.count(), 5);

        while (undo_.canUndo()) undo_.undo();
        QVERIFY(project_.screens[2] == animationtest::Device16x2().screens[2]);
        QCOMPARE(Shown(), (QStringList{"Frame 0: 150 ms", "Frame 1: 150 ms"}));
    }

    void buttonsOnlyWhereTheyCanAct() {
        strip_->SetCurrentFrame(0);
        QVERIFY(!Child<QPushButton>("btnFrameLeft")->isEnabled());
        QVERIFY(Child<QPushButton>("btnFrameRight")->isEnabled());
        strip_->SetScreen(&project_, 1);  // no frames
        QCOMPARE(Shown(), QStringList{"Frame 0"});
        QVERIFY(!Child<QPushButton>("btnRemoveFrame")->isEnabled());
        QVERIFY(!Child<QPushButton>("btnFrameRight")->isEnabled());
        // A screen without frames has no duration to set.
        QVERIFY(!Child<QSpinBox>("spnDuration")->isEnabled());
        // Emitting the signal by hand gets past the disabled box, so this checks that the strip
        // itself ignores it.
        emit Child<QSpinBox>("spnDuration")->editingFinished();
        QCOMPARE(undo_.count(), 0);
        // A duration left as it is makes no step.
        strip_->SetScreen(&project_, 2);
        emit Child<QSpinBox>("spnDuration")->editingFinished();
        QCOMPARE(undo_.count(), 0);
    }

    void addingToAScreenWithoutFramesMakesAnAnimation() {
        // Left connected, the lambda from init() would also run and write the edited screen 1 over
        // screen 2 as a second undo step.
        disconnect(strip_.get(), &FrameStrip::edited, this, nullptr);
        connect(strip_.get(), &FrameStrip::edited, this,
                [this](const core::Screen& after, const QString& what) {
                    undo_.push(new ChangeScreen(&project_, 1, after, what, strip_.get()));
                });
        strip_->SetScreen(&project_, 1);
        Click("btnAddFrame");
        QVERIFY(core::IsAnimated(project_.screens[1]));
        // One click gives two frames, since what the screen showed becomes frame 0. Both get 250
        // ms, and a single undo removes them together.
        QCOMPARE(Shown(), (QStringList{"Frame 0: 250 ms", "Frame 1: 250 ms"}));
        undo_.undo();
        QVERIFY(!core::IsAnimated(project_.screens[1]));
    }
};

// Widgets need an application object, which this main creates and the APPLESS one does not.
QTEST_MAIN(TestFrameStrip)
#include "test_frame_strip.moc"
