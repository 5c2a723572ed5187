/*
 * Exercises the employee register against a TPayrollState held by the fixture. Its data folder is
 * a temporary directory and its clock is fixed, so stamps and log times are predictable. Tests
 * build records with Member, place them through Add or mark slots with Fill, then call the
 * register routines and compare bytes, shown messages and the system log. Message boxes go through
 * MessageHook: a test queues its answers before the call that shows a box, then reads back what
 * was shown. Deleting and storing are checked across the MemberTable, KintaiTable, SikyuTable and
 * KoujoTable records of the same slot, which are meant to move together.
 */
#include "payroll/register/MemberRegister.h"

#include "formats/SystemLog.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace payroll {

namespace {

// Builds a register record with only a name and department set, plus Kubun 2, Keitai 1 and SikUnit
// 2. These are the same three values InitNewMember leaves in a blank record (see
// NewEmployeeWithoutTemplate), so records from here compare like freshly initialised ones.
TMemberRecord Member(const QString& name, const QString& department = {}) {
    TMemberRecord m{};
    m.Simei.Assign(name);
    m.Busyo.Assign(department);
    m.Kubun = 2;
    m.Keitai = 1;
    m.SikUnit = 2;
    return m;
}

// True when all n bytes at p are zero. Used to check that vacated or free slots hold nothing, down
// to padding and reserved bytes.
bool AllZero(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

class RegisterTest : public testing::Test {
protected:
    // Runs before each test. The data folder ends in a slash because file names are appended to it
    // directly. The clock is pinned, so the first stamp issued is 250131_093005 and log lines read
    // 09:30.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state.DataFolder = dir.path() + u'/';
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 7;
        state.SessionInfo.Period = 3;
        Clock::SetFixed(QDateTime(QDate(2025, 1, 31), QTime(9, 30, 5)));
    }
    // Unpins the clock so later tests see real time again.
    void TearDown() override { Clock::Reset(); }

    // A new employee as the editor's OK stores it: the form's writer stamps a fresh record, then fills it.
    int Add(TMemberRecord m) {
        // The stamp comes from a record that has none and is copied over the caller's stamp,
        // leaving the rest of m as given.
        TMemberRecord fresh{};
        ApplyNewMemberStamp(state, fresh);
        m.Stamp = fresh.Stamp;
        // kNewMemberSlot lets StoreMember take the first free slot; the returned slot number is 0
        // when the register is full (see FullRegisterStoresNothing).
        return StoreMember(state, m, kNewMemberSlot);
    }

    // Slots 1..count used, each slot's four records marked with its number.
    void Fill(int count) {
        // Fills slots 1 to count with records, overwriting whatever those slots held.
        for (int slot = 1; slot <= count; ++slot) {
            TMemberRecord& m = state.MemberTable[slot];
            m = Member(QStringLiteral("社員%1").arg(slot));
            // arg pads the slot to six digits, so slot 3 gets the stamp 250101_000003 and no two
            // slots share a stamp.
            m.Stamp.Assign(Sjis(QStringLiteral("250101_%1").arg(slot, 6, 10, QChar(u'0'))));
            // Each table carries the slot number in its own field so shifts can be traced: slot 4
            // has Value[1] 4, Amount[0] 4000 and Amount[7] 40.
            state.KintaiTable[slot].Value[1] = slot;
            state.SikyuTable[slot].Amount[0] = slot * 1000;
            state.SikyuTable[slot].ManualFlag(1) = 1;
            state.KoujoTable[slot].Amount[7] = slot * 10;
        }
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
    TPayrollState state;
};

// ---- stamps ----

TEST_F(RegisterTest, NewEmployeesGetUniqueStampsWithinOneSecond) {
    // While the clock stands still, each new employee's stamp is one second after the previous
    // one: 093005, then 093006 and 093007.
    ASSERT_EQ(Add(Member(QStringLiteral("山田"))), 1);
    ASSERT_EQ(Add(Member(QStringLiteral("鈴木"))), 2);
    ASSERT_EQ(Add(Member(QStringLiteral("佐藤"))), 3);
    EXPECT_EQ(state.MemberTable[1].Stamp.Text(), Sjis(QStringLiteral("250131_093005")));
    EXPECT_EQ(state.MemberTable[2].Stamp.Text(), Sjis(QStringLiteral("250131_093006")));
    EXPECT_EQ(state.MemberTable[3].Stamp.Text(), Sjis(QStringLiteral("250131_093007")));

    // Advancing carries into the minute.
    Clock::SetFixed(QDateTime(QDate(2025, 1, 31), QTime(9, 59, 59)));
    // Slot 5's stamp, one second after 095959, rolls both seconds and minutes over to 100000.
    ASSERT_EQ(Add(Member(QStringLiteral("田中"))), 4);
    ASSERT_EQ(Add(Member(QStringLiteral("高橋"))), 5);
    EXPECT_EQ(state.MemberTable[5].Stamp.Text(), Sjis(QStringLiteral("250131_100000")));
}

// A record that already has a stamp keeps it through ApplyNewMemberStamp, and ZeroMemberReserved
// clears Reserved204 before storing into the same slot.
TEST_F(RegisterTest, StoringAnExistingEmployeeKeepsItsStamp) {
    Fill(2);
    TMemberRecord edited = state.MemberTable[2];
    const TMemberRecord before = edited;
    edited.Chingin1 = 210000;
    edited.Reserved204[3] = 9; // left-over bytes of an older version
    ApplyNewMemberStamp(state, edited);
    ZeroMemberReserved(edited);
    EXPECT_EQ(StoreMember(state, edited, 2), 2);

    // Compared as bytes, so the stamp's unused bytes must match as well as its text.
    EXPECT_EQ(std::memcmp(&state.MemberTable[2].Stamp, &before.Stamp, sizeof before.Stamp), 0);
    EXPECT_EQ(state.MemberTable[2].Chingin1, 210000);
    EXPECT_EQ(state.MemberTable[2].Reserved204[3], 0);
    EXPECT_EQ(state.KintaiTable[2].Value[1], 2.0) << "overwriting touches the register record only";
}

// ---- storing a new employee ----

TEST_F(RegisterTest, NewEmployeeSeedsAttendanceOnlyForMonthlyPaidInAMonth) {
    // Each case gives the period, the new employee's Keitai, and whether the scheduled days and
    // hours are copied into the new slot's attendance record. Keitai 1 in periods 3 and 12 is
    // seeded; period 13 and Keitai 2 or 3 are not.
    struct Case {
        int period;
        int keitai;
        bool seeded;
    } const cases[] = {{3, 1, true}, {12, 1, true}, {13, 1, false}, {3, 2, false}, {3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period << " pay form " << c.keitai);
        // Each case starts from an empty state, so stamps and slots from the previous case do not
        // carry over.
        state = TPayrollState{};
        state.SessionInfo.Period = c.period;
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 165.75;
        Fill(2);
        // A value left in the free slot's SikyuTable record shows that storing a new employee does
        // not clear the slot's other tables.
        state.SikyuTable[3].Amount[0] = 5; // nothing else of the slot is touched
        TMemberRecord m = Member(QStringLiteral("新人"));
        m.Keitai = c.keitai;
        ASSERT_EQ(Add(m), 3);
        // Seeding writes ScheduledDays to Value[1] and ScheduledHours to Value[7]; Value[0] stays
        // zero either way.
        EXPECT_EQ(state.KintaiTable[3].Value[1], c.seeded ? 21.0 : 0.0);
        EXPECT_EQ(state.KintaiTable[3].Value[7], c.seeded ? 165.75 : 0.0);
        EXPECT_EQ(state.KintaiTable[3].Value[0], 0.0);
        EXPECT_EQ(state.SikyuTable[3].Amount[0], 5);
    }
}

// With 80 slots used, FirstFreeSlot reports 0, Add returns 0 and MemberTable stays byte-identical.
TEST_F(RegisterTest, FullRegisterStoresNothing) {
    Fill(80);
    const auto before = state.MemberTable;
    EXPECT_EQ(FirstFreeSlot(state), 0);
    EXPECT_EQ(Add(Member(QStringLiteral("81人目"))), 0);
    EXPECT_EQ(std::memcmp(state.MemberTable.Bytes(), before.Bytes(), before.ByteSize()), 0);
}

// A stored employee reaches the year file at the offsets every reader of the file uses.
TEST_F(RegisterTest, StoredEmployeeLandsAtItsYearFileOffsets) {
    // Scheduled values that the seeded attendance record of the new slot carries into the file.
    state.PeriodHeader.ScheduledDays = 20;
    state.PeriodHeader.ScheduledHours = 160.5;
    // This first employee takes slot 1 and stamp 093005, so the checked employee lands in slot 2
    // with 093006.
    Add(Member(QStringLiteral("先頭")));
    TMemberRecord m = Member(QStringLiteral("山田太郎"), QStringLiteral("総務"));
    m.Kubun = 1;
    m.KubunText.Assign(QStringLiteral("役員"));
    m.Chingin1 = 250000;
    m.NenKikin = 1;
    m.Kakekin = 1234;
    m.Genkin = 1;
    m.Kyu = 22;
    m.Syugyo = 1;
    m.MyNo = 123456789012;
    ASSERT_EQ(Add(m), 2);

    const QString path = YearFileName(state.DataFolder, state.SessionInfo.EraName, state.SessionInfo.EraYear);
    // A fresh year file is created before SavePeriod writes the current period into it; the size
    // check shows saving keeps the file at kYearFileSize.
    CreateYearFile(path);
    const int period = state.SessionInfo.Period;
    SavePeriod(path, period, state);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), kYearFileSize);

