#pragma once

#include "platform/IniFile.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace payroll {

// Sets or clears the start-up password: the two entries must match; an empty pair clears it.
class TfmSetPass : public QDialog {
    Q_OBJECT
public:
    explicit TfmSetPass(const QString& iniPath, QWidget* parent = nullptr);

    // mrOk when the password was written, mrCancel otherwise.
    int ShowModal();

    QLineEdit* edPass1;
    QLineEdit* edPass2;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btOkClick();

    IniFile ini_;
};

} // namespace payroll
