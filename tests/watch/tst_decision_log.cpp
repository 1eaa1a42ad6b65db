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
#include "watch/list_state.h"
#include "watch/parallel_check.h"
#include "watch/reply_check.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace quillbox;
using quillbox::test::LogCatcher;
using quillbox::test::ScriptedHttpServer;

namespace {

// Makes what a row's decision is taken on, and takes it: run with the data folder of the test.
using Decision = std::function<void(const QString& folder)>;

QString withPassword(const QString& address) {
    return QString(address).replace(u"http://"_s, u"http://alice:s3cret@"_s);
}

struct BackgroundRig {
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
    void backgroundCheckSaysOnceWhyItDidNotRun_data();
    void backgroundCheckSaysOnceWhyItDidNotRun();
    void threadResultNamesTheMaskedAddress_data();
    void threadResultNamesTheMaskedAddress();
};

// Each part tells what it decided in its own category, at info, and only when asked: with no
// rule the same decision logs nothing. Nothing logged holds a password, a cookie or the text of
// a message.
void TestDecisionLog::decisionIsLoggedWhenAskedFor_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<Decision>("decide");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("expected"); // each in one line, in this order
    QTest::addColumn<QStringList>("never");

    const Decision refuseLock = [](const QString& folder) {
        SingleInstance first;
        QCOMPARE(first.tryLock(folder), SingleInstance::Role::Primary);
        SingleInstance second;
        QCOMPARE(second.tryLock(folder), SingleInstance::Role::Secondary);
    };
    QTest::newRow("lock refused") << u"quillbox.instance.info=true"_s << refuseLock
                                  << u"quillbox.instance"_s
                                  << QStringList{u"locked for this program"_s,
                                                 u"held by another running program"_s}
                                  << QStringList{};
    QTest::newRow("not asked for")
        << QString() << refuseLock << u"quillbox.instance"_s << QStringList{} << QStringList{};

    const Decision damagedList = [](const QString& folder) {
        QVERIFY(test::writeBytes(dataFilePath(folder, u"posts.txt"_s), "http://a/\xff\xfe\r\n"));
        loadLists(folder);
    };
    QTest::newRow("damaged list kept")
        << u"quillbox.lists.info=true"_s << damagedList << u"quillbox.lists"_s
        << QStringList{u"posts.txt.damaged"_s, u"loaded 1 threads"_s} << QStringList{};

    const Decision damagedState = [](const QString& folder) {
        QVERIFY(test::writeBytes(dataFilePath(folder, listStateFileName()), "{not json"));
        QVERIFY(!loadListState(folder).damaged.isEmpty());
    };
    QTest::newRow("damaged list state kept")
        << u"quillbox.lists.info=true"_s << damagedState << u"quillbox.lists"_s
        << QStringList{u"lists-state.json - its original is kept as"_s} << QStringList{};

    const Decision readCookies = [](const QString& folder) {
        QVERIFY(test::writeBytes(cookieFilePath(folder),
                                 "sid=k33pme; expires=Wed, 01 Jan 2048 00:00:00 GMT; path=/\n"
                                 "session=t3mp; path=/\n"));
        QCOMPARE(
            readCookieFile(cookieFilePath(folder), QDateTime::currentDateTimeUtc()).cookies.size(),
            1);
    };
    QTest::newRow("cookie file read")
        << u"quillbox.cookies.info=true"_s << readCookies << u"quillbox.cookies"_s
        << QStringList{u"read 1 cookies"_s} << QStringList{u"k33pme"_s, u"t3mp"_s, u"sid"_s};

    const Decision queueRun = [](const QString&) {
        const test::ManualClock clock;
        PostQueue queue(clock);
        queue.start({{u"http://alice:s3cret@one.example/"_s, u"One"_s, u"bbcode"_s, {}},
                     {u"http://two.example/"_s, u"Two"_s, u"bbcode"_s,
                      u"http://alice:s3cret@two.example/post"_s}},
                    u"Subject of mine"_s, u"The whole message"_s);
        queue.skip();
    };
    QTest::newRow("queue steps")
        << u"quillbox.queue.info=true"_s << queueRun << u"quillbox.queue"_s
        << QStringList{u"run started: 2 forums"_s,
                       u"forum 1 of 2 (http://alice:***@one.example/) skipped (no posting page)"_s,
                       u"forum 2 of 2 (http://two.example/) loading its posting page"_s,
                       u"forum 2 of 2 (http://two.example/) skipped"_s, u"run ended"_s}
        << QStringList{u"Subject of mine"_s, u"whole message"_s};

    const Decision schedule = [](const QString&) {
        BackgroundRig rig;
        rig.background.setIntervalMinutes(90);
        rig.background.setIntervalMinutes(0);
    };
    QTest::newRow("schedule moved")
        << u"quillbox.schedule.info=true"_s << schedule << u"quillbox.schedule"_s
        << QStringList{u"the interval was set (every 90 minutes, next at 2024-03-01T10:30:00Z)"_s,
                       u"checks were switched off"_s}
        << QStringList{};
}

