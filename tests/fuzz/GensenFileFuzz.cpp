// A withholding data file written by another program or damaged: loading either layout, converting its
// records from the earlier layout, and a save that must read back as what was saved. Input: a first
// byte choosing the layout (even: from Heisei 28, odd: the earlier one), then bytes laid over a file of
// the layout's size from its start; with a first byte of 0xFF the rest is the whole file as it is, of
// any size, in the Heisei-28 layout.
#include "FuzzSupport.h"

#include "formats/GensenFile.h"
#include "formats/GensenRecords.h"
#include "platform/IoError.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool raw = data[0] == 0xFF;
    const bool old = !raw && (data[0] & 1) != 0;
    QByteArray file = FuzzBytes(data + 1, size - 1);
    if (!raw) {
        QByteArray whole(old ? kGensenFileSizeOld : kGensenFileSize28, '\0');
        std::memcpy(whole.data(), file.constData(), std::min<std::size_t>(file.size(), whole.size()));
        file = whole;
    }
    const QString path = PutFuzzFile(
        old ? QStringLiteral("源泉徴収(平成27年).dat") : QStringLiteral("源泉徴収(令和8年).dat"), file);
    auto loaded = std::make_unique<TGensenData>();
    try {
        LoadGensenFile(path, *loaded);
    } catch (const IoError&) {
        return 0; // a short file is reported and nothing is written into it
    }
    if (old) {
        for (int slot = 1; slot <= 80; ++slot) {
            ConvertOldGensenRecord(loaded->GensenTableOld[slot]);
        }
    }
    SaveGensenFile(path, *loaded);
    FUZZ_CHECK(!GensenFileDiffers(path, *loaded));
    return 0;
}
