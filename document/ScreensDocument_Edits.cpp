// The steps of the project's own history: each makes the state after and hands it to change().
#include <algorithm>
#include <optional>

#include "ChangeValue.h"
#include "FrameEdits.h"
#include "ScreensDocument.h"

namespace {

// Works for any list whose items have a `name`. The item at `except` may hold the name itself; -1
// excludes none.
template <typename List>
bool NameTaken(const List& list, const std::string& name, int except) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) != except && list[i].name == name) return true;
    return false;
}

// Without numberFirst the bare stem is tried first, then numbers from 2: "logo_copy",
// "logo_copy_2". With it the numbers start at 1 and the bare stem is never used: "screen_1",
// "screen_2".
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
        // The escaped character is copied along with its backslash, so "\{" can't open a
        // reference. A backslash at the very end of the line is copied as plain text below.
        if (line[at] == '\\' && at + 1 < line.size()) {
            out += line.substr(at, 2);
            at += 2;
            continue;
        }
        if (line[at] == '{') {
            // The whole text between the braces must equal the name, so renaming "heart" leaves
            // "{heart2}" alone.
            const std::size_t close = line.find('}', at);
            if (close != std::string::npos && line.compare(at + 1, close - at - 1, from) == 0) {
                out += "{" + to + "}";
                at = close + 1;
                continue;
            }
        }
        // After a failed match only the "{" is copied, and the search goes on right behind it. In
        // "{x{heart}" the inner reference is therefore still found.
        out += line[at++];
    }
    return out;
}

}  // namespace

// The plain stem "glyph" is always numbered; another stem, such as that of a copy, gets a number
// only when it is taken.
std::string ScreensDocument::uniqueGlyphName(const std::string& stem) const {
    return UniqueName(Project().glyphs, stem, stem == "glyph");
}

std::string ScreensDocument::uniqueScreenName(const std::string& stem) const {
    return UniqueName(Project().screens, stem, stem == "screen");
}

void ScreensDocument::AddScreen() {
    State after = state_;
    // The new screen goes after the selected one; with none selected (-1) this gives 0, the start
    // of the list.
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
    // The copy takes all frames along; only its name must change, since screen names are unique.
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
    // The size is read after the erase, so the index is fitted to the shortened list.
    after.screen = clampIndex(screen, after.project.screens.size());
    after.frame = 0;
    change(after, QStringLiteral("Remove Screen"));
}

bool ScreensDocument::MoveScreen(int from, int to) {
    const int count = static_cast<int>(Project().screens.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
    State after = state_;
    auto first = after.project.screens.begin();
    // Each rotation shifts only the screens between the two places by one. In A B C D, moving 0 to
    // 2 gives B C A D, and moving 3 to 1 gives A D B C.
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
    // Splitting an empty text would give one empty line, so it is left out to mean no lines at
    // all. Empty lines within a text are kept.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            lines.push_back(line.toStdString());
    const std::optional<core::Screen> edited =
        core::SetFrameLines(Project().screens[state_.screen], state_.frame, std::move(lines));
    // No value from SetFrameLines means there is no edit to make, so neither a step nor a typing
    // run begins.
    if (!edited) return;
    State after = state_;
    after.project.screens[state_.screen] = *edited;
    // Typing in another screen or frame than the run before is a step of its own: each run
    // takes an id of its own (no other step of this history merges).
    if (const std::pair<int, int> target{state_.screen, state_.frame}; target != typedIn_) {
        // Typing in frame 0, then frame 1, then frame 0 again uses three ids, so the last run
        // can't merge with the first.
        typedIn_ = target;
        ++typingRuns_;
    }
    change(after, QStringLiteral("Screen Text"), kMergeScreenText + typingRuns_);
}

bool ScreensDocument::ReplaceScreen(int screen, const core::Screen& after, const QString& stepName,
                                    int frame) {
    if (screen < 0 || screen >= static_cast<int>(Project().screens.size())) return false;
    // All durations are checked before any state is made, so a refused screen leaves the project
    // as it was.
    for (const core::ScreenFrame& f : core::FramesOf(after))
        if (f.duration < 1 || f.duration > core::kMaxFrameDuration) return false;
    State next = state_;
    core::Screen& replaced = next.project.screens[screen];
    // The assignment below overwrites the name, so it is kept aside and put back. The name inside
    // `after` is ignored, and replacing a screen can't produce a duplicate name.
    const std::string name = replaced.name;
    replaced = after;
    replaced.name = name;
    next.screen = screen;
    // A frame past the end becomes the last one: 5 in a screen of three frames gives 2.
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
    // The document is stored under its id before change() gets a state that names that id. Ids,
    // unlike indexes, stay with their glyph when others are inserted or removed.
    glyphDocs_[id] = makeGlyphDocument(TCharPattern{});
    State after = state_;
    after.project.glyphs.push_back({uniqueGlyphName("glyph"), std::nullopt, TCharPattern{}});
    // glyphIds runs parallel to project.glyphs: entry i is the id of glyph i. Whatever inserts or
    // erases in one list must do the same in the other.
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
    // Only the rows are copied. The duplicate starts with no character assigned, whatever the
    // source has.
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
    // The glyph's entry in glyphDocs_ is left in place, as earlier states in the history still
    // name its id.
    after.glyphIds.erase(after.glyphIds.begin() + glyph);
    after.glyph = clampIndex(glyph, after.glyphIds.size());
    change(after, QStringLiteral("Remove Glyph"));
}

std::string ScreensDocument::RenameGlyph(int glyph, const std::string& name) {
    if (glyph < 0 || glyph >= static_cast<int>(state_.glyphIds.size())) return {};
    // The problem text completes the sentence built here; an empty one means the name is allowed.
    // An empty return from this method likewise means there is no complaint.
    if (const std::string why = core::GlyphNameProblem(name); !why.empty())
        return "The name \"" + name + "\" " + why + ".";
    if (NameTaken(Project().glyphs, name, glyph)) return "Another glyph is named \"" + name + "\".";
    State after = state_;
    const std::string old = Project().glyphs[glyph].name;
    after.project.glyphs[glyph].name = name;
    // References in every frame of every screen follow the name within the same step; otherwise
    // they would go on naming a glyph that is gone.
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
    // The first difference found names the step, so a change of size and ROM together is called
    // "Display Size". A difference in none of these four fields keeps the name "Display".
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
    // The other display settings are copied unchanged, so SetDisplay finds the mode as the only
    // difference and names the step after it.
    core::ScreenDisplay display = Project().display;
    display.mode = mode;
    SetDisplay(display);
    return true;
}
