/*
 * Tests how the payroll item tables are loaded from and written to the settings INI file, and how
 * each table becomes per-pay-form layouts, for salary and for bonus. `LoadItemSettings` fills the
 * attendance, payment, deduction and other tables. When its last argument is true it also builds
 * the layouts; when false the layouts stay empty. `BuildLayout` turns one table into one row of
 * names per pay form, and `WriteItemSettings` stores the tables with users' names turned back into
 * placeholders. `MoveItem` and `SetDefaultItems` prepare tables for the round-trip checks, which
 * reload into state that was reset beforehand.
 */
#include "payroll/settings/ItemSettings.h"

#include "SettingsFixture.h"

#include <algorithm>

namespace payroll {

namespace {

// Adds nothing to the fixture; each test gets `state` and the INI helpers `WriteIni` and `Ini`
// from `SettingsFixture`.
class ItemSettingsTest : public SettingsFixture {};

// Reduces a table to its item names in row order, so a comparison ignores the `Used` flags.
template <std::size_t Rows>
std::vector<QString> Names(const std::array<TEditItems, Rows>& items) {
    std::vector<QString> names;
    for (const TEditItems& item : items) {
        names.push_back(item.ItemName);
    }
    return names;
}

// Lets a default-name array compare against a table's names with `EXPECT_EQ`, since both sides
// become the same vector type.
template <std::size_t Rows>
std::vector<QString> Names(const std::array<QString, Rows>& defaults) {
    return std::vector<QString>(defaults.begin(), defaults.end());
}

TEST_F(ItemSettingsTest, FreshSettingsFileGivesTheBuiltInTablesAndLayouts) {
    // Passing true makes the load build the layouts as well; the read-only test shows they stay
    // empty with false.
    LoadItemSettings(state, TItemKind::Salary, true);
    EXPECT_EQ(Names(state.KintaiItems), Names(DefaultKintaiItems));
    EXPECT_EQ(Names(state.SikyuItems), Names(DefaultSikyuItems));
    EXPECT_EQ(Names(state.KoujoItems), Names(DefaultKoujoItems));
    EXPECT_EQ(Names(state.SonotaItems), Names(DefaultSonotaItems));

    // Layouts are indexed by pay form starting at 1. A row holds the item's name where that form
    // uses the item and "F" where it does not.
    const std::array<QString, kKintaiRows>& monthly = state.KintaiLayout[1];
    EXPECT_EQ(std::vector<QString>(monthly.begin(), monthly.begin() + 7),
              (std::vector<QString>{"F所定労働日数", "V出勤日数", "V有休日数", "V欠勤日数", "F",
                                    "V特別休暇日数", "F所定労働時間"}));
    // Collects the attendance rows that pay form 3 uses, i.e. every row not marked with the bare
    // "F".
    std::vector<int> hourlyRows;
    for (int i = 0; i < kKintaiRows; ++i) {
        if (state.KintaiLayout[3][i] != QStringLiteral("F")) {
            hourlyRows.push_back(i);
        }
    }
    EXPECT_EQ(hourlyRows, (std::vector<int>{1, 2, 5, 7, 15}));
    EXPECT_EQ(state.SikyuLayout[2][6], QStringLiteral("F")); // overtime pay: monthly pay only
    EXPECT_EQ(state.SikyuLayout[1][6], QStringLiteral("F普通残業手当"));
    EXPECT_EQ(state.SikyuLayout[3][13], QStringLiteral("F"));
    EXPECT_EQ(state.SikyuLayout[2][13], QStringLiteral("F遅刻早退控除"));
    EXPECT_EQ(state.KoujoLayout[3][9], QStringLiteral("F住民税"));

    // Loading bonus settings replaces the payment, deduction and other tables but leaves the
    // attendance table as it was.
    LoadItemSettings(state, TItemKind::Bonus, true);
    EXPECT_EQ(Names(state.SikyuItems), Names(DefaultBonusSikyuItems));
    EXPECT_EQ(state.KoujoItems[9].ItemName, QStringLiteral("F"));
    EXPECT_EQ(state.KintaiItems[1].ItemName, QStringLiteral("V出勤日数")); // left as the salary load made it
    // The loop runs to `kPayFormCount` inclusive because layout index 0 is not a pay form. Every
    // bonus attendance layout is all "F".
    for (int f = 1; f <= kPayFormCount; ++f) {
        EXPECT_TRUE(std::all_of(state.KintaiLayout[f].begin(), state.KintaiLayout[f].end(),
                                [](const QString& name) { return name == QStringLiteral("F"); }));
    }
    EXPECT_EQ(state.SikyuLayout[2][0], QStringLiteral("V賞与"));
    EXPECT_EQ(state.SikyuLayout[1][3], QStringLiteral("F"));
}

TEST_F(ItemSettingsTest, StoredSettingsAreReadAsTheyStand) {
    // Each character of a `KeitaiN` value marks one row for pay form N, and only '1' counts as
    // used. For example, `KyuyoKeitai2` `Koujo=1x1` gives rows 0 and 2 used, row 1 ('x') unused,
    // and rows past the string's end unused.
    WriteIni(QStringLiteral("[KyuyoItemName]\nKintai15=V勤怠項目\nSikyu03=F住宅手当\nSonota01=Vその他３\n"
                            "[KyuyoKeitai2]\nSikyu=111\nKoujo=1x1\n[KyuyoKeitai3]\nSonota=0000111\n"));
    LoadItemSettings(state, TItemKind::Salary, false);
    EXPECT_EQ(state.KintaiItems[15].ItemName, QStringLiteral("F"));
    EXPECT_EQ(state.SikyuItems[3].ItemName, QStringLiteral("F住宅手当"));
    EXPECT_EQ(state.SonotaItems[1].ItemName, QStringLiteral("Vその他３"));
    for (int i = 0; i < kSikyuRows; ++i) {
        // `[KyuyoKeitaiN]` is read into `Used[N]`, so section 2 lands in `Used[2]`. The three '1's
        // of `Sikyu=111` cover rows 0 to 2 only.
        EXPECT_EQ(state.SikyuItems[i].Used[2], i <= 2) << i;
    }
    EXPECT_TRUE(state.KoujoItems[0].Used[2]);
    EXPECT_FALSE(state.KoujoItems[1].Used[2]);
    EXPECT_TRUE(state.KoujoItems[2].Used[2]);
    EXPECT_FALSE(state.KoujoItems[3].Used[2]);
    EXPECT_TRUE(state.KoujoItems[3].Used[1]); // other pay forms keep their defaults
    EXPECT_FALSE(state.SonotaItems[2].Used[3]);
    // Nothing is built without apply.
    EXPECT_TRUE(state.SikyuLayout[1][0].isEmpty());
}

TEST_F(ItemSettingsTest, LayoutsTakeEachRowForThePayFormsThatUseIt) {
    // Three rows whose `Used` flags differ per pay form. Layout form f reads `Used[f-1]`: row 0 is
    // used only in form 2, and row 2 in forms 1 and 3.
    TItemTable<kSonotaRows> items = {{
        {QStringLiteral("V歩合"), {{false, true, false}}},
        {QStringLiteral("F"), {{true, true, true}}},
        {QStringLiteral("Vその他２"), {{true, false, true}}},
    }};
    const TItemLayout<kSonotaRows> layout = BuildLayout<kSonotaRows>(items);
    EXPECT_EQ(layout[1], (std::array<QString, 3>{"F", "F", "Vその他２"}));
    EXPECT_EQ(layout[2], (std::array<QString, 3>{"V歩合", "F", "F"}));
    EXPECT_EQ(layout[3], (std::array<QString, 3>{"F", "F", "Vその他２"}));

    // A user name is set for the option that row 2's placeholder refers to. The layout must still
    // show the placeholder, so the mapping to user names happens elsewhere.
    state.OptionRecord.Sonota2 = QStringLiteral("社宅費");
    state.SonotaItems = items;
    BuildLayouts(state, TItemKind::Salary);
    EXPECT_EQ(state.SonotaLayout[3][2], QStringLiteral("Vその他２")); // the placeholder, not the user's name
}

TEST_F(ItemSettingsTest, MovingARowShiftsTheRowsBetween) {
    struct Case {
        int from;
        int to;
        std::vector<int> order;
    };
    // Each case lists which old row ends up at positions 0 to 3. Moving 0 to 2 takes row 0 out and
    // shifts rows 1 and 2 up, giving {1, 2, 0, 3}. Moving 3 to 3 changes nothing.
    for (const Case& c : {Case{0, 2, {1, 2, 0, 3}}, Case{2, 0, {2, 0, 1, 3}}, Case{3, 3, {0, 1, 2, 3}}}) {
        // Encodes the pair as one number, e.g. from 2 to 0 traces as 20.
        SCOPED_TRACE(c.from * 10 + c.to);
        SetDefaultItems(state, TItemKind::Salary);
        const TItemTable<kSikyuRows> before = state.SikyuItems;
        MoveItem(state.SikyuItems, c.from, c.to);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            EXPECT_EQ(state.SikyuItems[i], before[c.order[i]]) << i;
        }
        // Rows beyond the moved range must be untouched.
        EXPECT_TRUE(std::equal(state.SikyuItems.begin() + 4, state.SikyuItems.end(), before.begin() + 4));
    }
}

TEST(MapCustomItemName, OnlyWholePlaceholderNamesTakeTheUsersName) {
    TOptionRecord options;
    options.FixTeate1 = QStringLiteral("住宅手当");
    options.VarKoujo3 = QStringLiteral("親睦会費");
    options.Sonota1 = QStringLiteral("社宅費");
    // A placeholder is replaced only when the whole label after the kind letter matches, and the
    // kind letter is kept.
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("F固定手当１")), QStringLiteral("F住宅手当"));
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("V変動控除３")), QStringLiteral("V親睦会費"));
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("Vその他１")), QStringLiteral("V社宅費"));
    // The placeholder for the first fixed allowance carries "F", so the same label with "V" is an
    // ordinary name and passes through.
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("V固定手当１")), QStringLiteral("V固定手当１"));
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("F住宅手当")), QStringLiteral("F住宅手当"));
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("F")), QStringLiteral("F"));
    // No user name is set for the second fixed allowance, so its placeholder stays as it is.
    EXPECT_EQ(MapCustomItemName(options, QStringLiteral("F固定手当２")), QStringLiteral("F固定手当２"));
}

