#pragma once

#include "formats/GensenRecords.h"

#include "platform/NumericText.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace withholding {

// The controls of an entry window by name with the values they show, so that what a record shows and
// what a form stores is plain logic; the window only moves these values into and out of its widgets.
struct TEntryForm {
    QHash<QString, QString> Texts; // edits
    QHash<QString, bool> Checks;   // check boxes
    QHash<QString, int> Indexes;   // drop-down lists
};

enum class FieldKind {
    Text,          // a text of at most MaxLength bytes
    Code,          // digits typed into a text field (postal code, recipient number)
    Amount,        // Tag 100: right-aligned in 10 with separators
    Count,         // Tag 10: one digit, empty for 0
    CountShowZero, // one digit, "0" shown
    DatePart,      // Tag 20: "%2d", two blanks for 0, empty once left
    Number2,       // Tag 20: "%2d", " 0" shown until the field is left
    Check,
    List,   // an item index, 0 the empty first item
    Choice, // an item index, -1 for no choice
};

struct TEntryField {
    QString Name;
    FieldKind Kind;
    int MaxLength = 0; // bytes of a text, digits of a number, the last index of a list
};

// How one control reads and writes its record field.
template <class R>
struct TFieldBinding {
    TEntryField Field;
    std::function<QString(const R&)> Text;           // Text and Code
    std::function<void(R&, const QString&)> SetText; // cut to its field
    std::function<int32_t(const R&)> Value;          // every other kind
    std::function<void(R&, int32_t)> SetValue;
};

// A date of the window: its era list (empty name for the 就職/退職 date), three parts, and the last
// era index its list holds.
struct TEntryDate {
    QString Era, Y, M, D;
    int LastEra = 4;
};

// The text a number shows in a control of a kind.
QString ShownValue(FieldKind kind, int32_t value);

// The value a control's text stores (throws ConvertError for text that is no number); counts, date parts
// and lists are kept within their byte.
int32_t StoredValue(const TEntryField& field, const QString& text);

// The status label: "年調不要" for 乙欄, else 計算済 / 年調対象外 / 未処理.
QString StatusText(bool otsuran, uint8_t calcStatus);

// The override slot (1..7) of a control, 0 for controls without one.
int OverrideSlot(const QString& controlName);

template <class R>
TEntryForm FormOf(const std::vector<TFieldBinding<R>>& bindings, const R& record) {
    TEntryForm form;
    for (const TFieldBinding<R>& b : bindings) {
        switch (b.Field.Kind) {
        case FieldKind::Text:
        case FieldKind::Code:
            form.Texts[b.Field.Name] = b.Text(record);
            break;
        case FieldKind::Check:
            form.Checks[b.Field.Name] = b.Value(record) != 0;
            break;
        case FieldKind::List:
        case FieldKind::Choice:
            form.Indexes[b.Field.Name] = b.Value(record);
            break;
        default:
            form.Texts[b.Field.Name] = ShownValue(b.Field.Kind, b.Value(record));
        }
    }
    return form;
}

// Stores every control; throws ConvertError for an amount or number that is no number, before anything
// is changed.
template <class R>
void StoreForm(const std::vector<TFieldBinding<R>>& bindings, const TEntryForm& form, R& record) {
    R result = record;
    for (const TFieldBinding<R>& b : bindings) {
        switch (b.Field.Kind) {
        case FieldKind::Text:
        case FieldKind::Code:
            b.SetText(result, form.Texts.value(b.Field.Name));
            break;
        case FieldKind::Check:
            b.SetValue(result, form.Checks.value(b.Field.Name) ? 1 : 0);
            break;
        case FieldKind::List:
            b.SetValue(result, std::clamp(form.Indexes.value(b.Field.Name), 0, b.Field.MaxLength));
            break;
        case FieldKind::Choice:
            b.SetValue(result, std::clamp(form.Indexes.value(b.Field.Name, -1), -1, b.Field.MaxLength));
            break;
        default:
            b.SetValue(result, StoredValue(b.Field, form.Texts.value(b.Field.Name)));
        }
    }
    record = result;
}

