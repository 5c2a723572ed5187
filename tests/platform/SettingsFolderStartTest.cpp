/*
 * Checks PrepareSettingsFolder. It sets the program folder and settings file paths, creates the
 * settings folders in a temporary home with owner-only modes, removes leftovers of interrupted
 * saves, and probes that it can write there. When the probe fails it shows error boxes and returns
 * false. Each test arranges the folders through TempHome, queues one OK per expected box, and
 * compares the texts MessageHook recorded. The number in brackets in the refusal box is the system
 * error code of the failed step.
 */
#include "platform/SettingsFolderStart.h"

#include "platform/SettingsFolder.h"

#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Masking st_mode keeps only the permission and special bits, so results compare directly with
// octal modes such as 0700.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

// The permissions are set after the contents are written, so even a read-only file gets its bytes.
void WriteFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions));
}

const QString kCannotWrite = QStringLiteral("設定ファイルに書き込み出来ません。");

} // namespace

// Both folders are created with mode 0700, the probe file is removed again, and no settings file
// is written.
TEST(SettingsFolder, FirstStartCreatesPrivateFolders) {
    TempHome home;
    QString programFolder;
    QString iniPath;
    EXPECT_TRUE(PrepareSettingsFolder(programFolder, iniPath));
    EXPECT_EQ(programFolder, QCoreApplication::applicationDirPath() + "/");
    EXPECT_EQ(iniPath, home.Path() + "/Quorvan/Zephalo8/Zephalo8.ini");
    EXPECT_EQ(ModeOf(home.File("Quorvan")), 0700u);
    EXPECT_EQ(ModeOf(home.File("Quorvan/Zephalo8")), 0700u);
    EXPECT_FALSE(QFile::exists(home.File("Quorvan/Zephalo8/Write.chk")));
    EXPECT_FALSE(QFile::exists(iniPath)); // the settings file is left to whoever first writes it
    EXPECT_TRUE(MessageHook::Shown().empty());
}

// Folders that already exist keep their mode, so 0750 stays 0750, and the settings file is left
// byte for byte.
TEST(SettingsFolder, ExistingFoldersAndWritableSettingsAreKept) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.File("Quorvan/Zephalo8")));
    ASSERT_TRUE(QFile::setPermissions(home.File("Quorvan"), QFile::ReadOwner | QFile::WriteOwner |
                                                                QFile::ExeOwner | QFile::ReadGroup |
                                                                QFile::ExeGroup));
    WriteFile(home.File("Quorvan/Zephalo8/Zephalo8.ini"), "[Option]\r\nCorpName=x\r\n",
              QFile::ReadOwner | QFile::WriteOwner);
    // A probe left by an interrupted start is no obstacle, and goes.
    WriteFile(home.File("Quorvan/Zephalo8/Write.chk"), "old", QFile::ReadOwner | QFile::WriteOwner);

    QString programFolder;
    QString iniPath;
    EXPECT_TRUE(PrepareSettingsFolder(programFolder, iniPath));
    EXPECT_FALSE(QFile::exists(home.File("Quorvan/Zephalo8/Write.chk")));
    EXPECT_EQ(ModeOf(home.File("Quorvan")), 0750u);
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("[Option]\r\nCorpName=x\r\n"));
}

// Saves killed part way leave temporary files beside the settings file and the year files; the next
// start takes them away, and only them.
TEST(SettingsFolder, TheStartRemovesTheLeftoversOfKilledSaves) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.File("Quorvan/Zephalo8/Data")));
    // Leftovers are dot-names made of a file name plus a suffix, in the settings folder or its
    // Data folder. A plain hidden file, and the same kind of name one folder higher, are kept.
    const QStringList leftovers = {QStringLiteral("Quorvan/Zephalo8/.Zephalo8.ini.x1Y2z3"),
                                   QStringLiteral("Quorvan/Zephalo8/Data/.令和8年給与･賞与.dat.AbC123"),
                                   QStringLiteral("Quorvan/Zephalo8/Data/.源泉徴収(令和8年).dat.q9W8e7")};
    const QStringList kept = {QStringLiteral("Quorvan/Zephalo8/Data/令和8年給与･賞与.dat"),
                              QStringLiteral("Quorvan/Zephalo8/Data/.hidden"),
                              QStringLiteral("Quorvan/.Zephalo8.ini.x1Y2z3")};
    for (const QString& name : leftovers + kept) {
        WriteFile(home.File(name), "x", QFile::ReadOwner | QFile::WriteOwner);
    }
    QString programFolder;
    QString iniPath;
    EXPECT_TRUE(PrepareSettingsFolder(programFolder, iniPath));
    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFile::exists(home.File(name))) << name.toStdString();
    }
    for (const QString& name : kept) {
        EXPECT_TRUE(QFile::exists(home.File(name))) << name.toStdString();
    }
}

