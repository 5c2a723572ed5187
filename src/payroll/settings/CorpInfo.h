#pragma once

#include "payroll/settings/CorpInfoLogic.h"
#include "platform/FieldDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TNumEdit;

namespace payroll {

struct TPayrollState;

// The company dialog: edits the company part of the open period's header. exec() returns mrOk once the
// values are checked and stored, mrCancel otherwise (during the first use only after the user agreed to
// end the program).
class TfmCorpInfo : public TFieldDialog {
    Q_OBJECT

public:
    explicit TfmCorpInfo(TPayrollState& state, QWidget* parent = nullptr);

    QLineEdit* edSyamei;
    TNumEdit* edHouNo;
    QCheckBox* cbHide;
    TNumEdit* edSikyubi;
    QCheckBox* cbSikyuM1;
    TNumEdit* edJikanD;
    QRadioButton* rbJigyo;
    QRadioButton* rbIgai;
    TNumEdit* edKoyRitu;
    TNumEdit* edKenRitu;
    TNumEdit* edKaiRitu;
    TNumEdit* edNenRitu;
    TNumEdit* edKknRitu;
    QPushButton* btKenRitu;
    QPushButton* sbSetPass;
    QPushButton* bbOk;
    QPushButton* bbCancel;

    // The fields as they stand.
    TCorpInfoForm Form() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override; // キャンセル, Esc and the close box

private:
    void FormShow();
    void FormActivate();
    void FillForm(const TCorpInfoForm& form);
    void RefreshHouNoMask();
    void BusinessTypeClick(bool jigyo);
    void btKenRituClick();
    void sbSetPassClick();
    void bbOkClick();

    TPayrollState& state_;
    TInsuranceRates remembered_;
    bool firstRunNoticeShown_ = false;
};

} // namespace payroll
