/*
 * Drives TNumEdit fields inside a real, shown window with QTest key and focus events. The tests
 * check how typed characters are filtered, how text is normalised and right-aligned on leaving,
 * which errors are shown, and how Enter, Ctrl+Delete, overwrite, auto-select and the input method
 * behave. AutoSelect and InputOverN are static settings shared by every TNumEdit, so SetUp turns
 * both on and TearDown restores them after tests that change them. The hours field reads the
 * fixture's timeStyle through a callback, so a test can switch between minutes and decimal display
 * without rebuilding the field.
 */
#include "payroll/calc/InputHelpers.h"
#include "payroll/workbook/HoursField.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

namespace {

// A window with the three kinds of numeric field in tab order, and a plain field after them.
class NumEditWindow : public testing::Test {
protected:
    void SetUp() override {
        TNumEdit::AutoSelect = true;
        TNumEdit::InputOverN = true;
        window = std::make_unique<QWidget>();
        // Fields are created without parents; adding them to the window's layout reparents them,
        // so the window owns and deletes them.
        auto* layout = new QVBoxLayout(window.get());
        amount = new TNumEdit(100, 10);
        amount->SetCheckTag(90);
        // Only amount accepts a minus sign; rate filters it out (see
        // FiltersTypedCharactersByFormat).
        amount->SetAcceptMinus(true);
        hours = new TNumEdit(62, 6);
        // The lambda captures this, so timeStyle is read when the field formats, not at setup.
        MakeHoursField(*hours, [this] { return timeStyle; });
        rate = new TNumEdit(63, 6);
        after = new QLineEdit;
        for (QWidget* w : {static_cast<QWidget*>(amount), static_cast<QWidget*>(hours),
                           static_cast<QWidget*>(rate), static_cast<QWidget*>(after)}) {
            layout->addWidget(w);
        }
        window->show();
        window->activateWindow();
        // Focus and key events reach the fields only once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        // Closing the window is not leaving a field.
        window.reset();
        TNumEdit::AutoSelect = true;
        TNumEdit::InputOverN = true;
    }

    void Enter(QWidget* field) {
        // MouseFocusReason makes entering look like a click; the ASSERT below ends only this
        // helper, not the test.
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
    }

    // Types text into the focused field and leaves it with Enter.
    void TypeAndLeave(TNumEdit* field, const QString& text) {
        Enter(field);
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    std::unique_ptr<QWidget> window;
    TNumEdit* amount = nullptr;
    TNumEdit* hours = nullptr;
    TNumEdit* rate = nullptr;
    QLineEdit* after = nullptr;
    int timeStyle = kTimeStyleMinutes;
};

} // namespace

// Characters outside each format are dropped as they are typed: amounts keep digits and minus,
// hours keep digits and colon, rates keep digits and point.
TEST_F(NumEditWindow, FiltersTypedCharactersByFormat) {
    const struct {
        TNumEdit* field;
        QString typed;
        QString kept;
    } cases[] = {
        {amount, QStringLiteral("-12a3.4 5"), QStringLiteral("-12345")}, // no point in amounts
        {hours, QStringLiteral("1:3x0"), QStringLiteral("1:30")},
        {rate, QStringLiteral("9.1:5-"), QStringLiteral("9.15")}, // no colon or minus in rates
    };
    for (const auto& c : cases) {
        Enter(c.field);
        c.field->clear();
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept) << c.typed.toStdString();
    }
}

// amount shows 10 characters with thousands separators, hours and rate show 6. Decimal hours
// become minutes, so 7.75 gives 7:45 because 0.75 × 60 = 45.
TEST_F(NumEditWindow, LeavingNormalisesAndShowsTheValueRightAligned) {
    const struct {
        TNumEdit* field;
        QString typed;
        QString shown;
    } cases[] = {
        {amount, QStringLiteral("1234567"), QStringLiteral(" 1,234,567")},
        {amount, QStringLiteral("-5000"), QStringLiteral("    -5,000")},
        {amount, QString(), QStringLiteral("         0")},
        {hours, QStringLiteral("1:30"), QStringLiteral("  1:30")},
        {hours, QStringLiteral("7.75"), QStringLiteral("  7:45")},
        {hours, QStringLiteral("1.234"), QStringLiteral("  1:14")}, // 1.23 hours after the cut
        {rate, QStringLiteral("9.15"), QStringLiteral(" 9.150")},
        {rate, QStringLiteral("0.6"), QStringLiteral(" 0.600")},
    };
    for (const auto& c : cases) {
        TypeAndLeave(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.shown) << c.typed.toStdString();
        EXPECT_TRUE(c.field->alignment() & Qt::AlignRight);
    }
    // With the decimal style, the same field shows 1:45 as 1.75.
    timeStyle = kTimeStyleDecimal;
    TypeAndLeave(hours, QStringLiteral("1:45"));
    EXPECT_EQ(hours->text(), QStringLiteral("  1.75"));
}

