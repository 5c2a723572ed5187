/*
 * Dialog that chooses the year file and the period the workbook opens. Each show reads the
 * selection headers into Sel, fills the year combo for the current era and selects the session's
 * period. Choosing a row enables either the monthly fields or the bonus date fields and fills them
 * from Sel's month headers or the year header's bonus dates. OK puts the row and the four field
 * texts into a TPeriodChoice for OpenChosenPeriod, which may call back to show the reference
 * dialog; on failure the field it names gets focus. The event filter adds Enter to open, Delete to
 * remove a saved period, and presetting the hours when that field is entered.
 */
#include "payroll/workbook/SelData.h"

#include "payroll/calc/InputHelpers.h"
#include "payroll/files/BackupCommands.h"
#include "payroll/files/Folder.h"
#include "payroll/files/YearList.h"
#include "payroll/workbook/HoursField.h"
#include "payroll/workbook/InpDlg.h"
#include "payroll/workbook/RefData.h"
#include "platform/Clock.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/WinColor.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>

namespace payroll {

namespace {

constexpr uint32_t kSavedColor = 16711680;   // blue
constexpr uint32_t kUnsavedColor = 12632256; // silver

// The periods drawn in the colour of their state: saved ones blue, the others silver; the selected one
// filled with that colour and written in white.
class TPeriodDelegate : public QStyledItemDelegate {
public:
    // saved tells, for a row, whether its period is drawn in the saved colour.
    TPeriodDelegate(std::function<bool(int row)> saved, QObject* parent)
        : QStyledItemDelegate(parent), saved_(std::move(saved)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QColor color = WinColor(saved_(index.row()) ? kSavedColor : kUnsavedColor);
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        // Unselected rows keep the base background and show their state only in the text colour.
        painter->fillRect(option.rect, selected ? color : option.palette.color(QPalette::Base));
        painter->setPen(selected ? QColor(Qt::white) : color);
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        painter->restore();
    }

private:
    std::function<bool(int row)> saved_;
};

// Used for every day and month shown in the edits.
QString TwoDigits(int value) {
    return Format(u"%2d", {value});
}

} // namespace

TfmSelData::TfmSelData(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("給与対象月/賞与時期の選択"));

    cbTaisyoNen = new QComboBox(this);
    ListBox = new QListWidget(this);
    // Row r stands for period r + 1. Each show replaces the last row's text with
    // OptionRecord.TokuSyoyo.
    for (int period = 1; period <= kPeriodCount; ++period) {
        ListBox->addItem(period == 15 ? QStringLiteral("臨時賞与") : PeriodListText(state_, period));
    }
    ListBox->setItemDelegate(new TPeriodDelegate(
        [this](int row) { return row >= 0 && row < kPeriodCount && state_.YearHeader.Saved(row + 1) != 0; },
        ListBox));
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits every period without scrolling, taking row 0's height for all rows.
    ListBox->setFixedHeight(ListBox->sizeHintForRow(0) * kPeriodCount + 2 * ListBox->frameWidth());

    gbKyuyo = new QGroupBox(QStringLiteral("給　与"), this);
    lbNissu = new QLabel(gbKyuyo);
    edNissu = new TNumEdit(20, 2, gbKyuyo);
    lbNissu2 = new QLabel(QStringLiteral("日"), gbKyuyo);
    lbJikan = new QLabel(gbKyuyo);
    edJikan = new TNumEdit(62, 6, gbKyuyo);
    // TimeStyle is read on each call, so a changed option applies without rebuilding the field.
    MakeHoursField(*edJikan, [this] { return state_.OptionRecord.TimeStyle; });
    lbJikan2 = new QLabel(QStringLiteral("時間"), gbKyuyo);
    auto* kyuyo = new QGridLayout(gbKyuyo);
    kyuyo->addWidget(lbNissu, 0, 0);
    kyuyo->addWidget(edNissu, 0, 1);
    kyuyo->addWidget(lbNissu2, 0, 2);
    kyuyo->addWidget(lbJikan, 1, 0);
    kyuyo->addWidget(edJikan, 1, 1);
    kyuyo->addWidget(lbJikan2, 1, 2);

