/*
 * Tests for the conversion between the entry form, whose texts, checks and list indexes are keyed
 * by control name, and the withholding record. They cover a full round trip, how empty and partial
 * values are shown, the keeping of fields the form does not cover, the refusal of text that is no
 * number, cutting to byte limits, status texts and override slots. Record fields are read at raw
 * byte offsets, so a value stored at the wrong place fails even when the named accessors agree.
 */
#include "withholding/entry/DataEdit2Logic.h"

#include "platform/Convert.h"
#include "support/QStringPrinter.h"
#include "withholding/yearend/DateRules.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace withholding {

namespace {

// memcpy, because an int32 inside the packed record need not be aligned; the value is read in host
// byte order.
int32_t Int32At(const TGensenRecord28& r, int offset) {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&r) + offset, 4);
    return v;
}
uint8_t ByteAt(const TGensenRecord28& r, int offset) {
    return reinterpret_cast<const uint8_t*>(&r)[offset];
}
// A short string field is a length byte followed by that many CP932 bytes.
QString StringAt(const TGensenRecord28& r, int offset) {
    const char* p = reinterpret_cast<const char*>(&r) + offset;
    return Cp932String(p + 1, static_cast<uint8_t>(p[0])).ToUnicode();
}

// A form in which every control holds something of its own.
TEntryForm FilledForm() {
    TEntryForm form;
    // n is the 1-based position of the binding, so each control gets a value of its own: the
    // seventh binding's amount is 1007.
    int n = 0;
    for (const auto& b : DataEdit2Bindings()) {
        ++n;
        switch (b.Field.Kind) {
        case FieldKind::Text:
        case FieldKind::Code:
            // The name without its two-letter prefix: edTekiyou5 becomes Tekiyou5.
            form.Texts[b.Field.Name] = b.Field.Name.mid(2);
            break;
        case FieldKind::Amount:
            form.Texts[b.Field.Name] = QString::number(1000 + n);
            break;
        case FieldKind::Check:
            form.Checks[b.Field.Name] = true;
            break;
        case FieldKind::List:
            // The field's MaxLength is used as the list index.
            form.Indexes[b.Field.Name] = b.Field.MaxLength;
            break;
        default:
            // Any other kind gets a single digit from 1 to 9, small enough for a byte field.
            form.Texts[b.Field.Name] = QString::number(n % 9 + 1);
        }
    }
    return form;
}

