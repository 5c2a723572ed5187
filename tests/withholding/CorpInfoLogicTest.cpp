/*
 * Checks that storing the company form cuts each field to its byte limit, writes the cut text back
 * into the form, and trims blanks before storing. It also checks that reading the header back
 * gives the trimmed address.
 */
#include "withholding/settings/CorpInfoLogic.h"

#include "formats/GensenFile.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace withholding {

namespace {

TEST(CorpInfoLogicTest, FieldsAreCutToTheirLimitsAndStoredTrimmed) {
    TGensenHeader header{};
    TCorpInfoForm form{QStringLiteral("  東京都港区芝公園  "),
                       QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三"), // 46 bytes
                       QStringLiteral("03-1234-5678 内線9")};
    StoreCorpInfo(form, header);
    EXPECT_EQ(header.Jusyo1.ToUnicode(), QStringLiteral("東京都港区芝公園"));
    EXPECT_EQ(form.Jusyo2, QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二")) << "shown cut";
    // 23 two-byte characters make 46 bytes; cut to 22 characters, that is 44.
    EXPECT_EQ(header.Jusyo2.Length, 44);
    EXPECT_EQ(header.TelNo.ToUnicode(), QStringLiteral("03-1234-5678")) << "14 bytes, the blank trimmed";
    EXPECT_EQ(CorpInfoFormOf(header).Jusyo1, QStringLiteral("東京都港区芝公園"));
}

} // namespace

} // namespace withholding
