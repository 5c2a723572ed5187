/*
 * Drives the main window through whole sessions. SetUp makes a fresh settings folder with a Data
 * subfolder and a settings file holding only an [Option] section, SaveDecember writes a 令和8 year
 * file through YearFileBuilder, and Start queues the file-choice answers with MessageHook before
 * showing the window and running FormActivate as its first activation would. Modal dialogs opened
 * on the way are answered by WhenModal callbacks or queued MessageHook answers, and the tests then
 * read back the list rows, the system log, the saved files, the settings file and the drawn
 * pixels.
 */
#include "common/Calc.h"
#include "common/ShowLog.h"
#include "common/Version.h"
#include "support/ForALook.h"
#include "withholding/Main.h"
#include "withholding/entry/DataEdit.h"
#include "withholding/settings/CorpInfo.h"

#include "common/InpPass.h"
#include "common/Notice.h"
#include "formats/Password.h"
#include "formats/SystemLog.h"
#include "formats/YearFile.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SettingsFolder.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TestFiles.h"
#include "support/YearFileBuilder.h"
#include "withholding/Common.h"
#include "withholding/entry/DataEdit2.h"
#include "withholding/print/Inji.h"
#include "withholding/settings/Option.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace withholding {

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The window title checked in the first test begins with this name.
        QCoreApplication::setApplicationName(QStringLiteral("Zephalo8･Tarnwick"));
        ASSERT_TRUE(QDir().mkpath(SettingsFolderPath() + QStringLiteral("Data")));
        // A settings file without keys, so the settings start at their defaults unless a test
        // writes its own.
        WriteFile(SettingsFilePath(), "[Option]\r\n");
        state = std::make_unique<TWithholdingState>();
        state->IniPath = SettingsFilePath();
        dataFolder = SettingsFolderPath() + QStringLiteral("Data/");
    }
    void TearDown() override {
        if (main) {
            main->StartingUp = true; // no closing question when the test has left changes
            main->close();
        }
    }

    // The name has the half-width middle dot ･; the test of a wrong file chooses the same name
    // with the full-width ・.
    QString YearFile() const { return dataFolder + QStringLiteral("令和8年給与･賞与.dat"); }

    // December of 令和8 saved with a clerk, an employee on tax column 乙, a retired one, a free slot and
    // one of a typed category.
    void SaveDecember() {
        YearFileBuilder year(YearFile());
        year.Block().PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        TMemberRecord& yamada = year.AddMember(1, QStringLiteral("250101_090000"));
        yamada.Simei.Assign(QStringLiteral("山田太郎"));
        yamada.Busyo.Assign(QStringLiteral("総務部"));
        yamada.Kubun = 2;
        // The third argument is the pay form: slot 2 is 日給 and slot 3 時間給, as the sorting test's
        // comment lists.
        TMemberRecord& sato = year.AddMember(2, QStringLiteral("250101_090001"), 2);
        sato.Simei.Assign(QStringLiteral("佐藤花子"));
        sato.Kubun = 4;
        // Zeigaku 1 puts 佐藤 on tax column 乙, so the row reads 不要.
        sato.Zeigaku = 1;
        TMemberRecord& suzuki = year.AddMember(3, QStringLiteral("250101_090002"), 3);
        suzuki.Simei.Assign(QStringLiteral("鈴木一郎"));
        // Syugyo 2 marks the retired employee, whose row is drawn in silver.
        suzuki.Syugyo = 2;
        TMemberRecord& tanaka = year.AddMember(5, QStringLiteral("250101_090004"));
        tanaka.Simei.Assign(QStringLiteral("田中次郎"));
        tanaka.Kubun = -1;
        tanaka.KubunText.Assign(QStringLiteral("嘱託"));
        // Saved as month 12; slot 4 stays free.
        year.Save(12);
    }

    // Shows the window and runs its first activation with the file choice answered by fileNames.
    void Start(const QStringList& fileNames) {
        for (const QString& name : fileNames) {
            MessageHook::QueueFileName(name);
        }
        main = std::make_unique<TfmMain>(*state);
        main->show();
        // FormActivate is called directly so that the start-up, file choice included, is over when
        // Start returns.
        main->FormActivate();
    }

    QStringList Rows() const {
        QStringList rows;
        for (int row = 0; row < main->ListBox->count(); ++row) {
            rows << main->ListBox->item(row)->text();
        }
        return rows;
    }
    QList<bool> Checks() const {
        QList<bool> checks;
        for (int row = 0; row < main->ListBox->count(); ++row) {
            checks << (main->ListBox->item(row)->checkState() == Qt::Checked);
        }
        return checks;
    }

    TempHome home;
    QString dataFolder;
    std::unique_ptr<TWithholdingState> state;
    // Declared last so the window is destroyed first, while the state it refers to still exists.
    std::unique_ptr<TfmMain> main;
};

