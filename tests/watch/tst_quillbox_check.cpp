#include "shell/program.h"
#include "store/list_files.h"
#include "store/settings_store.h"
#include "store/single_instance.h"
#include "store/user_channel.h"
#include "support/manual_clock.h"
#include "support/other_user.h"
#include "support/page_server.h"
#include "support/paging_board.h"
#include "support/program_probe.h"
#include "support/recording_browser_page.h"
#include "support/recording_messages.h"
#include "support/scripted_http_server.h"
#include "support/test_folders.h"
#include "watch/cookie_file.h"
#include "watch/list_state.h"
#include "watch/watch_lists.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QNetworkCookie>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

using quillbox::test::ScriptedHttpServer;

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program while this thread keeps serving the test server.
Run runCheck(const QStringList& arguments,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QUILLBOX_CHECK_PROGRAM), arguments);
    Run run;
    if (!process.waitForStarted(20000))
        return run;
    (void)QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Serves each path as a whole page of its size, on 127.0.0.1; false when the server could not
// listen.
bool servePages(ScriptedHttpServer& server,
                std::initializer_list<std::pair<const char*, int>> pages) {
    if (!server.listenLocal())
        return false;
    for (const auto& [path, size] : pages)
        server.setScript(path, ScriptedHttpServer::whole(ScriptedHttpServer::reply(size)));
    return true;
}

// The companion's usual world: a thread grown past a recorded 1000 bytes (/grown, 2000) and one
// that has not (/same, 1000), served on 127.0.0.1.
bool serveGrownAndSame(ScriptedHttpServer& server) {
    return servePages(server, {{"/grown", 2000}, {"/same", 1000}});
}

// A data folder of the companion's: the lists it checks, and its runs on them.
class CheckFolder : public quillbox::test::TestFolders {
public:
    // Writes the lists as the window keeps them; false when they could not be written.
    bool keep(const quillbox::ListsData& data) const {
        return quillbox::saveLists(dataFolder(), data).isEmpty();
    }
    // The arguments of a run on this folder: the options given, then the folder.
    QStringList arguments(const QStringList& options = {}) const {
        return options + QStringList{u"--data-dir"_s, dataFolder()};
    }
    Run check(const QStringList& options = {}) const { return runCheck(arguments(options)); }
};

} // namespace

class TestQuillboxCheck : public QObject {
    Q_OBJECT
private slots:
    void printsGrownPagesAndWritesNothing();
    void failedPageIsReportedAndTheCheckGoesOn();
    void jsonListsEveryPage();
    void markReadRecordsOnlyGrownPages();
    void badUsageEndsWithStatus2_data();
    void badUsageEndsWithStatus2();
    void unreadableListEndsWithStatus2();
    void dataFolderComesFromTheEnvironmentByDefault();
    void helpDescribesTheOptions();
    void linesComeAsSoonAsTheyAndThoseBeforeThemAreKnown();
    void jsonLinesGivesOneObjectALine();
    void drippingPageFailsAtTheTimeout();
    void damagedListIsReportedAndNothingWritten_data();
    void damagedListIsReportedAndNothingWritten();
    void markReadRewritesOnlySizesAndKeepsADamagedOne_data();
    void markReadRewritesOnlySizesAndKeepsADamagedOne();
    void markReadWritesNothingWhenADamagedCopyCannotBeKept();
    void passwordsInAddressesAreNeverPrinted();
    void sendsTheWindowsCookiesUnlessAsVisitor();
    void unreadableCookieFileEndsWithStatus2();
    void markReadBesideTheWindowLandsInItsLists();
    void markReadNeverTellsAnotherUsersProgram();
    void errorPagesAndRedirectsAreNeverNewReplies();
    void markReadKeepsThePostReadUpTo();
    void markReadCarriesAnEarlierStateFileOver();
};

void TestQuillboxCheck::printsGrownPagesAndWritesNothing() {
    ScriptedHttpServer server;
    QVERIFY(serveGrownAndSame(server));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 1000},
                  {server.url(u"/same"_s), 1000},
                  {server.url(u"/grown"_s) + u"?again"_s, 1499}};
    server.setScript("/grown?again", ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    QVERIFY(folders.keep(data));
    const QByteArray posts = quillbox::test::readBytes(folders.path(u"posts.txt"_s));
    const QByteArray sizes = quillbox::test::readBytes(folders.path(u"sizes.txt"_s));

    const Run run = folders.check();
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, server.url(u"/grown"_s) + u'\n' + server.url(u"/grown?again"_s) + u'\n');
    QVERIFY2(run.err.contains(u"finished - 2 new replies found"_s), qPrintable(run.err));
    QCOMPARE(quillbox::test::readBytes(folders.path(u"posts.txt"_s)), posts);
    QCOMPARE(quillbox::test::readBytes(folders.path(u"sizes.txt"_s)), sizes);
}