// Each error shows exactly one message on leaving, answered with OK, and the field resets to its
// formatted zero.
TEST_F(NumEditWindow, BadInputIsReportedOnLeavingAndShowsZero) {
    const struct {
        TNumEdit* field;
        QString typed;
        QString message;
        QString shown;
    } cases[] = {
        {hours, QStringLiteral("1:75"), QStringLiteral("分の入力が59を超えています。"),
         QStringLiteral("  0:00")},
        {amount, QStringLiteral("12345678"), QStringLiteral("入力した数値が上限を超えました。"),
         QStringLiteral("         0")},
        {amount, QStringLiteral("5-"), QStringLiteral("符号(－)の位置が不正です。"),
         QStringLiteral("         0")},
        {rate, QStringLiteral("1.2.3"), QStringLiteral("．や：又は符号(－)が重複しています。"),
         QStringLiteral(" 0.000")},
    };
    for (const auto& c : cases) {
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        TypeAndLeave(c.field, c.typed);
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{c.message});
        EXPECT_EQ(c.field->text(), c.shown) << c.typed.toStdString();
    }
}

// Return and keypad Enter both move focus to the next widget in tab order, and from the last
// numeric field on to the plain QLineEdit.
TEST_F(NumEditWindow, EnterMovesToTheNextField) {
    Enter(amount);
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), hours);
    QTest::keyClick(hours, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), rate);
    QTest::keyClick(rate, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

// Ctrl+Delete clears the whole text wherever the caret is.
TEST_F(NumEditWindow, CtrlDeleteEmptiesTheField) {
    Enter(amount);
    amount->setText(QStringLiteral(" 1,234,567"));
    amount->setCursorPosition(3);
    QTest::keyClick(amount, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), QString());
    // A plain Delete still deletes one character.
    amount->setText(QStringLiteral("123"));
    amount->setCursorPosition(0);
    QTest::keyClick(amount, Qt::Key_Delete);
    EXPECT_EQ(amount->text(), QStringLiteral("23"));
}

TEST_F(NumEditWindow, TypedDigitsOverwriteWhenTheSettingIsOn) {
    Enter(amount);
    // The caret is placed once the field has made its own selection.
    QTest::qWait(TNumEdit::kAutoSelectDelayMs * 2);
    amount->setText(QStringLiteral("   123,456"));
    // With the caret after the three leading spaces, typing 98 replaces 12, giving 983,456.
    amount->setCursorPosition(3);
    QTest::keyClicks(amount, QStringLiteral("98"));
    EXPECT_EQ(amount->text(), QStringLiteral("   983,456"));

    // With the global setting off, digits are inserted instead.
    TNumEdit::InputOverN = false;
    amount->setText(QStringLiteral("123"));
    amount->setCursorPosition(0);
    QTest::keyClicks(amount, QStringLiteral("9"));
    EXPECT_EQ(amount->text(), QStringLiteral("9123"));

    TNumEdit::InputOverN = true;
    // The per-field switch turns overwrite off even while the global setting is on.
    amount->SetOverwrite(false);
    amount->setCursorPosition(0);
    QTest::keyClicks(amount, QStringLiteral("8"));
    EXPECT_EQ(amount->text(), QStringLiteral("89123"));
}

TEST_F(NumEditWindow, AutoSelectSelectsTheTextAfterEntering) {
    rate->setText(QStringLiteral(" 9.150"));
    Enter(rate);
    // The selection is made after the field's delay, not at once on entering: absent right away,
    // present within a second.
    EXPECT_FALSE(rate->hasSelectedText());
    EXPECT_TRUE(QTest::qWaitFor([this] { return rate->selectedText() == QStringLiteral(" 9.150"); }, 1000));

    // Leaving and re-entering with AutoSelect off makes no selection, even after twice the delay.
    TNumEdit::AutoSelect = false;
    Enter(after);
    Enter(rate);
    QTest::qWait(TNumEdit::kAutoSelectDelayMs * 2);
    EXPECT_FALSE(rate->hasSelectedText());
}

TEST_F(NumEditWindow, InputMethodStaysOff) {
    for (TNumEdit* field : {amount, hours, rate}) {
        EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled));
    }
    // Toggling read-only must not turn the input method back on; the plain field keeps it, for
    // comparison.
    amount->setReadOnly(true);
    amount->setReadOnly(false);
    EXPECT_FALSE(amount->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(after->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST_F(NumEditWindow, FilterOnlyFieldIsLeftAsTyped) {
    // A thirteen-digit number in a Tag 20 field: the Tag only selects the digit filter.
    auto* number = new TNumEdit(20, 13, window.get());
    // Without normalising, leaving keeps the filtered digits with no separators or padding.
    number->SetNormalizeOnLeave(false);
    window->layout()->addWidget(number);
    number->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(number, QStringLiteral("1234567890123x"));
    after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(number->text(), QStringLiteral("1234567890123"));
}

TEST_F(NumEditWindow, ClosingTheWindowIsNotLeavingTheField) {
    Enter(hours);
    QTest::keyClicks(hours, QStringLiteral("1:75"));
    // No message, and the text stays for the window's own checks.
    window->hide();
    // The invalid 1:75 is neither reported nor reset when the window is hidden.
    EXPECT_EQ(hours->text(), QStringLiteral("1:75"));
}

} // namespace payroll
