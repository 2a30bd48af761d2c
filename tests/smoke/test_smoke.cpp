// The four windows come up and go down in their order.
#include <QtTest>

#include "Program.h"
#include "TestMain.h"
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
};

CELVORA_PROGRAM_TEST_MAIN(SmokeTest)

#include "test_smoke.moc"
