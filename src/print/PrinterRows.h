#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QPrinter;
class QPushButton;
class QWidget;

// The first three rows of both programs' print dialogs: the printer with its set-up button, the form
// type and the print information. Each program names the form-type row in its own spelling.
struct TPrinterRows {
    QLabel* Printer = nullptr;
    QPushButton* Setup = nullptr;
    QLabel* FormType = nullptr;
    QLabel* PrintInfo = nullptr;
};
TPrinterRows AddPrinterRows(QGridLayout& grid, QWidget* parent, const QString& formTypeCaption);

// Shows the printer's queue name in its panel.
void ShowPrinterName(QLabel& panel, const QPrinter& printer);

// The printer set-up dialog; the panel shows the printer chosen there.
void SetUpPrinter(QPrinter& printer, QLabel& panel, QWidget* parent);
