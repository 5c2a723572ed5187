#pragma once

#include "platform/Reporter.h"

#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

// The reporter of tests without a screen: it keeps every message and answers from a queue. A message
// nobody queued an answer for fails the test and is answered as a closed box would be (Cancel, else No,
// else OK).
class TRecordingReporter final : public TReporter {
public:
    struct TMessage {
        MsgKind kind;
        QString text;
        int buttons;
    };

    int Show(MsgKind kind, const QString& text, int buttons = mbOK) override {
        shown_.push_back({kind, text, buttons});
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected message: " << text.toStdString();
            return (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOk;
        }
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void Beep() override { ++beeps_; }

    void QueueAnswer(int modalResult) { answers_.push_back(modalResult); }
    const std::vector<TMessage>& Shown() const { return shown_; }
    QStringList ShownTexts() const {
        QStringList texts;
        for (const TMessage& m : shown_) {
            texts << m.text;
        }
        return texts;
    }
    void ClearShown() { shown_.clear(); }
    int PendingAnswers() const { return static_cast<int>(answers_.size()); }
    int Beeps() const { return beeps_; }

private:
    std::vector<TMessage> shown_;
    std::deque<int> answers_;
    int beeps_ = 0;
};
