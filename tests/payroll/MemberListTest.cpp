/*
 * Drives the real member-list window over the register fixture and checks what a user sees and
 * what reaches disk. Show builds the window once per test, with its editor and grade-table dialog
 * attached, and shows it in the mode given by Tag: 0 edits the register, while 1 and 2 choose
 * employees for printing. Editor dialogs are answered through WhenModal and message boxes through
 * answers queued on MessageHook, and these must be armed before the click that opens them. Results
 * are read from the list lines, the button states, the system log and a save-and-reload of the
 * period.
 */
#include "payroll/register/MemberList.h"

#include "RegisterFixture.h"
#include "WidgetDriver.h"
#include "formats/SystemLog.h"
#include "payroll/register/KenhoHyo.h"
#include "payroll/register/MemberEdit.h"
#include "payroll/register/MemberListLogic.h"
#include "payroll/register/MemberRegister.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "support/ForALook.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <memory>

namespace payroll {

namespace {

class MemberListTest : public RegisterFixture {
protected:
    // The window is destroyed, taking its child editor with it, before the fixture's own teardown
    // runs.
    void TearDown() override {
        list.reset();
        RegisterFixture::TearDown();
    }

    // The list as the main window makes it, shown in a mode and through its first activation.
    TfmMembList& Show(int tag) {
        // Later Show calls in the same test reuse this window, changing only its mode and showing
        // it again.
        if (!list) {
            list = std::make_unique<TfmMembList>(state);
            editor = new TfmMembEdit(state, list.get());
            editor->fmKenhoHyo = new TfmKenhoHyo(state.Tables.GradeTable, editor);
            list->fmMembEdit = editor;
        }
        list->Tag = tag;
        list->show();
        QApplication::setActiveWindow(list.get());
        // The window has to be active before waiting, or the first activation the next line waits
        // for may not happen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(list.get()));
        // The first activation runs once the event loop has turned.
        QTest::qWait(1);
        return *list;
    }

    // The texts of all list rows, top to bottom.
    QStringList Lines() const {
        QStringList lines;
        for (int row = 0; row < list->ListBox->count(); ++row) {
            lines << list->ListBox->item(row)->text();
        }
        return lines;
    }

    QStringList LogTexts() const {
        QStringList texts;
        for (const QString& line : ReadSystemLog(state.DataFolder)) {
            // Dropping the first 18 characters of each log line leaves only the message text to
            // compare.
            texts << line.mid(18);
        }
        return texts;
    }

    void ClickLine(int row) {
        QListWidget* box = list->ListBox;
        // Mouse events go to the viewport at the centre of the row's rectangle, where the list
        // receives item clicks.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(box->item(row)).center());
    }

    // What the next save writes: the period as the file holds it afterwards.
    std::unique_ptr<TPeriodImages> SavedPeriod() {
        // Saves, then reloads into fresh images, so the assertions see the file's contents rather
        // than the state in memory.
        SavePeriod(state.SessionInfo.YearFileName, state.SessionInfo.Period, state);
        auto images = std::make_unique<TPeriodImages>();
        LoadPeriod(state.SessionInfo.YearFileName, state.SessionInfo.Period, *images);
        return images;
    }

