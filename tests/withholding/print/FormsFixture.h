#pragma once

#include "print/PageModel.h"
#include "print/RecordingSurface.h"
#include "withholding/Common.h"
#include "withholding/print/FormContext.h"
#include "withholding/settings/OptionLogic.h"

#include <QPointF>
#include <gtest/gtest.h>

namespace withholding {

// A withholding state with a payer and a page model at 600 dpi on a recorder: what a form put where.
struct FormsPage {
    TWithholdingState state;
    TGensenOptions options;
    RecordingSurface surface;
    TPageModel model;

    FormsPage() {
        model.DotsPerMm = {static_cast<float>(600 / 25.4), static_cast<float>(600 / 25.4)};
        model.ThinPen = 3;
        model.ThickPen = 8;
        model.PrintCanvas = &surface;
        model.Adjust.Lines = LinePen::Current;
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.PeriodHeader.CompanyName.Assign(QStringLiteral("株式会社テスト"));
        state.GensenHeader.Jusyo1.Assign(QStringLiteral("東京都千代田区1-1"));
        state.GensenHeader.TelNo.Assign(QStringLiteral("03-1234-5678"));
    }
    TFormContext Form() { return {state, options, model}; }

    void AddMember(int slot, const QString& name, int64_t myNo = 0) {
        state.MemberTable[slot].Simei.Assign(name);
        state.MemberTable[slot].MyNo = myNo;
    }

    // The millimetre points (on the sheet) at which a text was drawn, in drawing order.
    std::vector<QPointF> PointsOf(const QString& text) const {
        std::vector<QPointF> points;
        for (const auto& t : surface.Texts()) {
            if (t.Joined() == text && !t.Chars.empty()) {
                points.push_back(t.Chars.front().Mm);
            }
        }
        return points;
    }
    bool HasTextAt(const QString& text, double x, double y) const {
        for (const QPointF& p : PointsOf(text)) {
            if (qAbs(p.x() - x) < 0.01 && qAbs(p.y() - y) < 0.01) {
                return true;
            }
        }
        return false;
    }
    // The single digits printed at the row y, left to right.
    QString DigitsAtRow(double y) const {
        std::vector<std::pair<double, QString>> digits;
        for (const auto& t : surface.Texts()) {
            if (t.Chars.size() == 1 && t.Chars[0].Char.size() == 1 && t.Chars[0].Char[0].isDigit() &&
                qAbs(t.Chars[0].Mm.y() - y) < 0.01) {
                digits.emplace_back(t.Chars[0].Mm.x(), t.Chars[0].Char);
            }
        }
        std::sort(digits.begin(), digits.end());
        QString all;
        for (const auto& d : digits) {
            all += d.second;
        }
        return all;
    }
};

} // namespace withholding
