/*
 * Turns record numbers into the text a control shows and back, and supplies the status label, the
 * override slot of a control and the clearing of unset dates. FormOf and StoreForm in the header
 * call ShownValue and StoredValue for every numeric kind, and ClearUnsetDates is applied to a form
 * after FormOf has filled it.
 */
#include "withholding/entry/EntryForm.h"

#include "platform/NumberFormat.h"
#include "platform/NumericText.h"
#include "withholding/yearend/DateRules.h"

#include <algorithm>

namespace withholding {

// Only Count and DatePart hide a 0; Number2 shows it as " 0", and Code, CountShowZero and any
// other kind fall to the plain number, so 0 gives "0".
QString ShownValue(FieldKind kind, int32_t value) {
    switch (kind) {
    case FieldKind::Amount:
        return FormatAmount(10, value);
    case FieldKind::Count:
        return value == 0 ? QString() : QString::number(value);
    case FieldKind::DatePart:
        // "%2s" of the number, written as an empty text for 0.
        return value == 0 ? QStringLiteral("  ") : Format(QStringLiteral("%2d"), {value});
    case FieldKind::Number2:
        return Format(QStringLiteral("%2d"), {value});
    default:
        return QString::number(value);
    }
}

// Number2 keeps the parsed value as it is; every other non-amount kind is clamped, so "300" stores
// 255 and "-5" stores 0.
int32_t StoredValue(const TEntryField& field, const QString& text) {
    if (field.Kind == FieldKind::Amount) {
        return StrToAmount(text);
    }
    const int32_t value = ParseInteger(text);
    if (field.Kind == FieldKind::Number2) {
        return value;
    }
    // A byte: typing gives at most two digits, a calculator result may give more.
    return std::clamp(value, 0, 255);
}

QString StatusText(bool otsuran, uint8_t calcStatus) {
    if (otsuran) {
        return QStringLiteral("年調不要");
    }
    switch (calcStatus) {
    case GensenStatus::Calculated:
        return QStringLiteral("計算済");
    case GensenStatus::NotSubject:
        return QStringLiteral("年調対象外");
    default:
        return QStringLiteral("未処理");
    }
}

int OverrideSlot(const QString& controlName) {
    static const QHash<QString, int> kSlots = {
        {QStringLiteral("edSiharai"), GensenManual::Siharai},
        {QStringLiteral("edSyoKouGak"), GensenManual::SyoKouGak},
        {QStringLiteral("edKouGakKei"), GensenManual::KouGakKei},
        {QStringLiteral("edGensenGak"), GensenManual::GensenGak},
        {QStringLiteral("edHaiTokGak"), GensenManual::HaiTokGak},
        {QStringLiteral("edSyahoGaku"), GensenManual::SyahoGaku},
        {QStringLiteral("edChousyu"), GensenManual::Chousyu},
    };
    return kSlots.value(controlName, 0);
}

void ClearUnsetDates(TEntryForm& form, const std::vector<TEntryDate>& dates, bool joinOrLeave) {
    for (const TEntryDate& d : dates) {
        const int era = form.Indexes.value(d.Era);
        // A missing era key reads as index 0, the empty item, so that date is cleared; with
        // LastEra 4 an index of 5 clears it too.
        const bool shown = d.Era.isEmpty() ? joinOrLeave : era >= 1 && era <= d.LastEra;
        if (!shown) {
            form.Texts[d.Y].clear();
            form.Texts[d.M].clear();
            form.Texts[d.D].clear();
        }
    }
}

} // namespace withholding
