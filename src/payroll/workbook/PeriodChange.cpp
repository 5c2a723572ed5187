#include "payroll/workbook/PeriodChange.h"

#include "platform/IoError.h"
#include "platform/Messages.h"

namespace payroll {

int CheckPeriodChanged(const TSessionInfo& session, TPeriodImages& images, bool ask, bool& changed,
                       const std::function<void()>& collectAndCalculateAll) {
    changed = false;
    if (collectAndCalculateAll) {
        collectAndCalculateAll();
    }
    try {
        changed = PeriodDiffersFromFile(session.YearFileName, session.Period, images);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        // Closing must stay possible when the file cannot be read; the commands that do not ask treat
        // the period as changed, so they do not claim that the file holds what the workbook shows.
        changed = !ask;
        return mrNo;
    }
    if (ask && changed) {
        MessageBeep();
        return ShowMessage(MsgKind::Warning, QStringLiteral("データが変更されています。保存しますか？"),
                           mbYesNoCancel);
    }
    return mrNo;
}

} // namespace payroll
