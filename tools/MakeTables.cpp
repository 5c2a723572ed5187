// maketables <csv folder> <output folder>
// maketables --upper-rows <csv folder> <output source file>
//
// Turns the published tables, transcribed as CSV text, into the three table files the payroll program
// loads from its own folder; with --upper-rows, into the C++ source of the monthly table's rows from
// 1,710,000 yen, which the table file has no room for and the program compiles in. Any doubt about the
// text (a missing or extra field, a figure that is not a number, ranges out of order, a count the layout
// cannot hold) stops the tool with a message naming the file and line and a non-zero exit, so that the
// build fails instead of shipping a wrong table.
//
// CSV conventions: lines starting with '#' are comments, empty lines are skipped, the first other line is
// the header. An empty upper limit means "no upper limit" and is stored as kNoUpperLimit (the largest
// int32), which every range test treats as open and no amount in yen reaches.

#include "formats/TableFiles.h"
#include "formats/TaxTables.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <charconv>
#include <cstring>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every error in the input is thrown as this type and caught in main, which prints it and exits
// with 1.
class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The line number counts from 1 and includes comment and blank lines, so messages point at the
// real line of the file.
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

// Only spaces and tabs are trimmed; a string of nothing else comes back empty.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// Every comma splits and there is no quoting: "a,,b" gives three fields with an empty middle, and
// a trailing comma adds an empty last field, which ExpectFields then counts.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto comma = line.find(',', start);
        fields.push_back(
            Trim(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

class CsvFile {
public:
    // The whole file is read at construction. Trailing CR and LF are stripped so CRLF text reads
    // the same. A '#' only in the first column makes a comment, kept for CommentValue. Lines of
    // only blanks are skipped, and the first remaining line is the header, kept unsplit and
    // untrimmed.
    CsvFile(const QString& folder, const char* name) : name_(name) {
        QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            throw TableError(name_ + ": cannot read (" + file.errorString().toStdString() + ")");
        }
        int lineNo = 0;
        bool haveHeader = false;
        while (!file.atEnd()) {
            std::string line = file.readLine().toStdString();
            ++lineNo;
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            // A line with a space before its '#' is not a comment and becomes a row.
            if (!line.empty() && line.front() == '#') {
                comments_.push_back(line);
                continue;
            }
            if (Trim(line).empty()) {
                continue;
            }
            if (!haveHeader) {
                header_ = line;
                headerLine_ = lineNo;
                haveHeader = true;
                continue;
            }
            rows_.push_back({lineNo, Split(line)});
        }
        if (!haveHeader) {
            throw TableError(name_ + ": no header line");
        }
    }

    // The comparison is exact, so an extra space or a different case in the header stops the tool.
    void ExpectHeader(const std::string& expected) const {
        if (header_ != expected) {
            Fail(headerLine_, "header is \"" + header_ + "\", expected \"" + expected + "\"");
        }
    }

    const std::vector<CsvRow>& Rows() const { return rows_; }
    const std::vector<std::string>& Comments() const { return comments_; }

    // Both overloads never return, so callers use them where a value would be needed, as
    // CommentValue does at its end.
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw TableError(name_ + ":" + std::to_string(line) + ": " + message);
    }
    [[noreturn]] void Fail(const std::string& message) const { throw TableError(name_ + ": " + message); }

    void ExpectFields(const CsvRow& row, std::size_t count) const {
        if (row.fields.size() != count) {
            Fail(row.line,
                 "expected " + std::to_string(count) + " fields, found " + std::to_string(row.fields.size()));
        }
    }

    // from_chars takes an optional '-' but no '+', decimal point or thousands mark; "1.5" fails
    // because the text is not used up, and a value beyond int32 fails with out_of_range. A parsed
    // "-5" is caught by the sign check below.
    int32_t Int(const CsvRow& row, std::size_t i, const char* what) const {
        const std::string& text = row.fields.at(i);
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Fail(row.line, std::string(what) + " \"" + text + "\" is not a whole number of yen");
        }
        if (value < 0) {
            Fail(row.line, std::string(what) + " is negative");
        }
        return value;
    }

    // An upper limit; empty means none.
    int32_t Upper(const CsvRow& row, std::size_t i, const char* what) const {
        return row.fields.at(i).empty() ? kNoUpperLimit : Int(row, i, what);
    }

    // The written form of the check also rejects NaN, which from_chars can parse from "nan", since
    // every comparison with NaN is false; 1.0 itself is rejected.
    double Rate(const CsvRow& row, std::size_t i, const char* what) const {
        const std::string& text = row.fields.at(i);
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            Fail(row.line, std::string(what) + " \"" + text + "\" is not a number");
        }
        if (!(value >= 0.0 && value < 1.0)) {
            Fail(row.line, std::string(what) + " " + text + " is not a fraction between 0 and 1");
        }
        return value;
    }

    // A range whose lower equals its upper is rejected, so every range is at least one yen wide.
    void ExpectRange(const CsvRow& row, int32_t lower, int32_t upper, const char* what) const {
        if (lower >= upper) {
            Fail(row.line, std::string(what) + ": lower " + std::to_string(lower) + " is not below upper " +
                               std::to_string(upper));
        }
    }

