// The animation files: every frame of the screen as the display picture draws it, each
// with its duration, read back with a reader of their own (Qt's GIF reader; the APNG's
// frames put back into plain PNG files for Qt's PNG reader).
#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include "AnimatedPicture.h"
#include "PatternArt.h"

namespace {

// Encodes a small spinner screen as APNG and GIF, decodes the result and compares each frame's
// pixels and duration with what RenderFrame draws. Spinner builds the project: frame k lasts 100 +
// 10k ms and writes the digit k % 10, so a frame that is dropped, swapped or given its neighbour's
// time shows up. The GIF goes straight through QImageReader. For the APNG, ReadApng walks the
// chunks, checks their CRCs and sequence numbers, and uses Chunk to wrap each frame's data as a
// still PNG.
core::ScreenProject Spinner(int frames) {
    core::ScreenProject p;
    p.display.size = {8, 2};
    p.glyphs = {{"spin", std::nullopt, Art({"#"}), {Art({".#"}), Art({"..#"})}}};
    core::Screen s{"spin", {"{spin} 0"}, {}};
    s.duration = 100;
    for (int k = 1; k < frames; ++k)
        s.moreFrames.push_back({100 + 10 * k, {"{spin} " + std::to_string(k % 10), "x"}});
    p.screens.push_back(s);
    return p;
}

// PNG's CRC, bit by bit.
std::uint32_t Crc(const QByteArray& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= static_cast<std::uint8_t>(b);
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// The length counts the body alone, while the CRC covers type and body. n can be used twice
// because QByteArray(n, 4) copies its bytes.
QByteArray Chunk(const QByteArray& type, const QByteArray& body) {
    char n[4];
    qToBigEndian(static_cast<std::uint32_t>(body.size()), n);
    QByteArray out = QByteArray(n, 4) + type + body;
    qToBigEndian(Crc(type + body), n);
    return out + QByteArray(n, 4);
}

struct ApngFrame {
    QImage picture;
    // A fraction of a second: 110 over 1000 is 0.11 s.
    int delayNum = 0, delayDen = 0;
};

// The APNG's frames, each rebuilt as a PNG of the file's header and that frame's data.
std::vector<ApngFrame> ReadApng(const QByteArray& file, int* plays) {
    std::vector<ApngFrame> frames;
    QByteArray header;
    QByteArray data;
    int expectedSequence = 0;
    // Turns the data gathered so far into the picture of the newest frame. It reuses the file's
    // own header, so it fits only frames that cover the whole canvas.
    auto finish = [&] {
        if (frames.empty() || data.isEmpty()) return;
        const QByteArray png = file.left(8) + header + Chunk("IDAT", data) + Chunk("IEND", {});
        frames.back().picture = QImage::fromData(png, "PNG");
        data.clear();
    };
    // Starts past the 8-byte signature. A chunk takes 12 bytes besides its body: length, type and
    // CRC.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto length = qFromBigEndian<std::uint32_t>(file.constData() + at);
        const QByteArray type = file.mid(at + 4, 4), body = file.mid(at + 8, length);
        if (qFromBigEndian<std::uint32_t>(file.constData() + at + 8 + length) != Crc(type + body))
            return {};
        if (type == "IHDR") header = file.mid(at, 12 + length);
        if (type == "acTL") *plays = qFromBigEndian<std::uint32_t>(body.constData() + 4);
        if (type == "fcTL" || type == "fdAT") {
            // fcTL and fdAT share one count from 0, and IDAT has no number. With one data chunk a
            // frame the order is fcTL 0, IDAT, fcTL 1, fdAT 2, fcTL 3.
            if (int(qFromBigEndian<std::uint32_t>(body.constData())) != expectedSequence++)
                return {};
        }
        if (type == "fcTL") {
            // Has to come before the push_back, as the data gathered belongs to the frame still at
            // the back.
            finish();
            // Five four-byte fields (sequence number, width, height and two offsets) come before
            // the delay, hence 20 and 22.
            frames.push_back({QImage(), qFromBigEndian<std::uint16_t>(body.constData() + 20),
                              qFromBigEndian<std::uint16_t>(body.constData() + 22)});
        }
        if (type == "IDAT") data += body;
        // After its four-byte sequence number, an fdAT body holds what an IDAT would.
        if (type == "fdAT") data += body.mid(4);
        at += 12 + length;
    }
    // No fcTL follows the last frame to close it.
    finish();
    return frames;
}

}  // namespace

class TestAnimatedPicture : public QObject {
    Q_OBJECT

private slots:
    void apngHoldsEveryFrameWithItsDuration() {
        const core::ScreenProject p = Spinner(4);
        const core::ScreenPlan plan = core::PlanScreens(p);
        const auto frames = core::ScreenAnimation(p, plan, 0, core::Backlight::Blue, 3);
        // Stays -1 if the file has no acTL chunk, which the check for 0 then catches.
        int plays = -1;
        const std::vector<ApngFrame> read = ReadApng(core::EncodeApng(frames), &plays);
        QCOMPARE(int(read.size()), 4);
        QCOMPARE(plays, 0);  // for ever
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(read[k].delayNum, 100 + 10 * k);
            QCOMPARE(read[k].delayDen, 1000);
            QCOMPARE(read[k].picture.convertToFormat(QImage::Format_RGB32),
                     core::RenderFrame(p, plan, 0, k, core::Backlight::Blue, 3)
                         .convertToFormat(QImage::Format_RGB32));
        }
        // Frames differ where the glyph and the digit do.
        QVERIFY(read[0].picture != read[1].picture);
        // The comparison with RenderFrame would also pass if that drew the same picture for every
        // k, so the frames are compared with each other as well.
        QVERIFY(read[3].picture != read[0].picture);  // digit 3, glyph frame 0
    }

    void gifHoldsEveryFrameWithItsDuration_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("scale");
        QTest::newRow("four small frames") << 4 << 1;
        // Big enough for the code table to fill up and start again.
        QTest::newRow("twelve large frames") << 12 << 12;
    }
    void gifHoldsEveryFrameWithItsDuration() {
        QFETCH(int, frames);
        QFETCH(int, scale);
        const core::ScreenProject p = Spinner(frames);
        const core::ScreenPlan plan = core::PlanScreens(p);
        QByteArray gif =
            core::EncodeGif(core::ScreenAnimation(p, plan, 0, core::Backlight::Amber, scale));
        QBuffer buffer(&gif);
        QImageReader reader(&buffer, "gif");
        QVERIFY2(reader.canRead(), "Qt's GIF reader is missing");
        QCOMPARE(reader.imageCount(), frames);
        QCOMPARE(reader.loopCount(), -1);  // for ever
        for (int k = 0; k < frames; ++k) {
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            // Asked after read(), this is how long the image just read stays up. GIF counts
            // hundredths of a second, so steps of 10 ms come back without rounding.
            QCOMPARE(reader.nextImageDelay(), 100 + 10 * k);
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     core::RenderFrame(p, plan, 0, k, core::Backlight::Amber, scale)
                         .convertToFormat(QImage::Format_RGB32));
        }
    }
};

// The tests use QImage but no widget or QPixmap, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAnimatedPicture)
#include "test_animated_picture.moc"
