/*
 * Drives the option and payer settings dialogs modally through RunDialog, which queues a
 * zero-delay timer that edits fields and presses a button inside the dialog's own event loop. Each
 * test runs one dialog object twice over a shared TWithholdingState. The first run cancels, and
 * the test checks that neither the state nor the ini file changed. The second run accepts, and the
 * test checks what was stored and that the reopened dialog shows the stored values rather than the
 * cancelled edits.
 */
#include "withholding/settings/CorpInfo.h"
#include "withholding/settings/Option.h"

#include "platform/IniFile.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"
#include "withholding/Common.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace withholding {

namespace {

// Runs the dialog modally and lets act change its fields and end it.
template <class Dialog>
int RunDialog(Dialog& dialog, std::function<void(Dialog&)> act) {
    // The zero-delay timer fires only after exec has started its event loop, so act sees the shown
    // dialog and its button click can end that same loop.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
    return dialog.exec();
}

TEST(SettingsDialogsTest, TheSettingsDialogStoresOnOkAndNothingOnCancel) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Zephalo8.ini"));
    // The ini already holds a key the dialog does not edit, so the last check can show that saving
    // keeps it.
    WriteFile(ini, "[Option]\r\nYubinDat=2\r\n");
    auto state = std::make_unique<TWithholdingState>();
    state->IniPath = ini;
    state->GensenOptions = LoadGensenOptions(IniFile(ini));
    TfmOption dialog(*state);

    RunDialog<TfmOption>(dialog, [](TfmOption& d) {
        d.edPrAdjustV->setText(QStringLiteral("9.9"));
        d.cbPrnLine->setChecked(false);
        d.btCancel->click();
    });
    // Cancel leaves PrintLine as it was loaded even though the checkbox had been cleared.
    EXPECT_TRUE(state->GensenOptions.PrintLine);
    EXPECT_EQ(ReadFile(ini), "[Option]\r\nYubinDat=2\r\n");

    RunDialog<TfmOption>(dialog, [](TfmOption& d) {
        // Reopening refills the field from the state, so the 9.9 typed before cancelling no longer
        // shows.
        EXPECT_EQ(d.edPrAdjustV->text(), QStringLiteral("  0.0")) << "the cancelled value is gone";
        d.edPrAdjustH->setText(QStringLiteral("-1.5"));
        d.cbPrnLine->setChecked(false);
        d.btSysSave->click();
    });
    EXPECT_EQ(state->GensenOptions.PrAdjustH, -1.5);
    EXPECT_FALSE(state->GensenOptions.PrintLine);
    const IniFile file(ini);
    // The ini keeps the adjustment as an integer in tenths of a millimetre: -1.5 is written as
    // -15.
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Option"), QStringLiteral("PrAdjustH"), 0), -15);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("Option"), QStringLiteral("YubinDat"), 0), 2) << "kept";
}

TEST(SettingsDialogsTest, ThePayerDialogStoresTheTrimmedFieldsOnOkOnly) {
    auto state = std::make_unique<TWithholdingState>();
    state->PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
    state->GensenHeader.TelNo.Assign(QStringLiteral("03-0000-0000"));
    TfmCorpInfo dialog(*state);

    RunDialog<TfmCorpInfo>(dialog, [](TfmCorpInfo& d) {
        d.edTelNo->clear();
        d.bbCancel->click();
    });
    // Cancelling after clearing the phone field leaves the stored number untouched.
    EXPECT_EQ(state->GensenHeader.TelNo.ToUnicode(), QStringLiteral("03-0000-0000"));

    const int result = RunDialog<TfmCorpInfo>(dialog, [](TfmCorpInfo& d) {
        EXPECT_EQ(d.edTelNo->text(), QStringLiteral("03-0000-0000"));
        // The spaces around the address must be trimmed off when OK stores the field.
        d.edJusyo1->setText(QStringLiteral("  東京都港区  "));
        d.bbOk->click();
    });
    // The OK button ends exec with mrOk, which RunDialog passes back.
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(state->GensenHeader.Jusyo1.ToUnicode(), QStringLiteral("東京都港区"));
}

} // namespace

} // namespace withholding
