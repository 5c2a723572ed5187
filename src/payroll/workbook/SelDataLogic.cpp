/*
 * Drives the period selection dialog, its reference dialog and its year dialog. Each function
 * takes what the window read from its controls, works on the shared TPayrollState and the dialog's
 * TSelDataState, and shows its own messages. ReadSelectionHeaders has to run first:
 * OpenChosenPeriod refuses every choice while YearFileRead is false, and both it and
 * DeleteSavedPeriod go by the saved flags it loads into YearHeader. OpenChosenPeriod loads a saved
 * period or seeds a new one, calling back through chooseReference so that the window can run
 * PrepareReferenceList and then TakeReferencedMonth or ReferenceDeclined. Read and conversion
 * errors are caught here and become messages and refusals.
 */
#include "payroll/workbook/SelDataLogic.h"

#include "formats/YearFileHeaders.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/files/YearList.h"
#include "payroll/settings/OptionLogic.h"
#include "payroll/workbook/Seeding.h"
#include "platform/Convert.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <QFileInfo>

namespace payroll {

namespace {

// The shared opening of two PrepareReferenceList warnings: the one shown when no month is saved,
// and the one shown when no newer data exists.
const QString kNoPreviousMonth = QStringLiteral("選択された月の前月のデータが無いので、基本情報と\n"
                                                "社員名簿情報を引き継ぐ事が出来ませんでした。\n\n");

// A refusal keeps the dialog open and names the field that gets the focus back.
TOpenChoiceResult Refused(TChoiceField focus) {
    return {false, focus};
}

// Loads the three rounding modes from the Option section, with defaults 1, 0 and 0 when a key is
// absent.
void ReadRoundingModes(TPayrollState& state, bool bonus) {
    const IniFile ini(state.IniPath);
    TOptionRecord& options = state.OptionRecord;
    options.HasuuSik = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuSik"), 1);
    options.HasuuGen = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuGen"), 0);
    options.HasuuKou = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuKou"), 0);
    // Each bonus key falls back to the monthly value just read, so an ini with only HasuuSik=2
    // gives 2 for bonuses too.
    if (bonus) {
        options.HasuuSik = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuSikS"), options.HasuuSik);
        options.HasuuGen = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuGenS"), options.HasuuGen);
        options.HasuuKou = ini.ReadInteger(kOptionSection, QStringLiteral("HasuuKouS"), options.HasuuKou);
    }
}

} // namespace

// Bonus periods take the name that BonusPeriodName gives. Any other period is numbered, e.g. 4
// gives "４月支給給与" with the full-width ４ and 11 gives "11月支給給与".
QString PeriodListText(const TPayrollState& state, int period) {
    if (std::optional<QString> bonus = BonusPeriodName(state.OptionRecord, period)) {
        return *bonus;
    }
    // One-digit months in full-width digits, so that every month's text has the same width.
    const QString month = period < 10 ? QString(QChar(u'０' + period)) : QString::number(period);
    return month + QStringLiteral("月支給給与");
}

// All thirteen headers are read into locals and assigned only once every read has succeeded, so a
// failure partway never leaves old and new headers mixed.
void ReadSelectionHeaders(TPayrollState& state, TSelDataState& sel) {
    const QString& file = state.SessionInfo.YearFileName;
    try {
        TPayrollYearHeader header = ReadYearHeader(file);
        std::array<TPeriodHeader, 12> months{};
        for (int month = 1; month <= 12; ++month) {
            // Month m goes to index m - 1, so January is entry 0.
            months[static_cast<std::size_t>(month - 1)] = ReadPeriodHeader(file, month);
        }
        state.YearHeader = header;
        sel.MonthHeaderTable = months;
        sel.YearFileRead = true;
    } catch (const IoError& e) {
        state.YearHeader = {};
        sel.MonthHeaderTable = {};
        sel.YearFileRead = false;
        ShowMessage(MsgKind::Error, e.Message());
    }
}

// DefJikanD is stored as text. A missing key reads as "0.0", and text that StrToFloat rejects
// gives 0, which SelectionActivated treats as settings not yet made.
double ReadDefaultDailyHours(const QString& iniPath) {
    const QString text =
        IniFile(iniPath).ReadString(kOptionSection, QStringLiteral("DefJikanD"), QStringLiteral("0.0"));
    try {
        return StrToFloat(text);
    } catch (const ConvertError&) {
        return 0;
    }
}

// HintPending is cleared on every activation, even when the settings are done, so the hint can
// appear only on the first activation and never later.
void SelectionActivated(TSelDataState& sel) {
    if (sel.DefaultDailyHours != 0) {
        sel.SettingsDone = true;
    } else if (sel.HintPending) {
        ShowMessage(MsgKind::Information,
                    QStringLiteral("入力する給与または賞与を選択し､必要な情報を入力して下さい。"));
    }
    sel.HintPending = false;
}

// The question depends on whether the initial settings are done, and only Yes lets the dialog
// close.
bool ConfirmSelectionCancel(const TSelDataState& sel) {
    if (sel.PeriodChosen) {
        return true;
    }
    const QString question =
        sel.SettingsDone
            ? QStringLiteral(
                  "処理をする給与対象月/賞与時期の選択を中止し、プログラムを終了して宜しいですか？")
            : QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？");
    return ShowMessage(MsgKind::Confirmation, question, mbYesNo) == mrYes;
}

bool DeleteSavedPeriod(TPayrollState& state, TSelDataState& sel, int period) {
    // Out-of-range or unsaved periods are ignored without a message.
    if (period < 1 || period > kPeriodCount || state.YearHeader.Saved(period) == 0) {
        return false;
    }
    if (ShowMessage(MsgKind::Confirmation, QStringLiteral("選択されている給与/賞与のデータを削除しますか？"),
                    mbYesNo) != mrYes) {
        return false;
    }
    try {
        ClearPeriod(state.SessionInfo.YearFileName, period, state);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    // Only periods 1..12 have an entry in MonthHeaderTable; at() would throw for a bonus period.
    if (period <= 12) {
        sel.MonthHeaders(period) = {};
    }
    return true;
}

// The day is checked only against 31 whatever the month, so 2/30 passes.
bool IsValidBonusDate(int month, int day) {
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

TOpenChoiceResult OpenChosenPeriod(TPayrollState& state, TSelDataState& sel, const TPeriodChoice& choice,
                                   const TChooseReference& chooseReference) {
    // Periods 13 and above are bonuses. The monthly rounding modes and the session period are set
    // before any check, so they stay changed even when the choice is refused.
    const int period = choice.Period;
    const bool bonus = period >= 13;
    ReadRoundingModes(state, false);
    state.SessionInfo.Period = period;
    if (!sel.YearFileRead) {
        // The saved flags are unknown: a save would overwrite them.
        ShowMessage(
            MsgKind::Error,
            QStringLiteral("給与データファイルを読み込めません。\n%1").arg(state.SessionInfo.YearFileName));
        return Refused(TChoiceField::None);
    }

    int days = 0;
    double hours = 0;
    // Tracks the field being converted so the ConvertError handler can send focus back to it; a
    // failure in either Days or Hours returns the focus to Days.
    TChoiceField parsing = TChoiceField::Days;
    try {
        days = ParseInteger(choice.Days);
        hours = ParseDecimal(choice.Hours, ScreenReporter());
        // For a bonus, zero days and hours are accepted. A month needs both, so days "20" with
        // hours "0" is refused with focus on Days.
        if (!bonus && (days == 0 || hours == 0)) {
            ShowMessage(MsgKind::Error, QStringLiteral("所定労働日数と時間を入力して下さい。"));
            return Refused(TChoiceField::Days);
        }
        // The grid would refuse every monthly paid employee's days later on.
        if (!bonus && days > kMaxDays) {
            ShowMessage(MsgKind::Error, kDayLimitMessage);
            return Refused(TChoiceField::Days);
        }
        if (bonus) {
            parsing = TChoiceField::BonusMonth;
            const int month = ParseInteger(choice.BonusMonth);
            parsing = TChoiceField::BonusDay;
            const int day = ParseInteger(choice.BonusDay);
            if (!IsValidBonusDate(month, day)) {
                ShowMessage(MsgKind::Error, QStringLiteral("支給月日の入力が正しくありません。"));
                // A month in 1..12 means the day was wrong, e.g. 6/40 focuses BonusDay, while 13/5
                // focuses BonusMonth.
                return Refused(month >= 1 && month <= 12 ? TChoiceField::BonusDay : TChoiceField::BonusMonth);
            }
            // The pay date reaches YearHeader only after it passes, and the bonus rounding modes
            // then replace the monthly ones.
            state.YearHeader.BonusMonth(period) = month;
            state.YearHeader.BonusDay(period) = day;
            ReadRoundingModes(state, true);
        }
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return Refused(parsing);
    }

    const bool saved = state.YearHeader.Saved(period) != 0;
    try {
        if (saved) {
            // A saved period is loaded from the year file. A new one is seeded, and the reference
            // dialog is offered only when seeding left no company name and a callback was given.
            LoadPeriod(state.SessionInfo.YearFileName, period, state);
        } else {
            const bool newer = SeedNewPeriod(state, period);
            if (state.PeriodHeader.CompanyName.Empty() && chooseReference) {
                chooseReference(newer);
            }
        }
        // The dialog's days and hours overwrite what the load or seed put there, and are in place
        // before CarryIntoNewMonth runs for a new month.
        state.PeriodHeader.ScheduledDays = days;
        state.PeriodHeader.ScheduledHours = hours;
        if (!saved && !bonus) {
            CarryIntoNewMonth(state, period);
        }
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return Refused(TChoiceField::None);
    }

    // Setting PeriodChosen makes a later Cancel close without asking.
    sel.SettingsDone = true;
    sel.PeriodChosen = true;
    if (IsUncalculatedYear(state.SessionInfo.EraName, state.SessionInfo.EraYear)) {
        ShowMessage(MsgKind::Information,
                    QStringLiteral("平成24年以前のデータは給与/賞与の計算を行いません。"));
    }
    return {true, TChoiceField::None};
}

TRefDataList PrepareReferenceList(TPayrollState& state, bool newerDataExists) {
    // The period header and the four tables are emptied before listing, so the data a seed placed
    // there is gone whatever the user chooses next.
    state.PeriodHeader = {};
    state.MemberTable.Clear();
    state.KintaiTable.Clear();
    state.SikyuTable.Clear();
    state.KoujoTable.Clear();
    TRefDataList list;
    list.Items = ListSavedMonths(state.DataFolder, state.SessionInfo.EraName);
    // With no saved month, the list is returned empty with Selected still -1.
    if (list.Items.isEmpty()) {
        ShowMessage(MsgKind::Warning,
                    kNoPreviousMonth + QStringLiteral("基本情報と社員名簿情報の設定を行って下さい。"));
        return list;
    }
    // PreselectedRefItem picks the item to select from the session's era, year and period.
    list.Selected = PreselectedRefItem(list.Items, state.SessionInfo.EraName, state.SessionInfo.EraYear,
                                       state.SessionInfo.Period);
    const QString warning = newerDataExists
                                ? QStringLiteral("選択された月の前月のデータと、前月データより新しい\n"
                                                 "データの両方が存在します。\n\n")
                                : kNoPreviousMonth;
    ShowMessage(MsgKind::Warning, warning + QStringLiteral("参照するデータをリストから選択して下さい。"));
    return list;
}

bool TakeReferencedMonth(TPayrollState& state, const QString& item, bool* readFailed) {
    // readFailed is reset first so that it reports only this call.
    if (readFailed) {
        *readFailed = false;
    }
    try {
        // A false result from CopyReferencedMonth returns without a message.
        if (!CopyReferencedMonth(state, item)) {
            return false;
        }
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        if (readFailed) {
            *readFailed = true;
        }
        return false;
    }
    ShowMessage(MsgKind::Warning, QStringLiteral("参照したデータと保険料率等が違う可能性があるので、\n"
                                                 "基本情報と社員名簿情報の設定を確認して下さい。"));
    return true;
}

void ReferenceDeclined() {
    ShowMessage(MsgKind::Warning, QStringLiteral("参照しない場合、全て新規入力となります。\n"
                                                 "基本情報と社員名簿情報の設定を行って下さい。"));
}

// The text is trimmed; empty, non-numeric, zero and negative input all give 0 after the error, and
// 0 is never a valid year. E.g. " 7 " gives 7 unless the file for year 7 of the session's era
// already exists in DataFolder.
int CheckNewYear(const TPayrollState& state, const QString& text) {
    const QString trimmed = text.trimmed();
    int year = 0;
    try {
        year = trimmed.isEmpty() ? 0 : StrToInt(trimmed);
    } catch (const ConvertError&) {
        year = 0;
    }
    if (year <= 0) {
        ShowMessage(MsgKind::Error, QStringLiteral("年の入力エラー"));
        return 0;
    }
    if (QFileInfo::exists(YearFileName(state.DataFolder, state.SessionInfo.EraName, year))) {
        ShowMessage(MsgKind::Error, QStringLiteral("入力された年のデータは存在します。"));
        return 0;
    }
    return year;
}

} // namespace payroll
