#pragma once

#include "payroll/calc/Calculation.h"
#include "payroll/settings/ItemSettings.h"
#include "payroll/settings/ItemTables.h"
#include "support/YearFileBuilder.h"

#include <QTemporaryDir>
#include <memory>

namespace payroll {

// A payroll state for the calculation: a period of 令和8 open in a temporary data folder, the tax tables
// of the build, every item of the default tables of the period's kind used by every pay form, and user
// names for the user items, so that they are found by the names and not by the placeholders.
class CalculationState {
public:
    explicit CalculationState(int period) : state_(std::make_unique<TPayrollState>()) {
        TPayrollState& s = *state_;
        s.DataFolder = dir_.path() + u'/';
        s.SessionInfo.EraName = QStringLiteral("令和");
        s.SessionInfo.EraYear = 8;
        s.SessionInfo.Period = period;
        s.SessionInfo.YearFileName = YearFileName(s.DataFolder, s.SessionInfo.EraName, s.SessionInfo.EraYear);
        LoadTableFiles(QStringLiteral(ZEPHALO_BIN_DIR) + u'/', s.Tables);

        s.OptionRecord.FixTeate1 = QStringLiteral("資格手当");
        s.OptionRecord.VarTeate1 = QStringLiteral("報奨金");
        s.OptionRecord.FixKoujo1 = QStringLiteral("社宅費");
        s.OptionRecord.VarKoujo1 = QStringLiteral("旅行積立");
        s.OptionRecord.Sonota1 = QStringLiteral("立替金");

        kind_ = ItemKindOfPeriod(period);
        SetDefaultItems(s, kind_);
        auto useAll = [](auto& table) {
            for (TEditItems& row : table) {
                row.Used = {{true, true, true}};
            }
        };
        useAll(s.SikyuItems);
        useAll(s.KoujoItems);
        useAll(s.SonotaItems);
        BuildLayouts(s, kind_);
    }

    TPayrollState& State() { return *state_; }
    const QString& DataFolder() const { return state_->DataFolder; }

    // The year file of the open year, and that of the year before.
    QString YearFile() const { return state_->SessionInfo.YearFileName; }
    QString PreviousYearFile() const {
        return YearFileName(state_->DataFolder, state_->SessionInfo.EraName, state_->SessionInfo.EraYear - 1);
    }

    // Switches the item with this label (payments, deductions or others) on or off for a pay form.
    void SetUsed(const QString& label, int payForm, bool used) {
        TPayrollState& s = *state_;
        auto set = [&](auto& table) {
            for (TEditItems& row : table) {
                if (LabelOfItemName(MapCustomItemName(s.OptionRecord, row.ItemName)) == label) {
                    row.Used[payForm] = used;
                }
            }
        };
        set(s.SikyuItems);
        set(s.KoujoItems);
        set(s.SonotaItems);
        BuildLayouts(s, kind_);
    }
    void SetUsed(const QString& label, bool used) {
        for (int f = 1; f <= kPayFormCount; ++f) {
            SetUsed(label, f, used);
        }
    }

    // An employee in service; the stamp is made from the slot.
    TMemberRecord& AddMember(int slot, int keitai) {
        TMemberRecord& m = state_->MemberTable[slot];
        m.Stamp.Assign(StampOf(slot));
        m.Keitai = keitai;
        return m;
    }
    static QString StampOf(int slot) { return QStringLiteral("260101_0900%1").arg(slot, 2, 10, QChar(u'0')); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<TPayrollState> state_;
    TItemKind kind_;
};

} // namespace payroll
