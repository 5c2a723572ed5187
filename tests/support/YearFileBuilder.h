#pragma once

#include "formats/YearFile.h"

#include <QString>
#include <memory>

// Writes the periods of a payroll year file for a test: fill Block() and Header(), then Save(period).
class YearFileBuilder {
public:
    // Creates the file (all zero) unless it exists.
    explicit YearFileBuilder(const QString& path);

    const QString& Path() const { return path_; }
    TPayrollYearHeader& Header() { return images_->YearHeader; }
    // The block that the next Save writes; zero again after each Save.
    TPeriodImages& Block() { return *images_; }

    // An employee in a slot of the block, in service.
    TMemberRecord& AddMember(int slot, const QString& stamp, int keitai = 1);

    // Writes the block as the period, with the header, and marks the period saved.
    void Save(int period);

private:
    QString path_;
    std::unique_ptr<TPeriodImages> images_;
};
