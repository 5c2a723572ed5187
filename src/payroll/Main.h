#pragma once

#include "payroll/Common.h"

#include <QMainWindow>

class TfmDataEdit;
class TfmFolder;
class TfmInpDlg;
class TfmInpPass;
class TfmKenhoHyo;
class TfmMembEdit;
class TfmMembList;
class TfmOption;
class TfmRefData;
class TfmSelData;

// The payroll program's main window: the workbook. This file holds its life from creation to closing.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(TPayrollState& state, QWidget* parent = nullptr);

    // The creation steps that can fail: table files, data folder, today's year file.
    // False when the program must end (the user has been told why).
    bool FormCreate();

    // The program's other windows, made once with the main window and kept for the whole run.
    TfmSelData* fmSelData;
    TfmMembList* fmMembList; // its creation reads its size
    TfmOption* fmOption;     // its creation loads the options
    TfmMembEdit* fmMembEdit;
    TfmDataEdit* fmDataEdit;
    TfmFolder* fmFolder;
    TfmKenhoHyo* fmKenhoHyo;
    TfmInpPass* fmInpPass; // its creation reads the stored password
    TfmRefData* fmRefData;
    TfmInpDlg* fmInpDlg;

    bool NoPeriodOpen = true; // closing asks nothing
    bool Restored = false;    // a restore has completed: closing asks and stores nothing
    bool ActivatedOnce = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Shows the period just loaded or seeded by the period selection. For now only the caption and
    // FirstRun; the workbook's grid is built here.
    void OpenPeriod();

    // The period selection, modally: mrOk with a period loaded or seeded, mrCancel when the program is to
    // end. A restore made from it sets Restored.
    int ShowPeriodSelection();

private:
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void PlaceWindow();

    TPayrollState& state_;
};
