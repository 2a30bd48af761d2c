// The About box as the user sees it: a borderless 320 x 241 picture window with the version
// and copyright labels, hidden contact labels, and OK closing it with the result Cancel.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "Contact.h"
#include "Fonts.h"
#include "uAboutBox.h"

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void isBorderlessAndTakesThePicturesSize() {
        TfrmAbout about;
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QVERIFY(about.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(about.isWindow());
        QCOMPARE(about.size(), QSize(320, 241));
        auto* image = about.findChild<QLabel*>("imgAbout");
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(0, 0, 320, 241));
        QCOMPARE(image->pixmap().size(), QSize(320, 240));
        QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.frameGeometry().size(), QSize(320, 241));
    }

    void labelsShowTheirDesignedTexts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignTop, right = Qt::AlignRight | Qt::AlignTop;
        QTest::newRow("version") << "lblVersion" << QRect(15, 168, 97, 17) << "Version 0.1" << false
                                 << left;
        QTest::newRow("copyright") << "lblCopyright" << QRect(141, 168, 163, 17)
                                   << "Copyright (c) 2026 Varnello Inc." << false << right;
        QTest::newRow("internet caption")
            << "Label1" << QRect(15, 200, 39, 13) << "Internet:" << true << left;
        QTest::newRow("e-mail caption")
            << "Label2" << QRect(15, 212, 31, 13) << "E-mail:" << true << left;
        QTest::newRow("web address") << "lblInternet" << QRect(61, 200, 100, 13)
                                     << platform::WebSiteAddress() << true << left;
        QTest::newRow("e-mail address") << "lblEmail" << QRect(61, 212, 133, 13)
                                        << platform::SupportEmailAddress() << true << left;
    }
    void labelsShowTheirDesignedTexts() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, hidden);
        QFETCH(int, alignment);
        TfrmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        auto* label = about.findChild<QLabel*>(name);
        QVERIFY(label);
        QCOMPARE(label->geometry(), geometry);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->isVisible(), !hidden);
        QCOMPARE(int(label->alignment()), alignment);
        // Transparent, white text in the dialog font, over the picture.
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(label->font().family(), platform::UiFont().family());
        QCOMPARE(label->font().pixelSize(), platform::UiFont().pixelSize());
    }

    // White text needs a dark picture behind it.
    void pictureIsDarkUnderTheLabels() {
        TfrmAbout about;
        const QImage picture = about.imgAbout->pixmap().toImage();
        for (QLabel* label : {about.lblVersion, about.lblCopyright}) {
            qint64 sum = 0, count = 0;
            const QRect area = label->geometry() & picture.rect();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x, ++count)
                    sum += qGray(picture.pixel(x, y));
            QVERIFY2(sum / count < 110, qPrintable(label->objectName() + ": background too light"));
        }
    }

    void okButtonClosesWithResultCancel() {
        TfrmAbout about;
        auto* ok = about.findChild<QPushButton*>("btnOK");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(232, 200, 73, 25));
        QTimer::singleShot(0, ok, [ok] {
            QVERIFY(ok->isVisible());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QCOMPARE(about.exec(), int(QDialog::Rejected));
        QVERIFY(about.isHidden());
    }

    // The window is shown again after each About command, with the texts set before.
    void showsAgainAfterClosing() {
        TfrmAbout about;
        for (int i = 0; i < 2; ++i) {
            about.lblVersion->setText(QStringLiteral("Version 0.95 (Beta)"));
            QTimer::singleShot(0, about.btnOK, [&about] { about.btnOK->click(); });
            QCOMPARE(about.exec(), int(QDialog::Rejected));
        }
        QCOMPARE(about.size(), QSize(320, 241));
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 0.95 (Beta)"));
    }

    void okHasTheFocusWhenShown() {
        TfrmAbout about;
        about.show();
        about.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QCOMPARE(QApplication::focusWidget(), about.btnOK);
    }
};

QTEST_MAIN(AboutBoxTest)
#include "test_about_box.moc"
