/*
 * Builds and reads the texts that name year files and saved months. An item is the era name, the
 * era year and 年, and every reader finds its parts from the first 年, so these functions must agree
 * with one another and with YearFileName. ListYearFiles and ListSavedMonths probe era years 1 to
 * 99 in the data folder and skip files that do not exist. PreselectedRefItem reads the saved-month
 * texts back through ParseRefItem.
 */
#include "payroll/files/YearList.h"

#include "formats/YearFile.h"
#include "formats/YearFileHeaders.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/NumberFormat.h"

#include <QFileInfo>

namespace payroll {

namespace {

const QChar kYearChar = QChar(u'年');

} // namespace

QString YearItemText(const QString& eraName, int eraYear) {
    return eraName + QString::number(eraYear) + kYearChar;
}

QString YearItemOfFileName(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype at = name.indexOf(kYearChar);
    return at < 0 ? QString() : name.left(at + 1);
}

QString YearFileOfItem(const QString& dataFolder, const QString& item) {
    return dataFolder + item + QStringLiteral("給与･賞与.dat");
}

int EraYearOfItem(const QString& text) {
    const QString name = QFileInfo(text).fileName();
    const qsizetype at = name.indexOf(kYearChar);
    qsizetype start = at;
    // Only ASCII digits count, though isDigit accepts other digits too. E.g. "令和12年給与･賞与.dat": at
    // is 4, start walks back to 2, giving 12.
    while (start > 0 && name[start - 1].isDigit() && name[start - 1].unicode() < 128) {
        --start;
    }
    // at < 0 means there is no 年 (start stays -1 because the loop never runs); start == at means
    // no digit comes before it.
    if (at < 0 || start == at) {
        return 0;
    }
    return name.mid(start, at - start).toInt();
}

TYearList ListYearFiles(const QString& dataFolder, const QString& eraName, const QString& currentFile) {
    TYearList list;
    for (int year = kFirstListedEraYear; year <= kLastListedEraYear; ++year) {
        const QString file = YearFileName(dataFolder, eraName, year);
        if (!QFileInfo::exists(file)) {
            continue;
        }
        if (file == currentFile) {
            // Selected takes the index the item is about to get, which is the count before the
            // append.
            list.Selected = static_cast<int>(list.Items.size());
        }
        list.Items << YearItemText(eraName, year);
    }
    return list;
}

QString RefItemText(const QString& yearItem, int month) {
    return Format(u"%s%2d月支給給与", {yearItem, month});
}

TRefItem ParseRefItem(const QString& text) {
    TRefItem item;
    const qsizetype at = text.indexOf(kYearChar);
    if (at < 0) {
        return item;
    }
    item.YearItem = text.left(at + 1);
    // The two characters after 年 hold the month padded by RefItemText's %2d: " 4" trims to 4, "12"
    // stays 12.
    item.Month = text.mid(at + 1, 2).trimmed().toInt();
    return item;
}

QStringList ListSavedMonths(const QString& dataFolder, const QString& eraName) {
    QStringList items;
    for (int year = kFirstListedEraYear; year <= kLastListedEraYear; ++year) {
        const QString file = YearFileName(dataFolder, eraName, year);
        if (!QFileInfo::exists(file)) {
            continue;
        }
        TPayrollYearHeader header{};
        // An unreadable header is reported and only that year is skipped; the other years are
        // still listed.
        try {
            header = ReadYearHeader(file);
        } catch (const IoError& e) {
            ShowMessage(MsgKind::Error, e.Message());
            continue;
        }
        for (int month = 1; month <= 12; ++month) {
            if (header.Saved(month) != 0) {
                items << RefItemText(YearItemText(eraName, year), month);
            }
        }
    }
    return items;
}

int PreselectedRefItem(const QStringList& items, const QString& eraName, int eraYear, int period) {
    if (items.isEmpty()) {
        return -1;
    }
    const QString openYear = YearItemText(eraName, eraYear);
    int selected = 0;
    for (int i = 0; i < items.size(); ++i) {
        const TRefItem item = ParseRefItem(items[i]);
        if (item.YearItem != openYear) {
            continue;
        }
        // Each item of the open year replaces the choice until one lies after period. E.g. months
        // 3, 5 and 7 with period 5 end on 7; with period 9 they end on 7 as the last; with no item
        // of the open year the choice stays 0.
        selected = i;
        if (item.Month > period) {
            break;
        }
    }
    return selected;
}

} // namespace payroll
