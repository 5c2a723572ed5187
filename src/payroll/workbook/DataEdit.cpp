#include "payroll/workbook/DataEdit.h"

#include "payroll/calc/Calculation.h"

#include "common/Calc.h"
#include "payroll/Common.h"
#include "payroll/calc/InputHelpers.h"
#include "platform/CheckedMath.h"
#include "platform/IoError.h"
#include "platform/Messages.h"
#include "platform/ModalResult.h"
#include "platform/NumEdit.h"
#include "platform/NumericInput.h"
#include "platform/SpeedButton.h"
#include "platform/WinColor.h"
#include "platform/WindowPlace.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace payroll {

namespace {

QLabel* TotalPanel(const char* name, QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return panel;
}

} // namespace

TfmDataEdit::TfmDataEdit(TPayrollState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setWindowTitle(kDetailCaption);

    lbSimei = new QLabel(this);
    lbSimei->setObjectName(QStringLiteral("lbSimei"));

    sbBackData = SpeedButton(QStringLiteral("前のデータ"), "sbBackData", this);
    sbBackData->setProperty("Tag", -1);
    sbNextData = SpeedButton(QStringLiteral("次のデータ"), "sbNextData", this);
    sbNextData->setProperty("Tag", 1);
    sbManual = SpeedButton(QStringLiteral("修正ON/OFF"), "sbManual", this);
    sbCalculator = SpeedButton(QStringLiteral("電卓"), "sbCalculator", this);
    sbCalc = SpeedButton(QStringLiteral("再計算"), "sbCalc", this);
    btFormClose = new QPushButton(QStringLiteral("一覧入力へ戻る"), this);
    btFormClose->setObjectName(QStringLiteral("btFormClose"));
    // A click does not take the focus from the field being typed in: the close leaves that field itself,
    // and a question its recalculation asks would otherwise swallow the click.
    btFormClose->setFocusPolicy(Qt::TabFocus);
    connect(sbBackData, &QToolButton::clicked, this, [this] { ShowEmployee(-1); });
    connect(sbNextData, &QToolButton::clicked, this, [this] { ShowEmployee(1); });
    connect(sbManual, &QToolButton::clicked, this, &TfmDataEdit::sbManualClick);
    connect(sbCalculator, &QToolButton::clicked, this, &TfmDataEdit::sbCalculatorClick);
    connect(sbCalc, &QToolButton::clicked, this, [this] { Recalculate(true); });
    connect(btFormClose, &QPushButton::clicked, this, &TfmDataEdit::reject);

    auto* columns = new QGridLayout;
    BuildColumn(TDetailColumn::Kintai, QStringLiteral("勤怠"), kKintaiRows, lbKintai.data(), edKintai.data(),
                columns, 0);
    BuildColumn(TDetailColumn::Sikyu, QStringLiteral("支給"), kSikyuRows, lbSikyu.data(), edSikyu.data(),
                columns, 1);
    BuildColumn(TDetailColumn::Koujo, QStringLiteral("控除"), kKoujoRows, lbKoujo.data(), edKoujo.data(),
                columns, 2);
    BuildColumn(TDetailColumn::Sonota, QStringLiteral("その他"), kSonotaRows, lbSonota.data(),
                edSonota.data(), columns, 3);
    windowColour_ = edits_.front()->palette().color(QPalette::Base);

    pnSikyuTotal = TotalPanel("pnSikyuTotal", this);
    pnKoujoTotal = TotalPanel("pnKoujoTotal", this);
    pnSonotaTotal = TotalPanel("pnSonotaTotal", this);
    pnSikyugaku = TotalPanel("pnSikyugaku", this);
    auto* totals = new QGroupBox(this);
    auto* totalsLayout = new QGridLayout(totals);
    const std::pair<const char16_t*, QLabel*> totalRows[] = {
        {u"支給合計", pnSikyuTotal},
        {u"控除合計", pnKoujoTotal},
        {u"その他合計", pnSonotaTotal},
        {u"差引支給額", pnSikyugaku},
    };
    int r = 0;
    for (const auto& [caption, panel] : totalRows) {
        totalsLayout->addWidget(new QLabel(QString::fromUtf16(caption), totals), r, 0);
        totalsLayout->addWidget(panel, r, 1);
        ++r;
    }
    totalsLayout->setRowStretch(r, 1);
    columns->addWidget(totals, 1, 3);
    columns->setRowStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(lbSimei, 1);
    for (QToolButton* b : {sbBackData, sbNextData, sbManual, sbCalculator, sbCalc}) {
        top->addWidget(b);
    }
    top->addWidget(btFormClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(columns);

    // The focus order: the close button, then the rows column by column.
    QWidget* previous = btFormClose;
    for (TNumEdit* edit : edits_) {
        setTabOrder(previous, edit);
        previous = edit;
    }
    UpdateButtons();
}

void TfmDataEdit::BuildColumn(TDetailColumn column, const QString& title, int rows, QLabel** labels,
                              TNumEdit** edits, QGridLayout* grid, int gridColumn) {
    static const char* const prefixes[] = {"Kintai", "Sikyu", "Koujo", "Sonota"};
    const QString prefix = QLatin1String(prefixes[static_cast<int>(column)]);
    auto* box = new QGroupBox(title, this);
    auto* boxLayout = new QGridLayout(box);
    boxLayout->setVerticalSpacing(2);
    for (int i = 0; i < rows; ++i) {
        labels[i] = new QLabel(box);
        labels[i]->setObjectName(QStringLiteral("lb%1%2").arg(prefix).arg(i + 1));
        // Room for the longest item name (twelve bytes): the window keeps one width whichever
        // employee and pay form it shows.
        labels[i]->setMinimumWidth(
            labels[i]->fontMetrics().horizontalAdvance(QStringLiteral("休日深夜残業")));
        auto* edit = new TNumEdit(TagOf(column), MaxLengthOf(column), box);
        edit->setObjectName(QStringLiteral("ed%1%2").arg(prefix).arg(i + 1));
        edit->SetAcceptMinus(true);
        // The window does the leaving itself: its check Tag and format depend on the row's item.
        edit->SetNormalizeOnLeave(false);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-0,000,000,000")) + 10);
        edit->installEventFilter(this);
        const int index = static_cast<int>(edits_.size());
        connect(edit, &TNumEdit::Left, this, [this, index] { ExitEdit(index); });
        edits[i] = edit;
        edits_.push_back(edit);
        labels_.push_back(labels[i]);
        TDetailRow row;
        row.Column = column;
        row.Row = i;
        rows_.push_back(row);
        boxLayout->addWidget(labels[i], i, 0);
        boxLayout->addWidget(edit, i, 1);
        // A row the pay form does not show keeps its place: the window has one size for every
        // employee, known before it is first shown, so it opens centred and no group is cut.
        for (QWidget* w : {static_cast<QWidget*>(labels[i]), static_cast<QWidget*>(edit)}) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
        }
        edit->hide();
    }
    boxLayout->setRowStretch(rows, 1);
    grid->addWidget(box, 0, gridColumn, column == TDetailColumn::Sonota ? 1 : 2, 1);
}

