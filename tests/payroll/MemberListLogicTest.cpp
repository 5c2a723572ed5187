/*
 * Tests the pure functions behind the member list: how one employee becomes a fixed-width list
 * line and how the slot and name are read back from it, the slot order for each sort key, and
 * which buttons are enabled. A fixture writes employees into consecutive slots of a bare
 * TPayrollState, and each test checks the functions' results directly. Widths and positions are
 * compared as Sjis bytes rather than as characters, because the layout is measured in bytes.
 */
#include "payroll/register/MemberListLogic.h"

#include "support/QStringPrinter.h"

#include <climits>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// Each test starts with an empty state, and Add fills slots 1, 2, 3 and so on, in the order it is
// called.
class MemberListLogicTest : public testing::Test {
protected:
    // The next free slot gets an employee.
    TMemberRecord& Add(const QString& name, int32_t kubun = 2, int32_t keitai = 1, uint8_t syugyo = 0,
                       const QString& kubunText = {}) {
        // The count is raised before it is used, so slot 0 is never written and the first Add
        // fills slot 1.
        ++count;
        TMemberRecord& m = state.MemberTable[count];
        m.Simei.Assign(name);
        // Each record gets a distinct stamp made from its slot; the third Add, for example, stamps
        // "250101_000003".
        m.Stamp.Assign(Sjis(QStringLiteral("250101_%1").arg(count, 6, 10, QChar(u'0'))));
        m.Kubun = kubun;
        m.KubunText.Assign(kubunText);
        m.Keitai = keitai;
        m.Syugyo = syugyo;
        return m;
    }

    // The slot numbers in the order the list shows them under the given sort key.
    std::vector<int> Order(int key) const { return MemberListOrder(state, key); }

    TPayrollState state;
    int count = 0;
};

} // namespace

// Six fillers come first so that the checked employee sits in slot 7 and its line starts with " 07
// ".
TEST_F(MemberListLogicTest, LineLayoutCountsBytesAndIsReadBack) {
    for (int k = 1; k < 7; ++k) {
        Add(QStringLiteral("前%1").arg(k));
    }
    Add(QStringLiteral("山田太郎"), 2, 1, 0);
    const QString line = MemberListLine(state, 7);
    // The name pads to 16 bytes (8 bytes of name and 8 blanks), the category to 12, the pay form
    // to 8 and the status to 6.
    const std::string expected = std::string(" 07  ") + Sjis(QStringLiteral("山田太郎")).Bytes() +
                                 std::string(8, ' ') + "  " + Sjis(QStringLiteral("一般社員")).Bytes() +
                                 "    " + Sjis(QStringLiteral("月給")).Bytes() + "    " +
                                 Sjis(QStringLiteral("在職")).Bytes() + "  ";
    EXPECT_EQ(Sjis(line).Bytes(), expected);
    EXPECT_EQ(SlotOfListLine(line), 7);
    EXPECT_EQ(NameOfListLine(line), QStringLiteral("山田太郎"));

    // A name of 16 bytes fills characters 6-21 exactly; the category follows after two blanks.
    Add(QStringLiteral("長谷川五郎左衛門"), 4, 3, 2);
    const QString full = MemberListLine(state, 8);
    EXPECT_EQ(Sjis(full).Mid(21, 2).Bytes(), "  ");
    // The three fields after the name total 26 bytes: katakana category 6+6, pay form 6+2, status
    // 4+2.
    EXPECT_EQ(Sjis(full).Mid(23).ToUnicode(), QStringLiteral("パート      時間給  退職  "));
    EXPECT_EQ(NameOfListLine(full), QStringLiteral("長谷川五郎左衛門"));

    // A typed category shows its text; values of no item show nothing rather than failing.
    TMemberRecord& odd = Add(QStringLiteral("嘱託者"), -1, 0, 7, QStringLiteral("嘱託"));
    // Zero, one past the items and both int32 extremes must all give blanks, so the lookup cannot
    // simply index a table with the value.
    for (int32_t keitai : {9, 0, INT32_MIN, INT32_MAX}) {
        odd.Keitai = keitai;
        // The 26 bytes are 4 of typed category and 22 blanks, because the pay form and status
        // fields are both empty.
        EXPECT_EQ(Sjis(MemberListLine(state, 9)).Mid(23).ToUnicode(),
                  QStringLiteral("嘱託") + QString(22, u' '))
            << keitai;
    }
}