void TestQuillboxCheck::failedPageIsReportedAndTheCheckGoesOn() {
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}, {"/later", 3000}}));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 10},
                  {u"http://127.0.0.1:1/refused"_s, 10},
                  {server.url(u"/later"_s), 10}};
    QVERIFY(folders.keep(data));
    const Run run = folders.check();
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, server.url(u"/grown"_s) + u'\n' + server.url(u"/later"_s) + u'\n');
    QVERIFY2(run.err.contains(u"http://127.0.0.1:1/refused: Connection refused\n"_s),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(u"1 page could not be checked"_s), qPrintable(run.err));
    QCOMPARE(server.requests().size(), 2);
}

void TestQuillboxCheck::jsonListsEveryPage() {
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}, {"/same", 1200}}));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 1000},
                  {server.url(u"/same"_s), 1000},
                  {u"http://127.0.0.1:1/refused"_s, 5},
                  {server.url(u"/unmeasured"_s), std::nullopt}};
    QVERIFY(folders.keep(data));
    const Run run = folders.check({u"--json"_s, u"-q"_s, u"--jobs"_s, u"3"_s});
    QCOMPARE(run.exitCode, 1);
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(run.out));
    QCOMPARE(rows.size(), 4);
    const auto row = [&rows](int i) { return rows.at(i).toObject(); };
    QCOMPARE(row(0).value(u"address"_s).toString(), server.url(u"/grown"_s));
    QCOMPARE(row(0).value(u"recordedSize"_s).toInteger(), 1000);
    QCOMPARE(row(0).value(u"measuredSize"_s).toInteger(), 2000);
    QCOMPARE(row(0).value(u"result"_s).toString(), u"new replies"_s);
    QCOMPARE(row(1).value(u"result"_s).toString(), u"unchanged"_s);
    QCOMPARE(row(2).value(u"result"_s).toString(), u"failed"_s);
    QVERIFY(row(2).value(u"measuredSize"_s).isNull());
    QCOMPARE(row(2).value(u"error"_s).toString(), u"Connection refused"_s);
    QCOMPARE(row(3).value(u"result"_s).toString(), u"no size"_s);
    QVERIFY(row(3).value(u"recordedSize"_s).isNull());
}

void TestQuillboxCheck::markReadRecordsOnlyGrownPages() {
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}, {"/same", 1400}}));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 1000},
                  {server.url(u"/same"_s), 1000},
                  {u"http://127.0.0.1:1/refused"_s, 5}};
    data.forums = {{u"http://forum.example/"_s, u"me|secret"_s}};
    QVERIFY(folders.keep(data));

    const QStringList arguments = folders.arguments({u"--mark-read"_s});
    Run run = runCheck(arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, server.url(u"/grown"_s) + u'\n');
    quillbox::ListsData expected = data;
    expected.posts[0].size = 2000;
    QCOMPARE(quillbox::loadLists(folders.dataFolder()).data, expected);

    // The same replies are not reported again.
    run = runCheck(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QCOMPARE(quillbox::loadLists(folders.dataFolder()).data, expected);
}

void TestQuillboxCheck::badUsageEndsWithStatus2_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_s};
    QTest::newRow("stray argument") << QStringList{u"posts.txt"_s};
    QTest::newRow("missing folder") << QStringList{u"--data-dir"_s, u"/nonexistent/quillbox"_s};
    QTest::newRow("folder without value") << QStringList{u"--data-dir"_s};
    QTest::newRow("no jobs") << QStringList{u"--jobs"_s, u"0"_s};
    QTest::newRow("jobs not a number") << QStringList{u"--jobs=many"_s};
    QTest::newRow("no time") << QStringList{u"--timeout"_s, u"0"_s};
    QTest::newRow("time not a number") << QStringList{u"--timeout=soon"_s};
    QTest::newRow("time beyond a day") << QStringList{u"--timeout"_s, u"86401"_s};
    QTest::newRow("both JSON forms") << QStringList{u"--json"_s, u"--json-lines"_s};
}

