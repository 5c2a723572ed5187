/*
 * Moves the four item tables between the program state and the settings file. Names are stored per
 * kind in one section, keyed by group prefix and two-digit row, and the used flags per pay form in
 * one section per form as strings of '0' and '1'. Loading fills the tables and, when asked,
 * rebuilds the layouts through BuildLayouts; writing turns user names back into placeholders with
 * MapBackItemNames inside one BeginUpdate/EndUpdate pair. SetDefaultItems resets the tables in
 * memory only, and ItemTableOfTag with MoveItem serve the grids' row drags.
 */
#include "payroll/settings/ItemSettings.h"

#include "platform/IniFile.h"

#include <algorithm>

namespace payroll {

namespace {

struct TSections {
    QString ItemName;
    QString Keitai; // with %1 for the pay form
};

TSections SectionsOf(TItemKind kind) {
    if (kind == TItemKind::Salary) {
        // Salary sections are KyuyoItemName and KyuyoKeitai1..3; bonus sections use the Syoyo
        // prefix instead.
        return {QStringLiteral("KyuyoItemName"), QStringLiteral("KyuyoKeitai%1")};
    }
    return {QStringLiteral("SyoyoItemName"), QStringLiteral("SyoyoKeitai%1")};
}

QString RowKey(const char* prefix, int row) {
    // Rows are zero-padded to two digits: row 0 of payments is "Sikyu00", row 15 of attendance
    // "Kintai15".
    return QString::asprintf("%s%.2d", prefix, row);
}

template <std::size_t Rows>
void ReadNames(const IniFile& ini, const QString& section, const char* prefix,
               std::array<TEditItems, Rows>& items, const std::array<QString, Rows>& defaults) {
    for (std::size_t i = 0; i < Rows; ++i) {
        items[i].ItemName = ini.ReadString(section, RowKey(prefix, static_cast<int>(i)), defaults[i]);
    }
}

template <std::size_t Rows>
void ReadFlags(const IniFile& ini, const QString& section, const char* key, int payForm,
               std::array<TEditItems, Rows>& items, const QString& defaults) {
    const QString text = ini.ReadString(section, QString::fromLatin1(key), defaults);
    for (std::size_t i = 0; i < Rows; ++i) {
        // A row counts as used only when its character is '1'; a short or missing string leaves
        // the rows past its end unused, e.g. "10" for the three other rows marks only row 0.
        items[i].Used[payForm] = i < static_cast<std::size_t>(text.size()) && text[i] == u'1';
    }
}

template <std::size_t Rows>
void SetFlags(std::array<TEditItems, Rows>& items, int payForm, const QString& flags) {
    for (std::size_t i = 0; i < Rows; ++i) {
        items[i].Used[payForm] = i < static_cast<std::size_t>(flags.size()) && flags[i] == u'1';
    }
}

template <std::size_t Rows>
void SetNames(std::array<TEditItems, Rows>& items, const std::array<QString, Rows>& names) {
    for (std::size_t i = 0; i < Rows; ++i) {
        items[i].ItemName = names[i];
    }
}

template <std::size_t Rows>
QString FlagText(const std::array<TEditItems, Rows>& items, int payForm) {
    QString text;
    for (const TEditItems& item : items) {
        // One character per row, the inverse of ReadFlags, so the three other rows with only row 2
        // used give "001".
        text += item.Used[payForm] ? u'1' : u'0';
    }
    return text;
}

void WriteNames(IniFile& ini, const QString& section, const char* prefix, const std::vector<QString>& names) {
    // Only as many keys as names are written; keys of higher rows already in the file stay as they
    // are.
    for (std::size_t i = 0; i < names.size(); ++i) {
        ini.WriteString(section, RowKey(prefix, static_cast<int>(i)), names[i]);
    }
}

template <std::size_t Rows>
std::vector<QString> NamesOf(const std::array<TEditItems, Rows>& items) {
    std::vector<QString> names;
    for (const TEditItems& item : items) {
        names.push_back(item.ItemName);
    }
    return names;
}

} // namespace

void LoadItemSettings(TPayrollState& state, TItemKind kind, bool apply) {
    const IniFile ini(state.IniPath);
    const TSections sections = SectionsOf(kind);
    const bool salary = kind == TItemKind::Salary;
    // Attendance rows exist only for salaries, so a bonus load keeps whatever KintaiItems already
    // holds.
    if (salary) {
        ReadNames(ini, sections.ItemName, "Kintai", state.KintaiItems, DefaultKintaiItems);
        for (TEditItems& item : state.KintaiItems) {
            // The free attendance item is not printed on payslips: its row reads as an empty one.
            if (item.ItemName == QStringLiteral("V勤怠項目")) {
                item.ItemName = QStringLiteral("F");
            }
        }
    }
    ReadNames(ini, sections.ItemName, "Sikyu", state.SikyuItems,
              salary ? DefaultSikyuItems : DefaultBonusSikyuItems);
    ReadNames(ini, sections.ItemName, "Koujo", state.KoujoItems,
              salary ? DefaultKoujoItems : DefaultBonusKoujoItems);
    ReadNames(ini, sections.ItemName, "Sonota", state.SonotaItems, DefaultSonotaItems);
    // Pay forms are one-based, matching the Used arrays and the numbered Keitai section names.
    for (int f = 1; f <= kPayFormCount; ++f) {
        const QString section = sections.Keitai.arg(f);
        const TDefaultFlags& defaults = salary ? DefaultSalaryFlags[f] : DefaultBonusFlags[f];
        if (salary) {
            ReadFlags(ini, section, "Kintai", f, state.KintaiItems, defaults.Kintai);
        }
        ReadFlags(ini, section, "Sikyu", f, state.SikyuItems, defaults.Sikyu);
        ReadFlags(ini, section, "Koujo", f, state.KoujoItems, defaults.Koujo);
        ReadFlags(ini, section, "Sonota", f, state.SonotaItems, defaults.Sonota);
    }
    if (apply) {
        // Without apply the tables change but the layouts keep their previous contents.
        BuildLayouts(state, kind);
    }
}

void BuildLayouts(TPayrollState& state, TItemKind kind) {
    if (kind == TItemKind::Salary) {
        state.KintaiLayout = BuildLayout<kKintaiRows>(state.KintaiItems);
    } else {
        for (int f = 1; f <= kPayFormCount; ++f) {
            // Bonus layouts ignore KintaiItems entirely.
            state.KintaiLayout[f].fill(QStringLiteral("F"));
        }
    }
    state.SikyuLayout = BuildLayout<kSikyuRows>(state.SikyuItems);
    state.KoujoLayout = BuildLayout<kKoujoRows>(state.KoujoItems);
    state.SonotaLayout = BuildLayout<kSonotaRows>(state.SonotaItems);
}

std::vector<QString> MapBackItemNames(std::span<const TEditItems> rows, const TOptionRecord& options,
                                      int firstItem, int count) {
    std::vector<QString> names;
    for (const TEditItems& row : rows) {
        names.push_back(row.ItemName);
    }
    // Only the group's own placeholders count: the slice of UserItemPlaceholders starting at
    // firstItem, count entries long.
    auto isPlaceholder = [&](const QString& name) {
        return std::find(UserItemPlaceholders.begin() + firstItem,
                         UserItemPlaceholders.begin() + firstItem + count,
                         name) != UserItemPlaceholders.begin() + firstItem + count;
    };
    auto named = [&](const QString& placeholder) {
        return std::find(names.begin(), names.end(), placeholder) != names.end();
    };
    // Rows are rewritten in place, so the named check sees earlier rewrites: when two rows carry
    // the same user name, only the first gets the placeholder and the second stays as it is.
    for (QString& name : names) {
        if (isPlaceholder(name)) {
            continue;
        }
        // Only the label is compared, so the row's own kind letter does not matter and the
        // rewritten row takes the placeholder's letter; an empty label never matches.
        const QString label = LabelOfItemName(name);
        for (int k = firstItem; k < firstItem + count; ++k) {
            const QString& userName = options.*kOptionNames[k].Field;
            if (label.isEmpty() || label != userName) {
                continue;
            }
            if (!named(UserItemPlaceholders[k])) {
                name = UserItemPlaceholders[k];
            }
            // The first matching item settles the row, even when its placeholder is already taken
            // by another row.
            break;
        }
    }
    return names;
}

void WriteItemSettings(const TPayrollState& state, TItemKind kind) {
    IniFile ini(state.IniPath);
    const TSections sections = SectionsOf(kind);
    const bool salary = kind == TItemKind::Salary;
    const TOptionRecord& options = state.OptionRecord;
    ini.BeginUpdate();
    if (salary) {
        // Attendance rows have no user items and are written unchanged.
        WriteNames(ini, sections.ItemName, "Kintai", NamesOf(state.KintaiItems));
    }
    // The group ranges follow kOptionNames: items 0..5 are payments, 6..11 deductions, 12..14
    // others.
    WriteNames(ini, sections.ItemName, "Sikyu", MapBackItemNames(state.SikyuItems, options, 0, 6));
    WriteNames(ini, sections.ItemName, "Koujo", MapBackItemNames(state.KoujoItems, options, 6, 6));
    WriteNames(ini, sections.ItemName, "Sonota", MapBackItemNames(state.SonotaItems, options, 12, 3));
    for (int f = 1; f <= kPayFormCount; ++f) {
        const QString section = sections.Keitai.arg(f);
        if (salary) {
            ini.WriteString(section, QStringLiteral("Kintai"), FlagText(state.KintaiItems, f));
        }
        ini.WriteString(section, QStringLiteral("Sikyu"), FlagText(state.SikyuItems, f));
        ini.WriteString(section, QStringLiteral("Koujo"), FlagText(state.KoujoItems, f));
        ini.WriteString(section, QStringLiteral("Sonota"), FlagText(state.SonotaItems, f));
    }
    ini.EndUpdate();
}

void SetDefaultItems(TPayrollState& state, TItemKind kind) {
    const bool salary = kind == TItemKind::Salary;
    if (salary) {
        SetNames(state.KintaiItems, DefaultKintaiItems);
    }
    // Only names and flags are reset; nothing is read or written, and the layouts stay as they
    // were until BuildLayouts runs.
    SetNames(state.SikyuItems, salary ? DefaultSikyuItems : DefaultBonusSikyuItems);
    SetNames(state.KoujoItems, salary ? DefaultKoujoItems : DefaultBonusKoujoItems);
    SetNames(state.SonotaItems, DefaultSonotaItems);
    for (int f = 1; f <= kPayFormCount; ++f) {
        const TDefaultFlags& flags = salary ? DefaultSalaryFlags[f] : DefaultBonusFlags[f];
        if (salary) {
            SetFlags(state.KintaiItems, f, flags.Kintai);
        }
        SetFlags(state.SikyuItems, f, flags.Sikyu);
        SetFlags(state.KoujoItems, f, flags.Koujo);
        SetFlags(state.SonotaItems, f, flags.Sonota);
    }
}

std::span<TEditItems> ItemTableOfTag(TPayrollState& state, int tag) {
    switch (tag) {
    case 1:
        return state.KintaiItems;
    case 2:
        return state.SikyuItems;
    case 3:
        return state.KoujoItems;
    case 4:
        return state.SonotaItems;
    default:
        // An unknown tag gives an empty span, on which MoveItem does nothing.
        return {};
    }
}

void MoveItem(std::span<TEditItems> table, int from, int to) {
    if (from < 0 || to < 0 || from >= static_cast<int>(table.size()) ||
        to >= static_cast<int>(table.size())) {
        return;
    }
    // For [A,B,C,D,E], from 1 to 3 gives [A,C,D,B,E] and from 3 to 1 gives [A,D,B,C,E]; equal
    // indices leave the table as it is.
    if (from < to) {
        std::rotate(table.begin() + from, table.begin() + from + 1, table.begin() + to + 1);
    } else if (to < from) {
        std::rotate(table.begin() + to, table.begin() + from, table.begin() + from + 1);
    }
}

} // namespace payroll
