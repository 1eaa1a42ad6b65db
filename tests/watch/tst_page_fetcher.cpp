#include "fetcher_harness.h"
#include "support/log_catcher.h"
#include "support/scripted_http_server.h"
#include "support/tls_fixture.h"

#include <QSslSocket>

using namespace Qt::StringLiterals;

using quillbox::test::ScriptedHttpServer;
using Script = ScriptedHttpServer::Script;
using Step = ScriptedHttpServer::Step;

class TestPageFetcher : public QObject {
    Q_OBJECT
private slots:
    void sendsExactlyTheRequestAndMeasuresTheBody();
    void measuresRepliesArrivingInPieces_data();
    void measuresRepliesArrivingInPieces();
    void noProgressInTheArrivalThatEndsTheHeader();
    void endOfConnection_data();
    void endOfConnection();
    void serverClosingAtOnceMeasuresNothing();
    void serverNeverAnsweringTimesOut();
    void tricklingServerIsNotTimedOut();
    void drippingServerFailsAtTheDeadline();
    void failureIsReportedAsAValue_data();
    void failureIsReportedAsAValue();
    void refusedConnectionIsReported();
    void failureIsLoggedWithoutThePassword();
    void unknownHostIsReported();
    void unsafeAddressIsRefusedBeforeConnecting();
    void restartAbandonsTheFetchInFlight();
    void abandonEndsSilently();
    void httpsIsRefusedUntilTheAuthorityIsTrusted();
};

void TestPageFetcher::sendsExactlyTheRequestAndMeasuresTheBody() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    server.setDefaultScript(ScriptedHttpServer::whole(ScriptedHttpServer::reply(1234)));
    FetcherHarness h;
    h.fetcher.start(server.url(u"/t/1?p=2#reply-9"_s));
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.completed.size(), 1);
    QCOMPARE(h.size(), 1234);
    QCOMPARE(server.requests(), QList<QByteArray>{"GET /t/1?p=2 HTTP/1.1\r\nHost: 127.0.0.1:" +
                                                  QByteArray::number(server.serverPort()) +
                                                  "\r\nConnection: close\r\nAccept: */*\r\n\r\n"});
    const QStringList stages = h.panel(2);
    QCOMPARE(stages.first(), u"Connecting to the web server"_s);
    QVERIFY(stages.contains(u"Sending request"_s));
    QVERIFY(stages.indexOf(u"Request completed"_s) > stages.indexOf(u"Sending request"_s));
    QCOMPARE(stages.last(), u"Receiving response"_s);
    QCOMPARE(h.panel(3).first(), QString());
    QVERIFY(h.boxes().entries.isEmpty());
}

void TestPageFetcher::measuresRepliesArrivingInPieces_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("lastProgress");

    const QByteArray header = "HTTP/1.1 200 OK\r\nContent-Length: 300\r\n\r\n";
    QTest::newRow("header split over reads")
        << QList<QByteArray>{"HTTP/1.1 200 OK\r\nCont", "ent-Length: 300\r\n\r",
                             "\n" + QByteArray(100, 'a'), QByteArray(200, 'b')}
        << 300LL << u"Downloaded 300 from 300 (100%)"_s;
    QTest::newRow("body in three pieces")
        << QList<QByteArray>{header, QByteArray(100, 'a'), QByteArray(100, 'b'),
                             QByteArray(100, 'c')}
        << 300LL << u"Downloaded 300 from 300 (100%)"_s;
    QTest::newRow("no length") << QList<QByteArray>{"HTTP/1.1 200 OK\r\n\r\n", QByteArray(70, 'a')}
                               << 70LL << u"Downloaded 70 bytes"_s;
    QTest::newRow("header and no body")
        << QList<QByteArray>{"HTTP/1.1 204 No\r\n\r\n"} << 0LL << QString();
}

