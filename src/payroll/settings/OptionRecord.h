#pragma once

#include "payroll/calc/ItemLabels.h"
#include "platform/OneBasedArray.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace payroll {

// The operating options of the payroll program, loaded once at start. The initial values are those of a
// settings file without an Option section; CorpName is filled in by the main window. The names of the
// user's items (and of the free attendance item) are the base.
struct TOptionRecord : TUserItemNames {
    QString CorpName;
    QString TokuSyoyo = QStringLiteral("特別賞与");
    // Per user item in the order FixTeate1-3, VarTeate1-3, FixKoujo1-3, VarKoujo1-3: for an allowance
    // "taxable", for a deduction "counts in the premium total".
    OneBasedArray<bool, 12> Kazei{{true, true, true, true, true, true}};
    // Same order: the item counts in the social-insurance base.
    OneBasedArray<bool, 12> Syaho{{true, true, true, true, true, true}};
    bool Use2kSatu = false;
    int32_t HasuuSik = 1;  // 1 round up, 2 half away from zero
    int32_t HasuuGen = 0;  // 0 truncate, 2 half away from zero
    int32_t HasuuKou = 0;  // 0 truncate, 2 half away from zero
    int32_t FormType = 1;  // 0 one payslip per A4 sheet, 1 two, 2 the pre-printed form
    int32_t TimeStyle = 1; // 0 decimal hours, 1 hours:minutes
    double PrAdjustV = 0;  // millimetres
    double PrAdjustH = 0;
    bool AutoSelect = true;
    bool InputOverN = true;
    bool PrnRuikei = true;
    bool NameWide = false;
    bool NoBakCol = false;

    friend bool operator==(const TOptionRecord&, const TOptionRecord&) = default;
};

// The seventeen names of the options: their key in the settings file, the caption of their field in the
// options dialog, the field and its limit in bytes. The first fifteen are the user's items, whose
// placeholder item names are their kind letter and their caption.
struct TOptionName {
    const char* Key;
    const char16_t* Caption;
    QString TOptionRecord::*Field;
    int MaxLength;
    char Kind; // F fixed, V variable; 0 for the two names that are no user item
};

inline constexpr int kOptionNameCount = 17;
inline constexpr std::array<TOptionName, kOptionNameCount> kOptionNames{{
    {"FixTeate1", kUserItemLabels[0], &TOptionRecord::FixTeate1, 12, 'F'},
    {"FixTeate2", kUserItemLabels[1], &TOptionRecord::FixTeate2, 12, 'F'},
    {"FixTeate3", kUserItemLabels[2], &TOptionRecord::FixTeate3, 12, 'F'},
    {"VarTeate1", kUserItemLabels[3], &TOptionRecord::VarTeate1, 12, 'V'},
    {"VarTeate2", kUserItemLabels[4], &TOptionRecord::VarTeate2, 12, 'V'},
    {"VarTeate3", kUserItemLabels[5], &TOptionRecord::VarTeate3, 12, 'V'},
    {"FixKoujo1", kUserItemLabels[6], &TOptionRecord::FixKoujo1, 12, 'F'},
    {"FixKoujo2", kUserItemLabels[7], &TOptionRecord::FixKoujo2, 12, 'F'},
    {"FixKoujo3", kUserItemLabels[8], &TOptionRecord::FixKoujo3, 12, 'F'},
    {"VarKoujo1", kUserItemLabels[9], &TOptionRecord::VarKoujo1, 12, 'V'},
    {"VarKoujo2", kUserItemLabels[10], &TOptionRecord::VarKoujo2, 12, 'V'},
    {"VarKoujo3", kUserItemLabels[11], &TOptionRecord::VarKoujo3, 12, 'V'},
    {"Sonota1", kUserItemLabels[12], &TOptionRecord::Sonota1, 12, 'V'},
    {"Sonota2", kUserItemLabels[13], &TOptionRecord::Sonota2, 12, 'V'},
    {"Sonota3", kUserItemLabels[14], &TOptionRecord::Sonota3, 12, 'V'},
    {"TokuSyoyo", u"特別賞与", &TOptionRecord::TokuSyoyo, 8, 0},
    {"KintaiFre", u"勤怠項目", &TOptionRecord::KintaiFre, 12, 0},
}};

// The name of a bonus period: 13 "夏期賞与", 14 "冬期賞与", 15 the third bonus's name from the options;
// none for a month.
std::optional<QString> BonusPeriodName(const TOptionRecord& options, int32_t period);

// The user's item names as the label table takes them.
TUserItemNames UserItemNamesOf(const TOptionRecord& options);

} // namespace payroll
