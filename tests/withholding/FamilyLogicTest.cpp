/*
 * Tests the family logic, which has no window. The tests cover conversion between twelve-digit
 * individual number text and its integer value, the text check, and where StoreFamilyForm puts
 * each row and remark in a TGensenRecord28. FamilyFormOf reading the stored record back gives the
 * form values again, and FirstBadMyNumber finds the first row with a bad number.
 */
#include "withholding/entry/FamilyLogic.h"

#include "support/QStringPrinter.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace withholding {

namespace {

// An empty text and the value 0 map to each other. Any other value is zero-padded to exactly
// twelve digits.
TEST(FamilyLogic, IndividualNumbersAsTwelveDigits) {
    EXPECT_EQ(StrToMyNumber(QStringLiteral("000123456789")), 123456789);
    EXPECT_EQ(StrToMyNumber(QStringLiteral("987654321098")), 987654321098);
    EXPECT_EQ(StrToMyNumber(QString()), 0);
    EXPECT_EQ(FormatMyNumber(12345678), QStringLiteral("000012345678"));
    EXPECT_EQ(FormatMyNumber(0), QString());

    for (const char* good : {"", "000123456789"}) {
        EXPECT_TRUE(IsValidMyNumberText(QString::fromUtf8(good))) << good;
    }
    // Each of these fails: 11 digits, 13 digits, a letter, full-width digits, and a leading space.
    for (const char* bad :
         {"00012345678", "0001234567890", "00012345678a", "１２３４５６７８９０１２", " 00123456789"}) {
        EXPECT_FALSE(IsValidMyNumberText(QString::fromUtf8(bad))) << bad;
    }
}

// Rows are nine people. The first row starts at 676 and the next at 740; after that each row is 52
// bytes. Within a row the kana length byte is at +0, the name length byte at +21, the 8-byte
// number at +40 and the flag at +48.
TEST(FamilyLogic, EveryPersonAndNameLandsAtItsOffset) {
    TFamilyForm form;
    for (int row = 0; row < kFamilyRows; ++row) {
        form.Rows[row] = {QStringLiteral("名%1").arg(row), QStringLiteral("ﾒｲ%1").arg(row),
                          QStringLiteral("00000000000%1").arg(row + 1), row % 2 == 1};
    }
    form.Rows[0].Numb = QStringLiteral("000123456789");
    form.Bikou1[4] = QStringLiteral("扶養五");
    form.Bikou2[0] = QStringLiteral("年少一");
    auto record = std::make_unique<TGensenRecord28>();
    StoreFamilyForm(form, *record);
    const auto* bytes = reinterpret_cast<const unsigned char*>(record.get());

    int64_t spouseNumber = 0;
    std::memcpy(&spouseNumber, bytes + 676 + 40, 8);
    EXPECT_EQ(spouseNumber, 123456789);
    const int rowOffsets[kFamilyRows] = {676, 740, 792, 844, 896, 948, 1000, 1052, 1104};
    for (int row = 1; row < kFamilyRows; ++row) {
        int64_t number = 0;
        std::memcpy(&number, bytes + rowOffsets[row] + 40, 8);
        EXPECT_EQ(number, row + 1) << row;
        EXPECT_EQ(bytes[rowOffsets[row] + 48], row % 2) << row;
        // "名1" is 3 bytes in code page 932 (2 for the kanji and 1 for the digit), and "ﾒｲ1" is 3
        // one-byte characters.
        EXPECT_EQ(bytes[rowOffsets[row] + 21], 3) << "name length " << row;
        EXPECT_EQ(bytes[rowOffsets[row]], 3) << "kana length " << row;
    }
    // Each remark text of three kanji is 6 bytes, the value of its length byte.
    EXPECT_EQ(bytes[1156 + 4 * 17], 6);
    EXPECT_EQ(bytes[1241], 6);

    const TFamilyForm shown = FamilyFormOf(*record);
    EXPECT_EQ(shown.Rows[0].Numb, QStringLiteral("000123456789"));
    EXPECT_EQ(shown.Rows[8].Name, QStringLiteral("名8"));
    EXPECT_EQ(shown.Bikou1[4], QStringLiteral("扶養五"));
}

// An empty form has no bad row. With bad numbers in rows 3 and 6, the lower index is returned.
TEST(FamilyLogic, TheFirstBadNumberIsFound) {
    TFamilyForm form;
    EXPECT_EQ(FirstBadMyNumber(form), -1);
    form.Rows[3].Numb = QStringLiteral("12345678901");
    form.Rows[6].Numb = QStringLiteral("x");
    EXPECT_EQ(FirstBadMyNumber(form), 3);
}

} // namespace

} // namespace withholding
