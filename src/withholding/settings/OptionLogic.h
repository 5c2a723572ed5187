#pragma once

#include <QString>
#include <cstdint>

class IniFile;

namespace withholding {

// The withholding program's settings, loaded at start and changed by the settings dialog.
struct TGensenOptions {
    QString Syubetu = QStringLiteral("給与･賞与"); // printed in the 種別 field of the slips
    double PrAdjustV = 0;                          // print offsets in millimetres
    double PrAdjustH = 0;
    bool AutoSelect = true;
    bool InputOverN = true;
    bool PrintLine = true; // dashed cutting guides
    bool HasuuCut = true;  // the annual tax cut below 100 yen
    int32_t YubinDat = 0;  // postal-code look-up: 0 none, 1 the input method's dictionary, 2 "YubinNo.dat"
};

inline const QString kGensenOptionSection = QStringLiteral("Option");
constexpr int kSyubetuMaxBytes = 12;

// Every key of the settings with its default when missing; the offsets are stored in tenths of a
// millimetre.
TGensenOptions LoadGensenOptions(const IniFile& ini);

// Writes all eight keys in one rewrite of the file. Throws IoError.
void StoreGensenOptions(IniFile& ini, const TGensenOptions& options);

// The settings dialog's fields as texts and check states.
struct TGensenOptionForm {
    QString Syubetu;
    QString PrAdjustH; // "%5.1f"
    QString PrAdjustV;
    bool AtokDic = false;   // hidden: YubinDat 1
    bool YubinFile = false; // hidden: YubinDat 2
    bool AutoSel = true;    // hidden
    bool InpOverN = true;   // hidden
    bool PrnLine = true;
    bool HasuuCut = true;
};

TGensenOptionForm GensenOptionFormOf(const TGensenOptions& options);

// The settings of the dialog's fields: 種別 cut to its limit, the offsets read leniently, the postal
// look-up from the two hidden check boxes (so a stored value other than 0, 1 or 2 becomes 0). Throws
// ConvertError for an offset that holds no number.
TGensenOptions GensenOptionsOfForm(const TGensenOptionForm& form);

// "%5.1f"
QString FormatPrintOffset(double mm);

} // namespace withholding
