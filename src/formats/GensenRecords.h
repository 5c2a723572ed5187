#pragma once

#include "formats/ShortString.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The year-end adjustment record of one employee slot, in the two layouts of the withholding data file:
// TGensenRecordOld up to 平成27 and TGensenRecord28 from 平成28 on (and in every later era). Amounts are
// whole yen, counts and date parts single bytes, flags bytes 0/1. Every "Unused" area is zero in a new
// record and is written back as it was read.
//
// The lists the program counts from 1 (ManualFlag(1..10), Taisyou(1..11), FuyoKazu(1..7), ...) are read
// through accessors that take that number and refuse any other.

namespace GensenDetail {
template <class T, std::size_t N>
T& Item(T (&items)[N], int k) {
    if (k < 1 || static_cast<std::size_t>(k) > N) {
        throw std::out_of_range("withholding record index out of range");
    }
    return items[k - 1];
}
template <class T, std::size_t N>
const T& Item(const T (&items)[N], int k) {
    if (k < 1 || static_cast<std::size_t>(k) > N) {
        throw std::out_of_range("withholding record index out of range");
    }
    return items[k - 1];
}
} // namespace GensenDetail

// The slots of ManualFlag: which computed amount the user has set by hand.
namespace GensenManual {
constexpr int Siharai = 1;
constexpr int SyoKouGak = 2;
constexpr int KouGakKei = 3;
constexpr int GensenGak = 4;
constexpr int HaiTokGak = 5;
constexpr int SyahoGaku = 6;
constexpr int Chousyu = 7;
} // namespace GensenManual

// The Taisyou flags that the program itself reads.
namespace GensenTaisyou {
constexpr int Otsuran = 2; // 乙欄: no year-end adjustment; set from the register at every load
} // namespace GensenTaisyou

// CalcStatus values.
namespace GensenStatus {
constexpr uint8_t NotCalculated = 0; // 未処理
constexpr uint8_t Calculated = 1;    // 済み
constexpr uint8_t NotSubject = 2;    // 対象外
} // namespace GensenStatus

#define ZEPHALO_ONE_BASED(name, field)                                                                       \
    auto& name(int k) {                                                                                      \
        return GensenDetail::Item(field, k);                                                                 \
    }                                                                                                        \
    const auto& name(int k) const {                                                                          \
        return GensenDetail::Item(field, k);                                                                 \
    }

#pragma pack(push, 1)

// Up to 平成27 (500 bytes).
struct TGensenRecordOld {
    ShortString<8> YubinNo;    // postal code
    ShortString<32> Jusyo1;    // address line 1
    ShortString<32> Jusyo2;    // address line 2
    ShortString<8> JukyuNo;    // recipient number
    ShortString<16> Furigana;  // kana reading of the name
    ShortString<16> Yakusyoku; // job title
    uint8_t Unused118[2];
    int32_t Siharai;           // payment total (summed from the payroll year)
    int32_t Chousyu;           // tax withheld by the payroll (summed)
    int32_t SyoKouGak;         // employment income after the deduction (calculated)
    int32_t KouGakKei;         // total of income deductions (calculated)
    int32_t GensenGak;         // annual tax (calculated)
    uint8_t KouHaiUmuFlags[4]; // deductible spouse: 1 有, 2 無, 3 従有, 4 従無
    uint8_t Roujin;            // the spouse is elderly
    uint8_t Unused145[3];
    int32_t HaiTokGak; // spouse special deduction (calculated)
    uint8_t FuyoKazuCounts[7];
    uint8_t SyouKazuCounts[3];
    uint8_t Unused162[2];
    int32_t SyahoGaku; // social insurance premiums (summed)
    int32_t SeihoGaku; // life insurance deduction
    int32_t JisinGaku; // earthquake insurance deduction
    int32_t JutakGaku; // housing-loan credit
    ShortString<58> TekiyouLines[3];
    uint8_t Unused357[3];
    int32_t HaiSyotok; // the spouse's total income
    uint8_t Unused364[4];
    int32_t ChoSonGak; // old long-term casualty insurance premiums
    uint8_t TaisyouFlags[11];
    uint8_t Syusyoku; // joined in the year
    uint8_t Taisyoku; // left in the year
    uint8_t SyuTaiY, SyuTaiM, SyuTaiD;
    uint8_t Gengou; // era index of the birth date
    uint8_t SeinenY, SeinenM, SeinenD;
    uint8_t ManualFlags[10];
    uint8_t CalcStatus;
    uint8_t Under16; // dependants under 16
    int32_t SeimeiN;
    int32_t SeimeiO;
    int32_t Kaigoiryo;
    int32_t NenkinN;
    int32_t NenkinO;
    int32_t Jutaku; // possible housing-loan credit
    int32_t Kokuho; // national pension premiums
    uint8_t KyojuG, KyojuY, KyojuM, KyojuD;
    uint8_t UseJutaku;
    uint8_t UseKokuho;
    uint8_t UseKyojuu;
    uint8_t Unused439;
    int32_t KyosaGaku; // small-business mutual aid premiums (no control in this layout)
    uint8_t Unused444[56];

