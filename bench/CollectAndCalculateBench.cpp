/*
 * Builds a company of 80 employees whose year file holds every period but the open one, fills the
 * entry grid with the same text for every employee, and times CollectAndCalculateAll over the
 * whole grid against the floor of reading the year file once. Company's constructor sets up the
 * register and the saved periods. The benchmark functions then set the grid rows and any bonus
 * dates before Run. Run hands both closures to RunAgainstFloor, so only the calculation is
 * reported as the benchmark's time.
 */
#include "AgainstFloor.h"
#include "payroll/CalculationFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/Messages.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace payroll {

namespace {

constexpr int kEmployees = 80;

// A full company: 80 employees in service of all three pay forms, with allowances, premiums and
// commuting in the register, and every other period of the year saved in the year file with them.
struct Company {
    // The period passed in is the open one: its register is filled in calc's state, and every
    // other period is saved to the year file.
    explicit Company(int period) : calc(period), year(calc.YearFile()) {
        TPayrollState& s = calc.State();
        s.PeriodHeader.ScheduledDays = 21;
        s.PeriodHeader.ScheduledHours = 168;
        s.PeriodHeader.EmploymentRate = 0.6;
        s.PeriodHeader.HealthRate = 4.98;
        s.PeriodHeader.CareRate = 0.79;
        s.PeriodHeader.PensionRate = 9.15;
        for (int slot = 1; slot <= kEmployees; ++slot) {
            // The second argument cycles 1, 2, 3 with the slot (slot 1 gets 2, slot 2 gets 3, slot
            // 3 gets 1), so each Keitai value covers about a third of the 80.
            TMemberRecord& m = calc.AddMember(slot, 1 + slot % 3);
            // Keitai 1 gets a figure that rises with the slot (slot 3: 250000 + 3000 = 253000),
            // Keitai 2 gets 9000 and Keitai 3 gets 1100.
            m.Chingin1 = m.Keitai == 1 ? 250000 + slot * 1000 : m.Keitai == 2 ? 9000 : 1100;
            m.Chingin2 = m.Chingin3 = m.Chingin4 = m.Chingin5 = 1500;
            m.Yukyu = 8000;
            m.Kekkin = 10000;
            m.Chisou = 1250;
            m.Yakuin = 10000;
            m.Family = 5000;
            m.Teate1 = 3000;
            m.SikUnit = 1 + slot % 2;
            m.Koutuhi0 = 500;
            m.Koutuhi1 = 100;
            m.Kenkou = m.Kaigo = m.NenHoken = m.Koyou = 1;
            m.KenhoRyo = 12450;
            m.KaigoRyo = 1975;
            m.KoseiRyo = 22875;
            m.Juumin = 12000;
            m.Koujo1 = 2000;
            m.Sinzoku = slot % 4;
        }
        // The winter bonus comes later in the fiscal year, the third bonus (April) earlier: a summer bonus
        // looks at the salary of June and at the third bonus.
        year.Header().BonusMonth(14) = 12;
        year.Header().BonusMonth(15) = 4;
        s.YearHeader.BonusMonth(14) = 12;
        s.YearHeader.BonusMonth(15) = 4;
        // The open period is skipped because the benchmark calculates it from the grid instead of
        // reading it back.
        for (int p = 1; p <= kPeriodCount; ++p) {
            if (p != period) {
                SaveOtherPeriod(p);
            }
        }
    }

    void SaveOtherPeriod(int p) {
        for (int slot = 1; slot <= kEmployees; ++slot) {
            year.AddMember(slot, CalculationState::StampOf(slot), calc.State().MemberTable[slot].Keitai);
            year.Block().KoujoTable[slot].Amount[KoujoIndex::AfterSocialInsurance] = 280000 + slot * 500;
            year.Block().KintaiTable[slot].Value[KintaiIndex::PaidLeaveBalance] = 10;
            year.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = p >= 13 ? 400000 : 300000;
        }
        year.Save(p);
    }

    // Rows of the grid with the same text in every employee's column.
    void Rows(std::initializer_list<std::pair<const char16_t*, const char16_t*>> rows) {
        // One row more than the list, because rows are filled from 1; column 0 takes the label and
        // columns 1 to 80 the text, so SalaryMonth's 22 rows give a count of 23.
        grid.SetRowCount(int(rows.size()) + 1);
        int row = 1;
        for (const auto& [label, text] : rows) {
            grid.Cell(0, row) = QString::fromUtf16(label);
            for (int col = 1; col <= kEmployees; ++col) {
                grid.Cell(col, row) = QString::fromUtf16(text);
            }
            ++row;
        }
    }

    // The floor: the year file's fifteen period blocks read once, in one read of the whole file.
    void ReadYear() {
        QFile file(calc.State().SessionInfo.YearFileName);
        // DoNotOptimize keeps the open and the single read of at most kYearFileSize bytes from
        // being dropped.
        benchmark::DoNotOptimize(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.read(kYearFileSize);
        benchmark::DoNotOptimize(bytes.constData());
    }

    void Run(benchmark::State& st) {
        RunAgainstFloor(
            st,
            [&] {
                benchmark::DoNotOptimize(CollectAndCalculateAll(calc.State(), grid, {}, ScreenReporter()));
            },
            [&] { ReadYear(); });
    }

    // Declared before year, since the constructor builds year from calc.YearFile(); with the order
    // swapped, year would be made from an unbuilt calc.
    CalculationState calc;
    YearFileBuilder year;
    TGridText grid;
};

void SalaryMonth(benchmark::State& st) {
    auto company = std::make_unique<Company>(5);
    company->Rows({{u"出勤日数", u" 20.00"},     {u"有休日数", u"  1.00"},     {u"欠勤日数", u"  0.00"},
                   {u"休日出勤日数", u"  0.00"}, {u"特別休暇日数", u"  0.00"}, {u"実働時間", u"160:00"},
                   {u"普通残業時間", u" 12:30"}, {u"深夜残業時間", u"  2:15"}, {u"休日普通残業", u"  0:00"},
                   {u"休日深夜残業", u"  0:00"}, {u"遅刻早退回数", u"  1.00"}, {u"遅刻早退時間", u"  0:45"},
                   {u"有休残日数", u"  9.00"},   {u"報奨金", u"  5,000"},      {u"変動手当２", u"      0"},
                   {u"変動手当３", u"      0"},  {u"旅行積立", u"  1,000"},    {u"変動控除２", u"      0"},
                   {u"変動控除３", u"      0"},  {u"立替金", u"    800"},      {u"その他２", u"      0"},
                   {u"その他３", u"      0"}});
    company->Run(st);
}
BENCHMARK(SalaryMonth)->UseManualTime()->Unit(benchmark::kMillisecond);

void SummerBonus(benchmark::State& st) {
    auto company = std::make_unique<Company>(13);
    // These bonus dates go only into the state's year header; the file keeps the header the
    // constructor saved.
    company->calc.State().YearHeader.BonusMonth(13) = 7;
    company->calc.State().YearHeader.BonusDay(13) = 10;
    company->Rows({{u"賞与", u"500,000"},
                   {u"役員報酬", u"      0"},
                   {u"報奨金", u" 10,000"},
                   {u"旅行積立", u"  1,000"},
                   {u"立替金", u"    800"}});
    company->Run(st);
}
BENCHMARK(SummerBonus)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace payroll
