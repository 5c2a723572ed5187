/*
 * Drives the entry window through EntryWindowFixture: it opens an employee's slot, types into the
 * controls, runs the automatic calculation, steps between employees and closes the window in each
 * way it can be closed. The checks cover what reaches state->GensenTable28 and the saved file.
 * Other tests try the keyboard: focus walks with Tab, Enter and the arrows, auto-selection, date,
 * code and count fields, the override that unlocks computed amounts, and the calculator, which is
 * handled through WhenModal while its modal loop runs. Messages go through MessageHook, and the
 * tests that raise the calculation warning clear the shown messages before they end.
 */
#include "withholding/entry/DataEdit2.h"

#include "EntryWindowFixture.h"
#include "common/Calc.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "support/QStringPrinter.h"
#include "support/TabOrder.h"
#include "withholding/entry/Family.h"
#include "withholding/yearend/YearLoad.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <cstring>

namespace withholding {

namespace {

using DataEdit2Test = EntryWindowFixture;

// The message that the first automatic calculation of a run brings up, as the first test expects.
const QString kWarning = QStringLiteral("自動計算によってセットされた値は設定内容によっては\n"
                                        "間違っている可能性もあります。\n\n"
                                        "別途、金額の再確認を行って下さい。");

// In the saved file, a 300-byte head is followed by one 1500-byte record per slot, starting with
// slot 1. For example, slot 1 offset 140 is file byte 440.
int32_t FileInt32(const QByteArray& file, int slot, int offset) {
    int32_t v;
    std::memcpy(&v, file.constData() + 300 + (slot - 1) * 1500 + offset, 4);
    return v;
}

TEST_F(DataEdit2Test, AYearTypedCalculatedAndSavedReachesTheFile) {
    Open(1);
    EXPECT_EQ(window->pnSimei->text(), QStringLiteral("山田　太郎"));
    EXPECT_EQ(window->pnBusyo->text(), QStringLiteral("総務部"));
    EXPECT_EQ(window->lbStatus->text(), QStringLiteral("未処理"));
    Type("edSeihoGaku", QStringLiteral("40000"));
    Type("edFuyoKazu6", QStringLiteral("1"));
    EXPECT_EQ(Text("edSeihoGaku"), QStringLiteral("    40,000"));

    EXPECT_EQ(AutoCalc(true), QStringLiteral("源泉徴収税額等の計算完了"));
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{kWarning});
    // 3,000,000 paid: 1,920,000 after the deduction; 432,000 + 40,000 + 380,000 + 380,000 deducted;
    // 688,000 taxed at 5 % = 34,400 x 1.021 = 35,122, cut to 35,100.
    EXPECT_EQ(Text("edSiharai"), QStringLiteral(" 3,000,000"));
    EXPECT_EQ(Text("edSyoKouGak"), QStringLiteral(" 1,920,000"));
    EXPECT_EQ(Text("edKouGakKei"), QStringLiteral(" 1,232,000"));
    EXPECT_EQ(Text("edGensenGak"), QStringLiteral("    35,100"));
    EXPECT_EQ(Text("edChousyu"), QStringLiteral("    60,000"));
    EXPECT_EQ(window->lbStatus->text(), QStringLiteral("計算済"));

    MessageHook::ClearShown();
    AutoCalc(false); // the warning comes once in a run
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());

