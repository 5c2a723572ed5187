#include "platform/WholeFile.h"

#include "platform/IoError.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WholeFileTest : public testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("Zephalo8.ini")); }
    // Every name in the folder, so a temporary file left behind shows.
    QStringList Names() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    static mode_t ModeOf(const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        return st.st_mode & 07777;
    }

    QTemporaryDir dir_;
};

TEST_F(WholeFileTest, ReplacesTheFileAndKeepsItsModeANewFileIsPrivate) {
    WriteWholeFile(Path(), "first");
    EXPECT_EQ(ReadFile(Path()), "first");
    EXPECT_EQ(ModeOf(Path()), 0600u);

    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0640), 0);
    WriteWholeFile(Path(), QByteArray(100000, 'x'));
    EXPECT_EQ(ReadFile(Path()), QByteArray(100000, 'x'));
    EXPECT_EQ(ModeOf(Path()), 0640u);
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Zephalo8.ini")});
}

// Every way the disk can fail leaves the old file byte for byte, no temporary file, and a message that
// names the file and the system's reason.
TEST_F(WholeFileTest, AFailureLeavesTheOldFileAndNamesTheFileAndTheReason) {
    const QByteArray old(193, 'o');
    struct Case {
        const char* what;
        std::function<void(FailingDisk&)> fault;
        std::string reason;
    };
    const Case cases[] = {
        {"full before the first byte", [](FailingDisk& d) { d.FullAfter(0); }, strerror(ENOSPC)},
        {"full half way", [](FailingDisk& d) { d.FullAfter(4096); }, strerror(ENOSPC)},
        {"full at the last byte", [](FailingDisk& d) { d.FullAfter(9999); }, strerror(ENOSPC)},
        {"write error", [](FailingDisk& d) { d.WriteFailsAfter(10, EIO); }, strerror(EIO)},
        {"the sync fails", [](FailingDisk& d) { d.SyncFails(EIO); }, strerror(EIO)},
        {"the rename fails", [](FailingDisk& d) { d.RenameFails(EXDEV); }, strerror(EXDEV)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Path(), old);
        FailingDisk disk;
        c.fault(disk);
        try {
            WriteWholeFile(Path(), QByteArray(10000, 'n'));
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_TRUE(e.Message().startsWith(Path())) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QString::fromStdString(c.reason))) << e.Message().toStdString();
        }
        EXPECT_EQ(ReadFile(Path()), old);
        EXPECT_EQ(Names(), QStringList{QStringLiteral("Zephalo8.ini")});
    }
}

