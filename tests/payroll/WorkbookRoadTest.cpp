#include "SelectionFixture.h"
#include "WorkbookFixture.h"

#include "common/Notice.h"
#include "payroll/workbook/SelData.h"
#include "platform/NumEdit.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace payroll {

namespace {

// The road of a month from the start of the program: the period selection, the workbook, the save and
// the return to the selection.
class WorkbookRoadTest : public WorkbookFixture {
protected:
    // The window is shown; the user chooses a period in the selection.
    void ShowAndChoose(OnModal<TfmSelData>& user) {
        main->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return user.Done() && main->ActivatedOnce; }));
        WaitForFirstCell();
    }

    static std::unique_ptr<OnModal<TfmSelData>> Choose(int row, const QString& days, const QString& hours) {
        return std::make_unique<OnModal<TfmSelData>>([=](TfmSelData& dlg) {
            dlg.ListBox->setCurrentRow(row);
            if (!days.isEmpty()) {
                dlg.edNissu->setText(days);
                dlg.edJikan->setText(hours);
            }
            dlg.bbOk->click();
        });
    }

    void Save() {
        OnModal<TfmNotice> notice([](TfmNotice& n) { n.done(0); });
        QTest::keyClick(KeyTarget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(notice.Done());
    }
};

TEST_F(WorkbookRoadTest, AprilIsChosenTypedSavedAndAWinterBonusOpenedAfterTheReturn) {
    MakeMain();
    SaveMarch();
    const auto april = Choose(3, QStringLiteral("21"), QStringLiteral("168:00"));
    ShowAndChoose(*april);

    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zephalo8　　【令和8年4月支給給与】"));
    EXPECT_FALSE(main->NoPeriodOpen);
    EXPECT_EQ(main->Cells.Cell(1, 0), QStringLiteral("山田太郎"));
    EXPECT_EQ(main->Cells.Cell(2, 0), QStringLiteral("鈴木花子"));
    EXPECT_EQ(main->Cells.Cell(3, 0), QStringLiteral("佐藤次郎"));
    EXPECT_EQ(main->Cells.Cell(4, 0), QString());
    EXPECT_EQ(main->Cells.RowCount(), 14);
    // The monthly paid employee works the scheduled time; the paid leave comes over from March.
    EXPECT_EQ(Cell(1, "出勤日数"), QStringLiteral(" 21.00"));
    EXPECT_EQ(Cell(1, "実働時間"), QStringLiteral("168:00"));
    EXPECT_EQ(Cell(2, "実働時間"), QStringLiteral("  0:00"));
    EXPECT_EQ(Cell(1, "有休残日数"), QStringLiteral(" 10.00"));

    TypeInto(3, "実働時間", "7:30");
    EXPECT_EQ(Cell(3, "実働時間"), QStringLiteral("  7:30"));
    MessageHook::QueueAnswer(mrOk);
    TypeInto(2, "出勤日数", "32");
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("日数の入力は31までです。")});
    EXPECT_EQ(Cell(2, "出勤日数"), QStringLiteral("  0.00"));
    TypeInto(2, "出勤日数", "18");
    EXPECT_EQ(Cell(2, "出勤日数"), QStringLiteral(" 18.00"));
    TypeInto(1, "有休日数", "2");
    EXPECT_EQ(Cell(1, "有休残日数"), QStringLiteral("  8.00"));
    TypeInto(1, "報奨金", "20000");
    EXPECT_EQ(Cell(1, "報奨金"), QStringLiteral(" 20,000"));
    TypeInto(3, "報奨金", "500", false); // still in the cell's editor when saving
    MessageHook::ClearShown();
    Save();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});
    EXPECT_EQ(Cell(3, "報奨金"), QStringLiteral("    500"));

    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(ReadYearHeader().Saved(4), 1);
    EXPECT_EQ(saved.PeriodHeader.ScheduledDays, 21);
    EXPECT_EQ(saved.PeriodHeader.ScheduledHours, 168);
    EXPECT_EQ(saved.KintaiTable[4].Value[7], 7.5);
    EXPECT_EQ(saved.KintaiTable[1].Value[14], 8);
    EXPECT_EQ(saved.SikyuTable[4].Amount[12], 500);
    // Recalculated: the daily wage times the days worked, the hourly wage times the hours, and the
    // monthly salary with the allowance typed.
    EXPECT_EQ(saved.SikyuTable[2].Amount[0], 216000);
    EXPECT_EQ(saved.SikyuTable[4].Amount[0], 11250);
    EXPECT_EQ(saved.SikyuTable[1].Amount[18], 320000);

    // Back to the selection: nothing changed since the save, so nothing is asked on the way.
    MessageHook::ClearShown();
    const auto winter = Choose(13, {}, {});
    main->sbReturn->click();
    ASSERT_TRUE(winter->Done());
    WaitForFirstCell();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zephalo8　　【令和8年・冬季賞与】"));
    EXPECT_EQ(main->Cells.Label(1), QStringLiteral("賞与"));
    EXPECT_EQ(main->Cells.Label(2), QStringLiteral("役員報酬"));
    EXPECT_EQ(main->Cells.Cell(3, 0), QStringLiteral("佐藤次郎"));

    // The title bar after a return ends the program: the new bonus is not saved, then the end question.
    TypeInto(1, "賞与", "400000");
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrYes);
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{QStringLiteral("データが変更されています。保存しますか？"),
                           QStringLiteral("Zephalo8を終了しますか？")}));
    EXPECT_EQ(ReadYearHeader().Saved(14), 0);
}

TEST_F(WorkbookRoadTest, CancelInTheSelectionAfterAReturnEndsTheProgramWithoutAQuestion) {
    MakeMain();
    SaveMarch();
    const auto april = Choose(3, QStringLiteral("21"), QStringLiteral("168:00"));
    ShowAndChoose(*april);
    Save();

    MessageHook::ClearShown();
    // The selection comes back in the middle of the screen, wherever the workbook stands.
    const QRect available = main->screen()->availableGeometry();
    main->move(available.topLeft());
    QPoint selectionCentre;
    OnModal<TfmSelData> cancel([&](TfmSelData& dlg) {
        selectionCentre = dlg.frameGeometry().center();
        dlg.bbCancel->click();
    });
    main->mnQuit->trigger();
    EXPECT_TRUE(cancel.Done());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});
    EXPECT_LE((selectionCentre - available.center()).manhattanLength(), 10);
}

} // namespace

} // namespace payroll
