/*
 * Drives the two item-setting dialogs, TfmPrnFormK and TfmPrnFormS, through one typed test suite.
 * Each dialog gets a traits struct that supplies its class, item kind, INI section names and
 * default item and flag tables. Each test builds the dialog on the fixture's state with Shown,
 * then acts on it with real mouse and key events on its TItemGrid widgets. It then checks the
 * in-memory item arrays, the grids' text and colours, the layouts in state, and the INI file
 * written on OK. Message boxes are answered ahead of time through MessageHook's queue, so any test
 * that makes the dialog ask must queue its answer before the click.
 */
#include "payroll/settings/ItemGrid.h"
#include "payroll/settings/PrnFormK.h"
#include "payroll/settings/PrnFormS.h"

#include "SettingsFixture.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace payroll {

namespace {

// Traits for the typed suite: the tests reach the dialog class, kind, section names and default
// tables only through these static members, so another dialog kind needs a struct with the same
// members added to DialogKinds.
struct SalaryDialog {
    using Dialog = TfmPrnFormK;
    static constexpr TItemKind Kind = TItemKind::Salary;
    static QString ItemSection() { return QStringLiteral("KyuyoItemName"); }
    // f is a pay form number; the tests pass 1..kPayFormCount, so f = 2 gives the section
    // "KyuyoKeitai2".
    static QString KeitaiSection(int f) { return QStringLiteral("KyuyoKeitai%1").arg(f); }
    static const std::array<QString, kSikyuRows>& SikyuDefaults() { return DefaultSikyuItems; }
    static const std::array<QString, kKoujoRows>& KoujoDefaults() { return DefaultKoujoItems; }
    // Indexed by the pay form number as it is, not minus one; the tests call it with
    // 1..kPayFormCount.
    static const TDefaultFlags& Flags(int f) { return DefaultSalaryFlags[f]; }
};

struct BonusDialog {
    using Dialog = TfmPrnFormS;
    static constexpr TItemKind Kind = TItemKind::Bonus;
    static QString ItemSection() { return QStringLiteral("SyoyoItemName"); }
    static QString KeitaiSection(int f) { return QStringLiteral("SyoyoKeitai%1").arg(f); }
    static const std::array<QString, kSikyuRows>& SikyuDefaults() { return DefaultBonusSikyuItems; }
    static const std::array<QString, kKoujoRows>& KoujoDefaults() { return DefaultBonusKoujoItems; }
    static const TDefaultFlags& Flags(int f) { return DefaultBonusFlags[f]; }
};

// Builds an INI key from a prefix and a row padded to at least two digits: Key("Sikyu", 3) is
// "Sikyu03" and row 12 gives "Sikyu12".
QString Key(const char* prefix, int row) {
    return QString::asprintf("%s%.2d", prefix, row);
}

// A point inside the row's first column, 100 pixels right and 10 down from its top-left corner, in
// viewport coordinates; the cell must be larger than that for the point to stay inside it.
QPoint CellPoint(TItemGrid* grid, int row) {
    return grid->visualRect(grid->model()->index(row, 0)).topLeft() + QPoint(100, 10);
}

// Sent to the viewport, whose coordinates are the ones visualRect returns.
void ClickCell(TItemGrid* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellPoint(grid, row));
}

// Reads the painted background from a fresh grab of the viewport, 20 pixels right of the click
// point, so the colour reflects the grid's state at the time of the call.
QColor CellColor(TItemGrid* grid, int row) {
    return grid->viewport()->grab().toImage().pixelColor(CellPoint(grid, row) + QPoint(20, 0));
}

