#pragma once

#include "payroll/Common.h"
#include "payroll/print/InjiModel.h"
#include "platform/Clock.h"
#include "print/RecordingSurface.h"

#include <QString>
#include <gtest/gtest.h>

namespace payroll {

// A company in April of 令和8 with an empty register, "today" fixed at 2026-04-14, and a page model at
// 10 dots per millimetre that records what a report draws.
class ReportFixture : public testing::Test {
protected:
    void SetUp() override {
        state.SessionInfo.EraName = QStringLiteral("令和");
        state.SessionInfo.EraYear = 8;
        state.SessionInfo.Period = 4;
        state.PeriodHeader.CompanyName.Assign(QStringLiteral("テスト商事"));
        Clock::SetFixed(QDateTime(QDate(2026, 4, 14), QTime(10, 0, 0)));
        model.DotsPerMm = {10, 10};
        model.ThinPen = 1;
        model.ThickPen = 2;
        model.PrintCanvas = &surface;
    }
    void TearDown() override { Clock::Reset(); }

    struct Member {
        QString name;
        uint8_t status = 0; // 在職
        bool cash = false;
        int32_t kubun = 2; // 一般社員
        QString busyo;
    };
    // The next free slot; returns it.
    int Add(const Member& member) {
        int slot = 1;
        while (!state.MemberTable[slot].Stamp.Empty()) {
            ++slot;
        }
        TMemberRecord& m = state.MemberTable[slot];
        m.Simei.Assign(member.name);
        m.Stamp.Assign(QStringLiteral("250101_%1").arg(slot, 6, 10, QChar(u'0')));
        m.Kubun = member.kubun;
        m.Keitai = 1;
        m.SikUnit = 2;
        m.Syugyo = member.status;
        m.Genkin = member.cash ? 1 : 0;
        m.Busyo.Assign(member.busyo);
        return slot;
    }
    void AddMany(int count, const Member& like) {
        for (int i = 1; i <= count; ++i) {
            Member m = like;
            m.name = QStringLiteral("社員%1").arg(i);
            Add(m);
        }
    }
    // Counts the report of a kind as the dialog does when it is shown.
    TInjiState Counted(int32_t kind, TGrouping grouping = TGrouping::None, std::vector<int> selected = {}) {
        TInjiState inji;
        inji.PrintKind = kind;
        inji.Grouping = grouping;
        inji.SelectedSlots = std::move(selected);
        CountPages(state, inji);
        return inji;
    }
    // Draws page p of the counted report on a fresh recorder.
    void Draw(const TInjiState& inji, int page) {
        surface = RecordingSurface();
        const auto [a, b] = PageArguments(state, inji, page);
        DrawPage(state, inji, model, a, b);
    }

    TPayrollState state;
    RecordingSurface surface;
    TPageModel model;
};

} // namespace payroll
