/*
 * Drives the employee editor `TfmMembEdit` with real key and mouse events over the register state
 * from `RegisterFixture`. `MessageHook` answers message boxes in queue order and records their
 * texts, and `WhenModal` runs a callback inside the next modal dialog of the given type. One
 * editor object is reused across `Open` calls, so later opens in a test reload a slot into the
 * same dialog. The tests cover storing records on OK, the focus order and its Enter/Tab walk, and
 * browsing that refuses to move with unsaved changes. They also cover premiums from the grade
 * table, results from the calculator, numeric and category input rules, and the template file for
 * new employees.
 */
#include "payroll/register/MemberEdit.h"

#include "RegisterFixture.h"
#include "WidgetDriver.h"
#include "common/Calc.h"
#include "payroll/register/KenhoHyo.h"
#include "payroll/register/MemberRegister.h"
#include "platform/Messages.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <memory>

namespace payroll {

namespace {

class MemberEditTest : public RegisterFixture {
protected:
    void TearDown() override {
        // The editor is destroyed before the fixture tears down the state it was built with.
        editor.reset();
        RegisterFixture::TearDown();
    }

    // Reuses the editor so a test can reopen after Close or OK. `MemberNo` is set before `show` so
    // showing loads that slot.
    TfmMembEdit& Open(int memberNo) {
        if (!editor) {
            editor = std::make_unique<TfmMembEdit>(state);
        }
        editor->MemberNo = memberNo;
        editor->show();
        // Making the editor the active window before waiting ensures simulated keys and focus
        // changes reach it.
        QApplication::setActiveWindow(editor.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }

    void Close() {
        // Rejecting closes without storing. The short wait lets the queued close events run before
        // the next `Open`.
        editor->reject();
        QTest::qWait(1);
    }

    // Replaces a field's text by typing.
    static void Retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    std::unique_ptr<TfmMembEdit> editor;
};

bool SameRecord(const TMemberRecord& a, const TMemberRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(MemberEditTest, NewEmployeeStartsBlankAndIsStoredOnOk) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    EXPECT_EQ(ed.windowTitle(), QStringLiteral("社員情報の編集"));
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("一般社員"));
    EXPECT_EQ(ed.cbKeitai->currentText(), QStringLiteral("月給"));
    EXPECT_EQ(ed.cbSyugyo->currentText(), QStringLiteral("在職"));
    EXPECT_TRUE(ed.rbZeigaku0->isChecked());
    // Amounts are right-aligned to their field width even for a blank record.
    EXPECT_EQ(ed.edChingin1->text(), QStringLiteral("        0"));
    EXPECT_EQ(ed.edKenhoRyo->text(), QStringLiteral("      0"));
    EXPECT_EQ(ed.edFuyou->text(), QStringLiteral(" 0"));
    EXPECT_TRUE(ed.edMyNo->text().isEmpty());
    EXPECT_FALSE(ed.sbBackData->isEnabled());
    EXPECT_FALSE(ed.sbNextData->isEnabled());
    EXPECT_EQ(ed.lbChingin1->text(), QStringLiteral("基本給"));
    EXPECT_FALSE(ed.edYukyu->isEnabled());
    EXPECT_EQ(ed.lbFixTeate[0]->text(), QStringLiteral("固定手当１"));
    EXPECT_EQ(QApplication::focusWidget(), ed.edSimei);
    EXPECT_TRUE(ed.cbHide->isChecked());
    EXPECT_EQ(ed.edMyNo->echoMode(), QLineEdit::Password);

    TypeText(ed.edSimei, QStringLiteral("山田太郎"));
    Retype(ed.edChingin1, QStringLiteral("250000"));
    // Enter reformats the amount with separators and moves focus to the next field.
    QTest::keyClick(ed.edChingin1, Qt::Key_Return);
    EXPECT_EQ(ed.edChingin1->text(), QStringLiteral("  250,000"));
    EXPECT_EQ(QApplication::focusWidget(), ed.edChingin2);
    ed.cbHide->setChecked(false); // the user looks at the number while typing it
    Retype(ed.edMyNo, QStringLiteral("000012345678"));
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);

