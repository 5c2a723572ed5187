#pragma once

#include "common/CalcLogic.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;
class QToolButton;

// What tells the two programs' calculators apart: whether the window comes back where it was last
// closed (else it is centred on the main window at every showing), and whether the letter C clears.
struct CalcLook {
    bool RemembersPosition = true;
    bool LetterClears = false;
};

// The small calculator the numeric fields open. The caller makes it, shows it modally and, when it
// ends with OK, takes CalcValue.
class TfmCalc : public QDialog {
    Q_OBJECT
public:
    // mainForm: the window it is centred on (the first time in a run when it remembers its position).
    explicit TfmCalc(QWidget* mainForm = nullptr, CalcLook look = {});

    // Starts from initialValue (0 gives the cleared calculator); mrOk or mrCancel.
    int ShowModal(double initialValue = 0);

    // The value shown when the dialog ended.
    double CalcValue = 0;

    QLabel* pnDisp;
    QToolButton* sbNum[10];
    QToolButton* sbTen;
    QToolButton* sbPlus;
    QToolButton* sbMinus;
    QToolButton* sbMulti;
    QToolButton* sbDivide;
    QToolButton* sbCalc;
    QToolButton* sbPer;
    QToolButton* sbClear;
    QPushButton* btOk;
    QPushButton* btCancel;

    // The next showing is centred again, as at the start of a run.
    static void ForgetPosition();

    // Acts as the button of that Tag does.
    void PressKey(int tag);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* MakeButton(const QString& text, int tag);
    void ShowPressed(QToolButton* button, int ms);

    QWidget* mainForm_;
    CalcLook look_;
    CalcLogic engine_;
    double initialValue_ = 0;
    QMap<int, QToolButton*> buttons_;
};