TEST(DataEdit2Logic, EveryControlStoresIntoItsFieldAndShowsItAgain) {
    const TEntryForm form = FilledForm();
    auto record = std::make_unique<TGensenRecord28>();
    StoreDataEdit2Form(form, *record);

    // Each table pairs a control with the byte offset where the test expects its value in the
    // record.
    struct Case {
        const char* control;
        int offset;
    } strings[] = {{"edYubinNo", 0},     {"edJusyo1", 9},     {"edJusyo2", 50},    {"edJukyuNo", 91},
                   {"edYakusyoku", 100}, {"edFurigana", 117}, {"edTekiyou1", 196}, {"edTekiyou5", 540}},
      amounts[] = {{"edSiharai", 140},   {"edChousyu", 144},    {"edSyoKouGak", 148},  {"edKouGakKei", 152},
                   {"edGensenGak", 156}, {"edHaiTokGak", 164},  {"edSyahoGaku", 180},  {"edSeihoGaku", 184},
                   {"edJisinGaku", 188}, {"edJutakGaku", 192},  {"edSeimeiN", 628},    {"edNenkinO", 644},
                   {"edJuKariGak", 652}, {"edJuKariZan1", 668}, {"edJuKariZan2", 672}, {"edHaiSyotok", 728},
                   {"edKokuho", 732},    {"edChoSonGak", 736},  {"edKyosaGaku", 1348}},
      bytes[] = {{"cbKouHaiAri", 160},  {"cbKouHaiRou", 162},  {"edFuyoKazu1", 168}, {"edFuyoKazu7", 174},
                 {"edUnder16", 175},    {"edSyouKazu1", 176},  {"edSyouKazu3", 178}, {"edHikyoju", 179},
                 {"cbKyojuG1", 656},    {"edKyojuD1", 659},    {"cbKyojuG2", 660},   {"edKyojuD2", 663},
                 {"cbJuKariKbn1", 664}, {"cbJuKariTok2", 667}, {"cbTaisyou1", 1326}, {"cbTaisyou11", 1336},
                 {"cbSyusyoku", 1337},  {"edSyuTaiY", 1339},   {"edSyuTaiD", 1341},  {"cbGengou", 1342},
                 {"edSeinenD", 1345}};
    for (const Case& c : strings) {
        EXPECT_EQ(StringAt(*record, c.offset), form.Texts.value(QString::fromLatin1(c.control))) << c.control;
    }
    for (const Case& c : amounts) {
        EXPECT_EQ(Int32At(*record, c.offset), form.Texts.value(QString::fromLatin1(c.control)).toInt())
            << c.control;
    }
    for (const Case& c : bytes) {
        const QString name = QString::fromLatin1(c.control);
        // Names starting with 'c' are check boxes or lists: a list expects its index, and a check
        // box expects 1 because FilledForm checked them all. Edit fields expect their digit.
        const int expected = name.startsWith(u'c')
                                 ? (form.Indexes.contains(name) ? form.Indexes.value(name) : 1)
                                 : form.Texts.value(name).toInt();
        EXPECT_EQ(ByteAt(*record, c.offset), expected) << c.control;
    }
    // edJuKariTek is an amount held at 648; it is checked on its own, outside the tables.
    EXPECT_EQ(Int32At(*record, 648), form.Texts.value(QStringLiteral("edJuKariTek")).toInt());
    EXPECT_EQ(record->KyojuG1, kEraReiwa);

    // Checks and indexes come back unchanged, while texts come back formatted, as the next lines
    // show.
    const TEntryForm shown = DataEdit2FormOf(*record);
    EXPECT_EQ(shown.Checks, form.Checks);
    EXPECT_EQ(shown.Indexes, form.Indexes);
    // Amounts are shown right-aligned in ten columns with thousands separators: 1007 becomes "
    // 1,007".
    EXPECT_EQ(shown.Texts.value(QStringLiteral("edSiharai")), QStringLiteral("     1,007"));
    // Date parts are shown two wide, with a leading blank for a single digit.
    EXPECT_EQ(shown.Texts.value(QStringLiteral("edKyojuD2")),
              QStringLiteral(" ") + form.Texts.value(QStringLiteral("edKyojuD2")));
    EXPECT_EQ(shown.Texts.value(QStringLiteral("edTekiyou5")), QStringLiteral("Tekiyou5"));
}

TEST(DataEdit2Logic, WhatTheWindowShowsForEmptyAndPartialValues) {
    auto record = std::make_unique<TGensenRecord28>();
    // A zero record, with only the listed bytes set.
    record->Gengou = 0; // no era: the birth date parts are not shown
    record->SeinenY = 50;
    record->KyojuG2 = kEraReiwa;
    record->KyojuY2 = 3;
    record->SyuTaiY = 8; // neither 就職 nor 退職
    // Zero amounts show as a right-aligned 0, while a count such as edFuyoKazu1 shows empty.
    // edUnder16 and edHikyoju still show "0", and a date part of 0 shows two blanks.
    const TEntryForm shown = DataEdit2FormOf(*record);
    struct Case {
        const char* control;
        const char* text;
    } cases[] = {
        {"edSiharai", "         0"}, {"edFuyoKazu1", ""},   {"edUnder16", "0"},
        {"edHikyoju", "0"},          {"edJuKariTek", " 0"}, {"edSeinenY", ""},
        {"edKyojuY2", " 3"},         {"edKyojuM2", "  "},   {"edSyuTaiY", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown.Texts.value(QString::fromLatin1(c.control)), QString::fromUtf8(c.text)) << c.control;
    }
}

