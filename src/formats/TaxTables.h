#pragma once

#include <bit>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little, "the table files are little-endian byte images");

// An upper limit (exclusive) that the published table leaves open is stored as the largest int32: no
// amount in yen reaches it, so a range test "Lower <= a < Upper" holds for every amount above Lower,
// and a reader never has to know a special value.
constexpr int32_t kNoUpperLimit = INT32_MAX;

constexpr int kMonthlyTaxRows = 380;
constexpr int kBonusKoRows = 24;
constexpr int kBonusOtsuRows = 10;
constexpr int kGrades = 80;
constexpr int kDependantColumns = 8; // 0..7 dependants

namespace TaxTablesDetail {
[[noreturn]] inline void RowOutOfRange() {
    throw std::out_of_range("table row out of range");
}
} // namespace TaxTablesDetail

#pragma pack(push, 1)

// One row of the monthly table: a range of the monthly amount after social insurance and its taxes.
struct TMonthlyTaxRow {
    int32_t Lower; // inclusive
    int32_t Upper; // exclusive
    int32_t Ko[kDependantColumns];
    int32_t Otsu;
};

// "税額表(給与).dat". The last three rows in use are the starts of the formula bands.
struct TMonthlyTaxTable {
    int32_t N; // rows in use, 3..380
    TMonthlyTaxRow Rows[kMonthlyTaxRows];
    double KoRateBand1;
    double KoRateBand2;
    double KoRateBand3;
    double Reserved;
    double OtsuRateBelowFirstRow;
    double OtsuRateBand1;
    double OtsuRateAboveBand2Start;
    int32_t KoReductionPerDependant;   // per dependant beyond 7
    int32_t OtsuReductionPerDependant; // per dependant

    // Row k, 1-based as in the table.
    TMonthlyTaxRow& Row(int k) {
        if (k < 1 || k > kMonthlyTaxRows) {
            TaxTablesDetail::RowOutOfRange();
        }
        return Rows[k - 1];
    }
    const TMonthlyTaxRow& Row(int k) const { return const_cast<TMonthlyTaxTable*>(this)->Row(k); }
};

struct TBonusRange {
    int32_t Lower; // inclusive
    int32_t Upper; // exclusive
};

// A rate of column 甲 and, per dependant count, the range of the previous month's income it applies to.
struct TBonusKoRow {
    double Rate;
    TBonusRange Range[kDependantColumns];
};

struct TBonusOtsuRow {
    double Rate;
    int32_t Upper; // exclusive
};

// "税額表(賞与).dat".
struct TBonusTaxTable {
    int32_t NK; // rows of 甲 in use, 1..24
    TBonusKoRow KoRows[kBonusKoRows];
    int32_t NO; // rows of 乙 in use, 1..10
    TBonusOtsuRow OtsuRows[kBonusOtsuRows];

    TBonusKoRow& Ko(int k) {
        if (k < 1 || k > kBonusKoRows) {
            TaxTablesDetail::RowOutOfRange();
        }
        return KoRows[k - 1];
    }
    const TBonusKoRow& Ko(int k) const { return const_cast<TBonusTaxTable*>(this)->Ko(k); }
    TBonusOtsuRow& Otsu(int k) {
        if (k < 1 || k > kBonusOtsuRows) {
            TaxTablesDetail::RowOutOfRange();
        }
        return OtsuRows[k - 1];
    }
    const TBonusOtsuRow& Otsu(int k) const { return const_cast<TBonusTaxTable*>(this)->Otsu(k); }
};

struct TKenhoGrade {
    int32_t Lower;    // inclusive
    int32_t Upper;    // exclusive
    int32_t Standard; // 標準報酬月額
};

// "健康保険料額表.dat": entry 0 is the count and the pension grade range, entries 1..80 the grades.
struct TKenhoGradeTable {
    int32_t GradeCount;     // G, grades in use 1..80
    int32_t PensionLowest;  // lowest grade whose standard amount serves for the pension premiums
    int32_t PensionHighest; // highest such grade
    TKenhoGrade Grades[kGrades];

    TKenhoGrade& Grade(int k) {
        if (k < 1 || k > kGrades) {
            TaxTablesDetail::RowOutOfRange();
        }
        return Grades[k - 1];
    }
    const TKenhoGrade& Grade(int k) const { return const_cast<TKenhoGradeTable*>(this)->Grade(k); }
};

#pragma pack(pop)

static_assert(sizeof(TMonthlyTaxRow) == 44);
static_assert(sizeof(TMonthlyTaxTable) == 16788);
static_assert(offsetof(TMonthlyTaxTable, Rows) == 4);
static_assert(offsetof(TMonthlyTaxTable, KoRateBand1) == 16724);
static_assert(offsetof(TMonthlyTaxTable, KoRateBand2) == 16732);
static_assert(offsetof(TMonthlyTaxTable, KoRateBand3) == 16740);
static_assert(offsetof(TMonthlyTaxTable, Reserved) == 16748);
static_assert(offsetof(TMonthlyTaxTable, OtsuRateBelowFirstRow) == 16756);
static_assert(offsetof(TMonthlyTaxTable, OtsuRateBand1) == 16764);
static_assert(offsetof(TMonthlyTaxTable, OtsuRateAboveBand2Start) == 16772);
static_assert(offsetof(TMonthlyTaxTable, KoReductionPerDependant) == 16780);
static_assert(offsetof(TMonthlyTaxTable, OtsuReductionPerDependant) == 16784);

static_assert(sizeof(TBonusKoRow) == 72);
static_assert(sizeof(TBonusOtsuRow) == 12);
static_assert(sizeof(TBonusTaxTable) == 1856);
static_assert(offsetof(TBonusTaxTable, KoRows) == 4);
static_assert(offsetof(TBonusTaxTable, NO) == 1732);
static_assert(offsetof(TBonusTaxTable, OtsuRows) == 1736);

static_assert(sizeof(TKenhoGrade) == 12);
static_assert(sizeof(TKenhoGradeTable) == 972);
static_assert(offsetof(TKenhoGradeTable, Grades) == 12);
