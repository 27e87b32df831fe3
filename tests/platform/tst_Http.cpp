#include "platform/Http.h"

#include "ProcessMemory.h"
#include "support/PlatformEnvironment.h"

#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <memory>
#include <numeric>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace quillmere {

using testing::eventually;
using testing::PlatformEnvironment;

namespace {

constexpr qint64 megabyte = 1000 * 1000;

// A TLS server's certificate for 127.0.0.1, signed by itself, and its key, good for nothing but these tests.
const QByteArray certificateText = "-----BEGIN CERTIFICATE-----\n"
                                   "MIIBZTCCAQygAwIBAgIBATAKBggqhkjOPQQDAjAZMRcwFQYDVQQDDA5RdWlsbG1l\n"
                                   "cmUgdGVzdDAgFw0yMDAxMDEwMDAwMDBaGA8yMTIwMDEwMTAwMDAwMFowGTEXMBUG\n"
                                   "A1UEAwwOUXVpbGxtZXJlIHRlc3QwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAASU\n"
                                   "X+WJMadXsXBAIO/UeUUYQ0Xa/IQtG/aHrUAHAncUXhbuG5MtUywfZTDud9p8VnHF\n"
                                   "IrplEiZm5DmBR9pVN6mco0MwQTAPBgNVHRMBAf8EBTADAQH/MA8GA1UdEQQIMAaH\n"
                                   "BH8AAAEwHQYDVR0OBBYEFK7B5743lsSGpR+ywQ+jUAWWwjRwMAoGCCqGSM49BAMC\n"
                                   "A0cAMEQCIFwnyxvZ48fySbzJW27l09+zDzjZ6bP1/Krmj4TxHAMoAiA6oAs8Ro8k\n"
                                   "DemC+s9TR/mxumiFewECMlbwXZIKzEGanA==\n"
                                   "-----END CERTIFICATE-----\n";
const QByteArray keyText = "-----BEGIN PRIVATE KEY-----\n"
                           "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgfWviHtxM7SI9Aj8+\n"
                           "lsSflFsCJXJ0xVt2n5trCYI6UAKhRANCAASUX+WJMadXsXBAIO/UeUUYQ0Xa/IQt\n"
                           "G/aHrUAHAncUXhbuG5MtUywfZTDud9p8VnHFIrplEiZm5DmBR9pVN6mc\n"
                           "-----END PRIVATE KEY-----\n";

// {"data":"a text that was packed"} in gzip's format (RFC 1952).
const QByteArray packedText =
    QByteArray::fromHex("1f8b0800000000000203ab564a492c4954b2524a542849ad285128c9482c51284f2c56"
                        "28484cce4e4d51aa0500c25faad921000000");

QByteArray brokenGzip(const QByteArray &status)
{
    QByteArray broken = packedText;
    broken[20] = char(broken[20] ^ 0xff);
    broken[21] = char(broken[21] ^ 0xff);
    return "HTTP/1.1 " + status + "\r\nContent-Encoding: gzip\r\nContent-Length: " + QByteArray::number(broken.size())
        + "\r\n\r\n" + broken;
}

QByteArray whole(const QList<QByteArray> &pieces)
{
    return std::accumulate(pieces.begin(), pieces.end(), QByteArray());
}

// A request on its way; the outcome stands here as soon as there is one.
class Sent {
public:
    explicit Sent(HttpRequest request) : m_outcome(std::make_shared<std::optional<Result<HttpResponse>>>())
    {
        HttpSession::shared().send(std::move(request)).then([outcome = m_outcome](Result<HttpResponse> result) {
            *outcome = std::move(result);
        });
    }

