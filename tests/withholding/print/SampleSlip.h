#pragma once

#include "withholding/Common.h"

namespace withholding {

// A slip of the newer layout as a clerk fills it in: address, pay and tax, a spouse, four dependants
// and a summary line; the slot tells employees apart.
inline void FillSampleSlip(TGensenRecord28& r, int slot) {
    r.YubinNo.Assign(QStringLiteral("100-0005"));
    r.Jusyo1.Assign(QStringLiteral("東京都千代田区丸の内2-2-2"));
    r.Siharai = 4200000 + slot;
    r.SyoKouGak = 2940000;
    r.KouGakKei = 1100000;
    r.GensenGak = 92000;
    r.SyahoGaku = 620000;
    r.Haigu.Name.Assign(QStringLiteral("配偶者　花子"));
    r.Haigu.Numb = 200000000000 + slot;
    for (int j = 1; j <= 4; ++j) {
        r.Fuyou(j).Name.Assign(QStringLiteral("扶養　%1").arg(j));
        r.Fuyou(j).Numb = 300000000000 + j;
    }
    r.Tekiyou(1).Assign(QStringLiteral("前職分加算額 1,200,000円"));
}

} // namespace withholding
