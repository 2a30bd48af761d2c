// celvora rom --identify answered as a user would: each question's pictures read back
// from the output, the one the display with that ROM shows chosen; and the refusals of
// --identify and export --probe.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "CliFixture.h"
#include "RomProbe.h"

using namespace clitest;

// Plays the person at the display against the real program. Identify starts it in a temporary
// directory, waits for the prompt and hands the last question, read back from the printed text by
// LastQuestion, to an answer function; LetterFor picks the letter whose picture a given ROM shows.
// The Session it returns carries the exit code, both outputs and the number of questions to the
// checks. Command lines that must be refused go through the fixture's Celvora instead.
Q_DECLARE_METATYPE(RomCode)

namespace {

constexpr char kPrompt[] = "or n for none of these: ";

// The place asked about and the pictures of the last question in text.
struct Asked {
    int place = 0;
    QList<TCharPattern> pictures;
};

// Searches from the end, so a prompt repeated after a bad answer still leads to its question. Call
// it only once the prompt has arrived: the line indexes count on the heading, the line with one
// word per picture and all eight rows being there. With no question in text, place stays 0.
Asked LastQuestion(const QString& text) {
    Asked asked;
    const int at = text.lastIndexOf(QStringLiteral("Which of these shows after the "));
    if (at < 0) return asked;
    const QStringList lines = text.mid(at).split(QLatin1Char('\n'));
    static const QRegularExpression place(QStringLiteral("after the (\\d+) "));
    asked.place = place.match(lines[0]).captured(1).toInt();
    const int count = int(lines[2].split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    for (int i = 0; i < count; ++i) {
        TCharPattern glyph{};
        for (int row = 0; row < 8; ++row) {
            // Each picture takes 8 columns after a margin of 1, so the second starts at column 9.
            // A line may end early; the missing dots count as blank. The leftmost dot is bit 4:
            // "#...#" gives 0x10 | 0x01 = 0x11.
            const QString dots = lines[3 + row].mid(1 + 8 * i, kDotColumns);
            for (int bit = 0; bit < kDotColumns; ++bit)
                if (bit < dots.size() && dots[bit] == QLatin1Char('#'))
                    glyph[row] |= static_cast<std::uint8_t>(0x10 >> bit);
        }
        asked.pictures.append(glyph);
    }
    return asked;
}

struct Session {
    int exitCode = -1;
    QString out, err;
    int questions = 0;
};

// Runs --identify, answering each question with answer(question); "" closes the input.
Session Identify(const QString& dir, const std::function<QByteArray(const Asked&)>& answer) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(CelvoraPath(), {"rom", "--identify"});
    Session s;
    if (!p.waitForStarted(10000)) return s;
    QString out;
    while (p.state() == QProcess::Running) {
        if (!p.waitForReadyRead(10000)) break;
        out += QString::fromUtf8(p.readAllStandardOutput());
        // Output comes in pieces; an answer is due only when the text ends in the prompt. The next
        // pass waits for new output, so one prompt is not answered twice.
        if (!out.endsWith(QLatin1String(kPrompt))) continue;
        const QByteArray reply = answer(LastQuestion(out));
        if (reply.isEmpty()) {
            // The program then reads end of file instead of a line; the loop goes on to collect
            // what it says.
            p.closeWriteChannel();
        } else {
            p.write(reply + "\n");
        }
    }
    p.waitForFinished(10000);
    s.out = out + QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    s.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.questions = int(s.out.count(QStringLiteral("Which of these shows")));
    return s;
}

QByteArray LetterFor(const Asked& asked, RomCode rom) {
    // Places count from 1. At 0 no question was read, and 0 - 1 would turn into a huge index.
    if (asked.place < 1) return "?";
    const int code = RomProbeCodes()[std::size_t(asked.place - 1)];
    // If the third picture matches, at is 2 and the letter is 'c'.
    const int at = int(asked.pictures.indexOf(RomShownGlyph(rom, code)));
    return at < 0 ? QByteArray("n") : QByteArray(1, char('a' + at));
}

}  // namespace

class TestCliProbe : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void identifyNamesEveryRom_data() {
        QTest::addColumn<RomCode>("rom");
        for (RomCode rom : kRomCodes) QTest::newRow(RomCodeText(rom)) << rom;
    }
    void identifyNamesEveryRom() {
        QFETCH(RomCode, rom);
        const Session s = Identify(dir_.path(), [&](const Asked& a) { return LetterFor(a, rom); });
        QCOMPARE(s.err, QString());
        QCOMPARE(s.exitCode, 0);
        QVERIFY(s.questions >= 1 && s.questions <= 2);
        QVERIFY2(
            s.out.contains(
                QStringLiteral("The display has ROM %1 (%2)").arg(RomCodeText(rom), RomTitle(rom))),
            qPrintable(s.out));
    }

    // An answer that is no letter on offer is asked for again, and counts as no question.
    void aWrongAnswerIsAskedAgain() {
        // Counts prompts, not questions: the second call sees the same pictures again and answers
        // them properly.
        int asked = 0;
        const Session s = Identify(dir_.path(), [&](const Asked& a) {
            return ++asked == 1 ? QByteArray("zz") : LetterFor(a, RomCode::FT10);
        });
        QCOMPARE(s.exitCode, 0);
        QVERIFY(s.out.contains(QStringLiteral("The display has ROM FT10")));
        QVERIFY(s.questions <= 2);
    }

    void noneTwiceMatchesNoKnownRom() {
        // The capital must be taken like the small n that LetterFor gives.
        const Session s = Identify(dir_.path(), [](const Asked&) { return QByteArray("N"); });
        QCOMPARE(s.exitCode, 1);
        QCOMPARE(s.questions, 2);
        QCOMPARE(s.err, QStringLiteral("celvora: rom: what the display shows matches none of the "
                                       "known ROMs (A00, A02, FT00, FT01, FT10 or FT11)\n"));
    }

    void theInputEndingIsNoAnswer() {
        const Session s = Identify(dir_.path(), [](const Asked&) { return QByteArray(); });
        QCOMPARE(s.exitCode, 1);
        QCOMPARE(s.err, QStringLiteral("celvora: rom: no answer: the ROM is not known\n"));
    }

    void refusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("identify with a ROM")
            << QStringList{"rom", "--identify", "--rom", "A02"}
            << "rom: --identify asks about every ROM: --rom does not apply\n";
        QTest::newRow("identify with a code")
            << QStringList{"rom", "65", "--identify"}
            << "rom: --identify asks what the display shows: give no CODE\n";
        QTest::newRow("probe in C") << QStringList{"export", "--probe", "--format", "c"}
                                    << "export: --probe writes an Arduino sketch: give --format "
                                       "arduino\n";
        QTest::newRow("probe with a file")
            << QStringList{"export", "--probe", "--format", "arduino", "a.LCD"}
            << "export: --probe shows ROM codes: give no FILE\n";
        QTest::newRow("probe with --banks")
            << QStringList{"export", "--probe", "--format", "arduino", "--banks"}
            << "export: --probe writes a whole sketch: --banks does not apply\n";
    }
    void refusals() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Run r = Celvora(args, dir_.path());
        // The rows end in the newline, so this is the whole error output; the empty standard
        // output below shows that nothing was asked or written first.
        QCOMPARE(r.err, "celvora: " + message);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QString());
    }
};

// Identify uses QProcess's blocking wait calls, which need no event loop, so no application object
// is made.
QTEST_APPLESS_MAIN(TestCliProbe)
#include "test_cli_probe.moc"