void TestPageFetcher::measuresRepliesArrivingInPieces() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(qint64, size);
    QFETCH(QString, lastProgress);
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script;
    for (const QByteArray& p : pieces)
        script.steps.append(Step{p, 20});
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.start(server.url());
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.completed.size(), 1);
    QCOMPARE(h.size(), size);
    const QStringList progress = h.panel(3);
    QCOMPARE(progress.last(), lastProgress);
}

void TestPageFetcher::noProgressInTheArrivalThatEndsTheHeader() {
    // Header and a body larger than one read of the socket, written at once: the arrival that
    // completes the header block shows no progress however many reads it takes.
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    const QByteArray reply = ScriptedHttpServer::reply(200000);
    server.setDefaultScript(Script{{Step{reply}, Step{QByteArray(), 200}}});
    FetcherHarness h;
    h.fetcher.start(server.url());
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.size(), 200000);
    const auto arrival = QPair<int, QString>(2, u"Receiving response"_s);
    const qsizetype first = h.panels.indexOf(arrival);
    QVERIFY(first >= 0);
    for (qsizetype i = first + 1; i < h.panels.size() && h.panels[i] != arrival; ++i)
        QVERIFY2(h.panels[i].first != 3, qPrintable(h.panels[i].second));
}

void TestPageFetcher::endOfConnection_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<qint64>("size"); // -1: the fetch fails
    const QByteArray header = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    QTest::newRow("closed short of its length") << header + QByteArray(400, 'a') << false << -1LL;
    QTest::newRow("reset short of its length") << header + QByteArray(400, 'a') << true << -1LL;
    QTest::newRow("header only, length announced") << header << false << -1LL;
    QTest::newRow("reset after the whole body") << header + QByteArray(1000, 'a') << true << 1000LL;
    QTest::newRow("more than announced") << header + QByteArray(1200, 'a') << false << 1200LL;
    QTest::newRow("length field in lower case, short")
        << QByteArray("HTTP/1.1 200 OK\r\ncontent-length: 50\r\n\r\nabc") << false << -1LL;
    QTest::newRow("look-alike length field, whole")
        << QByteArray("HTTP/1.1 200 OK\r\nX-Original-Content-Length: 900\r\n\r\nabc") << false
        << 3LL;
    // Without an announced length the end of the connection is the end of the page: a reset
    // reaches the program exactly as an orderly close does.
    QTest::newRow("no length, closed") << QByteArray("HTTP/1.1 200 OK\r\n\r\nabcd") << false << 4LL;
    QTest::newRow("no length, reset") << QByteArray("HTTP/1.1 200 OK\r\n\r\nabcd") << true << 4LL;
    // A chunked body is whole only with its last, empty chunk; it is measured with its framing.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    QTest::newRow("chunked, whole")
        << chunked + "5\r\nabcde\r\n3;x=y\r\nfgh\r\n0\r\nX-Trailer: 1\r\n\r\n"
        << false << 41LL;
    QTest::newRow("chunked, last chunk missing")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 99"
                      "\r\n\r\n5\r\nabcde\r\n")
        << true << -1LL;
    QTest::newRow("chunked, closed before the last chunk") << chunked + "5\r\nabcde\r\n"
                                                           << false << -1LL;
    QTest::newRow("chunk shorter than announced") << chunked + "400\r\nabcde" << false << -1LL;
    QTest::newRow("chunked, closed inside the trailer")
        << chunked + "5\r\nabcde\r\n0\r\nX-Trailer: 1\r\n"
        << false << -1LL;
    QTest::newRow("chunk size not a number") << chunked + "zz\r\nabcde\r\n0\r\n\r\n"
                                             << false << -1LL;
}

