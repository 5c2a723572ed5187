#pragma once

#include "formats/MemberRecord.h"
#include "payroll/Common.h"
#include "payroll/register/MemberEditLogic.h"
#include "platform/FieldDialog.h"
#include "platform/NumEdit.h"
#include "platform/ShowActivation.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace payroll {

class TfmKenhoHyo;

// The employee editor: one employee of the loaded period's register as a form. The caller sets
// MemberNo (-1 a new employee, else the slot) and shows it; OK means the register holds the record.
class TfmMembEdit : public TFieldDialog {
    Q_OBJECT
public:
    explicit TfmMembEdit(TPayrollState& state, QWidget* parent = nullptr);
    ~TfmMembEdit() override;

    // mrOk when the record was stored, mrCancel when nothing was.
    int ShowModal();

    int MemberNo = -1; // -1 new employee, else the slot shown (browsing moves it)
    TMemberRecord EditMember{};
    TMemberRecord LoadedMember{};      // the form as it was loaded, to tell unsaved changes
    TfmKenhoHyo* fmKenhoHyo = nullptr; // holds the employee's grade in SelToKyu; made on demand if unset
    bool AskBeforeGradeSet = true;     // the grade-table question comes once per run
    QPointer<QWidget> LastInputControl;
    QPointer<TNumEdit> CalcTarget;

    // Puts slot n (n > 0) or EditMember (new employee) into the form.
    void LoadMemberToForm(int n);
    // Writes the form into a record: a record without a stamp is a new employee, zeroed and stamped
    // first. False (after a message) when a field holds no number.
    bool SaveFormToMember(TMemberRecord& record);
    // The form's values as the widgets hold them, and the widgets set from values.
    TMemberForm Form() const;
    void ShowForm(const TMemberForm& form);

    // The commands, as their buttons run them.
    void bbOkClick();
    void BrowseClick(int step); // -1 前のデータ, +1 次のデータ
    void sbNewBaseClick();
    void sbAutoSetClick();
    void sbCalculatorClick();

    QLineEdit* edSimei;
    QLineEdit* edBusyo;
    QComboBox* cbKubun;
    QComboBox* cbSyugyo;
    QComboBox* cbKeitai;
    TNumEdit* edMyNo;
    QCheckBox* cbHide;
    QRadioButton* rbZeigaku0;
    QRadioButton* rbZeigaku1;
    QCheckBox* cbGenkin;
    TNumEdit* edFuyou;
    TNumEdit* edSinzoku;
    QLabel* lbChingin1;
    TNumEdit* edChingin1;
    TNumEdit* edChingin2;
    TNumEdit* edChingin3;
    TNumEdit* edChingin4;
    TNumEdit* edChingin5;
    TNumEdit* edYakuin;
    TNumEdit* edFamily;
    TNumEdit* edKoutuhi0;
    TNumEdit* edKoutuhi1;
    QComboBox* cbSikUnit;
    TNumEdit* edJuumin6;
    TNumEdit* edJuumin;
    std::array<QLabel*, 3> lbFixTeate{};
    std::array<TNumEdit*, 3> edTeate{};
    std::array<QLabel*, 3> lbFixKoujo{};
    std::array<TNumEdit*, 3> edKoujo{};
    QLabel* lbYukyu;
    TNumEdit* edYukyu;
    TNumEdit* edKekkin;
    TNumEdit* edChisou;
    QCheckBox* cbKoyou;
    QCheckBox* cbKenkou;
    TNumEdit* edKenhoRyo;
    QCheckBox* cbKaigo;
    TNumEdit* edKaigoRyo;
    QCheckBox* cbNenHoken;
    TNumEdit* edKoseiRyo;
    QCheckBox* cbNenKikin;
    TNumEdit* edKakekin;
    QPushButton* sbBackData;
    QPushButton* sbNextData;
    QPushButton* sbNewBase;
    QPushButton* sbAutoSet;
    QPushButton* sbCalculator;
    QPushButton* bbOk;
    QPushButton* bbCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One builder per group box of the form, then the row of buttons and the wiring.
    QGroupBox* BuildPerson();
    QGroupBox* BuildWages();
    QGroupBox* BuildDeductions();
    QGroupBox* BuildInsurance();
    QHBoxLayout* BuildButtons();
    void SetTabOrder();
    void ConnectInputs();
    TNumEdit* MakeNumber(int tag, int maxLength, const char* name);
    TNumEdit* Amount(int32_t TMemberRecord::*field) const;
    void FormShow();
    void FormActivate();
    void SetBrowseButtons();
    void ApplyPayForm();
    void ApplyInsuranceChecks();
    void FuyouChanged();
    void KubunEdited();
    void FocusChanged(QWidget* now);
    bool IsInput(QWidget* w) const;
    TfmKenhoHyo* Picker();
    int& SelToKyu();

    TPayrollState& state_;

    QList<TNumEdit*> numbers_;                                // the fields the calculator writes into
    std::array<TNumEdit*, kMemberAmountCount> amountEdits_{}; // in the order of kMemberAmountFields
    QList<QWidget*> inputs_;
    bool loading_ = false;
    bool firstRunNoticeShown_ = false;
    TShowActivation activation_;
    QMetaObject::Connection focusConnection_;
};

} // namespace payroll
