/*
 * Helpers that read and patch year-file bytes and build a period image with a different value in
 * each part, for tests that save, load and compare periods. FilledImages fills every table of
 * every slot, so a part written to the wrong place, or not written at all, shows as wrong bytes.
 */
#include "support/PeriodImages.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function that returns
    // a value; on a failed open, readAll gives an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteAt(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT here returns only from this helper, so the calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(offset));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray BytesOf(const TPeriodImages& images) {
    return QByteArray(reinterpret_cast<const char*>(&images), sizeof images);
}

void PutShortString(uint8_t* field, uint8_t length, const char* bytes) {
    field[0] = length;
    // The copied count is strlen(bytes), not length, so the length byte can disagree with what
    // follows it; copying stops at the first zero byte.
    std::memcpy(field + 1, bytes, std::strlen(bytes));
}

uint8_t* MemberBytes(TPeriodImages& images, int slot) {
    return reinterpret_cast<uint8_t*>(&images.MemberTable[slot]);
}

std::unique_ptr<TPeriodImages> FilledImages() {
    auto images = std::make_unique<TPeriodImages>();
    images->PeriodHeader.CompanyName.Assign(Sjis(QStringLiteral("株式会社テスト")));
    images->PeriodHeader.PayDay = 25;
    images->PeriodHeader.HealthRate = 4.985;
    images->PeriodHeader.CorporateNumber = 1234567890123;
    // Slot 0 stays zero. Each table of a slot gets its own fill: slot 2 fills member bytes 42 to
    // 499 with 2, its kintai record with 3, sikyu with 4 and koujo with 5, so swapped tables or
    // slots show as a different byte.
    for (int slot = 1; slot <= kMaxMembers; ++slot) {
        std::memset(MemberBytes(*images, slot) + 42, slot, 500 - 42);
        std::memset(&images->KintaiTable[slot], slot + 1, sizeof(TKintaiRecord));
        std::memset(&images->SikyuTable[slot], slot + 2, sizeof(TSikyuRecord));
        std::memset(&images->KoujoTable[slot], slot + 3, sizeof(TKoujoRecord));
    }
    // Both strings go into the first 42 bytes of slot 1, which the fill above leaves zero.
    PutShortString(MemberBytes(*images, 1), 4, "\x8e\x52\x93\x63");              // 山田
    PutShortString(MemberBytes(*images, 1) + 21, 6, "\x91\x8d\x96\xb1\x95\x94"); // 総務部
    return images;
}
