// The yardstick of the start-up measurement: a Qt program that shows one small dialog and nothing
// else, with the same application set-up the payroll program makes before its first window.
#include "platform/AppSetup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication(app, QStringLiteral("BareDialog"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("給与対象月/賞与時期の選択 (bare)"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("対象年の選択"), &dialog));
    return dialog.exec();
}
