/*
 * Checks the text of the main list's rows and their order against a WithholdingFixture state:
 * MainListRow lays one member slot out at fixed Shift-JIS byte positions, StatusText and IsDoneRow
 * read its status from the table of the year's layout, SlotOfRow and RowKey read a row back, and
 * MainListOrder lists the used slots in the order of a sort key.
 */
#include "withholding/MainLogic.h"

#include "WithholdingFixture.h"
#include "platform/Cp932.h"
#include "support/QStringPrinter.h"

namespace withholding {

namespace {

class MainLogicTest : public WithholdingFixture {
protected:
    // Fills a slot with a stamp, a name, a category and a pay form; by default category 2 and pay
    // form 1, which the first test shows as 一般社員 and 月給.
    TMemberRecord& Member(int slot, const QString& name, int32_t kubun = 2, int32_t keitai = 1) {
        TMemberRecord& m = state->MemberTable[slot];
        m.Stamp.Assign(QStringLiteral("2601%1").arg(slot));
        m.Simei.Assign(name);
        m.Kubun = kubun;
        m.Keitai = keitai;
        return m;
    }
};

TEST_F(MainLogicTest, ARowHasItsColumnsAtFixedBytes) {
    Choose(QStringLiteral("令和"), 8);
    Member(1, QStringLiteral("山田太郎")).Busyo.Assign(QStringLiteral("総務部"));
    const QString row = MainListRow(*state, 1);
    const Cp932String bytes = Sjis(row);
    // The row is 82 bytes; the name's 16-byte column is padded with blanks, and the slot closes
    // the row as 001 after the status.
    EXPECT_EQ(bytes.Size(), 82u);
    EXPECT_TRUE(row.endsWith(QStringLiteral("未処理      001"))) << row.toStdString();
    EXPECT_EQ(bytes.Mid(5, 16), Sjis(QStringLiteral("山田太郎        ")));
    EXPECT_EQ(bytes.Mid(23, 6), Sjis(QStringLiteral("総務部")));
    EXPECT_EQ(bytes.Mid(41, 8), Sjis(QStringLiteral("一般社員")));
    EXPECT_EQ(bytes.Mid(53, 4), Sjis(QStringLiteral("月給")));
    EXPECT_EQ(SlotOfRow(row), 1);
    EXPECT_EQ(RowKey(row), QStringLiteral(" 01"));
}

TEST_F(MainLogicTest, TheStatusColumnFollowsTheRecordOfTheYearsLayout) {
    struct Case {
        const char* what;
        uint8_t status;
        uint8_t otsuran;
        const char* text;
        bool done;
    } cases[] = {
        {"not calculated", GensenStatus::NotCalculated, 0, "未処理", false},
        {"calculated", GensenStatus::Calculated, 0, "済み", true},
        {"not subject", GensenStatus::NotSubject, 0, "対象外", false},
        {"乙欄 whatever the status", GensenStatus::Calculated, 1, "不要", false},
    };
    for (const char* era : {"平成", "令和"}) {
        Choose(QString::fromUtf8(era), 27);
        // Category -1 shows the typed text and pay form 3 shows as 時間給, as the last check of each
        // case expects.
        Member(12, QStringLiteral("田中"), -1, 3).KubunText.Assign(QStringLiteral("嘱託"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(era) + " " + c.what);
            // Both tables are cleared so that a case never sees the status or 乙欄 flag left by the
            // one before.
            state->GensenTableOld[12] = {};
            state->GensenTable28[12] = {};
            if (state->NewFormat()) {
                state->GensenTable28[12].CalcStatus = c.status;
                state->GensenTable28[12].Taisyou(GensenTaisyou::Otsuran) = c.otsuran;
            } else {
                state->GensenTableOld[12].CalcStatus = c.status;
                state->GensenTableOld[12].Taisyou(GensenTaisyou::Otsuran) = c.otsuran;
            }
            const QString row = MainListRow(*state, 12);
            const Cp932String status = Sjis(QString::fromUtf8(c.text));
            EXPECT_EQ(Sjis(row).Mid(67, status.Size()), status) << "bytes 68 on";
            EXPECT_EQ(StatusText(*state, 12), QString::fromUtf8(c.text));
            EXPECT_EQ(IsDoneRow(row), c.done);
            EXPECT_TRUE(row.contains(QStringLiteral("嘱託")) && row.contains(QStringLiteral("時間給")));
        }
    }
}

TEST_F(MainLogicTest, EachKeyOrdersTheUsedSlots) {
    Member(1, QStringLiteral("山田"), 2, 1).Busyo.Assign(QStringLiteral("総務"));
    Member(2, QStringLiteral("Abe"), -1, 2).Busyo.Assign(QStringLiteral("営業"));
    Member(3, QStringLiteral("abc"), 1, 3).Busyo.Assign(QStringLiteral("総務"));
    // Slot 4 is never filled, so it is the free slot the cases leave out; 伊藤 has pay form 4 and a
    // blank department.
    Member(5, QStringLiteral("伊藤"), 0, 4);
    struct Case {
        const char* what;
        int key;
        std::vector<int> order;
    } cases[] = {
        {"slot, the free slot 4 left out", mskSlot, {1, 2, 3, 5}},
        {"name: letters without regard to case, then kanji by code", mskName, {3, 2, 5, 1}},
        {"category number: blank, 役員, 一般社員, then typed (-1 as 9)", mskKubun, {5, 3, 1, 2}},
        {"department, the slot within the same one", mskBusyo, {5, 2, 1, 3}},
        {"pay forms 1, 2, 3; another pay form is not listed", mskKeitai, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // For names, abc comes before Abe because case is ignored (abc before abe), and the kanji
        // names follow the letters.
        EXPECT_EQ(MainListOrder(*state, c.key), c.order) << c.what;
    }
    // Header section 2 sorts by department; section 5 gives 0, no key.
    EXPECT_EQ(SortKeyOfSection(2), mskBusyo);
    EXPECT_EQ(SortKeyOfSection(5), 0) << "源泉税計算 does not sort";
}

} // namespace

} // namespace withholding