    ZEPHALO_ONE_BASED(KouHaiUmu, KouHaiUmuFlags)
    ZEPHALO_ONE_BASED(FuyoKazu, FuyoKazuCounts)
    ZEPHALO_ONE_BASED(SyouKazu, SyouKazuCounts)
    ZEPHALO_ONE_BASED(Tekiyou, TekiyouLines)
    ZEPHALO_ONE_BASED(Taisyou, TaisyouFlags)
    ZEPHALO_ONE_BASED(ManualFlag, ManualFlags)
};

// A spouse or dependant of the Heisei-28 layout (52 bytes).
struct TFamilyMember {
    ShortString<20> Furi; // kana reading
    ShortString<16> Name;
    uint8_t Unused38[2];
    int64_t Numb; // individual number, the value of its twelve digits; 0 = none
    uint8_t HiKi; // non-resident
    uint8_t Unused49[3];
};

// From 平成28 on (1,500 bytes).
struct TGensenRecord28 {
    ShortString<8> YubinNo;
    ShortString<40> Jusyo1;
    ShortString<40> Jusyo2;
    ShortString<8> JukyuNo;
    ShortString<16> Yakusyoku;
    ShortString<20> Furigana;
    uint8_t Unused138[2];
    int32_t Siharai;
    int32_t Chousyu;
    int32_t SyoKouGak;
    int32_t KouGakKei;
    int32_t GensenGak;
    uint8_t KouHaiAri; // deductible spouse 有
    uint8_t KouHaiJyu; // deductible spouse 従有
    uint8_t KouHaiRou; // the spouse is elderly
    uint8_t Unused163;
    int32_t HaiTokGak;
    uint8_t FuyoKazuCounts[7];
    uint8_t Under16;
    uint8_t SyouKazuCounts[3];
    uint8_t Hikyoju; // non-resident relatives
    int32_t SyahoGaku;
    int32_t SeihoGaku;
    int32_t JisinGaku;
    int32_t JutakGaku;
    ShortString<85> TekiyouLines[5];
    uint8_t Unused626[2];
    int32_t SeimeiN;
    int32_t SeimeiO;
    int32_t Kaigoiryo;
    int32_t NenkinN;
    int32_t NenkinO;
    int32_t JuKariTek; // housing-loan credit: number of applications
    int32_t JuKariGak; // possible housing-loan credit
    uint8_t KyojuG1, KyojuY1, KyojuM1, KyojuD1;
    uint8_t KyojuG2, KyojuY2, KyojuM2, KyojuD2;
    uint8_t JuKariKbn1;
    uint8_t JuKariKbn2;
    uint8_t JuKariTok1;
    uint8_t JuKariTok2;
    int32_t JuKariZan1;
    int32_t JuKariZan2;
    TFamilyMember Haigu; // the spouse
    int32_t HaiSyotok;
    int32_t Kokuho;
    int32_t ChoSonGak;
    TFamilyMember FuyouMembers[4];   // dependants
    TFamilyMember Fuyou16Members[4]; // dependants under 16
    ShortString<16> Bikou1Names[5];  // further dependants
    ShortString<16> Bikou2Names[5];  // further dependants under 16
    uint8_t TaisyouFlags[11];
    uint8_t Syusyoku;
    uint8_t Taisyoku;
    uint8_t SyuTaiY, SyuTaiM, SyuTaiD;
    uint8_t Gengou;
    uint8_t SeinenY, SeinenM, SeinenD;
    uint8_t Unused1346[2];
    int32_t KyosaGaku;
    uint8_t ManualFlags[10];
    uint8_t CalcStatus;
    uint8_t Unused1363[137];

    ZEPHALO_ONE_BASED(FuyoKazu, FuyoKazuCounts)
    ZEPHALO_ONE_BASED(SyouKazu, SyouKazuCounts)
    ZEPHALO_ONE_BASED(Tekiyou, TekiyouLines)
    ZEPHALO_ONE_BASED(Fuyou, FuyouMembers)
    ZEPHALO_ONE_BASED(Fuyou16, Fuyou16Members)
    ZEPHALO_ONE_BASED(Bikou1, Bikou1Names)
    ZEPHALO_ONE_BASED(Bikou2, Bikou2Names)
    ZEPHALO_ONE_BASED(Taisyou, TaisyouFlags)
    ZEPHALO_ONE_BASED(ManualFlag, ManualFlags)
};

#pragma pack(pop)

#undef ZEPHALO_ONE_BASED

