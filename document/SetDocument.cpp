#include "SetDocument.h"

#include <QFileInfo>
#include <algorithm>

const QString SetDocument::kUntitled = QStringLiteral("Untitled.lcdset");

SetDocument::SetDocument(QObject* parent) : QObject(parent) {
    for (CharDocument*& slot : slots_) {
        auto* document = new CharDocument(this);
        slot = document;
        auto edited = [this, document] { slotEdited(document); };
        connect(document, &CharDocument::dotChanged, this, edited);
        connect(document, &CharDocument::patternChanged, this, edited);
        connect(document, &CharDocument::loaded, this, edited);
        connect(document, &CharDocument::modeChanged, this,
                [this, document] { slotModeChanged(document); });
        connect(document, &CharDocument::modifiedChanged, this, &SetDocument::updateModified);
    }
    savedOrder_ = slots_;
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

QString SetDocument::Name() const {
    return path_.isEmpty() ? kUntitled : CharDocument::BareName(path_);
}

QString SetDocument::StatusName() const {
    return QStringLiteral("%1 [%2]").arg(Name()).arg(selected_);
}

void SetDocument::Select(int slot) {
    if (slot < 0 || slot >= SlotsInUse(Mode()) || slot == selected_) return;
    selected_ = slot;
    emit selectionChanged(slot);
}

bool SetDocument::MoveSlot(int from, int to) {
    const int inUse = SlotsInUse(Mode());
    if (from == to || from < 0 || to < 0 || from >= inUse || to >= inUse) return false;
    CharDocument* const selected = Selected();
    const auto first = slots_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    selected_ = SlotOf(selected);
    emit arrangementChanged();
    updateModified();
    return true;
}

// The slots follow each other: the one switched (by the main window's font buttons, or
// by SetMode) passes the mode on to the others before anyone hears of it.
bool SetDocument::SetMode(FontMode mode) {
    if (Mode() == mode) return false;
    return Selected()->SetMode(mode);
}

void SetDocument::slotModeChanged(CharDocument* document) {
    if (quiet_) return;
    const FontMode mode = document->Mode();
    quiet_ = true;
    for (CharDocument* slot : slots_) slot->SetMode(mode);
    quiet_ = false;
    if (selected_ >= SlotsInUse(mode)) {
        selected_ = 0;
        emit selectionChanged(0);
    }
    emit modeChanged(mode);
}

void SetDocument::slotEdited(CharDocument* document) {
    if (!quiet_) emit slotChanged(SlotOf(document));
}

void SetDocument::ClearSlot(int slot) {
    slots_[slot]->Apply(PatternEdit::Clear);
}

void SetDocument::FillSlot(int slot, const TCharPattern& pattern, const QString& stepName) {
    slots_[slot]->ReplacePattern(pattern, stepName);
}

void SetDocument::Load(const TCharacterSet& set, const QString& path, bool modified) {
    quiet_ = true;
    for (int slot = 0; slot < kSetSlots; ++slot)
        slots_[slot]->Load(set.patterns[slot], set.mode, QString());
    quiet_ = false;
    savedOrder_ = slots_;
    selected_ = 0;
    restored_ = modified;
    setPath(path);
    updateModified();
    emit loaded();
}

void SetDocument::MarkSaved(const QString& path) {
    for (CharDocument* slot : slots_) slot->MarkSaved(QString());
    savedOrder_ = slots_;
    restored_ = false;
    setPath(path);
    updateModified();
}

void SetDocument::setPath(const QString& path) {
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute == path_) return;
    path_ = absolute;
    emit nameChanged(Name());
}

// Announced only when the mark really changes, as a history announces its clean state.
void SetDocument::updateModified() {
    if (quiet_) return;
    bool modified = restored_ || slots_ != savedOrder_;
    for (const CharDocument* slot : slots_) modified = modified || slot->IsModified();
    if (modified == modified_) return;
    modified_ = modified;
    emit modifiedChanged(modified);
}
