#include "support/recording_messages.h"
#include "watch/fetch_messages.h"
#include "watch/shown_address.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestShownAddress : public QObject {
    Q_OBJECT
private slots:
    void passwordIsMasked_data();
    void passwordIsMasked();
    void passwordIsLeftOut_data();
    void passwordIsLeftOut();
    void boxesShowTheMaskedAddress();
};

void TestShownAddress::passwordIsMasked_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password")
        << u"http://alice:secret@forum.example/t/1"_s << u"http://alice:***@forum.example/t/1"_s;
    QTest::newRow("with a port and a query") << u"https://alice:secret@forum.example:8443?x=1"_s
                                             << u"https://alice:***@forum.example:8443?x=1"_s;
    QTest::newRow("password holding @ and :")
        << u"http://alice:p@ss:w@forum.example/"_s << u"http://alice:***@forum.example/"_s;
    QTest::newRow("no user name") << u"http://:secret@forum.example/"_s
                                  << u"http://:***@forum.example/"_s;
    QTest::newRow("user name alone")
        << u"http://alice@forum.example/"_s << u"http://alice@forum.example/"_s;
    QTest::newRow("empty password")
        << u"http://alice:@forum.example/"_s << u"http://alice:@forum.example/"_s;
    QTest::newRow("no credentials")
        << u"http://forum.example:81/a@b:c"_s << u"http://forum.example:81/a@b:c"_s;
    QTest::newRow("@ only in the fragment")
        << u"http://forum.example#a:b@c"_s << u"http://forum.example#a:b@c"_s;
    QTest::newRow("no scheme's slashes")
        << u"mailto:alice:x@example.org"_s << u"mailto:alice:x@example.org"_s;
    QTest::newRow("scheme in letter case") << u"HTTP://a:b@h/"_s << u"HTTP://a:***@h/"_s;
    QTest::newRow("line break in the password is not shown either")
        << u"http://a:se\ncret@h/"_s << u"http://a:***@h/"_s;
    QTest::newRow("line break elsewhere is written out")
        << u"http://a:b@h/x\ny"_s << u"http://a:***@h/x%0Ay"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestShownAddress::passwordIsMasked() {
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(quillbox::shownAddress(address), shown);
}

void TestShownAddress::passwordIsLeftOut_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("stored");
    QTest::newRow("user and password")
        << u"http://carol:topsecret@forum.example/t/1"_s << u"http://carol@forum.example/t/1"_s;
    QTest::newRow("password holding @ and :")
        << u"http://alice:p@ss:w@forum.example:81/"_s << u"http://alice@forum.example:81/"_s;
    QTest::newRow("no user name") << u"http://:secret@h/"_s << u"http://@h/"_s;
    QTest::newRow("user name alone") << u"http://alice@h/"_s << u"http://alice@h/"_s;
    QTest::newRow("@ and : in the path") << u"http://h/a:b@c"_s << u"http://h/a:b@c"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestShownAddress::passwordIsLeftOut() {
    QFETCH(QString, address);
    QFETCH(QString, stored);
    QCOMPARE(quillbox::addressWithoutPassword(address), stored);
}

void TestShownAddress::boxesShowTheMaskedAddress() {
    quillbox::test::RecordingMessages messages;
    quillbox::showFetchFailure(messages,
                               {quillbox::FetchError::Stage::Transfer, 0, u"Connection refused"_s,
                                u"http://alice:secret@127.0.0.1:1/t"_s});
    quillbox::showFetchFailure(messages, {quillbox::FetchError::Stage::Start, 1002,
                                          u"not on the web"_s, u"ftp://bob:pw@files.example/"_s});
    QCOMPARE(messages.entries.size(), 2);
    QCOMPARE(messages.entries[0].informativeText, u"http://alice:***@127.0.0.1:1/t"_s);
    QCOMPARE(messages.entries[1].informativeText, u"ftp://bob:***@files.example/"_s);
}

QTEST_GUILESS_MAIN(TestShownAddress)
#include "tst_shown_address.moc"
