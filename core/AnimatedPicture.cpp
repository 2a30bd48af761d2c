/*
 * Draws the frames of a screen and packs them into a looping APNG or GIF. ScreenAnimation renders
 * the pictures with their durations in milliseconds, and either encoder takes that list.
 * EncodeApng lets Qt compress each frame as a PNG of its own, takes the chunks apart and puts them
 * together again with the animation chunks between them. EncodeGif builds its file from scratch,
 * with one palette for all frames and its own LZW compression. Both take the size from the first
 * frame, so the list must not be empty and the frames must be equally large.
 */
#include "AnimatedPicture.h"

#include <QBuffer>
#include <QtEndian>
#include <array>
#include <map>

#include "ScreenFrames.h"

namespace core {

namespace {

// ---- PNG chunks

std::uint32_t Crc32(const QByteArray& bytes) {
    // Built once, on the first call. Each entry is the effect of one byte pushed through bit by
    // bit: for n = 128, seven shifts leave 1, and the eighth step gives t[128] = 0xEDB88320.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) c = table[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void AppendU32(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendU16(QByteArray& out, std::uint16_t value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

// The length counts the data alone, while the checksum covers type and data but not the length.
// Eight bytes of data thus make a chunk of 20 bytes. type must have at least four characters.
void AppendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    AppendU32(out, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    AppendU32(out, Crc32(typed));
}

struct Chunk {
    QByteArray type, data;
};

// The chunks of a PNG file Qt wrote.
std::vector<Chunk> Chunks(const QByteArray& png) {
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature. A chunk takes 12 bytes besides its data: length, type and
    // checksum. The checksum is dropped, since AppendChunk works it out anew.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const auto length = qFromBigEndian<std::uint32_t>(png.constData() + at);
        chunks.push_back({png.mid(at + 4, 4), png.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// One pixel format for all frames matters for EncodeApng: the file carries only frame 0's IHDR,
// and the data of the later frames is decoded by it.
QByteArray Png(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
    return png;
}

// ---- GIF

// The frames' colours, in the order met (a display picture has three).
std::vector<QRgb> Palette(const std::vector<AnimatedFrame>& frames) {
    std::vector<QRgb> colours;
    std::map<QRgb, int> seen;
    for (const AnimatedFrame& f : frames) {
        const QImage image = f.picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            // The top byte of an RGB32 pixel carries no colour, so it is set to 0xFF to make equal
            // colours compare equal; EncodeGif does the same when it looks them up. Colours after
            // the first 256 are not added.
            for (int x = 0; x < image.width(); ++x)
                if (seen.emplace(line[x] | 0xFF000000u, 0).second && colours.size() < 256)
                    colours.push_back(line[x] | 0xFF000000u);
        }
    }
    return colours;
}

// LZW-compressed image data in GIF's sub-blocks, codes of minBits + 1 bits and up.
class LzwWriter {
public:
    // One writer serves one image: Reset clears the code table, but not the bytes and bits already
    // put out.
    explicit LzwWriter(int minBits) : minBits_(minBits) {}

    QByteArray Encode(const std::vector<std::uint8_t>& pixels) {
        const int clear = 1 << minBits_, end = clear + 1;
        Reset();
        Put(clear);
        int prefix = -1;
        for (const std::uint8_t p : pixels) {
            if (prefix < 0) {
                prefix = p;
                continue;
            }
            // Packs the code so far and the next pixel into one number: code 6 followed by pixel 1
            // gives 1537. Codes stay below 4096 and pixels below 256, so no two pairs share a key.
            const auto key = (prefix << 8) | p;
            if (const auto at = table_.find(key); at != table_.end()) {
                prefix = at->second;
                continue;
            }
            Put(prefix);
            if (next_ < 4096) {
                table_[key] = next_++;
                // The width grows one entry after the codes outgrow it, because a decoder builds
                // its table one step behind. With 3-bit codes, adding entry 7 makes next_ 8 and
                // changes nothing; adding entry 8 makes it 9, and codes go to 4 bits.
                if (next_ > (1 << bits_) && bits_ < 12) ++bits_;
            } else {
                // The clear code still has to go out at the old width, so Put comes before Reset.
                Put(clear);
                Reset();
            }
            prefix = p;
        }
        if (prefix >= 0) Put(prefix);
        Put(end);
        if (count_) bytes_ += static_cast<char>(buffer_);
        QByteArray out;
        out += static_cast<char>(minBits_);
        // GIF gives each block's length in one byte, hence at most 255 bytes a block; the zero
        // appended at the end is the empty block that closes the data.
        for (qsizetype at = 0; at < bytes_.size(); at += 255) {
            const QByteArray block = bytes_.mid(at, 255);
            out += static_cast<char>(block.size());
            out += block;
        }
        return out + '\0';
    }

private:
    void Reset() {
        table_.clear();
        bits_ = minBits_ + 1;
        // The first free code comes after the clear and end codes: with minBits_ 2 those are 4 and
        // 5, and new entries start at 6.
        next_ = (1 << minBits_) + 2;
    }
    void Put(int code) {
        // Codes are packed from the low bit up: code 4 and then code 1, both 3 bits wide, give 4 +
        // 8 = 12. At most 7 bits wait from before and a code has at most 12, so 32 bits are
        // plenty.
        buffer_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += bits_;
        while (count_ >= 8) {
            bytes_ += static_cast<char>(buffer_ & 0xFF);
            buffer_ >>= 8;
            count_ -= 8;
        }
    }

    int minBits_;
    int bits_ = 0, next_ = 0;
    std::map<int, int> table_;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
    QByteArray bytes_;
};

// GIF stores numbers low byte first, unlike PNG: 300 becomes 0x2C, 0x01.
void AppendU16Le(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

QImage RenderFrame(const ScreenProject& project, const ScreenPlan& plan, int screen, int k,
                   Backlight backlight, int scale) {
    return RenderDisplay(FrameCodes(plan, screen, k), FrameCgram(project, plan, screen, k),
                         project.display.rom, backlight, scale);
}

std::vector<AnimatedFrame> ScreenAnimation(const ScreenProject& project, const ScreenPlan& plan,
                                           int screen, Backlight backlight, int scale) {
    std::vector<AnimatedFrame> frames;
    // at() throws for a screen number out of range, before anything is drawn.
    const Screen& s = project.screens.at(screen);
    for (int k = 0; k < FrameCount(s); ++k)
        frames.push_back({RenderFrame(project, plan, screen, k, backlight, scale),
                          IsAnimated(s) ? FrameDuration(s, k) : 1000});
    return frames;
}

// The first frame is stored as ordinary IDAT data, so a viewer that knows nothing of APNG still
// shows it; later frames go into fdAT chunks.
QByteArray EncodeApng(const std::vector<AnimatedFrame>& frames) {
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    const QSize size = frames.front().picture.size();
    std::uint32_t sequence = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        const std::vector<Chunk> chunks = Chunks(Png(frames[k].picture));
        if (k == 0) {
            // The critical chunks only: the file is the same whatever resolution the
            // screen of the program that writes it has.
            for (const Chunk& c : chunks) {
                if (c.type == "IDAT" || c.type == "IEND") break;
                if (c.type[0] >= 'a') continue;
                AppendChunk(out, c.type.constData(), c.data);
                // The animation header goes in right after IHDR, as it has to stand before the
                // image data.
                if (c.type != "IHDR") continue;
                QByteArray control;
                AppendU32(control, static_cast<std::uint32_t>(frames.size()));
                AppendU32(control, 0);  // loops for ever
                AppendChunk(out, "acTL", control);
            }
        }
        QByteArray control;
        // fcTL and fdAT chunks share one running number without gaps. Two frames of one data chunk
        // each are numbered fcTL 0, fcTL 1, fdAT 2; the IDAT of the first frame takes no number.
        AppendU32(control, sequence++);
        AppendU32(control, static_cast<std::uint32_t>(size.width()));
        AppendU32(control, static_cast<std::uint32_t>(size.height()));
        AppendU32(control, 0);
        AppendU32(control, 0);
        // The delay is a fraction with 1000 below the line, so milliseconds go in directly, capped
        // at what 16 bits hold.
        AppendU16(control, static_cast<std::uint16_t>(std::min(frames[k].duration, 65535)));
        AppendU16(control, 1000);
        control += '\0';  // keep the frame as it is
        control += '\0';  // replace what was there
        AppendChunk(out, "fcTL", control);
        for (const Chunk& c : chunks) {
            if (c.type != "IDAT") continue;
            if (k == 0) {
                AppendChunk(out, "IDAT", c.data);
            } else {
                QByteArray data;
                AppendU32(data, sequence++);
                AppendChunk(out, "fdAT", data + c.data);
            }
        }
    }
    AppendChunk(out, "IEND", {});
    return out;
}

QByteArray EncodeGif(const std::vector<AnimatedFrame>& frames) {
    const QSize size = frames.front().picture.size();
    const std::vector<QRgb> palette = Palette(frames);
    // The smallest table that holds the palette: three colours give 2 bits and four entries, the
    // last padded with black below.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
    std::map<QRgb, std::uint8_t> index;
    for (std::size_t i = 0; i < palette.size(); ++i)
        index[palette[i]] = static_cast<std::uint8_t>(i);

    QByteArray out("GIF89a");
    AppendU16Le(out, size.width());
    AppendU16Le(out, size.height());
    out += static_cast<char>(0x80 | (bits - 1));  // a global colour table of 2^bits entries
    out += '\0';
    out += '\0';
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        out += static_cast<char>(qRed(c));
        out += static_cast<char>(qGreen(c));
        out += static_cast<char>(qBlue(c));
    }
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end.
    out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop for ever
    // GIF does not allow a minimum code size below 2, so a picture of one or two colours uses 2
    // here although its table needs only 1 bit.
    const int minBits = std::max(2, bits);
    for (const AnimatedFrame& f : frames) {
        out += QByteArray("\x21\xF9\x04\x00", 4);
        // Rounds milliseconds to hundredths of a second: 125 becomes 13. A very short frame would
        // round to 0, so it gets at least 1.
        AppendU16Le(out, std::max(1, (f.duration + 5) / 10));
        out += QByteArray("\x00\x00", 2);
        out += '\x2C';
        AppendU16Le(out, 0);
        AppendU16Le(out, 0);
        AppendU16Le(out, size.width());
        AppendU16Le(out, size.height());
        out += '\0';
        const QImage image = f.picture.convertToFormat(QImage::Format_RGB32);
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(size.width()) * size.height());
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const auto at = index.find(line[x] | 0xFF000000u);
                // A colour that found no place in the palette is drawn with entry 0.
                pixels.push_back(at == index.end() ? 0 : at->second);
            }
        }
        out += LzwWriter(minBits).Encode(pixels);
    }
    return out + '\x3B';
}

}  // namespace core
