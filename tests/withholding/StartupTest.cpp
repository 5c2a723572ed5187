/*
 * While a first SingleInstance holds the name, a second one fails to acquire it. RefuseSecondStart
 * then shows the refusal under the program's caption and calls the running copy's raise handler.
 */
#include "withholding/Startup.h"

#include "platform/Messages.h"
#include "platform/SingleInstance.h"
#include "support/QStringPrinter.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WithholdingStartupTest, SecondStartIsRefusedAndTheRunningCopyComesForward) {
    SingleInstance running(QStringLiteral("ZephaloG7-test"));
    ASSERT_TRUE(running.Acquire());
    bool raised = false;
    running.SetRaiseHandler([&] { raised = true; });

    SingleInstance second(QStringLiteral("ZephaloG7-test"));
    ASSERT_FALSE(second.Acquire());
    // The queued answer dismisses the message box the refusal shows.
    MessageHook::QueueAnswer(mrOk);
    RefuseSecondStart(second);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("このプログラムは二重起動できません。")});
    EXPECT_EQ(MessageHook::Shown().front().caption, QStringLiteral("Zephalo8･源泉徴収"));
    // The raise reaches the running copy through the event loop, so the test waits for the flag
    // rather than reading it at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return raised; }));
}

} // namespace
