// The four windows come up and go down in their order.
#include <QAction>
#include <QDialog>
#include <QtTest>

#include "Program.h"
#include "TestMain.h"
#include "uAboutBox.h"
#include "uCelvora.h"

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void programCreatesItsWindows() {
        Program program;
        QVERIFY(program.frmPixmora());
        QVERIFY(program.frmAbout());
        QVERIFY(program.frmLoadChar());
        QVERIFY(program.frmTipOfTheDay());
        QCOMPARE(program.frmPixmora()->windowTitle(), QStringLiteral("Celvora"));
    }

    // About and Load Character show nothing of their own until they are opened: they are
    // made then, once, and kept; the Tip of the Day reads its file and key at start.
    void aboutAndLoadCharacterAreMadeWhenFirstOpened() {
        Program program;
        program.frmPixmora()->show();
        QVERIFY(QTest::qWaitForWindowExposed(program.frmPixmora()));
        QCoreApplication::processEvents();
        const auto windows = [] {
            QStringList names;
            for (QWidget* w : QApplication::topLevelWidgets()) names << w->objectName();
            return names;
        };
        QVERIFY(windows().contains("frmTipOfTheDay"));
        QVERIFY(!windows().contains("frmAbout"));
        QVERIFY(!windows().contains("frmLoadChar"));
        for (const char* command : {"mnuHelpAbout", "mnuEditLoadChar"}) {
            for (int use = 0; use < 2; ++use) {
                QTimer::singleShot(0, [] {
                    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        dialog->reject();
                });
                program.frmPixmora()->findChild<QAction*>(command)->trigger();
            }
        }
        QCOMPARE(windows().count("frmAbout"), 1);
        QCOMPARE(windows().count("frmLoadChar"), 1);
        QCOMPARE(program.frmAbout()->objectName(), QStringLiteral("frmAbout"));
    }
};

CELVORA_PROGRAM_TEST_MAIN(SmokeTest)

#include "test_smoke.moc"
