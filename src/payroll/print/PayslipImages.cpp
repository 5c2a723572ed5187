/*
 * Exports payslips as JPEG images. File names come from the period text and each selected
 * employee's name. Each image is drawn by the same page drawing the printer uses, through a
 * painter surface onto a white QImage. The JPEGs are collected in one WholeFileBatch that is
 * committed after the drawing loop. SavePayslipImages drives the flow: folder picker, printer
 * paper, export, then a single message.
 */
#include "payroll/print/PayslipImages.h"

#include "payroll/files/Folder.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumberFormat.h"
#include "platform/WholeFile.h"
#include "print/JpegWriter.h"
#include "print/PainterSurface.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <cmath>

namespace payroll {

// When BonusPeriodName gives no name, the text is 給与 with the era year and the period as two
// digits each, e.g. era year 28 and period 4 give 給与28-04.
QString PayslipImagePeriodText(const TPayrollState& state) {
    const TSessionInfo& session = state.SessionInfo;
    return BonusPeriodName(state.OptionRecord, session.Period)
        .value_or(Format(u"給与%.2d-%.2d", {session.EraYear, session.Period}));
}

// Only the plain name is tested against earlier ones, so the first employee of a name keeps it.
// E.g. slots 3 and 7 both named 山田 give …[山田].jpg and …[山田]_07.jpg.
QStringList PayslipImageFileNames(const TPayrollState& state, const QString& folder,
                                  const std::vector<int>& selected) {
    const QString period = SafeFileNamePart(PayslipImagePeriodText(state));
    QStringList names;
    QSet<QString> used;
    for (int slot : selected) {
        const QString stem =
            period + u'[' + SafeFileNamePart(state.MemberTable[slot].Simei.ToUnicode()) + u']';
        QString name = stem + QStringLiteral(".jpg");
        if (used.contains(name)) {
            name = stem + Format(u"_%.2d.jpg", {slot});
        }
        used.insert(name);
        names << QDir(folder).filePath(name);
    }
    return names;
}

// The zoom is 840 / W × DpiY / screenDpi × 100, rounded to the nearest integer. E.g. a page 2480
// wide with DpiY 300 on a 96 dpi screen gives 0.3387 × 3.125 × 100 = 105.85, so 106.
int PayslipImageZoom(const PrinterMetrics& printer, int screenDpi) {
    const double zoom =
        double(kPayslipImageWidth) / printer.PhysicalPage.width() / (double(screenDpi) / printer.DpiY) * 100;
    return static_cast<int>(std::nearbyint(zoom));
}

QImage DrawPayslipImage(const TPayrollState& state, const TInjiState& inji, const PrinterMetrics& printer,
                        int screenDpi, int slot) {
    // RGB32 has no alpha, and the white fill is the paper behind the drawing.
    QImage image(kPayslipImageWidth, kPayslipImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface surface(painter);
    TPageModel model;
    model.Adjust = OptionAdjust(state);
    // The model is laid out as a screen view at that zoom, so the printer's sheet width lands on
    // the image's 840 pixels.
    SetUpForScreen(model, printer, screenDpi, PayslipImageZoom(printer, screenDpi), 1, 2);
    model.PrintCanvas = &surface;
    // The page is drawn for this one slot only; the painter draws straight into the image.
    DrawPage(state, inji, model, slot, 0);
    return image;
}

namespace {

// The file an export stopped at, and why.
void Stop(TPayslipImageResult& result, const QString& file, const QString& error) {
    result.FailedFile = file;
    result.Error = error;
}

} // namespace

TPayslipImageResult ExportPayslipImages(const TPayrollState& state, const TInjiState& inji,
                                        const PrinterMetrics& printer, int screenDpi, const QString& folder) {
    TPayslipImageResult result;
    // The names are built once, in SelectedSlots order, so names[i] is the file of
    // SelectedSlots[i].
    const QStringList names = PayslipImageFileNames(state, folder, inji.SelectedSlots);
    // All images wait for the disk once, at the end; one that cannot be drawn or written stops the
    // export there, and those before it still go in place.
    WholeFileBatch batch;
    // A name is used only for the slot at the same index, and the loop ends at the first caught
    // failure.
    for (std::size_t i = 0; i < inji.SelectedSlots.size(); ++i) {
        const QString& name = names[static_cast<qsizetype>(i)];
        try {
            WriteJpegFile(DrawPayslipImage(state, inji, printer, screenDpi, inji.SelectedSlots[i]), name,
                          batch);
        } catch (const FileWriteError& e) {
            Stop(result, name, e.Reason());
            break;
        } catch (const IoError& e) {
            // The year file of the year-to-date, or the encoder: its text says what failed.
            Stop(result, name, e.Message());
            break;
        } catch (const OverflowError&) {
            Stop(result, name, OverflowError::Message());
            break;
        }
    }
    // The commit runs after a stop too, so the files written before the failure still go in place.
    try {
        batch.Commit();
    } catch (const FileWriteError& e) {
        // An earlier file than the one the drawing stopped at: the export stopped there.
        Stop(result, e.FileName(), e.Reason());
    }
    // Written counts what the batch placed, so after a failure it still tells how many files
    // exist.
    result.Written = batch.Placed();
    return result;
}

QString PayslipImagesSavedText(const QString& folder) {
    return QStringLiteral("下記の場所に明細書をJPEG画像として保存しました。\n") + Format(u"【%s】", {folder});
}

QString PayslipImageFailedText(const TPayslipImageResult& result) {
    return QStringLiteral("明細書の画像を保存できません。\n%1\n%2").arg(result.FailedFile, result.Error);
}

// Shows the folder picker, sets the printer, runs the export and reports the outcome in one
// message.
void SavePayslipImages(const TPayrollState& state, TInjiState& inji, QPrinter& printer, TfmFolder& folder,
                       int screenDpi) {
    folder.setWindowTitle(QStringLiteral("明細書を画像として保存する場所を指定"));
    folder.btMkDir->setEnabled(true);
    // A cancelled picker returns before anything is set or written.
    if (folder.exec() != mrOk) {
        return;
    }
    // Events still pending, such as the repaint after the picker closes, are handled before the
    // export starts.
    QCoreApplication::processEvents();
    // The drawing reads inji, so the print kind is set to payslip before the export.
    inji.PrintKind = pkPayslip;
    // The paper is set before MetricsOf is read, because the zoom and the page model come from
    // those metrics.
    SetPaper(printer, 11, 2);
    const TPayslipImageResult result =
        ExportPayslipImages(state, inji, MetricsOf(printer), screenDpi, folder.SelectedFolder);
    // A non-empty Error is the only sign of failure; the success message is shown only without
    // one.
    if (!result.Error.isEmpty()) {
        ShowMessage(MsgKind::Error, PayslipImageFailedText(result));
        return;
    }
    ShowMessage(MsgKind::Information, PayslipImagesSavedText(folder.SelectedFolder));
}

} // namespace payroll