    std::unique_ptr<TfmMembList> list;
    TfmMembEdit* editor = nullptr;
};

} // namespace

// On first use the editor opens for a new slot without any click, and a name entered there becomes
// the register's only line.
TEST_F(MemberListTest, FirstUseOpensTheEditorForANewEmployeeAtOnce) {
    state.FirstRun = true;
    MessageHook::QueueAnswer(mrOk); // the editor's first-use information
    int memberNo = 0;
    WhenModal<TfmMembEdit>([&](TfmMembEdit& ed) {
        memberNo = ed.MemberNo;
        ed.edSimei->setText(QStringLiteral("山田太郎"));
        QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    });
    TfmMembList& l = Show(0);
    // The editor opens only after the first activation, so the line count is waited for instead of
    // read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.ListBox->count() == 1; }));
    EXPECT_EQ(memberNo, kNewMemberSlot);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("給与･賞与計算に必要な社員情報を入力して下さい。")});
    EXPECT_EQ(l.windowTitle(), QStringLiteral("社員名簿一覧表"));
    EXPECT_TRUE(l.pnEdit->isVisible());
    EXPECT_FALSE(l.pnSelect->isVisible());
    // The status bar carries the selection prompt, so it stays hidden in edit mode.
    EXPECT_FALSE(l.StsBar->isVisible());
    EXPECT_EQ(NameOfListLine(Lines()[0]), QStringLiteral("山田太郎"));
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("従業員情報の登録")});
    EXPECT_TRUE(l.sbNewEnter->isEnabled());
    EXPECT_TRUE(l.sbModify->isEnabled());
    EXPECT_TRUE(l.sbDelete->isEnabled());
    EXPECT_TRUE(l.sbPrint->isEnabled());

    const auto saved = SavedPeriod();
    EXPECT_EQ(saved->MemberTable[1].Simei.ToUnicode(), QStringLiteral("山田太郎"));
    // The stamp and the first attendance value are checked as the file holds them after the save.
    EXPECT_EQ(saved->MemberTable[1].Stamp.ToUnicode(), QStringLiteral("260414_100000"));
    EXPECT_EQ(saved->KintaiTable[1].Value[1], 21);
}

TEST_F(MemberListTest, EmptyRegisterOffersOnlyANewEmployee) {
    TfmMembList& l = Show(0);
    EXPECT_EQ(l.ListBox->count(), 0);
    EXPECT_TRUE(l.sbNewEnter->isEnabled());
    EXPECT_FALSE(l.sbModify->isEnabled());
    EXPECT_FALSE(l.sbDelete->isEnabled());
    EXPECT_FALSE(l.sbPrint->isEnabled());
    // Cancelling the editor changes nothing and logs nothing.
    WhenModal<TfmMembEdit>([](TfmMembEdit& ed) { QTest::mouseClick(ed.bbCancel, Qt::LeftButton); });
    QTest::mouseClick(l.sbNewEnter, Qt::LeftButton);
    EXPECT_EQ(l.ListBox->count(), 0);
    EXPECT_TRUE(LogTexts().isEmpty());
}