void TestPageFetcher::endOfConnection() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, reset);
    QFETCH(qint64, size);
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script = ScriptedHttpServer::whole(reply);
    script.reset = reset;
    server.setDefaultScript(script);
    FetcherHarness h;
    const QString url = server.url(u"/t/7"_s);
    h.fetcher.start(url);
    QVERIFY(h.waitForEnd());
    if (size >= 0) {
        QVERIFY2(h.boxes().entries.isEmpty(), qPrintable(h.boxes().texts().join(u'|')));
        QCOMPARE(h.completed.size(), 1);
        QCOMPARE(h.size(), size);
        return;
    }
    QCOMPARE(h.completed.size(), 0);
    QCOMPARE(h.failed.size(), 1);
    QCOMPARE(h.boxes().entries.size(), 1);
    const auto box = h.boxes().entries[0];
    QCOMPARE(box.title, u"Error"_s);
    QVERIFY2(box.text.startsWith(u"Error occurred.\r\nError #: 1\r\nThe "_s), qPrintable(box.text));
    QVERIFY2(box.text.endsWith(u"the page arrived incomplete."_s) ||
                 box.text.endsWith(u"the page could not be measured."_s),
             qPrintable(box.text));
    QCOMPARE(box.informativeText, url);
    QVERIFY(!h.fetcher.isBusy());
}

void TestPageFetcher::serverClosingAtOnceMeasuresNothing() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script;
    script.closeAtOnce = true;
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.start(server.url());
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.completed.size(), 1);
    QCOMPARE(h.size(), 0);
}

void TestPageFetcher::serverNeverAnsweringTimesOut() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script;
    script.close = false;
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.setIdleTimeout(std::chrono::milliseconds(300));
    h.fetcher.start(server.url());
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.completed.size(), 0);
    QCOMPARE(h.failed.size(), 1);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(h.boxes().entries.size(), 1);
    QCOMPARE(h.boxes().entries[0].title, u"Error"_s);
    QCOMPARE(h.boxes().entries[0].icon, quillbox::MessageIcon::Exclamation);
    QCOMPARE(h.boxes().entries[0].text,
             u"Error occurred.\r\nError #: 5\r\nThe web server sent nothing for "
             "300 milliseconds; the request was given up."_s);
    QCOMPARE(h.boxes().entries[0].informativeText, server.url());
    QVERIFY(!h.fetcher.isBusy());
}

void TestPageFetcher::tricklingServerIsNotTimedOut() {
    // Every byte restarts the idle time-out: the reply takes far longer than the time-out, but
    // no gap between its bytes comes near it.
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script{{Step{"HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n"}}};
    for (int i = 0; i < 8; ++i)
        script.steps.append(Step{"x", 200});
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.setIdleTimeout(std::chrono::milliseconds(800));
    h.fetcher.start(server.url());
    QVERIFY(h.waitForEnd());
    QVERIFY2(h.boxes().entries.isEmpty(), qPrintable(h.boxes().texts().join(u'|')));
    QCOMPARE(h.size(), 8);
}

