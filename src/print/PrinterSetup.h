#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPrinter;
class QPushButton;

// The printers a clerk can choose from: the print system's queues, then the PDF file printer (an empty
// name), which is always offered.
QStringList PrinterChoices();

// The printer set-up dialog: it only chooses the printer, keeping the paper and orientation of the
// report, and prints nothing.
class TPrinterSetup : public QDialog {
    Q_OBJECT
public:
    TPrinterSetup(QPrinter& printer, QWidget* parent = nullptr);

    QComboBox* cbPrinter;
    QPushButton* btOk;
    QPushButton* btCancel;

    void accept() override;

private:
    QPrinter& printer_;
    QStringList names_;
};
