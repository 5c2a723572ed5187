/*
 * Builds the printer, form-type and print-information rows into a caller's grid and keeps the
 * printer panel's text in step with the printer after its set-up dialog.
 */
#include "print/PrinterRows.h"

#include "platform/EnterKey.h"
#include "print/PrinterSettings.h"
#include "print/PrinterSetup.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace {

// A sunken panel at least 300 by 24 pixels for a value the dialog shows.
QLabel* Panel(QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumHeight(24);
    panel->setMinimumWidth(300);
    return panel;
}

} // namespace

TPrinterRows AddPrinterRows(QGridLayout& grid, QWidget* parent, const QString& formTypeCaption) {
    TPrinterRows rows;
    // Rows 0 to 2 put captions in column 0 and panels in column 1; only the printer row has a
    // button, in column 2.
    grid.addWidget(new QLabel(QStringLiteral("ﾌﾟﾘﾝﾀｰ"), parent), 0, 0);
    rows.Printer = Panel(parent);
    grid.addWidget(rows.Printer, 0, 1);
    rows.Setup = new QPushButton(QStringLiteral("ﾌﾟﾘﾝﾀ設定"), parent);
    EnterPressesWhenFocused(*rows.Setup);
    grid.addWidget(rows.Setup, 0, 2);
    grid.addWidget(new QLabel(formTypeCaption, parent), 1, 0);
    rows.FormType = Panel(parent);
    grid.addWidget(rows.FormType, 1, 1);
    grid.addWidget(new QLabel(QStringLiteral("印刷情報"), parent), 2, 0);
    rows.PrintInfo = Panel(parent);
    grid.addWidget(rows.PrintInfo, 2, 1);
    return rows;
}

void ShowPrinterName(QLabel& panel, const QPrinter& printer) {
    const QString name = DeviceName(printer);
    // The PDF file printer has no queue name; the clerk sees what it is.
    panel.setText(QStringLiteral(" ") + (name.isEmpty() ? QStringLiteral("PDFファイル") : name));
}

void SetUpPrinter(QPrinter& printer, QLabel& panel, QWidget* parent) {
    TPrinterSetup dialog(printer, parent);
    // The dialog's result is not checked: the panel is refreshed either way, from whatever printer
    // the dialog left set.
    dialog.exec();
    ShowPrinterName(panel, printer);
}
