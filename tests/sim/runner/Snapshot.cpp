/*
 * Builds one checkpoint's JSON line: ModelJson leaves its object open, so the wiring's members can
 * follow before the brace closes it.
 */
#include "Snapshot.h"

#include "Wiring.h"

namespace sim {

std::string SnapshotJson(const SnapshotContext& at, const Wiring& wiring) {
    std::string json = ModelJson(at, wiring.Model());
    if (const Pcf8574* expander = wiring.Expander()) {
        json += JsonNumber("i2c_bytes", expander->BytesWritten());
        json += JsonFlag("backlight", wiring.Backlight());
    }
    json += JsonFlag("part_agrees", wiring.PartAgrees());
    return json + "}";
}

}  // namespace sim
