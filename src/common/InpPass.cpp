/*
 * The password prompt dialog. The constructor reads the stored password and the legacy key from
 * the ini file once, and Passed starts true when nothing is stored. OK turns the typed text into
 * code page 932 bytes and checks it against the stored value; on success it may rewrite a value
 * still in the old form. A wrong password or a cancel sets Passed to false.
 */
#include "common/InpPass.h"

#include "common/PasswordFields.h"
#include "formats/Password.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// stored_ and legacyKey_ are read from ini_, which is declared before them in the class and so is
// built first.
TfmInpPass::TfmInpPass(const QString& iniPath, QWidget* parent, LegacyPassword legacy)
    : QDialog(parent), ini_(iniPath), stored_(ReadStoredPassword(ini_)),
      legacyKey_(ReadLegacyPasswordKey(ini_)), legacy_(legacy) {
    setWindowTitle(QStringLiteral("パスワード入力"));
    Passed = stored_.Empty();

    edPassword = PasswordEdit(this);
    cbDispChar = new QCheckBox(QStringLiteral("入力内容を表示する"), this);
    const TOkCancelRow buttons = MakeOkCancelRow(this);
    btOk = buttons.Ok;
    btCancel = buttons.Cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edPassword);
    layout->addWidget(cbDispChar);
    layout->addLayout(buttons.Layout);

    connect(cbDispChar, &QCheckBox::toggled, this,
            [this](bool shown) { edPassword->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    connect(btOk, &QPushButton::clicked, this, &TfmInpPass::btOkClick);
}

int TfmInpPass::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmInpPass::reject() {
    // Esc and closing the window end here, so Passed is false even when no password is stored.
    Passed = false;
    QDialog::reject();
}

void TfmInpPass::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edPassword->setFocus();
}

void TfmInpPass::btOkClick() {
    Cp932String typed;
    // A character outside code page 932 can never be part of a stored password.
    Passed = PasswordBytes(edPassword->text(), typed) && VerifyPassword(typed, stored_, legacyKey_);
    if (!Passed) {
        ShowMessage(MsgKind::Error, QStringLiteral("パスワードが違います"));
        edPassword->setFocus();
        return;
    }
    // Rewrites only after a correct password, and only a stored value that is not already a
    // digest.
    if (legacy_ == LegacyPassword::Rewrite && !stored_.Empty() && !IsPasswordDigest(stored_)) {
        // The reversible form of earlier versions is replaced as soon as the password is known.
        StorePassword(ini_, typed);
    }
    accept();
}
