/*
 * A dialog that lists the used member slots as fixed-width text lines, in two modes chosen by Tag:
 * the register (add, change, delete, print) or picking employees to print. Lines come from
 * MemberListLine, and every command reads the slot back out of the line text with SlotOfListLine,
 * so the line layout and the heading widths must agree. Register commands open the editor modally.
 * After OK they rebuild the list in the last sort key and restore the current row and scroll
 * position by row number. Tag is read when the dialog is shown, so it must be set before
 * ShowModal.
 */
#include "payroll/register/MemberList.h"

#include "payroll/print/Inji.h"
#include "payroll/register/MemberEdit.h"
#include "payroll/register/MemberListLogic.h"
#include "payroll/register/MemberRegister.h"
#include "platform/EnterKey.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/OkCancelRow.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace payroll {

namespace {

// These texts are also the state of the toggle: sbAllOnOffClick compares the button's text with
// kSelectAll to decide whether to select or clear.
const QString kSelectAll = QStringLiteral("全て選択");
const QString kDeselectAll = QStringLiteral("全て解除");

// Characters of each fixed column of a line: " 07  " , the name and its blanks, category, pay form.
constexpr int kColumnChars[] = {5, 18, 12, 8};

} // namespace

TfmMembList::TfmMembList(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("社員名簿一覧表"));
    // The same fixed-pitch font is used for headings and lines so that the heading widths computed
    // from its character width line up with the text columns.
    QFont fixed(QStringLiteral("ＭＳ ゴシック"), 10);
    // Unhinted, a double-byte character is exactly two single-byte ones wide, as the columns of a line
    // (counted in bytes) assume.
    fixed.setHintingPreference(QFont::PreferNoHinting);

    auto* main = new QVBoxLayout(this);
    // The model has no rows and five columns; it exists only to give the header its labels.
    auto* headings = new QStandardItemModel(0, 5, this);
    headings->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("氏　名"),
                                         QStringLiteral("社員区分"), QStringLiteral("支給"),
                                         QStringLiteral(" 就業")});
    HeadCtrl = new QHeaderView(Qt::Horizontal, this);
    HeadCtrl->setModel(headings);
    HeadCtrl->setFont(fixed);
    HeadCtrl->setSectionsClickable(true);
    HeadCtrl->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HeadCtrl->setToolTip(QStringLiteral("クリックすると並び替え"));
    HeadCtrl->setStretchLastSection(true);
    main->addWidget(HeadCtrl);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setFont(fixed);
    // Each heading starts where its column's text starts in the lines: the lines' text stands behind
    // the list's frame and the item's margin, a heading's behind the section's margin.
    const qreal charWidth = QFontMetricsF(fixed).horizontalAdvance(QLatin1Char('0'));
    const int textLeft =
        ListBox->frameWidth() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListBox) + 1;
    const int headingLeft = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, HeadCtrl);
    // One line of text high: the header's own size hint leaves room for a second line.
    HeadCtrl->setFixedHeight(QFontMetrics(fixed).height() + 2 * headingLeft);
    int chars = 0;
    // Example: textLeft 3, headingLeft 4 and charWidth 7 give edge -1. Section 0 gets next = -1 +
    // 35 = 34 as its width, because it also absorbs the offset. Section 1 gets 160 - 34 = 126,
    // which is 18 characters.
    int edge = textLeft - headingLeft;
    for (int section = 0; section < 4; ++section) {
        chars += kColumnChars[section];
        // Rounding the running character count, rather than each section's width, keeps rounding
        // errors from adding up across the columns.
        const int next = textLeft - headingLeft + qRound(chars * charWidth);
        HeadCtrl->setSectionResizeMode(section, QHeaderView::Fixed);
        HeadCtrl->resizeSection(section, next - edge + (section == 0 ? edge : 0));
        edge = next;
    }
    // The filter lets Enter in the list run the modify command instead of reaching the dialog's
    // buttons.
    ListBox->installEventFilter(this);
    main->addWidget(ListBox, 1);

    pnEdit = new QWidget(this);
    auto* editButtons = new QHBoxLayout(pnEdit);
    editButtons->setContentsMargins(0, 0, 0, 0);
    sbNewEnter = new QPushButton(QStringLiteral("新規登録"), pnEdit);
    sbModify = new QPushButton(QStringLiteral("修正"), pnEdit);
    sbDelete = new QPushButton(QStringLiteral("削除"), pnEdit);
    sbPrint = new QPushButton(QStringLiteral("印刷"), pnEdit);
    sbCancel = new QPushButton(QStringLiteral("閉じる"), pnEdit);
    for (QPushButton* b : {sbNewEnter, sbModify, sbDelete, sbPrint}) {
        editButtons->addWidget(b);
    }
    editButtons->addStretch();
    editButtons->addWidget(sbCancel);
    main->addWidget(pnEdit);

    pnSelect = new QWidget(this);
    // Enter in the list must not accept the selection; Enter on a focused OK or Cancel button
    // still presses it.
    const TOkCancelRow selectButtons = MakeOkCancelRow(this, {.EnterPressesOk = false});
    btOk = selectButtons.Ok;
    btCancel = selectButtons.Cancel;
    sbAllOnOff = new QPushButton(kSelectAll, pnSelect);
    selectButtons.Layout->insertWidget(0, sbAllOnOff);
    selectButtons.Layout->setContentsMargins(0, 0, 0, 0);
    pnSelect->setLayout(selectButtons.Layout);
    main->addWidget(pnSelect);

    StsBar = new QStatusBar(this);
    StsBar->setSizeGripEnabled(false);
    main->addWidget(StsBar);

    // The buttons never take the focus, so the keyboard stays in the list after a click.
    for (QPushButton* b : {sbNewEnter, sbModify, sbDelete, sbPrint, sbCancel, sbAllOnOff}) {
        b->setFocusPolicy(Qt::NoFocus);
    }
    // No button is a default, so a QDialog gives no button the Enter key.
    for (QPushButton* b : {sbNewEnter, sbModify, sbDelete, sbPrint, sbCancel, sbAllOnOff}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QPushButton* b : {btOk, btCancel}) {
        EnterPressesWhenFocused(*b);
    }

    // Sort keys count from 1: the "No" heading is key 1 and the last heading is key 5.
    connect(HeadCtrl, &QHeaderView::sectionClicked, this,
            [this](int section) { HeadCtrlSectionClick(section + 1); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] {
        // Double-clicking edits only in the register; in the selection modes it just toggles the
        // line.
        if (Tag == 0) {
            sbModifyClick();
        }
    });
    connect(sbNewEnter, &QPushButton::clicked, this, &TfmMembList::sbNewEnterClick);
    connect(sbModify, &QPushButton::clicked, this, &TfmMembList::sbModifyClick);
    connect(sbDelete, &QPushButton::clicked, this, &TfmMembList::sbDeleteClick);
    connect(sbPrint, &QPushButton::clicked, this, &TfmMembList::sbPrintClick);
    // Closing goes through reject, so the register always ends as mrCancel.
    connect(sbCancel, &QPushButton::clicked, this, &TfmMembList::reject);
    connect(sbAllOnOff, &QPushButton::clicked, this, &TfmMembList::sbAllOnOffClick);
    connect(btOk, &QPushButton::clicked, this, &TfmMembList::btOkClick);

    // The stored size falls back to the designed size when the settings file has none.
    const IniFile ini(state_.IniPath);
    resize(ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("MembList_X"), kDesignedWidth),
           ini.ReadInteger(QStringLiteral("Window"), QStringLiteral("MembList_Y"), kDesignedHeight));
}