void TestQuillboxCheck::badUsageEndsWithStatus2() {
    QFETCH(QStringList, arguments);
    const Run run = runCheck(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

void TestQuillboxCheck::unreadableListEndsWithStatus2() {
    CheckFolder folders;
    QVERIFY(QDir(folders.dataFolder()).mkdir(u"posts.txt"_s));
    const Run run = folders.check();
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(run.err.contains(u"posts.txt"_s));
}

void TestQuillboxCheck::dataFolderComesFromTheEnvironmentByDefault() {
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 5000}}));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 10}};
    QVERIFY(folders.keep(data));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QUILLBOX_DATA_DIR"_s, folders.dataFolder());
    const Run run = runCheck({u"--quiet"_s}, environment);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, server.url(u"/grown"_s) + u'\n');
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
}

void TestQuillboxCheck::helpDescribesTheOptions() {
    const Run run = runCheck({u"--help"_s});
    QCOMPARE(run.exitCode, 0);
    for (const char* option : {"--data-dir", "--jobs", "--mark-read", "--json", "--json-lines",
                               "--timeout", "--as-visitor", "check-cookies.txt"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
}

void TestQuillboxCheck::linesComeAsSoonAsTheyAndThoseBeforeThemAreKnown() {
    // Thread 1 answers, thread 2 holds its connection open, thread 3 answers: thread 1's line
    // is printed while thread 2 is still out, and thread 3's waits for it.
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/first", 2000}}));
    ScriptedHttpServer::Script hold;
    hold.close = false;
    server.setScript("/held", hold);
    server.setScript("/third", ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {
        {server.url(u"/first"_s), 10}, {server.url(u"/held"_s), 10}, {server.url(u"/third"_s), 10}};
    QVERIFY(folders.keep(data));

    for (const QString& format : {u"--quiet"_s, u"--json-lines"_s}) {
        QProcess process;
        process.start(QStringLiteral(QUILLBOX_CHECK_PROGRAM),
                      {format, u"--jobs"_s, u"3"_s, u"--data-dir"_s, folders.dataFolder()});
        QVERIFY(process.waitForStarted(20000));
        QByteArray out;
        connect(&process, &QProcess::readyReadStandardOutput, &process,
                [&] { out += process.readAllStandardOutput(); });
        const QByteArray first = server.url(u"/first"_s).toUtf8();
        const qsizetype requestsBefore = server.requests().size();
        // All three were asked for, and the first page's line is out.
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return out.contains(first) &&
                                server.requests().size() - requestsBefore == 3;
                     },
                     30000),
                 out.constData());
        // The third page has been answered, but thread 2 is still out.
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnections(), 1, 30000);
        QTest::qWait(100);
        QCOMPARE(process.state(), QProcess::Running);
        QVERIFY2(!out.contains("/third"), out.constData());
        QCOMPARE(out.count('\n'), 1);
        // Stopped now, it has printed what it knew.
        process.terminate();
        QVERIFY(process.waitForFinished(20000));
        out += process.readAllStandardOutput();
        const QByteArray line = format == u"--quiet"_s ? QByteArray(first + '\n')
                                                       : QByteArray("{\"address\":\"" + first);
        QVERIFY2(out.startsWith(line), out.constData());
    }
}

void TestQuillboxCheck::jsonLinesGivesOneObjectALine() {
    ScriptedHttpServer server;
    QVERIFY(serveGrownAndSame(server));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/grown"_s), 1000},
                  {u"http://127.0.0.1:1/refused"_s, 5},
                  {server.url(u"/same"_s), 1000},
                  {server.url(u"/unmeasured"_s), std::nullopt}};
    QVERIFY(folders.keep(data));
    const Run run = folders.check({u"--json-lines"_s, u"-q"_s});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.endsWith(u'\n'));
    const QStringList lines = run.out.trimmed().split(u'\n');
    QCOMPARE(lines.size(), 4);
    const QStringList expected{u"new replies"_s, u"failed"_s, u"unchanged"_s, u"no size"_s};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i].toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(lines[i]));
        QCOMPARE(doc.object().value(u"address"_s).toString(), data.posts[i].address);
        QCOMPARE(doc.object().value(u"result"_s).toString(), expected[i]);
    }
    // --json stays one array, with the same objects.
    const Run array = folders.check({u"--json"_s, u"-q"_s});
    QJsonParseError error;
    const QJsonArray rows = QJsonDocument::fromJson(array.out.toUtf8(), &error).array();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(array.out));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(2).toObject().value(u"result"_s).toString(), u"unchanged"_s);
}

