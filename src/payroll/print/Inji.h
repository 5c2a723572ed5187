#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "print/PageModel.h"

#include <QDialog>
#include <QPrinter>
#include <exception>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TEntrySelect;
class QWidget;

namespace payroll {

class TfmFolder;
class TfmMembList;
class TfmPreView;

// The report dialog: the caller sets the title (Caption) and the report by Tag (100 register list,
// 299 payslips, 499 ledger, 500 + period monthly list, 700 cash table) and shows it. It shows the
// printer, the paper, the pages and persons, and prints or previews the report through DrawPage.
// It owns the program's one printer.
class TfmInji : public QDialog {
    Q_OBJECT
public:
    explicit TfmInji(TPayrollState& state, QWidget* parent = nullptr);

    int Tag = 0;
    QString Caption;
    TfmMembList* fmMembList = nullptr; // payslips and ledger print its selected lines
    TfmPreView* fmPreView = nullptr;
    TfmFolder* fmFolder = nullptr; // where payslip images go

    // Shows the dialog for Caption and Tag; mrOk after printing, else mrCancel.
    int ShowModal();

    TInjiState Inji;
    QPrinter Printer{QPrinter::HighResolution};

    // One page of the current report on the model's canvas (see InjiModel.h).
    void DrawPage(TPageModel& model, int a, int b);
    // The print job over the whole report; a failure is shown and gives false.
    bool PrintReport();
    bool LoadPrintInfo();
    void SavePrintInfo();
    void SetPaper(int paperSize, int orientation);
    // The message of an error raised while a page was drawn.
    static QString DrawingErrorText(std::exception_ptr error);

    void btPrnSetupClick();
    void btPreViewClick();
    void btPrintClick();
    // The ledger's or the monthly list's CSV files; the dialog then closes, whatever came of it.
    void btOutCSVClick();
    void btFileSaveClick();

    QLabel* pnPrinter;
    QPushButton* btPrnSetup;
    QLabel* pnLType;
    QLabel* pnPrnInfo;
    QLabel* lbNengappi0;
    QLabel* lbNengappi1;
    QLineEdit* edPrnDateYY;
    QLineEdit* edPrnDateMM;
    QLineEdit* edPrnDateDD;
    QLabel* lbEditMemo;
    QPlainTextEdit* mmEditMemo;
    QWidget* pnPrnMethod;
    QRadioButton* rbNormal;
    QRadioButton* rbSyaKbn;
    QRadioButton* rbBusyo;
    QPushButton* btOutCSV;
    QPushButton* btPreView;
    QPushButton* btFileSave;
    QPushButton* btPrint;
    QPushButton* btCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Prepare is true when the dialog is shown, false when a grouping button was clicked.
    void FormShow(bool prepare);
    void ShowPrinterName();
    void SetPrintDates();
    void ReadSelection();
    void mmEditMemoChange();
    bool DateEditKey(QLineEdit* edit, class QKeyEvent* key);

    TPayrollState& state_;
    QWidget* dateRow_; // lbNengappi1 with the three edits over its blanks
    TEntrySelect* entrySelect_;
    QLineEdit* selectEdit_ = nullptr;
};

} // namespace payroll
