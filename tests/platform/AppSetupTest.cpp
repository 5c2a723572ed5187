#include "platform/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Starts without the font substitutes the test main installs, so that the set-up itself must bring them,
// and leaves the other tests of this program the test main's set-up: the substitutes, Qt's own texts.
struct AppSetupTest : testing::Test {
    QString savedName = QCoreApplication::applicationName();
    void SetUp() override {
        for (const FontSubstitute& font : kFontSubstitutes) {
            QFont::removeSubstitutions(QString::fromUtf8(font.WindowsName));
        }
    }
    void TearDown() override {
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        InstallFontSubstitutes();
        QCoreApplication::setApplicationName(savedName);
    }
};

} // namespace

TEST_F(AppSetupTest, WindowsFontNamesDrawWithIpaFonts) {
    SetUpApplication(*qApp, QStringLiteral("Zephalo8"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zephalo8"));
    const std::pair<const char*, const char*> cases[] = {
        {"ＭＳ 明朝", "IPAMincho"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"@ＭＳ 明朝", "IPAMincho"},
    };
    for (const auto& [windowsName, installed] : cases) {
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(windowsName))).family(), QString::fromUtf8(installed))
            << windowsName;
    }
}

TEST_F(AppSetupTest, StandardButtonsReadInJapanese) {
    ASSERT_TRUE(InstallQtTranslations(*qApp));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}
