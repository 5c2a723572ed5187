/*
 * Ties each control of the older entry window to a field of TGensenRecordOld, converts between the
 * record and the form, and lists the print switches. Most fields map one to one; the four spouse
 * flags appear as a single choice. The binding table, date groups and switch list are built once
 * into function-static vectors, so the window can keep references into them.
 */
#include "withholding/entry/DataEditLogic.h"

#include "withholding/yearend/DateRules.h"

namespace withholding {

using R = TGensenRecordOld;

// Item i stands for spouse flag i+1: 有 is KouHaiUmu(1) and 従無 is KouHaiUmu(4).
const QStringList kSpouseChoices = {QStringLiteral("有"), QStringLiteral("無"), QStringLiteral("従有"),
                                    QStringLiteral("従無")};

namespace {

// The four spouse flags as one choice: the item of the first flag set.
TFieldBinding<R> SpouseChoice() {
    return {{QStringLiteral("cbKouHaiUmu"), FieldKind::Choice, 3},
            {},
            {},
            [](const R& r) {
                // Returns the index of the first flag that is set: flags 0,0,1,0 give 2 (従有);
                // flags 1 and 3 both set still show 有; with none set it gives -1, which selects no
                // item.
                for (int k = 1; k <= 4; ++k) {
                    if (r.KouHaiUmu(k)) {
                        return k - 1;
                    }
                }
                return -1;
            },
            [](R& r, int32_t index) {
                // Sets exactly one flag: index 2 gives 0,0,1,0, while -1 or any index outside 0..3
                // clears all four.
                for (int k = 1; k <= 4; ++k) {
                    r.KouHaiUmu(k) = index == k - 1 ? 1 : 0;
                }
            }};
}

std::vector<TFieldBinding<R>> MakeBindings() {
    using K = FieldKind;
    std::vector<TFieldBinding<R>> b = {
        TextField("edYubinNo", 8, &R::YubinNo, K::Code),
        TextField("edJusyo1", 32, &R::Jusyo1),
        TextField("edJusyo2", 32, &R::Jusyo2),
        TextField("edJukyuNo", 8, &R::JukyuNo, K::Code),
        TextField("edFurigana", 16, &R::Furigana),
        TextField("edYakusyoku", 16, &R::Yakusyoku),
        ValueField<R>("edSiharai", K::Amount, Member(&R::Siharai)),
        ValueField<R>("edSyoKouGak", K::Amount, Member(&R::SyoKouGak)),
        ValueField<R>("edKouGakKei", K::Amount, Member(&R::KouGakKei)),
        ValueField<R>("edGensenGak", K::Amount, Member(&R::GensenGak)),
        ValueField<R>("edChousyu", K::Amount, Member(&R::Chousyu)),
        SpouseChoice(),
        ValueField<R>("cbRoujin", K::Check, Member(&R::Roujin)),
        ValueField<R>("edHaiTokGak", K::Amount, Member(&R::HaiTokGak)),
    };
    static const char* const kFuyo[] = {"edFuyoKazu1", "edFuyoKazu2", "edFuyoKazu3", "edFuyoKazu4",
                                        "edFuyoKazu5", "edFuyoKazu6", "edFuyoKazu7"};
    for (int k = 1; k <= 7; ++k) {
        // k is captured by value, so edFuyoKazu5 stays bound to FuyoKazu(5) after the loop ends.
        b.push_back(ValueField<R>(
            kFuyo[k - 1], K::Count, [k](R& r) -> uint8_t& { return r.FuyoKazu(k); }, 1));
    }
    static const char* const kSyou[] = {"edSyouKazu1", "edSyouKazu2", "edSyouKazu3"};
    for (int k = 1; k <= 3; ++k) {
        b.push_back(ValueField<R>(
            kSyou[k - 1], K::Count, [k](R& r) -> uint8_t& { return r.SyouKazu(k); }, 1));
    }
    for (auto [name, m] :
         {std::pair{"edSyahoGaku", &R::SyahoGaku}, std::pair{"edSeihoGaku", &R::SeihoGaku},
          std::pair{"edJisinGaku", &R::JisinGaku}, std::pair{"edJutakGaku", &R::JutakGaku}}) {
        b.push_back(ValueField<R>(name, K::Amount, Member(m)));
    }
    static const char* const kTekiyou[] = {"edTekiyou1", "edTekiyou2", "edTekiyou3"};
    for (int k = 1; k <= 3; ++k) {
        // Remark lines take 58 and fill only the text reader and writer, leaving the two value
        // accessors empty; the writer passes the code page 932 text through CutToMaxLength with
        // 58.
        b.push_back({{QString::fromLatin1(kTekiyou[k - 1]), K::Text, 58},
                     [k](const R& r) { return r.Tekiyou(k).ToUnicode(); },
                     [k](R& r, const QString& t) {
                         r.Tekiyou(k).Assign(CutToMaxLength(Cp932String::FromUnicode(t), 58));
                     },
                     {},
                     {}});
    }
    // These amounts are the inputs that the cbJutaku and cbKokuho print switches enable.
    for (auto [name, m] : {std::pair{"edJutaku", &R::Jutaku}, std::pair{"edKokuho", &R::Kokuho}}) {
        b.push_back(ValueField<R>(name, K::Amount, Member(m)));
    }
    b.push_back(ValueField<R>("cbKyojuG", K::List, Member(&R::KyojuG), 4));
    b.push_back(ValueField<R>("edKyojuY", K::DatePart, Member(&R::KyojuY), 2));
    b.push_back(ValueField<R>("edKyojuM", K::DatePart, Member(&R::KyojuM), 2));
    b.push_back(ValueField<R>("edKyojuD", K::DatePart, Member(&R::KyojuD), 2));
    // The switch states are stored in the record, so RecordShown can restore which inputs are
    // enabled.
    b.push_back(ValueField<R>("cbJutaku", K::Check, Member(&R::UseJutaku)));
    b.push_back(ValueField<R>("cbKokuho", K::Check, Member(&R::UseKokuho)));
    b.push_back(ValueField<R>("cbKyojuu", K::Check, Member(&R::UseKyojuu)));
    for (auto [name, m] : {std::pair{"edHaiSyotok", &R::HaiSyotok}, std::pair{"edSeimeiN", &R::SeimeiN},
                           std::pair{"edSeimeiO", &R::SeimeiO}, std::pair{"edKaigoiryo", &R::Kaigoiryo},
                           std::pair{"edNenkinN", &R::NenkinN}, std::pair{"edNenkinO", &R::NenkinO},
                           std::pair{"edChoSonGak", &R::ChoSonGak}}) {
        b.push_back(ValueField<R>(name, K::Amount, Member(m)));
    }
    // Under16 is a Count here, where the 平成28 layout uses CountShowZero.
    b.push_back(ValueField<R>("edUnder16", K::Count, Member(&R::Under16), 1));
    AppendStatusBindings(b);
    return b;
}

} // namespace

const std::vector<TFieldBinding<R>>& DataEditBindings() {
    // Built on the first call only; later calls return the same vector.
    static const std::vector<TFieldBinding<R>> bindings = MakeBindings();
    return bindings;
}

const std::vector<TEntryDate>& DataEditDates() {
    // Join/leave has no era list, so its group names none and carries 0.
    static const std::vector<TEntryDate> dates = {
        {QString(), QStringLiteral("edSyuTaiY"), QStringLiteral("edSyuTaiM"), QStringLiteral("edSyuTaiD"), 0},
        {QStringLiteral("cbGengou"), QStringLiteral("edSeinenY"), QStringLiteral("edSeinenM"),
         QStringLiteral("edSeinenD"), 4},
        {QStringLiteral("cbKyojuG"), QStringLiteral("edKyojuY"), QStringLiteral("edKyojuM"),
         QStringLiteral("edKyojuD"), 4},
    };
    return dates;
}

TEntryForm DataEditFormOf(const R& record) {
    TEntryForm form = FormOf(DataEditBindings(), record);
    // Whether the join or leave flag is set decides the join/leave date, which has no era of its
    // own.
    ClearUnsetDates(form, DataEditDates(), record.Syusyoku || record.Taisyoku);
    return form;
}

void StoreDataEditForm(const TEntryForm& form, R& record) {
    StoreForm(DataEditBindings(), form, record);
}

const std::vector<TPrintSwitch>& DataEditPrintSwitches() {
    // Each switch names its check box and the inputs it enables; the first input takes focus when
    // a click turns the switch on.
    static const std::vector<TPrintSwitch> switches = {
        {"cbJutaku", {"edJutaku"}},
        {"cbKokuho", {"edKokuho"}},
        {"cbKyojuu", {"cbKyojuG", "edKyojuY", "edKyojuM", "edKyojuD"}},
    };
    return switches;
}

} // namespace withholding
