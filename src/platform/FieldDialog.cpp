/*
 * Turns a plain Enter that reached the dialog into a move to the next field; every other key goes
 * to QDialog.
 */
#include "platform/FieldDialog.h"

#include "platform/EnterKey.h"

void TFieldDialog::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEnter(event)) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
