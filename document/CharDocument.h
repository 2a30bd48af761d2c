#pragma once
// The character being edited: its pattern, font mode and file, and the history of its
// edits; the document of an .LCD file, and each slot of a set. Every edit is one step of the
// history; the document is modified exactly while the history is away from its clean state
// (the state last opened or saved), so a step that changes no dot still marks it, and
// undoing back to the saved state clears the mark. Switching the font mode alone is no step
// and no change of the mark. Changes are announced once the history has settled, so a
// listener reads the finished state, the modified mark and the undo texts included.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "CharPattern.h"
#include "Document.h"
#include "DocumentKind.h"

// The whole-pattern edits of the Edit menu and the arrow keys (CharDocument.cpp keeps a
// table of their names and transforms in this order).
enum class PatternEdit {
    Clear,
    Fill,
    Invert,
    Mirror,
    Flip,
    ScrollLeft,
    ScrollRight,
    ScrollUp,
    ScrollDown
};

// What brought a whole new pattern: each has its own order of redrawing in the window.
enum class PatternChange { Edit, Paste, LoadCharacter };

class CharDocument : public Document {
    Q_OBJECT
public:
    static const QString kUntitled;  // "Untitled.LCD", the name of a document without a file
    static const DocumentKind kKind;

    explicit CharDocument(QObject* parent = nullptr);

    const TCharPattern& Pattern() const { return pattern_; }
    bool IsLit(int row, int bit) const;
    FontMode Mode() const { return mode_; }
    std::uint8_t Last() const { return LastRow(mode_); }  // the cursor line: 7 or 10

    // --- edits: each is one step of the history ---
    void Apply(PatternEdit edit);  // with the rows in use now (Mirror, Flip, the scrolls)
    void Paste(const TCharPattern& source);
    void LoadCharacter(const TCharPattern& glyph);
    // The whole pattern replaced by one step named stepName ("Paste Definition"); with a
    // mode, the step takes the document to that mode too, and undoing it takes it back.
    void ReplacePattern(const TCharPattern& pattern, const QString& stepName,
                        std::optional<FontMode> mode = std::nullopt);
    // A stroke: the pressed dot is toggled (clear = false) or cleared, and every dot
    // dragged over until EndStroke takes the value the pressed one took; one step.
    void PressDot(int row, int bit, bool clear);
    void DragDot(int row, int bit);
    void EndStroke();
    void ToggleDot(int row, int bit);  // a stroke of one dot

    // --- no edits, no steps ---
    // Returns false when the mode is already on (nothing is announced then).
    bool SetMode(FontMode mode);
    // The document becomes this character, with a fresh history: clean, or modified with
    // no state to go back to (a restored crash copy).
    void Load(const TCharPattern& pattern, FontMode mode, const QString& path,
              bool modified = false);
    // Untitled, with a fresh clean history; the pattern and mode stay.
    void MakeUntitled();

    // --- Document ---
    CharDocument* Character() override { return this; }
    bool SwitchMode(FontMode mode) override { return SetMode(mode); }
    // The Clear command, then untitled with a fresh history; the mode stays.
    void Reset() override;
    void ReadFile(const QString& path) override;
    QJsonObject RecoveryContent() const override;
    bool Restore(const QJsonObject& content, const QString& path) override;

signals:
    void dotChanged(int row, int bit);
    void patternChanged(PatternChange how);
    void modeChanged(FontMode mode);

protected:
    void write(const QString& path) const override;

private:
    friend class PatternCommand;
    friend class DotStrokeCommand;

    // Called by the commands from inside the history; announced when it has settled.
    void setPatternFromHistory(const TCharPattern& pattern, PatternChange how);
    void setModeFromHistory(FontMode mode);
    void setDotFromHistory(int row, int bit, bool lit);

    void push(QUndoCommand* command);
    void announce();
    void resetHistory(bool modified);

    TCharPattern pattern_{};
    FontMode mode_ = FontMode::Font5x7;

    struct DotPlace {
        int row, bit;
    };
    std::optional<PatternChange> pendingPattern_;
    bool pendingMode_ = false;
    std::vector<DotPlace> pendingDots_;

    int strokeSerial_ = 0;
    bool strokeOpen_ = false;
    bool strokeValue_ = false;
};
