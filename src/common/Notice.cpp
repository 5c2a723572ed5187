/*
 * A frameless, always-on-top blue banner with yellow text that ends itself after kShowMs
 * milliseconds. showEvent centres it on BaseForm and starts the single-shot timer, whose timeout
 * ends the modal loop with done. Key presses and close requests are swallowed in the meantime.
 * ShowNotice builds one on the stack, sets its text and blocks until it is gone.
 */
#include "common/Notice.h"

#include "platform/ModalResult.h"
#include "platform/WindowPlace.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TfmNotice::TfmNotice(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    pnMessage = new QLabel(QStringLiteral("データファイルに保存しました。"), this);
    pnMessage->setAlignment(Qt::AlignCenter);
    pnMessage->setAutoFillBackground(true);
    QPalette palette = pnMessage->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    pnMessage->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnMessage);
    setFixedSize(250, 28);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(kShowMs);
    connect(Timer1, &QTimer::timeout, this, [this] { done(QDialog::Accepted); });
}

int TfmNotice::ShowModal() {
    exec();
    return mrOk;
}

void TfmNotice::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without BaseForm the window keeps the position Qt gives it.
    if (BaseForm) {
        CentreOn(*this, BaseForm);
    }
    Timer1->start();
}

void TfmNotice::keyPressEvent(QKeyEvent* event) {
    // Not even Esc closes it: it goes away on its own.
    event->accept();
}

void TfmNotice::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void ShowNotice(QWidget* baseForm, const QString& text) {
    TfmNotice notice(baseForm);
    // BaseForm is set after construction, before the showing that reads it.
    notice.BaseForm = baseForm;
    notice.pnMessage->setText(text);
    notice.ShowModal();
}
