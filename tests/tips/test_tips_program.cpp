// The Tip of the Day inside the whole program: the Help menu, the start-up trigger and
// the settings stored when the program ends.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "ErrorCapture.h"
#include "Program.h"
#include "TestMain.h"
#include "TipsFixture.h"
#include "uCelvora.h"

using namespace tipsfixture;

namespace {

void triggerTipOfTheDay(Program& program) {
    program.frmPixmora()->findChild<QAction*>(QStringLiteral("mnuHelpTOD"))->trigger();
}

}  // namespace

class TipsProgramTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        resetRegistry();
        writeTipsFile(threeTips());
    }

    void helpMenuShowsTheDialogAndAgainOnlyRaisesIt() {
        storeTips({0, 0, 428, 575});
        ErrorCapture errors;
        {
            Program program;
            TfrmTipOfTheDay* tips = program.frmTipOfTheDay();
            QVERIFY(!tips->isVisible());
            triggerTipOfTheDay(program);
            QVERIFY(tips->isVisible());
            QCOMPARE(counter(*tips), QStringLiteral("Tip 1 of 3"));
            QTest::mouseClick(tips->findChild<QPushButton*>("btnNextTip"), Qt::LeftButton);
            triggerTipOfTheDay(program);
            QCOMPARE(counter(*tips), QStringLiteral("Tip 2 of 3"));

            tips->close();
            triggerTipOfTheDay(program);
            QCOMPARE(counter(*tips), QStringLiteral("Tip 3 of 3"));
        }
        QCOMPARE(storedValue("Current Tip"), 2);
        QCOMPARE(errors.shown, QStringList{});
    }

    void startUpShowsTheStoredTipAndTheEndKeepsIt() {
        storeTips({1, 1, 428, 575});
        ErrorCapture errors;
        {
            Program program;
            program.frmPixmora()->show();
            QVERIFY(QTest::qWaitForWindowExposed(program.frmPixmora()));
            TfrmTipOfTheDay* tips = program.frmTipOfTheDay();
            QTRY_VERIFY(tips->isVisible());
            QCOMPARE(counter(*tips), QStringLiteral("Tip 2 of 3"));
            program.frmPixmora()->close();  // nothing unsaved: no question
            QCOMPARE(counter(*tips), QStringLiteral("Tip 2 of 3"));
        }
        // Ended while open: no step, the tip on show comes first next time.
        QCOMPARE(storedValue("Current Tip"), 1);
        QCOMPARE(storedValue("Show On Startup"), 1);
        QCOMPARE(errors.shown, QStringList{});
    }

    // The key is read at the first paint, not at every paint: a value that appears later
    // (another copy of the program ending) opens nothing in this run.
    void laterPaintsDoNotReadTheTipsKeyAgain() {
        storeTips({0, 0, 428, 575});
        ErrorCapture errors;
        Program program;
        QWidget* surface = program.frmPixmora()->centralWidget();
        program.frmPixmora()->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.frmPixmora()));
        surface->repaint();
        QCoreApplication::processEvents();  // the check that follows a paint
        storeTips({1, 0, 428, 575});
        for (int i = 0; i < 3; ++i) {
            surface->repaint();
            QCoreApplication::processEvents();
        }
        QVERIFY(!program.frmTipOfTheDay()->isVisible());
        QCOMPARE(errors.shown, QStringList{});
    }
};

CELVORA_PROGRAM_TEST_MAIN(TipsProgramTest)

#include "test_tips_program.moc"
