#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Tests act on a modal window once its own modal loop is running underneath: they poll for it, since
// code that waited for it inside a timer would sit above that loop and never return.

// The active modal window when it is of type Dialog, shown and ready; else nullptr.
template <class Dialog>
Dialog* ReadyModal(const std::function<bool(Dialog&)>& ready = {}) {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible() || (ready && !ready(*dialog))) {
        return nullptr;
    }
    return dialog;
}

// Acts once on the first modal dialog of type Dialog that comes up while the object lives, once ready
// says it has done what it does when it appears.
template <class Dialog>
class OnModal {
public:
    explicit OnModal(std::function<void(Dialog&)> act, std::function<bool(Dialog&)> ready = {})
        : act_(std::move(act)), ready_(std::move(ready)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            Dialog* dialog = ReadyModal<Dialog>(ready_);
            if (dialog == nullptr) {
                return;
            }
            timer_.stop();
            done_ = true;
            act_(*dialog);
        });
        timer_.start(5);
    }
    bool Done() const { return done_; }

private:
    std::function<void(Dialog&)> act_;
    std::function<bool(Dialog&)> ready_;
    QTimer timer_;
    bool done_ = false;
};

// The same without an object to keep: acts on the next modal window of type T that comes up within
// about ten seconds, and fails the test when none does.
template <class T>
void WhenModal(std::function<void(T&)> act, int triesLeft = 2000) {
    QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
        T* window = ReadyModal<T>();
        if (window == nullptr) {
            if (triesLeft > 0) {
                WhenModal<T>(std::move(act), triesLeft - 1);
            } else {
                ADD_FAILURE() << "the window did not come up";
            }
            return;
        }
        act(*window);
    });
}
