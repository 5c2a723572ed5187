/*
 * Copies an old-layout withholding record into a Heisei-28 layout record field by field, because
 * the two layouts place the shared fields at different offsets and with different sizes.
 */
#include "formats/GensenRecords.h"

#include <algorithm>
#include <cstring>

TGensenRecord28 ConvertOldGensenRecord(const TGensenRecordOld& old) {
    TGensenRecord28 r;
    // Zeroing the whole record first leaves every field that is not copied, including the Unused
    // areas, at zero.
    std::memset(&r, 0, sizeof r);
    r.YubinNo.Assign(old.YubinNo.Text());
    r.Jusyo1.Assign(old.Jusyo1.Text());
    r.Jusyo2.Assign(old.Jusyo2.Text());
    r.JukyuNo.Assign(old.JukyuNo.Text());
    r.Yakusyoku.Assign(old.Yakusyoku.Text());
    r.Furigana.Assign(old.Furigana.Text());
    // The four old spouse choices become two flags here: choice 1 sets KouHaiAri and choice 3 sets
    // KouHaiJyu.
    r.KouHaiAri = old.KouHaiUmu(1);
    r.KouHaiJyu = old.KouHaiUmu(3);
    r.KouHaiRou = old.Roujin;
    r.HaiTokGak = old.HaiTokGak;
    std::copy(std::begin(old.FuyoKazuCounts), std::end(old.FuyoKazuCounts), r.FuyoKazuCounts);
    r.Under16 = old.Under16;
    std::copy(std::begin(old.SyouKazuCounts), std::end(old.SyouKazuCounts), r.SyouKazuCounts);
    r.SyahoGaku = old.SyahoGaku;
    r.SeihoGaku = old.SeihoGaku;
    r.JisinGaku = old.JisinGaku;
    r.JutakGaku = old.JutakGaku;
    r.SeimeiN = old.SeimeiN;
    r.SeimeiO = old.SeimeiO;
    r.Kaigoiryo = old.Kaigoiryo;
    r.NenkinN = old.NenkinN;
    r.NenkinO = old.NenkinO;
    // The old Jutaku amount goes to JuKariGak, and the old single residence date fills only the
    // first of the two new dates.
    r.JuKariGak = old.Jutaku;
    r.KyojuG1 = old.KyojuG;
    r.KyojuY1 = old.KyojuY;
    r.KyojuM1 = old.KyojuM;
    r.KyojuD1 = old.KyojuD;
    r.HaiSyotok = old.HaiSyotok;
    r.Kokuho = old.Kokuho;
    r.ChoSonGak = old.ChoSonGak;
    std::copy(std::begin(old.TaisyouFlags), std::end(old.TaisyouFlags), r.TaisyouFlags);
    r.Syusyoku = old.Syusyoku;
    r.Taisyoku = old.Taisyoku;
    r.SyuTaiY = old.SyuTaiY;
    r.SyuTaiM = old.SyuTaiM;
    r.SyuTaiD = old.SyuTaiD;
    r.Gengou = old.Gengou;
    r.SeinenY = old.SeinenY;
    r.SeinenM = old.SeinenM;
    r.SeinenD = old.SeinenD;
    r.KyosaGaku = old.KyosaGaku;
    return r;
}
