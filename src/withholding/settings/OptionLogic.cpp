/*
 * Converts the settings between three forms: the "Option" section of the settings file, the
 * in-memory TGensenOptions, and the dialog's texts and check states. Offsets are doubles in
 * memory, integer tenths of a millimetre in the file and "%5.1f" texts in the dialog. The postal
 * look-up is one integer in the file and in memory, but two check boxes in the dialog.
 */
#include "withholding/settings/OptionLogic.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/NumericInput.h"
#include "platform/NumericText.h"

#include <cmath>

namespace withholding {

namespace {

int Tenths(double mm) {
    // nearbyint rounds to the nearest value under the current rounding mode, which by default
    // sends ties to even. So 0.3 mm gives 3.0000000000000004, which becomes 3, and 1.25 mm gives
    // 12.5, which becomes 12.
    return static_cast<int>(std::nearbyint(mm * 10));
}

} // namespace

TGensenOptions LoadGensenOptions(const IniFile& ini) {
    const QString& s = kGensenOptionSection;
    // A default-constructed TGensenOptions supplies the fallback value for each missing key.
    const TGensenOptions d;
    TGensenOptions o;
    o.Syubetu = ini.ReadString(s, QStringLiteral("Syubetu"), d.Syubetu);
    // A stored value of 15 gives 1.5 mm; a missing key gives 0.
    o.PrAdjustH = ini.ReadInteger(s, QStringLiteral("PrAdjustH"), 0) / 10.0;
    o.PrAdjustV = ini.ReadInteger(s, QStringLiteral("PrAdjustV"), 0) / 10.0;
    // YubinDat is read as stored, with no range check.
    o.YubinDat = ini.ReadInteger(s, QStringLiteral("YubinDat"), d.YubinDat);
    o.AutoSelect = ini.ReadBool(s, QStringLiteral("AutoSelect"), d.AutoSelect);
    o.InputOverN = ini.ReadBool(s, QStringLiteral("InputOverN"), d.InputOverN);
    o.PrintLine = ini.ReadBool(s, QStringLiteral("PrintLine"), d.PrintLine);
    o.HasuuCut = ini.ReadBool(s, QStringLiteral("HasuuCut"), d.HasuuCut);
    return o;
}

void StoreGensenOptions(IniFile& ini, const TGensenOptions& o) {
    const QString& s = kGensenOptionSection;
    ini.BeginUpdate();
    ini.WriteString(s, QStringLiteral("Syubetu"), o.Syubetu);
    ini.WriteInteger(s, QStringLiteral("PrAdjustH"), Tenths(o.PrAdjustH));
    ini.WriteInteger(s, QStringLiteral("PrAdjustV"), Tenths(o.PrAdjustV));
    ini.WriteInteger(s, QStringLiteral("YubinDat"), o.YubinDat);
    ini.WriteBool(s, QStringLiteral("AutoSelect"), o.AutoSelect);
    ini.WriteBool(s, QStringLiteral("InputOverN"), o.InputOverN);
    ini.WriteBool(s, QStringLiteral("PrintLine"), o.PrintLine);
    ini.WriteBool(s, QStringLiteral("HasuuCut"), o.HasuuCut);
    ini.EndUpdate();
}

QString FormatPrintOffset(double mm) {
    // The field is five wide with one decimal: 1.5 prints as "  1.5" and -12.34 as "-12.3".
    return QString::asprintf("%5.1f", mm);
}

TGensenOptionForm GensenOptionFormOf(const TGensenOptions& o) {
    TGensenOptionForm f;
    f.Syubetu = o.Syubetu;
    f.PrAdjustH = FormatPrintOffset(o.PrAdjustH);
    f.PrAdjustV = FormatPrintOffset(o.PrAdjustV);
    f.AtokDic = o.YubinDat == 1;
    f.YubinFile = o.YubinDat == 2;
    f.AutoSel = o.AutoSelect;
    f.InpOverN = o.InputOverN;
    f.PrnLine = o.PrintLine;
    f.HasuuCut = o.HasuuCut;
    return f;
}

TGensenOptions GensenOptionsOfForm(const TGensenOptionForm& f) {
    TGensenOptions o;
    // The 種別 is cut by its CP932 byte length, at most 12 bytes.
    o.Syubetu = CutToMaxLength(Cp932String::FromUnicode(f.Syubetu), kSyubetuMaxBytes).ToUnicode();
    o.PrAdjustH = ScanDecimal(f.PrAdjustH);
    o.PrAdjustV = ScanDecimal(f.PrAdjustV);
    o.YubinDat = 0;
    if (f.AtokDic) {
        o.YubinDat = 1;
    }
    // This test runs after AtokDic, so when both boxes are checked YubinDat becomes 2.
    if (f.YubinFile) {
        o.YubinDat = 2;
    }
    o.AutoSelect = f.AutoSel;
    o.InputOverN = f.InpOverN;
    o.PrintLine = f.PrnLine;
    o.HasuuCut = f.HasuuCut;
    return o;
}

} // namespace withholding
