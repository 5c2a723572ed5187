#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private print server for one test: cupsd in a temporary folder with one queue that writes the
// PDF of each job to a file, as a real printer would receive it. Clients of this process reach it
// through CUPS_SERVER while the object lives. The server is stopped by its process id and its folder
// removed when the object goes.
class CupsServer {
public:
    explicit CupsServer(const QString& queue = QStringLiteral("ZephaloPDF"));
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    // Empty when the server runs with its queue; else what went wrong.
    const QString& Error() const { return error_; }
    const QString& Queue() const { return queue_; }
    QString OutputFile() const { return dir_.filePath(QStringLiteral("out.pdf")); }
    qint64 ProcessId() const { return server_.processId(); }

    // Waits until the queue has no job left and the output file holds a whole PDF.
    bool WaitForOutput(int milliseconds = 20000);

private:
    bool Start();
    bool Run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    void Stop();

    QString queue_;
    QTemporaryDir dir_;
    QProcess server_;
    QString error_;
    QByteArray previousServer_;
    bool hadPreviousServer_ = false;
};