private:
    std::string name_;
    std::string header_;
    int headerLine_ = 0;
    std::vector<CsvRow> rows_;
    std::vector<std::string> comments_;
};

void BuildMonthly(const QString& folder, TMonthlyTaxTable& table) {
    // Zeroing covers the unused rows and the rate fields, which BuildMonthlyRates fills only
    // afterwards without clearing the table, so BuildMonthly must run first.
    std::memset(&table, 0, sizeof table);
    const CsvFile csv(folder, "monthly-withholding-2026.csv");
    csv.ExpectHeader("lower,upper,ko0,ko1,ko2,ko3,ko4,ko5,ko6,ko7,otsu");
    const auto& rows = csv.Rows();
    // Fewer than 3 rows or more than the table's kMonthlyTaxRows capacity stops the tool before
    // any row is stored.
    if (rows.size() < 3 || rows.size() > static_cast<std::size_t>(kMonthlyTaxRows)) {
        csv.Fail(std::to_string(rows.size()) + " rows; the table holds 3.." +
                 std::to_string(kMonthlyTaxRows));
    }
    table.N = static_cast<int32_t>(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CsvRow& row = rows[k];
        csv.ExpectFields(row, 11);
        TMonthlyTaxRow& r = table.Rows[k];
        r.Lower = csv.Int(row, 0, "lower");
        r.Upper = csv.Upper(row, 1, "upper");
        csv.ExpectRange(row, r.Lower, r.Upper, "row");
        // Gaps between rows are allowed but overlaps are not: after a row ending at 89000, a lower
        // of 89000 passes and 88999 fails.
        if (k > 0 && r.Lower < table.Rows[k - 1].Upper) {
            csv.Fail(row.line, "row overlaps or precedes the row before it");
        }
        // The ko taxes come from fields 2 onward, one per dependant column, and the otsu tax from
        // the last field.
        for (int d = 0; d < kDependantColumns; ++d) {
            r.Ko[d] = csv.Int(row, 2 + static_cast<std::size_t>(d), "tax of column ko");
        }
        r.Otsu = csv.Int(row, 10, "tax of column otsu");
    }
}

// Keys may come in any order, but each known key must appear exactly once; an unknown key, a
// repeat or a missing key stops the tool.
void BuildMonthlyRates(const QString& folder, TMonthlyTaxTable& table) {
    const CsvFile csv(folder, "monthly-withholding-2026-rates.csv");
    csv.ExpectHeader("key,value");
    enum class Kind { Rate, Yen };
    struct Target {
        Kind kind;
        // field points into the table, and kind decides whether a double or an int32 is copied
        // there.
        void* field;
        bool seen = false;
    };
    std::map<std::string, Target> targets{
        {"ko_rate_band1", {Kind::Rate, &table.KoRateBand1}},
        {"ko_rate_band2", {Kind::Rate, &table.KoRateBand2}},
        {"ko_rate_band3", {Kind::Rate, &table.KoRateBand3}},
        {"otsu_rate_below_first_row", {Kind::Rate, &table.OtsuRateBelowFirstRow}},
        {"otsu_rate_band1", {Kind::Rate, &table.OtsuRateBand1}},
        {"otsu_rate_above_band2_start", {Kind::Rate, &table.OtsuRateAboveBand2Start}},
        {"ko_reduction_per_dependant_beyond_7", {Kind::Yen, &table.KoReductionPerDependant}},
        {"otsu_reduction_per_dependant", {Kind::Yen, &table.OtsuReductionPerDependant}},
    };
    for (const CsvRow& row : csv.Rows()) {
        csv.ExpectFields(row, 2);
        const auto it = targets.find(row.fields[0]);
        if (it == targets.end()) {
            csv.Fail(row.line, "unknown key \"" + row.fields[0] + "\"");
        }
        if (it->second.seen) {
            csv.Fail(row.line, "key \"" + row.fields[0] + "\" given twice");
        }
        it->second.seen = true;
        // The fields lie at any byte of the packed record: copied, never stored through a typed pointer.
        if (it->second.kind == Kind::Rate) {
            const double value = csv.Rate(row, 1, row.fields[0].c_str());
            std::memcpy(it->second.field, &value, sizeof value);
        } else {
            const int32_t value = csv.Int(row, 1, row.fields[0].c_str());
            std::memcpy(it->second.field, &value, sizeof value);
        }
    }
    for (const auto& [key, target] : targets) {
        if (!target.seen) {
            csv.Fail("key \"" + key + "\" is missing");
        }
    }
    // Reserved is set here whatever the input holds.
    table.Reserved = 0.0;
}