int TfmMembList::ShowModal() {
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TfmMembList::sbPrintClick() {
    if (!fmInji) {
        // The print dialog is created once and reused on later clicks.
        fmInji = new TfmInji(state_, this);
    }
    fmInji->Caption = QStringLiteral("社員名簿一覧表");
    fmInji->Tag = 100;
    fmInji->ShowModal();
    ListBox->setFocus();
}

TfmMembEdit* TfmMembList::Editor() {
    // The editor is created once and reused by the new-entry and modify commands.
    if (!fmMembEdit) {
        fmMembEdit = new TfmMembEdit(state_, this);
    }
    return fmMembEdit;
}

// ---- showing ----

void TfmMembList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show from the window system, such as restoring a minimized window, must not rebuild the
    // list or reset the selection.
    if (event->spontaneous()) {
        return;
    }
    FormShow();
    // Once per showing, not each time the window gets the focus back from its own dialogs.
    activation_.Shown(this, [this] { FormActivate(); });
}

void TfmMembList::FormShow() {
    const bool selecting = Tag != 0;
    ListBox->setSelectionMode(selecting ? QAbstractItemView::MultiSelection
                                        : QAbstractItemView::SingleSelection);
    // Tag 1 names payslips and Tag 2 the ledger; any other nonzero Tag gets the ledger text.
    if (selecting) {
        StsBar->showMessage(
            (Tag == 1 ? QStringLiteral("給与/賞与明細書") : QStringLiteral("社員別給与台帳")) +
            QStringLiteral("の印刷対象社員をクリックして選択して下さい"));
    }
    StsBar->setVisible(selecting);
    pnSelect->setVisible(selecting);
    pnEdit->setVisible(!selecting);
    UpdateButtons();
}

