#pragma once

#include "payroll/workbook/DataEditLogic.h"

#include <QColor>
#include <QDialog>
#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

class TNumEdit;

namespace payroll {

struct TPayrollState;

// The detail entry: every item of one employee of the open period in four columns, laid out as the
// payslip of his pay form. Typed values and switched overrides go into the period records at once and
// the employee is calculated again; nothing is saved to the file here.
class TfmDataEdit : public QDialog {
    Q_OBJECT

public:
    explicit TfmDataEdit(TPayrollState& state, QWidget* parent = nullptr);

    // The slot (1..80) shown; the caller sets it before ShowModal, the window moves it with 前のデータ and
    // 次のデータ.
    int MemberNo = 1;

    // Shows the window until 一覧入力へ戻る, Esc or the close box; mrCancel.
    int ShowModal();

    // Fills the window from the records of a slot.
    void ShowMemberData(int slot);
    // Stores every row back into the records of a slot by its label; false after a message when a text
    // is no number (then nothing is stored).
    bool StoreMemberData(int slot);

    // The edit entered last (nullptr before any).
    TNumEdit* CurrentEdit() const;

    QLabel* lbSimei;
    std::array<QLabel*, kKintaiRows> lbKintai{};
    std::array<TNumEdit*, kKintaiRows> edKintai{};
    std::array<QLabel*, kSikyuRows> lbSikyu{};
    std::array<TNumEdit*, kSikyuRows> edSikyu{};
    std::array<QLabel*, kKoujoRows> lbKoujo{};
    std::array<TNumEdit*, kKoujoRows> edKoujo{};
    std::array<QLabel*, kSonotaRows> lbSonota{};
    std::array<TNumEdit*, kSonotaRows> edSonota{};
    QLabel* pnSikyuTotal;
    QLabel* pnKoujoTotal;
    QLabel* pnSonotaTotal;
    QLabel* pnSikyugaku;
    QToolButton* sbBackData;
    QToolButton* sbNextData;
    QToolButton* sbManual;
    QToolButton* sbCalculator;
    QToolButton* sbCalc;
    QPushButton* btFormClose;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override; // 一覧入力へ戻る, Esc and the close box

private:
    void BuildColumn(TDetailColumn column, const QString& title, int rows, QLabel** labels, TNumEdit** edits,
                     QGridLayout* grid, int gridColumn);
    void ApplyRow(int index);
    void ApplyRowState(int index);
    void ShowText(int index, const QString& text);
    void ShowEmployee(int step);
    void EnterEdit(int index);
    void ExitEdit(int index);
    bool NormalizeAndShow(int index);
    void NormalizeCurrentInPlace();
    void Recalculate(bool byButton);
    void ShowPaidLeaveRemaining(int index);
    void UpdateButtons();
    void FocusEdit(int index);
    int IndexOf(const QObject* edit) const;
    int IndexOfLabel(TDetailColumn column, const QString& label) const;
    void sbManualClick();
    void sbCalculatorClick();

    TPayrollState& state_;
    std::vector<TNumEdit*> edits_; // every row's edit, in the order of TDetailView::Rows
    std::vector<QLabel*> labels_;  // the same for the labels
    std::vector<TDetailRow> rows_; // what the rows show
    int current_ = -1;             // index of the current edit
    bool filling_ = false;         // the window fills itself: leaving does nothing
    bool taxMadeManual_ = false;   // the last recalculation switched the tax to manual entry
    QColor autoColour_;
    QColor windowColour_;
};

} // namespace payroll
