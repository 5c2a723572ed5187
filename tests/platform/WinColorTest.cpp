#include "platform/WinColor.h"

#include <gtest/gtest.h>

TEST(WinColor, RedIsTheLowByte) {
    struct Case {
        uint32_t value;
        QColor color;
    };
    const Case cases[] = {
        {0x000000FF, QColor(255, 0, 0)},   {0x00FF0000, QColor(0, 0, 255)}, // the blue of a saved period
        {16768443, QColor(187, 221, 255)}, // 0xFFDDBB, the light blue shade of printed reports
        {13167103, QColor(255, 233, 200)}, // the colour of unused items
        {0x00000000, QColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WinColor(c.value), c.color) << std::hex << c.value;
        EXPECT_EQ(ToWinColor(c.color), c.value) << std::hex << c.value;
    }
}
