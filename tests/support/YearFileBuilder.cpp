/*
 * Builds a year file one period at a time from one in-memory image that Save writes and then
 * resets.
 */
#include "support/YearFileBuilder.h"

#include <cstring>

YearFileBuilder::YearFileBuilder(const QString& path)
    : path_(path), images_(std::make_unique<TPeriodImages>()) {
    CreateYearFile(path_);
}

TMemberRecord& YearFileBuilder::AddMember(int slot, const QString& stamp, int keitai) {
    TMemberRecord& m = images_->MemberTable[slot];
    m.Stamp.Assign(stamp);
    m.Keitai = keitai;
    return m;
}

void YearFileBuilder::Save(int period) {
    SavePeriod(path_, period, *images_);
    // Only the year header outlives the reset, so later periods are saved with it too.
    const TPayrollYearHeader header = images_->YearHeader;
    *images_ = TPeriodImages{};
    images_->YearHeader = header;
}
