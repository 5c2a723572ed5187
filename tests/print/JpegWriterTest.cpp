/*
 * Checks that the JPEG encoder emits a baseline, three-component frame of the image's size. It
 * then checks that the file writer goes through a WholeFileBatch, throws IoError for a missing
 * directory, and leaves an existing file as it was when the disk fills.
 */
#include "print/JpegWriter.h"
#include "platform/IoError.h"
#include "platform/WholeFile.h"
#include "support/FailingDisk.h"
#include "support/TestFiles.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The marker segment of a JPEG stream: its code and where its payload starts.
int FindMarker(const QByteArray& data, unsigned char code) {
    // Scans byte pairs from the start and returns the offset just past the first 0xFF, code pair,
    // or -1 when no such pair occurs.
    for (int i = 0; i + 1 < data.size(); ++i) {
        if (static_cast<unsigned char>(data[i]) == 0xFF && static_cast<unsigned char>(data[i + 1]) == code) {
            return i + 2;
        }
    }
    return -1;
}

TEST(JpegWriter, BaselineRgbOfTheImageSize) {
    QImage image(840, 592, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(10, 10, qRgb(0, 0, 0));
    const QByteArray jpeg = EncodeJpeg(image);
    const int sof0 = FindMarker(jpeg, 0xC0);
    ASSERT_GT(sof0, 0) << "a baseline frame";
    EXPECT_EQ(FindMarker(jpeg, 0xC2), -1) << "no progressive frame";
    const auto byte = [&](int i) { return static_cast<unsigned char>(jpeg[sof0 + i]); };
    // In the start-of-frame payload, bytes 0–1 are the length and byte 2 the precision, so bytes
    // 3–4 hold the height and bytes 5–6 the width, big-endian.
    EXPECT_EQ(byte(3) << 8 | byte(4), 592);
    EXPECT_EQ(byte(5) << 8 | byte(6), 840);
    EXPECT_EQ(byte(7), 3) << "three components";

    QTemporaryDir dir;
    const QString name = dir.filePath("給与01-04[山田].jpg");
    {
        WholeFileBatch batch;
        WriteJpegFile(image, name, batch);
        batch.Commit();
    }
    QImage back(name);
    EXPECT_EQ(back.size(), QSize(840, 592));
    WholeFileBatch missing;
    EXPECT_THROW(WriteJpegFile(image, dir.filePath("missing/x.jpg"), missing), IoError);

    // A full disk keeps the picture exported before.
    const QByteArray before = ReadFile(name);
    FailingDisk disk;
    disk.FullAfter(1000);
    WholeFileBatch full;
    EXPECT_THROW(WriteJpegFile(image, name, full), IoError);
    EXPECT_EQ(ReadFile(name), before);
}

} // namespace
