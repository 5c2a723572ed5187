#pragma once

#include "common/InpPass.h"
#include "formats/Password.h"
#include "platform/IniFile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Types text into a field; QTest types only ASCII, so other text is inserted as an input method would.
inline void TypeInto(QLineEdit* edit, const QString& text) {
    bool ascii = true;
    for (QChar c : text) {
        ascii = ascii && c.unicode() < 0x80;
    }
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        edit->insert(text);
    }
}

// A settings file of its own for the password windows, and typing into them.
class PasswordFixture : public testing::Test {
protected:
    QString IniPath() const { return dir_.filePath(QStringLiteral("Zephalo8.ini")); }
    IniFile Ini() const { return IniFile(IniPath()); }
    Cp932String Stored() const { return ReadStoredPassword(Ini()); }
    void Store(const Cp932String& value) {
        IniFile ini = Ini();
        WriteStoredPassword(ini, value);
    }

    // Shows the prompt, types the password and clicks OK.
    void Submit(TfmInpPass& dialog, const QString& typed) {
        dialog.show();
        dialog.edPassword->clear();
        TypeInto(dialog.edPassword, typed);
        QTest::mouseClick(dialog.btOk, Qt::LeftButton);
    }

    QTemporaryDir dir_;
};