    // Offsets are recomputed here from fixed sizes, not taken from the code under test. For period
    // 3 the block starts at 128 + 2 × 80104 = 160336, and slot 2's register record at 160336 +
    // 1384 + 500 = 162220.
    const qsizetype block = 128 + (period - 1) * 80104;
    const qsizetype rec = block + 1384 + (2 - 1) * 500;
    auto at = [&](qsizetype offset, qsizetype n) { return bytes.mid(offset, n); };
    // Reads n bytes as little-endian by folding from the highest byte down to the lowest.
    auto le = [&](qsizetype offset, int n) {
        uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i) {
            v = (v << 8) | static_cast<uint8_t>(bytes[offset + i]);
        }
        return v;
    };
    // memcpy avoids an unaligned read; the double is taken in the host's byte order.
    auto dbl = [&](qsizetype offset) {
        double d;
        std::memcpy(&d, bytes.constData() + offset, 8);
        return d;
    };
    const std::string name = Sjis(QStringLiteral("山田太郎")).Bytes();
    // Text fields are a length byte followed by Shift JIS bytes: the four kanji of the name give a
    // length of 8.
    EXPECT_EQ(le(rec + 0, 1), name.size());
    EXPECT_EQ(at(rec + 1, 8).toStdString(), name);
    EXPECT_EQ(le(rec + 21, 1), 4u);
    EXPECT_EQ(at(rec + 22, 4).toStdString(), Sjis(QStringLiteral("総務")).Bytes());
    // The stamp is stored the same way: a length byte, then the 13 characters 250131_093006.
    EXPECT_EQ(at(rec + 42, 14), QByteArray("\x0d"
                                           "250131_093006"));
    EXPECT_EQ(le(rec + 60, 4), 1u);
    EXPECT_EQ(le(rec + 64, 4), 1u);
    EXPECT_EQ(le(rec + 80, 4), 250000u);
    EXPECT_EQ(le(rec + 108, 4), 2u);
    EXPECT_EQ(le(rec + 196, 1), 1u);
    EXPECT_EQ(le(rec + 200, 4), 1234u);
    EXPECT_EQ(le(rec + 244, 1), 1u);
    EXPECT_EQ(le(rec + 245, 1), 4u);
    EXPECT_EQ(at(rec + 246, 4).toStdString(), Sjis(QStringLiteral("役員")).Bytes());
    EXPECT_EQ(le(rec + 258, 2), 22u);
    EXPECT_EQ(le(rec + 260, 1), 1u);
    // MyNo is an 8-byte integer at offset 264, the same offset the template test checks is blank.
    EXPECT_EQ(le(rec + 264, 8), 123456789012u);
    // Attendance records sit 41384 bytes into the block at 200 bytes each, so slot 2's record
    // starts at block + 41584.
    const qsizetype kintai = block + 41384 + (2 - 1) * 200;
    EXPECT_EQ(dbl(kintai + 8 * 1), 20.0);
    EXPECT_EQ(dbl(kintai + 8 * 7), 160.5);
    // Slot 3 is free: all four of its records are zero in the file.
    EXPECT_TRUE(AllZero(bytes.constData() + block + 1384 + 2 * 500, 500));
    EXPECT_TRUE(AllZero(bytes.constData() + block + 41384 + 2 * 200, 200));
}

