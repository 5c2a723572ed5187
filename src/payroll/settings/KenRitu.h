#pragma once

#include "payroll/settings/KenRituLogic.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

namespace payroll {

// The prefecture rate picker: lists "健康保険料率.dat" of the program folder and hands back half the
// chosen rate, the employee's share. exec() returns mrOk with SelRitu set, or mrCancel.
class TfmKenRitu : public QDialog {
    Q_OBJECT

public:
    explicit TfmKenRitu(const QString& programFolder, QWidget* parent = nullptr);

    double SelRitu = 0; // percent

    QListWidget* lbRitu;
    QPushButton* btOk;
    QPushButton* btCancel;

protected:
    void reject() override; // Esc and the close box answer キャンセル

private:
    void Choose();

    std::vector<TKenRituEntry> entries_;
};

} // namespace payroll
