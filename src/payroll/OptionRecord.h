#pragma once

#include "payroll/ItemLabels.h"
#include "platform/OneBasedArray.h"

#include <QString>
#include <array>
#include <cstdint>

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

// The fifteen items the user names, in the order of the options: 固定手当１..３, 変動手当１..３,
// 固定控除１..３, 変動控除１..３, その他１..３. Their keys in the settings file are the field names.
inline constexpr int kUserItemCount = 15;
inline constexpr std::array<QString TOptionRecord::*, kUserItemCount> kUserItemNameFields = {
    &TOptionRecord::FixTeate1, &TOptionRecord::FixTeate2, &TOptionRecord::FixTeate3,
    &TOptionRecord::VarTeate1, &TOptionRecord::VarTeate2, &TOptionRecord::VarTeate3,
    &TOptionRecord::FixKoujo1, &TOptionRecord::FixKoujo2, &TOptionRecord::FixKoujo3,
    &TOptionRecord::VarKoujo1, &TOptionRecord::VarKoujo2, &TOptionRecord::VarKoujo3,
    &TOptionRecord::Sonota1,   &TOptionRecord::Sonota2,   &TOptionRecord::Sonota3,
};
