#include "withholding/entry/PostalCode.h"

#include "platform/Cp932.h"
#include "platform/IoError.h"

#include <QFile>
#include <QFileInfo>

namespace withholding {

QString FormatPostalCode(const QString& text) {
    QString digits;
    for (QChar c : text.left(10)) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        }
    }
    if (digits.size() <= 3) {
        return digits;
    }
    return digits.left(3) + u'-' + digits.mid(3, 4);
}

QString PostalLookupKey(const QString& code) {
    QString key = code.left(3) + code.mid(4, 4);
    if (key.size() == 5) {
        key += QStringLiteral("00");
    }
    return key;
}

std::optional<QString> LookupPostalFile(const QString& path, const QString& code) {
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw IoError(file.errorString());
    }
    const QByteArray key = PostalLookupKey(code).toLatin1();
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFileDevice::NoError) {
            throw IoError(file.errorString());
        }
        while (line.endsWith('\n') || line.endsWith('\r')) {
            line.chop(1);
        }
        if (key.size() == 7 && line.startsWith(key)) {
            const Cp932String address(line.constData(), static_cast<std::size_t>(line.size()));
            return address.Mid(8).Left(99).ToUnicode();
        }
    }
    if (file.error() != QFileDevice::NoError) {
        throw IoError(file.errorString());
    }
    return std::nullopt;
}

} // namespace withholding
