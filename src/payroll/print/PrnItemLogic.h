#pragma once

#include "payroll/print/DaichoRows.h"
#include "payroll/settings/OptionRecord.h"

#include <QString>
#include <array>

class IniFile;

namespace payroll {

struct TInjiState;

// The row settings as the settings file keeps them (section Option, keys DaichoAdd and DaichoDel) and
// the checks of the row settings dialog.

struct TDaichoSettings {
    TDaichoFlags Add{};
    TDaichoFlags Del{};
};

// The stored settings as they are, missing keys all off.
TDaichoSettings ReadDaichoSettings(const IniFile& ini);

// The flags a ledger or monthly list draws with, decoded afresh each time the report dialog is shown.
void LoadDaichoFlags(const IniFile& ini, TInjiState& inji);

// The captions of the dialog's boxes, box i at index i - 1: the attendance items by position (box 15
// has none and stays hidden), and the user's current names of the fifteen user items.
std::array<QString, kDaichoPositions> AddBoxCaptions(const TOptionRecord& options);
std::array<QString, kDaichoPositions> DelBoxCaptions(const TOptionRecord& options);

// OK of the dialog: refuses more additions than removals with its message; otherwise writes both keys,
// 15 characters each, in one rewrite of the settings file. A failed write is reported. True when stored.
bool StoreDaichoSettings(IniFile& ini, const TDaichoSettings& settings);

} // namespace payroll