    EXPECT_EQ(ed.result(), QDialog::Accepted);
    const TMemberRecord& m = state.MemberTable[1];
    EXPECT_EQ(m.Simei.ToUnicode(), QStringLiteral("山田太郎"));
    EXPECT_EQ(m.Stamp.ToUnicode(), QStringLiteral("260414_100000"));
    EXPECT_EQ(m.Chingin1, 250000);
    EXPECT_EQ(m.MyNo, 12345678);
    EXPECT_EQ(m.Kubun, 2);
    EXPECT_EQ(m.KubunText.ToUnicode(), QStringLiteral("一般社員"));
    EXPECT_EQ(m.Keitai, 1);
    EXPECT_EQ(m.SikUnit, 2);
    EXPECT_EQ(m.Kyu, 0);
    EXPECT_EQ(state.KintaiTable[1].Value[1], 21); // a monthly-paid newcomer works the scheduled days
    EXPECT_EQ(state.KintaiTable[1].Value[7], 168);

    // Shown again: twelve digits with the leading zeros, and hidden again.
    Open(1);
    EXPECT_EQ(ed.edMyNo->text(), QStringLiteral("000012345678"));
    EXPECT_TRUE(ed.cbHide->isChecked());
    EXPECT_EQ(ed.edMyNo->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ed.edChingin1->text(), QStringLiteral("  250,000"));
}

TEST_F(MemberEditTest, EnterAndTabGoThroughTheWindowGroupByGroup) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    SaveForALook(ed, QStringLiteral("member-edit"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Tab");
        ed.edSimei->setFocus();
        // Records each widget focus reaches by pressing the key repeatedly from the name field.
        // `ReadingOrderBreaks` lists the jumps against reading order, and none are expected.
        const std::vector<QWidget*> walk = FocusWalk(key);
        QStringList names;
        for (QWidget* w : walk) {
            names << ControlName(w);
        }
        EXPECT_EQ(ReadingOrderBreaks(walk), QStringList()) << names.join(u' ').toStdString();
        // Gives the widget reached right after `w`, or null when `w` is last or never reached.
        const auto after = [&walk](QWidget* w) {
            const auto it = std::find(walk.begin(), walk.end(), w);
            return it == walk.end() || it + 1 == walk.end() ? nullptr : *(it + 1);
        };
        // Each group is filled from its top: the wages after the person, the deductions after the
        // wages, the insurance after the deductions, OK after the insurance.
        EXPECT_EQ(after(ed.edSinzoku), ed.edChingin1);
        EXPECT_EQ(after(ed.edTeate[2]), ed.edJuumin6);
        EXPECT_EQ(after(ed.edChisou), ed.cbKoyou);
        EXPECT_EQ(after(ed.cbNenKikin), ed.bbOk); // its contribution is off for a new employee
    }
    Close();

    // A quick typist types the name, presses Enter through the person's fields and types the pay.
    Open(kNewMemberSlot);
    // The untouched form is kept to check afterwards that Enter flipped no choice it passed.
    const TMemberForm blank = ed.Form();
    QTest::keyClicks(ed.edSimei, QStringLiteral("Yamada"), Qt::NoModifier, 30);
    // Eleven presses of Enter lead from the name through the person's fields to the first wage
    // field, with 30 ms between keys as a fast typist would.
    for (int field = 0; field < 11; ++field) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, 30);
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250000"), Qt::NoModifier, 30);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, 30);
    EXPECT_EQ(ed.edChingin1->text(), QStringLiteral("  250,000"));
    EXPECT_EQ(QApplication::focusWidget(), ed.edChingin2);
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    const TMemberRecord& m = state.MemberTable[1];
    EXPECT_EQ(m.Chingin1, 250000);
    // Enter never changed a choice on its way.
    EXPECT_EQ(m.Koyou, blank.Koyou);
    EXPECT_EQ(m.Zeigaku, blank.Otsu ? 1 : 0);
    EXPECT_EQ(m.Genkin, blank.Genkin);
}

