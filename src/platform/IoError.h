#pragma once

#include <QString>
#include <stdexcept>

// An input/output failure of a data or settings file, carrying the text shown to the user.
class IoError : public std::runtime_error {
public:
    explicit IoError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};
