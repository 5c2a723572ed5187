#pragma once

#include <QPlainTextEdit>
#include <QValidator>

class QCoreApplication;
class QLineEdit;

// The files keep every text in code page 932. A character it cannot hold (𠮷, an emoji, a rare kanji)
// would be stored as '?' without the clerk seeing it, so every text field refuses such a character
// when it arrives: typed, committed by the input method, pasted or dropped. The whole arrival is
// refused with a beep, as the numeric fields refuse a letter, and the field keeps what it had; the
// clerk types the registered form (吉) instead.

// Whether code page 932 holds every character of text.
bool Cp932Holds(const QString& text);

// The refusal for one line edit. A text the program sets itself is never refused; typing into a text
// that already holds such a character (a folder name) only refuses new ones. A password field, whose
// characters are not shown, is left to its window's check.
class TCp932Validator : public QValidator {
public:
    explicit TCp932Validator(QLineEdit* edit);
    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* edit_;
    QString before_; // the text before the change being validated
};

// Gives every line edit of the application, once it is first shown, the refusal above. Both programs
// install it at their start.
void GuardTextFields(QCoreApplication& app);

// A multi-line text field with the same refusal. Tab leaves it, as it leaves every other field.
class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};
