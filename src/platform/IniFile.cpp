/*
 * Treats the settings file as a list of raw code page 932 lines. Every public call reads the
 * lines, finds the section and key by comparing byte names, and writes back through WriteLines,
 * which rewrites the whole file. Names given as QString are converted to bytes first, so they are
 * compared as the file stores them. Between BeginUpdate and EndUpdate, pending_ stands in for the
 * file: reads return it and writes replace it.
 */
#include "platform/IniFile.h"

#include "platform/IoError.h"

#include "platform/WholeFile.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {

// Only spaces and tabs are trimmed, since ReadLines has already removed the CR. A line of nothing
// but blanks gives an empty string.
std::string Trim(const std::string& s) {
    const char* blanks = " \t";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    // Only ASCII A to Z is folded; every other byte must match exactly. The sizes are compared
    // first because this form of std::equal reads b only as far as a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

std::string Bytes(const QString& text) {
    // A character code page 932 cannot hold becomes '?', so such a name is looked up and written
    // in that form.
    return Cp932String::FromUnicode(text).Bytes();
}

// The name of a section header line, or nothing when the line is not one.
std::optional<std::string> SectionName(const std::string& line) {
    std::string t = Trim(line);
    // Text after the first ']' is ignored: "[Main] ; note" names Main, while "[Main" with no ']'
    // is no header.
    if (t.size() < 2 || t.front() != '[') {
        return std::nullopt;
    }
    std::size_t close = t.find(']');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // The name is trimmed inside the brackets: "[ Main ]" gives "Main".
    return Trim(t.substr(1, close - 1));
}

struct KeyLine {
    std::string key;
    std::string value;
};

std::optional<KeyLine> ParseKeyLine(const std::string& line) {
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
        return std::nullopt;
    }
    std::string key = Trim(line.substr(0, eq));
    // A key starting with ';' marks a comment line even when it holds '='. A line with no '=' or
    // an empty key is no key.
    if (key.empty() || key.front() == ';') {
        return std::nullopt;
    }
    return KeyLine{key, Trim(line.substr(eq + 1))};
}

// Lines [begin, end) of a section's body; begin is npos when the section is missing.
struct SectionRange {
    // Index of the matching header line. The body runs from the line after it up to end.
    std::size_t header = std::string::npos;
    std::size_t end = 0;
};

SectionRange FindSection(const std::vector<std::string>& lines, const std::string& section) {
    SectionRange range;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> name = SectionName(lines[i]);
        if (!name) {
            continue;
        }
        // The first header after the match ends the section, so only the first section of a name
        // is used and a later one of the same name is never searched.
        if (range.header != std::string::npos) {
            range.end = i;
            return range;
        }
        if (SameName(*name, section)) {
            range.header = i;
        }
    }
    // The matched section runs to the end of the file. When nothing matched, header stays npos.
    range.end = lines.size();
    return range;
}