void TestQuillboxCheck::drippingPageFailsAtTheTimeout() {
    // A byte every 100 ms never leaves the server silent for long, so only the deadline ends it.
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    ScriptedHttpServer::Script drip{{{"HTTP/1.1 200 OK\r\nContent-Length: 90000\r\n\r\n"}}};
    for (int i = 0; i < 3000; ++i)
        drip.steps.append({"x", 100});
    server.setScript("/drip", drip);
    server.setScript("/grown", ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/drip"_s), 10}, {server.url(u"/grown"_s), 10}};
    QVERIFY(folders.keep(data));
    const Run run = folders.check({u"--timeout"_s, u"1"_s});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, server.url(u"/grown"_s) + u'\n');
    QVERIFY2(run.err.contains(server.url(u"/drip"_s) +
                              u": The web server had not sent the whole page after 1 second, "
                              "the deadline for one page; the request was given up.\n"_s),
             qPrintable(run.err));
}

namespace {

struct DamagedLists {
    QByteArray posts;
    QByteArray sizes;
    QString damagedFile; // the file named on standard error
    QByteArray forums = "f|me|pa\xffss\r\n\r\n";

    bool writeTo(const quillbox::test::TestFolders& folders) const {
        return quillbox::test::writeBytes(folders.path(u"posts.txt"_s), posts) &&
               quillbox::test::writeBytes(folders.path(u"sizes.txt"_s), sizes) &&
               quillbox::test::writeBytes(folders.path(u"posts2.txt"_s), forums);
    }
};

// Two watched threads on the server, the first grown; the forums file holds a password that is
// not UTF-8, which nothing may rewrite.
DamagedLists damagedLists(const QString& kind, const ScriptedHttpServer& server) {
    const QByteArray grown = server.url(u"/grown"_s).toUtf8();
    const QByteArray same = server.url(u"/same"_s).toUtf8();
    DamagedLists lists{grown + "\r\n\r\n" + same + "\r\n\r\n", "1000\r\n\r\n1000\r\n\r\n"};
    if (kind == u"posts not text") {
        lists.posts += "http://caf\xe9.example/t\r\n\r\n";
        lists.sizes += "-1\r\n\r\n";
        lists.damagedFile = u"posts.txt"_s;
    } else if (kind == u"sizes not text") {
        lists.sizes += "\xff\r\n\r\n";
        lists.damagedFile = u"sizes.txt"_s;
    } else if (kind == u"more sizes than posts") {
        lists.sizes += "5\r\n\r\n6\r\n\r\n7\r\n\r\n";
        lists.damagedFile = u"sizes.txt"_s;
    } else if (kind == u"junk in a size") {
        lists.sizes = "1000\r\n\r\n1000x\r\n\r\n";
        lists.damagedFile = u"sizes.txt"_s;
    } else if (kind == u"a size the program reads as none") {
        // A number, if not one the program writes: it is no size, and the file is sound.
        lists.sizes = "1000\r\n\r\n-2.0\r\n\r\n";
    } else if (kind == u"NUL in a size") {
        lists.sizes = QByteArray("1000\r\n\r\n7\0abc\r\n\r\n", 17);
        lists.damagedFile = u"sizes.txt"_s;
    }
    return lists;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, quillbox::test::readBytes(dir.filePath(name)));
    return files;
}

} // namespace

void TestQuillboxCheck::damagedListIsReportedAndNothingWritten_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"posts not text", "sizes not text", "more sizes than posts",
                             "junk in a size", "NUL in a size"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestQuillboxCheck::damagedListIsReportedAndNothingWritten() {
    QFETCH(QString, kind);
    ScriptedHttpServer server;
    QVERIFY(serveGrownAndSame(server));
    CheckFolder folders;
    const DamagedLists lists = damagedLists(kind, server);
    QVERIFY(lists.writeTo(folders));
    const auto before = folderContents(folders.dataFolder());

    const Run run = folders.check();
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(folders.path(lists.damagedFile) + u"\" is damaged"_s),
             qPrintable(run.err));
    // The check itself ran.
    QVERIFY2(run.out.startsWith(server.url(u"/grown"_s) + u'\n'), qPrintable(run.out));
    QCOMPARE(folderContents(folders.dataFolder()), before);
}

