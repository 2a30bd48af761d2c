#include "RomChartModel.h"

#include <QPainter>

#include "DisplayPicture.h"
#include "Document.h"
#include "GlyphNames.h"

namespace {

constexpr int kCgramCodes = 16;

QString Hex(int code) {
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

RomChartModel::RomChartModel(RomCode rom, QObject* parent)
    : QAbstractTableModel(parent), rom_(rom) {}

void RomChartModel::SetRom(RomCode rom) {
    if (rom == rom_) return;
    rom_ = rom;
    changedAll();
}

void RomChartModel::ShowCgramOf(const Document* document) {
    if (document == document_) return;
    disconnect(watching_);
    document_ = document;
    if (document)
        watching_ = connect(document, &Document::cgramChanged, this, &RomChartModel::cgramChanged);
    cgramChanged();
}

std::optional<TCharacterSet> RomChartModel::cgram() const {
    return document_ ? document_->Cgram() : std::nullopt;
}

void RomChartModel::cgramChanged() {
    const FontMode before = PictureMode();
    const std::optional<TCharacterSet> set = cgram();
    cgramMode_ = set ? std::optional(set->mode) : std::nullopt;
    if (PictureMode() != before) return changedAll();
    for (int code = 0; code < kCgramCodes; ++code) pictures_[code] = QImage();
    emit dataChanged(IndexOf(0), IndexOf(kCgramCodes - 1));
}

void RomChartModel::SetScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    changedAll();
}

void RomChartModel::changedAll() {
    pictures_.fill(QImage());
    emit dataChanged(index(0, 0), index(15, 15));
}

FontMode RomChartModel::PictureMode() const {
    const bool tall = RomRowsUsed(rom_) > 8 || cgramMode_ == FontMode::Font5x10;
    return tall ? FontMode::Font5x10 : FontMode::Font5x7;
}

RomChartModel::CellKind RomChartModel::Kind(int code) const {
    if (code < kCgramCodes) return cgramMode_ ? CellKind::Slot : CellKind::UserDefined;
    return RomDefines(rom_, code) ? CellKind::Glyph : CellKind::NoGlyph;
}

QString RomChartModel::CellName(int code) const {
    switch (Kind(code)) {
        case CellKind::Glyph:
            return QString::fromUtf8(RomGlyphName(rom_, code));
        case CellKind::Slot:
            return QStringLiteral("slot %1").arg(CgramSlotOfCode(*cgramMode_, code).value_or(0));
        case CellKind::UserDefined:
            return QStringLiteral("user-defined");
        case CellKind::NoGlyph:
            break;
    }
    return QStringLiteral("no glyph");
}

// A set's character shows the rows of its own mode; a user-defined code without a set is
// hatched, so it is never taken for a blank glyph.
QImage RomChartModel::picture(int code) const {
    QImage& cached = pictures_[code];
    if (!cached.isNull()) return cached;
    const FontMode mode = PictureMode();
    const core::Backlight backlight = core::Backlight::Green;
    switch (Kind(code)) {
        case CellKind::NoGlyph:
            return {};
        case CellKind::Glyph:
            cached = core::RenderCharacter(RomGlyph(rom_, code), mode, backlight, scale_);
            break;
        case CellKind::Slot: {
            const std::optional<TCharacterSet> set = cgram();
            if (!set) return {};
            TCharPattern glyph = core::CodeGlyph(*set, rom_, code);
            for (int row = LastRow(set->mode) + 1; row < kPatternRows; ++row) glyph[row] = 0;
            cached = core::RenderCharacter(glyph, mode, backlight, scale_);
            break;
        }
        case CellKind::UserDefined: {
            cached = core::RenderCharacter(TCharPattern{}, mode, backlight, scale_);
            QPainter painter(&cached);
            painter.fillRect(cached.rect(),
                             QBrush(core::ColoursOf(backlight).lit, Qt::BDiagPattern));
            break;
        }
    }
    return cached;
}

int RomChartModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 16;
}

int RomChartModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 16;
}

QVariant RomChartModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const int code = CodeAt(index);
    switch (role) {
        case Qt::DisplayRole:
            return QLatin1Char('$') + Hex(code);
        case Qt::DecorationRole:
            return picture(code);
        case Qt::AccessibleTextRole:
            return QStringLiteral("%1 %2").arg(code).arg(CellName(code));
        case Qt::AccessibleDescriptionRole:
            return QStringLiteral("hexadecimal ") + Hex(code);
        case kCodeRole:
            return code;
        case kKindRole:
            return static_cast<int>(Kind(code));
        default:
            return {};
    }
}

QVariant RomChartModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0 || section > 15) return {};
    const QString digit = QString::number(section, 16).toUpper();
    return orientation == Qt::Horizontal ? QStringLiteral("$%1_").arg(digit)
                                         : QStringLiteral("$_%1").arg(digit);
}

Qt::ItemFlags RomChartModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
