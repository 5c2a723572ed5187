#include "WorkbookFixture.h"

#include "payroll/Notice.h"
#include "payroll/PeriodLookup.h"

#include "WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QToolButton>

namespace {

class WorkbookTest : public WorkbookFixture {
protected:
    // April seeded from March as the period selection does it: 21 days and 168 hours, the monthly
    // paid employee working them all, the paid leave carried over.
    void OpenApril() {
        MakeMain();
        SaveMarch();
        LoadPeriod(state.SessionInfo.YearFileName, 3, state);
        state.KintaiTable = {};
        state.SikyuTable = {};
        state.KoujoTable = {};
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 4;
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 168;
        state.KintaiTable[1].Value[1] = 21;
        state.KintaiTable[1].Value[7] = 168;
        for (int slot = 1; slot <= 4; ++slot) {
            const double balance = PreviousPaidLeaveBalance(state, 3, state.MemberTable[slot].Stamp);
            if (balance != kNoPaidLeaveBalance) {
                state.KintaiTable[slot].Value[14] = balance;
            }
        }
        OpenDirectly(4);
    }
};

TEST_F(WorkbookTest, OneMonthIsShownTypedRecalculatedAndSaved) {
    OpenApril();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zephalo8　　【令和8年4月支給給与】"));
    EXPECT_EQ(main->Cells.Cell(1, 0), QStringLiteral("山田太郎"));
    EXPECT_EQ(main->Cells.Cell(2, 0), QStringLiteral("鈴木花子"));
    EXPECT_EQ(main->Cells.Cell(3, 0), QStringLiteral("佐藤次郎")); // the retired 田中一郎 has no column
    EXPECT_EQ(main->Cells.Cell(4, 0), QString());
    EXPECT_EQ(main->Cells.RowCount(), 14);
    EXPECT_EQ(main->StrGrid->Model()->rowCount(), 13);
    EXPECT_EQ(Cell(1, "出勤日数"), QStringLiteral(" 21.00"));
    EXPECT_EQ(Cell(1, "実働時間"), QStringLiteral("168:00"));
    EXPECT_EQ(Cell(1, "有休残日数"), QStringLiteral(" 10.00"));
    EXPECT_EQ(Cell(2, "有休残日数"), QStringLiteral("  4.00"));
    EXPECT_EQ(Cell(1, "報奨金"), QStringLiteral("      0"));

    TypeInto(2, "実働時間", "7:30");
    EXPECT_EQ(Cell(2, "実働時間"), QStringLiteral("  7:30"));
    MessageHook::QueueAnswer(mrOk);
    TypeInto(2, "出勤日数", "32");
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("日数の入力は31までです。")});
    EXPECT_EQ(Cell(2, "出勤日数"), QStringLiteral("  0.00"));
    TypeInto(2, "出勤日数", "20");
    EXPECT_EQ(Cell(2, "出勤日数"), QStringLiteral(" 20.00"));
    TypeInto(1, "報奨金", "1500");
    EXPECT_EQ(Cell(1, "報奨金"), QStringLiteral("  1,500"));
    TypeInto(1, "有休日数", "2");
    EXPECT_EQ(Cell(1, "有休残日数"), QStringLiteral("  8.00"));
    TypeInto(3, "実働時間", "10", false); // still in the editor when saving

    MessageHook::ClearShown();
    OnModal<TfmNotice>([](TfmNotice& notice) {
        EXPECT_EQ(notice.pnMessage->text(), QStringLiteral("データファイルに保存しました。"));
        notice.done(0);
    });
    QTest::keyClick(KeyTarget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});

    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(ReadYearHeader().Saved(4), 1);
    EXPECT_EQ(saved.KintaiTable[2].Value[1], 20);
    EXPECT_EQ(saved.KintaiTable[2].Value[7], 7.5);
    EXPECT_EQ(saved.KintaiTable[4].Value[7], 10);
    EXPECT_EQ(saved.KintaiTable[1].Value[14], 8);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 1500);
    // Recalculated: the daily wage times the days worked, the hourly wage times the hours.
    EXPECT_EQ(saved.SikyuTable[2].Amount[0], 240000);
    EXPECT_EQ(saved.SikyuTable[4].Amount[0], 15000);
    EXPECT_EQ(saved.SikyuTable[1].Amount[18], 301500);
    EXPECT_EQ(Cell(3, "実働時間"), QStringLiteral(" 10:00"));

    // Nothing changed since: closing asks only the end question.
    MessageHook::QueueAnswer(mrYes);
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("Zephalo8を終了しますか？")});
}

TEST_F(WorkbookTest, ClosingAfterAChangeAsksToSaveFirst) {
    OpenApril();
    TypeInto(1, "報奨金", "500");
    const QString question = QStringLiteral("データが変更されています。保存しますか？");
    const QString end = QStringLiteral("Zephalo8を終了しますか？");

    MessageHook::QueueAnswer(mrCancel);
    main->close();
    EXPECT_TRUE(main->isVisible());
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrNo);
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ReadYearHeader().Saved(4), 0);

    MessageHook::QueueAnswer(mrYes);
    OnModal<TfmNotice>([](TfmNotice& notice) { notice.done(0); });
    MessageHook::QueueAnswer(mrYes);
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{question, question, end, question, end}));
    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 500);
}

TEST_F(WorkbookTest, RendersTheNamesAndLabelsForTheClerk) {
    OpenApril();
    main->resize(1000, 600);
    QApplication::processEvents();
    const QImage image = main->grab().toImage();
    image.save(QDir::temp().filePath(QStringLiteral("workbook.png")));

    // Text is drawn in black on the colour of the fixed cells, in the header row over each employee
    // and in the label column beside each row.
    const QPoint grid = main->StrGrid->mapTo(main.get(), QPoint(0, 0)) +
                        QPoint(main->StrGrid->frameWidth(), main->StrGrid->frameWidth());
    auto inkIn = [&](const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    const int label = TfmMain::kDefaultColumnWidth;
    const int row = TfmMain::kRowHeight;
    for (int col = 0; col < 3; ++col) {
        EXPECT_GT(inkIn(QRect(grid + QPoint(label + col * 100 + 2, 2), QSize(90, row - 4))), 40) << col;
    }
    EXPECT_EQ(inkIn(QRect(grid + QPoint(label + 3 * 100 + 2, 2), QSize(90, row - 4))), 0);
    for (int r = 1; r <= 13; ++r) {
        EXPECT_GT(inkIn(QRect(grid + QPoint(2, r * row + 2), QSize(label - 4, row - 4))), 40) << r;
    }
    EXPECT_EQ(image.pixelColor(grid + QPoint(label + 90, 12)), QColor(255, 247, 230));
    // A cell the daily paid employee does not type is drawn in the colour of unused items.
    const QPoint absence = grid + QPoint(label + 100 + 50, RowOf(QStringLiteral("欠勤日数")) * row + 12);
    EXPECT_EQ(image.pixelColor(absence), QColor(255, 233, 200));
}

} // namespace