void TestQuillboxCheck::markReadRewritesOnlySizesAndKeepsADamagedOne_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"whole", "a size the program reads as none", "posts not text", "sizes not text",
          "more sizes than posts", "junk in a size", "NUL in a size"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestQuillboxCheck::markReadRewritesOnlySizesAndKeepsADamagedOne() {
    QFETCH(QString, kind);
    ScriptedHttpServer server;
    QVERIFY(serveGrownAndSame(server));
    CheckFolder folders;
    const DamagedLists lists = damagedLists(kind, server);
    QVERIFY(lists.writeTo(folders));

    const Run run = folders.check({u"--mark-read"_s});
    QCOMPARE(run.exitCode, lists.damagedFile.isEmpty() ? 0 : 1);
    QVERIFY2(run.err.contains(u"marked as read: "_s), qPrintable(run.err));
    auto expected = folderContents(folders.dataFolder());
    QCOMPARE(expected.value(u"posts.txt"_s), lists.posts);
    QCOMPARE(expected.value(u"posts2.txt"_s), lists.forums);
    QVERIFY(!expected.contains(u"posts2.txt.damaged"_s));
    QVERIFY(!expected.contains(u"posts.txt.damaged"_s));
    // One line a post, the grown one renewed.
    QVERIFY2(expected.value(u"sizes.txt"_s).startsWith("2000\r\n\r\n"),
             expected.value(u"sizes.txt"_s).constData());
    QCOMPARE(expected.value(u"sizes.txt.damaged"_s),
             lists.damagedFile == u"sizes.txt" ? lists.sizes : QByteArray());
}

void TestQuillboxCheck::markReadWritesNothingWhenADamagedCopyCannotBeKept() {
    ScriptedHttpServer server;
    QVERIFY(serveGrownAndSame(server));
    CheckFolder folders;
    const DamagedLists lists = damagedLists(u"more sizes than posts"_s, server);
    QVERIFY(quillbox::test::writeBytes(folders.path(u"posts.txt"_s), lists.posts));
    QVERIFY(quillbox::test::writeBytes(folders.path(u"sizes.txt"_s), lists.sizes));
    // A folder where the copy would go: it cannot be replaced by a file.
    QVERIFY(QDir(folders.dataFolder()).mkpath(u"sizes.txt.damaged/x"_s));
    const Run run = folders.check({u"--mark-read"_s});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"could not be kept, so it was not written"_s), qPrintable(run.err));
    QVERIFY(!run.err.contains(u"marked as read"_s));
    QCOMPARE(quillbox::test::readBytes(folders.path(u"sizes.txt"_s)), lists.sizes);
}

void TestQuillboxCheck::passwordsInAddressesAreNeverPrinted() {
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}}));
    const QString grown =
        server.url(u"/grown"_s).replace(u"http://"_s, u"http://alice:s3cr%40t@"_s);
    const QString refused = u"http://bob:hunter2@127.0.0.1:1/gone"_s;
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{grown, 10}, {refused, 10}};
    QVERIFY(folders.keep(data));
    for (const QStringList& format :
         {QStringList{}, QStringList{u"--json"_s}, QStringList{u"--json-lines"_s}}) {
        const Run run = folders.check(format);
        QCOMPARE(run.exitCode, 1);
        for (const QString& output : {run.out, run.err}) {
            QVERIFY2(!output.contains(u"s3cr"_s) && !output.contains(u"hunter2"_s),
                     qPrintable(output));
        }
        QVERIFY2(run.out.contains(u"http://alice:***@127.0.0.1:"_s), qPrintable(run.out));
        QVERIFY2(run.err.contains(u"http://bob:***@127.0.0.1:1/gone: "_s), qPrintable(run.err));
    }
    // The credentials were never sent either.
    QVERIFY(!server.requests().first().contains("alice"));
}

