#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// The option AutoSelect: a field's whole text is selected a moment after the field is entered, so that
// what is typed replaces it. A key pressed before that moment acts as if the selection were made
// already: it is made at once, and not again later over what has been typed since.
class TEntrySelect : public QObject {
public:
    static constexpr int kDelayMs = 150;

    // select makes the selection in the field entered last.
    TEntrySelect(std::function<void()> select, QObject* parent);

    void Start(); // the field was entered
    void Stop();  // the field was left
    // A key is about to reach the field.
    void BeforeKey();

private:
    std::function<void()> select_;
    QTimer timer_;
};
