/*
 * Tests the help command's three stages. ReadHelpAddresses keeps only http or https addresses that
 * have a host and derives a probe URL by adding index.htm to the manual path. ProbeWebAddress
 * sends a GET with the given headers and a time limit. RunHelpCommand probes the manual page and,
 * when it answers, opens the manual (1) or the FAQ (2) through QDesktopServices, otherwise it
 * shows a message. TestHost is a local TCP server that records requests, and Browser captures the
 * URLs the command opens.
 */
#include "payroll/workbook/HelpCommand.h"

#include "payroll/settings/OptionLogic.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/WebAccess.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace payroll {

namespace {

// A web host on the loopback that answers every request with one status line and records what it was
// asked.
class TestHost : public QObject {
    Q_OBJECT
public:
    // Listens on any IPv4 address with a system-chosen port, so the proxy test can reach it
    // through a non-loopback address. Data accumulates across readyRead calls until the blank line
    // ends the headers. In silent mode no reply is ever sent.
    explicit TestHost(QByteArray status = "200 OK") : status_(std::move(status)) {
        server_.listen(QHostAddress::AnyIPv4);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                request_ += socket->readAll();
                if (!request_.contains("\r\n\r\n") || silent_) {
                    return;
                }
                ++requests_;
                // Content-Length 5 matches the "hello" body, and "Connection: close" plus the
                // disconnect end each exchange.
                socket->write("HTTP/1.1 " + status_ +
                              "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
                socket->disconnectFromHost();
            });
        });
    }

    // serverPort is the port chosen by listen. The host argument lets the proxy test use another
    // address of this machine.
    QString Url(const QString& path, const QString& host = QStringLiteral("127.0.0.1")) const {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server_.serverPort()).arg(path);
    }
    // The request line and the value of a header of the last request.
    QByteArray RequestLine() const { return request_.left(request_.indexOf("\r\n")); }
    // Matches the header name without regard to case, followed by a colon, and trims the value
    // after the colon, which also drops the trailing \r. Returns an empty array when the header is
    // absent.
    QByteArray Header(const QByteArray& name) const {
        for (const QByteArray& line : request_.split('\n')) {
            if (line.toLower().startsWith(name.toLower() + ':')) {
                return line.mid(name.size() + 1).trimmed();
            }
        }
        return {};
    }
    int Requests() const { return requests_; }
    void StaySilent() { silent_ = true; }

private:
    QTcpServer server_;
    QByteArray status_;
    QByteArray request_;
    int requests_ = 0;
    bool silent_ = false;
};

// Stands in for the desktop's browser.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() {
        // setUrlHandler routes openUrl for each scheme to the slot named "Open", which therefore
        // must stay a slot. The destructor unregisters both schemes, so later tests never call a
        // destroyed object.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    ~Browser() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

class HelpCommandTest : public testing::Test {
protected:
    // Writes both keys into the Option section of the settings file that the command reads.
    void SetAddresses(const QString& manual, const QString& faq) {
        IniFile ini(iniPath);
        ini.WriteString(kOptionSection, kManualUrlKey, manual);
        ini.WriteString(kOptionSection, kFaqUrlKey, faq);
    }

    QTemporaryDir dir;
    QString iniPath = dir.filePath(QStringLiteral("Zephalo8.ini"));
};

