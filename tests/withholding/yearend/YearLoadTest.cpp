/*
 * Exercises LoadYearData, CheckModified and SaveYearData against files written into the fixture's
 * data folder. Each test first writes payroll months and withholding data files, then calls Choose
 * to select the era and year, and only then loads, so the order of those calls matters. Loading
 * either reads this year's data file or carries last year's records over through last year's
 * latest register; in both cases it sums this year's totals and refreshes the 乙欄 flag. The
 * recording reporter returns queued answers to the messages it is shown and keeps each message for
 * the checks.
 */
#include "withholding/yearend/YearLoad.h"

#include "formats/ItemIndexes.h"
#include "formats/YearFileHeaders.h"
#include "support/FailingDisk.h"
#include "support/QStringPrinter.h"
#include "support/RecordingReporter.h"
#include "support/TestFiles.h"
#include "support/YearFileBuilder.h"
#include "withholding/WithholdingFixture.h"

#include <QFile>
#include <QFileInfo>

namespace withholding {

namespace {

// Member stamps that identify an employee across months and years; tests place them in slots to
// follow one person when slots shift.
const QString kA = QStringLiteral("250101_090000");
const QString kB = QStringLiteral("250101_090001");
const QString kC = QStringLiteral("250101_090002");
const QString kD = QStringLiteral("260401_090000");

// The reporter is a member, so answers queued before one call and the messages recorded during it
// last for the whole test.
class YearLoadTest : public WithholdingFixture {
protected:
    // A saved month of a payroll year file with these stamps in slots 1, 2, ... (empty: a free slot).
    void SaveMonth(const QString& era, int year, int month, const QStringList& stamps, int32_t taxable = 0) {
        // The builder starts from the header already in the file rather than a fresh one, so
        // calling SaveMonth again for the same year keeps what earlier saves put there.
        YearFileBuilder builder(YearFilePath(era, year));
        builder.Header() = ReadYearHeader(builder.Path());
        builder.Block().PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        for (int slot = 1; slot <= stamps.size(); ++slot) {
            if (!stamps[slot - 1].isEmpty()) {
                builder.AddMember(slot, stamps[slot - 1]);
                builder.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = taxable;
            }
        }
        builder.Save(month);
    }

    // Last year's withholding data: the header, and a record per slot whose address names its owner.
    void SaveLastYearsData(const QString& name, const QStringList& owners) {
        auto data = std::make_unique<TGensenData>();
        data->GensenHeader.Jusyo1.Assign(QStringLiteral("東京都港区"));
        data->GensenHeader.TelNo.Assign(QStringLiteral("03-1234-5678"));
        for (int slot = 1; slot <= owners.size(); ++slot) {
            // The address names the owner ("b" gives "bの住所"), so a test can see which slot each of
            // last year's records lands in.
            const QString address = owners[slot - 1] + QStringLiteral("の住所");
            TGensenRecordOld& old = data->GensenTableOld[slot];
            old.Jusyo2.Assign(address);
            // Nonzero amounts, manual flags and calculated statuses in both layouts let the
            // carry-over tests check that each of them is reset.
            old.HaiTokGak = old.SyoKouGak = old.KouGakKei = old.GensenGak = 1111;
            old.ManualFlag(GensenManual::GensenGak) = 1;
            old.CalcStatus = GensenStatus::Calculated;
            old.FuyoKazu(1) = 2;
            TGensenRecord28& r = data->GensenTable28[slot];
            r.Jusyo2.Assign(address);
            // This number is checked later to confirm that the dependants' data move with their
            // employee to a new slot.
            r.Haigu.Numb = 123456789012;
            r.HaiTokGak = r.SyoKouGak = r.KouGakKei = r.GensenGak = 2222;
            r.ManualFlag(GensenManual::Siharai) = 1;
            r.CalcStatus = GensenStatus::NotSubject;
        }
        SaveGensenFile(state->DataFolder + name, *data);
    }

    YearLoadResult Load() { return LoadYearData(*state, reporter); }

