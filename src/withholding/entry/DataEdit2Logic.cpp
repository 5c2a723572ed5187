/*
 * Ties each control of the 平成28 entry window to a field of TGensenRecord28 and converts between
 * the record and the window's form. The binding table and date groups are built once into
 * function-static vectors, so every caller shares the same entries. DataEdit2FormOf reads every
 * binding and then blanks unset dates; StoreDataEdit2Form writes back through the same table.
 */
#include "withholding/entry/DataEdit2Logic.h"

#include "withholding/yearend/DateRules.h"

#include <QStringList>

namespace withholding {

using R = TGensenRecord28;

// Five items with an empty first one, so index 0 of the loan class list shows nothing.
const QStringList kHousingLoanClasses = {QString(), QStringLiteral("住"), QStringLiteral("認"),
                                         QStringLiteral("増"), QStringLiteral("震")};

namespace {

std::vector<TFieldBinding<R>> MakeBindings() {
    using K = FieldKind;
    // Text fields carry their limit as the second argument: 20 for the furigana here, against 16
    // in the older layout.
    std::vector<TFieldBinding<R>> b = {
        TextField("edYubinNo", 8, &R::YubinNo, K::Code),
        TextField("edJusyo1", 32, &R::Jusyo1),
        TextField("edJusyo2", 32, &R::Jusyo2),
        TextField("edJukyuNo", 8, &R::JukyuNo, K::Code),
        TextField("edFurigana", 20, &R::Furigana),
        TextField("edYakusyoku", 16, &R::Yakusyoku),
        ValueField<R>("edSiharai", K::Amount, Member(&R::Siharai)),
        ValueField<R>("edSyoKouGak", K::Amount, Member(&R::SyoKouGak)),
        ValueField<R>("edKouGakKei", K::Amount, Member(&R::KouGakKei)),
        ValueField<R>("edGensenGak", K::Amount, Member(&R::GensenGak)),
        ValueField<R>("edChousyu", K::Amount, Member(&R::Chousyu)),
        ValueField<R>("cbKouHaiAri", K::Check, Member(&R::KouHaiAri)),
        ValueField<R>("cbKouHaiJyu", K::Check, Member(&R::KouHaiJyu)),
        ValueField<R>("cbKouHaiRou", K::Check, Member(&R::KouHaiRou)),
        ValueField<R>("edHaiTokGak", K::Amount, Member(&R::HaiTokGak)),
    };
    static const char* const kFuyo[] = {"edFuyoKazu1", "edFuyoKazu2", "edFuyoKazu3", "edFuyoKazu4",
                                        "edFuyoKazu5", "edFuyoKazu6", "edFuyoKazu7"};
    // k is captured by value, so each binding keeps its own 1-based index: edFuyoKazu3 reads and
    // writes FuyoKazu(3).
    for (int k = 1; k <= 7; ++k) {
        b.push_back(ValueField<R>(
            kFuyo[k - 1], K::Count, [k](R& r) -> uint8_t& { return r.FuyoKazu(k); }, 1));
    }
    static const char* const kSyou[] = {"edSyouKazu1", "edSyouKazu2", "edSyouKazu3"};
    for (int k = 1; k <= 3; ++k) {
        b.push_back(ValueField<R>(
            kSyou[k - 1], K::Count, [k](R& r) -> uint8_t& { return r.SyouKazu(k); }, 1));
    }
    // Under16 and Hikyoju use CountShowZero, where the other counts use Count.
    b.push_back(ValueField<R>("edUnder16", K::CountShowZero, Member(&R::Under16), 1));
    b.push_back(ValueField<R>("edHikyoju", K::CountShowZero, Member(&R::Hikyoju), 1));
    for (auto [name, m] : {std::pair{"edSyahoGaku", &R::SyahoGaku}, std::pair{"edSeihoGaku", &R::SeihoGaku},
                           std::pair{"edJisinGaku", &R::JisinGaku}, std::pair{"edJutakGaku", &R::JutakGaku},
                           std::pair{"edKyosaGaku", &R::KyosaGaku}}) {
        b.push_back(ValueField<R>(name, K::Amount, Member(m)));
    }
    static const char* const kTekiyou[] = {"edTekiyou1", "edTekiyou2", "edTekiyou3", "edTekiyou4",
                                           "edTekiyou5"};
    for (int k = 1; k <= 5; ++k) {
        // Remark lines are built by hand: the descriptor with 84, then the text reader and writer,
        // with the two value accessors left empty. The writer encodes to code page 932 and passes
        // the result through CutToMaxLength with 84 before Assign.
        TFieldBinding<R> line{{QString::fromLatin1(kTekiyou[k - 1]), K::Text, 84}, {}, {}, {}, {}};
        line.Text = [k](const R& r) { return r.Tekiyou(k).ToUnicode(); };
        line.SetText = [k](R& r, const QString& t) {
            r.Tekiyou(k).Assign(CutToMaxLength(Cp932String::FromUnicode(t), 84));
        };
        b.push_back(line);
    }
    for (auto [name, m] : {std::pair{"edSeimeiN", &R::SeimeiN}, std::pair{"edSeimeiO", &R::SeimeiO},
                           std::pair{"edKaigoiryo", &R::Kaigoiryo}, std::pair{"edNenkinN", &R::NenkinN},
                           std::pair{"edNenkinO", &R::NenkinO}}) {
        b.push_back(ValueField<R>(name, K::Amount, Member(m)));
    }
    b.push_back(ValueField<R>("edJuKariTek", K::Number2, Member(&R::JuKariTek), 2));
    b.push_back(ValueField<R>("edJuKariGak", K::Amount, Member(&R::JuKariGak)));
    b.push_back(ValueField<R>("cbKyojuG1", K::List, Member(&R::KyojuG1), kEraReiwa));
    b.push_back(ValueField<R>("edKyojuY1", K::DatePart, Member(&R::KyojuY1), 2));
    b.push_back(ValueField<R>("edKyojuM1", K::DatePart, Member(&R::KyojuM1), 2));
    b.push_back(ValueField<R>("edKyojuD1", K::DatePart, Member(&R::KyojuD1), 2));
    b.push_back(ValueField<R>("cbKyojuG2", K::List, Member(&R::KyojuG2), kEraReiwa));
    b.push_back(ValueField<R>("edKyojuY2", K::DatePart, Member(&R::KyojuY2), 2));
    b.push_back(ValueField<R>("edKyojuM2", K::DatePart, Member(&R::KyojuM2), 2));
    b.push_back(ValueField<R>("edKyojuD2", K::DatePart, Member(&R::KyojuD2), 2));
    b.push_back(ValueField<R>("cbJuKariKbn1", K::List, Member(&R::JuKariKbn1), 4));
    b.push_back(ValueField<R>("cbJuKariKbn2", K::List, Member(&R::JuKariKbn2), 4));
    b.push_back(ValueField<R>("cbJuKariTok1", K::Check, Member(&R::JuKariTok1)));
    b.push_back(ValueField<R>("cbJuKariTok2", K::Check, Member(&R::JuKariTok2)));
    b.push_back(ValueField<R>("edJuKariZan1", K::Amount, Member(&R::JuKariZan1)));
    b.push_back(ValueField<R>("edJuKariZan2", K::Amount, Member(&R::JuKariZan2)));
    b.push_back(ValueField<R>("edHaiSyotok", K::Amount, Member(&R::HaiSyotok)));
    b.push_back(ValueField<R>("edKokuho", K::Amount, Member(&R::Kokuho)));
    b.push_back(ValueField<R>("edChoSonGak", K::Amount, Member(&R::ChoSonGak)));
    // Status bindings come last, after every edited field.
    AppendStatusBindings(b);
    return b;
}

} // namespace

const std::vector<TFieldBinding<R>>& DataEdit2Bindings() {
    // Built on the first call only; later calls return the same vector.
    static const std::vector<TFieldBinding<R>> bindings = MakeBindings();
    return bindings;
}

const std::vector<TEntryDate>& DataEdit2Dates() {
    // Four date groups: join/leave has no era list (an empty name, with 0), the birth date uses
    // cbGengou with 4, and the two residence dates use their own era lists with kEraReiwa.
    static const std::vector<TEntryDate> dates = {
        {QString(), QStringLiteral("edSyuTaiY"), QStringLiteral("edSyuTaiM"), QStringLiteral("edSyuTaiD"), 0},
        {QStringLiteral("cbGengou"), QStringLiteral("edSeinenY"), QStringLiteral("edSeinenM"),
         QStringLiteral("edSeinenD"), 4},
        {QStringLiteral("cbKyojuG1"), QStringLiteral("edKyojuY1"), QStringLiteral("edKyojuM1"),
         QStringLiteral("edKyojuD1"), kEraReiwa},
        {QStringLiteral("cbKyojuG2"), QStringLiteral("edKyojuY2"), QStringLiteral("edKyojuM2"),
         QStringLiteral("edKyojuD2"), kEraReiwa},
    };
    return dates;
}

TEntryForm DataEdit2FormOf(const R& record) {
    TEntryForm form = FormOf(DataEdit2Bindings(), record);
    // Whether the join or leave flag is set decides the join/leave date, which has no era to judge
    // it by.
    ClearUnsetDates(form, DataEdit2Dates(), record.Syusyoku || record.Taisyoku);
    return form;
}

void StoreDataEdit2Form(const TEntryForm& form, R& record) {
    // Writes through the same table that FormOf read, so controls and fields stay paired one to
    // one.
    StoreForm(DataEdit2Bindings(), form, record);
}

} // namespace withholding
