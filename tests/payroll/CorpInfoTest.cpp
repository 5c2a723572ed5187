/*
 * Tests the company-information dialog and the logic behind it: reading the corporate number,
 * checking a filled form, storing it in the period header and the settings file, and how the
 * dialog's widgets behave. The logic tests fill a TCorpInfoForm and pass it to AcceptCorpInfo
 * together with the insurance rates remembered from before. They then read the CorpInfoFocus it
 * returns: Stored on success, Stay when the settings write fails, or otherwise the field to focus.
 * Messages go through MessageHook, whose answers must be queued before the call that shows them
 * and whose shown texts are checked afterwards. The dialog tests show TfmCorpInfo and drive it
 * with simulated clicks, keys and input-method commits.
 */
#include "payroll/settings/CorpInfo.h"
#include "payroll/settings/CorpInfoLogic.h"
#include "payroll/settings/KenRitu.h"

#include "payroll/Common.h"
#include "payroll/workbook/HoursField.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace payroll {

namespace {

// The settings-file section that the stored keys are read from.
const QString kOption = QStringLiteral("Option");

// An empty string gives 0, and a leading zero is simply lost in the number. Thirteen nines,
// 9999999999999, are far beyond the 32-bit limit of about 4.29e9, hence int64_t.
TEST(StrToCorpNumber, TakesThirteenDigitsIntoSixtyFourBits) {
    EXPECT_EQ(StrToCorpNumber(QString()), 0);
    EXPECT_EQ(StrToCorpNumber(QStringLiteral("0123456789012")), int64_t{123456789012});
    EXPECT_EQ(StrToCorpNumber(QStringLiteral("9999999999999")), int64_t{9999999999999});
    EXPECT_EQ(StrToCorpNumber(QStringLiteral("1000000000001")), int64_t{1000000000001});
}

// An open period and a settings file in a temporary folder.
class CorpInfoTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        state_ = std::make_unique<TPayrollState>();
        // Has a trailing slash, so WriteRateFile can append a file name directly.
        state_->ProgramFolder = folder_.path() + QLatin1Char('/');
        // The file is not created here. Tests that store nothing check that it still does not
        // exist.
        state_->IniPath = folder_.filePath(QStringLiteral("Zephalo8.ini"));
    }

    // A form that passes every check.
    static TCorpInfoForm GoodForm() {
        // Text fields are padded the way the number fields show them. The name's surrounding
        // spaces are trimmed when stored, SikyuM1 becomes PayMonthShift -1, " 7:30" becomes 7.5
        // hours, and Jigyo false gives BusinessType 0.
        TCorpInfoForm form;
        form.Syamei = QStringLiteral("  株式会社テスト  ");
        form.HouNo = QStringLiteral("0123456789012");
        form.Sikyubi = QStringLiteral("25");
        form.SikyuM1 = true;
        form.JikanD = QStringLiteral(" 7:30");
        form.Jigyo = false;
        form.KoyRitu = QStringLiteral(" 0.600");
        form.KenRitu = QStringLiteral(" 5.095");
        form.KaiRitu = QStringLiteral(" 0.790");
        form.NenRitu = QStringLiteral(" 9.150");
        form.KknRitu = QStringLiteral(" 0.000");
        return form;
    }

    // The header as the dialog shows it for a period in use.
    void SetUsedHeader() {
        // Matches GoodForm exactly, so accepting an unchanged GoodForm changes no premium rate and
        // shows no message.
        TPeriodHeader& h = state_->PeriodHeader;
        h.CompanyName.Assign(QStringLiteral("株式会社テスト"));
        h.PayDay = 25;
        h.DailyHours = 7.5;
        h.BusinessType = 0;
        h.EmploymentRate = 0.6;
        h.HealthRate = 5.095;
        h.CareRate = 0.79;
        h.PensionRate = 9.15;
        h.FundRate = 0;
    }

    // Writes the health-rate list in CP932 with CRLF line ends. The picker's second row, 10.19, is
    // what the dialog test selects.
    void WriteRateFile() {
        QFile file(state_->ProgramFolder + QStringLiteral("健康保険料率.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const Cp932String bytes = Sjis(QStringLiteral("北海道    10.21\r\n神奈川県  10.19\r\n"));
        file.write(bytes.Bytes().data(), static_cast<qint64>(bytes.Size()));
    }

    QTemporaryDir folder_;
    std::unique_ptr<TPayrollState> state_;
};

// change spoils one or two fields of a good form. message and focus are the single text and the
// field the refusal must give.
struct BadInput {
    const char* what;
    void (*change)(TCorpInfoForm&);
    QString message;
    CorpInfoFocus focus;
};

TEST_F(CorpInfoTest, RefusesBadInputWithTheFirstFailingChecksMessage) {
    const QString name = QStringLiteral("会社名が入力されていません。");
    const QString hours = QStringLiteral("所定労働条件が入力されていません。");
    const QString payDay = QStringLiteral("給与支給日の入力に誤りがあります。");
    const QString rates = QStringLiteral("保険料負担率が入力されていません。");
    const QString number = QStringLiteral("法人番号の入力に誤りがあります。");
    // Where two fields are bad, the earlier check wins. The name is checked before the hours, and
    // the employment rate before the health rate before the pension rate. A full-width space
    // counts as blank. A zero health rate focuses the picker button, not the field.
    const BadInput cases[] = {
        {"blank name", [](TCorpInfoForm& f) { f.Syamei = QStringLiteral("　 "); }, name,
         CorpInfoFocus::edSyamei},
        {"blank name before zero hours",
         [](TCorpInfoForm& f) {
             f.Syamei.clear();
             f.JikanD.clear();
         },
         name, CorpInfoFocus::edSyamei},
        {"no hours", [](TCorpInfoForm& f) { f.JikanD.clear(); }, hours, CorpInfoFocus::edJikanD},
        {"zero hours", [](TCorpInfoForm& f) { f.JikanD = QStringLiteral(" 0:00"); }, hours,
         CorpInfoFocus::edJikanD},
        {"pay day 0", [](TCorpInfoForm& f) { f.Sikyubi = QStringLiteral(" 0"); }, payDay,
         CorpInfoFocus::edSikyubi},
        {"pay day 32", [](TCorpInfoForm& f) { f.Sikyubi = QStringLiteral("32"); }, payDay,
         CorpInfoFocus::edSikyubi},
        {"pay day not a number", [](TCorpInfoForm& f) { f.Sikyubi = QStringLiteral("2x"); }, payDay,
         CorpInfoFocus::edSikyubi},
        {"employment 0", [](TCorpInfoForm& f) { f.KoyRitu = QStringLiteral(" 0.000"); }, rates,
         CorpInfoFocus::edKoyRitu},
        {"health 0: the picker", [](TCorpInfoForm& f) { f.KenRitu = QStringLiteral(" 0.000"); }, rates,
         CorpInfoFocus::btKenRitu},
        {"care 0", [](TCorpInfoForm& f) { f.KaiRitu.clear(); }, rates, CorpInfoFocus::edKaiRitu},
        {"pension 0", [](TCorpInfoForm& f) { f.NenRitu = QStringLiteral(" 0.000"); }, rates,
         CorpInfoFocus::edNenRitu},
        {"employment before health",
         [](TCorpInfoForm& f) {
             f.KoyRitu.clear();
             f.KenRitu.clear();
         },
         rates, CorpInfoFocus::edKoyRitu},
        {"health before pension",
         [](TCorpInfoForm& f) {
             f.KenRitu.clear();
             f.NenRitu.clear();
         },
         rates, CorpInfoFocus::btKenRitu},
        {"12-digit corporate number", [](TCorpInfoForm& f) { f.HouNo = QStringLiteral("012345678901"); },
         number, CorpInfoFocus::edHouNo},
        {"pasted letter in the corporate number",
         [](TCorpInfoForm& f) { f.HouNo = QStringLiteral("01234567890a2"); }, number, CorpInfoFocus::edHouNo},
    };
    SetUsedHeader();
    // Copied before the loop, so each case compares the header against the same unchanged values.
    const TPeriodHeader before = state_->PeriodHeader;
    for (const BadInput& c : cases) {
        TCorpInfoForm form = GoodForm();
        c.change(form);
        MessageHook::ClearShown();
        // Each refusal shows exactly one message, which needs one queued answer.
        MessageHook::QueueAnswer(mrOk);
        EXPECT_EQ(AcceptCorpInfo(*state_, form, InsuranceRatesOf(before)), c.focus) << c.what;
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{c.message}) << c.what;
        // A refusal must not touch the header at all; the comparison is byte for byte against the
        // copy.
        EXPECT_EQ(std::memcmp(&state_->PeriodHeader, &before, sizeof before), 0) << c.what;
    }
    // No refusal writes the settings file.
    EXPECT_FALSE(QFile::exists(state_->IniPath));
}

