/*
 * Makes Enter press the focused push button through an event filter on that button. It also strips
 * the button's default roles, so an Enter typed in a field never reaches it.
 */
#include "platform/EnterKey.h"

#include <QPushButton>

namespace {

class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QPushButton*>(watched);
        // Anything other than a plain Enter keypress passes on untouched.
        if (button == nullptr || event->type() != QEvent::KeyPress ||
            !IsPlainEnter(static_cast<QKeyEvent*>(event))) {
            return false;
        }
        if (button->isEnabled()) {
            button->click();
        }
        // Consumed even when the button is disabled, so the Enter never travels on to the dialog.
        return true;
    }
};

} // namespace

void EnterPressesWhenFocused(QPushButton& button) {
    button.setAutoDefault(false);
    button.setDefault(false);
    button.installEventFilter(new EnterPresses(&button));
}
