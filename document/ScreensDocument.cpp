/*
 * Keeps a screens project as one State value and tells the window which parts of it changed. Edits
 * to the project go through change(), which pushes a step with the state before and after; apply()
 * puts such a state in place, plans again and announces the differences. Dots take another way: a
 * glyph's document keeps them in its own history and glyphEdited() copies them into the state.
 * Selecting writes the state directly and makes no step. Load() replaces everything and starts
 * with empty histories, and quiet_ holds back the glyph documents' signals during changes to many
 * of them.
 */
#include "ScreensDocument.h"

#include <QJsonDocument>
#include <algorithm>

#include "ChangeValue.h"
#include "DefinitionFile.h"
#include "FrameEdits.h"
#include "RecoveryRecord.h"
#include "SafeWrite.h"
#include "ScreenFile.h"

// Defined before kKind, which copies it: statics of one source file are set up in the order of
// their definitions.
const QString ScreensDocument::kUntitled = QStringLiteral("Untitled.lcdscreens");

const DocumentKind ScreensDocument::kKind{
    QStringLiteral("screens"),
    QStringLiteral("screens project"),
    kUntitled,
    QStringLiteral("lcdscreens"),
    QStringLiteral("LCD Screens (*.lcdscreens)|*.lcdscreens"),
    QStringLiteral("Open LCD Screens"),
    QStringLiteral("Save LCD Screens"),
    true,
    [](QObject* parent) -> Document* { return new ScreensDocument(parent); },
};

namespace {

const QString kProject = QStringLiteral("project");
const QString kScreen = QStringLiteral("screen");
const QString kGlyph = QStringLiteral("glyph");

}  // namespace

ScreensDocument::ScreensDocument(QObject* parent) : Document(kKind, parent) {
    bigFont_ = new BigFontDocument(this);
    bigFont_->ShareHistory(History(), [this](const QString& step, const TBigFont& after) {
        bigFontCommitted(step, after);
    });
    // Also makes blank_, which Character() and apply() count on from here on.
    Load(NewProject(), QString());
}

core::ScreenProject ScreensDocument::NewProject() {
    core::ScreenProject project;
    project.screens.push_back({"screen_1", {}, {}});
    return project;
}

// The position leads to an id and the id to the document, so a new order of glyphs moves ids and
// leaves documents alone. A position out of range throws from at().
CharDocument* ScreensDocument::Glyph(int glyph) const {
    return glyphDocs_.at(state_.glyphIds.at(glyph));
}

CharDocument* ScreensDocument::Character() {
    return state_.glyph >= 0 ? Glyph(state_.glyph) : blank_;
}

