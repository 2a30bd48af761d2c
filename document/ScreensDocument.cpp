#include "ScreensDocument.h"

#include <QJsonDocument>
#include <algorithm>

#include "ChangeValue.h"
#include "DefinitionFile.h"
#include "FrameEdits.h"
#include "SafeWrite.h"
#include "ScreenFile.h"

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

int Clamp(int index, std::size_t size) {
    return size == 0 ? -1 : std::clamp(index, 0, static_cast<int>(size) - 1);
}

template <typename List>
bool NameTaken(const List& list, const std::string& name, int except) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) != except && list[i].name == name) return true;
    return false;
}

template <typename List>
std::string UniqueName(const List& list, const std::string& stem, bool numberFirst) {
    if (!numberFirst && !NameTaken(list, stem, -1)) return stem;
    for (int n = numberFirst ? 1 : 2;; ++n) {
        const std::string name = stem + "_" + std::to_string(n);
        if (!NameTaken(list, name, -1)) return name;
    }
}

// Every "{from}" that names a glyph (not after a backslash, which makes "{" a character)
// becomes "{to}".
std::string RenameReferences(const std::string& line, const std::string& from,
                             const std::string& to) {
    std::string out;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            out += line.substr(at, 2);
            at += 2;
            continue;
        }
        if (line[at] == '{') {
            const std::size_t close = line.find('}', at);
            if (close != std::string::npos && line.compare(at + 1, close - at - 1, from) == 0) {
                out += "{" + to + "}";
                at = close + 1;
                continue;
            }
        }
        out += line[at++];
    }
    return out;
}

}  // namespace

ScreensDocument::ScreensDocument(QObject* parent) : Document(kKind, parent) {
    Load(NewProject(), QString());
}

core::ScreenProject ScreensDocument::NewProject() {
    core::ScreenProject project;
    project.screens.push_back({"screen_1", {}, {}});
    return project;
}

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
        glyphDocs_[id] = document;
        State after = state_;
        after.project.glyphs.push_back(
            {uniqueGlyphName("glyph"), std::nullopt, document->Pattern()});
        after.glyphIds.push_back(id);
        after.glyph = static_cast<int>(after.glyphIds.size()) - 1;
        change(after, QStringLiteral("Add Glyph"));
        blank_ = makeGlyphDocument(TCharPattern{});
        return;
    }
    const auto id =
        std::find_if(glyphDocs_.begin(), glyphDocs_.end(),
                     [document](const auto& entry) { return entry.second == document; });
    if (id == glyphDocs_.end()) return;
    const auto at = std::find(state_.glyphIds.begin(), state_.glyphIds.end(), id->first);
    if (at == state_.glyphIds.end()) return;
    state_.project.glyphs[at - state_.glyphIds.begin()].rows = document->Pattern();
    replan();
    announce(kGlyphs | kContent);
}

void ScreensDocument::change(State after, const QString& stepName, int mergeId) {
    if (after == state_) return;
    History()->push(new ChangeValue<ScreensDocument, State>(this, &ScreensDocument::apply, stepName,
                                                            state_, std::move(after), mergeId));
}

// A step's state: the patterns are the glyph documents' own, whatever the step kept.
void ScreensDocument::apply(const State& state) {
    CharDocument* const shown = Character();
    const State before = std::move(state_);
    state_ = state;
    for (std::size_t i = 0; i < state_.glyphIds.size(); ++i)
        state_.project.glyphs[i].rows = glyphDocs_.at(state_.glyphIds[i])->Pattern();
    state_.screen = Clamp(state_.screen, state_.project.screens.size());
    state_.glyph = Clamp(state_.glyph, state_.glyphIds.size());
    state_.frame =
        state_.screen < 0
            ? 0
            : std::clamp(state_.frame, 0, core::FrameCount(Project().screens[state_.screen]) - 1);
    const FontMode mode = Project().display.mode;
    quiet_ = true;
    for (const auto& entry : glyphDocs_) entry.second->SetMode(mode);
    blank_->SetMode(mode);
    quiet_ = false;
    replan();
    announce(changedParts(before, state_));
    if (Character() != shown) emit characterChanged();
}

// Typing changes the content alone, so the lists are not drawn again for every key.
int ScreensDocument::changedParts(const State& before, const State& after) {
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
    return parts;
}

void ScreensDocument::replan() {
    plan_ = core::PlanScreens(Project());
}

void ScreensDocument::announce(int parts) {
    if (parts & kScreens) emit screensChanged();
    if (parts & kGlyphs) emit glyphsChanged();
    if (parts & kContent) {
        emit contentChanged();
        emit cgramChanged();
    }
    if (parts & kSelection) {
        emit selectionChanged();
        emit statusChanged();
    }
    emit changed();
}

