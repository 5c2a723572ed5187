/*
 * Tests TfmSetPass, the dialog that sets or clears the password held under the ListFile key of the
 * Option section. PasswordFixture supplies the settings path, typing into fields, and reading or
 * storing the value. Submit here fills both fields and clicks OK. A change is confirmed by a
 * question and then a notice, each taking a queued answer, and any refusal keeps the window open
 * and writes nothing. Stored values are checked with VerifyPassword rather than compared, because
 * the same password stores different values.
 */
#include "payroll/settings/SetPass.h"

#include "common/InpPass.h"
#include "common/PasswordFixture.h"
#include "formats/Password.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace payroll {

namespace {

const QString kMismatch = QStringLiteral("パスワードの設定入力と確認入力が異なっています。");
const QString kAskSet = QStringLiteral("パスワードを設定しますか？");
const QString kAskClear = QStringLiteral("パスワード設定を解除しますか？");
const QString kSet = QStringLiteral("パスワードを設定しました。");
const QString kCleared = QStringLiteral("パスワード設定を解除しました。");

class PasswordDialogsTest : public PasswordFixture {
protected:
    using PasswordFixture::Submit;
    // Shows the dialog, types into its fields and clicks OK.
    void Submit(TfmSetPass& dialog, const QString& first, const QString& second) {
        dialog.show();
        TypeInto(dialog.edPass1, first);
        TypeInto(dialog.edPass2, second);
        // OK runs the checks, so the answers for the question and the notice must already be
        // queued.
        QTest::mouseClick(dialog.btOk, Qt::LeftButton);
    }
};

TEST_F(PasswordDialogsTest, SettingStoresADigestInQuotes) {
    TfmSetPass dialog(IniPath());
    // The first answer goes to the set question, the second to the notice that follows.
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrOk);
    Submit(dialog, QStringLiteral("abc"), QStringLiteral("abc"));
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{kAskSet, kSet}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(IsPasswordDigest(Stored()));
    // The stored digest accepts the password and rejects one that differs in a single character.
    EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("abc")), Stored(), 3));
    EXPECT_FALSE(VerifyPassword(Sjis(QStringLiteral("abd")), Stored(), 3));
}

TEST_F(PasswordDialogsTest, TheSamePasswordSetTwiceStoresTwoDifferentValues) {
    Cp932String values[2];
    for (Cp932String& value : values) {
        TfmSetPass dialog(IniPath());
        MessageHook::QueueAnswer(mrYes);
        MessageHook::QueueAnswer(mrOk);
        Submit(dialog, QStringLiteral("給与"), QStringLiteral("給与"));
        value = Stored();
    }
    // Setting the same password twice stores two different values, and both of them verify.
    EXPECT_NE(values[0], values[1]);
    for (const Cp932String& value : values) {
        EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("給与")), value, 3));
    }
}

TEST_F(PasswordDialogsTest, ClearingWithBothFieldsEmptyStoresAnEmptyValue) {
    Store(MakePasswordDigest(Sjis(QStringLiteral("abc"))));
    TfmSetPass dialog(IniPath());
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrOk);
    // Both fields empty means clearing rather than setting.
    Submit(dialog, QString(), QString());
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{kAskClear, kCleared}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Clearing keeps the key with an empty value instead of removing it.
    EXPECT_TRUE(Ini().ValueExists(QStringLiteral("Option"), QStringLiteral("ListFile")));
    EXPECT_EQ(Stored(), Cp932String());
    // The next start shows no prompt.
    EXPECT_TRUE(TfmInpPass(IniPath()).Passed);
}

TEST_F(PasswordDialogsTest, RefusedEntriesKeepTheWindowOpenAndWriteNothing) {
    struct Case {
        const char* name;
        QString first;
        QString second;
        std::vector<int> answers;
        QStringList messages;
    };
    // A mismatch is refused before any question, No at the question stops before writing, and a
    // character with no code page 932 form is refused with its own message.
    const Case cases[] = {
        {"the two entries differ", QStringLiteral("abc"), QStringLiteral("abd"), {mrOk}, {kMismatch}},
        {"No at the question", QStringLiteral("abc"), QStringLiteral("abc"), {mrNo}, {kAskSet}},
        {"a character outside code page 932",
         QStringLiteral("a\U0001F600"),
         QStringLiteral("a\U0001F600"),
         {mrOk},
         {QStringLiteral("パスワードに使用できない文字が含まれています。")}},
    };
    for (const Case& c : cases) {
        MessageHook::ClearShown();
        TfmSetPass dialog(IniPath());
        for (int answer : c.answers) {
            MessageHook::QueueAnswer(answer);
        }
        Submit(dialog, c.first, c.second);
        EXPECT_EQ(MessageHook::ShownTexts(), c.messages) << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_FALSE(Ini().ValueExists(QStringLiteral("Option"), QStringLiteral("ListFile"))) << c.name;
    }
}

TEST_F(PasswordDialogsTest, ShowModalStartsWithEmptyFieldsAndReportsWhetherItWrote) {
    TfmSetPass dialog(IniPath());
    dialog.edPass1->setText(QStringLiteral("left over"));
    dialog.edPass2->setText(QStringLiteral("left over"));
    QString seen;
    // The timer fires inside the modal loop that ShowModal starts, so the lambda sees the fields
    // as they are shown.
    QTimer::singleShot(0, [&] {
        seen = dialog.edPass1->text() + dialog.edPass2->text();
        QTest::keyClicks(dialog.edPass1, QStringLiteral("xyz"));
        QTest::keyClicks(dialog.edPass2, QStringLiteral("xyz"));
        MessageHook::QueueAnswer(mrYes);
        MessageHook::QueueAnswer(mrOk);
        // Enter in the second field acts as OK.
        QTest::keyClick(dialog.edPass2, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    // ShowModal cleared the text left in the fields before it showed the dialog.
    EXPECT_EQ(seen, QString());
    EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("xyz")), Stored(), 3));

    // Escape closes the dialog, and ShowModal reports mrCancel.
    QTimer::singleShot(0, [&] { QTest::keyClick(dialog.edPass1, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

} // namespace

} // namespace payroll