TEST_F(MemberEditTest, OkRefusesAMissingNameOrAMalformedIndividualNumber) {
    const struct {
        QString name;
        QString myNo;
        QString message;
        bool focusOnName;
    } cases[] = {
        {QString(), QString(), QStringLiteral("氏名を入力して下さい。"), true},
        {QStringLiteral("  "), QString(), QStringLiteral("氏名を入力して下さい。"), true},
        {QStringLiteral("山田"), QStringLiteral("12345678901"),
         QStringLiteral("マイナンバーの入力に誤りがあります。"), false},
        // Pasted text passes no key filter.
        {QStringLiteral("山田"), QStringLiteral("-23,456,7890"),
         QStringLiteral("マイナンバーの入力に誤りがあります。"), false},
    };
    // All cases share one open editor, and the refusal leaves it open with the faulty field
    // focused.
    TfmMembEdit& ed = Open(kNewMemberSlot);
    for (const auto& c : cases) {
        ed.edSimei->setText(c.name);
        ed.edMyNo->setText(c.myNo);
        MessageHook::ClearShown();
        // One answer per click dismisses the refusal message.
        MessageHook::QueueAnswer(mrOk);
        QTest::mouseClick(ed.bbOk, Qt::LeftButton);
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{c.message}) << c.myNo.toStdString();
        EXPECT_TRUE(ed.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.focusOnName ? static_cast<QWidget*>(ed.edSimei) : ed.edMyNo);
        // A refused OK must not occupy the new slot.
        EXPECT_FALSE(IsSlotUsed(state.MemberTable[1]));
    }
    // An empty number is none; a name longer than the editor allows is cut without splitting a character.
    ed.edMyNo->clear();
    ed.edSimei->setFocus();
    ed.edSimei->clear();
    TypeText(ed.edSimei, QStringLiteral("一二三四五六七八九"));
    EXPECT_EQ(ed.edSimei->text(), QStringLiteral("一二三四五六七八"));
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    EXPECT_EQ(ed.result(), QDialog::Accepted);
    EXPECT_EQ(state.MemberTable[1].MyNo, 0);
    EXPECT_EQ(state.MemberTable[1].Simei.ToUnicode(), QStringLiteral("一二三四五六七八"));
}

TEST_F(MemberEditTest, BrowsingMovesOnlyWhileNothingIsChanged) {
    // Slots 1 to 3 hold employees and slot 4 stays free.
    Fill(3);
    // Slot 2 as another writer may have left it: bytes behind the name, reserved bytes, blanks around
    // the name, nursing care without health insurance. None of it is a change the user made.
    TMemberRecord& odd = state.MemberTable[2];
    odd.Simei.Assign(QStringLiteral(" 社員2 "));
    // Byte 18 lies behind the assigned name, and a reserved byte is set. Neither is shown, so
    // loading and closing must leave them as they were.
    odd.Simei.Data[18] = 'x';
    odd.Reserved272[5] = 7;
    odd.Kaigo = 1;
    const TMemberRecord before = odd;

    TfmMembEdit& ed = Open(1);
    EXPECT_FALSE(ed.sbBackData->isEnabled());
    EXPECT_TRUE(ed.sbNextData->isEnabled());
    QTest::mouseClick(ed.sbNextData, Qt::LeftButton);
    EXPECT_EQ(ed.MemberNo, 2);
    EXPECT_EQ(ed.edSimei->text(), QStringLiteral("社員2"));
    QTest::mouseClick(ed.sbNextData, Qt::LeftButton);
    EXPECT_EQ(ed.MemberNo, 3);
    // Next is off on the last used slot because the following slot is empty.
    EXPECT_FALSE(ed.sbNextData->isEnabled()); // slot 4 is free
    QTest::mouseClick(ed.sbBackData, Qt::LeftButton);
    EXPECT_EQ(ed.MemberNo, 2);
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());

    // One digit typed: neither the buttons nor PageUp/PageDown move.
    ed.edFuyou->setFocus();
    ed.edFuyou->selectAll();
    QTest::keyClicks(ed.edFuyou, QStringLiteral("3"));
    // One answer for each of the three refused moves: the button, PageUp and PageDown.
    for (int k = 0; k < 3; ++k) {
        MessageHook::QueueAnswer(mrOk);
    }
    QTest::mouseClick(ed.sbNextData, Qt::LeftButton);
    QTest::keyClick(ed.edFuyou, Qt::Key_PageUp);
    QTest::keyClick(ed.edFuyou, Qt::Key_PageDown);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList(3, QStringLiteral("データ内容に変更がある場合は出来ません。")));
    EXPECT_EQ(ed.MemberNo, 2);
    EXPECT_EQ(ed.edFuyou->text(), QStringLiteral("3"));
    Close();
    // Closing without OK must leave the slot byte-identical, even though the odd name blanks and
    // flags were displayed.
    EXPECT_TRUE(SameRecord(state.MemberTable[2], before));

    // Unchanged, PageDown goes back and PageUp forward.
    Open(2);
    // PageDown goes to the previous employee and PageUp to the next.
    QTest::keyClick(ed.edBusyo, Qt::Key_PageDown);
    EXPECT_EQ(ed.MemberNo, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(ed.MemberNo, 2);
}

