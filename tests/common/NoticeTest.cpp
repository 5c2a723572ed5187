/*
 * Checks that ShowNotice blocks while a frameless, always-on-top notice centred on the given
 * window shows its text, ignores Esc and close, and then closes itself after TfmNotice::kShowMs.
 */
#include "common/Notice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Finds the notice by scanning the visible top-level widgets, because ShowNotice does not hand it
// back.
TfmNotice* OpenNotice() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* notice = qobject_cast<TfmNotice*>(w); notice && notice->isVisible()) {
            return notice;
        }
    }
    return nullptr;
}

TEST(NoticeTest, ShowsCentredOnTheBaseFormAndClosesItself) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 50, 800, 600);
    mainWindow.show();

    QRect geometry;
    QString text;
    bool stillOpenAfterKeys = false;
    // The timer fires inside ShowNotice's wait, while the notice is still showing.
    QTimer::singleShot(100, [&] {
        TfmNotice* notice = OpenNotice();
        ASSERT_NE(notice, nullptr);
        geometry = notice->frameGeometry();
        text = notice->pnMessage->text();
        EXPECT_TRUE(notice->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(notice->windowFlags() & Qt::WindowStaysOnTopHint);
        // The user cannot close it.
        QTest::keyClick(notice, Qt::Key_Escape);
        notice->close();
        stillOpenAfterKeys = notice->isVisible();
    });
    // Should it never close, this ends the test instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    // After ten seconds, a notice that is still open is ended with done(0) so the test fails
    // rather than hangs.
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (TfmNotice* notice = OpenNotice()) {
            ADD_FAILURE() << "the notice did not close itself";
            notice->done(0);
        }
    });
    guard.start(10000);

    QElapsedTimer elapsed;
    elapsed.start();
    ShowNotice(&mainWindow, QStringLiteral("基本に設定を解除しました。"));
    // Allows 50 ms of timer slack.
    EXPECT_GE(elapsed.elapsed(), TfmNotice::kShowMs - 50);
    EXPECT_EQ(OpenNotice(), nullptr);
    EXPECT_TRUE(stillOpenAfterKeys);
    EXPECT_EQ(text, QStringLiteral("基本に設定を解除しました。"));
    const QRect base = mainWindow.frameGeometry();
    // Centring halves the width and height differences with integer division.
    EXPECT_EQ(geometry.left(), base.left() + (base.width() - geometry.width()) / 2);
    EXPECT_EQ(geometry.top(), base.top() + (base.height() - geometry.height()) / 2);
}

} // namespace