void TfmMembList::FormActivate() {
    // Each showing starts in slot order, whatever key was used last time.
    RefreshList(mlkSlot);
    // On a first run with no data, the register opens a new entry at once.
    if (state_.FirstRun && Tag == 0) {
        sbNewEnterClick();
    }
    if (Tag != 0) {
        // Setting the label first makes the following click always select all in-service
        // employees, even if the toggle was left on 全て解除 by an earlier showing.
        sbAllOnOff->setText(kSelectAll);
        sbAllOnOffClick();
    }
    if (ListBox->count() > 0) {
        ListBox->scrollToTop();
        SetCurrentRow(0);
    }
    ListBox->setFocus();
}

// ---- lines ----

void TfmMembList::RefreshList(int key) {
    // lastKey_ starts at 1, so RefreshList(0) before any sort uses key 1.
    if (key < 1) {
        key = lastKey_;
    }
    // Clearing drops the current row, the selection and the scroll position; callers restore them
    // with RestoreLines or SetCurrentRow.
    ListBox->clear();
    for (int slot : MemberListOrder(state_, key)) {
        ListBox->addItem(MemberListLine(state_, slot));
    }
    lastKey_ = key;
}

void TfmMembList::UpdateButtons() {
    const TMemberListButtons b = MemberListButtonStates(state_);
    sbNewEnter->setEnabled(b.NewEnter);
    sbModify->setEnabled(b.Modify);
    sbDelete->setEnabled(b.Delete);
    sbPrint->setEnabled(b.Print);
}

std::vector<int> TfmMembList::SelectedSlots() const {
    std::vector<int> result;
    for (int row = 0; row < ListBox->count(); ++row) {
        const QListWidgetItem* item = ListBox->item(row);
        if (item->isSelected()) {
            // A line whose slot cannot be read gives 0 and is skipped.
            if (const int slot = SlotOfListLine(item->text()); slot != 0) {
                result.push_back(slot);
            }
        }
    }
    return result;
}

int TfmMembList::CurrentSlot() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item ? SlotOfListLine(item->text()) : 0;
}

int TfmMembList::TopRow() const {
    // indexAt gives -1 on an empty list, which is clamped to row 0.
    const int row = ListBox->indexAt(QPoint(0, 0)).row();
    return std::max(row, 0);
}

// The current line moves without selecting it: in the selection modes selecting is the user's choice.
void TfmMembList::SetCurrentRow(int row) {
    const QModelIndex index = ListBox->model()->index(row, 0);
    // In the register the current line is also the selected one; NoUpdate leaves the
    // multi-selection as the user made it.
    const auto command = Tag == 0 ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    ListBox->selectionModel()->setCurrentIndex(index, command);
}

// Rows are restored by position, not by slot. After a change the same row may show another
// employee; for example, a current row of 9 after a delete that leaves nine lines becomes row 8.
void TfmMembList::RestoreLines(int current, int top) {
    if (ListBox->count() == 0) {
        return;
    }
    const int last = ListBox->count() - 1;
    ListBox->scrollToItem(ListBox->item(std::clamp(top, 0, last)), QAbstractItemView::PositionAtTop);
    // A current row of -1 means there was none, and none is set.
    if (current >= 0) {
        SetCurrentRow(std::min(current, last));
    }
}