TEST_F(MemberEditTest, GradeButtonSetsThePremiumsFromTheGradeTable) {
    Fill(2);
    TfmMembEdit& ed = Open(1);
    ed.edJuumin->setFocus();

    // Grade 22, 300,000 yen; the question comes once in a run.
    MessageHook::QueueAnswer(mrYes);
    QString firstLine;
    QString label;
    int presetRow = -1;
    // Runs inside the picker's modal loop, recording its preset row and first line before choosing
    // row 21, shown as grade 22.
    WhenModal<TfmKenhoHyo>([&](TfmKenhoHyo& picker) {
        EXPECT_EQ(picker.windowTitle(), QStringLiteral("健康保険等級表"));
        EXPECT_EQ(picker.ListBox->count(), 50);
        presetRow = picker.ListBox->currentRow();
        firstLine = picker.ListBox->item(0)->text();
        picker.ListBox->setCurrentRow(21);
        label = picker.lbSelToKyu->text();
        QTest::mouseClick(picker.btOk, Qt::LeftButton);
    });
    QTest::mouseClick(ed.sbAutoSet, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("健康保険等級表から健康･介護･厚生年金保険料と\n"
                                         "厚生年金基金の掛け金をセットします。")});
    // A newcomer has grade 0, so the list opens at row 0. The second run opens at row 21, the
    // grade just chosen.
    EXPECT_EQ(presetRow, 0);
    EXPECT_EQ(firstLine, QStringLiteral("        0円以上    63,000円未満     58,000円"));
    EXPECT_EQ(label, QStringLiteral("選択等級：22等級"));
    EXPECT_EQ(ed.edKenhoRyo->text(), QStringLiteral(" 14,955"));
    EXPECT_EQ(ed.edKaigoRyo->text(), QStringLiteral("  2,370"));
    EXPECT_EQ(ed.edKoseiRyo->text(), QStringLiteral(" 27,273"));
    EXPECT_EQ(ed.edKakekin->text(), QStringLiteral("  7,500"));
    // After the picker closes, focus returns to the field that held it before.
    EXPECT_EQ(ed.focusWidget(), ed.edJuumin);

    // Enter in the list takes the line: grade 23 (320,000 yen; 29,091.2 for the pension).
    WhenModal<TfmKenhoHyo>([&](TfmKenhoHyo& picker) {
        presetRow = picker.ListBox->currentRow();
        // Down moves from row 21 to row 22, shown as grade 23, and Return takes that line like OK.
        QTest::keyClick(picker.ListBox, Qt::Key_Down);
        QTest::keyClick(picker.ListBox, Qt::Key_Return);
    });
    QTest::mouseClick(ed.sbAutoSet, Qt::LeftButton);
    EXPECT_EQ(presetRow, 21);
    EXPECT_EQ(ed.edKenhoRyo->text(), QStringLiteral(" 15,952"));
    EXPECT_EQ(ed.edKoseiRyo->text(), QStringLiteral(" 29,091"));

    // Esc leaves grade and premiums alone.
    WhenModal<TfmKenhoHyo>([](TfmKenhoHyo& picker) { QTest::keyClick(picker.ListBox, Qt::Key_Escape); });
    QTest::mouseClick(ed.sbAutoSet, Qt::LeftButton);
    EXPECT_EQ(ed.edKenhoRyo->text(), QStringLiteral(" 15,952"));
    // The confirmation appeared only on the first of the three runs.
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);

    // A new grade is an unsaved change like a typed one; OK stores it with the premiums.
    MessageHook::QueueAnswer(mrOk);
    QTest::mouseClick(ed.sbNextData, Qt::LeftButton);
    EXPECT_EQ(ed.MemberNo, 1);
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    EXPECT_EQ(state.MemberTable[1].Kyu, 23);
    EXPECT_EQ(state.MemberTable[1].KenhoRyo, 15952);
    EXPECT_EQ(state.MemberTable[1].KaigoRyo, 2528);
    EXPECT_EQ(state.MemberTable[1].KoseiRyo, 29091);
    EXPECT_EQ(state.MemberTable[1].Kakekin, 8000);
}