// ---- deleting ----

TEST_F(RegisterTest, DeletingShiftsAllFourTables) {
    // Cases cover a middle slot, the last used slot, and the first and last slots of a full
    // register.
    struct Case {
        int used;
        int deleted;
    } const cases[] = {{5, 3}, {5, 5}, {80, 1}, {80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deleted << " of " << c.used);
        state = TPayrollState{};
        Fill(c.used);
        // Snapshot of the tables before deletion, used for the slot-by-slot comparison.
        const TPeriodImages before = state;
        DeleteMember(state, c.deleted);
        for (int slot = 1; slot <= kMaxMembers; ++slot) {
            // Slots below the deleted one keep their records; from it on, each slot holds the one
            // after it. So deleting 3 of 5 moves old 4 to 3, old 5 to 4, and the empty old 6 to 5.
            const int from = slot < c.deleted ? slot : slot + 1;
            // Only slot 80 has no successor; it must come out all zero in every table, even when
            // the register was full.
            if (from > kMaxMembers) {
                EXPECT_TRUE(AllZero(&state.MemberTable[slot], sizeof(TMemberRecord)));
                EXPECT_TRUE(AllZero(&state.KintaiTable[slot], sizeof(TKintaiRecord)));
                EXPECT_TRUE(AllZero(&state.SikyuTable[slot], sizeof(TSikyuRecord)));
                EXPECT_TRUE(AllZero(&state.KoujoTable[slot], sizeof(TKoujoRecord)));
                continue;
            }
            // The byte counts are the record sizes of the four tables.
            EXPECT_EQ(std::memcmp(&state.MemberTable[slot], &before.MemberTable[from], 500), 0) << slot;
            EXPECT_EQ(std::memcmp(&state.KintaiTable[slot], &before.KintaiTable[from], 200), 0) << slot;
            EXPECT_EQ(std::memcmp(&state.SikyuTable[slot], &before.SikyuTable[from], 148), 0) << slot;
            EXPECT_EQ(std::memcmp(&state.KoujoTable[slot], &before.KoujoTable[from], 136), 0) << slot;
        }
        // One employee fewer: with 5 used, slots 1 to 4 remain and slot 5 is the first free one.
        EXPECT_EQ(FirstFreeSlot(state), c.used);
    }
}

