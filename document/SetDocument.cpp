#include "SetDocument.h"

#include <QJsonDocument>
#include <algorithm>
#include <utility>

#include "ChangeValue.h"
#include "DefinitionFile.h"
#include "RecoveryRecord.h"
#include "SafeWrite.h"
#include "SetFile.h"

const QString SetDocument::kUntitled = QStringLiteral("Untitled.lcdset");

const DocumentKind SetDocument::kKind{
    QStringLiteral("set"),
    QStringLiteral("character set"),
    kUntitled,
    QStringLiteral("lcdset"),
    QStringLiteral("LCD Character Set (*.lcdset)|*.lcdset"),
    QStringLiteral("Open LCD Character Set"),
    QStringLiteral("Save LCD Character Set"),
    true,
    [](QObject* parent) -> Document* { return new SetDocument(parent); },
};

namespace {

const QString kSlots = QStringLiteral("slots");
const QString kSelected = QStringLiteral("selected");
const QString kDisplay = QStringLiteral("display");

}  // namespace

SetDocument::SetDocument(QObject* parent) : Document(kKind, parent) {
    for (CharDocument*& slot : slots_) {
        auto* document = new CharDocument(this);
        slot = document;
        auto edited = [this, document] { slotEdited(document); };
        connect(document, &CharDocument::dotChanged, this, edited);
        connect(document, &CharDocument::patternChanged, this, edited);
        connect(document, &CharDocument::loaded, this, edited);
        connect(document, &CharDocument::modifiedChanged, this, [this] {
            if (!quiet_) updateModified();
        });
    }
    savedOrder_ = slots_;
    connect(History(), &QUndoStack::indexChanged, this, &SetDocument::announce);
}

int SetDocument::SlotOf(const CharDocument* document) const {
    const auto found = std::find(slots_.begin(), slots_.end(), document);
    return found == slots_.end() ? -1 : static_cast<int>(found - slots_.begin());
}

TCharacterSet SetDocument::Value() const {
    TCharacterSet set;
    set.mode = Mode();
    for (int slot = 0; slot < kSetSlots; ++slot) set.patterns[slot] = slots_[slot]->Pattern();
    return set;
}

QString SetDocument::Detail() const {
    return QStringLiteral("[%1]").arg(selected_);
}

bool SetDocument::IsModified() const {
    if (restored_ || slots_ != savedOrder_ || !History()->isClean()) return true;
    return std::any_of(slots_.begin(), slots_.end(),
                       [](const CharDocument* slot) { return slot->IsModified(); });
}

void SetDocument::selectionMoved(int slot) {
    selected_ = slot;
    emit selectionChanged(slot);
    emit characterChanged();
    emit statusChanged();
    emit changed();
}

void SetDocument::Select(int slot) {
    if (slot < 0 || slot >= SlotsInUse(Mode()) || slot == selected_) return;
    selectionMoved(slot);
}

bool SetDocument::MoveSlot(int from, int to) {
    const int inUse = SlotsInUse(Mode());
    if (from == to || from < 0 || to < 0 || from >= inUse || to >= inUse) return false;
    SlotOrder after = slots_;
    const auto first = after.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    push(new ChangeValue<SetDocument, SlotOrder>(this, &SetDocument::applyOrder,
                                                 QStringLiteral("Move Slot"), slots_, after));
    return true;
}

void SetDocument::applyOrder(const SlotOrder& order) {
    CharDocument* const selected = Selected();
    slots_ = order;
    selected_ = SlotOf(selected);
    emit arrangementChanged();
    emit statusChanged();
    emit cgramChanged();
    emit changed();
    updateModified();
}

void SetDocument::push(QUndoCommand* step) {
    History()->push(step);
    announce();
}

bool SetDocument::SetMode(FontMode mode) {
    if (Mode() == mode) return false;
    const QString name =
        mode == FontMode::Font5x10 ? QStringLiteral("5 x 10 Font") : QStringLiteral("5 x 7 Font");
    push(new ChangeValue<SetDocument, FontMode>(this, &SetDocument::applyMode, name, Mode(), mode));
    return true;
}

// The slots follow each other quietly; the set tells once the history has settled.
void SetDocument::applyMode(const FontMode& mode) {
    quiet_ = true;
    for (CharDocument* slot : slots_) slot->SetMode(mode);
    quiet_ = false;
    pendingMode_ = true;
}

void SetDocument::SetDisplayText(const std::string& text) {
    if (text == display_.text) return;
    core::DisplayOptions after = display_;
    after.text = text;
    changeDisplay(after, QStringLiteral("Display Text"), kMergeDisplayText);
}

void SetDocument::SetDisplaySize(core::DisplaySize size) {
    if (size == display_.size) return;
    core::DisplayOptions after = display_;
    after.size = size;
    changeDisplay(after, QStringLiteral("Display Size"), -1);
}

