#pragma once

#include "platform/ModalResult.h"

#include <QString>

enum class MsgKind { Error, Warning, Confirmation, Information, None };

// Buttons of a message, combinable.
enum MsgButton : int {
    mbOK = 1 << 0,
    mbYes = 1 << 1,
    mbNo = 1 << 2,
    mbCancel = 1 << 3,
};
constexpr int mbYesNo = mbYes | mbNo;
constexpr int mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr int mbOKCancel = mbOK | mbCancel;

// Where work done without a screen (the calculations, the loading of a year) tells the user something or
// asks a question. Its caller decides how: the windows show a message box, tests record what was said
// and answer from a queue. Messages keep the order in which the work raised them.
class TReporter {
public:
    virtual ~TReporter() = default;

    // A message of that kind with these buttons; returns the modal result of the answer (mrOk, mrYes,
    // mrNo, mrCancel).
    virtual int Show(MsgKind kind, const QString& text, int buttons = mbOK) = 0;

    // The alert sound before a question.
    virtual void Beep() = 0;
};
