/*
 * Tests the version dialog and the helpers behind it: the short version label built from a dotted
 * version, the support mailto link built from the settings, and the list of table files with their
 * modification dates. The dialog reads the support address from the settings file and dates each
 * existing file it is given. A look can replace the title, split it over two painted lines and
 * turn the file list off.
 */
#include "common/Version.h"
#include "common/VersionLogic.h"

#include "platform/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

class VersionTest : public testing::Test {
protected:
    // Writes one byte and sets the modification time to the given day at 10:00, since the dialog
    // dates files by that time; EXPECT lets the test go on after a failure here.
    QString MakeFile(const QString& name, const QDate& date) {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        EXPECT_TRUE(file.setFileTime(QDateTime(date, QTime(10, 0)), QFileDevice::FileModificationTime));
        return path;
    }
    QString IniPath() const { return dir_.filePath(QStringLiteral("Zephalo8.ini")); }

    QTemporaryDir dir_;
};

TEST(VersionLogicTest, VersionLabelTakesMajorAndTheFirstDigitsOfTheNextTwo) {
    const std::pair<QString, QString> cases[] = {
        {"1.0.4.0", "1.04"}, {"2.1.3.0", "2.13"}, {"8.0.0", "8.00"}, {"8.0", ""}, {"", ""},
    };
    for (const auto& [version, label] : cases) {
        EXPECT_EQ(VersionLabelText(version), label) << version.toStdString();
    }
}

TEST(VersionLogicTest, MailLinkIsOnlyAPlainMailtoAddress) {
    // The address becomes the mailto path, and the subject is the title, " Ver.", the label and a
    // fixed ending.
    const QUrl url = SupportMailUrl(QStringLiteral("support@example.jp"), QStringLiteral("Zephalo8"),
                                    QStringLiteral("1.04"));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("support@example.jp"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Zephalo8 Ver.1.04について"));
    // An address that is empty, has no @, or carries query characters, a space, a comma or another
    // scheme gives an empty URL instead of a link.
    for (const char* address : {"", "support", "a@b.jp?cc=x@y.jp", "a@b.jp&bcc=x@y.jp", "a b@c.jp",
                                "http://example.jp", "a@b.jp,c@d.jp"}) {
        EXPECT_TRUE(
            SupportMailUrl(QString::fromUtf8(address), QStringLiteral("Zephalo8"), QStringLiteral("1.04"))
                .isEmpty())
            << address;
    }
}

TEST_F(VersionTest, ShowsTheBuildVersionAndThePackedDatesOfExistingTableFiles) {
    const QStringList files{
        MakeFile(QStringLiteral("税額表(給与).dat"), QDate(2026, 1, 5)),
        MakeFile(QStringLiteral("税額表(賞与).dat"), QDate(2020, 4, 1)),
        dir_.filePath(QStringLiteral("健康保険料額表.dat")), // missing
        MakeFile(QStringLiteral("健康保険料率.dat"), QDate(2025, 3, 31)),
    };
    IniFile ini(IniPath());
    ini.WriteString(QStringLiteral("Option"), QStringLiteral("SupportMail"),
                    QStringLiteral("support@example.jp"));

    TfmVersion dialog(IniPath(), files);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dialog.lbVerNo->text(), VersionLabelText(QStringLiteral(ZEPHALO_VERSION)));
    EXPECT_FALSE(dialog.lbVerNo->text().isEmpty());
    // File names padded to 20 bytes of code page 932.
    EXPECT_EQ(dialog.lbFilVer[0]->text(), QStringLiteral("税額表(給与).dat      2026/01/05"));
    EXPECT_EQ(dialog.lbFilVer[1]->text(), QStringLiteral("税額表(賞与).dat      2020/04/01"));
    EXPECT_EQ(dialog.lbFilVer[2]->text(), QStringLiteral("健康保険料率.dat      2025/03/31"));
    EXPECT_EQ(dialog.lbFilVer[3]->text(), QString());
    EXPECT_EQ(dialog.lbE_mail->text(), QStringLiteral("E-mail：support@example.jp"));
    EXPECT_EQ(QUrlQuery(dialog.MailUrl()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Zephalo8 Ver.%1について").arg(dialog.lbVerNo->text()));
}

TEST_F(VersionTest, NoMailSettingShowsNoLink) {
    TfmVersion dialog(IniPath(), {});
    dialog.show();
    // With no settings file there is no address, so the e-mail label is hidden and no link is
    // built.
    EXPECT_FALSE(dialog.lbE_mail->isVisible());
    EXPECT_TRUE(dialog.MailUrl().isEmpty());
    for (QLabel* label : dialog.lbFilVer) {
        EXPECT_EQ(label->text(), QString());
    }
}

TEST_F(VersionTest, ALookOfTwoTitleLinesListsNoTableFilesAndNamesItsOwnTitle) {
    IniFile ini(IniPath());
    ini.WriteString(QStringLiteral("Option"), QStringLiteral("SupportMail"),
                    QStringLiteral("support@example.jp"));
    const VersionLook look{.Title = QStringLiteral("ZephaloG8"),
                           .TitleLines = {QStringLiteral("Zephalo8"), QStringLiteral("Tarnwick")},
                           .TitlePointSize = 15,
                           .ShadowOffset = {2, 1},
                           .ListsTableFiles = false};
    TfmVersion dialog(IniPath(), {MakeFile(QStringLiteral("税額表(給与).dat"), QDate(2026, 1, 5))}, nullptr,
                      look);
    dialog.show();
    ASSERT_NE(dialog.PaintBox2, nullptr);
    // Two title lines add a second paint box below the first.
    EXPECT_GT(dialog.PaintBox2->y(), dialog.PaintBox1->y());
    for (QLabel* label : dialog.lbFilVer) {
        EXPECT_FALSE(label->isVisible());
        EXPECT_EQ(label->text(), QString());
    }
    // The look's Title, not the default one, names the program in the subject.
    EXPECT_EQ(QUrlQuery(dialog.MailUrl()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("ZephaloG8 Ver.%1について").arg(dialog.lbVerNo->text()));

    // The default look has a single title line and so no second paint box.
    EXPECT_EQ(TfmVersion(IniPath(), {}).PaintBox2, nullptr);
}

} // namespace