// ---- register commands ----

void TfmMembList::sbNewEnterClick() {
    // FormActivate calls this directly, so the button's enabled state is checked here as well.
    if (!sbNewEnter->isEnabled()) {
        return;
    }
    WarnIfNextMonthSaved(state_);
    // The row and scroll position are taken before the editor runs, because RefreshList discards
    // them.
    const int current = ListBox->currentRow();
    const int top = TopRow();
    TfmMembEdit* editor = Editor();
    editor->MemberNo = kNewMemberSlot;
    if (editor->ShowModal() == mrOk) {
        RefreshList(0);
        RestoreLines(current, top);
        // Adding can bring the count to kMaxMembers, which disables new entry. Modify changes no
        // count, so it does not update the buttons.
        UpdateButtons();
        WriteMemberLog(state_, kLogMemberRegistered);
    }
    ListBox->setFocus();
}

void TfmMembList::sbModifyClick() {
    if (!sbModify->isEnabled()) {
        return;
    }
    const int slot = CurrentSlot();
    // Slot 0 means no current line, or a line whose number cannot be read.
    if (slot == 0) {
        ShowMessage(MsgKind::Error, QStringLiteral("データが未選択です。"));
        ListBox->setFocus();
        return;
    }
    const int current = ListBox->currentRow();
    const int top = TopRow();
    TfmMembEdit* editor = Editor();
    editor->MemberNo = slot;
    if (editor->ShowModal() == mrOk) {
        RefreshList(0);
        RestoreLines(current, top);
        WriteMemberLog(state_, kLogMemberUpdated);
    }
    ListBox->setFocus();
}

void TfmMembList::sbDeleteClick() {
    if (!sbDelete->isEnabled()) {
        return;
    }
    const int current = ListBox->currentRow();
    const int top = TopRow();
    // The slot may be 0 when no line is current; DeleteMemberCommand gets it as is.
    const TMemberDeleteResult result = DeleteMemberCommand(state_, CurrentSlot());
    if (result == TMemberDeleteResult::Deleted) {
        RefreshList(0);
        RestoreLines(current, top);
        UpdateButtons();
    }
    if (result != TMemberDeleteResult::WithholdingRefused) {
        ListBox->setFocus();
    }
}

// ---- selection commands ----

void TfmMembList::sbAllOnOffClick() {
    // The direction comes from the label, which is then flipped to offer the opposite action next
    // time.
    const bool selectAll = sbAllOnOff->text() == kSelectAll;
    sbAllOnOff->setText(selectAll ? kDeselectAll : kSelectAll);
    for (int row = 0; row < ListBox->count(); ++row) {
        QListWidgetItem* item = ListBox->item(row);
        const int slot = SlotOfListLine(item->text());
        // Selecting all picks only employees with Syugyo 0. Clearing deselects every line,
        // whatever its status.
        const bool inService = slot != 0 && state_.MemberTable[slot].Syugyo == 0;
        item->setSelected(selectAll && inService);
    }
    ListBox->setFocus();
}

void TfmMembList::btOkClick() {
    // Both checks must pass: at least one selected line and a current line.
    if (ListBox->selectedItems().isEmpty()) {
        ShowMessage(MsgKind::Error, QStringLiteral("印刷対象が選択されていません。"));
        return;
    }
    if (!ListBox->currentItem()) {
        ShowMessage(MsgKind::Error, QStringLiteral("データが未選択です。"));
        return;
    }
    done(QDialog::Accepted);
}

void TfmMembList::HeadCtrlSectionClick(int key) {
    RefreshList(key);
    if (ListBox->count() > 0) {
        SetCurrentRow(0);
    }
    // The rebuilt list has no selection, so the toggle goes back to offering select-all.
    sbAllOnOff->setText(kSelectAll);
}

bool TfmMembList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed in every mode, so in the selection modes it does nothing rather than
        // reaching OK; other keys go to the list as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (Tag == 0) {
                sbModifyClick();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace payroll
