#pragma once

#include <QString>
#include <cstdint>

// The withholding-slip program's settings, kept in the shared settings file, section Option.
struct TGensenOptions {
    QString Syubetu = QStringLiteral("給与･賞与"); // printed in the 種別 field of the slips
    double PrAdjustV = 0;                          // millimetres added to every printed Y
    double PrAdjustH = 0;                          // millimetres added to every printed X
    bool AutoSelect = true;                        // a numeric field's text is selected when entered
    bool InputOverN = true;                        // typed digits overwrite
    bool PrintLine = true;                         // dashed cutting guides are printed
    bool HasuuCut = true;                          // the annual tax is cut below 100 yen
    int32_t YubinDat = 0;                          // postal-code look-up: 0 none, 1 and 2 "YubinNo.dat"
};