void TestPageFetcher::drippingServerFailsAtTheDeadline() {
    // A byte every 50 ms never trips the idle time-out; only the deadline ends the fetch.
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script{{Step{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"}}};
    for (int i = 0; i < 2000; ++i)
        script.steps.append(Step{"x", 50});
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.setIdleTimeout(std::chrono::milliseconds(5000));
    h.fetcher.setDeadline(std::chrono::milliseconds(700));
    QCOMPARE(h.fetcher.deadline(), std::chrono::milliseconds(700));
    h.fetcher.start(server.url(u"/drip"_s));
    QVERIFY(QTest::qWaitFor([&] { return h.failed.size() > 0; }, 60000));
    QCOMPARE(h.completed.size(), 0);
    QVERIFY(!h.fetcher.isBusy());
    QTRY_COMPARE(server.droppedCount(), 1);
    QCOMPARE(h.errors.size(), 1);
    QCOMPARE(h.errors[0].stage, quillbox::FetchError::Stage::Transfer);
    QCOMPARE(h.errors[0].number, 5);
    QCOMPARE(h.errors[0].description,
             u"The web server had not sent the whole page after 700 milliseconds, the deadline "
             "for one page; the request was given up."_s);
    QCOMPARE(h.errors[0].address, server.url(u"/drip"_s));
    // Some of the page had come, so the deadline struck on the way, not before the start.
    QVERIFY(!h.panel(3).isEmpty());

    // The default suits a person waiting: two minutes.
    QCOMPARE(quillbox::PageFetcher().deadline(), std::chrono::milliseconds(120000));
}

void TestPageFetcher::failureIsReportedAsAValue_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<int>("number");
    QTest::newRow("refused address") << u"ftp://127.0.0.1/"_s << true << 1002;
    QTest::newRow("refused connection") << u"http://127.0.0.1:1/x"_s << false << 0;
}

void TestPageFetcher::failureIsReportedAsAValue() {
    QFETCH(QString, address);
    QFETCH(bool, atStart);
    QFETCH(int, number);
    FetcherHarness h;
    h.fetcher.start(address);
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.errors.size(), 1);
    const quillbox::FetchError& error = h.errors[0];
    QCOMPARE(error.stage,
             atStart ? quillbox::FetchError::Stage::Start : quillbox::FetchError::Stage::Transfer);
    QCOMPARE(error.number, number);
    QCOMPARE(error.address, address);
    QVERIFY(!error.description.isEmpty());
    QCOMPARE(h.fetcher.lastError(), error);
    QCOMPARE(h.failed.first().first().value<quillbox::FetchError>(), error);
    // The fetcher shows nothing; the window's box is made from the value.
    QVERIFY(h.messages.entries.isEmpty());
    QVERIFY(h.boxes().texts().first().startsWith(atStart ? u"An error has occurred."_s
                                                         : u"Error occurred."_s));
}

void TestPageFetcher::refusedConnectionIsReported() {
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FetcherHarness h;
    h.fetcher.start(u"http://127.0.0.1:%1/"_s.arg(port));
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.failed.size(), 1);
    QCOMPARE(h.completed.size(), 0);
    QCOMPARE(h.boxes().texts(),
             QStringList{u"Error occurred.\r\nError #: 0\r\nConnection refused"_s});
}

// A failure goes to the fetch log, warnings on by default, with no password in it.
void TestPageFetcher::failureIsLoggedWithoutThePassword() {
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    bool ended = false;
    {
        const quillbox::test::LogCatcher log{QString()};
        FetcherHarness h;
        h.fetcher.start(u"http://alice:s3cret@127.0.0.1:%1/t"_s.arg(port));
        ended = h.waitForEnd();
    }
    const QStringList logged = quillbox::test::LogCatcher::lines();
    QVERIFY(ended);
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged[0].startsWith(u"quillbox.fetch fetch failed:"_s), qPrintable(logged[0]));
    QVERIFY(logged[0].contains(u"alice"_s));
    QVERIFY(!logged[0].contains(u"s3cret"_s));
}

void TestPageFetcher::unknownHostIsReported() {
    FetcherHarness h;
    h.fetcher.start(u"http://no-such-forum.invalid/thread"_s);
    QVERIFY(h.waitForEnd());
    QCOMPARE(h.failed.size(), 1);
    QCOMPARE(h.boxes().entries.size(), 1);
    QVERIFY2(h.boxes().entries[0].text.startsWith(u"Error occurred.\r\nError #: 2\r\n"_s),
             qPrintable(h.boxes().entries[0].text));
}

void TestPageFetcher::unsafeAddressIsRefusedBeforeConnecting() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    FetcherHarness h;
    h.fetcher.start(server.url(u"/a\r\nX-Evil: 1"_s));
    QCOMPARE(h.failed.size(), 1);
    QCOMPARE(h.boxes().entries.size(), 1);
    QCOMPARE(h.boxes().entries[0].title, u"Error"_s);
    QVERIFY(h.boxes().entries[0].text.startsWith(
        u"An error has occurred.\r\nError #: 1001\r\nDescription: "_s));
    // The address names the page, with its line break shown rather than obeyed.
    QCOMPARE(h.boxes().entries[0].informativeText, server.url(u"/a%0D%0AX-Evil: 1"_s));
    h.fetcher.start(u"ftp://127.0.0.1:%1/"_s.arg(server.serverPort()));
    QCOMPARE(h.failed.size(), 2);
    // Only the progress panel is touched, emptied before each box.
    const QPair<int, QString> cleared(3, QString());
    QCOMPARE(h.panels, (QList<QPair<int, QString>>{cleared, cleared}));
    // Connections are accepted in order, so once a good fetch has been served, one made by the
    // refused addresses would have been counted before it.
    h.fetcher.start(server.url());
    QVERIFY(QTest::qWaitFor([&] { return h.completed.size() == 1; }));
    QCOMPARE(server.connectionCount(), 1);
}

