/*
 * Exercises IniFile on a real file in a temporary folder. Sections and keys are matched without
 * regard to case, and values are kept as raw code page 932 bytes. Each write rewrites the file and
 * keeps every other line as it was. Writes placed between BeginUpdate and EndUpdate reach the file
 * together. A full disk, a line break in a name or value, or a file that is not code page 932 text
 * raises IoError and leaves the file's bytes untouched.
 */
#include "platform/IniFile.h"

#include "platform/IoError.h"
#include "support/FailingDisk.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder. WriteRaw and ReadRaw go around IniFile so the tests can
// see the exact bytes on disk.
class IniFileTest : public testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("Zephalo8.ini")); }

    void WriteRaw(const QByteArray& bytes) {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray ReadRaw() const {
        QFile f(Path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndStripsOnePairOfQuotes) {
    WriteRaw("[Option]\r\nCorpName = \"\"Quoted\"\"\r\nkyuyo=12\r\n[window]\r\nState=wsNormal\r\n");
    IniFile ini(Path());
    // Blanks around the equals sign are dropped and one outer pair of quotes is stripped, so the
    // doubled quotes leave one quote on each side.
    EXPECT_EQ(ini.ReadString("OPTION", "corpname", "Nil"), "\"Quoted\"");
    EXPECT_EQ(ini.ReadInteger("Option", "Kyuyo", 0), 12);
    EXPECT_EQ(ini.ReadString("Window", "STATE", "wsMaximized"), "wsNormal");
    EXPECT_EQ(ini.ReadString("Window", "Missing", "wsMaximized"), "wsMaximized");
    EXPECT_EQ(ini.ReadString("Nowhere", "State", "x"), "x");
}

// $1F reads as hexadecimal 31 and 0x10 as 16, while empty or non-numeric text gives the default.
// ReadBool goes through the same integer reading: 31 gives true, and abc falls back to the false
// default.
TEST_F(IniFileTest, ReadIntegerFallsBackOnBadText) {
    WriteRaw("[S]\r\nA=abc\r\nB=$1F\r\nC=-7\r\nD=\r\nE=0x10\r\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadInteger("S", "A", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "B", 5), 31);
    EXPECT_EQ(ini.ReadInteger("S", "C", 5), -7);
    EXPECT_EQ(ini.ReadInteger("S", "D", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "E", 5), 16);
    EXPECT_TRUE(ini.ReadBool("S", "B", false));
    EXPECT_FALSE(ini.ReadBool("S", "A", false));
}

// The existing key b is rewritten in place under the spelling passed in, B. A new key goes after
// its section's last key and before the blank line. A new section is added at the end of the file.
TEST_F(IniFileTest, WritesKeepEveryOtherLineAndAppendNewKeysToTheirSection) {
    WriteRaw("; kept comment\r\n[Option]\r\nA=1\r\nb=2\r\n\r\n[Window]\r\nState=wsNormal\r\n");
    IniFile ini(Path());
    ini.WriteInteger("option", "B", 3);
    ini.WriteString("Option", "CorpName", QStringLiteral("株式会社テスト"));
    ini.WriteBool("NewSection", "Flag", true);
    QByteArray expected = "; kept comment\r\n[Option]\r\nA=1\r\nB=3\r\nCorpName=";
    expected += QByteArray::fromStdString(Sjis(QStringLiteral("株式会社テスト")).Bytes());
    expected += "\r\n\r\n[Window]\r\nState=wsNormal\r\n[NewSection]\r\nFlag=1\r\n";
    EXPECT_EQ(ReadRaw(), expected);
    EXPECT_EQ(ini.ReadString("Option", "CorpName", ""), QStringLiteral("株式会社テスト"));
}

// A file that IniFile creates has no group or other permissions. A later write keeps whatever mode
// the file has at that time.
TEST_F(IniFileTest, NewFileIsPrivateAndExistingModeIsKept) {
    IniFile ini(Path());
    ini.WriteString("S", "K", "v");
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(Path()) & others);
    QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ini.WriteString("S", "K", "w");
    EXPECT_TRUE(QFile::permissions(Path()) & QFile::ReadGroup);
}

// Section names also match without regard to case: erasing b removes [B] and its key, while
// deleting x leaves the rest of [A].
TEST_F(IniFileTest, SectionsAndKeysCanBeListedAndRemoved) {
    WriteRaw("[A]\r\nx=1\r\nY=2\r\n[B]\r\nz=3\r\n");
    IniFile ini(Path());
    EXPECT_EQ(ini.ReadSection("a"), (QStringList{"x", "Y"}));
    EXPECT_TRUE(ini.ValueExists("A", "y"));
    EXPECT_FALSE(ini.ValueExists("B", "y"));
    ini.DeleteKey("A", "x");
    ini.EraseSection("b");
    EXPECT_EQ(ReadRaw(), QByteArray("[A]\r\nY=2\r\n"));
    EXPECT_FALSE(ini.SectionExists("B"));
}

// During a group, writes are held back from the file, but reads already return them. EndUpdate
// writes both sections in a single rewrite.
TEST_F(IniFileTest, AGroupOfWritesReachesTheFileTogether) {
    WriteRaw("[S]\r\nA=1\r\n");
    IniFile ini(Path());
    ini.BeginUpdate();
    ini.WriteInteger("S", "A", 2);
    ini.WriteInteger("T", "B", 3);
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 2); // the group reads its own writes
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nA=1\r\n"));
    ini.EndUpdate();
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nA=2\r\n[T]\r\nB=3\r\n"));

    // A group abandoned half-way leaves the file as it was.
    {
        // Destroying an IniFile in the middle of a group drops its pending writes.
        IniFile abandoned(Path());
        abandoned.BeginUpdate();
        abandoned.WriteInteger("S", "A", 9);
    }
    EXPECT_EQ(IniFile(Path()).ReadInteger("S", "A", 0), 2);
}

TEST_F(IniFileTest, ValuesAreRawCodePage932Bytes) {
    // A byte sequence that is not valid text survives a read and write of another key untouched.
    WriteRaw("[S]\r\nRaw=\x82\xA0\xFF\r\n");
    IniFile ini(Path());
    // ReadBytes returns the stored bytes unchanged even when they are not valid text, and
    // rewriting the file for another key copies that line byte for byte.
    EXPECT_EQ(ini.ReadBytes("S", "Raw", Cp932String()).Bytes(), std::string("\x82\xA0\xFF"));
    ini.WriteInteger("S", "Other", 1);
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nRaw=\x82\xA0\xFF\r\nOther=1\r\n"));
}

// The settings hold the password: a full disk must never leave an empty file that asks for none.
TEST_F(IniFileTest, AFullDiskKeepsTheOldFileAndThrows) {
    const QByteArray old =
        "[Option]\r\nListFile=\"pbkdf2-sha256$1000$00$11\"\r\n[Window]\r\nState=wsNormal\r\n";
    WriteRaw(old);
    IniFile ini(Path());
    FailingDisk disk;
    // With the disk set to fill up, a single write and a grouped EndUpdate both throw IoError, and
    // the file keeps its old bytes.
    disk.FullAfter(20);
    EXPECT_THROW(ini.WriteString("Window", "Pos_X", "10"), IoError);
    ini.BeginUpdate();
    ini.WriteString("Window", "Pos_X", "10");
    EXPECT_THROW(ini.EndUpdate(), IoError);
    EXPECT_EQ(ReadRaw(), old);
}

// A line break would end the line early: a value could then set or empty any other key.
TEST_F(IniFileTest, ALineBreakInANameOrValueIsRefusedAndNothingWritten) {
    // Each case starts from the same file. No case may write anything, whether the break sits in
    // the value, the key or the section name.
    const QByteArray old = "[Option]\r\nListFile=\"secret\"\r\n";
    struct Case {
        const char* section;
        const char* key;
        QString value;
    } const cases[] = {
        {"Option", "BackupPath", QStringLiteral("/media/x\nListFile=")},
        {"Option", "BackupPath", QStringLiteral("/media/x\rListFile=")},
        {"Option", "BackupPath", QStringLiteral("/media/x\r\n[Other]")},
        {"Option", "Bad\nKey", QStringLiteral("1")},
        {"Opt]\n[ion", "Key", QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        WriteRaw(old);
        IniFile ini(Path());
        try {
            ini.WriteString(c.section, c.key, c.value);
            ADD_FAILURE() << "written";
        } catch (const IoError& e) {
            // The message gives the file path, then the fixed reason on the next line.
            EXPECT_EQ(e.Message(), Path() + "\n" + IniFile::kLineBreakReason);
        }
        EXPECT_EQ(ReadRaw(), old);
    }
}

// Another program may save the file as UTF-16: read line by line and rewritten, it would be mangled.
TEST_F(IniFileTest, AFileThatIsNotCodePage932TextIsDamagedAndNeverRewritten) {
    // The three cases are a UTF-16 file with its byte order mark, a file with a zero byte inside a
    // value, and a big-endian mark followed by a zero byte. Each one counts as damaged: reads
    // return defaults and writes throw.
    constexpr char16_t text[] = u"[Option]\r\nCorpName=X\r\n";
    const QByteArray utf16 =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text), sizeof text - 2);
    const QByteArray cases[] = {utf16, QByteArray("[Option]\r\nCorpName=X\0Y\r\n", 25),
                                QByteArray("\xFE\xFF\0[", 4)};
    for (const QByteArray& bytes : cases) {
        WriteRaw(bytes);
        IniFile ini(Path());
        EXPECT_TRUE(ini.IsDamaged());
        EXPECT_EQ(ini.ReadString("Option", "CorpName", "Nil"), "Nil");
        try {
            ini.WriteString("Option", "CorpName", "New");
            ADD_FAILURE() << "written";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Message(), Path() + "\n" + IniFile::kDamagedReason);
        }
        EXPECT_EQ(ReadRaw(), bytes);
    }
    // A file of valid code page bytes is not damaged, and neither is a missing file.
    WriteRaw("[Option]\r\nCorpName=\x82\xA0\r\n");
    EXPECT_FALSE(IniFile(Path()).IsDamaged());
    EXPECT_FALSE(IniFile(Path() + ".missing").IsDamaged());
}

} // namespace
