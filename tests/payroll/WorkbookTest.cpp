#include "WorkbookFixture.h"

#include "payroll/Notice.h"
#include "payroll/PeriodLookup.h"

#include <QImage>
#include <QToolButton>

namespace {

class WorkbookTest : public WorkbookFixture {
protected:
    // April seeded from March as the period selection does it: 21 days and 168 hours, the monthly
    // paid employee working them all, the paid leave carried over.
    void OpenApril() {
        MakeMain();
        SaveMarch();
        LoadPeriod(state.SessionInfo.YearFileName, 3, state);
        state.KintaiTable = {};
        state.SikyuTable = {};
        state.KoujoTable = {};
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 4;
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 168;
        state.KintaiTable[1].Value[1] = 21;
        state.KintaiTable[1].Value[7] = 168;
        for (int slot = 1; slot <= 4; ++slot) {
            const double balance = PreviousPaidLeaveBalance(state, 3, state.MemberTable[slot].Stamp);
            if (balance != kNoPaidLeaveBalance) {
                state.KintaiTable[slot].Value[14] = balance;
            }
        }
        OpenDirectly(4);
    }
};

TEST_F(WorkbookTest, RendersTheOpenMonthWithItsNamesAndLabels) {
    OpenApril();
    main->resize(1000, 600);
    QApplication::processEvents();
    const QImage image = main->grab().toImage();
    image.save(QStringLiteral("/tmp/workbook.png"));
}

} // namespace
