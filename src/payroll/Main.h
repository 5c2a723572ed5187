#pragma once

#include "payroll/Common.h"

#include <QMainWindow>

class TfmDataEdit;
class TfmInpPass;
class TfmOption;

// The payroll program's main window: the workbook. This file holds its life from creation to closing.
class TfmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfmMain(TPayrollState& state, QWidget* parent = nullptr);

    // The creation steps that can fail: table files, data folder, today's year file.
    // False when the program must end (the user has been told why).
    bool FormCreate();

    // The program's other windows, made once with the main window and kept for the whole run.
    TfmOption* fmOption;   // its creation loads the options
    TfmDataEdit* fmDataEdit;
    TfmInpPass* fmInpPass; // its creation reads the stored password

    bool NoPeriodOpen = true; // closing asks nothing
    bool Restored = false;    // a restore has completed: closing asks and stores nothing
    bool ActivatedOnce = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();
    void PlaceWindow();

    TPayrollState& state_;
};
