#pragma once

#include "payroll/Common.h"

#include "platform/ShowActivation.h"

#include <QDialog>
#include <vector>

class QHeaderView;
class QListWidget;
class QPushButton;
class QStatusBar;
class QWidget;

namespace payroll {

class TfmInji;
class TfmMembEdit;

// The employee list of the loaded period. Tag 0: the register, where employees are added, changed and
// deleted (the result is always Cancel). Tag 1 (payslips) and 2 (ledger): the choice of the employees
// to print; OK when at least one line is selected, and the caller reads the selected lines of ListBox.
class TfmMembList : public QDialog {
    Q_OBJECT
public:
    // The window size is read from the settings file.
    explicit TfmMembList(TPayrollState& state, QWidget* parent = nullptr);

    static constexpr int kDesignedWidth = 560;
    static constexpr int kDesignedHeight = 460;

    int Tag = 0;
    TfmMembEdit* fmMembEdit = nullptr; // set by the owner; made on demand if unset
    TfmInji* fmInji = nullptr;         // set by the owner; made on demand if unset

    // mrOk or mrCancel.
    int ShowModal();

    // Rebuilds the lines in the order of key 1..5; a key below 1 is the last key used.
    void RefreshList(int key);
    // The register commands that may run now.
    void UpdateButtons();
    int LastKey() const { return lastKey_; }

    // The slots of the selected lines, in list order.
    std::vector<int> SelectedSlots() const;

    // The commands, as their buttons run them.
    void sbNewEnterClick();
    void sbModifyClick();
    void sbDeleteClick();
    void sbPrintClick();
    void sbAllOnOffClick();
    void btOkClick();
    void HeadCtrlSectionClick(int key);

    QHeaderView* HeadCtrl;
    QListWidget* ListBox;
    QWidget* pnEdit;
    QPushButton* sbNewEnter;
    QPushButton* sbModify;
    QPushButton* sbDelete;
    QPushButton* sbPrint;
    QPushButton* sbCancel;
    QStatusBar* StsBar;
    QWidget* pnSelect;
    QPushButton* sbAllOnOff;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormActivate();
    TfmMembEdit* Editor();
    int CurrentSlot() const;
    int TopRow() const;
    void SetCurrentRow(int row);
    void RestoreLines(int current, int top);

    TPayrollState& state_;
    int lastKey_ = 1;
    TShowActivation activation_;
};

} // namespace payroll
