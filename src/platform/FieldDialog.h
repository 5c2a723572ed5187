#pragma once

#include <QDialog>

// A dialog filled in field by field: an Enter that no field took moves the focus to the next field
// instead of pressing the default button.
class TFieldDialog : public QDialog {
    Q_OBJECT

public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
