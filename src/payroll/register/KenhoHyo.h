#pragma once

#include "formats/TaxTables.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace payroll {

// The health-insurance grade picker of the employee editor: one line per grade of the grade table.
class TfmKenhoHyo : public QDialog {
    Q_OBJECT
public:
    // The table is read when the picker is first shown (the tables are loaded after the windows are made).
    explicit TfmKenhoHyo(const TKenhoGradeTable& table, QWidget* parent = nullptr);

    // The grade 1..80 (0 none): preset by the caller, the chosen one after OK.
    int SelToKyu = 0;
    // The window the picker is centred on.
    QWidget* BaseForm = nullptr;

    // mrOk or mrCancel.
    int ShowModal();

    QListWidget* ListBox;
    QLabel* lbSelToKyu;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillOnce();
    void ShowSelection();
    void btOkClick();

    const TKenhoGradeTable& table_;
    bool filled_ = false;
};

} // namespace payroll
