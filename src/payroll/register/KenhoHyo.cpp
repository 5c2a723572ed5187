/*
 * Shows the health-insurance grade table as a list, one line per grade, and lets the user pick one
 * grade. The caller presets SelToKyu and BaseForm, then calls ShowModal. On the first
 * non-spontaneous show the list is filled and the preset grade is selected. OK, a double click or
 * Enter in the list runs btOkClick, which writes the selected row plus one back to SelToKyu and
 * accepts. ShowModal reports anything but an accepted close as mrCancel, and only btOkClick writes
 * SelToKyu.
 */
#include "payroll/register/KenhoHyo.h"

#include "payroll/calc/MemberPremiums.h"
#include "platform/ModalResult.h"
#include "platform/OkCancelRow.h"
#include "platform/WindowPlace.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace payroll {

TfmKenhoHyo::TfmKenhoHyo(const TKenhoGradeTable& table, QWidget* parent) : QDialog(parent), table_(table) {
    setWindowTitle(QStringLiteral("健康保険等級表"));
    // The headings and the list share one fixed-pitch font so the spaced-out headings stay above
    // the columns of the grade lines.
    const QFont fixed(QStringLiteral("ＭＳ ゴシック"), 10);

    auto* main = new QVBoxLayout(this);
    auto* headings = new QLabel(QStringLiteral("            報 酬 月 額                 標準報酬"), this);
    headings->setFont(fixed);
    main->addWidget(headings);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setFont(fixed);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->setMinimumSize(430, 320);
    ListBox->installEventFilter(this);
    main->addWidget(ListBox);

    // Enter is not bound to a default button; eventFilter sends Enter pressed in the list to
    // btOkClick instead.
    const TOkCancelRow bottom = MakeOkCancelRow(
        this,
        {.OkText = QStringLiteral("ＯＫ"), .CancelText = QStringLiteral("ｷｬﾝｾﾙ"), .EnterPressesOk = false});
    btOk = bottom.Ok;
    btCancel = bottom.Cancel;
    lbSelToKyu = new QLabel(this);
    bottom.Layout->insertWidget(0, lbSelToKyu);
    main->addLayout(bottom.Layout);

    connect(btOk, &QPushButton::clicked, this, &TfmKenhoHyo::btOkClick);
    connect(ListBox, &QListWidget::currentRowChanged, this, &TfmKenhoHyo::ShowSelection);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TfmKenhoHyo::btOkClick);
}

int TfmKenhoHyo::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmKenhoHyo::FillOnce() {
    if (filled_) {
        return;
    }
    filled_ = true;
    // The table's count is held to 0..kGrades, and grades are numbered from 1, so a count of 50
    // adds grades 1..50 as rows 0..49.
    const int count = std::clamp(table_.GradeCount, 0, kGrades);
    for (int k = 1; k <= count; ++k) {
        ListBox->addItem(GradeListLine(table_.Grade(k)));
    }
}

void TfmKenhoHyo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show the system makes on its own, such as restoring the window, keeps the user's current
    // selection.
    if (event->spontaneous()) {
        return;
    }
    FillOnce();
    if (BaseForm) {
        CentreOn(*this, BaseForm);
    }
    // A preset outside the list falls back to the first row: SelToKyu 0, or 90 with 50 rows, gives
    // row 0, while SelToKyu 5 gives row 4.
    const int row = SelToKyu >= 1 && SelToKyu <= ListBox->count() ? SelToKyu - 1 : 0;
    if (ListBox->count() > 0) {
        ListBox->setCurrentRow(row);
        ListBox->scrollToItem(ListBox->item(row));
    }
    ShowSelection();
    ListBox->setFocus();
}

void TfmKenhoHyo::ShowSelection() {
    const int row = ListBox->currentRow();
    // Row n is grade n + 1; with no current row the label is emptied.
    lbSelToKyu->setText(row < 0 ? QString() : QStringLiteral("選択等級：%1等級").arg(row + 1));
}

void TfmKenhoHyo::btOkClick() {
    // An empty table has nothing to choose: the grade stays as it was.
    if (ListBox->currentRow() >= 0) {
        SelToKyu = ListBox->currentRow() + 1;
    }
    done(QDialog::Accepted);
}

bool TfmKenhoHyo::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the list are taken, so Enter there commits the selection just as OK
    // does.
    if (watched == ListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
