#pragma once

#include "withholding/entry/EntryForm.h"

#include <QStringList>

namespace withholding {

// The controls of the entry window from 平成28 and the fields of TGensenRecord28 they edit.
const std::vector<TFieldBinding<TGensenRecord28>>& DataEdit2Bindings();
const std::vector<TEntryDate>& DataEdit2Dates();

// What the window shows for a record (dates without their era or box emptied).
TEntryForm DataEdit2FormOf(const TGensenRecord28& record);

// Stores the window into the record: every edited field; the status, the override flags and the
// persons of the family window stay. Throws ConvertError before changing anything.
void StoreDataEdit2Form(const TEntryForm& form, TGensenRecord28& record);

extern const QStringList kHousingLoanClasses;

} // namespace withholding