    // Closing stores the window's record into the state, and only then is the state saved.
    window->btCancel->click();
    ASSERT_TRUE(SaveYearData(*state, ScreenReporter()));
    QFile file(state->GensenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file name carries the open year's era year.
    EXPECT_TRUE(state->GensenFile.endsWith(QStringLiteral("源泉徴収(令和8年).dat")));
    const QByteArray bytes = file.readAll();
    // 300 + 80 × 1500 = 120300, a head and 80 slots.
    ASSERT_EQ(bytes.size(), 120300);
    EXPECT_EQ(FileInt32(bytes, 1, 140), 3000000);
    EXPECT_EQ(FileInt32(bytes, 1, 144), 60000);
    EXPECT_EQ(FileInt32(bytes, 1, 148), 1920000);
    EXPECT_EQ(FileInt32(bytes, 1, 152), 1232000);
    EXPECT_EQ(FileInt32(bytes, 1, 156), 35100);
    EXPECT_EQ(FileInt32(bytes, 1, 184), 40000);
    // The count bytes sit at 167 + n (edFuyoKazu1 at 168, edFuyoKazu7 at 174), so count 6 is byte
    // 173.
    EXPECT_EQ(bytes.at(300 + 173), 1) << "FuyoKazu[6]";
    // The calculation status byte of slot 1 is at record offset 1362.
    EXPECT_EQ(bytes.at(300 + 1362), GensenStatus::Calculated);
    MessageHook::ClearShown();
}

TEST_F(DataEdit2Test, SteppingStoresTheEmployeeAndStopsAtTheEnds) {
    std::vector<int> shown;
    // Only the shown steps report here; the Open(1) before them does not, as the expected {2, 1}
    // shows.
    window->OnMemberShown = [&](int slot) { shown.push_back(slot); };
    Open(1);
    EXPECT_FALSE(window->sbBackData->isEnabled());
    EXPECT_TRUE(window->sbNextData->isEnabled());
    window->Edit(QStringLiteral("edJusyo1"))->setFocus();
    // Inserted without leaving the field, so the step itself has to store the text.
    window->Edit(QStringLiteral("edJusyo1"))->insert(QStringLiteral("東京都"));

    // PageUp goes to the next employee and PageDown to the one before.
    QTest::keyClick(window->focusWidget(), Qt::Key_PageUp); // the next employee
    EXPECT_EQ(window->MemberNo, 2);
    EXPECT_EQ(window->pnSimei->text(), QStringLiteral("鈴木　花子"));
    EXPECT_EQ(Text("edJusyo1"), QString());
    EXPECT_EQ(state->GensenTable28[1].Jusyo1.ToUnicode(), QStringLiteral("東京都"));
    EXPECT_TRUE(window->sbBackData->isEnabled());
    EXPECT_FALSE(window->sbNextData->isEnabled()) << "slot 3 is free";

    // At the last filled slot PageUp does nothing.
    QTest::keyClick(window->focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(window->MemberNo, 2);
    QTest::keyClick(window->focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(window->MemberNo, 1);
    EXPECT_EQ(Text("edJusyo1"), QStringLiteral("東京都"));
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));

    // Slot 80 is the last slot, so Next is off there whatever follows.
    state->MemberTable[80].Stamp.Assign(QStringLiteral("last"));
    window->hide();
    Open(80);
    EXPECT_FALSE(window->sbNextData->isEnabled());
}

TEST_F(DataEdit2Test, EveryCloseKeepsWhatWasTyped) {
    struct Case {
        const char* what;
        std::function<void()> close;
    } cases[] = {
        {"戻る", [this] { window->btCancel->click(); }},
        {"Esc", [this] { QTest::keyClick(window->focusWidget(), Qt::Key_Escape); }},
        {"close box", [this] { window->close(); }},
    };
    // n differs for each way of closing, so a value left over from an earlier case cannot pass.
    int n = 0;
    for (const Case& c : cases) {
        Open(1);
        // Still in the field when the window closes.
        window->Edit(QStringLiteral("edJisinGaku"))->setFocus();
        window->Edit(QStringLiteral("edJisinGaku"))->selectAll();
        QTest::keyClicks(window->Edit(QStringLiteral("edJisinGaku")), QString::number(++n));
        // The focus is still in edJisinGaku, so each way of closing must take the field's text
        // itself.
        c.close();
        EXPECT_FALSE(window->isVisible()) << c.what;
        EXPECT_EQ(state->GensenTable28[1].JisinGaku, n) << c.what;
    }
}

TEST_F(DataEdit2Test, TheOverrideUnlocksAComputedAmount) {
    Open(1);
    QLineEdit* siharai = window->Edit(QStringLiteral("edSiharai"));
    // A computed amount starts read-only.
    EXPECT_TRUE(siharai->isReadOnly());
    window->Edit(QStringLiteral("edSeihoGaku"))->setFocus();
    // sbManual follows the focused control: it is on only for a control with an override slot.
    EXPECT_FALSE(window->sbManual->isEnabled()) << "no override slot";
    siharai->setFocus();
    EXPECT_TRUE(window->sbManual->isEnabled());
    EXPECT_FALSE(window->sbCalculator->isEnabled()) << "locked";

    // The override unlocks the field, shows its text in red and sets the record's manual flag, all
    // at once.
    window->sbManual->click();
    EXPECT_FALSE(siharai->isReadOnly());
    EXPECT_EQ(siharai->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(state->GensenTable28[1].ManualFlag(GensenManual::Siharai), 1);
    Type("edSiharai", QStringLiteral("1000000"));

    // The calculation keeps an overridden amount and works from it.
    AutoCalc(true);
    EXPECT_EQ(Text("edSiharai"), QStringLiteral(" 1,000,000")) << "kept by the calculation";
    EXPECT_EQ(Text("edSyoKouGak"), QStringLiteral("   350,000"));

    // A second click locks the field again, turns it black and clears the flag.
    siharai->setFocus();
    window->sbManual->click();
    EXPECT_TRUE(siharai->isReadOnly());
    EXPECT_EQ(siharai->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(state->GensenTable28[1].ManualFlag(GensenManual::Siharai), 0);
    MessageHook::ClearShown();
}

TEST_F(DataEdit2Test, CheckBoxRules) {
    Open(1);
    QCheckBox* syusyoku = window->Check(QStringLiteral("cbSyusyoku"));
    QCheckBox* taisyoku = window->Check(QStringLiteral("cbTaisyoku"));
    EXPECT_FALSE(window->Control(QStringLiteral("edSyuTaiY"))->isEnabled());
    // Checking 就職 fills in the open year's era year and turns on the date parts.
    syusyoku->click();
    EXPECT_EQ(Text("edSyuTaiY"), QStringLiteral(" 8")) << "the open year's era year";
    EXPECT_TRUE(window->Control(QStringLiteral("edSyuTaiD"))->isEnabled());
    // 就職 and 退職 exclude each other; unchecking the one that is set clears the year and turns the
    // date parts off again.
    taisyoku->click();
    EXPECT_FALSE(syusyoku->isChecked());
    taisyoku->click();
    EXPECT_EQ(Text("edSyuTaiY"), QString());
    EXPECT_FALSE(window->Control(QStringLiteral("edSyuTaiY"))->isEnabled());

    for (const char* box : {"cbTaisyou5", "cbTaisyou6"}) {
        window->Check(QLatin1String(box))->click();
    }
    // 7 clears 5 and 6, and 4 clears 3.
    window->Check(QStringLiteral("cbTaisyou7"))->click();
    EXPECT_FALSE(window->Check(QStringLiteral("cbTaisyou5"))->isChecked());
    EXPECT_FALSE(window->Check(QStringLiteral("cbTaisyou6"))->isChecked());
    window->Check(QStringLiteral("cbTaisyou3"))->click();
    window->Check(QStringLiteral("cbTaisyou4"))->click();
    EXPECT_FALSE(window->Check(QStringLiteral("cbTaisyou3"))->isChecked());
    EXPECT_FALSE(window->Check(QStringLiteral("cbTaisyou2"))->isEnabled()) << "乙欄 comes from the register";
}

TEST_F(DataEdit2Test, DatesInTheEraOfTheirListWith令和ForTheResidence) {
    Open(1);
    QComboBox* residence = window->List(QStringLiteral("cbKyojuG1"));
    // The residence lists have six eras, the last one 令和, while the birth era list has five.
    ASSERT_EQ(residence->count(), 6);
    EXPECT_EQ(residence->itemText(5), QStringLiteral("令和"));
    EXPECT_EQ(window->List(QStringLiteral("cbGengou"))->count(), 5);

    // Index 5 is 令和, and that index is what is stored.
    residence->setCurrentIndex(5);
    Type("edKyojuY1", QStringLiteral("6"));
    Type("edKyojuM1", QStringLiteral("2"));
    Type("edKyojuD1", QStringLiteral("29"));
    EXPECT_EQ(Text("edKyojuD1"), QStringLiteral("29")) << "2024 is a leap year";

    // A month typed before the year sends the focus to the year.
    Type("edSeinenM", QStringLiteral("3"));
    EXPECT_EQ(Text("edSeinenM"), QString());
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edSeinenY")));
    // A complete year sends the focus on to the era list.
    Type("edSeinenY", QStringLiteral("5"));
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("cbGengou")));

    window->btCancel->click();
    EXPECT_EQ(state->GensenTable28[1].KyojuG1, 5);
    EXPECT_EQ(state->GensenTable28[1].KyojuD1, 29);
}

TEST_F(DataEdit2Test, TheStatusOfAnEmployeeOnTaxColumnOtsu) {
    // The 乙欄 flag with the Calculated status makes StatusText answer 年調不要.
    state->GensenTable28[2].Taisyou(GensenTaisyou::Otsuran) = 1;
    state->GensenTable28[2].CalcStatus = GensenStatus::Calculated;
    Open(2);
    EXPECT_EQ(window->lbStatus->text(), QStringLiteral("年調不要"));
    EXPECT_TRUE(window->Check(QStringLiteral("cbTaisyou2"))->isChecked());
}

TEST_F(DataEdit2Test, ThePostalCodeIsFormattedAndEnterLooksUpAnEmptyAddress) {
    // One line of the look-up file: a code, a blank, the address, in CP932 and ending in CRLF.
    QFile dat(state->DataFolder + QStringLiteral("YubinNo.dat"));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    dat.write(Sjis(QStringLiteral("1234567 東京都千代田区千代田\r\n")).Bytes().c_str());
    dat.close();
    struct Case {
        const char* what;
        int yubinDat;
        const char* address;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"Enter looks up", 2, "", Qt::Key_Return, "東京都千代田区千代田"},
        {"the value of the input method's dictionary reads the file too", 1, "", Qt::Key_Return,
         "東京都千代田区千代田"},
        {"no look-up set", 0, "", Qt::Key_Return, ""},
        {"an address is never replaced", 2, "大阪", Qt::Key_Return, "大阪"},
        {"Tab only formats", 2, "", Qt::Key_Tab, ""},
    };
    // YubinDat 1 and 2 both look up and 0 does not. An address already there is kept, Tab only
    // formats, and 1234567 becomes 123-4567 in every case.
    for (const Case& c : cases) {
        state->GensenOptions.YubinDat = c.yubinDat;
        state->GensenTable28[1].Jusyo1.Assign(QString::fromUtf8(c.address));
        Open(1);
        QTest::keyClicks(window->Edit(QStringLiteral("edYubinNo")), QStringLiteral("1234567"));
        QTest::keyClick(window->Edit(QStringLiteral("edYubinNo")), c.key);
        EXPECT_EQ(Text("edYubinNo"), QStringLiteral("123-4567")) << c.what;
        EXPECT_EQ(Text("edJusyo1"), QString::fromUtf8(c.after)) << c.what;
        window->btCancel->click();
    }
}

