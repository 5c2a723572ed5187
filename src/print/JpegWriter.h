#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Payslip images as JPEG files: baseline, quality 90, 24-bit RGB, encoded by libjpeg.

QByteArray EncodeJpeg(const QImage& image, int quality = 90);
// Encodes and writes the file whole through the one safe writer; throws IoError.
void WriteJpegFile(const QImage& image, const QString& fileName);
