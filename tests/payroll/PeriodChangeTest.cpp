/*
 * Tests CheckPeriodChanged, which compares the open period's images in memory with the block saved
 * for that period in the year file. The fixture creates a year file for era 令和 year 8 with period
 * 4 open. It counts the collect callback the check runs before comparing, and teardown requires
 * one collect per Check and every queued answer used. The result is the answer to the save
 * question, asked only when ask is set and the images differ, and mrNo otherwise; the changed flag
 * reports the difference.
 */
#include "payroll/workbook/PeriodChange.h"

#include "platform/Messages.h"
#include "support/PeriodImages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace payroll {

namespace {

class ChangeCheckTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = YearFileName(dir_.path() + QStringLiteral("/"), QStringLiteral("令和"), 8);
        CreateYearFile(path_);
        session_.YearFileName = path_;
        session_.EraName = QStringLiteral("令和");
        session_.EraYear = 8;
        session_.Period = 4;
    }

    // Counts the expected collect before the call so that teardown can match it against collects_.
    int Check(TPeriodImages& images, bool ask, bool& changed) {
        ++expectedCollects_;
        return CheckPeriodChanged(session_, images, ask, changed, [this] { ++collects_; });
    }
    void TearDown() override {
        EXPECT_EQ(collects_, expectedCollects_) << "the workbook is collected before every comparison";
        // Each queued answer must be used up, so an expected question that never came fails here.
        EXPECT_EQ(MessageHook::PendingAnswers(), 0);
    }

    QTemporaryDir dir_;
    QString path_;
    TSessionInfo session_;
    int collects_ = 0;
    int expectedCollects_ = 0;
};

