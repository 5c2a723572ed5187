/*
 * Drives the whole main window that WorkbookFixture creates through its menus, keys and mouse,
 * with modal dialogs answered by WhenModal and message boxes by answers queued in MessageHook.
 * Most tests start from OpenApril, which seeds April from the saved March the way the period
 * selection does and then opens it. The tests type into cells, save through the menu, and read the
 * year file back with LoadPeriod or ReadYearHeader to check what reached disk. Others check the
 * menus and tool tray, the colours and text positions drawn in the grid, and that every window
 * fits a laptop screen.
 */
#include "WorkbookFixture.h"
#include "common/Calc.h"
#include "payroll/settings/KenRitu.h"
#include "payroll/settings/SetPass.h"
#include <QDialog>

#include "common/Notice.h"
#include "common/ShowLog.h"
#include "common/Version.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/print/PrnItem.h"
#include "payroll/settings/Option.h"
#include "payroll/settings/PrnFormK.h"
#include "payroll/workbook/DataEdit.h"
#include "platform/IniFile.h"
#include "platform/NumEdit.h"

#include "WidgetDriver.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace payroll {

namespace {

// Adds to the fixture an April opening that skips the period selection and a save through the file
// menu.
class WorkbookTest : public WorkbookFixture {
protected:
    // April seeded from March as the period selection does it: 21 days and 168 hours, the monthly
    // paid employee working them all, the paid leave carried over.
    void OpenApril() {
        MakeMain();
        SaveMarch();
        // Loading March into the state brings the company header and the member register. The
        // three tables are then emptied, so April holds only the values seeded next.
        LoadPeriod(state.SessionInfo.YearFileName, 3, state);
        state.KintaiTable = {};
        state.SikyuTable = {};
        state.KoujoTable = {};
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 4;
        state.PeriodHeader.ScheduledDays = 21;
        state.PeriodHeader.ScheduledHours = 168;
        // Only the monthly paid employee in slot 1 gets the scheduled 21 days (Value[1]) and 168
        // hours (Value[7]).
        state.KintaiTable[1].Value[1] = 21;
        state.KintaiTable[1].Value[7] = 168;
        for (int slot = 1; slot <= 4; ++slot) {
            // The balance is looked up by the member's stamp in period 3, so slot 1 gets 10 and
            // slot 2 gets 4 from SaveMarch. A member without a balance in March, which the lookup
            // signals with kNoPaidLeaveBalance, keeps 0.
            const double balance = PreviousPaidLeaveBalance(state, 3, state.MemberTable[slot].Stamp);
            if (balance != kNoPaidLeaveBalance) {
                state.KintaiTable[slot].Value[14] = balance;
            }
        }
        OpenDirectly(4);
    }

    void Save() {
        // The handler is registered before the menu is triggered, so that the completion notice
        // which the save opens is closed.
        WhenModal<TfmNotice>([](TfmNotice& notice) { notice.done(0); });
        main->mnSaveFile->trigger();
    }
};

// The closes go in this order. After the save nothing has changed, so only the end question comes,
// and No keeps the window. After typing, the save question comes first: Cancel stops before the
// end question, and No then No keeps the window with nothing written. Yes to saving, the notice
// closed, then Yes to ending closes the window and writes the 500. Together these give the six
// texts checked at the end.
TEST_F(WorkbookTest, ClosingAsksToSaveOnlyWhatChanged) {
    OpenApril();
    Save();
    const QString question = QStringLiteral("データが変更されています。保存しますか？");
    const QString end = QStringLiteral("Zephalo8を終了しますか？");
    MessageHook::ClearShown();

    MessageHook::QueueAnswer(mrNo);
    main->close();
    EXPECT_TRUE(main->isVisible());

    TypeInto(1, "報奨金", "500");
    MessageHook::QueueAnswer(mrCancel);
    main->close();
    EXPECT_TRUE(main->isVisible());
    MessageHook::QueueAnswer(mrNo);
    MessageHook::QueueAnswer(mrNo);
    main->close();
    EXPECT_TRUE(main->isVisible());
    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 0);

