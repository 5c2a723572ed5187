#pragma once

#include "withholding/entry/EntryForm.h"

#include <QStringList>

namespace withholding {

// The controls of the entry window up to 平成27 and the fields of TGensenRecordOld they edit.
const std::vector<TFieldBinding<TGensenRecordOld>>& DataEditBindings();
const std::vector<TEntryDate>& DataEditDates();

// What the window shows for a record: the spouse list on the first of its four flags that is set (no
// choice when none is), dates without their era or box emptied.
TEntryForm DataEditFormOf(const TGensenRecordOld& record);

// Stores the window into the record (the spouse flags: the one of the chosen item, all four 0 without a
// choice). Throws ConvertError before changing anything.
void StoreDataEditForm(const TEntryForm& form, TGensenRecordOld& record);

// The spouse list: 有, 無, 従有, 従無.
extern const QStringList kSpouseChoices;

// The print switches with the controls each one enables, the first of them taking the focus.
struct TPrintSwitch {
    const char* Switch;
    std::vector<const char*> Inputs;
};
const std::vector<TPrintSwitch>& DataEditPrintSwitches();

} // namespace withholding