    TRecordingReporter reporter;
};

// The year file exists but has no saved month: the load shows exactly one message, which the
// queued mrOk answers, and it stops with NoSavedMonth.
TEST_F(YearLoadTest, AYearWithoutASavedMonthCannotBeWorkedOn) {
    Choose(QStringLiteral("令和"), 8);
    CreateYearFile(state->SessionInfo.YearFileName);
    reporter.QueueAnswer(mrOk);
    EXPECT_EQ(Load(), YearLoadResult::NoSavedMonth);
    EXPECT_EQ(reporter.ShownTexts(), QStringList{QStringLiteral("給与データが未入力なので起動できません。")});
}

TEST_F(YearLoadTest, TakesTheRegisterOfTheLastSavedMonthAndMarksOtsuranFromIt) {
    SaveMonth(QStringLiteral("令和"), 8, 11, {kA, kB}, 100);
    SaveMonth(QStringLiteral("令和"), 8, 12, {kA, kB, kC}, 1000);
    {
        YearFileBuilder builder(YearFilePath(QStringLiteral("令和"), 8));
        builder.Header() = ReadYearHeader(builder.Path());
        builder.AddMember(2, kB).Zeigaku = 1; // b moved to tax column 乙 in the third bonus
        builder.Save(15);
    }
    // b's record was saved with 乙欄 cleared.
    Choose(QStringLiteral("令和"), 8);
    // This year's data file already exists, so its header is read as it is and nothing is carried
    // over; the totals and 乙欄 are still refreshed from the payroll file.
    auto saved = std::make_unique<TGensenData>();
    saved->GensenHeader.TelNo.Assign(QStringLiteral("06-0000-0000"));
    SaveGensenFile(state->GensenFile, *saved);

    ASSERT_EQ(Load(), YearLoadResult::Loaded);
    EXPECT_EQ(state->PeriodHeader.CompanyName.ToUnicode(), QStringLiteral("テスト商事"));
    EXPECT_EQ(state->MemberTable[3].Stamp.ToUnicode(), kC) << "month 12's register";
    EXPECT_EQ(state->GensenHeader.TelNo.ToUnicode(), QStringLiteral("06-0000-0000"));
    EXPECT_EQ(state->GensenTable28[1].Siharai, 1100) << "the totals are summed at every load";
    EXPECT_EQ(state->YearLabel, QStringLiteral("令和8年分"));
    // 乙欄 follows the register of month 12, not the bonus: b is 甲 there.
    EXPECT_EQ(state->GensenTable28[2].Taisyou(GensenTaisyou::Otsuran), 0);
}

// Reading the record as raw bytes fixes where the 乙欄 flag sits in the file layout, beyond what the
// accessor shows.
TEST_F(YearLoadTest, AnOtsuranEmployeeIsMarkedInTheRecordAtByte1327) {
    Choose(QStringLiteral("令和"), 8);
    YearFileBuilder builder(state->SessionInfo.YearFileName);
    builder.AddMember(1, kA).Zeigaku = 1;
    builder.Save(12);
    SaveGensenFile(state->GensenFile, *std::make_unique<TGensenData>());
    ASSERT_EQ(Load(), YearLoadResult::Loaded);
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&state->GensenTable28[1])[1327], 1);
    EXPECT_EQ(state->GensenTableOld[1].Taisyou(GensenTaisyou::Otsuran), 1) << "both tables";
    // Without a refresh nothing differs and no question is asked; with a refresh the recomputed
    // flag differs from the file, so the save question is asked and its queued answer mrCancel is
    // returned.
    EXPECT_EQ(CheckModified(*state, false, reporter), mrNo);
    reporter.QueueAnswer(mrCancel);
    EXPECT_EQ(CheckModified(*state, true, reporter), mrCancel) << "the refreshed flag differs from the file";
}

