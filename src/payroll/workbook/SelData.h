#pragma once

#include "payroll/Common.h"
#include "payroll/workbook/SelDataLogic.h"

#include "platform/ShowActivation.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

class TNumEdit;

class QAction;

namespace payroll {

class TfmFolder;
class TfmInpDlg;
class TfmRefData;

// The period selection: which year file and which period the workbook opens. OK leaves the chosen
// period loaded or seeded in the period images with SessionInfo.Period set; Cancel means the program
// ends. Made once with the main window and shown again by every return to the selection.
class TfmSelData : public QDialog {
    Q_OBJECT
public:
    explicit TfmSelData(TPayrollState& state, QWidget* parent = nullptr);

    // mrOk or mrCancel.
    int ShowModal();

    // Set by the main window's commands before it closes: 0 end the program, 1 return to the period
    // selection. OK sets it back to 0.
    int Tag = 0;
    // A restore has completed: the dialog ended with Cancel and the program must end without saving.
    bool Restored = false;

    // The windows this one opens, given by the main window, which makes each the first time it is asked
    // for.
    std::function<TfmRefData&()> RefData;
    std::function<TfmInpDlg&()> InpDlg;
    std::function<TfmFolder&()> Folder;

    TSelDataState Sel;

    QComboBox* cbTaisyoNen;
    QListWidget* ListBox;
    QGroupBox* gbKyuyo;
    QLabel* lbNissu;
    TNumEdit* edNissu; // Tag 20
    QLabel* lbNissu2;
    QLabel* lbJikan;
    TNumEdit* edJikan; // Tag 62
    QLabel* lbJikan2;
    QGroupBox* gbSyoyo;
    QLabel* lbSikyu;
    TNumEdit* edSikyuM; // Tag 20
    QLabel* lbDate1;
    TNumEdit* edSikyuD; // Tag 20
    QLabel* lbDate2;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    QMenuBar* MainMenu;
    QAction* mnDataBackup;
    QAction* mnDataRestore;
    QAction* mnCreate;

    // Lists the year files of the current era and selects the one named.
    void FillYearList(const QString& fileName);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow(bool fromShowing);
    void FormActivate();
    void cbTaisyoNenChange(int index);
    void ListBoxClick();
    void ListBoxDelete();
    void bbOkClick();
    void PresetHours();
    void edNissuExit();
    void mnCreateClick();
    void mnDataBackupClick();
    void mnDataRestoreClick();

    TPayrollState& state_;
    TShowActivation activation_;
};

} // namespace payroll
