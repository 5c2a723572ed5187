#include "platform/Cp932.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Cp932, AsciiTextKeepsItsBytesWithOrWithoutDoubleByteNeighbours) {
    // Plain ASCII takes a shortcut past the converter; it must give what the converter gives, the
    // backslash and the tilde included (code page 932 keeps both as they are).
    std::string bytes;
    QString text;
    for (int c = 0; c < 0x80; ++c) {
        bytes += static_cast<char>(c);
        text += QChar(c);
    }
    bool ok = false;
    EXPECT_EQ(Cp932String::FromUnicode(text, &ok).Bytes(), bytes);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Cp932String(bytes).ToUnicode(), text);
    EXPECT_EQ(Cp932String::FromUnicode(text + QStringLiteral("あ")).Bytes(), bytes + "\x82\xa0");
    EXPECT_EQ(Cp932String(bytes + "\x82\xa0").ToUnicode(), text + QStringLiteral("あ"));
    // A lone byte of 0x80 and above is no ASCII and goes through the converter.
    EXPECT_EQ(Cp932String(std::string("1\xb1")).ToUnicode(), QStringLiteral("1ｱ"));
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
