/*
 * Checks the overwrite-typing and byte-limit trimming helpers on real Qt widgets.
 * OverwriteInputChar returns true when it has handled a keystroke itself, changing the text and
 * the caret. It returns false when the widget should insert the key as usual. CutToMaxLength and
 * TrimEditToMaxLength shorten text to the edit's maximum length, counted in code page 932 bytes
 * rather than characters.
 */
#include "platform/EditText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

// The text fills the limit of 7, so a key typed before the end replaces the character after the
// caret and the caret moves past it: " 12,345" with the caret at 1 becomes " 92,345" with the
// caret at 2.
TEST(EditText, OverwriteTypingInALimitedEdit) {
    QLineEdit edit;
    edit.setMaxLength(7);
    edit.setText(QStringLiteral(" 12,345"));
    edit.setCursorPosition(1);
    EXPECT_TRUE(OverwriteInputChar(&edit, QStringLiteral("9")));
    EXPECT_EQ(edit.text(), QStringLiteral(" 92,345"));
    EXPECT_EQ(edit.cursorPosition(), 2);

    // A selection shorter than the limit: the character at its start is overwritten.
    edit.setSelection(4, 2);
    EXPECT_TRUE(OverwriteInputChar(&edit, QStringLiteral("7")));
    EXPECT_EQ(edit.text(), QStringLiteral(" 92,745"));
    EXPECT_FALSE(edit.hasSelectedText());

    // The whole text selected (as long as the limit): typing replaces it as usual.
    edit.selectAll();
    EXPECT_FALSE(OverwriteInputChar(&edit, QStringLiteral("1")));
    // At the end: inserted as usual.
    edit.setCursorPosition(7);
    EXPECT_FALSE(OverwriteInputChar(&edit, QStringLiteral("1")));
    // A false result leaves the text unchanged; inserting the key is left to the widget's normal
    // handling.
    EXPECT_EQ(edit.text(), QStringLiteral(" 92,745"));
}

// あ and い take two bytes each. A one-byte 9 overwrites only the lead byte of い, and its leftover
// half becomes a blank, so the byte length stays the same: あ9 5. The caret is counted in
// characters and lands at 2.
TEST(EditText, OverwriteKeepsCaretOnCharactersAroundDoubleByteText) {
    QLineEdit edit;
    edit.setMaxLength(10);
    edit.setText(QStringLiteral("あい5"));
    edit.setCursorPosition(1); // before い
    EXPECT_TRUE(OverwriteInputChar(&edit, QStringLiteral("9")));
    EXPECT_EQ(edit.text(), QStringLiteral("あ9 5"));
    EXPECT_EQ(edit.cursorPosition(), 2);
}

// A plain edit with the default limit and a read-only edit both refuse overwriting. An editable
// combo box overwrites through its line edit, while a non-editable combo box and a label return
// false.
TEST(EditText, OverwriteOnlyInLimitedEditsAndEditableComboBoxes) {
    QLineEdit unlimited;
    unlimited.setText(QStringLiteral("123"));
    unlimited.setCursorPosition(0);
    EXPECT_FALSE(OverwriteInputChar(&unlimited, QStringLiteral("9")));

    QLineEdit readOnly;
    readOnly.setMaxLength(3);
    readOnly.setText(QStringLiteral("123"));
    readOnly.setReadOnly(true);
    readOnly.setCursorPosition(0);
    EXPECT_FALSE(OverwriteInputChar(&readOnly, QStringLiteral("9")));
    EXPECT_EQ(readOnly.text(), QStringLiteral("123"));

    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(QStringLiteral("12"));
    editable.lineEdit()->setCursorPosition(0);
    EXPECT_TRUE(OverwriteInputChar(&editable, QStringLiteral("9")));
    EXPECT_EQ(editable.currentText(), QStringLiteral("92"));

    QComboBox list;
    list.addItems({QStringLiteral("1"), QStringLiteral("2")});
    EXPECT_FALSE(OverwriteInputChar(&list, QStringLiteral("9")));

    QLabel label(QStringLiteral("123"));
    EXPECT_FALSE(OverwriteInputChar(&label, QStringLiteral("9")));
}

// Nineteen a's plus あ make 21 bytes against a limit of 20. Byte 20 would be あ's lead byte, so あ is
// dropped whole, and trimming leaves the caret at the new end, 19.
TEST(EditText, TrimCutsToTheByteLimitAndLeavesShorterTextAlone) {
    QLineEdit edit;
    edit.setMaxLength(20);
    edit.setText(QString(19, u'a') + QStringLiteral("あ"));
    EXPECT_EQ(CutToMaxLength(edit), QString(19, u'a'));
    edit.setCursorPosition(0);
    TrimEditToMaxLength(edit);
    EXPECT_EQ(edit.text(), QString(19, u'a'));
    EXPECT_EQ(edit.cursorPosition(), 19);

    // Eleven kanji make 22 bytes, so a limit of 20 keeps ten.
    edit.setText(QStringLiteral("山田太郎株式会社総務部"));
    TrimEditToMaxLength(edit);
    EXPECT_EQ(edit.text(), QStringLiteral("山田太郎株式会社総務")); // 20 bytes

    // Within the limit nothing changes, not even the caret.
    edit.setText(QStringLiteral("abc"));
    edit.setCursorPosition(1);
    TrimEditToMaxLength(edit);
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
    EXPECT_EQ(edit.cursorPosition(), 1);
}