std::string ScreensDocument::uniqueGlyphName(const std::string& stem) const {
    return UniqueName(Project().glyphs, stem, stem == "glyph");
}

std::string ScreensDocument::uniqueScreenName(const std::string& stem) const {
    return UniqueName(Project().screens, stem, stem == "screen");
}

void ScreensDocument::SelectScreen(int screen) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size()) ||
        screen == state_.screen)
        return;
    state_.screen = screen;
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

void ScreensDocument::AddScreen() {
    State after = state_;
    const int at = state_.screen + 1;
    after.project.screens.insert(after.project.screens.begin() + at,
                                 core::Screen{uniqueScreenName("screen"), {}, {}});
    after.screen = at;
    after.frame = 0;
    change(after, QStringLiteral("Add Screen"));
}

void ScreensDocument::DuplicateScreen(int screen) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size())) return;
    State after = state_;
    core::Screen copy = Project().screens[screen];
    copy.name = uniqueScreenName(copy.name + "_copy");
    after.project.screens.insert(after.project.screens.begin() + screen + 1, std::move(copy));
    after.screen = screen + 1;
    after.frame = 0;
    change(after, QStringLiteral("Duplicate Screen"));
}

void ScreensDocument::RemoveScreen(int screen) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size())) return;
    State after = state_;
    after.project.screens.erase(after.project.screens.begin() + screen);
    after.screen = Clamp(screen, after.project.screens.size());
    after.frame = 0;
    change(after, QStringLiteral("Remove Screen"));
}

bool ScreensDocument::MoveScreen(int from, int to) {
    const int count = static_cast<int>(Project().screens.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
    State after = state_;
    auto first = after.project.screens.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    after.screen = to;
    change(after, QStringLiteral("Move Screen"));
    return true;
}

std::string ScreensDocument::RenameScreen(int screen, const std::string& name) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size())) return {};
    if (name.empty()) return "A screen's name cannot be empty.";
    if (NameTaken(Project().screens, name, screen))
        return "Another screen is named \"" + name + "\".";
    State after = state_;
    after.project.screens[screen].name = name;
    change(after, QStringLiteral("Rename Screen"));
    return {};
}

void ScreensDocument::SetScreenText(const QString& text) {
    if (state_.screen < 0) return;
    std::vector<std::string> lines;
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back(line.toStdString());
    const std::optional<core::Screen> edited =
        core::SetFrameLines(Project().screens[state_.screen], state_.frame, std::move(lines));
    if (!edited) return;
    State after = state_;
    after.project.screens[state_.screen] = *edited;
    // Typing in another screen or frame than the run before is a step of its own: each run
    // takes an id of its own (no other step of this history merges).
    if (const std::pair<int, int> target{state_.screen, state_.frame}; target != typedIn_) {
        typedIn_ = target;
        ++typingRuns_;
    }
    change(after, QStringLiteral("Screen Text"), kMergeScreenText + typingRuns_);
}

bool ScreensDocument::ReplaceScreen(int screen, const core::Screen& after, const QString& stepName,
                                    int frame) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size())) return false;
    for (const core::ScreenFrame& f : core::FramesOf(after))
        if (f.duration < 1 || f.duration > core::kMaxFrameDuration) return false;
    State next = state_;
    core::Screen& replaced = next.project.screens[screen];
    const std::string name = replaced.name;
    replaced = after;
    replaced.name = name;
    next.screen = screen;
    next.frame = std::clamp(frame, 0, core::FrameCount(replaced) - 1);
    if (next.project == Project()) {  // nothing to undo: only the frame shown
        if (screen == state_.screen) SelectFrame(next.frame);
        return true;
    }
    change(next, stepName);
    return true;
}

void ScreensDocument::AddGlyph() {
    const int id = nextId_++;
    glyphDocs_[id] = makeGlyphDocument(TCharPattern{});
    State after = state_;
    after.project.glyphs.push_back({uniqueGlyphName("glyph"), std::nullopt, TCharPattern{}});
    after.glyphIds.push_back(id);
    after.glyph = static_cast<int>(after.glyphIds.size()) - 1;
    change(after, QStringLiteral("Add Glyph"));
}

void ScreensDocument::DuplicateGlyph(int glyph) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size())) return;
    const core::ScreenGlyph& source = Project().glyphs[glyph];
    const int id = nextId_++;
    glyphDocs_[id] = makeGlyphDocument(source.rows);
    State after = state_;
    after.project.glyphs.insert(
        after.project.glyphs.begin() + glyph + 1,
        {uniqueGlyphName(source.name + "_copy"), std::nullopt, source.rows});
    after.glyphIds.insert(after.glyphIds.begin() + glyph + 1, id);
    after.glyph = glyph + 1;
    change(after, QStringLiteral("Duplicate Glyph"));
}

