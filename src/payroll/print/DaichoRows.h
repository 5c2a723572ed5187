#pragma once

#include "formats/PeriodRecords.h"
#include "payroll/settings/OptionRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace payroll {

// The rows that the ledger, the monthly list and their CSV files share: optional attendance rows, the
// payments, the deductions, the other items and four totals, built from the built-in item tables (never
// from the payslip layouts) so that every period and pay form gets the same rows. The user adds
// attendance rows and removes the fifteen user items through two settings of 15 positions.

inline constexpr int kDaichoPositions = 15;
// Position i (1..15) at index i - 1.
using TDaichoFlags = std::array<bool, kDaichoPositions>;

// Position i is on when character i is "1"; any other character, and every position beyond a shorter
// text, is off.
TDaichoFlags DecodeDaichoFlags(const QString& text);
// "1" for on, "0" for off, always 15 characters.
QString EncodeDaichoFlags(const TDaichoFlags& flags);

// The additions a page of at most maxRows rows can hold. The settings dialog never stores more additions
// than removals, and those always fit; a hand-edited setting may hold more, and of those the first
// ones are kept as long as the rows stay within maxRows.
TDaichoFlags AddFlagsWithin(const TDaichoFlags& add, const TDaichoFlags& del, int maxRows);

struct TLedgerRowCounts {
    int Attendance = 0;
    int Payments = 18;
    int Deductions = 15;
    int Others = 3;
    int All = 40;
};
TLedgerRowCounts CountLedgerRows(const TDaichoFlags& add, const TDaichoFlags& del);

enum class TDaichoSource : uint8_t { Kintai, Sikyu, Koujo, NetPay };

struct TDaichoRow {
    QString Label;
    TDaichoSource Source = TDaichoSource::Sikyu;
    int Index = 0;          // Value index of an attendance row, Amount index of a payment or deduction
    bool Bold = false;      // the four totals
    bool Framed = false;    // 支給項目合計 and 控除項目合計 sit in a rectangle
    bool LineBelow = false; // a separator line closes the row's group
};

// The rows from top to bottom, with the user's names of the user items.
std::vector<TDaichoRow> DaichoRows(const TOptionRecord& options, const TDaichoFlags& add,
                                   const TDaichoFlags& del);

// S[18] − K[15] + K[17] + K[18] + K[19]: the net pay always adds all three other amounts.
int32_t NetPay(const TSikyuRecord& s, const TKoujoRecord& k);

// The amount of a payment, deduction or net-pay row.
int32_t RowAmount(const TDaichoRow& row, const TSikyuRecord& s, const TKoujoRecord& k);
// An attendance row's value as printed, six characters wide: hours by the time style, else "%6.2f".
QString AttendanceText(const TDaichoRow& row, const TKintaiRecord& kintai, int timeStyle);

// Running sums of every payment and deduction amount and of the net pay, over periods or employees.
struct TDaichoSums {
    std::array<int32_t, 19> Sikyu{}; // Amount[0..18]
    std::array<int32_t, 20> Koujo{}; // Amount[0..19]
    int64_t Net = 0;

    // Overflow of an amount sum throws OverflowError.
    void Add(const TSikyuRecord& s, const TKoujoRecord& k);
    int64_t Of(const TDaichoRow& row) const;
};

} // namespace payroll
