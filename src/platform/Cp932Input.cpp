/*
 * Refuses, at each point where text can enter a field, any character that code page 932 cannot
 * hold, found by converting the text and seeing whether the conversion reported a loss. Line edits
 * get a validator attached by an application-wide event filter. The validator refuses a change
 * only when it raises the number of such characters above what the edit held before. The
 * multi-line memo checks typed keys, input-method commits and pasted or dropped data in its own
 * overrides, beeping and dropping the whole arrival.
 */
#include "platform/Cp932Input.h"

#include "platform/Cp932.h"
#include "platform/Messages.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace {

// How many characters of text code page 932 cannot hold.
int MissingCount(const QString& text) {
    // Fast path: one conversion of the whole text settles the usual case, and the
    // character-by-character count runs only when it fails.
    if (Cp932Holds(text)) {
        return 0;
    }
    int missing = 0;
    // toUcs4 yields code points, so a character stored as a surrogate pair, such as 𠮷, counts once
    // and is not tested as two halves.
    for (char32_t c : text.toUcs4()) {
        missing += Cp932Holds(QString::fromUcs4(&c, 1)) ? 0 : 1;
    }
    return missing;
}

class TextFieldGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // Polish arrives before the edit is first shown. An edit that already has a validator,
            // such as a numeric field, keeps its own. The new validator is parented to the edit
            // and goes with it.
            if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->validator() == nullptr) {
                edit->setValidator(new TCp932Validator(edit));
            }
        }
        // Never consumes the event, so polishing and every other event proceed as usual.
        return false;
    }
};

} // namespace

bool Cp932Holds(const QString& text) {
    bool ok = true;
    // The converted text is discarded; only the loss flag matters.
    Cp932String::FromUnicode(text, &ok);
    return ok;
}

TCp932Validator::TCp932Validator(QLineEdit* edit) : QValidator(edit), edit_(edit), before_(edit->text()) {
    // textChanged fires for the program's own setText as well as for typing, so before_ always
    // holds the text the edit last showed.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
}

// Example: before_ "資料𠮷" holds 1 missing character; typing "a" still gives 1 and is accepted,
// while pasting an emoji gives 2 and is refused.
QValidator::State TCp932Validator::validate(QString& input, int&) const {
    // A password's characters are not shown: its window names the fault when it is confirmed.
    if (!edit_->isModified() || edit_->echoMode() != QLineEdit::Normal ||
        MissingCount(input) <= MissingCount(before_)) {
        return Acceptable;
    }
    // Invalid makes the line edit discard the whole change, so its text stays as before_.
    MessageBeep();
    return Invalid;
}

void GuardTextFields(QCoreApplication& app) {
    // Installed on the application, the filter sees the events of every object. Parented to the
    // application, it lives as long as the application.
    app.installEventFilter(new TextFieldGuard(&app));
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (!Cp932Holds(event->text())) {
        MessageBeep();
        // Accepting without calling the base drops the key, and keeps it from travelling on to the
        // parent widget.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (!Cp932Holds(event->commitString())) {
        MessageBeep();
        // Only the commit is cleared; the base class still receives the event, so the rest of the
        // input method's update is still applied.
        event->setCommitString(QString());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    // Data without text, such as an image, goes to the base class unchecked.
    if (source->hasText() && !Cp932Holds(source->text())) {
        MessageBeep();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}