    gbSyoyo = new QGroupBox(QStringLiteral("賞　与"), this);
    lbSikyu = new QLabel(QStringLiteral("支給月日"), gbSyoyo);
    edSikyuM = new TNumEdit(20, 2, gbSyoyo);
    lbDate1 = new QLabel(QStringLiteral("月"), gbSyoyo);
    edSikyuD = new TNumEdit(20, 2, gbSyoyo);
    lbDate2 = new QLabel(QStringLiteral("日"), gbSyoyo);
    auto* syoyo = new QHBoxLayout(gbSyoyo);
    for (QWidget* w : std::initializer_list<QWidget*>{lbSikyu, edSikyuM, lbDate1, edSikyuD, lbDate2}) {
        syoyo->addWidget(w);
    }
    syoyo->addStretch();

    edNissu->setObjectName(QStringLiteral("edNissu"));
    edJikan->setObjectName(QStringLiteral("edJikan"));
    edSikyuM->setObjectName(QStringLiteral("edSikyuM"));
    edSikyuD->setObjectName(QStringLiteral("edSikyuD"));
    for (TNumEdit* edit : {edNissu, edJikan, edSikyuM, edSikyuD}) {
        edit->setFixedWidth(70);
    }

    bbOk = new QPushButton(QStringLiteral("Ｏ Ｋ"), this);
    bbCancel = new QPushButton(QStringLiteral("終了"), this);

    MainMenu = new QMenuBar(this);
    QMenu* dataMenu = MainMenu->addMenu(QStringLiteral("データの管理(&D)"));
    mnDataBackup = dataMenu->addAction(QStringLiteral("データのバックアップ(&B)"));
    mnDataRestore = dataMenu->addAction(QStringLiteral("データの復元(&R)"));
    dataMenu->addSeparator();
    mnCreate = dataMenu->addAction(QStringLiteral("データファイル作成(&C)"));

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("対象年の選択"), this));
    left->addWidget(cbTaisyoNen);
    left->addWidget(ListBox);
    auto* right = new QVBoxLayout;
    right->addWidget(gbKyuyo);
    right->addWidget(gbSyoyo);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbOk);
    buttons->addWidget(bbCancel);
    right->addLayout(buttons);
    auto* columns = new QHBoxLayout(this);
    columns->setMenuBar(MainMenu);
    columns->addLayout(left);
    columns->addLayout(right);
    // The dialog's size follows its layout and cannot be changed by the user.
    columns->setSizeConstraint(QLayout::SetFixedSize);

    // activated fires only on a user's choice, not on FillYearList's setCurrentIndex, so refilling
    // the combo does not run FormShow again.
    connect(cbTaisyoNen, &QComboBox::activated, this, &TfmSelData::cbTaisyoNenChange);
    // currentRowChanged also fires on changes made by code, hence the signal blocker in FormShow.
    connect(ListBox, &QListWidget::currentRowChanged, this, &TfmSelData::ListBoxClick);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TfmSelData::bbOkClick);
    connect(bbOk, &QPushButton::clicked, this, &TfmSelData::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfmSelData::reject);
    connect(mnDataBackup, &QAction::triggered, this, &TfmSelData::mnDataBackupClick);
    connect(mnDataRestore, &QAction::triggered, this, &TfmSelData::mnDataRestoreClick);
    connect(mnCreate, &QAction::triggered, this, &TfmSelData::mnCreateClick);
    ListBox->installEventFilter(this);
    edJikan->installEventFilter(this);
    connect(edNissu, &TNumEdit::Left, this, &TfmSelData::edNissuExit);
}

int TfmSelData::ShowModal() {
    return exec() == mrOk ? mrOk : mrCancel;
}

void TfmSelData::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // As in the reference dialog, only a show by the program reloads the selection.
    if (event->spontaneous()) {
        return;
    }
    FormShow(true);
    // FormActivate is handed to activation_, which decides when it runs.
    activation_.Shown(this, [this] { FormActivate(); });
}