// Fill creates employees named 社員1 to 社員5; the add, change and delete below each leave one log
// entry.
TEST_F(MemberListTest, AddChangeAndDeleteReachTheYearFileOnTheNextSave) {
    Fill(5);
    state.YearHeader.Saved(5) = 1; // May was seeded from April already
    TfmMembList& l = Show(0);
    ASSERT_EQ(l.ListBox->count(), 5);
    EXPECT_EQ(l.ListBox->currentRow(), 0);

    // Add: the warning about the next month, then the editor for a new employee.
    MessageHook::QueueAnswer(mrOk);
    WhenModal<TfmMembEdit>([](TfmMembEdit& ed) {
        ed.edSimei->setText(QStringLiteral("新人"));
        ed.edMyNo->setText(QStringLiteral("123456789012"));
        QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    });
    QTest::mouseClick(l.sbNewEnter, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("現在入力中の月の翌月データが存在します。\n"
                                         "この状態で追加した社員は翌月に引き継がれません。")});
    ASSERT_EQ(l.ListBox->count(), 6);
    // The new employee takes the next free slot, after the existing five.
    EXPECT_EQ(SlotOfListLine(Lines()[5]), 6);

    // Change the third line with Enter.
    l.ListBox->setCurrentRow(2);
    int opened = 0;
    WhenModal<TfmMembEdit>([&](TfmMembEdit& ed) {
        opened = ed.MemberNo;
        ed.edChingin1->setText(QStringLiteral("300000"));
        QTest::mouseClick(ed.bbOk, Qt::LeftButton);
    });
    QTest::keyClick(l.ListBox, Qt::Key_Return);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(state.MemberTable[3].Chingin1, 300000);
    // Editing keeps the same row current.
    EXPECT_EQ(l.ListBox->currentRow(), 2);

    // Delete it.
    MessageHook::ClearShown();
    MessageHook::QueueAnswer(mrYes);
    QTest::mouseClick(l.sbDelete, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(),
              QStringList{QStringLiteral("下記社員の登録情報を削除しますか？\n\n【 社員3 】")});
    ASSERT_EQ(l.ListBox->count(), 5);
    EXPECT_EQ(NameOfListLine(Lines()[2]), QStringLiteral("社員4"));
    // The following employees move down a slot, so 社員4 now shows slot 3.
    EXPECT_EQ(SlotOfListLine(Lines()[2]), 3);
    EXPECT_EQ(l.focusWidget(), l.ListBox);

    EXPECT_EQ(LogTexts(), (QStringList{QStringLiteral("従業員情報の登録"), QStringLiteral("従業員情報の更新"),
                                       QStringLiteral("従業員情報の削除")}));
    // The individual number never reaches the log.
    QFile log(SystemLogPath(state.DataFolder));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.readAll().contains("123456789012"));

    const auto saved = SavedPeriod();
    EXPECT_EQ(saved->MemberTable[3].Simei.ToUnicode(), QStringLiteral("社員4"));
    EXPECT_EQ(saved->KintaiTable[3].Value[1], 4); // the attendance moved with its employee
    // After the deletion, the new employee has moved from slot 6 to slot 5, and slot 6 is empty.
    EXPECT_EQ(saved->MemberTable[5].Simei.ToUnicode(), QStringLiteral("新人"));
    EXPECT_EQ(saved->MemberTable[5].MyNo, 123456789012);
    EXPECT_FALSE(IsSlotUsed(saved->MemberTable[6]));
}

// With no current line, Modify and Delete each show one message, so two answers are queued.
TEST_F(MemberListTest, CommandsWithoutACurrentLineAreRefused) {
    Fill(2);
    TfmMembList& l = Show(0);
    l.ListBox->setCurrentItem(nullptr);
    MessageHook::QueueAnswer(mrOk);
    MessageHook::QueueAnswer(mrOk);
    QTest::mouseClick(l.sbModify, Qt::LeftButton);
    QTest::mouseClick(l.sbDelete, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList(2, QStringLiteral("データが未選択です。")));
    EXPECT_EQ(l.ListBox->count(), 2);

    // A bonus period's register is not edited.
    l.hide();
    state.SessionInfo.Period = 13;
    Show(0);
    EXPECT_FALSE(l.sbNewEnter->isEnabled());
    EXPECT_FALSE(l.sbModify->isEnabled());
    EXPECT_FALSE(l.sbDelete->isEnabled());
    // No editor handler is armed here, so the test relies on Enter opening nothing.
    QTest::keyClick(l.ListBox, Qt::Key_Return); // does nothing
}

