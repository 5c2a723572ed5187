#pragma once

#include "platform/Cp932.h"
#include "platform/IniFile.h"

class QLineEdit;
class QWidget;

// A password edit: the characters are masked and the input method stays off.
QLineEdit* PasswordEdit(QWidget* parent);

// Stores the password's digest in the settings file; an empty password clears the stored one. A
// failure reaches the clerk as a message and gives false.
bool StorePassword(IniFile& ini, const Cp932String& password);
