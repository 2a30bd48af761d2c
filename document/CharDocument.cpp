#include "CharDocument.h"

#include <iterator>
#include <utility>

#include "DefinitionFile.h"
#include "DocumentCommands.h"
#include "RecoveryRecord.h"
#include "Transforms.h"
#include "uBitWise.h"

const QString CharDocument::kUntitled = QStringLiteral("Untitled.LCD");

const DocumentKind CharDocument::kKind{
    QStringLiteral("character"),
    QStringLiteral("character"),
    kUntitled,
    QStringLiteral("LCD"),
    QStringLiteral("LCD Character Definition (*.LCD)|*.LCD"),
    QStringLiteral("Open LCD Definition"),
    QStringLiteral("Save LCD Definition"),
    false,
    [](QObject* parent) -> Document* { return new CharDocument(parent); },
};

CharDocument::CharDocument(QObject* parent) : Document(kKind, parent) {
    connect(History(), &QUndoStack::indexChanged, this, &CharDocument::announce);
}

bool CharDocument::IsLit(int row, int bit) const {
    return uBitWise::TestBit(pattern_[row], bit);
}

namespace {

// By PatternEdit: the step's name and its transform of the rows 0 to last.
struct EditStep {
    const char* name;
    void (*apply)(TCharPattern& pattern, std::uint8_t last);
};
constexpr EditStep kEditSteps[] = {
    {"Clear", [](TCharPattern& p, std::uint8_t) { ClearPattern(p); }},
    {"Fill", [](TCharPattern& p, std::uint8_t) { FillPattern(p); }},
    {"Invert", [](TCharPattern& p, std::uint8_t) { InvertPattern(p); }},
    {"Mirror", MirrorPattern},
    {"Flip", FlipPattern},
    {"Scroll Left", ScrollLeft},
    {"Scroll Right", ScrollRight},
    {"Scroll Up", ScrollUp},
    {"Scroll Down", ScrollDown},
};
static_assert(std::size(kEditSteps) == std::size_t(PatternEdit::ScrollDown) + 1);

}  // namespace

void CharDocument::Apply(PatternEdit edit) {
    const EditStep& step = kEditSteps[std::size_t(edit)];
    TCharPattern after = pattern_;
    step.apply(after, Last());
    push(new PatternCommand(this, QString::fromLatin1(step.name), PatternChange::Edit, pattern_,
                            after));
}

void CharDocument::Paste(const TCharPattern& source) {
    TCharPattern after = pattern_;
    MergePattern(after, source);
    push(new PatternCommand(this, QStringLiteral("Paste"), PatternChange::Paste, pattern_, after));
}

void CharDocument::LoadCharacter(const TCharPattern& glyph) {
    push(new PatternCommand(this, QStringLiteral("Load Character"), PatternChange::LoadCharacter,
                            pattern_, glyph));
}

void CharDocument::ReplacePattern(const TCharPattern& pattern, const QString& stepName,
                                  std::optional<FontMode> mode) {
    auto* step = new PatternCommand(this, stepName, PatternChange::Edit, pattern_, pattern);
    if (mode && *mode != mode_) step->SetModes(mode_, *mode);
    push(step);
}

void CharDocument::PressDot(int row, int bit, bool clear) {
    strokeValue_ = !clear && !IsLit(row, bit);
    strokeOpen_ = true;
    ++strokeSerial_;
    push(new DotStrokeCommand(this, strokeSerial_, row, bit, strokeValue_));
}

// A dot that already has the stroke's value is left alone: nothing would change.
void CharDocument::DragDot(int row, int bit) {
    if (!strokeOpen_ || IsLit(row, bit) == strokeValue_) return;
    push(new DotStrokeCommand(this, strokeSerial_, row, bit, strokeValue_));
}

void CharDocument::EndStroke() {
    strokeOpen_ = false;
}

void CharDocument::ToggleDot(int row, int bit) {
    PressDot(row, bit, false);
    EndStroke();
}

bool CharDocument::SetMode(FontMode mode) {
    if (mode == mode_) return false;
    mode_ = mode;
    emit modeChanged(mode);
    emit changed();
    return true;
}

void CharDocument::Load(const TCharPattern& pattern, FontMode mode, const QString& path,
                        bool modified) {
    pattern_ = pattern;
    mode_ = mode;
    pendingPattern_.reset();
    pendingMode_ = false;
    pendingDots_.clear();
    strokeOpen_ = false;
    setPath(path);
    resetHistory(modified);
    emit loaded();
    emit changed();
}

void CharDocument::MakeUntitled() {
    setPath(QString());
    resetHistory(false);
}

void CharDocument::Reset() {
    Apply(PatternEdit::Clear);
    MakeUntitled();
}

// The platform's I/O errors name no file: the error box shows them as they are.
void CharDocument::ReadFile(const QString& path) {
    TCharPattern pattern{};
    FontMode mode = FontMode::Font5x7;
    ReadDefinitionFile(path.toStdString(), pattern, mode, kWindowReadWaitMs);
    Load(pattern, mode, path);
}

void CharDocument::write(const QString& path) const {
    WriteDefinitionFile(path.toStdString(), pattern_, mode_, kWindowWriteWaitMs);
}

QJsonObject CharDocument::RecoveryContent() const {
    return {{recovery::kMode, recovery::ModeValue(mode_)},
            {recovery::kRows, recovery::RowsValue(pattern_)}};
}

// The 5 x 10 flag of a character is never a dot.
bool CharDocument::Restore(const QJsonObject& content, const QString& path) {
    const std::optional<FontMode> mode = recovery::ModeOf(content.value(recovery::kMode));
    const std::optional<TCharPattern> pattern =
        recovery::PatternOf(content.value(recovery::kRows), true);
    if (!mode || !pattern) return false;
    Load(*pattern, *mode, path, true);
    return true;
}

// QUndoStack::clear() keeps a stack without commands as it was, so a restored document
// (modified, nothing to undo) needs setClean() to become clean.
void CharDocument::resetHistory(bool modified) {
    strokeOpen_ = false;
    History()->clear();
    if (modified)
        History()->resetClean();
    else if (!History()->isClean())
        History()->setClean();
}

void CharDocument::setPatternFromHistory(const TCharPattern& pattern, PatternChange how) {
    pattern_ = pattern;
    pendingPattern_ = how;
}

void CharDocument::setModeFromHistory(FontMode mode) {
    pendingMode_ = pendingMode_ || mode != mode_;
    mode_ = mode;
}

void CharDocument::setDotFromHistory(int row, int bit, bool lit) {
    uBitWise::WriteBit(pattern_[row], bit, lit ? 1 : 0);
    pendingDots_.push_back({row, bit});
}

// The history reports its moves (undo, redo, a new step) through indexChanged; push()
// announces as well, so a merged stroke step never depends on what the stack emits for it.
void CharDocument::push(QUndoCommand* command) {
    History()->push(command);
    announce();
}

// A new mode first: it shows or hides the rows the pattern's refresh fills.
void CharDocument::announce() {
    if (std::exchange(pendingMode_, false)) emit modeChanged(mode_);
    if (pendingPattern_) {
        const PatternChange how = *pendingPattern_;
        pendingPattern_.reset();
        pendingDots_.clear();
        emit patternChanged(how);
        return;
    }
    if (pendingDots_.empty()) return;
    const std::vector<DotPlace> dots = std::exchange(pendingDots_, {});
    if (dots.size() == 1)
        emit dotChanged(dots[0].row, dots[0].bit);
    else
        emit patternChanged(PatternChange::Edit);
}
