/*
 * Tests how choosing a salary month or bonus period fills the state. A new period is seeded from
 * an earlier saved one, a saved period is loaded as it was stored, and a callback stands in for
 * the reference dialog when no usable source exists. Each test writes year files with
 * SaveTestPeriod or CreateYearFile, then calls ReadSelectionHeaders and OpenChosenPeriod through
 * Choose. It checks the state's headers and tables, the selection flags in TSelDataState and the
 * texts MessageHook recorded. In these cases periods 1 to 12 are months and 13 and up are bonuses.
 * An answer is queued before each call that shows a message.
 */
#include "payroll/workbook/Seeding.h"
#include "payroll/workbook/SelDataLogic.h"

#include "SelectionFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <optional>

namespace payroll {

namespace {

class SeedingTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // Marks the year file as read; ReadSelectionHeaders in Choose sets the flag again from the
        // file and clears it for an unreadable one.
        sel.YearFileRead = true;
    }

    // The period selection's OK on period with these field texts; the reference dialog is recorded,
    // not shown.
    TOpenChoiceResult Choose(int period, const QString& days = QStringLiteral("21"),
                             const QString& hours = QStringLiteral("168:00"),
                             const QString& bonusMonth = QStringLiteral(" 7"),
                             const QString& bonusDay = QStringLiteral("10")) {
        // Headers are reread on each call, so files that a case writes after SetUp are seen.
        ReadSelectionHeaders(*state, sel);
        // Cleared on each call so that a case that asks nothing is not judged by the one before.
        referenceAsked.reset();
        // The callback stores the newer flag, so nullopt afterwards means the reference dialog was
        // not asked for.
        return OpenChosenPeriod(*state, sel, {period, days, hours, bonusMonth, bonusDay},
                                [this](bool newer) { referenceAsked = newer; });
    }

    // Values left in the tables by a period opened before: seeding must not keep any of them.
    void DirtyTables() {
        // Slots count from 1 to kMaxMembers.
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            state->KintaiTable[slot].Value[KintaiIndex::OvertimeHours] = 9;
            state->SikyuTable[slot].Amount[SikyuIndex::VariableAllowance1] = 777;
            state->KoujoTable[slot].Amount[0] = 555;
        }
        state->MemberTable[5].Stamp.Assign(QStringLiteral("old"));
    }

    QString Company() const { return state->PeriodHeader.CompanyName.ToUnicode(); }
    QString Stamp(int slot) const { return state->MemberTable[slot].Stamp.ToUnicode(); }
    double Kintai(int slot, int index) const { return state->KintaiTable[slot].Value[index]; }

    // Selection state passed to every call; the tests check its PeriodChosen and SettingsDone
    // flags.
    TSelDataState sel;
    std::optional<bool> referenceAsked;
};