TEST_F(DataEdit2Test, CountsAndTheirIncludedCounts) {
    Open(1);
    // edUnder16 shows its 0, while an empty included count shows nothing.
    EXPECT_EQ(Text("edUnder16"), QStringLiteral("0"));
    EXPECT_EQ(Text("edFuyoKazu4"), QString());
    // Leaving a count copies it into its included count: 2 in edFuyoKazu3 appears in edFuyoKazu4.
    Type("edFuyoKazu3", QStringLiteral("2"));
    EXPECT_EQ(Text("edFuyoKazu4"), QStringLiteral("2"));
    // A typed 0 shows empty and copies nothing.
    Type("edSyouKazu1", QStringLiteral("0"));
    EXPECT_EQ(Text("edSyouKazu1"), QString());
    EXPECT_EQ(Text("edSyouKazu2"), QString());
    QTest::keyClick(window->Edit(QStringLiteral("edFuyoKazu1")), Qt::Key_A);
    EXPECT_EQ(Text("edFuyoKazu1"), QString()) << "a letter is dropped";
}

TEST_F(DataEdit2Test, TheCalculatorGivesAWholeNumberToTheFieldEnteredLast) {
    Open(1);
    struct Case {
        const char* keys;
        const char* shown;
    } cases[] = {{"123.9", "       123"}, {"0-5.7", "        -5"}};
    for (const Case& c : cases) {
        window->Edit(QStringLiteral("edSeihoGaku"))->setFocus();
        EXPECT_TRUE(window->sbCalculator->isEnabled());
        // Set up before the click, because the click returns only after the calculator's modal
        // loop has ended.
        WhenModal<TfmCalc>([&c](TfmCalc& calc) {
            QTest::keyClicks(&calc, QLatin1String(c.keys));
            QTest::keyClick(&calc, Qt::Key_Return);
            QTest::mouseClick(calc.btOk, Qt::LeftButton);
        });
        // The result is cut toward zero, not rounded: 123.9 gives 123 and 0 - 5.7 = -5.7 gives -5.
        window->sbCalculator->click();
        Activate();
        EXPECT_EQ(Text("edSeihoGaku"), QLatin1String(c.shown)) << c.keys;
        EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edSeihoGaku")));
    }
    // The calculator stays off for date parts, locked amounts and texts.
    window->Edit(QStringLiteral("edSeinenY"))->setFocus();
    EXPECT_FALSE(window->sbCalculator->isEnabled()) << "a date part";
    window->Edit(QStringLiteral("edGensenGak"))->setFocus();
    EXPECT_FALSE(window->sbCalculator->isEnabled()) << "a locked computed amount";
    window->Edit(QStringLiteral("edJusyo1"))->setFocus();
    EXPECT_FALSE(window->sbCalculator->isEnabled()) << "a text";
    // Focusing a text field does not replace the last input item, but the locked amount entered
    // before it did.
    EXPECT_EQ(window->LastInputItem(), window->Control(QStringLiteral("edGensenGak")));
}