QString ScreensDocument::ScreenText() const {
    if (state_.screen < 0) return {};
    QStringList lines;
    for (const std::string& line : core::FrameLines(Project().screens[state_.screen], state_.frame))
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

QString ScreensDocument::Detail() const {
    if (state_.glyph < 0) return {};
    return QStringLiteral("[%1]").arg(QString::fromStdString(Project().glyphs[state_.glyph].name));
}

bool ScreensDocument::IsModified() const {
    // A restored copy counts as modified although its histories are empty and clean.
    if (restored_ || !History()->isClean()) return true;
    return std::any_of(glyphDocs_.begin(), glyphDocs_.end(),
                       [](const auto& entry) { return entry.second->IsModified(); });
}

std::optional<TCharacterSet> ScreensDocument::Cgram() const {
    if (state_.screen < 0) return std::nullopt;
    return core::ScreenCgram(Project(), plan_, state_.screen);
}

CharDocument* ScreensDocument::makeGlyphDocument(const TCharPattern& rows) {
    auto* document = new CharDocument(this);
    // Loaded before the connections are made, so loading cannot reach glyphEdited(). The mode
    // comes from the project, so state_ must already hold it.
    document->Load(rows, Project().display.mode, QString());
    auto edited = [this, document] { glyphEdited(document); };
    connect(document, &CharDocument::dotChanged, this, edited);
    connect(document, &CharDocument::patternChanged, this, edited);
    connect(document, &CharDocument::modifiedChanged, this, [this] {
        if (!quiet_) updateModified();
    });
    return document;
}

// The glyph's rows in the project follow its document; the blank one becomes a glyph.
void ScreensDocument::glyphEdited(CharDocument* document) {
    if (quiet_) return;
    if (document == blank_) {
        const int id = nextId_++;
        // Entered before change(), because apply() looks up every id of the new state with at()
        // and would throw on one it does not find.
        glyphDocs_[id] = document;
        State after = state_;
        after.project.glyphs.push_back(
            {uniqueGlyphName("glyph"), std::nullopt, document->Pattern()});
        after.glyphIds.push_back(id);
        // The id is not the position: with no glyphs left and nextId_ at 3, the new glyph has id 3
        // and position 0.
        after.glyph = static_cast<int>(after.glyphIds.size()) - 1;
        change(after, QStringLiteral("Add Glyph"));
        // Replaced only after the step: until then the old blank and the new glyph are the same
        // document, so apply() finds the character on show unchanged and emits no characterChanged
        // in the middle of an edit.
        blank_ = makeGlyphDocument(TCharPattern{});
        return;
    }
    const auto id =
        std::find_if(glyphDocs_.begin(), glyphDocs_.end(),
                     [document](const auto& entry) { return entry.second == document; });
    if (id == glyphDocs_.end()) return;
    const auto at = std::find(state_.glyphIds.begin(), state_.glyphIds.end(), id->first);
    // The document of a glyph that is not in the project at present has no rows to update.
    if (at == state_.glyphIds.end()) return;
    // Written without a step, since the glyph's own history already has the edit and a step would
    // record it twice.
    state_.project.glyphs[at - state_.glyphIds.begin()].rows = document->Pattern();
    replan();
    announce(kGlyphs | kContent);
}

void ScreensDocument::change(State after, const QString& stepName, int mergeId) {
    // An edit that changes nothing leaves no step, so it neither marks the project modified nor
    // drops what could be redone.
    if (after == state_) return;
    History()->push(new ChangeValue<ScreensDocument, State>(this, &ScreensDocument::apply, stepName,
                                                            state_, std::move(after), mergeId));
}

// A step's state: the patterns are the glyph documents' own, whatever the step kept.
void ScreensDocument::apply(const State& state) {
    CharDocument* const shown = Character();
    const State before = std::move(state_);
    state_ = state;
    // Undoing a rename, for example, must not take back dots drawn since that step was made.
    for (std::size_t i = 0; i < state_.glyphIds.size(); ++i)
        state_.project.glyphs[i].rows = glyphDocs_.at(state_.glyphIds[i])->Pattern();
    // A selection past the end moves to the last entry: index 5 in a list of 3 becomes 2. An empty
    // list gives -1, and -1 in a list that is not empty becomes 0.
    state_.screen = clampIndex(state_.screen, state_.project.screens.size());
    state_.glyph = clampIndex(state_.glyph, state_.glyphIds.size());
    state_.bigFont = clampIndex(state_.bigFont, state_.project.bigFonts.size());
    // Comes after the screen is settled, as the range is that screen's. std::clamp needs
    // FrameCount to be at least 1.
    state_.frame =
        state_.screen < 0
            ? 0
            : std::clamp(state_.frame, 0, core::FrameCount(Project().screens[state_.screen]) - 1);
    const FontMode mode = Project().display.mode;
    // Without this, a pattern signal from blank_ while its mode is set would add it to the project
    // as a glyph.
    quiet_ = true;
    for (const auto& entry : glyphDocs_) entry.second->SetMode(mode);
    blank_->SetMode(mode);
    quiet_ = false;
    // Planned before announcing, so that listeners asking for Plan() or Cgram() get the new
    // state's.
    replan();
    showBigFont();
    announce(changedParts(before, state_));
    if (Character() != shown) emit characterChanged();
}

// Typing changes the content alone, so the lists are not drawn again for every key.
int ScreensDocument::changedParts(const State& before, const State& after) {
    // Content is reported for every step. Adding the first glyph to an empty project gives
    // kContent, kGlyphs and kSelection, 4 + 2 + 8 = 14; renaming a screen gives 4 + 1 = 5.
    int parts = kContent;
    const auto names = [](const std::vector<core::Screen>& screens) {
        std::vector<std::string> list;
        for (const core::Screen& screen : screens) list.push_back(screen.name);
        return list;
    };
    if (names(before.project.screens) != names(after.project.screens)) parts |= kScreens;
    const core::ScreenDisplay &was = before.project.display, &is = after.project.display;
    if (before.project.glyphs != after.project.glyphs || before.glyphIds != after.glyphIds ||
        was.mode != is.mode || was.backlight != is.backlight)
        parts |= kGlyphs;
    if (before.screen != after.screen || before.glyph != after.glyph || before.frame != after.frame)
        parts |= kSelection;
    if (before.project.bigFonts != after.project.bigFonts || before.bigFont != after.bigFont)
        parts |= kBigFonts;
    return parts;
}

void ScreensDocument::replan() {
    // Has to follow each change to state_.project; a new selection needs no new plan, since the
    // plan covers all screens.
    plan_ = core::PlanScreens(Project());
}

void ScreensDocument::announce(int parts) {
    if (parts & kScreens) emit screensChanged();
    if (parts & kGlyphs) emit glyphsChanged();
    if (parts & kContent) {
        emit contentChanged();
        emit cgramChanged();
    }
    if (parts & kBigFonts) emit bigFontsChanged();
    if (parts & kSelection) {
        emit selectionChanged();
        emit statusChanged();
    }
    // Sent for a selection alone too: RecoveryStore listens to it, and the recovery content holds
    // the selected screen and glyph.
    emit changed();
}

void ScreensDocument::SelectScreen(int screen) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size()) ||
        screen == state_.screen)
        return;
    state_.screen = screen;
    // The new screen may have fewer frames than the one before.
    state_.frame = 0;
    announce(kSelection | kContent);
}

void ScreensDocument::SelectFrame(int frame) {
    if (state_.screen < 0 || frame < 0 ||
        frame >= core::FrameCount(Project().screens[state_.screen]) || frame == state_.frame)
        return;
    state_.frame = frame;
    announce(kSelection | kContent);
}

