#include "support/recording_messages.h"
#include "watch/fetch_messages.h"
#include "watch/fetch_target.h"

#include <QTest>

using namespace Qt::StringLiterals;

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
        << u"http://forum.example/t/1?p=2&q=a%20b#last"_s << false << u"forum.example"_s << 80
        << QByteArray("forum.example") << QByteArray("/t/1?p=2&q=a%20b");
    QTest::newRow("no path") << u"http://forum.example"_s << false << u"forum.example"_s << 80
                             << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("no scheme") << u"forum.example/a/b"_s << false << u"forum.example"_s << 80
                               << QByteArray("forum.example") << QByteArray("/a/b");
    QTest::newRow("capital scheme") << u"HTTP://forum.example/x"_s << false << u"forum.example"_s
                                    << 80 << QByteArray("forum.example") << QByteArray("/x");
    QTest::newRow("https") << u"https://forum.example/x"_s << true << u"forum.example"_s << 443
                           << QByteArray("forum.example") << QByteArray("/x");
    QTest::newRow("mixed-case https") << u"HttpS://forum.example"_s << true << u"forum.example"_s
                                      << 443 << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("port") << u"http://127.0.0.1:8080/p"_s << false << u"127.0.0.1"_s << 8080
                          << QByteArray("127.0.0.1:8080") << QByteArray("/p");
    QTest::newRow("https port") << u"https://localhost:8443"_s << true << u"localhost"_s << 8443
                                << QByteArray("localhost:8443") << QByteArray("/");
    QTest::newRow("empty port") << u"http://forum.example:/p"_s << false << u"forum.example"_s << 80
                                << QByteArray("forum.example:") << QByteArray("/p");
    QTest::newRow("query right after host")
        << u"http://forum.example?t=5"_s << false << u"forum.example"_s << 80
        << QByteArray("forum.example") << QByteArray("/?t=5");
    QTest::newRow("fragment right after host")
        << u"http://forum.example#top"_s << false << u"forum.example"_s << 80
        << QByteArray("forum.example") << QByteArray("/");
    QTest::newRow("host letter case kept")
        << u"http://Forum.Example/X"_s << false << u"Forum.Example"_s << 80
        << QByteArray("Forum.Example") << QByteArray("/X");
    QTest::newRow("credentials never sent")
        << u"http://user:secret@forum.example/p"_s << false << u"forum.example"_s << 80
        << QByteArray("forum.example") << QByteArray("/p");
    QTest::newRow("ipv6") << u"http://[::1]:81/p"_s << false << u"::1"_s << 81
                          << QByteArray("[::1]:81") << QByteArray("/p");
    QTest::newRow("non-ASCII path")
        << QString::fromUtf8("http://forum.example/f\u00fcr") << false << u"forum.example"_s << 80
        << QByteArray("forum.example") << QByteArray("/f%C3%BCr");
    QTest::newRow("non-ASCII host")
        << QString::fromUtf8("http://b\u00fccher.example/") << false << u"xn--bcher-kva.example"_s
        << 80 << QByteArray("xn--bcher-kva.example") << QByteArray("/");
    QTest::newRow("no scheme, with port")
        << u"forum.example:8080/t"_s << false << u"forum.example"_s << 8080
        << QByteArray("forum.example:8080") << QByteArray("/t");
    QTest::newRow("scheme-like text inside the path")
        << u"forum.example/go?to=http://x"_s << false << u"forum.example"_s << 80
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
    QTest::newRow("CR LF injection") << u"http://forum.example/\r\nX-Injected: 1"_s << bad;
    QTest::newRow("LF alone") << u"http://forum.example/a\nb"_s << bad;
    QTest::newRow("tab") << u"http://forum.example/a\tb"_s << bad;
    QTest::newRow("NUL") << u"http://forum.example/a"_s + QChar(0) << bad;
    QTest::newRow("DEL") << u"http://forum.example/a"_s + QChar(0x7f) << bad;
    QTest::newRow("space in path") << u"http://forum.example/a b"_s << bad;
    QTest::newRow("space in host") << u"http://forum example/"_s << bad;
    QTest::newRow("no-break space") << u"http://forum.example/a"_s + QChar(0xa0) << bad;
    QTest::newRow("ftp") << u"ftp://files.example/x"_s << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("file") << u"file:///etc/passwd"_s << int(FetchStartError::UnsupportedScheme);
    QTest::newRow("empty") << QString() << int(FetchStartError::NoHost);
    QTest::newRow("no host") << u"http:///path"_s << int(FetchStartError::NoHost);
    QTest::newRow("port not a number")
        << u"http://forum.example:http/"_s << int(FetchStartError::BadPort);
    QTest::newRow("port too large")
        << u"http://forum.example:65536/"_s << int(FetchStartError::BadPort);
    QTest::newRow("port zero") << u"http://forum.example:0/"_s << int(FetchStartError::BadPort);
    QTest::newRow("signed port") << u"http://forum.example:+80/"_s << int(FetchStartError::BadPort);
    const int notWeb = int(FetchStartError::UnsupportedScheme);
    QTest::newRow("about:blank") << u"about:blank"_s << notWeb;
    QTest::newRow("script") << u"javascript:void(0)"_s << notWeb;
    QTest::newRow("http without slashes")
        << u"http:forum.example/x"_s << int(FetchStartError::NoHost);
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
    const auto result = parseFetchTarget(u"http://forum.example:81/t?x=1#y"_s);
    QVERIFY(result.target);
    QCOMPARE(result.target->request(), QByteArray("GET /t?x=1 HTTP/1.1\r\n"
                                                  "Host: forum.example:81\r\n"
                                                  "Connection: close\r\n"
                                                  "Accept: */*\r\n\r\n"));
}

void TestFetchTarget::onlyPagesOnTheWebAreAccepted_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("box"); // the box's first line and number; empty when accepted
    const QString notWeb = u"An error has occurred.\r\nError #: 1002\r\n"_s;
    QTest::newRow("web page") << u"http://forum.example/t/1"_s << QString();
    QTest::newRow("secure page") << u"https://forum.example/"_s << QString();
    QTest::newRow("start page") << u"quillbox:start"_s << notWeb;
    QTest::newRow("resource") << u"qrc:/start.html"_s << notWeb;
    QTest::newRow("local file") << u"file:///home/me/t.html"_s << notWeb;
    QTest::newRow("blank page") << u"about:blank"_s << notWeb;
    QTest::newRow("data") << u"data:text/html,hi"_s << notWeb;
    QTest::newRow("no page") << QString() << u"An error has occurred.\r\nError #: 1003\r\n"_s;
    QTest::newRow("unprintable") << u"http://forum.example/\u202Eexe.txt"_s
                                 << u"An error has occurred.\r\nError #: 1001\r\n"_s;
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
    QCOMPARE(messages.entries[0].title, u"Error"_s);
    QCOMPARE(messages.entries[0].icon, quillbox::MessageIcon::Exclamation);
    QVERIFY2(messages.entries[0].text.startsWith(box + u"Description: "_s),
             qPrintable(messages.entries[0].text));
    // The address as the box shows it: a direction override would turn the text around.
    QCOMPARE(messages.entries[0].informativeText,
             QString(url).replace(QChar(0x202E), u"%E2%80%AE"_s));
}

QTEST_GUILESS_MAIN(TestFetchTarget)
#include "tst_fetch_target.moc"