TEST_F(DataEdit2Test, TheFieldLeftByAStepIsNoTypingForTheNextEmployee) {
    // Slot 2 has a count of 2 in the third place and nothing in its included count.
    state->GensenTable28[2].FuyoKazu(3) = 2;
    Open(1);
    window->Edit(QStringLiteral("edFuyoKazu3"))->setFocus();
    // The step leaves edFuyoKazu3, but the included count of the next employee must not be filled
    // from it.
    QTest::keyClick(window->focusWidget(), Qt::Key_PageUp);
    ASSERT_EQ(window->MemberNo, 2);
    EXPECT_EQ(Text("edFuyoKazu3"), QStringLiteral("2"));
    EXPECT_EQ(Text("edFuyoKazu4"), QString()) << "only the user's leaving copies the included count";
}

TEST_F(DataEdit2Test, AnAmountIsSelectedWhenEnteredButALockedOneIsNot) {
    Open(1);
    QLineEdit* seiho = window->Edit(QStringLiteral("edSeihoGaku"));
    QLineEdit* siharai = window->Edit(QStringLiteral("edSiharai"));
    seiho->setFocus();
    // The wait gives the delayed selection time to run.
    QTest::qWait(TNumEdit::kAutoSelectDelayMs + 100);
    EXPECT_EQ(seiho->selectedText(), seiho->text());
    siharai->setFocus();
    QTest::qWait(TNumEdit::kAutoSelectDelayMs + 100);
    EXPECT_EQ(siharai->selectedText(), QString());
}

