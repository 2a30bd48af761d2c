#pragma once
// Shared set-up of the Tip of the Day tests: a fresh working folder holding the tips
// file, a fresh settings store, and reading back what the dialog shows and stores.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <optional>

#include "Registry.h"
#include "SettingsKeys.h"
#include "uTipoftheDay.h"

namespace tipsfixture {

inline const QString& kKey = settings::kTipsKey;

// Empties the settings store (the store re-reads its file when it changes on disk).
// Only in a private config folder, as CTest gives each test: never the user's own.
inline void resetRegistry() {
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        qFatal("run through ctest (XDG_CONFIG_HOME)");
    QFile::remove(platform::RegistryStore::DefaultPath());
}

inline void writeTipsFile(const QByteArray& bytes) {
    QFile file(QStringLiteral("qorda.txt"));
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write qorda.txt");
    file.write(bytes);
}

// Three plain tips, CR LF ended.
inline QByteArray threeTips() {
    return "First tip.\r\nSecond tip.\r\nThird tip.\r\n";
}

struct Stored {
    std::optional<std::int32_t> show, current, top, left;
};

// Writes the Tips key with the given values and without the others.
inline void storeTips(const Stored& s) {
    platform::TRegistry reg;
    if (!reg.OpenKey(kKey, true)) qFatal("cannot create the Tips key");
    const auto put = [&reg](const QString& name, const std::optional<std::int32_t>& v) {
        if (v)
            reg.WriteInteger(name, *v);
        else
            reg.DeleteValue(name);
    };
    put(settings::kShowOnStartup, s.show);
    put(settings::kCurrentTip, s.current);
    put(settings::kTop, s.top);
    put(settings::kLeft, s.left);
}

inline std::optional<std::int32_t> storedValue(const char* name) {
    platform::TRegistry reg;
    if (!reg.OpenKey(kKey, false)) return std::nullopt;
    try {
        return reg.ReadInteger(QLatin1String(name));
    } catch (const platform::ERegistryException&) {
        return std::nullopt;
    }
}

// The tip text as the user reads it: rich text turned back into lines.
inline QString shownTipText(const TfrmTipOfTheDay& dialog) {
    QTextDocument doc;
    doc.setHtml(dialog.findChild<QLabel*>(QStringLiteral("lblTipText"))->text());
    return doc.toPlainText();
}

inline QString labelText(const TfrmTipOfTheDay& dialog, const char* name) {
    return dialog.findChild<QLabel*>(QLatin1String(name))->text();
}

inline QString counter(const TfrmTipOfTheDay& dialog) {
    return labelText(dialog, "lblTipXofY");
}

}  // namespace tipsfixture
