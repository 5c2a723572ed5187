#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

// How a dialog's OK and Cancel buttons read and what Enter does there: Enter presses OK, or Enter moves
// on to the next control and no button is the default (the entry windows).
struct TOkCancelLook {
    QString OkText = QStringLiteral("Ｏ Ｋ");
    QString CancelText = QStringLiteral("キャンセル");
    bool EnterPressesOk = true;
};

// The OK and Cancel buttons of a dialog at the right end of a row; a dialog puts its other buttons in
// front of them. Cancel rejects the dialog, as Esc does; what OK does is the dialog's.
struct TOkCancelRow {
    QHBoxLayout* Layout;
    QPushButton* Ok;
    QPushButton* Cancel;
};
TOkCancelRow MakeOkCancelRow(QDialog* dialog, const TOkCancelLook& look = {});
