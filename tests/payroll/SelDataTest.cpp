/*
 * Tests the period selection dialog and the reference dialog it opens, each working on the
 * temporary data folder and year files that SelectionFixture prepares. SetUp builds the selection
 * dialog together with its reference, year-entry and folder windows, and routes the dialog's
 * RefData, InpDlg and Folder functions to these fixture-owned instances so a test can read them
 * afterwards. Modal flows are driven by OnModal, here often with a condition that waits until the
 * first-use hint has gone. Message boxes take their answers from MessageHook in queue order, so
 * each QueueAnswer comes before the action that shows its box. Each test then checks the widgets
 * and the state or year file the dialog wrote.
 */
#include "payroll/workbook/SelData.h"

#include "SelectionFixture.h"
#include "payroll/calc/ItemLabels.h"
#include "payroll/files/Folder.h"
#include "payroll/workbook/InpDlg.h"
#include "payroll/workbook/RefData.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/NumEdit.h"
#include "support/ForALook.h"
#include "support/QStringPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace payroll {

namespace {

// The period selection with the windows it opens, as the main window makes them.
class SelDataTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // Set before the dialog is made. With this style the hours field shows hours and minutes,
        // as the "168:00" and "160:00" checks expect.
        state->OptionRecord.TimeStyle = 1;
        dialog = std::make_unique<TfmSelData>(*state);
        refData = std::make_unique<TfmRefData>(*state);
        inpDlg = std::make_unique<TfmInpDlg>(*state);
        folder = std::make_unique<TfmFolder>(state->IniPath);
        // The dialog reaches its helper windows only through these functions, so the test keeps
        // ownership of them and can check, for example, inpDlg->EnteredYear after the create
        // command has run.
        dialog->RefData = [this]() -> TfmRefData& { return *refData; };
        dialog->InpDlg = [this]() -> TfmInpDlg& { return *inpDlg; };
        dialog->Folder = [this]() -> TfmFolder& { return *folder; };
    }

    // DefJikanD is the daily hours the dialog uses to preset the month's hours from its days. For
    // example, 20 days at "8.00" becomes "160:00", as checked further on.
    void SetDefaultDailyHours(const QString& hours) {
        IniFile(state->IniPath).WriteString(QStringLiteral("Option"), QStringLiteral("DefJikanD"), hours);
    }

    // Types into a numeric field as the user does after entering it: the whole text is replaced.
    static void Type(TNumEdit* field, const QString& text) {
        // Focus comes first so the keys reach the field, and selectAll makes the typed text
        // replace the old value instead of being added to it.
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // A real mouse click on the row's centre, so the selection goes through the same signals as
    // the user's click rather than setCurrentRow.
    static void ClickRow(QListWidget* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // The colour the list shows at the right end of a row, away from its text.
    static QColor RowColor(QListWidget* list, int row) {
        // The row's rectangle is in viewport coordinates, which match the grabbed image of the
        // viewport. Sampling 3 pixels in from the right edge reads the background beyond the text.
        const QRect rect = list->visualItemRect(list->item(row));
        return list->viewport()->grab().toImage().pixelColor(rect.right() - 3, rect.center().y());
    }

    std::unique_ptr<TfmSelData> dialog;
    std::unique_ptr<TfmRefData> refData;
    std::unique_ptr<TfmInpDlg> inpDlg;
    std::unique_ptr<TfmFolder> folder;
};

TEST_F(SelDataTest, ChoosingAprilWithItsScheduleOpensIt) {
    // March is saved with one monthly employee whose leave balance is 10. Opening April must carry
    // the company and that balance into the state, as the last checks show.
    SaveTestPeriod(YearFile(8), 3, QStringLiteral("テスト商事"),
                   {{QStringLiteral("月給"), QStringLiteral("260101_090000"), 1, 10}});
    MessageHook::QueueAnswer(mrOk); // the first-use hint
    // A non-zero Tag before showing. The checks after OK expect the dialog to have reset it to 0.
    dialog->Tag = 1;

    OnModal<TfmSelData> user(
        [](TfmSelData& dlg) {
            QApplication::setActiveWindow(&dlg);
            // Rows start at January, so row 3 is April: period 4 in the state afterwards.
            ClickRow(dlg.ListBox, 3);
            EXPECT_EQ(dlg.lbNissu->text(), QStringLiteral("4月･所定労働日数"));
            // A salary month has no pay date to enter, so the month field of the pay date is
            // disabled.
            EXPECT_FALSE(dlg.edSikyuM->isEnabled());
            Type(dlg.edNissu, QStringLiteral("21"));
            // Return in the days field moves focus on to the hours field instead of closing the
            // dialog.
            QTest::keyClick(dlg.edNissu, Qt::Key_Return);
            EXPECT_TRUE(dlg.edJikan->hasFocus());
            Type(dlg.edJikan, QStringLiteral("168"));
            QTest::mouseClick(dlg.bbOk, Qt::LeftButton);
        },
        [](TfmSelData& dlg) { return !dlg.Sel.HintPending; });
    // The driver's actions run while ShowModal is blocking, and OK ends it with mrOk.
    EXPECT_EQ(dialog->ShowModal(), mrOk);

    EXPECT_TRUE(user.Done());
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("入力する給与または賞与を選択し､必要な情報を入力して下さい。")});
    // The plain "168" typed is reformatted in the hours style when the dialog takes it.
    EXPECT_EQ(dialog->edJikan->text(), QStringLiteral("168:00"));
    EXPECT_EQ(dialog->Tag, 0);
    EXPECT_EQ(state->SessionInfo.Period, 4);
    EXPECT_EQ(state->SessionInfo.EraYear, 8);
    EXPECT_EQ(state->PeriodHeader.CompanyName.ToUnicode(), QStringLiteral("テスト商事"));
    EXPECT_EQ(state->PeriodHeader.ScheduledDays, 21);
    EXPECT_EQ(state->PeriodHeader.ScheduledHours, 168.0);
    EXPECT_EQ(state->KintaiTable[1].Value[KintaiIndex::WorkHours], 168.0);
    EXPECT_EQ(state->KintaiTable[1].Value[KintaiIndex::PaidLeaveBalance], 10.0);
}

