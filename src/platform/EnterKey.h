#pragma once

#include <QKeyEvent>

// Enter without Ctrl or Alt: in the entry windows it moves to the next field instead of pressing
// the default button.
inline bool IsPlainEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Ctrl+Delete: in the entry windows it empties the field.
inline bool IsCtrlDelete(const QKeyEvent* event) {
    return event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier);
}

class QPushButton;

// Enter on the focused button presses it, as Space does. The button is never a dialog's default, so
// Enter in a field never presses a button the clerk has not gone to.
void EnterPressesWhenFocused(QPushButton& button);
