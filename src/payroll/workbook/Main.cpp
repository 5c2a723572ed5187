/*
 * Runs the main workbook window. FormCreate prepares the Data folder and the year file before any
 * window shows. FormActivate then checks the tables, places the window, asks for the password and
 * a period, and only then builds the grid and opens that period. Dialogs are made on first request
 * and kept, and the partner dialogs are linked to each other when they are made. Closing asks to
 * save changes, may open another period instead of ending, and stores the window's place.
 */
#include "payroll/workbook/Main.h"

#include "common/InpPass.h"
#include "common/ShowLog.h"
#include "common/Version.h"
#include "formats/SystemLog.h"
#include "formats/YearFile.h"
#include "payroll/files/BackupCommands.h"
#include "payroll/files/Folder.h"
#include "payroll/print/Inji.h"
#include "payroll/print/PreView.h"
#include "payroll/print/PrnItem.h"
#include "payroll/register/KenhoHyo.h"
#include "payroll/register/MemberEdit.h"
#include "payroll/register/MemberList.h"
#include "payroll/settings/CorpInfo.h"
#include "payroll/settings/Option.h"
#include "payroll/settings/PrnFormK.h"
#include "payroll/settings/PrnFormS.h"
#include "payroll/workbook/DataEdit.h"
#include "payroll/workbook/InpDlg.h"
#include "payroll/workbook/PeriodChange.h"
#include "payroll/workbook/RefData.h"
#include "payroll/workbook/SelData.h"
#include "payroll/workbook/WorkbookView.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/WindowPlace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <utility>

namespace payroll {

TfmMain::TfmMain(TPayrollState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setWindowTitle(QCoreApplication::applicationName());
    setMinimumSize(860, 530);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), font().pointSize()));

    fmSelData = new TfmSelData(state_, this);
    fmOption = new TfmOption(state_, this);
    fmInpPass = new TfmInpPass(state_.IniPath, this);
    // The selection dialog reaches its sub-dialogs through these callbacks, so each one is made
    // only when it is asked for.
    fmSelData->RefData = [this]() -> TfmRefData& { return RefData(); };
    fmSelData->InpDlg = [this]() -> TfmInpDlg& { return InpDlg(); };
    fmSelData->Folder = [this]() -> TfmFolder& { return Folder(); };
}

void TfmMain::CreateWorkbook() {
    // The workbook is built once; a later call keeps the grid that already exists.
    if (StrGrid != nullptr) {
        return;
    }
    CreateGrid();
    CreateCommands();
    CreateToolTray();
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnToolTray);
    layout->addWidget(StrGrid, 1);
    setCentralWidget(body);
}

TfmMain::~TfmMain() {
    // The grid shows Cells, which goes before the window's children do.
    delete StrGrid;
}

