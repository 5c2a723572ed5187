/*
 * Dialog with two masked entries that writes the start-up password into the settings file named at
 * construction. btOkClick checks that the entries match, converts the text to CP932 bytes, asks
 * for confirmation, stores the password and accepts. Any refusal leaves the dialog open.
 */
#include "payroll/settings/SetPass.h"

#include "common/PasswordFields.h"
#include "formats/Password.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace payroll {

TfmSetPass::TfmSetPass(const QString& iniPath, QWidget* parent) : QDialog(parent), ini_(iniPath) {
    setWindowTitle(QStringLiteral("パスワード設定"));

    edPass1 = PasswordEdit(this);
    edPass2 = PasswordEdit(this);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("パスワード設定入力"), this), 0, 0);
    fields->addWidget(edPass1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("パスワード確認入力"), this), 1, 0);
    fields->addWidget(edPass2, 1, 1);

    auto* note = new QFrame(this);
    note->setFrameShape(QFrame::Box);
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->addWidget(
        new QLabel(QStringLiteral("パスワードを忘れてしまいますと、ソフトを起動する"), note));
    noteLayout->addWidget(new QLabel(QStringLiteral("事が出来なくなってしまいますので御注意下さい。"), note));

    const TOkCancelRow buttons = MakeOkCancelRow(this, {.OkText = QStringLiteral("パスワード設定")});
    btOk = buttons.Ok;
    btCancel = buttons.Cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(buttons.Layout);

    connect(btOk, &QPushButton::clicked, this, &TfmSetPass::btOkClick);
}

int TfmSetPass::ShowModal() {
    // Accepted becomes mrOk; every other close becomes mrCancel.
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmSetPass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared on each showing, so no earlier entry is left in the fields.
    edPass1->clear();
    edPass2->clear();
    edPass1->setFocus();
}

void TfmSetPass::btOkClick() {
    // The texts are compared before conversion, so two empty entries pass and lead to clearing.
    if (edPass1->text() != edPass2->text()) {
        ShowMessage(MsgKind::Error, QStringLiteral("パスワードの設定入力と確認入力が異なっています。"));
        return;
    }
    Cp932String password;
    // Fails when the text holds characters that cannot be stored; the focus goes back to the first
    // entry.
    if (!PasswordBytes(edPass1->text(), password)) {
        ShowMessage(MsgKind::Error, QStringLiteral("パスワードに使用できない文字が含まれています。"));
        edPass1->setFocus();
        return;
    }
    // An empty result means clearing, and it chooses both the question and the closing message.
    const bool clearing = password.Empty();
    if (ShowMessage(MsgKind::Confirmation,
                    clearing ? QStringLiteral("パスワード設定を解除しますか？")
                             : QStringLiteral("パスワードを設定しますか？"),
                    mbYesNo) != mrYes) {
        return;
    }
    // If storing fails, the dialog is neither accepted nor closed.
    if (!StorePassword(ini_, password)) {
        return;
    }
    ShowMessage(MsgKind::Information, clearing ? QStringLiteral("パスワード設定を解除しました。")
                                               : QStringLiteral("パスワードを設定しました。"));
    accept();
}

} // namespace payroll