TEST_F(SelDataTest, ShowsTheOpenYearAndPresetsHoursFromTheDailyHours) {
    SetDefaultDailyHours(QStringLiteral("8.00"));
    for (int year : {1, 10}) {
        // With era years 1, 8 and 10 on disk, the year list holds 3 entries, and index 2 is year
        // 10, which is used further down.
        CreateYearFile(YearFile(year));
    }
    // Period 13 is saved without a pay date, while period 14 has month 12, day 5 stored in the
    // year header, so the two bonus rows show different dates.
    SaveTestPeriod(YearFile(8), 13, QStringLiteral("テスト商事"));
    {
        auto images = std::make_unique<TPeriodImages>();
        images->YearHeader = ReadYearHeader(YearFile(8));
        // BonusMonth and BonusDay are indexed by period. Writing them into the header of the image
        // saved as period 14 stores that bonus's pay date.
        images->YearHeader.BonusMonth(14) = 12;
        images->YearHeader.BonusDay(14) = 5;
        SavePeriod(YearFile(8), 14, *images);
    }
    // The option's name for the extra bonus becomes the text of row 14, the last period.
    state->OptionRecord.TokuSyoyo = QStringLiteral("決算賞与");
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("給与対象月/賞与時期の選択"));
    EXPECT_EQ(dialog->cbTaisyoNen->currentText(), QStringLiteral("令和8年"));
    EXPECT_EQ(dialog->cbTaisyoNen->count(), 3);
    EXPECT_EQ(dialog->ListBox->item(14)->text(), QStringLiteral("決算賞与"));
    // No period chosen yet: this month.
    EXPECT_EQ(dialog->ListBox->currentRow(), 3);

    // 20 days with the preset 8.00 daily hours gives 160 hours once Return leaves the field.
    Type(dialog->edNissu, QStringLiteral("20"));
    QTest::keyClick(dialog->edNissu, Qt::Key_Return);
    EXPECT_EQ(dialog->edJikan->text(), QStringLiteral("160:00"));

    // A bonus shows its stored pay date, or today's.
    dialog->ListBox->setCurrentRow(13);
    EXPECT_TRUE(dialog->edSikyuM->isEnabled());
    EXPECT_FALSE(dialog->edNissu->isEnabled());
    EXPECT_EQ(dialog->edSikyuM->text(), QStringLiteral("12"));
    // The day is padded to two characters with a leading space. The " 4" month below is padded the
    // same way.
    EXPECT_EQ(dialog->edSikyuD->text(), QStringLiteral(" 5"));
    // Row 12 is period 13, which has no stored date, so the fixed clock's month and day are shown
    // instead.
    dialog->ListBox->setCurrentRow(12);
    EXPECT_EQ(dialog->edSikyuM->text(), QStringLiteral(" 4"));
    EXPECT_EQ(dialog->edSikyuD->text(), QStringLiteral("10"));

    // Choosing another year opens its file.
    dialog->cbTaisyoNen->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand as a user's
    // choice would send it. That choice opens the year 10 file.
    emit dialog->cbTaisyoNen->activated(2);
    EXPECT_EQ(state->SessionInfo.YearFileName, YearFile(10));
    EXPECT_EQ(state->SessionInfo.EraYear, 10);
    // The newly opened year 10 file has no saved period 13.
    EXPECT_EQ(state->YearHeader.Saved(13), 0);

    // Yes to the end question closes the dialog with mrCancel. This is the answer the caller uses
    // to end the program.
    MessageHook::QueueAnswer(mrYes);
    dialog->bbCancel->click();
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral(
                  "処理をする給与対象月/賞与時期の選択を中止し、プログラムを終了して宜しいですか？")});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), mrCancel);
}

