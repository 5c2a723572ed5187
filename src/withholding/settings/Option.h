#pragma once

#include "platform/FieldDialog.h"
#include "withholding/settings/OptionLogic.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TNumEdit;

namespace withholding {

struct TWithholdingState;

// The settings dialog "動作環境設定" over the settings in the state, which the main window loads from the
// settings file at start; OK stores all of them, Cancel nothing.
class TfmOption : public TFieldDialog {
    Q_OBJECT

public:
    explicit TfmOption(TWithholdingState& state, QWidget* parent = nullptr);

    QLineEdit* edSyubetu;
    TNumEdit* edPrAdjustH; // Tag 51
    TNumEdit* edPrAdjustV;
    QCheckBox* cbPrnLine;
    QCheckBox* cbHasuuCut;
    QCheckBox* cbAutoSel;  // hidden: kept as stored
    QCheckBox* cbInpOverN; // hidden
    QGroupBox* gbYubin;    // hidden
    QCheckBox* cbAtokDic;
    QCheckBox* cbYubinDat;
    QPushButton* btSysSave;
    QPushButton* btCancel;

    TGensenOptionForm Form() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void btSysSaveClick();

    TWithholdingState& state_;
};

} // namespace withholding