TEST_F(MemberEditTest, CalculatorWritesIntoTheNumericFieldLastEntered) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    // The calculator is off until a numeric field other than the individual number gets focus.
    EXPECT_FALSE(ed.sbCalculator->isEnabled());
    const struct {
        QWidget* field;
        bool enabled;
    } focusCases[] = {
        {ed.edYakuin, true},  {ed.edSimei, false},
        {ed.edKekkin, true},  {ed.edMyNo, false}, // never a calculation's result
        {ed.cbKeitai, false},
    };
    for (const auto& c : focusCases) {
        c.field->setFocus();
        EXPECT_EQ(ed.sbCalculator->isEnabled(), c.enabled) << c.field->objectName().toStdString();
    }

    const struct {
        TNumEdit* field;
        QString keys;
        bool ok;
        QString shown;
    } cases[] = {
        {ed.edKekkin, QStringLiteral("1234.9"), true, QStringLiteral("  1,234")},
        {ed.edChingin1, QStringLiteral("2000*3"), true, QStringLiteral("    6,000")},
        {ed.edChingin1, QStringLiteral("99"), false, QStringLiteral("    6,000")},
        {ed.edFuyou, QStringLiteral("12.7"), true, QStringLiteral("12")},
    };
    for (const auto& c : cases) {
        // Back from the calculator the editor is the active window again.
        QApplication::setActiveWindow(&ed);
        c.field->setFocus();
        WhenModal<TfmCalc>([&c](TfmCalc& calc) {
            QTest::keyClicks(&calc, c.keys);
            // An expression needs Return to be evaluated before OK takes the result.
            if (c.keys.contains(u'*')) {
                QTest::keyClick(&calc, Qt::Key_Return);
            }
            QTest::mouseClick(c.ok ? calc.btOk : calc.btCancel, Qt::LeftButton);
        });
        QTest::mouseClick(ed.sbCalculator, Qt::LeftButton);
        EXPECT_EQ(c.field->text(), c.shown) << c.keys.toStdString();
        EXPECT_EQ(ed.focusWidget(), c.field);
    }
    // A result longer than the digits the field allows is shown whole and checked on leaving.
    ed.edSimei->setText(QStringLiteral("山田"));
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    EXPECT_EQ(state.MemberTable[1].Kekkin, 1234);
    EXPECT_EQ(state.MemberTable[1].Chingin1, 6000);
    EXPECT_EQ(state.MemberTable[1].Fuyou, 12);
}