void TestQuillboxCheck::sendsTheWindowsCookiesUnlessAsVisitor() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    server.setDefaultScript(ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/members"_s), 10}};
    QVERIFY(folders.keep(data));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QNetworkCookie member("member", "yes");
    member.setDomain(u"127.0.0.1"_s);
    member.setPath(u"/"_s);
    member.setExpirationDate(now.addDays(30));
    QNetworkCookie elsewhere = member;
    elsewhere.setName("elsewhere");
    elsewhere.setDomain(u"forum.example"_s);
    QByteArray file = quillbox::cookieFileBytes({member, elsewhere}, now);
    // Lines the program never writes: a session cookie, and one that has expired since.
    file += "session=1; domain=127.0.0.1; path=/\n";
    file += "old=1; expires=Wed, 01-Jan-2020 00:00:00 GMT; domain=127.0.0.1; path=/\n";
    QVERIFY(quillbox::test::writeBytes(quillbox::cookieFilePath(folders.dataFolder()), file));

    Run run = folders.check({u"--quiet"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(server.requests().size(), 1);
    QVERIFY2(server.requests().at(0).contains("\r\nCookie: member=yes\r\n"),
             server.requests().at(0).constData());

    run = folders.check({u"--quiet"_s, u"--as-visitor"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(server.requests().size(), 2);
    QVERIFY(!server.requests().at(1).contains("Cookie"));
}

void TestQuillboxCheck::unreadableCookieFileEndsWithStatus2() {
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    server.setDefaultScript(ScriptedHttpServer::whole(ScriptedHttpServer::reply(2000)));
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/members"_s), 10}};
    QVERIFY(folders.keep(data));
    QVERIFY(QDir(folders.dataFolder()).mkdir(QString::fromLatin1(quillbox::kCookieFileName)));
    // Measured as a visitor, a members' thread would pass for another size: nothing is checked.
    Run run = folders.check();
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(u"check-cookies.txt"_s), qPrintable(run.err));
    QVERIFY(run.err.contains(u"--as-visitor"_s));
    QVERIFY(server.requests().isEmpty());
    run = folders.check({u"--as-visitor"_s});
    QCOMPARE(run.exitCode, 0);
}

// The command-line check and the window on one folder: the marks go to the running program,
// which keeps them; its next save and its close write them, never its own old sizes back.
void TestQuillboxCheck::markReadBesideTheWindowLandsInItsLists() {
    using namespace quillbox;
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}}));
    CheckFolder folders;
    QVERIFY(folders.keep({{{server.url(u"/grown"_s), 1000}}, {}}));
    SettingsStore settings(folders.settingsFolder());
    test::RecordingMessages messages;
    test::ManualClock clock;
    test::RecordingBrowserPage page;
    const QStringList arguments = folders.arguments({u"--mark-read"_s});
    {
        // A program still starting up, its lists not loaded: it takes no marks it would lose.
        SingleInstance starting;
        QCOMPARE(starting.tryLock(folders.dataFolder()), SingleInstance::Role::Primary);
        Program early({folders.dataFolder(), settings, messages, clock, page});
        early.listen(starting);
        const Run run = runCheck(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"did not take the marks"_s), qPrintable(run.err));
        QCOMPARE(loadLists(folders.dataFolder()).data.posts.at(0).size, 1000);
    }
    Program program({folders.dataFolder(), settings, messages, clock, page});
    program.startUp();
    probe(program).lists().addNewReply(server.url(u"/grown"_s), probe(program).lists().postId(0));
    // The window's own check found the same replies.
    probe(program).lists().setLastCheck(probe(program).lists().postId(0),
                                        {clock.now(), CheckOutcome::NewReplies, 2000, {}, 1000});

    {
        // A program that holds the folder but does not answer: nothing is marked, status 2.
        SingleInstance silent;
        QCOMPARE(silent.tryLock(folders.dataFolder()), SingleInstance::Role::Primary);
        const Run run = runCheck(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(u"did not take the marks"_s), qPrintable(run.err));
        QCOMPARE(probe(program).lists().posts().at(0).size, 1000);
    }

    SingleInstance instance;
    QCOMPARE(instance.tryLock(folders.dataFolder()), SingleInstance::Role::Primary);
    program.listen(instance);
    const Run run = runCheck(arguments);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(u"marked as read: 1"_s), qPrintable(run.err));
    QCOMPARE(probe(program).lists().posts().at(0).size, 2000);
    QVERIFY(probe(program).lists().newReplies().isEmpty());
    // Read, as if marked in the window: its tooltip no longer tells of new replies.
    QCOMPARE(probe(program).lists().lastCheck(0),
             std::optional<PostCheck>({clock.now(), CheckOutcome::Unchanged, 2000, {}, 2000}));
    QCOMPARE(loadLists(folders.dataFolder()).data.posts.at(0).size, 2000);
    QVERIFY(messages.entries.isEmpty());

    // Marks the program takes but cannot save: said so at once, and not as success.
    server.setScript("/grown", ScriptedHttpServer::whole(ScriptedHttpServer::reply(3000)));
    probe(program).lists().addNewReply(server.url(u"/grown"_s), probe(program).lists().postId(0));
    const QString forums = folders.path(u"posts2.txt"_s);
    QFile::remove(forums);
    QVERIFY(QDir().mkdir(forums));
    const Run unsaved = runCheck(arguments);
    QCOMPARE(unsaved.exitCode, 2);
    QVERIFY2(unsaved.err.contains(u"marked 1 as read in its window, but could not save"_s),
             qPrintable(unsaved.err));
    QCOMPARE(probe(program).lists().posts().at(0).size, 3000);
    QTRY_COMPARE(messages.entries.size(), 1);
    QVERIFY(messages.entries[0].text.contains(u"posts2.txt"_s));
    QVERIFY(QDir().rmdir(forums));

    // The window closing afterwards keeps the mark.
    QVERIFY(program.shutDown({}));
    QCOMPARE(loadLists(folders.dataFolder()).data.posts.at(0).size, 3000);
}

