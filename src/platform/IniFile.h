#pragma once

#include "platform/Cp932.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

// The settings file, with the semantics both programs have always relied on: section and key names
// compared without regard to case, one pair of surrounding double quotes stripped when a value is read,
// a new key appended to the end of its section, every other line kept exactly as it was. The file is
// code page 932 text with CR LF lines. Every call reads the file afresh and every write rewrites it at
// once, because both programs share the file. A failed write throws IoError and leaves the file as it
// was; so does a value holding a line break, and any write to a file that is not CP932 text (UTF-16,
// NUL bytes), which reads as empty and is never rewritten.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& FileName() const { return path_; }

    // The file is there but is not CP932 text.
    bool IsDamaged() const;
    static const QString kDamagedReason;
    static const QString kLineBreakReason;

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    Cp932String ReadBytes(const QString& section, const QString& key, const Cp932String& defaultValue) const;
    // Bad or missing text gives the default; decimal, or hexadecimal with "$" or "0x".
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBytes(const QString& section, const QString& key, const Cp932String& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" / "0"

    // Writes between BeginUpdate and EndUpdate go to the file together, in one rewrite at EndUpdate;
    // a group abandoned by an exception (no EndUpdate) writes nothing.
    void BeginUpdate();
    void EndUpdate();

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const; // the key names, in file order
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

private:
    QByteArray ReadRaw() const;
    std::vector<std::string> ReadLines() const;
    void WriteLines(const std::vector<std::string>& lines);

    QString path_;
    std::optional<std::vector<std::string>> pending_;
};