int TfmDataEdit::ShowModal() {
    if (MemberNo < 1 || MemberNo > kMaxMembers) {
        ShowMessage(MsgKind::Error, kRangeErrorMessage);
        return mrCancel;
    }
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

TNumEdit* TfmDataEdit::CurrentEdit() const {
    return current_ >= 0 ? edits_[static_cast<std::size_t>(current_)] : nullptr;
}

void TfmDataEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) {
        return;
    }
    autoColour_ = WinColor(kDisabledItemColor);
    ShowEmployee(0);
    // Only filled does the window have its size (the row labels set its columns' widths): it is placed
    // in the middle of the window it was opened from now.
    adjustSize();
    if (parentWidget() != nullptr) {
        CentreOn(*this, parentWidget());
    }
}

void TfmDataEdit::ShowText(int index, const QString& text) {
    edits_[static_cast<std::size_t>(index)]->ShowText(text);
}

void TfmDataEdit::ApplyRow(int index) {
    const TDetailRow& row = rows_[static_cast<std::size_t>(index)];
    TNumEdit* e = edits_[static_cast<std::size_t>(index)];
    labels_[static_cast<std::size_t>(index)]->setText(row.Label);
    ApplyRowState(index);
    ShowText(index, row.Text);
    e->setVisible(row.Visible());
}

// Colours, read-only state and checks of a row, leaving its text as it is.
void TfmDataEdit::ApplyRowState(int index) {
    const TDetailRow& row = rows_[static_cast<std::size_t>(index)];
    TNumEdit* e = edits_[static_cast<std::size_t>(index)];
    e->setReadOnly(row.ReadOnly);
    QPalette palette = e->palette();
    palette.setColor(QPalette::Base, row.Automatic ? autoColour_ : windowColour_);
    palette.setColor(QPalette::Text, row.Overridden ? QColor(Qt::red) : QColor(Qt::black));
    e->setPalette(palette);
    e->SetCheckTag(CheckTagOf(row));
    e->SetAcceptColon(row.Column == TDetailColumn::Kintai && IsTimeItemName(row.Label));
}

