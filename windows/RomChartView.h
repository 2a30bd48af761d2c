#pragma once
// The Character ROM window's grid: a table view of RomChartModel, each cell the code in
// hexadecimal over its glyph's picture. Its cells are real items of the view, so screen
// readers walk them as a table. The pictures' scale follows the view's width: the largest
// (kMinScale to kMaxScale) whose 16 columns fit beside a vertical scroll bar where the rows
// do not fit; never below kMinScale, so a dot is at least 3 pixels however small the window.
#include <QTableView>

class RomChartModel;

class RomChartView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kMinScale = 3;
    static constexpr int kMaxScale = 4;

    explicit RomChartView(RomChartModel* model, QWidget* parent = nullptr);

    RomChartModel* ChartModel() const { return model_; }
    // One cell with pictures at scale.
    QSize CellSize(int scale) const;
    // The whole grid at kMinScale; the window bounds it to the screen.
    QSize sizeHint() const override;
    // The width of the vertical scroll bar, which takes its room from the cells.
    int ScrollBarWidth() const;

signals:
    void Picked(int code);  // Enter or Return on the current cell, or a double-click on one
    void Hovered(int code);
    void HoverLeft();                     // the mouse left the cells
    void TypedText(const QString& text);  // printable text typed while the grid has the focus

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QSize sectionSize(int scale) const;
    QSize gridSize(int scale) const;  // the cells and headers, with the frame
    bool fitsWidth(int scale) const;
    void fitScale();
    void hover(int code);

    RomChartModel* model_;
    int hovered_ = -1;
};
