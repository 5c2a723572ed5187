/*
 * Tests the program's start and end around the main window. Start runs the settings-folder
 * preparation and then the main window's creation, with table files taken from the build's binary
 * folder or a given folder. Showing the window begins the first activation: a password prompt when
 * one is stored, the period selection, the reference and first-use company dialogs, and the start
 * line in the system log. These dialogs are answered by OnModal drivers and queued MessageHook
 * answers, all set up before the window is shown. Each test runs under a temporary home and a
 * fixed clock. The checks read the files left on disk, the settings file, the log and the window's
 * visibility.
 */
#include "payroll/workbook/Startup.h"
#include "payroll/workbook/Main.h"

#include "SelectionFixture.h"

#include "common/InpPass.h"
#include "formats/Password.h"
#include "formats/SystemLog.h"
#include "payroll/files/Folder.h"
#include "payroll/register/MemberList.h"
#include "payroll/settings/CorpInfo.h"
#include "payroll/workbook/SelData.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/NumEdit.h"
#include "platform/SettingsFolder.h"
#include "platform/SettingsFolderStart.h"
#include "platform/SingleInstance.h"
#include "support/FailingDisk.h"
#include "support/TempHome.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <gtest/gtest.h>

namespace payroll {

namespace {

class StartupTest : public testing::Test {
protected:
    // A fixed clock makes today's year file name, the preselected month and the log line's time
    // predictable.
    void SetUp() override { Clock::SetFixed(QDateTime(QDate(2026, 12, 14), QTime(9, 0))); }
    void TearDown() override { Clock::Reset(); }

    // The start-up steps up to the main window's creation, with the table files of the build.
    bool Start(TPayrollState& state, const QString& programFolder = QStringLiteral(ZEPHALO_BIN_DIR "/")) {
        // When the settings folder cannot be prepared, the start stops before the main window
        // exists, as the read-only settings test checks.
        if (!PrepareSettingsFolder(state.ProgramFolder, state.IniPath)) {
            return false;
        }
        // Table files are read from this folder. An empty folder leaves TableFileCount at 0, and
        // the program then ends at first activation.
        state.ProgramFolder = programFolder;
        main_ = std::make_unique<TfmMain>(state);
        // Only creates the window, without showing it. Tests show it themselves to start the first
        // activation.
        return main_->FormCreate();
    }

    // The user opens this month in the period selection of a fresh data folder: the first-use hint, the
    // schedule typed, OK, and the reference dialog that finds nothing to offer.
    static std::unique_ptr<OnModal<TfmSelData>> OpenThisMonth() {
        // Two answers: one for the first-use hint and one for the reference dialog's message when
        // it finds nothing to offer.
        MessageHook::QueueAnswer(mrOk);
        MessageHook::QueueAnswer(mrOk);
        return std::make_unique<OnModal<TfmSelData>>(
            [](TfmSelData& dlg) {
                // setText rather than typing: only the values matter here, not the field's
                // keyboard handling.
                dlg.edNissu->setText(QStringLiteral("21"));
                dlg.edJikan->setText(QStringLiteral("168:00"));
                dlg.bbOk->click();
            },
            [](TfmSelData& dlg) { return !dlg.Sel.HintPending; });
    }

    // The company dialog of a period opened in first use comes up, and the user gives the initial
    // settings up once its request for them has been shown.
    static std::unique_ptr<OnModal<TfmCorpInfo>> GiveUpFirstUse() {
        // The Ok answers the company request. The Yes answers the box that follows the cancel.
        MessageHook::QueueAnswer(mrOk);
        MessageHook::QueueAnswer(mrYes);
        return std::make_unique<OnModal<TfmCorpInfo>>(
            [](TfmCorpInfo& dlg) { dlg.bbCancel->click(); },
            [](TfmCorpInfo&) {
                // The driver cancels only once the request has been shown, so the cancel does not
                // arrive before the dialog asks.
                return MessageHook::ShownTexts().contains(
                    QStringLiteral("会社名や所定労働条件などの会社情報を設定して下さい。"));
            });
    }

    // The first activation has run to its end.
    bool Activated() const { return main_->ActivatedOnce && !QApplication::activeModalWidget(); }