// Another local user who made the channel's name before the program: the check sees whose program
// it reached, sends it nothing (the marks name the user's threads), marks nothing and ends with 2.
void TestQuillboxCheck::markReadNeverTellsAnotherUsersProgram() {
    using namespace quillbox;
    if (!test::canActAsOtherUser())
        QSKIP("needs root and setpriv to act as another user");
    ScriptedHttpServer server;
    QVERIFY(servePages(server, {{"/grown", 2000}}));
    test::TestFolders folders;
    QString grown = server.url(u"/grown"_s);
    grown.replace(u"://"_s, u"://alice:secret@"_s);
    QVERIFY(saveLists(folders.dataFolder(), {{{grown, 1000}}, {}}).isEmpty());
    const QByteArray sizes = test::readBytes(folders.path(u"sizes.txt"_s));

    QTemporaryDir runtime;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString path = channelPlace(folders.dataFolder()).path;
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    // Opened to the other user only while they make the name.
    QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), 0777) == 0);
    QProcess listener;
    const bool listening = test::startOtherUsersListener(listener, path);
    QVERIFY(::chmod(QFile::encodeName(runtime.path()).constData(), 0700) == 0);
    QVERIFY(listening);
    // The folder looks held by a running program.
    QLockFile held(QDir(folders.dataFolder()).filePath(SingleInstance::lockFileName()));
    QVERIFY(held.tryLock(0));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    const Run run =
        runCheck({u"--mark-read"_s, u"--data-dir"_s, folders.dataFolder()}, environment);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(u"could not be verified"_s), qPrintable(run.err));
    QVERIFY2(!run.err.contains(u"marked as read:"_s), qPrintable(run.err));
    QVERIFY(!listener.readAllStandardOutput().contains("received"));
    QCOMPARE(test::readBytes(folders.path(u"sizes.txt"_s)), sizes);
    listener.kill();
    listener.waitForFinished(20000);
}

