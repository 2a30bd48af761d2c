#pragma once
// The whole display of the Character Set window: the picture `celvora render` draws for
// the same text, set, ROM and backlight, at the largest scale that fits the control,
// centred in it (a 5 x 10 set on two or more lines in the 8-row cells the controller
// shows there). Screen readers read its description (what stands in each place), which
// follows every change.
#include <QImage>
#include <QWidget>
#include <vector>

#include "CharacterRom.h"
#include "CharacterSet.h"
#include "DisplayPicture.h"
#include "DisplayText.h"

class DisplayView : public QWidget {
    Q_OBJECT
public:
    explicit DisplayView(QWidget* parent = nullptr);

    // lines: exactly size.rows lines of size.columns codes (ParseDisplayText).
    void SetContent(const std::vector<core::DisplayLine>& lines, core::DisplaySize size,
                    const TCharacterSet& set, RomCode rom, core::Backlight backlight);

    // The set after a change of one slot, in the same mode: only the cells that show that
    // slot are painted again, and only they are repainted.
    void ShowSlot(const TCharacterSet& set, int slot);

    const QImage& Picture() const { return picture_; }
    int Scale() const { return scale_; }
    QPoint PictureOrigin() const;  // where the picture's top left stands in the control

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    std::vector<core::DisplayLine> lines_;
    core::DisplaySize size_ = core::kDefaultDisplaySize;
    TCharacterSet set_;                  // as the controller shows it on this display (SetAsShown)
    FontMode mode_ = FontMode::Font5x7;  // the set's own
    RomCode rom_ = RomCode::A00;
    core::Backlight backlight_ = core::Backlight::Green;
    QImage picture_;
    int scale_ = 1;
};
