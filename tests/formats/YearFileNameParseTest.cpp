/*
 * Checks which file names are read as year files. A path may precede the name, the era must be one
 * the parser knows, and the year must be one or two digits other than 0. The rest of the name must
 * match exactly.
 */
#include "formats/YearFileNameParse.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseYearFileNameTest, AcceptsAnyEraOfTheTableWithAYearOfOneOrTwoDigits) {
    struct Case {
        const char* name;
        const char* era; // nullptr: refused
        int year;
    } cases[] = {
        {"令和8年給与･賞与.dat", "令和", 8},
        {"/home/a/Quorvan/Zephalo8/Data/平成30年給与･賞与.dat", "平成", 30},
        {"昭和64年給与･賞与.dat", "昭和", 64},
        {"明治1年給与･賞与.dat", "明治", 1},
        {"平成123年給与･賞与.dat", nullptr, 0},
        {"令和0年給与･賞与.dat", nullptr, 0},
        {"令和年給与･賞与.dat", nullptr, 0},
        {"西暦8年給与･賞与.dat", nullptr, 0},
        {"令和8年給与・賞与.dat", nullptr, 0}, // a full-width dot: not the payroll program's name
        {"令和8年給与･賞与.dat.bak", nullptr, 0},
        {"源泉徴収(令和8年).dat", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseYearFileName(QString::fromUtf8(c.name));
        // A null era marks a name that must be refused.
        if (c.era == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << c.name;
        EXPECT_EQ(parsed->EraName, QString::fromUtf8(c.era)) << c.name;
        EXPECT_EQ(parsed->Year, c.year) << c.name;
    }
}

} // namespace