// Drags a row by its fixed column as the user does.
void DragRow(TItemGrid* grid, int from, int to) {
    // The vertical header acts as the fixed column; events go to its viewport, the space
    // sectionViewportPosition is measured in.
    QHeaderView* fixed = grid->verticalHeader();
    QWidget* port = fixed->viewport();
    auto at = [&](int row) {
        // The middle of the row's header section, horizontally and vertically.
        return QPoint(fixed->width() / 2, fixed->sectionViewportPosition(row) + fixed->sectionSize(row) / 2);
    };
    // The header takes a row as the target once the pointer is past its middle.
    const QPoint end = at(to) + QPoint(0, to > from ? 3 : -3);
    QTest::mousePress(port, Qt::LeftButton, {}, at(from));
    // Two moves with the left button reported as held, halfway first and then to the end point,
    // built by hand so that each event carries that button state.
    for (QPoint p : {at(from) + QPoint(0, (end.y() - at(from).y()) / 2), end}) {
        QMouseEvent move(QEvent::MouseMove, p, port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, {}, end);
}

// Fixture shared by both dialog kinds; Traits picks which dialog the tests build.
template <class Traits>
class ItemDialogTest : public SettingsFixture {
protected:
    // Each call destroys any earlier dialog and builds a new one on the fixture's state. It waits
    // until the window is exposed so that clicks and grabs reach painted widgets.
    typename Traits::Dialog& Shown() {
        dialog = std::make_unique<typename Traits::Dialog>(state);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    // Owns the dialog so that the reference Shown returns stays valid; tests that call show()
    // again reuse this same object.
    std::unique_ptr<typename Traits::Dialog> dialog;
};

using DialogKinds = testing::Types<SalaryDialog, BonusDialog>;
TYPED_TEST_SUITE(ItemDialogTest, DialogKinds);

TYPED_TEST(ItemDialogTest, OkOnAFreshSettingsFileWritesTheDefaultsOfEveryPayForm) {
    auto& dlg = this->Shown();
    // Only the Salary dialog has a sgKintai grid; for Bonus the pointer is null.
    EXPECT_EQ(dlg.sgKintai != nullptr, TypeParam::Kind == TItemKind::Salary);
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_FALSE(dlg.isVisible());

    // Reading with "?" as the fallback tells an absent key apart from one written with an empty
    // value.
    const IniFile ini = this->Ini();
    const QString names = TypeParam::ItemSection();
    for (int i = 0; i < kSikyuRows; ++i) {
        EXPECT_EQ(ini.ReadString(names, Key("Sikyu", i), "?"), TypeParam::SikyuDefaults()[i]) << i;
        EXPECT_EQ(ini.ReadString(names, Key("Koujo", i), "?"), TypeParam::KoujoDefaults()[i]) << i;
    }
    for (int i = 0; i < kSonotaRows; ++i) {
        EXPECT_EQ(ini.ReadString(names, Key("Sonota", i), "?"), DefaultSonotaItems[i]) << i;
    }
    // The Bonus dialog writes no Kintai keys, so each read falls back to "?".
    for (int i = 0; i < kKintaiRows; ++i) {
        EXPECT_EQ(ini.ReadString(names, Key("Kintai", i), "?"),
                  TypeParam::Kind == TItemKind::Salary ? DefaultKintaiItems[i] : QStringLiteral("?"));
    }
    for (int f = 1; f <= kPayFormCount; ++f) {
        const QString section = TypeParam::KeitaiSection(f);
        const TDefaultFlags& flags = TypeParam::Flags(f);
        EXPECT_EQ(ini.ReadString(section, "Kintai", "?"),
                  TypeParam::Kind == TItemKind::Salary ? flags.Kintai : QStringLiteral("?"));
        EXPECT_EQ(ini.ReadString(section, "Sikyu", "?"), flags.Sikyu);
        EXPECT_EQ(ini.ReadString(section, "Koujo", "?"), flags.Koujo);
        // The Sonota flags are "000" in every pay form section by default.
        EXPECT_EQ(ini.ReadString(section, "Sonota", "?"), QStringLiteral("000"));
    }
    // OK writes only its own kind's item section; the other kind's section must stay absent.
    const QString other = TypeParam::Kind == TItemKind::Salary ? "SyoyoItemName" : "KyuyoItemName";
    EXPECT_FALSE(ini.SectionExists(other));
    // OK also fills the layouts in state, indexed by pay form first: row 0 of form 1 holds its
    // default item name, while row 3, unused by default, holds only "F".
    EXPECT_EQ(this->state.SikyuLayout[1][0], TypeParam::SikyuDefaults()[0]);
    EXPECT_EQ(this->state.SikyuLayout[1][3], QStringLiteral("F"));
}

TYPED_TEST(ItemDialogTest, SelectingAnItemCellTogglesItsFlagForTheActiveTab) {
    auto& dlg = this->Shown();
    TItemGrid* grid = dlg.sgSikyu;
    // Pay forms count from 1 and tab indexes from 0, so tabRect(1) selects form 2.
    EXPECT_EQ(dlg.CurrentPayForm(), 1);
    const QColor unused = dlg.DisabledItemColor();
    EXPECT_EQ(unused, QColor(255, 233, 200));
    EXPECT_EQ(CellColor(grid, 3), unused); // 固定手当１ starts unused

    QTest::mouseClick(dlg.tcPayForm, Qt::LeftButton, {}, dlg.tcPayForm->tabRect(1).center());
    ASSERT_EQ(dlg.CurrentPayForm(), 2);
    ClickCell(grid, 3);
    // A click toggles Used only at the active pay form's index, 2 here; form 1's flag is
    // untouched.
    EXPECT_TRUE(this->state.SikyuItems[3].Used[2]);
    EXPECT_FALSE(this->state.SikyuItems[3].Used[1]);
    EXPECT_TRUE(dlg.IsItemUsed(grid, 3));
    EXPECT_NE(CellColor(grid, 3), unused);

    ClickCell(grid, 3); // the same cell again: back
    EXPECT_FALSE(this->state.SikyuItems[3].Used[2]);

    // Key_Down moves the current cell from row 3 to row 4 and toggles row 4, as a click would.
    QTest::keyClick(grid, Qt::Key_Down); // moving onto a cell selects it as well
    EXPECT_TRUE(this->state.SikyuItems[4].Used[2]);

    const std::array<TEditItems, kKoujoRows> koujo = this->state.KoujoItems;
    // A click in the vertical header at (5, 30) must change no Koujo flag; the whole array copied
    // before the click is compared.
    QTest::mouseClick(dlg.sgKoujo->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 30));
    EXPECT_EQ(this->state.KoujoItems, koujo); // the fixed column toggles nothing

    QTest::mouseClick(dlg.tcPayForm, Qt::LeftButton, {}, dlg.tcPayForm->tabRect(0).center());
    // Back on form 1 the grid repaints with form 1's flags, where row 4 was never toggled.
    EXPECT_EQ(CellColor(grid, 4), unused); // the colours follow the tab
}

TYPED_TEST(ItemDialogTest, DraggingARowMovesTheItemWithItsFlags) {
    auto& dlg = this->Shown();
    TItemGrid* grid = dlg.sgSikyu;
    const std::array<TEditItems, kSikyuRows> before = this->state.SikyuItems;
    // Dragging row 0 onto row 2 rotates items 0..2: the moved item lands at index 2 and items 1
    // and 2 shift up, while row 3 stays put. Whole TEditItems are compared, so the Used flags move
    // with their item.
    DragRow(grid, 0, 2);
    EXPECT_EQ(this->state.SikyuItems[0], before[1]);
    EXPECT_EQ(this->state.SikyuItems[1], before[2]);
    EXPECT_EQ(this->state.SikyuItems[2], before[0]);
    EXPECT_EQ(this->state.SikyuItems[3], before[3]);
    // The cell text follows the state's new order, made by LabelOfItemName from the item name.
    EXPECT_EQ(grid->item(2, 0)->text(), LabelOfItemName(before[0].ItemName));
    // The header's own visual move is undone, so logical and visual indexes stay equal and grid
    // row i always shows state item i.
    EXPECT_EQ(grid->verticalHeader()->logicalIndex(2), 2); // the grid keeps its own row order

    // Dragging back from 2 to 0 restores exactly the order held before.
    DragRow(grid, 2, 0);
    EXPECT_EQ(this->state.SikyuItems, before);
    EXPECT_EQ(grid->item(0, 0)->text(), LabelOfItemName(before[0].ItemName));
}

TYPED_TEST(ItemDialogTest, DefaultsComeBackAfterTheConfirmation) {
    auto& dlg = this->Shown();
    // Set before the reset; the later check on sgSonota row 0 shows that the label is drawn from
    // OptionRecord.
    this->state.OptionRecord.Sonota1 = QStringLiteral("社宅費");
    DragRow(dlg.sgKoujo, 0, 5);
    ClickCell(dlg.sgSonota, 0);
    const std::array<TEditItems, kKoujoRows> edited = this->state.KoujoItems;

    // Answering No to the confirmation leaves the edits as they were.
    MessageHook::QueueAnswer(mrNo);
    QTest::mouseClick(dlg.sbDefault, Qt::LeftButton);
    EXPECT_EQ(this->state.KoujoItems, edited);

    MessageHook::QueueAnswer(mrYes);
    QTest::mouseClick(dlg.sbDefault, Qt::LeftButton);
    // Both clicks show the same confirmation, whatever the answer.
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList(2, QStringLiteral("項目使用有無と順序の変更を初期状態に戻します。")));
    for (int i = 0; i < kKoujoRows; ++i) {
        EXPECT_EQ(this->state.KoujoItems[i].ItemName, TypeParam::KoujoDefaults()[i]);
        // Flag strings hold one character per row, with '1' marking a used row; pay form 2 is
        // checked here.
        EXPECT_EQ(this->state.KoujoItems[i].Used[2], TypeParam::Flags(2).Koujo[i] == u'1');
    }
    // The click on Sonota row 0 made before the reset is undone for form 1.
    EXPECT_FALSE(this->state.SonotaItems[0].Used[1]);
    EXPECT_EQ(dlg.sgKoujo->item(0, 0)->text(), LabelOfItemName(TypeParam::KoujoDefaults()[0]));
    EXPECT_EQ(dlg.sgSonota->item(0, 0)->text(), QStringLiteral("社宅費"));
    // The reset changes only memory; the INI file does not exist until OK.
    EXPECT_FALSE(QFile::exists(this->state.IniPath)); // nothing is written before OK
}

