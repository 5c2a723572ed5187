/*
 * Tests the health insurance rate picker `TfmKenRitu` and the loader `LoadKenRituFile`, using a
 * rate file written in CP932 into a temporary program folder. The loader turns each usable line
 * into an entry of display text with "%" appended and the parsed rate. The dialog lists those
 * entries and enables OK only once a line is chosen. On OK it shows a notice and stores half the
 * chosen rate in `SelRitu`. Double-click also chooses; Escape cancels and leaves `SelRitu` at 0.
 */
#include "payroll/settings/KenRitu.h"

#include "platform/Cp932.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// A program folder with a rate file: bytes 1..10 the prefecture, 11..15 the total rate.
class KenRituTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // Returns the folder with a trailing slash because callers append a file name directly.
    QString Folder() const { return folder_.path() + QLatin1Char('/'); }

    void WriteRates(const QString& text) {
        QFile file(Folder() + QStringLiteral("健康保険料率.dat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Converted to CP932 so the fixed byte columns the reader expects hold for the Japanese
        // names.
        const Cp932String bytes = Sjis(text);
        file.write(bytes.Bytes().data(), static_cast<qint64>(bytes.Size()));
    }

    static QStringList Entries(const TfmKenRitu& picker) {
        QStringList texts;
        for (int i = 0; i < picker.lbRitu->count(); ++i) {
            texts << picker.lbRitu->item(i)->text();
        }
        return texts;
    }

    // List rows are not widgets, so the click goes to the viewport at the centre of the row's
    // rectangle.
    static void ClickEntry(TfmKenRitu& picker, int row) {
        const QRect rect = picker.lbRitu->visualItemRect(picker.lbRitu->item(row));
        QTest::mouseClick(picker.lbRitu->viewport(), Qt::LeftButton, {}, rect.center());
    }

    QTemporaryDir folder_;
};

TEST_F(KenRituTest, ListsEachLineWithPercentAndHandsBackHalfTheChosenRate) {
    WriteRates(QStringLiteral("北海道    10.21\r\n神奈川県  10.19\r\n沖縄県     9.44\r\n"));
    TfmKenRitu picker(Folder());
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));

    EXPECT_EQ(Entries(picker),
              (QStringList{QStringLiteral("北海道    10.21%"), QStringLiteral("神奈川県  10.19%"),
                           QStringLiteral("沖縄県     9.44%")}));
    EXPECT_TRUE(picker.lbRitu->isEnabled());
    EXPECT_FALSE(picker.btOk->isEnabled());

    ClickEntry(picker, 1);
    EXPECT_TRUE(picker.btOk->isEnabled());
    // Answers the notice that OK raises before the dialog closes.
    MessageHook::QueueAnswer(mrOk);
    QTest::mouseClick(picker.btOk, Qt::LeftButton);

    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("選択した健康保険料率の半分の値がセットされます。")});
    EXPECT_EQ(picker.result(), mrOk);
    // Half of the chosen 10.19 is 5.095.
    EXPECT_DOUBLE_EQ(picker.SelRitu, 5.095);
}

TEST_F(KenRituTest, DoubleClickChoosesAndCancelHandsBackNothing) {
    WriteRates(QStringLiteral("北海道    10.21\r\n沖縄県     9.44"));
    {
        TfmKenRitu picker(Folder());
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        // Row 1 is the second line of this two-line file, whose rate is 9.44. Half of that is
        // 4.72.
        const QRect rect = picker.lbRitu->visualItemRect(picker.lbRitu->item(1));
        // One answer is enough: the single click only selects, and the double-click raises the one
        // notice.
        MessageHook::QueueAnswer(mrOk);
        QTest::mouseClick(picker.lbRitu->viewport(), Qt::LeftButton, {}, rect.center());
        // The click before the double-click selects the row so the double-click acts on it.
        QTest::mouseDClick(picker.lbRitu->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(picker.result(), mrOk);
        EXPECT_DOUBLE_EQ(picker.SelRitu, 4.72);
    }
    {
        TfmKenRitu picker(Folder());
        picker.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
        ClickEntry(picker, 0);
        QTest::keyClick(&picker, Qt::Key_Escape);
        EXPECT_EQ(picker.result(), mrCancel);
        // Cancelling leaves the picker's rate at its initial zero.
        EXPECT_EQ(picker.SelRitu, 0);
    }
}

TEST_F(KenRituTest, WithoutTheFileTheListIsEmptyAndDisabled) {
    TfmKenRitu picker(Folder());
    EXPECT_EQ(picker.lbRitu->count(), 0);
    EXPECT_FALSE(picker.lbRitu->isEnabled());
    EXPECT_FALSE(picker.btOk->isEnabled());
}

TEST_F(KenRituTest, LinesWithoutARateAreNotOffered) {
    // The blank line, the line whose rate field is not a number and the line too short to hold a
    // rate are all dropped. Only the two well-formed lines remain, in file order.
    WriteRates(QStringLiteral("北海道    10.21\r\n\r\n東京都    abcde\r\n短い\r\n神奈川県  10.19\r\n"));
    const std::vector<TKenRituEntry> entries = LoadKenRituFile(Folder());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Text, QStringLiteral("北海道    10.21%"));
    EXPECT_EQ(entries[0].Rate, 10.21);
    EXPECT_EQ(entries[1].Text, QStringLiteral("神奈川県  10.19%"));
    EXPECT_EQ(entries[1].Rate, 10.19);
}

} // namespace

} // namespace payroll
