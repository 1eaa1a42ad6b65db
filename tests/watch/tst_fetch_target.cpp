#include "support/recording_messages.h"
#include "watch/fetch_messages.h"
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
    void onlyPagesOnTheWebAreAccepted_data();
    void onlyPagesOnTheWebAreAccepted();
};

void TestFetchTarget::splitsAddresses_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("hostHeader");
    QTest::addColumn<QByteArray>("path");

    QTest::newRow("path, query, fragment")
        << QStringLiteral("http://forum.example/t/1?p=2&q=a%20b#last") << false
        << QStringLiteral("forum.example") << 80 << QByteArray("forum.example")
        << QByteArray("/t/1?p=2&q=a%20b");
    QTest::newRow("no path") << QStringLiteral("http://forum.example") << false
                             << QStringLiteral("forum.example") << 80 << QByteArray("forum.example")
                             << QByteArray("/");
    QTest::newRow("no scheme") << QStringLiteral("forum.example/a/b") << false
                               << QStringLiteral("forum.example") << 80
                               << QByteArray("forum.example") << QByteArray("/a/b");
    QTest::newRow("capital scheme")
        << QStringLiteral("HTTP://forum.example/x") << false << QStringLiteral("forum.example")
        << 80 << QByteArray("forum.example") << QByteArray("/x");
    QTest::newRow("https") << QStringLiteral("https://forum.example/x") << true
                           << QStringLiteral("forum.example") << 443 << QByteArray("forum.example")
                           << QByteArray("/x");
    QTest::newRow("mixed-case https")
        << QStringLiteral("HttpS://forum.example") << true << QStringLiteral("forum.example") << 443
        << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("port") << QStringLiteral("http://127.0.0.1:8080/p") << false
                          << QStringLiteral("127.0.0.1") << 8080 << QByteArray("127.0.0.1:8080")
                          << QByteArray("/p");
    QTest::newRow("https port") << QStringLiteral("https://localhost:8443") << true
                                << QStringLiteral("localhost") << 8443
                                << QByteArray("localhost:8443") << QByteArray("/");
    QTest::newRow("empty port") << QStringLiteral("http://forum.example:/p") << false
                                << QStringLiteral("forum.example") << 80
                                << QByteArray("forum.example:") << QByteArray("/p");
    QTest::newRow("query right after host")
        << QStringLiteral("http://forum.example?t=5") << false << QStringLiteral("forum.example")
        << 80 << QByteArray("forum.example") << QByteArray("/?t=5");
    QTest::newRow("fragment right after host")
        << QStringLiteral("http://forum.example#top") << false << QStringLiteral("forum.example")
        << 80 << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("host letter case kept")
        << QStringLiteral("http://Forum.Example/X") << false << QStringLiteral("Forum.Example")
        << 80 << QByteArray("Forum.Example") << QByteArray("/X");
    QTest::newRow("credentials never sent")
        << QStringLiteral("http://user:secret@forum.example/p") << false
        << QStringLiteral("forum.example") << 80 << QByteArray("forum.example") << QByteArray("/p");
    QTest::newRow("ipv6") << QStringLiteral("http://[::1]:81/p") << false << QStringLiteral("::1")
                          << 81 << QByteArray("[::1]:81") << QByteArray("/p");
    QTest::newRow("non-ASCII path") << QString::fromUtf8("http://forum.example/f\u00fcr") << false
                                    << QStringLiteral("forum.example") << 80
                                    << QByteArray("forum.example") << QByteArray("/f%C3%BCr");
    QTest::newRow("non-ASCII host") << QString::fromUtf8("http://b\u00fccher.example/") << false
                                    << QStringLiteral("xn--bcher-kva.example") << 80
                                    << QByteArray("xn--bcher-kva.example") << QByteArray("/");
    QTest::newRow("no scheme, with port")
        << QStringLiteral("forum.example:8080/t") << false << QStringLiteral("forum.example")
        << 8080 << QByteArray("forum.example:8080") << QByteArray("/t");
    QTest::newRow("scheme-like text inside the path")
        << QStringLiteral("forum.example/go?to=http://x") << false
        << QStringLiteral("forum.example") << 80 << QByteArray("forum.example")
        << QByteArray("/go?to=http://x");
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
    QTest::newRow("CR LF injection")
        << QStringLiteral("http://forum.example/\r\nX-Injected: 1") << bad;
    QTest::newRow("LF alone") << QStringLiteral("http://forum.example/a\nb") << bad;
    QTest::newRow("tab") << QStringLiteral("http://forum.example/a\tb") << bad;
    QTest::newRow("NUL") << QStringLiteral("http://forum.example/a") + QChar(0) << bad;
    QTest::newRow("DEL") << QStringLiteral("http://forum.example/a") + QChar(0x7f) << bad;
    QTest::newRow("space in path") << QStringLiteral("http://forum.example/a b") << bad;
    QTest::newRow("space in host") << QStringLiteral("http://forum example/") << bad;
    QTest::newRow("no-break space")
        << QStringLiteral("http://forum.example/a") + QChar(0xa0) << bad;
    QTest::newRow("ftp") << QStringLiteral("ftp://files.example/x")
                         << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd")
                          << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("empty") << QString() << int(FetchStartError::NoHost);
    QTest::newRow("no host") << QStringLiteral("http:///path") << int(FetchStartError::NoHost);
    QTest::newRow("port not a number")
        << QStringLiteral("http://forum.example:http/") << int(FetchStartError::BadPort);
    QTest::newRow("port too large")
        << QStringLiteral("http://forum.example:65536/") << int(FetchStartError::BadPort);
    QTest::newRow("port zero") << QStringLiteral("http://forum.example:0/")
                               << int(FetchStartError::BadPort);
    QTest::newRow("signed port") << QStringLiteral("http://forum.example:+80/")
                                 << int(FetchStartError::BadPort);
    const int notWeb = int(FetchStartError::UnsupportedScheme);
    QTest::newRow("about:blank") << QStringLiteral("about:blank") << notWeb;
    QTest::newRow("script") << QStringLiteral("javascript:void(0)") << notWeb;
    QTest::newRow("http without slashes")
        << QStringLiteral("http:forum.example/x") << int(FetchStartError::NoHost);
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

