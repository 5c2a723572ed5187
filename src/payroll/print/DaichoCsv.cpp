/*
 * Produces the CSV bytes of the ledger and the monthly list, and the names of their files. Both
 * take their rows from DaichoRows with the report's add and remove flags. Each value becomes text
 * through AttendanceText or RowAmount, depending on the row's source. Sums are gathered in
 * TDaichoSums, and attendance rows never get a total. The finished lines go to Encode.
 */
#include "payroll/print/DaichoCsv.h"

#include "payroll/print/DaichoRows.h"
#include "payroll/print/LedgerYear.h"
#include "payroll/print/MonthlyList.h"
#include "platform/NumberFormat.h"
#include "platform/SafeFileName.h"

#include <QStringList>

namespace payroll {

namespace {

const QString kComma = QStringLiteral(",");

// Every line, the last included, ends in CR LF before the whole text is converted to code page
// 932.
QByteArray Encode(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    const Cp932String bytes = Cp932String::FromUnicode(text);
    return QByteArray(bytes.Bytes().data(), static_cast<qsizetype>(bytes.Size()));
}

QString Integer(int64_t value) {
    return QString::number(value);
}

} // namespace

QString CsvField(const QString& text) {
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    // A field is quoted only when it holds a special character: a"b,c becomes "a""b,c", and text
    // without one is returned unchanged.
    for (QChar c : text) {
        if (kSpecial.contains(c)) {
            QString quoted = text;
            quoted.replace(u'"', QStringLiteral("\"\""));
            return u'"' + quoted + u'"';
        }
    }
    return text;
}

QByteArray LedgerCsv(const TPayrollState& state, const TInjiState& inji, int slot) {
    const TOptionRecord& options = state.OptionRecord;
    const std::vector<TDaichoRow> rows = DaichoRows(options, inji.DaichoAddFlags, inji.DaichoDelFlags);
    const TLedgerYear year =
        ReadLedgerYear(state.SessionInfo.YearFileName, state.MemberTable[slot].Stamp.Text());

    QStringList lines;
    // The title begins with an empty cell above the labels, then each period's title with its
    // comma, and 合計 last; with fifteen periods that makes 17 fields.
    QString title = kComma;
    for (int p = 1; p <= kPeriodCount; ++p) {
        title += CsvField(LedgerPeriodTitle(p, options.TokuSyoyo)) + kComma;
    }
    lines << title + QStringLiteral("合計");

    TDaichoSums sums;
    // The sums cover every period in year, saved or not, and are complete before any line is
    // written.
    for (const TLedgerPeriod& period : year) {
        sums.Add(period.Sikyu, period.Koujo);
    }
    for (const TDaichoRow& row : rows) {
        QString line = CsvField(row.Label) + kComma;
        for (int p = 1; p <= kPeriodCount; ++p) {
            const TLedgerPeriod& period = year[static_cast<std::size_t>(p - 1)];
            if (row.Source == TDaichoSource::Kintai) {
                // Attendance is written only for saved periods 1 to 12; bonus periods and unsaved
                // months give an empty field.
                line += period.Saved && p < 13 ? AttendanceText(row, period.Kintai, options.TimeStyle)
                                               : QString();
            } else {
                line += Integer(RowAmount(row, period.Sikyu, period.Koujo));
            }
            line += kComma;
        }
        // Amount lines end with their total and a trailing comma. Attendance lines end with the
        // comma after the last period.
        if (row.Source != TDaichoSource::Kintai) {
            line += Integer(sums.Of(row)) + kComma;
        }
        lines << line;
    }
    return Encode(lines);
}

QByteArray MonthlyListCsv(const TPayrollState& state, const TInjiState& inji) {
    const TOptionRecord& options = state.OptionRecord;
    const std::vector<TDaichoRow> rows = DaichoRows(options, inji.DaichoAddFlags, inji.DaichoDelFlags);

    QStringList lines;
    // The title ends in a comma because each label brings its own.
    QString title = QStringLiteral("氏名,");
    for (const TDaichoRow& row : rows) {
        title += CsvField(row.Label) + kComma;
    }
    lines << title;

    // The net pay closes every line without a comma.
    const auto pass = [&](const std::vector<int>& listed, const QString& totalName) {
        // A group with nobody in it writes neither employee lines nor a total line.
        if (listed.empty()) {
            return;
        }
        // Sums start afresh on each pass, so each group's total covers only its own employees.
        TDaichoSums sums;
        for (int slot : listed) {
            const TSikyuRecord& s = state.SikyuTable[slot];
            const TKoujoRecord& k = state.KoujoTable[slot];
            QStringList fields{CsvField(state.MemberTable[slot].Simei.ToUnicode())};
            for (const TDaichoRow& row : rows) {
                fields << (row.Source == TDaichoSource::Kintai
                               ? AttendanceText(row, state.KintaiTable[slot], options.TimeStyle)
                               : Integer(RowAmount(row, s, k)));
            }
            lines << fields.join(kComma);
            sums.Add(s, k);
        }
        QStringList totals{CsvField(totalName)};
        for (const TDaichoRow& row : rows) {
            totals << (row.Source == TDaichoSource::Kintai ? QString() : Integer(sums.Of(row)));
        }
        lines << totals.join(kComma);
    };

    // Without grouping, one pass lists everyone and totals under 合計. With grouping, each group
    // name gets its own pass and a total named 合計[group].
    if (inji.Grouping == TGrouping::None) {
        pass(MonthlyListSlots(state), QStringLiteral("合計"));
    } else {
        for (const Cp932String& group : inji.GroupNames) {
            pass(MonthlyListSlots(state, inji.Grouping, group),
                 QStringLiteral("合計[") + group.ToUnicode() + QStringLiteral("]"));
        }
    }
    return Encode(lines);
}

QString LedgerCsvFileName(const QString& folder, const QString& chosenName, const QString& slotDigits,
                          const QString& name) {
    const QString safeName = SafeFileNamePart(name);
    // E.g. folder /a, slot digits 03 and name A: choosing "給与台帳.csv" gives /a/03A_給与台帳.csv, and
    // choosing "NONE.csv" gives /a/A.csv.
    if (chosenName.toLower() == QStringLiteral("none.csv")) {
        return folder + u'/' + safeName + QStringLiteral(".csv");
    }
    return folder + u'/' + SafeFileNamePart(slotDigits) + safeName + u'_' + chosenName;
}

QString MonthlyListCsvName(const TPayrollState& state) {
    const TSessionInfo& session = state.SessionInfo;
    QString name = Format(u"%s%d年･", {session.EraName, session.EraYear});
    switch (session.Period) {
    case 13:
        name += QStringLiteral("夏期賞与");
        break;
    case 14:
        name += QStringLiteral("冬季賞与");
        break;
    case 15:
        name += state.OptionRecord.TokuSyoyo;
        break;
    default:
        // A month is formatted after the era year, so period 4 gives 令和8年･4月分給与. Periods 13 to 15
        // append their bonus names instead.
        name = Format(u"%s%d月分給与", {name, session.Period});
        break;
    }
    return SafeFileNamePart(name + QStringLiteral("一覧.csv"));
}

} // namespace payroll
