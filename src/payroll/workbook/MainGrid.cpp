#include "payroll/workbook/Main.h"

#include "payroll/calc/GridItems.h"
#include "payroll/workbook/WorkbookView.h"

#include <QApplication>
#include <QInputMethod>
#include <QTimer>
#include <QToolButton>

namespace payroll {

void TfmMain::CreateGrid() {
    StrGrid = new TStrGrid(Cells, this);
    QFont gridFont(QStringLiteral("ＭＳ ゴシック"));
    gridFont.setPixelSize(15);
    StrGrid->setFont(gridFont);
    StrGrid->ColumnHeader()->setFont(gridFont);
    StrGrid->verticalHeader()->setFont(gridFont);
    StrGrid->SetColumnWidths(kDefaultColumnWidth, ColumnWidth);

    StrGrid->Model()->CellEditable = [this](int col, int row) { return CellEditable(col, row); };
    StrGrid->CellEnabled = [this](int col, int row) { return CellEnabled(col, row); };
    StrGrid->KeyAccepted = [this](int, int row, QChar key) {
        return row >= 1 && row < Cells.RowCount() &&
               IsGridKeyAccepted(Cells.Label(row), Rows.Attendance(row), key);
    };
    StrGrid->EnterPressed = [this] { StrGridEnter(); };
    connect(StrGrid, &TStrGrid::CellSelected, this, &TfmMain::StrGridSelectCell);
    connect(StrGrid->ColumnHeader(), &TWorkbookHeader::SectionReleased, this,
            [this](int section) { StrGridHeaderUp(section + 1); });
    connect(StrGrid->ColumnHeader(), &TWorkbookHeader::MouseOver, this,
            [this](int section) { StrGridHeaderMove(section < 0 ? 0 : section + 1); });

    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, [this] { MoveToCell(FocusCol, FocusRow); });
}

bool TfmMain::CellEnabled(int col, int row) const {
    return Rows.Enabled(row, PayFormOfColumn(state_, col));
}

bool TfmMain::CellEditable(int col, int row) const {
    // A column without an employee shows its cells as typed ones, but nothing is typed there.
    const int payForm = PayFormOfColumn(state_, col);
    return payForm != 0 && Rows.Enabled(row, payForm);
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
    if (state_.OptionRecord.AutoSelect && CellEditable(col, row)) {
        // The editor opens once the view has finished moving to the cell.
        QTimer::singleShot(0, StrGrid, [this, col, row] {
            // The window's own focus: right after a dialog closes the window may not be active yet.
            const QWidget* focus = focusWidget();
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

} // namespace payroll
