/*
 * A calculator dialog made of a display label, a grid of tool buttons and an OK/Cancel row, with
 * all arithmetic left to a CalcLogic engine. A button click and a typed key both become a key tag
 * for PressKey. PressKey passes the tag to the engine, answers a refused or failed key with a beep
 * or a message, and copies the engine's display text and value into the label and CalcValue.
 * ShowModal stores the start value, which showEvent loads into the engine before placing the
 * window. hideEvent records where the window was, and a later showing returns there while
 * RemembersPosition is set.
 */
#include "common/Calc.h"

#include "platform/Messages.h"
#include "platform/OkCancelRow.h"
#include "platform/WindowPlace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Where the calculator was last closed, for the rest of the run.
std::optional<QPoint>& LastPosition() {
    // One value for the whole process, shared by every calculator window. It is empty until a
    // window that remembers its position is first hidden, and ForgetPosition empties it again.
    static std::optional<QPoint> position;
    return position;
}

} // namespace

// No parent: mainForm is used only as the window to centre on.
TfmCalc::TfmCalc(QWidget* mainForm, CalcLook look) : QDialog(nullptr), mainForm_(mainForm), look_(look) {
    setWindowTitle(QStringLiteral("簡易電卓"));
    // The window takes the keys itself: no control keeps the focus.
    setFocusPolicy(Qt::StrongFocus);

    pnDisp = new QLabel(QStringLiteral("0."), this);
    pnDisp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnDisp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnDisp->setMinimumHeight(28);
    QFont displayFont = pnDisp->font();
    displayFont.setPointSize(14);
    pnDisp->setFont(displayFont);

    // Index k is also the key tag of digit k, because Key0 is 0.
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int k = 0; k < 10; ++k) {
        sbNum[k] = MakeButton(QString::fromUtf8(digits[k]), k);
    }
    sbTen = MakeButton(QStringLiteral("．"), CalcLogic::KeyPoint);
    sbPlus = MakeButton(QStringLiteral("＋"), CalcLogic::KeyPlus);
    sbMinus = MakeButton(QStringLiteral("－"), CalcLogic::KeyMinus);
    sbMulti = MakeButton(QStringLiteral("×"), CalcLogic::KeyMultiply);
    sbDivide = MakeButton(QStringLiteral("÷"), CalcLogic::KeyDivide);
    sbCalc = MakeButton(QStringLiteral("＝"), CalcLogic::KeyEquals);
    sbPer = MakeButton(QStringLiteral("％"), CalcLogic::KeyPercent);
    sbClear = MakeButton(QStringLiteral("Ｃ"), CalcLogic::KeyClear);

    auto* keys = new QGridLayout;
    keys->addWidget(sbClear, 0, 0);
    keys->addWidget(sbPer, 0, 1);
    keys->addWidget(sbDivide, 0, 2);
    keys->addWidget(sbMulti, 0, 3);
    keys->addWidget(sbNum[7], 1, 0);
    keys->addWidget(sbNum[8], 1, 1);
    keys->addWidget(sbNum[9], 1, 2);
    keys->addWidget(sbMinus, 1, 3);
    keys->addWidget(sbNum[4], 2, 0);
    keys->addWidget(sbNum[5], 2, 1);
    keys->addWidget(sbNum[6], 2, 2);
    keys->addWidget(sbPlus, 2, 3);
    keys->addWidget(sbNum[1], 3, 0);
    keys->addWidget(sbNum[2], 3, 1);
    keys->addWidget(sbNum[3], 3, 2);
    // ＝ spans rows 3 and 4; ０ spans columns 0 and 1.
    keys->addWidget(sbCalc, 3, 3, 2, 1);
    keys->addWidget(sbNum[0], 4, 0, 1, 2);
    keys->addWidget(sbTen, 4, 2);

    // Enter is the ＝ key here, never a default button.
    const TOkCancelRow bottom = MakeOkCancelRow(
        this,
        {.OkText = QStringLiteral("ＯＫ"), .CancelText = QStringLiteral("ｷｬﾝｾﾙ"), .EnterPressesOk = false});
    btOk = bottom.Ok;
    btCancel = bottom.Cancel;
    for (QPushButton* b : {btOk, btCancel}) {
        // With no button ever holding the focus, every key press goes to this dialog's
        // keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnDisp);
    layout->addLayout(keys);
    layout->addLayout(bottom.Layout);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
}

