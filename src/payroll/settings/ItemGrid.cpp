/*
 * Shows one payslip item table as a single-column grid whose vertical header serves as the orange
 * drag handle. The delegate paints each cell as used or unused through IsUsed. Qt's own selection
 * is bypassed: mouse and key handlers send every move through Select, which sets the current cell
 * and emits CellSelected. A header drag is undone at once in SectionMoved and only reported as
 * RowMoved, so the grid keeps its own row order and the owner reorders its table.
 */
#include "payroll/settings/ItemGrid.h"

#include "payroll/settings/ItemTables.h"
#include "platform/WinColor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace payroll {

namespace {

constexpr int kRowHeight = 20;
constexpr int kFixedWidth = 14;

class ItemCellDelegate : public QStyledItemDelegate {
public:
    explicit ItemCellDelegate(TItemGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // An unset IsUsed paints every row as used; otherwise unused rows take the shared
        // item-dialog colours.
        const bool used = !grid_->IsUsed || grid_->IsUsed(index.row());
        const QColor background = used ? option.palette.color(QPalette::Base) : WinColor(kDisabledItemColor);
        const QColor text = used ? option.palette.color(QPalette::Text) : WinColor(kDisabledTextColor);
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

private:
    TItemGrid* grid_;
};

} // namespace

TItemGrid::TItemGrid(int tag, int rows, QWidget* parent) : QTableWidget(rows, 1, parent), tag_(tag) {
    setItemDelegate(new ItemCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->hide();
    // A width beyond the widget's own, with the horizontal scroll bar off, lets the one column
    // fill whatever width the grid gets.
    setColumnWidth(0, 999);

    QHeaderView* fixed = verticalHeader();
    fixed->setSectionResizeMode(QHeaderView::Fixed);
    fixed->setDefaultSectionSize(kRowHeight);
    fixed->setMinimumSectionSize(kRowHeight);
    fixed->setFixedWidth(kFixedWidth);
    // Movable sections are what let the user drag a row by its fixed-column cell, while clicks on
    // the header itself do nothing.
    fixed->setSectionsMovable(true);
    fixed->setSectionsClickable(false);
    fixed->setHighlightSections(false);
    const QColor orange = WinColor(kFixedColumnColor);
    fixed->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: white; "
                                        "border: 0px; border-bottom: 1px solid gray; }")
                             .arg(orange.name()));
    QStringList blanks;
    for (int i = 0; i < rows; ++i) {
        blanks << QString();
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        setItem(i, 0, item);
    }
    setVerticalHeaderLabels(blanks);
    // The height fits every row exactly, e.g. 18 rows give 360 px plus both frame borders, so no
    // vertical scrolling is needed.
    setFixedHeight(rows * kRowHeight + 2 * frameWidth());
    connect(fixed, &QHeaderView::sectionMoved, this, &TItemGrid::SectionMoved);
}

void TItemGrid::Select(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    // NoUpdate moves the current cell without touching the selection model; the signal goes out
    // even when row was already current.
    setCurrentCell(row, 0, QItemSelectionModel::NoUpdate);
    emit CellSelected(row);
}

void TItemGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            Select(index.row());
        }
    }
    event->accept();
}

// The second click of a double click is one more selection.
void TItemGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// No drag selection and no drag and drop from the item column.
void TItemGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TItemGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow();
    const int last = rowCount() - 1;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        // With no current row, Up and Down both go to row 0; at either end the row stays put, next
        // equals row and nothing is emitted.
        next = row < 0 ? 0 : std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        next = row < 0 ? 0 : std::min(last, row + 1);
        break;
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        next = 0;
        break;
    case Qt::Key_End:
    case Qt::Key_PageDown:
        next = last;
        break;
    default:
        QTableWidget::keyPressEvent(event);
        return;
    }
    if (next != row) {
        Select(next);
    }
    event->accept();
}

void TItemGrid::SectionMoved(int /*logical*/, int oldVisual, int newVisual) {
    QHeaderView* fixed = verticalHeader();
    {
        // The header has already moved the section; moving it back with signals blocked keeps this
        // slot from running again, and the owner learns of the drag only through RowMoved, e.g.
        // dragging row 2 to 5 emits RowMoved(2, 5).
        const QSignalBlocker block(fixed);
        fixed->moveSection(newVisual, oldVisual);
    }
    emit RowMoved(oldVisual, newVisual);
}

} // namespace payroll
