#include "print/PrintJob.h"

#include "platform/Messages.h"
#include "platform/WholeFile.h"
#include "print/PainterSurface.h"
#include "print/PrinterSettings.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>

namespace {

// The PDF file printer stands for a printer on a machine without one: it asks where the file goes.
bool ChooseOutputFile(QPrinter& printer, QWidget* parent, const QString& offered) {
    if (!IsPdfFilePrinter(printer)) {
        return true;
    }
    const QString fileName = GetSaveFileName(parent, QStringLiteral("PDFファイルの出力先を指定"), offered,
                                             QStringLiteral("PDFﾌｧｲﾙ (*.pdf)"), QStringLiteral("pdf"));
    if (fileName.isEmpty()) {
        return false;
    }
    printer.setOutputFileName(fileName);
    return true;
}

// Begins the document, draws the pages with a new page between two pages, ends the document.
PrintJobResult PrintPages(QPagedPaintDevice& device, TPageModel& model, const PrintJobRequest& request) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return PrintJobResult::CannotBegin;
    }
    PainterSurface surface(painter);
    model.PrintCanvas = &surface;
    for (int page = 1; page <= request.PageCount; ++page) {
        if (page > 1 && !device.newPage()) {
            painter.end();
            return PrintJobResult::CannotStartPage;
        }
        model.PrintOrigin = {};
        surface.SetPenColor(Qt::black);
        surface.SetTextColor(Qt::black);
        request.DrawPage(model, page);
    }
    if (!painter.end()) {
        return PrintJobResult::CannotEnd;
    }
    return PrintJobResult::Printed;
}

// A whole PDF ends with its trailer: the offset of its cross-reference table, which lies inside the
// file, and the end-of-file mark. A file cut short ends anywhere else.
bool EndsAsPdf(const WholeFileDevice& file) {
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QByteArray tail = file.Tail(64);
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(tail));
    if (!match.hasMatch()) {
        return false;
    }
    bool ok = false;
    const qint64 xref = match.captured(1).toLongLong(&ok);
    return ok && xref > 0 && xref < file.Written();
}

} // namespace

PrintJobResult RunPrintJob(QPrinter& printer, const PrintJobRequest& request) {
    if (!ChooseOutputFile(printer, request.Parent, request.PdfFileName)) {
        return PrintJobResult::Cancelled;
    }
    if (request.Settings != nullptr) {
        SavePrintInfo(printer, *request.Settings, request.Section);
    }
    TPageModel model;
    SetUpForPrinter(model, MetricsOf(printer));
    model.Adjust = request.Adjust;
    printer.setDocName(request.Title);
    if (!IsPdfFilePrinter(printer)) {
        return PrintPages(printer, model, request);
    }

    // The file is written whole like every file of ours: the engine writes into a temporary file whose
    // every write is checked, and only a file that ends as a PDF replaces the earlier one.
    WholeFileDevice file(printer.outputFileName());
    QPdfWriter writer(&file);
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(request.Title);
    writer.setCreator(printer.creator());
    const PrintJobResult result = PrintPages(writer, model, request);
    if (result != PrintJobResult::Printed) {
        return result;
    }
    file.Commit([&file] { return EndsAsPdf(file); });
    return PrintJobResult::Printed;
}

QString PrintJobErrorText(PrintJobResult result) {
    switch (result) {
    case PrintJobResult::CannotBegin:
        return QStringLiteral("印刷を開始できません。");
    case PrintJobResult::CannotStartPage:
        return QStringLiteral("次のページを開始できません。");
    case PrintJobResult::CannotEnd:
        return QStringLiteral("印刷を終了できません。");
    case PrintJobResult::Printed:
    case PrintJobResult::Cancelled:
        break;
    }
    return {};
}

bool PrintFromDialog(QWidget& dialog, QPrinter& printer, const PrintJobRequest& request,
                     QString (*errorText)(std::exception_ptr), const std::function<void()>& prepare) {
    dialog.setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    QString error;
    PrintJobResult result = PrintJobResult::Cancelled;
    try {
        if (prepare) {
            prepare();
        }
        result = RunPrintJob(printer, request);
        error = PrintJobErrorText(result);
    } catch (...) {
        error = errorText(std::current_exception());
    }
    QApplication::restoreOverrideCursor();
    dialog.setEnabled(true);
    if (!error.isEmpty()) {
        ShowMessage(MsgKind::Error, error);
    }
    return result == PrintJobResult::Printed && error.isEmpty();
}
