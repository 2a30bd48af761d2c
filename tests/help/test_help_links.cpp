// The pure pieces of the help viewer: where links lead, what a contents file lists, and
// how texts in other code pages are read.
#include <QStringDecoder>
#include <QtTest>

#include "HelpCodePage.h"
#include "HelpLinks.h"
#include "HelpSitemap.h"

using platform::HelpLink;
Q_DECLARE_METATYPE(HelpLink::Kind)

class HelpLinksTest : public QObject {
    Q_OBJECT
private slots:
    void linksResolveInsideTheFileOrToTheDesktop_data() {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("from");
        QTest::addColumn<HelpLink::Kind>("kind");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("fragment");
        using K = HelpLink::Kind;
        QTest::newRow("relative") << "b.html"
                                  << "/a.html" << K::Internal << "/b.html"
                                  << "";
        QTest::newRow("relative in a folder") << "b.html"
                                              << "/sub/a.html" << K::Internal << "/sub/b.html"
                                              << "";
        QTest::newRow("up a folder") << "../img/x.png"
                                     << "/sub/a.html" << K::Internal << "/img/x.png"
                                     << "";
        QTest::newRow("never above the root") << "../../../etc/passwd"
                                              << "/a.html" << K::Internal << "/etc/passwd"
                                              << "";
        QTest::newRow("absolute") << "/b.html"
                                  << "/sub/a.html" << K::Internal << "/b.html"
                                  << "";
        QTest::newRow("anchor") << "b.html#keys"
                                << "/a.html" << K::Internal << "/b.html"
                                << "keys";
        QTest::newRow("anchor alone") << "#keys"
                                      << "/sub/a.html" << K::Internal << "/sub/a.html"
                                      << "keys";
        QTest::newRow("percent-encoded") << "my%20page.html"
                                         << "/a.html" << K::Internal << "/my page.html"
                                         << "";
        QTest::newRow("backslashes") << "img\\x.png"
                                     << "/a.html" << K::Internal << "/img/x.png"
                                     << "";
        QTest::newRow("query dropped") << "b.html?x=1"
                                       << "/a.html" << K::Internal << "/b.html"
                                       << "";
        QTest::newRow("ms-its") << "ms-its:QORDA.chm::/sub/b.html"
                                << "/a.html" << K::Internal << "/sub/b.html"
                                << "";
        QTest::newRow("ms-its anchor") << "MS-ITS:QORDA.chm::/b.html#top"
                                       << "/a.html" << K::Internal << "/b.html"
                                       << "top";
        QTest::newRow("mk:@MSITStore") << "mk:@MSITStore:C:\\Help\\QORDA.chm::/b.html"
                                       << "/x.html" << K::Internal << "/b.html"
                                       << "";
        QTest::newRow("ms-its without a page") << "ms-its:QORDA.chm"
                                               << "/a.html" << K::None << ""
                                               << "";
        QTest::newRow("viewer url") << "chm:/sub/b.html#k"
                                    << "/a.html" << K::Internal << "/sub/b.html"
                                    << "k";
        QTest::newRow("https") << "https://example.org/x"
                               << "/a.html" << K::External << ""
                               << "";
        QTest::newRow("http") << "http://example.org"
                              << "/a.html" << K::External << ""
                              << "";
        QTest::newRow("mailto") << "mailto:a@example.org?subject=Celvora"
                                << "/a.html" << K::External << ""
                                << "";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "/a.html" << K::None << ""
                              << "";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "/a.html" << K::None << ""
                                    << "";
        QTest::newRow("drive letter") << "C:\\secret.html"
                                      << "/a.html" << K::None << ""
                                      << "";
        QTest::newRow("empty") << "  "
                               << "/a.html" << K::None << ""
                               << "";
        QTest::newRow("root only") << "/"
                                   << "/a.html" << K::None << ""
                                   << "";
    }
    void linksResolveInsideTheFileOrToTheDesktop() {
        QFETCH(QString, href);
        QFETCH(QString, from);
        QFETCH(HelpLink::Kind, kind);
        QFETCH(QString, object);
        QFETCH(QString, fragment);
        const HelpLink link = platform::ResolveHelpLink(href, from);
        QCOMPARE(link.kind, kind);
        QCOMPARE(link.object, object);
        QCOMPARE(link.fragment, fragment);
        if (kind == HelpLink::Kind::External) QCOMPARE(link.url.toString(), href);
    }