// Writing maps the user's names back to placeholders; every item is named exactly once.
TEST_F(ItemSettingsTest, UsersNamesAreWrittenBackAsTheirPlaceholders) {
    struct Case {
        const char* what;
        // Each index is a position in `kOptionNames`, whose `Field` is a member pointer into
        // `TOptionRecord`.
        std::vector<std::pair<int, QString>> userNames; // index into kOptionNames
        std::vector<std::pair<int, QString>> rows;      // payment rows as loaded
        std::vector<std::pair<int, QString>> written;   // payment rows as written
    };
    const std::vector<Case> cases = {
        {"a stored user name", {{0, "住宅手当"}}, {{3, "F住宅手当"}}, {{3, "F固定手当１"}}},
        {"the placeholder keeps its own kind letter",
         {{1, "資格手当"}},
         {{4, "V資格手当"}},
         {{4, "F固定手当２"}}},
        {"a user name that is another item's placeholder label",
         {{0, "変動手当１"}, {3, "歩合手当"}},
         {},
         {{3, "F固定手当１"}, {14, "V変動手当１"}}},
        {"user names that are placeholder labels, crosswise",
         {{0, "固定手当２"}, {1, "固定手当１"}},
         {},
         {{3, "F固定手当１"}, {4, "F固定手当２"}}},
        {"a user name beside its own placeholder",
         {{0, "住宅手当"}},
         {{8, "F住宅手当"}},
         {{3, "F固定手当１"}, {8, "F住宅手当"}}},
        {"a deduction's user name in the payments",
         {{6, "互助会費"}},
         {{9, "F互助会費"}},
         {{9, "F互助会費"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no INI file and empty options, so earlier cases leave nothing
        // behind.
        QFile::remove(state.IniPath);
        state.OptionRecord = {};
        for (const auto& [k, name] : c.userNames) {
            // Sets the chosen user-name option through the member pointer from `kOptionNames`.
            state.OptionRecord.*kOptionNames[k].Field = name;
        }
        SetDefaultItems(state, TItemKind::Salary);
        for (const auto& [row, name] : c.rows) {
            state.SikyuItems[row].ItemName = name;
        }
        const TItemTable<kSikyuRows> loaded = state.SikyuItems;
        WriteItemSettings(state, TItemKind::Salary);
        EXPECT_EQ(state.SikyuItems, loaded); // the tables themselves are left as they are

        const IniFile ini = Ini();
        std::vector<QString> written;
        for (int i = 0; i < kSikyuRows; ++i) {
            // Keys are "Sikyu" plus a two-digit row. "?" marks a key that was not written at all.
            written.push_back(ini.ReadString("KyuyoItemName", QString::asprintf("Sikyu%.2d", i), "?"));
        }
        for (const auto& [row, name] : c.written) {
            EXPECT_EQ(written[row], name) << row;
        }
        // The first six placeholders must each appear exactly once among the written payment
        // names, even when user names collide with placeholder labels or appear twice.
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(std::count(written.begin(), written.end(), UserItemPlaceholders[k]), 1) << k;
        }
    }
}

TEST_F(ItemSettingsTest, WritingAndReadingGiveTheSameTables) {
    for (TItemKind kind : {TItemKind::Salary, TItemKind::Bonus}) {
        SCOPED_TRACE(kind == TItemKind::Salary ? "salary" : "bonus");
        // Each kind starts from its defaults, then the tables are changed in ways a reload must
        // reproduce: a row moved and single `Used` flags flipped.
        SetDefaultItems(state, kind);
        MoveItem(state.KoujoItems, 0, 17);
        state.KoujoItems[4].Used[3] = false;
        state.SonotaItems[2].Used[1] = true;
        state.KintaiItems[4].Used[2] = true;
        const TPayrollState written = state;
        WriteItemSettings(state, kind);
        // The state is reset to salary defaults before loading, so every compared table must come
        // from the file and not from leftovers.
        SetDefaultItems(state, TItemKind::Salary);
        LoadItemSettings(state, kind, false);
        // Attendance is compared only for salary, since bonus settings have no attendance keys.
        if (kind == TItemKind::Salary) {
            EXPECT_EQ(state.KintaiItems, written.KintaiItems);
        }
        EXPECT_EQ(state.SikyuItems, written.SikyuItems);
        EXPECT_EQ(state.KoujoItems, written.KoujoItems);
        EXPECT_EQ(state.SonotaItems, written.SonotaItems);
    }
    // The bonus settings never touch the salary sections and have no attendance keys.
    EXPECT_FALSE(Ini().ValueExists("SyoyoItemName", "Kintai00"));
    EXPECT_FALSE(Ini().ValueExists("SyoyoKeitai1", "Kintai"));
    // The bonus other-items flags for pay form 1 are read back as a three-character string.
    EXPECT_EQ(Ini().ReadString("SyoyoKeitai1", "Sonota", ""), QStringLiteral("001"));
    EXPECT_EQ(Ini().ReadString("KyuyoKeitai2", "Kintai", ""), QStringLiteral("0110110100001111"));
}

} // namespace

} // namespace payroll
