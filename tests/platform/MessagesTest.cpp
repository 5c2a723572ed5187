#include "platform/Messages.h"
#include "support/ModalDriver.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Send(QWidget* target, QEvent::Type type, bool autoRepeat) {
    QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

// The Enter that leaves a field may raise a question; held a little long, its repeats and its release
// reach the question's box. Only a key pressed after the box appeared answers it.
TEST(ShowMessage, OnlyAKeyPressedAfterTheBoxAppearedAnswersIt) {
    MessageHook::Disable();
    bool stillOpen = false;
    WhenModal<QMessageBox>([&stillOpen](QMessageBox& box) {
        QWidget* target = box.focusWidget() != nullptr ? box.focusWidget() : &box;
        Send(target, QEvent::KeyPress, true);
        Send(target, QEvent::KeyRelease, true);
        Send(target, QEvent::KeyPress, true);
        Send(target, QEvent::KeyRelease, false);
        stillOpen = box.isVisible();
        QTest::keyClick(target, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage(MsgKind::Warning, QStringLiteral("手入力モードに変更しますか？"), mbYesNo), mrYes);
    EXPECT_TRUE(stillOpen);
}