TEST_F(YearLoadTest, AYearWithoutAnyPreviousFileStartsEmpty) {
    struct Case {
        const char* era;
        int year;
    } cases[] = {{"平成", 27}, {"令和", 8}, {"令和", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const QString era = QString::fromUtf8(c.era);
        SaveMonth(era, c.year, 12, {kA});
        if (c.year == 1) {
            // A file named for year 0 must not be taken as last year's data for 令和1, so that year
            // still starts empty.
            SaveLastYearsData(QStringLiteral("源泉徴収(令和0年).dat"), {QStringLiteral("a")}); // never a year
        }
        Choose(era, c.year);
        ASSERT_EQ(Load(), YearLoadResult::Loaded);
        EXPECT_TRUE(state->GensenHeader.Jusyo1.Empty());
        // An empty start still sets the default spouse choice in every slot, here checked in the
        // last slot of the old table.
        EXPECT_EQ(state->GensenTableOld[80].KouHaiUmu(2), 1) << "the spouse choice 無";
        EXPECT_TRUE(state->GensenTable28[1].Jusyo2.Empty());
    }
}

// Carrying over goes through last year's December register: b and c sit in slots 1 and 2 there and
// this year, so their records move with them. Last year's slot 3 ("空き") has no December owner, so
// d's slot stays empty. Amounts, manual flags and statuses start afresh, and only this year's
// total of 5000 is filled in.
TEST_F(YearLoadTest, CarriesOverThroughLastYearsLatestRegisterAndStartsItsAmountsAfresh) {
    // Last year a was deleted after June: b and c moved up a slot, and last year's withholding data
    // were made in December in that order. This year's last month is June.
    SaveMonth(QStringLiteral("令和"), 7, 6, {kA, kB, kC});
    SaveMonth(QStringLiteral("令和"), 7, 12, {kB, kC});
    SaveLastYearsData(QStringLiteral("源泉徴収(令和7年).dat"),
                      {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("空き")});
    SaveMonth(QStringLiteral("令和"), 8, 6, {kB, kC, kD}, 5000);
    Choose(QStringLiteral("令和"), 8);

    ASSERT_EQ(Load(), YearLoadResult::Loaded);
    EXPECT_EQ(state->GensenHeader.Jusyo1.ToUnicode(), QStringLiteral("東京都港区"));
    // The records are packed: their fields are compared by value (unary +), as a reference to a
    // misaligned field is undefined.
    const auto& t = state->GensenTable28;
    EXPECT_EQ(t[1].Jusyo2.ToUnicode(), QStringLiteral("bの住所"));
    EXPECT_EQ(t[2].Jusyo2.ToUnicode(), QStringLiteral("cの住所"));
    EXPECT_EQ(+t[2].Haigu.Numb, 123456789012) << "the dependants' numbers go with their employee";
    EXPECT_TRUE(t[3].Jusyo2.Empty()) << "d is new this year";
    for (int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(+t[slot].SyoKouGak, 0);
        EXPECT_EQ(+t[slot].KouGakKei, 0);
        EXPECT_EQ(+t[slot].GensenGak, 0);
        EXPECT_EQ(+t[slot].HaiTokGak, 0);
        EXPECT_EQ(t[slot].ManualFlag(GensenManual::Siharai), 0);
        EXPECT_EQ(t[slot].CalcStatus, GensenStatus::NotCalculated);
        EXPECT_EQ(+t[slot].Siharai, 5000) << "this year's totals";
    }
    // The queued mrNo answers the save question, which shows that the load left data not yet
    // written.
    reporter.QueueAnswer(mrNo);
    EXPECT_EQ(CheckModified(*state, true, reporter), mrNo) << "the carried data are not on disk yet";
}

// Slot 1 is free in both years and b sits in slot 2; b's 平成27 record, kept in the old table, must
// reach the 平成28 table with its dependants but without last year's calculated amounts.
TEST_F(YearLoadTest, ConvertsAHeisei27RecordIntoTheHeisei28Layout) {
    SaveMonth(QStringLiteral("平成"), 27, 12, {QString(), kB});
    SaveLastYearsData(QStringLiteral("源泉徴収(平成27年).dat"),
                      {QStringLiteral("空き"), QStringLiteral("b")});
    SaveMonth(QStringLiteral("平成"), 28, 12, {QString(), kB});
    Choose(QStringLiteral("平成"), 28);

    ASSERT_EQ(Load(), YearLoadResult::Loaded);
    const TGensenRecord28& b = state->GensenTable28[2];
    EXPECT_EQ(b.Jusyo2.ToUnicode(), QStringLiteral("bの住所"));
    EXPECT_EQ(b.FuyoKazu(1), 2);
    EXPECT_EQ(+b.HaiTokGak, 0) << "calculated last year";
    EXPECT_TRUE(state->GensenTable28[1].Jusyo2.Empty()) << "a free slot receives nothing";
}

// Last year's data file exists but last year's payroll year file does not: one Information message
// names the missing path, and only the header is carried over while the records start empty.
TEST_F(YearLoadTest, WithoutLastYearsPayrollFileOnlyTheHeaderIsCarriedOver) {
    struct Case {
        const char* era;
        int year;
    } cases[] = {{"平成", 27}, {"令和", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const QString era = QString::fromUtf8(c.era);
        SaveLastYearsData(QStringLiteral("源泉徴収(%1%2年).dat").arg(era).arg(c.year - 1),
                          {QStringLiteral("a")});
        SaveMonth(era, c.year, 12, {kA}, 300);
        Choose(era, c.year);
        reporter.ClearShown();
        reporter.QueueAnswer(mrOk);

        ASSERT_EQ(Load(), YearLoadResult::Loaded);
        ASSERT_EQ(reporter.Shown().size(), 1u);
        EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Information);
        EXPECT_TRUE(reporter.Shown()[0].text.contains(YearFilePath(era, c.year - 1)));
        EXPECT_EQ(state->GensenHeader.TelNo.ToUnicode(), QStringLiteral("03-1234-5678"));
        EXPECT_TRUE(state->GensenTableOld[1].Jusyo2.Empty());
        EXPECT_TRUE(state->GensenTable28[1].Jusyo2.Empty());
        EXPECT_EQ(state->GensenTableOld[1].KouHaiUmu(2), 1);
        // NewFormat picks the table that holds this year's totals, the old one for 平成27 and the 28
        // layout for 令和8.
        EXPECT_EQ(state->NewFormat() ? state->GensenTable28[1].Siharai : state->GensenTableOld[1].Siharai,
                  300);
    }
}

TEST_F(YearLoadTest, ADamagedDataFileOfLastYearIsReportedAndTheYearStartsWithoutIt) {
    SaveMonth(QStringLiteral("令和"), 7, 12, {kA});
    // Content of the right kind of name but not readable as a data file: one Error message is
    // shown and the year starts as if no file existed.
    WriteFile(state->DataFolder + QStringLiteral("源泉徴収(令和7年).dat"), QByteArray(300, '\1'));
    SaveMonth(QStringLiteral("令和"), 8, 12, {kA});
    Choose(QStringLiteral("令和"), 8);
    reporter.QueueAnswer(mrOk);
    ASSERT_EQ(Load(), YearLoadResult::Loaded);
    ASSERT_EQ(reporter.Shown().size(), 1u);
    EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Error);
    EXPECT_TRUE(state->GensenHeader.Jusyo1.Empty());
    EXPECT_EQ(state->GensenTableOld[1].KouHaiUmu(2), 1);
}

