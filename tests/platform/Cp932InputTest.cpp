/*
 * Tests of the code-page-932 guard on a line edit and a memo. Text can arrive in three ways: a key
 * press carrying text, an input-method commit, or a clipboard paste. Every combination of field,
 * arrival and sample text is tried from the same starting content. A refused text leaves the field
 * unchanged and costs exactly one beep, counted through MessageHook. The second test shows that
 * text the program sets is kept as is, while typing into the field is still checked.
 */
#include "platform/Cp932Input.h"

#include "platform/Messages.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with a line edit and a memo, shown, so that the line edit has been given its guard.
class Cp932InputTest : public testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new QLineEdit;
        memo = new TMemo;
        layout->addWidget(edit);
        layout->addWidget(memo);
        window->show();
        // The window must be exposed before any test, so a window that never appears stops the
        // test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The window owns the layout and both fields through Qt parenting, so edit and memo are
    // non-owning pointers freed with it.
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    TMemo* memo = nullptr;
};

// The ways text arrives in a field.
void Typed(QWidget* field, const QString& text) {
    // The key code is unknown, so only the event's text matters to the field.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
}

void Committed(QWidget* field, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

void Pasted(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->paste();
    } else {
        // Any field that is not a line edit is taken to be the memo, the only other field these
        // tests pass.
        static_cast<TMemo*>(field)->paste();
    }
}

TEST_F(Cp932InputTest, CharactersCodePage932CannotHoldAreRefusedWithABeepHoweverTheyArrive) {
    const std::pair<const char*, std::function<void(QWidget*, const QString&)>> arrivals[] = {
        {"typed", Typed}, {"committed by the input method", Committed}, {"pasted", Pasted}};
    struct Case {
        QString text;
        bool kept;
    } const cases[] = {
        {QStringLiteral("𠮷"), false},
        {QStringLiteral("😀"), false},
        {QStringLiteral("𠮷田"), false}, // refused whole: the rest alone would be a wrong name
        {QStringLiteral("髙﨑①纊㈱～"), true},
    };
    auto textOf = [this](QWidget* field) { return field == edit ? edit->text() : memo->toPlainText(); };
    for (QWidget* field : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo)}) {
        for (const auto& [way, arrive] : arrivals) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << (field == edit ? "line " : "memo ") << way << " " << c.text.toStdString());
                // Both fields are reset each round. A refusal then reads as the unchanged "山", and
                // kept text as "山" plus the sample.
                edit->setText(QStringLiteral("山"));
                memo->setPlainText(QStringLiteral("山"));
                field->setFocus();
                if (field == memo) {
                    // The memo's cursor goes to the end, so kept text is appended after "山" as the
                    // expectation assumes.
                    memo->moveCursor(QTextCursor::End);
                }
                const int beeps = MessageHook::Beeps();
                arrive(field, c.text);
                EXPECT_EQ(textOf(field), c.kept ? QStringLiteral("山") + c.text : QStringLiteral("山"));
                // The difference in the beep count isolates this one arrival: 1 beep when refused,
                // 0 when kept.
                EXPECT_EQ(MessageHook::Beeps() - beeps, c.kept ? 0 : 1);
            }
        }
    }
}

TEST_F(Cp932InputTest, TextTheProgramSetsIsKeptAndStillTakesTyping) {
    const QString folder = QStringLiteral("/home/事務/📁給与");
    // Text set by the program keeps every character, even ones the guard refuses from typing, as
    // the refused emoji below shows.
    edit->setText(folder);
    EXPECT_EQ(edit->text(), folder);
    edit->setFocus();
    edit->end(false);
    // Typing still goes through the guard after setText: "2" is appended, and the emoji that
    // follows is refused.
    Typed(edit, QStringLiteral("2"));
    EXPECT_EQ(edit->text(), folder + u'2');
    Typed(edit, QStringLiteral("😀"));
    EXPECT_EQ(edit->text(), folder + u'2');
}

} // namespace
