/*
 * Implements the numeric field. Key handling filters typed characters through Accepts and may
 * overwrite the character at the caret, while focus changes track whether the field was really
 * entered or left. Entering starts the delayed select-all of TEntrySelect. A real leave runs
 * Normalize, which formats the text through the formatter or DefaultFormat, shows it with ShowText
 * and then emits Left. The entered_ and leaving_ flags keep window switches, popups and messages
 * raised during Normalize from counting as a new entry or leave.
 */
#include "platform/NumEdit.h"

#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/EditText.h"
#include "platform/EnterKey.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"
#include "platform/NumericInput.h"
#include "platform/NumericText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    Init();
}

TNumEdit::TNumEdit(int tag, int maxLength, QWidget* parent) : QLineEdit(parent), tag_(tag) {
    Init();
    SetTypedMaxLength(maxLength);
}

void TNumEdit::Init() {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    entrySelect_ = new TEntrySelect(
        [this] {
            // A read-only field is selected only when selectReadOnly_ allows it, which is the same
            // rule SelectForTyping applies.
            if (selectReadOnly_ || !isReadOnly()) {
                setSelection(0, static_cast<int>(text().size()));
            }
        },
        this);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& typed) {
        // Undoes ShowText's widening once the user types over the shown text. With a typed limit
        // of 7 and a shown "1,234,567" (limit 9), selecting all and typing "5" leaves one
        // character, so the limit returns to 7.
        if (typedMaxLength_ > 0 && maxLength() > typedMaxLength_ && typed.size() < 3) {
            setMaxLength(typedMaxLength_);
        }
    });
}

void TNumEdit::SetTypedMaxLength(int length) {
    typedMaxLength_ = length;
    if (length > 0) {
        setMaxLength(length);
    }
}

void TNumEdit::ShowText(const QString& text) {
    if (typedMaxLength_ > 0) {
        setMaxLength(std::max(typedMaxLength_, static_cast<int>(text.size())));
    }
    setText(text);
}

bool TNumEdit::Accepts(QChar c) const {
    if (c >= u'0' && c <= u'9') {
        return true;
    }
    if (c == u'.') {
        // An explicit setting wins; otherwise the Tag's decimals decide.
        return acceptPoint_.value_or(DecimalsOfTag(tag_) > 0);
    }
    if (c == u':') {
        return acceptColon_;
    }
    if (c == u'-') {
        return acceptMinus_;
    }
    return false;
}

QString TNumEdit::DefaultFormat(const QString& normalized) const {
    const int decimals = DecimalsOfTag(tag_);
    const int width = WidthOfTag(tag_);
    if (decimals > 0) {
        return FormatFixed(ScanDecimal(normalized), decimals, width);
    }
    // Decimals are checked first, so a Tag with decimals is formatted as fixed even when it is 100
    // or above.
    if (tag_ == 70 || tag_ == 90 || tag_ >= 100) {
        return FormatAmount(width, StrToAmount(normalized));
    }
    return Format(QStringLiteral("%*d"), {width, ParseInteger(normalized)});
}

void TNumEdit::Normalize() {
    if (!normalizeOnLeave_) {
        return;
    }
    const QString normalized = NormalizeNumericInput(text(), CheckTag());
    QString shown;
    try {
        // On either exception shown stays empty, so the field is cleared after the message.
        shown = formatter_ ? formatter_(normalized) : DefaultFormat(normalized);
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message(), mbOK);
    } catch (const OverflowError&) {
        ShowMessage(MsgKind::Error, OverflowError::Message(), mbOK);
    }
    // ShowText rather than setText, so a formatted amount longer than the typed limit is not cut.
    ShowText(shown);
}

void TNumEdit::SelectForTyping() {
    if (AutoSelect) {
        if (selectReadOnly_ || !isReadOnly()) {
            selectAll();
        }
    } else {
        setCursorPosition(0);
    }
}

bool TNumEdit::event(QEvent* e) {
    const bool result = QLineEdit::event(e);
    // Making the field editable again switches the input method back on.
    if (e->type() == QEvent::ReadOnlyChange) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    return result;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    entrySelect_->BeforeKey();
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Taken even on a read-only field, where it changes nothing.
    if (IsCtrlDelete(e)) {
        if (!isReadOnly()) {
            clear();
        }
        e->accept();
        return;
    }
    if (IsPlainEnter(e)) {
        focusNextChild();
        e->accept();
        return;
    }
    const QString typed = e->text();
    // Only single printable characters without Ctrl, Alt or Meta are filtered; shortcuts and
    // editing keys go to QLineEdit unchanged.
    const bool character = typed.size() == 1 && typed[0].isPrint() &&
                           !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (character && !isReadOnly()) {
        if (!Accepts(typed[0])) {
            MessageBeep();
            e->accept();
            return;
        }
        // Overwriting needs both the program-wide switch and the field's own; when
        // OverwriteInputChar declines, the key is inserted normally.
        if (InputOverN && overwrite_ && OverwriteInputChar(this, typed)) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QLineEdit::focusInEvent(e);
    // Coming back from another window or a menu is not entering the field again.
    if (entered_) {
        return;
    }
    entered_ = true;
    if (AutoSelect && selectOnEnter_) {
        entrySelect_->Start();
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Losing focus to another window or a popup is not leaving; entered_ stays set, so the return
    // is not an entry either.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason || !entered_) {
        return;
    }
    entered_ = false;
    entrySelect_->Stop();
    // A message shown while normalising takes the focus away again.
    if (leaving_) {
        return;
    }
    // Sets leaving_ for the rest of this call and clears it on every exit from this scope, an
    // exception included.
    struct Leaving {
        bool& flag;
        explicit Leaving(bool& f) : flag(f) { flag = true; }
        ~Leaving() { flag = false; }
    } leaving(leaving_);
    Normalize();
    // Emitted even when normalising is switched off, so listeners hear of every real leave.
    emit Left();
}

void TNumEdit::hideEvent(QHideEvent* e) {
    QLineEdit::hideEvent(e);
    // A hidden field counts as left, so showing and focusing it again selects anew; no normalising
    // happens here.
    entered_ = false;
    entrySelect_->Stop();
}
