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
