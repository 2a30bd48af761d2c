#pragma once
// A screens project being edited (".lcdscreens"): its display, its screens and its glyph
// library, the screen and glyph on show, and the plan of what every screen shows.
//
// Each glyph's pattern is a CharDocument with a history of its own (the character the main
// window edits while the glyph is selected). Everything else the file keeps (the display,
// the screens, the glyphs' names, characters and order) is a step of the project's own
// history: each step keeps the whole project before and after, which is small. The project
// is modified while its history or any glyph's is away from its clean state.
//
// While the project has no glyph, the main window edits a blank character; its first edit
// makes it the project's first glyph.
#include <QString>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BigFontDocument.h"
#include "CharDocument.h"
#include "Document.h"
#include "ScreenPlan.h"
#include "ScreenProject.h"

class ScreensDocument : public Document {
    Q_OBJECT
public:
    static const QString kUntitled;  // "Untitled.lcdscreens"
    static const DocumentKind kKind;

    explicit ScreensDocument(QObject* parent = nullptr);

    const core::ScreenProject& Project() const { return state_.project; }
    const core::ScreenPlan& Plan() const { return plan_; }
    int SelectedScreen() const { return state_.screen; }  // -1 while there is none
    int SelectedGlyph() const { return state_.glyph; }    // -1 while there is none
    int SelectedFrame() const { return state_.frame; }    // of the selected screen; 0 if none
    CharDocument* Glyph(int glyph) const;                 // the glyph's pattern and history
    // The selected frame's lines as one text, a line a display row.
    QString ScreenText() const;

    // --- no steps ---
    void SelectScreen(int screen);
    void SelectGlyph(int glyph);
    // A frame of the selected screen (counted from 0; one past the last changes nothing).
    void SelectFrame(int frame);

    // --- steps of the project's history. A name that cannot be used changes nothing and
    // the result says why ("" when it was taken) ---
    void AddScreen();
    void DuplicateScreen(int screen);
    void RemoveScreen(int screen);
    bool MoveScreen(int from, int to);
    std::string RenameScreen(int screen, const std::string& name);
    // The selected frame's lines, typed on: one step with the typing just before it.
    void SetScreenText(const QString& text);
    // The screen's lines, frames and durations as after holds them, frame selected after it:
    // one step. Its name stays (RenameScreen checks names); a duration out of range changes
    // nothing and gives false.
    bool ReplaceScreen(int screen, const core::Screen& after, const QString& stepName, int frame);
    void AddGlyph();
    void DuplicateGlyph(int glyph);
    void RemoveGlyph(int glyph);
    // Every {old name} in the screens' lines follows the new name.
    std::string RenameGlyph(int glyph, const std::string& name);
    void SetGlyphCharacter(int glyph, std::optional<char32_t> character);
    void SetDisplay(const core::ScreenDisplay& display);

    // --- the big fonts (ScreensDocument_BigFonts.cpp). The selected one is drawn in
    // BigFont(), whose strokes and fits are steps of the project's history ---
    BigFontDocument* BigFont() const { return bigFont_; }
    int SelectedBigFont() const { return state_.bigFont; }  // -1 while there is none
    void SelectBigFont(int font);
    // A font of the size with a blank glyph for each digit, "0" to "9".
    void AddBigFont(BigCellSize size);
    void RemoveBigFont(int font);
    // Every {big:old name:...} in the screens' lines follows the new name.
    std::string RenameBigFont(int font, const std::string& name);
    // The characters the font has a glyph for, in order; glyphs kept keep their dots.
    std::string SetBigFontCharacters(int font, const QString& characters);

    // The document becomes this project with fresh histories, the first screen and glyph
    // selected: clean, or modified with no state to go back to (a restored crash copy).
    void Load(const core::ScreenProject& project, const QString& path, bool modified = false);

    // --- Document ---
    QString Detail() const override;  // "[battery_3]": the glyph on show
    bool IsModified() const override;
    CharDocument* Character() override;
    bool SwitchMode(FontMode mode) override;
    std::optional<FontMode> ImposedMode() const override { return Project().display.mode; }
    std::optional<TCharacterSet> Cgram() const override;  // the selected screen's CGRAM
    void Reset() override;  // one empty screen, no glyphs, the display as at first, untitled
    void ReadFile(const QString& path) override;
    QJsonObject RecoveryContent() const override;
    bool Restore(const QJsonObject& content, const QString& path) override;

    // The project as the file holds it (for tests and the recovery record).
    static core::ScreenProject NewProject();

signals:
    void screensChanged();    // the list of screens: names, order
    void glyphsChanged();     // the library: names, characters, patterns, order
    void contentChanged();    // anything the display or the plan shows
    void selectionChanged();  // the screen or glyph on show
    void bigFontsChanged();   // the big fonts: names, sizes, glyphs, the one selected

protected:
    void write(const QString& path) const override;
    void markSaved() override;

private:
    // What a step keeps: the project, which glyph document each glyph is, and the selection.
    struct State {
        core::ScreenProject project;
        std::vector<int> glyphIds;
        int screen = -1;
        int glyph = -1;
        int bigFont = -1;
        int frame = 0;
        bool operator==(const State&) const = default;
    };
    enum Part {
        kScreens = 1,
        kGlyphs = 2,
        kContent = 4,
        kSelection = 8,
        kBigFonts = 16,
        kAll = 31
    };

    void apply(const State& state);
    static int changedParts(const State& before, const State& after);
    // index within a list of size, or -1 for an empty list.
    static int clampIndex(int index, std::size_t size) {
        return size == 0 ? -1 : std::clamp(index, 0, static_cast<int>(size) - 1);
    }
    void change(State after, const QString& stepName, int mergeId = -1);
    CharDocument* makeGlyphDocument(const TCharPattern& rows);
    void glyphEdited(CharDocument* document);
    void replan();
    void showBigFont();
    void bigFontCommitted(const QString& step, const TBigFont& after);
    void announce(int parts);
    void clearGlyphDocuments();
    std::string uniqueGlyphName(const std::string& stem) const;
    std::string uniqueScreenName(const std::string& stem) const;

    State state_;
    core::ScreenPlan plan_;
    std::map<int, CharDocument*> glyphDocs_;  // by id; kept while a step may bring them back
    CharDocument* blank_ = nullptr;           // on show while there is no glyph
    BigFontDocument* bigFont_ = nullptr;
    int nextId_ = 0;
    bool restored_ = false;
    bool quiet_ = false;
    std::pair<int, int> typedIn_{-1, -1};  // the screen and frame of the last typing
    int typingRuns_ = 0;
};
