#include "SlotButton.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "FocusFrame.h"
#include "SlotAccessible.h"
#include "SourceText.h"

namespace {

constexpr int kThumbnailScale = 4;

QByteArray IdentityOf(const QWidget* window) {
    return QByteArray::number(reinterpret_cast<quintptr>(window));
}

}  // namespace

QString SlotCodesText(FontMode mode, int slot) {
    QStringList codes;
    for (int code : CodesShowingSlot(mode, slot)) codes << QString::number(code);
    return codes.join(QStringLiteral(", "));
}

QString SlotDescription(const TCharacterSet& set, int slot) {
    QStringList codes;
    for (int code : CodesShowingSlot(set.mode, slot)) codes << QString::number(code);
    if (codes.isEmpty()) return QStringLiteral("Hidden in 5 x 10 mode");
    const QString last = codes.takeLast();
    const QString shownBy = codes.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    const TCharPattern& pattern = set.patterns[slot];
    bool empty = true;
    for (int row = 0; row <= LastRow(set.mode); ++row) empty = empty && (pattern[row] & 0x1F) == 0;
    QStringList rows;
    for (int row = 0; row <= LastRow(set.mode); ++row)
        rows << QString::fromStdString(RowValueText(pattern[row]));
    return QStringLiteral("Codes ") + shownBy + QStringLiteral("; ") +
           (empty ? QStringLiteral("empty")
                  : QStringLiteral("rows ") + rows.join(QLatin1Char(',')));
}

QMimeData* SlotButton::DragData(int slot, const QWidget* window) {
    auto* data = new QMimeData;
    data->setData(QLatin1String(kMimeType), QByteArray::number(slot) + ' ' + IdentityOf(window));
    return data;
}

SlotButton::SlotButton(int slot, QWidget* parent) : QToolButton(parent), slot_(slot) {
    InstallSlotAccessibility();
    setObjectName(QStringLiteral("btnSlot%1").arg(slot));
    setAccessibleName(QStringLiteral("Slot %1").arg(slot));
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setToolTip(
        QStringLiteral("Drag onto another slot to move it there (Ctrl+Left, Ctrl+Right); "
                       "Delete clears it"));
}

void SlotButton::Show(const TCharacterSet& set, core::Backlight backlight) {
    const QImage picture = core::RenderSlotThumbnail(set, slot_, backlight, kThumbnailScale);
    setIconSize(picture.size());
    setIcon(QIcon(QPixmap::fromImage(picture)));
    setText(QStringLiteral("Slot %1\n%2").arg(slot_).arg(SlotCodesText(set.mode, slot_)));
    const QString description = SlotDescription(set, slot_);
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

// The style draws no focus for a tool button; a slot shows it, however it got the focus.
// The button as the style draws it without the focus (its focused look is the costly
// part), then the plain focus frame.
void SlotButton::paintEvent(QPaintEvent*) {
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.state &= ~QStyle::State_HasFocus;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    if (hasFocus()) platform::PaintFocusFrame(this, this, rect().adjusted(2, 2, -2, -2));
}

void SlotButton::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    pressedAt_ = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

// Past the platform's drag distance a press becomes a drag of this slot.
void SlotButton::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - pressedAt_).manhattanLength() <
            QApplication::startDragDistance())
        return QToolButton::mouseMoveEvent(event);
    pressed_ = false;
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(slot_, window()));
    drag->setPixmap(icon().pixmap(iconSize()));
    drag->exec(Qt::MoveAction);
}

void SlotButton::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    const int by = event->key() == Qt::Key_Left ? -1 : 1;
    if (arrow && event->modifiers() == Qt::ControlModifier) {
        emit MoveRequested(slot_, by);
        return;
    }
    if (arrow && event->modifiers() == Qt::NoModifier) {
        emit StepRequested(slot_, by);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit ClearRequested(slot_);
        return;
    }
    QToolButton::keyPressEvent(event);
}

std::optional<int> SlotButton::draggedSlot(const QDropEvent* event) const {
    const QList<QByteArray> words = event->mimeData()->data(QLatin1String(kMimeType)).split(' ');
    if (words.size() != 2 || words[1] != IdentityOf(window())) return std::nullopt;
    bool ok = false;
    const int slot = words[0].toInt(&ok);
    if (!ok || slot < 0 || slot >= kSetSlots) return std::nullopt;
    return slot;
}

void SlotButton::dragEnterEvent(QDragEnterEvent* event) {
    if (draggedSlot(event)) event->acceptProposedAction();
}

void SlotButton::dragMoveEvent(QDragMoveEvent* event) {
    if (draggedSlot(event)) event->acceptProposedAction();
}

void SlotButton::dropEvent(QDropEvent* event) {
    const std::optional<int> from = draggedSlot(event);
    if (!from) return;
    event->acceptProposedAction();
    if (*from != slot_) emit Dropped(*from, slot_);
}
