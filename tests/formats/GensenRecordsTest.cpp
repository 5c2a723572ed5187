/*
 * Checks that converting a previous-year withholding record to the new layout copies each carried
 * field from its old byte offset to its new one and leaves every other byte zero. It also checks
 * that the one-based accessors on both record types refuse indexes outside their lists. The first
 * test builds the expected image by hand from a table of offset moves and compares it with the
 * converted bytes, first field by field and then as a whole.
 */
#include "formats/GensenRecords.h"

#include "platform/Cp932.h"

#include <QByteArray>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A previous-year record with every byte set, strings holding texts of their full capacity.
TGensenRecordOld FilledOldRecord() {
    TGensenRecordOld old;
    auto* bytes = reinterpret_cast<unsigned char*>(&old);
    for (std::size_t i = 0; i < sizeof old; ++i) {
        // Each byte gets a nonzero value from 1 to 250, so a carried byte can never pass for the
        // zero fill, and a byte taken from the wrong offset will most likely differ from the right
        // one.
        bytes[i] = static_cast<unsigned char>(i % 250 + 1);
    }
    old.YubinNo.Assign(Sjis(QStringLiteral("123-4567")));
    old.Jusyo1.Assign(Sjis(QStringLiteral("東京都千代田区千代田一丁目一番地")));
    old.Jusyo2.Assign(Sjis(QStringLiteral("霞が関ビル二十階二〇〇一号室です")));
    old.JukyuNo.Assign(Sjis(QStringLiteral("00001234")));
    old.Furigana.Assign(Sjis(QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳｻﾞｴﾓﾝｽｹ")));
    old.Yakusyoku.Assign(Sjis(QStringLiteral("営業部長代理補佐")));
    return old;
}

TEST(ConvertOldGensenRecordTest, MovesEachCarriedFieldToItsNewPlaceAndLeavesTheRestZero) {
    struct Move {
        std::size_t from, to, size;
        const char* what;
    } moves[] = {
        {0, 0, 9, "YubinNo"},
        {9, 9, 33, "Jusyo1"},
        {42, 50, 33, "Jusyo2"},
        {75, 91, 9, "JukyuNo"},
        {101, 100, 17, "Yakusyoku"},
        {84, 117, 17, "Furigana"},
        {140, 160, 1, "KouHaiUmu[1] -> KouHaiAri"},
        {142, 161, 1, "KouHaiUmu[3] -> KouHaiJyu"},
        {144, 162, 1, "Roujin -> KouHaiRou"},
        {148, 164, 4, "HaiTokGak"},
        {152, 168, 7, "FuyoKazu"},
        {403, 175, 1, "Under16"},
        {159, 176, 3, "SyouKazu"},
        {164, 180, 16, "SyahoGaku, SeihoGaku, JisinGaku, JutakGaku"},
        {404, 628, 20, "SeimeiN .. NenkinO"},
        {424, 652, 4, "Jutaku -> JuKariGak"},
        {432, 656, 4, "Kyoju -> Kyoju1"},
        {360, 728, 4, "HaiSyotok"},
        {428, 732, 4, "Kokuho"},
        {368, 736, 4, "ChoSonGak"},
        {372, 1326, 11, "Taisyou"},
        {383, 1337, 2, "Syusyoku, Taisyoku"},
        {385, 1339, 3, "SyuTai"},
        {388, 1342, 4, "Gengou, Seinen"},
        {440, 1348, 4, "KyosaGaku"},
    };
    const TGensenRecordOld old = FilledOldRecord();
    const TGensenRecord28 converted = ConvertOldGensenRecord(old);

    const auto* from = reinterpret_cast<const char*>(&old);
    QByteArray expected(sizeof(TGensenRecord28), '\0');
    // The expected image starts all zero and receives only the moved byte ranges, so any byte the
    // table does not name must stay zero in the converted record.
    for (const Move& m : moves) {
        std::memcpy(expected.data() + m.to, from + m.from, m.size);
    }
    const QByteArray actual(reinterpret_cast<const char*>(&converted), sizeof converted);
    for (const Move& m : moves) {
        EXPECT_EQ(actual.mid(m.to, m.size), expected.mid(m.to, m.size)) << m.what;
    }
    EXPECT_EQ(actual, expected) << "a field that is not carried over is not zero";
    EXPECT_EQ(converted.Jusyo2.ToUnicode(), QStringLiteral("霞が関ビル二十階二〇〇一号室です"));
}

TEST(GensenRecordsTest, OneBasedListsRefuseAnIndexOutsideTheirRange) {
    TGensenRecord28 record{};
    record.Taisyou(GensenTaisyou::Otsuran) = 1;
    // Byte 1327 lies inside the 11 bytes at offset 1326 that the move table gives to Taisyou.
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(&record)[1327], 1);
    record.Fuyou16(4).Numb = 123456789;
    // Fuyou16 counts from 1, so Fuyou16(4) is element 3 of the zero-based member array.
    EXPECT_EQ(record.Fuyou16Members[3].Numb, 123456789);
    EXPECT_THROW(record.Taisyou(0), std::out_of_range);
    EXPECT_THROW(record.ManualFlag(11), std::out_of_range);
    TGensenRecordOld old{};
    EXPECT_THROW(old.Tekiyou(4), std::out_of_range);
}

} // namespace