// A clerk walks the window with Enter exactly as with Tab: every control after 配偶者/扶養親族 is reached,
// and Enter on a button neither opens nor closes anything.
TEST_F(DataEdit2Test, EnterWalksTheWholeWindowAsTabDoes) {
    Open(1);
    // Both walks must be equal down to their first control, so the Tab walk also starts at
    // edYubinNo.
    const std::vector<QWidget*> tab = FocusWalk(Qt::Key_Tab);
    window->Control(QStringLiteral("edYubinNo"))->setFocus();
    const std::vector<QWidget*> enter = FocusWalk(Qt::Key_Return);
    EXPECT_EQ(enter, tab);
    EXPECT_EQ(enter.back(), window->btCancel);
    window->btCancel->setFocus();
    // Enter on 戻る neither closes the window nor opens a modal one; the focus wraps to edYubinNo.
    QTest::keyClick(window->btCancel, Qt::Key_Return, Qt::NoModifier, 30);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("edYubinNo")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Walking with the arrows never changes a list: Down and Up move the focus on and back, Alt+Down opens
// the list.
TEST_F(DataEdit2Test, TheArrowsMoveThroughAListWithoutChangingIt) {
    state->GensenTable28[1].Gengou = 3;
    state->GensenTable28[1].KyojuG1 = 4;
    state->GensenTable28[1].JuKariKbn1 = 1;
    Open(1);
    for (const char* name : {"cbGengou", "cbKyojuG1", "cbJuKariKbn1"}) {
        SCOPED_TRACE(name);
        QComboBox* list = window->List(QLatin1String(name));
        const int index = list->currentIndex();
        list->setFocus();
        // The 30 ms delay lets each key's focus change settle before the next check.
        QTest::keyClick(list, Qt::Key_Down, Qt::NoModifier, 30);
        EXPECT_NE(window->focusWidget(), list);
        QTest::keyClick(window->focusWidget(), Qt::Key_Up, Qt::NoModifier, 30);
        EXPECT_EQ(window->focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Up, Qt::NoModifier, 30);
        EXPECT_NE(window->focusWidget(), list);
        EXPECT_EQ(list->currentIndex(), index);
        list->setFocus();
        // Only Alt+Down opens the list, and hidePopup without a choice keeps the index.
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        EXPECT_TRUE(list->view()->isVisible());
        list->hidePopup();
        EXPECT_EQ(list->currentIndex(), index);
    }
    window->btCancel->click();
    EXPECT_EQ(state->GensenTable28[1].Gengou, 3);
    EXPECT_EQ(state->GensenTable28[1].KyojuG1, 4);
    EXPECT_EQ(state->GensenTable28[1].JuKariKbn1, 1);
}

TEST_F(DataEdit2Test, ThePostalCodeTakesAMinusAndTheRecipientNumberDigitsOnly) {
    struct Case {
        const char* control;
        const char* typed;
        const char* typing; // what the field holds while typed
        const char* left;   // and once left
    } cases[] = {
        {"edYubinNo", "123-4567", "123-4567", "123-4567"},
        {"edYubinNo", "123-45", "123-45", "123-45"},
        {"edYubinNo", "1234567", "1234567", "123-4567"},
        {"edJukyuNo", "12-34", "1234", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Open(1);
        QLineEdit* edit = window->Edit(QLatin1String(c.control));
        edit->setFocus();
        edit->clear();
        // edYubinNo keeps a typed minus and formats seven digits when left; "123-45" is left as it
        // is. edJukyuNo drops the minus, so "12-34" becomes "1234".
        QTest::keyClicks(edit, QLatin1String(c.typed), Qt::NoModifier, 30);
        EXPECT_EQ(edit->text(), QLatin1String(c.typing));
        QTest::keyClick(edit, Qt::Key_Tab, Qt::NoModifier, 30);
        EXPECT_EQ(edit->text(), QLatin1String(c.left));
        window->btCancel->click();
    }
}

// Only the field entered last is selected by the window; the codes and the counts that show their 0
// never become it, so entering them selects nothing.
TEST_F(DataEdit2Test, TheCodesAndTheCountsShowingZeroAreNotSelectedWhenEntered) {
    state->GensenTable28[1].YubinNo.Assign(QStringLiteral("100-0001"));
    state->GensenTable28[1].JukyuNo.Assign(QStringLiteral("123"));
    Open(1);
    QLineEdit* seiho = window->Edit(QStringLiteral("edSeihoGaku"));
    seiho->setFocus();
    for (const char* name : {"edYubinNo", "edJukyuNo", "edUnder16", "edHikyoju"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = window->Edit(QLatin1String(name));
        // Each click enters a field while edSeihoGaku is still the last input item, and that must
        // not change.
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::qWait(TNumEdit::kAutoSelectDelayMs + 100);
        EXPECT_EQ(edit->selectedText(), QString());
        EXPECT_EQ(window->LastInputItem(), seiho);
    }
}

// A date part of 0 shows two blanks, and a clerk's digit typed into it is kept however the field was
// entered and whatever the settings say.
TEST_F(DataEdit2Test, ADatePartOfZeroShowsTwoBlanksAndTakesTheFirstDigit) {
    state->GensenTable28[1].KyojuG1 = 5;
    state->GensenTable28[1].KyojuY1 = 3;
    // Every pair of the two settings, four runs in all.
    for (const bool autoSelect : {true, false}) {
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE(testing::Message() << "AutoSelect " << autoSelect << ", InputOverN " << overwrite);
            state->GensenOptions.AutoSelect = autoSelect;
            state->GensenOptions.InputOverN = overwrite;
            Open(1);
            QLineEdit* month = window->Edit(QStringLiteral("edKyojuM1"));
            EXPECT_EQ(month->text(), QStringLiteral("  "));
            // The click lands at the right end, after the two blanks.
            QTest::mouseClick(month, Qt::LeftButton, Qt::NoModifier,
                              QPoint(month->width() - 4, month->height() / 2));
            QTest::keyClicks(month, QStringLiteral("4"), Qt::NoModifier, 30);
            QTest::keyClick(month, Qt::Key_Tab, Qt::NoModifier, 30);
            EXPECT_EQ(month->text(), QStringLiteral(" 4"));
            window->btCancel->click();
            EXPECT_EQ(state->GensenTable28[1].KyojuM1, 4);
            // Clears the stored month, so the next pair of settings again starts from 0.
            state->GensenTable28[1].KyojuM1 = 0;
        }
    }
}

TEST_F(DataEdit2Test, ScreenshotOfTheWindow) {
    state->GensenTable28[1].Jusyo1.Assign(QStringLiteral("東京都千代田区千代田1-1"));
    state->GensenTable28[1].YubinNo.Assign(QStringLiteral("100-0001"));
    state->GensenTable28[1].Furigana.Assign(QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
    state->GensenTable28[1].KyojuG1 = 5;
    state->GensenTable28[1].KyojuY1 = 3;
    state->GensenTable28[1].KyojuM1 = 4;
    state->GensenTable28[1].KyojuD1 = 1;
    state->GensenTable28[1].Gengou = 3;
    state->GensenTable28[1].SeinenY = 55;
    state->GensenTable28[1].SeinenM = 7;
    state->GensenTable28[1].SeinenD = 12;
    state->GensenTable28[1].ManualFlag(GensenManual::Chousyu) = 1;
    Open(1);
    AutoCalc(true);
    // Lets pending paints and layouts run before the window is grabbed.
    QApplication::processEvents();
    Screenshot(window.get(), "entry-heisei28.png");
    // The window must be at least 800 pixels wide once shown.
    EXPECT_GE(window->width(), 800);
    MessageHook::ClearShown();
}

} // namespace

} // namespace withholding