    // The settings folder and any earlier version's folder are made under this home, as the
    // home_.File paths in the tests show.
    TempHome home_;
    std::unique_ptr<TfmMain> main_;
};

TEST_F(StartupTest, FirstStartCreatesTheFoldersAndTodaysYearFile) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));

    const QString settings = home_.File(QStringLiteral("Quorvan/Zephalo8/"));
    EXPECT_EQ(state.DataFolder, settings + QStringLiteral("Data/"));
    EXPECT_TRUE(QDir(state.DataFolder).exists());
    // The probe file used to test the folder for writing is not left behind.
    EXPECT_FALSE(QFile::exists(settings + QStringLiteral("Write.chk")));

    QFile yearFile(state.DataFolder + QStringLiteral("令和8年給与･賞与.dat"));
    EXPECT_EQ(state.SessionInfo.YearFileName, yearFile.fileName());
    ASSERT_TRUE(yearFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = yearFile.readAll();
    EXPECT_EQ(bytes.size(), 1201688);
    // A new year file is the full size and holds only zero bytes.
    EXPECT_EQ(bytes.count('\0'), bytes.size());
    EXPECT_EQ(state.Tables.TableFileCount, 3);
}

TEST_F(StartupTest, FirstStartTakesTheDataOfAnInstalledEarlierVersion) {
    // An earlier version's settings folder with a settings file and a year file, placed where the
    // start looks for it.
    const QString old = home_.File(QStringLiteral("Quorvan/Zephalo7/"));
    ASSERT_TRUE(QDir().mkpath(old + QStringLiteral("Data")));
    QFile oldIni(old + QStringLiteral("Zephalo7.ini"));
    ASSERT_TRUE(oldIni.open(QIODevice::WriteOnly));
    oldIni.write("[Option]\r\nCorpName=Old\r\n");
    oldIni.close();
    QFile oldYear(old + QStringLiteral("Data/令和7年給与･賞与.dat"));
    ASSERT_TRUE(oldYear.open(QIODevice::WriteOnly));
    // Filled with 1 bytes, so the copy cannot be confused with a newly made all-zero file of the
    // same size.
    oldYear.write(QByteArray(1201688, '\1'));
    oldYear.close();

    MessageHook::QueueAnswer(mrOk);
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("｢Zephalo7｣のデータを移行しました。")});
    EXPECT_EQ(QFileInfo(state.DataFolder + QStringLiteral("令和7年給与･賞与.dat")).size(), 1201688);
    EXPECT_EQ(
        IniFile(state.IniPath).ReadString(QStringLiteral("Option"), QStringLiteral("CorpName"), QString()),
        QStringLiteral("Old"));
    // Today's year file is made beside the migrated ones.
    EXPECT_TRUE(QFile::exists(state.SessionInfo.YearFileName));
}

TEST_F(StartupTest, ReadOnlySettingsFileStopsTheStartBeforeAnythingIsCreated) {
    const QString settings = home_.File(QStringLiteral("Quorvan/Zephalo8/"));
    ASSERT_TRUE(QDir().mkpath(settings));
    QFile ini(settings + QStringLiteral("Zephalo8.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    // Owner read only, so writing the settings file fails at the start.
    ini.setPermissions(QFileDevice::ReadOwner);

    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);
    TPayrollState state;
    EXPECT_FALSE(Start(state));
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{QStringLiteral("設定ファイルに書き込み出来ません。"),
                                                      QStringLiteral("プログラム起動不可[0]")}));
    // The Data folder is not made once the settings check has failed.
    EXPECT_FALSE(QDir(settings + QStringLiteral("Data")).exists());
}

TEST_F(StartupTest, MissingTableFileEndsTheProgramAtFirstActivationWithoutALogLine) {
    QTemporaryDir emptyProgramFolder;
    TPayrollState state;
    ASSERT_TRUE(Start(state, emptyProgramFolder.path() + QStringLiteral("/")));
    // The start still succeeds with no table files; the shortfall is reported only later.
    EXPECT_EQ(state.Tables.TableFileCount, 0);

    MessageHook::QueueAnswer(mrOk);
    main_->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main_->isVisible(); }));
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("必要な表データファイルが足りません。")});
    // No log line is written, because the table check ends the program before the start is logged.
    EXPECT_FALSE(QFile::exists(SystemLogPath(state.DataFolder)));
}

