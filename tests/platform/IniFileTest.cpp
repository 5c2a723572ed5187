#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(ini.ReadString("OPTION", "corpname", "Nil"), "\"Quoted\"");
    EXPECT_EQ(ini.ReadInteger("Option", "Kyuyo", 0), 12);
    EXPECT_EQ(ini.ReadString("Window", "STATE", "wsMaximized"), "wsNormal");
    EXPECT_EQ(ini.ReadString("Window", "Missing", "wsMaximized"), "wsMaximized");
    EXPECT_EQ(ini.ReadString("Nowhere", "State", "x"), "x");
}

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
    EXPECT_EQ(ini.ReadBytes("S", "Raw", Cp932String()).Bytes(), std::string("\x82\xA0\xFF"));
    ini.WriteInteger("S", "Other", 1);
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\nRaw=\x82\xA0\xFF\r\nOther=1\r\n"));
}

} // namespace
