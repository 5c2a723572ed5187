#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace withholding {

struct TWithholdingState;

// The main window's employee list. A row is an interface: the entry windows and the printing read the
// slot from bytes 2-3 (code page 932 bytes, counted from 1), and the check toggle reads the status from
// bytes 68-71, so rows are only built by MainListRow and read by the readers below.
//
// " 01  山田太郎          総務部            一般社員    月給              未処理      001"

// The sort keys of the list.
enum TMainSortKey : int {
    mskSlot = 1,
    mskName = 2,
    mskKubun = 3,
    mskKeitai = 4,
    mskBusyo = 5,
};

// The key of a click on a header section (No, 氏名, 部署名, 社員区分, 支給形態); 0 for the last
// section (源泉税計算), which does not sort.
int SortKeyOfSection(int section);

// The 82-byte row of a used slot.
QString MainListRow(const TWithholdingState& state, int slot);

// The status shown for the slot: "不要" for an employee on 乙欄, else by the calculation status "済み",
// "対象外" or "未処理".
QString StatusText(const TWithholdingState& state, int slot);

// The slot in bytes 2-3 of a row; 0 when they are not a slot 1..80.
int SlotOfRow(const QString& row);
// The first three bytes of a row, which identify it across a re-sort.
QString RowKey(const QString& row);
// Whether bytes 68-71 of the row read "済み".
bool IsDoneRow(const QString& row);

// The listed slots in the order of a key: used slots only (a creation stamp); names, departments and
// categories in the order of a sorted list box; pay forms 月給, 日給, 時間給 in turn, other pay forms
// not listed.
std::vector<int> MainListOrder(const TWithholdingState& state, int key);

// "<title> 【<company> <year label>】"
QString MainCaption(const QString& title, const TWithholdingState& state);

} // namespace withholding
