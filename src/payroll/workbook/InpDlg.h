#pragma once

#include "payroll/Common.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace payroll {

// Asks for the era year of a new year file. OK only with a year whose file does not exist yet.
class TfmInpDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfmInpDlg(const TPayrollState& state, QWidget* parent = nullptr);

    // mrOk or mrCancel.
    int ShowModal();

    int EnteredYear = 0;

    QLabel* lbYear;
    QLineEdit* edYear;
    QPushButton* btOk;
    QPushButton* btCancel;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btOkClick();

    const TPayrollState& state_;
};

} // namespace payroll