static_assert(sizeof(TGensenRecordOld) == 500);
static_assert(offsetof(TGensenRecordOld, YubinNo) == 0);
static_assert(offsetof(TGensenRecordOld, Jusyo1) == 9);
static_assert(offsetof(TGensenRecordOld, Jusyo2) == 42);
static_assert(offsetof(TGensenRecordOld, JukyuNo) == 75);
static_assert(offsetof(TGensenRecordOld, Furigana) == 84);
static_assert(offsetof(TGensenRecordOld, Yakusyoku) == 101);
static_assert(offsetof(TGensenRecordOld, Siharai) == 120);
static_assert(offsetof(TGensenRecordOld, Chousyu) == 124);
static_assert(offsetof(TGensenRecordOld, SyoKouGak) == 128);
static_assert(offsetof(TGensenRecordOld, KouGakKei) == 132);
static_assert(offsetof(TGensenRecordOld, GensenGak) == 136);
static_assert(offsetof(TGensenRecordOld, KouHaiUmuFlags) == 140);
static_assert(offsetof(TGensenRecordOld, Roujin) == 144);
static_assert(offsetof(TGensenRecordOld, HaiTokGak) == 148);
static_assert(offsetof(TGensenRecordOld, FuyoKazuCounts) == 152);
static_assert(offsetof(TGensenRecordOld, SyouKazuCounts) == 159);
static_assert(offsetof(TGensenRecordOld, SyahoGaku) == 164);
static_assert(offsetof(TGensenRecordOld, SeihoGaku) == 168);
static_assert(offsetof(TGensenRecordOld, JisinGaku) == 172);
static_assert(offsetof(TGensenRecordOld, JutakGaku) == 176);
static_assert(offsetof(TGensenRecordOld, TekiyouLines) == 180);
static_assert(offsetof(TGensenRecordOld, TekiyouLines) + sizeof(ShortString<58>) == 239);
static_assert(offsetof(TGensenRecordOld, TekiyouLines) + 2 * sizeof(ShortString<58>) == 298);
static_assert(offsetof(TGensenRecordOld, HaiSyotok) == 360);
static_assert(offsetof(TGensenRecordOld, ChoSonGak) == 368);
static_assert(offsetof(TGensenRecordOld, TaisyouFlags) == 372);
static_assert(offsetof(TGensenRecordOld, Syusyoku) == 383);
static_assert(offsetof(TGensenRecordOld, Taisyoku) == 384);
static_assert(offsetof(TGensenRecordOld, SyuTaiY) == 385);
static_assert(offsetof(TGensenRecordOld, Gengou) == 388);
static_assert(offsetof(TGensenRecordOld, SeinenY) == 389);
static_assert(offsetof(TGensenRecordOld, ManualFlags) == 392);
static_assert(offsetof(TGensenRecordOld, CalcStatus) == 402);
static_assert(offsetof(TGensenRecordOld, Under16) == 403);
static_assert(offsetof(TGensenRecordOld, SeimeiN) == 404);
static_assert(offsetof(TGensenRecordOld, SeimeiO) == 408);
static_assert(offsetof(TGensenRecordOld, Kaigoiryo) == 412);
static_assert(offsetof(TGensenRecordOld, NenkinN) == 416);
static_assert(offsetof(TGensenRecordOld, NenkinO) == 420);
static_assert(offsetof(TGensenRecordOld, Jutaku) == 424);
static_assert(offsetof(TGensenRecordOld, Kokuho) == 428);
static_assert(offsetof(TGensenRecordOld, KyojuG) == 432);
static_assert(offsetof(TGensenRecordOld, KyojuY) == 433);
static_assert(offsetof(TGensenRecordOld, UseJutaku) == 436);
static_assert(offsetof(TGensenRecordOld, UseKokuho) == 437);
static_assert(offsetof(TGensenRecordOld, UseKyojuu) == 438);
static_assert(offsetof(TGensenRecordOld, KyosaGaku) == 440);
static_assert(offsetof(TGensenRecordOld, Unused444) == 444);

static_assert(sizeof(TFamilyMember) == 52);
static_assert(offsetof(TFamilyMember, Furi) == 0);
static_assert(offsetof(TFamilyMember, Name) == 21);
static_assert(offsetof(TFamilyMember, Numb) == 40);
static_assert(offsetof(TFamilyMember, HiKi) == 48);

