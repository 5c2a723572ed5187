#pragma once

#include <QString>
#include <QStringList>

namespace payroll {

// The year files as the period selection and the reference dialog list them. An item is read from the
// file name's characters: the era name, the era year's digits and "年" ("令和8年", "平成30年"), so a
// one-digit year is no different from a two-digit one. Every reader of an item (the file it names, its
// era year, the month of a reference item) goes through the functions here.

// Era years looked for: every year an era can reach in practice.
constexpr int kFirstListedEraYear = 1;
constexpr int kLastListedEraYear = 99;

// "令和8年".
QString YearItemText(const QString& eraName, int eraYear);

// The item of a year file's name or path: its characters up to the first "年" of the file name;
// empty when it has none.
QString YearItemOfFileName(const QString& fileName);

// The year file an item names, in the data folder (with its trailing slash).
QString YearFileOfItem(const QString& dataFolder, const QString& item);

// The era year of an item, a reference item or a year file's name: the digits just before the first
// "年"; 0 when there are none.
int EraYearOfItem(const QString& text);

// The items of the year files of eraName that exist in the data folder, in era-year order, and the
// index of the one that is currentFile (-1 when none is).
struct TYearList {
    QStringList Items;
    int Selected = -1;
};
TYearList ListYearFiles(const QString& dataFolder, const QString& eraName, const QString& currentFile);

// A saved month offered by the reference dialog: the year item followed by Format("%2d月支給給与"),
// e.g. "令和8年 4月支給給与".
QString RefItemText(const QString& yearItem, int month);

// The parts of a reference item; Month is 0 when the text has no month after its year item.
struct TRefItem {
    QString YearItem;
    int Month = 0;
};
TRefItem ParseRefItem(const QString& text);

// Every saved month of every year file of eraName in the data folder, in era-year and month order. A
// year file whose header cannot be read is reported with a message and left out.
QStringList ListSavedMonths(const QString& dataFolder, const QString& eraName);

// The item the reference dialog preselects for opening period: the open year's first saved month after
// it, else the open year's last saved month, else the first item; -1 for an empty list.
int PreselectedRefItem(const QStringList& items, const QString& eraName, int eraYear, int period);

} // namespace payroll
