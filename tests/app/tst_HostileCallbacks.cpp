#include "app/Quillmere_StudioApp.h"
#include "identity/AuthManager.h"
#include "identity/LoginViewModel.h"
#include "platform/BrowserSession.h"
#include "support/CapturedOutput.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace quillmere::testing {

namespace {

const auto none = u"(none)"_s;
const auto old = u"the old one"_s;
const auto noTokens = u"Failed to extract authentication tokens"_s;
const auto page = u"https://login.quillmere.example/desktop-login?ticket=t"_s;
const QString plain = u"com.quillmere.studio://callback"_s;

// How a URL begins, up to its query or fragment.
struct Beginning {
    const char *name;
    QString text;
    bool isOurs = true; // parses, and has the scheme of the program
};

const QList<Beginning> &beginnings()
{
    static const QList<Beginning> all{
        {"the ordinary one", plain},
        {"another host", u"com.quillmere.studio://evil.example"_s},
        {"a path", u"com.quillmere.studio://callback/a/../../b//"_s},
        {"an escaped path", u"com.quillmere.studio://callback/%2e%2e/%00"_s},
        {"a port", u"com.quillmere.studio://callback:443"_s},
        {"a name and a password", u"com.quillmere.studio://ada:secret@callback"_s},
        {"an address of IPv6", u"com.quillmere.studio://[::1]"_s},
        {"no host", u"com.quillmere.studio:///callback"_s},
        {"one slash", u"com.quillmere.studio:/callback"_s},
        {"no slash", u"com.quillmere.studio:callback"_s},
        {"nothing behind the scheme", u"com.quillmere.studio:"_s},
        {"the scheme in capitals", u"COM.QUILLMERE.STUDIO://callback"_s},
        {"the scheme in mixed letters", u"com.Quillmere.Studio://callback"_s},
        {"a host beyond ASCII", u"com.quillmere.studio://übung"_s},
        {"a port beyond all ports", u"com.quillmere.studio://callback:99999"_s, false},
        {"a port that is a word", u"com.quillmere.studio://callback:http"_s, false},
        {"half an address of IPv6", u"com.quillmere.studio://[::1"_s, false},
        {"a blank in the host", u"com.quillmere.studio://call back"_s, false},
        {"a blank before it", u" com.quillmere.studio://callback"_s, false},
        {"a line break before it", u"\ncom.quillmere.studio://callback"_s, false},
        {"a line break in it", u"com.quillmere.studio://call\nback"_s, false},
        {"NUL in the scheme", u"com.quillmere\0.studio://callback"_s, false},
        {"an option before it", u"--url=com.quillmere.studio://callback"_s, false},
        {"a longer scheme", u"com.quillmere.studio.evil://callback"_s, false},
        {"a scheme with more in front", u"xcom.quillmere.studio://callback"_s, false},
        {"a scheme that looks alike", u"com.quillmere.studi0://callback"_s, false},
        {"an escaped colon", u"com.quillmere.studio%3a//callback"_s, false},
        {"the scheme as a host", u"https://com.quillmere.studio/"_s, false},
        {"no scheme", u"//callback"_s, false},
    };
    return all;
}

// How it goes on, and what a sign-in that waits makes of that.
struct Ending {
    const char *name;
    QString text;
    enum class Effect { SignsIn, SaysThatTokensAreMissing, EndsInSilence, IsNoUrl } effect;
    QString accessToken = none; // with SignsIn
    QString refreshToken = none;
};

const QList<Ending> &endings()
{
    using enum Ending::Effect;
    static const QList<Ending> all{
        // A fragment with an access token.
        {"an access token", u"#access_token=a"_s, SignsIn, u"a"_s},
        {"both tokens", u"#access_token=a&refresh_token=b"_s, SignsIn, u"a"_s, u"b"_s},
        {"both tokens the other way round", u"#refresh_token=b&access_token=a"_s, SignsIn, u"a"_s, u"b"_s},
        {"a token among others", u"#state=x&access_token=a&token_type=Bearer&expires_in=3600"_s, SignsIn, u"a"_s},
        {"a token and an error", u"#error=access_denied&access_token=a"_s, SignsIn, u"a"_s},
        {"an empty access token", u"#access_token="_s, SignsIn, u""_s},
        {"an empty refresh token", u"#access_token=a&refresh_token="_s, SignsIn, u"a"_s, u""_s},
        {"a refresh token without a value", u"#access_token=a&refresh_token"_s, SignsIn, u"a"_s},
        {"two access tokens", u"#access_token=a&access_token=b"_s, SignsIn, u"a"_s},
        {"two access tokens, the first empty", u"#access_token=&access_token=b"_s, SignsIn, u""_s},
        {"two refresh tokens", u"#access_token=a&refresh_token=b&refresh_token=c"_s, SignsIn, u"a"_s, u"b"_s},
        {"a query beside the fragment", u"?access_token=q#access_token=a"_s, SignsIn, u"a"_s},
        {"empty items", u"#&&access_token=a&&"_s, SignsIn, u"a"_s},
        {"an escaped name", u"#%61ccess%5Ftoken=a"_s, SignsIn, u"a"_s},
        {"equals signs in the token", u"#access_token=a==b="_s, SignsIn, u"a==b="_s},
        {"an escaped ampersand in the token", u"#access_token=a%26refresh_token%3Db"_s, SignsIn,
            u"a&refresh_token=b"_s},
        {"a semicolon in the token", u"#access_token=a;refresh_token=b"_s, SignsIn, u"a;refresh_token=b"_s},
        {"a plus sign in the token", u"#access_token=a+b"_s, SignsIn, u"a+b"_s},
        {"a blank in the token", u"#access_token=a%20b"_s, SignsIn, u"a b"_s},
        {"a percent sign in the token", u"#access_token=a%2500"_s, SignsIn, u"a%00"_s},
        {"a token in Unicode", u"#access_token=%F0%9F%A6%99"_s, SignsIn, u"🦙"_s},
        {"a token beyond ASCII", u"#access_token=é"_s, SignsIn, u"é"_s},
        {"a token that is no UTF-8", u"#access_token=a%FFb"_s, SignsIn, u"a\uFFFDb"_s},
        {"a token like a path", u"#access_token=../../etc/passwd"_s, SignsIn, u"../../etc/passwd"_s},
        {"a token like a URL", u"#access_token=https://evil.example/?x=1"_s, SignsIn, u"https://evil.example/?x=1"_s},
        {"a long token", u"#access_token="_s + QString(100'000, u'a'), SignsIn, QString(100'000, u'a')},
        {"ten thousand items", u"#"_s + u"x=1&"_s.repeated(10'000) + u"access_token=a"_s, SignsIn, u"a"_s},
        // A fragment without one.
        {"an empty fragment", u"#"_s, SaysThatTokensAreMissing},
        {"the refresh token alone", u"#refresh_token=b"_s, SaysThatTokensAreMissing},
        {"an access token without a value", u"#access_token"_s, SaysThatTokensAreMissing},
        {"such a one before one with a value", u"#access_token&access_token=b"_s, SaysThatTokensAreMissing},
        {"the name in capitals", u"#ACCESS_TOKEN=a"_s, SaysThatTokensAreMissing},
        {"the name of a list", u"#access_token[]=a"_s, SaysThatTokensAreMissing},
        {"a longer name", u"#access_tokens=a&xaccess_token=b"_s, SaysThatTokensAreMissing},
        {"a name escaped twice", u"#access%255Ftoken=a"_s, SaysThatTokensAreMissing},
        {"no name", u"#=a"_s, SaysThatTokensAreMissing},
        {"an error", u"#error=access_denied&error_description=No%20way"_s, SaysThatTokensAreMissing},
        {"a query in the fragment", u"#?access_token=a"_s, SaysThatTokensAreMissing},
        {"a fragment that hides a query", u"?access_token=a#x=1"_s, SaysThatTokensAreMissing},
        {"an empty fragment that hides a query", u"?access_token=a#"_s, SaysThatTokensAreMissing},
        // A query.
        {"an access token in the query", u"?access_token=a"_s, SignsIn, u"a"_s},
        {"both tokens in the query", u"?access_token=a&refresh_token=b"_s, SignsIn, u"a"_s},
        {"an empty access token in the query", u"?access_token="_s, SignsIn, u""_s},
        {"two access tokens in the query", u"?access_token=a&access_token=b"_s, SignsIn, u"a"_s},
        {"an error in the query", u"?error=access_denied"_s, EndsInSilence},
        {"the refresh token alone in the query", u"?refresh_token=b"_s, EndsInSilence},
        {"an access token without a value in the query", u"?access_token"_s, EndsInSilence},
        {"an empty query", u"?"_s, EndsInSilence},
        {"nothing", u""_s, EndsInSilence},
        // What makes it no URL.
        {"half an escape", u"#access_token=a%"_s, IsNoUrl},
        {"an escape that is none", u"#access_token=%zz"_s, IsNoUrl},
        {"a blank", u"#access_token=a b"_s, IsNoUrl},
        {"a line break", u"#access_token=a\nReceived URL: com.quillmere.studio://forged"_s, IsNoUrl},
        {"a tab", u"#access_token=a\tb"_s, IsNoUrl},
        {"NUL", u"#access_token=a\0b"_s, IsNoUrl},
        {"an escape sequence of a terminal", u"#access_token=\x1b[2J"_s, IsNoUrl},
        {"a quote", u"#access_token=\"a\""_s, IsNoUrl},
        {"a tag", u"#access_token=<b>"_s, IsNoUrl},
        {"braces", u"#access_token={a}"_s, IsNoUrl},
        {"a bar", u"?access_token=a|b"_s, IsNoUrl},
        {"a backslash", u"?access_token=a\\b"_s, IsNoUrl},
    };
    return all;
}

} // namespace

// URLs of the program's scheme may come at any time and from anybody: a browser takes them from every page.
class tst_HostileCallbacks : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> m_world;
    std::unique_ptr<Quillmere_StudioApp> m_studio;
    std::unique_ptr<LoginViewModel> m_model;

    static AuthManager &auth() { return AuthManager::shared(); }
    static BrowserSession &browser() { return BrowserSession::shared(); }
    QString stored(const QString &key) const { return m_world->secrets.peek(key).value_or(none); }

    // The code was right, and the browser is open.
    void opensTheBrowser()
    {
        m_world->service.on("POST /api/auth/user/totp-login-v2")
            .answers(200, "{\"redirectUrl\":\"" + page.toUtf8() + "\"}");
        m_model->setEmail(u"ada@example.org"_s);
        m_model->submitCode();
        QVERIFY(eventually([] { return browser().isWaiting(); }));
        m_world->service.forgetRequests();
    }

    // What a URL does to a sign-in that waits, when it comes and comes again.
    void comesTwice(const QString &url, Ending::Effect effect, const QString &accessToken, const QString &refreshToken)
    {
        using enum Ending::Effect;
        m_world->service.on("GET /v1/auth/me").answers(200, R"({"id": "u1", "email": "ada@example.org"})");
        m_world->secrets.save(old, auth().refreshTokenKey);
        opensTheBrowser();
        QStringList written;
        connect(&auth(), &AuthManager::willChange, this, [&](const QString &field) { written.append(field); });
        QStringList printed;
        {
            CapturedOutput output;
            m_studio->receive(url);
            m_studio->receive(url);
            if (effect == IsNoUrl) {
                settle();
            } else {
                eventually([this] { return !m_model->isLoading(); });
            }
            if (effect == SignsIn) {
                eventually([] { return auth().currentUser() && auth().currentUser()->id == u"u1"; });
            }
            m_studio->receive(url);
            settle();
            printed = output.lines();
        }
        const auto requests = m_world->service.requests();
        if (effect == IsNoUrl) {
            QVERIFY(browser().isWaiting());
            QVERIFY(m_model->isLoading());
            QCOMPARE(printed, QStringList());
        } else {
            QVERIFY(!browser().isWaiting());
            QVERIFY(!m_model->isLoading());
            QCOMPARE(printed, (QStringList{u"Received URL: "_s + url, u"Received URL: "_s + url}));
        }
        QCOMPARE(m_model->errorMessage().value_or(none), effect == SaysThatTokensAreMissing ? noTokens : none);
        QCOMPARE(m_world->urlOpener.opened, QList<QUrl>{QUrl(page)});
        if (effect == SignsIn) {
            QVERIFY(auth().isAuthenticated());
            QCOMPARE(stored(auth().tokenKey), accessToken);
            QCOMPARE(stored(auth().refreshTokenKey), refreshToken);
            // Once each, and the user a second time as the service knows them.
            QCOMPARE(written, QStringList({u"isAuthenticated"_s, u"currentUser"_s, u"currentUser"_s}));
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].target, "/v1/auth/me");
            QCOMPARE(requests[0].header("Authorization"), "Bearer " + accessToken.toUtf8());
        } else {
            QVERIFY(!auth().isAuthenticated());
            QCOMPARE(stored(auth().tokenKey), none);
            QCOMPARE(stored(auth().refreshTokenKey), old);
            QCOMPARE(written, QStringList());
            QVERIFY(requests.isEmpty());
        }
    }

    static void addEffect()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("effect");
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QString>("refreshToken");
    }

