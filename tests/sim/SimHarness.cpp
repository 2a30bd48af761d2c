/*
 * Compiles Arduino sketches with avr-g++, runs them on a simulator program and turns the JSON
 * lines it prints into Snapshot values. BuildSketch leaves an ELF in the caller's folder and
 * RunFirmware passes its path to the runner, while RunOnHost needs no ELF and feeds pulses to a
 * host program instead. Both runs go through RunTool and ReadRun, so a failed start, a timeout and
 * bad output all come back as a Result with error text. CgramSlot, CgramSet and Picture then work
 * on a finished snapshot alone.
 */
#include "SimHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "SimConfig.h"

namespace simtest {

namespace {

struct Ran {
    // Stays -1 when the tool never started, ran out of time or crashed, so comparing with 0 is
    // enough to tell success.
    int exitCode = -1;
    QString out, err;
};

// Blocks until the tool ends. Failures to start or finish are reported in err, with out left
// empty.
Ran RunTool(const QString& program, const QStringList& args, const QString& folder,
            const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program, args);
    Ran ran;
    if (!p.waitForStarted(10000)) {
        ran.err = "could not start " + program;
        return ran;
    }
    p.write(input);
    // Gives the tool end of file on standard input; one that reads to the end would otherwise wait
    // until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        // Lets the killed process end before the QProcess is destroyed.
        p.waitForFinished();
        ran.err = program + " did not finish within 120 s";
        return ran;
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1.
    ran.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    ran.out = QString::fromUtf8(p.readAllStandardOutput());
    ran.err = QString::fromUtf8(p.readAllStandardError());
    return ran;
}

// A missing key reads as an empty string and so yields an empty array, not an error.
QByteArray Hex(const QJsonObject& o, const char* key) {
    return QByteArray::fromHex(o.value(QLatin1String(key)).toString().toLatin1());
}

Snapshot ParseSnapshot(const QJsonObject& o) {
    Snapshot s;
    s.mark = o.value("mark").toInt();
    // The count passes through a double, which is exact for whole numbers up to 2^53.
    s.cycle = std::uint64_t(o.value("cycle").toDouble());
    const QStringList size = o.value("display").toString().split('x');
    // "16x2" gives {16, 2}; text without exactly one x leaves the size at its default.
    if (size.size() == 2) s.size = {size[0].toInt(), size[1].toInt()};
    s.eightBit = o.value("eight_bit").toBool();
    s.twoLines = o.value("two_lines").toBool();
    s.font5x10 = o.value("font_5x10").toBool();
    s.displayOn = o.value("display_on").toBool();
    s.cursor = o.value("cursor").toBool();
    s.blink = o.value("blink").toBool();
    s.increment = o.value("increment").toBool();
    s.entryShift = o.value("entry_shift").toBool();
    s.shift = o.value("shift").toInt();
    s.inCgram = o.value("in_cgram").toBool();
    s.address = o.value("address").toInt();
    // Each line is hex, two digits to a character code: "4869" becomes 0x48, 0x69.
    for (const QJsonValue& line : o.value("lines").toArray()) {
        const QByteArray codes = QByteArray::fromHex(line.toString().toLatin1());
        s.lines.emplace_back(codes.begin(), codes.end());
    }
    s.ddram = Hex(o, "ddram");
    s.cgram = Hex(o, "cgram");
    s.bytes = o.value("bytes").toInt();
    s.cgramWrites = o.value("cgram_writes").toInt();
    s.tooSoon = o.value("too_soon").toInt();
    s.firstWrite = std::uint64_t(o.value("first_write").toDouble());
    s.lastWrite = std::uint64_t(o.value("last_write").toDouble());
    // -1 marks a snapshot without this count, as distinct from a real count of 0.
    s.i2cBytes = o.value("i2c_bytes").toInt(-1);
    s.backlight = o.value("backlight").toBool();
    s.partAgrees = o.value("part_agrees").toBool();
    return s;
}

}  // namespace

// Returns the reason a sketch can't be built, or an empty string when the compiler and the core
// archive both exist.
QString FirmwareUnavailable() {
    if (QString(CELVORA_SIM_AVR_GXX).isEmpty() || !QFileInfo::exists(CELVORA_SIM_AVR_GXX))
        return "avr-g++ or the Arduino AVR core was not found when this tree was configured "
               "(Debian packages gcc-avr, avr-libc, binutils-avr, arduino-core-avr; see "
               "scripts/packages.txt)";
    if (!QFileInfo::exists(CELVORA_SIM_ARDUINO_DIR "/libarduino-core.a"))
        return "the Arduino core of this tree is not built (" CELVORA_SIM_ARDUINO_DIR ")";
    return {};
}

QString SimulatorUnavailable() {
    // The firmware's reason goes first, so an empty answer means the build tools are there as well
    // as the runner.
    if (const QString why = FirmwareUnavailable(); !why.isEmpty()) return why;
    if (QString(CELVORA_SIM_RUNNER).isEmpty())
        return "simavr's library was not found when this tree was configured, or CELVORA_SIM "
               "is off (Debian packages simavr, libsimavr-dev, libelf-dev; see "
               "scripts/packages.txt)";
    if (!QFileInfo::exists(CELVORA_SIM_RUNNER))
        return "the simulator runner is not built (" CELVORA_SIM_RUNNER ")";
    return {};
}

QStringList SketchFlags() {
    // Splitting at newlines, not spaces, keeps a flag that contains a space as one argument.
    return QString(CELVORA_SIM_CXXFLAGS).split('\n', Qt::SkipEmptyParts);
}

