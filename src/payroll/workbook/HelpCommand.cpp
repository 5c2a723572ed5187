/*
 * Reads the addresses of the online manual and the FAQ from the settings file and opens one of
 * them in the browser, but only after the manual's start page answers a probe.
 */
#include "payroll/workbook/HelpCommand.h"

#include "payroll/settings/OptionLogic.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/WebAccess.h"

namespace payroll {

namespace {

QUrl WebAddressOf(const QString& text) {
    // The text is trimmed and parsed strictly; anything IsWebAddress rejects becomes an empty
    // QUrl, which counts as no address.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return IsWebAddress(url) ? url : QUrl();
}

} // namespace

THelpAddresses ReadHelpAddresses(const QString& iniPath) {
    const IniFile ini(iniPath);
    THelpAddresses addresses;
    addresses.Manual = WebAddressOf(ini.ReadString(kOptionSection, kManualUrlKey, QString()));
    addresses.Faq = WebAddressOf(ini.ReadString(kOptionSection, kFaqUrlKey, QString()));
    if (!addresses.Manual.isEmpty()) {
        QUrl folder = addresses.Manual;
        // resolved() would replace the last path segment without a trailing slash; with it, /help
        // becomes /help/ and the probe goes to /help/index.htm.
        if (!folder.path().endsWith(u'/')) {
            folder.setPath(folder.path() + u'/');
            addresses.Manual = folder;
        }
        addresses.Probe = folder.resolved(QUrl(QStringLiteral("index.htm")));
    }
    return addresses;
}

void RunHelpCommand(const QString& iniPath, int tag, int timeoutMs) {
    const THelpAddresses addresses = ReadHelpAddresses(iniPath);
    const QUrl target = tag == 1 ? addresses.Manual : addresses.Faq;
    static const TProbeHeaders kHeaders{"text/html, */*", "Mozilla/3.0 (compatible; Indy Library)"};
    // The probe always goes to the manual's start page, even when the FAQ is asked for.
    if (target.isEmpty() || !ProbeWebAddress(addresses.Probe, kHeaders, timeoutMs)) {
        ShowMessage(MsgKind::Error, kNoInternetMessage);
        return;
    }
    OpenWebAddress(target);
}

} // namespace payroll
