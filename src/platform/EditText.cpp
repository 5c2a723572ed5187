/*
 * Keeps line edits within MaxLength counted in code page 932 bytes, and types over the character
 * at the caret. Qt reports lengths, selections and the caret in characters, so each is converted
 * to bytes before it is compared with the limit. Overwriting is done on the byte form by
 * OverwriteBytes, and the caret is then mapped back into a character position in the new text.
 */
#include "platform/EditText.h"

#include "platform/Cp932.h"
#include "platform/NumberFormat.h"
#include "platform/NumericText.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Qt's default limit, which stands for "no limit".
constexpr int kUnlimited = 32767;

// Characters of text before byte offset bytes.
int CharsBefore(const Cp932String& text, int bytes) {
    // Converting the byte prefix back to Unicode and counting it gives the character position.
    // Example: "あいb" is 5 bytes, and byte offset 4 gives "あい", so 2.
    return static_cast<int>(text.Mid(0, static_cast<std::size_t>(bytes)).ToUnicode().size());
}

} // namespace

int EditMaxLength(const QLineEdit& edit) {
    // Qt's default maxLength, or any larger value, reads as no limit (0).
    return edit.maxLength() >= kUnlimited ? 0 : edit.maxLength();
}

QString CutToMaxLength(const QLineEdit& edit) {
    const int max = EditMaxLength(edit);
    // Example: with MaxLength 3, "あい" (4 bytes) is cut to "あ", because the second character would
    // need bytes 3 and 4.
    return max == 0 ? edit.text() : LeftBytes(edit.text(), max);
}

void TrimEditToMaxLength(QLineEdit& edit) {
    const QString cut = CutToMaxLength(edit);
    if (cut != edit.text()) {
        edit.setText(cut);
        edit.setCursorPosition(static_cast<int>(cut.size()));
    }
}

bool OverwriteInputChar(QWidget* control, const QString& key) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    // A combo box is tested first, so for it only editability matters and the selection test below
    // is skipped.
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (!combo->isEditable()) {
            return false;
        }
        edit = combo->lineEdit();
    } else if (edit) {
        // With no MaxLength the limit is 0, and any selection, even an empty one (0 >= 0), turns
        // overwriting off.
        const int selected = static_cast<int>(Cp932Length(edit->selectedText()));
        if (selected >= EditMaxLength(*edit)) {
            return false;
        }
    }
    if (!edit || edit->isReadOnly() || key.isEmpty()) {
        return false;
    }
    const QString text = edit->text();
    // With a selection, overwriting starts at its first character.
    const int caretChars = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    Cp932String bytes = Cp932String::FromUnicode(text);
    // Caret moved from characters to bytes: caret 2 in "あいb" becomes byte 4.
    int caret = static_cast<int>(Cp932Length(text.left(caretChars)));
    // A false result from OverwriteBytes leaves the edit untouched, so the caller handles the key
    // as usual.
    if (!OverwriteBytes(bytes, caret, Cp932String::FromUnicode(key))) {
        return false;
    }
    edit->setText(bytes.ToUnicode());
    edit->setCursorPosition(CharsBefore(bytes, caret));
    return true;
}
