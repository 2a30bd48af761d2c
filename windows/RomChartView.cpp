#include "RomChartView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <array>

#include "DisplayPicture.h"
#include "RomChartModel.h"

namespace {

constexpr int kPad = 2;

QSize LabelSize(const QFontMetrics& metrics) {
    int digit = 0;
    for (const char c : "0123456789ABCDEF")
        if (c) digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    return {metrics.horizontalAdvance(QLatin1Char('$')) + 2 * digit, metrics.height()};
}

// Paints a cell: the code's label at the top, its picture below, both centred; the
// selection, hover and focus as the style draws them for any item view.
class RomChartDelegate : public QStyledItemDelegate {
public:
    explicit RomChartDelegate(RomChartView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return view_->CellSize(view_->ChartModel()->Scale());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);

        const bool selected = option.state & QStyle::State_Selected;
        const auto kind =
            static_cast<RomChartModel::CellKind>(index.data(RomChartModel::kKindRole).toInt());
        const QPalette::ColorGroup group =
            kind == RomChartModel::CellKind::NoGlyph ? QPalette::Disabled : QPalette::Normal;
        painter->save();
        painter->setPen(
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const int labelHeight = option.fontMetrics.height();
        const QRect label(option.rect.left(), option.rect.top() + kPad, option.rect.width(),
                          labelHeight);
        const QStaticText& text = labelText(index, option.font);
        painter->drawStaticText(label.left() + (label.width() - qRound(text.size().width())) / 2,
                                label.top(), text);
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        if (!picture.isNull())
            painter->drawImage(
                QPoint(option.rect.left() + (option.rect.width() - picture.width()) / 2,
                       label.bottom() + 1 + kPad),
                picture);
        painter->restore();

        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect.adjusted(1, 1, -1, -1);
            focus.state |= QStyle::State_KeyboardFocusChange;
            focus.backgroundColor =
                option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

private:
    // Laid out once: drawing the 256 labels afresh each time was most of a repaint.
    const QStaticText& labelText(const QModelIndex& index, const QFont& font) const {
        if (font != labelFont_) {
            labelFont_ = font;
            labels_.fill(QStaticText());
        }
        QStaticText& text = labels_[RomChartModel::CodeAt(index)];
        if (text.text().isEmpty()) {
            text.setText(index.data(Qt::DisplayRole).toString());
            text.setTextFormat(Qt::PlainText);
            text.prepare(QTransform(), font);
        }
        return text;
    }

    RomChartView* view_;
    mutable QFont labelFont_;
    mutable std::array<QStaticText, 256> labels_;
};

}  // namespace

RomChartView::RomChartView(RomChartModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setModel(model);
    setItemDelegate(new RomChartDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);  // Tab leaves the grid, as it leaves any other control
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setMouseTracking(true);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(1);
        header->setHighlightSections(true);
    }
    connect(model, &QAbstractItemModel::dataChanged, this, &RomChartView::fitScale);
    fitScale();
}

QSize RomChartView::CellSize(int scale) const {
    const QSize picture = core::DisplayPictureSize({1, 1}, model_->PictureMode(), scale);
    const QSize label = LabelSize(fontMetrics());
    return {std::max(picture.width(), label.width()) + 2 * kPad,
            label.height() + picture.height() + 3 * kPad};
}

// A section is a cell and its grid line.
QSize RomChartView::sectionSize(int scale) const {
    const int line = showGrid() ? 1 : 0;
    return CellSize(scale) + QSize(line, line);
}

QSize RomChartView::gridSize(int scale) const {
    const QSize cells = sectionSize(scale) * 16;
    const int frame = 2 * frameWidth();
    return {cells.width() + verticalHeader()->sizeHint().width() + frame,
            cells.height() + horizontalHeader()->sizeHint().height() + frame};
}

QSize RomChartView::sizeHint() const {
    return gridSize(kMinScale);
}

int RomChartView::ScrollBarWidth() const {
    return verticalScrollBar()->sizeHint().width();
}

// Worked out from the view's own size, not the viewport's, so scroll bars coming and going
// never change the scale back and forth.
bool RomChartView::fitsWidth(int scale) const {
    const QSize grid = gridSize(scale);
    return grid.width() + (grid.height() > height() ? ScrollBarWidth() : 0) <= width();
}

void RomChartView::fitScale() {
    int scale = kMinScale;
    while (scale < kMaxScale && fitsWidth(scale + 1)) ++scale;
    model_->SetScale(scale);
    const QSize section = sectionSize(scale);
    horizontalHeader()->setDefaultSectionSize(section.width());
    verticalHeader()->setDefaultSectionSize(section.height());
}

void RomChartView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitScale();
}

void RomChartView::keyPressEvent(QKeyEvent* event) {
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (currentIndex().isValid()) emit Picked(RomChartModel::CodeAt(currentIndex()));
        event->accept();
        return;
    }
    const QString text = event->text();
    if (plain && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
        emit TypedText(text);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RomChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid())
        emit Picked(RomChartModel::CodeAt(index));
}

void RomChartView::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    hover(index.isValid() ? RomChartModel::CodeAt(index) : -1);
}

bool RomChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) hover(-1);
    return QTableView::viewportEvent(event);
}

void RomChartView::hover(int code) {
    if (code == hovered_) return;
    hovered_ = code;
    if (code < 0)
        emit HoverLeft();
    else
        emit Hovered(code);
}
