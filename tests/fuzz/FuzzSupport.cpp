/*
 * Gives every fuzz target one scratch folder for the whole process, a way to write an input into
 * it as a file, and a report-and-abort for a broken check.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

QString FuzzFolder() {
    // Being static, the folder is made on the first call only and removed when the process exits.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/zephalo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zephalo-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        FuzzFailure("no scratch folder");
    }
    return dir.path() + QLatin1Char('/');
}

QString PutFuzzFile(const QString& name, const QByteArray& bytes) {
    const QString path = FuzzFolder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        FuzzFailure("cannot write the scratch file");
    }
    return path;
}

void FuzzFailure(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Aborting makes the fuzzer treat the run as a crash and keep the input.
    std::abort();
}
