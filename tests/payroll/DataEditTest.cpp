#include "payroll/workbook/DataEdit.h"
#include "common/Calc.h"
#include "payroll/CalculationFixture.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/Rounding.h"
#include "platform/Messages.h"
#include "platform/NumEdit.h"
#include "support/ForALook.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

namespace {

// Rows of the default salary layout of the fixture (every payment, deduction and other item used).
constexpr int kWorkDaysRow = 1;          // 出勤日数
constexpr int kPaidLeaveRow = 2;         // 有休日数
constexpr int kOvertimeRow = 8;          // 普通残業時間 (not used by the daily-paid)
constexpr int kPaidLeaveBalanceRow = 15; // 有休残日数
constexpr int kBasicPayRow = 0;          // 基本給
constexpr int kRewardRow = 14;           // 報奨金, the user's name of 変動手当１
constexpr int kTaxableTotalRow = 17;     // 課税支給合計
constexpr int kIncomeTaxRow = 8;         // 所得税

// Acts on the modal dialog of type T as soon as it is up; the timer polls, so that nothing waits
// inside a timer while the dialog's own loop runs.
template <class T>
void WhenModal(std::function<void(T&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

// May of 令和8: a monthly-paid employee in slot 1, one on leave in slot 2, a daily-paid one in slot 3
// and a retired one in slot 4. The window shows slot 1.
class DataEditWindow : public testing::Test {
protected:
    DataEditWindow() : calc(5) {}

    void SetUp() override {
        TNumEdit::AutoSelect = false;
        TNumEdit::InputOverN = false;
        TMemberRecord& m = calc.AddMember(1, 1);
        m.Simei.Assign(QStringLiteral("山田太郎"));
        m.Chingin1 = 250000;
        calc.AddMember(2, 1).Syugyo = 1;
        TMemberRecord& daily = calc.AddMember(3, 2);
        daily.Simei.Assign(QStringLiteral("佐藤花子"));
        daily.Chingin1 = 10000;
        calc.AddMember(4, 1).Syugyo = 2;
        s().KintaiTable[3].Value[KintaiIndex::WorkDays] = 15;
        ASSERT_EQ(RecalculateMember(s(), 1), TRecalcResult::Done);
        ASSERT_EQ(RecalculateMember(s(), 3), TRecalcResult::Done);
        main = std::make_unique<QWidget>();
        form = new TfmDataEdit(s(), main.get());
        form->MemberNo = 1;
    }

    void TearDown() override {
        main.reset();
        TNumEdit::AutoSelect = true;
        TNumEdit::InputOverN = true;
    }

    TPayrollState& s() { return calc.State(); }

    void Show() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    static void Enter(TNumEdit* edit) {
        edit->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Empties the field with Ctrl+Delete and types text into it.
    static void Type(TNumEdit* edit, const QString& text) {
        Enter(edit);
        QTest::keyClick(edit, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // Types and leaves the field with Enter.
    static void TypeAndLeave(TNumEdit* edit, const QString& text) {
        Type(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    int32_t PaymentTotal() { return s().SikyuTable[1].Amount[SikyuIndex::PaymentTotal]; }

    CalculationState calc;
    std::unique_ptr<QWidget> main;
    TfmDataEdit* form = nullptr;
};

TEST_F(DataEditWindow, ShowsTheEmployeeInTheRowsOfHisPayForm) {
    Show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("詳細入力画面 【山田太郎】"));
    EXPECT_EQ(form->lbSimei->text(), QStringLiteral("山田太郎"));
    EXPECT_EQ(form->lbSikyu[kBasicPayRow]->text(), QStringLiteral("基本給"));
    EXPECT_EQ(form->edSikyu[kBasicPayRow]->text(), QStringLiteral("   250,000"));
    EXPECT_TRUE(form->edSikyu[kBasicPayRow]->isReadOnly());
    EXPECT_EQ(form->edSikyu[kBasicPayRow]->palette().color(QPalette::Base), QColor(255, 233, 200));
    EXPECT_EQ(form->lbSikyu[kRewardRow]->text(), QStringLiteral("報奨金"));
    EXPECT_FALSE(form->edSikyu[kRewardRow]->isReadOnly());
    EXPECT_TRUE(form->edKintai[4]->isHidden()); // 休日出勤日数 is not used for the monthly-paid
    EXPECT_EQ(form->pnSikyuTotal->text(), FormatAmount(10, PaymentTotal()));
    // The focus starts in the first row after the close button.
    EXPECT_EQ(form->CurrentEdit(), form->edKintai[0]);
    EXPECT_TRUE(form->edKintai[0]->hasFocus());
    EXPECT_EQ(form->edKintai[0]->Tag(), 62);
    EXPECT_EQ(form->edSikyu[0]->Tag(), 100);
}

TEST_F(DataEditWindow, TypingAnAmountRecalculatesAndChangesTheTotals) {
    Show();
    const int32_t before = PaymentTotal();
    TypeAndLeave(form->edSikyu[kRewardRow], QStringLiteral("5000"));
    EXPECT_EQ(form->edSikyu[kRewardRow]->text(), QStringLiteral("     5,000"));
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 5000);
    EXPECT_EQ(PaymentTotal(), before + 5000);
    EXPECT_EQ(form->pnSikyuTotal->text(), FormatAmount(10, before + 5000));
    EXPECT_EQ(form->CurrentEdit(), form->edSikyu[kRewardRow + 1]);

    const QString netBefore = form->pnSikyugaku->text();
    TypeAndLeave(form->edSonota[0], QStringLiteral("-1500"));
    EXPECT_EQ(form->pnSonotaTotal->text(), QStringLiteral("    -1,500"));
    EXPECT_EQ(StrToAmount(form->pnSikyugaku->text()), StrToAmount(netBefore) - 1500);
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::Other1], -1500);
    EXPECT_EQ(s().KoujoTable[1].Amount[KoujoIndex::Other1], -1500);

    // Seven characters are typed; the formatted amount shown afterwards is wider.
    TypeAndLeave(form->edSikyu[kRewardRow], QStringLiteral("12345678"));
    EXPECT_EQ(form->edSikyu[kRewardRow]->text(), QStringLiteral(" 1,234,567"));
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 1234567);
}

TEST_F(DataEditWindow, DaysAboveThirtyOneAreRefused) {
    Show();
    TNumEdit* days = form->edKintai[kWorkDaysRow];
    for (const QString& typed : {QStringLiteral("32"), QStringLiteral("31.5")}) {
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        TypeAndLeave(days, typed);
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("日数の入力は31までです。")})
            << typed.toStdString();
        EXPECT_EQ(days->text(), QString()) << typed.toStdString();
    }
    // The emptied field is stored as 0 with the next change.
    s().KintaiTable[1].Value[KintaiIndex::WorkDays] = 5;
    TypeAndLeave(form->edSikyu[kRewardRow], QStringLiteral("1"));
    EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::WorkDays], 0);
    TypeAndLeave(days, QStringLiteral("31"));
    EXPECT_EQ(days->text(), QStringLiteral(" 31.00"));
    EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::WorkDays], 31);
}

