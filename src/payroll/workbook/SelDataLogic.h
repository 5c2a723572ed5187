#pragma once

#include "formats/YearFile.h"
#include "payroll/Common.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace payroll {

// The logic of the period selection dialog, its reference dialog and its year dialog. The windows move
// values between their controls and these functions; the messages are shown here.

// What the period selection keeps for the whole run.
struct TSelDataState {
    std::array<TPeriodHeader, 12> MonthHeaderTable{};
    double DefaultDailyHours = 0; // DefJikanD; 0 until the initial settings are made
    bool SettingsDone = false;    // the initial settings are made, or a period has been opened
    bool PeriodChosen = false;    // OK has opened a period
    bool HintPending = true;      // the first-use hint has not been shown yet
    bool YearFileRead = false;    // the open year file's headers were read when the dialog was shown

    TPeriodHeader& MonthHeaders(int month) {
        return MonthHeaderTable.at(static_cast<std::size_t>(month - 1));
    }
};

// The name of period p (1..15) in the list; the third bonus takes its name from the options.
QString PeriodListText(const TPayrollState& state, int period);

// Reads the open year file's header into YearHeader and the company information of its twelve months.
// A file that cannot be read is reported and leaves both zero; nothing can then be opened from it.
void ReadSelectionHeaders(TPayrollState& state, TSelDataState& sel);

// DefJikanD of section Option; 0 when missing or not a number.
double ReadDefaultDailyHours(const QString& iniPath);

// The dialog has come up: settings made earlier count as done, and the first use is greeted once.
void SelectionActivated(TSelDataState& sel);

// Cancel in the period selection: once a period was opened it simply closes; otherwise the user is asked
// whether to end the program. True when the dialog may close.
bool ConfirmSelectionCancel(const TSelDataState& sel);

// The Delete key on period p: a saved period is deleted after the question (its block zeroed in the file
// and in memory, a bonus's pay date cleared). True when it was deleted.
bool DeleteSavedPeriod(TPayrollState& state, TSelDataState& sel, int period);

// A bonus's pay date as the dialog accepts it; the reports index the year by this month.
bool IsValidBonusDate(int month, int day);

// The choice made in the period selection, as its fields show it.
struct TPeriodChoice {
    int Period = 0;     // 1..15
    QString Days;       // edNissu
    QString Hours;      // edJikan
    QString BonusMonth; // edSikyuM
    QString BonusDay;   // edSikyuD
};

enum class TChoiceField { None, Days, BonusMonth, BonusDay };

struct TOpenChoiceResult {
    bool Opened = false;
    TChoiceField Focus = TChoiceField::None; // the field to go back to when the choice was refused
};

// Shows the reference dialog for a period seeded without a company name; newerDataExists when a later
// month of the year is already saved.
using TChooseReference = std::function<void(bool newerDataExists)>;

// The period selection's OK: reads the rounding modes, checks the fields, and loads the chosen period
// when it was saved, else seeds it (asking for a reference month through chooseReference when it has no
// company information). A new month then carries its schedule and paid leave. Refusals and read failures
// are shown and leave the dialog open.
TOpenChoiceResult OpenChosenPeriod(TPayrollState& state, TSelDataState& sel, const TPeriodChoice& choice,
                                   const TChooseReference& chooseReference);

// The reference dialog coming up: the period images zeroed, the saved months listed with the one to
// preselect, and its warning.
struct TRefDataList {
    QStringList Items;
    int Selected = -1;
};
TRefDataList PrepareReferenceList(TPayrollState& state, bool newerDataExists);

// The reference dialog's OK on an item: true when its month was taken (the dialog closes with OK), false
// when it closes with Cancel. A read failure is shown and gives false with the images unchanged;
// readFailed then tells the dialog to stay open.
bool TakeReferencedMonth(TPayrollState& state, const QString& item, bool* readFailed = nullptr);

// The reference dialog closing with Cancel while it offered months.
void ReferenceDeclined();

// The year dialog's OK on its text: the era year entered (the dialog closes), or 0 after the message when
// none was entered or its year file exists already.
int CheckNewYear(const TPayrollState& state, const QString& text);

} // namespace payroll