// fromShowing is false after a year change or a new file, when the combo already shows the right
// year and is not refilled.
void TfmSelData::FormShow(bool fromShowing) {
    ListBox->item(kPeriodCount - 1)->setText(state_.OptionRecord.TokuSyoyo);
    ReadSelectionHeaders(state_, Sel);
    Sel.DefaultDailyHours = ReadDefaultDailyHours(state_.IniPath);
    const QDate today = Clock::Today();
    // The era comes from today's date, so only year files of the current era are listed.
    state_.SessionInfo.EraName = EraOf(today).EraName;
    if (fromShowing) {
        FillYearList(state_.SessionInfo.YearFileName);
    }
    // EraYear follows the selected file, which is where the previous year's file name is derived
    // from.
    state_.SessionInfo.EraYear = EraYearOfItem(state_.SessionInfo.YearFileName);
    // The bonus date starts as today; ListBoxClick replaces it with the stored pay date of a bonus
    // row that has one.
    edSikyuM->setText(TwoDigits(today.month()));
    edSikyuD->setText(TwoDigits(today.day()));
    // Period 0 means nothing chosen yet; in March this selects row 2.
    if (state_.SessionInfo.Period == 0) {
        state_.SessionInfo.Period = today.month();
    }
    {
        // With signals blocked, ListBoxClick runs once, below, even when the row does not change
        // and currentRowChanged would not fire.
        const QSignalBlocker blocker(ListBox);
        ListBox->setCurrentRow(state_.SessionInfo.Period - 1);
    }
    ListBoxClick();
    ListBox->setFocus();
    // The saved states may have changed, so the period colours are repainted.
    ListBox->viewport()->update();
}

void TfmSelData::FormActivate() {
    // Pending events are handled before SelectionActivated works on Sel.
    QCoreApplication::processEvents();
    SelectionActivated(Sel);
}

void TfmSelData::FillYearList(const QString& fileName) {
    const TYearList list = ListYearFiles(state_.DataFolder, state_.SessionInfo.EraName, fileName);
    cbTaisyoNen->clear();
    cbTaisyoNen->addItems(list.Items);
    cbTaisyoNen->setCurrentIndex(list.Selected);
}

void TfmSelData::cbTaisyoNenChange(int index) {
    // The index is -1 when the combo has no items.
    if (index < 0) {
        return;
    }
    // The item text is turned into a file path, and FormShow rereads the headers for that file.
    state_.SessionInfo.YearFileName = YearFileOfItem(state_.DataFolder, cbTaisyoNen->itemText(index));
    FormShow(false);
}

void TfmSelData::ListBoxClick() {
    const int row = ListBox->currentRow();
    if (row < 0) {
        return;
    }
    // Rows 0..11 are months; the rows after them are bonuses.
    const bool month = row < 12;
    for (QWidget* w :
         std::initializer_list<QWidget*>{lbNissu, lbNissu2, edNissu, lbJikan, lbJikan2, edJikan}) {
        w->setEnabled(month);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lbSikyu, lbDate1, lbDate2, edSikyuM, edSikyuD}) {
        w->setEnabled(!month);
    }
    const int period = row + 1;
    if (!month) {
        const QDate today = Clock::Today();
        // A BonusMonth of 0 means no pay date is stored, and today's month and day are shown
        // instead.
        const bool dated = state_.YearHeader.BonusMonth(period) != 0;
        edSikyuM->setText(TwoDigits(dated ? state_.YearHeader.BonusMonth(period) : today.month()));
        edSikyuD->setText(TwoDigits(dated ? state_.YearHeader.BonusDay(period) : today.day()));
        return;
    }
    lbNissu->setText(Format(u"%d月･所定労働日数", {period}));
    lbJikan->setText(Format(u"%d月･所定労働時間", {period}));
    // The scheduled values come from the headers ReadSelectionHeaders loaded into Sel.
    const TPeriodHeader& header = Sel.MonthHeaders(period);
    edNissu->setText(TwoDigits(header.ScheduledDays));
    edJikan->setText(FormatHours(header.ScheduledHours, state_.OptionRecord.TimeStyle));
}

void TfmSelData::ListBoxDelete() {
    // After a deletion the fields and colours are refreshed to the period's new state.
    if (DeleteSavedPeriod(state_, Sel, ListBox->currentRow() + 1)) {
        ListBoxClick();
        ListBox->viewport()->update();
    }
}

