#pragma once

#include "formats/YearFile.h"
#include "withholding/Common.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace withholding {

// A withholding state over a data folder of its own.
class WithholdingFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        state = std::make_unique<TWithholdingState>();
        state->DataFolder = dir.path() + QStringLiteral("/");
    }

    QString YearFilePath(const QString& era, int year) const {
        return YearFileName(state->DataFolder, era, year);
    }

    // The payroll year file of the era year chosen, as the file choice sets the session.
    void Choose(const QString& era, int year) {
        state->SessionInfo.YearFileName = YearFilePath(era, year);
        state->SessionInfo.EraName = era;
        state->SessionInfo.EraYear = year;
        state->SessionInfo.Period = 12;
        state->GensenFile = GensenFileName(*state, year);
    }

    QTemporaryDir dir;
    std::unique_ptr<TWithholdingState> state;
};

} // namespace withholding