// Only two ASCII digits at characters 1 and 2 that make a number from 1 to 80 count; anything else
// gives 0, meaning no slot.
TEST_F(MemberListLogicTest, ReadingALineTakesTheSlotOnlyFromItsPlace) {
    const struct {
        QString line;
        int slot;
    } cases[] = {
        {QStringLiteral(" 01  A"), 1},   {QStringLiteral(" 80  A"), 80},
        {QStringLiteral(" 81  A"), 0},   {QStringLiteral(" 00  A"), 0},
        {QStringLiteral(" 1   A"), 0},   {QStringLiteral("07"), 0},
        {QStringLiteral(" ０７  A"), 0}, {QString(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SlotOfListLine(c.line), c.slot) << c.line.toStdString();
    }
}

TEST_F(MemberListLogicTest, LongNamesKeepTheirSlotsWhenSortedByName) {
    // Names of 20 bytes (the record's capacity) leave no room for the slot behind the padded name.
    Add(QStringLiteral("ABCDEFGHIJKLMNOPQRS9"));
    // Slots 1 and 2 agree in their first 16 bytes, so the order 2 before 1 shows that sorting uses
    // the whole stored name, not the 16 bytes shown.
    Add(QStringLiteral("ABCDEFGHIJKLMNOPQRS1"));
    Add(QStringLiteral("あいうえおかきくけこ"));
    Add(QStringLiteral("AB"));
    EXPECT_EQ(Order(mlkName), (std::vector<int>{4, 2, 1, 3}));
    const QString line = MemberListLine(state, 1);
    EXPECT_EQ(SlotOfListLine(line), 1);
    // The line shows only 16 of the 20 bytes, yet the slot read from the same line is still right.
    EXPECT_EQ(NameOfListLine(line), QStringLiteral("ABCDEFGHIJKLMNOP"));
}

TEST_F(MemberListLogicTest, NamesSortWithoutRegardToCaseAndLeaveDoubleByteCharactersAlone) {
    Add(QStringLiteral("beta"));
    Add(QStringLiteral("Alpha"));
    Add(QStringLiteral("ヂ")); // 83 61: its trail byte is the letter a
    Add(QStringLiteral("ア")); // 83 41: its trail byte is the letter A
    Add(QStringLiteral("alpha"));
    Add(QStringLiteral("Al"));
    // Alpha and alpha tie when case is ignored and keep slot order (2 before 5), while slot 4
    // comes before slot 3, so their trail bytes are not case-folded.
    EXPECT_EQ(Order(mlkName), (std::vector<int>{6, 2, 5, 1, 4, 3}));
}

TEST_F(MemberListLogicTest, SortKeysGroupAndOrderTheSlots) {
    Add(QStringLiteral("一"), 5, 3, 2);                            // 1 アルバイト
    Add(QStringLiteral("二"), -1, 1, 0, QStringLiteral("嘱託"));   // 2 typed
    Add(QStringLiteral("三"), 1, 2, 1);                            // 3 役員
    Add(QStringLiteral("四"), 0, 1, 0);                            // 4 blank
    Add(QStringLiteral("五"), 2, 2, 0);                            // 5 一般社員
    Add(QStringLiteral("六"), -1, 3, 1, QStringLiteral("研修生")); // 6 typed
    Add(QStringLiteral("七"), 4, 1, 0);                            // 7 パート
    Add(QStringLiteral("八"), 3, 1, 2);                            // 8 臨時社員
    Add(QStringLiteral("九"), 2, 1, 0);                            // 9 一般社員

    EXPECT_EQ(Order(mlkSlot), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Blank, the five listed categories in their order, then typed ones by their text.
    const std::vector<int> byKubun = Order(mlkKubun);
    // Blank first, then kubun 1 to 5, then the typed ones by byte order of their text; ties such
    // as 5 and 9 stay in slot order.
    EXPECT_EQ(byKubun, (std::vector<int>{4, 3, 5, 9, 8, 7, 1, 6, 2})) << "研修生 (8C A4) before 嘱託 (8F FA)";
    EXPECT_EQ(Order(mlkKeitai), (std::vector<int>{2, 4, 7, 8, 9, 3, 5, 1, 6}));
    EXPECT_EQ(Order(mlkSyugyo), (std::vector<int>{2, 4, 5, 7, 9, 3, 6, 1, 8}));
    // An unknown key falls back to slot order.
    EXPECT_EQ(Order(0), Order(mlkSlot));

    // A pay form or status of no item still lists the employee, after the others.
    state.MemberTable[5].Keitai = 0;
    state.MemberTable[3].Syugyo = 9;
    // Once slot 5's pay form is out of range, it moves to the end of the list instead of being
    // dropped.
    EXPECT_EQ(Order(mlkKeitai), (std::vector<int>{2, 4, 7, 8, 9, 3, 1, 6, 5}));
    EXPECT_EQ(Order(mlkSyugyo), (std::vector<int>{2, 4, 5, 7, 9, 6, 1, 8, 3}));
}

// New needs fewer than 80 employees and a period of 12 or less; Modify and Delete need an employee
// and the same periods; Print also works in period 13 but not in 15.
TEST_F(MemberListLogicTest, ButtonStatesFollowTheCountAndThePeriod) {
    const struct {
        int employees;
        int period;
        TMemberListButtons expected;
    } cases[] = {
        {0, 4, {true, false, false, false}},   {1, 4, {true, true, true, true}},
        {80, 12, {false, true, true, true}},   {3, 13, {false, false, false, true}},
        {0, 15, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        // Each case starts again from an empty state and count, so its employees fill slots 1
        // onward.
        state = TPayrollState{};
        count = 0;
        state.SessionInfo.Period = c.period;
        for (int k = 0; k < c.employees; ++k) {
            Add(QStringLiteral("社員"));
        }
        EXPECT_EQ(MemberCount(state), c.employees);
        const TMemberListButtons b = MemberListButtonStates(state);
        EXPECT_EQ(b.NewEnter, c.expected.NewEnter) << c.employees << " in " << c.period;
        EXPECT_EQ(b.Modify, c.expected.Modify) << c.employees << " in " << c.period;
        EXPECT_EQ(b.Delete, c.expected.Delete) << c.employees << " in " << c.period;
        EXPECT_EQ(b.Print, c.expected.Print) << c.employees << " in " << c.period;
    }
}

} // namespace payroll
