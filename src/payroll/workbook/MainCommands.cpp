/*
 * Builds the main window's menu bar and tool tray and carries out their commands. Each menu action
 * and tray button is wired to a click handler, and several share one handler with a fixed
 * argument. OpenPeriod shows a period once the period selection has loaded it. When the company
 * name is blank, it first runs the company, option and item dialogs. The print, save and settings
 * commands first commit the cell being typed and recalculate through CollectAndCalculate, then
 * open a modal window. Grid texts are refreshed through Rebuild, which wraps a build in the
 * model's rebuild calls and puts the current cell back. MembList and Inji are told what to do by
 * the Tag set before each ShowModal.
 */
#include "payroll/workbook/Main.h"

#include "common/Notice.h"
#include "common/ShowLog.h"
#include "common/Version.h"
#include "formats/YearFile.h"
#include "payroll/calc/Calculation.h"
#include "payroll/calc/GridItems.h"
#include "payroll/print/Inji.h"
#include "payroll/print/PrnItem.h"
#include "payroll/register/MemberList.h"
#include "payroll/settings/CorpInfo.h"
#include "payroll/settings/ItemSettings.h"
#include "payroll/settings/KenRituLogic.h"
#include "payroll/settings/Option.h"
#include "payroll/settings/PrnFormK.h"
#include "payroll/settings/PrnFormS.h"
#include "payroll/workbook/DataEdit.h"
#include "payroll/workbook/PeriodChange.h"
#include "payroll/workbook/SelData.h"
#include "payroll/workbook/WorkbookView.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/TextTrim.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace payroll {

