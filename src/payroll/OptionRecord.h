#pragma once

#include "payroll/OneBasedArray.h"

#include <QString>
#include <array>
#include <cstdint>

// The operating options of the payroll program, loaded once at start. The initial values are those of a
// settings file without an Option section; CorpName is filled in by the main window.
struct TOptionRecord {
    QString CorpName;
    QString FixTeate1 = QStringLiteral("固定手当１");
    QString FixTeate2 = QStringLiteral("固定手当２");
    QString FixTeate3 = QStringLiteral("固定手当３");
    QString VarTeate1 = QStringLiteral("変動手当１");
    QString VarTeate2 = QStringLiteral("変動手当２");
    QString VarTeate3 = QStringLiteral("変動手当３");
    QString FixKoujo1 = QStringLiteral("固定控除１");
    QString FixKoujo2 = QStringLiteral("固定控除２");
    QString FixKoujo3 = QStringLiteral("固定控除３");
    QString VarKoujo1 = QStringLiteral("変動控除１");
    QString VarKoujo2 = QStringLiteral("変動控除２");
    QString VarKoujo3 = QStringLiteral("変動控除３");
    QString Sonota1 = QStringLiteral("その他１");
    QString Sonota2 = QStringLiteral("その他２");
    QString Sonota3 = QStringLiteral("その他３");
    QString TokuSyoyo = QStringLiteral("特別賞与");
    QString KintaiFre;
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
