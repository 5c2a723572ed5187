/*
 * Drives the calculator dialog through its modal showing with keys and mouse clicks, then checks
 * the display text, the value OK hands back, the division-by-zero message and where the window
 * opens. Each test hands RunModal a closure that runs inside the dialog's own event loop, so
 * ShowModal returns only after that closure has closed the dialog. The window position is kept
 * across instances, so the position tests call ForgetPosition first.
 */
#include "common/Calc.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Runs the calculator modally; act drives it once it is up.
int RunModal(TfmCalc& calc, std::function<void()> act, double initialValue = 0) {
    // A zero-delay timer fires only once ShowModal's event loop is running, so act sees the dialog
    // already up; if act leaves it open, reject ends the loop so the test fails instead of
    // hanging.
    QTimer::singleShot(0, [&calc, act] {
        act();
        if (calc.isVisible()) {
            ADD_FAILURE() << "the calculator did not close";
            calc.reject();
        }
    });
    return calc.ShowModal(initialValue);
}

TEST(CalcTest, KeysWorkTheCalculatorAndOkHandsBackTheValueShown) {
    QWidget mainWindow;
    TfmCalc calc(&mainWindow);
    QString shown;
    const int result = RunModal(calc, [&] {
        // Enter is ＝, never the OK button.
        QTest::keyClicks(&calc, QStringLiteral("123+45"));
        QTest::keyClick(&calc, Qt::Key_Return);
        // Whole results are shown with a trailing point, so 123 + 45 reads "168.".
        shown = calc.pnDisp->text();
        QTest::keyClicks(&calc, QStringLiteral("200*10"));
        // The % key is not bound, so only the sbPer click acts on the pending 200 × 10, and the
        // test expects 0.1 on the display afterwards.
        QTest::keyClick(&calc, Qt::Key_Percent); // no key of its own
        QTest::mouseClick(calc.sbPer, Qt::LeftButton);
        QTest::mouseClick(calc.btOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(shown, QStringLiteral("168."));
    EXPECT_EQ(calc.pnDisp->text(), QStringLiteral("0.1"));
    // CalcValue equals the number on the display when OK is clicked.
    EXPECT_DOUBLE_EQ(calc.CalcValue, 0.1);
}

TEST(CalcTest, ButtonsActByTheirTags) {
    TfmCalc calc;
    const int result = RunModal(calc, [&] {
        // Each button acts by its tag: 7 ÷ 2 = gives 3.5, shown without a trailing point because
        // it is not whole.
        for (QToolButton* b : {calc.sbNum[7], calc.sbDivide, calc.sbNum[2], calc.sbCalc}) {
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QTest::mouseClick(calc.btOk, Qt::LeftButton);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(calc.pnDisp->text(), QStringLiteral("3.5"));
    EXPECT_DOUBLE_EQ(calc.CalcValue, 3.5);
}

TEST(CalcTest, StartsFromTheCallersValueAndEscCancels) {
    TfmCalc calc;
    QString shown;
    const int result = RunModal(
        calc,
        [&] {
            shown = calc.pnDisp->text();
            QTest::keyClicks(&calc, QStringLiteral("+5"));
            QTest::keyClick(&calc, Qt::Key_Escape);
        },
        1500);
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(shown, QStringLiteral("1500."));

    // Every showing starts afresh.
    EXPECT_EQ(RunModal(calc, [&] { QTest::mouseClick(calc.btOk, Qt::LeftButton); }), mrOk);
    // With no initial value the default 0 is shown, so neither 1500 nor +5 carries into the second
    // showing.
    EXPECT_EQ(calc.CalcValue, 0);
}

TEST(CalcTest, DivisionByZeroIsReportedAndChangesNothing) {
    TfmCalc calc;
    RunModal(calc, [&] {
        // The error box is answered in advance so it does not block the event loop; keypad Enter
        // works as ＝ just as Return does.
        MessageHook::QueueAnswer(mrOk);
        QTest::keyClicks(&calc, QStringLiteral("5/0"));
        QTest::keyClick(&calc, Qt::Key_Enter);
        QTest::mouseClick(calc.btOk, Qt::LeftButton);
    });
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);
    EXPECT_EQ(MessageHook::Shown().front().kind, MsgKind::Error);
    EXPECT_EQ(calc.pnDisp->text(), QStringLiteral("0."));
    EXPECT_EQ(calc.CalcValue, 0);
}

TEST(CalcTest, OpensCentredFirstThenWhereItWasLastClosed) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 800, 600);
    mainWindow.show();
    TfmCalc::ForgetPosition();
    QPoint first;
    {
        TfmCalc calc(&mainWindow);
        RunModal(calc, [&] {
            first = calc.frameGeometry().center();
            calc.move(30, 40);
            calc.reject();
        });
    }
    // A tolerance of two pixels allows for rounding when centring on the parent's frame.
    EXPECT_LE((first - mainWindow.frameGeometry().center()).manhattanLength(), 2);
    // The first dialog is destroyed before this one is built, so the position at closing outlives
    // the instance that recorded it.
    TfmCalc again(&mainWindow);
    QPoint second;
    RunModal(again, [&] {
        second = again.pos();
        again.reject();
    });
    EXPECT_EQ(second, QPoint(30, 40));
}

// The withholding program's calculator: centred at every showing, and C clears as Ｃ does.
TEST(CalcTest, ALookWithoutMemoryIsCentredEachTimeAndTheLetterCClears) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 800, 600);
    mainWindow.show();
    TfmCalc::ForgetPosition();
    // With RemembersPosition off, the move to (30, 40) in the first showing must not carry over to
    // the second.
    const CalcLook look{.RemembersPosition = false, .LetterClears = true};
    for (int showing = 0; showing < 2; ++showing) {
        TfmCalc calc(&mainWindow, look);
        QPoint centre;
        QString shown;
        RunModal(calc, [&] {
            centre = calc.frameGeometry().center();
            calc.move(30, 40);
            QTest::keyClicks(&calc, QStringLiteral("12"));
            QTest::keyClick(&calc, Qt::Key_C);
            shown = calc.pnDisp->text();
            calc.reject();
        });
        EXPECT_LE((centre - mainWindow.frameGeometry().center()).manhattanLength(), 2)
            << "showing " << showing;
        EXPECT_EQ(shown, QStringLiteral("0.")) << "showing " << showing;
    }

    // The payroll program's calculator ignores the letter.
    TfmCalc payroll(&mainWindow);
    QString shown;
    RunModal(payroll, [&] {
        // The default look ignores a lowercase c, leaving "12.".
        QTest::keyClicks(&payroll, QStringLiteral("12c"));
        shown = payroll.pnDisp->text();
        payroll.reject();
    });
    EXPECT_EQ(shown, QStringLiteral("12."));
}

} // namespace
