#pragma once
// Every code of a character ROM as a 16 x 16 table laid out as in the datasheets: the
// column is the code's high hexadecimal digit, the row its low one. Each cell gives its
// code in hexadecimal (display), its glyph as a small LCD picture (decoration), and its
// code and name for screen readers ("65 A"). CGRAM codes 0 to 15 show the characters of
// the document given to ShowCgramOf (Document::Cgram()), followed as it changes, or are
// marked as user-defined while it defines none.
#include <QAbstractTableModel>
#include <QImage>
#include <QPointer>
#include <array>
#include <optional>

#include "CharacterRom.h"
#include "CharacterSet.h"

class Document;

class RomChartModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class CellKind { Glyph, NoGlyph, UserDefined, Slot };
    static constexpr int kCodeRole = Qt::UserRole;      // int, 0 to 255
    static constexpr int kKindRole = Qt::UserRole + 1;  // CellKind, as int

    explicit RomChartModel(RomCode rom, QObject* parent = nullptr);

    RomCode Rom() const { return rom_; }
    void SetRom(RomCode rom);
    void ShowCgramOf(const Document* document);  // nullptr: none
    // Dots of scale x scale pixels (RenderCharacter); 1 at first.
    int Scale() const { return scale_; }
    void SetScale(int scale);
    // The rows each picture shows: 5 x 10 mode where a glyph reaches below row 7 (the
    // descenders of A00, FT00, FT01 and FT11; a 5 x 10 set), else 5 x 7 mode.
    FontMode PictureMode() const;

    static int CodeAt(const QModelIndex& index) { return index.column() * 16 + index.row(); }
    QModelIndex IndexOf(int code) const { return index(code % 16, code / 16); }

    CellKind Kind(int code) const;
    // "A", "slot 3", "user-defined", "no glyph".
    QString CellName(int code) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QImage picture(int code) const;
    void changedAll();
    void cgramChanged();
    std::optional<TCharacterSet> cgram() const;

    RomCode rom_;
    QPointer<const Document> document_;
    QMetaObject::Connection watching_;
    std::optional<FontMode> cgramMode_;  // of the pictures drawn: a new one redraws them all
    int scale_ = 1;
    mutable std::array<QImage, 256> pictures_;  // drawn when first asked for
};