TEST_F(MemberEditTest, NumericFieldRules) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    // A Tag 70 field takes six digits and shows them with separators.
    TNumEdit* teate = ed.edTeate[0];
    Retype(teate, QStringLiteral("1234567"));
    EXPECT_EQ(teate->text(), QStringLiteral("123456"));
    QTest::keyClick(teate, Qt::Key_Return);
    EXPECT_EQ(teate->text(), QStringLiteral("123,456"));
    // Entered again, the seven characters can be edited; typed over, the limit is six digits again.
    teate->setFocus();
    EXPECT_EQ(teate->maxLength(), 7);
    teate->end(false);
    QTest::keyClick(teate, Qt::Key_Backspace);
    // Backspace at the end removes the last digit, leaving the separator where it was.
    EXPECT_EQ(teate->text(), QStringLiteral("123,45"));
    QTest::keyClick(teate, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(teate->maxLength(), 6);
    QTest::keyClicks(teate, QStringLiteral("9876543"));
    EXPECT_EQ(teate->text(), QStringLiteral("987654"));

    // 扶養親族等の数 follows a larger 扶養人数 only.
    Retype(ed.edSinzoku, QStringLiteral("1"));
    Retype(ed.edFuyou, QStringLiteral("3"));
    EXPECT_EQ(ed.edSinzoku->text(), QStringLiteral("3"));
    Retype(ed.edFuyou, QStringLiteral("2"));
    EXPECT_EQ(ed.edSinzoku->text(), QStringLiteral("3"));

    // Letters never reach a numeric field; Ctrl+Delete empties it.
    Retype(ed.edKekkin, QStringLiteral("1a2"));
    EXPECT_EQ(ed.edKekkin->text(), QStringLiteral("12"));
    QTest::keyClick(ed.edKekkin, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(ed.edKekkin->text().isEmpty());
    // The individual number accepts digits only, so the dash and the letter are dropped.
    Retype(ed.edMyNo, QStringLiteral("12-34x"));
    EXPECT_EQ(ed.edMyNo->text(), QStringLiteral("1234"));
}

TEST_F(MemberEditTest, ChoicesEnableTheirFields) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    const struct {
        int index;
        QString label;
        bool yukyu;
    } payForms[] = {
        {1, QStringLiteral("日給"), true},
        {2, QStringLiteral("時給"), true},
        {0, QStringLiteral("基本給"), false},
    };
    for (const auto& c : payForms) {
        // Pay forms 1 and 2 enable paid leave and relabel the wage, while form 0 turns paid leave
        // off again.
        ed.cbKeitai->setCurrentIndex(c.index);
        EXPECT_EQ(ed.lbChingin1->text(), c.label);
        EXPECT_EQ(ed.edYukyu->isEnabled(), c.yukyu);
        EXPECT_EQ(ed.lbYukyu->isEnabled(), c.yukyu);
    }

    ed.cbKenkou->setChecked(true);
    EXPECT_TRUE(ed.edKenhoRyo->isEnabled());
    EXPECT_FALSE(ed.edKaigoRyo->isEnabled());
    ed.cbKaigo->setChecked(true);
    EXPECT_TRUE(ed.edKaigoRyo->isEnabled());
    ed.edKaigoRyo->setText(QStringLiteral("  2,370"));
    // Clearing health insurance also clears and disables nursing care and disables every premium
    // field that depends on the checks.
    ed.cbKenkou->setChecked(false);
    EXPECT_FALSE(ed.cbKaigo->isChecked());
    EXPECT_FALSE(ed.cbKaigo->isEnabled());
    EXPECT_FALSE(ed.edKenhoRyo->isEnabled());
    EXPECT_FALSE(ed.edKaigoRyo->isEnabled());
    EXPECT_FALSE(ed.edKoseiRyo->isEnabled());
    EXPECT_FALSE(ed.edKakekin->isEnabled());
    ed.cbNenHoken->setChecked(true);
    ed.cbNenKikin->setChecked(true);
    EXPECT_TRUE(ed.edKoseiRyo->isEnabled());
    EXPECT_TRUE(ed.edKakekin->isEnabled());

    // Disabled fields keep their values; the hidden commuting unit passes through.
    ed.edSimei->setText(QStringLiteral("山田"));
    // List index 2 is stored as pay form 3. SikUnit has no visible control here and keeps the
    // newcomer's value of 2.
    ed.cbKeitai->setCurrentIndex(2);
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    const TMemberRecord& m = state.MemberTable[1];
    EXPECT_EQ(m.KaigoRyo, 2370);
    EXPECT_EQ(m.Kenkou, 0);
    EXPECT_EQ(m.Kaigo, 0);
    EXPECT_EQ(m.Keitai, 3);
    EXPECT_EQ(m.SikUnit, 2);
    // A daily or hourly newcomer gets no attendance values.
    EXPECT_EQ(state.KintaiTable[1].Value[1], 0);
}

TEST_F(MemberEditTest, TextFieldsAndTheCategory) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    // Enter moves on; Ctrl+Delete empties.
    TypeText(ed.edSimei, QStringLiteral("佐藤"));
    QTest::keyClick(ed.edSimei, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ed.edBusyo);
    TypeText(ed.edBusyo, QStringLiteral("総務"));
    QTest::keyClick(ed.edBusyo, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(ed.edBusyo->text().isEmpty());

    // Backspace is refused in the category; it is emptied with Ctrl+Delete and typed, cut to 10 bytes.
    ed.cbKubun->setFocus();
    MessageHook::QueueAnswer(mrOk);
    // Backspace in the category is refused with a message, and the text stays as it was.
    QTest::keyClick(ed.cbKubun, Qt::Key_Backspace);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("この項目ではBackSpaceキーは使用できません。\n"
                                         "Deleteキーで編集を行って下さい。")});
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("一般社員"));
    QTest::keyClick(ed.cbKubun, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(ed.cbKubun->currentText().isEmpty());
    // The hiragana are two bytes each in CP932, so five of them fill the 10 bytes and the sixth is
    // cut.
    TypeText(ed.cbKubun, QStringLiteral("あいうえおか"));
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("あいうえお"));
    ed.cbKubun->setEditText(QStringLiteral("嘱託"));
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    // Typed text that is no list item is stored as index -1 with the text.
    EXPECT_EQ(state.MemberTable[1].Kubun, -1);
    EXPECT_EQ(state.MemberTable[1].KubunText.ToUnicode(), QStringLiteral("嘱託"));

    // Shown again the typed text stays; choosing an item stores its index and text.
    Open(1);
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("嘱託"));
    ed.cbKubun->setCurrentIndex(1);
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    EXPECT_EQ(state.MemberTable[1].Kubun, 1);
    // Choosing an item stores both its index and its list text.
    EXPECT_EQ(state.MemberTable[1].KubunText.ToUnicode(), QStringLiteral("役員"));
    // A blank category is index 0 with no text.
    Open(1);
    ed.cbKubun->setCurrentIndex(0);
    QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    EXPECT_EQ(state.MemberTable[1].Kubun, 0);
    EXPECT_TRUE(state.MemberTable[1].KubunText.Empty());
}

