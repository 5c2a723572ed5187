#pragma once

#include "platform/FieldDialog.h"
#include "withholding/settings/CorpInfoLogic.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace withholding {

struct TWithholdingState;

// The payer dialog "会社情報の設定": the payer's address and phone of the year's withholding data.
// OK stores them in memory (the next save writes them); the company name is only shown.
class TfmCorpInfo : public TFieldDialog {
    Q_OBJECT

public:
    explicit TfmCorpInfo(TWithholdingState& state, QWidget* parent = nullptr);

    QLabel* pnSyamei;
    QLineEdit* edJusyo1;
    QLineEdit* edJusyo2;
    QLineEdit* edTelNo;
    QPushButton* bbOk;
    QPushButton* bbCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bbOkClick();

    TWithholdingState& state_;
};

} // namespace withholding