TEST_F(MainWindowTest, StartsOnTheChosenYearListsItsEmployeesAndSavesTheYear) {
    SaveDecember();
    Start({YearFile()});

    EXPECT_FALSE(main->StartingUp);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Zephalo8･Tarnwick 【テスト商事 令和8年分】"));
    const QStringList rows = Rows();
    ASSERT_EQ(rows.size(), 4);
    // Each row keeps the 82 Shift-JIS bytes of the list layout.
    EXPECT_EQ(Sjis(rows[0]).Size(), 82u);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("未処理      001")));
    EXPECT_TRUE(rows[1].contains(QStringLiteral("不要"))) << "乙欄";
    // Slot 4 is free, so the fourth row is slot 5.
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral(" 05  田中次郎")));
    EXPECT_TRUE(main->mnPrnSiharai->isVisible());
    EXPECT_TRUE(main->mnDataInput->isEnabled());
    EXPECT_TRUE(main->btDataInput->isEnabled());
    EXPECT_TRUE(main->sbWrite->isEnabled());
    EXPECT_TRUE(main->mnGensen->isEnabled()) << "printing comes with the loaded year";
    // The start writes a single line to the system log in the data folder.
    const QStringList log = ReadSystemLog(dataFolder);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("  Zephalo8・Tarnwickを起動")));

    QString notice;
    WhenModal<TfmNotice>([&notice](TfmNotice& n) {
        notice = n.pnMessage->text();
        n.done(0);
    });
    main->mnSaveFileClick();
    EXPECT_EQ(notice, QStringLiteral("データファイルに保存しました。"));
    // The 令和 layout's file; the 平成27 file below is 40300 bytes.
    EXPECT_EQ(QFileInfo(dataFolder + QStringLiteral("源泉徴収(令和8年).dat")).size(), 120300);

    main->close(); // nothing changed since the save: no question
    EXPECT_FALSE(main->isVisible());
    // Closing stores the window's width in the settings file.
    EXPECT_EQ(
        IniFile(SettingsFilePath()).ReadInteger(QStringLiteral("Window"), QStringLiteral("MainFormSX"), 0),
        TfmMain::kFixedWidth);
    // Destroyed here, so TearDown has no window left to close.
    main.reset();
}

// The settings are in force from the start although the settings dialog is made only when first opened,
// and the tool buttons have their icons once the window is up.
TEST_F(MainWindowTest, TheSettingsHoldFromTheStartWithoutTheirDialog) {
    // PrAdjustH is kept in tenths: -15 reads as -1.5.
    WriteFile(SettingsFilePath(), "[Option]\r\nPrAdjustH=-15\r\nHasuuCut=0\r\n");
    SaveDecember();
    main = std::make_unique<TfmMain>(*state);
    EXPECT_EQ(state->GensenOptions.PrAdjustH, -1.5);
    EXPECT_FALSE(state->GensenOptions.HasuuCut);
    EXPECT_FALSE(main->fmOption.Made());

    MessageHook::QueueFileName(YearFile());
    main->show();
    main->FormActivate();
    EXPECT_FALSE(main->sbWrite->icon().isNull());
    EXPECT_FALSE(main->fmDataEdit2.Made()) << "the entry window waits for the first data input";
}

