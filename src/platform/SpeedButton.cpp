/*
 * Builds a tool button owned by parent, with the given text, an object name taken from name as
 * Latin-1, and no focus.
 */
#include "platform/SpeedButton.h"

#include <QToolButton>

QToolButton* SpeedButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setObjectName(QLatin1String(name));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