// The controls of a binding table.
template <class R>
std::vector<TEntryField> FieldsOf(const std::vector<TFieldBinding<R>>& bindings) {
    std::vector<TEntryField> fields;
    for (const TFieldBinding<R>& b : bindings) {
        fields.push_back(b.Field);
    }
    return fields;
}

// Empties the parts of the dates whose era is not one of the list's (or, for the 就職/退職 date, when
// neither box is checked), as showing a record does.
void ClearUnsetDates(TEntryForm& form, const std::vector<TEntryDate>& dates, bool joinOrLeave);

// Bindings of the record fields.
template <class R, std::size_t N>
TFieldBinding<R> TextField(const char* name, int maxLength, ShortString<N> R::*member,
                           FieldKind kind = FieldKind::Text) {
    return {{QString::fromLatin1(name), kind, maxLength},
            [member](const R& r) { return (r.*member).ToUnicode(); },
            [member, maxLength](R& r, const QString& text) {
                (r.*member).Assign(CutToMaxLength(Cp932String::FromUnicode(text), maxLength));
            },
            {},
            {}};
}

// ref gives the field of a record (any integer type).
template <class R, class Ref>
TFieldBinding<R> ValueField(const char* name, FieldKind kind, Ref ref, int maxLength = 0) {
    return {{QString::fromLatin1(name), kind, maxLength},
            {},
            {},
            [ref](const R& r) { return static_cast<int32_t>(ref(const_cast<R&>(r))); },
            [ref](R& r, int32_t v) {
                auto& field = ref(r);
                field = static_cast<std::remove_reference_t<decltype(field)>>(v);
            }};
}

// ref for ValueField: a plain member of the record.
template <class R, class T>
auto Member(T R::*member) {
    return [member](R& r) -> T& { return r.*member; };
}

// The controls both entry windows end with: the kinds of the slip, joining or leaving with its date, and
// the date of birth. Both record layouts keep these fields under the same names.
template <class R>
void AppendStatusBindings(std::vector<TFieldBinding<R>>& b) {
    using K = FieldKind;
    static const char* const kTaisyou[] = {"cbTaisyou1", "cbTaisyou2",  "cbTaisyou3", "cbTaisyou4",
                                           "cbTaisyou5", "cbTaisyou6",  "cbTaisyou7", "cbTaisyou8",
                                           "cbTaisyou9", "cbTaisyou10", "cbTaisyou11"};
    for (int k = 1; k <= 11; ++k) {
        b.push_back(ValueField<R>(kTaisyou[k - 1], K::Check, [k](R& r) -> uint8_t& { return r.Taisyou(k); }));
    }
    b.push_back(ValueField<R>("cbSyusyoku", K::Check, Member(&R::Syusyoku)));
    b.push_back(ValueField<R>("cbTaisyoku", K::Check, Member(&R::Taisyoku)));
    b.push_back(ValueField<R>("edSyuTaiY", K::DatePart, Member(&R::SyuTaiY), 2));
    b.push_back(ValueField<R>("edSyuTaiM", K::DatePart, Member(&R::SyuTaiM), 2));
    b.push_back(ValueField<R>("edSyuTaiD", K::DatePart, Member(&R::SyuTaiD), 2));
    b.push_back(ValueField<R>("cbGengou", K::List, Member(&R::Gengou), 4));
    b.push_back(ValueField<R>("edSeinenY", K::DatePart, Member(&R::SeinenY), 2));
    b.push_back(ValueField<R>("edSeinenM", K::DatePart, Member(&R::SeinenM), 2));
    b.push_back(ValueField<R>("edSeinenD", K::DatePart, Member(&R::SeinenD), 2));
}

} // namespace withholding
