/*
 * Tests for the data entry window over the earlier record layout, TGensenRecordOld. The first test
 * needs no window: DataEditFormOf reads a record into maps of texts, checks and list indexes keyed
 * by control name, StoreDataEditForm writes them back, and the test checks the result at raw byte
 * offsets. The fixture tests open a TfmDataEdit over a two-employee year and drive it with
 * simulated keys and clicks. They close it with btCancel and then check what that close wrote back
 * into state->GensenTableOld.
 */
#include "withholding/entry/DataEdit.h"

#include "WithholdingFixture.h"
#include "common/Notice.h"
#include "formats/ItemIndexes.h"
#include "platform/Convert.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/YearFileBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <memory>

namespace withholding {

namespace {

// Values the form has no control for must survive a store. KyosaGaku is read back at offset 440,
// and the byte set through Unused444[3] is read back at offset 447.
TEST(DataEditLogic, EveryControlStoresIntoItsFieldOfTheEarlierLayout) {
    auto record = std::make_unique<TGensenRecordOld>();
    record->KyosaGaku = 60000; // no control: kept
    record->Unused444[3] = 9;
    TEntryForm form = DataEditFormOf(*record);
    // With all four spouse flags at 0, the form shows no choice (index -1) rather than a default
    // entry.
    EXPECT_EQ(form.Indexes.value(QStringLiteral("cbKouHaiUmu")), -1) << "no spouse choice";
    form.Texts[QStringLiteral("edJusyo2")] = QStringLiteral("二丁目");
    form.Texts[QStringLiteral("edTekiyou3")] = QStringLiteral("摘要三");
    // The comma separators are stripped on store, so "123,000" lands as 123000 at offset 424.
    form.Texts[QStringLiteral("edJutaku")] = QStringLiteral("123,000");
    form.Texts[QStringLiteral("edKokuho")] = QStringLiteral("45000");
    form.Texts[QStringLiteral("edUnder16")] = QStringLiteral("2");
    form.Texts[QStringLiteral("edKyojuD")] = QStringLiteral("31");
    form.Checks[QStringLiteral("cbKyojuu")] = true;
    form.Checks[QStringLiteral("cbRoujin")] = true;
    form.Indexes[QStringLiteral("cbKyojuG")] = 4;
    StoreDataEditForm(form, *record);
    // The record is read as raw bytes so the checks pin the stored layout itself and do not depend
    // on the field names.
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.get());
    // memcpy reads an int32 at an offset that may not be aligned for a direct read.
    const auto int32At = [bytes](int offset) {
        int32_t v;
        std::memcpy(&v, bytes + offset, 4);
        return v;
    };
    // Each text field holds a length byte followed by its code page 932 bytes, here at 42 and 43
    // onward and at 298 and 299 onward.
    EXPECT_EQ(Cp932String(reinterpret_cast<const char*>(bytes) + 43, bytes[42]).ToUnicode(),
              QStringLiteral("二丁目"));
    EXPECT_EQ(Cp932String(reinterpret_cast<const char*>(bytes) + 299, bytes[298]).ToUnicode(),
              QStringLiteral("摘要三"));
    EXPECT_EQ(int32At(424), 123000);
    EXPECT_EQ(int32At(428), 45000);
    EXPECT_EQ(int32At(440), 60000);
    EXPECT_EQ(bytes[403], 2);
    EXPECT_EQ(bytes[432], 4);
    EXPECT_EQ(bytes[435], 31);
    EXPECT_EQ(bytes[438], 1);
    EXPECT_EQ(bytes[144], 1);
    EXPECT_EQ(bytes[444 + 3], 9);
    // Offsets 140 to 143 are the four spouse flags, and a list index of -1 sets none of them.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(bytes[140 + k], 0) << "without a choice the four spouse flags stay 0";
    }

    form.Indexes[QStringLiteral("cbKouHaiUmu")] = 2; // 従有
    StoreDataEditForm(form, *record);
    // In this store, list index 2 sets flag 3 and clears the others, and reading the record back
    // yields index 2 again.
    EXPECT_EQ(record->KouHaiUmu(3), 1);
    EXPECT_EQ(record->KouHaiUmu(1), 0);
    EXPECT_EQ(DataEditFormOf(*record).Indexes.value(QStringLiteral("cbKouHaiUmu")), 2);
    EXPECT_EQ(DataEditFormOf(*record).Texts.value(QStringLiteral("edUnder16")), QStringLiteral("2"));
}