TEST_F(DataEditWindow, HoursFieldsTakeMinutes) {
    Show();
    TNumEdit* overtime = form->edKintai[kOvertimeRow];
    ASSERT_EQ(form->lbKintai[kOvertimeRow]->text(), QStringLiteral("普通残業時間"));
    TypeAndLeave(overtime, QStringLiteral("1:3x0"));
    EXPECT_EQ(overtime->text(), QStringLiteral("  1:30"));
    EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::OvertimeHours], 1.5);
    // Days take no colon.
    Type(form->edKintai[kWorkDaysRow], QStringLiteral("2:0"));
    EXPECT_EQ(form->edKintai[kWorkDaysRow]->text(), QStringLiteral("20"));
}

TEST_F(DataEditWindow, OverrideSwitchedOnKeepsTheTypedAmountAndOffReturnsTheCalculatedOne) {
    Show();
    const int32_t computedTotal = PaymentTotal();
    TNumEdit* basic = form->edSikyu[kBasicPayRow];

    Enter(form->edSikyu[kTaxableTotalRow]);
    EXPECT_FALSE(form->sbManual->isEnabled());
    Enter(form->edSikyu[kRewardRow]);
    EXPECT_FALSE(form->sbManual->isEnabled());
    EXPECT_TRUE(form->sbCalculator->isEnabled());

    Enter(basic);
    EXPECT_TRUE(form->sbManual->isEnabled());
    EXPECT_FALSE(form->sbCalculator->isEnabled());
    QTest::keyClicks(basic, QStringLiteral("9")); // read-only: nothing is typed
    EXPECT_EQ(basic->text(), QStringLiteral("   250,000"));

    QTest::mouseClick(form->sbManual, Qt::LeftButton);
    EXPECT_EQ(s().SikyuTable[1].ManualFlag(1), 1);
    EXPECT_FALSE(basic->isReadOnly());
    EXPECT_EQ(basic->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(form->sbCalculator->isEnabled());
    EXPECT_TRUE(basic->hasFocus());
    EXPECT_EQ(PaymentTotal(), computedTotal);

    TypeAndLeave(basic, QStringLiteral("300000"));
    EXPECT_EQ(basic->text(), QStringLiteral("   300,000"));
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::BasicPay], 300000);
    EXPECT_EQ(PaymentTotal(), computedTotal + 50000);
    EXPECT_EQ(form->pnSikyuTotal->text(), FormatAmount(10, computedTotal + 50000));

    Enter(basic);
    QTest::mouseClick(form->sbManual, Qt::LeftButton);
    EXPECT_EQ(s().SikyuTable[1].ManualFlag(1), 0);
    EXPECT_TRUE(basic->isReadOnly());
    EXPECT_EQ(basic->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(basic->text(), QStringLiteral("   250,000"));
    EXPECT_EQ(PaymentTotal(), computedTotal);
    EXPECT_TRUE(basic->hasFocus());
}

