/*
 * Checks that CompareListText matches ASCII letters without regard to case while still ordering ア
 * before ヂ.
 */
#include "platform/ListText.h"

#include <gtest/gtest.h>

TEST(CompareListText, IgnoresTheCaseOfLettersButNotOfTrailBytes) {
    EXPECT_LT(CompareListText(Sjis(QStringLiteral("ア")), Sjis(QStringLiteral("ヂ"))), 0);
    EXPECT_EQ(CompareListText(Sjis(QStringLiteral("ABC")), Sjis(QStringLiteral("abc"))), 0);
}
