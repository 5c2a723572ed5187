/*
 * Reads and writes the ledger row settings in the settings file's option section, under one key
 * for additions and one for removals. The flags are decoded and encoded by DecodeDaichoFlags and
 * EncodeDaichoFlags. The box captions map the default item names through the user's custom names.
 * The store step checks the counts before it writes.
 */
#include "payroll/print/PrnItemLogic.h"

#include "payroll/print/InjiModel.h"
#include "payroll/settings/ItemTables.h"
#include "payroll/settings/OptionLogic.h"
#include "platform/IniFile.h"
#include "platform/IoError.h"
#include "platform/Messages.h"

#include <algorithm>

namespace payroll {

namespace {

const QString kDaichoAddKey = QStringLiteral("DaichoAdd");
const QString kDaichoDelKey = QStringLiteral("DaichoDel");
// The default for a missing key is fifteen 0s, read as all positions off.
const QString kAllOff = QStringLiteral("000000000000000");

// Where the removal boxes take their names from, in box order.
constexpr std::array<int, 6> kDelSikyuRows = {3, 4, 5, 14, 15, 16};
// Removal boxes 1–6 take their captions from pay items 3, 4, 5, 14, 15 and 16, and boxes 7–12 from
// deduction items 10, 11, 12, 14, 15 and 16.
constexpr std::array<int, 6> kDelKoujoRows = {10, 11, 12, 14, 15, 16};

QString Caption(const TOptionRecord& options, const QString& itemName) {
    // The item's default name is first replaced by the user's name for it, then turned into its
    // label.
    return LabelOfItemName(MapCustomItemName(options, itemName));
}

int CountOn(const TDaichoFlags& flags) {
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
}

} // namespace

TDaichoSettings ReadDaichoSettings(const IniFile& ini) {
    return {DecodeDaichoFlags(ini.ReadString(kOptionSection, kDaichoAddKey, kAllOff)),
            DecodeDaichoFlags(ini.ReadString(kOptionSection, kDaichoDelKey, kAllOff))};
}

void LoadDaichoFlags(const IniFile& ini, TInjiState& inji) {
    const TDaichoSettings stored = ReadDaichoSettings(ini);
    // Both flag sets are overwritten, so the report draws with exactly what the file holds now.
    inji.DaichoAddFlags = stored.Add;
    inji.DaichoDelFlags = stored.Del;
}

std::array<QString, kDaichoPositions> AddBoxCaptions(const TOptionRecord& options) {
    std::array<QString, kDaichoPositions> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // Addition box i takes attendance item i; an empty caption makes the dialog hide that box.
        captions[i] = Caption(options, DefaultKintaiItems[i]);
    }
    return captions;
}

std::array<QString, kDaichoPositions> DelBoxCaptions(const TOptionRecord& options) {
    std::array<QString, kDaichoPositions> captions;
    for (std::size_t i = 0; i < 6; ++i) {
        captions[i] = Caption(options, DefaultSikyuItems[static_cast<std::size_t>(kDelSikyuRows[i])]);
        captions[i + 6] = Caption(options, DefaultKoujoItems[static_cast<std::size_t>(kDelKoujoRows[i])]);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // Boxes 13–15 take the first three of the other items.
        captions[i + 12] = Caption(options, DefaultSonotaItems[i]);
    }
    return captions;
}

bool StoreDaichoSettings(IniFile& ini, const TDaichoSettings& settings) {
    // More additions than removals are refused before anything is written. E.g. 3 added with 2
    // removed is refused, while 2 and 2 is allowed.
    if (CountOn(settings.Add) > CountOn(settings.Del)) {
        ShowMessage(MsgKind::Error, QStringLiteral("追加する勤怠項目が多すぎます。\n"
                                                   "追加項目数≦削除項目数にして下さい。"));
        return false;
    }
    try {
        // Both keys are written between BeginUpdate and EndUpdate, so they reach the file in one
        // rewrite.
        ini.BeginUpdate();
        ini.WriteString(kOptionSection, kDaichoAddKey, EncodeDaichoFlags(settings.Add));
        ini.WriteString(kOptionSection, kDaichoDelKey, EncodeDaichoFlags(settings.Del));
        ini.EndUpdate();
    } catch (const IoError& e) {
        ShowMessage(MsgKind::Error, QStringLiteral("設定ファイルに書き込み出来ません。\n") + e.Message());
        return false;
    }
    return true;
}

} // namespace payroll
