/*
 * Turns one employee's period records into the rows and totals of the detail window, and turns the
 * rows back into records, without touching any widget. DetailViewOf lays out the rows column by
 * column from the layouts of the employee's pay form and fills each visible row by label through
 * the options' label table. StoreMemberData walks the same rows the other way and writes into
 * copies of the three records, replacing the originals only after every text has converted. The
 * manual flags kept in the payment and deduction records decide which calculated rows may be
 * typed.
 */
#include "payroll/workbook/DataEditLogic.h"

#include "payroll/calc/Calculation.h"
#include "payroll/calc/InputHelpers.h"
#include "payroll/calc/PeriodLookup.h"
#include "payroll/calc/Rounding.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/Messages.h"

#include <array>

namespace payroll {

// The shared reasons text comes first and this employee's question follows it; OfferManualTax
// shows the whole text with Yes and No.
const QString kDetailManualTaxQuestion =
    kManualTaxReasons + QStringLiteral("この社員の所得税を手入力モードに変更しますか？");
const QString kDetailManualTaxNotice = QStringLiteral("所得税計算を手入力モードに変更しました。\n"
                                                      "所得税の計算と入力を行って下さい。");

namespace {

// The totals of each column: always recomputed, never switched to manual, never checked as typed amounts.
bool IsTotalLabel(const QString& label) {
    // CanSwitchManual leaves these three labels out, and CheckTagOf checks them with the plain
    // amount tag instead of 90.
    return label == u"課税支給合計" || label == u"社会保険料計" || label == u"社保控除後計";
}

// CalculatorText rounds these two payment rows with HasuuGen instead of HasuuSik.
bool IsReductionLabel(const QString& label) {
    return label == u"欠勤控除" || label == u"遅刻早退控除";
}

// 基本給 is named after the pay form.
QString BasicPayLabel(int32_t keitai) {
    // Pay forms 2 and 3 rename the row; form 1 and any other value keep ItemLabel::BasicPay.
    switch (keitai) {
    case 2:
        return QStringLiteral("日給計");
    case 3:
        return QStringLiteral("時給計");
    default:
        return ItemLabel::BasicPay;
    }
}

// Time items go through FormatHours in the options' time style. Other attendance values use the
// width and decimals of the attendance tag.
QString KintaiText(const TPayrollState& state, const QString& label, double value) {
    if (IsTimeItemName(label)) {
        return FormatHours(value, state.OptionRecord.TimeStyle);
    }
    return Format(u"%*.*f", {WidthOfTag(kKintaiTag), DecimalsOfTag(kKintaiTag), value});
}

// Formatted to the width of the amount tag, so every amount field lines up at the same width.
QString AmountText(double amount) {
    return FormatAmount(WidthOfTag(kAmountTag), amount);
}

// Appends one row for each position of a column, numbered from 0 within it. Without a layout the
// rows keep an empty label and stay invisible, but the count is unchanged, so a view still holds
// kDetailRowCount rows in column order.
template <std::size_t Rows>
void AddRows(std::vector<TDetailRow>& rows, TDetailColumn column, const std::array<QString, Rows>* layout,
             const TOptionRecord& options) {
    for (int i = 0; i < static_cast<int>(Rows); ++i) {
        TDetailRow row;
        row.Column = column;
        row.Row = i;
        if (layout) {
            // The layout entry is first mapped through the custom item names. A mapped name
            // starting with 'F' marks a calculated item, and the label comes from that name.
            const QString name = MapCustomItemName(options, (*layout)[static_cast<std::size_t>(i)]);
            row.Label = LabelOfItemName(name);
            row.Automatic = name.startsWith(u'F');
        }
        rows.push_back(row);
    }
}

} // namespace

// The table is built again on every call, so the next view or store picks up a change to the user
// item names.
TItemLabelTable DetailLabels(const TPayrollState& state) {
    return TItemLabelTable(UserItemNamesOf(state.OptionRecord));
}

TDetailView DetailViewOf(const TPayrollState& state, int slot) {
    const TMemberRecord& member = state.MemberTable[slot];
    const TKintaiRecord& kintai = state.KintaiTable[slot];
    const TSikyuRecord& sikyu = state.SikyuTable[slot];
    const TKoujoRecord& koujo = state.KoujoTable[slot];
    const TItemLabelTable labels = DetailLabels(state);

    TDetailView view;
    view.Name = member.Simei.ToUnicode();
    view.Caption = QStringLiteral("%1 【%2】").arg(kDetailCaption, view.Name);

    const int pf = member.Keitai;
    // Layouts are indexed by pay form 1..kPayFormCount. With any other value every row is
    // invisible, and only the totals, which come straight from the records, show anything.
    const bool payFormKnown = pf >= 1 && pf <= kPayFormCount;
    const TOptionRecord& options = state.OptionRecord;
    view.Rows.reserve(kDetailRowCount);
    AddRows(view.Rows, TDetailColumn::Kintai, payFormKnown ? &state.KintaiLayout[pf] : nullptr, options);
    AddRows(view.Rows, TDetailColumn::Sikyu, payFormKnown ? &state.SikyuLayout[pf] : nullptr, options);
    AddRows(view.Rows, TDetailColumn::Koujo, payFormKnown ? &state.KoujoLayout[pf] : nullptr, options);
    AddRows(view.Rows, TDetailColumn::Sonota, payFormKnown ? &state.SonotaLayout[pf] : nullptr, options);

    int64_t sonotaTotal = 0;
    for (TDetailRow& row : view.Rows) {
        // Invisible rows keep an empty Text and the default ReadOnly of true.
        if (!row.Visible()) {
            continue;
        }
        switch (row.Column) {
        case TDetailColumn::Kintai:
            // Attendance has no manual flags, so a calculated attendance row can never be typed.
            row.ReadOnly = row.Automatic;
            row.Text = KintaiText(state, row.Label, labels.KintaiValue(kintai, row.Label));
            break;
        case TDetailColumn::Sikyu:
        case TDetailColumn::Koujo: {
            const bool isSikyu = row.Column == TDetailColumn::Sikyu;
            if (isSikyu && row.Label == ItemLabel::BasicPay) {
                row.Label = BasicPayLabel(pf);
            }
            // A row without a flag gets 0 and is never overridden. A calculated row becomes
            // editable only while its flag is on; a typed row is always editable.
            const int flag = ManualSlotOf(labels, row);
            row.Overridden = flag > 0 && (isSikyu ? sikyu.ManualFlag(flag) : koujo.ManualFlag(flag)) != 0;
            row.ReadOnly = row.Automatic && !row.Overridden;
            const int32_t amount =
                isSikyu ? labels.SikyuAmount(sikyu, row.Label) : labels.KoujoAmount(koujo, row.Label);
            row.Text = AmountText(amount);
            break;
        }
        case TDetailColumn::Sonota: {
            // Always typed, whatever the layout's kind letter says.
            row.Automatic = false;
            row.ReadOnly = false;
            // Other rows are found by their position among the other items and read from the
            // payment record at Other1 plus that position. An unknown label shows 0.
            const int item = labels.SonotaIndexOf(row.Label);
            const int32_t amount = item < 0 ? 0 : sikyu.Amount[SikyuIndex::Other1 + item];
            // The other total adds the amounts after TruncateAmount, in 64 bits.
            sonotaTotal += TruncateAmount(amount);
            row.Text = AmountText(amount);
            break;
        }
        }
    }

    // Formed in 64 bits: a window that cannot show its totals would keep texts of the employee before.
    const int64_t sikyuTotal = sikyu.Amount[SikyuIndex::PaymentTotal];
    const int64_t koujoTotal = koujo.Amount[KoujoIndex::DeductionTotal];
    view.SikyuTotal = AmountText(static_cast<double>(sikyuTotal));
    view.KoujoTotal = AmountText(static_cast<double>(koujoTotal));
    view.SonotaTotal = AmountText(static_cast<double>(sonotaTotal));
    // Net pay is the payment total less the deduction total plus the other total; for example
    // 300000 - 45000 + 2000 shows 257000.
    view.Sikyugaku = AmountText(static_cast<double>(sikyuTotal - koujoTotal + sonotaTotal));
    return view;
}

void StoreMemberData(TPayrollState& state, int slot, std::span<const TDetailRow> rows) {
    const TItemLabelTable labels = DetailLabels(state);
    // Everything is read first, so a text that is no number leaves the records as they were.
    TKintaiRecord kintai = state.KintaiTable[slot];
    TSikyuRecord sikyu = state.SikyuTable[slot];
    TKoujoRecord koujo = state.KoujoTable[slot];
    // Invisible rows, and rows whose label the table does not know, leave their record values as
    // they were.
    for (const TDetailRow& row : rows) {
        if (!row.Visible()) {
            continue;
        }
        switch (row.Column) {
        case TDetailColumn::Kintai:
            if (const int i = labels.KintaiIndexOf(row.Label); i >= 0) {
                // A conversion failure leaves the function here, while only the local copies have
                // changed.
                kintai.Value[i] = ParseDecimal(row.Text, ScreenReporter());
            }
            break;
        case TDetailColumn::Sikyu:
            if (const int i = labels.SikyuIndexOf(row.Label); i >= 0) {
                sikyu.Amount[i] = StrToAmount(row.Text);
            }
            break;
        case TDetailColumn::Koujo:
            if (const int i = labels.KoujoIndexOf(row.Label); i >= 0) {
                koujo.Amount[i] = StrToAmount(row.Text);
            }
            break;
        case TDetailColumn::Sonota:
            if (const int i = labels.SonotaIndexOf(row.Label); i >= 0) {
                // SetOtherAmount takes both the payment and the deduction record, so an other row
                // changes both copies of its amount.
                SetOtherAmount(sikyu, koujo, i, StrToAmount(row.Text));
            }
            break;
        }
    }
    // The records are written back only after the whole loop has converted, so all three change
    // together or not at all.
    state.KintaiTable[slot] = kintai;
    state.SikyuTable[slot] = sikyu;
    state.KoujoTable[slot] = koujo;
}

int ManualSlotOf(const TItemLabelTable& labels, const TDetailRow& row) {
    switch (row.Column) {
    case TDetailColumn::Sikyu:
        return labels.SikyuManualSlot(row.Label);
    case TDetailColumn::Koujo:
        return labels.KoujoManualSlot(row.Label);
    default:
        return 0;
    }
}

// The decision rests on the row alone. SwitchManualFlag still returns nothing when ManualSlotOf
// finds no flag for the label.
bool CanSwitchManual(const TDetailRow& row) {
    return row.Visible() && (row.Column == TDetailColumn::Sikyu || row.Column == TDetailColumn::Koujo) &&
           row.Automatic && !IsTotalLabel(row.Label);
}

// Among visible rows, only calculated read-only rows are left out: calculated attendance, and
// calculated amounts whose flag is off.
bool CalculatorApplies(const TDetailRow& row) {
    return row.Visible() && (!row.ReadOnly || !row.Automatic);
}

// Flips the flag in the state record itself: any nonzero value becomes 0 and 0 becomes 1.
// Attendance and other rows get 0 from ManualSlotOf and so give nothing.
std::optional<bool> SwitchManualFlag(TPayrollState& state, int slot, const TDetailRow& row) {
    const int flag = ManualSlotOf(DetailLabels(state), row);
    if (flag == 0) {
        return std::nullopt;
    }
    uint8_t& value = row.Column == TDetailColumn::Sikyu ? state.SikyuTable[slot].ManualFlag(flag)
                                                        : state.KoujoTable[slot].ManualFlag(flag);
    value = value != 0 ? 0 : 1;
    return value != 0;
}

bool IsDayItem(const QString& label) {
    static const QString days[] = {
        QStringLiteral("出勤日数"),     QStringLiteral("有休日数"),     QStringLiteral("欠勤日数"),
        QStringLiteral("休日出勤日数"), QStringLiteral("特別休暇日数"), QStringLiteral("所定労働日数"),
    };
    for (const QString& d : days) {
        if (label == d) {
            return true;
        }
    }
    return false;
}

int TagOf(TDetailColumn column) {
    return column == TDetailColumn::Kintai ? kKintaiTag : kAmountTag;
}

int MaxLengthOf(TDetailColumn column) {
    return column == TDetailColumn::Kintai ? kKintaiMaxLength : kAmountMaxLength;
}

// For example, a typed row of 出勤日数 is checked with 52, while a read-only calculated attendance row
// keeps 62.
int CheckTagOf(const TDetailRow& row) {
    if (row.ReadOnly) {
        return TagOf(row.Column);
    }
    if (row.Column == TDetailColumn::Kintai) {
        return IsDayItem(row.Label) ? 52 : kKintaiTag;
    }
    return IsTotalLabel(row.Label) ? kAmountTag : 90;
}

// The normalised text is parsed again, so a field that is left shows the same format that
// DetailViewOf gives a stored value.
QString FormatRowText(const TPayrollState& state, const TDetailRow& row, const QString& normalized) {
    if (row.Column == TDetailColumn::Kintai) {
        return KintaiText(state, row.Label, ParseDecimal(normalized, ScreenReporter()));
    }
    return AmountText(StrToAmount(normalized));
}

QString CalculatorText(const TPayrollState& state, const TDetailRow& row, double value) {
    const TOptionRecord& o = state.OptionRecord;
    switch (row.Column) {
    case TDetailColumn::Kintai:
        return KintaiText(state, row.Label, value);
    case TDetailColumn::Sikyu:
        return AmountText(RoundByMode(IsReductionLabel(row.Label) ? o.HasuuGen : o.HasuuSik, value));
    case TDetailColumn::Koujo:
        return AmountText(RoundByMode(o.HasuuKou, value));
    // Other rows fall out of the switch and are rounded in truncation mode.
    case TDetailColumn::Sonota:
        break;
    }
    return AmountText(RoundByMode(kHasuuTruncate, value));
}

// Periods 1..12 go through CalculateSalary and 13..kPeriodCount through CalculateBonus, where a
// false result gives TaxNotComputed. A period outside both ranges calculates nothing and gives
// Done. result stays Failed only when ReportCalculationErrors stops the lambda before its last
// line.
TRecalcResult RecalculateMember(TPayrollState& state, int slot) {
    TRecalcResult result = TRecalcResult::Failed;
    ReportCalculationErrors(
        [&] {
            const int32_t period = state.SessionInfo.Period;
            TRecalcResult done = TRecalcResult::Done;
            if (period >= 1 && period <= 12) {
                CalculateSalary(state, slot);
            } else if (period >= 13 && period <= kPeriodCount && !CalculateBonus(state, slot)) {
                done = TRecalcResult::TaxNotComputed;
            }
            result = done;
        },
        ScreenReporter());
    return result;
}

bool OfferManualTax(TPayrollState& state, int slot) {
    if (ShowMessage(MsgKind::Warning, kDetailManualTaxQuestion, mbYesNo) != mrYes) {
        return false;
    }
    // Only the income-tax flag is set here; nothing is calculated again.
    state.KoujoTable[slot].ManualFlagOfAmount(KoujoIndex::IncomeTax) = 1;
    ShowMessage(MsgKind::Information, kDetailManualTaxNotice);
    return true;
}

// The balance comes from the period before the open one and is looked up by the employee's stamp.
// For example, 12.5 days left and 2 days taken give 10.5.
std::optional<double> PaidLeaveRemaining(const TPayrollState& state, int slot, double paidLeaveDays) {
    const double balance =
        PreviousPaidLeaveBalance(state, state.SessionInfo.Period - 1, state.MemberTable[slot].Stamp);
    if (balance == kNoPaidLeaveBalance) {
        return std::nullopt;
    }
    return balance - paidLeaveDays;
}

bool IsInService(const TPayrollState& state, int slot) {
    const TMemberRecord& m = state.MemberTable[slot];
    // A non-empty stamp marks a used slot, and status 0 means in service.
    return !m.Stamp.Empty() && m.Syugyo == 0;
}

std::optional<int> NextSlotInService(const TPayrollState& state, int slot, int step) {
    // The search starts one step beyond slot and ends at 1 or kMaxMembers; for example, slot 5
    // with step -1 tries 4, 3, 2 and 1.
    for (int n = slot + step; n >= 1 && n <= kMaxMembers; n += step) {
        if (IsInService(state, n)) {
            return n;
        }
    }
    return std::nullopt;
}

} // namespace payroll
