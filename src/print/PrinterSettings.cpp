/*
 * Converts between a QPrinter and a stored INI section, and sets page-model scales from the
 * printer's resolution and page layout. SavePrintInfo writes the device name and six 16-bit
 * numbers, which LoadPrintInfo reads back in the same key order. An empty device name stands for
 * the PDF file printer, which UsePrinter also falls back to when no queue of the name exists.
 */
#include "print/PrinterSettings.h"

#include "platform/IniFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr int kPdfFileDpi = 600;

// The device-mode numbers of the paper bins, as stored by every earlier version.
struct SourceNumber {
    QPrinter::PaperSource Source;
    int Number;
};
// Numbers missing from this table match no bin, so NumberToSource rejects them.
constexpr std::array<SourceNumber, 13> kSourceNumbers{{
    {QPrinter::OnlyOne, 1},
    {QPrinter::Lower, 2},
    {QPrinter::Middle, 3},
    {QPrinter::Manual, 4},
    {QPrinter::Envelope, 5},
    {QPrinter::EnvelopeManual, 6},
    {QPrinter::Auto, 7},
    {QPrinter::Tractor, 8},
    {QPrinter::SmallFormat, 9},
    {QPrinter::LargeFormat, 10},
    {QPrinter::LargeCapacity, 11},
    {QPrinter::Cassette, 14},
    {QPrinter::FormSource, 15},
}};

int SourceToNumber(QPrinter::PaperSource source) {
    for (const SourceNumber& s : kSourceNumbers) {
        if (s.Source == source) {
            return s.Number;
        }
    }
    // A bin not in the table is stored as 7, the number of Auto.
    return 7;
}

std::optional<QPrinter::PaperSource> NumberToSource(int number) {
    for (const SourceNumber& s : kSourceNumbers) {
        if (s.Number == number) {
            return s.Source;
        }
    }
    return std::nullopt;
}

// A stored device-mode field: a decimal number that fits 16 bits, nothing else.
std::optional<int> Parse16(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // The space and plus-sign checks reject text toInt might still accept: "-12" passes, while "
    // 5", "+5", "5x" and "40000" do not.
    if (!ok || value < -32768 || value > 32767 || text.trimmed() != text || text.startsWith('+')) {
        return std::nullopt;
    }
    return value;
}

const char* const kNumberKeys[] = {"PaperSize",   "PaperWidth",    "PaperLength",
                                   "Orientation", "DefaultSource", "PrintQuality"};

void UsePdfFilePrinter(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kPdfFileDpi);
    printer.setFullPage(false);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}

} // namespace

PrinterMetrics MetricsOf(const QPrinter& printer) {
    PrinterMetrics m;
    m.DpiX = printer.resolution();
    m.DpiY = printer.resolution();
    const QPageLayout layout = printer.pageLayout();
    // The paint rectangle is the printable area inside the sheet, so its corner is the offset from
    // the sheet's edge; one resolution serves both axes.
    const QRect paint = layout.paintRectPixels(m.DpiX);
    m.PhysicalOffset = paint.topLeft();
    m.PhysicalPage = layout.fullRectPixels(m.DpiX).size();
    m.PrintablePage = paint.size();
    return m;
}

void SetUpForPrinter(TPageModel& model, const PrinterMetrics& printer) {
    // Dots per millimetre are dpi / 25.4: 600 dpi gives about 23.62.
    model.DotsPerMm = {static_cast<float>(printer.DpiX / 25.4), static_cast<float>(printer.DpiY / 25.4)};
    model.PrinterOffset = {OffsetInMm(printer.PhysicalOffset.x(), printer.DpiX),
                           OffsetInMm(printer.PhysicalOffset.y(), printer.DpiY)};
    model.ThinPen = PrinterThinPen(printer.DpiX);
    model.ThickPen = PrinterThickPen(printer.DpiX);
    // The printable area's lower edge from the sheet's top in millimetres: offset 100 plus height
    // 6800 at 600 dpi gives 6900 × 25.4 / 600 = 292.1.
    model.PrintableBottom = static_cast<float>((printer.PhysicalOffset.y() + printer.PrintablePage.height()) *
                                               25.4 / printer.DpiY);
}

void SetUpForScreen(TPageModel& model, const PrinterMetrics& printer, int screenDpi, int zoom, int thinPen,
                    int thickPen) {
    SetUpForPrinter(model, printer);
    // Both axes get one screen scale from the screen dpi and zoom, and the pens come from the
    // options; the offsets and printable bottom keep the printer's millimetres.
    const float dots = static_cast<float>(MulDiv(screenDpi, zoom, 100) / 25.4);
    model.DotsPerMm = {dots, dots};
    model.ThinPen = thinPen;
    model.ThickPen = thickPen;
}

