#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

// What a window does once each time it is shown, after the showing has been processed. It stands in for
// the window's activation, which does not always arrive under a bare X server and would come again each
// time the window gets the focus back from its own dialogs. A showing that has ended before its turn
// came does nothing.
class TShowActivation {
public:
    // Call from showEvent for every showing that is not a restore from minimised.
    void Shown(QWidget* window, std::function<void()> activate) {
        const int showing = ++showing_;
        QTimer::singleShot(0, window, [this, window, showing, activate = std::move(activate)] {
            if (showing == showing_ && window->isVisible()) {
                activate();
            }
        });
    }

private:
    int showing_ = 0;
};
