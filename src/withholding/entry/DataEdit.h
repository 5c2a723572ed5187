#pragma once

#include "withholding/entry/DataEditLogic.h"
#include "withholding/entry/EntryWindow.h"

namespace withholding {

// The entry window of the layout up to 平成27 (TGensenRecordOld): one spouse list instead of the check
// boxes, three remark lines, and print switches for the possible housing-loan credit, the national
// pension premiums and the residence date.
class TfmDataEdit : public TEntryWindow {
    Q_OBJECT

public:
    explicit TfmDataEdit(TWithholdingState& state, QWidget* parent = nullptr);

protected:
    TEntryForm RecordForm(int n) const override;
    void StoreRecordForm(const TEntryForm& form, int n) override;
    uint8_t& ManualFlag(int n, int slot) override;
    bool Otsuran(int n) const override;
    uint8_t CalcStatus(int n) const override;
    bool JoinOrLeave(int n) const override;
    void RecordShown() override;

private:
    QWidget* Build();
    // A switch's inputs are enabled exactly while it is checked; checking it moves to the first.
    void ApplyPrintSwitch(const TPrintSwitch& printSwitch, bool moveFocus);
};

} // namespace withholding
