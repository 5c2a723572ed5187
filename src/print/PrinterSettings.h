#pragma once

#include "print/PageModel.h"

#include <QPoint>
#include <QSize>
#include <QString>

class IniFile;
class QPrinter;

// The current printer and its stored settings. Printers are the queues of the print system; with no
// queue (a bare machine) the printer is a PDF file printer of 600 dpi without margins, whose device
// name is empty and which asks for the file name when a job starts.

// What the page model needs from a printer, in its device pixels.
struct PrinterMetrics {
    int DpiX = 0;
    int DpiY = 0;
    QPoint PhysicalOffset; // the printable area's corner on the sheet
    QSize PhysicalPage;    // the whole sheet
    QSize PrintablePage;   // the printable area
};
PrinterMetrics MetricsOf(const QPrinter& printer);

// The page model of a print job on this printer: its resolution, its offset in whole millimetres and
// its pens.
void SetUpForPrinter(TPageModel& model, const PrinterMetrics& printer);
// The page model of a screen drawing at zoom percent: the printer's offset, the screen's dots per
// millimetre MulDiv(screenDpi, zoom, 100) / 25.4, and the given pens.
void SetUpForScreen(TPageModel& model, const PrinterMetrics& printer, int screenDpi, int zoom, int thinPen,
                    int thickPen);

// The queue name of the printer, empty for the PDF file printer.
QString DeviceName(const QPrinter& printer);
bool IsPdfFilePrinter(const QPrinter& printer);
// Makes the named queue the current printer with its own default settings (earlier changes dropped);
// an empty name selects the PDF file printer. Colour is always on.
void UsePrinter(QPrinter& printer, const QString& deviceName);
// The system's default queue, or the first one, or the PDF file printer when there is none.
void UseDefaultPrinter(QPrinter& printer);

// Fresh settings of the current printer with a paper by its Windows number (9 A4, 11 A5, 13 JIS B5)
// and an orientation (1 portrait, 2 landscape).
void SetPaper(QPrinter& printer, int paperSize, int orientation);
void SetOrientation(QPrinter& printer, int orientation);

// The stored set of a section ("PrintInfo", or one per print kind): when its device name is one of the
// installed queues, or stored empty (the PDF file printer), that printer becomes the current one with
// the stored paper, orientation, source and quality, and the result is true. No stored name, an
// unknown one, or a stored number that is not a 16-bit decimal number (a damaged file), changes
// nothing and gives false.
bool LoadPrintInfo(QPrinter& printer, const IniFile& settings, const QString& section);
// Writes the current printer's name and settings into the section; throws IoError when the file
// cannot be written.
void SavePrintInfo(const QPrinter& printer, IniFile& settings, const QString& section);
