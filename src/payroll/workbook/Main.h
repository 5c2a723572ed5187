#pragma once

#include "payroll/Common.h"
#include "payroll/calc/GridText.h"
#include "payroll/workbook/HelpCommand.h"
#include "payroll/workbook/WorkbookGrid.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QTimer;
class QToolButton;

class TfmInpPass;
class TfmShowLog;
class TfmVersion;

namespace payroll {

class TStrGrid;
class TfmCorpInfo;
class TfmDataEdit;
class TfmFolder;
class TfmInji;
class TfmInpDlg;
class TfmKenhoHyo;
class TfmMembEdit;
class TfmMembList;
class TfmOption;
class TfmPrnFormBase;
class TfmPrnFormK;
class TfmPrnFormS;
class TfmPreView;
class TfmPrnItem;
class TfmRefData;
class TfmSelData;

// The payroll program's main window: the workbook of the open period, a grid with one column per
// employee in service and one row per item typed each period, the tool tray and the menu from which
// every other window is reached. Main.cpp holds its life from creation to closing, MainCommands.cpp the
// commands and the opening of a period, MainGrid.cpp the grid's editing.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(TPayrollState& state, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The creation steps that can fail: table files, data folder, today's year file.
    // False when the program must end (the user has been told why).
    bool FormCreate();

    // Starts the first activation without showing the window: it comes up once a period is chosen, so
    // the period selection appears without the workbook painted behind it first.
    void Start();

    // The workbook's grid, tool tray and menu, made once a period is chosen: the period selection
    // comes up without waiting for them. A second call keeps the ones made.
    void CreateWorkbook();

    // The windows of the start and the period selection, made with the main window and kept for the
    // whole run.
    TfmSelData* fmSelData;
    TfmOption* fmOption;   // its creation loads the options
    TfmInpPass* fmInpPass; // its creation reads the stored password

    // The other windows, each made on first use and then kept for the whole run.
    TfmFolder& Folder(); // remembers the folder last chosen
    TfmRefData& RefData();
    TfmInpDlg& InpDlg();
    TfmShowLog& ShowLog();   // asked for only once the data folder is known
    TfmMembList& MembList(); // its creation reads its size
    TfmInji& Inji();         // owns the printer
    TfmPreView& PreView();
    TfmPrnItem& PrnItem();
    TfmVersion& Version();
    TfmPrnFormK& PrnFormK();
    TfmPrnFormS& PrnFormS();
    TfmCorpInfo& CorpInfo();
    TfmMembEdit& MembEdit();
    TfmDataEdit& DataEdit();
    TfmKenhoHyo& KenhoHyo();

    bool NoPeriodOpen = true; // closing asks nothing
    bool Restored = false;    // a restore has completed: closing asks and stores nothing
    bool ActivatedOnce = false;

    // The workbook, null until CreateWorkbook.
    TGridText Cells;
    TStrGrid* StrGrid = nullptr;
    QWidget* pnToolTray = nullptr;
    QToolButton* sbWrite = nullptr;
    QToolButton* sbMembList = nullptr;
    QToolButton* sbMeisai = nullptr;
    QToolButton* sbDaicho = nullptr;
    QToolButton* sbIchiran = nullptr;
    QToolButton* sbKinsyuPrint = nullptr;
    QToolButton* sbDataEdit = nullptr;
    QToolButton* sbReturn = nullptr;
    QTimer* Timer2 = nullptr; // selects the first cell once a period is shown

    QAction* mnSaveFile = nullptr;
    QAction* mnQuit = nullptr;
    QAction* mnExit = nullptr;
    QAction* mnCorpInfo = nullptr;
    QAction* mnMemberList = nullptr;
    QAction* mnMeisaihyo = nullptr;
    QAction* mnKyuyoDaicho = nullptr;
    QAction* mnKyuyoIchiran = nullptr;
    QAction* mnKinsyuPrint = nullptr;
    QAction* mnEnvSetting = nullptr;
    QAction* mnMeisai = nullptr;
    QAction* mnDaicho = nullptr;
    QAction* mnManual = nullptr;
    QAction* mnFAQ = nullptr;
    QAction* mnShowLog = nullptr;
    QAction* mnVerInfo = nullptr;

