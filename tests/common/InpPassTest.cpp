/*
 * Exercises the password prompt against a settings file private to each test. What is typed is
 * checked against a stored digest or an older stored value. A wrong entry raises one message and
 * keeps the prompt open, and an accepted older value is rewritten as a digest unless the dialog is
 * told to keep it. The stored value is read once when the dialog is built, and when none is stored
 * the dialog passes from the start.
 */
#include "common/InpPass.h"

#include "common/PasswordFixture.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QTimer>

namespace {

const QString kWrong = QStringLiteral("パスワードが違います");

using PasswordDialogsTest = PasswordFixture;

TEST_F(PasswordDialogsTest, PromptAcceptsOnlyTheRightPassword) {
    Store(MakePasswordDigest(Sjis(QStringLiteral("abc")), std::vector<std::uint8_t>(16, 7), 1000));
    TfmInpPass dialog(IniPath());
    EXPECT_FALSE(dialog.Passed);

    // Answers the wrong-password box in advance so Submit does not block on it.
    MessageHook::QueueAnswer(mrOk);
    Submit(dialog, QStringLiteral("abd"));
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{kWrong});
    EXPECT_FALSE(dialog.Passed);
    EXPECT_TRUE(dialog.isVisible());
    // After the message, focus returns to the password field for another try.
    EXPECT_EQ(dialog.focusWidget(), dialog.edPassword);

    Submit(dialog, QStringLiteral("abc"));
    EXPECT_TRUE(dialog.Passed);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PasswordDialogsTest, PromptReadsTheStoredValueOnceAtCreation) {
    Store(MakePasswordDigest(Sjis(QStringLiteral("abc")), std::vector<std::uint8_t>(16, 7), 1000));
    TfmInpPass dialog(IniPath());
    // Replacing the stored value after construction has no effect; the dialog still checks against
    // the digest it read.
    Store(Cp932String());
    Submit(dialog, QStringLiteral("abc"));
    EXPECT_TRUE(dialog.Passed);
}

TEST_F(PasswordDialogsTest, AcceptedLegacyValueIsRewrittenAsADigest) {
    // "abc" in the earlier versions' form under a key taken from the settings.
    IniFile ini = Ini();
    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("ListFileKey"), 5);
    // The stored bytes are the older form of "abc" under key 5, so typing them literally must fail
    // and leave the stored value untouched.
    Store(Sjis(QStringLiteral("fgh")));

    TfmInpPass wrong(IniPath());
    MessageHook::QueueAnswer(mrOk);
    Submit(wrong, QStringLiteral("fgh"));
    EXPECT_FALSE(wrong.Passed);
    EXPECT_EQ(Stored(), Sjis(QStringLiteral("fgh")));

    TfmInpPass right(IniPath());
    Submit(right, QStringLiteral("abc"));
    EXPECT_TRUE(right.Passed);
    const Cp932String rewritten = Stored();
    EXPECT_TRUE(IsPasswordDigest(rewritten));
    // The rewritten digest still accepts only "abc" when checked with the same key.
    EXPECT_TRUE(VerifyPassword(Sjis(QStringLiteral("abc")), rewritten, 5));
    EXPECT_FALSE(VerifyPassword(Sjis(QStringLiteral("fgh")), rewritten, 5));
}

TEST_F(PasswordDialogsTest, PromptShowModalEndsWithOkOnlyWhenPassed) {
    Store(Sjis(QStringLiteral("def")));
    TfmInpPass dialog(IniPath());
    // Esc in the password field ends the modal loop with mrCancel.
    QTimer::singleShot(0, [&] { QTest::keyClick(dialog.edPassword, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_FALSE(dialog.Passed);

    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.edPassword, QStringLiteral("abc"));
        QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_FALSE(dialog.Passed);

    // Enter is OK; an empty entry never matches.
    QTimer::singleShot(0, [&] {
        dialog.edPassword->clear();
        MessageHook::QueueAnswer(mrOk);
        // An empty entry raises the wrong-password message, which the queued mrOk answers before
        // "abc" is typed.
        QTest::keyClick(dialog.edPassword, Qt::Key_Return);
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{kWrong});
        QTest::keyClicks(dialog.edPassword, QStringLiteral("abc"));
        QTest::keyClick(dialog.edPassword, Qt::Key_Return);
    });
    // With no ListFileKey set, the test expects "abc" to match the stored older value.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(dialog.Passed);
}

TEST_F(PasswordDialogsTest, ShowTypedCharactersOnlyWhileChecked) {
    TfmInpPass dialog(IniPath());
    // No password is stored, so Passed is already true before anything is typed.
    EXPECT_TRUE(dialog.Passed);
    EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
    dialog.cbDispChar->setChecked(true);
    EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Normal);
    dialog.cbDispChar->setChecked(false);
    EXPECT_EQ(dialog.edPassword->echoMode(), QLineEdit::Password);
}

TEST_F(PasswordDialogsTest, AProgramThatOnlyReadsTheKeyKeepsALegacyValue) {
    IniFile ini = Ini();
    ini.WriteInteger(QStringLiteral("Option"), QStringLiteral("ListFileKey"), 5);
    Store(Sjis(QStringLiteral("fgh")));

    // LegacyPassword::Keep accepts the older value but does not rewrite it.
    TfmInpPass dialog(IniPath(), nullptr, LegacyPassword::Keep);
    Submit(dialog, QStringLiteral("abc"));
    EXPECT_TRUE(dialog.Passed);
    EXPECT_EQ(Stored(), Sjis(QStringLiteral("fgh")));
}

} // namespace
