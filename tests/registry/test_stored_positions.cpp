// Stored window positions and values as a second monitor, a killed run or a hand edit
// leave them: a position out of reach on every screen is no position, the Character Set
// window's missing or mistyped values are its defaults, and the program never leaves a
// Main key whose position cannot be read.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScreen>

#include "RomChoice.h"
#include "SetHarness.h"
#include "SettingsKeys.h"
#include "TestMain.h"

namespace {

void store(const QString& key, const QString& name, const QVariant& value) {
    platform::TRegistry registry;
    QVERIFY(registry.OpenKey(key, true));
    registry.DeleteValue(name);
    if (value.typeId() == QMetaType::Int)
        registry.WriteInteger(name, value.toInt());
    else if (value.typeId() == QMetaType::QString)
        registry.WriteString(name, value.toString());
}

void removeSettings() {
    const QString path = platform::RegistryStore::DefaultPath();
    QVERIFY(!QFile::exists(path) || QFile::remove(path));
}

std::optional<std::int32_t> stored(const QString& key, const QString& name) {
    platform::TRegistry registry;
    if (!registry.OpenKey(key, false) || !registry.ValueExists(name)) return std::nullopt;
    return registry.ReadInteger(name);
}

// The README's example of a Main key, as a settings file, exactly as it stands there.
QByteArray readmeMainKey() {
    QFile readme(qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/README.md");
    if (!readme.open(QIODevice::ReadOnly)) qFatal("no README");
    const QByteArray text = readme.readAll();
    const qsizetype start = text.indexOf("```reg\n");
    if (start < 0) qFatal("no settings example in the README");
    return text.mid(start + 7, text.indexOf("```", start + 7) - start - 7);
}

// Where the system puts a window of the program that has no stored position.
QPoint systemPosition() {
    removeSettings();
    WindowHarness h;
    return h.w->pos();
}

void addPositionRows() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("on the screen") << 150 << 260 << true;
    QTest::newRow("partly off the right edge") << 150 << 700 << true;
    QTest::newRow("far left and up") << -99999 << -99999 << false;
    QTest::newRow("far right and down") << 5000 << 5000 << false;
    QTest::newRow("left of every screen") << 100 << -99999 << false;
    QTest::newRow("below every screen") << 5000 << 100 << false;
    QTest::newRow("title bar above the screen") << -300 << 100 << false;
}

}  // namespace

class StoredPositionsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        removeSettings();
        RomChoice::Current().Load();
    }
    void cleanupTestCase() { removeSettings(); }

    void mainWindowPositionOutOfReachIsNoPosition_data() { addPositionRows(); }
    void mainWindowPositionOutOfReachIsNoPosition() {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(bool, reachable);
        const QPoint system = systemPosition();
        store(settings::kMainKey, settings::kTop, top);
        store(settings::kMainKey, settings::kLeft, left);
        WindowHarness h;
        QCOMPARE(h.w->pos(), reachable ? QPoint(left, top) : system);
        QVERIFY(h.show());
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
        const QPoint at = h.w->pos();
        QVERIFY(h.w->close());
        // The position of the window as it was, not the stored one, goes back in.
        QCOMPARE(stored(settings::kMainKey, settings::kTop), at.y());
        QCOMPARE(stored(settings::kMainKey, settings::kLeft), at.x());
    }

    void characterSetPositionOutOfReachIsNoPosition_data() { addPositionRows(); }
    void characterSetPositionOutOfReachIsNoPosition() {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(bool, reachable);
        store(settings::kCharSetKey, settings::kTop, top);
        store(settings::kCharSetKey, settings::kLeft, left);
        SetHarness h;
        QVERIFY(h.show());
        h.open();
        QVERIFY(h.win());
        if (reachable)
            QCOMPARE(h.win()->pos(), QPoint(left, top));
        else
            QVERIFY(QApplication::primaryScreen()->availableGeometry().contains(h.win()->pos()));
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
    }

    // Missing or of another type: the default (beside the main window, not reopened),
    // without a message; the window's close writes the values whole again.
    void characterSetValuesMissingOrMistypedAreTheDefaults_data() {
        QTest::addColumn<QVariant>("top");
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("open");
        QTest::newRow("no Left") << QVariant(150) << QVariant() << QVariant(1);
        QTest::newRow("no Top") << QVariant() << QVariant(150) << QVariant(1);
        QTest::newRow("Top as text") << QVariant("150") << QVariant(150) << QVariant(1);
        QTest::newRow("Open as text") << QVariant(150) << QVariant(150) << QVariant("1");
    }
    void characterSetValuesMissingOrMistypedAreTheDefaults() {
        QFETCH(QVariant, top);
        QFETCH(QVariant, left);
        QFETCH(QVariant, open);
        store(settings::kCharSetKey, settings::kTop, top);
        store(settings::kCharSetKey, settings::kLeft, left);
        store(settings::kCharSetKey, settings::kOpen, open);
        SetHarness h;
        QVERIFY(h.show());
        QCOMPARE(bool(h.win() && h.win()->isVisible()), open.typeId() == QMetaType::Int);
        if (!h.win()) h.open();
        QVERIFY(h.win());
        const bool positioned = top.typeId() == QMetaType::Int && left.typeId() == QMetaType::Int;
        if (positioned) QCOMPARE(h.win()->pos(), QPoint(left.toInt(), top.toInt()));
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
        QVERIFY(h.closeSet());
        QVERIFY(stored(settings::kCharSetKey, settings::kTop).has_value());
        QVERIFY(stored(settings::kCharSetKey, settings::kLeft).has_value());
        QCOMPARE(stored(settings::kCharSetKey, settings::kOpen), 0);
    }

    // Choosing a ROM stores it in the Main key at once; a run that ends then without
    // closing its window must not leave a Main key without the position beside it.
    void romChoiceStoredAloneLeavesAReadableMainKey() {
        {
            WindowHarness h;
            QVERIFY(h.show());
            RomChoice::Current().SetRom(RomCode::A02);
            QVERIFY(stored(settings::kMainKey, settings::kTop).has_value());
            QVERIFY(stored(settings::kMainKey, settings::kLeft).has_value());
            QCOMPARE(stored(settings::kMainKey, settings::kTop), h.w->pos().y());
            // Ended without closing, as a killed run ends: nothing more is written.
            h.w->hide();
        }
        WindowHarness next;
        QVERIFY2(next.errors.shown.isEmpty(), qPrintable(next.errors.shown.join(" | ")));
    }

    // A Main key written as the README shows it is read without a message.
    void theReadmesMainKeyIsReadAsItStands() {
        removeSettings();
        const QString path = platform::RegistryStore::DefaultPath();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        {
            QSaveFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(readmeMainKey());
            QVERIFY(file.commit());
        }
        RomChoice::Current().Load();
        QCOMPARE(RomChoice::Current().Rom(), RomCode::A02);
        WindowHarness h;
        QVERIFY2(h.errors.shown.isEmpty(), qPrintable(h.errors.shown.join(" | ")));
        QCOMPARE(h.w->pos(), QPoint(200, 100));
    }

    // The main window's own reads stay as they are: a Main key without Top is reported.
    void mainKeyWithoutTopIsStillReported() {
        store(settings::kMainKey, settings::kLeft, 100);
        WindowHarness h;
        QCOMPARE(h.errors.shown, QStringList{"Failed to get data for 'Top'"});
    }
};

CELVORA_PROGRAM_TEST_MAIN(StoredPositionsTest)

#include "test_stored_positions.moc"
