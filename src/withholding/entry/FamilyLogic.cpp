/*
 * Converts between a record's spouse and dependants and the texts the window shows. Row 0 maps to
 * Haigu, rows 1-4 to Fuyou(1..4) and rows 5-8 to Fuyou16(1..4). FamilyFormOf reads the record,
 * FirstBadMyNumber checks the numbers, and StoreFamilyForm writes everything back. A number is
 * stored as int64 with 0 meaning none, and shown as twelve-digit text.
 */
#include "withholding/entry/FamilyLogic.h"

namespace withholding {

const std::array<const char*, kFamilyRows> kFamilySuffixes = {"Hai", "Ko1", "Ko2", "Ko3", "Ko4",
                                                              "161", "162", "163", "164"};

namespace {

const TFamilyMember& MemberOf(const TGensenRecord28& r, int row) {
    // For example, row 3 gives Fuyou(3) and row 7 gives Fuyou16(3).
    return row == 0 ? r.Haigu : row <= 4 ? r.Fuyou(row) : r.Fuyou16(row - 4);
}

} // namespace

TFamilyMember& FamilyMemberOf(TGensenRecord28& record, int row) {
    // This reuses the const mapping; because the record passed in is non-const, the returned
    // reference can be written through.
    return const_cast<TFamilyMember&>(MemberOf(record, row));
}

QString FormatMyNumber(int64_t number) {
    // For example, 12345 becomes "000000012345", and 0 becomes an empty text.
    return number == 0 ? QString() : QStringLiteral("%1").arg(number, 12, 10, QLatin1Char('0'));
}

bool IsValidMyNumberText(const QString& text) {
    if (text.isEmpty()) {
        return true;
    }
    if (text.size() != 12) {
        return false;
    }
    for (QChar c : text) {
        // Only ASCII digits pass, so full-width digits typed through the input method are
        // rejected.
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

int64_t StrToMyNumber(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    // For example, "123456789012" gives 123456 × 1000000 + 789012 = 123456789012. "000000000000"
    // gives 0, which FormatMyNumber later shows as empty.
    return text.left(6).toLongLong() * 1000000 + text.mid(6, 6).toLongLong();
}

TFamilyForm FamilyFormOf(const TGensenRecord28& record) {
    TFamilyForm form;
    for (int row = 0; row < kFamilyRows; ++row) {
        const TFamilyMember& m = MemberOf(record, row);
        form.Rows[row] = {m.Name.ToUnicode(), m.Furi.ToUnicode(), FormatMyNumber(m.Numb), m.HiKi != 0};
    }
    for (int k = 1; k <= 5; ++k) {
        form.Bikou1[k - 1] = record.Bikou1(k).ToUnicode();
        form.Bikou2[k - 1] = record.Bikou2(k).ToUnicode();
    }
    return form;
}

int FirstBadMyNumber(const TFamilyForm& form) {
    for (int row = 0; row < kFamilyRows; ++row) {
        if (!IsValidMyNumberText(form.Rows[row].Numb)) {
            return row;
        }
    }
    return -1;
}

void StoreFamilyForm(const TFamilyForm& form, TGensenRecord28& record) {
    for (int row = 0; row < kFamilyRows; ++row) {
        TFamilyMember& m = FamilyMemberOf(record, row);
        const TFamilyRowTexts& t = form.Rows[row];
        m.Name.Assign(t.Name);
        m.Furi.Assign(t.Furi);
        m.Numb = StrToMyNumber(t.Numb);
        // HiKi is written as 1 or 0; reading treats any non-zero value as checked.
        m.HiKi = t.HiKi ? 1 : 0;
    }
    for (int k = 1; k <= 5; ++k) {
        record.Bikou1(k).Assign(form.Bikou1[k - 1]);
        record.Bikou2(k).Assign(form.Bikou2[k - 1]);
    }
}

} // namespace withholding
