#pragma once

#include "payroll/Common.h"
#include "payroll/print/DaichoRows.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace payroll {

// The row settings of the ledger and the monthly list: attendance rows to add and user items to
// remove. It reads the stored settings each time it opens and writes them only on OK.
class TfmPrnItem : public QDialog {
    Q_OBJECT
public:
    explicit TfmPrnItem(TPayrollState& state, QWidget* parent = nullptr);

    // mrOk when the settings were stored, mrCancel otherwise.
    int ShowModal();

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    std::vector<QCheckBox*> AddItemBoxes; // cbAddItem1..15
    std::vector<QCheckBox*> DelItemBoxes; // cbDelItem1..15
    QPushButton* sbDefault;
    QPushButton* bbOk;
    QPushButton* bbCancel;

    void sbDefaultClick();
    void bbOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    TPayrollState& state_;
};

} // namespace payroll