void TestDecisionLog::decisionIsLoggedWhenAskedFor() {
    QFETCH(QString, rules);
    QFETCH(Decision, decide);
    QFETCH(QString, category);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, never);
    test::TestFolders folders;
    QVERIFY(folders.isValid());

    const LogCatcher log(rules);
    decide(folders.dataFolder());
    if (QTest::currentTestFailed())
        return;

    const QStringList lines = log.texts(category, QtInfoMsg);
    QCOMPARE(lines.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(lines[i].contains(expected[i]), qPrintable(log.all()));
    for (const QString& word : never + QStringList{u"s3cret"_s})
        QVERIFY2(!log.all().contains(word), qPrintable(log.all()));
}

// "The background check did not run" is answered at info, once for each reason: the poll comes
// every minute, and the same answer again goes to debug.
void TestDecisionLog::backgroundCheckSaysOnceWhyItDidNotRun_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("windowChecking");
    QTest::addColumn<QString>("why");

    QTest::newRow("off") << 0 << false << u"not run: checks are off"_s;
    QTest::newRow("not due") << 60 << false
                             << u"not run: not due yet (every 60 minutes, next at "
                                "2024-03-01T10:00:00Z)"_s;
    QTest::newRow("window's check") << 60 << true
                                    << u"not run: the window's check is running (every 60 "
                                       "minutes, next at 2024-03-01T10:00:00Z)"_s;
}

void TestDecisionLog::backgroundCheckSaysOnceWhyItDidNotRun() {
    QFETCH(int, minutes);
    QFETCH(bool, windowChecking);
    QFETCH(QString, why);
    BackgroundRig rig;
    // A server that takes the connection and never answers keeps the window's check running.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    if (windowChecking) {
        rig.lists.setPostSize(
            rig.lists.appendPost(u"http://127.0.0.1:%1/t"_s.arg(silent.serverPort())), 10);
        rig.manual.start();
        QVERIFY(rig.manual.isRunning());
    }
    rig.background.setIntervalMinutes(minutes);
    if (windowChecking)
        rig.clock.advanceMinutes(minutes);

    const LogCatcher log(u"quillbox.background=true"_s);
    QVERIFY(!rig.background.poll());
    QVERIFY(!rig.background.poll());
    rig.manual.abandon();

    QCOMPARE(log.texts(u"quillbox.background"_s, QtInfoMsg), QStringList{why});
    QCOMPARE(log.texts(u"quillbox.background"_s, QtDebugMsg), QStringList{why});
}

// The parallel check logs each thread's result with its reason and its address, password
// masked: new replies and failures at info, an unchanged thread only as detail.
void TestDecisionLog::threadResultNamesTheMaskedAddress_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<qint64>("recorded");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new replies") << u"quillbox.check.info=true"_s << true << qint64(1000)
                                 << u"new replies: http://alice:***@127.0.0.1:%1/t - 2000 bytes, "
                                    "recorded 1000"_s;
    QTest::newRow("failed") << u"quillbox.check.info=true"_s << false << qint64(1000)
                            << u"failed: http://alice:***@127.0.0.1:%1/t - Connection refused"_s;
    QTest::newRow("unchanged, as detail")
        << u"quillbox.check=true"_s << true << qint64(1900)
        << u"unchanged: http://alice:***@127.0.0.1:%1/t - 2000 bytes, recorded 1900"_s;
    QTest::newRow("unchanged, not at info")
        << u"quillbox.check.info=true"_s << true << qint64(1900) << QString();
}

void TestDecisionLog::threadResultNamesTheMaskedAddress() {
    QFETCH(QString, rules);
    QFETCH(bool, reachable);
    QFETCH(qint64, recorded);
    QFETCH(QString, expected);
    ScriptedHttpServer server;
    server.listenLocal();
    server.setScript("/t", ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    QString address = server.url(u"/t"_s);
    if (!reachable) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        address = u"http://127.0.0.1:%1/t"_s.arg(probe.serverPort());
    }
    const QString port = QString::number(QUrl(address).port());
    ThreadToCheck thread;
    thread.address = withPassword(address);
    thread.recorded = recorded;

    ParallelCheck check;
    QSignalSpy finished(&check, &ParallelCheck::finished);
    const LogCatcher log(rules);
    check.start({thread});
    QVERIFY(finished.wait(30000));

    QStringList results;
    for (const QtMsgType type : {QtInfoMsg, QtDebugMsg})
        for (const QString& line : log.texts(u"quillbox.check"_s, type))
            if (line.contains(u"/t"_s))
                results.append(line);
    QCOMPARE(results, expected.isEmpty() ? QStringList{} : QStringList{expected.arg(port)});
    QVERIFY2(!log.all().contains(u"s3cret"_s), qPrintable(log.all()));
    // The start and the end of the check are told, whatever the threads gave.
    const QStringList info = log.texts(u"quillbox.check"_s, QtInfoMsg);
    QVERIFY2(info.size() >= 2 && info.first().startsWith(u"check started: 1 threads"_s) &&
                 info.last().startsWith(u"check finished:"_s),
             qPrintable(log.all()));
}

QTEST_GUILESS_MAIN(TestDecisionLog)
#include "tst_decision_log.moc"