TEST_F(StartupTest, FirstActivationOpensTheChosenPeriodAndLogsTheStart) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    const auto user = OpenThisMonth();
    const auto firstUse = GiveUpFirstUse();
    main_->show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Activated() && QFile::exists(SystemLogPath(state.DataFolder)); }));
    EXPECT_TRUE(user->Done());
    EXPECT_TRUE(firstUse->Done());
    // Period 12 is the fixed clock's month, preselected in the selection.
    EXPECT_EQ(state.SessionInfo.Period, 12);
    EXPECT_EQ(state.PeriodHeader.ScheduledDays, 21);
    EXPECT_EQ(main_->windowTitle(),
              QCoreApplication::applicationName() + QStringLiteral("　　【令和8年12月支給給与】"));
    // No company yet: the period opens in first use; giving it up ends the program without a question.
    EXPECT_TRUE(state.FirstRun);
    EXPECT_TRUE(main_->NoPeriodOpen);
    EXPECT_FALSE(main_->isVisible());
    const QStringList log = ReadSystemLog(state.DataFolder);
    ASSERT_EQ(log.size(), 1);
    // One log line holds the fixed clock's time and the start message.
    EXPECT_EQ(log.front(), QStringLiteral("2026/12/14 09:00  Zephalo8を起動"));
}

// The program's start: the selection comes up in the middle of the screen with no workbook painted
// behind it; the workbook shows once a period is chosen, before the first-use dialogs.
TEST_F(StartupTest, TheWorkbookComesUpOnlyOnceAPeriodIsChosen) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    bool workbookDuringSelection = true;
    bool gridDuringSelection = true;
    QPoint selectionCentre;
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);
    OnModal<TfmSelData> user(
        [&](TfmSelData& dlg) {
            // Read inside the selection, before OK, to learn what was on screen behind it.
            workbookDuringSelection = main_->isVisible();
            gridDuringSelection = main_->StrGrid != nullptr;
            selectionCentre = dlg.frameGeometry().center();
            dlg.edNissu->setText(QStringLiteral("21"));
            dlg.edJikan->setText(QStringLiteral("168:00"));
            dlg.bbOk->click();
        },
        [](TfmSelData& dlg) { return !dlg.Sel.HintPending; });
    bool workbookDuringFirstUse = false;
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrYes);
    OnModal<TfmCorpInfo> firstUse(
        [&](TfmCorpInfo& dlg) {
            workbookDuringFirstUse = main_->isVisible();
            dlg.bbCancel->click();
        },
        [](TfmCorpInfo&) {
            return MessageHook::ShownTexts().contains(
                QStringLiteral("会社名や所定労働条件などの会社情報を設定して下さい。"));
        });
    // Start() is used instead of show() here, so the selection can come up before the workbook is
    // shown.
    main_->Start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Activated() && QFile::exists(SystemLogPath(state.DataFolder)); }));
    EXPECT_TRUE(user.Done());
    EXPECT_FALSE(workbookDuringSelection);
    // Its widgets are made only once a period is chosen, so the selection is not kept waiting for them.
    EXPECT_FALSE(gridDuringSelection);
    // Within a few pixels: the month's labels, set as it shows, may widen it a little.
    EXPECT_LE((selectionCentre - main_->screen()->availableGeometry().center()).manhattanLength(), 10);
    // By the time the company dialog is up, the workbook is shown.
    EXPECT_TRUE(workbookDuringFirstUse);
}

TEST_F(StartupTest, CancelledPeriodSelectionEndsTheProgramAfterItsQuestion) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    MessageHook::QueueAnswer(mrOk);
    // The second cancel's question is answered Yes; the first cancel's question, answered No,
    // keeps the selection open.
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrYes);
    bool stayedAfterNo = false;
    OnModal<TfmSelData> user(
        [&](TfmSelData& dlg) {
            dlg.bbCancel->click();
            // Read between the two clicks: after No the selection must still be up.
            stayedAfterNo = dlg.isVisible();
            dlg.bbCancel->click();
        },
        [](TfmSelData& dlg) { return !dlg.Sel.HintPending; });
    main_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activated() && !main_->isVisible(); }));

    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{QStringLiteral("入力する給与または賞与を選択し､必要な情報を入力して下さい。"),
                           QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？"),
                           QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？")}));
    // The start is logged all the same.
    EXPECT_EQ(ReadSystemLog(state.DataFolder).size(), 1);
}

