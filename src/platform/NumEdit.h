#pragma once

#include "platform/EntrySelect.h"

#include <QLineEdit>
#include <functional>
#include <optional>

// The numeric edit field of both programs. Its format is its Tag (10 × width + decimals, see
// NumericText.h): typed characters are filtered by it, a typed digit may overwrite, and leaving the
// field normalises the text by the Tag and shows the value again right-aligned.
//
// Keys: Enter moves to the next field; Ctrl+Delete empties the field; Backspace and the editing keys
// pass; digits pass, "." in fields with decimals, ":" and "-" where the window allows them; any other
// character beeps and is dropped. The input method stays off.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    // Turns the normalised text into the text shown; may throw ConvertError or OverflowError, which
    // are shown as a message and leave the field empty.
    using Formatter = std::function<QString(const QString& normalized)>;

    // Program-wide settings (on by default): select the whole text 150 ms after a field is entered,
    // and let a typed character overwrite the one at the caret.
    static inline bool AutoSelect = true;
    static inline bool InputOverN = true;
    static constexpr int kAutoSelectDelayMs = TEntrySelect::kDelayMs;

    explicit TNumEdit(QWidget* parent = nullptr);
    TNumEdit(int tag, int maxLength, QWidget* parent = nullptr);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    // The Tag the text is checked with when the field is left, when it differs from the display Tag
    // (an amount shown 10 wide but limited to 7 digits); 0 means the Tag itself.
    int CheckTag() const { return checkTag_ != 0 ? checkTag_ : tag_; }
    void SetCheckTag(int tag) { checkTag_ = tag; }

    // "." is accepted by default exactly when the Tag has decimals; ":" and "-" only when set.
    void SetAcceptPoint(bool on) { acceptPoint_ = on; }
    void SetAcceptColon(bool on) { acceptColon_ = on; }
    void SetAcceptMinus(bool on) { acceptMinus_ = on; }
    bool Accepts(QChar c) const;

    // How the value is shown after leaving; without one, DefaultFormat.
    void SetFormatter(Formatter formatter) { formatter_ = std::move(formatter); }
    // Amounts (Tags 70, 90 and 100 and up) with thousands separators in Tag div 10; decimals fixed
    // ("%6.3f" for Tag 63); other whole numbers "%*d" in Tag div 10. An empty text shows 0.
    QString DefaultFormat(const QString& normalized) const;

    // Off: leaving changes nothing and the Tag only selects the filter (long digit strings).
    void SetNormalizeOnLeave(bool on) { normalizeOnLeave_ = on; }
    // Off: a read-only field is not selected when entered (a locked computed amount).
    void SetSelectWhenReadOnly(bool on) { selectReadOnly_ = on; }
    // Off: entering never selects, whatever AutoSelect says (a code kept as typed, which the window's own
    // selection of the field entered last never reaches).
    void SetSelectOnEnter(bool on) { selectOnEnter_ = on; }
    // Off: typing always inserts, whatever InputOverN says.
    void SetOverwrite(bool on) { overwrite_ = on; }

    // The limit for typing, in characters. A text the program shows may be longer (an amount with its
    // separators, which Qt would cut): ShowText widens the limit to it, and typing over it (fewer than
    // three characters left) brings the limit back. 0 means no limit of the field's own.
    void SetTypedMaxLength(int length);
    int TypedMaxLength() const { return typedMaxLength_; }
    void ShowText(const QString& text);

    // What leaving the field does: normalise by CheckTag and re-format (messages included).
    void Normalize();

    // For a window that gives the field the focus again after setting its text: the field takes typing
    // at once, its whole text selected when AutoSelect is on, else the caret at the start, where a typed
    // digit overwrites. Qt leaves the caret behind a text that was set, where a full field takes nothing.
    void SelectForTyping();

signals:
    // The field was left and its text normalised.
    void Left();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void Init();

    int tag_ = 0;
    int checkTag_ = 0;
    int typedMaxLength_ = 0;
    std::optional<bool> acceptPoint_;
    bool acceptColon_ = false;
    bool acceptMinus_ = false;
    bool normalizeOnLeave_ = true;
    bool overwrite_ = true;
    bool selectReadOnly_ = true;
    bool selectOnEnter_ = true;
    Formatter formatter_;
    TEntrySelect* entrySelect_ = nullptr;
    bool entered_ = false;
    bool leaving_ = false;
};