TEST_F(CorpInfoTest, OkStoresTheHeaderFieldsAndTheSettingsKeys) {
    TCorpInfoForm form = GoodForm();
    TPeriodHeader& h = state_->PeriodHeader;
    // Fields that the form does not hold are kept (see the checks further down).
    h.ScheduledDays = 21;
    h.ScheduledHours = 157.5;
    MessageHook::QueueAnswer(mrOk); // rates differ from the zero header
    ASSERT_EQ(AcceptCorpInfo(*state_, form, InsuranceRatesOf(h)), CorpInfoFocus::Stored);

    EXPECT_EQ(h.CompanyName.ToUnicode(), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(h.CorporateNumber, int64_t{123456789012});
    EXPECT_EQ(h.PayDay, 25);
    // SikyuM1 on stores the pay month as one month back.
    EXPECT_EQ(h.PayMonthShift, -1);
    EXPECT_EQ(h.DailyHours, 7.5);
    EXPECT_EQ(h.BusinessType, 0);
    EXPECT_EQ(h.EmploymentRate, 0.6);
    EXPECT_EQ(h.HealthRate, 5.095);
    EXPECT_EQ(h.CareRate, 0.79);
    EXPECT_EQ(h.PensionRate, 9.15);
    EXPECT_EQ(h.FundRate, 0.0);
    EXPECT_EQ(h.ScheduledDays, 21);
    EXPECT_EQ(h.ScheduledHours, 157.5);

    const IniFile ini(state_->IniPath);
    // The daily hours are stored as a decimal with two places: 7:30 becomes 7.50.
    EXPECT_EQ(ini.ReadString(kOption, QStringLiteral("DefJikanD"), {}), QStringLiteral("7.50"));
    EXPECT_EQ(ini.ReadString(kOption, QStringLiteral("CorpName"), {}), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(state_->OptionRecord.CorpName, QStringLiteral("株式会社テスト"));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("社員情報の編集画面で､保険料などの再設定が必要です。")});

    // Shown again: the corporate number keeps its leading zero.
    const TCorpInfoForm shown = CorpInfoFormOf(h, 0);
    EXPECT_EQ(shown.HouNo, QStringLiteral("0123456789012"));
    EXPECT_EQ(shown.Sikyubi, QStringLiteral("25"));
    // A second argument of 0 shows the hours as a decimal, " 7.50"; 1 shows them as hours and
    // minutes, " 7:30".
    EXPECT_EQ(shown.JikanD, QStringLiteral(" 7.50"));
    EXPECT_EQ(CorpInfoFormOf(h, 1).JikanD, QStringLiteral(" 7:30"));
    EXPECT_TRUE(shown.SikyuM1);
    EXPECT_FALSE(shown.Jigyo);
}