// Forty lines in a 300-pixel-high window make the list scroll, so keeping the top row checks that
// nothing jumps.
TEST_F(MemberListTest, AChangedLineStaysCurrentAndVisible) {
    Fill(40);
    TfmMembList& l = Show(0);
    l.resize(l.width(), 300);
    QTest::qWait(1);
    l.ListBox->setCurrentRow(24);
    l.ListBox->scrollToItem(l.ListBox->item(24));
    const int top = l.ListBox->indexAt(QPoint(0, 0)).row();
    ASSERT_GT(top, 0);
    // Pressing OK without changing anything still logs an update.
    WhenModal<TfmMembEdit>([](TfmMembEdit& ed) { QTest::mouseClick(ed.bbOk, Qt::LeftButton); });
    // QTest's double-click brings no press of its own for the view to pair it with.
    const QPoint at = l.ListBox->visualItemRect(l.ListBox->item(24)).center();
    QTest::mousePress(l.ListBox->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l.ListBox->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(LogTexts(), QStringList{QStringLiteral("従業員情報の更新")});
    EXPECT_EQ(l.ListBox->currentRow(), 24);
    // The same top row means the list did not scroll while the line was refreshed.
    EXPECT_EQ(l.ListBox->indexAt(QPoint(0, 0)).row(), top);
    EXPECT_TRUE(l.ListBox->viewport()->rect().contains(l.ListBox->visualItemRect(l.ListBox->item(24))));
}

// Slot 1 (on leave) and slot 3 (retired) are left out of the preselection, which leaves slots 2
// and 4.
TEST_F(MemberListTest, SelectionModesPreselectOnlyEmployeesInService) {
    Fill(4);
    state.MemberTable[1].Syugyo = 1; // on leave
    state.MemberTable[3].Syugyo = 2; // retired
    TfmMembList& l = Show(1);
    EXPECT_EQ(l.StsBar->currentMessage(),
              QStringLiteral("給与/賞与明細書の印刷対象社員をクリックして選択して下さい"));
    EXPECT_TRUE(l.pnSelect->isVisible());
    EXPECT_FALSE(l.pnEdit->isVisible());
    // The toggle's text names its next action: it clears while something is chosen and selects
    // once nothing is.
    EXPECT_EQ(l.sbAllOnOff->text(), QStringLiteral("全て解除"));
    // The first line is current without being chosen.
    EXPECT_EQ(l.ListBox->currentRow(), 0);
    EXPECT_EQ(l.SelectedSlots(), (std::vector<int>{2, 4}));

    QTest::mouseClick(l.sbAllOnOff, Qt::LeftButton);
    EXPECT_EQ(l.sbAllOnOff->text(), QStringLiteral("全て選択"));
    EXPECT_TRUE(l.SelectedSlots().empty());
    // OK with nothing chosen shows a message and leaves the window open.
    MessageHook::QueueAnswer(mrOk);
    QTest::mouseClick(l.btOk, Qt::LeftButton);
    EXPECT_EQ(MessageHook::ShownTexts(), QStringList{QStringLiteral("印刷対象が選択されていません。")});
    EXPECT_TRUE(l.isVisible());

    // Select all again: never those on leave or retired; a click still chooses one, another unchooses.
    QTest::mouseClick(l.sbAllOnOff, Qt::LeftButton);
    EXPECT_EQ(l.SelectedSlots(), (std::vector<int>{2, 4}));
    // A click can choose an employee who is on leave, even though select-all skips them.
    ClickLine(0);
    EXPECT_EQ(l.SelectedSlots(), (std::vector<int>{1, 2, 4}));
    ClickLine(1);
    EXPECT_EQ(l.SelectedSlots(), (std::vector<int>{1, 4}));
    QTest::keyClick(l.ListBox, Qt::Key_Return); // no editor in this mode
    EXPECT_TRUE(l.isVisible());
    // OK reached with Tab takes Enter, as it takes Space.
    QTest::keyClick(l.ListBox, Qt::Key_Tab);
    ASSERT_TRUE(l.btOk->hasFocus());
    QTest::keyClick(l.btOk, Qt::Key_Return);
    EXPECT_EQ(l.result(), QDialog::Accepted);
    EXPECT_FALSE(l.isVisible());

    // The ledger: its own prompt, and a header click sorts and clears the choice.
    state.MemberTable[2].Simei.Assign(QStringLiteral("渡辺"));
    // Showing again rebuilds the preselection, dropping the manual choice made before.
    Show(2);
    EXPECT_EQ(l.StsBar->currentMessage(),
              QStringLiteral("社員別給与台帳の印刷対象社員をクリックして選択して下さい"));
    EXPECT_EQ(l.SelectedSlots(), (std::vector<int>{2, 4}));
    // Clicking the name heading sorts by name, clears the choice and makes the first line current.
    QTest::mouseClick(l.HeadCtrl->viewport(), Qt::LeftButton, {},
                      QPoint(l.HeadCtrl->sectionViewportPosition(1) + 5, l.HeadCtrl->height() / 2));
    EXPECT_EQ(l.LastKey(), mlkName);
    EXPECT_EQ(NameOfListLine(Lines()[3]), QStringLiteral("渡辺"));
    EXPECT_TRUE(l.SelectedSlots().empty());
    EXPECT_EQ(l.sbAllOnOff->text(), QStringLiteral("全て選択"));
    EXPECT_EQ(l.ListBox->currentRow(), 0);
    // Escape closes the window as rejected.
    QTest::keyClick(l.ListBox, Qt::Key_Escape);
    EXPECT_EQ(l.result(), QDialog::Rejected);
}

// The leftmost dark pixel of a strip of an image between two x positions; -1 when there is none.
int FirstInk(const QImage& image, int top, int bottom, int left, int right) {
    // Columns are scanned left to right, each top to bottom, so the first pixel found has the
    // smallest x; gray below 110 counts as ink.
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (qGray(image.pixel(x, y)) < 110) {
                return x;
            }
        }
    }
    return -1;
}