static_assert(sizeof(TGensenRecord28) == 1500);
static_assert(offsetof(TGensenRecord28, YubinNo) == 0);
static_assert(offsetof(TGensenRecord28, Jusyo1) == 9);
static_assert(offsetof(TGensenRecord28, Jusyo2) == 50);
static_assert(offsetof(TGensenRecord28, JukyuNo) == 91);
static_assert(offsetof(TGensenRecord28, Yakusyoku) == 100);
static_assert(offsetof(TGensenRecord28, Furigana) == 117);
static_assert(offsetof(TGensenRecord28, Siharai) == 140);
static_assert(offsetof(TGensenRecord28, Chousyu) == 144);
static_assert(offsetof(TGensenRecord28, SyoKouGak) == 148);
static_assert(offsetof(TGensenRecord28, KouGakKei) == 152);
static_assert(offsetof(TGensenRecord28, GensenGak) == 156);
static_assert(offsetof(TGensenRecord28, KouHaiAri) == 160);
static_assert(offsetof(TGensenRecord28, KouHaiJyu) == 161);
static_assert(offsetof(TGensenRecord28, KouHaiRou) == 162);
static_assert(offsetof(TGensenRecord28, HaiTokGak) == 164);
static_assert(offsetof(TGensenRecord28, FuyoKazuCounts) == 168);
static_assert(offsetof(TGensenRecord28, Under16) == 175);
static_assert(offsetof(TGensenRecord28, SyouKazuCounts) == 176);
static_assert(offsetof(TGensenRecord28, Hikyoju) == 179);
static_assert(offsetof(TGensenRecord28, SyahoGaku) == 180);
static_assert(offsetof(TGensenRecord28, SeihoGaku) == 184);
static_assert(offsetof(TGensenRecord28, JisinGaku) == 188);
static_assert(offsetof(TGensenRecord28, JutakGaku) == 192);
static_assert(offsetof(TGensenRecord28, TekiyouLines) == 196);
static_assert(offsetof(TGensenRecord28, TekiyouLines) + 4 * sizeof(ShortString<85>) == 540);
static_assert(offsetof(TGensenRecord28, SeimeiN) == 628);
static_assert(offsetof(TGensenRecord28, SeimeiO) == 632);
static_assert(offsetof(TGensenRecord28, Kaigoiryo) == 636);
static_assert(offsetof(TGensenRecord28, NenkinN) == 640);
static_assert(offsetof(TGensenRecord28, NenkinO) == 644);
static_assert(offsetof(TGensenRecord28, JuKariTek) == 648);
static_assert(offsetof(TGensenRecord28, JuKariGak) == 652);
static_assert(offsetof(TGensenRecord28, KyojuG1) == 656);
static_assert(offsetof(TGensenRecord28, KyojuG2) == 660);
static_assert(offsetof(TGensenRecord28, JuKariKbn1) == 664);
static_assert(offsetof(TGensenRecord28, JuKariKbn2) == 665);
static_assert(offsetof(TGensenRecord28, JuKariTok1) == 666);
static_assert(offsetof(TGensenRecord28, JuKariTok2) == 667);
static_assert(offsetof(TGensenRecord28, JuKariZan1) == 668);
static_assert(offsetof(TGensenRecord28, JuKariZan2) == 672);
static_assert(offsetof(TGensenRecord28, Haigu) == 676);
static_assert(offsetof(TGensenRecord28, HaiSyotok) == 728);
static_assert(offsetof(TGensenRecord28, Kokuho) == 732);
static_assert(offsetof(TGensenRecord28, ChoSonGak) == 736);
static_assert(offsetof(TGensenRecord28, FuyouMembers) == 740);
static_assert(offsetof(TGensenRecord28, FuyouMembers) + 3 * sizeof(TFamilyMember) == 896);
static_assert(offsetof(TGensenRecord28, Fuyou16Members) == 948);
static_assert(offsetof(TGensenRecord28, Fuyou16Members) + 3 * sizeof(TFamilyMember) == 1104);
static_assert(offsetof(TGensenRecord28, Bikou1Names) == 1156);
static_assert(offsetof(TGensenRecord28, Bikou2Names) == 1241);
static_assert(offsetof(TGensenRecord28, TaisyouFlags) == 1326);
static_assert(offsetof(TGensenRecord28, Syusyoku) == 1337);
static_assert(offsetof(TGensenRecord28, Taisyoku) == 1338);
static_assert(offsetof(TGensenRecord28, SyuTaiY) == 1339);
static_assert(offsetof(TGensenRecord28, Gengou) == 1342);
static_assert(offsetof(TGensenRecord28, SeinenY) == 1343);
static_assert(offsetof(TGensenRecord28, KyosaGaku) == 1348);
static_assert(offsetof(TGensenRecord28, ManualFlags) == 1352);
static_assert(offsetof(TGensenRecord28, CalcStatus) == 1362);
static_assert(offsetof(TGensenRecord28, Unused1363) == 1363);

// Previous year's record in the old layout into this year's record in the Heisei-28 layout: the fields
// the two layouts share, strings cut to the new capacity. The amounts that are summed or calculated,
// the remarks, the spouse choices 無 and 従無, the print switches, the override flags and the status
// are not carried and stay zero, as does every field that only the new layout has.
TGensenRecord28 ConvertOldGensenRecord(const TGensenRecordOld& old);