void TestPageFetcher::restartAbandonsTheFetchInFlight() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script hold{{Step{"HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\nabc"}}, false};
    server.setScript("/slow", hold);
    server.setScript("/fast", ScriptedHttpServer::whole(ScriptedHttpServer::reply(777)));
    FetcherHarness h;
    h.fetcher.start(server.url(u"/slow"_s));
    QVERIFY(QTest::qWaitFor([&] { return h.panel(3).size() > 0 && !server.requests().isEmpty(); }));
    h.fetcher.start(server.url(u"/fast"_s));
    QVERIFY(h.waitForEnd());
    // The held connection was let go by the client, so nothing more of it can arrive.
    QTRY_COMPARE(server.droppedCount(), 1);
    QCOMPARE(h.completed.size(), 1);
    QCOMPARE(h.size(), 777);
    QCOMPARE(h.failed.size(), 0);
    QVERIFY(h.boxes().entries.isEmpty());
}

void TestPageFetcher::abandonEndsSilently() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    Script script{{Step{ScriptedHttpServer::reply(10), 300}}};
    server.setDefaultScript(script);
    FetcherHarness h;
    h.fetcher.start(server.url());
    QVERIFY(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }));
    h.fetcher.abandon();
    QVERIFY(!h.fetcher.isBusy());
    // The server sees the connection closed before its pause is over.
    QTRY_COMPARE(server.droppedCount(), 1);
    QCOMPARE(h.completed.size() + h.failed.size(), 0);
    QVERIFY(h.boxes().entries.isEmpty());
}

void TestPageFetcher::httpsIsRefusedUntilTheAuthorityIsTrusted() {
    if (!QSslSocket::supportsSsl())
        QSKIP("this Qt has no TLS backend");
    quillbox::test::TlsFixture tls;
    QVERIFY2(tls.create(), qPrintable(tls.error()));
    ScriptedHttpServer server;
    server.useTls(tls.serverCertificate(), tls.serverKey());
    QVERIFY(server.listenLocal());
    server.setDefaultScript(ScriptedHttpServer::whole(ScriptedHttpServer::reply(4321)));

    FetcherHarness untrusted;
    untrusted.fetcher.start(server.url(u"/secure"_s));
    QVERIFY(untrusted.waitForEnd());
    QCOMPARE(untrusted.completed.size(), 0);
    QCOMPARE(untrusted.failed.size(), 1);
    QCOMPARE(untrusted.boxes().entries.size(), 1);
    QVERIFY2(untrusted.boxes().entries[0].text.startsWith(u"Error occurred.\r\nError #: 13\r\n"_s),
             qPrintable(untrusted.boxes().entries[0].text));
    QVERIFY(server.requests().isEmpty());

    FetcherHarness trusted;
    trusted.fetcher.setExtraCaCertificates({tls.caCertificate()});
    trusted.fetcher.start(server.url(u"/secure"_s));
    QVERIFY(trusted.waitForEnd());
    QVERIFY2(trusted.boxes().entries.isEmpty(), qPrintable(trusted.boxes().texts().join(u'|')));
    QCOMPARE(trusted.completed.size(), 1);
    QCOMPARE(trusted.size(), 4321);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests()[0].startsWith("GET /secure HTTP/1.1\r\nHost: 127.0.0.1:"));
}

QTEST_GUILESS_MAIN(TestPageFetcher)
#include "tst_page_fetcher.moc"
