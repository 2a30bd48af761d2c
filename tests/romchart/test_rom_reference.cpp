// Every code of every ROM against the reference tables in rom/data: the lookup, the
// Character ROM window's picture of the code, and the chart `celvora rom --table` prints;
// and the character each code shows: the lookup both ways, the window's find field and
// `celvora rom --find`.
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <array>
#include <optional>

#include "CliFixture.h"
#include "CodeText.h"
#include "DisplayPicture.h"
#include "RomChartModel.h"
#include "RomUnicode.h"
#include "ScratchRomChoice.h"
#include "uCharacterRom.h"

Q_DECLARE_METATYPE(RomCode)

namespace {

using Table = std::array<std::optional<TCharPattern>, 256>;

QString ReferenceFile(RomCode rom) {
    const QString code = QString::fromLatin1(RomCodeText(rom)).toLower();
    const QString chip = code.startsWith(QLatin1Char('a')) ? "hd44780u" : "ws0010";
    return qEnvironmentVariable("CELVORA_SOURCE_DIR") + "/rom/data/" + chip + "-" + code + ".txt";
}

// "CODE: r0 ... r10" lines; comments left out.
Table ReadReference(const QString& path) {
    Table table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    static const QRegularExpression line(QStringLiteral("^(\\d+):((?: [0-9A-F]{2}){11})$"));
    while (!file.atEnd()) {
        const QString text = QString::fromLatin1(file.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        const auto match = line.match(text);
        if (!match.hasMatch())
            qFatal("%s: unreadable line '%s'", qPrintable(path), qPrintable(text));
        TCharPattern glyph{};
        const QStringList rows = match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int row = 0; row < kPatternRows; ++row)
            glyph[row] = static_cast<std::uint8_t>(rows[row].toUInt(nullptr, 16));
        table[match.captured(1).toInt()] = glyph;
    }
    return table;
}

// The glyphs of the text chart: two halves of eight columns; in each, 16 blocks (low
// digits 0 to F) of `rows` lines, each line "$_X" or blanks, then "  " and five dots a
// column. A code drawn with blanks is one the ROM does not define.
Table ReadTextChart(const QString& text, int rows) {
    Table table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    int half = -1;
    int low = 0;
    int row = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral("Codes $"))) {
            ++half;
            low = 0;
            i += 3;  // the blank line, the column heads, the blank line
            row = 0;
            continue;
        }
        if (half < 0) continue;
        if (line.isEmpty()) continue;
        const QString padded = line.leftJustified(3 + 8 * 7);
        for (int column = 0; column < 8; ++column) {
            const int code = (half * 8 + column) * 16 + low;
            const QString dots = padded.mid(3 + column * 7 + 2, kDotColumns);
            if (dots.trimmed().isEmpty()) continue;
            if (!table[code]) table[code] = TCharPattern{};
            for (int bit = 0; bit < kDotColumns; ++bit)
                if (dots[bit] == QLatin1Char('#'))
                    (*table[code])[row] |= static_cast<std::uint8_t>(0x10 >> bit);
        }
        if (++row == rows) {
            row = 0;
            ++low;
        }
    }
    return table;
}

// The readings of "-unicode.txt": the character of each code that has one, uncertain or
// not, and the aliases as (code, character).
struct Readings {
    std::array<char32_t, 256> primary{};
    std::array<bool, 256> uncertain{};
    QList<QPair<int, char32_t>> aliases;
};

Readings ReadReadings(const QString& path) {
    Readings readings;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    static const QRegularExpression reading(
        QStringLiteral("^(\\d+): U\\+([0-9A-F]+) ([^#]*?)\\s*(?:#.*)?$"));
    static const QRegularExpression alias(QStringLiteral("^# alias (\\d+): U\\+([0-9A-F]+) "));
    static const QRegularExpression none(QStringLiteral("^\\d+: -"));
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        if (const auto m = alias.match(text); m.hasMatch()) {
            readings.aliases.append({m.captured(1).toInt(), m.captured(2).toUInt(nullptr, 16)});
        } else if (const auto r = reading.match(text); r.hasMatch()) {
            const int code = r.captured(1).toInt();
            readings.primary[code] = r.captured(2).toUInt(nullptr, 16);
            readings.uncertain[code] = r.captured(3).endsWith(QStringLiteral(" ?"));
        } else if (!text.isEmpty() && !text.startsWith(QLatin1Char('#')) &&
                   !none.match(text).hasMatch()) {
            qFatal("%s: unreadable line '%s'", qPrintable(path), qPrintable(text));
        }
    }
    return readings;
}

QString ReadingsFile(RomCode rom) {
    QString path = ReferenceFile(rom);
    return path.replace(QStringLiteral(".txt"), QStringLiteral("-unicode.txt"));
}

