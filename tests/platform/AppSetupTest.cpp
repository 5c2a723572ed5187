#include "platform/AppSetup.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Undoes the set-up, so that the other tests of this program see Qt's defaults.
struct AppSetupTest : testing::Test {
    QString savedName = QCoreApplication::applicationName();
    void TearDown() override {
        qDeleteAll(qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        for (const FontSubstitute& font : kFontSubstitutes) {
            QFont::removeSubstitutions(QString::fromUtf8(font.WindowsName));
        }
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
