#pragma once

#include "withholding/DataEdit2Logic.h"
#include "withholding/DateRules.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TNumEdit;
class TfmFamily;
struct TGensenOptions;
struct TWithholdingState;

// "源泉徴収データの入力" for a year of the Heisei-28 layout: one employee's record at a time, moved with
// 前のデータ / 次のデータ (PageDown / PageUp), stored into the record before every move and at every close.
// The computed amounts are read-only until 修正ON/OFF unlocks them; 自動計算 runs the year-end adjustment.
class TfmDataEdit2 : public QDialog {
    Q_OBJECT

public:
    TfmDataEdit2(TWithholdingState& state, const TGensenOptions& options, QWidget* parent = nullptr);

    int MemberNo = 1; // the slot shown; set by the opener

    int ShowModal();

    void RecordToForm(int n);
    // False after a message when a field holds text that is no number (nothing is then stored).
    bool FormToRecord(int n);

    // Called with the slot after every move, so the main list can select its row.
    std::function<void(int slot)> OnMemberShown;
    // The calculator: its result, or nothing when cancelled. Without one the button is hidden.
    std::function<std::optional<double>(QWidget* parent)> OpenCalculator;
    // The self-closing notice over this window. Without one no notice is shown.
    std::function<void(QWidget* base, const QString& text)> ShowNotice;

    QWidget* Control(const QString& name) const { return controls_.value(name); }
    QLineEdit* Edit(const QString& name) const;
    QCheckBox* Check(const QString& name) const;
    QComboBox* List(const QString& name) const;
    QLineEdit* LastInputItem() const { return lastInputItem_; }

    QLabel* pnSimei;
    QLabel* pnBusyo;
    QLabel* lbStatus;
    QToolButton* sbBackData;
    QToolButton* sbNextData;
    QToolButton* sbCalculator;
    QToolButton* sbManual;
    QPushButton* btAutoCalc;
    QPushButton* btCancel;
    QPushButton* btFamily;
    TfmFamily* fmFamily;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Build();
    QWidget* NewControl(const TEntryField& field, QWidget* parent);
    void Navigate(int step);
    void UpdateNavigation();
    void Entered(QWidget* now);
    void ApplyOverrideLook(QLineEdit* edit);
    void sbManualClick();
    void sbCalculatorClick();
    void btAutoCalcClick();
    void btFamilyClick();
    void CountLeft(const QString& name);
    void DateLeft(const TEntryDate& date, DatePart part, bool moveFocus);
    void JoinLeaveClicked(QCheckBox* clicked);
    void ExcludeOthers(QCheckBox* clicked, std::initializer_list<const char*> group);
    void LookupPostalAddress();
    void ShowDateParts(const TEntryForm& form);
    TEntryForm Form() const;
    void ShowForm(const TEntryForm& form);
    TGensenRecord28& Record(int n);

    TWithholdingState& state_;
    const TGensenOptions& options_;
    QHash<QString, QWidget*> controls_;
    QPointer<QLineEdit> lastInputItem_;
    bool filling_ = false;
    bool warned_ = false; // the calculation's warning, once per run
};