void TfmDataEdit::ShowMemberData(int slot) {
    const TDetailView view = DetailViewOf(state_, slot);
    filling_ = true;
    setWindowTitle(view.Caption);
    lbSimei->setText(view.Name);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = view.Rows[i];
        ApplyRow(static_cast<int>(i));
    }
    pnSikyuTotal->setText(view.SikyuTotal);
    pnKoujoTotal->setText(view.KoujoTotal);
    pnSonotaTotal->setText(view.SonotaTotal);
    pnSikyugaku->setText(view.Sikyugaku);
    filling_ = false;
    if (current_ >= 0 && !rows_[static_cast<std::size_t>(current_)].Visible()) {
        current_ = -1;
    }
    UpdateButtons();
}

bool TfmDataEdit::StoreMemberData(int slot) {
    std::vector<TDetailRow> rows = rows_;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Text = edits_[i]->text();
    }
    try {
        payroll::StoreMemberData(state_, slot, rows);
        return true;
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
    return false;
}

void TfmDataEdit::ShowEmployee(int step) {
    NormalizeCurrentInPlace();
    if (step != 0) {
        if (!StoreMemberData(MemberNo)) {
            return;
        }
        if (const auto next = NextSlotInService(state_, MemberNo, step)) {
            MemberNo = *next;
        }
    }
    sbBackData->setEnabled(NextSlotInService(state_, MemberNo, -1).has_value());
    sbNextData->setEnabled(NextSlotInService(state_, MemberNo, 1).has_value());
    ShowMemberData(MemberNo);
    const auto first =
        std::find_if(rows_.begin(), rows_.end(), [](const TDetailRow& r) { return r.Visible(); });
    if (first != rows_.end()) {
        // The edit the focus comes from shows the new employee already: that is no leaving.
        filling_ = true;
        FocusEdit(static_cast<int>(first - rows_.begin()));
        filling_ = false;
    }
}

void TfmDataEdit::FocusEdit(int index) {
    TNumEdit* e = edits_[static_cast<std::size_t>(index)];
    e->setFocus(Qt::OtherFocusReason);
    // Without an active window the focus arrives later; the edit is the current one already.
    EnterEdit(index);
    // The focus may not have moved at all (再計算, 修正ON/OFF): typing must still reach the new text.
    e->SelectForTyping();
}

void TfmDataEdit::EnterEdit(int index) {
    current_ = index;
    TNumEdit* e = edits_[static_cast<std::size_t>(index)];
    // A formatted amount (12,345,678) is typed over in full.
    if (e->text().size() == kAmountShownWidth) {
        e->setMaxLength(kAmountShownWidth);
    }
    UpdateButtons();
}

void TfmDataEdit::UpdateButtons() {
    const TDetailRow* row = current_ >= 0 ? &rows_[static_cast<std::size_t>(current_)] : nullptr;
    sbManual->setEnabled(row && CanSwitchManual(*row));
    sbCalculator->setEnabled(row && CalculatorApplies(*row));
}

// Normalises and re-formats the edit's text by its row; false when the text was refused and emptied.
bool TfmDataEdit::NormalizeAndShow(int index) {
    const TDetailRow& row = rows_[static_cast<std::size_t>(index)];
    TNumEdit* e = edits_[static_cast<std::size_t>(index)];
    const QString normalized = NormalizeNumericInput(e->text(), CheckTagOf(row));
    try {
        if (!row.ReadOnly && IsDayItem(row.Label) && ParseDecimal(normalized, ScreenReporter()) > kMaxDays) {
            ShowMessage(MsgKind::Error, kDayLimitMessage);
            ShowText(index, QString());
            return false;
        }
        ShowText(index, FormatRowText(state_, row, normalized));
        return true;
    } catch (const ConvertError& error) {
        ShowMessage(MsgKind::Error, error.Message());
    }
    ShowText(index, QString());
    return false;
}

void TfmDataEdit::ExitEdit(int index) {
    if (filling_) {
        return;
    }
    if (!NormalizeAndShow(index)) {
        return;
    }
    Recalculate(false);
    const TDetailRow& row = rows_[static_cast<std::size_t>(index)];
    if (row.Column == TDetailColumn::Kintai && row.Label == ItemLabel::PaidLeaveDays) {
        ShowPaidLeaveRemaining(index);
    }
}

