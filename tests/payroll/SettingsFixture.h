#pragma once

#include "payroll/Common.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace payroll {

inline void PrintTo(const TEditItems& item, std::ostream* os) {
    *os << item.ItemName.toStdString() << ' ' << item.Used[1] << item.Used[2] << item.Used[3];
}

// A payroll state whose settings file lives in a temporary folder of its own.
class SettingsFixture : public testing::Test {
protected:
    SettingsFixture() { state.IniPath = dir.filePath(QStringLiteral("Zephalo8.ini")); }

    // The settings file from text written with "\n" lines.
    void WriteIni(const QString& text) {
        QString crlf = text;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile file(state.IniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(Sjis(crlf).Bytes()));
    }

    QByteArray RawIni() const {
        QFile file(state.IniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Whether the file holds this line exactly (quotes included).
    bool HasLine(const QString& line) const {
        return RawIni().split('\n').contains(QByteArray::fromStdString(Sjis(line).Bytes()) + '\r');
    }

    IniFile Ini() const { return IniFile(state.IniPath); }

    QTemporaryDir dir;
    TPayrollState state;
};

} // namespace payroll
