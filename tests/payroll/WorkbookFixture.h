#pragma once

#include "payroll/workbook/Main.h"
#include "payroll/workbook/WorkbookView.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SettingsFolder.h"
#include "platform/SettingsFolderStart.h"
#include "support/TempHome.h"
#include "support/YearFileBuilder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

// The workbook of 令和8 in a fresh settings folder: the build's table files, payslip items that type
// 報奨金 (a variable allowance), 旅行積立 (a variable deduction) and 立替金 (an "other" item) in the
// grid for every pay form, and March saved with the company and four employees:
//   slot 1 山田太郎, monthly paid, 10 days of paid leave left at the end of March;
//   slot 2 鈴木花子, daily paid;
//   slot 3 田中一郎, retired;
//   slot 4 佐藤次郎, hourly paid.
class WorkbookFixture : public testing::Test {
protected:
    static constexpr int kMonthly = 1;
    static constexpr int kDaily = 2;
    static constexpr int kHourly = 3;

    void SetUp() override {
        Clock::SetFixed(QDateTime(QDate(2026, 4, 14), QTime(10, 0)));
        previousName_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Zephalo8"));
        ASSERT_TRUE(PrepareSettingsFolder(state.ProgramFolder, state.IniPath));
        state.ProgramFolder = QStringLiteral(ZEPHALO_BIN_DIR "/");

        IniFile ini(state.IniPath);
        const QString option = QStringLiteral("Option");
        ini.WriteString(option, QStringLiteral("VarTeate1"), QStringLiteral("報奨金"));
        ini.WriteString(option, QStringLiteral("VarKoujo1"), QStringLiteral("旅行積立"));
        ini.WriteString(option, QStringLiteral("Sonota1"), QStringLiteral("立替金"));
        ini.WriteString(option, QStringLiteral("DefJikanD"), QStringLiteral("8.0"));
        for (int f = 1; f <= 3; ++f) {
            const QString section = QStringLiteral("KyuyoKeitai%1").arg(f);
            const QString sikyu[] = {QStringLiteral("111000110011111001"),
                                     QStringLiteral("111000000011011001"),
                                     QStringLiteral("111000000011001001")};
            ini.WriteString(section, QStringLiteral("Sikyu"), sikyu[f - 1]);
            ini.WriteString(section, QStringLiteral("Koujo"), QStringLiteral("111111111100011001"));
            ini.WriteString(section, QStringLiteral("Sonota"), QStringLiteral("100"));
        }
    }

    void TearDown() override {
        if (main) {
            main->Restored = true; // nothing asked or stored at the end of a test
            main->close();
        }
        main.reset();
        Clock::Reset();
        QCoreApplication::setApplicationName(previousName_);
    }

    // The main window after its creation (today's year file made), not yet shown.
    void MakeMain() {
        main = std::make_unique<TfmMain>(state);
        ASSERT_TRUE(main->FormCreate());
        year = std::make_unique<YearFileBuilder>(state.SessionInfo.YearFileName);
    }

    // The company and the register into the builder's block.
    void FillCompany(TPeriodImages& block) {
        block.PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        block.PeriodHeader.PayDay = 25;
        block.PeriodHeader.DailyHours = 8;
        block.PeriodHeader.EmploymentRate = 0.55;
        block.PeriodHeader.HealthRate = 4.985;
        block.PeriodHeader.CareRate = 0.79;
        block.PeriodHeader.PensionRate = 9.15;
        struct Person {
            const char16_t* name;
            int keitai;
            int status;
            int32_t wage;
        } const people[] = {{u"山田太郎", kMonthly, 0, 300000},
                            {u"鈴木花子", kDaily, 0, 12000},
                            {u"田中一郎", kMonthly, 2, 250000},
                            {u"佐藤次郎", kHourly, 0, 1500}};
        int slot = 1;
        for (const Person& p : people) {
            TMemberRecord& m = year->AddMember(
                slot, QStringLiteral("250401_0900%1").arg(slot, 2, 10, QChar(u'0')), p.keitai);
            m.Simei.Assign(QString::fromUtf16(p.name));
            m.Syugyo = static_cast<uint8_t>(p.status);
            m.Chingin1 = p.wage;
            m.Koyou = 1;
            ++slot;
        }
    }

    // March saved, with the employees' paid leave left and their pay after social insurance (which
    // lets a bonus of April have its tax calculated).
    void SaveMarch() {
        TPeriodImages& block = year->Block();
        FillCompany(block);
        block.PeriodHeader.ScheduledDays = 20;
        block.PeriodHeader.ScheduledHours = 160;
        block.KintaiTable[1].Value[14] = 10;
        block.KintaiTable[2].Value[14] = 4;
        for (int slot : {1, 2, 4}) {
            block.KoujoTable[slot].Amount[6] = 200000;
        }
        year->Save(3);
    }

    // Opens a period as the period selection leaves it: a saved period loaded, another one seeded
    // from the images prepared by the test. The window is shown first, its first activation done.
    void OpenDirectly(int period) {
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = period;
        state.YearHeader = year->Header();
        main->ActivatedOnce = true;
        main->CreateWorkbook();
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        main->OpenPeriod();
        WaitForFirstCell();
    }

    // The first cell is selected once the period is shown; the window is the active one again (the
    // offscreen platform does not hand the activation back when a modal dialog closes).
    void WaitForFirstCell() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return main->CurCol == 1 && main->CurRow == 1; }));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::qWait(5);
    }

    // The grid row of a label; -1 when there is none.
    int RowOf(const QString& label) const {
        for (int r = 1; r < main->Cells.RowCount(); ++r) {
            if (main->Cells.Label(r) == label) {
                return r;
            }
        }
        return -1;
    }

    QString Cell(int col, const QString& label) const { return main->Cells.Cell(col, RowOf(label)); }

    TPayrollYearHeader ReadYearHeader() const {
        TPayrollYearHeader header{};
        QFile file(state.SessionInfo.YearFileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(reinterpret_cast<char*>(&header), sizeof header), qint64(sizeof header));
        return header;
    }

    // The widget keys go to: the cell editor when one is open, else the grid.
    QWidget* KeyTarget() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : main->StrGrid;
    }

    // Types text into grid cell (col, row) as a user does: selects the cell and types, then presses
    // Enter when enter is set.
    void TypeInto(int col, const QString& label, const QString& text, bool enter = true) {
        if (!main->isActiveWindow()) {
            // A modal dialog has closed: give the activation back as a window manager does.
            main->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        }
        main->StrGrid->SelectCell(col, RowOf(label));
        QApplication::processEvents();
        for (QChar c : text) {
            QTest::keyClick(KeyTarget(), c.toLatin1());
        }
        if (enter) {
            QTest::keyClick(KeyTarget(), Qt::Key_Return);
        }
        QApplication::processEvents();
    }

    TempHome home;
    TPayrollState state;
    std::unique_ptr<TfmMain> main;
    std::unique_ptr<YearFileBuilder> year;

private:
    QString previousName_;
};

} // namespace payroll