TEST_F(StartupTest, PeriodWithACompanyIsOpenAndClosingAsksTheEndQuestion) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    // November saved with a company makes December open as a normal period, not in first use.
    SaveTestPeriod(state.SessionInfo.YearFileName, 11, QStringLiteral("テスト商事"));
    IniFile(state.IniPath)
        .WriteString(QStringLiteral("Option"), QStringLiteral("DefJikanD"), QStringLiteral("8"));
    OnModal<TfmSelData> user([](TfmSelData& dlg) {
        dlg.edNissu->setText(QStringLiteral("21"));
        dlg.edJikan->setText(QStringLiteral("168:00"));
        dlg.bbOk->click();
    });
    main_->show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Activated() && QFile::exists(SystemLogPath(state.DataFolder)); }));
    EXPECT_FALSE(state.FirstRun);
    EXPECT_FALSE(main_->NoPeriodOpen);

    // December was never saved: its seeded images differ from the file, so the save question comes
    // first.
    const QString save = QStringLiteral("データが変更されています。保存しますか？");
    const QString end = QCoreApplication::applicationName() + QStringLiteral("を終了しますか？");
    // No to save and No to ending keeps the window open.
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrNo);
    main_->close();
    EXPECT_TRUE(main_->isVisible());
    MessageHook::QueueAnswer(mrNo);
    // No to save and Yes to ending closes it, so the box texts come in save, end pairs.
    MessageHook::QueueAnswer(mrYes);
    main_->close();
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{save, end, save, end}));
}

TEST_F(StartupTest, RestoreFromThePeriodSelectionEndsTheProgramWithoutStoringAnything) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    const QString backup = home_.File(QStringLiteral("usb"));
    ASSERT_TRUE(QDir().mkpath(backup));
    // A settings file in the backup folder whose company name shows that the restore used it.
    QFile ini(backup + QStringLiteral("/Zephalo8.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Option]\r\nCorpName=restored\r\n");
    ini.close();

    MessageHook::QueueAnswer(mrOk);  // the first-use hint
    MessageHook::QueueAnswer(mrYes); // restore overwrites everything
    MessageHook::QueueAnswer(mrOk);  // restored, the program ends
    OnModal<TfmFolder> picker([&](TfmFolder& dlg) {
        // The folder tree fills in after the picker shows, so the selection waits for it first.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dlg.TreeReady(); }));
        EXPECT_TRUE(dlg.SelectPath(QDir::cleanPath(backup)));
        dlg.bbOk->click();
    });
    // Restore is started from the selection's own menu, before any period is chosen.
    OnModal<TfmSelData> user([](TfmSelData& dlg) { dlg.mnDataRestore->trigger(); },
                             [](TfmSelData& dlg) { return !dlg.Sel.HintPending; });
    main_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activated() && !main_->isVisible(); }));

    EXPECT_TRUE(picker.Done());
    EXPECT_TRUE(main_->Restored);
    EXPECT_EQ(MessageHook::ShownTexts().last(),
              QStringLiteral(
                  "指定された場所のデータで復元しました。\n復元を有効にする為、プログラムを終了します。"));
    const IniFile restored(state.IniPath);
    EXPECT_EQ(restored.ReadString(QStringLiteral("Option"), QStringLiteral("CorpName"), {}),
              QStringLiteral("restored"));
    // The program ends after restoring without storing its window placement, so no Window section
    // is written into the restored file.
    EXPECT_FALSE(restored.SectionExists(QStringLiteral("Window")));
}

TEST_F(StartupTest, PasswordPromptAtFirstActivation) {
    struct Case {
        const char* typed; // nullptr: the prompt is cancelled
        bool started;
    } const cases[] = {{"secret", true}, {nullptr, false}};
    for (const Case& c : cases) {
        // Each case runs under its own temporary home.
        TempHome home;
        TPayrollState state;
        ASSERT_TRUE(Start(state));
        IniFile ini(state.IniPath);
        // A digest of "secret" made with a fixed 16-byte salt and 1000 rounds, so the password
        // typed in the first case matches it.
        WriteStoredPassword(
            ini, MakePasswordDigest(Sjis(QStringLiteral("secret")), std::vector<uint8_t>(16, 7), 1000));
        main_ = std::make_unique<TfmMain>(state); // the prompt reads the stored password when it is made
        ASSERT_TRUE(main_->FormCreate());

        // Answers the prompt once it is up; polled, since the prompt runs a modal loop of its own.
        QTimer answer;
        // Polls every 5 ms until the prompt is the active modal widget, then stops and types or
        // cancels, as the case says.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* prompt = qobject_cast<TfmInpPass*>(QApplication::activeModalWidget());
            if (!prompt) {
                return;
            }
            answer.stop();
            if (c.typed) {
                prompt->edPassword->setText(QString::fromUtf8(c.typed));
                prompt->btOk->click();
            } else {
                prompt->btCancel->click();
            }
        });
        answer.start(5);
        // November has the company, so December opens without the first use.
        SaveTestPeriod(state.SessionInfo.YearFileName, 11, QStringLiteral("テスト商事"));
        ini.WriteString(QStringLiteral("Option"), QStringLiteral("DefJikanD"), QStringLiteral("8"));
        // When the prompt is cancelled the selection never comes up, so no driver is made for it.
        const auto user = c.typed ? std::make_unique<OnModal<TfmSelData>>([](TfmSelData& dlg) {
            dlg.edNissu->setText(QStringLiteral("21"));
            dlg.edJikan->setText(QStringLiteral("168:00"));
            dlg.bbOk->click();
        })
                                  : nullptr;
        main_->show();
        // With no driver, only the end of activation is awaited.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Activated() && (!user || user->Done()); }));
        // A short wait lets the window finish closing after a cancelled prompt before its
        // visibility is read.
        QTest::qWait(10);
        EXPECT_EQ(main_->isVisible(), c.started);
        // The start is logged only when the password is accepted.
        EXPECT_EQ(QFile::exists(SystemLogPath(state.DataFolder)), c.started);
        // Releases the window made from this iteration's local state before that state goes out of
        // scope.
        main_.reset();
    }
}

