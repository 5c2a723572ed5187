/*
 * Drives the option dialog TfmOption end to end through its real widgets. Each test writes a
 * settings file through SettingsFixture or leaves it out, then builds and shows a fresh dialog
 * with Shown. It then types, clicks or presses keys and checks the controls, the messages seen
 * through MessageHook, the dialog result and the lines written. Creating the dialog loads the file
 * into the shared state, and only the OK button writes it back. Every message the dialog raises
 * needs an answer queued before the step that shows it.
 */
#include "payroll/settings/Option.h"

#include "SettingsFixture.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace payroll {

namespace {

// Types text character by character, as the input method hands it over.
void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // Key_unknown carries no key code, so only the text of each event can change the field.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

class OptionDialogTest : public SettingsFixture {
protected:
    // Builds a new dialog over the fixture state, shows and activates it, and waits until it is
    // exposed, so that focus moves and mouse clicks reach real widgets; the member keeps the
    // dialog alive until the test ends.
    TfmOption& Shown() {
        dialog = std::make_unique<TfmOption>(state);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return *dialog;
    }

    std::unique_ptr<TfmOption> dialog;
};

TEST_F(OptionDialogTest, CreationLoadsTheOptionsAndShowingFillsTheControls) {
    WriteIni(
        QStringLiteral("[Option]\nFixTeate1=\"住宅手当\"\nHasuuSik=3\nHasuuGen=2\nPrAdjustH=25\nKazei=1010\n"
                       "NoBakCol=1\nKintaiFre=\"待機\"\nFormType=0\n"));
    state.OptionRecord.CorpName = QStringLiteral("テスト商事");
    state.SessionInfo.Period = 3;
    TfmOption& dlg = Shown();
    // Creating the dialog loaded the file into state.OptionRecord, while CorpName, which this
    // dialog does not read, kept its value.
    EXPECT_EQ(state.OptionRecord.FixTeate1, QStringLiteral("住宅手当"));
    EXPECT_EQ(state.OptionRecord.CorpName, QStringLiteral("テスト商事"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("動作環境設定"));
    EXPECT_EQ(dlg.NameEdit(ofFixTeate1)->text(), QStringLiteral("住宅手当"));
    // HasuuSik=3 matches neither choice, so no button of that group is checked.
    EXPECT_FALSE(dlg.rbSikCeil->isChecked() || dlg.rbSikRound->isChecked());
    EXPECT_TRUE(dlg.rbGenRound->isChecked());
    EXPECT_TRUE(dlg.rbKouTrunc->isChecked());
    EXPECT_TRUE(dlg.rbTimeStyle60->isChecked());
    EXPECT_EQ(dlg.cbFormType->currentText(), QStringLiteral("A4用紙(1名/枚)"));
    // PrAdjustH is stored in tenths: 25 reads as 2.5 and shows right-aligned in five characters as
    // "  2.5".
    EXPECT_EQ(dlg.edPrAdjustH->text(), QStringLiteral("  2.5"));
    // Kazei=1010 turns on the first and third flags; the check boxes count from zero, so
    // cbKazei[2] is the third flag and cbKazei[1] the second.
    EXPECT_TRUE(dlg.cbKazei[2]->isChecked());
    EXPECT_FALSE(dlg.cbKazei[1]->isChecked());
    EXPECT_EQ(dlg.cbKazei[6]->text(), QStringLiteral("社保料計"));
    EXPECT_TRUE(dlg.cbNoBakCol->isChecked());
    EXPECT_FALSE(dlg.cbNoBakCol->isVisible());
    EXPECT_FALSE(dlg.NameEdit(ofKintaiFre)->isVisible());

    // Hidden controls pass their values through an OK.
    MessageHook::QueueAnswer(mrOk); // a name changed
    dlg.NameEdit(ofSonota1)->setText(QStringLiteral("社宅費"));
    QTest::mouseClick(dlg.btSysSave, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_TRUE(HasLine(QStringLiteral("NoBakCol=1")));
    EXPECT_TRUE(HasLine(QStringLiteral("KintaiFre=\"待機\"")));
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuSik=1"))); // neither button: the ceiling
    EXPECT_TRUE(HasLine(QStringLiteral("PrAdjustH=25")));
    EXPECT_TRUE(HasLine(QStringLiteral("Sonota1=\"社宅費\"")));
}

TEST_F(OptionDialogTest, ABuiltInNameIsRefusedAndFocused) {
    TfmOption& dlg = Shown();
    // The second allowance field gets a built-in item name.
    dlg.NameEdit(ofFixTeate1 + 1)->setText(QStringLiteral("家族手当"));
    MessageHook::QueueAnswer(mrOk);
    QTest::mouseClick(dlg.btSysSave, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("項目名｢家族手当｣は既に用意されている項目です。\n"
                                         "同じ名前の項目を複数作成する事は出来ません。")});
    // A refusal keeps the dialog open, moves focus to the offending field, writes no file and
    // leaves the record at its default.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.NameEdit(ofFixTeate1 + 1));
    EXPECT_FALSE(QFile::exists(state.IniPath));
    EXPECT_EQ(state.OptionRecord.FixTeate2, QStringLiteral("固定手当２"));
}

TEST_F(OptionDialogTest, WithABonusOpenOnlyTheBonusRoundingKeysAreWritten) {
    WriteIni(QStringLiteral("[Option]\nHasuuSik=1\nHasuuKou=0\n"));
    // Period 14 is above 12, so OK writes the rounding keys with the S suffix, keeps HasuuSik and
    // HasuuKou as they were read, and never creates HasuuGen.
    state.SessionInfo.Period = 14;
    TfmOption& dlg = Shown();
    QTest::mouseClick(dlg.rbSikRound, Qt::LeftButton);
    QTest::mouseClick(dlg.rbKouRound, Qt::LeftButton);
    QTest::mouseClick(dlg.btSysSave, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrOk);
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuSik=1")));
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuKou=0")));
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuSikS=2")));
    // The untouched Gen group stays at truncation and is written as 0.
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuGenS=0")));
    EXPECT_TRUE(HasLine(QStringLiteral("HasuuKouS=2")));
    EXPECT_FALSE(Ini().ValueExists(kOptionSection, QStringLiteral("HasuuGen")));
}

TEST_F(OptionDialogTest, TypingIsCutToTheByteLimitAndEnterMovesOn) {
    TfmOption& dlg = Shown();
    QLineEdit* other = dlg.NameEdit(ofSonota1);
    other->clear();
    other->setFocus();
    TypeText(other, QStringLiteral("abcdefghijklmn"));
    // Sonota1 holds at most 12 bytes, so one-byte letters stop after the twelfth.
    EXPECT_EQ(other->text(), QStringLiteral("abcdefghijkl"));
    QLineEdit* bonus = dlg.NameEdit(ofTokuSyoyo);
    bonus->setText(QStringLiteral("夏季"));
    bonus->setFocus();
    bonus->end(false);
    TypeText(bonus, QStringLiteral("賞与ab"));
    // "夏季" takes 4 bytes and "賞与" 4 more; the bonus name keeps those 8 bytes and drops the letters
    // typed after them.
    EXPECT_EQ(bonus->text(), QStringLiteral("夏季賞与"));

    dlg.NameEdit(ofFixTeate1)->setFocus();
    // Enter moves focus from the first name field to the first taxable check box, and from there
    // to the first insurance check box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg.cbKazei[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dlg.cbHoken[0]);
    dlg.btCancel->setFocus();
    QTest::keyClick(dlg.btCancel, Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible()); // Enter on a button moves on as well
}

TEST_F(OptionDialogTest, OffsetsAreNumericFieldsInTenthsOfAMillimetre) {
    state.SessionInfo.Period = 1;
    TfmOption& dlg = Shown();
    dlg.edPrAdjustH->setFocus();
    dlg.edPrAdjustH->clear();
    QTest::keyClicks(dlg.edPrAdjustH, QStringLiteral("-1x.5"));
    // The letter is dropped as it is typed, so only the sign, the digits and the point reach the
    // field.
    EXPECT_EQ(dlg.edPrAdjustH->text(), QStringLiteral("-1.5"));
    QTest::keyClick(dlg.edPrAdjustH, Qt::Key_Return);
    // Enter reformats the value to the five-character form and moves focus away.
    EXPECT_EQ(dlg.edPrAdjustH->text(), QStringLiteral(" -1.5"));
    EXPECT_NE(QApplication::focusWidget(), dlg.edPrAdjustH);

    dlg.edPrAdjustV->setFocus();
    dlg.edPrAdjustV->clear();
    QTest::keyClicks(dlg.edPrAdjustV, QStringLiteral("1234"));
    MessageHook::QueueAnswer(mrOk);
    // 1234 is above the upper limit: the error takes the queued answer and the field falls back to
    // "  0.0".
    QTest::keyClick(dlg.edPrAdjustV, Qt::Key_Return);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("入力した数値が上限を超えました。")});
    EXPECT_EQ(dlg.edPrAdjustV->text(), QStringLiteral("  0.0"));
    QTest::mouseClick(dlg.btSysSave, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), mrOk);
    // The value is saved in tenths: -1.5 is written as -15, while the record keeps -1.5.
    EXPECT_TRUE(HasLine(QStringLiteral("PrAdjustH=-15")));
    EXPECT_TRUE(HasLine(QStringLiteral("PrAdjustV=0")));
    EXPECT_EQ(state.OptionRecord.PrAdjustH, -1.5);
}

TEST_F(OptionDialogTest, FirstUseNoticeAndCancelQuestion) {
    state.FirstRun = true;
    MessageHook::QueueAnswer(mrOk);
    TfmOption& dlg = Shown();
    // The first-run notice comes after the dialog is shown, so the test waits for it.
    QTest::qWait(20);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("項目名と属性や各種動作環境を設定して下さい。")});
    MessageHook::QueueAnswer(mrNo);
    // Escape asks whether to cancel; the answer No keeps the dialog open.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    MessageHook::QueueAnswer(mrYes);
    QTest::mouseClick(dlg.btCancel, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), mrCancel);
    // Cancelling with Yes closes the dialog without writing the file.
    EXPECT_FALSE(QFile::exists(state.IniPath));
}

} // namespace

} // namespace payroll
