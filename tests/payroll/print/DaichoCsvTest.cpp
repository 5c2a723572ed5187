/*
 * Checks the CSV exports of the per-employee ledger and the monthly list byte for byte, as Shift
 * JIS text with CR LF line ends, along with field quoting, file naming and the export dialogs.
 * DaichoCsvTest gives each test a settings path, a year file built by YearFileBuilder and an
 * output folder, and SaveSpring stores periods 4 to 6 for one employee. Lines and Parse read the
 * output back. MessageHook supplies the file name and the answers the dialogs ask for, and records
 * the messages shown.
 */
#include "DaichoFixture.h"

#include "payroll/print/CsvExport.h"
#include "payroll/print/DaichoCsv.h"
#include "payroll/print/PrnItemLogic.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "support/TestFiles.h"
#include "support/YearFileBuilder.h"

#include <QDir>
#include <QFile>

namespace payroll {

namespace {

QByteArray Sj(const QString& text) {
    return QByteArray::fromStdString(Sjis(text).Bytes());
}

QList<QByteArray> Lines(const QByteArray& file) {
    // Each line must end in CR LF, including the last, so a bare LF or a missing final line end
    // fails; the lines come back without either.
    QList<QByteArray> lines = file.split('\n');
    EXPECT_TRUE(lines.last().isEmpty()); // every line ends with CR LF
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r'));
        line.chop(1);
    }
    return lines;
}

// The fields of a line as a CSV reader takes them: quoted fields may hold commas and doubled quotes.
QStringList Parse(const QByteArray& line) {
    // Decoding CP932 first keeps multibyte names whole; a doubled quote inside quotes becomes one
    // quote, and a trailing comma yields an empty last field.
    const QString text = Cp932String(line.constData(), static_cast<std::size_t>(line.size())).ToUnicode();
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted && c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

class DaichoCsvTest : public DaichoFixture {
protected:
    void SetUp() override {
        DaichoFixture::SetUp();
        state.IniPath = dir.filePath(QStringLiteral("Zephalo8.ini"));
        state.SessionInfo.YearFileName = dir.filePath(QStringLiteral("令和8年給与･賞与.dat"));
        year = std::make_unique<YearFileBuilder>(state.SessionInfo.YearFileName);
        out = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
    }
    // April to June saved for the employee in slot, 基本給 300,000, 欠勤控除 -5,000, 出勤日数 20.
    void SaveSpring(int slot) {
        // For each period the member is added and the block filled again before Save(p); index 18
        // carries the net, 300,000 - 5,000 = 295,000.
        for (int p : {4, 5, 6}) {
            year->AddMember(slot, state.MemberTable[slot].Stamp.ToUnicode());
            year->Block().SikyuTable[slot].Amount[0] = 300000;
            year->Block().SikyuTable[slot].Amount[15] = -5000;
            year->Block().SikyuTable[slot].Amount[18] = 295000;
            year->Block().KintaiTable[slot].Value[1] = 20;
            year->Save(p);
        }
    }
    std::unique_ptr<YearFileBuilder> year;
    QString out;
};

TEST_F(DaichoCsvTest, LedgerFileLinesByteForByte) {
    const int slot = Add({.name = QStringLiteral("山田太郎")});
    SaveSpring(slot);
    TInjiState inji = Counted(pkLedger, TGrouping::None, {slot});
    inji.DaichoAddFlags[1] = true;
    inji.DaichoDelFlags[14] = true;
    const QList<QByteArray> lines = Lines(LedgerCsv(state, inji, slot));
    ASSERT_EQ(lines.size(), 1 + 40);

    // The header has no trailing comma (17 fields) while data lines end with one (18 fields, the
    // last empty); totals add the three saved months, 3 × 300,000 = 900,000 and 3 × 295,000 =
    // 885,000.
    EXPECT_EQ(lines[0],
              Sj(",１月給与,２月給与,３月給与,４月給与,５月給与,６月給与,７月給与,８月給与,９月給与,"
                 "10月給与,11月給与,12月給与,夏期賞与,冬期賞与,特別賞与,合計"));
    EXPECT_EQ(Parse(lines[0]).size(), 17);
    // Attendance: empty where nothing was saved and in the bonuses; no total.
    EXPECT_EQ(lines[1], Sj("出勤日数,,,, 20.00, 20.00, 20.00,,,,,,,,,,"));
    EXPECT_EQ(lines[2], Sj("基本給,0,0,0,300000,300000,300000,0,0,0,0,0,0,0,0,0,900000,"));
    EXPECT_EQ(Parse(lines[2]).size(), 18);
    EXPECT_EQ(Parse(lines[2]).last(), QString());
    EXPECT_EQ(lines[14], Sj("欠勤控除,0,0,0,-5000,-5000,-5000,0,0,0,0,0,0,0,0,0,-15000,"));
    EXPECT_EQ(lines[40], Sj("差引支給額,0,0,0,295000,295000,295000,0,0,0,0,0,0,0,0,0,885000,"));
}

// A hand-edited settings file with an addition and no removal: the files have no page to run off, so
// they keep the 41st row.
TEST_F(DaichoCsvTest, AnAdditionBeyondTheRemovalsIsWrittenToBothFiles) {
    // The ledger gets 41 rows starting with 所定労働日数; the list gets 41 columns besides the name, and
    // only its header ends with a comma, hence the one extra field. KintaiTable value 0 of 21
    // prints as " 21.00".
    WriteFile(state.IniPath, "[Option]\r\nDaichoAdd=1\r\n");
    const int slot = Add({.name = QStringLiteral("山田太郎")});
    SaveSpring(slot);
    state.KintaiTable[slot].Value[0] = 21;

    TInjiState ledger = Counted(pkLedger, TGrouping::None, {slot});
    LoadDaichoFlags(IniFile(state.IniPath), ledger);
    const QList<QByteArray> ledgerLines = Lines(LedgerCsv(state, ledger, slot));
    ASSERT_EQ(ledgerLines.size(), 1 + 41);
    EXPECT_TRUE(ledgerLines[1].startsWith(Sj("所定労働日数,"))) << ledgerLines[1].toStdString();
    EXPECT_TRUE(ledgerLines[41].startsWith(Sj("差引支給額,")));

    TInjiState list = Counted(pkMonthlyList);
    LoadDaichoFlags(IniFile(state.IniPath), list);
    const QList<QByteArray> listLines = Lines(MonthlyListCsv(state, list));
    ASSERT_EQ(listLines.size(), 3);
    EXPECT_TRUE(listLines[0].startsWith(Sj("氏名,所定労働日数,基本給,")));
    EXPECT_EQ(Parse(listLines[0]).size(), 1 + 41 + 1);
    EXPECT_TRUE(listLines[1].startsWith(Sj("山田太郎, 21.00,"))) << listLines[1].toStdString();
    EXPECT_EQ(Parse(listLines[1]).size(), 1 + 41);
}

TEST_F(DaichoCsvTest, MonthlyListFileWithGroupTotalsAndAQuotedName) {
    const int a = Add({.name = QStringLiteral("総務一"), .busyo = QStringLiteral("総務")});
    const int b = Add({.name = QStringLiteral("山田,太郎"), .busyo = QStringLiteral("営業")});
    const int c = Add({.name = QStringLiteral("総務二"), .busyo = QStringLiteral("総務")});
    // Status 2 keeps 退職 off the list. Amounts are 1000 × slot, so the 総務 total is 1,000 + 3,000 =
    // 4,000, and the name holding a comma is quoted.
    Add({.name = QStringLiteral("退職"), .status = 2, .busyo = QStringLiteral("総務")});
    for (int slot : {a, b, c}) {
        state.SikyuTable[slot].Amount[0] = 1000 * slot;
        state.SikyuTable[slot].Amount[18] = 1000 * slot;
    }
    state.KoujoTable[b].Amount[17] = 7;
    TInjiState inji = Counted(pkMonthlyList, TGrouping::Department);
    const QList<QByteArray> lines = Lines(MonthlyListCsv(state, inji));
    ASSERT_EQ(lines.size(), 6);

    EXPECT_TRUE(lines[0].startsWith(Sj("氏名,基本給,役職手当,")));
    EXPECT_TRUE(lines[0].endsWith(Sj(",その他３,差引支給額,")));
    const qsizetype headerFields = Parse(lines[0]).size();
    EXPECT_EQ(headerFields, 1 + 40 + 1);

    QStringList firstColumn;
    for (const QByteArray& line : lines.mid(1)) {
        const QStringList fields = Parse(line);
        EXPECT_EQ(fields.size(), headerFields - 1) << line.toStdString();
        firstColumn << fields.front();
    }
    EXPECT_EQ(firstColumn, (QStringList{"総務一", "総務二", "合計[総務]", "山田,太郎", "合計[営業]"}));
    EXPECT_EQ(lines[1],
              Sj("総務一,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1000,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                 "0,0,1000"));
    EXPECT_TRUE(lines[3].startsWith(Sj("合計[総務],4000,")));
    EXPECT_TRUE(lines[3].endsWith(Sj(",4000")));
    EXPECT_TRUE(lines[4].startsWith(Sj("\"山田,太郎\",2000,")));
    EXPECT_TRUE(lines[4].endsWith(Sj(",7,0,0,2007")));
}

TEST_F(DaichoCsvTest, MonthlyAttendanceFieldsAreThePrintedTextsAndTheTotalLeavesThemEmpty) {
    const int slot = Add({.name = QStringLiteral("山田太郎")});
    // 12.5 hours prints as " 12:30", and the total row leaves that field empty.
    state.KintaiTable[slot].Value[8] = 12.5; // 普通残業時間
    TInjiState inji = Counted(pkMonthlyList);
    inji.DaichoAddFlags[8] = true;
    inji.DaichoDelFlags[5] = true;
    const QList<QByteArray> lines = Lines(MonthlyListCsv(state, inji));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(Sj("氏名,普通残業時間,基本給,")));
    EXPECT_TRUE(lines[1].startsWith(Sj("山田太郎, 12:30,0,")));
    EXPECT_TRUE(lines[2].startsWith(Sj("合計,,0,")));
}

TEST_F(DaichoCsvTest, NobodyInServiceGivesTheTitleLineOnly) {
    Add({.name = QStringLiteral("退職"), .status = 2, .busyo = QStringLiteral("総務")});
    // With only a status-2 employee, either grouping writes the title line alone, without a total
    // row.
    for (TGrouping grouping : {TGrouping::None, TGrouping::Department}) {
        const TInjiState inji = Counted(pkMonthlyList, grouping);
        EXPECT_EQ(Lines(MonthlyListCsv(state, inji)).size(), 1);
    }
}

TEST(DaichoCsvNames, FieldsAndFileNames) {
    // Only fields holding a comma, a quote or CR LF are quoted, with inner quotes doubled; "=1+2"
    // stays as it is.
    EXPECT_EQ(CsvField(QStringLiteral("基本給")), QStringLiteral("基本給"));
    EXPECT_EQ(CsvField(QStringLiteral("  1.50")), QStringLiteral("  1.50"));
    EXPECT_EQ(CsvField(QStringLiteral("A,B")), QStringLiteral("\"A,B\""));
    EXPECT_EQ(CsvField(QStringLiteral("say \"hi\"")), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(CsvField(QStringLiteral("a\r\nb")), QStringLiteral("\"a\r\nb\""));
    // Formula-like names are written as they are.
    EXPECT_EQ(CsvField(QStringLiteral("=1+2")), QStringLiteral("=1+2"));

    struct Case {
        const char* what;
        QString chosen;
        QString name;
        QString file;
    };
    // The default name is number, employee name, underscore and chosen name; NONE.CSV in any
    // letter case drops the number and chosen name; slash, backslash and colon become underscores
    // while dots stay.
    for (const Case& c : {Case{"default", "給与台帳.csv", "山田太郎", "/f/01山田太郎_給与台帳.csv"},
                          {"none in any case", "NONE.CSV", "山田太郎", "/f/山田太郎.csv"},
                          {"a path in the name", "給与台帳.csv", "../x/山田", "/f/01.._x_山田_給与台帳.csv"},
                          {"none with a path", "none.csv", "a\\b:c", "/f/a_b_c.csv"}}) {
        EXPECT_EQ(LedgerCsvFileName("/f", c.chosen, "01", c.name), c.file) << c.what;
    }
}

TEST_F(DaichoCsvTest, MonthlyDefaultNames) {
    struct Case {
        int period;
        QString bonus;
        QString name;
    };
    for (const Case& c : {Case{5, "", "令和8年･5月分給与一覧.csv"},
                          {13, "", "令和8年･夏期賞与一覧.csv"},
                          {14, "", "令和8年･冬季賞与一覧.csv"},
                          {15, "決算/賞与", "令和8年･決算_賞与一覧.csv"}}) {
        // Periods 13 and 14 name the summer and winter bonuses; period 15 uses TokuSyoyo with its
        // slash turned into an underscore.
        state.SessionInfo.Period = c.period;
        state.OptionRecord.TokuSyoyo = c.bonus;
        EXPECT_EQ(MonthlyListCsvName(state), c.name);
    }
}

TEST_F(DaichoCsvTest, LedgerExportWritesOneFilePerEmployeeAndAsksBeforeReplacing) {
    const int first = Add({.name = QStringLiteral("山田太郎")});
    const int second = Add({.name = QStringLiteral("鈴木花子")});
    const int third = Add({.name = QStringLiteral("山田太郎")});
    SaveSpring(first);
    const TInjiState inji = Counted(pkLedger, TGrouping::None, {first, second, third});

    // Files are numbered 01 to 03 in selection order, so two employees of one name get separate
    // files; the queued mrOk answers the completion message.
    MessageHook::QueueFileName(out + QStringLiteral("/給与台帳.csv"));
    MessageHook::QueueAnswer(mrOk);
    ExportLedgerCsv(state, inji, nullptr);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("社員別給与台帳をCSVファイルに出力しました。")});
    EXPECT_EQ(QDir(out).entryList(QDir::Files),
              (QStringList{"01山田太郎_給与台帳.csv", "02鈴木花子_給与台帳.csv", "03山田太郎_給与台帳.csv"}));
    EXPECT_TRUE(
        ReadFile(out + QStringLiteral("/01山田太郎_給与台帳.csv")).contains(Sj("基本給,0,0,0,300000,")));

    // After NONE.CSV both 山田太郎 write the same file: the question comes for the second, and No ends
    // the export without a message.
    MessageHook::ClearShown();
    // With NONE.CSV the second 山田太郎 targets the path the first one wrote, so the overwrite
    // question comes up; No ends the export there, after 鈴木花子.csv, and no file named NONE.CSV is
    // made.
    MessageHook::QueueFileName(out + QStringLiteral("/NONE.CSV"));
    MessageHook::QueueAnswer(mrNo);
    ExportLedgerCsv(state, inji, nullptr);
    const QString twin = out + QStringLiteral("/山田太郎.csv");
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("同名のファイルが存在します。上書きしますか？\n\n") + twin});
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/鈴木花子.csv")));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral("/NONE.CSV")));