TEST_F(SeedingTest, NewMonthTakesThePreviousMonthsRegisterScheduleAndPaidLeave) {
    // March of 令和8 with three members; the checks below read slot 1's 12.5 and slot 2's 3 back as
    // leave balances.
    SaveTestPeriod(YearFile(8), 3, QStringLiteral("テスト商事"),
                   {{QStringLiteral("月給"), QStringLiteral("260101_090000"), 1, 12.5, 18},
                    {QStringLiteral("時給"), QStringLiteral("260101_090001"), 3, 3, 15},
                    {QStringLiteral("日給"), QStringLiteral("260101_090002"), 2, 0, 10}});
    DirtyTables();

    const TOpenChoiceResult result = Choose(4);

    ASSERT_TRUE(result.Opened);
    // The previous month has a company, so the reference dialog is not asked for.
    EXPECT_FALSE(referenceAsked.has_value());
    EXPECT_EQ(state->SessionInfo.Period, 4);
    EXPECT_EQ(Company(), QStringLiteral("テスト商事"));
    EXPECT_EQ(state->PeriodHeader.ScheduledDays, 21);
    EXPECT_EQ(state->PeriodHeader.ScheduledHours, 168.0);
    EXPECT_EQ(Stamp(1), QStringLiteral("260101_090000"));
    EXPECT_EQ(Stamp(3), QStringLiteral("260101_090002"));
    // Slot 5 held only the dirty stamp, and March has three members, so the seeded stamp is empty.
    EXPECT_EQ(Stamp(5), QString());
    // Only the monthly paid have worked the scheduled time; everyone keeps the leave left in March.
    EXPECT_EQ(Kintai(1, KintaiIndex::WorkDays), 21.0);
    EXPECT_EQ(Kintai(1, KintaiIndex::WorkHours), 168.0);
    EXPECT_EQ(Kintai(2, KintaiIndex::WorkDays), 0.0);
    EXPECT_EQ(Kintai(3, KintaiIndex::WorkHours), 0.0);
    EXPECT_EQ(Kintai(1, KintaiIndex::PaidLeaveBalance), 12.5);
    EXPECT_EQ(Kintai(2, KintaiIndex::PaidLeaveBalance), 3.0);
    // Slots 1, 4 and 80 cover a seeded member, an empty slot and one far up the table; every dirty
    // value must be gone.
    for (int slot : {1, 4, 80}) {
        EXPECT_EQ(Kintai(slot, KintaiIndex::OvertimeHours), 0.0);
        EXPECT_EQ(state->SikyuTable[slot].Amount[SikyuIndex::VariableAllowance1], 0);
        EXPECT_EQ(state->KoujoTable[slot].Amount[0], 0);
    }
    EXPECT_TRUE(sel.PeriodChosen);
    EXPECT_TRUE(sel.SettingsDone);
    // Nothing is written until the workbook saves.
    EXPECT_EQ(ReadYearHeader(YearFile(8)).Saved(4), 0);
}