// A department, when present, comes before the name with two spaces between; a department of only
// spaces counts as none.
TEST(DeleteConfirmation, NamesTheDepartmentOnlyWhenThereIsOne) {
    const QString head = QStringLiteral("下記社員の登録情報を削除しますか？\n\n");
    EXPECT_EQ(DeleteConfirmationText(Member(QStringLiteral("山田"), QStringLiteral("総務"))),
              head + QStringLiteral("【 総務  山田 】"));
    EXPECT_EQ(DeleteConfirmationText(Member(QStringLiteral("山田"))), head + QStringLiteral("【 山田 】"));
    EXPECT_EQ(DeleteConfirmationText(Member(QStringLiteral("山田"), QStringLiteral("  "))),
              head + QStringLiteral("【 山田 】"));
}

// A Yes to the single confirmation deletes slot 2 and appends one log line stamped with the clock
// to the minute.
TEST_F(RegisterTest, DeleteCommandConfirmsDeletesAndLogs) {
    Fill(3);
    state.MemberTable[2].Busyo.Assign(QStringLiteral("総務"));
    Clock::SetFixed(QDateTime(QDate(2025, 2, 3), QTime(14, 7, 0)));
    MessageHook::QueueAnswer(mrYes);
    EXPECT_EQ(DeleteMemberCommand(state, 2), TMemberDeleteResult::Deleted);

    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    const ShownMessage& shown = MessageHook::Shown()[0];
    EXPECT_EQ(shown.kind, MsgKind::Confirmation);
    EXPECT_EQ(shown.buttons, mbYesNo);
    EXPECT_EQ(shown.text, QStringLiteral("下記社員の登録情報を削除しますか？\n\n【 総務  社員2 】"));
    // Slot 2 now holds what was in slot 3.
    EXPECT_EQ(state.MemberTable[2].Simei.ToUnicode(), QStringLiteral("社員3"));
    EXPECT_EQ(ReadSystemLog(state.DataFolder),
              QStringList{QStringLiteral("2025/02/03 14:07  従業員情報の削除")});
}