TEST_F(MainWindowTest, DataInputCalculatesTheSelectedEmployeeAndTheListShowsIt) {
    SaveDecember();
    Start({YearFile()});
    main->ListBox->clearSelection();
    // The OK for the message that nothing is selected.
    MessageHook::QueueAnswer(mrOk);
    main->mnDataInput->trigger();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("処理の対象者が選択されていません。")});
    MessageHook::ClearShown();

    main->ListBox->setCurrentRow(3); // 田中 in slot 5
    int shown = 0;
    // Runs when the entry window opens modally; the cancel is posted with singleShot so that it
    // comes after the calculation's own dialogs have been answered and closed.
    WhenModal<TfmDataEdit2>([&shown](TfmDataEdit2& edit) {
        shown = edit.MemberNo;
        MessageHook::QueueAnswer(mrOk); // the calculation's warning
        WhenModal<TfmNotice>([](TfmNotice& n) { n.done(0); });
        edit.btAutoCalc->click();
        QTimer::singleShot(0, &edit, [&edit] { edit.btCancel->click(); });
    });
    // A double-click on a row opens it as the command does.
    const QRect row = main->ListBox->visualItemRect(main->ListBox->item(3));
    // The first click selects the row, the double-click then opens it.
    QTest::mouseClick(main->ListBox->viewport(), Qt::LeftButton, {}, row.center() + QPoint(100, 0));
    QTest::mouseDClick(main->ListBox->viewport(), Qt::LeftButton, {}, row.center() + QPoint(100, 0));
    EXPECT_EQ(shown, 5);
    // The calculation holds although the entry window was closed by its cancel button.
    EXPECT_EQ(state->GensenTable28[5].CalcStatus, GensenStatus::Calculated);
    const QStringList rows = Rows();
    EXPECT_TRUE(rows[3].contains(QStringLiteral("済み"))) << rows[3].toStdString();
    // The row that became 済み is the one checked.
    EXPECT_EQ(Checks(), (QList<bool>{false, false, false, true}));
    EXPECT_EQ(main->ListBox->currentRow(), 3);
    MessageHook::ClearShown();
}

TEST_F(MainWindowTest, AHeisei27YearIsSavedInTheEarlierLayoutWithoutTheSalaryReport) {
    YearFileBuilder year(dataFolder + QStringLiteral("平成27年給与･賞与.dat"));
    year.AddMember(1, QStringLiteral("150101_090000")).Simei.Assign(QStringLiteral("山田"));
    year.Save(12);
    Start({year.Path()});
    // 平成27 uses the earlier layout, which has no salary report, so its menu item and button are
    // hidden.
    EXPECT_FALSE(main->mnPrnSiharai->isVisible());
    EXPECT_FALSE(main->sbPrnSiharai->isVisible());
    EXPECT_TRUE(main->mnDataInput->isEnabled());
    WhenModal<TfmNotice>([](TfmNotice& n) { n.done(0); });
    main->mnSaveFileClick();
    // The earlier layout's file, 40300 bytes against the 120300 of the 令和 one.
    EXPECT_EQ(QFileInfo(dataFolder + QStringLiteral("源泉徴収(平成27年).dat")).size(), 40300);
}

TEST_F(MainWindowTest, AWrongFileIsAskedAgainAndNoChoiceEndsWithoutStoringAnything) {
    SaveDecember();
    // One OK for each of the two messages expected below.
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);
    // A name that differs from the saved file only by the full-width dot, then an empty name for a
    // choice given up.
    Start({dataFolder + QStringLiteral("令和8年給与・賞与.dat"), QString()});
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList{QStringLiteral("選択ファイルは給与･賞与データでは有りません。"),
                           QStringLiteral("給与･賞与データファイルを選択しないと起動できません。")}));
    EXPECT_FALSE(main->isVisible());
    // Without a start, the window stored no width in the settings file and wrote no log.
    EXPECT_FALSE(
        IniFile(SettingsFilePath()).ValueExists(QStringLiteral("Window"), QStringLiteral("MainFormSX")));
    EXPECT_TRUE(ReadSystemLog(dataFolder).isEmpty());
}

TEST_F(MainWindowTest, AStoredPasswordIsAskedFirstAndCancellingItEnds) {
    SaveDecember();
    IniFile ini(SettingsFilePath());
    // A digest of the password abc in the settings file makes the start ask for it.
    WriteStoredPassword(ini,
                        MakePasswordDigest(Sjis(QStringLiteral("abc")), std::vector<uint8_t>(16, 7), 1000));
    bool asked = false;
    WhenModal<TfmInpPass>([&asked](TfmInpPass& prompt) {
        asked = true;
        prompt.reject();
    });
    // No file name is queued: the rejected prompt ends the start before the file choice.
    Start({});
    EXPECT_TRUE(asked);
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(ReadSystemLog(dataFolder).isEmpty());
}

TEST_F(MainWindowTest, AYearWithoutASavedMonthEndsAfterTheStartIsLogged) {
    // A year file with no saved month.
    CreateYearFile(YearFile());
    MessageHook::QueueAnswer(mrOk);
    Start({YearFile()});
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("給与データが未入力なので起動できません。")});
    EXPECT_FALSE(main->isVisible());
    // The start is logged before the refusal.
    EXPECT_EQ(ReadSystemLog(dataFolder).size(), 1);
}

