#include "RomChoice.h"

#include "ErrorReport.h"
#include "Registry.h"
#include "SettingsKeys.h"

RomChoice::RomChoice(platform::RegistryStore* store, QObject* parent)
    : QObject(parent), store_(store) {}

RomChoice& RomChoice::Current() {
    static RomChoice choice;
    return choice;
}

void RomChoice::Load() {
    RomCode stored = RomCode::A00;
    try {
        platform::TRegistry registry(store_);
        if (registry.OpenKey(settings::kMainKey, false))
            stored = RomCodeOrDefault(registry.ReadString(settings::kRomCode).toStdString());
    } catch (const platform::ERegistryException&) {
        // A value of another type: the default, as for any other text.
    }
    if (stored == rom_) return;
    rom_ = stored;
    emit RomChanged(rom_);
}

void RomChoice::SetRom(RomCode rom) {
    if (rom == rom_) return;
    rom_ = rom;
    try {
        platform::TRegistry registry(store_);
        registry.OpenKey(settings::kMainKey, true);
        registry.WriteString(settings::kRomCode, QString::fromLatin1(RomCodeText(rom)));
    } catch (const platform::ERegistryException& error) {
        platform::ReportError(QString::fromUtf8(error.what()));
    }
    emit RomChanged(rom_);
}
