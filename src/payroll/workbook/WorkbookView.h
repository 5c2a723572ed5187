#pragma once

#include "payroll/calc/GridText.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace payroll {

// The workbook grid widget over TGridText. The grid's fixed row 0 (employee names) and fixed column 0
// (item labels) are the view's headers, so they stay in place while the cells scroll; model row r and
// column c show grid cell (c + 1, r + 1). Grid coordinates are used everywhere outside this file.

class TWorkbookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TWorkbookModel(TGridText& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Whether grid cell (col, row) can be edited now.
    std::function<bool(int col, int row)> CellEditable;

    // The grid's texts were changed behind the model's back.
    void CellChanged(int col, int row);
    void TextsChanged(); // any cell may have changed
    // Around a rebuild of the grid, in which rows may come or go; open editors are dropped.
    void BeginRebuild();
    void EndRebuild();

private:
    TGridText& grid_;
};

// The fixed row and the fixed column: painted in the colour of fixed cells, with the text where the
// grid draws it; the column headers report clicks and the mouse over them, and nothing is resized or
// selected through them.
class TWorkbookHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TWorkbookHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void SectionReleased(int logicalIndex);
    void MouseOver(int logicalIndex); // -1 off the sections

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

class TStrGrid;

// Draws the cells (a cell not typed for the employee's pay form in the colour of unused items, without
// text) and makes the cell editors: no frame, no input method, and the grid's key handling.
class TWorkbookDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TWorkbookDelegate(TStrGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // The editor open now, if any.
    QWidget* Editor() const { return editor_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool EditorMouse(QLineEdit& edit, QEvent* event) const;

    TStrGrid* grid_;
    mutable QPointer<QWidget> editor_;
};

class TStrGrid : public QTableView {
    Q_OBJECT
public:
    TStrGrid(TGridText& grid, QWidget* parent = nullptr);

    TWorkbookModel* Model() const { return model_; }
    TWorkbookHeader* ColumnHeader() const { return columnHeader_; }

    // Grid coordinates of the current cell; 0 when there is none.
    int Col() const;
    int Row() const;
    // Makes (col, row) the current cell; nothing for a cell outside the grid.
    void SelectCell(int col, int row);

    // The text of an open editor goes into the grid.
    void CommitPendingEdit();
    // Opens the editor on the current cell when it can be edited.
    void ShowEditor();
    // Whether a cell editor is open.
    bool Editing() const;

    // The width of the label column and of the employee columns.
    void SetColumnWidths(int labelWidth, int columnWidth);

    // Whether grid cell (col, row) shows its text and is drawn as typed for its employee.
    std::function<bool(int col, int row)> CellEnabled;
    // Whether a typed character goes into grid cell (col, row); refused keys beep.
    std::function<bool(int col, int row, QChar key)> KeyAccepted;
    // Enter in the grid, editing or not.
    std::function<void()> EnterPressed;

signals:
    // The current cell moved to grid cell (col, row).
    void CellSelected(int col, int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    friend class TWorkbookDelegate;
    // Key handling shared by the grid and its editors; true when the key was dealt with.
    bool HandleKey(QKeyEvent* event);

    TGridText& grid_;
    TWorkbookModel* model_;
    TWorkbookHeader* columnHeader_;
    TWorkbookHeader* rowHeader_;
    TWorkbookDelegate* delegate_;
};

} // namespace payroll
