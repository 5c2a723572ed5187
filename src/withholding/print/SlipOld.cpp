/*
 * Draws one copy of the older withholding slip layout onto the page model, from the slot's entry
 * in GensenTableOld. Copies 1 and 2 are the tax office's and the recipient's, by their label
 * captions. Copies 3 and up are the municipality's report, with a header strip, thick emphasised
 * boxes and a vertical title. DrawFrame walks constant rule tables with the thin pen inside a
 * thick outer frame. DrawValues then fills the cells in the order of the form's rows, and
 * DrawRemarks builds the remarks area. Rules, captions and values all use the same form
 * coordinates at the copy origin.
 */
#include "withholding/print/SlipOld.h"

#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "withholding/Common.h"
#include "withholding/settings/OptionLogic.h"

namespace withholding {

namespace {

// Caption masks with one bit per copy: copy 1 is 1, copy 2 is 2, copy 3 is 4 and copy 4 is 8. k34
// covers both municipality copies and kAll all four.
constexpr uint8_t kAll = 15, k1 = 1, k2 = 2, k12 = 3, k34 = 12;
using K = CaptionKind;

// clang-format off
const TCaption kCaptions[] = {
    {19, 6, K::Plain, kAll, 34.5, u"支　払"}, {23, 6, K::Plain, kAll, 34.5, u"を受け"},
    {27, 6, K::Plain, kAll, 34.5, u"る　者"},
    {16.5, 6.5, K::Vertical, k12, 44.5, u"住所又は居所"},
    {17, 6.5, K::Plain, k34, 42, u"※区分"},
    {23, 6.5, K::Vertical, k34, 44.5, u"住 所"},
    {18, 10, K::Plain, kAll, 99.5, u"氏"}, {26, 10, K::Plain, kAll, 99.5, u"名"},
    {16.5, 4, K::Plain, kAll, 105, u"(受給者番号)"}, {20.5, 4, K::Plain, kAll, 105, u"(フリガナ)"},
    {24.5, 4, K::Plain, kAll, 105, u"(役職名)"},
    {32.2, 7, K::Plain, kAll, 40, u"種　　別"}, {32.2, 7, K::Plain, kAll, 61, u"支 払 金 額"},
    {32.2, 7, K::Plain, kAll, 134, u"源泉徴収税額"},
    {32.5, 6, K::Plain, kAll, 81.5, u"給与所得控除後の金額"}, {32.5, 6, K::Plain, kAll, 106.5, u"所得控除の額の合計額"},
    {35.5, 5, K::Plain, kAll, 56.5, u"内"}, {35.5, 5, K::Plain, kAll, 77, u"円"}, {35.5, 5, K::Plain, kAll, 102, u"円"},
    {35.5, 5, K::Plain, kAll, 126.5, u"円"}, {35.5, 5, K::Plain, kAll, 130.5, u"内"}, {35.5, 5, K::Plain, kAll, 151, u"円"},
    {43.5, 5, K::Plain, kAll, 34, u"控除対象配偶"}, {46, 5, K::Plain, kAll, 34, u"者の有無等"},
    {43.5, 6, K::Plain, kAll, 46, u"配偶者特別"}, {46.5, 6, K::Plain, kAll, 46, u"控除の額"},
    {46.8, 4, K::Vertical, kAll, 45, u"老人"},
    {43, 6, K::Plain, kAll, 62.5, u"控除対象扶養親族の数"}, {43, 6, K::Plain, kAll, 88.2, u"障害者の数"},
    {45.2, 6, K::Plain, kAll, 65, u"(配偶者を除く｡)"},
    {45.5, 5, K::Plain, kAll, 88.2, u"(本人を除く)"},
    {44, 6, K::Plain, kAll, 101.5, u"社会保険料"}, {44, 6, K::Plain, kAll, 116, u"生命保険料"},
    {44, 6, K::Plain, kAll, 128.5, u"地震保険料"}, {44, 6, K::Plain, kAll, 140, u"住宅借入金等"},
    {47, 6, K::Plain, kAll, 101.5, u"等の金額"}, {47, 6, K::Plain, kAll, 116, u"の控除額"},
    {47, 6, K::Plain, kAll, 128.5, u"の控除額"}, {47, 6, K::Plain, kAll, 140, u"特別控除の額"},
    {48, 5, K::Plain, kAll, 60, u"特   定"}, {48, 5, K::Plain, kAll, 70, u"老    人"},
    {48, 5, K::Plain, kAll, 81, u"その他"}, {48, 5, K::Plain, kAll, 89, u"特 別"},
    {48.2, 4, K::Plain, kAll, 94.8, u"その他"},
    {50.2, 5, K::Plain, kAll, 38.6, u"従"}, {50.2, 5, K::Plain, kAll, 40.8, u"従"}, {50.2, 5, K::Plain, kAll, 56, u"円"},
    {50.2, 5, K::Plain, kAll, 61, u"人"}, {50.2, 5, K::Plain, kAll, 63.7, u"従人"}, {50.2, 5, K::Plain, kAll, 68, u"内"},
    {50.2, 5, K::Plain, kAll, 73, u"人"}, {50.2, 5, K::Plain, kAll, 75.5, u"従人"}, {50.2, 5, K::Plain, kAll, 81.2, u"人"},
    {50.2, 5, K::Plain, kAll, 84.1, u"従人"}, {50.2, 5, K::Plain, kAll, 88.5, u"内"}, {50.2, 5, K::Plain, kAll, 92.5, u"人"},
    {50.2, 5, K::Plain, kAll, 97, u"人"}, {50.2, 5, K::Plain, kAll, 99.2, u"内"}, {50.2, 5, K::Plain, kAll, 112, u"円"},
    {50.2, 5, K::Plain, kAll, 125.7, u"円"}, {50.2, 5, K::Plain, kAll, 137.5, u"円"}, {50.2, 5, K::Plain, kAll, 151.5, u"円"},
    {52.5, 5, K::Plain, kAll, 34.2, u"有"}, {52.5, 5, K::Plain, kAll, 36.6, u"無"}, {52.5, 5, K::Plain, kAll, 38.6, u"有"},
    {52.5, 5, K::Plain, kAll, 40.8, u"無"},
    {58.5, 5, K::Plain, kAll, 34.5, u"(摘要)"}, {58.5, 5, K::Plain, kAll, 151.5, u"円"},
    {62, 5, K::Plain, kAll, 115.2, u"円"}, {62, 5, K::Plain, kAll, 151.5, u"円"},
    {65.5, 5, K::Plain, kAll, 115.2, u"円"}, {65.5, 5, K::Plain, kAll, 151.5, u"円"},
    {69, 5, K::Plain, kAll, 115.2, u"円"}, {69, 5, K::Plain, kAll, 151.5, u"円"},
    {58.5, 4.4, K::Plain, kAll, 118, u"介護医療保険料の金額"},
    {62, 4.4, K::Plain, kAll, 87, u"配偶者の合計所得"}, {62, 4.4, K::Plain, kAll, 118, u"新個人年金保険料の金額"},
    {65.5, 4.4, K::Plain, kAll, 87, u"新生命保険料の金額"}, {65.5, 4.4, K::Plain, kAll, 118, u"旧個人年金保険料の金額"},
    {69, 4.4, K::Plain, kAll, 87, u"旧生命保険料の金額"}, {69, 4.4, K::Plain, kAll, 118, u"旧長期損害保険料の金額"},
    {71.8, 5, K::Vertical, kAll, 36.5, u"扶養親族"}, {71.8, 5, K::Vertical, kAll, 38.5, u"　歳未満"},
    {71.8, 5, K::Vertical, kAll, 42.25, u"未成年者"}, {71.8, 5, K::Vertical, kAll, 47, u"外 国 人"},
    {71.8, 5, K::Vertical, kAll, 51.75, u"死亡退職"}, {71.8, 5, K::Vertical, kAll, 56.5, u"災 害 者"},
    {71.8, 5, K::Vertical, kAll, 61.25, u"乙　　欄"}, {71.8, 5, K::Vertical, kAll, 85, u"寡　　夫"},
    {71.8, 5, K::Vertical, kAll, 89.75, u"勤労学生"},
    {71.8, 5, K::Plain, kAll, 36.5, u"16"},
    {79.5, 4, K::Plain, kAll, 37, u"人"},
    {72.2, 4, K::Plain, kAll, 63.25, u"本人が障害者"},
    {72, 4, K::Plain, kAll, 74.55, u"寡　婦"},
    {74.5, 4, K::Vertical, kAll, 66, u"特　別"}, {74.5, 4, K::Vertical, kAll, 70.75, u"その他"},
    {74.5, 4, K::Vertical, kAll, 75.5, u"一　般"}, {74.5, 4, K::Vertical, kAll, 80.25, u"特　別"},
    {72.5, 6.5, K::Plain, kAll, 97, u"中途就・退職"}, {72.5, 6.5, K::Plain, kAll, 124, u"受 給 者 生 年 月 日"},
    {76.5, 5.5, K::Plain, kAll, 91.7, u"就職"}, {76.5, 5.5, K::Plain, kAll, 97, u"退職"},
    {76.5, 5.5, K::Plain, kAll, 103.5, u"年"}, {76.5, 5.5, K::Plain, kAll, 108.7, u"月"},
    {76.5, 5.5, K::Plain, kAll, 114, u"日"}, {76.5, 5.5, K::Plain, kAll, 119.2, u"明"},
    {76.5, 5.5, K::Plain, kAll, 124.5, u"大"}, {76.5, 5.5, K::Plain, kAll, 129.7, u"昭"},
    {76.5, 5.5, K::Plain, kAll, 135, u"平"}, {76.5, 5.5, K::Plain, kAll, 140.2, u"年"},
    {76.5, 5.5, K::Plain, kAll, 145.5, u"月"}, {76.5, 5.5, K::Plain, kAll, 150.7, u"日"},
    {85, 7, K::Vertical, kAll, 38, u"支払者"},
    {91, 7, K::Plain, kAll, 120, u"(電話)"},
    {84, 6, K::Plain, kAll, 40, u"住所(居所)"}, {87, 6, K::Plain, kAll, 40, u"又は所在地"},
    {90.5, 6, K::Plain, kAll, 40, u"氏 名 又 は"}, {92.5, 6, K::Plain, kAll, 40, u"名 　 　 称"},
    {81, 5, K::Vertical, k1, 33.5, u"(税務署提出用)"},
    {81, 5, K::Vertical, k2, 33.5, u"(受給者交付用)"},
    {80, 5, K::Vertical, k34, 33.5, u"(市区町村提出用)"},
};

struct HRule { float Y, X1, X2; };
// Horizontal rules shared by every copy. The outer frame is drawn separately with the thick pen.
const HRule kHRules[] = {
    {31, 34, 154}, {35, 34, 154}, {42.5, 34, 154}, {50, 34, 154}, {57.5, 34, 154}, {71.5, 34, 154},
    {79, 34, 154}, {83, 34, 154}, {24, 104, 154}, {47.5, 58.5, 99}, {54.5, 34, 43}, {61, 86.25, 154},
    {64.5, 86.25, 154}, {68, 86.25, 154}, {74, 62.5, 81.5}, {75.5, 91, 154}, {90, 38.75, 154},
};

struct VRule { float X, Y1, Y2; bool Dashed = false; };
// Vertical rules shared by every copy. Only the two rules marked true, inside the dependant-count
// cells, are dashed.
const VRule kVRules[] = {
    {41, 16, 31}, {99, 16, 31}, {104, 16, 31},
    {55.5, 31, 42.5}, {80, 31, 42.5}, {104.5, 31, 42.5}, {129.5, 31, 42.5},
    {45.5, 42.5, 57.5}, {58.5, 42.5, 57.5}, {88, 42.5, 57.5}, {99, 42.5, 57.5}, {114.5, 42.5, 57.5},
    {128, 42.5, 57.5}, {139.5, 42.5, 57.5}, {43, 46.5, 50},
    {36.25, 50, 57.5}, {38.5, 50, 57.5}, {40.75, 50, 57.5}, {43, 50, 57.5},
    {67.5, 47.5, 57.5}, {79, 47.5, 57.5}, {94.5, 47.5, 57.5}, {63.5, 50, 57.5}, {75, 50, 57.5},
    {84, 50, 57.5}, {71.5, 50, 57.5, true}, {91.5, 50, 57.5, true},
    {86.25, 61, 71.5}, {101.75, 61, 71.5}, {117.25, 57.5, 71.5}, {136.25, 57.5, 71.5},
    {38.75, 71.5, 83}, {43.5, 71.5, 83}, {48.25, 71.5, 83}, {53, 71.5, 83}, {57.75, 71.5, 83},
    {62.5, 71.5, 83}, {72, 71.5, 83}, {81.5, 71.5, 83}, {86.25, 71.5, 83}, {91, 71.5, 83},
    {67.25, 74, 83}, {76.75, 74, 83}, {38.75, 83, 95}, {53, 83, 95},
};

// The municipality's emphasised boxes, drawn with the thick pen.
struct Box { float X1, Y1, X2, Y2; };
const Box kThickBoxes[] = {
    {55.5, 35, 104.5, 42.5}, {34, 50, 38.5, 57.5}, {43, 50, 63.5, 57.5}, {67.5, 50, 75, 57.5},
    {79, 50, 84, 57.5}, {88, 50, 139.5, 57.5}, {101.75, 61, 117.25, 71.5}, {136.25, 57.5, 154, 71.5},
    {38.75, 71.5, 43.5, 83}, {62.5, 71.5, 91, 83}, {91, 71.5, 117.25, 83},
};
// Thick rules inside the emphasised boxes, drawn with the same thick pen as the boxes.
const VRule kThickLines[] = {
    {80, 35, 42.5}, {45.5, 50, 57.5}, {58.5, 50, 57.5}, {99, 50, 57.5}, {114.5, 50, 57.5}, {128, 50, 57.5},
};
// One value per arrow line in the municipality header, read at index k - 1 for line k.
constexpr uint8_t kArrowKinds[17] = {1, 1, 1, 2, 1, 1, 1, 1, 2, 3, 1, 1, 1, 1, 2, 1, 1};
// clang-format on

void DrawTitle(const TFormContext& form, int copy) {
    TPageModel& m = form.Model;
    const TSessionInfo& session = form.State.SessionInfo;
    m.SetFontSize(12);
    // Copies 1 and 2 only get the era year and the title in one line above the frame at y 10.5.
    if (copy <= 2) {
        m.PutText(Format(u"%s%d年分", {session.EraName, session.EraYear}), 58, 10.5);
        m.PutText(QStringLiteral("給与所得の源泉徴収票"), 86, 10.5);
        return;
    }
    // The municipality copies take the circled number one above the session's era year at x 29,
    // left of the frame at 34. The vertical title follows in size 10 and the smaller subtitle in
    // 6.5.
    m.PutCircledText(Format(u"%2d", {session.EraYear + 1}), 29, 16);
    m.SetFontSize(10);
    m.PutVerticalText(QStringLiteral("給与支払報告書"), 33, 33);
    m.SetFontSize(6.5);
    m.PutVerticalText(QStringLiteral("(個人別明細書)"), 32.4f, 58);
}

void DrawFrame(TPageModel& m, int copy) {
    // The thick pen is used only for the outer frame. The thin pen is set before the tables are
    // walked, so every table rule comes out thin.
    UsePen(m, m.ThickPen);
    m.PutRect(34, 16, 154, 95);
    UsePen(m, m.ThinPen);
    for (const HRule& r : kHRules) {
        m.PutLine(r.X1, r.Y, r.X2, r.Y);
    }
    // This dashed rule separates the recipient-number line from the kana line in the name column
    // from 104 to 154.
    m.PutDashedLine(104, 20, 154, 20);
    // The municipality copies add a row for the area caption at y 17. A rule at 20 closes it, and
    // the address divider at 45.5 starts below that row. Other copies run that divider the full
    // height from 16.
    if (copy >= 3) {
        m.PutLine(41, 20, 99, 20);
        m.PutLine(45.5, 20, 45.5, 31);
        m.PutLine(50, 16, 50, 20);
    } else {
        m.PutLine(45.5, 16, 45.5, 31);
    }
    for (const VRule& r : kVRules) {
        if (r.Dashed) {
            m.PutDashedLine(r.X, r.Y1, r.X, r.Y2);
        } else {
            m.PutLine(r.X, r.Y1, r.X, r.Y2);
        }
    }
    // This short rule closes the small cell whose left side is the rule at x 43 from 46.5 to 50 in
    // kVRules.
    m.PutLine(43, 46.5, 45.5, 46.5);
    // Eleven dividers at 91 + 5.25k, from 96.25 to 148.75. Only k = 5 (117.25) starts at 71.5 and
    // parts the two caption groups. The others start under the rule at 75.5 that runs from 91.
    for (int k = 1; k <= 11; ++k) {
        const auto x = static_cast<float>(91 + 5.25 * k);
        m.PutLine(x, k == 5 ? 71.5f : 75.5f, x, 83);
    }

    if (copy == 1) {
        // The tax office's strip under the form.
        m.PutRect(34, 95, 118, 99);
        // Solid dividers at 49, 69 and 86 split the strip into its caption and number cells.
        for (float x : {49.0f, 69.0f, 86.0f}) {
            m.PutLine(x, 95, x, 99);
        }
        // Four dashed rules at 53, 57, 61 and 65 divide the cell from 49 to 69 into five.
        for (int k = 1; k <= 4; ++k) {
            m.PutDashedLine(49 + 4 * k, 95, 49 + 4 * k, 99);
        }
        // Seven dashed rules from 90 to 114 divide the cell from 86 to 118 into eight.
        for (int k = 1; k <= 7; ++k) {
            m.PutDashedLine(86 + 4 * k, 95, 86 + 4 * k, 99);
        }
        m.SetFontSize(7);
        m.PutText(QStringLiteral("署番号"), 37, 96);
        m.PutText(QStringLiteral("整理番号"), 72, 96);
    }
    if (copy >= 3) {
        // The municipality's header strip and the boxes it asks to be filled.
        m.PutRect(34, 10, 154, 16);
        m.PutLine(109, 10, 109, 16);
        m.PutLine(131, 10, 131, 16);
        // Seventeen arrow lines at 34 + 3.5k, from 37.5 to 93.5, end just left of the caption at
        // 94. Each line's kind comes from kArrowKinds.
        for (int k = 1; k <= 17; ++k) {
            m.PutArrowLine(kArrowKinds[k - 1], static_cast<float>(34 + 3.5 * k), 10, 16);
        }
        // The emphasised boxes and rules use the thick pen. The pen goes back to thin before the
        // captions, so later drawing is not thickened.
        UsePen(m, m.ThickPen);
        for (const Box& b : kThickBoxes) {
            m.PutRect(b.X1, b.Y1, b.X2, b.Y2);
        }
        for (const VRule& r : kThickLines) {
            m.PutLine(r.X, r.Y1, r.X, r.Y2);
        }
        UsePen(m, m.ThinPen);
        m.SetFontSize(4);
        m.PutText(QStringLiteral("※種別"), 94, 10.3f);
        m.PutText(QStringLiteral("※整理番号"), 109.5, 10.3f);
        m.PutText(QStringLiteral("※"), 131.5, 10.3f);
        m.SetFontSize(6);
        m.PutText(
            QStringLiteral("(摘要)に控除対象配偶者､扶養親族の氏名､続柄及び前職分の加算額､支払者等を記入して"
                           "ください。"),
            40, 95.5);
    }
}

// Prints only positive amounts, at the given FormatAmount width, so each cell keeps its own width.
void PositiveAmount(TPageModel& m, int32_t amount, int width, float x, float y) {
    if (amount > 0) {
        m.PutText(FormatAmount(width, amount), x, y);
    }
}

// Fills the remarks area, from y 58.5 down to the last remark line. The first line collects
// optional amounts, and an optional residence date pushes the free-text lines down.
void DrawRemarks(TPageModel& m, const TGensenRecordOld& r) {
    m.SetFontSize(5);
    QString text;
    // Flag-driven rather than amount-driven: a set flag prints its amount even when it is 0. The
    // two trailing spaces keep the pension text apart when both parts appear.
    if (r.UseJutaku != 0) {
        text = Format(u"住宅借入金等特別控除可能額 %s円  ", {FormatAmount(11, r.Jutaku)});
    }
    if (r.UseKokuho != 0) {
        text += Format(u"国民年金保険料等の金額 %s円", {FormatAmount(11, r.Kokuho)});
    }
    // Nothing is printed when neither flag is set, leaving the row free.
    if (!text.isEmpty()) {
        m.PutText(text, 42, 58.5);
    }
    float y0 = 61;
    // With a residence date, the three remark lines move from 61, 63.5 and 66 to 63.5, 66 and
    // 68.5.
    if (r.UseKyojuu != 0) {
        m.PutText(Format(u"居住開始年月日  %s %2d年 %2d月 %2d日",
                         {EraNameOfIndex(r.KyojuG), r.KyojuY, r.KyojuM, r.KyojuD}),
                  34.5, 61);
        y0 = 63.5;
    }
    for (int k = 1; k <= 3; ++k) {
        m.PutText(r.Tekiyou(k).Text(), 34.5, static_cast<float>(y0 + 2.5 * (k - 1)));
    }
}

// Fills the slip with the slot's values at positions inside the cells drawn by DrawFrame.
void DrawValues(const TFormContext& form, int slot, int copy) {
    TPageModel& m = form.Model;
    const TGensenRecordOld& r = form.State.GensenTableOld[slot];

    m.SetFontSize(8);
    // The municipality copies put the address block lower, at 21, 24.5 and 28 instead of 18, 22
    // and 26, below their extra row closed at y 20.
    const bool municipal = copy >= 3;
    m.PutText(r.YubinNo.Text(), 46.5, municipal ? 21 : 18);
    m.PutText(r.Jusyo1.Text(), 46.5, municipal ? 24.5f : 22);
    m.PutText(r.Jusyo2.Text(), 46.5, municipal ? 28 : 26);
    m.PutText(r.JukyuNo.Text(), 115, 17);
    m.PutText(r.Furigana.Text(), 115, 21);
    m.SetFontSize(6);
    m.PutText(r.Yakusyoku.Text(), 115, 24.5);
    m.SetFontSize(10);
    m.PutText(form.State.MemberTable[slot].Simei.Text(), 107, 27.2f);
    m.SetFontSize(8);
    m.PutText(form.Options.Syubetu, 36, 38);
    m.SetFontSize(10);
    // The four main amounts print even when 0, in size 10, each left of the dividers at 80, 104.5,
    // 129.5 and 154.
    m.PutText(FormatAmount(11, r.Siharai), 58, 38.5);
    m.PutText(FormatAmount(11, r.SyoKouGak), 83, 38.5);
    m.PutText(FormatAmount(11, r.KouGakKei), 107.5, 38.5);
    m.PutText(FormatAmount(11, r.GensenGak), 132, 38.5);

    m.SetFontSize(6);
    // The four spouse marks go to the cells between the rules at 34, 36.25, 38.5, 40.75 and 43.
    const float spouseX[] = {34.2f, 36.6f, 38.6f, 40.8f};
    for (int k = 1; k <= 4; ++k) {
        if (r.KouHaiUmu(k) == 0) {
            continue;
        }
        if (k == 1) {
            // The first mark's cell begins on the thick frame: a smaller mark in the cell's middle.
            m.PutTextCentredWithin(kCircle, 34.37f, 55, 1.8f);
        } else {
            m.PutText(kCircle, spouseX[k - 1], 55);
        }
    }
    // The age mark goes in the small cell right of x 43.
    if (r.Roujin != 0) {
        m.PutText(kCircle, 43.3f, 55);
    }
    m.SetFontSize(8);
    if (r.HaiSyotok > 0) {
        m.PutText(FormatAmount(7, r.HaiTokGak), 47, 54);
    }
    // Seven dependant counts and then three disabled-person counts, each at its cell's x in the
    // row at 54. FuyoKazu and SyouKazu take the field's index.
    const float dependantX[] = {61, 65, 69, 73, 77, 81, 85.2f};
    for (int k = 1; k <= 7; ++k) {
        m.PutText(IntToStrBlank(r.FuyoKazu(k)), dependantX[k - 1], 54);
    }
    const float disabledX[] = {89, 92.5, 96.5};
    for (int k = 1; k <= 3; ++k) {
        m.PutText(IntToStrBlank(r.SyouKazu(k)), disabledX[k - 1], 54);
    }
    // The four deduction amounts use widths 9, 7, 7 and 9 to fit their narrower cells.
    PositiveAmount(m, r.SyahoGaku, 9, 101, 54);
    PositiveAmount(m, r.SeihoGaku, 7, 117, 54);
    PositiveAmount(m, r.JisinGaku, 7, 128.5, 54);
    PositiveAmount(m, r.JutakGaku, 9, 140, 54);

    DrawRemarks(m, r);

    m.SetFontSize(8);
    // The left column of the lower remarks block holds three amounts of width 8 at x 103. The
    // right column holds four of width 11 at x 135, each 3.5 apart from 58 or 61.5.
    PositiveAmount(m, r.HaiSyotok, 8, 103, 61.5);
    PositiveAmount(m, r.SeimeiN, 8, 103, 65);
    PositiveAmount(m, r.SeimeiO, 8, 103, 68.5);
    PositiveAmount(m, r.Kaigoiryo, 11, 135, 58);
    PositiveAmount(m, r.NenkinN, 11, 135, 61.5);
    PositiveAmount(m, r.NenkinO, 11, 135, 65);
    PositiveAmount(m, r.ChoSonGak, 11, 135, 68.5);

    // The under-16 count goes in the first status column, between 34 and 38.75.
    m.PutText(IntToStrBlank(r.Under16), 35.25, 80);
    // Status marks in the form's column order, not index order, 4.75 apart from 40. They match the
    // columns at 38.75 + 4.75n. The hiring and leaving marks fall in the first two date cells,
    // between the dividers at 91, 96.25 and 101.5.
    const std::pair<uint8_t, float> flags[] = {
        {r.Taisyou(1), 40}, {r.Taisyou(11), 44.75}, {r.Taisyou(9), 49.5}, {r.Taisyou(10), 54.25},
        {r.Taisyou(2), 59}, {r.Taisyou(3), 63.75},  {r.Taisyou(4), 68.5}, {r.Taisyou(5), 73.25},
        {r.Taisyou(6), 78}, {r.Taisyou(7), 82.75},  {r.Taisyou(8), 87.5}, {r.Syusyoku, 92.2f},
        {r.Taisyoku, 97.5}};
    for (const auto& [flag, x] : flags) {
        if (flag != 0) {
            m.PutText(kCircle, x, 80);
        }
    }
    // The date prints when either flag is set, with each part zero-filled to two digits.
    if (r.Syusyoku != 0 || r.Taisyoku != 0) {
        m.PutText(Format(u"%.2d", {r.SyuTaiY}), 102.7f, 80);
        m.PutText(Format(u"%.2d", {r.SyuTaiM}), 108, 80);
        m.PutText(Format(u"%.2d", {r.SyuTaiD}), 113.2f, 80);
    }
    // Eras 1 to 4 choose the circle column. Any other Gengou leaves out the circle and the whole
    // birth date.
    if (r.Gengou >= 1 && r.Gengou <= 4) {
        const float eraX[] = {118.5, 123.7f, 129, 134.2f};
        m.PutText(kCircle, eraX[r.Gengou - 1], 80);
        m.PutText(Format(u"%.2d", {r.SeinenY}), 139.5, 80);
        m.PutText(Format(u"%.2d", {r.SeinenM}), 144.7f, 80);
        m.PutText(Format(u"%.2d", {r.SeinenD}), 150, 80);
    }

    m.SetFontSize(7);
    const TGensenHeader& payer = form.State.GensenHeader;
    // An empty second address line puts the first line at 85.5, between the two-line positions 84
    // and 87.
    if (payer.Jusyo2.Length == 0) {
        m.PutText(payer.Jusyo1.Text(), 55, 85.5);
    } else {
        m.PutText(payer.Jusyo1.Text(), 55, 84);
        m.PutText(payer.Jusyo2.Text(), 55, 87);
    }
    m.PutText(form.State.PeriodHeader.CompanyName.Text(), 55, 91);
    m.PutText(payer.TelNo.Text(), 129, 91);
}

} // namespace

// Resets the font, then draws title, frame, captions and values in that order, so the values print
// over the ruling and captions. Each step chooses its own font sizes.
void DrawWithholdingSlipOld(const TFormContext& form, int slot, int copy) {
    TPageModel& m = form.Model;
    ResetFormFont(m);
    DrawTitle(form, copy);
    DrawFrame(m, copy);
    DrawCaptions(m, kCaptions, copy);
    DrawValues(form, slot, copy);
}

} // namespace withholding