TYPED_TEST(ItemDialogTest, OkWritesTheEditsAndCancelWritesNothing) {
    auto& dlg = this->Shown();
    ClickCell(dlg.sgSonota, 1);
    DragRow(dlg.sgSikyu, 1, 0);
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    const IniFile ini = this->Ini();
    // Sonota row 1 toggled on form 1 is written as "010": one character per row, with '1' at index
    // 1.
    EXPECT_EQ(ini.ReadString(TypeParam::KeitaiSection(1), "Sonota", ""), QStringLiteral("010"));
    // After row 1 was dragged to row 0, the second default item is written as Sikyu00.
    EXPECT_EQ(ini.ReadString(TypeParam::ItemSection(), "Sikyu00", ""), TypeParam::SikyuDefaults()[1]);
    EXPECT_EQ(this->state.SonotaLayout[1][1], QStringLiteral("Vその他２"));
    // The raw bytes after OK, used to show that Cancel and Escape leave the file exactly as it
    // was.
    const QByteArray stored = this->RawIni();
    const auto layout = this->state.SikyuLayout;
    const auto sonotaLayout = this->state.SonotaLayout;

    // Shown again after OK; the edits below are made on top of what OK stored.
    dlg.show();
    ClickCell(dlg.sgSonota, 1);
    DragRow(dlg.sgSikyu, 0, 3);
    QTest::mouseClick(dlg.bbCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(this->RawIni(), stored);
    EXPECT_EQ(this->state.SikyuLayout, layout);
    EXPECT_EQ(this->state.SonotaLayout, sonotaLayout);

    // The second Sonota toggle and the drag made before Cancel are gone: the state is back to what
    // OK stored.
    dlg.show(); // the stored state again
    EXPECT_TRUE(this->state.SonotaItems[1].Used[1]);
    EXPECT_EQ(this->state.SikyuItems[0].ItemName, TypeParam::SikyuDefaults()[1]);
    // Escape closes the dialog with mrCancel and writes nothing.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_EQ(this->RawIni(), stored);
}

class SalaryItemDialogTest : public ItemDialogTest<SalaryDialog> {};

TEST_F(SalaryItemDialogTest, UsersNamesAreShownAndWrittenAsPlaceholders) {
    state.OptionRecord.FixTeate1 = QStringLiteral("住宅手当");
    state.OptionRecord.FixTeate2 = QStringLiteral("資格手当");
    // An INI line that already holds a user's name for Sikyu04; OK must rewrite it with the
    // placeholder.
    WriteIni(QStringLiteral("[KyuyoItemName]\nSikyu04=F資格手当\n"));
    auto& dlg = Shown();
    // Rows 3 and 4 show the names from OptionRecord, but the item name kept in state stays the
    // placeholder.
    EXPECT_EQ(dlg.sgSikyu->item(3, 0)->text(), QStringLiteral("住宅手当"));
    EXPECT_EQ(dlg.sgSikyu->item(4, 0)->text(), QStringLiteral("資格手当"));
    EXPECT_EQ(state.SikyuItems[3].ItemName, QStringLiteral("F固定手当１"));
    ClickCell(dlg.sgSikyu, 3);
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    EXPECT_EQ(state.SikyuLayout[1][3], QStringLiteral("F固定手当１"));
    EXPECT_TRUE(HasLine(QStringLiteral("Sikyu03=F固定手当１")));
    EXPECT_TRUE(HasLine(QStringLiteral("Sikyu04=F固定手当２")));
}

TEST_F(SalaryItemDialogTest, FirstUseShowsItsNoticeAndAsksBeforeCancelling) {
    // The first-use notice is a message box, so its answer is queued before the dialog is shown.
    state.FirstRun = true;
    MessageHook::QueueAnswer(mrOk);
    auto& dlg = Shown();
    // The notice comes up after showing, so the event loop runs briefly before the check.
    QTest::qWait(20);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("給与明細書に印刷する項目を設定して下さい。")});
    ClickCell(dlg.sgKintai, 4);
    ASSERT_TRUE(state.KintaiItems[4].Used[1]);

    MessageHook::ClearShown();
    MessageHook::QueueAnswer(mrNo);
    // On first run Cancel asks first; answering No keeps the dialog open and its edits in place.
    QTest::mouseClick(dlg.bbCancel, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(state.KintaiItems[4].Used[1]); // the edits stay
    MessageHook::QueueAnswer(mrYes);
    // Closing the window asks the same question; Yes lets it close with mrCancel, and no INI file
    // is written.
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList(2, QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？")));
    EXPECT_FALSE(QFile::exists(state.IniPath));
}

class BonusItemDialogTest : public ItemDialogTest<BonusDialog> {};

TEST_F(BonusItemDialogTest, OkLeavesNoAttendanceRowsInTheLayouts) {
    // Loads the Salary item settings into state first, so Kintai items are present when the Bonus
    // dialog opens.
    LoadItemSettings(state, TItemKind::Salary, true);
    auto& dlg = Shown();
    EXPECT_EQ(state.KintaiItems[1].ItemName, QStringLiteral("V出勤日数"));
    QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
    for (int f = 1; f <= kPayFormCount; ++f) {
        for (int i = 0; i < kKintaiRows; ++i) {
            // The Bonus dialog's OK sets every Kintai row of every pay form to "F", the unused
            // value, even with Salary settings loaded.
            EXPECT_EQ(state.KintaiLayout[f][i], QStringLiteral("F"));
        }
    }
    EXPECT_EQ(state.SikyuLayout[3][1], QStringLiteral("V役員報酬"));
}

} // namespace

} // namespace payroll