// Rows of ko and otsu may be interleaved; each kind is appended in its own order, and NK or NO
// serves as the next index, checked against capacity before any write.
void BuildBonus(const QString& folder, TBonusTaxTable& table) {
    std::memset(&table, 0, sizeof table);
    const CsvFile csv(folder, "bonus-withholding-2020.csv");
    csv.ExpectHeader("column,rate,lo0,up0,lo1,up1,lo2,up2,lo3,up3,lo4,up4,lo5,up5,lo6,up6,lo7,up7");
    for (const CsvRow& row : csv.Rows()) {
        const std::string& column = row.fields.at(0);
        if (column == "ko") {
            csv.ExpectFields(row, 18);
            if (table.NK == kBonusKoRows) {
                csv.Fail(row.line, "more than " + std::to_string(kBonusKoRows) + " rows of column ko");
            }
            TBonusKoRow& r = table.KoRows[table.NK];
            r.Rate = csv.Rate(row, 1, "rate");
            for (int d = 0; d < kDependantColumns; ++d) {
                // The lower limit for d dependants is in field 2+2d and its upper limit in the
                // next field: d=0 uses fields 2 and 3, and d=7 uses 16 and 17, hence 18 fields.
                const std::size_t at = 2 + 2 * static_cast<std::size_t>(d);
                r.Range[d].Lower = csv.Int(row, at, "lower");
                r.Range[d].Upper = csv.Upper(row, at + 1, "upper");
                csv.ExpectRange(row, r.Range[d].Lower, r.Range[d].Upper, "range");
                // Overlap is checked per dependant column, against the same column of the previous
                // ko row.
                if (table.NK > 0 && r.Range[d].Lower < table.KoRows[table.NK - 1].Range[d].Upper) {
                    csv.Fail(row.line,
                             "range of " + std::to_string(d) + " dependants overlaps the row before");
                }
            }
            ++table.NK;
        } else if (column == "otsu") {
            csv.ExpectFields(row, 3);
            if (table.NO == kBonusOtsuRows) {
                csv.Fail(row.line, "more than " + std::to_string(kBonusOtsuRows) + " rows of column otsu");
            }
            TBonusOtsuRow& r = table.OtsuRows[table.NO];
            r.Rate = csv.Rate(row, 1, "rate");
            r.Upper = csv.Upper(row, 2, "upper");
            // Upper limits must rise strictly, so a row with no upper limit (kNoUpperLimit) can
            // only be the last; any row after it would need a larger int32.
            if (table.NO > 0 && r.Upper <= table.OtsuRows[table.NO - 1].Upper) {
                csv.Fail(row.line, "upper limit not above the row before");
            }
            ++table.NO;
        } else {
            csv.Fail(row.line, "column \"" + column + "\" is neither ko nor otsu");
        }
    }
    if (table.NK == 0 || table.NO == 0) {
        csv.Fail("needs at least one row of each column");
    }
}

// The pension grade range is given in a comment of the form "pension_lowest_grade=4".
int32_t CommentValue(const CsvFile& csv, const std::string& key) {
    // The first comment that holds "key=" anywhere wins, and trailing text after the number is
    // allowed: "# pension_lowest_grade=4 (note)" gives 4. A negative number parses and is left to
    // the range check in BuildGrades.
    const std::string prefix = key + "=";
    for (const std::string& comment : csv.Comments()) {
        const auto at = comment.find(prefix);
        if (at == std::string::npos) {
            continue;
        }
        const char* begin = comment.data() + at + prefix.size();
        int32_t value = 0;
        const auto [end, ec] = std::from_chars(begin, comment.data() + comment.size(), value);
        if (ec != std::errc() || end == begin) {
            csv.Fail("\"" + key + "\" is not followed by a number");
        }
        return value;
    }
    csv.Fail("comment \"" + key + "=...\" is missing");
}