// The grid refuses more than 31 days: so does the field where the month's days are typed.
TEST_F(SelDataTest, MoreThanThirtyOneScheduledDaysAreRefusedWhenTheFieldIsLeft) {
    MessageHook::QueueAnswer(mrOk); // the first-use hint
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Waits at most 400 × 5 ms for the first-use hint, which comes up after the dialog shows, so
    // its box does not take the answer queued for the range message.
    for (int i = 0; i < 400 && dialog->Sel.HintPending; ++i) {
        QTest::qWait(5);
    }
    // Clears the hint's text so only the range message is compared.
    MessageHook::ClearShown();
    MessageHook::QueueAnswer(mrOk);
    Type(dialog->edNissu, QStringLiteral("32"));
    QTest::keyClick(dialog->edNissu, Qt::Key_Return);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("日数の入力は31までです。")});
    // A refused value is cleared, and focus stays in the field so the user retypes it.
    EXPECT_EQ(dialog->edNissu->text(), QString());
    EXPECT_TRUE(dialog->edNissu->hasFocus());

    MessageHook::ClearShown();
    // 31 is the highest value accepted, and it shows no message.
    Type(dialog->edNissu, QStringLiteral("31"));
    QTest::keyClick(dialog->edNissu, Qt::Key_Return);
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());
    EXPECT_EQ(dialog->edNissu->text(), QStringLiteral("31"));
}

