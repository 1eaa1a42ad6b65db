#include "browser/post_queue.h"
#include "store/data_folder.h"
#include "store/list_files.h"
#include "store/single_instance.h"
#include "support/log_catcher.h"
#include "support/manual_clock.h"
#include "support/recording_messages.h"
#include "support/scripted_http_server.h"
#include "support/test_folders.h"
#include "watch/background_check.h"
#include "watch/cookie_file.h"
#include "watch/reply_check.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <functional>

using namespace Qt::StringLiterals;
using namespace quillbox;

namespace {

// Takes a row's decision, in the test's data folder.
using Decision = std::function<void(const QString& folder)>;

struct Rig {
    test::RecordingMessages messages;
    test::ManualClock clock;
    WatchLists lists;
    ReplyCheck manual{lists, messages, clock};
    BackgroundCheck background{lists, manual, clock};
};

} // namespace

Q_DECLARE_METATYPE(Decision)

class TestDecisionLog : public QObject {
    Q_OBJECT
private slots:
    void decisionIsLoggedWhenAskedFor_data();
    void decisionIsLoggedWhenAskedFor();
};

void TestDecisionLog::decisionIsLoggedWhenAskedFor_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<Decision>("decide");
    // Each line logged, "category text", in order; "…" stands for anything.
    QTest::addColumn<QStringList>("expected");

    const Decision refuseLock = [](const QString& folder) {
        SingleInstance first;
        SingleInstance second;
        first.tryLock(folder);
        second.tryLock(folder);
    };
    QTest::newRow("lock refused") << u"quillbox.instance.info=true"_s << refuseLock
                                  << QStringList{u"instance data folder locked for this program"_s,
                                                 u"instance data folder held by another"_s};
    QTest::newRow("not asked for") << QString() << refuseLock << QStringList{};
    QTest::newRow("damaged list kept")
        << u"quillbox.lists.info=true"_s << Decision([](const QString& folder) {
               test::writeBytes(dataFilePath(folder, u"posts.txt"_s), "http://a/\xff\r\n");
               loadLists(folder);
           })
        << QStringList{u"store damaged file"_s,
                       u"lists damaged: …posts.txt - …kept as …posts.txt.damaged"_s,
                       u"lists loaded 1 threads"_s};
    QTest::newRow("cookie file read")
        << u"quillbox.cookies.info=true"_s << Decision([](const QString& folder) {
               test::writeBytes(cookieFilePath(folder),
                                "s3cret=k; expires=Wed, 01 Jan 2048 00:00:00 GMT\ns3cret=k\n");
               readCookieFile(cookieFilePath(folder), QDateTime::currentDateTimeUtc());
           })
        << QStringList{u"cookies read 1 cookies from …- passed over 1"_s};
    // Never the subject or the message of a post.
    QTest::newRow("queue steps")
        << u"quillbox.queue.info=true"_s << Decision([](const QString&) {
               const test::ManualClock clock;
               PostQueue queue(clock);
               queue.start({{u"http://alice:s3cret@one.example/"_s, u"One"_s, {}, {}},
                            {u"http://two.example/"_s, u"Two"_s, {}, u"http://two.example/p"_s}},
                           u"s3cret subject"_s, u"s3cret message"_s);
               queue.skip();
           })
        << QStringList{u"queue run started: 2 forums"_s,
                       u"forum 1 of 2 (http://alice:***@one.example/) skipped (no posting page)"_s,
                       u"forum 2 of 2 (http://two.example/) loading its posting page"_s,
                       u"forum 2 of 2 (http://two.example/) skipped"_s, u"queue run ended"_s};
    QTest::newRow("schedule")
        << u"quillbox.schedule.info=true"_s << Decision([](const QString&) {
               Rig rig;
               rig.background.setIntervalMinutes(90);
               rig.background.setIntervalMinutes(0);
           })
        << QStringList{u"the interval was set (every 90 minutes, next at 2024-03-01T10:30:00Z)"_s,
                       u"schedule checks were switched off"_s};
    // Polled every minute, the background check tells why it did not run once, not each time.
    QTest::newRow("background check off")
        << u"quillbox.background.info=true"_s << Decision([](const QString&) {
               Rig rig;
               rig.background.poll();
               rig.background.poll();
           })
        << QStringList{u"background not run: checks are off"_s};
    // A thread's result names its address, password masked, and why.
    QTest::newRow("thread with new replies")
        << u"quillbox.check.info=true"_s << Decision([](const QString&) {
               test::ScriptedHttpServer server;
               server.listenLocal();
               server.setScript(
                   "/t", test::ScriptedHttpServer::whole(test::ScriptedHttpServer::reply(2000)));
               Rig rig;
               rig.lists.setPostSize(
                   rig.lists.appendPost(server.url(u"/t"_s).replace(u"//"_s, u"//alice:s3cret@"_s)),
                   1000);
               QSignalSpy finished(&rig.manual, &ReplyCheck::finished);
               rig.manual.start();
               QVERIFY(finished.wait(30000));
           })
        << QStringList{u"check the window's check started"_s, u"check check started: 1 threads"_s,
                       u"new replies: http://alice:***@127.0.0.1:…/t - 2000 bytes, recorded 1000"_s,
                       u"check check finished: 1 with new replies"_s,
                       u"the window's check finished: 1 new replies listed, 0 threads failed"_s};
}

// Each part tells what it decided in its own category, at info, and only when asked: with no
// rule the same decision logs nothing. Nothing logged holds a password, a cookie or the text of
// a message ("s3cret" stands for each).
void TestDecisionLog::decisionIsLoggedWhenAskedFor() {
    QFETCH(QString, rules);
    QFETCH(Decision, decide);
    QFETCH(QStringList, expected);
    test::TestFolders folders;
    QStringList lines;
    {
        const test::LogCatcher log(rules);
        decide(folders.dataFolder());
        lines = test::LogCatcher::lines();
    }
    const QString all = lines.join(u'\n');
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QStringList parts = expected[i].split(u'…');
        for (QString& part : parts)
            part = QRegularExpression::escape(part);
        QVERIFY2(QRegularExpression(parts.join(u".*"_s)).match(lines[i]).hasMatch(),
                 qPrintable(all));
    }
    QVERIFY2(!all.contains(u"s3cret"_s), qPrintable(all));
}

QTEST_GUILESS_MAIN(TestDecisionLog)
#include "tst_decision_log.moc"