void ScreensDocument::SelectGlyph(int glyph) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size()) || glyph == state_.glyph)
        return;
    state_.glyph = glyph;
    announce(kSelection);
    emit characterChanged();
}

// The documents of the project before stay until the main window has let them go.
void ScreensDocument::clearGlyphDocuments() {
    for (const auto& entry : glyphDocs_) {
        // From here on a late signal from an old document cannot change the new project.
        entry.second->disconnect(this);
        entry.second->deleteLater();
    }
    glyphDocs_.clear();
}

void ScreensDocument::Load(const core::ScreenProject& project, const QString& path, bool modified) {
    quiet_ = true;
    clearGlyphDocuments();
    // Set before the glyph documents are made, as makeGlyphDocument() reads the mode from it. The
    // glyph ids are filled in below and the frame starts at 0.
    state_ = State{project,
                   {},
                   project.screens.empty() ? -1 : 0,
                   project.glyphs.empty() ? -1 : 0,
                   project.bigFonts.empty() ? -1 : 0};
    for (const core::ScreenGlyph& glyph : project.glyphs) {
        glyphDocs_[nextId_] = makeGlyphDocument(glyph.rows);
        // Ids count on across loads, so an id of the project before is not given out again.
        state_.glyphIds.push_back(nextId_++);
    }
    if (!blank_) blank_ = makeGlyphDocument(TCharPattern{});
    // The blank stays the same document from one project to the next, so it has to be emptied and
    // given the new mode.
    blank_->Load(TCharPattern{}, project.display.mode, QString());
    quiet_ = false;
    History()->clear();
    if (!History()->isClean()) History()->setClean();
    restored_ = modified;
    replan();
    showBigFont();
    setPath(path);
    updateModified();
    // Signals wait until state, plan, path and modified flag agree, since a listener may read any
    // of them.
    emit loaded();
    emit characterChanged();
    announce(kAll);
}

void ScreensDocument::markSaved() {
    // Keeps each glyph's modifiedChanged from calling updateModified() halfway through the save.
    quiet_ = true;
    for (const auto& entry : glyphDocs_) entry.second->MarkSaved(QString());
    quiet_ = false;
    restored_ = false;
}

void ScreensDocument::Reset() {
    Load(NewProject(), QString());
}

void ScreensDocument::ReadFile(const QString& path) {
    core::ScreenProject project;
    try {
        project = core::ReadScreenFile(path.toStdString(), kWindowReadWaitMs);
    } catch (const core::ScreenFileError& error) {
        throw core::ScreenFileError(BareName(path).toStdString() + ": " + error.what());
    }
    // Reached only once the file has been read whole, so a failed read leaves the open project as
    // it was.
    Load(project, path);
}

// A display the controller cannot drive would make a file no copy of the program reads.
void ScreensDocument::write(const QString& path) const {
    // Checked before anything is written, so a refusal leaves a file already at the path
    // untouched.
    if (const std::string why = core::DisplayProblem(Project().display); !why.empty())
        throw core::ScreenFileError(BareName(path).toStdString() + ": " + why);
    const std::string text = core::EncodeScreenFile(Project());
    platform::WriteFileSafely(path.toStdString(), text.data(), text.size(), kWindowWriteWaitMs);
}

// The project as its file, which holds no display the controller cannot drive: the 5 x 10
// mode of a display of more lines (which the window shows as a problem) is kept beside it.
QJsonObject ScreensDocument::RecoveryContent() const {
    core::ScreenProject project = Project();
    const bool undrivable = !core::DisplayProblem(project.display).empty();
    if (undrivable) project.display.mode = FontMode::Font5x7;
    const QByteArray file = QByteArray::fromStdString(core::EncodeScreenFile(project));
    QJsonObject content{
        {kProject, QJsonDocument::fromJson(file).object()},
        {kScreen, state_.screen},
        {kGlyph, state_.glyph},
    };
    if (undrivable) content.insert(recovery::kMode, recovery::ModeValue(Project().display.mode));
    return content;
}

bool ScreensDocument::Restore(const QJsonObject& content, const QString& path) {
    const QJsonValue stored = content.value(kProject);
    if (!stored.isObject()) return false;
    core::ScreenProject project;
    try {
        // Turned back into text so that the project passes the same decoder as a saved file's
        // text.
        project = core::DecodeScreenFile(
            QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact).toStdString());
    } catch (const core::ScreenFileError&) {
        return false;
    }
    if (content.contains(recovery::kMode)) {
        const std::optional<FontMode> mode = recovery::ModeOf(content.value(recovery::kMode));
        if (!mode) return false;
        project.display.mode = *mode;
    }
    // Every refusal comes before this, so a false result leaves the document unchanged.
    Load(project, path, true);
    // Load() has selected the first screen and glyph, and the select calls ignore an index out of
    // range. A stored -1 or one past the end therefore keeps that first choice.
    SelectScreen(content.value(kScreen).toInt(0));
    SelectGlyph(content.value(kGlyph).toInt(0));
    return true;
}
