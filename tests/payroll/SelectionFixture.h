#pragma once

#include "support/ModalDriver.h"

#include "formats/YearFile.h"
#include "formats/YearFileHeaders.h"
#include "payroll/Common.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace payroll {

// One employee of a saved period made by a test.
struct TestMember {
    QString Name;
    QString Stamp;
    int Keitai = 1;          // 1 monthly, 2 daily, 3 hourly
    double LeaveBalance = 0; // 有休残日数 at the end of the period
    double WorkDays = 0;     // 出勤日数
};

// Writes period of a year file (made when missing) as saved, with this company and register; the
// other periods of the file stay as they are.
inline void SaveTestPeriod(const QString& path, int period, const QString& company,
                           const std::vector<TestMember>& members = {}) {
    CreateYearFile(path);
    auto images = std::make_unique<TPeriodImages>();
    images->YearHeader = ReadYearHeader(path);
    images->PeriodHeader.CompanyName.Assign(company);
    images->PeriodHeader.ScheduledDays = 20 + period;
    int slot = 1;
    for (const TestMember& m : members) {
        images->MemberTable[slot].Simei.Assign(m.Name);
        images->MemberTable[slot].Stamp.Assign(m.Stamp);
        images->MemberTable[slot].Keitai = m.Keitai;
        images->KintaiTable[slot].Value[14] = m.LeaveBalance;
        images->KintaiTable[slot].Value[1] = m.WorkDays;
        images->SikyuTable[slot].Amount[0] = 250000;
        ++slot;
    }
    SavePeriod(path, period, *images);
}

// A payroll state with a data folder of its own, today fixed in 令和8 and its year file open.
class SelectionFixture : public testing::Test {
protected:
    void SetUp() override {
        Clock::SetFixed(QDateTime(QDate(2026, 4, 10), QTime(9, 0)));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Data"))));
        state->DataFolder = dir.filePath(QStringLiteral("Data")) + QLatin1Char('/');
        state->IniPath = dir.filePath(QStringLiteral("Zephalo8.ini"));
        state->SessionInfo.EraName = QStringLiteral("令和");
        state->SessionInfo.EraYear = 8;
        state->SessionInfo.YearFileName = YearFile(8);
        CreateYearFile(YearFile(8));
    }
    void TearDown() override { Clock::Reset(); }

    QString YearFile(int eraYear, const QString& era = QStringLiteral("令和")) const {
        return YearFileName(state->DataFolder, era, eraYear);
    }

    QTemporaryDir dir;
    std::unique_ptr<TPayrollState> state = std::make_unique<TPayrollState>();
};

} // namespace payroll
