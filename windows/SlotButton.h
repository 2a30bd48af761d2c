#pragma once
// One slot of the Character Set window: a checkable button showing the slot's character as
// a small LCD picture, its number and the codes that show it; read by screen readers as
// "Slot N", with a description of the codes and rows. Dragging it onto another slot moves
// it there; Left and Right go to the slot beside it, Ctrl+Left and Ctrl+Right move it, and
// Delete clears it. It changes nothing itself: it reports what the user did.
#include <QPoint>
#include <QToolButton>
#include <optional>

#include "CharacterSet.h"
#include "DisplayPicture.h"

class QMimeData;

class SlotButton : public QToolButton {
    Q_OBJECT
public:
    // The type of the drag's data: the slot number and the window that started the drag
    // (a slot dragged from another window or program is not taken).
    static constexpr char kMimeType[] = "application/x-celvora-slot";
    static QMimeData* DragData(int slot, const QWidget* window);

    SlotButton(int slot, QWidget* parent);

    int Slot() const { return slot_; }
    // Redraws the picture, the codes and the description for the set.
    void Show(const TCharacterSet& set, core::Backlight backlight);

signals:
    void Dropped(int from, int to);
    void StepRequested(int slot, int by);  // to the slot beside: -1 left, +1 right
    void MoveRequested(int slot, int by);
    void ClearRequested(int slot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::optional<int> draggedSlot(const QDropEvent* event) const;

    int slot_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

// "Codes 0 and 8; rows $0E,$11,$11,$11,$1F,$11,$11,$00", or "...; empty": what a slot's
// picture shows, in words.
QString SlotDescription(const TCharacterSet& set, int slot);
// "0, 8": the codes that show the slot, as the button shows them.
QString SlotCodesText(FontMode mode, int slot);