    MessageHook::QueueAnswer(mrYes);
    WhenModal<TfmNotice>([](TfmNotice& notice) { notice.done(0); });
    MessageHook::QueueAnswer(mrYes);
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(MessageHook::ShownTexts(), (QStringList{end, question, question, end, question, end}));
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 500);
}

// The 3 is still in the cell's editor when the save runs. The save must take it into the cell,
// subtract it from the carried 10 to get a balance of 7, and write both values.
TEST_F(WorkbookTest, PaidLeaveDaysStillBeingTypedAtASaveCarryTheirBalance) {
    OpenApril();
    TypeInto(1, "有休日数", "3", false);
    Save();
    EXPECT_EQ(Cell(1, "有休残日数"), QStringLiteral("  7.00"));
    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 4, saved);
    EXPECT_EQ(saved.KintaiTable[1].Value[2], 3);
    EXPECT_EQ(saved.KintaiTable[1].Value[14], 7);
}

TEST_F(WorkbookTest, SavingAMonthWhoseNextMonthIsSavedAsksFirst) {
    // Months 10 and 11 are saved with the company filled in, so month 10 is edited while the month
    // after it already exists.
    MakeMain();
    for (int period : {10, 11}) {
        FillCompany(year->Block());
        year->Save(period);
    }
    LoadPeriod(state.SessionInfo.YearFileName, 10, state);
    OpenDirectly(10);
    TypeInto(1, "報奨金", "1000");

    // The No answer must stop the save. The box is shown with Yes and No buttons, and the file
    // keeps the old 0.
    MessageHook::QueueAnswer(mrNo);
    main->mnSaveFile->trigger();
    ASSERT_EQ(MessageHook::Shown().size(), 1u);
    EXPECT_EQ(MessageHook::Shown().front().text,
              QStringLiteral("現在入力中の月の翌月データが存在します。\n"
                             "この状態で修正した内容は翌月に引き継がれない事が有ります。\n"
                             "データの保存を行いますか？"));
    EXPECT_EQ(MessageHook::Shown().front().buttons, mbYesNo);
    TPeriodImages saved;
    LoadPeriod(state.SessionInfo.YearFileName, 10, saved);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 0);

    // The Yes answer is queued before the Save helper, because the question comes before the
    // notice that the helper closes.
    MessageHook::QueueAnswer(mrYes);
    Save();
    LoadPeriod(state.SessionInfo.YearFileName, 10, saved);
    EXPECT_EQ(saved.SikyuTable[1].Amount[12], 1000);

    // Saved and unchanged: no question.
    MessageHook::ClearShown();
    Save();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{});
}

