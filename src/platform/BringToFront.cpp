/*
 * Restores, shows, raises and activates a window; a null window is ignored.
 */
#include "platform/BringToFront.h"

#include <QWidget>

void BringToFront(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    if (window->isMinimized()) {
        // Only the minimised bit is cleared, so a maximised window comes back maximised.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
    window->show();
    window->raise();
    window->activateWindow();
}