TEST_F(SeedingTest, JanuaryTakesDecemberOfThePreviousYearsFile) {
    struct Case {
        const char* name;
        bool previousFile;
        bool decemberSaved;
        QString company;           // expected
        std::optional<bool> asked; // the reference dialog, with its newer flag
        double leave;
    } const cases[] = {
        {"saved December", true, true, QStringLiteral("前年商事"), std::nullopt, 5.5},
        {"December never saved", true, false, QString(), false, 0},
        {"no previous file", false, false, QString(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without 令和7's file, so a file saved by one case cannot feed the next.
        QFile::remove(YearFile(7));
        if (c.previousFile) {
            CreateYearFile(YearFile(7));
        }
        if (c.decemberSaved) {
            SaveTestPeriod(YearFile(7), 12, QStringLiteral("前年商事"),
                           {{QStringLiteral("月給"), QStringLiteral("250401_100000"), 1, 5.5}});
        }

        // Period 1 seeds from December of the previous year's file. With no file, or no saved
        // December, there is no source, and the callback gets false.
        ASSERT_TRUE(Choose(1).Opened);
        EXPECT_EQ(Company(), c.company);
        EXPECT_EQ(referenceAsked, c.asked);
        EXPECT_EQ(Kintai(1, KintaiIndex::PaidLeaveBalance), c.leave);
    }
}

TEST_F(SeedingTest, ReferenceDialogWhenTheSourceHasNoCompanyOrALaterMonthHasData) {
    struct Case {
        const char* name;
        std::vector<int> saved; // months of 令和8 saved with a company
        int period;
        std::optional<bool> asked;
    } const cases[] = {
        {"previous month with data", {2}, 3, std::nullopt},
        {"previous month never saved", {1}, 3, false},
        {"a later month is saved", {2, 5}, 3, true},
        {"nothing before, a later month saved", {5}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(YearFile(8));
        for (int month : c.saved) {
            SaveTestPeriod(YearFile(8), month, QStringLiteral("商事%1").arg(month),
                           {{QStringLiteral("社員"), QStringLiteral("stamp%1").arg(month), 1}});
        }
        ASSERT_TRUE(Choose(c.period).Opened);
        // A source with data asks nothing, no source asks with false, and a source together with a
        // later saved month asks with true.
        EXPECT_EQ(referenceAsked, c.asked);
        if (c.asked.has_value()) {
            // The copy of the month before is dropped: the reference dialog starts from nothing.
            EXPECT_EQ(Company(), QString());
            EXPECT_EQ(Stamp(1), QString());
        }
    }
}

TEST_F(SeedingTest, BonusTakesTheLatestSavedMonth) {
    struct Case {
        const char* name;
        std::vector<int> months; // saved months of 令和8
        bool previousDecember;   // 令和7 December saved
        QString payMonth;
        QString company; // expected; empty: the reference dialog comes
    } const cases[] = {
        {"latest month", {3, 5}, true, QStringLiteral("7"), QStringLiteral("商事5")},
        {"paid in January, nothing this year", {}, true, QStringLiteral("1"), QStringLiteral("前年商事")},
        {"paid in July, nothing this year", {}, true, QStringLiteral("7"), QString()},
        {"paid in January, December not saved", {}, false, QStringLiteral("1"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are recreated empty so that each case sees only its own saved months.
        QFile::remove(YearFile(8));
        QFile::remove(YearFile(7));
        CreateYearFile(YearFile(8));
        CreateYearFile(YearFile(7));
        for (int month : c.months) {
            SaveTestPeriod(YearFile(8), month, QStringLiteral("商事%1").arg(month),
                           {{QStringLiteral("社員"), QStringLiteral("s"), 1, 4, 20}});
        }
        if (c.previousDecember) {
            SaveTestPeriod(YearFile(7), 12, QStringLiteral("前年商事"));
        }
        // Period 13 with the case's pay month. With months saved this year the latest one is used,
        // 5 over 3. With none saved, only a January payment falls back to 令和7's December.
        ASSERT_TRUE(Choose(13, QStringLiteral("21"), QStringLiteral("168:00"), c.payMonth).Opened);
        EXPECT_EQ(Company(), c.company);
        // An empty expected company means the reference dialog was asked for.
        EXPECT_EQ(referenceAsked.has_value(), c.company.isEmpty());
        EXPECT_EQ(state->YearHeader.BonusMonth(13), c.payMonth.toInt());
        EXPECT_EQ(state->YearHeader.BonusDay(13), 10);
        // A bonus carries neither the schedule nor the leave into its attendance.
        EXPECT_EQ(Kintai(1, KintaiIndex::WorkDays), 0.0);
        EXPECT_EQ(Kintai(1, KintaiIndex::PaidLeaveBalance), 0.0);
    }
}

TEST_F(SeedingTest, SavedPeriodIsLoadedAsItWasWithTheScheduleShown) {
    SaveTestPeriod(YearFile(8), 4, QStringLiteral("テスト商事"),
                   {{QStringLiteral("月給"), QStringLiteral("s1"), 1, 7, 19}});
    DirtyTables();

    // Hours typed as "160.00" read as 160, just as "168:00" reads as 168.
    ASSERT_TRUE(Choose(4, QStringLiteral("20"), QStringLiteral("160.00")).Opened);
    EXPECT_FALSE(referenceAsked.has_value());
    EXPECT_EQ(Company(), QStringLiteral("テスト商事"));
    // WorkDays and leave come from the saved record, 19 and 7, not from the 20 typed; the dirty
    // overtime is back to 0 from the file.
    EXPECT_EQ(Kintai(1, KintaiIndex::WorkDays), 19.0);
    EXPECT_EQ(Kintai(1, KintaiIndex::PaidLeaveBalance), 7.0);
    EXPECT_EQ(Kintai(1, KintaiIndex::OvertimeHours), 0.0);
    EXPECT_EQ(state->SikyuTable[1].Amount[0], 250000);
    // The typed schedule replaces the header's.
    EXPECT_EQ(state->PeriodHeader.ScheduledDays, 20);
    EXPECT_EQ(state->PeriodHeader.ScheduledHours, 160.0);
}

TEST_F(SeedingTest, RoundingModesOfTheKindOfPeriod) {
    // HasuuSik and HasuuGenS go to the INI's Option section, while HasuuKou is set only in memory.
    IniFile ini(state->IniPath);
    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("HasuuSik"), 2);
    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("HasuuGenS"), 2);
    state->OptionRecord.HasuuKou = 2;

    // A month keeps HasuuSik from the INI and resets HasuuGen and HasuuKou to 0, so HasuuGenS
    // plays no part for a month.
    ASSERT_TRUE(Choose(5).Opened);
    EXPECT_EQ(state->OptionRecord.HasuuSik, 2);
    EXPECT_EQ(state->OptionRecord.HasuuGen, 0);
    EXPECT_EQ(state->OptionRecord.HasuuKou, 0);

    // A bonus, period 14 here, takes HasuuGen from HasuuGenS.
    ASSERT_TRUE(Choose(14).Opened);
    EXPECT_EQ(state->OptionRecord.HasuuSik, 2); // the salary's mode is the bonus default
    EXPECT_EQ(state->OptionRecord.HasuuGen, 2);
    EXPECT_EQ(state->OptionRecord.HasuuKou, 0);
}

TEST_F(SeedingTest, ChoiceIsRefusedWithTheFieldToCorrect) {
    struct Case {
        int period;
        QString days, hours, month, day;
        QString message; // empty: opened
        TChoiceField focus;
    } const cases[] = {
        {4,
         QStringLiteral(" 0"),
         QStringLiteral("168:00"),
         {},
         {},
         QStringLiteral("所定労働日数と時間を入力して下さい。"),
         TChoiceField::Days},
        {4,
         QStringLiteral("21"),
         QStringLiteral("0:00"),
         {},
         {},
         QStringLiteral("所定労働日数と時間を入力して下さい。"),
         TChoiceField::Days},
        {4,
         QStringLiteral("32"),
         QStringLiteral("168:00"),
         {},
         {},
         QStringLiteral("日数の入力は31までです。"),
         TChoiceField::Days},
        {4, QStringLiteral("31"), QStringLiteral("168:00"), {}, {}, {}, TChoiceField::None},
        {13,
         {},
         {},
         QStringLiteral("13"),
         QStringLiteral("10"),
         QStringLiteral("支給月日の入力が正しくありません。"),
         TChoiceField::BonusMonth},
        {14,
         {},
         {},
         QStringLiteral(" 0"),
         QStringLiteral("10"),
         QStringLiteral("支給月日の入力が正しくありません。"),
         TChoiceField::BonusMonth},
        {15,
         {},
         {},
         QStringLiteral("12"),
         QStringLiteral("32"),
         QStringLiteral("支給月日の入力が正しくありません。"),
         TChoiceField::BonusDay},
        {13,
         {},
         {},
         QStringLiteral(" 7"),
         QStringLiteral(" 0"),
         QStringLiteral("支給月日の入力が正しくありません。"),
         TChoiceField::BonusDay},
        {14, {}, {}, QStringLiteral("12"), QStringLiteral("31"), {}, TChoiceField::None},
        {13, {}, {}, QStringLiteral(" 1"), QStringLiteral(" 1"), {}, TChoiceField::None},
    };
    for (const Case& c : cases) {
        // The cases have no name field, so the trace shows each message with its bonus date.
        SCOPED_TRACE(c.message.toStdString() + " " + c.month.toStdString() + "/" + c.day.toStdString());
        MessageHook::ClearShown();
        if (!c.message.isEmpty()) {
            // A refusal shows one message, which needs a queued answer.
            MessageHook::QueueAnswer(mrOk);
        }
        const TOpenChoiceResult result = Choose(c.period, c.days, c.hours, c.month, c.day);
        // Per the cases, days must be 1..31 and hours nonzero, and both errors focus Days. A bonus
        // month outside 1..12 focuses BonusMonth, and a day outside 1..31 focuses BonusDay.
        EXPECT_EQ(result.Opened, c.message.isEmpty());
        EXPECT_EQ(result.Focus, c.focus);
        EXPECT_EQ(MessageHook::ShownTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (c.period >= 13) {
            // A refused date is not kept for the bonus.
            EXPECT_EQ(state->YearHeader.BonusMonth(c.period), c.message.isEmpty() ? c.month.toInt() : 0);
        }
    }
}

TEST_F(SeedingTest, YearBefore2013CalculationIsAnnounced) {
    state->SessionInfo.EraName = QStringLiteral("平成");
    state->SessionInfo.EraYear = 24;
    // The year-file name follows the session's era as well as its year.
    state->SessionInfo.YearFileName = YearFile(24, QStringLiteral("平成"));
    SaveTestPeriod(YearFile(24, QStringLiteral("平成")), 4, QStringLiteral("テスト商事"));

    MessageHook::QueueAnswer(mrOk);
    // Opening is not refused; the information message is shown and answered once.
    ASSERT_TRUE(Choose(4).Opened);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("平成24年以前のデータは給与/賞与の計算を行いません。")});
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Information);
}

TEST_F(SeedingTest, UnreadableYearFileOpensNothing) {
    // Cutting the file down to 100 bytes is enough for ReadSelectionHeaders to fail, show a
    // message and clear YearFileRead.
    QFile::resize(YearFile(8), 100);
    MessageHook::QueueAnswer(mrOk);
    ReadSelectionHeaders(*state, sel);
    EXPECT_FALSE(sel.YearFileRead);

    MessageHook::QueueAnswer(mrOk);
    // With YearFileRead false, opening shows a second message, opens nothing and leaves
    // PeriodChosen false.
    const TOpenChoiceResult result =
        OpenChosenPeriod(*state, sel, {4, QStringLiteral("21"), QStringLiteral("168:00"), {}, {}}, {});
    EXPECT_FALSE(result.Opened);
    EXPECT_EQ(MessageHook::Shown().size(), 2u);
    EXPECT_FALSE(sel.PeriodChosen);
}

TEST_F(SeedingTest, DeletingASavedPeriodClearsItInTheFileAndTheDialog) {
    SaveTestPeriod(YearFile(8), 3, QStringLiteral("テスト商事"),
                   {{QStringLiteral("a"), QStringLiteral("s"), 1}});
    {
        auto images = std::make_unique<TPeriodImages>();
        images->YearHeader = ReadYearHeader(YearFile(8));
        // Bonus period 14 gets a pay date, so the delete below can be checked to clear it.
        images->YearHeader.BonusMonth(14) = 12;
        images->YearHeader.BonusDay(14) = 10;
        images->PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        SavePeriod(YearFile(8), 14, *images);
    }
    ReadSelectionHeaders(*state, sel);
    // March's header as SaveTestPeriod stored it, with 23 scheduled days.
    ASSERT_EQ(sel.MonthHeaders(3).ScheduledDays, 23);

    // Unsaved periods ignore the key; No keeps the period.
    EXPECT_FALSE(DeleteSavedPeriod(*state, sel, 4));
    MessageHook::QueueAnswer(mrNo);
    EXPECT_FALSE(DeleteSavedPeriod(*state, sel, 3));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("選択されている給与/賞与のデータを削除しますか？")});
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Confirmation);

    // Two answers for two deletes, since each delete asks once.
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrYes);
    EXPECT_TRUE(DeleteSavedPeriod(*state, sel, 3));
    EXPECT_TRUE(DeleteSavedPeriod(*state, sel, 14));

    const TPayrollYearHeader header = ReadYearHeader(YearFile(8));
    EXPECT_EQ(header.Saved(3), 0);
    EXPECT_EQ(header.Saved(14), 0);
    EXPECT_EQ(header.BonusMonth(14), 0);
    EXPECT_EQ(header.BonusDay(14), 0);
    // The state's copy of the year header is cleared as well.
    EXPECT_EQ(state->YearHeader.BonusMonth(14), 0);
    EXPECT_EQ(sel.MonthHeaders(3).ScheduledDays, 0);
    QFile file(YearFile(8));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // YearFilePeriodOffset takes the period minus one, so March is 2; its whole block must be zero
    // bytes after the delete.
    const QByteArray march = bytes.mid(YearFilePeriodOffset(2), kPeriodBlockSize);
    EXPECT_EQ(march.count('\0'), kPeriodBlockSize);
}