QByteArray Where(RomCode rom, int code) {
    return QByteArray(RomCodeText(rom)) + " code " + QByteArray::number(code);
}

}  // namespace

class TestRomReference : public QObject {
    Q_OBJECT

private slots:
    void everyCodeAgreesWithTheReference_data() {
        QTest::addColumn<RomCode>("rom");
        for (RomCode rom : kRomCodes) QTest::newRow(RomCodeText(rom)) << rom;
    }
    void everyCodeAgreesWithTheReference() {
        QFETCH(RomCode, rom);
        const Table reference = ReadReference(ReferenceFile(rom));
        const int rows = RomRowsUsed(rom);

        RomChartModel chart(rom);
        const bool tall = rows > 8;
        QCOMPARE(chart.PictureMode(), tall ? FontMode::Font5x10 : FontMode::Font5x7);

        const QTemporaryDir dir;
        const clitest::Run run =
            clitest::Celvora({"rom", "--table", "--rom", RomCodeText(rom)}, dir.path());
        QCOMPARE(run.err, QString());
        const Table printed = ReadTextChart(run.out, rows);

        for (int code = 0; code < 256; ++code) {
            const std::optional<TCharPattern>& glyph = reference[code];
            QVERIFY2(RomDefines(rom, code) == glyph.has_value(), Where(rom, code));
            QVERIFY2(RomGlyph(rom, code) == glyph.value_or(TCharPattern{}), Where(rom, code));
            if (code < 16) continue;  // the CGRAM codes are the set's, not the ROM's

            const QImage picture =
                chart.index(code % 16, code / 16).data(Qt::DecorationRole).value<QImage>();
            if (glyph)
                QVERIFY2(picture == core::RenderCharacter(*glyph, chart.PictureMode(),
                                                          core::Backlight::Green, chart.Scale()),
                         Where(rom, code));
            else
                QVERIFY2(picture.isNull(), Where(rom, code));

            // The text chart draws the rows the ROM uses; the reference has none below them.
            std::optional<TCharPattern> shown = glyph;
            if (shown)
                for (int row = rows; row < kPatternRows; ++row) {
                    QVERIFY2((*shown)[row] == 0, Where(rom, code));
                }
            QVERIFY2(printed[code] == shown, Where(rom, code));
        }
    }

    // Each code's character as the reference reads it: the lookup gives it (and its mark of
    // uncertainty), finds the code again, and so do the window's find field and
    // `celvora rom --find`; every alias finds its code.
    void everyReadingAgreesWithTheReference_data() {
        QTest::addColumn<RomCode>("rom");
        for (RomCode rom : kRomCodes) QTest::newRow(RomCodeText(rom)) << rom;
    }
    void everyReadingAgreesWithTheReference() {
        QFETCH(RomCode, rom);
        const Readings reference = ReadReadings(ReadingsFile(rom));
        ScratchRomChoice scratch(rom);
        TfrmCharacterRom window(nullptr, &scratch.choice);
        const QTemporaryDir dir;
        int readings = 0;
        for (int code = 0; code < 256; ++code) {
            const char32_t ch = reference.primary[code];
            const auto got = RomCharacterOfCode(rom, code);
            QVERIFY2(got.value_or(0) == ch, Where(rom, code));
            QVERIFY2(RomCharacterUncertain(rom, code) == reference.uncertain[code],
                     Where(rom, code));
            if (!ch) continue;
            ++readings;
            const std::vector<std::uint8_t> codes = RomCodesForCharacter(rom, ch);
            QVERIFY2(std::find(codes.begin(), codes.end(), code) != codes.end(), Where(rom, code));

            // The window selects the lowest code that shows the character; its find field
            // reads digits as codes and trims blanks, and a lone "$" begins a code.
            const QString text = QString::fromUcs4(&ch, 1);
            if (ch != U' ' && ch != U'$' && !(ch >= U'0' && ch <= U'9')) {
                window.edtFind->setText(text);
                emit window.edtFind->textEdited(text);
                QVERIFY2(window.SelectedCode() == codes.front(), Where(rom, code));
            }

            const clitest::Run run =
                clitest::Celvora({"rom", "--rom", RomCodeText(rom), "--find", text}, dir.path());
            QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), Where(rom, code) + run.err.toUtf8());
            QVERIFY2(run.out.contains(QString::fromStdString(core::CodeNumbersText(code)) + "\n"),
                     Where(rom, code) + " " + run.out.toUtf8());
        }
        QVERIFY(readings > 0);
        for (const auto& [code, ch] : reference.aliases) {
            const std::vector<std::uint8_t> codes = RomCodesForCharacter(rom, ch);
            QVERIFY2(std::find(codes.begin(), codes.end(), code) != codes.end(), Where(rom, code));
        }
    }
};

QTEST_MAIN(TestRomReference)
#include "test_rom_reference.moc"
