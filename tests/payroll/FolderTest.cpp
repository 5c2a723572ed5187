/*
 * Tests the folder picker dialog TfmFolder against a temporary home tree. The fixture builds a few
 * folders and files and can write a BackupPath into the picker's settings file. Each test then
 * shows the picker and waits for TreeReady before driving the tree, the buttons and the keys.
 * MessageHook answers and inputs are queued before the action that shows a dialog, because that
 * action consumes them while it runs. Paths compared through NodePath and SelectedFolder carry no
 * trailing slash, while CurrentFolder and the status bar add one.
 */
#include "payroll/files/Folder.h"

#include "platform/Messages.h"
#include "support/QStringPrinter.h"
#include "support/TempHome.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace payroll {

namespace {

// Collects the column-0 text of each direct child in tree order, so a whole listing, including
// placeholder rows, can be compared at once.
QStringList ChildTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) {
        texts << node->child(i)->text(0);
    }
    return texts;
}

// Returns the first direct child whose column-0 text matches exactly, or nullptr when none does,
// so callers must check before using it.
QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == text) {
            return node->child(i);
        }
    }
    return nullptr;
}

// A home folder with a few folders, and the picker over it as the backup command shows it.
class FolderTest : public testing::Test {
protected:
    // The loop has a hidden folder and a three-level chain under work. data7 gets a settings file
    // so the marker test has a hit, and work gets a plain file so listings can show that files are
    // left out. ASSERT ends SetUp at the first folder that cannot be made.
    void SetUp() override {
        for (const char* folder : {"work/sub/deep", "Alpha", "beta", ".hidden", "data7"}) {
            ASSERT_TRUE(QDir().mkpath(home_.File(QString::fromLatin1(folder))));
        }
        WriteFile(home_.File(QStringLiteral("data7/Zephalo7.ini")), "[Option]\r\n");
        WriteFile(home_.File(QStringLiteral("work/file.txt")), "not a folder");
    }

    // Replaces the whole settings file with one [Option] section holding only BackupPath, using
    // CRLF line ends and UTF-8 so non-ASCII paths survive.
    void SetBackupPath(const QString& path) {
        WriteFile(ini_, "[Option]\r\nBackupPath=" + path.toUtf8() + "\r\n");
    }

    // Shows the picker and waits until its tree is built.
    std::unique_ptr<TfmFolder> ShowPicker() {
        // The picker reads ini_ when it is shown. EXPECT is used because this function returns a
        // value; a timeout records a failure but still returns the picker.
        auto picker = std::make_unique<TfmFolder>(ini_);
        picker->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return picker->TreeReady(); }));
        return picker;
    }

    // cleanPath drops any trailing slash, so Home() plus "/work" gives a single separator.
    QString Home() const { return QDir::cleanPath(home_.Path()); }

    TempHome home_;
    QTemporaryDir settingsFolder_;
    // Initialised after settingsFolder_ only because it is declared after it, so the member order
    // must stay.
    QString ini_ = settingsFolder_.filePath(QStringLiteral("Zephalo8.ini"));
};

TEST_F(FolderTest, OpensOnTheSavedFolderAndReadsSubFoldersWhenExpanded) {
    SetBackupPath(Home() + QStringLiteral("/work"));
    auto picker = ShowPicker();

    QTreeWidgetItem* work = picker->TreeView->currentItem();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(TfmFolder::NodePath(work), Home() + QStringLiteral("/work"));
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/work/"));
    EXPECT_EQ(picker->StsBar->currentMessage(),
              QStringLiteral("ﾌｫﾙﾀﾞ：") + Home() + QStringLiteral("/work/"));

    // Siblings by name without regard to case, hidden folders too, no files.
    EXPECT_EQ(ChildTexts(work->parent()), QStringList({".hidden", "Alpha", "beta", "data7", "work"}));
    EXPECT_EQ(ChildTexts(work), QStringList{"???"});
    work->setExpanded(true);
    EXPECT_EQ(ChildTexts(work), QStringList{"sub"});
    QTreeWidgetItem* sub = work->child(0);
    EXPECT_EQ(ChildTexts(sub), QStringList{"???"});
    sub->setExpanded(true);
    EXPECT_EQ(ChildTexts(sub), QStringList{"deep"});
    EXPECT_EQ(TfmFolder::NodePath(sub->child(0)), Home() + QStringLiteral("/work/sub/deep"));
    EXPECT_EQ(sub->child(0)->childCount(), 0);

    // The root stays open and cannot be chosen.
    QTreeWidgetItem* root = picker->TreeView->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("ﾏｲ ｺﾝﾋﾟｭｰﾀ"));
    // Collapsing the root is undone at once.
    root->setExpanded(false);
    EXPECT_TRUE(root->isExpanded());
    // Choosing the root leaves both the current item and CurrentFolder on work.
    picker->TreeView->setCurrentItem(root);
    EXPECT_EQ(picker->TreeView->currentItem(), work);
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/work/"));
}

TEST_F(FolderTest, MarksAFolderThatHoldsASettingsFileOfThisSystem) {
    auto picker = ShowPicker();
    // SelectPath reports whether the path was found. The label's visibility follows whether the
    // chosen folder holds Zephalo7.ini.
    ASSERT_TRUE(picker->SelectPath(Home() + QStringLiteral("/data7")));
    EXPECT_FALSE(picker->lbDataExists->isHidden());
    ASSERT_TRUE(picker->SelectPath(Home()));
    EXPECT_TRUE(picker->lbDataExists->isHidden());
}

