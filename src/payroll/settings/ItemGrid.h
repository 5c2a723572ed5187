#pragma once

#include <QTableWidget>
#include <functional>

namespace payroll {

// A grid of payslip rows: a narrow orange fixed column (the vertical header, dragged to move a row) and
// one item column. Every selection of an item cell, by a click or by moving onto it with the keyboard,
// is reported, even when the cell was already the current one. A dragged row is reported as a move and
// the grid goes back to its own row order: the owner reorders its table and refills the texts.
class TItemGrid : public QTableWidget {
    Q_OBJECT
public:
    TItemGrid(int tag, int rows, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    // Whether the row is painted as used; unset paints every row as used.
    std::function<bool(int row)> IsUsed;

signals:
    void CellSelected(int row);
    void RowMoved(int from, int to);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Select(int row);
    void SectionMoved(int logical, int oldVisual, int newVisual);

    int tag_;
};

} // namespace payroll