TEST_F(MainWindowTest, ClosingAsksWhileTheDataDifferFromTheFile) {
    SaveDecember();
    Start({YearFile()}); // a year without a file: what was loaded is not on disk yet
    // Cancel answers the question and keeps the window open.
    MessageHook::QueueAnswer(mrCancel);
    main->close();
    EXPECT_TRUE(main->isVisible());

    // Yes saves before closing, which shows a notice.
    MessageHook::QueueAnswer(mrYes);
    WhenModal<TfmNotice>([](TfmNotice& n) { n.done(0); });
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(QFileInfo::exists(dataFolder + QStringLiteral("源泉徴収(令和8年).dat")));
    EXPECT_EQ(MessageHook::ShownTexts(),
              (QStringList(2, QStringLiteral("データが変更されています。保存しますか？"))));
    main.reset();
}

TEST_F(MainWindowTest, SortingByTheHeaderKeepsTheChecksOfTheRows) {
    SaveDecember();
    Start({YearFile()});
    EXPECT_EQ(Checks(), (QList<bool>{false, false, false, false})) << "no row is 済み";
    // Slot 5 (the fourth row) is made 済み, and RefreshList rebuilds the rows from the state.
    state->GensenTable28[5].CalcStatus = GensenStatus::Calculated;
    main->RefreshList(0);
    main->mnSelectAllClick(); // unchecks all
    EXPECT_EQ(main->mnSelectAll->text(), QStringLiteral("対象社員をチェック"));
    main->mnSelectAllClick(); // checks the 済み rows
    EXPECT_EQ(Checks(), (QList<bool>{false, false, false, true}));

    // Pay form order is 1, 5, 2, 3, so slot 5 moves to the second row and its check moves with it.
    emit main->HeadCtrl->sectionClicked(4); // pay form: 月給 (1, 5), 日給 (2), 時間給 (3)
    EXPECT_TRUE(Rows()[1].startsWith(QStringLiteral(" 05")));
    EXPECT_EQ(Checks(), (QList<bool>{false, true, false, false}));
    emit main->HeadCtrl->sectionClicked(5); // 源泉税計算 does not sort
    EXPECT_TRUE(Rows()[1].startsWith(QStringLiteral(" 05")));
    EXPECT_EQ(Checks(), (QList<bool>{false, true, false, false}));
}

TEST_F(MainWindowTest, PrintRequestNeedsACheckedRowAndOpensTheDialogOfItsKind) {
    SaveDecember();
    Start({YearFile()});
    MessageHook::QueueAnswer(mrOk);
    // With no row checked, the request only shows a message.
    main->mnKanpukin->trigger();
    EXPECT_EQ(
        MessageHook::ShownTexts().last(),
        QStringLiteral("印刷対象者が選択されていません。\n(No欄のチェックボックスをチェックして選択します)"));

    // The rows of slots 5 and 1 are checked: the dialog counts two people on one sheet.
    main->ListBox->item(3)->setCheckState(Qt::Checked);
    main->ListBox->item(0)->setCheckState(Qt::Checked);
    QString title, info;
    bool newLayout = false;
    WhenModal<TfmInji>([&](TfmInji& d) {
        title = d.windowTitle();
        info = d.pnPrnInfo->text();
        newLayout = d.Inji.NewLayout;
        d.btCancel->click();
    });
    main->mnKanpukin->trigger();
    EXPECT_EQ(title, QStringLiteral("還付金通知書の印刷"));
    EXPECT_EQ(info, QStringLiteral(" 1枚 [2名]"));
    // The 令和8 year prints in the new layout.
    EXPECT_TRUE(newLayout);
}

