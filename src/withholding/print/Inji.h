#pragma once

#include "withholding/print/InjiModel.h"

#include <QDialog>
#include <QPrinter>
#include <exception>

class QLabel;
class QListWidget;
class QPushButton;

namespace withholding {

class TfmPreView;
struct TWithholdingState;

// The withholding program's print dialog: the caller sets Tag (199 slips, 299 refund notices, 599
// salary payment reports), Caption and NewLayout and shows it; it prints or previews the employees
// checked in the main list, each kind with its own printer settings. It owns the program's printer.
class TfmInji : public QDialog {
    Q_OBJECT
public:
    explicit TfmInji(TWithholdingState& state, QWidget* parent = nullptr);

    int Tag = 0;
    QString Caption;
    bool NewLayout = true;
    QListWidget* ListBox = nullptr; // the main window's list, read for the checked rows
    bool PreviewToolBar = true;     // the stored preview setting
    TfmPreView* fmPreView = nullptr;

    // Shows the dialog for Caption and Tag; mrOk after printing, else mrCancel.
    int ShowModal();

    TInjiState Inji;
    QPrinter Printer{QPrinter::HighResolution};

    bool LoadPrintInfo();
    void SavePrintInfo();
    void SetPaper(int paperSize, int orientation);
    // The print job over all pages; a failure is shown and gives false, and nothing is logged.
    bool PrintReport();
    static QString ErrorText(std::exception_ptr error);

    void btPrnSetupClick();
    void btPreViewClick();
    void btOkClick();

    QLabel* pnPrinter;
    QLabel* pnLType;
    QLabel* pnPrnInfo;
    QPushButton* btPrnSetup;
    QPushButton* btPreView;
    QPushButton* btOk;
    QPushButton* btCancel;

private:
    void FormShow();
    void ReadSelection();
    void ShowPrinterName();
    void DrawPage(TPageModel& model, int page);

    TWithholdingState& state_;
};

} // namespace withholding
