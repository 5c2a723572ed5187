/*
 * Asks for the two-digit era year of a new data file. Keys other than digits are refused with a
 * beep. OK passes the text to CheckNewYear and closes the dialog only when a nonzero year comes
 * back, keeping it in EnteredYear; every other way out gives mrCancel.
 */
#include "payroll/workbook/InpDlg.h"

#include "payroll/workbook/SelDataLogic.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace payroll {

TfmInpDlg::TfmInpDlg(const TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("データファイル作成"));
    auto* prompt = new QLabel(QStringLiteral("作成するデータファイルの年を入力"), this);
    lbYear = new QLabel(this);
    edYear = new QLineEdit(this);
    edYear->setMaxLength(2);
    edYear->setFixedWidth(40);
    edYear->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With input methods off, only direct key presses reach the filter.
    edYear->setAttribute(Qt::WA_InputMethodEnabled, false);
    edYear->installEventFilter(this);
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    btOk = buttons.Ok;
    btCancel = buttons.Cancel;

    auto* year = new QHBoxLayout;
    year->addWidget(lbYear);
    year->addWidget(edYear);
    year->addWidget(new QLabel(QStringLiteral("年"), this));
    year->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(year);
    layout->addLayout(buttons.Layout);

    connect(btOk, &QPushButton::clicked, this, &TfmInpDlg::btOkClick);
}

int TfmInpDlg::ShowModal() {
    // Any other result of exec, including the one from a close by the window system, is reported
    // as mrCancel.
    return exec() == mrOk ? mrOk : mrCancel;
}

void TfmInpDlg::reject() {
    done(mrCancel);
}

void TfmInpDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show caused by the window system keeps the typed text; only a show the program asks for
    // clears the field and focuses it.
    if (event->spontaneous()) {
        return;
    }
    // The field sits behind the era name, where the label leaves room for it.
    lbYear->setText(state_.SessionInfo.EraName);
    edYear->clear();
    edYear->setFocus();
}

bool TfmInpDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edYear && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString typed = key->text();
        // Only single printable characters without Ctrl or Alt are judged, so editing keys,
        // navigation and shortcuts pass through.
        const bool character = typed.size() == 1 && typed[0].isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (character && !(typed[0] >= u'0' && typed[0] <= u'9')) {
            MessageBeep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmInpDlg::btOkClick() {
    EnteredYear = CheckNewYear(state_, edYear->text());
    // For a rejected year the dialog stays open with the field focused.
    if (EnteredYear == 0) {
        edYear->setFocus();
        return;
    }
    done(mrOk);
}

} // namespace payroll
