#pragma once

#include "print/PageModel.h"

#include <QString>
#include <exception>
#include <functional>

class IniFile;
class QPrinter;
class QWidget;

// One print job of a whole report, the same for both programs: store the printer settings, set up the
// page model from the printer, begin the document, draw the pages with a new page between two pages,
// end the document. Every step that can fail is checked; a failure ends the job at once and is
// returned, never reported as printed. The PDF file printer's file is written whole: on any failure
// (FileWriteError, naming the file and the system's reason) the earlier file of that name stays as it
// was.

enum class PrintJobResult {
    Printed,
    Cancelled,       // the file name of the PDF file printer was not given
    CannotBegin,     // no printer, or the output cannot be opened
    CannotStartPage, // the printer refused a new page
    CannotEnd,       // the document could not be finished
};

struct PrintJobRequest {
    QString Title; // the job's name in the queue: the application title
    PageAdjust Adjust;
    int PageCount = 0;
    // Draws page 1..PageCount on the model's canvas; may throw, which ends the job and reaches the caller.
    std::function<void(TPageModel&, int page)> DrawPage;
    // Where the printer settings are stored before the job (none when Settings is null).
    IniFile* Settings = nullptr;
    QString Section;
    QWidget* Parent = nullptr; // of the file dialog of the PDF file printer
    QString PdfFileName;       // the file that dialog offers: folder and name
};

PrintJobResult RunPrintJob(QPrinter& printer, const PrintJobRequest& request);

// The message shown for a failed job; empty for Printed and Cancelled.
QString PrintJobErrorText(PrintJobResult result);

// Runs the job from a print dialog. The dialog stays on screen, disabled, while the job runs: hiding it
// would end it, and a job that fails must leave it open. prepare, when given, runs first; it and the
// drawing may throw, and errorText words what they threw. A failure reaches the clerk as a message. True when
// the pages were printed.
bool PrintFromDialog(QWidget& dialog, QPrinter& printer, const PrintJobRequest& request,
                     QString (*errorText)(std::exception_ptr), const std::function<void()>& prepare = {});