// Pay form 3 is set in the ini file before OpenApril creates the window, so that it types nothing.
// As a result, column 3 (佐藤次郎, slot 4) has no enabled row, and column 4, which has no employee,
// moves row by row.
TEST_F(WorkbookTest, EnterGoesDownTheRowsTheEmployeeTypes) {
    // Hourly paid employees type nothing in the grid.
    IniFile ini(state.IniPath);
    ini.WriteString(QStringLiteral("KyuyoKeitai3"), QStringLiteral("Kintai"),
                    QStringLiteral("0000000000000000"));
    ini.WriteString(QStringLiteral("KyuyoKeitai3"), QStringLiteral("Sikyu"),
                    QStringLiteral("111000000011000001"));
    ini.WriteString(QStringLiteral("KyuyoKeitai3"), QStringLiteral("Koujo"),
                    QStringLiteral("111111111100010001"));
    ini.WriteString(QStringLiteral("KyuyoKeitai3"), QStringLiteral("Sonota"), QStringLiteral("000"));
    OpenApril();

    struct Case {
        int col;
        const char* from;
        const char* to;
    } const cases[] = {
        {2, "有休日数", "特別休暇日数"}, // the daily paid employee has no absence days
        {2, "実働時間", "遅刻早退回数"}, // nor overtime
        {2, "立替金", "出勤日数"},       // from the last row back to the first
        {1, "欠勤日数", "特別休暇日数"}, // the monthly paid employee has them
        {4, "報奨金", "旅行積立"},       // no employee: row by row
        {3, "出勤日数", "出勤日数"},     // nothing to type: the cell stays
        {3, "立替金", "立替金"},
    };
    // Each case selects the cell, presses Return on whichever widget has the keys, and checks
    // three things: that the window's current row matches the grid's own row, and that the column
    // does not change.
    for (const Case& c : cases) {
        main->StrGrid->SelectCell(c.col, RowOf(QString::fromUtf8(c.from)));
        QApplication::processEvents();
        QTest::keyClick(KeyTarget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(main->CurRow, RowOf(QString::fromUtf8(c.to))) << c.col << " " << c.from;
        EXPECT_EQ(main->StrGrid->Row(), main->CurRow);
        EXPECT_EQ(main->CurCol, c.col);
    }
}

TEST_F(WorkbookTest, CellsTakeTheirCharactersWithoutInputMethodAndOnlyWhereTheEmployeeTypes) {
    OpenApril();
    // The comma, the letter and the colon are refused on an amount row, so the editor holds 1500.
    // The input method is switched off on the editor and on the grid, so each key arrives as a
    // plain character.
    TypeInto(1, "報奨金", "1,5a0:0", false);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1500"));
    EXPECT_FALSE(editor->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(main->StrGrid->testAttribute(Qt::WA_InputMethodEnabled));

    TypeInto(1, "実働時間", "7:3a0", false);
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("7:30"));

    // The daily paid employee has no absence days: the cell opens no editor and takes nothing.
    TypeInto(2, "欠勤日数", "5", false);
    EXPECT_FALSE(main->StrGrid->Editing());
    EXPECT_EQ(Cell(2, "欠勤日数"), QStringLiteral("  0.00"));
    EXPECT_EQ(main->CurRow, RowOf(QStringLiteral("欠勤日数")));
}

TEST_F(WorkbookTest, ClickingAnEmployeesNameOpensHisDetailEntry) {
    OpenApril();
    TypeInto(2, "出勤日数", "15", false);
    TWorkbookHeader* header = main->StrGrid->ColumnHeader();
    // Header section col - 1 stands for grid column col; the click lands 20 pixels inside the
    // section, at a height of 12 inside the header.
    auto clickName = [&](int col) {
        const QPoint at(header->sectionViewportPosition(col - 1) + 20, 12);
        QTest::mouseMove(header->viewport(), at);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };

    int shownSlot = 0;
    // The dialog checks the state while it is open. The 15 typed without Enter must already be in
    // KintaiTable, and the detail entry's 報奨金 field is set to 777 before the dialog closes.
    WhenModal<TfmDataEdit>([&](TfmDataEdit& dlg) {
        shownSlot = dlg.MemberNo;
        // The cell being typed in was taken before the window opened.
        EXPECT_EQ(state.KintaiTable[2].Value[1], 15);
        for (int i = 0; i < kSikyuRows; ++i) {
            if (dlg.lbSikyu[i]->text() == QStringLiteral("報奨金")) {
                dlg.edSikyu[i]->setText(QStringLiteral("777"));
            }
        }
        dlg.btFormClose->click();
    });
    clickName(3);
    // The wait ends once the dialog has run and no modal window is left, so the checks after it
    // see the grid as it was refreshed on return.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownSlot != 0 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(shownSlot, 4); // 佐藤次郎: the retired 田中一郎 has no column
    EXPECT_EQ(main->CurCol, 3);
    EXPECT_TRUE(main->sbDataEdit->isEnabled());
    // The rows show what the detail entry changed.
    EXPECT_EQ(Cell(3, "報奨金"), QStringLiteral("    777"));
    EXPECT_EQ(Cell(2, "出勤日数"), QStringLiteral(" 15.00"));

    // The hand shows over the names; a name cell without an employee does nothing.
    QTest::mouseMove(header->viewport(), QPoint(header->sectionViewportPosition(2) + 40, 12));
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
    // Column 5 has no employee: after the click the cursor is back to the arrow, no dialog is open
    // after 50 ms, and the current column stays at 3.
    clickName(5);
    EXPECT_EQ(header->cursor().shape(), Qt::ArrowCursor);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(main->CurCol, 3);
    main->StrGrid->SelectCell(5, 1);
    EXPECT_FALSE(main->sbDataEdit->isEnabled());
}

TEST_F(WorkbookTest, SettingsDialogsKeepWhatWasTypedAndRebuildTheRows) {
    OpenApril();
    TypeInto(1, "報奨金", "1234", false);

    // The options: names drawn wider, and a new name for the allowance.
    WhenModal<TfmOption>([](TfmOption& dlg) {
        dlg.cbNameWide->setChecked(true);
        dlg.NameEdit(ofFixTeate1 + 3)->setText(QStringLiteral("報奨手当"));
        dlg.btSysSave->click();
    });
    MessageHook::QueueAnswer(mrOk); // the renamed item is to be checked in the payslip items
    main->mnEnvSetting->trigger();
    EXPECT_EQ(main->ColumnWidth, 140);
    EXPECT_EQ(main->StrGrid->ColumnHeader()->sectionSize(0), 140);
    EXPECT_EQ(main->StrGrid->ColumnHeader()->sectionSize(79), 140);
    EXPECT_EQ(RowOf(QStringLiteral("報奨金")), -1);
    EXPECT_EQ(Cell(1, "報奨手当"), QStringLiteral("  1,234"));

    // The payslip items: OK rebuilds the rows and moves to the first cell, Cancel leaves the grid alone.
    TypeInto(2, "報奨手当", "99", false);
    WhenModal<TfmPrnFormK>([](TfmPrnFormK& dlg) { dlg.bbOk->click(); });
    main->mnMeisai->trigger();
    EXPECT_TRUE(main->ItemDialogOk);
    EXPECT_EQ(Cell(2, "報奨手当"), QStringLiteral("     99"));
    EXPECT_EQ(main->CurCol, 1);
    EXPECT_EQ(main->CurRow, 1);
    WhenModal<TfmPrnFormK>([](TfmPrnFormK& dlg) { dlg.bbCancel->click(); });
    main->mnMeisai->trigger();
    EXPECT_FALSE(main->ItemDialogOk);
    EXPECT_EQ(Cell(2, "報奨手当"), QStringLiteral("     99"));

    // The ledger rows: what was typed stays, the settings are stored, the first cell becomes current.
    TypeInto(3, "報奨手当", "77", false);
    // Checking box 3 of the ledger items must be stored in DaichoDel as a 1 at the fourth position
    // of the string checked below.
    WhenModal<TfmPrnItem>([](TfmPrnItem& dlg) {
        EXPECT_EQ(dlg.DelItemBoxes[3]->text(), QStringLiteral("報奨手当"));
        dlg.DelItemBoxes[3]->setChecked(true);
        dlg.bbOk->click();
    });
    main->mnDaicho->trigger();
    EXPECT_EQ(Cell(3, "報奨手当"), QStringLiteral("     77"));
    EXPECT_EQ(main->CurCol, 1);
    EXPECT_EQ(main->CurRow, 1);
    EXPECT_EQ(IniFile(state.IniPath).ReadString(QStringLiteral("Option"), QStringLiteral("DaichoDel"), {}),
              QStringLiteral("000100000000000"));
}

TEST_F(WorkbookTest, InformationMenuOpensItsWindows) {
    OpenApril();
    QStringList tableFiles;
    // The version window must list the four table files of the program folder in this order.
    WhenModal<TfmVersion>([&](TfmVersion& dlg) {
        tableFiles = dlg.TableFiles;
        dlg.accept();
    });
    main->mnVerInfo->trigger();
    EXPECT_EQ(tableFiles, (QStringList{state.ProgramFolder + QStringLiteral("税額表(給与).dat"),
                                       state.ProgramFolder + QStringLiteral("税額表(賞与).dat"),
                                       state.ProgramFolder + QStringLiteral("健康保険料額表.dat"),
                                       state.ProgramFolder + QStringLiteral("健康保険料率.dat")}));

    bool logShown = false;
    WhenModal<TfmShowLog>([&](TfmShowLog& dlg) {
        logShown = true;
        dlg.reject();
    });
    main->mnShowLog->trigger();
    EXPECT_TRUE(logShown);

    // No addresses of the manual in the settings: nothing is requested.
    MessageHook::ClearShown();
    // The OK answer is queued for the message box that appears when the manual's address is
    // missing.
    MessageHook::QueueAnswer(mrOk);
    main->mnFAQ->trigger();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("インターネットに接続できません。")});
}

