#pragma once

#include "payroll/Common.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTimer;

namespace payroll {

// The choice of a saved month whose company information and employee register a new period takes,
// when the month before has none or a later month already has data. OK: they are in PeriodHeader and
// MemberTable. Cancel: the period starts empty.
class TfmRefData : public QDialog {
    Q_OBJECT
public:
    explicit TfmRefData(TPayrollState& state, QWidget* parent = nullptr);

    // mrOk or mrCancel.
    int ShowModal();

    // Set by the caller: a later month than the one being opened is already saved.
    bool NewerDataExists = false;

    QListWidget* ListBox;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    QTimer* Timer1; // closes the dialog when there is nothing to offer

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void bbOkClick();

    TPayrollState& state_;
};

} // namespace payroll
