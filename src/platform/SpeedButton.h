#pragma once

#include <QString>

class QToolButton;
class QWidget;

// A tool-bar button of the entry windows, named for the tests. It never takes the focus: the field
// entered last keeps it.
QToolButton* SpeedButton(const QString& caption, const char* name, QWidget* parent);
