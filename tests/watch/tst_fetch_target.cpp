#include "watch/fetch_target.h"

#include <QTest>

using quillbox::FetchStartError;
using quillbox::parseFetchTarget;

class TestFetchTarget : public QObject {
    Q_OBJECT
private slots:
    void splitsAddresses_data();
    void splitsAddresses();
    void refusesAddresses_data();
    void refusesAddresses();
    void requestIsExactlyTheGetText();
};

void TestFetchTarget::splitsAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("hostHeader");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("path, query, fragment")
        << "http://forum.example/t/1?p=2&q=a%20b#last" << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/t/1?p=2&q=a%20b");
    QTest::newRow("no path") << "http://forum.example" << false << "forum.example" << 80
                             << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("no scheme") << "forum.example/a/b" << false << "forum.example" << 80
                               << QByteArray("forum.example") << QByteArray("/a/b");
    QTest::newRow("capital scheme") << "HTTP://forum.example/x" << false << "forum.example" << 80
                                    << QByteArray("forum.example") << QByteArray("/x");
    QTest::newRow("https") << "https://forum.example/x" << true << "forum.example" << 443
                           << QByteArray("forum.example") << QByteArray("/x");
    QTest::newRow("mixed-case https") << "HttpS://forum.example" << true << "forum.example" << 443
                                      << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("port") << "http://127.0.0.1:8080/p" << false << "127.0.0.1" << 8080
                          << QByteArray("127.0.0.1:8080") << QByteArray("/p");
    QTest::newRow("https port") << "https://localhost:8443" << true << "localhost" << 8443
                                << QByteArray("localhost:8443") << QByteArray("/");
    QTest::newRow("empty port") << "http://forum.example:/p" << false << "forum.example" << 80
                                << QByteArray("forum.example:") << QByteArray("/p");
    QTest::newRow("query right after host")
        << "http://forum.example?t=5" << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/?t=5");
    QTest::newRow("fragment right after host")
        << "http://forum.example#top" << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("host letter case kept") << "http://Forum.Example/X" << false << "Forum.Example"
                                           << 80 << QByteArray("Forum.Example") << QByteArray("/X");
    QTest::newRow("credentials never sent")
        << "http://user:secret@forum.example/p" << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/p");
    QTest::newRow("ipv6") << "http://[::1]:81/p" << false << "::1" << 81 << QByteArray("[::1]:81")
                          << QByteArray("/p");
    QTest::newRow("non-ASCII path")
        << QString::fromUtf8("http://forum.example/f\u00fcr") << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/f%C3%BCr");
    QTest::newRow("non-ASCII host")
        << QString::fromUtf8("http://b\u00fccher.example/") << false << "xn--bcher-kva.example"
        << 80 << QByteArray("xn--bcher-kva.example") << QByteArray("/");
    QTest::newRow("scheme-like text inside the path")
        << "forum.example/go?to=http://x" << false << "forum.example" << 80
        << QByteArray("forum.example") << QByteArray("/go?to=http://x");
}

void TestFetchTarget::splitsAddresses() {
    QFETCH(QString, url);
    QFETCH(bool, tls);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QByteArray, hostHeader);
    QFETCH(QByteArray, path);
    const auto result = parseFetchTarget(url);
    QVERIFY2(result.target.has_value(), qPrintable(result.description));
    QCOMPARE(result.target->tls, tls);
    QCOMPARE(result.target->host, host);
    QCOMPARE(int(result.target->port), port);
    QCOMPARE(result.target->hostHeader, hostHeader);
    QCOMPARE(result.target->path, path);
}

void TestFetchTarget::refusesAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("error");
    const int bad = int(FetchStartError::BadCharacter);
    QTest::newRow("CR LF injection") << "http://forum.example/\r\nX-Injected: 1" << bad;
    QTest::newRow("LF alone") << "http://forum.example/a\nb" << bad;
    QTest::newRow("tab") << "http://forum.example/a\tb" << bad;
    QTest::newRow("NUL") << QStringLiteral("http://forum.example/a") + QChar(0) << bad;
    QTest::newRow("DEL") << QStringLiteral("http://forum.example/a") + QChar(0x7f) << bad;
    QTest::newRow("space in path") << "http://forum.example/a b" << bad;
    QTest::newRow("space in host") << "http://forum example/" << bad;
    QTest::newRow("no-break space")
        << QStringLiteral("http://forum.example/a") + QChar(0xa0) << bad;
    QTest::newRow("ftp") << "ftp://files.example/x" << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("file") << "file:///etc/passwd" << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("empty") << "" << int(FetchStartError::NoHost);
    QTest::newRow("no host") << "http:///path" << int(FetchStartError::NoHost);
    QTest::newRow("port not a number")
        << "http://forum.example:http/" << int(FetchStartError::BadPort);
    QTest::newRow("port too large")
        << "http://forum.example:65536/" << int(FetchStartError::BadPort);
    QTest::newRow("port zero") << "http://forum.example:0/" << int(FetchStartError::BadPort);
    QTest::newRow("signed port") << "http://forum.example:+80/" << int(FetchStartError::BadPort);
    QTest::newRow("about:blank") << "about:blank" << int(FetchStartError::BadPort);
}

void TestFetchTarget::refusesAddresses() {
    QFETCH(QString, url);
    QFETCH(int, error);
    const auto result = parseFetchTarget(url);
    QVERIFY(!result.target.has_value());
    QCOMPARE(int(result.error), error);
    QVERIFY(!result.description.isEmpty());
}

void TestFetchTarget::requestIsExactlyTheGetText() {
    const auto result = parseFetchTarget(QStringLiteral("http://forum.example:81/t?x=1#y"));
    QVERIFY(result.target);
    QCOMPARE(result.target->request(), QByteArray("GET /t?x=1 HTTP/1.1\r\n"
                                                  "Host: forum.example:81\r\n"
                                                  "Connection: close\r\n"
                                                  "Accept: */*\r\n\r\n"));
}

QTEST_GUILESS_MAIN(TestFetchTarget)
#include "tst_fetch_target.moc"
