#pragma once

#include "withholding/entry/DataEdit2Logic.h"
#include "withholding/entry/EntryWindow.h"

namespace withholding {

class TfmFamily;

// The entry window of the Heisei-28 layout (TGensenRecord28), with the spouse and dependants window.
class TfmDataEdit2 : public TEntryWindow {
    Q_OBJECT

public:
    explicit TfmDataEdit2(TWithholdingState& state, QWidget* parent = nullptr);

    QPushButton* btFamily;
    TfmFamily* fmFamily;

protected:
    TEntryForm RecordForm(int n) const override;
    void StoreRecordForm(const TEntryForm& form, int n) override;
    uint8_t& ManualFlag(int n, int slot) override;
    bool Otsuran(int n) const override;
    uint8_t CalcStatus(int n) const override;
    bool JoinOrLeave(int n) const override;

private:
    QWidget* Build();
    void btFamilyClick();
};

} // namespace withholding