// Slot 0 means no row is selected: an error box answered with OK, then NotSelected. A No to the
// confirmation returns Declined, leaves the tables alone and writes no log.
TEST_F(RegisterTest, DeleteCommandStopsWithoutYes) {
    Fill(3);
    const TPeriodImages before = state;
    // Compares only MemberTable and KintaiTable against the snapshot.
    auto unchanged = [&] {
        return std::memcmp(state.MemberTable.Bytes(), before.MemberTable.Bytes(),
                           before.MemberTable.ByteSize()) == 0 &&
               std::memcmp(state.KintaiTable.Bytes(), before.KintaiTable.Bytes(),
                           before.KintaiTable.ByteSize()) == 0;
    };

    MessageHook::QueueAnswer(mrOk);
    EXPECT_EQ(DeleteMemberCommand(state, 0), TMemberDeleteResult::NotSelected);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("データが未選択です。")});
    EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Error);
    MessageHook::ClearShown();

    MessageHook::QueueAnswer(mrNo);
    EXPECT_EQ(DeleteMemberCommand(state, 2), TMemberDeleteResult::Declined);
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(ReadSystemLog(state.DataFolder).isEmpty());
}

TEST_F(RegisterTest, DeleteCommandWarnsWhileWithholdingDataExists) {
    state.SessionInfo.EraName = QStringLiteral("平成");
    state.SessionInfo.EraYear = 28;
    // A withholding file whose name is built from the session's EraName and EraYear makes the
    // command warn before it confirms.
    QFile withholding(state.DataFolder + QStringLiteral("源泉徴収(平成28年).dat"));
    ASSERT_TRUE(withholding.open(QIODevice::WriteOnly));
    withholding.close();
    Fill(3);
    const QString warning = QStringLiteral(
        "今年の源泉徴収データが作成されているため、\n社員削除を行うと源泉徴収データにずれが生じます。\n"
        "（社員削除ではなく、退職に設定する事を推奨）\n\nこのまま社員削除を続行しますか？");

    MessageHook::QueueAnswer(mrNo);
    // A No to the warning stops before the confirmation appears, so only the warning text was
    // shown and slot 1 is untouched.
    EXPECT_EQ(DeleteMemberCommand(state, 1), TMemberDeleteResult::WithholdingRefused);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{warning});
    EXPECT_EQ(MessageHook::Shown().back().kind, MsgKind::Warning);
    EXPECT_EQ(state.MemberTable[1].Simei.ToUnicode(), QStringLiteral("社員1"));

    MessageHook::ClearShown();
    // Two answers are queued: Yes to the warning, then Yes to the confirmation.
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrYes);
    EXPECT_EQ(DeleteMemberCommand(state, 1), TMemberDeleteResult::Deleted);
    EXPECT_EQ(MessageHook::ShownTexts().size(), 2);
    EXPECT_EQ(state.MemberTable[1].Simei.ToUnicode(), QStringLiteral("社員2"));
}

// ---- adding and changing ----

TEST_F(RegisterTest, NewEmployeeWarningWhenTheNextMonthIsSaved) {
    // A warning appears only when the month right after the current period is marked saved.
    // Periods 10 and 1 warn for 11 and 2, period 10 ignores 12, and periods 12 and 13 do not warn
    // for 13 and 14.
    struct Case {
        int period;
        int saved;
        bool warned;
    } const cases[] = {{10, 11, true}, {1, 2, true}, {10, 12, false}, {12, 13, false}, {13, 14, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.period);
        MessageHook::ClearShown();
        // Saved marks are reset each case so one case's mark cannot trigger the next.
        state.YearHeader = {};
        state.SessionInfo.Period = c.period;
        state.YearHeader.Saved(c.saved) = 1;
        if (c.warned) {
            // An answer is queued only when a box is expected.
            MessageHook::QueueAnswer(mrOk);
        }
        WarnIfNextMonthSaved(state);
        EXPECT_EQ(MessageHook::ShownTexts(),
                  c.warned ? QStringList{QStringLiteral("現在入力中の月の翌月データが存在します。\n"
                                                        "この状態で追加した社員は翌月に引き継がれません。")}
                           : QStringList{});
    }
}