// An empty number replaces the earlier one with 0, and 0 is shown as an empty field rather than as
// a string of zeros.
TEST_F(CorpInfoTest, EmptyCorporateNumberIsStoredAsZeroAndShownEmpty) {
    SetUsedHeader();
    state_->PeriodHeader.CorporateNumber = 1234567890123;
    TCorpInfoForm form = GoodForm();
    form.HouNo.clear();
    ASSERT_EQ(AcceptCorpInfo(*state_, form, InsuranceRatesOf(state_->PeriodHeader)), CorpInfoFocus::Stored);
    EXPECT_EQ(state_->PeriodHeader.CorporateNumber, 0);
    EXPECT_EQ(CorpInfoFormOf(state_->PeriodHeader, 0).HouNo, QString());
}

TEST_F(CorpInfoTest, LongCompanyNameIsCutAtACharacterBoundary) {
    SetUsedHeader();
    TCorpInfoForm form = GoodForm();
    // 43 bytes, then a double-byte character that would end at byte 45.
    form.Syamei = QString(21, QChar(u'あ')) + QStringLiteral("Aい");
    // The byte length is the measure here: 21 × 2 + 1 = 43. Adding い would need 45 bytes, so it is
    // dropped whole rather than split.
    ASSERT_EQ(AcceptCorpInfo(*state_, form, InsuranceRatesOf(state_->PeriodHeader)), CorpInfoFocus::Stored);
    EXPECT_EQ(state_->PeriodHeader.CompanyName.Length, 43);
    EXPECT_EQ(state_->PeriodHeader.CompanyName.ToUnicode(), QString(21, QChar(u'あ')) + QStringLiteral("A"));
    // The settings file receives the name already cut, the same as the header.
    EXPECT_EQ(IniFile(state_->IniPath).ReadString(kOption, QStringLiteral("CorpName"), {}),
              state_->PeriodHeader.CompanyName.ToUnicode());
}

