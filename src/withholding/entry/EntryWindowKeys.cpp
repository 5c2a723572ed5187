// The keys of the entry windows and what entering a control enables.
#include "withholding/entry/EntryWindow.h"

#include "platform/EnterKey.h"
#include "platform/Messages.h"
#include "platform/NumEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace withholding {

void TEntryWindow::Entered(QWidget* now) {
    if (filling_) {
        return;
    }
    const QString name = now->objectName();
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [&name](const TEntryField& f) { return f.Name == name; });
    if (field != fields_.end() && field->Kind == FieldKind::DatePart) {
        // A part shown as two blanks is empty: the first digit typed goes in wherever the caret is.
        if (auto* part = qobject_cast<QLineEdit*>(now); part->text().trimmed().isEmpty()) {
            part->clear();
        }
    }
    // The counts that show their 0 are no input the buttons act on.
    if (field != fields_.end() && field->Kind == FieldKind::CountShowZero) {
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
    // On a button too: a clerk walking the window with Enter reaches every control after it.
    if (IsPlainEnter(key)) {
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
    // The arrows move the focus in a list as in every other control, so that walking the window never
    // changes a value; Alt+Down still opens the list.
    if (!(key->modifiers() & Qt::AltModifier) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        if (key->key() == Qt::Key_Down) {
            focusNextChild();
        } else {
            focusPreviousChild();
        }
        return true;
    }
    if (qobject_cast<QComboBox*>(widget)) {
        // A typed character other than a digit has no item to pick: it beeps.
        const QString typed = key->text();
        if (typed.size() == 1 && typed[0].isPrint() && !typed[0].isDigit()) {
            MessageBeep();
            return true;
        }
    }
    return false;
}

} // namespace withholding
