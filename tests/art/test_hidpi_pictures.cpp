// On a screen with a device pixel ratio of 2 (QT_SCALE_FACTOR=2 here), Qt takes the
// name@2x.png pictures for the tool-bar and menu pictures, the bulb and the splash, and the
// 1x pictures where the ratio is 1.
#include <QGuiApplication>
#include <QIcon>
#include <QtTest>

class TestHiDpiPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qApp->devicePixelRatio(), 2.0); }

    void pictures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        // Each name gives two rows, itself and its "-dark" twin.
        for (const char* glyph : {"new", "open", "save", "copy", "paste", "clear", "fill", "invert",
                                  "mirror", "flip", "tips", "help", "online", "email"}) {
            QTest::newRow(glyph) << QString::fromLatin1(glyph) << QSize(16, 16);
            const QString dark = QString::fromLatin1(glyph) + QStringLiteral("-dark");
            QTest::newRow(qPrintable(dark)) << dark << QSize(16, 16);
        }
        QTest::newRow("lightbulb") << QStringLiteral("lightbulb") << QSize(30, 42);
        QTest::newRow("splash") << QStringLiteral("splash") << QSize(320, 240);
    }

    void pictures() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QString path = QStringLiteral(":/images/%1.png").arg(name);
        const QImage one(path);
        const QImage two(QStringLiteral(":/images/%1@2x.png").arg(name));
        QCOMPARE(one.size(), size);
        QCOMPARE(two.size(), size * 2);

        const QIcon icon(path);
        // With no ratio passed, QIcon uses the application's, so asking for 16 x 16 gives 32 x 32
        // device pixels.
        const QPixmap sharp = icon.pixmap(size);
        QCOMPARE(sharp.size(), size * 2);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Converting both sides to one format leaves only the pixels to compare.
        QCOMPARE(sharp.toImage().convertToFormat(QImage::Format_ARGB32),
                 two.convertToFormat(QImage::Format_ARGB32));

        const QPixmap plain = icon.pixmap(size, 1.0);
        QCOMPARE(plain.size(), size);
        QCOMPARE(plain.toImage().convertToFormat(QImage::Format_ARGB32),
                 one.convertToFormat(QImage::Format_ARGB32));
    }
};

QTEST_MAIN(TestHiDpiPictures)
#include "test_hidpi_pictures.moc"