TEST_F(RegisterTest, RegisterEventsAreLogged) {
    // Each log line carries the clock to the minute and the text chosen by the log kind.
    WriteMemberLog(state, kLogMemberRegistered);
    WriteMemberLog(state, kLogMemberUpdated);
    EXPECT_EQ(ReadSystemLog(state.DataFolder),
              (QStringList{QStringLiteral("2025/01/31 09:30  従業員情報の登録"),
                           QStringLiteral("2025/01/31 09:30  従業員情報の更新")}));

    // A log that cannot be written is reported, not thrown at the window.
    state.DataFolder = dir.filePath(QStringLiteral("missing/"));
    // The unwritable log shows one error box, which needs an answer queued.
    MessageHook::QueueAnswer(mrOk);
    WriteMemberLog(state, kLogMemberUpdated);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
}

// ---- template ----

TEST_F(RegisterTest, NewEmployeeWithoutTemplate) {
    TMemberRecord m;
    // A nonzero pattern, so any byte InitNewMember fails to set would show up in the comparison.
    std::memset(&m, 0xAB, sizeof m);
    InitNewMember(state, m);
    // Without a template file the record is all zero apart from the three defaults.
    TMemberRecord expected{};
    expected.Kubun = 2;
    expected.Keitai = 1;
    expected.SikUnit = 2;
    EXPECT_EQ(std::memcmp(&m, &expected, sizeof m), 0);
}

// SaveTemplate writes one 500-byte record readable only by its owner, with Simei, Stamp and MyNo
// blank. InitNewMember then restores the other fields, but Kyu still comes back as zero.
TEST_F(RegisterTest, TemplateRoundTripWithoutNameGradeStampOrIndividualNumber) {
    TMemberRecord form = Member(QStringLiteral("山田"), QStringLiteral("総務"));
    // The form carries a stamp so the test shows that it is dropped from the file.
    ApplyNewMemberStamp(state, form);
    form.Simei.Assign(QStringLiteral("山田"));
    form.Busyo.Assign(QStringLiteral("総務"));
    form.Kubun = 1;
    form.KubunText.Assign(QStringLiteral("役員"));
    form.Keitai = 1;
    form.Chingin1 = 300000;
    form.Kenkou = 1;
    form.Kyu = 30;
    form.MyNo = 123456789012;
    ASSERT_TRUE(SaveTemplate(state, form));

    const QString path = MemberTemplatePath(state.DataFolder);
    EXPECT_EQ(path, state.DataFolder + QStringLiteral("社員情報.dat"));
    EXPECT_EQ(QFile(path).size(), 500);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other permission bits may be set.
    EXPECT_FALSE(QFile::permissions(path) & others);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.mid(264, 8), QByteArray(8, '\0')) << "no individual number in the file";
    // The length bytes of the name at 0 and of the stamp at 42 are zero, so both are empty in the
    // file.
    EXPECT_EQ(bytes[0], '\0');
    EXPECT_EQ(bytes[42], '\0');

    TMemberRecord fresh;
    InitNewMember(state, fresh);
    EXPECT_TRUE(fresh.Simei.Empty());
    EXPECT_TRUE(fresh.Stamp.Empty());
    EXPECT_EQ(fresh.Kyu, 0);
    EXPECT_EQ(fresh.MyNo, 0);
    EXPECT_EQ(fresh.Busyo.ToUnicode(), QStringLiteral("総務"));
    EXPECT_EQ(fresh.Kubun, 1);
    EXPECT_EQ(fresh.KubunText.ToUnicode(), QStringLiteral("役員"));
    EXPECT_EQ(fresh.Chingin1, 300000);
    EXPECT_EQ(fresh.Kenkou, 1);
    // A successful save and load show no message box.
    EXPECT_TRUE(MessageHook::Shown().empty());
}