private slots:
    void init()
    {
        QCoreApplication::setApplicationVersion(u"1.0.0"_s);
        m_world = std::make_unique<TestEnvironment>();
        m_studio = std::make_unique<Quillmere_StudioApp>();
        QVERIFY(m_studio->open());
        m_model = std::make_unique<LoginViewModel>();
    }
    void cleanup()
    {
        m_model.reset();
        m_studio.reset();
        m_world.reset();
    }

    void areOnlyPrintedWhileNobodyWaits_data()
    {
        QTest::addColumn<bool>("isSignedIn");
        QTest::addColumn<bool>("hasWaited");
        QTest::newRow("signed out") << false << false;
        QTest::newRow("signed in") << true << false;
        QTest::newRow("after a sign-in that was canceled") << false << true;
    }
    void areOnlyPrintedWhileNobodyWaits()
    {
        QFETCH(bool, isSignedIn);
        QFETCH(bool, hasWaited);
        if (isSignedIn) {
            m_world->isSignedIn();
        }
        if (hasWaited) {
            opensTheBrowser();
            browser().cancel();
            QVERIFY(eventually([this] { return !m_model->isLoading(); }));
            m_world->urlOpener.opened.clear();
        }
        settle();
        const QString token = stored(auth().tokenKey);
        const QSignalSpy session(&auth(), &AuthManager::willChange);
        const QSignalSpy signIn(m_model.get(), &LoginViewModel::willChange);
        const QSignalSpy waiting(&browser(), &BrowserSession::waitingChanged);
        const auto reads = m_world->secrets.reads;
        QGuiApplication::clipboard()->setText(u"before"_s);

        QStringList told;
        QStringList printed;
        int urls = 0;
        {
            CapturedOutput output;
            for (const Beginning &beginning : beginnings()) {
                for (const Ending &ending : endings()) {
                    const QString url = beginning.text + ending.text;
                    m_studio->receive(url);
                    ++urls;
                    if (beginning.isOurs && ending.effect != Ending::Effect::IsNoUrl) {
                        told.append(u"Received URL: "_s + url);
                    }
                }
                settle();
            }
            printed = output.lines();
            // What this platform says of a window that comes to the front, until the test's own log has had enough of it.
            printed.removeIf([](const QString &line) {
                return line.contains(u"does not support raise()"_s) || line.contains(u"amount of warnings exceeded"_s);
            });
        }
        QVERIFY(urls > 1000);
        QCOMPARE(printed.size(), told.size());
        for (qsizetype i = 0; i < told.size(); ++i) {
            QVERIFY2(printed[i] == told[i], qPrintable(told[i].left(200)));
        }
        QVERIFY(m_world->service.requests().isEmpty());
        QCOMPARE(session.size(), 0);
        QCOMPARE(signIn.size(), 0);
        QCOMPARE(waiting.size(), 0);
        QCOMPARE(m_world->secrets.reads, reads);
        QCOMPARE(stored(auth().tokenKey), token);
        QCOMPARE(stored(auth().refreshTokenKey), none);
        QCOMPARE(auth().isAuthenticated(), isSignedIn);
        QVERIFY(m_world->urlOpener.opened.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    }

    void doWhatTheirFormSaysOnceWhileASignInWaits_data()
    {
        addEffect();
        for (const Ending &ending : endings()) {
            QTest::addRow("with %s", ending.name)
                << plain + ending.text << int(ending.effect) << ending.accessToken << ending.refreshToken;
        }
        const auto tokens = u"#access_token=a&refresh_token=b"_s;
        for (const Beginning &beginning : beginnings()) {
            QTest::addRow("with %s in front", beginning.name)
                << beginning.text + tokens << int(beginning.isOurs ? Ending::Effect::SignsIn : Ending::Effect::IsNoUrl)
                << u"a"_s << u"b"_s;
        }
    }
    void doWhatTheirFormSaysOnceWhileASignInWaits()
    {
        QFETCH(QString, url);
        QFETCH(int, effect);
        QFETCH(QString, accessToken);
        QFETCH(QString, refreshToken);
        comesTwice(url, Ending::Effect(effect), accessToken, refreshToken);
    }

    void forgeNoRequest_data()
    {
        QTest::addColumn<QString>("escaped");
        QTest::newRow("a second header") << u"a%0D%0AX-Forged:%201"_s;
        QTest::newRow("a second request") << u"a%0D%0A%0D%0AGET%20/v1/forged%20HTTP/1.1%0D%0AHost:%20x%0D%0A%0D%0A"_s;
        QTest::newRow("a line feed") << u"a%0AX-Forged:%201"_s;
        QTest::newRow("a carriage return") << u"a%0DX-Forged:%201"_s;
        QTest::newRow("NUL") << u"a%00b"_s;
        QTest::newRow("NUL alone") << u"%00"_s;
    }
    void forgeNoRequest()
    {
        QFETCH(QString, escaped);
        opensTheBrowser();
        QStringList printed;
        {
            CapturedOutput output;
            m_studio->receive(plain + u"#access_token="_s + escaped);
            eventually([&] { return !output.lines().isEmpty(); });
            settle();
            printed = output.lines();
        }
        // It is left out of the one request that follows, and that ends the session.
        QCOMPARE(printed, QStringList{u"Failed to fetch user profile: Please log in to continue"_s});
        QVERIFY(!auth().isAuthenticated());
        QCOMPARE(stored(auth().tokenKey), none);
        const auto requests = m_world->service.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].target, "/v1/auth/me");
        QVERIFY(!requests[0].hasHeader("Authorization"));
        QVERIFY(!requests[0].hasHeader("X-Forged"));
    }

    void theFirstOfManyAtOnceCounts()
    {
        m_world->service.on("GET /v1/auth/me").answers(200, R"({"id": "u1", "email": "ada@example.org"})");
        opensTheBrowser();
        QStringList urls;
        for (int i = 0; i < 200; ++i) {
            urls.append(plain + u"#access_token=token-%1"_s.arg(i));
        }
        QStringList printed;
        {
            CapturedOutput output;
            for (const QString &url : std::as_const(urls)) {
                m_studio->receive(url);
            }
            eventually([] { return auth().currentUser() && auth().currentUser()->id == u"u1"; });
            settle();
            printed = output.lines();
        }
        QCOMPARE(stored(auth().tokenKey), u"token-0"_s);
        QCOMPARE(m_world->service.requests().size(), 1);
        QCOMPARE(printed.size(), 199);
        for (int i = 1; i < 200; ++i) {
            QCOMPARE(printed[i - 1], u"Received URL: "_s + urls[i]);
        }
    }

    void areGoodForOneOfTwoSignIns()
    {
        m_world->service.on("GET /v1/auth/me").answers(200, R"({"id": "u1", "email": "ada@example.org"})");
        opensTheBrowser();
        m_model->submitCode();
        QVERIFY(eventually([this] { return m_world->urlOpener.opened.size() == 2; }));
        m_world->service.forgetRequests();
        QStringList printed;
        {
            CapturedOutput output;
            m_studio->receive(plain + u"#access_token=a"_s);
            m_studio->receive(plain + u"#access_token=b"_s);
            eventually([] { return auth().currentUser() && auth().currentUser()->id == u"u1"; });
            settle();
            printed = output.lines();
        }
        QCOMPARE(stored(auth().tokenKey), u"a"_s);
        QVERIFY(!m_model->isLoading());
        QCOMPARE(m_world->service.requests().size(), 1);
        QCOMPARE(printed, QStringList{u"Received URL: "_s + plain + u"#access_token=b"_s});
    }
};

} // namespace quillmere::testing

QTEST_MAIN(quillmere::testing::tst_HostileCallbacks)
#include "tst_HostileCallbacks.moc"