// The window of a 平成27 year of two employees, 山田 (slot 1) and 鈴木 (slot 2).
class DataEditTest : public WithholdingFixture {
protected:
    // Twelve monthly year files are built with the same two members and amounts each month. The
    // stamps put in MemberTable match those in the files, so each slot resolves to its data. The
    // window is built last, after all the data is in place.
    void SetUp() override {
        WithholdingFixture::SetUp();
        Choose(QStringLiteral("平成"), 27);
        YearFileBuilder year(state->SessionInfo.YearFileName);
        for (int month = 1; month <= 12; ++month) {
            for (int slot = 1; slot <= 2; ++slot) {
                year.AddMember(slot, QStringLiteral("stamp%1").arg(slot));
                year.Block().SikyuTable[slot].Amount[SikyuIndex::TaxableTotal] = 250000;
                year.Block().KoujoTable[slot].Amount[KoujoIndex::SocialInsuranceTotal] = 36000;
                year.Block().KoujoTable[slot].Amount[KoujoIndex::IncomeTax] = 5000;
            }
            year.Save(month);
        }
        for (int slot = 1; slot <= 2; ++slot) {
            state->MemberTable[slot].Stamp.Assign(QStringLiteral("stamp%1").arg(slot));
            state->MemberTable[slot].Simei.Assign(slot == 1 ? QStringLiteral("山田　太郎")
                                                            : QStringLiteral("鈴木　花子"));
        }
        window = std::make_unique<TfmDataEdit>(*state);
    }
    // The window is destroyed first, so anything it shows while closing can still use a queued
    // answer before the check that every queued answer was used.
    void TearDown() override {
        window.reset();
        EXPECT_EQ(MessageHook::PendingAnswers(), 0);
    }
    // MemberNo is set before show, so the window loads that employee when it appears. Making it
    // active and processing events lets focus settle before the keys are sent.
    void Open(int slot) {
        window->MemberNo = slot;
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    QString Text(const char* control) const { return window->Edit(QLatin1String(control))->text(); }

    std::unique_ptr<TfmDataEdit> window;
};

// PageUp moves to the next employee. The spouse list must be reset to no choice, not left showing
// the previous employee's entry.
TEST_F(DataEditTest, AnEmployeeWithoutSpouseFlagsShowsNoChoiceAfterOneWithASpouse) {
    state->GensenTableOld[1].KouHaiUmu(1) = 1;
    Open(1);
    QComboBox* spouse = window->List(QStringLiteral("cbKouHaiUmu"));
    EXPECT_EQ(spouse->currentText(), QStringLiteral("有"));
    QTest::keyClick(window->focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(window->MemberNo, 2);
    EXPECT_EQ(spouse->currentIndex(), -1);
    // Closing writes back the shown employee. Slot 2 must gain no spouse flag, and slot 1 keeps
    // the flag it had.
    window->btCancel->click();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(state->GensenTableOld[2].KouHaiUmu(k), 0) << k;
    }
    EXPECT_EQ(state->GensenTableOld[1].KouHaiUmu(1), 1);
}

// The 居住 inputs stay disabled until their check box is ticked. Ticking enables all four and
// focuses the first, and unticking disables them again without losing the year 20 loaded from the
// record.
TEST_F(DataEditTest, APrintSwitchEnablesItsInputsAndKeepsTheirValues) {
    state->GensenTableOld[1].KyojuG = 4;
    state->GensenTableOld[1].KyojuY = 20;
    Open(1);
    QCheckBox* kyojuu = window->Check(QStringLiteral("cbKyojuu"));
    EXPECT_FALSE(window->Control(QStringLiteral("cbKyojuG"))->isEnabled());
    EXPECT_FALSE(window->Control(QStringLiteral("edJutaku"))->isEnabled());
    EXPECT_EQ(Text("edKyojuY"), QStringLiteral("20"));
    kyojuu->click();
    for (const char* input : {"cbKyojuG", "edKyojuY", "edKyojuM", "edKyojuD"}) {
        EXPECT_TRUE(window->Control(QLatin1String(input))->isEnabled()) << input;
    }
    EXPECT_EQ(window->focusWidget(), window->Control(QStringLiteral("cbKyojuG")));
    // The era list has five entries, one fewer than a list that would include 令和.
    EXPECT_EQ(window->List(QStringLiteral("cbKyojuG"))->count(), 5) << "the form has no 令和";
    kyojuu->click();
    EXPECT_FALSE(window->Control(QStringLiteral("edKyojuY"))->isEnabled());
    window->btCancel->click();
    // Two clicks leave the box unticked, so UseKyojuu is stored as 0 while KyojuY keeps 20.
    EXPECT_EQ(state->GensenTableOld[1].KyojuY, 20);
    EXPECT_EQ(state->GensenTableOld[1].UseKyojuu, 0);
}

// 16歳未満 is an ordinary count in this layout: entered, it becomes the field the calculator and the
// selection act on.
TEST_F(DataEditTest, Under16IsAnOrdinaryCountField) {
    state->GensenTableOld[1].Under16 = 2;
    Open(1);
    QLineEdit* under16 = window->Edit(QStringLiteral("edUnder16"));
    EXPECT_EQ(under16->text(), QStringLiteral("2"));
    window->Edit(QStringLiteral("edJusyo1"))->setFocus();
    // The calculator button is enabled only while a numeric field is the last input. A text field
    // such as edJusyo1 leaves it disabled.
    EXPECT_FALSE(window->sbCalculator->isEnabled());
    QTest::mouseClick(under16, Qt::LeftButton);
    EXPECT_EQ(window->LastInputItem(), under16);
    EXPECT_TRUE(window->sbCalculator->isEnabled());
    EXPECT_FALSE(window->sbManual->isEnabled());
    // The whole text is selected only after the auto-select delay, so the wait adds 100 ms to that
    // delay before checking.
    QTest::qWait(TNumEdit::kAutoSelectDelayMs + 100);
    EXPECT_EQ(under16->selectedText(), QStringLiteral("2"));
    // Typing 0 replaces the selected 2. A count of 0 is shown empty and stored as 0.
    QTest::keyClicks(under16, QStringLiteral("0"), Qt::NoModifier, 30);
    QTest::keyClick(under16, Qt::Key_Tab, Qt::NoModifier, 30);
    EXPECT_EQ(under16->text(), QString()) << "0 leaves it empty";
    window->btCancel->click();
    EXPECT_EQ(state->GensenTableOld[1].Under16, 0);
}

TEST_F(DataEditTest, TheArrowsLeaveTheSpouseListAsItWas) {
    state->GensenTableOld[1].KouHaiUmu(3) = 1;
    Open(1);
    QComboBox* spouse = window->List(QStringLiteral("cbKouHaiUmu"));
    spouse->setFocus();
    // Down on the spouse list moves focus to the next control instead of changing the choice, and
    // Up moves it back.
    QTest::keyClick(spouse, Qt::Key_Down, Qt::NoModifier, 30);
    EXPECT_NE(window->focusWidget(), spouse);
    QTest::keyClick(window->focusWidget(), Qt::Key_Up, Qt::NoModifier, 30);
    EXPECT_EQ(window->focusWidget(), spouse);
    QTest::keyClick(spouse, Qt::Key_Up, Qt::NoModifier, 30);
    window->btCancel->click();
    // After the arrows, flag 3 is still the only one set, so no key changed the choice.
    EXPECT_EQ(state->GensenTableOld[1].KouHaiUmu(3), 1);
    EXPECT_EQ(state->GensenTableOld[1].KouHaiUmu(4), 0);
}

TEST_F(DataEditTest, TheAdjustmentInTheEarlierLayout) {
    state->GensenTableOld[1].KouHaiUmu(1) = 1; // a deductible spouse
    Open(1);
    window->Edit(QStringLiteral("edUnder16"))->setFocus();
    QTest::keyClick(window->Edit(QStringLiteral("edUnder16")), Qt::Key_0);
    QTest::keyClick(window->Edit(QStringLiteral("edUnder16")), Qt::Key_Tab);
    EXPECT_EQ(Text("edUnder16"), QString()) << "0 is shown empty";

    // The queued OK answers the warning that the calculation shows first, and the notice that
    // follows is closed when it opens modally.
    MessageHook::QueueAnswer(mrOk);
    WhenModal<TfmNotice>([](TfmNotice& n) { n.done(0); });
    window->btAutoCalc->click();
    // 2015 (平成27) pays the surtax: 1,920,000 - (432,000 + 380,000 + 380,000) = 728,000 at 5 % = 36,400
    // x 1.021 = 37,164, cut to 37,100.
    EXPECT_EQ(Text("edKouGakKei"), QStringLiteral(" 1,192,000"));
    EXPECT_EQ(Text("edGensenGak"), QStringLiteral("    37,100"));
    EXPECT_EQ(window->lbStatus->text(), QStringLiteral("計算済"));
    // The window is made active again after the modal notice, so the screenshot and the following
    // clicks go to it.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    // The image is saved only when the environment variable names a folder, so ordinary runs write
    // nothing.
    if (const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS"); !folder.isEmpty()) {
        window->grab().toImage().save(QDir(folder).filePath(QStringLiteral("entry-heisei27.png")));
    }
    window->btCancel->click();
    // Closing keeps the computed tax and marks the record as calculated.
    EXPECT_EQ(state->GensenTableOld[1].GensenGak, 37100);
    EXPECT_EQ(state->GensenTableOld[1].CalcStatus, GensenStatus::Calculated);
    MessageHook::ClearShown();
}

} // namespace

} // namespace withholding