TEST_F(YearLoadTest, AnUnreadablePayrollYearFileFailsTheLoad) {
    SaveMonth(QStringLiteral("令和"), 8, 12, {kA});
    Choose(QStringLiteral("令和"), 8);
    // A year file one byte short of its fixed size cannot be read, so the load fails after a
    // single Error message.
    QFile(state->SessionInfo.YearFileName).resize(kYearFileSize - 1);
    reporter.QueueAnswer(mrOk);
    EXPECT_EQ(Load(), YearLoadResult::Failed);
    ASSERT_EQ(reporter.Shown().size(), 1u);
    EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Error);
}

// No Load is done; CheckModified with a refresh reads the data file itself. The read error is
// shown first, then the Yes/No/Cancel save question, whose queued answer mrNo is returned.
TEST_F(YearLoadTest, AnUnreadableDataFileStillLetsTheWindowClose) {
    Choose(QStringLiteral("令和"), 8);
    WriteFile(state->GensenFile, QByteArray(100, '\0'));
    reporter.QueueAnswer(mrOk); // the read error
    reporter.QueueAnswer(mrNo); // then the save question
    EXPECT_EQ(CheckModified(*state, true, reporter), mrNo);
    ASSERT_EQ(reporter.Shown().size(), 2u);
    EXPECT_EQ(reporter.Shown()[0].kind, MsgKind::Error);
    EXPECT_EQ(reporter.Shown()[1].text, QStringLiteral("データが変更されています。保存しますか？"));
    EXPECT_EQ(reporter.Shown()[1].buttons, mbYesNoCancel);
}

TEST_F(YearLoadTest, SavingWritesTheWholeYearOrShowsWhyNot) {
    Choose(QStringLiteral("令和"), 8);
    state->GensenTable28[80].JukyuNo.Assign(QStringLiteral("1"));
    ASSERT_TRUE(SaveYearData(*state, reporter));
    // The whole year is written to the data file in one save, and saving leaves nothing for
    // CheckModified to ask about.
    EXPECT_EQ(QFileInfo(state->GensenFile).size(), 120300);
    EXPECT_EQ(CheckModified(*state, true, reporter), mrNo) << "nothing changed: no question";

    state->GensenTable28[80].JukyuNo.Assign(QStringLiteral("2"));
    reporter.QueueAnswer(mrOk);
    {
        // While the disk object exists, renaming fails: the save returns false, shows one message,
        // and the file on disk keeps the size of the earlier save.
        FailingDisk disk;
        disk.RenameFails();
        EXPECT_FALSE(SaveYearData(*state, reporter));
    }
    EXPECT_EQ(reporter.Shown().size(), 1u);
    EXPECT_EQ(QFileInfo(state->GensenFile).size(), 120300);
}

} // namespace

} // namespace withholding