// More days than a month has are refused where they are typed, as in the grid.
void TfmSelData::edNissuExit() {
    try {
        // A count above kMaxDays clears the field and puts focus back on it.
        if (ParseInteger(edNissu->text()) <= kMaxDays) {
            return;
        }
    } catch (const ConvertError&) {
        return; // leaving the field has reported it
    }
    ShowMessage(MsgKind::Error, kDayLimitMessage);
    edNissu->clear();
    edNissu->setFocus(Qt::OtherFocusReason);
}

// Fills empty hours from the days: 20 days at 8 default daily hours gives 160. A zero in the hours
// field counts as empty. If either field does not parse, the text is left as typed.
void TfmSelData::PresetHours() {
    double hours = 0;
    try {
        hours = ParseDecimal(edJikan->text(), ScreenReporter());
        if (hours == 0) {
            edJikan->setText(FormatHours(ParseInteger(edNissu->text()) * Sel.DefaultDailyHours,
                                         state_.OptionRecord.TimeStyle));
        }
    } catch (const ConvertError&) {
        // What was typed stays; leaving the field reports it.
    }
}

bool TfmSelData::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the list opens the period like OK; returning true stops the key there.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            bbOkClick();
            return true;
        }
    }
    if (watched == ListBox && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Acting on release and ignoring auto-repeat lets holding the key delete only once.
        if (key->key() == Qt::Key_Delete && !key->isAutoRepeat()) {
            ListBoxDelete();
            return true;
        }
    }
    if (watched == edJikan && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus coming back from window activation or a popup does not preset; tabbing or clicking
        // into the field does.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            PresetHours();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSelData::bbOkClick() {
    // All four texts are passed whichever group is enabled; OpenChosenPeriod picks the ones the
    // period needs.
    const TPeriodChoice choice{ListBox->currentRow() + 1, edNissu->text(), edJikan->text(), edSikyuM->text(),
                               edSikyuD->text()};
    // The reference dialog's answer is not read here; TakeReferencedMonth has already put what it
    // took into the state.
    const TOpenChoiceResult result = OpenChosenPeriod(state_, Sel, choice, [this](bool newer) {
        TfmRefData& refData = RefData();
        refData.NewerDataExists = newer;
        refData.ShowModal();
    });
    if (!result.Opened) {
        TNumEdit* focus = nullptr;
        // Focus names the field to correct; None leaves focus where it is.
        switch (result.Focus) {
        case TChoiceField::Days:
            focus = edNissu;
            break;
        case TChoiceField::BonusMonth:
            focus = edSikyuM;
            break;
        case TChoiceField::BonusDay:
            focus = edSikyuD;
            break;
        case TChoiceField::None:
            break;
        }
        if (focus != nullptr) {
            focus->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // A completed OK always leaves Tag at 0.
    Tag = 0;
    QDialog::done(mrOk);
}

void TfmSelData::reject() {
    // Escape and the 終了 button both come here, and ConfirmSelectionCancel can keep the dialog
    // open.
    if (ConfirmSelectionCancel(Sel)) {
        QDialog::done(mrCancel);
    }
}

// The entered year is turned into a file name of the current era. If creation throws, the
// selection stays as it was.
void TfmSelData::mnCreateClick() {
    TfmInpDlg& inpDlg = InpDlg();
    if (inpDlg.ShowModal() != mrOk) {
        return;
    }
    const QString name = YearFileName(state_.DataFolder, state_.SessionInfo.EraName, inpDlg.EnteredYear);
    try {
        CreateYearFile(name);
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
        return;
    }
    // The new file becomes the selected year, and its headers are read.
    state_.SessionInfo.YearFileName = name;
    FillYearList(name);
    FormShow(false);
}

void TfmSelData::mnDataBackupClick() {
    DataBackupCommand(state_, Folder());
}

void TfmSelData::mnDataRestoreClick() {
    // After a restore the dialog ends as Cancel with Restored set, so the caller can tell it apart
    // from a plain Cancel.
    if (DataRestoreCommand(state_, Folder())) {
        Restored = true;
        QDialog::done(mrCancel);
    }
}

} // namespace payroll