// Each heading starts where the text of its column starts in the lines below it, and the heading row is
// about one line of text high.
TEST_F(MemberListTest, HeadingsStandOverTheirColumns) {
    Fill(3);
    TfmMembList& l = Show(0);
    // No row is current, so the first line is drawn without a current-row highlight.
    l.ListBox->setCurrentRow(-1);
    QTest::qWait(1);
    SaveForALook(l, QStringLiteral("member-list"));
    const QImage image = l.grab().toImage();
    const QRect header(l.HeadCtrl->mapTo(&l, QPoint(0, 0)), l.HeadCtrl->size());
    const QRect line(
        l.ListBox->viewport()->mapTo(&l, l.ListBox->visualItemRect(l.ListBox->item(0)).topLeft()),
        l.ListBox->visualItemRect(l.ListBox->item(0)).size());
    // The heading row must be less than two text lines high.
    EXPECT_LT(header.height(), 2 * QFontMetrics(l.HeadCtrl->font()).height());

    // Name, category and pay form: their headings and the texts under them begin within two pixels.
    for (int section = 1; section <= 3; ++section) {
        const int left = header.left() + l.HeadCtrl->sectionViewportPosition(section);
        const int right = left + l.HeadCtrl->sectionSize(section);
        // The header strip is inset by 2 pixels top and bottom so its border is not taken for ink.
        const int heading = FirstInk(image, header.top() + 2, header.bottom() - 2, left, right);
        // The text search starts 6 pixels left of the section, so text that begins slightly before
        // its heading is still found.
        const int text = FirstInk(image, line.top(), line.bottom(), left - 6, right);
        ASSERT_GE(heading, 0) << section;
        EXPECT_NEAR(text, heading, 2) << section << " " << Lines()[0].toStdString();
    }
}

TEST_F(MemberListTest, WindowSizeComesFromTheSettingsFile) {
    IniFile ini(state.IniPath);
    ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("MembList_X"), 700);
    ini.WriteInteger(QStringLiteral("Window"), QStringLiteral("MembList_Y"), 520);
    TfmMembList l(state);
    // The size comes from the Window section, keys MembList_X and MembList_Y.
    EXPECT_EQ(l.size(), QSize(700, 520));
    // Without the settings file, the window falls back to its designed size.
    QFile::remove(state.IniPath);
    TfmMembList designed(state);
    EXPECT_EQ(designed.size(), QSize(TfmMembList::kDesignedWidth, TfmMembList::kDesignedHeight));
}

} // namespace payroll
