// The health-insurance rate file "健康保険料率.dat" beside the program, which comes from outside: each
// line's rate and its text for the company dialog's picker. Input: the file.
#include "FuzzSupport.h"

#include "payroll/settings/KenRituLogic.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    PutFuzzFile(payroll::kKenRituFile, FuzzBytes(data, size));
    for (const payroll::TKenRituEntry& entry : payroll::LoadKenRituFile(FuzzFolder())) {
        // Five bytes of digits and points: whatever is offered converts, and to a rate a clerk can type.
        FUZZ_CHECK(std::isfinite(entry.Rate) && entry.Rate >= 0 && entry.Rate <= 99999);
        FUZZ_CHECK(entry.Text.endsWith(QLatin1Char('%')));
    }
    return 0;
}