// Changing the health, care, pension or pension-fund rate asks for the employees' premiums to be
// set again. Changing the employment rate, the pay day or the name does not.
TEST_F(CorpInfoTest, OnlyPremiumRateChangesAskForTheEmployeesPremiumsToBeSetAgain) {
    struct Change {
        const char* what;
        void (*change)(TCorpInfoForm&);
        bool message;
    };
    const Change changes[] = {
        {"nothing", [](TCorpInfoForm&) {}, false},
        {"employment rate", [](TCorpInfoForm& f) { f.KoyRitu = QStringLiteral(" 0.550"); }, false},
        {"pay day and name",
         [](TCorpInfoForm& f) {
             f.Sikyubi = QStringLiteral("10");
             f.Syamei = QStringLiteral("別名");
         },
         false},
        {"health rate", [](TCorpInfoForm& f) { f.KenRitu = QStringLiteral(" 5.000"); }, true},
        {"care rate", [](TCorpInfoForm& f) { f.KaiRitu = QStringLiteral(" 0.800"); }, true},
        {"pension rate", [](TCorpInfoForm& f) { f.NenRitu = QStringLiteral(" 9.091"); }, true},
        {"pension-fund rate", [](TCorpInfoForm& f) { f.KknRitu = QStringLiteral(" 1.000"); }, true},
    };
    for (const Change& c : changes) {
        SetUsedHeader();
        // Taken before the change, as the dialog remembers the rates it opened with.
        const TInsuranceRates remembered = InsuranceRatesOf(state_->PeriodHeader);
        TCorpInfoForm form = GoodForm();
        c.change(form);
        MessageHook::ClearShown();
        // An answer is queued only when a message is expected, so an unexpected message would find
        // no answer.
        if (c.message) {
            MessageHook::QueueAnswer(mrOk);
        }
        EXPECT_EQ(AcceptCorpInfo(*state_, form, remembered), CorpInfoFocus::Stored) << c.what;
        EXPECT_EQ(MessageHook::ShownTexts().size(), c.message ? 1 : 0) << c.what;
    }
}