void BuildGrades(const QString& folder, TKenhoGradeTable& table) {
    std::memset(&table, 0, sizeof table);
    const CsvFile csv(folder, "standard-remuneration-grades.csv");
    csv.ExpectHeader("grade,lower,upper,standard");
    const auto& rows = csv.Rows();
    if (rows.empty() || rows.size() > static_cast<std::size_t>(kGrades)) {
        csv.Fail(std::to_string(rows.size()) + " grades; the table holds 1.." + std::to_string(kGrades));
    }
    table.GradeCount = static_cast<int32_t>(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CsvRow& row = rows[k];
        csv.ExpectFields(row, 4);
        // Grades must be numbered 1, 2, 3, ... in file order, which the program's table index
        // relies on through Grades[k].
        if (csv.Int(row, 0, "grade") != static_cast<int32_t>(k + 1)) {
            csv.Fail(row.line, "grades must be numbered 1, 2, 3, ... in order");
        }
        TKenhoGrade& g = table.Grades[k];
        g.Lower = csv.Int(row, 1, "lower");
        g.Upper = csv.Upper(row, 2, "upper");
        g.Standard = csv.Int(row, 3, "standard");
        csv.ExpectRange(row, g.Lower, g.Upper, "grade");
        // The standard amount must fall within the grade: with lower 58000 and upper 63000, a
        // standard of 58000 passes and 63000 fails.
        if (g.Standard < g.Lower || g.Standard >= g.Upper) {
            csv.Fail(row.line, "standard amount outside the grade's range");
        }
        if (k > 0 && g.Lower < table.Grades[k - 1].Upper) {
            csv.Fail(row.line, "grade overlaps the grade before");
        }
    }
    table.PensionLowest = CommentValue(csv, "pension_lowest_grade");
    table.PensionHighest = CommentValue(csv, "pension_highest_grade");
    // The pension grades must form a non-empty run within the table; with 50 grades, 4..32 passes,
    // and a highest of 51 or a lowest of 0 fails.
    if (table.PensionLowest < 1 || table.PensionLowest > table.PensionHighest ||
        table.PensionHighest > table.GradeCount) {
        csv.Fail("pension grades " + std::to_string(table.PensionLowest) + ".." +
                 std::to_string(table.PensionHighest) + " do not lie within grades 1.." +
                 std::to_string(table.GradeCount));
    }
}

// One row of the compiled upper table; these rows are written out as source text, not as a binary
// file.
struct UpperRow {
    int32_t lower = 0;
    double rate = 0.0;
    int32_t tax[kDependantColumns] = {};
};

struct UpperRows {
    std::vector<UpperRow> ko;
    std::vector<UpperRow> otsu;
};

// Column 乙 has one tax a row, in the field of 0 dependants; its other fields stay empty.
UpperRows BuildMonthlyUpper(const QString& folder) {
    const CsvFile csv(folder, "monthly-withholding-2026-upper.csv");
    csv.ExpectHeader("column,lower,rate,dep0,dep1,dep2,dep3,dep4,dep5,dep6,dep7");
    UpperRows rows;
    for (const CsvRow& row : csv.Rows()) {
        csv.ExpectFields(row, 3 + kDependantColumns);
        const std::string& column = row.fields[0];
        const bool ko = column == "ko";
        if (!ko && column != "otsu") {
            csv.Fail(row.line, "column \"" + column + "\" is neither ko nor otsu");
        }
        UpperRow r;
        r.lower = csv.Int(row, 1, "lower");
        r.rate = csv.Rate(row, 2, "rate");
        for (int d = 0; d < kDependantColumns; ++d) {
            const std::size_t at = 3 + static_cast<std::size_t>(d);
            // For otsu only dep0 is read; the other fields must be empty and their taxes stay 0,
            // which is what the source then shows.
            if (ko || d == 0) {
                r.tax[d] = csv.Int(row, at, ko ? "tax of column ko" : "tax of column otsu");
            } else if (!row.fields[at].empty()) {
                csv.Fail(row.line, "column otsu has one tax, in dep0");
            }
        }
        std::vector<UpperRow>& list = ko ? rows.ko : rows.otsu;
        // The lower limits must rise strictly within each column separately; ko and otsu rows do
        // not constrain each other.
        if (!list.empty() && r.lower <= list.back().lower) {
            csv.Fail(row.line, "row does not start above the row before it");
        }
        list.push_back(r);
    }
    if (rows.ko.empty() || rows.otsu.empty()) {
        csv.Fail("needs at least one row of each column");
    }
    return rows;
}

