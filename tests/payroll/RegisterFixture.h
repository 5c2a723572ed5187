#pragma once

#include "formats/TableFiles.h"
#include "formats/YearFile.h"
#include "payroll/Common.h"
#include "platform/Clock.h"
#include "platform/NumEdit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll {

// A company in April of 令和8 with the build's table files, an empty year file and the register
// filled by Fill; "today" is fixed.
class RegisterFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.DataFolder = dir.path() + u'/';
        state.IniPath = dir.filePath(QStringLiteral("Zephalo8.ini"));
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 4;
        state.SessionInfo.YearFileName = YearFileName(state.DataFolder, QStringLiteral("令和"), 8);
        CreateYearFile(state.SessionInfo.YearFileName);
        LoadTableFiles(QStringLiteral(ZEPHALO_BIN_DIR "/"), state.Tables);
        ASSERT_EQ(state.Tables.TableFileCount, 3);
        state.PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 168;
        state.PeriodHeader.HealthRate = 4.985;
        state.PeriodHeader.CareRate = 0.79;
        state.PeriodHeader.PensionRate = 9.091;
        state.PeriodHeader.FundRate = 2.5;
        Clock::SetFixed(QDateTime(QDate(2026, 4, 14), QTime(10, 0, 0)));
        // Typing goes where the caret is, not over a selection that appears 150 ms later.
        TNumEdit::AutoSelect = false;
    }

    void TearDown() override {
        Clock::Reset();
        TNumEdit::AutoSelect = true;
    }

    // Slots 1..count hold 社員1.. with a distinct stamp, monthly paid, in service.
    void Fill(int count) {
        for (int slot = 1; slot <= count; ++slot) {
            TMemberRecord& m = state.MemberTable[slot];
            m = TMemberRecord{};
            m.Simei.Assign(QStringLiteral("社員%1").arg(slot));
            m.Stamp.Assign(Sjis(QStringLiteral("250101_%1").arg(slot, 6, 10, QChar(u'0'))));
            m.Kubun = 2;
            m.KubunText.Assign(QStringLiteral("一般社員"));
            m.Keitai = 1;
            m.SikUnit = 2;
            state.KintaiTable[slot].Value[1] = slot;
        }
    }

    QTemporaryDir dir;
    TPayrollState state;
};

} // namespace payroll
