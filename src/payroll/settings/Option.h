#pragma once

#include "payroll/Common.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/FieldDialog.h"
#include "platform/NumEdit.h"

#include "platform/ShowActivation.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace payroll {

// The operating options dialog. Its creation loads the options from the settings file; OK checks the
// names and stores everything (see StoreOptions). Created once at start and shown again as needed.
class TfmOption : public TFieldDialog {
    Q_OBJECT
public:
    explicit TfmOption(TPayrollState& state, QWidget* parent = nullptr);

    // The name fields in the order of TOptionField (edFixTeate1 .. edVarKoujo3, edSonota1..3,
    // edTokuSyoyo, edKintaiFre).
    std::array<QLineEdit*, kOptionNameCount> NameEdits{};
    std::array<QCheckBox*, 12> cbKazei{};
    std::array<QCheckBox*, 12> cbHoken{};
    QLabel* lbKintaiFre = nullptr;
    QRadioButton* rbTimeStyle10 = nullptr;
    QRadioButton* rbTimeStyle60 = nullptr;
    QRadioButton* rbSikCeil = nullptr;
    QRadioButton* rbSikRound = nullptr;
    QRadioButton* rbGenTrunc = nullptr;
    QRadioButton* rbGenRound = nullptr;
    QRadioButton* rbKouTrunc = nullptr;
    QRadioButton* rbKouRound = nullptr;
    QComboBox* cbFormType = nullptr;
    TNumEdit* edPrAdjustH = nullptr; // Tag 51
    TNumEdit* edPrAdjustV = nullptr;
    QCheckBox* cbPrRuikei = nullptr;
    QCheckBox* cbNameWide = nullptr;
    QCheckBox* cbUse2000 = nullptr;
    QCheckBox* cbNoBakCol = nullptr; // hidden, passed through
    QCheckBox* cbInpOverN = nullptr; // hidden, passed through
    QCheckBox* cbAutoSel = nullptr;  // hidden, passed through
    QPushButton* btSysSave = nullptr;
    QPushButton* btCancel = nullptr;

    QLineEdit* NameEdit(int field) const { return NameEdits[static_cast<std::size_t>(field)]; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormCreate();
    void ApplyToNumericFields();
    void FormShow();
    void btSysSaveClick();
    TOptionForm FormValues() const;
    void SetChecked(QButtonGroup* group, QRadioButton* first, bool firstOn, QRadioButton* second,
                    bool secondOn);

    TPayrollState& state_;
    std::array<QButtonGroup*, 4> radioGroups_{};
    TShowActivation activation_;
};

} // namespace payroll
