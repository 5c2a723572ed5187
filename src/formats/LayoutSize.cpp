/*
 * Builds the reason shown for a data file whose size differs from its layout size.
 */
#include "formats/LayoutSize.h"

#include <QLocale>

// Both sizes use the C locale with thousands separators, so 1234567 prints as 1,234,567.
QString WrongSizeReason(qint64 size, qint64 layoutSize) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions); // with the thousands separators
    return QStringLiteral("ファイルの大きさが %1 バイトで、%2 バイトではありません。")
        .arg(c.toString(size), c.toString(layoutSize));
}
