/*
 * Encodes a QImage as a JPEG in memory with libjpeg and hands the bytes to a WholeFileBatch.
 * libjpeg's fatal errors become std::runtime_error through the error_exit callback. EncodeJpeg
 * frees libjpeg's state on both paths, and WriteJpegFile turns those errors into IoError.
 */
#include "print/JpegWriter.h"

#include "platform/IoError.h"
#include "platform/WholeFile.h"

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>

namespace {

// libjpeg reports errors through a callback that must not return; an exception leaves it cleanly.
[[noreturn]] void ThrowJpegError(j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    throw std::runtime_error(text);
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality) {
    // RGB888 rows are three bytes per pixel with no padding inside the row, which matches
    // input_components = 3 and JCS_RGB below.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    // Set after jpeg_std_error, which fills in the default error_exit that would otherwise end the
    // process.
    error.error_exit = ThrowJpegError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    QByteArray out;
    try {
        jpeg_create_compress(&info);
        // libjpeg allocates buffer and sets size only when the compression finishes; the buffer is
        // ours to free.
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(rgb.width());
        info.image_height = static_cast<JDIMENSION>(rgb.height());
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            // The row is only read; the const_cast is for libjpeg's non-const JSAMPROW parameter.
            JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        out = QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    } catch (...) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw;
    }
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

void WriteJpegFile(const QImage& image, const QString& fileName, WholeFileBatch& batch) {
    QByteArray data;
    try {
        data = EncodeJpeg(image);
    } catch (const std::runtime_error& e) {
        throw IoError(QString::fromLocal8Bit(e.what()));
    }
    batch.Add(fileName, data);
}
