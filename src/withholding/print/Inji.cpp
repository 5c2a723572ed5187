/*
 * A dialog that prints or previews the withholding forms for the employees checked in the main
 * list. FormShow derives the print kind from Tag, loads that kind's stored printer settings or
 * falls back to its default paper, and counts the selection. ReadSelection is repeated before
 * printing and on every preview paint, so the pages follow the list's current checks. Printing and
 * preview both go through DrawPage, which maps a page number to employee slots and hands them to
 * the shared page assembly. A finished print of slips or salary reports writes a log event.
 */
#include "withholding/print/Inji.h"

#include "formats/SystemLog.h"
#include "platform/EnterKey.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/SafeFileName.h"
#include "platform/WindowPlace.h"
#include "print/PrintJob.h"
#include "print/PrinterRows.h"
#include "print/PrinterSettings.h"
#include "withholding/Common.h"
#include "withholding/print/PreView.h"
#include "withholding/settings/OptionLogic.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace withholding {

TfmInji::TfmInji(TWithholdingState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("帳票の印刷"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    // The shared printer rows create the printer label, setup button, form type and print info
    // labels; the dialog only keeps pointers to them.
    const TPrinterRows rows = AddPrinterRows(*grid, this, QStringLiteral("帳票ﾀｲﾌﾟ"));
    pnPrinter = rows.Printer;
    btPrnSetup = rows.Setup;
    pnLType = rows.FormType;
    pnPrnInfo = rows.PrintInfo;

    auto* buttons = new QHBoxLayout;
    btPreView = new QPushButton(QStringLiteral("プレビュー"), this);
    btOk = new QPushButton(QStringLiteral("印刷"), this);
    btCancel = new QPushButton(QStringLiteral("中止"), this);
    buttons->addStretch();
    // The setup button comes from the printer rows, so it gets the Enter handling here but is not
    // added to the button bar.
    for (QPushButton* b : {btPrnSetup, btPreView, btOk, btCancel}) {
        EnterPressesWhenFocused(*b);
    }
    for (QPushButton* b : {btPreView, btOk, btCancel}) {
        buttons->addWidget(b);
    }
    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    // The fixed size constraint holds the dialog at its layout's size, matching the fixed-size
    // window hint.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(btPrnSetup, &QPushButton::clicked, this, &TfmInji::btPrnSetupClick);
    connect(btPreView, &QPushButton::clicked, this, &TfmInji::btPreViewClick);
    connect(btOk, &QPushButton::clicked, this, &TfmInji::btOkClick);
    connect(btCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // Starts from the default printer; FormShow may then overwrite it with the kind's stored
    // settings.
    UseDefaultPrinter(Printer);
}

int TfmInji::ShowModal() {
    FormShow();
    if (parentWidget() != nullptr) {
        adjustSize();
        CentreOn(*this, parentWidget());
    }
    const int result = exec();
    // Closing the window or any other result counts as cancel, so callers only see mrOk or
    // mrCancel.
    return result == mrOk ? mrOk : mrCancel;
}

void TfmInji::FormShow() {
    setWindowTitle(InjiCaption(Caption));
    // Tag's hundreds give the kind: 199 gives 1 (slips), 299 gives 2 (refund notices), 599 gives 5
    // (salary payment reports).
    Inji.PrintKind = Tag / 100;
    Inji.NewLayout = NewLayout;
    // Without stored settings the kind's default paper is set, and SetPaper refreshes the printer
    // label itself.
    if (LoadPrintInfo()) {
        ShowPrinterName();
    } else {
        const auto [paper, orientation] = DefaultPaper(Inji.PrintKind);
        SetPaper(paper, orientation);
    }
    pnLType->setText(PaperText(Inji.PrintKind));
    // Read before the info label is filled, so its page and person counts match the current
    // checks.
    ReadSelection();
    pnPrnInfo->setText(PrnInfoText(Inji));
    btOk->setFocus();
}

void TfmInji::ReadSelection() {
    QStringList rows;
    std::vector<bool> checked;
    // Without a list the selection is empty and both counts become zero.
    if (ListBox != nullptr) {
        for (int row = 0; row < ListBox->count(); ++row) {
            rows << ListBox->item(row)->text();
            checked.push_back(ListBox->item(row)->checkState() == Qt::Checked);
        }
    }
    withholding::ReadSelection(Inji, rows, checked);
}

void TfmInji::ShowPrinterName() {
    ::ShowPrinterName(*pnPrinter, Printer);
}

void TfmInji::SetPaper(int paperSize, int orientation) {
    ::SetPaper(Printer, paperSize, orientation);
    ShowPrinterName();
}

bool TfmInji::LoadPrintInfo() {
    return ::LoadPrintInfo(Printer, IniFile(state_.IniPath), PrintInfoSection(Inji.PrintKind));
}

void TfmInji::SavePrintInfo() {
    IniFile ini(state_.IniPath);
    ::SavePrintInfo(Printer, ini, PrintInfoSection(Inji.PrintKind));
}

void TfmInji::DrawPage(TPageModel& model, int page) {
    const auto [slot1, slot2] = PageSlots(Inji, page);
    withholding::DrawPage(state_, state_.GensenOptions, Inji, model, slot1, slot2);
}

QString TfmInji::ErrorText(std::exception_ptr error) {
    try {
        // Rethrown only to sort by type: an IoError shows its own message, and any other failure
        // shows the generic range-check text.
        std::rethrow_exception(error);
    } catch (const IoError& e) {
        return e.Message();
    } catch (...) {
        return QStringLiteral("範囲チェックエラー");
    }
}

bool TfmInji::PrintReport() {
    // Read again because the list may have changed since the dialog was shown.
    ReadSelection();
    PrintJobRequest request;
    request.Title = QCoreApplication::applicationName();
    request.Adjust = GensenAdjust(state_.GensenOptions);
    request.PageCount = Inji.PageCount;
    request.DrawPage = [this](TPageModel& model, int page) { DrawPage(model, page); };
    IniFile ini(state_.IniPath);
    request.Settings = &ini;
    request.Section = PrintInfoSection(Inji.PrintKind);
    request.Parent = this;
    // The PDF goes into the data folder, named from the year label and the caption joined by an
    // underscore and passed through SafeFileNamePart.
    request.PdfFileName =
        state_.DataFolder + SafeFileNamePart(state_.YearLabel + u'_' + Caption) + QStringLiteral(".pdf");
    if (!PrintFromDialog(*this, Printer, request, &TfmInji::ErrorText)) {
        return false;
    }
    // Refund notices give event 0 and write no log line.
    if (const int event = PrintLogEvent(Inji.PrintKind); event != 0) {
        try {
            WriteSystemLog(state_.DataFolder, event);
        } catch (const IoError& e) {
            // The forms are printed; only the log line is missing, and the clerk is told.
            ShowMessage(MsgKind::Error, e.Message());
        }
    }
    return true;
}

void TfmInji::btOkClick() {
    if (PrintReport()) {
        done(mrOk);
    }
}

void TfmInji::btPrnSetupClick() {
    SetUpPrinter(Printer, *pnPrinter, this);
}

void TfmInji::btPreViewClick() {
    if (fmPreView == nullptr) {
        // Created once as a child of this dialog and kept, so later previews reuse the same
        // window.
        fmPreView = new TfmPreView(Printer, PreviewToolBar, this);
    }
    ReadSelection();
    PreviewReport report;
    report.PageCount = Inji.PageCount;
    report.Adjust = GensenAdjust(state_.GensenOptions);
    report.DrawPage = [this](TPageModel& model, int page) {
        // The selection is read on every paint, as the list may have changed under the preview.
        ReadSelection();
        DrawPage(model, page);
    };
    report.Print = [this] { return PrintReport(); };
    report.ErrorText = &TfmInji::ErrorText;
    const int result = fmPreView->ShowReport(report);
    // Printing from the preview closes this dialog as if printed from here; otherwise focus
    // returns to this dialog, or to its parent when it is hidden.
    if (result == mrOk) {
        done(mrOk);
    } else if (isVisible()) {
        activateWindow();
    } else if (parentWidget() != nullptr) {
        parentWidget()->activateWindow();
    }
}

} // namespace withholding
