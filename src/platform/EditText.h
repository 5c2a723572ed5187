#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A line edit's MaxLength counts code page 932 bytes, as the record fields it feeds do. Qt's own limit
// counts characters, which is never tighter, so it can stay set to the same number. 0 means no limit.
int EditMaxLength(const QLineEdit& edit);

// The edit's text cut to its MaxLength in bytes without splitting a double-byte character.
QString CutToMaxLength(const QLineEdit& edit);
// Applies that cut to the edit itself (caret to the end); nothing happens to a text within the limit.
void TrimEditToMaxLength(QLineEdit& edit);

// Overwrite typing of an accepted key in a line edit or an editable combo box: the key replaces the
// character at the caret instead of being inserted. Returns true when it did so (the key is consumed);
// false for any other control, at the end of the text, and in an edit whose selection is at least its
// MaxLength (always so without a MaxLength), where the key is then handled as usual.
bool OverwriteInputChar(QWidget* control, const QString& key);
