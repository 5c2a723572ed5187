// The keys of the entry windows and what entering a control enables.
#include "withholding/entry/EntryWindow.h"

#include "platform/EnterKey.h"
#include "platform/Messages.h"
#include "platform/NumEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace withholding {

void TEntryWindow::Entered(QWidget* now) {
    if (filling_) {
        return;
    }
    const QString name = now->objectName();
    if (name == QLatin1String("edUnder16") || name == QLatin1String("edHikyoju")) {
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(now);
    if (!edit) {
        sbCalculator->setEnabled(false);
        sbManual->setEnabled(false);
        return;
    }
    const bool hasSlot = OverrideSlot(name) > 0;
    sbManual->setEnabled(hasSlot);
    auto* num = qobject_cast<TNumEdit*>(edit);
    if (!num || num->Tag() == 0) {
        sbCalculator->setEnabled(false);
        return;
    }
    lastInputItem_ = edit;
    sbCalculator->setEnabled(edit->maxLength() != 2 && !(hasSlot && edit->isReadOnly()));
}

bool TEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (IsPlainEnter(key)) {
        if (qobject_cast<QPushButton*>(widget)) {
            return false;
        }
        const bool postal = widget->objectName() == QLatin1String("edYubinNo");
        focusNextChild();
        if (postal) {
            LookupPostalAddress();
        }
        return true;
    }
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_Delete) {
            if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->isReadOnly()) {
                edit->clear();
                return true;
            }
        }
        return false;
    }
    if (qobject_cast<QComboBox*>(widget)) {
        // A typed character other than a digit has no item to pick: it beeps.
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
            MessageBeep();
            return true;
        }
        return false;
    }
    if (key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return false;
}

} // namespace withholding
