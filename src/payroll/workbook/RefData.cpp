/*
 * Lets the user pick the saved month whose company information and employee register a new period
 * takes. Each time the program shows the dialog, PrepareReferenceList fills the list and picks the
 * starting row. OK, or a double-click, hands the chosen item's text to TakeReferencedMonth. An
 * empty list closes itself as Cancel through a single-shot timer. Every ending goes through done,
 * which calls ReferenceDeclined when something was offered but not taken, and turns any result
 * into mrOk or mrCancel.
 */
#include "payroll/workbook/RefData.h"

#include "payroll/workbook/SelDataLogic.h"
#include "platform/ModalResult.h"
#include "platform/OkCancelRow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace payroll {

namespace {

// Delay before an empty list closes the dialog, so the close runs after the show event has
// returned rather than inside it.
constexpr int kEmptyListCloseMs = 50;

} // namespace

TfmRefData::TfmRefData(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("参照するデータの選択"));
    ListBox = new QListWidget(this);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    const TOkCancelRow buttons = MakeOkCancelRow(this, {.OkText = QStringLiteral("ＯＫ")});
    bbOk = buttons.Ok;
    bbCancel = buttons.Cancel;
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(kEmptyListCloseMs);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox);
    layout->addLayout(buttons.Layout);
    // The title bar shows the whole caption beside the window's icon and buttons; its font may be a
    // little larger than the window's.
    setMinimumWidth(qRound(fontMetrics().horizontalAdvance(windowTitle()) * 1.25) + 150);

    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TfmRefData::bbOkClick);
    connect(bbOk, &QPushButton::clicked, this, &TfmRefData::bbOkClick);
    connect(Timer1, &QTimer::timeout, this, [this] { done(mrCancel); });
}

int TfmRefData::ShowModal() {
    return exec() == mrOk ? mrOk : mrCancel;
}

void TfmRefData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimized window;
    // only a show by the program rebuilds the list and resets the selection.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TfmRefData::FormShow() {
    // A close still pending from an earlier showing must not end this one.
    Timer1->stop();
    const TRefDataList list = PrepareReferenceList(state_, NewerDataExists);
    ListBox->clear();
    ListBox->addItems(list.Items);
    if (list.Items.isEmpty()) {
        Timer1->start();
        return;
    }
    ListBox->setCurrentRow(list.Selected);
    ListBox->setFocus();
}

void TfmRefData::bbOkClick() {
    const QListWidgetItem* item = ListBox->currentItem();
    if (item == nullptr) {
        return;
    }
    bool readFailed = false;
    const bool taken = TakeReferencedMonth(state_, item->text(), &readFailed);
    // A failed read keeps the dialog open, so the user can pick another month or cancel.
    if (readFailed) {
        return;
    }
    // A month read without a company name ends as Cancel.
    done(taken ? mrOk : mrCancel);
}

void TfmRefData::reject() {
    done(mrCancel);
}

void TfmRefData::done(int result) {
    Timer1->stop();
    // Declining is reported only when the list offered something, so the timer's close of an empty
    // list is not a decline.
    if (result != mrOk && ListBox->count() > 0) {
        ReferenceDeclined();
    }
    // Any other code is passed on as mrCancel.
    QDialog::done(result == mrOk ? mrOk : mrCancel);
}

} // namespace payroll