TEST_F(SelDataTest, SavedPeriodsAreBlueAndADeletedOneTurnsSilver) {
    SetDefaultDailyHours(QStringLiteral("8.00"));
    SaveTestPeriod(YearFile(8), 3, QStringLiteral("テスト商事"));
    // Period 3 chosen before showing makes the list start at row 2.
    state->SessionInfo.Period = 3;
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QListWidget* list = dialog->ListBox;
    ASSERT_EQ(list->currentRow(), 2);

    const QColor blue(0, 0, 255);
    const QColor silver(192, 192, 192);
    EXPECT_EQ(RowColor(list, 2), blue);
    // An unsaved period keeps the list's base colour.
    EXPECT_EQ(RowColor(list, 3), list->palette().color(QPalette::Base));
    // The test period saves 20 + period scheduled days, so March shows 23.
    EXPECT_EQ(dialog->edNissu->text(), QStringLiteral("23"));

    list->setFocus();
    MessageHook::QueueAnswer(mrNo);
    // Delete asks first. No leaves the row blue and the file untouched.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(RowColor(list, 2), blue);
    MessageHook::QueueAnswer(mrYes);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList(2, QStringLiteral("選択されている給与/賞与のデータを削除しますか？")));
    EXPECT_EQ(RowColor(list, 2), silver);
    // After the delete the emptied period shows 0 days, and the file's header no longer marks
    // March saved.
    EXPECT_EQ(dialog->edNissu->text(), QStringLiteral(" 0"));
    EXPECT_EQ(ReadYearHeader(YearFile(8)).Saved(3), 0);
}

TEST_F(SelDataTest, CreateCommandMakesANewYearAndOpensIt) {
    SetDefaultDailyHours(QStringLiteral("8.00"));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    // Two answers are queued, for the "year exists" message and the "year input error" message, in
    // that order.
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);
    OnModal<TfmInpDlg> user([](TfmInpDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("データファイル作成"));
        EXPECT_EQ(dlg.lbYear->text(), QStringLiteral("令和"));
        // The letter is dropped by the year field, so only "8" remains.
        QTest::keyClicks(dlg.edYear, QStringLiteral("a8"));
        EXPECT_EQ(dlg.edYear->text(), QStringLiteral("8"));
        // Year 8 already has a file, so OK is refused with the first message.
        dlg.btOk->click();
        dlg.edYear->clear();
        // An empty year gives the input error, and the dialog must stay open for another try.
        dlg.btOk->click();
        EXPECT_TRUE(dlg.isVisible());
        dlg.edYear->setText(QStringLiteral("9"));
        dlg.btOk->click();
    });
    dialog->mnCreate->trigger();

    EXPECT_TRUE(user.Done());
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{QStringLiteral("入力された年のデータは存在します。"),
                                                      QStringLiteral("年の入力エラー")}));
    EXPECT_EQ(inpDlg->EnteredYear, 9);
    EXPECT_EQ(state->SessionInfo.YearFileName, YearFile(9));
    // The new year file is made at the full year file size before it is opened.
    EXPECT_EQ(QFileInfo(YearFile(9)).size(), kYearFileSize);
    EXPECT_EQ(state->SessionInfo.EraYear, 9);
    EXPECT_EQ(dialog->cbTaisyoNen->currentText(), QStringLiteral("令和9年"));
    // Only the files of era years 8 and 9 exist, so the list holds 2 entries.
    EXPECT_EQ(dialog->cbTaisyoNen->count(), 2);
}

class RefDataTest : public SelDataTest {
protected:
    // The reference dialog for opening March, with the user's action once it is up.
    int ShowReference(bool newer, std::function<void(TfmRefData&)> act) {
        // Period 3 means the reference is for March, so February is the month before it.
        state->SessionInfo.Period = 3;
        // Tells the dialog that data newer than the month before exists. This changes its opening
        // message, as the next two tests compare.
        refData->NewerDataExists = newer;
        // A company name set before showing shows whether the dialog replaces the header with the
        // referenced one or clears it.
        state->PeriodHeader.CompanyName.Assign(QStringLiteral("前の期間"));
        OnModal<TfmRefData> user(std::move(act));
        // The driver acts while ShowModal blocks, and the dialog's result is returned to the test.
        return refData->ShowModal();
    }
};