TEST_F(HelpCommandTest, OnlyWebAddressesAreTakenFromTheSettings) {
    // An empty probe means the address must be refused, and then the FAQ must come out empty too,
    // since each case writes the same value to both keys.
    struct Case {
        const char* manual;
        const char* probe; // "" none
    } const cases[] = {
        {"", ""},
        {"https://www.example.jp/manual/zephalo8/", "https://www.example.jp/manual/zephalo8/index.htm"},
        {"http://www.example.jp/manual/zephalo8", "http://www.example.jp/manual/zephalo8/index.htm"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://www.example.jp/manual/", ""},
        {"https:///manual/", ""},
    };
    for (const Case& c : cases) {
        SetAddresses(QString::fromUtf8(c.manual), QString::fromUtf8(c.manual));
        const THelpAddresses addresses = ReadHelpAddresses(iniPath);
        EXPECT_EQ(addresses.Probe.toString(), QString::fromUtf8(c.probe)) << c.manual;
        EXPECT_EQ(addresses.Faq.isEmpty(), *c.probe == '\0') << c.manual;
    }
}

TEST_F(HelpCommandTest, ProbeAsksForThePageWithItsHeaders) {
    TestHost host;
    // The header list gives Accept, then User-Agent, and 5000 is the time limit in milliseconds.
    EXPECT_TRUE(ProbeWebAddress(QUrl(host.Url(QStringLiteral("/manual/zephalo8/index.htm"))),
                                {"text/html, */*", "Mozilla/3.0 (compatible; Indy Library)"}, 5000));
    EXPECT_EQ(host.RequestLine(), QByteArray("GET /manual/zephalo8/index.htm HTTP/1.1"));
    EXPECT_EQ(host.Header("Accept"), QByteArray("text/html, */*"));
    EXPECT_EQ(host.Header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
}

TEST_F(HelpCommandTest, ProbeGoesPastAConfiguredProxy) {
    // Loopback addresses are never proxied, so the host is reached by another address of this machine.
    QString address;
    // Takes the first non-loopback IPv4 address found.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
            address = a.toString();
            break;
        }
    }
    if (address.isEmpty()) {
        GTEST_SKIP() << "no network address besides the loopback";
    }
    TestHost host;
    // A proxy that does not exist: a request through it fails.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
    // Nothing listens on loopback port 9, so the probe succeeds only if it bypasses the
    // application proxy. The proxy is reset before the check, so a failure cannot leak into later
    // tests.
    const bool answered = ProbeWebAddress(QUrl(host.Url(QStringLiteral("/index.htm"), address)), {}, 5000);
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(answered);
}

TEST_F(HelpCommandTest, ProbeFailsOnAnErrorStatusNoConnectionOrNoAnswerInTime) {
    // Three failures are checked in turn: an error status, a closed port and a host that never
    // answers.
    TestHost missing("404 Not Found");
    EXPECT_FALSE(ProbeWebAddress(QUrl(missing.Url(QStringLiteral("/index.htm"))), {}, 5000));

    QString closedUrl;
    {
        // Leaving this scope destroys the server, so its port refuses connections.
        TestHost gone;
        closedUrl = gone.Url(QStringLiteral("/index.htm"));
    }
    EXPECT_FALSE(ProbeWebAddress(QUrl(closedUrl), {}, 5000));

    TestHost silent;
    silent.StaySilent();
    QElapsedTimer clock;
    clock.start();
    // With a 200 ms limit, the 3000 ms bound leaves a wide margin for a slow machine.
    EXPECT_FALSE(ProbeWebAddress(QUrl(silent.Url(QStringLiteral("/index.htm"))), {}, 200));
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(HelpCommandTest, ManualAndFaqOpenAfterTheManualPageAnswered) {
    TestHost host;
    Browser browser;
    const QString manual = host.Url(QStringLiteral("/manual/zephalo8/"));
    const QString faq = host.Url(QStringLiteral("/faq.htm?pro_id=Z8"));
    SetAddresses(manual, faq);

    // Each call probes the manual page once, so two requests arrive, and both record the manual
    // page's request line even when the FAQ is opened.
    RunHelpCommand(iniPath, 1);
    RunHelpCommand(iniPath, 2);
    EXPECT_EQ(browser.Opened, (QList<QUrl>{QUrl(manual), QUrl(faq)}));
    // The FAQ command probes the manual's page too.
    EXPECT_EQ(host.Requests(), 2);
    EXPECT_EQ(host.RequestLine(), QByteArray("GET /manual/zephalo8/index.htm HTTP/1.1"));
}

TEST_F(HelpCommandTest, WithoutAConnectionOrAddressesNothingOpens) {
    Browser browser;
    TestHost missing("503 Service Unavailable");
    SetAddresses(missing.Url(QStringLiteral("/manual/zephalo8/")), missing.Url(QStringLiteral("/faq.htm")));
    MessageHook::QueueAnswer(mrOk);
    // A 503 answer to the probe means nothing opens and the connection message is shown.
    RunHelpCommand(iniPath, 2);
    EXPECT_EQ(missing.Requests(), 1);

    // With empty addresses no probe is sent, so the count stays at one, yet the same message is
    // still shown.
    SetAddresses(QString(), QString());
    MessageHook::QueueAnswer(mrOk);
    RunHelpCommand(iniPath, 1);
    EXPECT_EQ(missing.Requests(), 1);

    EXPECT_EQ(MessageHook::ShownTexts(), QStringList(2, QStringLiteral("インターネットに接続できません。")));
    EXPECT_TRUE(browser.Opened.isEmpty());
}

} // namespace

#include "HelpCommandTest.moc"

} // namespace payroll