    bool hasEnded() const { return m_outcome->has_value(); }
    bool ends() const
    {
        return eventually([this] { return hasEnded(); });
    }
    bool fails()
    {
        return ends() && !(*m_outcome)->succeeded() && (*m_outcome)->failure().kind() == Failure::Kind::Transport;
    }
    // The response, or one with status -1 where there is none.
    HttpResponse response() { return ends() && (*m_outcome)->succeeded() ? ***m_outcome : HttpResponse{-1, {}}; }
    QString failure() const
    {
        return hasEnded() && !(*m_outcome)->succeeded() ? (*m_outcome)->failure().localizedDescription() : QString();
    }

private:
    std::shared_ptr<std::optional<Result<HttpResponse>>> m_outcome;
};

// A server behind TLS that answers every request with the same bytes and ends the connection.
class TlsServer {
public:
    explicit TlsServer(const QByteArray &reply)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certificateText));
        configuration.setPrivateKey(QSslKey(keyText, QSsl::Ec));
        m_server.setSslConfiguration(configuration);
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this, reply] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] {
                    socket->readAll();
                    socket->write(reply);
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QUrl url() const { return QUrl(u"https://127.0.0.1:%1/here"_s.arg(m_server.serverPort())); }

private:
    QSslServer m_server;
};

// Makes this process trust the certificate above while it lives.
class Trust {
public:
    Trust() : m_before(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_before;
        trusting.addCaCertificate(QSslCertificate(certificateText));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~Trust() { QSslConfiguration::setDefaultConfiguration(m_before); }
    Q_DISABLE_COPY_MOVE(Trust)

private:
    QSslConfiguration m_before;
};

} // namespace

class tst_Http : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<PlatformEnvironment> m_world;

    StandIn &service() { return m_world->service; }
    QUrl url(const QString &target) { return QUrl(service().origin() + target); }
    Sent get(const QString &target, const QList<std::pair<QByteArray, QByteArray>> &headers = {})
    {
        return Sent({"GET", url(target), headers, {}});
    }
    Sent post(const QString &target, const QList<QByteArray> &body = {})
    {
        return Sent({"POST", url(target), {}, body});
    }
    Sent send(const QByteArray &method, const QList<QByteArray> &body)
    {
        return Sent({method, url(u"/it"_s), {}, body});
    }
    bool arrives(qsizetype count)
    {
        return eventually([this, count] { return service().requests().size() == count; });
    }
    static void addRequests()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QList<QByteArray>>("body");
        QTest::newRow("GET") << QByteArray("GET") << QList<QByteArray>{};
        QTest::newRow("POST without a body") << QByteArray("POST") << QList<QByteArray>{};
        QTest::newRow("POST with a body") << QByteArray("POST") << QList<QByteArray>{"{\"a\":", "1}"};
    }