    TWorkbookRows Rows; // RowEnabled and AttendanceRow
    int ColumnWidth = kDefaultColumnWidth;
    bool ItemDialogOk = false;
    int FocusCol = 1;
    int FocusRow = 1;
    int CurCol = 0;
    int CurRow = 0;
    QString LastCellText;

    // How long the help command waits for the manual's start page.
    int HelpTimeoutMs = kProbeTimeoutMs;

    static constexpr int kDefaultColumnWidth = 100;
    static constexpr int kRowHeight = 24;

    // Shows the period just loaded or seeded by the period selection. A period without a company name
    // runs the first-use chain; cancelling it closes the window (FirstRun then stays true). The workbook
    // has been made.
    void OpenPeriod();

    // The grid builds of salary and bonus periods; withDialog first shows the item dialog of the kind
    // and builds only after its OK. Both set ItemDialogOk.
    void mnPrnFormKClick(bool withDialog);
    void mnPrnFormSClick(bool withDialog);
    // The employee register command (withDialog) and the refresh of the header and the rows.
    void mnMemberListClick(bool withDialog);
    void mnMeisaihyoClick();
    void mnKyuyoDaichoClick();
    void mnKyuyoIchiranClick();
    void mnKinsyuPrintClick();

    // The commands.
    void mnSaveFileClick();
    void mnQuitClick(int tag);
    void mnCorpInfoClick();
    void mnEnvSettingClick();
    void mnPrnFormClick();
    void mnDaichoClick();
    void mnManualClick(int tag);
    void mnShowLogClick();
    void mnVerInfoClick();
    void sbDataEditClick();

    // The leave-cell processing of the current cell (CurCol, CurRow).
    void StrGridExit();
    // The grid is collected into the period records and every employee recalculated; false after a
    // message.
    bool CollectAndCalculate();
    // The grid's input method stays closed: its editors never take one.
    void CloseInputMethod();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The period selection, modally: mrOk with a period loaded or seeded, mrCancel when the program is to
    // end. A restore made from it sets Restored.
    int ShowPeriodSelection();

private:
    TfmFolder* fmFolder = nullptr;
    TfmRefData* fmRefData = nullptr;
    TfmInpDlg* fmInpDlg = nullptr;
    TfmShowLog* fmShowLog = nullptr;
    TfmMembList* fmMembList = nullptr;
    TfmInji* fmInji = nullptr;
    TfmPreView* fmPreView = nullptr;
    TfmPrnItem* fmPrnItem = nullptr;
    TfmVersion* fmVersion = nullptr;
    TfmPrnFormK* fmPrnFormK = nullptr;
    TfmPrnFormS* fmPrnFormS = nullptr;
    TfmCorpInfo* fmCorpInfo = nullptr;
    TfmMembEdit* fmMembEdit = nullptr;
    TfmDataEdit* fmDataEdit = nullptr;
    TfmKenhoHyo* fmKenhoHyo = nullptr;
    bool WindowShown = false; // closing stores the window's place only once it was shown

    void FormActivate();
    // Ends the program from its first activation, whether or not the window was ever shown.
    void EndProgram();
    bool FormCloseQuery();
    void FormClose();
    void PlaceWindow();

    void CreateGrid();
    void CreateCommands();
    void CreateToolTray();
    void GridBuild(TfmPrnFormBase* dialog, bool withDialog);
    // Rebuilds the grid's texts through build, keeping the current cell where it can (it is not left:
    // its text comes from the records just collected).
    void Rebuild(const std::function<void()>& build);
    void UpdateDataEditButton();
    int ComputeColumnWidth() const;
    void FinishCellEdit();

    // The grid's events.
    void StrGridSelectCell(int col, int row);
    // Makes (col, row) the current cell without leaving the one before: for the moves the window makes
    // itself, once the grid's texts have come from the records.
    void MoveToCell(int col, int row);
    // Leaving the current cell: its text formatted and, for paid leave days, the balance updated.
    void LeaveCurrentCell(bool always);
    void StrGridEnter();
    void StrGridHeaderUp(int col);
    void StrGridHeaderMove(int col);
    bool CellEditable(int col, int row) const;
    bool CellEnabled(int col, int row) const;

    TPayrollState& state_;
    bool keepingCell_ = false; // the current cell is set again after a rebuild, not left
};

} // namespace payroll
