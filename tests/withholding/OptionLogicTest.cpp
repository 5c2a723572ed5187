/*
 * Checks how settings pass between the [Option] section of a settings file, TGensenOptions and the
 * dialog's TGensenOptionForm: LoadGensenOptions fills defaults for missing keys,
 * GensenOptionFormOf and GensenOptionsOfForm convert to and from the dialog's text fields, and
 * StoreGensenOptions writes the section back.
 */
#include "withholding/settings/OptionLogic.h"

#include "platform/IniFile.h"
#include "support/QStringPrinter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace withholding {

namespace {

class OptionLogicTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    IniFile ini{dir.filePath(QStringLiteral("Zephalo8.ini"))};
};

TEST_F(OptionLogicTest, ASettingsFileWithoutTheKeysGivesTheDefaults) {
    // Only FormType, a key of the payroll program, is in the section.
    WriteFile(ini.FileName(), "[Option]\r\nFormType=2\r\n");
    const TGensenOptions o = LoadGensenOptions(ini);
    EXPECT_EQ(o.Syubetu, QStringLiteral("給与･賞与"));
    EXPECT_EQ(o.PrAdjustH, 0);
    EXPECT_EQ(o.PrAdjustV, 0);
    EXPECT_EQ(o.YubinDat, 0);
    EXPECT_TRUE(o.AutoSelect && o.InputOverN && o.PrintLine && o.HasuuCut);
}

TEST_F(OptionLogicTest, TheDialogsFieldsGoToTheFileAndBack) {
    WriteFile(ini.FileName(), "[Option]\r\nYubinDat=2\r\nFormType=2\r\n");
    TGensenOptionForm form = GensenOptionFormOf(LoadGensenOptions(ini));
    EXPECT_TRUE(form.YubinFile) << "a hidden setting the dialog keeps";
    form.PrAdjustH = QStringLiteral("-1.5");
    form.PrAdjustV = QStringLiteral("2");
    form.Syubetu = QStringLiteral("給与･賞与･退職手当"); // 17 bytes
    form.HasuuCut = false;

    StoreGensenOptions(ini, GensenOptionsOfForm(form));

    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("PrAdjustH"), {}),
              QStringLiteral("-15"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("PrAdjustV"), {}),
              QStringLiteral("20"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("HasuuCut"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("FormType"), {}), QStringLiteral("2"))
        << "the payroll program's keys stay";
    const TGensenOptionForm again = GensenOptionFormOf(LoadGensenOptions(ini));
    // Read back, the value is shown with a leading blank.
    EXPECT_EQ(again.PrAdjustH, QStringLiteral(" -1.5"));
    // In Shift-JIS each kanji takes two bytes and ･ one: 給与･賞与･退 is 2+2+1+2+2+1+2 = 12.
    EXPECT_EQ(again.Syubetu, QStringLiteral("給与･賞与･退")) << "cut to 12 bytes";
    EXPECT_TRUE(again.YubinFile);
    EXPECT_FALSE(again.HasuuCut);
}

TEST_F(OptionLogicTest, AnUnknownPostalLookUpBecomesNone) {
    WriteFile(ini.FileName(), "[Option]\r\nYubinDat=7\r\n");
    // YubinDat 7 is no known look-up, so it comes back as 0.
    EXPECT_EQ(GensenOptionsOfForm(GensenOptionFormOf(LoadGensenOptions(ini))).YubinDat, 0);
}

} // namespace

} // namespace withholding
