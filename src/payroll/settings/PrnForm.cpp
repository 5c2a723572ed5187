/*
 * Builds the dialog that the salary and bonus item dialogs share: a tab bar picks pay form 1 to 3,
 * and up to four grids each show one item table of the state, found by the grid's tag. A click on
 * an item name flips that item's Used flag for the current pay form, and a drag reorders the table
 * and then refills the names. The grids learn which rows are used through their IsUsed callback.
 * Each new showing reloads the settings without building layouts, while OK writes the settings and
 * then builds the layouts.
 */
#include "payroll/settings/PrnForm.h"

#include "payroll/settings/ItemGrid.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"
#include "platform/WinColor.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace payroll {

namespace {

// A fixed 24×16 boxed frame filled with the colour; auto-fill is needed for the Window palette
// colour to be painted at all.
QFrame* Swatch(uint32_t color, QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setFrameShape(QFrame::Box);
    swatch->setFixedSize(24, 16);
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, WinColor(color));
    swatch->setPalette(palette);
    return swatch;
}

} // namespace

TfmPrnFormBase::TfmPrnFormBase(TPayrollState& state, TItemKind kind, const QString& caption,
                               const QString& firstUseText, QWidget* parent)
    : QDialog(parent), state_(state), kind_(kind), firstUseText_(firstUseText) {
    setWindowTitle(caption);
    auto* main = new QVBoxLayout(this);

    // Tab index 0 to 2 becomes pay form 1 to 3 in CurrentPayForm.
    tcPayForm = new QTabBar(this);
    tcPayForm->addTab(QStringLiteral("月 給"));
    tcPayForm->addTab(QStringLiteral("日 給"));
    tcPayForm->addTab(QStringLiteral("時間給"));
    tcPayForm->setExpanding(false);
    main->addWidget(tcPayForm);
    // Changing tabs changes no data; the grids only repaint, because IsUsed reads the flags of the
    // new pay form.
    connect(tcPayForm, &QTabBar::currentChanged, this, [this] { RepaintGrids(); });

    auto* grids = new QHBoxLayout;
    // Only the salary dialog gets an attendance grid; for bonus, sgKintai stays null and every
    // loop over the grids skips it.
    if (kind_ == TItemKind::Salary) {
        sgKintai = AddGrid(1, kKintaiRows, QStringLiteral("勤怠項目"), grids);
    }
    sgSikyu = AddGrid(2, kSikyuRows, QStringLiteral("支給項目"), grids);
    sgKoujo = AddGrid(3, kKoujoRows, QStringLiteral("控除項目"), grids);
    sgSonota = AddGrid(4, kSonotaRows, QStringLiteral("そ の 他"), grids);
    main->addLayout(grids);

    auto* bottom = new QHBoxLayout;
    // DisabledItemColor reads its colour back from this swatch, so the legend and that colour
    // always agree.
    pnDisable = Swatch(kDisabledItemColor, this);
    bottom->addWidget(pnDisable);
    bottom->addWidget(new QLabel(QStringLiteral("未使用項目(項目名をクリックで切替)"), this));
    bottom->addSpacing(12);
    bottom->addWidget(Swatch(kFixedColumnColor, this));
    bottom->addWidget(new QLabel(QStringLiteral("をドラッグすると項目位置の入替"), this));
    const TOkCancelRow buttons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    bbOk = buttons.Ok;
    bbCancel = buttons.Cancel;
    sbDefault = new QPushButton(QStringLiteral("初期状態"), this);
    // Keeps this button from becoming the default on focus, where Enter would reset the items.
    sbDefault->setAutoDefault(false);
    // The defaults button sits just before OK.
    buttons.Layout->insertWidget(buttons.Layout->indexOf(bbOk), sbDefault);
    bottom->addLayout(buttons.Layout);
    main->addLayout(bottom);

    connect(sbDefault, &QPushButton::clicked, this, &TfmPrnFormBase::sbDefaultClick);
    connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(true); });
}

TItemGrid* TfmPrnFormBase::AddGrid(int tag, int rows, const QString& label, QHBoxLayout* row) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(label, this));
    auto* grid = new TItemGrid(tag, rows, this);
    grid->setFixedWidth(150);
    // The grid pointer is captured so the callback looks up the table of its own tag.
    grid->IsUsed = [this, grid](int r) { return IsItemUsed(grid, r); };
    connect(grid, &TItemGrid::CellSelected, this, [this, grid](int r) { ItemSelected(grid, r); });
    connect(grid, &TItemGrid::RowMoved, this, [this, grid](int from, int to) { ItemMoved(grid, from, to); });
    column->addWidget(grid);
    column->addStretch();
    row->addLayout(column);
    return grid;
}