bool TfmMain::FormCreate() {
    NoPeriodOpen = true;
    Restored = false;
    // The tables load first; FormActivate later stops the program unless three table files loaded.
    LoadTableFiles(state_.ProgramFolder, state_.Tables);

    state_.DataFolder = QFileInfo(state_.IniPath).absolutePath() + QStringLiteral("/Data/");
    // The year file is named after today's era and year, inside the Data folder next to the
    // settings file.
    const EraYear today = EraOf(Clock::Today());
    state_.SessionInfo.YearFileName = YearFileName(state_.DataFolder, today.EraName, today.Year);

    // Old data is migrated only when the Data folder did not exist and has just been created, with
    // owner-only rights.
    if (!QFileInfo::exists(state_.DataFolder)) {
        QDir parent(QFileInfo(state_.IniPath).absolutePath());
        if (!parent.mkdir(QStringLiteral("Data"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            ShowMessage(MsgKind::Error, QStringLiteral("データ用フォルダーが作成できません。"));
            return false;
        }
        MigrateOldVersionData(state_);
    }
    try {
        CreateYearFile(state_.SessionInfo.YearFileName);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    return true;
}

namespace {

// A window made the first time it is asked for; every later call gives the same one.
template <class Window, class... Args>
Window& Once(Window*& window, QWidget* parent, Args&&... args) {
    // The window's constructor gets the extra arguments first and the parent last.
    if (window == nullptr) {
        window = new Window(std::forward<Args>(args)..., parent);
    }
    return *window;
}

} // namespace

// The list and the report dialog know each other: each is stored before it is introduced to the other.
TfmMembList& TfmMain::MembList() {
    // fmMembList is set by Once before Inji is asked for. Inji then asks for MembList again, finds
    // the pointer set and gets the same list back instead of making another.
    if (fmMembList == nullptr) {
        Once(fmMembList, this, state_);
        fmMembList->fmMembEdit = &MembEdit();
        fmMembList->fmInji = &Inji();
    }
    return *fmMembList;
}

TfmInji& TfmMain::Inji() {
    if (fmInji == nullptr) {
        Once(fmInji, this, state_);
        fmInji->fmPreView = &PreView();
        fmInji->fmMembList = &MembList();
        fmInji->fmFolder = &Folder();
    }
    return *fmInji;
}

TfmFolder& TfmMain::Folder() {
    return Once(fmFolder, this, state_.IniPath);
}

TfmRefData& TfmMain::RefData() {
    return Once(fmRefData, this, state_);
}

TfmInpDlg& TfmMain::InpDlg() {
    return Once(fmInpDlg, this, state_);
}

TfmShowLog& TfmMain::ShowLog() {
    return Once(fmShowLog, this, state_.DataFolder);
}

TfmPreView& TfmMain::PreView() {
    // Asking for PreView first makes Inji, and Inji's setup asks for PreView again and makes it.
    // This outer call then finds fmPreView set and returns that same window.
    return Once(fmPreView, this, Inji().Printer);
}

TfmPrnItem& TfmMain::PrnItem() {
    return Once(fmPrnItem, this, state_);
}

TfmVersion& TfmMain::Version() {
    return Once(fmVersion, this, state_.IniPath, QStringList{});
}

TfmPrnFormK& TfmMain::PrnFormK() {
    return Once(fmPrnFormK, this, state_);
}

TfmPrnFormS& TfmMain::PrnFormS() {
    return Once(fmPrnFormS, this, state_);
}

TfmCorpInfo& TfmMain::CorpInfo() {
    return Once(fmCorpInfo, this, state_);
}

TfmMembEdit& TfmMain::MembEdit() {
    if (fmMembEdit == nullptr) {
        Once(fmMembEdit, this, state_);
        fmMembEdit->fmKenhoHyo = &KenhoHyo();
    }
    return *fmMembEdit;
}

TfmDataEdit& TfmMain::DataEdit() {
    return Once(fmDataEdit, this, state_);
}

TfmKenhoHyo& TfmMain::KenhoHyo() {
    return Once(fmKenhoHyo, this, state_.Tables.GradeTable);
}

void TfmMain::Start() {
    // Queued to the event loop, so FormActivate runs once the loop is running.
    QTimer::singleShot(0, this, &TfmMain::FormActivate);
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    WindowShown = true;
    if (!ActivatedOnce) {
        // Activation events do not always arrive under a bare X server; the first show stands in.
        QTimer::singleShot(0, this, &TfmMain::FormActivate);
    }
}

void TfmMain::FormActivate() {
    // Both Start and the first show queue FormActivate; this flag lets only the first one run.
    if (ActivatedOnce) {
        return;
    }
    ActivatedOnce = true;
    if (state_.Tables.TableFileCount != 3) {
        ShowMessage(MsgKind::Error, QStringLiteral("必要な表データファイルが足りません。"));
        EndProgram();
        return;
    }
    ColumnWidth = ComputeColumnWidth();
    PlaceWindow();
    state_.OptionRecord.CorpName =
        IniFile(state_.IniPath)
            .ReadString(QStringLiteral("Option"), QStringLiteral("CorpName"), QStringLiteral("Nil"));
    QCoreApplication::processEvents();
    if (!fmInpPass->Passed) {
        fmInpPass->ShowModal();
        if (!fmInpPass->Passed) {
            EndProgram();
            return;
        }
    }
    if (ShowPeriodSelection() == mrOk) {
        CreateWorkbook();
        show();
        OpenPeriod();
        // On a first run NoPeriodOpen stays true, so a later close skips the question about
        // changes.
        if (!state_.FirstRun) {
            NoPeriodOpen = false;
        }
    } else {
        EndProgram();
    }
    try {
        // The system log is written whether a period was opened or the program is ending; a write
        // error is only shown.
        WriteSystemLog(state_.DataFolder, 10);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

void TfmMain::EndProgram() {
    // Visibility is read before close() hides the window.
    const bool shown = isVisible();
    close();
    // Closing a window that never came up ends no event loop.
    if (!shown) {
        QCoreApplication::quit();
    }
}

// The place is set without showing the window: it comes up so once a period is open.
void TfmMain::PlaceWindow() {
    const IniFile ini(state_.IniPath);
    const QString section = QStringLiteral("Window");
    if (ini.ReadString(section, QStringLiteral("State"), QStringLiteral("wsMaximized")) ==
        QStringLiteral("wsMaximized")) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // The minimum size still applies: 640 x 440 from an empty file becomes 860 x 530.
    setGeometry(ini.ReadInteger(section, QStringLiteral("Pos_X"), 0),
                ini.ReadInteger(section, QStringLiteral("Pos_Y"), 0),
                ini.ReadInteger(section, QStringLiteral("Width"), 640),
                ini.ReadInteger(section, QStringLiteral("Height"), 440));
}

int TfmMain::ComputeColumnWidth() const {
    // For example, a default width of 75 becomes 105 with wide names.
    return state_.OptionRecord.NameWide ? static_cast<int>(std::nearbyint(kDefaultColumnWidth * 1.4))
                                        : kDefaultColumnWidth;
}

int TfmMain::ShowPeriodSelection() {
    // The selection stands in the middle of the screen every time, wherever the workbook is.
    fmSelData->adjustSize();
    CentreOn(*fmSelData, nullptr);
    const int result = fmSelData->ShowModal();
    // Restored is only ever turned on here; once it is on, closing skips the change check and does
    // not store the window's place.
    if (fmSelData->Restored) {
        Restored = true;
    }
    return result;
}

bool TfmMain::FormCloseQuery() {
    if (NoPeriodOpen || Restored) {
        return true;
    }
    // Repeats while the user answers Yes, saving and checking again each time. Cancel keeps the
    // window open, and any other answer goes on to close.
    for (;;) {
        bool changed = false;
        const int answer =
            CheckPeriodChanged(state_.SessionInfo, state_, true, changed, [this] { CollectAndCalculate(); });
        if (answer == mrCancel) {
            return false;
        }
        if (answer != mrYes) {
            break;
        }
        mnSaveFileClick();
    }
    // When the selection dialog's Tag is 0, closing ends the program after a confirmation;
    // otherwise another period is offered.
    if (fmSelData->Tag == 0) {
        return ShowMessage(MsgKind::Confirmation,
                           QCoreApplication::applicationName() + QStringLiteral("を終了しますか？"),
                           mbYesNo) == mrYes;
    }
    // Cancelling the selection lets the window close.
    if (ShowPeriodSelection() != mrOk) {
        return true;
    }
    OpenPeriod();
    // A first-use chain given up on the new period ends the program, as the user has just agreed.
    return NoPeriodOpen;
}

void TfmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfmMain::FormClose() {
    // A window never shown was nowhere: its stored place stays as it was.
    if (Restored || !WindowShown) {
        return;
    }
    const QString section = QStringLiteral("Window");
    try {
        IniFile ini(state_.IniPath);
        ini.WriteString(section, QStringLiteral("State"),
                        isMaximized() ? QStringLiteral("wsMaximized") : QStringLiteral("wsNormal"));
        // A maximised window stores the place it returns to; a normal window with a valid normal
        // geometry stores its current geometry.
        const QRect r = normalGeometry().isValid() && !isMaximized() ? geometry() : normalGeometry();
        ini.WriteInteger(section, QStringLiteral("Pos_X"), r.x());
        ini.WriteInteger(section, QStringLiteral("Pos_Y"), r.y());
        ini.WriteInteger(section, QStringLiteral("Width"), r.width());
        ini.WriteInteger(section, QStringLiteral("Height"), r.height());
        // Reading the member list's size makes that list if it was never opened.
        ini.WriteInteger(section, QStringLiteral("MembList_X"), MembList().width());
        ini.WriteInteger(section, QStringLiteral("MembList_Y"), MembList().height());
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

} // namespace payroll
