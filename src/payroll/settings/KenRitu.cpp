/*
 * Builds the health-rate picker, fills it from LoadKenRituFile and returns half the chosen entry's
 * rate through SelRitu.
 */
#include "payroll/settings/KenRitu.h"

#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/OkCancelRow.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace payroll {

TfmKenRitu::TfmKenRitu(const QString& programFolder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("健康保険料率選択"));
    lbRitu = new QListWidget(this);
    lbRitu->setObjectName(QStringLiteral("lbRitu"));
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    btOk = buttons.Ok;
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = buttons.Cancel;
    btCancel->setObjectName(QStringLiteral("btCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRitu);
    layout->addLayout(buttons.Layout);
    resize(260, 360);

    entries_ = LoadKenRituFile(programFolder);
    for (const TKenRituEntry& entry : entries_) {
        lbRitu->addItem(entry.Text);
    }
    // With no entries the list is disabled, so OK stays off and only キャンセル can close the dialog.
    lbRitu->setEnabled(!entries_.empty());
    // OK waits for a click on an entry, while a double click chooses directly.
    btOk->setEnabled(false);

    connect(lbRitu, &QListWidget::itemClicked, this, [this] { btOk->setEnabled(true); });
    connect(lbRitu, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(btOk, &QPushButton::clicked, this, &TfmKenRitu::Choose);
}

void TfmKenRitu::Choose() {
    const int row = lbRitu->currentRow();
    // With no current row the dialog stays open.
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("選択した健康保険料率の半分の値がセットされます。"));
    // Half the listed rate is the employee's share, e.g. 10.00 becomes 5.00.
    SelRitu = entries_[static_cast<std::size_t>(row)].Rate / 2;
    done(mrOk);
}

void TfmKenRitu::reject() {
    // Closing answers mrCancel rather than QDialog::Rejected, so callers compare exec() with
    // mrCancel.
    done(mrCancel);
}

} // namespace payroll