TEST_F(RefDataTest, LaterMonthPreselectedAndTaken) {
    // Four saved periods across two year files give the four rows checked below, one of them from
    // the previous year's file.
    SaveTestPeriod(YearFile(7), 12, QStringLiteral("十二月商事"));
    SaveTestPeriod(YearFile(8), 2, QStringLiteral("二月商事"));
    SaveTestPeriod(YearFile(8), 5, QStringLiteral("五月商事"),
                   {{QStringLiteral("五月"), QStringLiteral("s5"), 1}});
    SaveTestPeriod(YearFile(8), 7, QStringLiteral("七月商事"));
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);

    QString preselected;
    const int result = ShowReference(true, [&](TfmRefData& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("参照するデータの選択"));
        // Only saved periods appear, from both year files.
        EXPECT_EQ(dlg.ListBox->count(), 4);
        // Wide enough for its caption beside the title bar's icon and buttons.
        EXPECT_GE(dlg.width(), dlg.fontMetrics().horizontalAdvance(dlg.windowTitle()) + 120);
        SaveForALook(dlg, QStringLiteral("reference-month"));
        preselected = dlg.ListBox->currentItem()->text();
        dlg.bbOk->click();
    });

    EXPECT_EQ(result, mrOk);
    // May's label is selected before any user action, although February, the month before March,
    // is also saved.
    EXPECT_EQ(preselected, QStringLiteral("令和8年 5月支給給与"));
    EXPECT_EQ(
        MessageHook::ShownTexts(),
        (QStringList{QStringLiteral(
                         "選択された月の前月のデータと、前月データより新しい\nデータの両方が存在します。\n\n"
                         "参照するデータをリストから選択して下さい。"),
                     QStringLiteral("参照したデータと保険料率等が違う可能性があるので、\n"
                                    "基本情報と社員名簿情報の設定を確認して下さい。")}));
    // Taking the reference copies May's header and member register into the state: the company and
    // the member's stamp.
    EXPECT_EQ(state->PeriodHeader.CompanyName.ToUnicode(), QStringLiteral("五月商事"));
    EXPECT_EQ(state->MemberTable[1].Stamp.ToUnicode(), QStringLiteral("s5"));
}

// With newer data not flagged, the opening message says there is no month before, and Cancel gives
// the second message.
TEST_F(RefDataTest, DeclinedReferenceLeavesThePeriodEmpty) {
    SaveTestPeriod(YearFile(8), 5, QStringLiteral("五月商事"));
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);

    const int result = ShowReference(false, [](TfmRefData& dlg) { dlg.bbCancel->click(); });

    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{QStringLiteral("選択された月の前月のデータが無いので、基本情報と\n"
                                          "社員名簿情報を引き継ぐ事が出来ませんでした。\n\n"
                                          "参照するデータをリストから選択して下さい。"),
                           QStringLiteral("参照しない場合、全て新規入力となります。\n"
                                          "基本情報と社員名簿情報の設定を行って下さい。")}));
    // Declining the reference leaves the period empty: the placeholder company set by
    // ShowReference is cleared.
    EXPECT_TRUE(state->PeriodHeader.CompanyName.Empty());
}

// No saved period exists at all, so the dialog closes itself with mrCancel without any user
// action, after one message.
TEST_F(RefDataTest, NothingToReferenceClosesByItself) {
    MessageHook::QueueAnswer(mrOk);
    const int result = ShowReference(false, [](TfmRefData&) {});

    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("選択された月の前月のデータが無いので、基本情報と\n"
                                         "社員名簿情報を引き継ぐ事が出来ませんでした。\n\n"
                                         "基本情報と社員名簿情報の設定を行って下さい。")});
    EXPECT_TRUE(state->PeriodHeader.CompanyName.Empty());
}

} // namespace

} // namespace payroll
