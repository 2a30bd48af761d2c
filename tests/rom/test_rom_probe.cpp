// The ROM probe: the codes the program picks from the tables must tell every pair of known
// ROMs apart on a 5 x 8 display, and the questions must name each ROM from what its
// display shows, in at most two.
#include <QtTest>
#include <algorithm>

#include "RomProbe.h"

Q_DECLARE_METATYPE(RomCode)

namespace {

// Answers the question as a display with rom would: the picture of the glyph it shows.
int AnswerFor(const RomQuestion& question, RomCode rom) {
    const TCharPattern shown = RomShownGlyph(rom, question.code);
    const auto at = std::find(question.pictures.begin(), question.pictures.end(), shown);
    return at == question.pictures.end() ? -1 : static_cast<int>(at - question.pictures.begin());
}

QByteArray Pair(RomCode a, RomCode b) {
    return QByteArray(RomCodeText(a)) + " and " + RomCodeText(b);
}

}  // namespace

class TestRomProbe : public QObject {
    Q_OBJECT

private slots:
    void everyPairOfRomsDiffersInAShownCode() {
        const std::vector<int>& codes = RomProbeCodes();
        for (RomCode a : kRomCodes)
            for (RomCode b : kRomCodes) {
                if (a == b) continue;
                const bool differs = std::any_of(codes.begin(), codes.end(), [&](int code) {
                    return RomShownGlyph(a, code) != RomShownGlyph(b, code);
                });
                QVERIFY2(differs, Pair(a, b));
            }
    }

    // One 16 x 2 line holds them, each after its place number; no CGRAM code, no code
    // twice.
    void theCodesFitOneLine() {
        const std::vector<int>& codes = RomProbeCodes();
        QCOMPARE(int(codes.size()), kProbeCodeCount);
        QVERIFY(3 * kProbeCodeCount - 1 <= 16);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            QVERIFY(codes[i] >= 32 && codes[i] <= 255);
            QCOMPARE(std::count(codes.begin(), codes.end(), codes[i]), 1);
        }
    }

    // A 16 x 2 display shows rows 0 to 7: what lies below them tells nothing apart.
    void theShownGlyphIsRowsZeroToSeven() {
        const TCharPattern g = RomShownGlyph(RomCode::A00, 231);  // g with descender
        QCOMPARE(g[7], RomGlyph(RomCode::A00, 231)[7]);
        QCOMPARE(g[8], 0);
        QCOMPARE(g[9], 0);
        QCOMPARE(ShownDifference(RomGlyph(RomCode::A00, 231), g), 0);
    }

    void theQuestionsNameEveryRom_data() {
        QTest::addColumn<RomCode>("rom");
        for (RomCode rom : kRomCodes) QTest::newRow(RomCodeText(rom)) << rom;
    }
    void theQuestionsNameEveryRom() {
        QFETCH(RomCode, rom);
        RomIdentification identification;
        while (!identification.Done()) {
            const RomQuestion& question = identification.Question();
            QVERIFY(question.place >= 1 && question.place <= kProbeCodeCount);
            QCOMPARE(question.code, RomProbeCodes()[std::size_t(question.place - 1)]);
            QCOMPARE(question.pictures.size(), question.candidates.size());
            const int answer = AnswerFor(question, rom);
            QVERIFY(answer >= 0);
            identification.Answer(answer);
        }
        QVERIFY(identification.Asked() <= 2);
        QCOMPARE(identification.Result(), std::optional<RomCode>(rom));
    }

    // "None of these" first (a misread place) still names the ROM at another place.
    void noneAtTheFirstAsksAtAnotherPlace_data() { theQuestionsNameEveryRom_data(); }
    void noneAtTheFirstAsksAtAnotherPlace() {
        QFETCH(RomCode, rom);
        RomIdentification identification;
        const int first = identification.Question().place;
        identification.Answer(-1);
        QVERIFY(!identification.Done());
        QVERIFY(identification.Question().place != first);
        identification.Answer(AnswerFor(identification.Question(), rom));
        QVERIFY(identification.Done());
        QCOMPARE(identification.Asked(), 2);
        QCOMPARE(identification.Result(), std::optional<RomCode>(rom));
    }

    void aDisplayLikeNoKnownRomIsNamedNone() {
        RomIdentification identification;
        identification.Answer(-1);
        identification.Answer(-1);
        QVERIFY(identification.Done());
        QCOMPARE(identification.Asked(), 2);
        QCOMPARE(identification.Result(), std::nullopt);
        identification.Answer(0);  // after the end, answers change nothing
        QCOMPARE(identification.Result(), std::nullopt);
    }

    // Each picture stands for the candidates that show it, and every candidate for one.
    void thePicturesAreTheCandidatesGlyphs() {
        RomIdentification identification;
        const RomQuestion& question = identification.Question();
        int candidates = 0;
        for (std::size_t i = 0; i < question.pictures.size(); ++i)
            for (RomCode rom : question.candidates[i]) {
                QCOMPARE(RomShownGlyph(rom, question.code), question.pictures[i]);
                ++candidates;
            }
        QCOMPARE(candidates, int(std::size(kRomCodes)));
    }
};

QTEST_APPLESS_MAIN(TestRomProbe)
#include "test_rom_probe.moc"