void TfmDataEdit::ShowPaidLeaveRemaining(int index) {
    const int balanceRow = IndexOfLabel(TDetailColumn::Kintai, ItemLabel::PaidLeaveBalance);
    if (balanceRow < 0) {
        return;
    }
    try {
        const double taken = ParseDecimal(edits_[static_cast<std::size_t>(index)]->text(), ScreenReporter());
        if (const auto remaining = PaidLeaveRemaining(state_, MemberNo, taken)) {
            ShowText(balanceRow, Format(u"%6.2f", {*remaining}));
        }
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    } catch (const ConvertError& e) {
        ShowMessage(MsgKind::Error, e.Message());
    }
}

void TfmDataEdit::NormalizeCurrentInPlace() {
    if (current_ < 0) {
        return;
    }
    TNumEdit* e = edits_[static_cast<std::size_t>(current_)];
    ShowText(current_, NormalizeNumericInput(e->text(), e->Tag()));
}

void TfmDataEdit::Recalculate(bool byButton) {
    NormalizeCurrentInPlace();
    // What the user typed stays on screen when it cannot be stored.
    if (!StoreMemberData(MemberNo)) {
        return;
    }
    const TRecalcResult result = RecalculateMember(state_, MemberNo);
    ShowMemberData(MemberNo);
    taxMadeManual_ = false;
    if (result == TRecalcResult::TaxNotComputed && OfferManualTax(state_, MemberNo)) {
        taxMadeManual_ = true;
        // The tax is typed next: its row is shown overridden and editable at once.
        ShowMemberData(MemberNo);
        const int tax = IndexOfLabel(TDetailColumn::Koujo, ItemLabel::IncomeTax);
        if (tax >= 0) {
            FocusEdit(tax);
        }
    }
    if (byButton && current_ >= 0) {
        FocusEdit(current_);
    }
}

void TfmDataEdit::sbManualClick() {
    if (current_ < 0) {
        return;
    }
    TDetailRow& row = rows_[static_cast<std::size_t>(current_)];
    if (!CanSwitchManual(row)) {
        return;
    }
    const std::optional<bool> on = SwitchManualFlag(state_, MemberNo, row);
    if (!on) {
        return;
    }
    const int index = current_;
    row.Overridden = *on;
    row.ReadOnly = !*on;
    ApplyRowState(index);
    UpdateButtons();
    Recalculate(false);
    FocusEdit(index);
}

void TfmDataEdit::sbCalculatorClick() {
    if (current_ < 0 || !CalculatorApplies(rows_[static_cast<std::size_t>(current_)])) {
        return;
    }
    const int index = current_;
    TfmCalc calc(parentWidget() ? parentWidget() : this);
    if (calc.ShowModal() == mrOk) {
        try {
            ShowText(index, CalculatorText(state_, rows_[static_cast<std::size_t>(index)], calc.CalcValue));
            NormalizeAndShow(index);
        } catch (const OverflowError&) {
            ShowMessage(MsgKind::Error, OverflowError::Message());
        }
    }
    // Activation does not always come back by itself under a bare X server.
    activateWindow();
    FocusEdit(index);
}

int TfmDataEdit::IndexOf(const QObject* edit) const {
    const auto it = std::find(edits_.begin(), edits_.end(), edit);
    return it == edits_.end() ? -1 : static_cast<int>(it - edits_.begin());
}

int TfmDataEdit::IndexOfLabel(TDetailColumn column, const QString& label) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].Column == column && rows_[i].Visible() && rows_[i].Label == label) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool TfmDataEdit::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index >= 0) {
        if (event->type() == QEvent::FocusIn) {
            EnterEdit(index);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
                keyPressEvent(static_cast<QKeyEvent*>(event));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfmDataEdit::keyPressEvent(QKeyEvent* event) {
    // Page Down goes back to the employee before, Page Up on to the next.
    QToolButton* button = event->key() == Qt::Key_PageDown ? sbBackData
                          : event->key() == Qt::Key_PageUp ? sbNextData
                                                           : nullptr;
    if (!button) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (button->isEnabled()) {
        button->click();
    }
    event->accept();
}

void TfmDataEdit::reject() {
    // An edit still being typed in is left first; what that makes of its text is shown before the
    // window goes. An edit left already has been through this.
    // The window stays open also when the clerk has just chosen to type the tax.
    if (TNumEdit* e = CurrentEdit(); e && focusWidget() == e) {
        const QString before = e->text();
        taxMadeManual_ = false;
        ExitEdit(current_);
        if (e->text() != before || taxMadeManual_) {
            StoreMemberData(MemberNo);
            return;
        }
    }
    StoreMemberData(MemberNo);
    QDialog::reject();
}

} // namespace payroll
