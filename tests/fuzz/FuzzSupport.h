#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share: a scratch folder (in memory where the system has one, since the writers
// sync every file) and a way to put the input into a file there.

// The scratch folder, with a trailing slash; made once per process.
QString FuzzFolder();

// Writes the bytes to name in the scratch folder, replacing it, and returns its full path.
QString PutFuzzFile(const QString& name, const QByteArray& bytes);

inline QByteArray FuzzBytes(const uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A broken invariant: the fuzzer records the input that led here.
[[noreturn]] void FuzzFailure(const char* what);
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            FuzzFailure(#condition);                                                                         \
        }                                                                                                    \
    } while (false)