TEST_F(CorpInfoTest, FailedSettingsWriteKeepsTheHeaderAsItWas) {
    SetUsedHeader();
    // The folder does not exist, so writing the settings file fails.
    state_->IniPath = folder_.filePath(QStringLiteral("missing/Zephalo8.ini"));
    const TPeriodHeader before = state_->PeriodHeader;
    TCorpInfoForm form = GoodForm();
    form.Sikyubi = QStringLiteral("10");
    MessageHook::QueueAnswer(mrOk);
    EXPECT_EQ(AcceptCorpInfo(*state_, form, InsuranceRatesOf(before)), CorpInfoFocus::Stay);
    // The one message is the failure notice; the changed pay day must not reach the header.
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);
    EXPECT_EQ(std::memcmp(&state_->PeriodHeader, &before, sizeof before), 0);
}

// A click on the indicator of a check box or radio button, which the centre of a wide one misses.
void ClickIndicator(QWidget* button) {
    // Clicks 6 px from the left edge at half height, which lands on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Runs action on the modal dialog that the next event-loop turn finds.
void OnNextModal(std::function<void(QWidget*)> action) {
    // A zero-delay timer fires inside the nested event loop that the modal dialog runs. That is
    // why it must be set before the click that opens the modal, because that click does not return
    // until the modal closes. The ASSERT returns only from this lambda.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

// A new period shows the business-type default of 0.500 with rbJigyo checked, a zero health rate
// and the default care and pension rates. The corporate number is hidden as a password and focus
// starts in the name.
TEST_F(CorpInfoTest, NewPeriodShowsTheDefaultsAndOkPicksTheMissingHealthRate) {
    WriteRateFile();
    state_->PeriodHeader.PayDay = 25;
    TfmCorpInfo dialog(*state_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.500"));
    EXPECT_TRUE(dialog.rbJigyo->isChecked());
    EXPECT_EQ(dialog.edKenRitu->text(), QStringLiteral(" 0.000"));
    EXPECT_EQ(dialog.edKaiRitu->text(), QStringLiteral(" 0.790"));
    EXPECT_EQ(dialog.edNenRitu->text(), QStringLiteral(" 9.091"));
    EXPECT_EQ(dialog.edKknRitu->text(), QStringLiteral(" 0.000"));
    EXPECT_EQ(dialog.edHouNo->text(), QString());
    EXPECT_EQ(dialog.edHouNo->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.edSyamei->hasFocus());

    dialog.edSyamei->setText(QStringLiteral("有限会社サンプル"));
    dialog.edJikanD->setText(QStringLiteral(" 8:00"));

    // OK refuses with the rate message and opens the picker; 神奈川県 10.19 % gives half of it.
    MessageHook::QueueAnswer(mrOk); // 保険料負担率が入力されていません。
    MessageHook::QueueAnswer(mrOk); // 選択した健康保険料率の半分の値がセットされます。
    // Queued before the OK click, because that click blocks while the picker is open.
    OnNextModal([](QWidget* modal) {
        auto* picker = qobject_cast<TfmKenRitu*>(modal);
        ASSERT_NE(picker, nullptr);
        picker->lbRitu->setCurrentRow(1);
        picker->btOk->setEnabled(true);
        picker->btOk->click();
    });
    // The first OK is refused: the rate message, then the picker, then the half-value notice. The
    // dialog stays open.
    dialog.bbOk->click();
    // The picked 10.19 halved gives 5.095.
    EXPECT_EQ(dialog.edKenRitu->text(), QStringLiteral(" 5.095"));
    EXPECT_TRUE(dialog.isVisible());

    // Health now differs from the header's zero, so the second OK shows the re-set message and
    // closes.
    MessageHook::QueueAnswer(mrOk); // 社員情報の編集画面で､保険料などの再設定が必要です。
    dialog.bbOk->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{QStringLiteral("保険料負担率が入力されていません。"),
                           QStringLiteral("選択した健康保険料率の半分の値がセットされます。"),
                           QStringLiteral("社員情報の編集画面で､保険料などの再設定が必要です。")}));

    const TPeriodHeader& h = state_->PeriodHeader;
    EXPECT_EQ(h.HealthRate, 5.095);
    EXPECT_EQ(h.EmploymentRate, 0.5);
    // BusinessType 1 comes from the checked rbJigyo.
    EXPECT_EQ(h.BusinessType, 1);
    EXPECT_EQ(h.CareRate, 0.79);
    EXPECT_EQ(h.PensionRate, 9.091);
    // " 8:00" as hours and minutes is 8.0, and it is stored in the settings file as 8.00.
    EXPECT_EQ(h.DailyHours, 8.0);
    EXPECT_EQ(IniFile(state_->IniPath).ReadString(kOption, QStringLiteral("DefJikanD"), {}),
              QStringLiteral("8.00"));
}

TEST_F(CorpInfoTest, RateTypedAtOnceAfterEnteringTheFieldReplacesTheOldOne) {
    // A quick typist enters the pension rate by a click or by Tab and types before the field has
    // selected its text by itself.
    struct Case {
        bool byTab;
        int keyGapMs;
    } const cases[] = {{false, 70}, {false, 40}, {true, 70}, {true, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byTab ? "Tab" : "click") << " " << c.keyGapMs << " ms");
        TfmCorpInfo dialog(*state_);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_EQ(dialog.edNenRitu->text(), QStringLiteral(" 9.091"));
        if (c.byTab) {
            dialog.edKaiRitu->setFocus();
            // Waits twice the auto-select delay, so the care field's own selection has happened
            // before Tab leaves it.
            QTest::qWait(TNumEdit::kAutoSelectDelayMs * 2);
            QTest::keyClick(dialog.edKaiRitu, Qt::Key_Tab);
        } else {
            QTest::mouseClick(dialog.edNenRitu, Qt::LeftButton, {},
                              QPoint(8, dialog.edNenRitu->height() / 2));
        }
        ASSERT_TRUE(dialog.edNenRitu->hasFocus());
        // Each key is sent keyGapMs after the last. The result must be " 9.150", not the digits
        // added to " 9.091".
        for (QChar key : QStringLiteral("9.150")) {
            QTest::keyClick(dialog.edNenRitu, key.toLatin1(), {}, c.keyGapMs);
        }
        QTest::keyClick(dialog.edNenRitu, Qt::Key_Tab);
        EXPECT_EQ(dialog.edNenRitu->text(), QStringLiteral(" 9.150"));
        // A rate typed this way passes without any message.
        EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});
        MessageHook::ClearShown();
    }
}

