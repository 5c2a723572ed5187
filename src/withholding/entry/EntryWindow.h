#pragma once

#include "withholding/entry/EntryForm.h"
#include "withholding/yearend/DateRules.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;

class TNumEdit;

namespace withholding {

struct TWithholdingState;

// The colours of the entry windows (Windows colour values): the amounts that are summed or calculated,
// and the counts of a secondary payer.
constexpr uint32_t kComputedColour = 14540236;  // red 204, green 221, blue 221
constexpr uint32_t kSecondaryColour = 12303291; // grey 187

// Sets the background of a field or panel from a Windows colour.
void SetBackground(QWidget* w, uint32_t colour);

// A label of the entry windows.
QLabel* Caption(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// "源泉徴収データの入力": one employee's year-end record at a time, moved with 前のデータ / 次のデータ
// (PageDown / PageUp), stored into the record before every move and at every close. The computed
// amounts are read-only until 修正ON/OFF unlocks them; 自動計算 runs the year-end adjustment. The two
// layouts of the record each have a window of this kind; they differ in their controls and layout.
class TEntryWindow : public QDialog {
    Q_OBJECT

public:
    int MemberNo = 1; // the slot shown; set by the opener

    int ShowModal();

    void RecordToForm(int n);
    // False after a message when a field holds text that is no number (nothing is then stored).
    bool FormToRecord(int n);

    // Called with the slot after every move, so the main list can select its row.
    std::function<void(int slot)> OnMemberShown;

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

public slots:
    void done(int result) override;

protected:
    TEntryWindow(TWithholdingState& state, std::vector<TEntryField> fields, std::vector<TEntryDate> dates,
                 QWidget* parent);

    // The record of the window's layout.
    virtual TEntryForm RecordForm(int n) const = 0;
    virtual void StoreRecordForm(const TEntryForm& form, int n) = 0;
    virtual uint8_t& ManualFlag(int n, int slot) = 0;
    virtual bool Otsuran(int n) const = 0;
    virtual uint8_t CalcStatus(int n) const = 0;
    virtual bool JoinOrLeave(int n) const = 0;
    // After a record has been shown.
    virtual void RecordShown() {}

    // The pieces both layouts share, and the rules of the controls once all are made.
    QWidget* NewControl(const TEntryField& field, QWidget* parent);
    QWidget* Make(const char* name, QWidget* parent);
    const TEntryField& FieldOf(const QString& name) const;
    static void AmountWidth(QWidget* w);
    static void DigitWidth(QWidget* w, int digits);
    // Year, month and day fields of a date, each followed by its unit.
    void AddDateParts(QHBoxLayout* row, QWidget* parent, const std::array<const char*, 3>& parts);
    QWidget* HeaderBand(QWidget* body);
    QGroupBox* AddressBox(QWidget* body);
    QGroupBox* ComputedBox(QWidget* body);
    // The dependant and disabled counts under their headings, from row 2 of the spouse box's grid.
    void AddCounts(QGridLayout* grid, QWidget* box);
    // Amounts under their captions; the computed ones in their colour.
    QGroupBox* AmountsBox(QWidget* body, std::initializer_list<std::pair<const char16_t*, const char*>> rows);
    QGroupBox* PersonsBox(QWidget* body);
    QLayout* BottomRow(QWidget* body);
    // Packs the groups of a built window closely, so that the whole window fits a laptop's screen
    // (1366 x 768 with its panel) at the 16-pixel font: the same controls in the same places.
    static void Tighten(QWidget* body);
    void ConnectRules();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TWithholdingState& state_;

private:
    void Navigate(int step);
    void UpdateNavigation();
    void Entered(QWidget* now);
    void ApplyOverrideLook(QLineEdit* edit);
    void sbManualClick();
    void sbCalculatorClick();
    void btAutoCalcClick();
    void CountLeft(const QString& name);
    void DateLeft(const TEntryDate& date, DatePart part, bool moveFocus);
    void JoinLeaveClicked(QCheckBox* clicked);
    void ExcludeOthers(QCheckBox* clicked, std::initializer_list<const char*> group);
    void LookupPostalAddress();
    TEntryForm Form() const;
    void ShowForm(const TEntryForm& form);

    std::vector<TEntryField> fields_;
    std::vector<TEntryDate> dates_;
    QHash<QString, QWidget*> controls_;
    QPointer<QLineEdit> lastInputItem_;
    bool filling_ = false;
    bool warned_ = false; // the calculation's warning, once per run
};

} // namespace withholding
