/*
 * A one-shot timer delays the selection after a field is entered. BeforeKey runs the selection
 * early and stops the timer, so it cannot fire later over typed text.
 */
#include "platform/EntrySelect.h"

TEntrySelect::TEntrySelect(std::function<void()> select, QObject* parent)
    : QObject(parent), select_(std::move(select)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, [this] { select_(); });
}

void TEntrySelect::Start() {
    timer_.start();
}

void TEntrySelect::Stop() {
    timer_.stop();
}

// Inactive after the timer has fired or after Stop, so a key pressed then selects nothing.
void TEntrySelect::BeforeKey() {
    if (timer_.isActive()) {
        timer_.stop();
        select_();
    }
}
