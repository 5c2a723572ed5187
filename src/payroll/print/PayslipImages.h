#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "platform/SafeFileName.h"
#include "print/PrinterSettings.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;

namespace payroll {

class TfmFolder;

// Payslips as JPEG images, one file per selected employee: the upper half of the sheet (A5 landscape)
// drawn exactly as it prints, 840 × 592 pixels.

inline constexpr int kPayslipImageWidth = 840;
inline constexpr int kPayslipImageHeight = 592;

// The period in the file names: "夏期賞与", "冬期賞与", the third bonus's name, or "給与28-04".
QString PayslipImagePeriodText(const TPayrollState& state);

// The files of the selected slots in the folder: period text, then the employee's name in brackets and
// ".jpg". A name already used within the list gets "_" and the two-digit slot before ".jpg", so two
// employees of the same name never share a file.
QStringList PayslipImageFileNames(const TPayrollState& state, const QString& folder,
                                  const std::vector<int>& selected);

// The zoom that makes the printer's sheet as wide as the image: Round(840 / W / (screenDpi / dpiY) × 100).
int PayslipImageZoom(const PrinterMetrics& printer, int screenDpi);

// The image of one payslip on the page model of the image export.
QImage DrawPayslipImage(const TPayrollState& state, const TInjiState& inji, const PrinterMetrics& printer,
                        int screenDpi, int slot);

// The outcome of an export: how many files were written, and for a failure the file and the reason.
struct TPayslipImageResult {
    int Written = 0;
    QString FailedFile;
    QString Error; // empty when every file was written
};

// Writes the images of inji.SelectedSlots in list order into the folder; an existing file of the same
// name is replaced whole, never left half written. The images go in place together once all are
// written. Stops at the first file that cannot be drawn or written; the files before it still go in
// place.
TPayslipImageResult ExportPayslipImages(const TPayrollState& state, const TInjiState& inji,
                                        const PrinterMetrics& printer, int screenDpi, const QString& folder);

// The messages of the export: its success with the folder, or its failure with the file and the reason.
QString PayslipImagesSavedText(const QString& folder);
QString PayslipImageFailedText(const TPayslipImageResult& result);

// The report dialog's save button: the folder picker, then the printer set to A5 landscape and the
// images of inji.SelectedSlots written, then one message: where they are, or which file failed and why.
// Nothing is written when the picker is cancelled.
void SavePayslipImages(const TPayrollState& state, TInjiState& inji, QPrinter& printer, TfmFolder& folder,
                       int screenDpi);

} // namespace payroll
