#pragma once

#include "formats/ShortString.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// One employee of the register (500 bytes), stored byte for byte in every period block and in the
// template file. Flags are bytes 0/1; every gap and reserved area is written as zero.
struct TMemberRecord {
    ShortString<20> Simei; // name
    ShortString<20> Busyo; // department
    ShortString<16> Stamp; // creation stamp "yymmdd_hhnnss"; empty = free slot
    uint8_t Gap59;
    int32_t Kubun;    // category: 1..5 the items of kMemberKubunItems, 0 blank, -1 typed text
    int32_t Keitai;   // pay form: 1 monthly, 2 daily, 3 hourly
    int32_t Zeigaku;  // tax column: 0 甲欄, 1 乙欄
    int32_t Fuyou;    // dependants
    int32_t Sinzoku;  // dependants counted for the tax table
    int32_t Chingin1; // monthly salary, daily or hourly wage, by Keitai
    int32_t Chingin2; // per hour of normal overtime
    int32_t Chingin3; // per hour of late-night overtime
    int32_t Chingin4; // per hour of normal holiday work
    int32_t Chingin5; // per hour of late-night holiday work
    int32_t Koutuhi0; // non-taxable commuting allowance per pay unit
    int32_t Koutuhi1; // taxable commuting allowance per pay unit
    int32_t SikUnit;  // commuting pay unit 1..11 (kCommutingUnitItems)
    int32_t Juumin6;  // resident tax of the June salary
    int32_t Juumin;   // resident tax of the other months
    int32_t Yakuin;   // position allowance
    int32_t Family;   // family allowance
    int32_t Teate1;
    int32_t Teate2;
    int32_t Teate3;
    int32_t Koujo1;
    int32_t Koujo2;
    int32_t Koujo3;
    int32_t Yukyu;  // pay per paid-leave day (daily and hourly paid)
    int32_t Kekkin; // deduction per day of absence
    int32_t Chisou; // deduction per hour of lateness or early leaving
    uint8_t Reserved164[8];
    uint8_t Koyou; // employment insurance applies
    uint8_t Gap173;
    uint8_t Kenkou; // health insurance applies
    uint8_t Gap175;
    int32_t KenhoRyo; // monthly health-insurance premium
    uint8_t Kaigo;    // nursing-care premium is collected
    uint8_t Gap181[3];
    int32_t KaigoRyo; // monthly nursing-care premium
    uint8_t NenHoken; // employees' pension insurance applies
    uint8_t Gap189[3];
    int32_t KoseiRyo; // monthly pension premium
    uint8_t NenKikin; // member of a pension fund
    uint8_t Gap197[3];
    int32_t Kakekin; // monthly pension-fund contribution
    uint8_t Reserved204[40];
    uint8_t Genkin;            // paid in cash
    ShortString<12> KubunText; // category text
    uint16_t Kyu;              // health-insurance grade 1..80, 0 none
    uint8_t Syugyo;            // status: 0 in service, 1 on leave, 2 retired
    uint8_t Gap261[3];
    int64_t MyNo; // individual number, 0 none
    uint8_t Reserved272[228];
};

#pragma pack(pop)

static_assert(sizeof(TMemberRecord) == 500);
static_assert(offsetof(TMemberRecord, Simei) == 0);
static_assert(offsetof(TMemberRecord, Busyo) == 21);
static_assert(offsetof(TMemberRecord, Stamp) == 42);
static_assert(offsetof(TMemberRecord, Gap59) == 59);
static_assert(offsetof(TMemberRecord, Kubun) == 60);
static_assert(offsetof(TMemberRecord, Keitai) == 64);
static_assert(offsetof(TMemberRecord, Zeigaku) == 68);
static_assert(offsetof(TMemberRecord, Fuyou) == 72);
static_assert(offsetof(TMemberRecord, Sinzoku) == 76);
static_assert(offsetof(TMemberRecord, Chingin1) == 80);
static_assert(offsetof(TMemberRecord, Chingin2) == 84);
static_assert(offsetof(TMemberRecord, Chingin3) == 88);
static_assert(offsetof(TMemberRecord, Chingin4) == 92);
static_assert(offsetof(TMemberRecord, Chingin5) == 96);
static_assert(offsetof(TMemberRecord, Koutuhi0) == 100);
static_assert(offsetof(TMemberRecord, Koutuhi1) == 104);
static_assert(offsetof(TMemberRecord, SikUnit) == 108);
static_assert(offsetof(TMemberRecord, Juumin6) == 112);
static_assert(offsetof(TMemberRecord, Juumin) == 116);
static_assert(offsetof(TMemberRecord, Yakuin) == 120);
static_assert(offsetof(TMemberRecord, Family) == 124);
static_assert(offsetof(TMemberRecord, Teate1) == 128);
static_assert(offsetof(TMemberRecord, Teate2) == 132);
static_assert(offsetof(TMemberRecord, Teate3) == 136);
static_assert(offsetof(TMemberRecord, Koujo1) == 140);
static_assert(offsetof(TMemberRecord, Koujo2) == 144);
static_assert(offsetof(TMemberRecord, Koujo3) == 148);
static_assert(offsetof(TMemberRecord, Yukyu) == 152);
static_assert(offsetof(TMemberRecord, Kekkin) == 156);
static_assert(offsetof(TMemberRecord, Chisou) == 160);
static_assert(offsetof(TMemberRecord, Reserved164) == 164);
static_assert(offsetof(TMemberRecord, Koyou) == 172);
static_assert(offsetof(TMemberRecord, Gap173) == 173);
static_assert(offsetof(TMemberRecord, Kenkou) == 174);
static_assert(offsetof(TMemberRecord, Gap175) == 175);
static_assert(offsetof(TMemberRecord, KenhoRyo) == 176);
static_assert(offsetof(TMemberRecord, Kaigo) == 180);
static_assert(offsetof(TMemberRecord, Gap181) == 181);
static_assert(offsetof(TMemberRecord, KaigoRyo) == 184);
static_assert(offsetof(TMemberRecord, NenHoken) == 188);
static_assert(offsetof(TMemberRecord, Gap189) == 189);
static_assert(offsetof(TMemberRecord, KoseiRyo) == 192);
static_assert(offsetof(TMemberRecord, NenKikin) == 196);
static_assert(offsetof(TMemberRecord, Gap197) == 197);
static_assert(offsetof(TMemberRecord, Kakekin) == 200);
static_assert(offsetof(TMemberRecord, Reserved204) == 204);
static_assert(offsetof(TMemberRecord, Genkin) == 244);
static_assert(offsetof(TMemberRecord, KubunText) == 245);
static_assert(offsetof(TMemberRecord, Kyu) == 258);
static_assert(offsetof(TMemberRecord, Syugyo) == 260);
static_assert(offsetof(TMemberRecord, Gap261) == 261);
static_assert(offsetof(TMemberRecord, MyNo) == 264);
static_assert(offsetof(TMemberRecord, Reserved272) == 272);
