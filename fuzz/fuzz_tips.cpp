// The tips file parser and the tip format expansion on arbitrary bytes.
#include <QByteArray>
#include <cstdint>

#include "TipFormat.h"
#include "TipsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const QString& tip : TipsFile::ParseTips(bytes)) {
        try {
            TipFormat::LabelRichText(TipFormat::ExpandTip(tip));
        } catch (const TipFormat::EFormatError&) {
        }
    }
    return 0;
}