// The round trip through the form must leave the status, the manual flags, packed fields and
// unused bytes as they were.
TEST(DataEdit2Logic, StoringKeepsWhatTheWindowDoesNotEditAndRefusesTextThatIsNoNumber) {
    auto record = std::make_unique<TGensenRecord28>();
    record->CalcStatus = GensenStatus::Calculated;
    record->ManualFlag(GensenManual::Siharai) = 1;
    record->Haigu.Numb = 123456789;
    record->Unused1363[5] = 7;
    TEntryForm form = DataEdit2FormOf(*record);
    // 300 does not fit the byte, and the check at the end expects it stored as 255.
    form.Texts[QStringLiteral("edFuyoKazu1")] = QStringLiteral("300"); // a calculator result
    StoreDataEdit2Form(form, *record);
    EXPECT_EQ(record->CalcStatus, GensenStatus::Calculated);
    EXPECT_EQ(record->ManualFlag(GensenManual::Siharai), 1);
    EXPECT_EQ(+record->Haigu.Numb, 123456789); // packed: compared by value, not through a reference
    EXPECT_EQ(record->Unused1363[5], 7);
    EXPECT_EQ(record->FuyoKazu(1), 255);

    // A valid postal code next to an amount that is no number: the store throws, and the record
    // must not hold the new code either.
    form.Texts[QStringLiteral("edYubinNo")] = QStringLiteral("999-9999");
    form.Texts[QStringLiteral("edSiharai")] = QStringLiteral("12x");
    EXPECT_THROW(StoreDataEdit2Form(form, *record), ConvertError);
    EXPECT_EQ(record->YubinNo.ToUnicode(), QString()) << "nothing stored";
}

// Both limits are in bytes, and a cut never leaves half of a two-byte character.
TEST(DataEdit2Logic, TextsAreCutToTheWindowsLimitsWithoutSplittingACharacter) {
    auto record = std::make_unique<TGensenRecord28>();
    TEntryForm form = DataEdit2FormOf(*record);
    // 20 characters of 2 bytes are cut to 16 characters, which is 32 bytes.
    form.Texts[QStringLiteral("edJusyo1")] = QString(20, QChar(u'町')); // 40 bytes, limit 32
    // 1 + 50 × 2 = 101 bytes; 1 + 42 × 2 = 85 would pass 84 and 84 would split a character, so 41
    // characters are kept: 83 bytes.
    form.Texts[QStringLiteral("edTekiyou2")] = QStringLiteral("a") + QString(50, QChar(u'摘')); // limit 84
    StoreDataEdit2Form(form, *record);
    EXPECT_EQ(record->Jusyo1.Length, 32);
    EXPECT_EQ(record->Tekiyou(2).Length, 83);
}

TEST(DataEdit2Logic, StatusTextsAndOverrideSlots) {
    // The first argument wins over the status: true gives 年調不要 even when the status is Calculated.
    EXPECT_EQ(StatusText(true, GensenStatus::Calculated), QStringLiteral("年調不要"));
    EXPECT_EQ(StatusText(false, GensenStatus::Calculated), QStringLiteral("計算済"));
    EXPECT_EQ(StatusText(false, GensenStatus::NotSubject), QStringLiteral("年調対象外"));
    // A status value the function does not know reads as 未処理.
    EXPECT_EQ(StatusText(false, 9), QStringLiteral("未処理"));
    EXPECT_EQ(OverrideSlot(QStringLiteral("edChousyu")), 7);
    EXPECT_EQ(OverrideSlot(QStringLiteral("edSyahoGaku")), 6);
    // 0 is the answer for a control without an override slot, and the window then keeps the
    // override button off for that control.
    EXPECT_EQ(OverrideSlot(QStringLiteral("edSeihoGaku")), 0);
}

} // namespace

} // namespace withholding