// 修正ON/OFF and 再計算 leave the focus in the field and set its text anew; with the program's defaults
// (AutoSelect, InputOverN) the digits typed next replace that text.
TEST_F(DataEditWindow, TheFieldKeepingTheFocusAfterTheButtonsTakesTypingAtOnce) {
    TNumEdit::AutoSelect = true;
    TNumEdit::InputOverN = true;
    Show();
    TNumEdit* basic = form->edSikyu[kBasicPayRow];
    Enter(basic);
    QTest::mouseClick(form->sbManual, Qt::LeftButton);
    QTest::keyClicks(basic, QStringLiteral("300000"));
    EXPECT_EQ(basic->text(), QStringLiteral("300000"));

    QTest::mouseClick(form->sbCalc, Qt::LeftButton);
    EXPECT_EQ(basic->text(), QStringLiteral("   300,000"));
    EXPECT_TRUE(basic->hasFocus());
    QTest::keyClicks(basic, QStringLiteral("280000"));
    QTest::keyClick(basic, Qt::Key_Return);
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::BasicPay], 280000);
}

// The window opens in the middle of the workbook, as large as its four columns need, and wholly on the
// screen even when the workbook stands at the screen's edge: no group frame is cut, whatever rows the
// employee's pay form shows, and it keeps one width.
TEST_F(DataEditWindow, OpensCentredOverTheWorkbookWithWholeGroups) {
    const QRect available = main->screen()->availableGeometry();
    main->setGeometry(available.left(), available.top() + 20, 400, 300);
    main->show();
    Show();
    QTest::qWait(20);
    SaveForALook(*form, QStringLiteral("detail-entry"));
    const QRect frame = form->frameGeometry();
    // Centring alone would put it off the left edge.
    EXPECT_EQ(frame.left(), available.left());
    EXPECT_GE(frame.top(), available.top());
    if (frame.height() <= available.height()) {
        EXPECT_LE(frame.bottom(), available.bottom());
    }
    for (QGroupBox* group : form->findChildren<QGroupBox*>()) {
        EXPECT_GE(group->height(), group->minimumSizeHint().height()) << group->title().toStdString();
        EXPECT_TRUE(form->rect().contains(QRect(group->mapTo(form, QPoint(0, 0)), group->size())))
            << group->title().toStdString();
    }
    const QSize shown = form->size();
    QTest::mouseClick(form->sbNextData, Qt::LeftButton); // the daily paid, with other rows
    EXPECT_EQ(form->size(), shown);
}

TEST_F(DataEditWindow, DailyPaidShowDailyPayWhoseOverrideIsFlagOne) {
    form->MemberNo = 3;
    Show();
    TNumEdit* pay = form->edSikyu[kBasicPayRow];
    EXPECT_EQ(form->lbSikyu[kBasicPayRow]->text(), QStringLiteral("日給計"));
    EXPECT_EQ(pay->text(), QStringLiteral("   150,000"));
    Enter(pay);
    QTest::mouseClick(form->sbManual, Qt::LeftButton);
    TypeAndLeave(pay, QStringLiteral("160000"));
    EXPECT_EQ(s().SikyuTable[3].ManualFlag(1), 1);
    EXPECT_EQ(s().SikyuTable[3].Amount[SikyuIndex::BasicPay], 160000);
    EXPECT_TRUE(form->edKintai[kOvertimeRow]->isHidden());
}

