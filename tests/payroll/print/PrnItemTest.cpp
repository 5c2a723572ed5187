/*
 * Tests for the dialog that picks the register rows the report adds and removes. Each test writes
 * an ini file first and then drives the modal dialog through Run, whose handler acts on the dialog
 * while ShowModal waits. The ini settings load into two rows of fifteen check boxes. OK writes
 * them back as two strings of 0s and 1s, but only when the additions are no more than the
 * removals. The last test skips the dialog and checks that loading keeps every stored addition.
 */
#include "payroll/print/PrnItem.h"

#include "payroll/SettingsFixture.h"
#include "payroll/print/InjiModel.h"
#include "payroll/print/PrnItemLogic.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace payroll {

namespace {

class PrnItemTest : public SettingsFixture {
protected:
    // Opens the dialog, lets act work on it and returns the dialog's result.
    int Run(const std::function<void(TfmPrnItem&)>& act) {
        // The dialog reads its settings from the fixture's state when it is built, so WriteIni
        // must come before Run.
        TfmPrnItem dialog(state);
        // The handler is registered before ShowModal, so it runs once the dialog is up. The
        // handler must close the dialog itself, or ShowModal never returns.
        WhenModal<TfmPrnItem>([&](TfmPrnItem& d) { act(d); });
        return dialog.ShowModal();
    }
    // The numbers count from 1, as the key strings do: number 2 checks boxes[1], which is the
    // second character of the written key.
    static void Check(std::vector<QCheckBox*>& boxes, std::initializer_list<int> numbers) {
        for (int n : numbers) {
            boxes[static_cast<std::size_t>(n - 1)]->setChecked(true);
        }
    }
};

TEST_F(PrnItemTest, ShowsTheStoredSettingsWithTheUsersNamesAndHidesBoxFifteen) {
    // The first and the fifteenth additions are set. DaichoDel has only two characters, and the
    // characters past the end read as unchecked: box index 1 is checked and index 2 is not.
    WriteIni("[Option]\nDaichoAdd=100000000000001\nDaichoDel=01\n");
    // The stored name for this deduction is the text the eighth removal box shows, as
    // DelItemBoxes[7] checks below.
    state.OptionRecord.FixKoujo2 = QStringLiteral("社宅費");
    Run([](TfmPrnItem& d) {
        EXPECT_EQ(d.AddItemBoxes[0]->text(), QStringLiteral("所定労働日数"));
        EXPECT_EQ(d.AddItemBoxes[13]->text(), QStringLiteral("遅刻早退時間"));
        EXPECT_TRUE(d.AddItemBoxes[0]->isChecked());
        // Box fifteen is hidden but still reflects its stored 1, so it is written back unchanged.
        EXPECT_FALSE(d.AddItemBoxes[14]->isVisible());
        EXPECT_TRUE(d.AddItemBoxes[14]->isChecked());
        EXPECT_EQ(d.DelItemBoxes[3]->text(), QStringLiteral("変動手当１"));
        EXPECT_EQ(d.DelItemBoxes[7]->text(), QStringLiteral("社宅費"));
        EXPECT_EQ(d.DelItemBoxes[12]->text(), QStringLiteral("その他１"));
        EXPECT_TRUE(d.DelItemBoxes[1]->isChecked());
        EXPECT_FALSE(d.DelItemBoxes[2]->isChecked());
        // For a look at the dialog: ZEPHALO_SCREENSHOTS=<folder> writes it as row-settings.png.
        if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
            // The grab happens while the dialog is up and before it is cancelled.
            d.grab().save(QDir(folder).filePath(QStringLiteral("row-settings.png")));
        }
        d.bbCancel->click();
    });
}

TEST_F(PrnItemTest, OkWritesBothKeysAsFifteenCharacters) {
    // The ini holds an unrelated key, so the test can show that OK rewrites only the two keys and
    // keeps the rest of the section.
    WriteIni("[Option]\nTokuSyoyo=\"決算賞与\"\n");
    const int result = Run([](TfmPrnItem& d) {
        // Two additions against three removals passes the check. Boxes 2 and 9 give '1' at
        // positions 2 and 9 of DaichoAdd, and 1, 13 and 15 give "100000000000101".
        Check(d.AddItemBoxes, {2, 9});
        Check(d.DelItemBoxes, {1, 13, 15});
        d.bbOk->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(HasLine(QStringLiteral("DaichoAdd=010000001000000")));
    EXPECT_TRUE(HasLine(QStringLiteral("DaichoDel=100000000000101")));
    EXPECT_TRUE(HasLine(QStringLiteral("TokuSyoyo=\"決算賞与\"")));
}

TEST_F(PrnItemTest, MoreAdditionsThanRemovalsAreRefusedAndNothingIsWritten) {
    WriteIni("[Option]\nDaichoAdd=000000000000000\n");
    const QByteArray before = RawIni();
    // The answer closes the refusal message that OK raises.
    MessageHook::QueueAnswer(mrOk);
    const int result = Run([](TfmPrnItem& d) {
        Check(d.AddItemBoxes, {1, 2});
        Check(d.DelItemBoxes, {4});
        d.bbOk->click();
        // The refused OK leaves the dialog open, so Cancel is still needed to end ShowModal.
        EXPECT_TRUE(d.isVisible());
        d.bbCancel->click();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(
        MessageHook::ShownTexts(),
        QStringList{QStringLiteral("追加する勤怠項目が多すぎます。\n追加項目数≦削除項目数にして下さい。")});
    // The raw bytes are compared, so no rewrite at all happened, not even one with the same
    // values.
    EXPECT_EQ(RawIni(), before);
}

TEST_F(PrnItemTest, DefaultClearsTheBoxesOnlyAfterYesAndWritesNothing) {
    WriteIni("[Option]\nDaichoAdd=110000000000000\nDaichoDel=110000000000000\n");
    const QByteArray before = RawIni();
    // Answers are taken in queue order: the first Default press gets No and changes nothing, and
    // the second gets Yes.
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrYes);
    Run([](TfmPrnItem& d) {
        d.sbDefault->click();
        EXPECT_TRUE(d.AddItemBoxes[0]->isChecked());
        // After Yes, every box in both rows is cleared, but only in the dialog. The Cancel below
        // keeps the file as it was.
        d.sbDefault->click();
        for (auto* boxes : {&d.AddItemBoxes, &d.DelItemBoxes}) {
            for (QCheckBox* box : *boxes) {
                EXPECT_FALSE(box->isChecked());
            }
        }
        d.bbCancel->click();
    });
    EXPECT_EQ(RawIni(), before);
}

// More additions than removals, as only a hand-edited file holds them: the report takes them all (the
// CSV files write them; a page drops those it has no room for).
TEST_F(PrnItemTest, TheReportTakesEveryStoredAddition) {
    // DaichoAdd has three characters and DaichoDel fourteen. Loading pads both to fifteen, so the
    // single removal sits at position 14, and all three additions stay even though they outnumber
    // it.
    WriteIni("[Option]\nDaichoAdd=111\nDaichoDel=00000000000001\n");
    TInjiState inji;
    LoadDaichoFlags(Ini(), inji);
    EXPECT_EQ(EncodeDaichoFlags(inji.DaichoAddFlags), QStringLiteral("111000000000000"));
    EXPECT_EQ(EncodeDaichoFlags(inji.DaichoDelFlags), QStringLiteral("000000000000010"));
}

} // namespace

} // namespace payroll
