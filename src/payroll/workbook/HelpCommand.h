#pragma once

#include <QString>
#include <QUrl>

namespace payroll {

// The online manual and the FAQ page. Their addresses are settings of section Option: ManualUrl, the
// manual's folder (its start page "index.htm" there is the connection probe), and FaqUrl, the FAQ page
// with its query. Both are empty by default, and then nothing is asked of the network.

inline const QString kManualUrlKey = QStringLiteral("ManualUrl");
inline const QString kFaqUrlKey = QStringLiteral("FaqUrl");
inline const QString kNoInternetMessage = QStringLiteral("インターネットに接続できません。");

inline constexpr int kProbeTimeoutMs = 10000;

struct THelpAddresses {
    QUrl Manual; // the manual's folder
    QUrl Faq;
    QUrl Probe; // the manual's start page
};

// The addresses as the settings file holds them; an address that is not a plain http or https address
// with a host comes back empty.
THelpAddresses ReadHelpAddresses(const QString& iniPath);

// The command: tag 1 the manual, any other the FAQ. The manual's start page is probed first; without a
// connection (or without the addresses) "インターネットに接続できません。" is shown and nothing opens.
void RunHelpCommand(const QString& iniPath, int tag, int timeoutMs = kProbeTimeoutMs);

} // namespace payroll
