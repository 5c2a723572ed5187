/*
 * Tests the family window TfmFamily, which holds one row per person with name, reading, individual
 * number, flag and remarks. The fixture opens it directly for a slot, or through the entry
 * window's button as a modal window. Input method events are sent by hand to build readings from
 * what is typed. Closing with bbCancel checks the numbers and then stores into
 * state->GensenTable28, so each test checks the stored record after closing.
 */
#include "withholding/entry/Family.h"

#include "EntryWindowFixture.h"
#include "platform/ModalResult.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <cstring>

namespace withholding {

namespace {

// The family window belongs to the entry window, so the pointer is not owned by the fixture and
// stays valid until TearDown destroys the entry window.
class FamilyTest : public EntryWindowFixture {
protected:
    void SetUp() override {
        EntryWindowFixture::SetUp();
        family = window->fmFamily;
    }
    void Open(int slot) {
        family->MemberNo = slot;
        family->show();
        QApplication::setActiveWindow(family);
        QApplication::processEvents();
    }
    // What an input method sends while a name is typed and converted.
    void Compose(QLineEdit* edit, const QString& preedit) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(edit, &event);
    }
    void Commit(QLineEdit* edit, const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }
    TfmFamily* family = nullptr;
};

// A stored value is shown zero-padded to twelve digits and 0 is shown empty. With the hide box
// ticked, displayText masks all twelve characters while text keeps the digits.
TEST_F(FamilyTest, AnIndividualNumberIsStoredAsItsValueAndShownMasked) {
    state->GensenTable28[1].Fuyou(2).Numb = 12345678;
    Open(1);
    EXPECT_EQ(family->edNumb[2]->text(), QStringLiteral("000012345678"));
    EXPECT_EQ(family->edNumb[0]->text(), QString());
    EXPECT_TRUE(family->cbHide->isChecked());
    family->edNumb[0]->setText(QStringLiteral("000123456789"));
    EXPECT_EQ(family->edNumb[0]->displayText(), QString(12, QChar(u'*')));
    family->cbHide->click();
    EXPECT_EQ(family->edNumb[0]->displayText(), QStringLiteral("000123456789"));
    family->cbHide->click();
    family->bbCancel->click();
    EXPECT_FALSE(family->isVisible());

    int64_t stored = 0;
    std::memcpy(&stored, reinterpret_cast<const char*>(&state->GensenTable28[1]) + 676 + 40, 8);
    EXPECT_EQ(stored, 123456789);
    // The unary plus copies the packed field into a plain value before comparing.
    EXPECT_EQ(+state->GensenTable28[1].Fuyou(2).Numb, 12345678); // packed: compared by value

    Open(1); // the hide box keeps its state
    EXPECT_EQ(family->edNumb[0]->displayText(), QString(12, QChar(u'*')));
    family->bbCancel->click();
}

// For each bad number, closing shows one message, keeps the window open, focuses the bad field and
// stores nothing, not even the row's name. After the field is cleared, the same close stores the
// name.
TEST_F(FamilyTest, ANumberThatIsNotTwelveDigitsKeepsTheWindowOpen) {
    for (const char* bad : {"00012345678", "00012345678a"}) {
        Open(1);
        family->edName[4]->setText(QStringLiteral("次男"));
        family->edNumb[4]->setText(QString::fromUtf8(bad));
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        family->bbCancel->click();
        EXPECT_TRUE(family->isVisible()) << bad;
        EXPECT_EQ(MessageHook::ShownTexts(),
                  QStringList{QStringLiteral("マイナンバーの入力に誤りがあります。")});
        EXPECT_EQ(QApplication::focusWidget(), family->edNumb[4]);
        EXPECT_TRUE(state->GensenTable28[1].Fuyou(4).Name.Empty()) << "nothing stored";
        family->edNumb[4]->clear();
        family->bbCancel->click();
        EXPECT_EQ(state->GensenTable28[1].Fuyou(4).Name.ToUnicode(), QStringLiteral("次男"));
        // The name is cleared so the next iteration starts from an empty row.
        state->GensenTable28[1].Fuyou(4).Name.Clear();
    }
    MessageHook::ClearShown();
}

// The reading is built from the kana preedits converted to half-width katakana, and the kanji
// preedit adds nothing. The committed full-width space adds a half-width space before the next
// name's reading.
TEST_F(FamilyTest, TheReadingOfANameComesFromTheInputMethodsComposition) {
    Open(1);
    QLineEdit* name = family->edName[0];
    name->setFocus();
    for (const char* preedit : {"や", "やま", "やまだ", "山田"}) {
        Compose(name, QString::fromUtf8(preedit));
    }
    Commit(name, QStringLiteral("山田"));
    EXPECT_EQ(name->text(), QStringLiteral("山田"));
    EXPECT_EQ(family->edFuri[0]->text(), QStringLiteral("ﾔﾏﾀﾞ"));
    Commit(name, QStringLiteral("　"));
    Compose(name, QStringLiteral("はなこ"));
    Compose(name, QStringLiteral("花子"));
    Commit(name, QStringLiteral("花子"));
    EXPECT_EQ(family->edFuri[0]->text(), QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"));

    // Emptying the name empties the reading.
    name->selectAll();
    // Clearing the name clears the whole reading as well.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(family->edFuri[0]->text(), QString());
}

// The readings and remarks hold what is stored: typing stops at the field's bytes in code page 932, never
// in the middle of a character, however the characters arrive.
TEST_F(FamilyTest, ReadingsAndRemarksAreLimitedInBytesAsTheyAreStored) {
    Open(1);
    const auto typeKeys = [](QLineEdit* edit, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QTest::qWait(20);
        }
    };
    const QString katakana(12, QChar(u'ア'));
    family->edFuri[0]->setFocus();
    Commit(family->edFuri[0], katakana);
    typeKeys(family->edFuri[1], katakana);
    typeKeys(family->edBikou1[0], QString(10, QChar(u'別')));
    typeKeys(family->edBikou2[4], QStringLiteral("A") + QString(8, QChar(u'居')));
    EXPECT_EQ(family->edFuri[0]->text(), QString(10, QChar(u'ア')));
    EXPECT_EQ(family->edFuri[1]->text(), QString(10, QChar(u'ア')));
    EXPECT_EQ(family->edBikou1[0]->text(), QString(8, QChar(u'別')));
    EXPECT_EQ(family->edBikou2[4]->text(), QStringLiteral("A") + QString(7, QChar(u'居')));

    // A name's reading appended by the input method is cut the same way.
    family->edFuri[2]->setText(QString(9, QChar(u'ア')));
    family->edName[2]->setFocus();
    Compose(family->edName[2], QStringLiteral("やまだ"));
    Commit(family->edName[2], QStringLiteral("山田"));
    EXPECT_EQ(family->edFuri[2]->text(), QString(9, QChar(u'ア')) + QStringLiteral("ﾔﾏ"));

    family->bbCancel->click();
    const TGensenRecord28& r = state->GensenTable28[1];
    EXPECT_EQ(r.Haigu.Furi.ToUnicode(), QString(10, QChar(u'ア')));
    EXPECT_EQ(r.Fuyou(1).Furi.ToUnicode(), QString(10, QChar(u'ア')));
    EXPECT_EQ(r.Bikou1(1).ToUnicode(), QString(8, QChar(u'別')));
    EXPECT_EQ(r.Bikou2(5).ToUnicode(), QStringLiteral("A") + QString(7, QChar(u'居')));
}

// A composition left open in slot 1 must not be appended to slot 2's reading when a later commit
// arrives after reopening.
TEST_F(FamilyTest, ClosingWhileTypingLeavesTheNextEmployeesReadingAlone) {
    state->GensenTable28[2].Haigu.Name.Assign(QStringLiteral("鈴木一郎"));
    state->GensenTable28[2].Haigu.Furi.Assign(QStringLiteral("ｽｽﾞｷ ｲﾁﾛｳ"));
    Open(1);
    family->edName[0]->setFocus();
    Compose(family->edName[0], QStringLiteral("さとう"));
    family->bbCancel->click();

    Open(2);
    EXPECT_EQ(family->edName[0]->text(), QStringLiteral("鈴木一郎"));
    EXPECT_EQ(family->edFuri[0]->text(), QStringLiteral("ｽｽﾞｷ ｲﾁﾛｳ"));
    family->edName[0]->setFocus();
    QApplication::processEvents();
    Commit(family->edName[0], QStringLiteral("佐藤"));
    EXPECT_EQ(family->edFuri[0]->text(), QStringLiteral("ｽｽﾞｷ ｲﾁﾛｳ"))
        << "the other window's composition is gone";
    family->bbCancel->click();
    EXPECT_EQ(state->GensenTable28[2].Haigu.Furi.ToUnicode(), QStringLiteral("ｽｽﾞｷ ｲﾁﾛｳ"));
}

// Opened through btFamily, the window shows the entry window's employee, with the first under-16
// dependant in row 5 and its number masked. Ticking that row's flag and closing stores HiKi as 1.
TEST_F(FamilyTest, OpenedFromTheEntryWindowForItsEmployee) {
    state->GensenTable28[2].Fuyou16(1).Name.Assign(QStringLiteral("鈴木次郎"));
    state->GensenTable28[2].Fuyou16(1).Furi.Assign(QStringLiteral("ｽｽﾞｷ ｼﾞﾛｳ"));
    state->GensenTable28[2].Fuyou16(1).Numb = 123456789012;
    EntryWindowFixture::Open(2);
    WhenModal<TfmFamily>([this](TfmFamily& f) {
        EXPECT_EQ(f.edName[5]->text(), QStringLiteral("鈴木次郎"));
        EXPECT_EQ(f.edNumb[5]->displayText(), QString(12, QChar(u'*')));
        f.cbHiKi[5]->click();
        Screenshot(&f, "family.png");
        f.bbCancel->click();
    });
    window->btFamily->click();
    EXPECT_EQ(state->GensenTable28[2].Fuyou16(1).HiKi, 1);
}

} // namespace

} // namespace withholding
