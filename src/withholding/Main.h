#pragma once

#include "platform/OnFirstUse.h"
#include "platform/ShowActivation.h"

#include <QMainWindow>
#include <QStyle>
#include <utility>
#include <vector>

class QAction;
class QHeaderView;
class QListWidget;
class QToolButton;

class TfmInpPass;
class TfmShowLog;
class TfmVersion;

namespace withholding {

class TfmCorpInfo;
class TEntryWindow;
class TfmDataEdit;
class TfmDataEdit2;
class TfmOption;
class TfmInji;
struct TWithholdingState;

// The withholding program's main window: the employees of the chosen year in a check list, the menu
// and the tool buttons from which every other window is reached. Its first showing asks the password,
// lets the user choose a payroll year file and loads the year.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(TWithholdingState& state, QWidget* parent = nullptr);
    ~TfmMain() override;

    // The program's other windows, each made when it is first needed and kept for the whole run; the
    // settings are loaded with the main window.
    OnFirstUse<TfmVersion> fmVersion;
    OnFirstUse<TfmCorpInfo> fmCorpInfo;
    OnFirstUse<TfmOption> fmOption;
    OnFirstUse<TfmInpPass> fmInpPass; // its creation reads the stored password
    OnFirstUse<TfmShowLog> fmShowLog;
    OnFirstUse<TfmInji> fmInji;
    OnFirstUse<TfmDataEdit> fmDataEdit;   // the entry window of the layout up to 平成27
    OnFirstUse<TfmDataEdit2> fmDataEdit2; // the entry window of the Heisei-28 layout

    bool StartingUp = true; // until the first load has finished: closing asks and stores nothing
    bool FirstActivation = true;
    int LastSortKey = 0;

    QHeaderView* HeadCtrl;
    QListWidget* ListBox;
    QToolButton* sbWrite;
    QToolButton* btDataInput;
    QToolButton* sbGensen;
    QToolButton* sbKanpukin;
    QToolButton* sbPrnSiharai;

    QAction* mnSaveFile;
    QAction* mnExit;
    QAction* mnDataInput;
    QAction* mnCorpInfo;
    QAction* mnOption;
    QAction* mnTaisyoku; // hidden and checked: retired employees are always listed
    QAction* mnGensen;
    QAction* mnKanpukin;
    QAction* mnPrnSiharai;
    QAction* mnSelectAll; // its Tag: 1 checks the 済み rows, 0 unchecks all
    QAction* mnShowLog;
    QAction* mnVerInfo;

    static constexpr int kFixedWidth = 656;
    static constexpr int kMinHeight = 480;
    static constexpr int kRowHeight = 16;

    // The list in the order of a key (below 1: the last key, each row keeping the check state of the
    // row at its position before).
    void RefreshList(int key);
    // The check toggle "対象社員を選択(&A)" in the state of its Tag.
    void mnSelectAllClick();
    // The save command; the notice after a successful save.
    void mnSaveFileClick();
    // What the first showing does: password, file choice, loading the year.
    void FormActivate();
    // A print request of the command with the tag (199 slips, 299 refund notices, 599 salary payment
    // reports) for the checked rows.
    void mnPrintClick(int tag);
    // The entry window for the employee of the selected row; the list shows the result afterwards.
    void btDataInputClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildToolBar();
    void BuildList();
    void FormCreate();
    void FinishLoad();
    void HeadCtrlSectionClick(int section);
    void SetSelectAll(int tag);
    void mnCorpInfoClick();
    void mnOptionClick();
    void RefreshCaption();
    void UpdateButtons();
    void SelectSlot(int slot);
    bool FormCloseQuery();
    void FormClose();
    // An entry window keeps the list's selection on the employee it shows.
    template <class Window>
    Window* Entry(Window* entry);

    TWithholdingState& state_;
    TShowActivation activation_;
    int selectAllTag_ = 1;
    bool preViewBtn_ = true; // the preview's button setting, written back as read
    std::vector<std::pair<QToolButton*, QStyle::StandardPixmap>> toolIcons_; // set at the first activation
};

} // namespace withholding