QString ArduinoArchive(const QString& name) {
    return CELVORA_SIM_ARDUINO_DIR "/lib" + name + ".a";
}

QString StandInFolder(const QString& name) {
    return CELVORA_SIM_AVR_DIR "/" + name;
}

Build BuildSketch(const QString& folder, const QStringList& sources, const QStringList& libraries) {
    Build build;
    QStringList flags = SketchFlags();
    QStringList archives;
    for (const QString& library : libraries) {
        // Wire has an archive name of its own and adds no include folder here; other libraries
        // take both from their name.
        if (library == "Wire") {
            archives << "-larduino-wire";
            continue;
        }
        flags << "-I" + StandInFolder(library);
        archives << "-l" + library;
    }
    QStringList objects;
    for (const QString& source : sources) {
        const QString object = QFileInfo(source).completeBaseName() + ".o";
        // The -x c++ option makes the compiler accept an .ino file, and -include supplies the
        // Arduino.h such a sketch leaves out. With -Werror a mere warning fails the build.
        const Ran ran =
            RunTool(CELVORA_SIM_AVR_GXX,
                    flags + QStringList{"-Wall", "-Wextra", "-Werror", "-x", "c++", "-include",
                                        "Arduino.h", "-c", source, "-o", object},
                    folder);
        build.log += ran.err + ran.out;
        if (ran.exitCode != 0) return build;
        objects << object;
    }
    // The linker resolves archives from left to right, so objects come first, then the libraries
    // they use, then the core that those libraries may need.
    const Ran link = RunTool(CELVORA_SIM_AVR_GXX,
                             QStringList{"-mmcu=atmega328p", "-Os", "-Wl,--gc-sections"} + objects +
                                 QStringList{"-L" CELVORA_SIM_ARDUINO_DIR} + archives +
                                 QStringList{"-larduino-core", "-o", "sketch.elf"},
                             folder);
    build.log += link.err + link.out;
    build.ok = link.exitCode == 0;
    // Filled in even when linking failed, so check ok before using the path.
    build.elf = QDir(folder).filePath("sketch.elf");
    return build;
}

// Expects one JSON object per line. The first line that isn't one ends the reading with ok unset,
// though earlier snapshots stay in the result; empty output counts as ok with no snapshots.
Result ReadSnapshots(const QString& lines) {
    Result result;
    for (const QString& line : lines.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        if (!doc.isObject()) {
            result.error += "not a snapshot: " + line.left(200) + "\n";
            return result;
        }
        result.snapshots.push_back(ParseSnapshot(doc.object()));
    }
    result.ok = true;
    return result;
}

namespace {

// A runner's snapshots, with what it said on standard error; a failed run is no result.
Result ReadRun(const Ran& ran) {
    Result result = ReadSnapshots(ran.out);
    result.error = ran.err + result.error;
    // Text on standard error alone doesn't fail a run; a nonzero exit or an unreadable line does.
    result.ok = result.ok && ran.exitCode == 0;
    return result;
}

}  // namespace

Result RunFirmware(const QString& elf, const RunOptions& options) {
    // Indexed by the Bus value, so the order here must follow the enum's.
    static const char* const kBus[] = {"4bit", "8bit", "i2c"};
    QStringList args{"--display", QString::fromStdString(core::DisplaySizeTag(options.size)),
                     "--bus",     kBus[int(options.bus)],
                     "--max-ms",  QString::number(options.maxMs)};
    if (options.bus == Bus::I2c) args << "--address" << QString::number(options.address);
    if (!options.pins.isEmpty()) args << "--pins" << options.pins;
    return ReadRun(RunTool(CELVORA_SIM_RUNNER, args << elf, QFileInfo(elf).absolutePath()));
}

QString HostFolder() {
    return CELVORA_SIM_HOST_DIR;
}

Result RunOnHost(const QByteArray& pulses, core::DisplaySize size) {
    return ReadRun(RunTool(CELVORA_SIM_HOST_RUNNER,
                           {"--display", QString::fromStdString(core::DisplaySizeTag(size))},
                           QDir::tempPath(), pulses));
}

// A 5x10 character takes 16 bytes of CGRAM but only 11 are returned; a 5x7 one takes 8. Slot 2
// thus starts at byte 32 or 16.
QByteArray CgramSlot(const Snapshot& snapshot, int slot, FontMode mode) {
    const bool tall = mode == FontMode::Font5x10;
    return snapshot.cgram.mid(slot * (tall ? 16 : 8), tall ? 11 : 8);
}

TCharacterSet CgramSet(const Snapshot& snapshot) {
    TCharacterSet set;
    set.mode = snapshot.font5x10 ? FontMode::Font5x10 : FontMode::Font5x7;
    // Only the slots the mode uses are copied; the others keep the new set's initial patterns.
    for (int slot = 0; slot < SlotsInUse(set.mode); ++slot) {
        const QByteArray rows = CgramSlot(snapshot, slot, set.mode);
        for (int r = 0; r < rows.size(); ++r) set.patterns[slot][r] = std::uint8_t(rows[r]);
    }
    return set;
}

QImage Picture(const Snapshot& snapshot, RomCode rom, core::Backlight backlight, int scale) {
    std::vector<core::DisplayLine> lines = snapshot.lines;
    // A display that is off is drawn as spaces (0x20) of the same line lengths, in a copy, so the
    // snapshot keeps its text.
    if (!snapshot.displayOn)
        for (core::DisplayLine& line : lines) line.assign(line.size(), 0x20);
    return core::RenderDisplay(lines, CgramSet(snapshot), rom, backlight, scale);
}

}  // namespace simtest
