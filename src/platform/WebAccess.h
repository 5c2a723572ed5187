#pragma once

#include <QByteArray>
#include <QUrl>

// The little the programs ask of the web: whether a page answers, and showing an address in the
// desktop's browser. Only plain web addresses are ever requested or opened.

// Whether an address is http or https with a host.
bool IsWebAddress(const QUrl& url);

// The request headers of a probe.
struct TProbeHeaders {
    QByteArray Accept;
    QByteArray UserAgent;
};

// A GET of url without proxy, waiting at most timeoutMs while the user's input is held back (the
// window is blocked, as the caller expects a synchronous answer). The body is discarded. True when the
// request ends with a success status; false for any other address, a failure or the time limit.
bool ProbeWebAddress(const QUrl& url, const TProbeHeaders& headers, int timeoutMs);

// Shows a web address in the desktop's browser; false (and nothing opened) for any other address.
bool OpenWebAddress(const QUrl& url);
