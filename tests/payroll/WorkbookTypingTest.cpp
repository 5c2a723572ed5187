#include "WorkbookFixture.h"

#include "payroll/workbook/DataEdit.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

namespace payroll {

namespace {

enum class Moment { AfterOpening, AfterDetailEntry, AfterRecalculation };

void PrintTo(Moment moment, std::ostream* out) {
    static const char* const moments[] = {"after opening", "after the detail entry", "after a recalculation"};
    *out << moments[static_cast<int>(moment)];
}

// A quick typist clicks the current cell and types a new value at once: the value typed replaces the
// old one, whatever happened to the grid just before.
class WorkbookTypingTest : public WorkbookFixture,
                           public testing::WithParamInterface<std::tuple<Moment, bool, bool>> {
protected:
    Moment At() const { return std::get<0>(GetParam()); }
    bool Bonus() const { return std::get<1>(GetParam()); }
    bool AutoSelect() const { return std::get<2>(GetParam()); }

    // March with 20 working days for 山田太郎, or a summer bonus paid in April with his 500,000 yen (its
    // tax comes from March's pay).
    void Open() {
        MakeMain();
        state.OptionRecord.AutoSelect = AutoSelect();
        SaveMarch();
        int period = 3;
        if (Bonus()) {
            FillCompany(year->Block());
            year->Block().SikyuTable[1].Amount[0] = 500000;
            year->Header().BonusMonth(13) = 4;
            year->Header().BonusDay(13) = 10;
            year->Save(13);
            period = 13;
        } else {
            TPeriodImages march;
            LoadPeriod(state.SessionInfo.YearFileName, 3, march);
            march.KintaiTable[1].Value[1] = 20;
            FillCompany(year->Block());
            year->Block().KintaiTable = march.KintaiTable;
            year->Block().KoujoTable = march.KoujoTable;
            year->Save(3);
        }
        LoadPeriod(state.SessionInfo.YearFileName, period, state);
        OpenDirectly(period);
    }

    QString Label() const { return Bonus() ? QStringLiteral("賞与") : QStringLiteral("出勤日数"); }

    // The window is the active one again, as a window manager makes it after a dialog.
    void Reactivate() {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        QTest::qWait(20);
    }

    // Clicks the middle of grid cell (col, row), on the cell's editor when one is open there.
    void ClickCell(int col, int row) {
        QWidget* viewport = main->StrGrid->viewport();
        const QPoint at = main->StrGrid->visualRect(main->StrGrid->Model()->index(row - 1, col - 1)).center();
        QWidget* target = viewport->childAt(at);
        if (target == nullptr) {
            target = viewport;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(viewport, at));
    }

    // Keys 50 ms apart, the first 50 ms after the click, then Enter. A key's release goes where the
    // focus is then: its press may have opened or closed a cell editor.
    void TypeQuickly(const QString& text) {
        auto type = [this](Qt::Key key) {
            QTest::keyPress(KeyTarget(), key, {}, 50);
            QTest::keyRelease(KeyTarget(), key);
        };
        for (QChar c : text) {
            type(static_cast<Qt::Key>(c.unicode()));
        }
        type(Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_P(WorkbookTypingTest, ValueTypedRightAfterClickingTheCurrentCellReplacesTheOldOne) {
    Open();
    const int row = RowOf(Label());
    ASSERT_GT(row, 0);
    ASSERT_EQ(main->CurRow, 1);

    switch (At()) {
    case Moment::AfterOpening:
        break;
    case Moment::AfterDetailEntry:
        WhenModal<TfmDataEdit>([](TfmDataEdit& dlg) { dlg.btFormClose->click(); });
        main->sbDataEdit->click();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        Reactivate();
        break;
    case Moment::AfterRecalculation:
        // Something was typed in the cell, and the grid recalculated while its editor is open.
        TypeInto(1, Label(), Bonus() ? "300000" : "19", false);
        main->CollectAndCalculate();
        QApplication::processEvents();
        break;
    }
    ASSERT_EQ(main->CurCol, 1);
    ASSERT_EQ(main->CurRow, row);

    ClickCell(1, row);
    TypeQuickly(Bonus() ? QStringLiteral("900000") : QStringLiteral("18"));

    EXPECT_EQ(Cell(1, Label()), Bonus() ? QStringLiteral("900,000") : QStringLiteral(" 18.00"));
    ASSERT_TRUE(main->CollectAndCalculate());
    if (Bonus()) {
        EXPECT_EQ(state.SikyuTable[1].Amount[0], 900000);
    } else {
        EXPECT_EQ(state.KintaiTable[1].Value[1], 18);
    }
}

class WorkbookEditorTest : public WorkbookFixture {};

TEST_F(WorkbookEditorTest, ChangeSignalsOfTheGridLeaveAnEditorBeingTypedInAlone) {
    MakeMain();
    SaveMarch();
    LoadPeriod(state.SessionInfo.YearFileName, 3, state);
    OpenDirectly(3);
    TypeInto(1, "報奨金", "12", false);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    main->StrGrid->Model()->TextsChanged();
    main->StrGrid->Model()->CellChanged(1, RowOf(QStringLiteral("報奨金")));
    QTest::keyClick(editor, '3');
    EXPECT_EQ(editor->text(), QStringLiteral("123"));
    QTest::keyPress(editor, Qt::Key_Return);
    EXPECT_EQ(Cell(1, "報奨金"), QStringLiteral("    123"));
}

std::string MomentName(const testing::TestParamInfo<std::tuple<Moment, bool, bool>>& info) {
    static const char* const moments[] = {"AfterOpening", "AfterDetailEntry", "AfterRecalculation"};
    return std::string(moments[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "Bonus" : "Month") +
           (std::get<2>(info.param) ? "AutoSelect" : "NoAutoSelect");
}

INSTANTIATE_TEST_SUITE_P(Moments, WorkbookTypingTest,
                         testing::Combine(testing::Values(Moment::AfterOpening, Moment::AfterDetailEntry,
                                                          Moment::AfterRecalculation),
                                          testing::Bool(), testing::Bool()),
                         MomentName);

} // namespace

} // namespace payroll