std::optional<std::size_t> FindKey(const std::vector<std::string>& lines, const SectionRange& range,
                                   const std::string& key) {
    if (range.header == std::string::npos) {
        return std::nullopt;
    }
    // The first matching key wins; a later duplicate is never read or written.
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        std::optional<KeyLine> kv = ParseKeyLine(lines[i]);
        if (kv && SameName(kv->key, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// What earlier versions and other programs write is CP932 text; UTF-16 (with its byte order mark) or
// any NUL byte means another program rewrote the file, and rewriting it line by line would mangle it.
bool IsCp932Text(const QByteArray& bytes) {
    // An empty file, such as a missing one, counts as code page 932 text and so is not damaged.
    return !bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
}

// A line break inside a name or value would end its line early and start a line of its own: a value
// could then set any other key.
bool HoldsLineBreak(const std::string& text) {
    // The length is given so the NUL is part of the set; a plain literal would end at it.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

std::string StripQuotes(const std::string& value) {
    // Only a matching pair is stripped: "abc" in quotes gives abc, a single leading quote stays,
    // and a pair with nothing inside gives empty.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

const QString IniFile::kDamagedReason =
    QStringLiteral("設定ファイルが壊れています（シフトJISのテキストではありません）。");
const QString IniFile::kLineBreakReason = QStringLiteral("改行を含む値は設定ファイルに書き込めません。");

QByteArray IniFile::ReadRaw() const {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return {}; // a missing or unreadable file reads as empty, every value its default
    }
    return file.readAll();
}

bool IniFile::IsDamaged() const {
    return !IsCp932Text(ReadRaw());
}

std::vector<std::string> IniFile::ReadLines() const {
    // Inside a group, reads see the group's writes that have not yet reached the file.
    if (pending_) {
        return *pending_;
    }
    std::vector<std::string> lines;
    const QByteArray all = ReadRaw();
    if (!IsCp932Text(all)) {
        return lines; // every value its default; a write refuses the file
    }
    std::string text(all.constData(), static_cast<std::size_t>(all.size()));
    std::size_t start = 0;
    // Lines split at LF with any CR removed. A final line break adds no empty line: "a\r\nb\r\n"
    // and "a\r\nb" both give two lines.
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        if (nl == std::string::npos) {
            break;
        }
        start = nl + 1;
    }
    return lines;
}

void IniFile::BeginUpdate() {
    pending_ = ReadLines();
}

void IniFile::EndUpdate() {
    if (!pending_) {
        return;
    }
    // pending_ is cleared before WriteLines so that it writes to the file instead of storing the
    // lines again. A throwing write has already ended the group.
    const std::vector<std::string> lines = std::move(*pending_);
    pending_.reset();
    WriteLines(lines);
}

void IniFile::WriteLines(const std::vector<std::string>& lines) {
    // Inside a group, this only replaces the stored copy; the damage check waits for EndUpdate.
    if (pending_) {
        pending_ = lines;
        return;
    }
    // Checks the file on disk, because a damaged file reads as no lines, and writing those back
    // would wipe it.
    if (IsDamaged()) {
        throw FileWriteError(path_, kDamagedReason);
    }
    std::string text;
    // Every line, the last included, ends with CR LF.
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    WriteWholeFile(path_, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

Cp932String IniFile::ReadBytes(const QString& section, const QString& key,
                               const Cp932String& defaultValue) const {
    const std::vector<std::string> lines = ReadLines();
    std::optional<std::size_t> at = FindKey(lines, FindSection(lines, Bytes(section)), Bytes(key));
    if (!at) {
        return defaultValue;
    }
    // ParseKeyLine cannot fail here, since FindKey matched this very line. The bytes are returned
    // unconverted.
    return Cp932String(StripQuotes(ParseKeyLine(lines[*at])->value));
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const std::vector<std::string> lines = ReadLines();
    std::optional<std::size_t> at = FindKey(lines, FindSection(lines, Bytes(section)), Bytes(key));
    if (!at) {
        return defaultValue;
    }
    return Cp932String(StripQuotes(ParseKeyLine(lines[*at])->value)).ToUnicode();
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    // A missing key reads as empty, which fails to parse and so gives the default. Examples: "$1F"
    // gives 31, "0x10" gives 16, "12abc" gives the default.
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    if (text.startsWith(u'$')) {
        value = text.mid(1).toInt(&ok, 16);
    } else if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        value = text.mid(2).toInt(&ok, 16);
    } else {
        value = text.toInt(&ok, 10);
    }
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any nonzero number is true. The default travels as 1 or 0, so unreadable text gives the
    // default back.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteBytes(const QString& section, const QString& key, const Cp932String& value) {
    std::vector<std::string> lines = ReadLines();
    const std::string sectionBytes = Bytes(section);
    const std::string keyBytes = Bytes(key);
    // Checked before anything changes, so the refusal leaves the file as it was.
    if (HoldsLineBreak(sectionBytes) || HoldsLineBreak(keyBytes) || HoldsLineBreak(value.Bytes())) {
        throw FileWriteError(path_, kLineBreakReason);
    }
    // Written with no spaces around '=' and no quotes added, so a value that itself begins and
    // ends with a quote loses the pair when read.
    const std::string newLine = keyBytes + "=" + value.Bytes();
    SectionRange range = FindSection(lines, sectionBytes);
    // A missing section is added at the end of the file, with the key as its only line.
    if (range.header == std::string::npos) {
        lines.push_back("[" + sectionBytes + "]");
        lines.push_back(newLine);
    } else if (std::optional<std::size_t> at = FindKey(lines, range, keyBytes)) {
        lines[*at] = newLine;
    } else {
        // After the section's last non-blank line, so the blank line between sections stays.
        std::size_t insert = range.end;
        // Example: header at 0, "a=1" at 1, a blank line at 2 and the next header at 3 give end 3.
        // Walking back past the blank puts the new key at 2. The walk stops right after the
        // header, so an empty section gets the key next to it.
        while (insert > range.header + 1 && Trim(lines[insert - 1]).empty()) {
            --insert;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert), newLine);
    }
    WriteLines(lines);
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Characters code page 932 cannot hold are stored as '?'.
    WriteBytes(section, key, Cp932String::FromUnicode(value));
}

void IniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::SectionExists(const QString& section) const {
    return FindSection(ReadLines(), Bytes(section)).header != std::string::npos;
}

bool IniFile::ValueExists(const QString& section, const QString& key) const {
    const std::vector<std::string> lines = ReadLines();
    return FindKey(lines, FindSection(lines, Bytes(section)), Bytes(key)).has_value();
}

QStringList IniFile::ReadSection(const QString& section) const {
    const std::vector<std::string> lines = ReadLines();
    SectionRange range = FindSection(lines, Bytes(section));
    QStringList keys;
    if (range.header == std::string::npos) {
        return keys;
    }
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        // Every key line is listed in file order, duplicates included, as spelled in the file;
        // comment lines are skipped.
        if (std::optional<KeyLine> kv = ParseKeyLine(lines[i])) {
            keys << Cp932String(kv->key).ToUnicode();
        }
    }
    return keys;
}

void IniFile::EraseSection(const QString& section) {
    std::vector<std::string> lines = ReadLines();
    SectionRange range = FindSection(lines, Bytes(section));
    if (range.header == std::string::npos) {
        return;
    }
    // Removes the header and everything up to the next header, including comments and the blank
    // lines before it.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    WriteLines(lines);
}

void IniFile::DeleteKey(const QString& section, const QString& key) {
    std::vector<std::string> lines = ReadLines();
    std::optional<std::size_t> at = FindKey(lines, FindSection(lines, Bytes(section)), Bytes(key));
    if (!at) {
        return;
    }
    // Only the first matching line is removed, so a later duplicate of the key becomes the one
    // that is read.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*at));
    WriteLines(lines);
}
