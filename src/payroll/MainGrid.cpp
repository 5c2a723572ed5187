#include "payroll/Main.h"

#include "payroll/GridItems.h"
#include "payroll/WorkbookView.h"

#include <QApplication>
#include <QInputMethod>
#include <QTimer>
#include <QToolButton>

bool TfmMain::CellEnabled(int col, int row) const {
    return Rows.Enabled(row, PayFormOfColumn(state_, col));
}

bool TfmMain::CellEditable(int col, int row) const {
    const int slot = MemberSlotOfColumn(state_, col);
    if (slot > kMaxMembers || state_.MemberTable[slot].Stamp.Empty()) {
        return false;
    }
    return Rows.Enabled(row, PayFormOfColumn(state_, col));
}

void TfmMain::StrGridExit() {
    LeaveCell(state_, Cells, Rows, CurCol, CurRow);
    StrGrid->Model()->CellChanged(CurCol, CurRow);
}

void TfmMain::LeaveCurrentCell(bool always) {
    if (CurCol < 1 || CurRow < 1 || CurRow >= Cells.RowCount()) {
        return;
    }
    if (always || Cells.Cell(CurCol, CurRow) != LastCellText) {
        StrGridExit();
        LastCellText = Cells.Cell(CurCol, CurRow);
    }
    UpdatePaidLeaveBalance(state_, Cells, CurCol, CurRow);
    StrGrid->Model()->TextsChanged();
}

void TfmMain::FinishCellEdit() {
    StrGrid->CommitPendingEdit();
    // The balance of paid leave follows the days just typed also when the cell is not left before a
    // save or a calculation; otherwise the next month would carry the old balance.
    LeaveCurrentCell(true);
}

void TfmMain::MoveToCell(int col, int row) {
    keepingCell_ = true;
    StrGrid->SelectCell(col, row);
    keepingCell_ = false;
}

void TfmMain::StrGridSelectCell(int col, int row) {
    if (!keepingCell_) {
        LeaveCurrentCell(false);
    }
    CurCol = col;
    CurRow = row;
    CloseInputMethod();
    UpdateDataEditButton();
    if (state_.TOptionRecord.AutoSelect && CellEditable(col, row)) {
        // The editor opens once the view has finished moving to the cell.
        QTimer::singleShot(0, StrGrid, [this, col, row] {
            const QWidget* focus = QApplication::focusWidget();
            if (StrGrid->Col() == col && StrGrid->Row() == row &&
                (focus == StrGrid || StrGrid->isAncestorOf(focus))) {
                StrGrid->ShowEditor();
            }
        });
    }
}

void TfmMain::StrGridEnter() {
    const int row = NextEnterRow(Rows, Cells.RowCount(), CurRow, PayFormOfColumn(state_, CurCol));
    if (row != CurRow) {
        StrGrid->SelectCell(CurCol, row);
        return;
    }
    // No other row to go to: what was typed is still taken.
    FinishCellEdit();
}

void TfmMain::StrGridHeaderMove(int col) {
    const int slot = MemberSlotOfColumn(state_, col);
    const bool employee = slot <= kMaxMembers && !state_.MemberTable[slot].Stamp.Empty();
    StrGrid->ColumnHeader()->setCursor(employee ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfmMain::StrGridHeaderUp(int col) {
    const int slot = MemberSlotOfColumn(state_, col);
    if (slot > kMaxMembers || state_.MemberTable[slot].Stamp.Empty()) {
        return;
    }
    // The cell being worked in is left as usual before the employee's column becomes the current one.
    if (Cells.RowCount() > 1) {
        StrGrid->SelectCell(col, std::max(CurRow, 1));
    } else {
        CurCol = col;
    }
    sbDataEditClick();
}

void TfmMain::CloseInputMethod() {
    QApplication::inputMethod()->reset();
}
