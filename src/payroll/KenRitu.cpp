/*
 * A modal dialog that lists the health insurance rates read from the program folder. Choosing one
 * stores half of its rate in SelRitu and ends with mrOk; cancelling ends with mrCancel.
 */
#include "payroll/KenRitu.h"

#include "platform/Messages.h"
#include "platform/ModalResult.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfmKenRitu::TfmKenRitu(const QString& programFolder, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("健康保険料率選択"));
    lbRitu = new QListWidget(this);
    lbRitu->setObjectName(QStringLiteral("lbRitu"));
    btOk = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbRitu);
    layout->addLayout(buttons);
    resize(260, 360);

    entries_ = LoadKenRituFile(programFolder);
    for (const TKenRituEntry& entry : entries_) {
        lbRitu->addItem(entry.Text);
    }
    // With no rates the list is disabled and OK never becomes enabled, so the dialog can only be
    // cancelled.
    lbRitu->setEnabled(!entries_.empty());
    // OK waits for a click on an item, so it cannot choose before a row is current.
    btOk->setEnabled(false);

    connect(lbRitu, &QListWidget::itemClicked, this, [this] { btOk->setEnabled(true); });
    connect(lbRitu, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(btOk, &QPushButton::clicked, this, &TfmKenRitu::Choose);
    connect(btCancel, &QPushButton::clicked, this, &TfmKenRitu::reject);
}

void TfmKenRitu::Choose() {
    const int row = lbRitu->currentRow();
    // Guards against having no current row, as when OK is pressed without a selection.
    if (row < 0 || row >= static_cast<int>(entries_.size())) {
        return;
    }
    ShowMessage(MsgKind::Information, QStringLiteral("選択した健康保険料率の半分の値がセットされます。"));
    // Halved before being stored: a listed rate of 10 becomes 5 in SelRitu.
    SelRitu = entries_[static_cast<std::size_t>(row)].Rate / 2;
    done(mrOk);
}

// Ends with mrCancel rather than QDialog::Rejected, so callers compare the result against the same
// codes as OK.
void TfmKenRitu::reject() {
    done(mrCancel);
}