TEST_F(DataEditWindow, NextAndPreviousSkipEmployeesNotInService) {
    Show();
    EXPECT_FALSE(form->sbBackData->isEnabled());
    EXPECT_TRUE(form->sbNextData->isEnabled());

    // What is typed goes with the move, even before the field is left.
    Type(form->edSikyu[kRewardRow], QStringLiteral("700"));
    QTest::mouseClick(form->sbNextData, Qt::LeftButton);
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 700);
    EXPECT_EQ(form->MemberNo, 3);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("詳細入力画面 【佐藤花子】"));
    EXPECT_TRUE(form->sbBackData->isEnabled());
    EXPECT_FALSE(form->sbNextData->isEnabled());
    EXPECT_EQ(form->CurrentEdit(), form->edKintai[kWorkDaysRow]); // the daily-paid have no row 0

    // Page Up is the next employee (there is none), Page Down the one before.
    QTest::keyClick(form->CurrentEdit(), Qt::Key_PageUp);
    EXPECT_EQ(form->MemberNo, 3);
    QTest::keyClick(form->CurrentEdit(), Qt::Key_PageDown);
    EXPECT_EQ(form->MemberNo, 1);
    EXPECT_EQ(form->edSikyu[kRewardRow]->text(), QStringLiteral("       700"));
}

TEST_F(DataEditWindow, PaidLeaveTakenIsSubtractedFromTheBalanceOfTheMonthBefore) {
    YearFileBuilder year(calc.YearFile());
    year.AddMember(1, CalculationState::StampOf(1));
    year.Block().KintaiTable[1].Value[KintaiIndex::PaidLeaveBalance] = 10;
    year.Save(4);
    Show();
    ASSERT_EQ(form->lbKintai[kPaidLeaveBalanceRow]->text(), QStringLiteral("有休残日数"));
    TypeAndLeave(form->edKintai[kPaidLeaveRow], QStringLiteral("4"));
    EXPECT_EQ(form->edKintai[kPaidLeaveBalanceRow]->text(), QStringLiteral("  6.00"));
    // Stored with the next change.
    TypeAndLeave(form->edSikyu[kRewardRow], QStringLiteral("1"));
    EXPECT_EQ(s().KintaiTable[1].Value[KintaiIndex::PaidLeaveBalance], 6);
}

