#pragma once

#include "payroll/CalculationFixture.h"
#include "payroll/print/Payslip.h"
#include "print/PageModel.h"
#include "print/RecordingSurface.h"
#include "support/YearFileBuilder.h"

#include <cmath>

namespace payroll {

// A payslip of a period of 令和8 drawn on a recorder at 600 dpi, with the year file of the open year
// written by the test (the year-to-date reads it).
class PayslipPage {
public:
    explicit PayslipPage(int period) : calc_(period), year_(calc_.YearFile()) {
        model.DotsPerMm = {static_cast<float>(600 / 25.4), static_cast<float>(600 / 25.4)};
        model.ThinPen = 3;
        model.ThickPen = 8;
        model.PrintCanvas = &surface;
        inji.PrintDateEra = QStringLiteral("令和 8");
        inji.PrintDateMonth = QStringLiteral(" 4");
        inji.PrintDateDay = QStringLiteral("25");
    }

    TPayrollState& State() { return calc_.State(); }
    CalculationState& Calc() { return calc_; }
    YearFileBuilder& Year() { return year_; }

    TMemberRecord& AddMember(int slot, int keitai) { return calc_.AddMember(slot, keitai); }

    void Draw(int slot) { DrawPayslip(calc_.State(), inji, model, slot); }

    // The text drawn with its top-left corner at (x, y) millimetres, or "(none)".
    QString TextAt(double x, double y) const {
        for (const auto& t : surface.Texts()) {
            if (!t.Chars.empty() && std::abs(t.Chars[0].Mm.x() - x) < 0.01 &&
                std::abs(t.Chars[0].Mm.y() - y) < 0.01) {
                return t.Joined();
            }
        }
        return QStringLiteral("(none)");
    }
    // The amount drawn at (x, y), its blanks removed.
    QString AmountAt(double x, double y) const { return TextAt(x, y).trimmed(); }

    RecordingSurface surface;
    TPageModel model;
    TInjiState inji;

private:
    CalculationState calc_;
    YearFileBuilder year_;
};

// Row i of the payslip's columns.
inline double PayslipRowY(int i) {
    return 54 + 4.27 * i;
}

} // namespace payroll