TEST_F(MemberEditTest, TemplateIsSetAndCleared) {
    TfmMembEdit& ed = Open(kNewMemberSlot);
    ed.edSimei->setText(QStringLiteral("山田"));
    ed.edBusyo->setText(QStringLiteral("総務"));
    ed.cbKubun->setCurrentIndex(1);
    ed.edMyNo->setText(QStringLiteral("123456789012"));
    ed.edChingin1->setText(QStringLiteral("  200,000"));
    ed.edJuumin->setFocus();
    // Yes answers the question whether to save the form as the template.
    MessageHook::QueueAnswer(mrYes);
    QTest::mouseClick(ed.sbNewBase, Qt::LeftButton); // the notice closes itself
    EXPECT_EQ(ed.focusWidget(), ed.edJuumin);

    // The template is written into the data folder at the path `MemberTemplatePath` gives.
    QFile file(MemberTemplatePath(state.DataFolder));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 500);
    TMemberRecord stored;
    // Only the record's own size is copied out of the 500-byte file.
    std::memcpy(&stored, bytes.constData(), sizeof stored);
    // The template keeps department, category and amounts, but not the name, stamp or individual
    // number.
    EXPECT_TRUE(stored.Simei.Empty());
    EXPECT_TRUE(stored.Stamp.Empty());
    EXPECT_EQ(stored.MyNo, 0);
    EXPECT_EQ(stored.Kubun, 1);
    EXPECT_EQ(stored.Busyo.ToUnicode(), QStringLiteral("総務"));
    EXPECT_EQ(stored.Chingin1, 200000);
    Close();

    // The next new employee starts from it.
    Open(kNewMemberSlot);
    EXPECT_TRUE(ed.edSimei->text().isEmpty());
    EXPECT_EQ(ed.edBusyo->text(), QStringLiteral("総務"));
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("役員"));
    EXPECT_TRUE(ed.edMyNo->text().isEmpty());

    // No, then Yes: the template goes and the form shows the blank record.
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrYes);
    QTest::mouseClick(ed.sbNewBase, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(MemberTemplatePath(state.DataFolder)));
    EXPECT_TRUE(ed.edBusyo->text().isEmpty());
    EXPECT_EQ(ed.cbKubun->currentText(), QStringLiteral("一般社員"));
    EXPECT_EQ(ed.edChingin1->text(), QStringLiteral("        0"));

    // Cancel does nothing.
    MessageHook::QueueAnswer(mrCancel);
    QTest::mouseClick(ed.sbNewBase, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(MemberTemplatePath(state.DataFolder)));
}

TEST_F(MemberEditTest, FirstUseAsksForTheEmployeesOnce) {
    state.FirstRun = true;
    MessageHook::QueueAnswer(mrOk);
    Open(kNewMemberSlot);
    // The first-use message comes after the window opens, so the test waits until it is recorded.
    ASSERT_TRUE(QTest::qWaitFor([] { return !MessageHook::ShownTexts().isEmpty(); }));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("給与･賞与計算に必要な社員情報を入力して下さい。")});
    Close();
    Open(kNewMemberSlot);
    // The short wait gives a second message time to appear; the count must stay at one.
    QTest::qWait(20);
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);
}

} // namespace payroll
