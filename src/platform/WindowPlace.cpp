/*
 * Places a top-level window over another window, or over the screen's available area. First it
 * works out the window's frame size and the screen that decides the area. Then it centres the
 * frame on the target and clamps each axis into that area.
 */
#include "platform/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int Inside(int start, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// The size of a window with its frame. A window not yet created has no frame yet: it will get the
// same title bar and borders as the window it is centred on.
QSize FrameSize(const QWidget& window, const QWidget* over) {
    // An uncreated window with an over reuses over's margins between frame and client area, grown
    // onto its own client size.
    if (window.testAttribute(Qt::WA_WState_Created) || over == nullptr) {
        return window.frameGeometry().size();
    }
    const QRect outer = over->frameGeometry();
    const QRect inner = over->geometry();
    return window.size().grownBy({inner.left() - outer.left(), inner.top() - outer.top(),
                                  outer.right() - inner.right(), outer.bottom() - inner.bottom()});
}

} // namespace

QPoint CentredInside(const QSize& frame, const QRect& over, const QRect& available) {
    // For example, over.left 100, width 800 and frame width 200 give 100 + 300 = 400; integer
    // division rounds odd leftovers down.
    const QPoint centred(over.left() + (over.width() - frame.width()) / 2,
                         over.top() + (over.height() - frame.height()) / 2);
    return {Inside(centred.x(), frame.width(), available.left(), available.width()),
            Inside(centred.y(), frame.height(), available.top(), available.height())};
}

void CentreOn(QWidget& window, const QWidget* over) {
    const QWidget* base = over != nullptr ? over->window() : nullptr;
    QScreen* screen = nullptr;
    if (base != nullptr) {
        // The screen under the base's frame centre wins; the base's screen, the window's screen
        // and the primary screen are the fallbacks, and with none of them the window is left
        // unmoved.
        screen = QGuiApplication::screenAt(base->frameGeometry().center());
    }
    if (screen == nullptr) {
        screen = base != nullptr ? base->screen() : window.screen();
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect target = base != nullptr ? base->frameGeometry() : available;
    window.move(CentredInside(FrameSize(window, base), target, available));
}
