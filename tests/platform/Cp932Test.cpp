#include "platform/Cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, RoundTripsJapaneseWithWindowsMappings) {
    // 令 (0x97DF), 和 (0x9861), the half-width ･ (0xA5), and the wave dash as Windows writes it (0x8160).
    const QString text = QStringLiteral("令和8年給与･賞与.dat～");
    bool ok = false;
    Cp932String bytes = Cp932String::FromUnicode(text, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bytes.Size(), 22u);
    EXPECT_EQ(bytes.At(0), 0x97);
    EXPECT_EQ(bytes.At(1), 0xDF);
    EXPECT_EQ(bytes.At(11), 0xA5);
    EXPECT_EQ(bytes.ToUnicode(), text);
}

TEST(Cp932, ReportsCharactersOutsideTheCodePage) {
    bool ok = true;
    Cp932String bytes = Cp932String::FromUnicode(QStringLiteral("a😀b"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(bytes.Bytes(), "a?b");
}

TEST(Cp932, LeftNeverSplitsADoubleByteCharacter) {
    Cp932String text = Sjis(QStringLiteral("aあいう"));
    EXPECT_EQ(text.Left(2).ToUnicode(), QStringLiteral("a"));
    EXPECT_EQ(text.Left(3).ToUnicode(), QStringLiteral("aあ"));
    EXPECT_EQ(text.Left(100), text);
}