TEST_F(FolderTest, WithoutASavedFolderOpensOnHomeAndOkReturnsIt) {
    auto picker = ShowPicker();
    // With no BackupPath key the picker opens on home; CurrentFolder ends in a slash,
    // SelectedFolder does not.
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/"));
    picker->bbOk->click();
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->SelectedFolder, Home());
    // Closing clears the tree; the next showing builds it afresh.
    EXPECT_EQ(picker->TreeView->topLevelItemCount(), 0);
}

TEST_F(FolderTest, ASavedFolderThatVanishedOpensOnItsTopLevelEntry) {
    SetBackupPath(Home() + QStringLiteral("/gone/away"));
    // The answer is queued before showing, because the missing-folder message appears while the
    // picker opens; the message quotes the path with a trailing slash.
    MessageHook::QueueAnswer(mrOk);
    auto picker = ShowPicker();
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("指定フォルダ[%1/gone/away/]がありません。").arg(Home())});
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/"));
}

TEST_F(FolderTest, OkOnAFolderThatVanishedKeepsTheWindowOpen) {
    SetBackupPath(Home() + QStringLiteral("/beta"));
    auto picker = ShowPicker();
    // The folder is removed only after the tree is built, so only the OK check sees that it is
    // gone.
    ASSERT_TRUE(QDir().rmdir(Home() + QStringLiteral("/beta")));
    MessageHook::QueueAnswer(mrOk);
    picker->bbOk->click();
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("指定フォルダはありません。")});
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(FolderTest, CreatesAPrivateFolderAndSelectsIt) {
    SetBackupPath(Home() + QStringLiteral("/work"));
    auto picker = ShowPicker();
    // The name is queued before the click; the prompt is recorded as the first shown entry, which
    // is checked below by its caption.
    MessageHook::QueueInput(QStringLiteral("バックアップ"));
    picker->btMkDir->click();

    const QString created = Home() + QStringLiteral("/work/バックアップ");
    ASSERT_TRUE(QFileInfo(created).isDir());
    struct stat st {};
    ::stat(QFile::encodeName(created).constData(), &st);
    // Only the permission bits are compared, so the result must be owner-only 0700 whatever the
    // process umask is.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(picker->TreeReady());
    EXPECT_EQ(picker->CurrentFolder, created + QStringLiteral("/"));
    EXPECT_EQ(MessageHook::Shown().at(0).caption, QStringLiteral("作成するフォルダー名を入力"));

    picker->bbOk->click();
    EXPECT_EQ(picker->SelectedFolder, created);
}

TEST_F(FolderTest, RefusesANameThatIsNotOneFolderName) {
    SetBackupPath(Home() + QStringLiteral("/work"));
    auto picker = ShowPicker();
    const QStringList homeBefore =
        QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Cases: empty, blank, a separator, parent references, and "sub", which already exists
    // elsewhere in the tree. Each must show the failure message and leave CurrentFolder on work.
    for (const char* name : {"", "  ", "a/b", "..", "../escape", "sub"}) {
        SCOPED_TRACE(name);
        MessageHook::ClearShown();
        MessageHook::QueueInput(QString::fromLatin1(name));
        MessageHook::QueueAnswer(mrOk);
        picker->btMkDir->click();
        EXPECT_EQ(MessageHook::ShownTexts().last(), QStringLiteral("フォルダー作成に失敗しました"));
        EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/work/"));
    }
    // An unchanged home listing shows that "../escape" created nothing outside work.
    EXPECT_EQ(QDir(Home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), homeBefore);
    EXPECT_EQ(QDir(Home() + QStringLiteral("/work")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"file.txt", "sub"}));

    // A cancelled prompt does nothing.
    MessageHook::ClearShown();
    // On cancel, the only shown entry is the prompt itself, with no failure message after it.
    MessageHook::QueueInputCancel();
    picker->btMkDir->click();
    EXPECT_EQ(MessageHook::ShownTexts().size(), 1);
}

TEST_F(FolderTest, KeysExpandAndTheMouseChoosesAFolder) {
    SetBackupPath(Home() + QStringLiteral("/work"));
    auto picker = ShowPicker();
    QTreeWidget* tree = picker->TreeView;
    tree->setFocus();
    // Right expands work, and Down then moves to its first child, sub.
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/work/sub/"));
    QTest::keyClick(tree, Qt::Key_Right);
    QTreeWidgetItem* deep = Child(tree->currentItem(), QStringLiteral("deep"));
    ASSERT_NE(deep, nullptr);
    // Clicks the centre of deep's row; its rectangle is valid only because sub was expanded by the
    // key above.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(deep).center());
    EXPECT_EQ(picker->CurrentFolder, Home() + QStringLiteral("/work/sub/deep/"));
    // Return accepts the dialog with the clicked folder.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_EQ(picker->result(), QDialog::Accepted);
    EXPECT_EQ(picker->SelectedFolder, Home() + QStringLiteral("/work/sub/deep"));
}

} // namespace

} // namespace payroll
