/*
 * Runs the main window's start and end. FormCreate loads the tables, makes sure the data folder
 * exists and creates today's year file. The first show queues FormActivate, which checks the
 * tables, places the window, asks for the password and writes a system log entry. Closing is
 * refused while a period is open unless a restore has completed; otherwise the window's state and
 * geometry go back to the ini file.
 */
#include "payroll/Main.h"

#include "formats/SystemLog.h"
#include "formats/YearFile.h"
#include "payroll/BackupCommands.h"
#include "payroll/DataEdit.h"
#include "payroll/InpPass.h"
#include "payroll/Option.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

TfmMain::TfmMain(TPayrollState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
    setWindowTitle(QCoreApplication::applicationName());
    setMinimumSize(860, 530);
    // The option, data edit and password windows are children of the main window and live as long
    // as it does.
    fmOption = new TfmOption(state_, this);
    fmDataEdit = new TfmDataEdit(state_, this);
    fmInpPass = new TfmInpPass(state_.IniPath, this);
}

bool TfmMain::FormCreate() {
    NoPeriodOpen = true;
    Restored = false;
    LoadTableFiles(state_.ProgramFolder, state_.Tables);

    // The data folder sits beside the ini file, and the trailing slash lets file names be appended
    // directly.
    state_.DataFolder = QFileInfo(state_.IniPath).absolutePath() + QStringLiteral("/Data/");
    const EraYear today = EraOf(Clock::Today());
    // The year file name comes from today's era and year, so a new year gets a new file on its
    // first start.
    state_.SessionInfo.YearFileName = YearFileName(state_.DataFolder, today.EraName, today.Year);

    if (!QFileInfo::exists(state_.DataFolder)) {
        QDir parent(QFileInfo(state_.IniPath).absolutePath());
        // The folder is created for the owner only; if it cannot be made, FormCreate fails and the
        // program ends.
        if (!parent.mkdir(QStringLiteral("Data"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            ShowMessage(MsgKind::Error, QStringLiteral("データ用フォルダーが作成できません。"));
            return false;
        }
        // Migration runs only when the data folder had to be created, not on later starts.
        MigrateOldVersionData(state_);
    }
    try {
        // Runs on every start; an IoError here is shown and ends the program.
        CreateYearFile(state_.SessionInfo.YearFileName);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return false;
    }
    return true;
}

void TfmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!ActivatedOnce) {
        // Activation events do not always arrive under a bare X server; the first show stands in.
        QTimer::singleShot(0, this, &TfmMain::FormActivate);
    }
}

void TfmMain::FormActivate() {
    // Guards against a second run, since the first show queues this call before the flag is set.
    if (ActivatedOnce) {
        return;
    }
    ActivatedOnce = true;
    // Exactly three table files must have loaded; anything else closes the window before the
    // password prompt.
    if (state_.Tables.TableFileCount != 3) {
        ShowMessage(MsgKind::Error, QStringLiteral("必要な表データファイルが足りません。"));
        close();
        return;
    }
    PlaceWindow();
    // The company name comes from the ini file, with "Nil" when the key is missing.
    state_.TOptionRecord.CorpName =
        IniFile(state_.IniPath)
            .ReadString(QStringLiteral("Option"), QStringLiteral("CorpName"), QStringLiteral("Nil"));
    // Pending events are handled before the modal password dialog opens.
    QCoreApplication::processEvents();
    // The password is asked only if not yet passed, and a failed or cancelled prompt closes the
    // program.
    if (!fmInpPass->Passed) {
        fmInpPass->ShowModal();
        if (!fmInpPass->Passed) {
            close();
            return;
        }
    }
    try {
        // A failed log write is only reported; the program keeps running.
        WriteSystemLog(state_.DataFolder, 10);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

void TfmMain::PlaceWindow() {
    const IniFile ini(state_.IniPath);
    const QString section = QStringLiteral("Window");
    // A missing State key counts as maximized, so the first start opens maximized.
    if (ini.ReadString(section, QStringLiteral("State"), QStringLiteral("wsMaximized")) ==
        QStringLiteral("wsMaximized")) {
        showMaximized();
        return;
    }
    // The minimum size still applies: 640 x 440 from an empty file becomes 860 x 530.
    setGeometry(ini.ReadInteger(section, QStringLiteral("Pos_X"), 0),
                ini.ReadInteger(section, QStringLiteral("Pos_Y"), 0),
                ini.ReadInteger(section, QStringLiteral("Width"), 640),
                ini.ReadInteger(section, QStringLiteral("Height"), 440));
}

bool TfmMain::FormCloseQuery() {
    // Closing is allowed when no period is open or after a restore; otherwise closeEvent ignores
    // the request.
    return NoPeriodOpen || Restored;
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
    // After a restore nothing is written back to the ini file.
    if (Restored) {
        return;
    }
    const QString section = QStringLiteral("Window");
    try {
        IniFile ini(state_.IniPath);
        ini.WriteString(section, QStringLiteral("State"),
                        isMaximized() ? QStringLiteral("wsMaximized") : QStringLiteral("wsNormal"));
        // While maximized, normalGeometry is stored, so the next normal start gets the unmaximized
        // rectangle rather than the screen-sized one.
        const QRect r = normalGeometry().isValid() && !isMaximized() ? geometry() : normalGeometry();
        ini.WriteInteger(section, QStringLiteral("Pos_X"), r.x());
        ini.WriteInteger(section, QStringLiteral("Pos_Y"), r.y());
        ini.WriteInteger(section, QStringLiteral("Width"), r.width());
        ini.WriteInteger(section, QStringLiteral("Height"), r.height());
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}