TEST_F(MainWindowTest, LooksAsTheClerkExpects) {
    SaveDecember();
    Start({YearFile()});
    main->resize(TfmMain::kFixedWidth, 360);
    QApplication::processEvents();
    const QImage image = main->grab().toImage();
    // For a look at them: ZEPHALO_SCREENSHOTS=<folder>.
    const QString folder = qEnvironmentVariable("ZEPHALO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        image.save(QDir(folder).filePath(QStringLiteral("withholding-main.png")));
    }
    // The retired employee's row is drawn in silver, the others in the window text colour.
    const QRect retired = main->ListBox->visualItemRect(main->ListBox->item(2));
    const QRect clerk = main->ListBox->visualItemRect(main->ListBox->item(3));
    const QImage list = main->ListBox->viewport()->grab().toImage();
    // The darkest grey in a row, leaving out 4 pixels at the top and bottom, 30 at the left and 10
    // at the right of the row's area.
    auto darkest = [&list](const QRect& r) {
        int best = 255;
        for (int y = r.top() + 4; y <= r.bottom() - 4; ++y) {
            for (int x = r.left() + 30; x < std::min(r.right(), list.width()) - 10; ++x) {
                best = std::min(best, qGray(list.pixel(x, y)));
            }
        }
        return best;
    };
    // Text in the window text colour gets below 80; silver stays above 150.
    EXPECT_LT(darkest(clerk), 80);
    EXPECT_GT(darkest(retired), 150);

    // Each print button has a picture of its own, in colour: it reads as enabled.
    std::vector<QImage> pictures;
    for (QToolButton* b : {main->sbGensen, main->sbKanpukin, main->sbPrnSiharai}) {
        ASSERT_TRUE(b->isEnabled());
        const QImage picture = b->icon().pixmap(24, 24, QIcon::Normal).toImage();
        // Counts pixels that are nearly opaque and strongly saturated; more than 40 of the 576 in
        // 24 x 24 means a coloured picture.
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                coloured += c.alpha() > 200 && c.hsvSaturation() > 120 ? 1 : 0;
            }
        }
        EXPECT_GT(coloured, 40) << b->objectName().toStdString();
        // Each picture is compared with those before it, so the three are pairwise different.
        for (const QImage& other : pictures) {
            EXPECT_NE(picture, other) << b->objectName().toStdString();
        }
        pictures.push_back(picture);
    }

    // Dereferencing the holder gives the settings dialog; shown modally, it is saved beside the
    // main window's picture when a folder is given, then rejected.
    TfmOption& options = *main->fmOption;
    WhenModal<TfmOption>([&folder](TfmOption& dialog) {
        if (!folder.isEmpty()) {
            dialog.grab().save(QDir(folder).filePath(QStringLiteral("withholding-settings.png")));
        }
        dialog.reject();
    });
    options.exec();
}

// The commonest laptop screen, 1366 x 768, less a 40-pixel panel and the title bar.
constexpr QSize kLaptopClientArea(1366, 698);

// Every window of the program opens within a laptop's screen: both entry windows show 自動計算 and
// 戻　る there.
TEST_F(MainWindowTest, EveryWindowFitsALaptopScreen) {
    SaveDecember();
    Start({YearFile()});
    // Each holder of a lazily made window is dereferenced and checked, so that every window is at
    // hand when the dialogs are gathered below.
    for (QWidget* made : std::initializer_list<QWidget*>{&*main->fmVersion, &*main->fmCorpInfo,
                                                         &*main->fmOption, &*main->fmShowLog, &*main->fmInji,
                                                         &*main->fmDataEdit, &*main->fmDataEdit2}) {
        ASSERT_NE(made, nullptr);
    }
    // Made with the main window as parent, so findChildren counts the calculator and the notice
    // too.
    TfmCalc calc(main.get());
    TfmNotice notice(main.get());
    std::vector<QWidget*> windows{main.get()};
    for (QDialog* d : main->findChildren<QDialog*>()) {
        windows.push_back(d);
    }
    for (QWidget* w : windows) {
        // adjustSize gives a hidden window the size of its contents; a shown one is measured as it
        // is.
        if (!w->isVisible()) {
            w->adjustSize();
        }
        // The minimum size counts when it is larger than the present size.
        const QSize opened = w->size().expandedTo(w->minimumSize());
        EXPECT_LE(opened.width(), kLaptopClientArea.width()) << w->windowTitle().toStdString();
        EXPECT_LE(opened.height(), kLaptopClientArea.height()) << w->windowTitle().toStdString();
    }
    SaveForALook(*main->fmDataEdit2, QStringLiteral("withholding-entry-28"));
    SaveForALook(*main->fmDataEdit, QStringLiteral("withholding-entry-27"));

    // Opened over a main window at the screen's bottom right corner, the entry window is still wholly
    // on the screen.
    const QRect available = main->screen()->availableGeometry();
    // The main window's centre goes to the bottom right corner of the available area.
    main->move(available.right() - main->frameGeometry().width() / 2,
               available.bottom() - main->frameGeometry().height() / 2);
    main->ListBox->setCurrentRow(0);
    QRect entry;
    WhenModal<TfmDataEdit2>([&entry](TfmDataEdit2& edit) {
        entry = edit.frameGeometry();
        edit.btCancel->click();
    });
    main->mnDataInput->trigger();
    // Along a side the screen is too small for, the window starts at the screen's edge.
    EXPECT_EQ(entry.left(),
              entry.width() <= available.width() ? available.right() - entry.width() + 1 : available.left());
    EXPECT_EQ(entry.top(), entry.height() <= available.height() ? available.bottom() - entry.height() + 1
                                                                : available.top());
}

} // namespace

} // namespace withholding
