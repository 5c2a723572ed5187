// The employee template "社員情報.dat" (one employee record) as another program or a damaged disk may
// leave it: every text and list item the register shows of a record, whatever its fields hold.
#include "FuzzSupport.h"

#include "formats/MemberRecord.h"
#include "formats/MemberTexts.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TMemberRecord member;
    std::memset(static_cast<void*>(&member), 0, sizeof member);
    std::memcpy(static_cast<void*>(&member), data, std::min(size, sizeof member));
    MemberKubunText(member).ToUnicode();
    member.Simei.ToUnicode();
    member.Busyo.ToUnicode();
    member.Stamp.ToUnicode();
    const int payForm = ItemIndexFromOne(kPayFormItems, member.Keitai);
    FUZZ_CHECK(payForm >= -1 && payForm < static_cast<int>(kPayFormItems.size()));
    const int unit = ItemIndexFromOne(kCommutingUnitItems, member.SikUnit);
    FUZZ_CHECK(unit >= -1 && unit < static_cast<int>(kCommutingUnitItems.size()));
    return 0;
}
