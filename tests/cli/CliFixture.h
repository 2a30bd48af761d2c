#pragma once
// Runs the built celvora (CELVORA_BIN_DIR) and makes small .LCD fixtures from ASCII art.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "CharPattern.h"
#include "DefinitionFile.h"
#include "PatternArt.h"

namespace clitest {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray outBytes;
};

inline QString CelvoraPath() {
    return qEnvironmentVariable("CELVORA_BIN_DIR", QStringLiteral(".")) + "/celvora";
}

// Runs a program in dir; gives up after 60 s.
inline Run RunProgram(const QString& program, const QStringList& args, const QString& dir,
                      const QByteArray& input = {}) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(program, args);
    Run run;
    if (!p.waitForStarted(10000)) {
        run.err = "could not start " + program;
        return run;
    }
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        run.err = program + " did not finish";
        return run;
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.outBytes = p.readAllStandardOutput();
    run.out = QString::fromUtf8(run.outBytes);
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

inline Run Celvora(const QStringList& args, const QString& dir, const QByteArray& input = {}) {
    return RunProgram(CelvoraPath(), args, dir, input);
}

inline void WriteLcd(const QString& path, const TCharPattern& p, FontMode mode) {
    WriteDefinitionFile(path.toStdString(), p, mode);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Bytes(const TCharPattern& p, int count = kPatternRows) {
    return QByteArray(reinterpret_cast<const char*>(p.data()), count);
}

const TCharPattern kHeart =
    Art({".....", ".#.#.", "#####", "#####", ".###.", "..#..", ".....", "....."});
const TCharPattern kLetterA =
    Art({".###.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "....."});
const TCharPattern kBell =
    Art({"..#..", ".###.", ".###.", ".###.", "#####", ".....", "..#..", "....."});
// A 5 x 10 character using every row, the cursor line included.
const TCharPattern kTall = Art({"#....", ".#...", "..#..", "...#.", "....#", "...#.", "..#..",
                                ".#...", "#....", "#####", "#.#.#"});
const TCharPattern kTall2 = Art({"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#",
                                 "#...#", "#...#", "#...#", "#####"});

}  // namespace clitest
