#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Acts on a window of type T once it is the active modal window, so that its modal loop is running
// underneath. Polls instead of waiting inside a timer, which would sit above that loop.
template <class T>
void OnModal(std::function<void(T&)> act, int triesLeft = 2000) {
    QTimer::singleShot(5, [act = std::move(act), triesLeft]() mutable {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr || !window->isVisible()) {
            if (triesLeft > 0) {
                OnModal<T>(std::move(act), triesLeft - 1);
            } else {
                ADD_FAILURE() << "the window did not come up";
            }
            return;
        }
        act(*window);
    });
}

// Types text character by character, as the input method hands it over.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}