TEST_F(ChangeCheckTest, NeverSavedPeriodComparesAgainstZeros) {
    TPeriodImages images{};
    bool changed = true;
    // A period with no saved data compares against zeros, so all-zero images count as unchanged
    // and no question is shown.
    EXPECT_EQ(Check(images, true, changed), mrNo);
    EXPECT_FALSE(changed);

    // Even a padding byte takes part in the comparison.
    images.SikyuTable[80].Padding[1] = 1;
    // With ask false, a change returns mrNo without a question.
    EXPECT_EQ(Check(images, false, changed), mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, SeesWhatTheCollectStepPutIntoTheImages) {
    auto images = FilledImages();
    SavePeriod(path_, 4, *images);
    bool changed = true;
    // The callback runs before the comparison, so the change it makes is what the check sees.
    EXPECT_EQ(
        CheckPeriodChanged(session_, *images, false, changed, [&] { images->KoujoTable[80].Amount[0] = 99; }),
        mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, AsksTheSaveQuestionAndReturnsItsAnswer) {
    auto images = FilledImages();
    SavePeriod(path_, 4, *images);
    // Changing a value after saving makes the check ask.
    images->KintaiTable[7].Value[0] = 0.5;
    for (int answer : {mrYes, mrNo, mrCancel}) {
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(answer);
        bool changed = false;
        EXPECT_EQ(Check(*images, true, changed), answer);
        EXPECT_TRUE(changed);
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        const ShownMessage& shown = MessageHook::Shown().front();
        EXPECT_EQ(shown.kind, MsgKind::Warning);
        EXPECT_EQ(shown.text, QStringLiteral("データが変更されています。保存しますか？"));
        EXPECT_EQ(shown.buttons, mbYesNoCancel);
    }
}

TEST_F(ChangeCheckTest, StringsAreComparedAndSavedInCanonicalForm) {
    auto images = FilledImages();
    images->PeriodHeader.CompanyName.Assign(Sjis(QStringLiteral("ABCDEFGHIJ")));
    PutShortString(MemberBytes(*images, 1), 10, "KLMNOPQRST");
    SavePeriod(path_, 4, *images);

    // Shortened in memory by an editor that only rewrote the length: the text differs from the file.
    images->PeriodHeader.CompanyName.Length = 4;
    MemberBytes(*images, 1)[0] = 4;
    MemberBytes(*images, 1)[21] = 2; // the department, from 総務部 to 総
    bool changed = false;
    // In memory the name now reads "ABCD", while the file holds all ten letters, so the texts
    // differ.
    EXPECT_EQ(Check(*images, false, changed), mrNo);
    EXPECT_TRUE(changed);

    SavePeriod(path_, 4, *images);
    // Period 4 is stored at period offset index 3.
    const QByteArray block = ReadAll(path_).mid(YearFilePeriodOffset(3), kPeriodBlockSize);
    // The header name field is 45 bytes: the length byte, four letters, then zeros where the old
    // text was.
    EXPECT_EQ(block.mid(0, 45), QByteArray("\x04"
                                           "ABCD") +
                                    QByteArray(40, '\0'));
    // Member 1 starts at byte 1384 of the block; its first 21 bytes hold the name and the next 21
    // the department, each a length byte plus 20.
    const QByteArray member = block.mid(1384, 42);
    EXPECT_EQ(member.mid(0, 21), QByteArray("\x04"
                                            "KLMN") +
                                     QByteArray(16, '\0'));
    EXPECT_EQ(member.mid(21, 21), QByteArray("\x02"
                                             "\x91\x8d") +
                                      QByteArray(18, '\0'));
    // The saved images now match the file, so no question comes and no answer is needed.
    EXPECT_EQ(Check(*images, true, changed), mrNo);
    EXPECT_FALSE(changed);
}

TEST_F(ChangeCheckTest, BytesLeftBehindAStringByAnotherWriterAreNoChange) {
    const qint64 block = YearFilePeriodOffset(3);
    // Another writer leaves text past each length: ten letters after length 4, and stray bytes in
    // members 10 and 80, which are 500 bytes apart from 1384.
    WriteAt(path_, block,
            QByteArray("\x04"
                       "ABCDEFGHIJ"));
    WriteAt(path_, block + 1384 + 9 * 500,
            QByteArray("\x02"
                       "XYZ"));
    WriteAt(path_, block + 1384 + 9 * 500 + 21,
            QByteArray("\x01"
                       "QRS"));
    WriteAt(path_, block + 1384 + 79 * 500 + 21,
            QByteArray("\x00"
                       "left over",
                       10));

    TPeriodImages images{};
    LoadPeriod(path_, 4, images);
    bool changed = true;
    // Bytes past a string's length are ignored, so the loaded images match the file.
    EXPECT_EQ(Check(images, true, changed), mrNo);
    EXPECT_FALSE(changed);

    // A real change in the part of a string the length covers still counts.
    images.PeriodHeader.CompanyName.Data[3] = 'x';
    EXPECT_EQ(Check(images, false, changed), mrNo);
    EXPECT_TRUE(changed);
}

TEST_F(ChangeCheckTest, AnUnreadableFileIsReportedAndNeverBlocksClosing) {
    // This file was never created, so reading it fails.
    session_.YearFileName = dir_.path() + QStringLiteral("/令和7年給与･賞与.dat");
    struct Case {
        bool ask;
        bool changed;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.ask ? "asking" : "not asking");
        MessageHook::ClearShown();
        MessageHook::QueueAnswer(mrOk);
        auto images = FilledImages();
        // Starts at the opposite value to prove that the check writes the flag.
        bool changed = !c.changed;
        EXPECT_EQ(Check(*images, c.ask, changed), mrNo);
        // After a failed read, changed ends as the opposite of ask (false when asking, true when
        // not), and the result is mrNo either way.
        EXPECT_EQ(changed, c.changed);
        ASSERT_EQ(MessageHook::Shown().size(), 1u);
        EXPECT_EQ(MessageHook::Shown().front().kind, MsgKind::Error);
        EXPECT_EQ(MessageHook::Shown().front().text,
                  QStringLiteral("給与データファイルを開けません。\n") + session_.YearFileName);
    }
}

} // namespace

} // namespace payroll