// A template written by an earlier version may hold an individual number; it never reaches a new employee.
TEST_F(RegisterTest, TemplateWithIndividualNumberLoadsWithoutIt) {
    TMemberRecord old = Member(QString(), QStringLiteral("営業"));
    old.MyNo = 987654321098;
    QFile file(MemberTemplatePath(state.DataFolder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes the record's bytes directly, bypassing SaveTemplate, so MyNo is present in the file.
    file.write(reinterpret_cast<const char*>(&old), sizeof old);
    file.close();

    TMemberRecord fresh;
    InitNewMember(state, fresh);
    EXPECT_EQ(fresh.MyNo, 0);
    EXPECT_EQ(fresh.Busyo.ToUnicode(), QStringLiteral("営業"));
}

// Clearing deletes the file, a second clear still succeeds, and the next new employee starts
// without the old department.
TEST_F(RegisterTest, ClearingTheTemplate) {
    ASSERT_TRUE(SaveTemplate(state, Member(QString(), QStringLiteral("総務"))));
    EXPECT_TRUE(ClearTemplate(state));
    EXPECT_FALSE(QFile::exists(MemberTemplatePath(state.DataFolder)));
    EXPECT_TRUE(ClearTemplate(state)) << "a missing template is no error";

    TMemberRecord fresh;
    InitNewMember(state, fresh);
    EXPECT_TRUE(fresh.Busyo.Empty());
    EXPECT_TRUE(MessageHook::Shown().empty());
}

TEST_F(RegisterTest, TemplateFailuresAreReported) {
    // A template cut short: reported, and the new employee starts blank.
    QFile file(MemberTemplatePath(state.DataFolder));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three bytes, far shorter than a 500-byte record.
    file.write("\x04\x82\xa0", 3);
    file.close();
    MessageHook::QueueAnswer(mrOk);
    TMemberRecord fresh;
    InitNewMember(state, fresh);
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown()[0].kind, MsgKind::Error);
    // The fallback is the blank-record defaults, with Kubun 2.
    EXPECT_EQ(fresh.Kubun, 2);
    EXPECT_TRUE(fresh.Simei.Empty());

    // A data folder that is gone.
    MessageHook::ClearShown();
    state.DataFolder = dir.filePath(QStringLiteral("missing/"));
    MessageHook::QueueAnswer(mrOk);
    // Saving into a missing folder fails with one message box.
    EXPECT_FALSE(SaveTemplate(state, Member(QString())));
    EXPECT_EQ(MessageHook::Shown().size(), 1u);
}

TEST_F(RegisterTest, AFullDiskKeepsTheOldTemplateAndTellsTheUser) {
    ASSERT_TRUE(SaveTemplate(state, Member(QString(), QStringLiteral("総務"))));
    const QString path = MemberTemplatePath(state.DataFolder);
    const QByteArray before = ReadFile(path);
    {
        // FailingDisk lives only inside these braces, so the reads after them use the real disk.
        FailingDisk disk;
        disk.FullAfter(100);
        MessageHook::QueueAnswer(mrOk);
        EXPECT_FALSE(SaveTemplate(state, Member(QString(), QStringLiteral("営業"))));
    }
    // The message is the template path, a newline, then the system text for ENOSPC.
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{path + "\n" + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    // The file at the path keeps its earlier bytes after the failed save.
    EXPECT_EQ(ReadFile(path), before);
}

// ---- small routines ----

TEST(MyNumber, TwelveDigitsInSixtyFourBits) {
    // Each pair converts both ways: empty text is 0 and 0 prints as empty, and digits keep their
    // leading zeros to twelve places, so 123456789 prints as 000123456789.
    const std::pair<QString, int64_t> cases[] = {
        {QString(), 0},
        {QStringLiteral("000123456789"), 123456789},
        {QStringLiteral("000012345678"), 12345678},
        {QStringLiteral("123456789012"), 123456789012},
        {QStringLiteral("999999999999"), 999999999999},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(StrToMyNumber(text), value) << text.toStdString();
        EXPECT_EQ(MyNumberText(value), text);
    }
}

// Kubun 5 with nothing stored yields a listed name; Kubun -1 and 0 return whatever text is stored,
// empty included.
TEST(MemberKubunText, ListedCategoryOrStoredText) {
    TPayrollState state;
    struct Case {
        int kubun;
        const char16_t* stored;
        const char16_t* shown;
    } const cases[] = {
        {1, u"役員", u"役員"}, {5, u"", u"アルバイト"}, {-1, u"嘱託", u"嘱託"},
        {0, u"", u""},         {0, u"顧問", u"顧問"},
    };
    for (const Case& c : cases) {
        state.MemberTable[1].Kubun = c.kubun;
        state.MemberTable[1].KubunText.Assign(QString::fromUtf16(c.stored));
        EXPECT_EQ(GetMemberKubunText(state, 1), Sjis(QString::fromUtf16(c.shown))) << c.kubun;
    }
}

} // namespace

} // namespace payroll