// A read-only settings file brings two error boxes, the cannot-write text and then the refusal
// with code 0, each with only an OK button. Both answers are queued beforehand.
TEST(SettingsFolder, ReadOnlySettingsFileRefusesTheStart) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.File("Quorvan/Zephalo8")));
    WriteFile(home.File("Quorvan/Zephalo8/Zephalo8.ini"), "[Option]\r\n",
              QFile::ReadOwner | QFile::ReadGroup);
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);

    QString programFolder;
    QString iniPath;
    EXPECT_FALSE(PrepareSettingsFolder(programFolder, iniPath));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList({kCannotWrite, QStringLiteral("プログラム起動不可[0]")}));
    for (const ShownMessage& message : MessageHook::Shown()) {
        EXPECT_EQ(message.kind, MsgKind::Error);
        EXPECT_EQ(message.buttons, mbOK);
    }
    // The paths are set even when the start is refused.
    EXPECT_EQ(iniPath, home.File("Quorvan/Zephalo8/Zephalo8.ini"));
    EXPECT_FALSE(programFolder.isEmpty());
}

// The damaged file's path and reason follow the first box's text after a blank line, and the
// file's bytes are not touched.
TEST(SettingsFolder, ASettingsFileInAnotherEncodingRefusesTheStartAndStaysAsItIs) {
    TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.File("Quorvan/Zephalo8")));
    const QByteArray utf16("\xFF\xFE[\0O\0]\0", 8);
    WriteFile(home.File("Quorvan/Zephalo8/Zephalo8.ini"), utf16, QFile::ReadOwner | QFile::WriteOwner);
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);

    QString programFolder;
    QString iniPath;
    EXPECT_FALSE(PrepareSettingsFolder(programFolder, iniPath));
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList({kCannotWrite + "\n\n" + iniPath + "\n" + IniFile::kDamagedReason,
                           QStringLiteral("プログラム起動不可[0]")}));
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), utf16);
}

// Situations no process can write in, root included.
TEST(SettingsFolder, FailedProbeShowsTheSystemCode) {
    struct Case {
        const char* what;
        std::function<void(const TempHome&)> arrange;
        QStringList expected;
    };
    // A dangling link in place of the maker's folder gives the cannot-write box and code 2. A file
    // where a folder belongs gives ENOTDIR, and a folder at the probe's path gives EISDIR; these
    // three show only the refusal box.
    const std::vector<Case> cases = {
        {"the maker's folder name points nowhere",
         [](const TempHome& home) {
             ASSERT_TRUE(QFile::link(home.File("missing/Quorvan"), home.File("Quorvan")));
         },
         {kCannotWrite, QStringLiteral("プログラム起動不可[2]")}},
        {"a file stands where the settings folder belongs",
         [](const TempHome& home) {
             ASSERT_TRUE(QDir().mkpath(home.File("Quorvan")));
             WriteFile(home.File("Quorvan/Zephalo8"), "x", QFile::ReadOwner | QFile::WriteOwner);
         },
         {QStringLiteral("プログラム起動不可[%1]").arg(ENOTDIR)}},
        {"a file stands where the maker's folder belongs",
         [](const TempHome& home) {
             WriteFile(home.File("Quorvan"), "x", QFile::ReadOwner | QFile::WriteOwner);
         },
         {QStringLiteral("プログラム起動不可[%1]").arg(ENOTDIR)}},
        {"a folder stands where the probe belongs",
         [](const TempHome& home) { ASSERT_TRUE(QDir().mkpath(home.File("Quorvan/Zephalo8/Write.chk"))); },
         {QStringLiteral("プログラム起動不可[%1]").arg(EISDIR)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own home, and the shown boxes are cleared so only this case's boxes
        // are compared.
        TempHome home;
        c.arrange(home);
        MessageHook::ClearShown();
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            MessageHook::QueueAnswer(mrOk);
        }
        QString programFolder;
        QString iniPath;
        EXPECT_FALSE(PrepareSettingsFolder(programFolder, iniPath));
        EXPECT_EQ(MessageHook::ShownTexts(), c.expected);
        // No queued answer is left over, so exactly as many boxes appeared as were expected.
        EXPECT_EQ(MessageHook::PendingAnswers(), 0);
    }
}