    void viewerUrlsComeBackToTheSameObject() {
        const QUrl url =
            platform::HelpObjectUrl(QStringLiteral("/a b/c.html"), QStringLiteral("x"));
        const HelpLink link = platform::ResolveHelpLink(url.toString(QUrl::FullyEncoded), "/");
        QCOMPARE(link.object, QStringLiteral("/a b/c.html"));
        QCOMPARE(link.fragment, QStringLiteral("x"));
    }

    void sitemapGivesNamesLinksAndDepths() {
        const QString hhc = QStringLiteral(R"(
<HTML><BODY>
<OBJECT type="text/site properties"><param name="Window Styles" value="0x800025"></OBJECT>
<!-- <OBJECT type="text/sitemap"><param name="Name" value="commented out"></OBJECT> -->
<UL>
 <LI><OBJECT type="text/sitemap"><param name="Name" value="Top &amp; first"><param name="Local" value="a.html"></OBJECT>
 <UL>
  <LI><OBJECT TYPE='text/sitemap'><PARAM NAME=Name VALUE='Child &#233;'><PARAM NAME="Local" VALUE="sub/b.html#x"></OBJECT>
  <UL><LI><OBJECT type="text/sitemap"><param name="Name" value="Grandchild"></OBJECT></UL>
 </UL>
 <LI><OBJECT type="text/sitemap"><param name="Local" value="c.html"></OBJECT>
 <LI><OBJECT type="text/sitemap"></OBJECT>
</UL></BODY></HTML>)");
        const auto entries = platform::ParseSitemap(hhc);
        QCOMPARE(entries.size(), size_t(4));
        QCOMPARE(entries[0].name, QStringLiteral("Top & first"));
        QCOMPARE(entries[0].local, QStringLiteral("a.html"));
        QCOMPARE(entries[0].depth, 0);
        QCOMPARE(entries[1].name, QStringLiteral("Child \u00E9"));
        QCOMPARE(entries[1].local, QStringLiteral("sub/b.html#x"));
        QCOMPARE(entries[1].depth, 1);
        QCOMPARE(entries[2].name, QStringLiteral("Grandchild"));
        QVERIFY(entries[2].local.isEmpty());
        QCOMPARE(entries[2].depth, 2);
        QCOMPARE(entries[3].name, QStringLiteral("c.html"));  // no name: the link stands in
        QCOMPARE(entries[3].depth, 0);
    }

    void sitemapStaysWithinItsBounds() {
        QString deep;
        for (int i = 0; i < 100; ++i)
            deep += QStringLiteral(
                "<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" "
                "value=\"n\"></OBJECT>");
        const auto nested = platform::ParseSitemap(deep);
        QCOMPARE(nested.size(), size_t(100));
        QCOMPARE(nested.back().depth, platform::kMaxSitemapDepth);

        const QString one = QStringLiteral(
            "<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"n\"></OBJECT>");
        const auto many = platform::ParseSitemap(QStringLiteral("<UL>") + one.repeated(6000));
        QCOMPARE(many.size(), size_t(platform::kMaxSitemapEntries));

        // Unclosed tags and quotes end with the text.
        QVERIFY(platform::ParseSitemap(QStringLiteral("<UL><OBJECT type=\"text/sitemap")).empty());
        QVERIFY(platform::ParseSitemap(QStringLiteral("<param value='x")).empty());
    }

