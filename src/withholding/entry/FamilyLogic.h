#pragma once

#include "formats/GensenRecords.h"

#include <QString>
#include <array>
#include <cstdint>

namespace withholding {

// The spouse and dependants of a Heisei-28 record as the window "配偶者／扶養親族" shows them.

// The nine persons in the window's order: the spouse, dependants 1-4, dependants under 16 1-4, with the
// suffix of their controls' names ("Hai", "Ko1".."Ko4", "161".."164").
constexpr int kFamilyRows = 9;
extern const std::array<const char*, kFamilyRows> kFamilySuffixes;
TFamilyMember& FamilyMemberOf(TGensenRecord28& record, int row);

// An individual number as its twelve digits with leading zeros, or empty for 0.
QString FormatMyNumber(int64_t number);

// Whether a number field's text can be stored: empty, or exactly twelve ASCII digits.
bool IsValidMyNumberText(const QString& text);

// The value of twelve digits (the first six x 1,000,000 + the last six); 0 for an empty text.
int64_t StrToMyNumber(const QString& text);

struct TFamilyRowTexts {
    QString Name, Furi, Numb;
    bool HiKi = false;
};

struct TFamilyForm {
    std::array<TFamilyRowTexts, kFamilyRows> Rows;
    std::array<QString, 5> Bikou1, Bikou2;
};

TFamilyForm FamilyFormOf(const TGensenRecord28& record);

// The row of the first number that cannot be stored, or -1 when all can.
int FirstBadMyNumber(const TFamilyForm& form);

// Stores the form into the record's persons and further names (texts cut to their fields); the numbers
// must have been checked.
void StoreFamilyForm(const TFamilyForm& form, TGensenRecord28& record);

} // namespace withholding