TEST_F(WorkbookTest, MenuAndTrayCarryEveryCommand) {
    // Only the workbook is created and no period is opened, so the check covers the menus as they
    // stand before any data is loaded.
    MakeMain();
    main->CreateWorkbook();
    struct Case {
        QAction* action;
        const char16_t* caption;
        QKeySequence key;
        bool enabled;
    } const cases[] = {
        {main->mnSaveFile, u"データを保存(&S)...", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {main->mnQuit, u"給与対象月/賞与時期の選択に戻る(&R)", {}, true},
        {main->mnExit, u"Zephalo8の終了(&X)", {}, true},
        {main->mnCorpInfo, u"会社情報の設定(&C)...", {}, true},
        {main->mnMemberList, u"社員名簿一覧表(&L)...", {}, true},
        {main->mnMeisaihyo, u"給与/賞与明細書(&M)...", QKeySequence(Qt::Key_F2), true},
        {main->mnKyuyoDaicho, u"社員別給与台帳(&D)...", QKeySequence(Qt::Key_F3), true},
        {main->mnKyuyoIchiran, u"月別給与/賞与一覧(&I)...", QKeySequence(Qt::Key_F4), true},
        {main->mnKinsyuPrint, u"給与/賞与支払金種表(&T)...", {}, true},
        {main->mnEnvSetting, u"動作環境設定(&E)...", {}, true},
        {main->mnMeisai, u"給与/賞与明細(&M)...", {}, true},
        {main->mnDaicho, u"給与台帳/月別一覧(&D)...", {}, true},
        {main->mnManual, u"オンラインマニュアル(&M)", {}, true},
        {main->mnFAQ, u"よくあるお問い合わせ(&F)", {}, true},
        {main->mnShowLog, u"システムログ表示(&L)...", {}, true},
        {main->mnVerInfo, u"バージョン情報(&A)", {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.action->text(), QString::fromUtf16(c.caption));
        EXPECT_EQ(c.action->shortcut(), c.key) << c.action->text().toStdString();
        EXPECT_EQ(c.action->isEnabled(), c.enabled) << c.action->text().toStdString();
    }
    QStringList menus;
    for (QAction* menu : main->menuBar()->actions()) {
        menus << menu->text();
    }
    EXPECT_EQ(menus,
              (QStringList{"ファイル(&F)", "会社･社員情報(&C)", "印刷(&P)", "オプション(&O)", "情報(&I)"}));
    EXPECT_EQ(main->pnToolTray->width(), 140);
    // The four print buttons of the tool tray are checked to be enabled as well.
    for (QToolButton* button : {main->sbMeisai, main->sbDaicho, main->sbIchiran, main->sbKinsyuPrint}) {
        EXPECT_TRUE(button->isEnabled()) << button->text().toStdString();
    }
}

TEST_F(WorkbookTest, RendersTheNamesAndLabelsForTheClerk) {
    OpenApril();
    // The window is resized to a fixed size so that the positions measured below do not depend on
    // the platform's default size.
    main->resize(1000, 600);
    QApplication::processEvents();
    const QImage image = main->grab().toImage();
    SaveForALook(*main, QStringLiteral("workbook"));

    // Text is drawn in black on the colour of the fixed cells, in the header row over each employee
    // and in the label column beside each row.
    const QPoint grid = main->StrGrid->mapTo(main.get(), QPoint(0, 0)) +
                        QPoint(main->StrGrid->frameWidth(), main->StrGrid->frameWidth());
    // Counts the pixels darker than grey 100 in an area. More than 40 counts as drawn text, and 0
    // means the area is empty.
    auto inkIn = [&](const QRect& area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    const int label = TfmMain::kDefaultColumnWidth;
    const int row = TfmMain::kRowHeight;
    // The employee columns are 100 pixels wide here, to the right of the label column. Columns 0
    // to 2 hold the three employees' names, and the fourth holds none. Label rows 1 to 13 are the
    // 14 grid rows without the header.
    for (int col = 0; col < 3; ++col) {
        EXPECT_GT(inkIn(QRect(grid + QPoint(label + col * 100 + 2, 2), QSize(90, row - 4))), 40) << col;
    }
    EXPECT_EQ(inkIn(QRect(grid + QPoint(label + 3 * 100 + 2, 2), QSize(90, row - 4))), 0);
    for (int r = 1; r <= 13; ++r) {
        EXPECT_GT(inkIn(QRect(grid + QPoint(2, r * row + 2), QSize(label - 4, row - 4))), 40) << r;
    }
    // The point 90 pixels into the first name cell lies past the name, so it shows the colour of
    // the fixed cells rather than ink.
    EXPECT_EQ(image.pixelColor(grid + QPoint(label + 90, 12)), QColor(255, 247, 230));
    // A cell the daily paid employee does not type is drawn in the colour of unused items.
    const QPoint absence = grid + QPoint(label + 100 + 50, RowOf(QStringLiteral("欠勤日数")) * row + 12);
    EXPECT_EQ(image.pixelColor(absence), QColor(255, 233, 200));

    // Days, hours and amounts of the first employee all end at the right edge of his column.
    auto lastInk = [&](const QRect& area) {
        for (int x = area.right(); x >= area.left(); --x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                if (qGray(image.pixel(x, y)) < 100) {
                    return x;
                }
            }
        }
        return -1;
    };
    // cellRight is the last pixel of the first employee's column, so every value must end about 5
    // pixels short of it, give or take 2 pixels.
    const int cellRight = grid.x() + label + 100 - 1;
    for (int r = 1; r < main->Cells.RowCount(); ++r) {
        const int end = lastInk(QRect(grid + QPoint(label + 2, r * row + 2), QSize(96, row - 4)));
        if (end >= 0) {
            EXPECT_NEAR(end, cellRight - 5, 2) << main->Cells.Label(r).toStdString();
        }
    }
}

// The commonest laptop screen, 1366 x 768, less a 40-pixel panel and the title bar.
constexpr QSize kLaptopClientArea(1366, 698);

// Every window of the program opens within a laptop's screen: no button or column beyond its edge.
TEST_F(WorkbookTest, EveryWindowFitsALaptopScreen) {
    OpenApril();
    // Each call opens one of the program's windows. The check below finds them with findChildren,
    // so it relies on these dialogs staying children of the main window after they close.
    main->Folder();
    main->RefData();
    main->InpDlg();
    main->ShowLog();
    main->MembList();
    main->Inji();
    main->PreView();
    main->PrnItem();
    main->Version();
    main->PrnFormK();
    main->PrnFormS();
    main->CorpInfo();
    main->MembEdit();
    main->DataEdit();
    main->KenhoHyo();
    // These four dialogs are built directly, with the main window as parent, so that findChildren
    // collects them too.
    TfmCalc calc(main.get());
    TfmNotice notice(main.get());
    TfmKenRitu rates(state.ProgramFolder, main.get());
    TfmSetPass password(state.IniPath, main.get());
    std::vector<QWidget*> windows{main.get()};
    for (QDialog* d : main->findChildren<QDialog*>()) {
        windows.push_back(d);
    }
    EXPECT_GE(windows.size(), 22u);
    for (QWidget* w : windows) {
        // A window that was never shown is first sized to its size hint, and the size is raised to
        // the minimum, since no window can open smaller than that.
        if (!w->isVisible()) {
            w->adjustSize();
        }
        const QSize opened = w->size().expandedTo(w->minimumSize());
        EXPECT_LE(opened.width(), kLaptopClientArea.width()) << w->windowTitle().toStdString();
        EXPECT_LE(opened.height(), kLaptopClientArea.height()) << w->windowTitle().toStdString();
    }
}

} // namespace

} // namespace payroll
