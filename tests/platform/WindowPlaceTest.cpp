/*
 * Checks how windows are placed. CentredInside works out a frame's top-left corner from the
 * frame's size, the rectangle to centre over and the available screen area. CentreOn places a real
 * dialog over its owner or over the primary screen. ShowMessage is expected to parent its box to
 * the dialog that is showing and to turn a carriage return into a line break.
 */
#include "platform/WindowPlace.h"
#include "platform/Messages.h"
#include "support/ModalDriver.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct PlaceCase {
    const char* what;
    QSize frame;
    QRect over;
    QPoint expected;
};

// A 1920 x 1080 screen with a 40-pixel panel at the bottom.
const QRect kAvailable(0, 0, 1920, 1040);

} // namespace

TEST(CentredInside, CentresOnTheOtherWindowAndKeepsTheWholeFrameOnTheScreen) {
    // Plain case: the other window's centre is (500, 400), and half the 400 x 300 frame back from
    // it is (300, 250). Near the bottom right corner, centring gives (562, 220). The frame would
    // then end at 2158 and 1220, so it is pulled back to 1920 - 1596 = 324 and 1040 - 1000 = 40.
    const PlaceCase cases[] = {
        {"fits: plain centring", {400, 300}, {100, 100, 800, 600}, {300, 250}},
        {"a wide window over a small one near the left edge", {899, 600}, {0, 50, 860, 530}, {0, 15}},
        {"over a window near the bottom right corner", {1596, 1000}, {800, 400, 1120, 640}, {324, 40}},
        {"past the top", {500, 700}, {100, -200, 600, 400}, {150, 0}},
        {"larger than the screen: its top left corner stays on it", {2000, 1100}, {0, 0, 860, 530}, {0, 0}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CentredInside(c.frame, c.over, kAvailable), c.expected);
    }
}

TEST(CentreOn, PutsAWindowOverItsOwnerOrTheScreenWithinTheAvailableArea) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    QWidget owner;
    owner.setGeometry(available.left(), available.top(), 300, 200);
    QDialog dialog(&owner);
    dialog.resize(500, 400);
    CentreOn(dialog, &owner);
    // Centred over the 300 x 200 owner in the top-left corner, the 500 x 400 dialog would start
    // 100 pixels left of and above the area, so it is held at the corner itself.
    EXPECT_EQ(dialog.frameGeometry().topLeft(), available.topLeft());

    CentreOn(dialog, nullptr);
    EXPECT_EQ(dialog.pos(), QPoint(available.left() + (available.width() - 500) / 2,
                                   available.top() + (available.height() - 400) / 2));
}

// A message raised by a dialog as it comes up stands over that dialog, before the window system has
// made it the active window, and its lines break where the text breaks them.
TEST(ShowMessage, StandsOverTheDialogThatRaisedItAndBreaksOnACarriageReturn) {
    MessageHook::Disable();
    QDialog dialog;
    dialog.resize(600, 400);
    dialog.move(40, 60);
    QWidget* owner = nullptr;
    QString text;
    WhenModal<QDialog>([&](QDialog& d) {
        WhenModal<QMessageBox>([&](QMessageBox& box) {
            owner = box.parentWidget();
            text = box.text();
            box.accept();
        });
        ShowMessage(MsgKind::Error,
                    QStringLiteral("印刷対象者が選択されていません。\r(No欄のチェックボックス)"));
        d.accept();
    });
    dialog.exec();
    EXPECT_EQ(owner, &dialog);
    EXPECT_EQ(text, QStringLiteral("印刷対象者が選択されていません。\n(No欄のチェックボックス)"));
}