TEST_F(WholeFileTest, AProcessKilledWhileWritingLeavesTheOldFile) {
    WriteFile(Path(), "old contents");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FailingDisk disk;
        disk.KilledAfter(5000);
        WriteWholeFile(Path(), QByteArray(10000, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 99) << "the child was not stopped part way";
    EXPECT_EQ(ReadFile(Path()), "old contents");
}

// A save killed part way leaves its temporary file; the next successful write of the same file takes
// such leftovers away, and nothing else: not another file's, not a name that only looks alike, not a
// folder or a link, not the file of a write still under way (which holds its lock).
TEST_F(WholeFileTest, ASuccessfulWriteRemovesTheLeftoversOfKilledWritesBesideItAndNothingElse) {
    WriteFile(Path(), "old contents");
    for (int kill = 0; kill < 2; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FailingDisk disk;
            disk.KilledAfter(5000);
            WriteWholeFile(Path(), QByteArray(10000, 'n'));
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_EQ(Names().size(), 3) << Names().join(' ').toStdString();

    const QStringList kept = {QStringLiteral(".Zephalo8.ini.abcde"),  QStringLiteral(".Zephalo8.ini.abcdefg"),
                              QStringLiteral("Zephalo8.ini.abcdef"),  QStringLiteral(".Zephalo8.ini.ab-def"),
                              QStringLiteral(".Zephalo8.ini.busy12"), QStringLiteral(".Zephalo8.ini.link12"),
                              QStringLiteral(".Zephalo8.ini.dir123")};
    for (const QString& name : kept.mid(0, 5)) {
        WriteFile(dir_.filePath(name), "not a leftover");
    }
    ASSERT_TRUE(QFile::link(dir_.filePath(kept[0]), dir_.filePath(kept[5])));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(kept[6]));
    WriteFile(dir_.filePath(QStringLiteral(".Zephalo7.ini.Ab3dE9")), "another file's leftover");
    // A write of the same file under way (in another copy of the program) holds its temporary file
    // locked; a lock of another open file conflicts as another process's would.
    const int busy = ::open(QFile::encodeName(dir_.filePath(kept[4])).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    WriteWholeFile(Path(), "new contents");
    ::close(busy);

    EXPECT_EQ(ReadFile(Path()), "new contents");
    QStringList expected = kept;
    expected << QStringLiteral(".Zephalo7.ini.Ab3dE9") << QStringLiteral("Zephalo8.ini");
    expected.removeOne(kept[6]); // Names() lists files only
    expected.sort();
    EXPECT_EQ(Names(), expected);
    EXPECT_TRUE(QFileInfo(dir_.filePath(kept[6])).isDir());
}

TEST_F(WholeFileTest, AFileWithoutItsWriteBitIsRefusedEvenForRoot) {
    WriteFile(Path(), "read only");
    ASSERT_EQ(::chmod(QFile::encodeName(Path()).constData(), 0400), 0);
    EXPECT_THROW(WriteWholeFile(Path(), "new"), IoError);
    EXPECT_EQ(ReadFile(Path()), "read only");
}

TEST_F(WholeFileTest, ALinkIsFollowedAndStaysALink) {
    const QString target = dir_.filePath(QStringLiteral("real.ini"));
    WriteFile(target, "old");
    ASSERT_TRUE(QFile::link(target, Path()));
    WriteWholeFile(Path(), "new");
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
}

TEST_F(WholeFileTest, CreatingNeverReplacesAnExistingFile) {
    EXPECT_TRUE(CreateWholeFile(Path(), "created"));
    EXPECT_EQ(ModeOf(Path()), 0600u);
    EXPECT_FALSE(CreateWholeFile(Path(), "again"));
    EXPECT_EQ(ReadFile(Path()), "created");
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Zephalo8.ini")});

    FailingDisk disk;
    disk.FullAfter(3);
    const QString other = dir_.filePath(QStringLiteral("other.dat"));
    EXPECT_THROW(CreateWholeFile(other, "whole"), IoError);
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(WholeFileTest, AMissingFolderIsReported) {
    EXPECT_THROW(WriteWholeFile(dir_.filePath(QStringLiteral("no/such/file")), "x"), IoError);
}

// A batch puts its files in place only at its commit, in the order they were added, and stops at the
// first that fails: those before it are in place, it and those after it keep their old contents, and no
// temporary file is left whatever failed.
TEST_F(WholeFileTest, ABatchPutsItsFilesInPlaceTogetherUpToTheFirstFailure) {
    const QStringList names = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")};
    const QByteArray fresh(3000, 'n');
    struct Case {
        const char* what;
        std::function<void(FailingDisk&)> fault;
        int placed;            // files with the new contents
        std::string reason;    // empty: no failure
        bool failsWhileAdding; // the failure comes from Add, not from Commit
    };
    const Case cases[] = {
        {"no fault", [](FailingDisk&) {}, 3, "", false},
        {"the disk fills in the third file", [](FailingDisk& d) { d.FullAfter(2 * 3000 + 100); }, 2,
         strerror(ENOSPC), true},
        {"the sync fails: nothing is known to be on the disk", [](FailingDisk& d) { d.SyncFails(EIO); }, 0,
         strerror(EIO), false},
        {"the rename fails", [](FailingDisk& d) { d.RenameFails(EXDEV); }, 0, strerror(EXDEV), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : names) {
            WriteFile(dir_.filePath(name), "old");
        }
        WholeFileBatch batch;
        {
            FailingDisk disk;
            c.fault(disk);
            try {
                for (const QString& name : names) {
                    batch.Add(dir_.filePath(name), fresh);
                    EXPECT_EQ(ReadFile(dir_.filePath(name)), "old") << "in place before the commit";
                }
                EXPECT_FALSE(c.failsWhileAdding);
                batch.Commit();
                EXPECT_TRUE(c.reason.empty()) << "no error";
            } catch (const FileWriteError& e) {
                EXPECT_EQ(e.FileName(), dir_.filePath(names[c.placed]));
                EXPECT_EQ(e.Reason(), QString::fromStdString(c.reason));
                if (c.failsWhileAdding) {
                    batch.Commit(); // what was added before goes in place
                }
            }
        }
        EXPECT_EQ(batch.Placed(), c.placed);
        for (int i = 0; i < names.size(); ++i) {
            EXPECT_EQ(ReadFile(dir_.filePath(names[i])), i < c.placed ? fresh : QByteArray("old")) << i;
        }
        EXPECT_EQ(Names(), names);
    }
}

TEST_F(WholeFileTest, ABatchNeverCommittedReplacesNothing) {
    WriteFile(Path(), "old");
    {
        WholeFileBatch batch;
        batch.Add(Path(), "new");
        batch.Add(dir_.filePath(QStringLiteral("other.dat")), "new");
    }
    EXPECT_EQ(ReadFile(Path()), "old");
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Zephalo8.ini")});
}

} // namespace