TEST_F(CorpInfoTest, CompanyNameRefusesACharacterTheFileCannotHold) {
    SetUsedHeader();
    TfmCorpInfo dialog(*state_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.edSyamei->setFocus();
    dialog.edSyamei->clear();
    // 𠮷 is a surrogate pair that CP932 cannot hold, so the whole first commit is refused with one
    // beep. The second commit is taken as it stands.
    for (const QString& name : {QStringLiteral("𠮷田商事"), QStringLiteral("吉田商事")}) {
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QApplication::sendEvent(dialog.edSyamei, &commit);
    }
    EXPECT_EQ(dialog.edSyamei->text(), QStringLiteral("吉田商事"));
    EXPECT_EQ(MessageHook::Beeps(), 1);
}

TEST_F(CorpInfoTest, BusinessTypeButtonsOverwriteTheEmploymentRate) {
    SetUsedHeader();
    TfmCorpInfo dialog(*state_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // BusinessType 0 checks rbIgai, with its 0.600 rate.
    EXPECT_TRUE(dialog.rbIgai->isChecked());
    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.600"));

    dialog.edKoyRitu->setText(QStringLiteral(" 0.750"));
    // Choosing a business type overwrites the rate typed by hand with that type's rate: 0.500 for
    // rbJigyo and 0.600 for rbIgai.
    ClickIndicator(dialog.rbJigyo);
    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.500"));
    ClickIndicator(dialog.rbIgai);
    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.600"));

    // Unchecking hide shows the corporate number in clear text.
    ClickIndicator(dialog.cbHide);
    EXPECT_EQ(dialog.edHouNo->echoMode(), QLineEdit::Normal);
}

TEST_F(CorpInfoTest, EnterGoesFromTheWorkingHoursToTheEmploymentRateThenItsBusinessType) {
    SetUsedHeader();
    TfmCorpInfo dialog(*state_);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.edJikanD->setFocus();
    QTest::keyClick(dialog.edJikanD, Qt::Key_Return, Qt::NoModifier, 30);
    // What the clerk types next is the rate shown under the hours, not lost on a radio button (typed
    // once the field has selected its text).
    QTest::qWait(TNumEdit::kAutoSelectDelayMs + 50);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.9"), Qt::NoModifier, 30);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, 30);
    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.900"));
    // Enter in the employment rate moves focus to rbJigyo without checking it.
    EXPECT_TRUE(dialog.rbJigyo->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::NoModifier, 30);
    EXPECT_TRUE(dialog.edKenRitu->hasFocus());
    // Enter on the radio button only moves on: rbIgai stays checked and the typed rate is kept.
    EXPECT_TRUE(dialog.rbIgai->isChecked());
    EXPECT_EQ(dialog.edKoyRitu->text(), QStringLiteral(" 0.900"));
}

TEST_F(CorpInfoTest, NameFieldIsCutToItsBytesEmptiedByCtrlDeleteAndLeftByEnter) {
    SetUsedHeader();
    TfmCorpInfo dialog(*state_);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // 23 × 2 = 46 bytes is cut to 22 characters, which is 44 bytes.
    dialog.edSyamei->setText(QString(23, QChar(u'あ')));
    EXPECT_EQ(dialog.edSyamei->text(), QString(22, QChar(u'あ')));
    QTest::keyClick(dialog.edSyamei, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialog.edSyamei->text(), QString());
    // Enter with an empty name only moves focus to the corporate number; it neither checks nor
    // closes the dialog.
    QTest::keyClick(dialog.edSyamei, Qt::Key_Return);
    EXPECT_TRUE(dialog.edHouNo->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(CorpInfoTest, FirstUseAsksOnceForTheSettingsAndCancelOnlyAfterYes) {
    state_->FirstRun = true;
    TfmCorpInfo dialog(*state_);
    // Queued before show, because the first-use prompt appears as the dialog opens. qWait(20) then
    // lets it be shown.
    MessageHook::QueueAnswer(mrOk);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(20);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("会社名や所定労働条件などの会社情報を設定して下さい。")});

    const QString question = QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？");
    MessageHook::ClearShown();
    MessageHook::QueueAnswer(mrNo);
    // Cancel asks whether to quit; No keeps the dialog open.
    dialog.bbCancel->click();
    EXPECT_TRUE(dialog.isVisible());
    MessageHook::QueueAnswer(mrYes);
    // Escape asks the same question, and Yes closes the dialog with mrCancel.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{question, question}));
    // Leaving first use stores nothing.
    EXPECT_FALSE(QFile::exists(state_->IniPath));
}

TEST_F(CorpInfoTest, CancelOutsideFirstUseClosesWithoutStoring) {
    SetUsedHeader();
    const TPeriodHeader before = state_->PeriodHeader;
    TfmCorpInfo dialog(*state_);
    // No answer is queued, so cancelling outside first use must show no question.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(20);
    dialog.edSyamei->setText(QStringLiteral("別の会社"));
    dialog.edKenRitu->setText(QStringLiteral(" 4.000"));
    dialog.bbCancel->click();
    EXPECT_EQ(dialog.result(), mrCancel);
    // The edits to the name and health rate are dropped: the header and the settings file stay
    // untouched.
    EXPECT_EQ(std::memcmp(&state_->PeriodHeader, &before, sizeof before), 0);
    EXPECT_FALSE(QFile::exists(state_->IniPath));
}

} // namespace

} // namespace payroll