    // Cancel in the save dialog writes nothing and says nothing.
    MessageHook::ClearShown();
    // An empty name from the save dialog is taken as Cancel.
    MessageHook::QueueFileName(QString());
    ExportLedgerCsv(state, inji, nullptr);
    EXPECT_TRUE(MessageHook::ShownTexts().isEmpty());
}

TEST_F(DaichoCsvTest, AFileThatCannotBeWrittenIsNamedAndStopsTheExport) {
    const int slot = Add({.name = QStringLiteral("山田太郎")});
    // The slot is listed twice, but only one message appears: the first failed write names its
    // path and ends the export.
    const TInjiState inji = Counted(pkLedger, TGrouping::None, {slot, slot});
    const QString missing = dir.filePath(QStringLiteral("nowhere"));
    MessageHook::QueueFileName(missing + QStringLiteral("/給与台帳.csv"));
    MessageHook::QueueAnswer(mrOk);
    ExportLedgerCsv(state, inji, nullptr);
    const QStringList shown = MessageHook::ShownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(missing + QStringLiteral("/01山田太郎_給与台帳.csv\n")))
        << shown[0].toStdString();

    // A year file that cannot be read: its error, and no file at all.
    QFile::resize(state.SessionInfo.YearFileName, 100);
    MessageHook::ClearShown();
    MessageHook::QueueFileName(out + QStringLiteral("/給与台帳.csv"));
    MessageHook::QueueAnswer(mrOk);
    ExportLedgerCsv(state, inji, nullptr);
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(DaichoCsvTest, MonthlyExportReplacesAFileOnlyAfterYes) {
    Add({.name = QStringLiteral("山田太郎")});
    const TInjiState inji = Counted(pkMonthlyList);
    const QString path = out + QStringLiteral("/list.csv");
    WriteFile(path, "old");

    MessageHook::QueueFileName(path);
    // No keeps the old content; Yes and then Ok write the new file and show the completion
    // message, leaving no other file in the folder.
    MessageHook::QueueAnswer(mrNo);
    ExportMonthlyListCsv(state, inji, nullptr);
    EXPECT_EQ(ReadFile(path), QByteArray("old"));

    MessageHook::ClearShown();
    MessageHook::QueueFileName(path);
    MessageHook::QueueAnswer(mrYes);
    MessageHook::QueueAnswer(mrOk);
    ExportMonthlyListCsv(state, inji, nullptr);
    EXPECT_EQ(MessageHook::ShownTexts().last(),
              QStringLiteral("月別給与/賞与一覧をCSVファイルに出力しました。"));
    EXPECT_TRUE(ReadFile(path).startsWith(Sj("氏名,基本給,")));
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"list.csv"}); // no temporary file left
}

} // namespace

} // namespace payroll
