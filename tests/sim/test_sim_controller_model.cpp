// The controller model that generated code is run against: it must do what the chip
// does, or every test built on it proves nothing. Steps are written as "I28" (an
// instruction byte) and "D41" (a data byte), sent as on an 8-bit bus.
#include <QtTest>

#include "Hd44780Model.h"

using sim::Hd44780Model;

namespace {

// Runs steps on model; the cycle moves on 100 us (1600 cycles) per byte, more than any
// byte but clear and home needs.
void Send(Hd44780Model& model, const QString& steps, std::uint64_t* cycle = nullptr) {
    std::uint64_t at = cycle ? *cycle : 200000;
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        const std::uint8_t value = std::uint8_t(step.mid(1).toUInt(nullptr, 16));
        if (step[0] == 'I')
            model.Instruction(value, at);
        else
            model.Data(value, at);
        at += 1600;
    }
    if (cycle) *cycle = at;
}

// Sends a byte on a 4-bit bus: two pulses, high half first, on D7..D4.
void SendHalves(Hd44780Model& model, bool rs, std::uint8_t value, std::uint64_t& cycle) {
    model.EnableFell(cycle, rs, false, value & 0xF0);
    model.EnableFell(cycle + 16, rs, false, std::uint8_t(value << 4));
    cycle += 1600;
}

}  // namespace