TEST_F(DataEditWindow, TheCalculatorHandsItsValueToTheCurrentField) {
    s().OptionRecord.HasuuSik = kHasuuCeil;
    Show();
    TNumEdit* reward = form->edSikyu[kRewardRow];
    Enter(reward);
    WhenModal<TfmCalc>([](TfmCalc& dialog) {
        QTest::keyClicks(&dialog, QStringLiteral("2469/2"));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::mouseClick(dialog.btOk, Qt::LeftButton);
    });
    QTest::mouseClick(form->sbCalculator, Qt::LeftButton);
    EXPECT_EQ(reward->text(), QStringLiteral("     1,235")); // 1234.5 rounded up
    EXPECT_EQ(form->focusWidget(), reward);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Nothing is calculated before the field is left.
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 0);
    QTest::keyClick(reward, Qt::Key_Return);
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 1235);

    // Cancel leaves the field as it was.
    Enter(reward);
    WhenModal<TfmCalc>([](TfmCalc& dialog) {
        QTest::keyClicks(&dialog, QStringLiteral("99"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(form->sbCalculator, Qt::LeftButton);
    EXPECT_EQ(reward->text(), QStringLiteral("     1,235"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // Hours for an hours item.
    TNumEdit* overtime = form->edKintai[kOvertimeRow];
    Enter(overtime);
    WhenModal<TfmCalc>([](TfmCalc& dialog) {
        QTest::keyClicks(&dialog, QStringLiteral("1.75"));
        QTest::mouseClick(dialog.btOk, Qt::LeftButton);
    });
    QTest::mouseClick(form->sbCalculator, Qt::LeftButton);
    EXPECT_EQ(overtime->text(), QStringLiteral("  1:45"));
}

TEST_F(DataEditWindow, ClosingLeavesTheFieldBeingTypedFirst) {
    bool visibleAfterFirstEsc = false;
    QString shownAfterFirstEsc;
    WhenModal<TfmDataEdit>([&](TfmDataEdit& f) {
        if (!QTest::qWaitForWindowActive(&f)) {
            ADD_FAILURE() << "the window did not become active";
            f.done(QDialog::Rejected);
            return;
        }
        Type(f.edSikyu[kRewardRow], QStringLiteral("1234"));
        QTest::keyClick(f.edSikyu[kRewardRow], Qt::Key_Escape);
        visibleAfterFirstEsc = f.isVisible();
        shownAfterFirstEsc = f.edSikyu[kRewardRow]->text();
        QTest::keyClick(f.edSikyu[kRewardRow], Qt::Key_Escape);
        if (f.isVisible()) {
            ADD_FAILURE() << "the window did not close";
            f.done(QDialog::Rejected);
        }
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(visibleAfterFirstEsc);
    EXPECT_EQ(shownAfterFirstEsc, QStringLiteral("     1,234"));
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 1234);
}

TEST_F(DataEditWindow, CloseButtonStoresTheValuesShown) {
    WhenModal<TfmDataEdit>([&](TfmDataEdit& f) {
        if (!QTest::qWaitForWindowActive(&f)) {
            ADD_FAILURE() << "the window did not become active";
            f.done(QDialog::Rejected);
            return;
        }
        TypeAndLeave(f.edSikyu[kRewardRow], QStringLiteral("800"));
        // Changed behind the window's back: the close stores what the window shows.
        s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1] = 1;
        QTest::mouseClick(f.btFormClose, Qt::LeftButton);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(s().SikyuTable[1].Amount[SikyuIndex::VariableAllowance1], 800);
}

// A bonus without a salary in the month before: the tax cannot come from the bonus table.
TEST(DataEditBonusWindow, AnUncomputableTaxOffersTheManualModeAndGoesToTheTaxField) {
    TNumEdit::AutoSelect = false;
    CalculationState calc(13);
    TPayrollState& s = calc.State();
    YearFileBuilder year(calc.YearFile());
    calc.AddMember(1, 1);
    QWidget main;
    auto* form = new TfmDataEdit(s, &main);
    form->MemberNo = 1;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    TNumEdit* bonus = form->edSikyu[0];
    EXPECT_EQ(form->CurrentEdit(), bonus);
    EXPECT_TRUE(form->edKintai[1]->isHidden());

    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrOk);
    QTest::keyClick(bonus, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClicks(bonus, QStringLiteral("500000"));
    QTest::keyClick(bonus, Qt::Key_Return);
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{kDetailManualTaxQuestion, kDetailManualTaxNotice}));
    EXPECT_EQ(s.SikyuTable[1].Amount[SikyuIndex::Bonus], 500000);
    EXPECT_EQ(s.KoujoTable[1].ManualFlagOfAmount(KoujoIndex::IncomeTax), 1);
    EXPECT_EQ(form->CurrentEdit(), form->edKoujo[kIncomeTaxRow]);
    EXPECT_EQ(form->lbKoujo[kIncomeTaxRow]->text(), QStringLiteral("所得税"));

    // The tax is typed at once, without 再計算 first.
    TNumEdit* tax = form->edKoujo[kIncomeTaxRow];
    EXPECT_FALSE(tax->isReadOnly());
    EXPECT_EQ(tax->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_TRUE(tax->hasFocus());
    QTest::keyClick(tax, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClicks(tax, QStringLiteral("12000"));
    QTest::keyClick(tax, Qt::Key_Return);
    EXPECT_EQ(s.KoujoTable[1].Amount[KoujoIndex::IncomeTax], 12000);
    TNumEdit::AutoSelect = true;
}

// The same bonus shown again: a click on 一覧入力へ戻る closes the window at once, although leaving the
// bonus field asks about the tax again.
TEST(DataEditBonusWindow, OneClickClosesTheWindowWhenNothingChanged) {
    TNumEdit::AutoSelect = false;
    CalculationState calc(13);
    TPayrollState& s = calc.State();
    YearFileBuilder year(calc.YearFile());
    calc.AddMember(1, 1);
    s.SikyuTable[1].Amount[SikyuIndex::Bonus] = 500000;
    QWidget main;
    auto* form = new TfmDataEdit(s, &main);
    form->MemberNo = 1;
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    ASSERT_TRUE(form->edSikyu[0]->hasFocus());

    // The question comes up on the screen, while the mouse button is still going up; the clerk
    // answers いいえ.
    MessageHook::Disable();
    QWindow* window = form->windowHandle();
    const QPoint at = form->btFormClose->mapTo(form, form->btFormClose->rect().center());
    bool released = false;
    int questions = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        ++questions;
        if (!released) {
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
            released = true;
        }
        box->button(QMessageBox::No)->click();
    });
    answer.start(5);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    if (!released) {
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        released = true;
    }
    QTest::qWait(50);
    answer.stop();
    MessageHook::Enable([](const QString& what) { ADD_FAILURE() << what.toStdString(); });

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(s.SikyuTable[1].Amount[SikyuIndex::Bonus], 500000);
    EXPECT_EQ(s.KoujoTable[1].ManualFlagOfAmount(KoujoIndex::IncomeTax), 0);
    TNumEdit::AutoSelect = true;
}

} // namespace

} // namespace payroll
