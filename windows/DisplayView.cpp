#include "DisplayView.h"

#include <QPaintEvent>
#include <QPainter>

#include "AccessibleClasses.h"
#include "DisplayDescription.h"

namespace {

constexpr int kPreferredScale = 3;

}  // namespace

DisplayView::DisplayView(QWidget* parent) : QWidget(parent) {
    platform::RegisterPictureClass("DisplayView");
    setAccessibleName(QStringLiteral("Display"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lines_.assign(size_.rows, core::DisplayLine(size_.columns, 32));
    render();
}

void DisplayView::SetContent(const std::vector<core::DisplayLine>& lines, core::DisplaySize size,
                             const TCharacterSet& set, RomCode rom, core::Backlight backlight) {
    const TCharacterSet shown = core::SetAsShown(set, size.rows);
    const bool resized = size != size_ || shown.mode != set_.mode;
    lines_ = lines;
    size_ = size;
    set_ = shown;
    mode_ = set.mode;
    rom_ = rom;
    backlight_ = backlight;
    render();
    if (resized) updateGeometry();
    const QString description = QString::fromStdString(core::DescribeDisplay(lines_, rom_, mode_));
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

// Where the controller ignores the 5 x 10 font, a slot shows in halves at other codes:
// the whole picture is drawn again then.
void DisplayView::ShowSlot(const TCharacterSet& set, int slot) {
    if (set.mode != mode_ || core::FontIgnored(set.mode, size_.rows))
        return SetContent(lines_, size_, set, rom_, backlight_);
    set_ = set;
    const QPoint origin = PictureOrigin();
    for (std::size_t line = 0; line < lines_.size(); ++line) {
        for (std::size_t column = 0; column < lines_[line].size(); ++column) {
            const int code = lines_[line][column];
            if (CgramSlotOfCode(set_.mode, code) != slot) continue;
            const QRect changed = core::PaintDisplayCell(picture_, int(column), int(line),
                                                         core::CodeGlyph(set_, rom_, code),
                                                         set_.mode, backlight_, scale_);
            update(changed.translated(origin));
        }
    }
}

QPoint DisplayView::PictureOrigin() const {
    return {(width() - picture_.width()) / 2, (height() - picture_.height()) / 2};
}

QSize DisplayView::minimumSizeHint() const {
    return core::DisplayPictureSize(size_, set_.mode, 1);
}

QSize DisplayView::sizeHint() const {
    return core::DisplayPictureSize(size_, set_.mode, kPreferredScale);
}

void DisplayView::render() {
    scale_ = core::DisplayScaleToFit(size_, set_.mode, size());
    picture_ = core::RenderDisplay(lines_, set_, rom_, backlight_, scale_);
    update();
}

void DisplayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (core::DisplayScaleToFit(size_, set_.mode, size()) != scale_) render();
}

void DisplayView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(PictureOrigin(), picture_);
}