private slots:
    void init() { m_world = std::make_unique<PlatformEnvironment>(); }
    void cleanup() { m_world.reset(); }

    // What goes out

    void sendsHeadersLetterForLetter()
    {
        QCOMPARE(get(u"/api/downloads/version"_s,
                     {{"Authorization", "Bearer "}, {"Content-Type", "application/json"}, {"X-odd-Name", "a  b\"c"}})
                     .response()
                     .status,
            200);
        const StandIn::Request request = service().requests().constFirst();
        QCOMPARE(request.header("Authorization"), "Bearer ");
        QCOMPARE(request.header("Content-Type"), "application/json");
        QVERIFY(request.headers.contains(std::pair<QByteArray, QByteArray>("X-odd-Name", "a  b\"c")));
    }

    void asksForTheTargetAsItStands()
    {
        service().on("GET /it").answers(200, "{}");
        QCOMPARE(get(u"/it/a%20b/%2F?workspace_id=x%26y&z=%C3%A9"_s).response().status, 200);
        QCOMPARE(service().requests().constFirst().target, "/it/a%20b/%2F?workspace_id=x%26y&z=%C3%A9");
    }

    void sendsTheProgramsNameOnlyWhenTold()
    {
        service().on("GET /it").answers(200, "{}");
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QCOMPARE(get(u"/it"_s, {{"User-Agent", "Quillmere-Studio/1.0"}}).response().status, 200);
        QVERIFY(!service().requests()[0].header("User-Agent").contains("uillmere"));
        QCOMPARE(service().requests()[1].header("User-Agent"), "Quillmere-Studio/1.0");
    }

    void addsNeitherContentTypeNorAuthorizationOfItsOwn()
    {
        service().on("GET /it").answers(200, "{}");
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QVERIFY(!service().requests().constFirst().hasHeader("Content-Type"));
        QVERIFY(!service().requests().constFirst().hasHeader("Authorization"));
    }

    void tellsTheLengthOfTheBodyEvenWhereThereIsNone_data() { addRequests(); }
    void tellsTheLengthOfTheBodyEvenWhereThereIsNone()
    {
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, body);
        service().on(method + " /it").answers(200, "{}");
        QCOMPARE(send(method, body).response().status, 200);
        const StandIn::Request request = service().requests().constFirst();
        QCOMPARE(request.method, method);
        QCOMPARE(request.header("Content-Length"), QByteArray::number(whole(body).size()));
        QVERIFY(!request.hasHeader("Transfer-Encoding"));
        QCOMPARE(request.body, whole(body));
    }

    void sendsThePiecesOfABodyByteForByte()
    {
        service().keepsWholeBodies();
        service().on("POST /it").answers(200, "{}");
        QByteArray big(300'000, Qt::Uninitialized);
        for (qsizetype i = 0; i < big.size(); ++i) {
            big[i] = char(i * 31 + i / 251);
        }
        const QList<QByteArray> pieces{
            "--frame\r\n", QByteArray(), big, QByteArray("\0\r\n", 3), QByteArray(), "--frame--"};
        QCOMPARE(post(u"/it"_s, pieces).response().status, 200);
        const StandIn::Request request = service().requests().constFirst();
        QVERIFY(request.complete);
        QVERIFY(request.body == whole(pieces));
    }

    void doesNotCopyABigBody()
    {
        const QList<QByteArray> pieces{"--frame\r\n", QByteArray(100 * megabyte, 'x'), "--frame--"};
        service().on("POST /v1/files").answers(200, "{}");
        const testing::PeakMemory memory;
        Sent upload = post(u"/v1/files"_s, pieces);
        QVERIFY(eventually([&] { return upload.hasEnded(); }, 60s));
        QCOMPARE(upload.response().status, 200);
        const qint64 growth = memory.growth();
        QCOMPARE(service().requests().constFirst().bodySize, whole(pieces).size());
        if (testing::memoryIsMeasurable) {
            QVERIFY2(growth < 12 * megabyte, QByteArray::number(growth));
        }
    }

    void sendsNoCookiesBack()
    {
        service().on("GET /it").answers(200, "{}", "application/json", {{"Set-Cookie", "a=b; Path=/"}});
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QVERIFY(!service().requests()[1].hasHeader("Cookie"));
    }

    void asksTheServiceEveryTime()
    {
        service().on("GET /it").answers(200, "{}", "application/json", {{"Cache-Control", "max-age=3600"}});
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QCOMPARE(service().requests().size(), 2);
    }

    // What comes back

    void givesStatusAndBodyWhateverTheStatusSays_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : {200, 201, 202, 203, 206, 300, 303, 305, 307, 399, 400, 401, 402, 403, 404, 405, 406,
                 407, 408, 409, 410, 413, 418, 422, 429, 451, 499, 500, 501, 502, 503, 504, 511, 599}) {
            QTest::addRow("status %d", status) << status;
        }
    }
    void givesStatusAndBodyWhateverTheStatusSays()
    {
        QFETCH(int, status);
        service().on("GET /it").answers(status, R"({"detail":"Boom"})");
        service().on("POST /it").answers(status, R"({"detail":"Boom"})");
        for (Sent sent : {get(u"/it"_s), post(u"/it"_s, {"{}"})}) {
            const HttpResponse response = sent.response();
            QCOMPARE(response.status, status);
            QCOMPARE(response.body, R"({"detail":"Boom"})");
        }
        QCOMPARE(service().requests().size(), 2);
    }

    void givesTheBodyOfARefusalThatAsksForCredentials_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("challenge");
        QTest::newRow("401, Bearer") << 401 << QByteArray("WWW-Authenticate")
                                     << QByteArray("Bearer error=\"invalid_token\"");
        QTest::newRow("401, Basic") << 401 << QByteArray("WWW-Authenticate") << QByteArray("Basic realm=\"x\"");
        QTest::newRow("401, Digest") << 401 << QByteArray("WWW-Authenticate")
                                     << QByteArray("Digest realm=\"x\", nonce=\"n\"");
        QTest::newRow("407, Basic") << 407 << QByteArray("Proxy-Authenticate") << QByteArray("Basic realm=\"x\"");
    }
    void givesTheBodyOfARefusalThatAsksForCredentials()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, challenge);
        service().on("GET /it").answers(status, R"({"detail":"Boom"})", "application/json", {{name, challenge}});
        service().on("POST /it").answers(status, R"({"detail":"Boom"})", "application/json", {{name, challenge}});
        for (Sent sent : {get(u"/it"_s, {{"Authorization", "Bearer x"}}), post(u"/it"_s, {"{}"})}) {
            const HttpResponse response = sent.response();
            QCOMPARE(response.status, status);
            QCOMPARE(response.body, R"({"detail":"Boom"})");
        }
        QCOMPARE(service().requests().size(), 2);
    }

    void givesWhatCameRaw_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no content") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << 204 << QByteArray();
        QTest::newRow("empty body") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n") << 200
                                    << QByteArray();
        QTest::newRow("body up to the end of the connection")
            << QByteArray("HTTP/1.1 200 OK\r\n\r\n{\"a\":1}") << 200 << QByteArray("{\"a\":1}");
        QTest::newRow("more bytes than told")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\n{\"a\":1}{\"b\":2}") << 200
            << QByteArray("{\"a\":1}");
        QTest::newRow("chunks with an extension and a trailer") << QByteArray(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=y\r\n{\"a\r\n4\r\n\":1}\r\n0\r\nT: u\r\n\r\n")
                                                                << 200 << QByteArray("{\"a\":1}");
        QTest::newRow("no reason phrase")
            << QByteArray("HTTP/1.1 500 \r\nContent-Length: 2\r\n\r\n{}") << 500 << QByteArray("{}");
        QTest::newRow("HTTP/1.0") << QByteArray("HTTP/1.0 200 OK\r\n\r\n{}") << 200 << QByteArray("{}");
        QTest::newRow("after 100 Continue")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}") << 200
            << QByteArray("{}");
        QTest::newRow("not modified") << QByteArray("HTTP/1.1 304 Not Modified\r\n\r\n") << 304 << QByteArray();
        QTest::newRow("packed by gzip") << "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                + QByteArray::number(packedText.size()) + "\r\n\r\n"
                + packedText << 200 << QByteArray(R"({"data":"a text that was packed"})");
        QTest::newRow("refusal packed by gzip") << "HTTP/1.1 500 No\r\nContent-Encoding: gzip\r\nContent-Length: "
                + QByteArray::number(packedText.size()) + "\r\n\r\n"
                + packedText << 500 << QByteArray(R"({"data":"a text that was packed"})");
    }
    void givesWhatCameRaw()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        service().on("GET /it").sendsRaw(reply);
        const HttpResponse response = get(u"/it"_s).response();
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, body);
    }

    void failsWithoutAWholeReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("no status line") << QByteArray("{\"data\":[]}\r\n\r\n");
        QTest::newRow("half a status line") << QByteArray("HTTP/1.1 2");
        QTest::newRow("half a head") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le");
        QTest::newRow("fewer bytes than told") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n{\"a\":1}");
        QTest::newRow("a refusal with fewer bytes than told")
            << QByteArray("HTTP/1.1 500 No\r\nContent-Length: 8\r\n\r\n{\"a\":1}");
        QTest::newRow("chunks without the last one")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\n{\"a\":1}\r\n");
        QTest::newRow("a chunk cut short")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n{\"a\":1}");
        QTest::newRow("a chunk length that is no number")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\n{\"a\":1}\r\n0\r\n\r\n");
        QTest::newRow("broken gzip") << brokenGzip("200 OK");
        QTest::newRow("an interim status, then the end") << QByteArray("HTTP/1.1 103 Early Hints\r\n\r\n");
        QTest::newRow("an interim status that stays the last word")
            << QByteArray("HTTP/1.1 102 Processing\r\nContent-Length: 2\r\n\r\n{}");
        QTest::newRow("a status below zero") << QByteArray("HTTP/1.1 -200 OK\r\nContent-Length: 2\r\n\r\n{}");
    }
    void failsWithoutAWholeReply()
    {
        QFETCH(QByteArray, reply);
        service().on("GET /it").sendsRaw(reply);
        service().on("POST /it").sendsRaw(reply);
        for (Sent sent : {get(u"/it"_s), post(u"/it"_s, {"{}"}), post(u"/it"_s)}) {
            QVERIFY(sent.fails());
            QVERIFY(!sent.failure().isEmpty());
        }
        QCOMPARE(service().requests().size(), 3);
    }

    void keepsTheStatusOfARefusalWhoseBodyCannotBeUnpacked()
    {
        service().on("GET /it").sendsRaw(brokenGzip("500 No"));
        // Which the library finds odd: the status and the body are two errors to it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"must only be called once"_s));
        QCOMPARE(get(u"/it"_s).response().status, 500);
    }

    void takesABadChunkLengthAfterAGoodChunkForTheEnd()
    {
        service().on("GET /it").sendsRaw(
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n{\"data\":\r\nZZ\r\n[]}\r\n0\r\n\r\n");
        const HttpResponse response = get(u"/it"_s).response();
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, "{\"data\":"); // which nobody can decode
    }

    void failsWhereNobodyListens()
    {
        QTcpSocket deaf;
        QVERIFY(deaf.bind(QHostAddress::LocalHost));
        const QUrl nobody(u"http://127.0.0.1:%1/"_s.arg(deaf.localPort()));
        Sent sent({"GET", nobody, {}, {}});
        QVERIFY(sent.fails());
        QVERIFY(!sent.failure().isEmpty());
    }

    void failsForAHostThatDoesNotExist()
    {
        Sent sent({"GET", QUrl(u"http://nobody.invalid/"_s), {}, {}});
        QVERIFY(eventually([&] { return sent.hasEnded(); }));
        QVERIFY(sent.fails());
        QVERIFY(!sent.failure().isEmpty());
    }

    // Sent once

    void sendsARequestOnceWhenTheConnectionCloses_data() { addRequests(); }
    void sendsARequestOnceWhenTheConnectionCloses()
    {
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, body);
        service().on(method + " /it").closesWithoutReply();
        QVERIFY(send(method, body).fails());
        QCOMPARE(service().requests().size(), 1);
    }

    void sendsARequestOnceWhenTheConnectionClosesAfterAReply_data() { addRequests(); }
    void sendsARequestOnceWhenTheConnectionClosesAfterAReply()
    {
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, body);
        service().on("GET /before").answers(200, "{}");
        service().on(method + " /it").closesWithoutReply();
        QCOMPARE(get(u"/before"_s).response().status, 200);
        QVERIFY(send(method, body).fails());
        QCOMPARE(service().requests().size(), 2);
    }

    void sendsARequestOnceWhenItsReplyIsCut_data() { addRequests(); }
    void sendsARequestOnceWhenItsReplyIsCut()
    {
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, body);
        service().on(method + " /it").sendsRaw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"data\":");
        QVERIFY(send(method, body).fails());
        QCOMPARE(service().requests().size(), 1);
    }

    void takesAReplyThatEndsWithItsConnection()
    {
        // Many times, because its end may come at any point of the library's reading.
        service().on("GET /it").sendsRaw("HTTP/1.0 200 OK\r\n\r\n" + QByteArray(20'000, 'x'));
        for (int i = 1; i <= 50; ++i) {
            const HttpResponse response = get(u"/it"_s).response();
            QCOMPARE(response.status, 200);
            QCOMPARE(response.body.size(), 20'000);
            QCOMPARE(service().requests().size(), i);
        }
    }

    void hasAConnectionOfItsOwnForEachRequest()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            ++connections;
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                if (socket->readAll().contains("\r\n\r\n")) {
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
                }
            });
        });
        const QUrl there(u"http://127.0.0.1:%1/it"_s.arg(server.serverPort()));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(Sent({"GET", there, {}, {}}).response().body, QByteArray("{}"));
            QCOMPARE(connections, i);
        }
    }

    void sendsAnUploadOnceWhenItIsCut()
    {
        service().on("POST /v1/files").cutsRequest(100'000);
        QVERIFY(post(u"/v1/files"_s, {QByteArray(5 * megabyte, 'x')}).fails());
        QCOMPARE(service().requests().size(), 1);
    }

    // Patience

    void waitsSixtySecondsForAReply_data() { addRequests(); }
    void waitsSixtySecondsForAReply()
    {
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, body);
        m_world->expectsUnknownRequests = true;
        service().on(method + " /it").hangsBeforeReply();
        Sent sent = send(method, body);
        QVERIFY(arrives(1));
        m_world->clock.advance(59'999ms);
        QVERIFY(!sent.hasEnded());
        m_world->clock.advance(1ms);
        QVERIFY(sent.hasEnded());
        QCOMPARE(sent.failure(), u"The request timed out."_s);
        QVERIFY(eventually([this] { return service().openConnections() == 0; }));
        QCOMPARE(service().requests().size(), 1);
    }

    void waitsSixtySecondsForAnUploadToMove()
    {
        service().on("POST /v1/files").stopsReading(100'000);
        Sent sent = post(u"/v1/files"_s, {QByteArray(20 * megabyte, 'x')});
        m_world->clock.advance(50s);
        // It moves until the buffers between the two are full.
        const int looks = m_world->clock.looks;
        QVERIFY(eventually([&] { return m_world->clock.looks > looks; }));
        m_world->clock.advance(59'999ms);
        QVERIFY(!sent.hasEnded());
        m_world->clock.advance(1ms);
        QVERIFY(sent.hasEnded());
        QCOMPARE(sent.failure(), u"The request timed out."_s);
    }

    void everyByteOfABodyIsASignOfLife()
    {
        service().on("GET /v1/models").drips(1000);
        Sent sent = get(u"/v1/models"_s);
        QVERIFY(arrives(1));
        for (int i = 0; i < 4; ++i) {
            const int looks = m_world->clock.looks;
            QVERIFY(service().drip());
            QVERIFY(eventually([&] { return m_world->clock.looks > looks; }));
            m_world->clock.advance(59s);
            QVERIFY(!sent.hasEnded());
        }
        m_world->clock.advance(1s);
        QVERIFY(sent.hasEnded());
        QCOMPARE(sent.failure(), u"The request timed out."_s);
    }

    void tenMinutesAfterItsFirstByteAReplyMustBeThere()
    {
        service().on("GET /v1/models").drips(400);
        Sent sent = get(u"/v1/models"_s);
        QVERIFY(arrives(1));
        m_world->clock.advance(30s); // before the first byte, which plays no part
        for (int i = 0; i < 12; ++i) {
            const int looks = m_world->clock.looks;
            QVERIFY(service().drip());
            QVERIFY(eventually([&] { return m_world->clock.looks > looks; }));
            QVERIFY(!sent.hasEnded());
            m_world->clock.advance(i < 11 ? 50s : 49'999ms);
        }
        QVERIFY(!sent.hasEnded());
        m_world->clock.advance(1ms);
        QVERIFY(sent.hasEnded());
        QCOMPARE(sent.failure(), u"The reply took too long."_s);
    }

    void leavesNoTimerBehind()
    {
        service().on("GET /it").answers(200, "{}");
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QCOMPARE(m_world->clock.scheduledCount(), 0);
    }

    // Size

    void takesABodyOfSixtyFourMegabytes()
    {
        service().on("GET /v1/models").sendsHugeBody(HttpSession::sizeLimit);
        Sent sent = get(u"/v1/models"_s);
        QVERIFY(eventually([&] { return sent.hasEnded(); }));
        QCOMPARE(sent.response().body.size(), HttpSession::sizeLimit);
    }

    void refusesABodyOfOneByteMore()
    {
        service().on("GET /v1/models").sendsHugeBody(HttpSession::sizeLimit + 1);
        Sent sent = get(u"/v1/models"_s);
        QVERIFY(eventually([&] { return sent.hasEnded(); }));
        QVERIFY(sent.fails());
        QCOMPARE(sent.failure(), u"The reply is too large."_s);
    }

    void endsAnEndlessBody()
    {
        service().on("GET /v1/models").sendsEndlessBody();
        const testing::PeakMemory memory;
        Sent sent = get(u"/v1/models"_s);
        QVERIFY(eventually([&] { return sent.hasEnded(); }));
        QCOMPARE(sent.failure(), u"The reply is too large."_s);
        QVERIFY(eventually([this] { return service().openConnections() == 0; }));
        if (testing::memoryIsMeasurable) {
            QVERIFY2(memory.growth() < 5 * HttpSession::sizeLimit, QByteArray::number(memory.growth()));
        }
    }

    void refusesABodyThatUnpacksToTooMuch()
    {
        const QByteArray packed = qCompress(QByteArray(300 * megabyte, ' '), 9).mid(4); // zlib's format (RFC 1950)
        service().on("GET /it").answers(200, packed, "application/json", {{"Content-Encoding", "deflate"}});
        const testing::PeakMemory memory;
        Sent sent = get(u"/it"_s);
        QVERIFY(eventually([&] { return sent.hasEnded(); }));
        QVERIFY(sent.fails());
        if (testing::memoryIsMeasurable) {
            QVERIFY2(memory.growth() < 3 * HttpSession::sizeLimit, QByteArray::number(memory.growth()));
        }
    }

    // Redirections

    void followsAGet_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("location");
        for (const int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d", status) << status << QByteArray("/there");
        }
        QTest::newRow("relative to the folder") << 302 << QByteArray("there");
        QTest::newRow("with a fragment") << 302 << QByteArray("/there#part");
    }
    void followsAGet()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, location);
        service().on("GET /it").redirects(status, location);
        service().on("GET /there").answers(200, "[]");
        const HttpResponse response =
            get(u"/it"_s, {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}}).response();
        QCOMPARE(response.status, 200);
        QCOMPARE(response.body, "[]");
        const StandIn::Request last = service().requests().constLast();
        QCOMPARE(last.target, "/there");
        QCOMPARE(last.header("Authorization"), "Bearer t");
        QCOMPARE(last.header("Content-Type"), "application/json");
    }

    void followsTenTimesAtMost()
    {
        service().on("GET /it").redirects(302, "/it");
        const HttpResponse response = get(u"/it"_s).response();
        QCOMPARE(response.status, 302);
        QCOMPARE(response.body, "{}");
        QCOMPARE(service().requests().size(), 11);
    }

    void leavesTheTokenBehindForGood()
    {
        StandIn other;
        QVERIFY(other.listen());
        service().on("GET /it").redirects(302, other.origin().toUtf8() + "/away");
        other.on("GET /away").redirects(302, service().origin().toUtf8() + "/back");
        service().on("GET /back").answers(200, "{}");
        const HttpResponse response =
            get(u"/it"_s, {{"AUTHORIZATION", "Bearer t"}, {"User-Agent", "Quillmere-Studio/1.0"}}).response();
        QCOMPARE(response.status, 200);
        QVERIFY(service().requests().constFirst().hasHeader("Authorization"));
        QVERIFY(!other.requests().constFirst().hasHeader("Authorization"));
        QCOMPARE(other.requests().constFirst().header("User-Agent"), "Quillmere-Studio/1.0");
        QCOMPARE(service().requests().constLast().target, "/back");
        QVERIFY(!service().requests().constLast().hasHeader("Authorization"));
    }

    void followsToTlsButNeverBack()
    {
        const Trust trust;
        const TlsServer secure("HTTP/1.1 302 Found\r\nLocation: " + service().origin().toUtf8()
            + "/there\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        service().on("GET /there").answers(200, "[]");
        service().on("GET /it").redirects(302, secure.url().toEncoded());
        const HttpResponse response = get(u"/it"_s).response();
        QCOMPARE(response.status, 302);
        QCOMPARE(response.body, "{}");
        QCOMPARE(service().requests().size(), 1);
    }

    void failsWhereNobodyVouchesForTheServer()
    {
        const TlsServer secure("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        Sent sent({"GET", secure.url(), {}, {}});
        QVERIFY(sent.fails());
        QVERIFY(!sent.failure().isEmpty());
    }

    void doesNotFollowAPost_data()
    {
        QTest::addColumn<int>("status");
        for (const int status : {301, 302, 303, 307, 308}) {
            QTest::addRow("%d", status) << status;
        }
    }
    void doesNotFollowAPost()
    {
        QFETCH(int, status);
        service().on("POST /it").redirects(status, "/there");
        const HttpResponse response = post(u"/it"_s, {"{}"}).response();
        QCOMPARE(response.status, status);
        QCOMPARE(response.body, "{}");
        QCOMPARE(service().requests().size(), 1);
    }

    void takesWhatCannotBeFollowedForTheResponse_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("no location") << QByteArray();
        QTest::newRow("another scheme") << QByteArray("com.quillmere.studio://callback");
        QTest::newRow("a file") << QByteArray("file:///etc/hostname");
        QTest::newRow("data") << QByteArray("data:,x");
        QTest::newRow("no host") << QByteArray("http:///x");
        QTest::newRow("a port that is none") << QByteArray("http://127.0.0.1:99999/");
    }
    void takesWhatCannotBeFollowedForTheResponse()
    {
        QFETCH(QByteArray, location);
        if (location.isEmpty()) {
            service().on("GET /it").answers(302, R"({"detail":"Moved"})");
        } else {
            service().on("GET /it").answers(302, R"({"detail":"Moved"})", "application/json", {{"Location", location}});
        }
        const HttpResponse response = get(u"/it"_s).response();
        QCOMPARE(response.status, 302);
        QCOMPARE(response.body, R"({"detail":"Moved"})");
        QCOMPARE(service().requests().size(), 1);
    }

    // Ends

    void requestsUnderWayFailWithTheEnvironment()
    {
        m_world->expectsUnknownRequests = true;
        service().on("GET /it").hangsBeforeReply();
        service().on("POST /v1/files").stopsReading(100'000);
        service().on("GET /v1/models").drips(1000);
        Sent waiting = get(u"/it"_s);
        Sent uploading = post(u"/v1/files"_s, {QByteArray(20 * megabyte, 'x')});
        Sent reading = get(u"/v1/models"_s);
        QVERIFY(arrives(2)); // the upload's end never comes
        QVERIFY(service().drip());
        QVERIFY(eventually([this] { return m_world->clock.scheduledCount() == 4; }));
        const Sent justBegun = get(u"/it"_s);
        m_world.reset();
        for (const Sent &sent : {waiting, uploading, reading, justBegun}) {
            QVERIFY(sent.hasEnded());
            QCOMPARE(sent.failure(), u"The program is ending."_s);
        }
    }

    void whoHearsOfTheEndCanAskForNothingMore()
    {
        m_world->expectsUnknownRequests = true;
        service().on("GET /it").hangsBeforeReply();
        std::optional<Failure> second;
        const HttpRequest request{"GET", url(u"/it"_s), {}, {}};
        HttpSession::shared().send(request).then([&](Result<HttpResponse>) {
            HttpSession::shared().send(request).then([&](Result<HttpResponse> result) { second = result.failure(); });
        });
        QVERIFY(arrives(1));
        m_world.reset();
        QVERIFY(second);
        QCOMPARE(second->localizedDescription(), u"The program is ending."_s);
    }

    void requestsGoOnSideBySide()
    {
        m_world->expectsUnknownRequests = true;
        service().on("GET /slow").hangsBeforeReply();
        service().on("GET /it").answers(200, "{}");
        Sent slow = get(u"/slow"_s);
        QVERIFY(arrives(1));
        QCOMPARE(get(u"/it"_s).response().status, 200);
        QVERIFY(!slow.hasEnded());
        service().release();
        QCOMPARE(slow.ends(), true);
    }
};

} // namespace quillmere

QTEST_GUILESS_MAIN(quillmere::tst_Http)
#include "tst_Http.moc"
