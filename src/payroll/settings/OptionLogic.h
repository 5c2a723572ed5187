#pragma once

#include "payroll/Common.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/settings/OptionRecord.h"

#include <QString>
#include <array>
#include <vector>

class IniFile;

namespace payroll {

inline const QString kOptionSection = QStringLiteral("Option");

// Every field of the options but CorpName, from the Option section, with the defaults of a missing key.
void LoadOptions(TOptionRecord& options, const IniFile& ini);

// Writes "\"value\"": the user's item names keep blanks at their ends through the settings file.
void WriteQuotedString(IniFile& ini, const QString& section, const QString& key, const QString& value);

// The seventeen name fields of the options dialog, in the order its checks visit them.
enum TOptionField : int {
    ofFixTeate1 = 0, // .. ofVarTeate3 = 5: the allowances
    ofFixKoujo1 = 6, // .. ofVarKoujo3 = 11: the deductions
    ofSonota1 = 12,  // .. 14
    ofTokuSyoyo = 15,
    ofKintaiFre = 16,
    ofPrAdjustH = 17,
    ofPrAdjustV = 18,
};
// What the options dialog shows: one member per control.
struct TOptionForm {
    std::array<QString, kOptionNameCount> Names; // by TOptionField
    std::array<bool, 12> Kazei{};                // cbKazei0..cbKazei11
    std::array<bool, 12> Hoken{};                // cbHoken0..cbHoken11
    bool TimeStyle10 = false;
    bool TimeStyle60 = false;
    bool SikCeil = false;
    bool SikRound = false;
    bool GenTrunc = false;
    bool GenRound = false;
    bool KouTrunc = false;
    bool KouRound = false;
    int FormType = -1; // item index, -1 for none
    QString PrAdjustH;
    QString PrAdjustV;
    bool PrRuikei = false;
    bool NameWide = false;
    bool Use2000 = false;
    bool NoBakCol = false;
    bool InpOverN = false;
    bool AutoSel = false;
};

// The dialog's controls for the options as they stand. A rounding mode outside its two choices checks
// neither button.
TOptionForm OptionFormOf(const TOptionRecord& options);

// The name checks. Each reports its own error and returns the index (into its first argument) of the
// field to focus, or -1 when the names pass.
int CheckGroupNames(const std::vector<QString>& fields, int n);
int CheckReservedNames(const std::vector<QString>& fields);
int CheckCrossNames(const std::vector<QString>& fields, const std::vector<QString>& against);

struct TOptionStoreResult {
    bool Stored = false;
    int FocusField = -1; // a TOptionField when the store was refused
};

// The OK of the options dialog: cuts the names to their byte limits (the cut texts are left in the form),
// checks them, takes the form into the options and writes them to the settings file: the rounding keys
// of the open period's kind only (the plain keys for a month, those ending in S for a bonus). Shows the
// messages itself. On refusal or a failed write the options stay as they were.
TOptionStoreResult StoreOptions(TPayrollState& state, TOptionForm& form);

} // namespace payroll