TEST_F(SeedingTest, FirstUseHintAndCancelQuestions) {
    TSelDataState fresh;
    MessageHook::QueueAnswer(mrOk);
    // The hint is shown only on the first activation of a given state.
    SelectionActivated(fresh);
    SelectionActivated(fresh); // shown once only
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("入力する給与または賞与を選択し､必要な情報を入力して下さい。")});
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Information);
    // Without default daily hours the settings are not done.
    EXPECT_FALSE(fresh.SettingsDone);

    TSelDataState configured;
    // A nonzero DefaultDailyHours marks the settings as done on activation, and no further message
    // appears.
    configured.DefaultDailyHours = 8;
    SelectionActivated(configured);
    EXPECT_TRUE(configured.SettingsDone);
    EXPECT_EQ(MessageHook::Shown().size(), 1u);

    struct Case {
        bool settingsDone, periodChosen;
        int answer; // mrNone: nothing is asked
        bool closes;
        QString question;
    } const cases[] = {
        {false, false, mrYes, true, QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？")},
        {false, false, mrNo, false, QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？")},
        {true, false, mrYes, true,
         QStringLiteral("処理をする給与対象月/賞与時期の選択を中止し、プログラムを終了して宜しいですか？")},
        {true, false, mrNo, false,
         QStringLiteral("処理をする給与対象月/賞与時期の選択を中止し、プログラムを終了して宜しいですか？")},
        {true, true, mrNone, true, {}},
    };
    // Unfinished settings and an unchosen period each have their own question, and a chosen period
    // closes without asking.
    for (const Case& c : cases) {
        MessageHook::ClearShown();
        TSelDataState choice;
        choice.SettingsDone = c.settingsDone;
        choice.PeriodChosen = c.periodChosen;
        if (c.answer != mrNone) {
            MessageHook::QueueAnswer(c.answer);
        }
        EXPECT_EQ(ConfirmSelectionCancel(choice), c.closes);
        EXPECT_EQ(MessageHook::ShownTexts(), c.question.isEmpty() ? QStringList() : QStringList{c.question});
    }
}

TEST_F(SeedingTest, NewYearOnlyWhenItsFileDoesNotExist) {
    struct Case {
        QString text;
        int year;
        QString message;
    } const cases[] = {
        {QString(), 0, QStringLiteral("年の入力エラー")},
        {QStringLiteral("00"), 0, QStringLiteral("年の入力エラー")},
        {QStringLiteral("8"), 0, QStringLiteral("入力された年のデータは存在します。")},
        {QStringLiteral("9"), 9, {}},
    };
    for (const Case& c : cases) {
        MessageHook::ClearShown();
        if (!c.message.isEmpty()) {
            MessageHook::QueueAnswer(mrOk);
        }
        // Returns the new year, or 0 with a message for empty or zero text, or for a year whose
        // file exists, as 令和8's does here.
        EXPECT_EQ(CheckNewYear(*state, c.text), c.year);
        EXPECT_EQ(MessageHook::ShownTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

} // namespace

} // namespace payroll