class TestSimControllerModel : public QObject {
    Q_OBJECT

private slots:
    // Where the address counter goes after the steps (data writes move it as the entry
    // mode says, across the gaps of the two-line address map).
    void addressCounter_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("address");
        QTest::addColumn<bool>("inCgram");
        QTest::newRow("two lines: 0x27 is followed by 0x40") << "I38 IA7 D41" << 0x40 << false;
        QTest::newRow("two lines: 0x67 is followed by 0x00") << "I38 IE7 D41" << 0x00 << false;
        QTest::newRow("two lines, decrement: 0x40 goes back to 0x27")
            << "I38 I04 IC0 D41" << 0x27 << false;
        QTest::newRow("two lines, decrement: 0x00 goes back to 0x67")
            << "I38 I04 I80 D41" << 0x67 << false;
        QTest::newRow("one line: 0x4F is followed by 0x00") << "I30 ICF D41" << 0x00 << false;
        QTest::newRow("one line: 0x28 is an address") << "I30 IA8 D41" << 0x29 << false;
        QTest::newRow("two lines: 0x28 is none, the counter goes to 0x40")
            << "I38 IA8" << 0x40 << false;
        QTest::newRow("CGRAM wraps from 0x3F to 0x00") << "I38 I7F D1F" << 0x00 << true;
        QTest::newRow("CGRAM, decrement: 0x00 goes back to 0x3F")
            << "I38 I04 I40 D1F" << 0x3F << true;
        QTest::newRow("a DDRAM address leaves CGRAM") << "I38 I48 D1F I85" << 0x05 << false;
        QTest::newRow("cursor shift right") << "I38 I85 I14" << 0x06 << false;
        QTest::newRow("cursor shift left") << "I38 I85 I10" << 0x04 << false;
        QTest::newRow("home") << "I38 I85 I02" << 0x00 << false;
        QTest::newRow("clear") << "I38 I48 I01" << 0x00 << false;
        QTest::newRow("one line to two: 0x30 is none, the counter goes to 0x40")
            << "I30 IB0 I38" << 0x40 << false;
    }
    void addressCounter() {
        QFETCH(QString, steps);
        QFETCH(int, address);
        QFETCH(bool, inCgram);
        Hd44780Model model;
        Send(model, steps);
        QCOMPARE(model.Address(), address);
        QCOMPARE(model.InCgram(), inCgram);
    }

    // The two memories are apart: CGRAM writes never show on the second line and clear
    // never touches CGRAM (simavr's own part shares storage between them).
    void cgramAndDdramAreApart() {
        Hd44780Model model;
        QString steps = "I38 I40";
        for (int i = 0; i < 64; ++i) steps += QString(" D%1").arg(i, 2, 16, QChar('0'));
        Send(model, steps + " IC0 D41 D42 I80 D43 I01");
        for (int i = 0; i < 64; ++i) QCOMPARE(int(model.Cgram()[i]), i);
        for (int address : {0x00, 0x40, 0x41}) QCOMPARE(model.DdramAt(address), 0x20);

        Send(model, "IC0 D41 D42");
        QCOMPARE(model.DdramAt(0x40), 0x41);
        QCOMPARE(model.DdramAt(0x41), 0x42);
        QCOMPARE(int(model.Cgram()[0]), 0);
        QCOMPARE(int(model.Cgram()[1]), 1);
    }

    // A byte never written to CGRAM does not read as a plausible row.
    void cgramStartsAllOnes() {
        Hd44780Model model;
        for (std::uint8_t byte : model.Cgram()) QCOMPARE(int(byte), 0xFF);
    }

    // The font the display shows: 5 x 10 needs F and one line.
    void font_data() {
        QTest::addColumn<QString>("functionSet");
        QTest::addColumn<bool>("tall");
        QTest::newRow("5 x 10, one line") << "I34" << true;
        QTest::newRow("5 x 10 asked with two lines") << "I3C" << false;
        QTest::newRow("5 x 8, one line") << "I30" << false;
    }
    void font() {
        QFETCH(QString, functionSet);
        QFETCH(bool, tall);
        Hd44780Model model;
        Send(model, functionSet);
        QCOMPARE(model.Font5x10(), tall);
    }

    // The entry mode's shift moves the display with each DDRAM write, and the cells show
    // the addresses the shift gives.
    void displayShift_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("shownAtLine1Column0");
        QTest::newRow("no shift") << "I38" << 0 << 0x40;
        QTest::newRow("display shift left") << "I38 I18" << 1 << 0x41;
        QTest::newRow("display shift right wraps") << "I38 I1C" << 39 << 0x67;
        QTest::newRow("entry shift with two writes") << "I38 I07 D41 D42" << 2 << 0x42;
        QTest::newRow("entry shift ignores CGRAM writes") << "I38 I07 I40 D41" << 0 << 0x40;
        QTest::newRow("home undoes the shift") << "I38 I18 I18 I02" << 0 << 0x40;
    }
    void displayShift() {
        QFETCH(QString, steps);
        QFETCH(int, shift);
        QFETCH(int, shownAtLine1Column0);
        Hd44780Model model;
        Send(model, steps);
        QCOMPARE(model.Shift(), shift);
        QCOMPARE(model.ShownAddress(0, 1, 16), shownAtLine1Column0);
    }

    // Lines 2 and 3 of a four-line display continue lines 0 and 1.
    void fourLineAddresses_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("line2");
        QTest::addColumn<int>("line3");
        QTest::newRow("16 x 4") << 16 << 0x10 << 0x50;
        QTest::newRow("20 x 4") << 20 << 0x14 << 0x54;
    }
    void fourLineAddresses() {
        QFETCH(int, columns);
        QFETCH(int, line2);
        QFETCH(int, line3);
        Hd44780Model model;
        Send(model, "I38");
        QCOMPARE(model.ShownAddress(0, 2, columns), line2);
        QCOMPARE(model.ShownAddress(columns - 1, 3, columns), line3 + columns - 1);
    }

    // The power-on state is the 8-bit interface: the usual start of a 4-bit driver (three
    // 0x3 halves, then 0x2) must leave the model taking bytes as two halves.
    void fourBitStart() {
        Hd44780Model model;
        std::uint64_t cycle = 1000000;
        for (std::uint8_t half : {0x30, 0x30, 0x30, 0x20}) {
            model.EnableFell(cycle, false, false, half);
            cycle += 80000;
        }
        QVERIFY(!model.EightBit());
        SendHalves(model, false, 0x28, cycle);
        SendHalves(model, false, 0xC3, cycle);
        SendHalves(model, true, 0xA5, cycle);
        QVERIFY(model.TwoLines());
        QCOMPARE(model.DdramAt(0x43), 0xA5);
        QCOMPARE(model.Count().bytes, 7u);
    }

    // Bytes that come before the last one has executed are counted, with the data sheet's
    // times: 37 us for most (data writes too), 1.52 ms for clear and home; the chip is busy 10 ms
    // after power-on.
    void bytesSentTooSoon_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("gapMicroseconds");
        QTest::addColumn<int>("tooSoon");
        QTest::newRow("after an instruction, 40 us") << "I38" << 40 << 0;
        QTest::newRow("after an instruction, 30 us") << "I38" << 30 << 1;
        QTest::newRow("after clear, 1.6 ms") << "I01" << 1600 << 0;
        QTest::newRow("after clear, 1 ms") << "I01" << 1000 << 1;
        QTest::newRow("after home, 1 ms") << "I02" << 1000 << 1;
        QTest::newRow("after a data byte, 40 us") << "D41" << 40 << 0;
        QTest::newRow("after a data byte, 30 us") << "D41" << 30 << 1;
    }
    void bytesSentTooSoon() {
        QFETCH(QString, first);
        QFETCH(int, gapMicroseconds);
        QFETCH(int, tooSoon);
        Hd44780Model model;
        std::uint64_t cycle = 16 * 20000;
        Send(model, first, &cycle);
        const std::uint64_t sent = cycle - 1600;
        model.Instruction(0x80, sent + 16 * std::uint64_t(gapMicroseconds));
        QCOMPARE(int(model.Count().tooSoon), tooSoon);
    }
    void busyAfterPowerOn() {
        Hd44780Model model;
        model.Instruction(0x38, 16 * 5000);
        QCOMPARE(int(model.Count().tooSoon), 1);
    }

    // The counts a checkpoint reports: bytes, CGRAM writes and the stamps of the first and
    // last byte (a 4-bit byte's first half counts as its start).
    void counters() {
        Hd44780Model model;
        std::uint64_t cycle = 1000000;
        Send(model, "I38 I40 D01 D02", &cycle);
        QCOMPARE(model.Count().bytes, 4u);
        QCOMPARE(model.Count().cgramWrites, 2u);
        QCOMPARE(model.Count().firstWrite, 1000000u);
        QCOMPARE(model.Count().lastWrite, 1000000u + 3 * 1600);
        model.ResetCounters();
        const std::uint64_t start = cycle;
        model.EnableFell(cycle, false, false, 0x20);  // to 4 bits, still one 8-bit byte
        cycle += 1600;
        SendHalves(model, false, 0x80, cycle);
        model.EnableFell(cycle, true, false, 0x40);
        model.EnableFell(cycle + 16, true, false, 0x10);
        QCOMPARE(model.Count().bytes, 3u);
        QCOMPARE(model.Count().cgramWrites, 0u);
        QCOMPARE(model.Count().firstWrite, start);
        QCOMPARE(model.Count().lastWrite, cycle + 16);
        QCOMPARE(model.DdramAt(0x00), 0x41);
    }

    // Reads on a 4-bit bus: the busy flag with the address, high half first; a data read
    // moves the counter once the byte is out.
    void reads() {
        Hd44780Model model;
        std::uint64_t cycle = 1000000;
        for (std::uint8_t half : {0x30, 0x30, 0x30, 0x20}) {
            model.EnableFell(cycle, false, false, half);
            cycle += 80000;
        }
        SendHalves(model, false, 0x28, cycle);
        SendHalves(model, false, 0xC5, cycle);
        SendHalves(model, true, 0x9C, cycle);
        SendHalves(model, false, 0xC5, cycle);
        const std::uint64_t justSent = cycle - 1600 + 32;
        QCOMPARE(int(model.ReadValue(justSent, false)), 0x80 | (0x45 & 0xF0));
        model.EnableFell(justSent, false, true, 0);
        QCOMPARE(int(model.ReadValue(justSent, false)), (0x45 << 4) & 0xF0);
        model.EnableFell(justSent, false, true, 0);
        QCOMPARE(int(model.ReadValue(cycle, true)), 0x90);
        model.EnableFell(cycle, true, true, 0);
        QCOMPARE(int(model.ReadValue(cycle, true)), 0xC0);
        model.EnableFell(cycle, true, true, 0);
        QCOMPARE(model.Address(), 0x46);
    }
};

QTEST_APPLESS_MAIN(TestSimControllerModel)
#include "test_sim_controller_model.moc"