// Built once, from CreateWorkbook. The add helper gives each action its member's name as object
// name, so the actions can be looked up by name.
void TfmMain::CreateCommands() {
    QMenuBar* bar = menuBar();
    // The default empty key sequence leaves an action without a shortcut.
    auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        return action;
    };

    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    mnSaveFile =
        add(file, "mnSaveFile", QStringLiteral("データを保存(&S)..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    mnQuit = add(file, "mnQuit", QStringLiteral("給与対象月/賞与時期の選択に戻る(&R)"));
    mnExit = add(file, "mnExit", QStringLiteral("Zephalo8の終了(&X)"));

    QMenu* company = bar->addMenu(QStringLiteral("会社･社員情報(&C)"));
    mnCorpInfo = add(company, "mnCorpInfo", QStringLiteral("会社情報の設定(&C)..."));
    mnMemberList = add(company, "mnMemberList", QStringLiteral("社員名簿一覧表(&L)..."));

    QMenu* print = bar->addMenu(QStringLiteral("印刷(&P)"));
    mnMeisaihyo =
        add(print, "mnMeisaihyo", QStringLiteral("給与/賞与明細書(&M)..."), QKeySequence(Qt::Key_F2));
    mnKyuyoDaicho =
        add(print, "mnKyuyoDaicho", QStringLiteral("社員別給与台帳(&D)..."), QKeySequence(Qt::Key_F3));
    mnKyuyoIchiran =
        add(print, "mnKyuyoIchiran", QStringLiteral("月別給与/賞与一覧(&I)..."), QKeySequence(Qt::Key_F4));
    mnKinsyuPrint = add(print, "mnKinsyuPrint", QStringLiteral("給与/賞与支払金種表(&T)..."));

    QMenu* options = bar->addMenu(QStringLiteral("オプション(&O)"));
    mnEnvSetting = add(options, "mnEnvSetting", QStringLiteral("動作環境設定(&E)..."));
    QMenu* items = options->addMenu(QStringLiteral("印刷項目設定(&F)..."));
    mnMeisai = add(items, "mnMeisai", QStringLiteral("給与/賞与明細(&M)..."));
    mnDaicho = add(items, "mnDaicho", QStringLiteral("給与台帳/月別一覧(&D)..."));

    QMenu* info = bar->addMenu(QStringLiteral("情報(&I)"));
    mnManual = add(info, "mnManual", QStringLiteral("オンラインマニュアル(&M)"));
    mnFAQ = add(info, "mnFAQ", QStringLiteral("よくあるお問い合わせ(&F)"));
    info->addSeparator();
    mnShowLog = add(info, "mnShowLog", QStringLiteral("システムログ表示(&L)..."));
    mnVerInfo = add(info, "mnVerInfo", QStringLiteral("バージョン情報(&A)"));

    connect(mnSaveFile, &QAction::triggered, this, &TfmMain::mnSaveFileClick);
    // Return and exit share mnQuitClick. Return passes 1 and exit passes 0; the tag is stored on
    // fmSelData before the window closes.
    connect(mnQuit, &QAction::triggered, this, [this] { mnQuitClick(1); });
    connect(mnExit, &QAction::triggered, this, [this] { mnQuitClick(0); });
    connect(mnCorpInfo, &QAction::triggered, this, &TfmMain::mnCorpInfoClick);
    // The menu and the tray open the employee register with its dialog. OpenPeriod also calls this
    // handler, without the dialog on a known company, only to refresh the header and rows.
    connect(mnMemberList, &QAction::triggered, this, [this] { mnMemberListClick(true); });
    connect(mnEnvSetting, &QAction::triggered, this, &TfmMain::mnEnvSettingClick);
    connect(mnMeisai, &QAction::triggered, this, &TfmMain::mnPrnFormClick);
    connect(mnDaicho, &QAction::triggered, this, &TfmMain::mnDaichoClick);
    // Manual and FAQ differ only in the tag handed to RunHelpCommand, 1 and 2.
    connect(mnManual, &QAction::triggered, this, [this] { mnManualClick(1); });
    connect(mnFAQ, &QAction::triggered, this, [this] { mnManualClick(2); });
    connect(mnShowLog, &QAction::triggered, this, &TfmMain::mnShowLogClick);
    connect(mnVerInfo, &QAction::triggered, this, &TfmMain::mnVerInfoClick);

    connect(mnMeisaihyo, &QAction::triggered, this, &TfmMain::mnMeisaihyoClick);
    connect(mnKyuyoDaicho, &QAction::triggered, this, &TfmMain::mnKyuyoDaichoClick);
    connect(mnKyuyoIchiran, &QAction::triggered, this, &TfmMain::mnKyuyoIchiranClick);
    connect(mnKinsyuPrint, &QAction::triggered, this, &TfmMain::mnKinsyuPrintClick);
}

// A fixed 140-pixel column of text-only buttons, each calling the same handler as its menu
// counterpart.
void TfmMain::CreateToolTray() {
    pnToolTray = new QWidget(this);
    pnToolTray->setObjectName(QStringLiteral("pnToolTray"));
    pnToolTray->setFixedWidth(140);
    auto* layout = new QVBoxLayout(pnToolTray);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    QFont font = pnToolTray->font();
    font.setPixelSize(15);
    auto add = [&](const char* name, const QString& caption, const QString& hint) {
        auto* button = new QToolButton(pnToolTray);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(caption);
        button->setToolTip(hint);
        button->setAutoRaise(true);
        button->setFont(font);
        button->setFocusPolicy(Qt::NoFocus); // the grid keeps the focus, as with speed buttons
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(44);
        layout->addWidget(button);
        return button;
    };
    sbWrite = add("sbWrite", QStringLiteral("データ保存"), QStringLiteral("データを保存"));
    sbMembList = add("sbMembList", QStringLiteral("社員名簿"), QStringLiteral("社員名簿一覧表"));
    sbMeisai = add("sbMeisai", QStringLiteral("明細書"), QStringLiteral("給与/賞与明細書"));
    sbDaicho = add("sbDaicho", QStringLiteral("給与台帳"), QStringLiteral("社員別給与台帳"));
    sbIchiran = add("sbIchiran", QStringLiteral("月別一覧"), QStringLiteral("月別給与/賞与一覧"));
    sbKinsyuPrint = add("sbKinsyuPrint", QStringLiteral("金種表"), QStringLiteral("給与/賞与支払金種表"));
    sbDataEdit = add("sbDataEdit", QStringLiteral("詳細入力"), QStringLiteral("選択中の社員の詳細入力"));
    // The stretch pushes sbReturn to the bottom of the tray, apart from the other buttons.
    layout->addStretch(1);
    sbReturn =
        add("sbReturn", QStringLiteral("選択に戻る"), QStringLiteral("給与対象月/賞与時期の選択に戻る"));

    connect(sbWrite, &QToolButton::clicked, this, &TfmMain::mnSaveFileClick);
    connect(sbMembList, &QToolButton::clicked, this, [this] { mnMemberListClick(true); });
    connect(sbMeisai, &QToolButton::clicked, this, &TfmMain::mnMeisaihyoClick);
    connect(sbDaicho, &QToolButton::clicked, this, &TfmMain::mnKyuyoDaichoClick);
    connect(sbIchiran, &QToolButton::clicked, this, &TfmMain::mnKyuyoIchiranClick);
    connect(sbKinsyuPrint, &QToolButton::clicked, this, &TfmMain::mnKinsyuPrintClick);
    connect(sbDataEdit, &QToolButton::clicked, this, &TfmMain::sbDataEditClick);
    connect(sbReturn, &QToolButton::clicked, this, [this] { mnQuitClick(1); });

    sbDataEdit->setEnabled(false); // until a cell of an employee is selected
}

// Runs each time the period selection returns OK, so it resets every piece of per-period state it
// relies on.
void TfmMain::OpenPeriod() {
    const TSessionInfo& session = state_.SessionInfo;
    setWindowTitle(PeriodCaption(QCoreApplication::applicationName(), session, state_.OptionRecord));
    // A company name made only of blanks counts as missing and starts the first-use chain.
    state_.FirstRun = TrimBlanks(state_.PeriodHeader.CompanyName.ToUnicode()).isEmpty();
    // Nothing of the previous period is left behind when the new one is shown.
    CurCol = 0;
    CurRow = 0;
    LastCellText.clear();

    // The period's kind picks the item dialog: PrnFormS for bonus periods, PrnFormK otherwise.
    const bool bonus = ItemKindOfPeriod(session.Period) == TItemKind::Bonus;
    TfmPrnFormBase* itemDialog = bonus ? static_cast<TfmPrnFormBase*>(&PrnFormS()) : &PrnFormK();
    // With a known company, the item settings are loaded without a dialog and the header and rows
    // are built without showing the register.
    if (!state_.FirstRun) {
        itemDialog->LoadItemSettings(true);
        mnMemberListClick(false);
    } else {
        // First use asks, in order, for company info, options, items, then the register. A cancel
        // at any step keeps NoPeriodOpen true, so the close asks nothing, and returns before it
        // becomes false.
        if (CorpInfo().exec() != mrOk || fmOption->exec() != mrOk) {
            NoPeriodOpen = true;
            close();
            return;
        }
        GridBuild(itemDialog, true);
        if (!ItemDialogOk) {
            NoPeriodOpen = true;
            close();
            return;
        }
        mnMemberListClick(true);
        // FirstRun is cleared only after the whole chain has gone through.
        state_.FirstRun = false;
    }
    NoPeriodOpen = false;

    StrGrid->setFocus();
    // With item rows present, the last row of column 1 is selected first, without leaving a cell.
    // For example, RowCount 10 gives (1, 9). Timer2's single shot then moves to (FocusCol,
    // FocusRow), here (1, 1), after 100 ms.
    if (Cells.RowCount() > 1) {
        MoveToCell(1, Cells.RowCount() - 1);
    }
    FocusCol = 1;
    FocusRow = 1;
    Timer2->start(100);
}

// Whatever build does, the model sees it as one rebuild between BeginRebuild and EndRebuild.
void TfmMain::Rebuild(const std::function<void()>& build) {
    StrGrid->Model()->BeginRebuild();
    build();
    StrGrid->Model()->EndRebuild();
    // The cell editor that had the focus is gone with the rebuild: the grid takes the focus back, so
    // that the current cell takes typing at once.
    if (focusWidget() == nullptr) {
        StrGrid->setFocus();
    }
    // CurCol and CurRow at 0 mean no cell was chosen yet, as right after OpenPeriod, so nothing is
    // reselected. Otherwise the old cell is clamped into the new grid; CurRow 15 with RowCount 12
    // becomes row 11. MoveToCell does not run the leave-cell processing again.
    if (Cells.RowCount() > 1 && CurCol >= 1 && CurRow >= 1) {
        MoveToCell(std::min(CurCol, TGridText::kColumnCount - 1), std::min(CurRow, Cells.RowCount() - 1));
    }
    StrGrid->viewport()->update();
}

// Without the dialog the build counts as OK. A cancel leaves the grid as it was and ItemDialogOk
// false, which OpenPeriod checks.
void TfmMain::GridBuild(TfmPrnFormBase* dialog, bool withDialog) {
    const int result = withDialog ? dialog->exec() : mrOk;
    ItemDialogOk = result == mrOk;
    if (!ItemDialogOk) {
        return;
    }
    Rebuild([this] { BuildGridRows(state_, Cells, Rows); });
}

void TfmMain::mnPrnFormKClick(bool withDialog) {
    GridBuild(&PrnFormK(), withDialog);
}

void TfmMain::mnPrnFormSClick(bool withDialog) {
    GridBuild(&PrnFormS(), withDialog);
}

// The typed values are collected before the register opens, so it works on current records. Tag 0
// is set before the register opens.
void TfmMain::mnMemberListClick(bool withDialog) {
    if (withDialog) {
        CollectAndCalculate();
        MembList().Tag = 0;
        MembList().ShowModal();
        CloseInputMethod();
    }
    // The header is rebuilt too, because the register can change which employees have columns. The
    // rebuild runs whatever the register returned.
    Rebuild([this] {
        BuildGridHeader(state_, Cells);
        BuildGridRows(state_, Cells, Rows);
    });
    ItemDialogOk = true;
    UpdateDataEditButton();
}

// The edit in progress is committed before the employee choice. A cancel there prints nothing and
// skips the recalculation.
void TfmMain::mnMeisaihyoClick() {
    FinishCellEdit();
    MembList().Tag = 1;
    if (MembList().ShowModal() != mrOk) {
        return;
    }
    // Pay that could not be calculated is not printed.
    if (!CollectAndCalculate()) {
        return;
    }
    // Periods above 12 take the bonus caption, for example 13; lower periods take the salary one.
    Inji().Caption =
        state_.SessionInfo.Period > 12 ? QStringLiteral("賞与明細書") : QStringLiteral("給与明細書");
    Inji().Tag = 299;
    Inji().ShowModal();
}

void TfmMain::mnKyuyoDaichoClick() {
    // The ledger reads the year file: what is not saved does not show.
    bool changed = false;
    // CheckPeriodChanged sets changed; the recalculation is passed to it as a callback. When
    // something changed, the user may still go on (OK) or stop (Cancel).
    CheckPeriodChanged(state_.SessionInfo, state_, false, changed, [this] { CollectAndCalculate(); });
    if (changed && ShowMessage(MsgKind::Information,
                               QStringLiteral("変更内容を保存しないと社員別給与台帳に反映されません。"),
                               mbOKCancel) != mrOk) {
        return;
    }
    MembList().Tag = 2;
    if (MembList().ShowModal() == mrOk) {
        Inji().Caption = QStringLiteral("社員別給与台帳");
        Inji().Tag = 499;
        Inji().ShowModal();
    }
}

void TfmMain::mnKyuyoIchiranClick() {
    // The list shows the values in memory, so what cannot be calculated is not printed.
    if (!CollectAndCalculate()) {
        return;
    }
    Inji().Caption = QStringLiteral("月別給与/賞与一覧");
    // The tag carries the period, for example period 3 gives 503.
    Inji().Tag = 500 + state_.SessionInfo.Period;
    Inji().ShowModal();
}

void TfmMain::mnKinsyuPrintClick() {
    // Pay that could not be calculated is not printed.
    if (!CollectAndCalculate()) {
        return;
    }
    Inji().Caption = QStringLiteral("給与/賞与支払金種表");
    Inji().Tag = 700;
    Inji().ShowModal();
}

void TfmMain::mnSaveFileClick() {
    bool changed = false;
    CheckPeriodChanged(state_.SessionInfo, state_, false, changed, [this] { CollectAndCalculate(); });
    // The next-month question is asked only when AsksNextMonthQuestion says so; answering No
    // writes nothing.
    if (AsksNextMonthQuestion(state_.SessionInfo.Period, changed, state_.YearHeader) &&
        ShowMessage(MsgKind::Confirmation, kNextMonthQuestion, mbYesNo) != mrYes) {
        return;
    }
    // A calculation that failed has left the records half done: they are not written.
    if (!CollectAndCalculate()) {
        return;
    }
    // A failed write shows the IoError's message and skips the notice, so the notice appears only
    // after SavePeriod returned.
    try {
        SavePeriod(state_.SessionInfo.YearFileName, state_.SessionInfo.Period, state_);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    }
    ShowNotice(this);
}

// The close goes through closeEvent, which decides what is asked and stored.
void TfmMain::mnQuitClick(int tag) {
    fmSelData->Tag = tag;
    close();
}

void TfmMain::mnCorpInfoClick() {
    CorpInfo().exec();
    CloseInputMethod();
}

// Options can change which rows are enabled and how wide columns are, so on OK the rows are
// rebuilt and the width recomputed. On Cancel the grid is left alone.
void TfmMain::mnEnvSettingClick() {
    CollectAndCalculate();
    if (fmOption->exec() == mrOk) {
        Rebuild([this] { BuildGridRows(state_, Cells, Rows); });
        ColumnWidth = ComputeColumnWidth();
        StrGrid->SetColumnWidths(kDefaultColumnWidth, ColumnWidth);
        StrGrid->viewport()->update();
    }
    CloseInputMethod();
}

// The cursor goes back to (1, 1) whether or not the item dialog was confirmed.
void TfmMain::mnPrnFormClick() {
    CollectAndCalculate();
    GridBuild(ItemKindOfPeriod(state_.SessionInfo.Period) == TItemKind::Bonus
                  ? static_cast<TfmPrnFormBase*>(&PrnFormS())
                  : &PrnFormK(),
              true);
    MoveToCell(1, 1);
}

void TfmMain::mnDaichoClick() {
    CollectAndCalculate();
    PrnItem().ShowModal();
    MoveToCell(1, 1);
}

void TfmMain::mnManualClick(int tag) {
    RunHelpCommand(state_.IniPath, tag, HelpTimeoutMs);
}

void TfmMain::mnShowLogClick() {
    ShowLog().ShowModal();
}

void TfmMain::mnVerInfoClick() {
    const auto& tables = state_.Tables.TableFileNames;
    // The version window lists the first three table files plus the rate file from the program
    // folder, so TableFileNames must hold at least three names.
    Version().TableFiles = {tables[0], tables[1], tables[2], state_.ProgramFolder + kKenRituFile};
    Version().ShowModal();
}

// Also reached from a click on a column header. Only a column whose slot is within kMaxMembers and
// holds a stamped member opens the detail editor.
void TfmMain::sbDataEditClick() {
    const int slot = MemberSlotOfColumn(state_, CurCol);
    if (slot > kMaxMembers || state_.MemberTable[slot].Stamp.Empty()) {
        return;
    }
    CollectAndCalculate();
    DataEdit().MemberNo = slot;
    DataEdit().ShowModal();
    // The detail editor may change the employee's values, so the rows are rebuilt from the records
    // afterwards.
    Rebuild([this] { BuildGridRows(state_, Cells, Rows); });
}

// FinishCellEdit is passed in, so the pending edit is committed and the paid-leave balance updated
// before the recalculation. Failures reach the user through ScreenReporter.
bool TfmMain::CollectAndCalculate() {
    return CollectAndCalculateAll(
        state_, Cells, [this] { FinishCellEdit(); }, ScreenReporter());
}

// The same employee test as sbDataEditClick, applied to the current column whenever the cell or
// the register changes.
void TfmMain::UpdateDataEditButton() {
    const int slot = MemberSlotOfColumn(state_, CurCol);
    sbDataEdit->setEnabled(slot <= kMaxMembers && !state_.MemberTable[slot].Stamp.Empty());
}

} // namespace payroll