QString DeviceName(const QPrinter& printer) {
    // Empty for the PDF file printer; SavePrintInfo stores this, and LoadPrintInfo reads it back
    // as that printer.
    return IsPdfFilePrinter(printer) ? QString() : printer.printerName();
}

bool IsPdfFilePrinter(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

void UsePrinter(QPrinter& printer, const QString& deviceName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    // An empty name, or a queue the system does not list, gives the PDF file printer.
    if (deviceName.isEmpty() || info.isNull()) {
        UsePdfFilePrinter(printer);
    } else {
        // A queue starts from the auto bin, its default page size and portrait, so nothing of an
        // earlier printer carries over.
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(deviceName);
        printer.setFullPage(false);
        printer.setPaperSource(QPrinter::Auto);
        printer.setPageSize(info.defaultPageSize());
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    // The print system otherwise receives a monochrome job.
    printer.setColorMode(QPrinter::Color);
}

void UseDefaultPrinter(QPrinter& printer) {
    QString name = QPrinterInfo::defaultPrinterName();
    // With no default queue the first listed one is used; with none at all UsePrinter gets an
    // empty name and picks the PDF file printer.
    if (name.isEmpty()) {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (!names.isEmpty()) {
            name = names.first();
        }
    }
    UsePrinter(printer, name);
}

void SetPaper(QPrinter& printer, int paperSize, int orientation) {
    // Resets the printer to UsePrinter's defaults first; only a valid size then replaces the
    // queue's default.
    UsePrinter(printer, DeviceName(printer));
    const QPageSize size(QPageSize::id(paperSize));
    if (size.isValid()) {
        printer.setPageSize(size);
    }
    SetOrientation(printer, orientation);
}

void SetOrientation(QPrinter& printer, int orientation) {
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool LoadPrintInfo(QPrinter& printer, const IniFile& settings, const QString& section) {
    const QString name = settings.ReadString(section, QStringLiteral("DeviceName"), QString());
    int numbers[std::size(kNumberKeys)];
    for (std::size_t i = 0; i < std::size(kNumberKeys); ++i) {
        const std::optional<int> n =
            Parse16(settings.ReadString(section, QString::fromLatin1(kNumberKeys[i]), QStringLiteral("0")));
        if (!n) {
            return false;
        }
        numbers[i] = *n;
    }
    // An empty name stored by a job is the PDF file printer, chosen on purpose and kept even when a
    // queue exists; no stored set at all leaves the printer as it is.
    const bool pdfFile = name.isEmpty() && settings.ValueExists(section, QStringLiteral("DeviceName"));
    // A named queue that is not installed, or a section with no DeviceName key, leaves the printer
    // untouched and returns false.
    if (!pdfFile && (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name))) {
        return false;
    }
    // Bound in kNumberKeys order, the same order SavePrintInfo writes.
    const auto [paperSize, paperWidth, paperLength, orientation, source, quality] = numbers;

    UsePrinter(printer, name);
    const QPageSize byNumber(QPageSize::id(paperSize));
    // A known standard size wins; otherwise width and length are tenths of a millimetre, 2100 and
    // 2970 giving 210 by 297 mm, and if either is not positive the default size stays.
    if (byNumber.isValid() && byNumber.id() != QPageSize::Custom) {
        printer.setPageSize(byNumber);
    } else if (paperWidth > 0 && paperLength > 0) {
        printer.setPageSize(QPageSize(QSizeF(paperWidth / 10.0, paperLength / 10.0), QPageSize::Millimeter));
    }
    SetOrientation(printer, orientation);
    if (const auto bin = NumberToSource(source)) {
        printer.setPaperSource(*bin);
    }
    // Applied only if the printer lists that resolution; otherwise it keeps its own.
    if (quality > 0 && printer.supportedResolutions().contains(quality)) {
        printer.setResolution(quality);
    }
    return true;
}

void SavePrintInfo(const QPrinter& printer, IniFile& settings, const QString& section) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // Each value matches the key at the same index of kNumberKeys; sizes go in rounded tenths of a
    // millimetre.
    const int values[] = {
        layout.pageSize().windowsId(),
        static_cast<int>(std::lround(mm.width() * 10)),
        static_cast<int>(std::lround(mm.height() * 10)),
        layout.orientation() == QPageLayout::Landscape ? 2 : 1,
        SourceToNumber(printer.paperSource()),
        printer.resolution(),
    };
    settings.BeginUpdate();
    settings.WriteString(section, QStringLiteral("DeviceName"), DeviceName(printer));
    for (std::size_t i = 0; i < std::size(kNumberKeys); ++i) {
        settings.WriteString(section, QString::fromLatin1(kNumberKeys[i]), QString::number(values[i]));
    }
    settings.EndUpdate();
}