    void entitiesAreDecoded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("named") << "a &lt;b&gt; &quot;c&quot; &amp;"
                               << "a <b> \"c\" &";
        QTest::newRow("decimal") << "&#65;&#x42;"
                                 << "AB";
        QTest::newRow("astral") << "&#x1F600;" << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("unknown kept") << "&bogus; & x"
                                      << "&bogus; & x";
        QTest::newRow("surrogate kept") << "&#xD800;"
                                        << "&#xD800;";
        QTest::newRow("too large kept") << "&#99999999;"
                                        << "&#99999999;";
    }
    void entitiesAreDecoded() {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(platform::DecodeEntities(text), decoded);
    }

    void windows1252TableMatchesTheCodec() {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString ours = platform::DecodeWindows1252(all);
        QCOMPARE(ours.size(), 256);
        QCOMPARE(ours[0x80], QChar(0x20AC));
        QCOMPARE(ours[0x93], QChar(0x201C));
        QCOMPARE(ours[0x9F], QChar(0x0178));
        QCOMPARE(ours[0xE9], QChar(0x00E9));
        QStringDecoder codec("windows-1252");
        if (!codec.isValid()) QSKIP("this Qt has no windows-1252 codec to compare with");
        const QString theirs = codec.decode(all);
        for (int b = 0; b < 256; ++b) {
            if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
            QCOMPARE(ours[b], theirs[b]);
        }
    }

    void pagesAreDecodedInTheirCodePage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("fileCodePage");
        QTest::addColumn<QString>("text");
        QTest::newRow("file code page")
            << QByteArray("caf\xE9 \x93q\x94") << QByteArray("windows-1252")
            << QStringLiteral("caf\u00E9 \u201Cq\u201D");
        QTest::newRow("declared utf-8") << QByteArray(
                                               "<head><meta http-equiv=\"Content-Type\" "
                                               "content=\"text/html; charset=utf-8\"></head>"
                                               "caf\xC3\xA9")
                                        << QByteArray("windows-1252")
                                        << QStringLiteral(
                                               "<head><meta http-equiv=\"Content-Type\" "
                                               "content=\"text/html; charset=utf-8\">"
                                               "</head>caf\u00E9");
        QTest::newRow("declared latin-1 read as 1252")
            << QByteArray("<meta charset=\"ISO-8859-1\">\x80") << QByteArray("utf-8")
            << QStringLiteral("<meta charset=\"ISO-8859-1\">\u20AC");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF\xC3\xA9")
                                   << QByteArray("windows-1252") << QStringLiteral("\u00E9");
        QTest::newRow("utf-16 bom") << QByteArray(
                                           "\xFF\xFE"
                                           "A\0"
                                           "\xE9\0",
                                           6)
                                    << QByteArray("windows-1252") << QStringLiteral("A\u00E9");
        QTest::newRow("charset in the body is not a declaration")
            << QByteArray("<body>charset=utf-8 \xE9") << QByteArray("windows-1252")
            << QStringLiteral("<body>charset=utf-8 \u00E9");
        QTest::newRow("unknown charset falls back to 1252")
            << QByteArray("<meta charset=\"x-nonsense\">\x80") << QByteArray("utf-8")
            << QStringLiteral("<meta charset=\"x-nonsense\">\u20AC");
    }
    void pagesAreDecodedInTheirCodePage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, fileCodePage);
        QFETCH(QString, text);
        QCOMPARE(platform::DecodeHelpText(bytes, fileCodePage), text);
    }

    void localesGiveTheirCodePages_data() {
        QTest::addColumn<quint32>("lcid");
        QTest::addColumn<QByteArray>("codePage");
        QTest::newRow("English (US)") << 0x0409u << QByteArray("windows-1252");
        QTest::newRow("German") << 0x0407u << QByteArray("windows-1252");
        QTest::newRow("unknown") << 0u << QByteArray("windows-1252");
        QTest::newRow("Russian") << 0x0419u << QByteArray("windows-1251");
        QTest::newRow("Polish") << 0x0415u << QByteArray("windows-1250");
        QTest::newRow("Greek") << 0x0408u << QByteArray("windows-1253");
        QTest::newRow("Japanese") << 0x0411u << QByteArray("Shift_JIS");
        QTest::newRow("Chinese (PRC)") << 0x0804u << QByteArray("GBK");
        QTest::newRow("Chinese (Taiwan)") << 0x0404u << QByteArray("Big5");
    }
    void localesGiveTheirCodePages() {
        QFETCH(quint32, lcid);
        QFETCH(QByteArray, codePage);
        QCOMPARE(platform::CodePageForLcid(lcid), codePage);
    }

    void cyrillicPageInTheFileCodePage() {
        QStringDecoder codec("windows-1251");
        if (!codec.isValid()) QSKIP("this Qt has no windows-1251 codec");
        QCOMPARE(platform::DecodeHelpText(QByteArray("\xCF\xF0\xE8"), "windows-1251"),
                 QStringLiteral("\u041F\u0440\u0438"));
    }
};

QTEST_GUILESS_MAIN(HelpLinksTest)
#include "test_help_links.moc"