void TestFetchTarget::onlyPagesOnTheWebAreAccepted_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("box"); // the box's first line and number; empty when accepted
    const QString notWeb = QStringLiteral("An error has occurred.\r\nError #: 1002\r\n");
    QTest::newRow("web page") << QStringLiteral("http://forum.example/t/1") << QString();
    QTest::newRow("secure page") << QStringLiteral("https://forum.example/") << QString();
    QTest::newRow("start page") << QStringLiteral("quillbox:start") << notWeb;
    QTest::newRow("resource") << QStringLiteral("qrc:/start.html") << notWeb;
    QTest::newRow("local file") << QStringLiteral("file:///home/me/t.html") << notWeb;
    QTest::newRow("blank page") << QStringLiteral("about:blank") << notWeb;
    QTest::newRow("data") << QStringLiteral("data:text/html,hi") << notWeb;
    QTest::newRow("no page") << QString()
                             << QStringLiteral("An error has occurred.\r\nError #: 1003\r\n");
    QTest::newRow("unprintable") << QStringLiteral("http://forum.example/\u202Eexe.txt")
                                 << QStringLiteral("An error has occurred.\r\nError #: 1001\r\n");
}

void TestFetchTarget::onlyPagesOnTheWebAreAccepted() {
    QFETCH(QString, url);
    QFETCH(QString, box);
    quillbox::test::RecordingMessages messages;
    QCOMPARE(quillbox::acceptWebAddress(url, messages), box.isEmpty());
    if (box.isEmpty()) {
        QVERIFY(messages.entries.isEmpty());
        return;
    }
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].title, QStringLiteral("Error"));
    QCOMPARE(messages.entries[0].icon, quillbox::MessageIcon::Exclamation);
    QVERIFY2(messages.entries[0].text.startsWith(box + QStringLiteral("Description: ")),
             qPrintable(messages.entries[0].text));
    // The address as the box shows it: a direction override would turn the text around.
    QCOMPARE(messages.entries[0].informativeText,
             QString(url).replace(QChar(0x202E), QStringLiteral("%E2%80%AE")));
}

QTEST_GUILESS_MAIN(TestFetchTarget)
#include "tst_fetch_target.moc"