QToolButton* TfmCalc::MakeButton(const QString& text, int tag) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(40, 32);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The tag lets keyPressEvent find the button to flash for a typed key.
    buttons_.insert(tag, button);
    connect(button, &QToolButton::clicked, this, [this, button, tag] {
        PressKey(tag);
        ShowPressed(button, 10);
    });
    return button;
}

void TfmCalc::ShowPressed(QToolButton* button, int ms) {
    button->setDown(true);
    QPointer<QToolButton> guard(button);
    // The button is the timer's context and the QPointer is checked again, so if the button is
    // deleted within ms, the callback does nothing.
    QTimer::singleShot(ms, button, [guard] {
        if (guard) {
            guard->setDown(false);
        }
    });
}

void TfmCalc::ForgetPosition() {
    LastPosition().reset();
}

int TfmCalc::ShowModal(double initialValue) {
    initialValue_ = initialValue;
    // Only OK is connected to accept here; Esc calls reject, which gives mrCancel.
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmCalc::PressKey(int tag) {
    // On DivisionByZero and OutOfRange the engine has already restored its state from before the
    // key, so the display set below shows the text from before the key again.
    switch (engine_.Press(tag)) {
    case CalcLogic::Result::Refused:
        MessageBeep();
        break;
    case CalcLogic::Result::DivisionByZero:
        ShowMessage(MsgKind::Error, QStringLiteral("０で割ることはできません。"));
        break;
    case CalcLogic::Result::OutOfRange:
        ShowMessage(MsgKind::Error, QStringLiteral("計算結果が大きすぎます。"));
        break;
    case CalcLogic::Result::Done:
    case CalcLogic::Result::Ignored:
        break;
    }
    pnDisp->setText(engine_.Display());
    CalcValue = engine_.Value();
}

void TfmCalc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loaded at every showing, so a reused window starts from the value of the latest ShowModal; a
    // non-finite value leaves it cleared.
    engine_.Load(initialValue_);
    pnDisp->setText(engine_.Display());
    CalcValue = engine_.Value();
    // A saved position wins; otherwise the window is centred on mainForm, and with neither it
    // keeps the position Qt gives it.
    if (look_.RemembersPosition && LastPosition()) {
        move(*LastPosition());
    } else if (mainForm_) {
        CentreOn(*this, mainForm_);
    }
    // The dialog itself holds the focus, so keyPressEvent receives the keys.
    setFocus();
}

void TfmCalc::hideEvent(QHideEvent* event) {
    if (look_.RemembersPosition) {
        LastPosition() = pos();
    }
    QDialog::hideEvent(event);
}

void TfmCalc::keyPressEvent(QKeyEvent* event) {
    int tag = -1;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        tag = key - Qt::Key_0;
    } else {
        switch (key) {
        // Return and Enter never reach QDialog::keyPressEvent, so they cannot trigger a default
        // button.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            tag = CalcLogic::KeyEquals;
            break;
        case Qt::Key_Asterisk:
            tag = CalcLogic::KeyMultiply;
            break;
        case Qt::Key_Plus:
            tag = CalcLogic::KeyPlus;
            break;
        case Qt::Key_Minus:
            tag = CalcLogic::KeyMinus;
            break;
        case Qt::Key_Period:
            tag = CalcLogic::KeyPoint;
            break;
        case Qt::Key_Slash:
            tag = CalcLogic::KeyDivide;
            break;
        case Qt::Key_C:
            if (!look_.LetterClears) {
                return;
            }
            tag = CalcLogic::KeyClear;
            break;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            return; // other keys do nothing
        }
    }
    PressKey(tag);
    // Every tag set above belongs to a button made in the constructor; a typed key flashes it for
    // 100 ms, a click for 10 ms.
    ShowPressed(buttons_.value(tag), 100);
}
