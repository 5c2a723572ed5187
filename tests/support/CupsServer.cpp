/*
 * Runs a private cupsd for a test and adds one queue whose device is a file. The constructor saves
 * CUPS_SERVER and calls Start, which writes the two configuration files, starts cupsd in the
 * foreground under QProcess, points CUPS_SERVER at its socket, waits until lpstat gets an answer
 * and adds the queue with lpadmin. Run executes each of those tools with a time limit, and
 * WaitForOutput polls the queue and the output file. The destructor stops the server before
 * restoring CUPS_SERVER, and makes an already loaded client library look the server up again.
 */
#include "CupsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <dlfcn.h>

namespace {

// Start fails early when this printer description is absent.
constexpr char kPpd[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    // True only when the file opened and the write did not fail.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// The client library keeps the server it found first for the whole process; this makes it read
// CUPS_SERVER again. It is only there once the print system's plugin has been loaded.
void ForgetCupsServer() {
    // RTLD_NOLOAD returns a handle only if the library is already loaded and never loads it;
    // dlclose then drops the reference this took.
    void* cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (cups == nullptr) {
        return;
    }
    using SetServer = void (*)(const char*);
    // A null server makes the library read CUPS_SERVER again on its next use.
    if (auto set = reinterpret_cast<SetServer>(dlsym(cups, "cupsSetServer"))) {
        set(nullptr);
    }
    dlclose(cups);
}

} // namespace

CupsServer::CupsServer(const QString& queue) : queue_(queue) {
    // Saved before Start overwrites the variable, so the destructor can put back the earlier
    // state, including its absence.
    hadPreviousServer_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    previousServer_ = qgetenv("CUPS_SERVER");
    // Start sets a more precise error_ for most failures; the generic text covers any other.
    if (!Start() && error_.isEmpty()) {
        error_ = QStringLiteral("the print server did not start");
    }
}

CupsServer::~CupsServer() {
    // The server goes first, then the variable comes back, and only then is the client library
    // reset, so its next lookup finds the restored value.
    Stop();
    if (hadPreviousServer_) {
        qputenv("CUPS_SERVER", previousServer_);
    } else {
        qunsetenv("CUPS_SERVER");
    }
    ForgetCupsServer();
}

bool CupsServer::Start() {
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")) ||
        !QFileInfo::exists(QString::fromLatin1(kPpd))) {
        error_ = QStringLiteral("cupsd or the PDF printer description is not installed (scripts/setup)");
        return false;
    }
    const QString root = dir_.path();
    // Filters run as the print system's own user: they must read the folder and write their temporary
    // files.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    QDir dir(root);
    // The folders that the configuration below points at.
    for (const char* sub : {"spool", "tmp", "cache", "state"}) {
        dir.mkdir(QString::fromLatin1(sub));
    }
    // Qt's permission flags take one hex digit per class, so 0x7777 gives read, write and execute
    // to owner, user, group and others.
    QFile::setPermissions(dir.filePath("tmp"), QFileDevice::Permissions(0x7777));
    const QString socket = dir.filePath("cups.sock");
    const QString conf = dir.filePath("cupsd.conf");
    const QString files = dir.filePath("cups-files.conf");
    // cupsd listens only on the unix socket in this folder, with access open to all; FileDevice
    // Yes permits the file: device the queue uses.
    const bool written =
        WriteText(conf, QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                       "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                       "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                       "  </Limit>\n</Policy>\n")
                            .arg(socket)) &&
        WriteText(files,
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                                 "PageLog %1/page_log\nPrintcap %1/printcap\nFileDevice Yes\n")
                      .arg(root));
    if (!written) {
        error_ = QStringLiteral("cannot write the server's configuration");
        return false;
    }
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground, so QProcess holds its own process id, which Stop
    // terminates.
    server_.start(QStringLiteral("/usr/sbin/cupsd"), {"-f", "-c", conf, "-s", files});
    if (!server_.waitForStarted(5000)) {
        error_ = QStringLiteral("cupsd does not start: ") + server_.errorString();
        return false;
    }
    // From here on this process's clients use the private server; the reset makes an already
    // loaded client library pick it up.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    ForgetCupsServer();
    const QDeadlineTimer ready(10000);
    // Polled every 50 ms until the socket exists and lpstat -r succeeds; fails after 10 seconds or
    // once cupsd has exited.
    while (!QFileInfo::exists(socket) || !Run(QStringLiteral("lpstat"), {"-r"})) {
        if (ready.hasExpired() || server_.state() != QProcess::Running) {
            error_ = QStringLiteral("cupsd does not answer");
            return false;
        }
        QThread::msleep(50);
    }
    QString output;
    // -E enables the queue; each job's output goes to OutputFile, with A4 as the page size.
    if (!Run(QStringLiteral("lpadmin"),
             {"-p", queue_, "-E", "-v", QStringLiteral("file:") + OutputFile(), "-P",
              QString::fromLatin1(kPpd), "-o", "PageSize=A4"},
             &output)) {
        error_ = QStringLiteral("lpadmin: ") + output;
        return false;
    }
    return true;
}

bool CupsServer::Run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    // Merged channels, so output holds error text too, which the lpadmin failure message shows.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(10000);
    // Output is read even after a timeout, so partial text still reaches the caller.
    if (output != nullptr) {
        *output = QString::fromLocal8Bit(process.readAll());
    }
    // Success needs the program to finish within 10 seconds, exit normally and return 0.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool CupsServer::WaitForOutput(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QString jobs;
        Run(QStringLiteral("lpstat"), {"-o", queue_}, &jobs);
        QFile out(OutputFile());
        // Done only when lpstat lists no job for the queue and the output file is not empty.
        if (jobs.trimmed().isEmpty() && out.open(QIODevice::ReadOnly) && out.size() > 0) {
            // The last 64 bytes, or the whole file if it is shorter, must hold the PDF end marker
            // %%EOF.
            out.seek(qMax<qint64>(0, out.size() - 64));
            if (out.readAll().contains("%%EOF")) {
                return true;
            }
        }
        QThread::msleep(100);
    }
    return false;
}

void CupsServer::Stop() {
    // Nothing to do when Start never launched cupsd or it has already exited.
    if (server_.state() == QProcess::NotRunning) {
        return;
    }
    server_.terminate(); // SIGTERM to the server's own process id
    // cupsd gets 10 seconds to end on SIGTERM before it is killed.
    if (!server_.waitForFinished(10000)) {
        server_.kill();
        server_.waitForFinished(5000);
    }
}
