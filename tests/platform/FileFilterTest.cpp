/*
 * Checks that QtFileFilter turns bar-separated description and pattern pairs into Qt's own filter
 * text.
 */
#include "platform/FileFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilterTest, TurnsDescriptionPatternPairsIntoQtFilters) {
    struct Case {
        QString filter;
        QString expected;
    };
    // Patterns joined by semicolons become blank-separated inside brackets, and pairs are joined
    // by two semicolons. The first description comes out unchanged, and an empty filter stays
    // empty.
    const Case cases[] = {
        {QStringLiteral("CSVﾌｧｲﾙ(*.csv)|*.csv"), QStringLiteral("CSVﾌｧｲﾙ(*.csv)")},
        {QStringLiteral("JPEG|*.jpg;*.jpeg|すべて|*.*"), QStringLiteral("JPEG (*.jpg *.jpeg);;すべて (*.*)")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QtFileFilter(c.filter), c.expected) << c.filter.toStdString();
    }
}

} // namespace
