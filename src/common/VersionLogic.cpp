/*
 * Helpers behind the version dialog that work without any widget: the version label text, the
 * aligned table file lines with their dates, and the support mail link with a filled-in subject.
 */
#include "common/VersionLogic.h"

#include "platform/Cp932.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrlQuery>

QString VersionLabelText(const QString& fileVersion) {
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    if (parts.size() < 3 || parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty()) {
        return {};
    }
    return parts[0] + QLatin1Char('.') + parts[1].left(1) + parts[2].left(1);
}

QStringList TableFileLines(const QStringList& paths) {
    QStringList lines;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isFile()) {
            continue;
        }
        QString name = info.fileName();
        // Padding counts CP932 bytes, not characters: ten double-byte characters (20 bytes) get no
        // blanks, and a 12-byte name gets eight. Names of 20 bytes or more are not cut.
        const std::size_t bytes = Cp932Length(name);
        if (bytes < 20) {
            name += QString(static_cast<qsizetype>(20 - bytes), QLatin1Char(' '));
        }
        lines << name + QStringLiteral("  ") + info.lastModified().toString(QStringLiteral("yyyy/MM/dd"));
    }
    return lines;
}

QUrl SupportMailUrl(const QString& address, const QString& title, const QString& version) {
    // Only a bare address: nothing in it may add recipients, headers or another scheme.
    static const QRegularExpression plainAddress(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (!plainAddress.match(address).hasMatch()) {
        return {};
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("%1 Ver.%2について").arg(title, version));
    url.setQuery(query);
    return url;
}