void ScreensDocument::RemoveGlyph(int glyph) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size())) return;
    State after = state_;
    after.project.glyphs.erase(after.project.glyphs.begin() + glyph);
    after.glyphIds.erase(after.glyphIds.begin() + glyph);
    after.glyph = Clamp(glyph, after.glyphIds.size());
    change(after, QStringLiteral("Remove Glyph"));
}

std::string ScreensDocument::RenameGlyph(int glyph, const std::string& name) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size())) return {};
    if (const std::string why = core::GlyphNameProblem(name); !why.empty())
        return "The name \"" + name + "\" " + why + ".";
    if (NameTaken(Project().glyphs, name, glyph)) return "Another glyph is named \"" + name + "\".";
    State after = state_;
    const std::string old = Project().glyphs[glyph].name;
    after.project.glyphs[glyph].name = name;
    for (core::Screen& screen : after.project.screens) {
        for (std::string& line : screen.lines) line = RenameReferences(line, old, name);
        for (core::ScreenFrame& frame : screen.moreFrames)
            for (std::string& line : frame.lines) line = RenameReferences(line, old, name);
    }
    change(after, QStringLiteral("Rename Glyph"));
    return {};
}

void ScreensDocument::SetGlyphCharacter(int glyph, std::optional<char32_t> character) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size())) return;
    State after = state_;
    after.project.glyphs[glyph].character = character;
    change(after, QStringLiteral("Glyph Character"));
}

void ScreensDocument::SetDisplay(const core::ScreenDisplay& display) {
    const core::ScreenDisplay& now = Project().display;
    if (display == now) return;
    QString name = QStringLiteral("Display");
    if (display.size != now.size)
        name = QStringLiteral("Display Size");
    else if (display.rom != now.rom)
        name = QStringLiteral("ROM");
    else if (display.backlight != now.backlight)
        name = QStringLiteral("Backlight");
    else if (display.mode != now.mode)
        name = QStringLiteral("Font Mode");
    State after = state_;
    after.project.display = display;
    change(after, name);
}

bool ScreensDocument::SwitchMode(FontMode mode) {
    if (Project().display.mode == mode) return false;
    core::ScreenDisplay display = Project().display;
    display.mode = mode;
    SetDisplay(display);
    return true;
}

// The documents of the project before stay until the main window has let them go.
void ScreensDocument::clearGlyphDocuments() {
    for (const auto& entry : glyphDocs_) {
        entry.second->disconnect(this);
        entry.second->deleteLater();
    }
    glyphDocs_.clear();
}

void ScreensDocument::Load(const core::ScreenProject& project, const QString& path, bool modified) {
    quiet_ = true;
    clearGlyphDocuments();
    state_ = State{project, {}, project.screens.empty() ? -1 : 0, project.glyphs.empty() ? -1 : 0};
    for (const core::ScreenGlyph& glyph : project.glyphs) {
        glyphDocs_[nextId_] = makeGlyphDocument(glyph.rows);
        state_.glyphIds.push_back(nextId_++);
    }
    if (!blank_) blank_ = makeGlyphDocument(TCharPattern{});
    blank_->Load(TCharPattern{}, project.display.mode, QString());
    quiet_ = false;
    History()->clear();
    if (!History()->isClean()) History()->setClean();
    restored_ = modified;
    replan();
    setPath(path);
    updateModified();
    emit loaded();
    emit characterChanged();
    announce(kAll);
}

void ScreensDocument::markSaved() {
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
    Load(project, path);
}

// A display the controller cannot drive would make a file no copy of the program reads.
void ScreensDocument::write(const QString& path) const {
    if (const std::string why = core::DisplayProblem(Project().display); !why.empty())
        throw core::ScreenFileError(BareName(path).toStdString() + ": " + why);
    const std::string text = core::EncodeScreenFile(Project());
    platform::WriteFileSafely(path.toStdString(), text.data(), text.size(), kWindowWriteWaitMs);
}

QJsonObject ScreensDocument::RecoveryContent() const {
    const QByteArray file = QByteArray::fromStdString(core::EncodeScreenFile(Project()));
    return {
        {kProject, QJsonDocument::fromJson(file).object()},
        {kScreen, state_.screen},
        {kGlyph, state_.glyph},
    };
}

bool ScreensDocument::Restore(const QJsonObject& content, const QString& path) {
    const QJsonValue stored = content.value(kProject);
    if (!stored.isObject()) return false;
    core::ScreenProject project;
    try {
        project = core::DecodeScreenFile(
            QJsonDocument(stored.toObject()).toJson(QJsonDocument::Compact).toStdString());
    } catch (const core::ScreenFileError&) {
        return false;
    }
    Load(project, path, true);
    SelectScreen(content.value(kScreen).toInt(0));
    SelectGlyph(content.value(kGlyph).toInt(0));
    return true;
}
