#pragma once

#include <QString>

namespace withholding {

// Reading of a name typed through the input method: the last composition that was all kana, kept
// until the input method commits text. A committed double-byte text (a conversion, typically to
// kanji) gives that reading as half-width katakana; a committed blank gives a half-width blank. What is
// filled in by the program never passes through here, and an input method that shows no composition
// gives nothing.
class TKanaCapture {
public:
    // The composition shown while typing; an empty one (abandoned, or after a commit) forgets the reading.
    void Preedit(const QString& text);
    // Text committed by the input method: what to append to the kana field (possibly nothing).
    QString Commit(const QString& text);
    void Reset() { reading_.clear(); }

private:
    QString reading_;
};

// Hiragana and katakana as half-width katakana (voiced sounds with their separate mark); blanks as one
// half-width blank; other characters as they are.
QString ToHalfWidthKatakana(const QString& text);

// Whether text is non-empty and only kana (hiragana, katakana, the long-vowel mark).
bool IsAllKana(const QString& text);

} // namespace withholding
