/*
 * Builds the printer choice dialog. PrinterChoices lists the system's queue names with the empty
 * name of the PDF file printer last, and the dialog shows them in one combo box in that same
 * order. accept swaps the printer only when the choice differs from the current one, and carries
 * the page size and orientation over to the new printer.
 */
#include "print/PrinterSetup.h"

#include "print/PrinterSettings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown in place of the empty name, so the PDF file printer has a readable entry in the list.
const QString kPdfFilePrinter = QStringLiteral("PDFファイル");

} // namespace

QStringList PrinterChoices() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Any empty name from the system is removed before one is appended, so the empty name appears
    // exactly once, at the end, and stands only for the PDF file printer.
    names.removeAll(QString());
    names.append(QString());
    return names;
}

TPrinterSetup::TPrinterSetup(QPrinter& printer, QWidget* parent)
    : QDialog(parent), printer_(printer), names_(PrinterChoices()) {
    setWindowTitle(QStringLiteral("プリンタの設定"));
    cbPrinter = new QComboBox(this);
    for (const QString& name : names_) {
        cbPrinter->addItem(name.isEmpty() ? kPdfFilePrinter : name);
    }
    // Combo indices match names_ one to one; a device name not in the list gives -1 and falls back
    // to the first entry.
    const qsizetype current = names_.indexOf(DeviceName(printer));
    cbPrinter->setCurrentIndex(current >= 0 ? static_cast<int>(current) : 0);

    auto* buttons = new QDialogButtonBox(this);
    btOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btCancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    btOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPrinterSetup::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPrinterSetup::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("プリンタ名"), cbPrinter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPrinterSetup::accept() {
    const int index = cbPrinter->currentIndex();
    // An index outside names_ (-1 when the box is empty) is taken as the PDF file printer.
    const QString chosen = index >= 0 && index < names_.size() ? names_[index] : QString();
    // The second test catches a name match whose PDF state disagrees, e.g. an empty choice while
    // the current printer is not the PDF file printer.
    if (chosen != DeviceName(printer_) || IsPdfFilePrinter(printer_) != chosen.isEmpty()) {
        // The report's paper and orientation go over to the printer chosen.
        const QPageLayout layout = printer_.pageLayout();
        // UsePrinter resets to the new printer's own defaults, so the layout is read before this
        // call and put back after it.
        UsePrinter(printer_, chosen);
        printer_.setPageSize(layout.pageSize());
        printer_.setPageOrientation(layout.orientation());
    }
    QDialog::accept();
}