void TestQuillboxCheck::errorPagesAndRedirectsAreNeverNewReplies() {
    using quillbox::test::PageServer;
    PageServer server;
    QVERIFY(server.listenLocal());
    const QByteArray big(5000, 'x');
    server.setScript("/404", PageServer::whole(PageServer::response("404 Not Found", {}, big)));
    server.setScript("/500", PageServer::whole(PageServer::response("500 Oops", {}, big)));
    server.setScript("/301", PageServer::whole(PageServer::response(
                                 "301 Moved Permanently",
                                 "Location: http://localhost:" +
                                     QByteArray::number(server.serverPort()) + "/elsewhere\r\n",
                                 big)));
    // A forum's "last post" link: an empty 302 to the page, which is followed and measured.
    server.addRedirect("/last", server.url(u"/thread"_s));
    server.addPage("/thread", "<html><head><title>Brakes - Example Forums</title><meta "
                              "property=\"og:site_name\" content=\"Example Forums\"></head>" +
                                  big + "</html>");
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{server.url(u"/404"_s), 100},
                  {server.url(u"/500"_s), 100},
                  {server.url(u"/301"_s), 100},
                  {server.url(u"/last"_s), 100}};
    QVERIFY(folders.keep(data));
    const Run run = folders.check({u"--json-lines"_s, u"-q"_s});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    const auto row = [&lines](int i) {
        return QJsonDocument::fromJson(lines[i].toUtf8()).object();
    };
    QCOMPARE(row(0).value(u"result"_s).toString(), u"failed"_s);
    QCOMPARE(row(0).value(u"error"_s).toString(), u"HTTP 404 Not Found"_s);
    QCOMPARE(row(1).value(u"error"_s).toString(), u"HTTP 500 Oops"_s);
    QCOMPARE(row(2).value(u"result"_s).toString(), u"failed"_s);
    QCOMPARE(row(2).value(u"movedTo"_s).toString(),
             u"http://localhost:%1/elsewhere"_s.arg(server.serverPort()));
    QCOMPARE(row(3).value(u"result"_s).toString(), u"new replies"_s);
    QVERIFY(row(3).value(u"measuredSize"_s).toInteger() > 5000);
    QCOMPARE(row(3).value(u"title"_s).toString(), u"Brakes"_s);
}

void TestQuillboxCheck::markReadKeepsThePostReadUpTo() {
    quillbox::test::PagingBoard board(quillbox::test::PagingBoard::Style::Threads, 10);
    QVERIFY(board.listen());
    CheckFolder folders;
    quillbox::ListsData data;
    data.posts = {{board.pageAddress(1), 1}};
    QVERIFY(folders.keep(data));
    const QStringList markRead = folders.arguments({u"--mark-read"_s, u"-q"_s});
    QCOMPARE(runCheck(markRead).exitCode, 0);
    // Read up to here: a page that only changes around its posts is no news, a reply is.
    board.tick();
    Run run = runCheck(markRead);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    for (int i = 0; i < 9; ++i)
        board.addReply();
    run = runCheck(markRead);
    QCOMPARE(run.out, board.pageAddress(1) + u'\n');
    const quillbox::LoadListStateResult state = quillbox::loadListState(folders.dataFolder());
    QCOMPARE(state.state.threads.size(), 1);
    QCOMPARE(state.state.threads[0].lastPage, board.pageAddress(2));
    QVERIFY(state.state.threads[0].highestPost.has_value());
    board.tick();
    QVERIFY(runCheck(markRead).out.isEmpty());
}

void TestQuillboxCheck::markReadCarriesAnEarlierStateFileOver() {
    quillbox::test::PagingBoard board(quillbox::test::PagingBoard::Style::Threads, 10);
    QVERIFY(board.listen());
    quillbox::test::TestFolders folders;
    quillbox::ListsData data;
    data.posts = {{board.pageAddress(1), 1}};
    data.forums = {{u"http://f/"_s, u"u|p"_s}};
    QVERIFY(quillbox::saveLists(folders.dataFolder(), data).isEmpty());
    // As an earlier version left it: the thread never checked, the forum with a format.
    const QString earlier = folders.path(u"lists-state.json"_s);
    const QByteArray json(
        R"({"version":3,"threads":[],"forums":[{"address":"http://f/","format":"ubb"}]})");
    QVERIFY(quillbox::test::writeBytes(earlier, json));
    for (int i = 0; i < 12; ++i)
        board.addReply();
    const Run run = runCheck({u"--mark-read"_s, u"-q"_s, u"--data-dir"_s, folders.dataFolder()});
    QCOMPARE(run.out, board.pageAddress(1) + u'\n');

    // The page read up to is written as text, with what the earlier file held.
    QVERIFY(!QFile::exists(earlier));
    const quillbox::LoadListStateResult state = quillbox::loadListState(folders.dataFolder());
    QVERIFY(state.damaged.isEmpty());
    QCOMPARE(state.state.threads.size(), 1);
    QVERIFY(state.state.threads[0].highestPost.has_value());
    QCOMPARE(state.state.forums.size(), 1);
    QCOMPARE(state.state.forums[0].format, u"ubb"_s);
}

QTEST_GUILESS_MAIN(TestQuillboxCheck)
#include "tst_quillbox_check.moc"