void SetDocument::SetBacklight(core::Backlight backlight) {
    if (backlight == display_.backlight) return;
    core::DisplayOptions after = display_;
    after.backlight = backlight;
    changeDisplay(after, QStringLiteral("Backlight"), -1);
}

void SetDocument::changeDisplay(const core::DisplayOptions& after, const QString& stepName,
                                int mergeId) {
    push(new ChangeValue<SetDocument, core::DisplayOptions>(this, &SetDocument::applyDisplay,
                                                            stepName, display_, after, mergeId));
}

void SetDocument::applyDisplay(const core::DisplayOptions& display) {
    display_ = display;
    pendingDisplay_ = true;
}

void SetDocument::announce() {
    if (std::exchange(pendingMode_, false)) {
        if (selected_ >= SlotsInUse(Mode())) selectionMoved(0);
        emit modeChanged(Mode());
        emit cgramChanged();
    }
    if (std::exchange(pendingDisplay_, false)) emit displayChanged();
}

void SetDocument::slotEdited(CharDocument* document) {
    if (quiet_) return;
    emit slotChanged(SlotOf(document));
    emit cgramChanged();
    emit changed();
}

void SetDocument::ClearSlot(int slot) {
    slots_[slot]->Apply(PatternEdit::Clear);
}

void SetDocument::FillSlot(int slot, const TCharPattern& pattern, const QString& stepName) {
    slots_[slot]->ReplacePattern(pattern, stepName);
}

void SetDocument::Load(const TCharacterSet& set, const QString& path, bool modified,
                       const core::DisplayOptions& display) {
    quiet_ = true;
    for (int slot = 0; slot < kSetSlots; ++slot)
        slots_[slot]->Load(set.patterns[slot], set.mode, QString());
    quiet_ = false;
    savedOrder_ = slots_;
    selected_ = 0;
    display_ = display;
    pendingMode_ = pendingDisplay_ = false;
    History()->clear();
    if (!History()->isClean()) History()->setClean();
    restored_ = modified;
    setPath(path);
    updateModified();
    emit loaded();
    emit characterChanged();
    emit statusChanged();
    emit displayChanged();
    emit cgramChanged();
    emit changed();
}

void SetDocument::markSaved() {
    quiet_ = true;
    for (CharDocument* slot : slots_) slot->MarkSaved(QString());
    quiet_ = false;
    savedOrder_ = slots_;
    restored_ = false;
}

void SetDocument::Reset() {
    TCharacterSet empty;
    empty.mode = Mode();
    Load(empty, QString());
}

// A file that is no set is named in the message, as `celvora` names it.
void SetDocument::ReadFile(const QString& path) {
    core::DisplayOptions display;
    TCharacterSet set;
    try {
        set = core::ReadSetFile(path.toStdString(), kWindowReadWaitMs, &display);
    } catch (const core::SetFileError& error) {
        throw core::SetFileError(BareName(path).toStdString() + ": " + error.what());
    }
    Load(set, path, false, display);
}

// The names inside the file are made from the name it is saved under.
void SetDocument::write(const QString& path) const {
    const std::string text = core::EncodeSetFile(Value(), BareName(path).toStdString(), &display_);
    platform::WriteFileSafely(path.toStdString(), text.data(), text.size(), kWindowWriteWaitMs);
}

QJsonObject SetDocument::RecoveryContent() const {
    QJsonArray stored;
    for (const CharDocument* slot : slots_) stored.append(recovery::RowsValue(slot->Pattern()));
    QJsonObject content{
        {recovery::kMode, recovery::ModeValue(Mode())},
        {kSlots, stored},
        {kSelected, selected_},
    };
    if (display_ != core::DisplayOptions{})
        content.insert(kDisplay, QJsonDocument::fromJson(
                                     QByteArray::fromStdString(core::EncodeDisplayMember(display_)))
                                     .object());
    return content;
}

// A set file may bring bit 7 of row 0 into a slot, as any other bit 5 to 7.
bool SetDocument::Restore(const QJsonObject& content, const QString& path) {
    const std::optional<FontMode> mode = recovery::ModeOf(content.value(recovery::kMode));
    const QJsonValue stored = content.value(kSlots);
    if (!mode || !stored.isArray() || stored.toArray().size() != kSetSlots) return false;
    TCharacterSet set;
    set.mode = *mode;
    for (int slot = 0; slot < kSetSlots; ++slot) {
        const std::optional<TCharPattern> pattern =
            recovery::PatternOf(stored.toArray().at(slot), false);
        if (!pattern) return false;
        set.patterns[slot] = *pattern;
    }
    const QJsonValue selected = content.value(kSelected);
    const int slot = selected.toInt(-1);
    if (!selected.isDouble() || slot < 0 || slot >= SlotsInUse(set.mode)) return false;
    core::DisplayOptions display;
    if (content.contains(kDisplay)) {
        try {
            display = core::DecodeDisplayMember(content.value(kDisplay));
        } catch (const core::SetFileError&) {
            return false;
        }
    }
    Load(set, path, true, display);
    Select(slot);
    return true;
}
