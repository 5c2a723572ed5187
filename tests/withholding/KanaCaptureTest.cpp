/*
 * Checks the conversion of typed kana to half-width katakana: ToHalfWidthKatakana maps hiragana
 * and full-width forms directly, and a TKanaCapture is fed each preedit composition of an input
 * method and, on Commit, returns the half-width reading of the kana composition it kept, or an
 * empty string.
 */
#include "withholding/entry/KanaCapture.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace withholding {

namespace {

TEST(KanaCapture, HalfWidthKatakanaOfKana) {
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral("やまだ")), QStringLiteral("ﾔﾏﾀﾞ"));
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral("ぱーてぃー　ヴぁ")), QStringLiteral("ﾊﾟｰﾃｨｰ ｳﾞｧ"));
    // Small ヵ, ヶ and ヮ come out as the full-size half-width letters.
    EXPECT_EQ(ToHalfWidthKatakana(QStringLiteral("ヵヶヮ")), QStringLiteral("ｶｹﾜ"));
}

TEST(KanaCapture, TheLastKanaCompositionIsAppendedWhenAConversionIsCommitted) {
    TKanaCapture capture;
    // Of these compositions the kana one, やまだ, is what Commit reads; the converted 山田 that follows
    // does not replace it.
    for (const char* typed : {"y", "や", "やま", "やまd", "やまだ", "山田"}) {
        capture.Preedit(QString::fromUtf8(typed));
    }
    EXPECT_EQ(capture.Commit(QStringLiteral("山田")), QStringLiteral("ﾔﾏﾀﾞ"));

    // The next word starts afresh; a blank gives a blank.
    EXPECT_EQ(capture.Commit(QStringLiteral("　")), QStringLiteral(" "));
    capture.Preedit(QStringLiteral("たろう"));
    capture.Preedit(QStringLiteral("太郎"));
    EXPECT_EQ(capture.Commit(QStringLiteral("太郎")), QStringLiteral("ﾀﾛｳ"));
}

TEST(KanaCapture, NothingWithoutAKanaCompositionOrForSingleByteText) {
    TKanaCapture capture;
    EXPECT_EQ(capture.Commit(QStringLiteral("山田")), QString()) << "an input method without a composition";
    capture.Preedit(QStringLiteral("abc"));
    EXPECT_EQ(capture.Commit(QStringLiteral("abc")), QString());
    capture.Preedit(QStringLiteral("やまだ"));
    EXPECT_EQ(capture.Commit(QStringLiteral("yamada")), QString()) << "single-byte text";
    capture.Preedit(QStringLiteral("やまだ"));
    capture.Preedit(QString()); // the composition abandoned
    EXPECT_EQ(capture.Commit(QStringLiteral("山田")), QString());
}

} // namespace

} // namespace withholding
