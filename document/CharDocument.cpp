#include "CharDocument.h"

#include <QFileInfo>
#include <algorithm>
#include <iterator>
#include <utility>

#include "DocumentCommands.h"
#include "Transforms.h"
#include "uBitWise.h"

const QString CharDocument::kUntitled = QStringLiteral("Untitled.LCD");

CharDocument::CharDocument(QObject* parent) : QObject(parent) {
    connect(&history_, &QUndoStack::indexChanged, this, &CharDocument::announce);
    connect(&history_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

// A history destroyed with unsaved steps reports itself clean; a document on its way out
// tells its listeners, half destroyed themselves perhaps, nothing more.
CharDocument::~CharDocument() {
    disconnect(&history_, nullptr, this, nullptr);
}

bool CharDocument::IsLit(int row, int bit) const {
    return uBitWise::TestBit(pattern_[row], bit);
}

QString CharDocument::BareName(const QString& path) {
#ifdef Q_OS_WIN
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
#else
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
#endif
    return path.mid(cut + 1);
}

QString CharDocument::Name() const {
    return path_.isEmpty() ? kUntitled : BareName(path_);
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

void CharDocument::ReplacePattern(const TCharPattern& pattern, const QString& stepName) {
    push(new PatternCommand(this, stepName, PatternChange::Edit, pattern_, pattern));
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
    return true;
}

void CharDocument::Load(const TCharPattern& pattern, FontMode mode, const QString& path,
                        bool modified) {
    pattern_ = pattern;
    mode_ = mode;
    path_ = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    pendingPattern_.reset();
    pendingDots_.clear();
    strokeOpen_ = false;
    resetHistory(modified);
    emit loaded();
}

void CharDocument::MakeUntitled() {
    setPath(QString());
    resetHistory(false);
}

void CharDocument::MarkSaved(const QString& path) {
    setPath(path);
    history_.setClean();
}

void CharDocument::setPath(const QString& path) {
    const QString absolute = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    if (absolute == path_) return;
    path_ = absolute;
    emit nameChanged(Name());
}

// QUndoStack::clear() keeps a stack without commands as it was, so a restored document
// (modified, nothing to undo) needs setClean() to become clean.
void CharDocument::resetHistory(bool modified) {
    strokeOpen_ = false;
    history_.clear();
    if (modified)
        history_.resetClean();
    else if (!history_.isClean())
        history_.setClean();
}

void CharDocument::setPatternFromHistory(const TCharPattern& pattern, PatternChange how) {
    pattern_ = pattern;
    pendingPattern_ = how;
}

void CharDocument::setDotFromHistory(int row, int bit, bool lit) {
    uBitWise::WriteBit(pattern_[row], bit, lit ? 1 : 0);
    pendingDots_.push_back({row, bit});
}

// The history reports its moves (undo, redo, a new step) through indexChanged; push()
// announces as well, so a merged stroke step never depends on what the stack emits for it.
void CharDocument::push(QUndoCommand* command) {
    history_.push(command);
    announce();
}

void CharDocument::announce() {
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
