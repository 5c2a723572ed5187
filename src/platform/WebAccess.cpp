/*
 * Works only with addresses that IsWebAddress accepts, which gates both the probe and the browser
 * call, so nothing else reaches the network or the desktop. The probe makes a GET request and
 * waits for it in a local event loop. A single-shot timer aborts the reply at the limit, so the
 * wait ends either when the reply finishes or when the time is up.
 */
#include "platform/WebAccess.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool ProbeWebAddress(const QUrl& url, const TProbeHeaders& headers, int timeoutMs) {
    if (!IsWebAddress(url)) {
        return false;
    }
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", headers.Accept);
    request.setRawHeader("User-Agent", headers.UserAgent);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    // The transfer timeout only catches a stalled transfer, so this timer caps the whole wait; an
    // aborted reply ends with an error, and the probe then returns false.
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit.start(timeoutMs);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A reply that finished before the loop existed will not emit finished again, so exec would
    // hang until the timer; it is therefore skipped.
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();

    // With no HTTP answer the status reads 0, and a redirect refused as less safe keeps its 3xx
    // code, so both fail the 200–299 test.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    delete reply;
    return ok;
}

bool OpenWebAddress(const QUrl& url) {
    return IsWebAddress(url) && QDesktopServices::openUrl(url);
}
