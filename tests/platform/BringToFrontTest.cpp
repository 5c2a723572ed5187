/*
 * Checks that BringToFront restores a minimised window without losing maximisation and shows a
 * hidden one.
 */
#include "platform/BringToFront.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(BringToFront, RestoresAMinimisedWindowAndKeepsItsMaximisedState) {
    QWidget window;
    window.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    window.show();
    BringToFront(&window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isMaximized());

    // This widget was never shown, so the call itself must make it visible.
    QWidget hidden;
    BringToFront(&hidden);
    EXPECT_TRUE(hidden.isVisible());
}
