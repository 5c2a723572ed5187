#pragma once

#include "platform/ModalResult.h"
#include "platform/Reporter.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// A modal message box; returns the modal result of the button pressed (mrOk, mrYes, mrNo, mrCancel).
// The caption defaults to the kind's caption ("エラー", "警告", "確認", "情報"). Only a key pressed after
// the box appeared answers it: a key still held down from before (its repeats, its release) does not.
int ShowMessage(MsgKind kind, const QString& text, int buttons = mbOK, const QString& caption = {});

// The system's alert sound.
void MessageBeep();

// The reporter of the windows: every message a message box as ShowMessage shows it, the beep the
// system's.
TReporter& ScreenReporter();

// A one-line text prompt; false when cancelled. value holds the default on entry.
bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent = nullptr);

// Open and save dialogs (Qt's own, not the desktop's); an empty result means cancelled.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
// The same, listing only the files whose names (without folder) listed accepts; folders are always
// listed. For names a filter pattern cannot describe: the dialog takes ASCII patterns only.
QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const std::function<bool(const QString& fileName)>& listed);
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const QString& defaultSuffix, bool confirmOverwrite = true);

// In tests every message, prompt and file dialog goes through this hook instead of the screen.
struct ShownMessage {
    MsgKind kind;
    QString text;
    int buttons;
    QString caption;
};

namespace MessageHook {

// From now on nothing is shown on screen: answers come from the queues below, and a call with an empty
// queue is reported through onUnexpected and answered with Cancel (or OK when there is no Cancel).
void Enable(std::function<void(const QString& what)> onUnexpected);
void Disable();
bool Enabled();

void QueueAnswer(int modalResult);           // next message
void QueueInput(const QString& value);       // next InputQuery (OK with this text)
void QueueInputCancel();                     // next InputQuery is cancelled
void QueueFileName(const QString& fileName); // next open or save dialog ("" cancels)
// The folder or file each open or save dialog was opened with, in order.
QStringList OfferedPaths();

const std::vector<ShownMessage>& Shown();
QStringList ShownTexts();
void ClearShown();
// Answers queued but never asked for.
int PendingAnswers();
// System beeps sounded since Enable.
int Beeps();

} // namespace MessageHook