// The disk fills up while the password prompt is open, and the user gives up at the prompt: storing the
// window placement fails, the user is told, and the settings file keeps every byte and the password.
TEST_F(StartupTest, AFullDiskAtTheEndKeepsTheSettingsFileAndItsPassword) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    IniFile ini(state.IniPath);
    WriteStoredPassword(
        ini, MakePasswordDigest(Sjis(QStringLiteral("secret")), std::vector<uint8_t>(16, 7), 1000));
    // A stored window state that the end of the program would rewrite.
    ini.WriteString(QStringLiteral("Window"), QStringLiteral("State"), QStringLiteral("wsNormal"));
    // The file's bytes before the run, compared after the failed write.
    const QByteArray before = ReadFile(state.IniPath);
    main_ = std::make_unique<TfmMain>(state);
    ASSERT_TRUE(main_->FormCreate());

    FailingDisk disk;
    // Writes fail from the first byte on.
    disk.FullAfter(0);
    MessageHook::QueueAnswer(mrOk);
    const OnModal<TfmInpPass> user([](TfmInpPass& prompt) { prompt.btCancel->click(); });
    main_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activated() && user.Done() && !main_->isVisible(); }));

    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{state.IniPath + "\n" + QString::fromLocal8Bit(std::strerror(ENOSPC))});
    EXPECT_EQ(ReadFile(state.IniPath), before);
    // A prompt made from the file again still has the stored password to ask for.
    EXPECT_FALSE(TfmInpPass(state.IniPath).Passed) << "the next start still asks for the password";
}

TEST_F(StartupTest, ClosingStoresTheWindowPlacement) {
    TPayrollState state;
    ASSERT_TRUE(Start(state));
    IniFile(state.IniPath)
        .WriteString(QStringLiteral("Window"), QStringLiteral("State"), QStringLiteral("wsNormal"));
    const auto user = OpenThisMonth();
    const auto firstUse = GiveUpFirstUse();
    main_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Activated() && user->Done() && !main_->isVisible(); }));

    const IniFile ini(state.IniPath);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Window"), QStringLiteral("State"), QString()),
              QStringLiteral("wsNormal"));
    // 640 x 440 from an empty file is below the minimum size.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("Width"), 0), 860);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("Height"), 0), 530);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("MembList_X"), 0),
              TfmMembList::kDesignedWidth);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("MembList_Y"), 0),
              TfmMembList::kDesignedHeight);
}

TEST_F(StartupTest, SecondStartIsRefusedAndTheRunningCopyComesForward) {
    // The same name in both objects makes the second Acquire fail while the first one holds it.
    SingleInstance running(QStringLiteral("Zephalo5-test"));
    ASSERT_TRUE(running.Acquire());
    bool raised = false;
    running.SetRaiseHandler([&] { raised = true; });

    SingleInstance second(QStringLiteral("Zephalo5-test"));
    ASSERT_FALSE(second.Acquire());
    MessageHook::QueueAnswer(mrOk);
    // Shows the refusal under the program's caption and asks the running copy to come forward,
    // which calls its raise handler.
    RefuseSecondStart(second, QStringLiteral("Zephalo8"));
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("このプログラムは二重起動できません。")});
    EXPECT_EQ(MessageHook::Shown().front().caption, QStringLiteral("Zephalo8"));
    // The raise handler may run later, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised; }));
}

} // namespace

} // namespace payroll
