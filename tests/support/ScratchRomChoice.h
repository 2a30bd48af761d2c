#pragma once
// A settings file of a test's own in a scratch folder, written as regedit writes it, and a
// ROM choice kept in it, so tests never touch the program's own choice or settings.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "Registry.h"
#include "RomChoice.h"

// A settings file whose only key is Main, holding the given lines ("\"Top\"=dword:0000000a").
inline void writeMainKeyFile(const QString& path, const QStringList& lines) {
    const QStringList file =
        QStringList{"Windows Registry Editor Version 5.00", "",
                    "[HKEY_CURRENT_USER\\Software\\VarnelloInc\\Pixmora\\Main]"} +
        lines;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(file.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

struct ScratchSettings {
    QTemporaryDir dir;
    QString path = dir.filePath("Pixmora.reg");
    platform::RegistryStore store{path};

    void writeMainKey(const QStringList& lines) const { writeMainKeyFile(path, lines); }
};

struct ScratchRomChoice : ScratchSettings {
    explicit ScratchRomChoice(RomCode rom = RomCode::A00) { choice.SetRom(rom); }
    RomChoice choice{&store};
};