// The shortest text that reads back as the same double, so the compiled rate is the rate of the text.
std::string RateLiteral(double rate) {
    char text[32];
    // to_chars without a format writes the shortest text that parses back to the same double.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, rate);
    if (ec != std::errc()) {
        throw TableError("cannot write the rate " + std::to_string(rate));
    }
    return {text, end};
}

// Each row is written as {lower, rate, {tax of 0 dependants, ..., tax of 7}}, in that order.
std::string UpperRowsArray(const char* name, const std::vector<UpperRow>& rows) {
    std::string text = std::string("constexpr TMonthlyTaxUpperRow ") + name + "[] = {\n";
    for (const UpperRow& r : rows) {
        text += "    {" + std::to_string(r.lower) + ", " + RateLiteral(r.rate) + ", {";
        for (int d = 0; d < kDependantColumns; ++d) {
            text += (d == 0 ? "" : ", ") + std::to_string(r.tax[d]);
        }
        text += "}},\n";
    }
    return text + "};\n";
}

// The arrays sit in an unnamed namespace of the generated file, and only the two spans over them
// are visible outside it.
std::string UpperRowsSource(const UpperRows& rows) {
    return "// Written by maketables from data/tables/monthly-withholding-2026-upper.csv; change the text, "
           "not "
           "this file.\n\n"
           "#include \"payroll/calc/MonthlyTaxUpperTable.h\"\n\n"
           "namespace payroll {\nnamespace {\n" +
           UpperRowsArray("kKo", rows.ko) + UpperRowsArray("kOtsu", rows.otsu) +
           "} // namespace\n\n"
           "constinit const std::span<const TMonthlyTaxUpperRow> kMonthlyTaxUpperKo{kKo};\n"
           "constinit const std::span<const TMonthlyTaxUpperRow> kMonthlyTaxUpperOtsu{kOtsu};\n\n"
           "} // namespace payroll\n";
}

// An IoError from writing becomes a TableError, so main reports it like any other input error.
void Write(const QString& path, const void* data, qint64 size) {
    try {
        WriteWholeFile(path, QByteArrayView(static_cast<const char*>(data), size));
    } catch (const IoError& e) {
        throw TableError("cannot write " + e.Message().toStdString());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Four arguments count as the upper-rows mode only when the first is the flag; any other count
    // or flag prints the usage and exits with 2.
    const bool upperRows = argc == 4 && std::strcmp(argv[1], "--upper-rows") == 0;
    if (argc != 3 && !upperRows) {
        std::cerr << "usage: maketables <csv folder> <output folder>\n"
                     "       maketables --upper-rows <csv folder> <output source file>\n";
        return 2;
    }
    // In both modes the last two arguments are the CSV folder and the output.
    const QString csvFolder = QString::fromLocal8Bit(argv[argc - 2]);
    const QString output = QString::fromLocal8Bit(argv[argc - 1]);
    try {
        if (upperRows) {
            // This mode builds and writes only the generated source, none of the binary tables.
            const std::string source = UpperRowsSource(BuildMonthlyUpper(csvFolder));
            Write(output, source.data(), static_cast<qint64>(source.size()));
            return 0;
        }
        // All three tables are built and checked before the output folder is made or any file
        // written, so an error in any CSV writes nothing.
        TMonthlyTaxTable monthly;
        BuildMonthly(csvFolder, monthly);
        BuildMonthlyRates(csvFolder, monthly);
        TBonusTaxTable bonus;
        BuildBonus(csvFolder, bonus);
        TKenhoGradeTable grades;
        BuildGrades(csvFolder, grades);

        if (!QDir().mkpath(output)) {
            // In this mode argv[2] is the output argument, so the message names the folder that
            // could not be created.
            throw TableError(std::string(argv[2]) + ": cannot create the folder");
        }
        const QDir outFolder(output);
        // Each table is written as the raw bytes of its structure, sizeof bytes in all, including
        // the rows and fields the zeroing left empty.
        Write(outFolder.filePath(kMonthlyTaxTableFile), &monthly, sizeof monthly);
        Write(outFolder.filePath(kBonusTaxTableFile), &bonus, sizeof bonus);
        Write(outFolder.filePath(kGradeTableFile), &grades, sizeof grades);
    } catch (const std::exception& e) {
        std::cerr << "maketables: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
