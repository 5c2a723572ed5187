/*
 * Draws one copy of the Heisei-28 withholding slip onto the page model: title, ruled frame,
 * printed captions, family-member boxes, then the employee's and payer's values. All pieces share
 * the same form coordinates at the copy origin. The copy number (1 recipient, 2 tax office, 3
 * municipality) chooses extra rules, strike-outs and whether individual and corporate numbers
 * print. Fixed rules and captions come from constant tables walked in order. Values come from the
 * slot's entry in GensenTable28, the member table and the period and payer headers. Each step sets
 * its own font size, and the helpers leave the face on Mincho and the width on Normal.
 */
#include "withholding/print/Slip28.h"

#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "withholding/Common.h"
#include "withholding/settings/OptionLogic.h"

namespace withholding {

namespace {

// Caption copy masks, one bit per copy: copy n is bit n-1, as the copy-label captions at y 180
// show. k12, k23 and kAll are their unions. Each caption's fourth member is one of these.
constexpr uint8_t k1 = 1, k2 = 2, k3 = 4, kAll = 7, k12 = 3, k23 = 6;
using K = CaptionKind;

// clang-format off
const TCaption kCaptions[] = {
    {18, 5, K::Plain, k3, 21.5, u"※"}, {18, 5, K::Plain, k3, 80.9, u"※種　　別"},
    {18, 5, K::Plain, k3, 100, u"※整 理 番 号"}, {18, 5, K::Plain, k3, 122, u"※"},
    {23, 5, K::Plain, k3, 33, u"※区分"},
    {23, 5, K::Plain, kAll, 92, u"(受給者番号)"},
    {26, 5, K::Plain, k23, 92, u"(個人番号)"},
    {28, 5, K::Plain, kAll, 22.5, u"支  払"}, {32, 5, K::Plain, kAll, 22.5, u"を受け"},
    {36, 5, K::Plain, kAll, 22.5, u"る  者"},
    {25, 5, K::Vertical, k12, 32, u"住 所 又 は 居 所"},
    {31, 5, K::Vertical, k3, 32, u"住 所"},
    {36, 5, K::Vertical, kAll, 94.5, u"氏  名"},
    {30.5, 5, K::Plain, kAll, 92, u"(役職名)"},
    {35.7, 5, K::Narrower, kAll, 96, u"(フリガナ)"},
    {44, 5, K::Plain, kAll, 27, u"種　　　　　別"}, {44, 5, K::Plain, kAll, 53, u"支　払　金　額"},
    {44, 5, K::Plain, kAll, 74, u"給与所得控除後の金額"}, {44, 5, K::Plain, kAll, 99, u"所得控除の額の合計額"},
    {44, 5, K::Plain, kAll, 124, u"源 泉 徴 収 税 額"},
    {47, 5, K::Plain, kAll, 46, u"内"}, {47, 5, K::Plain, kAll, 60, u"千"}, {47, 5, K::Plain, kAll, 68.5, u"円"},
    {47, 5, K::Plain, kAll, 85, u"千"}, {47, 5, K::Plain, kAll, 93.5, u"円"}, {47, 5, K::Plain, kAll, 109, u"千"},
    {47, 5, K::Plain, kAll, 118, u"円"}, {47, 5, K::Plain, kAll, 120.5, u"内"},
    {47, 5, K::Plain, kAll, 132.5, u"千"}, {47, 5, K::Plain, kAll, 141.5, u"円"},
    {54.8, 5, K::Plain, k12, 22.5, u"控 除 対 象 配 偶 者"}, {57.7, 5, K::Plain, k12, 22.5, u"の 有 無 等"},
    {54.8, 5, K::Plain, k3, 22.5, u"控　除　対　象"}, {57.7, 5, K::Plain, k3, 22.5, u"配　偶　者"},
    {54.8, 5, K::Plain, kAll, 45, u"配 偶 者 特 別"}, {57.7, 5, K::Plain, kAll, 45, u"控  除  の  額"},
    {53.8, 5, K::Plain, kAll, 71, u"控 除 対 象 扶 養 親 族 の 数"}, {53.8, 5, K::Plain, kAll, 118, u"障 害 者 の 数"},
    {55.7, 5, K::Plain, kAll, 71, u"   ( 配 偶 者 を 除 く。)"}, {55.7, 5, K::Plain, kAll, 118, u"(本人を除く。)"},
    {54, 5, K::Plain, kAll, 105.8, u"16歳未満"}, {54, 5, K::Plain, kAll, 136.2, u"非居住者"},
    {56, 5, K::Plain, kAll, 105.8, u"扶養親族"}, {56, 5, K::Plain, kAll, 136.2, u" である"},
    {58, 5, K::Plain, kAll, 36, u"老人"}, {58, 5, K::Plain, kAll, 105.8, u"  の数"},
    {58, 5, K::Plain, kAll, 136.2, u"親族の数", 143.5},
    {58.7, 5, K::Plain, kAll, 65, u"特　定"}, {58.7, 5, K::Plain, kAll, 80, u"老　人"},
    {58.7, 5, K::Plain, kAll, 96, u"その他"}, {58.7, 5, K::Plain, kAll, 118, u"特　別"},
    {58.7, 5, K::Plain, kAll, 129.5, u"その他"},
    {61.5, 5, K::Plain, kAll, 24, u"有"}, {61.5, 5, K::Plain, kAll, 29, u"従有"}, {61.5, 5, K::Plain, kAll, 49, u"千"},
    {61.5, 5, K::Plain, kAll, 59, u"円"}, {61.5, 5, K::Plain, kAll, 66, u"人"}, {61.5, 5, K::Plain, kAll, 69.5, u"従人"},
    {61.5, 5, K::Plain, kAll, 77, u"内"}, {61.5, 5, K::Plain, kAll, 84.5, u"人"}, {61.5, 5, K::Plain, kAll, 88, u"従人"},
    {61.5, 5, K::Plain, kAll, 98, u"人"}, {61.5, 5, K::Plain, kAll, 101, u"従人"}, {61.5, 5, K::Plain, kAll, 111, u"人"},
    {61.5, 5, K::Plain, kAll, 119, u"内"}, {61.5, 5, K::Plain, kAll, 126, u"人"}, {61.5, 5, K::Plain, kAll, 134, u"人"},
    {61.5, 5, K::Plain, kAll, 141, u"人"},
    {70, 5, K::Plain, kAll, 28, u"社会保険料等の金額"}, {70, 5, K::Plain, kAll, 59, u"生命保険料の控除額"},
    {70, 5, K::Plain, kAll, 90, u"地震保険料の控除額"}, {70, 5, K::Plain, kAll, 118, u"住宅借入金等特別控除の額"},
    {73, 5, K::Plain, kAll, 21.5, u"内"}, {73, 5, K::Plain, kAll, 35, u"千"}, {73, 5, K::Plain, kAll, 50, u"円"},
    {73, 5, K::Plain, kAll, 65, u"千"}, {73, 5, K::Plain, kAll, 80, u"円"}, {73, 5, K::Plain, kAll, 95, u"千"},
    {73, 5, K::Plain, kAll, 111, u"円"}, {73, 5, K::Plain, kAll, 126, u"千"}, {73, 5, K::Plain, kAll, 141.5, u"円"},
    {80, 5, K::Plain, kAll, 21.5, u"(摘要)"},
    {96.9, 4, K::Plain, kAll, 21.5, u"生命保険料"}, {96.9, 4, K::Plain, kAll, 50.5, u"円"},
    {96.9, 4, K::Plain, kAll, 72.5, u"円"}, {96.9, 4, K::Plain, kAll, 96, u"円"}, {96.9, 4, K::Plain, kAll, 118.5, u"円"},
    {96.9, 4, K::Plain, kAll, 141.5, u"円"},
    {97.5, 4, K::Plain, kAll, 30.2, u"新生命保険料"}, {97.5, 4, K::Plain, kAll, 53.2, u"旧生命保険料"},
    {97.5, 4, K::Plain, kAll, 76.2, u"介護医療保"}, {97.5, 4, K::Plain, kAll, 98.7, u" 新個人年金"},
    {97.5, 4, K::Plain, kAll, 121.5, u" 旧個人年金"},
    {98.7, 4, K::Plain, kAll, 21.5, u" の金額の"},
    {99.5, 4, K::Plain, kAll, 30.2, u"   の金額"}, {99.5, 4, K::Plain, kAll, 53.2, u"   の金額"},
    {99.5, 4, K::Plain, kAll, 76.2, u"険料の金額"}, {99.5, 4, K::Plain, kAll, 98.7, u"保険料の金額"},
    {99.5, 4, K::Plain, kAll, 121.5, u"保険料の金額"},
    {100.5, 4, K::Plain, kAll, 21.5, u"   内訳"},
    {102.5, 4, K::Plain, kAll, 70.5, u"年"}, {102.5, 4, K::Plain, kAll, 77, u"月"}, {102.5, 4, K::Plain, kAll, 83, u"日"},
    {102.5, 4, K::Plain, kAll, 141.5, u"円"},
    {104.5, 4, K::Plain, kAll, 21.5, u"住宅借入金"}, {106.5, 4, K::Plain, kAll, 21.5, u"等特別控除"},
    {107.5, 4, K::Plain, kAll, 50.5, u"円"}, {107.5, 4, K::Plain, kAll, 70.5, u"年"}, {107.5, 4, K::Plain, kAll, 77, u"月"},
    {107.5, 4, K::Plain, kAll, 83, u"日"}, {107.5, 4, K::Plain, kAll, 141.5, u"円"},
    {108.5, 4, K::Plain, kAll, 21.5, u"の額の内訳"},
    {112.5, 4, K::Plain, kAll, 95.5, u"円"}, {112.5, 4, K::Plain, kAll, 118, u"円"}, {112.5, 4, K::Plain, kAll, 141.5, u"円"},
    {115, 4, K::Plain, kAll, 22, u"控除対象"}, {117.5, 4, K::Plain, kAll, 22, u" 配偶者"},
    {115, 5, K::Plain, kAll, 76.5, u"配偶者の"}, {115, 5, K::Plain, kAll, 97.5, u"国民年金保険", 108},
    {115, 5, K::Plain, kAll, 120.2, u" 旧長期損害"},
    {117.5, 5, K::Plain, kAll, 76.5, u"合計所得"}, {117.5, 5, K::Plain, kAll, 97.5, u" 料等の金額"},
    {117.5, 5, K::Plain, kAll, 120.2, u"保険料の金額"},
    {136, 5, K::Vertical, kAll, 24.5, u"控除対象扶養親族"},
    {134, 5, K::Vertical, kAll, 78, u"１６歳未満の扶養親族"},
    {123.5, 5, K::Plain, k2, 128.5, u"(備考)"},
    {123.5, 5, K::Narrower, k3, 128.5, u"5人目以降の控除対象扶養"},
    {125.5, 5, K::Narrower, k3, 128.5, u"親族の個人番号"},
    {144.7, 5, K::Narrower, k3, 128.5, u"5人目以降の16歳未満の"},
    {146.7, 5, K::Narrower, k3, 128.5, u"扶養親族等の個人番号"},
    {164, 5, K::Vertical, kAll, 25, u"未 成 年 者"}, {164, 5, K::Vertical, kAll, 35.5, u"死 亡 退 職"},
    {164, 5, K::Vertical, kAll, 46, u" 乙　　欄"}, {164, 5, K::Vertical, kAll, 72, u"寡　   　夫"},
    {164, 5, K::Vertical, kAll, 77, u"勤 労 学 生"},
    {164.5, 5, K::Vertical, kAll, 30, u"外  国  人"}, {164.5, 5, K::Vertical, kAll, 40.5, u"災  害  者"},
    {164.3, 5, K::Narrow, kAll, 48, u"本人が障害者"},
    {164.3, 5, K::Plain, kAll, 60.5, u"寡　婦"},
    {167.5, 5, K::Vertical, kAll, 51, u"特　別"}, {167.5, 5, K::Vertical, kAll, 56, u"その他"},
    {167.5, 5, K::Vertical, kAll, 61.5, u"一　般"}, {167.5, 5, K::Vertical, kAll, 66.5, u"特　別"},
    {165.5, 5, K::Plain, kAll, 86, u"中 途 就・退 職"}, {165.5, 5, K::Plain, kAll, 116, u"受 給 者 生 年 月 日"},
    {170.5, 5, K::Plain, kAll, 79.7, u"就職"}, {170.5, 5, K::Plain, kAll, 85.1, u"退職"},
    {170.5, 5, K::Plain, kAll, 91.5, u"年"}, {170.5, 5, K::Plain, kAll, 96.9, u"月"}, {170.5, 5, K::Plain, kAll, 102.3, u"日"},
    {170.5, 5, K::Plain, kAll, 107.7, u"明"}, {170.5, 5, K::Plain, kAll, 113.1, u"大"}, {170.5, 5, K::Plain, kAll, 118.5, u"昭"},
    {170.5, 5, K::Plain, kAll, 123.9, u"平"}, {170.5, 5, K::Plain, kAll, 129.3, u"年"}, {170.5, 5, K::Plain, kAll, 134.7, u"月"},
    {170.5, 5, K::Plain, kAll, 140.1, u"日"},
    {183, 5, K::Vertical, kAll, 25, u"支  払  者"},
    {181, 5, K::Plain, k23, 29, u"個人番号又は"}, {183, 5, K::Plain, k23, 29, u"  法人番号"},
    {182, 5, K::Plain, k23, 85, u"（右詰で記載してください。）"},
    {187, 5, K::Plain, kAll, 30, u"住所(居所)"}, {189, 5, K::Plain, kAll, 30, u"又は所在地"},
    {193.2, 5, K::Plain, kAll, 29, u"氏名又は名称"}, {193.2, 5, K::Plain, kAll, 104, u"(電話)"},
    {180, 5, K::Vertical, k1, 20.5, u"（受給者交付用）"},
    {180, 5, K::Vertical, k2, 20.5, u"（税務署提出用）"},
    {180, 5, K::Vertical, k3, 20.5, u"（市区町村提出用）"},
    {197.3, 5, K::Plain, k2, 27, u"整  理  欄"},
};

// Horizontal rules on every copy: Y, X from, X to.
struct HRule { float Y, X1, X2; };
// The four rules at y 133.125, 143.25 and 153.375 are 10.125 apart, the same row pitch
// DrawFamilyBoxes and DrawValues use for the dependant rows starting at 123.
const HRule kHRules[] = {
    {30, 91.5, 143.5}, {35, 91.5, 143.5}, {38, 95.5, 143.5}, {42.5, 21, 143.5}, {46.5, 21, 143.5},
    {53, 21, 143.5}, {57, 34, 41}, {58, 61, 105.5}, {58, 113, 136}, {61, 21, 143.5}, {63.5, 21, 34},
    {69, 21, 143.5}, {72.5, 21, 143.5}, {79.5, 21, 143.5}, {96.5, 21, 143.5}, {102, 21, 143.5},
    {107, 29, 143.5}, {112, 21, 143.5}, {123, 21, 143.5}, {163.5, 21, 143.5},
    {133.125, 25.5, 74}, {133.125, 79, 127.5}, {143.25, 25.5, 74}, {143.25, 79, 127.5},
    {153.375, 25.5, 74}, {153.375, 79, 127.5}, {166.5, 47.3, 68.1}, {168.5, 78.7, 143.5},
    {174, 21, 143.5}, {180, 21, 143.5}, {185.5, 26.5, 143.5}, {192, 26.5, 143.5},
};

// Vertical rules on every copy: X, Y from, Y to, and how they are drawn.
enum class VStyle : uint8_t { Thin, Fine, Dashed };
// Thin rules use the current thin pen, Fine rules a pen half as wide, and Dashed rules the model's
// dashed line.
struct VRule { float X, Y1, Y2; VStyle Style = VStyle::Thin; };
const VRule kVRules[] = {
    {29, 22.5, 42.5}, {32.5, 22.5, 42.5}, {91.5, 22.5, 42.5}, {45.5, 42.5, 53}, {70.5, 42.5, 53},
    {53, 46.5, 53, VStyle::Fine}, {62, 46.5, 53, VStyle::Fine}, {78, 46.5, 53, VStyle::Fine},
    {87, 46.5, 53, VStyle::Fine}, {102, 46.5, 53, VStyle::Fine}, {111, 46.5, 53, VStyle::Fine},
    {126, 46.5, 53, VStyle::Fine}, {134.5, 46.5, 53, VStyle::Fine},
    {95.5, 35, 53}, {120, 42.5, 53}, {41, 53, 69}, {61, 53, 69}, {105.5, 53, 69}, {27.5, 61, 69},
    {34, 57, 69}, {51, 61, 69, VStyle::Fine}, {68.5, 61, 69}, {73.5, 58, 69}, {79, 61, 69, VStyle::Dashed},
    {87, 61, 69}, {92, 58, 69}, {100, 61, 69}, {121, 61, 69, VStyle::Dashed}, {128, 58, 69},
    {113, 53, 79.5}, {136, 53, 69},
    {37, 72.5, 79.5, VStyle::Fine}, {67, 72.5, 79.5, VStyle::Fine}, {98, 72.5, 79.5, VStyle::Fine},
    {128, 72.5, 79.5, VStyle::Fine}, {72.5, 102, 112, VStyle::Fine}, {79, 102, 112, VStyle::Fine},
    {52, 69, 79.5}, {82, 69, 79.5},
    {29, 96.5, 112}, {39.5, 96.5, 112}, {52, 96.5, 112}, {62.5, 96.5, 112},
    {74, 96.5, 102}, {74, 112, 163.5}, {79, 123, 163.5}, {81.5, 123, 163.5}, {127.5, 123, 163.5},
    {85, 96.5, 123}, {97.5, 96.5, 123}, {108, 96.5, 123}, {120, 96.5, 123},
    {131, 96.5, 102}, {131, 112, 123}, {25.5, 123, 163.5}, {28, 112, 163.5}, {26.5, 163.5, 196},
    {42.1, 185.5, 196},
};
// clang-format on

void Text(TPageModel& m, const Cp932String& text, float x, float y) {
    // The two overloads let DrawValues pass either a Cp932String or a QString through one name.
    m.PutText(text, x, y);
}

void Text(TPageModel& m, const QString& text, float x, float y) {
    m.PutText(text, x, y);
}

// Draws the copy's ruling with the thin pen. Copy 3 adds a header strip. Copy 1 returns after
// striking out the number rows, before their digit dividers are drawn. Copies 2 and 3 then differ
// only in the remarks box and the strip under the form.
void DrawFrame(TPageModel& m, int copy) {
    // The thin width is kept here so each fine rule below can return to it.
    const int thin = m.ThinPen;
    UsePen(m, thin);
    // Only copy 3 starts the frame at 17.5. This leaves room for the two header rows between 17.5
    // and 22.5, where its four k3 captions at y 18 sit.
    m.PutRect(21, copy == 3 ? 17.5f : 22.5f, 143.5, 196);
    if (copy == 3) {
        m.PutLine(21, 20, 143.5, 20);
        m.PutLine(21, 22.5, 143.5, 22.5);
        // These dividers separate the header's caption cells, which start at x 21.5, 80.9, 100 and
        // 122.
        for (float x : {80.4f, 99.5f, 121.5f}) {
            m.PutLine(x, 17.5, x, 22.5);
        }
        // Seventeen ticks at 21 + 3.3k in the lower header row. k = 1 gives 24.3 and k = 17 gives
        // 77.1, all left of the divider at 80.4.
        for (int k = 1; k <= 17; ++k) {
            const auto x = static_cast<float>(21 + 3.3 * k);
            m.PutLine(x, 20, x, 22.5);
        }
        // On copy 3 the rule at 25 runs from the address column at 32.5; other copies rule only
        // from the name column at 91.5.
        m.PutLine(32.5, 25, 143.5, 25);
    } else {
        m.PutLine(91.5, 25, 143.5, 25);
    }
    for (const HRule& r : kHRules) {
        m.PutLine(r.X1, r.Y, r.X2, r.Y);
    }
    for (const VRule& r : kVRules) {
        switch (r.Style) {
        case VStyle::Dashed:
            m.PutDashedLine(r.X, r.Y1, r.X, r.Y2);
            break;
        case VStyle::Fine:
            // The pen is switched back to thin straight after the fine rule, so later rules and
            // boxes keep the thin width.
            UsePen(m, thin / 2);
            m.PutLine(r.X, r.Y1, r.X, r.Y2);
            UsePen(m, thin);
            break;
        case VStyle::Thin:
            m.PutLine(r.X, r.Y1, r.X, r.Y2);
            break;
        }
    }
    // Nine status-column dividers at 26.5 + 5.2k, from 31.7 to 73.3. Dividers k = 5 (52.5) and k =
    // 7 (62.9) start at 166.5, below the short rule at that height from 47.3 to 68.1. The two
    // captions above therefore each span two columns.
    for (int k = 1; k <= 9; ++k) {
        const auto x = static_cast<float>(26.5 + 5.2 * k);
        m.PutLine(x, k == 5 || k == 7 ? 166.5f : 163.5f, x, 180);
    }
    // Twelve dividers at 78.7 + 5.4k, from 78.7 to 138.1. Only k = 0 and k = 5 (105.7) run from
    // 163.5 and bound the two caption groups. The rest start under the rule at 168.5, which marks
    // off the date cells.
    for (int k = 0; k <= 11; ++k) {
        const auto x = static_cast<float>(78.7 + 5.4 * k);
        m.PutLine(x, k == 0 || k == 5 ? 163.5f : 168.5f, x, 180);
    }
    if (copy == 1) {
        // The recipient's copy shows no numbers: their rows and the remarks box are struck out.
        m.PutLine(91.5, 30, 143.5, 25);
        // The remarks box from y 123 to 163.5 is struck out the same way.
        m.PutLine(127.5, 163.5, 143.5, 123);
        // This crosses the payer's number row from 180 to 185.5. DrawValues prints no number there
        // on copy 1.
        m.PutLine(26.5, 185.5, 143.5, 180);
        // Returning here leaves the struck rows without digit dividers.
        return;
    }
    // Twelve dividers from 103.9 to 140.2 at pitch 3.3, matching DrawNumberBoxes mode 1. Its
    // digits start at x 105, just inside the first box.
    for (int k = 0; k <= 11; ++k) {
        const auto x = static_cast<float>(103.9 + 3.3 * k);
        m.PutLine(x, 25, x, 30);
    }
    // Fourteen dividers from 42.1 to 83.7 at pitch 3.2 make the thirteen boxes of the corporate
    // number. DrawNumberBoxes mode 3 fills them from x 43.
    for (int k = 0; k <= 13; ++k) {
        const auto x = static_cast<float>(42.1 + 3.2 * k);
        m.PutLine(x, 180, x, 185.5);
    }
    // Copy 2 halves the remarks box at y 144 and strikes its lower part. It also adds the strip
    // under the form that holds the k2 caption at 197.3.
    if (copy == 2) {
        m.PutLine(127.5, 144, 143.5, 144);
        m.PutLine(127.5, 163.5, 143.5, 144);
        m.PutRect(21, 197, 100, 199.5);
        m.PutLine(42.1f, 197, 42.1f, 199.5);
        m.PutLine(72.5, 197, 72.5, 199.5);
    } else {
        // Copy 3 keeps the whole remarks box. These rules set off the two fifth-and-later number
        // captions, at 123.5 and 144.7, from the remark lines below them.
        for (float y : {128.0f, 144.2f, 149.2f}) {
            m.PutLine(127.5, y, 143.5, y);
        }
    }
}

// Draws the title in size 12. The municipality copy gets a circled two-digit number one above the
// session's era year and a vertical title at x 20. The other copies get the era year and the title
// in one line at y 17. Every path ends on the Mincho face, so the captions and values drawn next
// start from it.
void DrawTitle(const TFormContext& form, int copy) {
    TPageModel& m = form.Model;
    const TSessionInfo& session = form.State.SessionInfo;
    m.SetFontSize(12);
    if (copy == 3) {
        m.PrintFont.FaceName = kGothic;
        // The circle stays clear of the form's frame at 21 mm.
        m.PutCircledText(Format(u"%2d", {session.EraYear + 1}), 16, 22, 20.5f);
        m.PutVerticalText(QStringLiteral("給与支払報告書（個人別明細書）"), 20, 75);
    } else {
        m.PutText(Format(u"%s %d 年分", {session.EraName, session.EraYear}), 46, 17);
        m.PrintFont.FaceName = kGothic;
        m.PutText(QStringLiteral("給与所得の源泉徴収票"), 75, 17);
    }
    m.PrintFont.FaceName = kMincho;
}

void DrawHousingCaptions(TPageModel& m) {
    m.SetFontSize(4);
    for (int k = 1; k <= 2; ++k) {
        const auto y0 = static_cast<float>(103 + 5 * (k - 1));
        const float y1 = y0 + 2;
        m.PutText(QStringLiteral(" 住宅借入金等"), 29.3f, y0);
        m.PutText(k == 1 ? QStringLiteral("特別控除適用数") : QStringLiteral("特別控除可能額"), 29.3f, y1);
        m.PutText(QStringLiteral("居住開始年月"), 53, y0);
        m.PutText(Format(u"  日(%d回目)", {k}), 53, y1);
        m.PutText(QStringLiteral("住宅借入金等特別"), 85.5, y0);
        m.PutText(Format(u"控除区分(%d回目)", {k}), 85.5, y1);
        m.PutText(QStringLiteral(" 住宅借入金等"), 109, y0);
        m.PutText(Format(u"年末残高(%d回目)", {k}), 109, y1);
    }
}

// The spouse box sits at y 112, 11 above the first dependant row at 123, which is why
// DrawFamilyBox uses height 11 for kind 1. It is struck only on copy 1. Dependant boxes in the
// left column follow the same rule. Under-16 boxes at x 81.5 are struck on every copy except 3,
// matching DrawValues printing their numbers only there.
void DrawFamilyBoxes(TPageModel& m, int copy) {
    m.SetFontSize(5);
    DrawFamilyBox(m, 1, 0, copy == 1, 28, 112);
    for (int j = 1; j <= 4; ++j) {
        // Rows j = 1 to 4 fall at y 123, 133.125, 143.25 and 153.375.
        const auto y = static_cast<float>(123 + 10.125 * (j - 1));
        DrawFamilyBox(m, 2, j, copy == 1, 28, y);
        DrawFamilyBox(m, 3, j, copy != 3, 81.5, y);
    }
}

// A width-11 amount, only when above 0.
void PositiveAmount(TPageModel& m, int32_t amount, float x, float y) {
    // Zero and negative amounts print nothing.
    if (amount > 0) {
        m.PutText(FormatAmount(11, amount), x, y);
    }
}

bool HasName(const TFamilyMember& member) {
    // A name made only of blanks counts as no name, so the whole member is skipped.
    return !member.Name.ToUnicode().trimmed().isEmpty();
}

// Prints one family member's kana and name on the two lines of a DrawFamilyBox. When withNumber is
// set, it prints the individual number under the rule at y + 6. When HiKi is non-zero, it puts a
// circle at circleX. The kana is printed at x 36.5 while the box starts at 28: its first column
// ends at 28 + 7.5 = 35.5, so the text begins 1 inside the name area.
void DrawFamilyMember(TPageModel& m, const TFamilyMember& member, bool withNumber, float x, float y,
                      float circleX, float circleDy) {
    if (!HasName(member)) {
        return;
    }
    m.PutText(member.Furi.Text(), x, y + 0.2f);
    m.PutText(member.Name.Text(), x, y + 3.2f);
    if (withNumber) {
        // Mode 2 uses pitch 3.25, the same as the digit dividers DrawFamilyBox draws from x + 7.5.
        DrawNumberBoxes(m, 2, x, y + 7, member.Numb);
    }
    if (member.HiKi != 0) {
        m.PutText(kCircle, circleX, y + circleDy);
    }
}

// Maps kinds 1 to 4 to one character each; any other kind gives an empty string. A non-zero
// special flag appends a three-character suffix. For example, kind 2 with special 1 gives four
// characters. Kind 0 with special 1 gives only the suffix.
QString DeductionClass(uint8_t kind, uint8_t special) {
    static const QString kClasses[] = {QStringLiteral("住"), QStringLiteral("認"), QStringLiteral("増"),
                                       QStringLiteral("震")};
    QString text = kind >= 1 && kind <= 4 ? kClasses[kind - 1] : QString();
    if (special != 0) {
        text += QStringLiteral("(特)");
    }
    return text;
}

// Prints the two residence rows of the housing-loan breakdown at y 104 and 109, under the captions
// of DrawHousingCaptions.
void DrawHousingLoan(TPageModel& m, const TGensenRecord28& r) {
    struct Residence {
        uint8_t G, Y, M, D, Kbn, Tok;
        int32_t Zan;
    };
    const Residence rows[] = {
        {r.KyojuG1, r.KyojuY1, r.KyojuM1, r.KyojuD1, r.JuKariKbn1, r.JuKariTok1, r.JuKariZan1},
        {r.KyojuG2, r.KyojuY2, r.KyojuM2, r.KyojuD2, r.JuKariKbn2, r.JuKariTok2, r.JuKariZan2}};
    for (int k = 1; k <= 2; ++k) {
        const Residence& row = rows[k - 1];
        const auto y = static_cast<float>(104 + 5 * (k - 1));
        // The applicable-count value belongs only to the first row and the possible-amount value
        // only to the second, as the two caption variants show. A count of zero or below prints
        // nothing.
        if (k == 1 && r.JuKariTek > 0) {
            m.PutText(Format(u"%2d", {r.JuKariTek}), 45, y);
        }
        if (k == 2) {
            PositiveAmount(m, r.JuKariGak, 39.5, y);
        }
        // A zero year means no residence date was entered, so the era, year, month and day are all
        // left out.
        if (row.Y != 0) {
            m.PutText(EraNameOfIndex(row.G) + Format(u"%2d", {row.Y}), 64, y);
            m.PutText(Format(u"%2d", {row.M}), 75, y);
            m.PutText(Format(u"%2d", {row.D}), 81, y);
        }
        const QString cls = DeductionClass(row.Kbn, row.Tok);
        if (!cls.isEmpty()) {
            // A single character is set at 102 and anything longer starts at 100, so longer texts
            // begin further left.
            m.PutText(cls, cls.size() == 1 ? 102.0f : 100.0f, y);
        }
        PositiveAmount(m, row.Zan, 131, y);
    }
}

// Fills the slip with the slot's values. All positions are form coordinates chosen to fall inside
// the cells drawn by DrawFrame and DrawFamilyBox.
void DrawValues(const TFormContext& form, int slot, int copy) {
    TPageModel& m = form.Model;
    const TGensenRecord28& r = form.State.GensenTable28[slot];
    const TMemberRecord& member = form.State.MemberTable[slot];
    // The recipient's copy prints no individual or corporate numbers. DrawFrame strikes those rows
    // instead.
    const bool numbers = copy != 1;

    m.SetFontSize(8);
    // Address lines start at 33.5, just right of the vertical rule at 32.5.
    Text(m, r.YubinNo.Text(), 33.5, 27);
    Text(m, r.Jusyo1.Text(), 33.5, 31);
    Text(m, r.Jusyo2.Text(), 33.5, 35);
    Text(m, r.Yakusyoku.Text(), 100, 31);
    Text(m, r.Furigana.Text(), 103, 35);
    Text(m, member.Simei.Text(), 98, 39);
    m.SetFontSize(6);
    Text(m, r.JukyuNo.Text(), 104, 22.8f);
    if (numbers) {
        DrawNumberBoxes(m, 1, 105, 26.5, member.MyNo);
    }

    m.SetFontSize(8);
    Text(m, form.Options.Syubetu, 25, 49);
    // Mode 1 fits each 25-wide amount box. The right edge is x + 25, for example 70.5 for the
    // first box, whose rules are 45.5 and 70.5.
    DrawAmountGroups(m, 1, r.Siharai, 45.5, 49);
    DrawAmountGroups(m, 1, r.SyoKouGak, 70.5, 49);
    DrawAmountGroups(m, 1, r.KouGakKei, 94.5, 49);
    DrawAmountGroups(m, 1, r.GensenGak, 118, 49);

    // One circle per set flag. The three x positions follow the order of the spouse cells on the
    // form.
    const std::pair<uint8_t, float> spouse[] = {
        {r.KouHaiAri, 23.5f}, {r.KouHaiJyu, 29.5f}, {r.KouHaiRou, 36.5f}};
    for (const auto& [flag, x] : spouse) {
        if (flag != 0) {
            Text(m, kCircle, x, 65);
        }
    }
    DrawAmountGroups(m, 2, r.HaiTokGak, 41, 65);
    // Each count pairs with the x of its cell in the dependant and disabled-person row. FuyoKazu
    // and SyouKazu take the field's index.
    const std::pair<int, float> counts[] = {
        {r.FuyoKazu(1), 65},  {r.FuyoKazu(2), 70.5}, {r.FuyoKazu(3), 76},    {r.FuyoKazu(4), 83},
        {r.FuyoKazu(5), 89},  {r.FuyoKazu(6), 96},   {r.FuyoKazu(7), 102.5}, {r.Under16, 108.5},
        {r.SyouKazu(1), 117}, {r.SyouKazu(2), 124},  {r.SyouKazu(3), 131.5}, {r.Hikyoju, 139}};
    for (const auto& [n, x] : counts) {
        Text(m, IntToStrBlank(n), x, 65);
    }

    // The mutual-aid amount prints on its own line first, in the smaller cell row at 73.5. The
    // line at 76 then shows the social-insurance amount with it added. For example, SyahoGaku
    // 300000 and KyosaGaku 50000 print 50000 above and 350000 below.
    if (r.KyosaGaku > 0) {
        DrawAmountGroups(m, 3, r.KyosaGaku, 21, 73.5);
    }
    if (r.SyahoGaku > 0 || r.KyosaGaku > 0) {
        DrawAmountGroups(m, 3, r.SyahoGaku + r.KyosaGaku, 21, 76);
    }
    // These three deductions print only when positive, unlike the always-printed main amounts
    // above.
    const std::pair<int32_t, float> deductions[] = {
        {r.SeihoGaku, 51.5f}, {r.JisinGaku, 83}, {r.JutakGaku, 113}};
    for (const auto& [amount, x] : deductions) {
        if (amount > 0) {
            DrawAmountGroups(m, 3, amount, x, 76);
        }
    }

    for (int k = 1; k <= 5; ++k) {
        Text(m, r.Tekiyou(k).Text(), 22, static_cast<float>(82 + 2.7 * (k - 1)));
    }

    m.SetFontSize(6);
    const std::pair<int32_t, float> breakdown[] = {
        {r.SeimeiN, 39.5f}, {r.SeimeiO, 61.5f}, {r.Kaigoiryo, 85}, {r.NenkinN, 107.5f}, {r.NenkinO, 131}};
    for (const auto& [amount, x] : breakdown) {
        PositiveAmount(m, amount, x, 99);
    }
    // Housing-loan values use size 6, set just above.
    DrawHousingLoan(m, r);

    // DrawFamilyMember tests the name again, so this test only skips the call.
    if (HasName(r.Haigu)) {
        DrawFamilyMember(m, r.Haigu, numbers, 36.5, 112, 70, 2);
    }
    PositiveAmount(m, r.HaiSyotok, 85, 116);
    PositiveAmount(m, r.Kokuho, 107.5, 116);
    PositiveAmount(m, r.ChoSonGak, 131, 116);
    for (int j = 1; j <= 4; ++j) {
        const auto y = static_cast<float>(123 + 10.125 * (j - 1));
        DrawFamilyMember(m, r.Fuyou(j), numbers, 36.5, y, 70, 2);
        // Dependants under 16 print their numbers only on copy 3, the only copy where
        // DrawFamilyBoxes leaves their boxes open.
        DrawFamilyMember(m, r.Fuyou16(j), copy == 3, 90, y, 123.5, 2);
    }

    // Remarks use the Narrow width and switch back to Normal, so the status marks below are not
    // narrowed.
    if (numbers) {
        m.PrintFont.Narrow = WidthMode::Narrow;
        // Copy 3 starts the remarks at 129, below its caption lines at 123.5 and 125.5 and the
        // rule at 128. Copy 2 has only the short caption at 123.5, so it can start at 126.
        const float y0 = copy == 2 ? 126 : 129;
        for (int k = 1; k <= 5; ++k) {
            Text(m, r.Bikou1(k).Text(), 128, static_cast<float>(y0 + 2.7 * (k - 1)));
        }
        // The second remark block fills the part of the box below 149.2 that copy 3 alone keeps.
        // Copy 2 strikes that part out.
        if (copy == 3) {
            for (int k = 1; k <= 5; ++k) {
                Text(m, r.Bikou2(k).Text(), 128, static_cast<float>(150 + 2.7 * (k - 1)));
            }
        }
        m.PrintFont.Narrow = WidthMode::Normal;
    }

    m.SetFontSize(8);
    // Status marks pair a Taisyou index with its column, in the form's order rather than index
    // order. The x positions step by 5.2 and sit just right of the dividers at 26.5 + 5.2k.
    const std::pair<int, float> status[] = {{1, 23},    {11, 28},   {9, 33.2f}, {10, 38.4f},
                                            {2, 43.6f}, {3, 48.8f}, {4, 54},    {5, 59.2f},
                                            {6, 64.4f}, {7, 69.6f}, {8, 74.8f}};
    for (const auto& [k, x] : status) {
        if (r.Taisyou(k) != 0) {
            Text(m, kCircle, x, 175.5);
        }
    }
    if (r.Syusyoku != 0) {
        Text(m, kCircle, 80.4f, 175.5);
    }
    if (r.Taisyoku != 0) {
        Text(m, kCircle, 85.8f, 175.5);
    }
    // The hiring or leaving date prints when either flag is set. The zero-filling %.2d pattern
    // gives two digits for each part.
    if (r.Syusyoku != 0 || r.Taisyoku != 0) {
        Text(m, Format(u"%.2d", {r.SyuTaiY}), 91.2f, 175.5);
        Text(m, Format(u"%.2d", {r.SyuTaiM}), 96.6f, 175.5);
        Text(m, Format(u"%.2d", {r.SyuTaiD}), 102, 175.5);
    }
    // Eras 1 to 4 map to the four circle columns. Any other Gengou leaves out the circle and the
    // whole birth date.
    if (r.Gengou >= 1 && r.Gengou <= 4) {
        const float eraX[] = {107.4f, 112.8f, 118.2f, 123.6f};
        Text(m, kCircle, eraX[r.Gengou - 1], 175.5);
        Text(m, Format(u"%.2d", {r.SeinenY}), 129, 175.5);
        Text(m, Format(u"%.2d", {r.SeinenM}), 134.4f, 175.5);
        Text(m, Format(u"%.2d", {r.SeinenD}), 139.8f, 175.5);
    }

    m.SetFontSize(6);
    const TGensenHeader& payer = form.State.GensenHeader;
    // An empty second address line puts the first line at 187.5, between the two-line positions
    // 186.7 and 188.7.
    if (payer.Jusyo2.Length == 0) {
        Text(m, payer.Jusyo1.Text(), 43, 187.5);
    } else {
        Text(m, payer.Jusyo1.Text(), 43, 186.7f);
        Text(m, payer.Jusyo2.Text(), 43, 188.7f);
    }
    Text(m, form.State.PeriodHeader.CompanyName.Text(), 43, 193);
    Text(m, payer.TelNo.Text(), 110, 193);
    if (numbers) {
        // Mode 3 writes the thirteen-box corporate number from x 43, one unit inside the first box
        // at 42.1.
        DrawNumberBoxes(m, 3, 43, 182, form.State.PeriodHeader.CorporateNumber);
    }
}

} // namespace

// Splits the amount into millions, thousands and units and right-aligns each group against right,
// which lies 25, 19 or 30 past x depending on the mode. Groups are step apart: 9, 9.5 or 15. Inner
// groups are zero-filled only when a larger group follows. For example, with mode 1, 1234567
// prints "567" at right - 5.5, "234" at right - 14.5 and "  1" at right - 23.5. 5000 prints "000"
// and "  5". 999 prints only "999".
void DrawAmountGroups(TPageModel& model, int mode, int32_t amount, float x, float y) {
    const int32_t millions = amount / 1000000;
    const int32_t thousands = (amount / 1000) % 1000;
    const int32_t units = amount % 1000;
    float right = x + 25;
    float step = 9;
    if (mode == 2) {
        right = x + 19;
        step = 9.5;
    } else if (mode == 3) {
        right = x + 30;
        step = 15;
    }
    // Units are zero-filled once a thousands group stands to their left; otherwise they are
    // right-aligned with blanks.
    model.PutText(Format(amount >= 1000 ? u"%.3d" : u"%3d", {units}), right - 5.5f, y);
    if (amount >= 1000) {
        model.PutText(Format(amount >= 1000000 ? u"%.3d" : u"%3d", {thousands}), right - step - 5.5f, y);
    }
    if (millions != 0) {
        // Mode 3 boxes have no separate millions cell. The millions group gets a trailing comma
        // and sits at right - 2 × step + 4 instead.
        if (mode == 3) {
            model.PutText(Format(u"%3d,", {millions}), right - 2 * step + 4, y);
        } else {
            model.PutText(Format(u"%3d", {millions}), right - 2 * step - 5.5f, y);
        }
    }
}

// Returns at once for 0, so an unset number leaves its boxes empty.
void DrawNumberBoxes(TPageModel& model, int mode, float x, float y, int64_t number) {
    if (number == 0) {
        return;
    }
    // Mode 3 is the corporate number with 13 boxes. Modes 1 and 2 have 12 boxes, with pitch 3.3
    // and 3.25 matching the dividers drawn for each.
    const int digits = mode == 3 ? 13 : 12;
    const float pitch = mode == 1 ? 3.3f : mode == 2 ? 3.25f : 3.2f;
    // Zero-filled to the box count. For example, 123 in mode 1 becomes eleven zeros then...
    // "000000000123", one character per box.
    const QString text = QStringLiteral("%1").arg(number, digits, 10, QChar(u'0'));
    model.PrintFont.FaceName = kGothic;
    for (int k = 0; k < text.size(); ++k) {
        // A twelve-digit number stands right-aligned in the thirteen boxes of a corporate number.
        if (mode == 3 && k == 0 && text[0] == u'0') {
            continue;
        }
        // Digit k sits at x + k × pitch. In mode 1 from x 105 the twelfth digit lands at 141.3.
        model.PutText(QString(text[k]), static_cast<float>(double(x) + k * double(pitch)), y);
    }
    // Ends on Mincho whatever face was set before, which is what the callers' later text expects.
    model.PrintFont.FaceName = kMincho;
}

// Draws one family box of width 46 from (x, y). A dashed rule at y + 2.5 splits kana from name,
// and a solid rule at y + 6 closes the name area. Columns are at 7.5, 36.7 and 40. When strike is
// set, a diagonal crosses the number area and the caption and digit dividers are left out.
void DrawFamilyBox(TPageModel& model, int kind, int number, bool strike, float x, float y) {
    model.PutDashedLine(x, y + 2.5, x + 36.7, y + 2.5);
    model.PutLine(x, y + 6, x + 46, y + 6);
    for (float dx : {7.5f, 36.7f, 40.0f}) {
        model.PutLine(x + dx, y, x + dx, y + 6);
    }
    model.PrintFont.Narrow = WidthMode::Narrower;
    model.PutText(QStringLiteral("(フリガナ)"), x + 1, y + 0.4f);
    model.PrintFont.Narrow = WidthMode::Normal;
    model.PutText(QStringLiteral(" 氏 名"), x + 1, y + 3.5f);
    model.PutText(QStringLiteral("区"), x + 37.5f, y + 1);
    model.PutText(QStringLiteral("分"), x + 37.5f, y + 3);
    // Dependant boxes carry their row number to the left of the box. The spouse box (kind 1)
    // carries none.
    if (kind != 1) {
        model.PutText(QString::number(number), x - 1.5f, y + 4);
    }
    // The number area runs from y + 6 down to the next box. That is 11 for the spouse box above
    // the first dependant row and 10.125, the row pitch, for the others.
    const float height = kind == 1 ? 11 : 10.125f;
    if (strike) {
        model.PutLine(x, y + height, x + 46, y + 6);
        return;
    }
    model.PrintFont.Narrow = WidthMode::Narrow;
    model.PutText(QStringLiteral("個人番号"), x + 1, y + 7);
    model.PrintFont.Narrow = WidthMode::Normal;
    // Twelve dividers at x + 7.5 + 3.25k, the last at x + 43.25. Together with the box edge they
    // make twelve digit cells for DrawNumberBoxes mode 2.
    for (int k = 0; k <= 11; ++k) {
        const auto lx = static_cast<float>(double(x) + 7.5 + 3.25 * k);
        model.PutLine(lx, y + height, lx, y + 6);
    }
}

// The frame, captions and family boxes come before the values so the values print on top of the
// ruling. A slot of 0 returns before anything is drawn.
void DrawWithholdingSlip28(const TFormContext& form, int slot, int copy) {
    if (slot == 0) {
        return;
    }
    TPageModel& m = form.Model;
    // Resets the font first so this copy does not inherit the face or width left by whatever was
    // drawn before it on the page.
    ResetFormFont(m);
    DrawTitle(form, copy);
    DrawFrame(m, copy);
    DrawCaptions(m, kCaptions, copy);
    DrawFamilyBoxes(m, copy);
    DrawHousingCaptions(m);
    DrawValues(form, slot, copy);
}

} // namespace withholding
