#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class WholeFileBatch;

// Payslip images as JPEG files: baseline, quality 90, 24-bit RGB, encoded by libjpeg.

QByteArray EncodeJpeg(const QImage& image, int quality = 90);
// Encodes the image and adds its file to the batch of the safe writer, which puts it in place with the
// others of its export; throws IoError.
void WriteJpegFile(const QImage& image, const QString& fileName, WholeFileBatch& batch);
