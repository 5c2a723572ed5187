/*
 * Moves the operating options between the Option section of the settings file, the in-memory
 * TOptionRecord and the dialog's TOptionForm. LoadOptions fills the record, and OptionFormOf turns
 * it into control states. StoreOptions cuts and validates the names, parses the print offsets and
 * builds a copy of the record. It writes that copy through WriteOptions and adopts it into the
 * state only after the write succeeds. Offsets are kept in the file as whole tenths of a
 * millimetre, and the item flags as a twelve-character string of 0s and 1s.
 */
#include "payroll/settings/OptionLogic.h"

#include "payroll/settings/ItemTables.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <cmath>
#include <utility>

namespace payroll {

namespace {

// With the key missing, items 1..6 are on and 7..12 off.
const QString kDefaultFlags = QStringLiteral("111111000000");

// The on/off options with their keys; their defaults are those of TOptionRecord.
constexpr std::pair<const char*, bool TOptionRecord::*> kSwitches[] = {
    {"AutoSelect", &TOptionRecord::AutoSelect}, {"InputOverN", &TOptionRecord::InputOverN},
    {"PrnRuikei", &TOptionRecord::PrnRuikei},   {"NameWide", &TOptionRecord::NameWide},
    {"NoBakCol", &TOptionRecord::NoBakCol},     {"Use2kSatu", &TOptionRecord::Use2kSatu},
};

// kOptionNames maps each TOptionField to a member pointer of TOptionRecord, so one loop can reach
// every name.
QString& NameField(TOptionRecord& options, int field) {
    return options.*kOptionNames[static_cast<std::size_t>(field)].Field;
}

QString NameKey(int field) {
    return QString::fromLatin1(kOptionNames[static_cast<std::size_t>(field)].Key);
}

// Reuses the non-const lookup; the result is handed back as const.
const QString& NameField(const TOptionRecord& options, int field) {
    return NameField(const_cast<TOptionRecord&>(options), field);
}

// Flag k is character k-1. Any character but '1' and any position past the string's end is off, so
// "1101" turns on flags 1, 2 and 4 only.
void ReadFlags(const IniFile& ini, const QString& key, OneBasedArray<bool, 12>& flags) {
    const QString text = ini.ReadString(kOptionSection, key, kDefaultFlags);
    for (int k = 1; k <= 12; ++k) {
        flags[k] = k <= text.size() && text[k - 1] == u'1';
    }
}

// Always twelve characters, which ReadFlags reads back to the same flags.
QString FlagText(const OneBasedArray<bool, 12>& flags) {
    QString text;
    for (int k = 1; k <= 12; ++k) {
        text += flags[k] ? u'1' : u'0';
    }
    return text;
}

// Width 5 with one decimal: 2.5 becomes "  2.5" and -12.3 becomes "-12.3". ParseOffset trims the
// blanks again.
QString FormatOffset(double mm) {
    return QString::asprintf("%5.1f", mm);
}

// The labels no user item may take: the built-in items of every table, the placeholders of the user
// items excepted.
bool IsReservedName(const QString& text) {
    // An empty name is never reserved; emptiness is left to CheckGroupNames.
    if (text.isEmpty()) {
        return false;
    }
    if (text == QStringLiteral("賞与") || text == QStringLiteral("役員報酬")) {
        return true;
    }
    for (const QString& name : DefaultKintaiItems) {
        if (LabelOfItemName(name) == text) {
            return true;
        }
    }
    for (const QString& name : DefaultSikyuItems) {
        const QString label = LabelOfItemName(name);
        // The placeholder names of the user items are skipped, so a user may keep an allowance
        // item's default label.
        if (!label.startsWith(QStringLiteral("固定手当")) && !label.startsWith(QStringLiteral("変動手当")) &&
            label == text) {
            return true;
        }
    }
    for (const QString& name : DefaultKoujoItems) {
        const QString label = LabelOfItemName(name);
        if (!label.startsWith(QStringLiteral("固定控除")) && !label.startsWith(QStringLiteral("変動控除")) &&
            label == text) {
            return true;
        }
    }
    return false;
}

QString DuplicateMessage(const QString& text) {
    return QStringLiteral("項目名が重複しています。(%1)").arg(text);
}

// The offset fields hold the normalised text of a numeric field; an empty field is 0.
bool ParseOffset(const QString& text, double& mm) {
    // Commas are dropped and blanks trimmed before parsing. " -2.5" gives -2.5, "" gives 0, and
    // "1000" or "abc" is refused.
    QString t = text;
    t.remove(u',');
    t = t.trimmed();
    if (t.isEmpty()) {
        mm = 0;
        return true;
    }
    bool ok = false;
    mm = t.toDouble(&ok);
    return ok && std::isfinite(mm) && std::fabs(mm) < 1000;
}

// Copies count names starting at first. The callers' ranges stay within the seventeen names.
std::vector<QString> Slice(const std::array<QString, kOptionNameCount>& names, int first, int count) {
    return std::vector<QString>(names.begin() + first, names.begin() + first + count);
}

} // namespace

void LoadOptions(TOptionRecord& o, const IniFile& ini) {
    const QString& s = kOptionSection;
    // These fall back to the defaults used when a key is missing. Payments round up (1),
    // reductions and deductions truncate (0), and time shows in base 60 (TimeStyle 1).
    o.HasuuSik = ini.ReadInteger(s, QStringLiteral("HasuuSik"), 1);
    o.HasuuGen = ini.ReadInteger(s, QStringLiteral("HasuuGen"), 0);
    o.HasuuKou = ini.ReadInteger(s, QStringLiteral("HasuuKou"), 0);
    o.FormType = ini.ReadInteger(s, QStringLiteral("FormType"), 1);
    o.TimeStyle = ini.ReadInteger(s, QStringLiteral("TimeStyle"), 1);
    // Stored in tenths of a millimetre: 25 in the file is 2.5 mm.
    o.PrAdjustH = ini.ReadInteger(s, QStringLiteral("PrAdjustH"), 0) / 10.0;
    o.PrAdjustV = ini.ReadInteger(s, QStringLiteral("PrAdjustV"), 0) / 10.0;
    // A default-built record supplies the fallback for each switch and name that the file lacks.
    const TOptionRecord defaults;
    for (const auto& [key, field] : kSwitches) {
        o.*field = ini.ReadBool(s, QString::fromLatin1(key), defaults.*field);
    }
    for (int field = 0; field < kOptionNameCount; ++field) {
        NameField(o, field) = ini.ReadString(s, NameKey(field), NameField(defaults, field));
    }
    ReadFlags(ini, QStringLiteral("Kazei"), o.Kazei);
    ReadFlags(ini, QStringLiteral("Syaho"), o.Syaho);
}

void WriteQuotedString(IniFile& ini, const QString& section, const QString& key, const QString& value) {
    ini.WriteString(section, key, u'"' + value + u'"');
}

TOptionForm OptionFormOf(const TOptionRecord& o) {
    TOptionForm form;
    for (int field = 0; field < kOptionNameCount; ++field) {
        form.Names[field] = NameField(o, field);
    }
    for (int k = 1; k <= 12; ++k) {
        // The form counts from 0 and the record from 1, so form.Kazei[0] is o.Kazei[1].
        form.Kazei[k - 1] = o.Kazei[k];
        form.Hoken[k - 1] = o.Syaho[k];
    }
    form.TimeStyle10 = o.TimeStyle == 0;
    form.TimeStyle60 = o.TimeStyle == 1;
    // Only 1 and 2 check a payment rounding button, so HasuuSik 0 shows neither. Likewise HasuuGen
    // 1 shows neither.
    form.SikCeil = o.HasuuSik == 1;
    form.SikRound = o.HasuuSik == 2;
    form.GenTrunc = o.HasuuGen == 0;
    form.GenRound = o.HasuuGen == 2;
    form.KouTrunc = o.HasuuKou == 0;
    form.KouRound = o.HasuuKou == 2;
    // An out-of-range FormType becomes -1, which leaves the combo box without a selection.
    form.FormType = (o.FormType >= 0 && o.FormType <= 2) ? o.FormType : -1;
    form.PrAdjustH = FormatOffset(o.PrAdjustH);
    form.PrAdjustV = FormatOffset(o.PrAdjustV);
    form.PrRuikei = o.PrnRuikei;
    form.NameWide = o.NameWide;
    form.Use2000 = o.Use2kSatu;
    form.NoBakCol = o.NoBakCol;
    form.InpOverN = o.InputOverN;
    form.AutoSel = o.AutoSelect;
    return form;
}

// Fields are visited in order, and each is checked for emptiness before it is compared. For "A",
// "", "A" the duplicate is reported at index 2 before the empty index 1 is reached. The copy
// returned is always the later one.
int CheckGroupNames(const std::vector<QString>& fields, int n) {
    for (int i = 0; i < n; ++i) {
        if (fields[i].isEmpty()) {
            ShowMessage(MsgKind::Error, QStringLiteral("項目名は必須入力です。"));
            return i;
        }
        for (int j = 0; j < n; ++j) {
            if (j != i && fields[j] == fields[i]) {
                ShowMessage(MsgKind::Error, DuplicateMessage(fields[j]));
                return j;
            }
        }
    }
    return -1;
}

int CheckReservedNames(const std::vector<QString>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (IsReservedName(fields[i])) {
            ShowMessage(MsgKind::Error, QStringLiteral("項目名｢") + fields[i] +
                                            QStringLiteral("｣は既に用意されている項目です。\n"
                                                           "同じ名前の項目を複数作成する事は出来ません。"));
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Every field is compared with every name of against, and the first matching field is reported.
int CheckCrossNames(const std::vector<QString>& fields, const std::vector<QString>& against) {
    for (std::size_t q = 0; q < fields.size(); ++q) {
        for (const QString& r : against) {
            if (fields[q] == r) {
                ShowMessage(MsgKind::Error, DuplicateMessage(fields[q]));
                return static_cast<int>(q);
            }
        }
    }
    return -1;
}

namespace {

// The checks of the OK button in their order; the field to focus, or -1.
int CheckOptionNames(const std::array<QString, kOptionNameCount>& names) {
    // By TOptionField: allowances 0..5, deductions 6..11, others 12..14, and twelve covers 0..11.
    const std::vector<QString> allowances = Slice(names, ofFixTeate1, 6);
    const std::vector<QString> deductions = Slice(names, ofFixKoujo1, 6);
    const std::vector<QString> others = Slice(names, ofSonota1, 3);
    const std::vector<QString> twelve = Slice(names, ofFixTeate1, 12);
    const std::vector<QString> kintai = {names[ofKintaiFre]};
    int at = -1;
    // at keeps the index from whichever check failed, and the group's base turns it into a field.
    // A duplicate at deduction index 2 focuses field 8.
    if ((at = CheckGroupNames(allowances, 6)) >= 0 || (at = CheckReservedNames(allowances)) >= 0) {
        return ofFixTeate1 + at;
    }
    if ((at = CheckGroupNames(deductions, 6)) >= 0 || (at = CheckReservedNames(deductions)) >= 0) {
        return ofFixKoujo1 + at;
    }
    if ((at = CheckGroupNames(others, 3)) >= 0 || (at = CheckReservedNames(others)) >= 0 ||
        (at = CheckCrossNames(others, twelve)) >= 0) {
        return ofSonota1 + at;
    }
    // The free attendance name gets no emptiness or group check; only reserved names and clashes
    // with fields 0..14 refuse it.
    if (CheckReservedNames(kintai) >= 0 || CheckCrossNames(kintai, twelve) >= 0 ||
        CheckCrossNames(kintai, Slice(names, ofSonota1, 3)) >= 0) {
        return ofKintaiFre;
    }
    return -1;
}

void WriteOptions(const TOptionRecord& o, IniFile& ini, bool monthOpen) {
    const QString& s = kOptionSection;
    ini.WriteInteger(s, QStringLiteral("FormType"), o.FormType);
    ini.WriteInteger(s, QStringLiteral("TimeStyle"), o.TimeStyle);
    const QString suffix = monthOpen ? QString() : QStringLiteral("S");
    ini.WriteInteger(s, QStringLiteral("HasuuSik") + suffix, o.HasuuSik);
    ini.WriteInteger(s, QStringLiteral("HasuuGen") + suffix, o.HasuuGen);
    ini.WriteInteger(s, QStringLiteral("HasuuKou") + suffix, o.HasuuKou);
    // nearbyint keeps 2.3 mm at 23 tenths, where a plain cast of 22.999... would give 22.
    ini.WriteInteger(s, QStringLiteral("PrAdjustH"), static_cast<int>(std::nearbyint(o.PrAdjustH * 10)));
    ini.WriteInteger(s, QStringLiteral("PrAdjustV"), static_cast<int>(std::nearbyint(o.PrAdjustV * 10)));
    for (const auto& [key, field] : kSwitches) {
        ini.WriteBool(s, QString::fromLatin1(key), o.*field);
    }
    for (int field = ofFixTeate1; field < ofSonota1; ++field) {
        WriteQuotedString(ini, s, NameKey(field), NameField(o, field));
    }
    WriteQuotedString(ini, s, NameKey(ofTokuSyoyo), o.TokuSyoyo);
    WriteQuotedString(ini, s, NameKey(ofKintaiFre), o.KintaiFre);
    for (int field = ofSonota1; field < ofSonota1 + 3; ++field) {
        WriteQuotedString(ini, s, NameKey(field), NameField(o, field));
    }
    ini.WriteString(s, QStringLiteral("Kazei"), FlagText(o.Kazei));
    ini.WriteString(s, QStringLiteral("Syaho"), FlagText(o.Syaho));
}

} // namespace

TOptionStoreResult StoreOptions(TPayrollState& state, TOptionForm& form) {
    for (int field = 0; field < kOptionNameCount; ++field) {
        // The limit counts code page 932 bytes, so a limit of 10 keeps at most five full-width
        // characters.
        form.Names[field] =
            Cp932String::FromUnicode(form.Names[field])
                .Left(static_cast<std::size_t>(kOptionNames[static_cast<std::size_t>(field)].MaxLength))
                .ToUnicode();
    }
    if (int at = CheckOptionNames(form.Names); at >= 0) {
        return {false, at};
    }
    double offsetH = 0;
    double offsetV = 0;
    if (!ParseOffset(form.PrAdjustH, offsetH)) {
        ShowMessage(MsgKind::Error, QStringLiteral("入力エラー"));
        return {false, ofPrAdjustH};
    }
    if (!ParseOffset(form.PrAdjustV, offsetV)) {
        ShowMessage(MsgKind::Error, QStringLiteral("入力エラー"));
        return {false, ofPrAdjustV};
    }

    // Works on a copy, so a refused or failed store leaves state.OptionRecord untouched.
    TOptionRecord o = state.OptionRecord;
    bool namesChanged = false;
    for (int field = 0; field < kOptionNameCount; ++field) {
        namesChanged = namesChanged || NameField(o, field) != form.Names[field];
    }
    o.PrnRuikei = form.PrRuikei;
    o.NameWide = form.NameWide;
    o.Use2kSatu = form.Use2000;
    o.NoBakCol = form.NoBakCol;
    o.InputOverN = form.InpOverN;
    o.AutoSelect = form.AutoSel;
    o.FormType = form.FormType;
    // With neither button checked, the stored time style stays as it was.
    if (form.TimeStyle10) {
        o.TimeStyle = 0;
    } else if (form.TimeStyle60) {
        o.TimeStyle = 1;
    }
    // With neither button checked, the rounding falls back to its default: 1 for payments, 0 for
    // the others.
    o.HasuuSik = form.SikRound ? 2 : 1;
    o.HasuuGen = form.GenRound ? 2 : 0;
    o.HasuuKou = form.KouRound ? 2 : 0;
    o.PrAdjustH = offsetH;
    o.PrAdjustV = offsetV;
    for (int field = 0; field < kOptionNameCount; ++field) {
        NameField(o, field) = form.Names[field];
    }
    for (int k = 1; k <= 12; ++k) {
        o.Kazei[k] = form.Kazei[k - 1];
        o.Syaho[k] = form.Hoken[k - 1];
    }

    try {
        IniFile ini(state.IniPath);
        // Periods 1..12 are months and write the plain rounding keys; any other period writes the
        // keys ending in S.
        const int period = state.SessionInfo.Period;
        ini.BeginUpdate();
        WriteOptions(o, ini, period >= 1 && period <= 12);
        ini.EndUpdate();
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, QStringLiteral("設定ファイルに書き込み出来ません。\n") + e.Message());
        return {false, -1};
    }
    // Adopted only after the write went through.
    state.OptionRecord = o;
    if (namesChanged) {
        ShowMessage(MsgKind::Information,
                    QStringLiteral("変更した項目名を有効にする為、｢印刷項目の設定→給与/賞与明細｣\n"
                                   "の画面で、使用項目に切り替えて下さい。"));
    }
    return {true, -1};
}

} // namespace payroll