void TfmPrnFormBase::LoadItemSettings(bool Apply) {
    payroll::LoadItemSettings(state_, kind_, Apply);
}

void TfmPrnFormBase::bbOkClick(bool fromButton) {
    if (fromButton) {
        try {
            WriteItemSettings(state_, kind_);
        } catch (const IoError& e) {
            ShowMessage(MsgKind::Error, QStringLiteral("設定ファイルに書き込み出来ません。\n") + e.Message());
            return;
        }
    }
    BuildLayouts(state_, kind_);
    if (fromButton) {
        done(mrOk);
    }
}

int TfmPrnFormBase::CurrentPayForm() const {
    return tcPayForm->currentIndex() + 1;
}

bool TfmPrnFormBase::IsItemUsed(const TItemGrid* grid, int row) const {
    // A row past the end of the table reads as unused rather than indexing out of range.
    std::span<TEditItems> table = ItemTableOfTag(state_, grid->Tag());
    if (row < 0 || row >= static_cast<int>(table.size())) {
        return false;
    }
    return table[static_cast<std::size_t>(row)].Used[CurrentPayForm()];
}

QColor TfmPrnFormBase::DisabledItemColor() const {
    return pnDisable->palette().color(QPalette::Window);
}

void TfmPrnFormBase::FillGrids() {
    for (TItemGrid* grid : {sgKintai, sgSikyu, sgKoujo, sgSonota}) {
        if (!grid) {
            continue;
        }
        std::span<TEditItems> table = ItemTableOfTag(state_, grid->Tag());
        for (std::size_t i = 0; i < table.size(); ++i) {
            // The stored item name is mapped through the option names and then turned into its
            // label, so renamed user items show their custom names.
            const QString shown = LabelOfItemName(MapCustomItemName(state_.OptionRecord, table[i].ItemName));
            grid->item(static_cast<int>(i), 0)->setText(shown);
        }
    }
}

void TfmPrnFormBase::RepaintGrids() {
    for (TItemGrid* grid : {sgKintai, sgSikyu, sgKoujo, sgSonota}) {
        if (grid) {
            grid->viewport()->update();
        }
    }
}

void TfmPrnFormBase::ItemSelected(TItemGrid* grid, int row) {
    std::span<TEditItems> table = ItemTableOfTag(state_, grid->Tag());
    if (row < 0 || row >= static_cast<int>(table.size())) {
        return;
    }
    // Only the current pay form's flag flips. For example, on the 日給 tab, clicking row 3 flips
    // that entry's Used[2].
    bool& used = table[static_cast<std::size_t>(row)].Used[CurrentPayForm()];
    used = !used;
    grid->viewport()->update();
}

void TfmPrnFormBase::ItemMoved(TItemGrid* grid, int from, int to) {
    MoveItem(ItemTableOfTag(state_, grid->Tag()), from, to);
    // Every grid is refilled, because the names changed rows in the table.
    FillGrids();
    grid->viewport()->update();
}

void TfmPrnFormBase::sbDefaultClick() {
    if (ShowMessage(MsgKind::Confirmation, QStringLiteral("項目使用有無と順序の変更を初期状態に戻します。"),
                    mbYesNo) != mrYes) {
        return;
    }
    // The tables are replaced, so both the names and the used colours are redrawn.
    SetDefaultItems(state_, kind_);
    FillGrids();
    RepaintGrids();
}

void TfmPrnFormBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return; // restored from minimised: the same showing
    }
    // Reloading here, without building layouts, drops in-memory edits left by a cancelled earlier
    // showing; the view then restarts on the first tab.
    LoadItemSettings(false);
    FillGrids();
    tcPayForm->setCurrentIndex(0);
    RepaintGrids();
    activation_.Shown(this, [this] {
        if (state_.FirstRun) {
            FirstUseNotice();
        }
    });
}

void TfmPrnFormBase::FirstUseNotice() {
    // Lets pending events, such as painting the dialog just shown, be handled before the modal
    // message blocks.
    QCoreApplication::processEvents();
    ShowMessage(MsgKind::Information, firstUseText_);
}

void TfmPrnFormBase::reject() {
    // On the first run, cancelling means ending the program; a No answer keeps the dialog open.
    if (state_.FirstRun && ShowMessage(MsgKind::Confirmation,
                                       QStringLiteral("初期設定を中止し、プログラムを終了して宜しいですか？"),
                                       mbYesNo) != mrYes) {
        return;
    }
    done(mrCancel);
}

} // namespace payroll
