// The program's start-up and shutdown, as the values the window shows and hands back, and the
// settings that the program's parts follow.
#include "browser/post_log.h"
#include "browser/post_queue.h"
#include "shell/program.h"
#include "skin/skin_engine.h"
#include "store/app_settings.h"
#include "store/list_files.h"
#include "store/settings_store.h"
#include "support/program_fixture.h"
#include "support/program_probe.h"
#include "support/test_folders.h"
#include "watch/background_check.h"
#include "watch/cookie_file.h"
#include "watch/forum_cookie_jar.h"
#include "watch/list_state.h"
#include "watch/watch_lists.h"

#include <QDir>
#include <QFile>
#include <QNetworkCookie>
#include <QSignalSpy>
#include <QTest>
#include <future>

using namespace Qt::StringLiterals;

using namespace quillbox;
using namespace quillbox::test;

class TestProgram : public QObject, ProgramFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartCreatesTheFilesAndShowsTheDesign();
    void storedStateIsRestored();
    void storedMessage_data();
    void storedMessage();
    void storedFormatRow_data();
    void storedFormatRow();
    void helpWindowOpensOnlyForExactlyOne_data();
    void helpWindowOpensOnlyForExactlyOne();
    void shutdownWritesListsAndSettingsAndTheNextStartFindsThem();
    void newRepliesAndLastChecksSurviveARestart();
    void bigListStateComesAfterTheStartAndIsNeverLost();
    void skinEngineShutsDownWhenTheProgramEnds();
    void unreadableListFileIsReportedAndStartUpCompletes();
    void failedListWriteOffersRetryCancelAndQuit_data();
    void failedListWriteOffersRetryCancelAndQuit();
    void damagedListFileIsReportedWithItsCopy();
    void partsFollowTheirSettings();
    void forumCookiesAreKeptForTheCompanionWhileCheckingAsLoggedIn();
    void cookieFileThatCannotBeWrittenIsReportedOnce();
    void queueRunNamesItsForumsWithoutTheirPasswords();

private:
    Program& start();
    QString setting(const QString& key) {
        return settings->getSetting(settingsApplication(), dataSection(), key, u"<none>"_s);
    }
    StartView view;
};

void TestProgram::init() {
    renew();
}

void TestProgram::cleanup() {
    release();
}

Program& TestProgram::start() {
    makeProgram();
    view = program->startUp();
    return *program;
}

void TestProgram::firstStartCreatesTheFilesAndShowsTheDesign() {
    start();
    const Branding b = loadBranding();
    QCOMPARE(view.caption, u"Quillbox by "_s + b.companyName);
    // The start page shipped with the program is no website to visit.
    QCOMPARE(view.websiteButtonCaption,
             b.websiteConfigured ? u"Visit "_s + b.websiteAddress : QString());
    QCOMPARE(view.startPage, b.websiteAddress);
    QCOMPARE(view.formatNames, QStringList({u"text"_s, u"html"_s, u"ubb"_s, u"ezboard"_s}));
    QCOMPARE(view.formatRow, 0);
    QCOMPARE(view.subject, u"Type Subject Here"_s);
    QCOMPARE(view.message, std::nullopt); // the editor keeps its own text
    QVERIFY(view.skin);
    QVERIFY(view.showHelp);
    QVERIFY(view.geometry.isEmpty());
    for (const char* name :
         {"htmltemp.txt", "messages.txt", "posts.txt", "posts2.txt", "sizes.txt"})
        QCOMPARE(readBytes(folders->path(QString::fromLatin1(name))), QByteArray("\r\n"));
    QCOMPARE(probe(*program).lists().lists(), ListsData());
    QVERIFY(messages.entries.isEmpty());
}

void TestProgram::storedStateIsRestored() {
    QVERIFY(writeBytes(folders->path(u"posts.txt"_s), "http://a/\r\n\r\nhttp://b/\r\n\r\n"));
    QVERIFY(writeBytes(folders->path(u"sizes.txt"_s), "100\r\n\r\n"));
    QVERIFY(writeBytes(folders->path(u"posts2.txt"_s), "http://f/|me|pw\r\n\r\n"));
    settings->saveSetting(settingsApplication(), dataSection(), u"lastSubject"_s, QString());
    settings->saveSetting(settingsApplication(), dataSection(), u"cust03Name"_s, u"mine"_s);
    start();
    const ListsData lists = probe(*program).lists().lists();
    QCOMPARE(lists.posts, QList<WatchedPost>({{u"http://a/"_s, 100}, {u"http://b/"_s, {}}}));
    QCOMPARE(lists.forums, QList<Forum>({{u"http://f/"_s, u"me|pw"_s}}));
    QCOMPARE(view.formatNames,
             QStringList({u"text"_s, u"html"_s, u"ubb"_s, u"ezboard"_s, u"mine"_s}));
    QCOMPARE(view.subject, QString()); // a cleared subject stays cleared
}

void TestProgram::storedMessage_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("text") << u"hello\r\nworld"_s << true;
    QTest::newRow("single space keeps the design text") << u" "_s << false;
    QTest::newRow("empty keeps the design text") << QString() << false;
    QTest::newRow("two spaces") << u"  "_s << true;
}

void TestProgram::storedMessage() {
    QFETCH(QString, stored);
    QFETCH(bool, replaces);
    settings->saveSetting(settingsApplication(), dataSection(), u"lastMessage"_s, stored);
    start();
    QCOMPARE(view.message, replaces ? std::optional<QString>(stored) : std::nullopt);
}

void TestProgram::storedFormatRow_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::newRow("valid") << u"2"_s << 2;
    QTest::newRow("last row") << u"3"_s << 3;
    QTest::newRow("past the end") << u"4"_s << 0;
    QTest::newRow("none selected") << u"-1"_s << 0;
    QTest::newRow("not a number") << u"ubb"_s << 0;
    QTest::newRow("too large for the list") << u"99999999999"_s << 0;
}

void TestProgram::storedFormatRow() {
    QFETCH(QString, stored);
    settings->saveSetting(settingsApplication(), dataSection(), u"lastConvert"_s, stored);
    start();
    QTEST(view.formatRow, "row");
}

void TestProgram::helpWindowOpensOnlyForExactlyOne_data() {
    QTest::addColumn<QString>("stored"); // "<none>": nothing stored
    QTest::addColumn<bool>("opens");
    QTest::newRow("first start") << "<none>" << true;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("one among blanks") << " 1" << false;
    QTest::newRow("other number") << "2" << false;
    QTest::newRow("empty") << "" << false;
}

void TestProgram::helpWindowOpensOnlyForExactlyOne() {
    QFETCH(QString, stored);
    if (stored != QLatin1String("<none>"))
        settings->saveSetting(settingsApplication(), u"Settings"_s, u"showHelp"_s, stored);
    start();
    QTEST(view.showHelp, "opens");
}

void TestProgram::shutdownWritesListsAndSettingsAndTheNextStartFindsThem() {
    start();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    const ListsData lists{{{u"http://x/"_s, 1234}, {u"http://y/"_s, {}}},
                          {{u"http://f/"_s, u"|"_s}}};
    probe(*program).lists().setLists(lists);
    QVERIFY(program->shutDown({u"body\r\nline"_s, 2, QByteArray("place")}));
    QCOMPARE(quit.size(), 0); // the window decides when the program ends
    QCOMPARE(readBytes(folders->path(u"posts.txt"_s)),
             QByteArray("http://x/\r\n\r\nhttp://y/\r\n\r\n"));
    QCOMPARE(readBytes(folders->path(u"sizes.txt"_s)), QByteArray("1234\r\n\r\n-1\r\n\r\n"));
    QCOMPARE(readBytes(folders->path(u"posts2.txt"_s)), QByteArray("http://f/||\r\n\r\n"));
    QCOMPARE(setting(u"lastMessage"_s), u"body\r\nline"_s);
    QCOMPARE(setting(u"lastConvert"_s), u"2"_s);

    start();
    QCOMPARE(probe(*program).lists().lists(), lists);
    QCOMPARE(view.message, std::optional<QString>(u"body\r\nline"_s));
    QCOMPARE(view.formatRow, 2);
    QCOMPARE(view.geometry, QByteArray("place"));
}

void TestProgram::newRepliesAndLastChecksSurviveARestart() {
    start();
    WatchLists& lists = probe(*program).lists();
    lists.setLists({{{u"http://a/"_s, 100}, {u"http://b/"_s, 100}}, {{u"http://f/"_s}}});
    const PostCheck grown{clock.now(), CheckOutcome::NewReplies, 900, QString(), 100};
    lists.setLastCheck(lists.postId(1), grown);
    lists.addNewReply(u"http://b/"_s, lists.postId(1));
    lists.forumModel().setFormat(0, u"ubb"_s);
    // Written as it changes, not only at the close.
    QTRY_VERIFY(QFile::exists(folders->path(listStateFileName())));
    QVERIFY(program->shutDown({}));

    start();
    QCOMPARE(probe(*program).lists().newReplies(), QStringList{u"http://b/"_s});
    QCOMPARE(probe(*program).lists().lastCheck(1), std::optional<PostCheck>(grown));
    QCOMPARE(probe(*program).lists().forumModel().format(0), u"ubb"_s);
    QVERIFY(messages.entries.isEmpty());
}

// With many thousand threads the state beside the lists is put on them after the window shows.
// Meanwhile nothing writes over its file (the lists' own changes are written), an intent waits for
// it, and the next start finds everything.
void TestProgram::bigListStateComesAfterTheStartAndIsNeverLost() {
    start();
    {
        WatchLists& lists = probe(*program).lists();
        lists.setLists({{{u"http://a/"_s, 100}, {u"http://b/"_s, 100}}, {{u"http://f/"_s}}});
        lists.setLastCheck(lists.postId(1), {clock.now(), CheckOutcome::NewReplies, 900, {}, 100});
        lists.addNewReply(u"http://b/"_s, lists.postId(1));
        lists.forumModel().setName(0, u"Forum F"_s);
        QVERIFY(program->shutDown({}));
    }
    const QByteArray state = readBytes(folders->path(listStateFileName()));

    for (const bool intentFirst : {false, true}) {
        makeProgram();
        std::promise<void> gate;
        probe(*program).holdListState([held = gate.get_future().share()] { held.wait(); });
        QSignalSpy applied(program.get(), &Program::listStateApplied);
        program->startUp();
        program->startBackgroundChecks(); // once the state is on the lists
        QVERIFY(!probe(*program).background().isPolling());
        WatchLists& lists = probe(*program).lists();
        QCOMPARE(lists.postCount(), intentFirst ? 3 : 2);
        QVERIFY(lists.newReplies().isEmpty());
        QCOMPARE(lists.forumModel().name(0), QString());
        if (intentFirst) {
            // Marking all read waits for the state, then marks its unread thread read.
            gate.set_value();
            program->markAllRead();
            QCOMPARE(applied.size(), 1);
            QVERIFY(lists.newReplies().isEmpty());
            QCOMPARE(lists.forumModel().name(0), u"Forum F"_s);
            QVERIFY(program->shutDown({}));
            break;
        }
        // A thread added meanwhile is written; the state's file is not, until the state is on.
        lists.appendPost(u"http://c/"_s);
        QTRY_COMPARE(loadLists(folders->dataFolder()).data.posts.size(), 3);
        QCOMPARE(readBytes(folders->path(listStateFileName())), state);
        gate.set_value();
        QTRY_COMPARE(applied.size(), 1);
        QCOMPARE(lists.newReplies(), QStringList{u"http://b/"_s});
        QCOMPARE(program->unreadCount(), 1);
        QCOMPARE(lists.forumModel().name(0), u"Forum F"_s);
        QVERIFY(probe(*program).background().isPolling());
        QVERIFY(program->shutDown({}));
        QVERIFY(messages.entries.isEmpty());
    }
    start();
    QVERIFY(probe(*program).lists().newReplies().isEmpty());
    QCOMPARE(probe(*program).lists().postCount(), 3);
    QCOMPARE(probe(*program).lists().forumModel().name(0), u"Forum F"_s);
}

void TestProgram::skinEngineShutsDownWhenTheProgramEnds() {
    SkinEngine& engine = SkinEngine::instance();
    engine.attach(gemBlue());
    engine.start();
    start();
    QSignalSpy quit(program.get(), &Program::quitRequested);
    QVERIFY(program->shutDown({}));
    QVERIFY(engine.running()); // a browser window may still wear the skin
    program->endProcess();
    QCOMPARE(engine.state(), SkinEngine::State::ShutDown);
    QCOMPARE(quit.size(), 1);
}

void TestProgram::unreadableListFileIsReportedAndStartUpCompletes() {
    // A folder where a list file should be cannot be read or replaced.
    QVERIFY(QDir(folders->dataFolder()).mkdir(u"posts.txt"_s));
    QVERIFY(writeBytes(folders->path(u"posts2.txt"_s), "http://f/|u|p\r\n\r\n"));
    start();
    QVERIFY(!messages.entries.isEmpty());
    QVERIFY(messages.entries.first().text.contains(u"posts.txt"_s));
    QCOMPARE(probe(*program).lists().forumCount(), 1);
    QCOMPARE(view.formatRow, 0);
}

void TestProgram::failedListWriteOffersRetryCancelAndQuit_data() {
    QTest::addColumn<QList<int>>("answers"); // 0 Retry, 1 Quit without saving, 2 Cancel
    QTest::addColumn<bool>("fixBeforeRetry");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QByteArray>("sizesFile");
    QTest::newRow("cancel keeps the program open")
        << QList<int>{2} << false << false << QByteArray();
    QTest::newRow("quit without saving ends it") << QList<int>{1} << false << true << QByteArray();
    QTest::newRow("retry after the fix saves and ends")
        << QList<int>{0} << true << true << QByteArray("5\r\n\r\n");
    QTest::newRow("retry still failing asks again")
        << QList<int>{0, 2} << false << false << QByteArray();
}

void TestProgram::failedListWriteOffersRetryCancelAndQuit() {
    QFETCH(QList<int>, answers);
    QFETCH(bool, fixBeforeRetry);
    QFETCH(bool, ends);
    QFETCH(QByteArray, sizesFile);
    QVERIFY(writeBytes(folders->path(u"posts2.txt"_s), "http://f/|u|p\r\n\r\n"));
    start();
    // sizes.txt turns into a folder behind the program's back: its write must fail loudly,
    // and the other files must still be written.
    const QString sizes = folders->path(u"sizes.txt"_s);
    QFile::remove(sizes);
    QVERIFY(QDir(folders->dataFolder()).mkdir(u"sizes.txt"_s));
    probe(*program).lists().setLists({{{u"http://new/"_s, 5}}, probe(*program).lists().forums()});
    messages.entries.clear();
    messages.answers = answers;
    if (fixBeforeRetry) {
        // The user frees the name while the question is open.
        messages.beforeAnswer = [&] { QDir(folders->dataFolder()).rmdir(u"sizes.txt"_s); };
    }

    // A queue run on its way: only a close that goes through ends it.
    QVERIFY(probe(*program).postQueue().start(
        {{u"http://f/"_s, u"f"_s, u"text"_s, u"http://f/post"_s}}, u"Subject"_s, u"Message"_s));

    QCOMPARE(program->shutDown({}), ends);
    QCOMPARE(probe(*program).postQueue().isRunning(), !ends);
    QCOMPARE(QFile::exists(folders->path(postLogFileName())), ends);
    QCOMPARE(messages.entries.size(), answers.size());
    QVERIFY(messages.entries.first().text.contains(u"sizes.txt"_s));
    QCOMPARE(messages.entries.first().buttons,
             QStringList({u"Retry"_s, u"Quit without saving"_s, u"Cancel"_s}));
    QCOMPARE(readBytes(folders->path(u"posts.txt"_s)), QByteArray("http://new/\r\n\r\n"));
    QCOMPARE(readBytes(folders->path(u"posts2.txt"_s)), QByteArray("http://f/|u|p\r\n\r\n"));
    QCOMPARE(QFileInfo(sizes).isFile() ? readBytes(sizes) : QByteArray(), sizesFile);
    messages.beforeAnswer = nullptr;
}

void TestProgram::damagedListFileIsReportedWithItsCopy() {
    QVERIFY(writeBytes(folders->path(u"posts.txt"_s), "http://caf\xe9/\r\n\r\n"));
    start();
    QCOMPARE(messages.entries.size(), 1);
    const QString copyPath = folders->path(u"posts.txt.damaged"_s);
    QVERIFY2(messages.entries.first().text.contains(QDir::toNativeSeparators(copyPath)),
             qPrintable(messages.entries.first().text));
    QCOMPARE(readBytes(copyPath), QByteArray("http://caf\xe9/\r\n\r\n"));
    QCOMPARE(probe(*program).lists().postCount(), 1);
}

// Whatever follows a setting listens to its change, wherever the change is made.
void TestProgram::partsFollowTheirSettings() {
    AppSettings(*settings).set(keys::replyCheckHours, 3);
    start();
    QCOMPARE(probe(*program).background().schedule().intervalMinutes(), 3 * 60);
    QVERIFY(!probe(*program).cookies().isEnabled());
    QSignalSpy templates(program.get(), &Program::templatesChanged);

    AppSettings& s = probe(*program).settings();
    QVERIFY(s.set(keys::checkAsLoggedIn, true));
    QVERIFY(probe(*program).cookies().isEnabled());
    QVERIFY(s.set(keys::replyCheckHours, 30)); // beyond the range: kept as its end
    QCOMPARE(probe(*program).background().schedule().intervalMinutes(), 24 * 60);
    QCOMPARE(settings->getSetting(settingsApplication(), u"Settings"_s, u"replyCheckHours"_s, {}),
             u"24"_s);
    QVERIFY(program->setReplyCheckMinutes(15)); // minutes win over the hours once stored
    QCOMPARE(probe(*program).background().schedule().intervalMinutes(), 15);
    QCOMPARE(program->replyCheckMinutes(), 15);
    QVERIFY(s.setTemplateField(u"cust01Name"_s, u"forum"_s));
    QCOMPARE(templates.size(), 1);
    QCOMPARE(program->templates()[3].Name, u"forum"_s);
    QVERIFY(s.set(keys::linkWholeAddresses, true));
    QCOMPARE(program->linkRules(), LinkRules::WholeAddresses);

    // Saving the templates from the editor announces them once.
    templates.clear();
    TemplateSet set = defaultTemplates();
    set[4].Name = u"other"_s;
    QVERIFY(program->storeTemplates(set, LinkRules::Classic));
    QCOMPARE(templates.size(), 1);
    QCOMPARE(formatNames(program->templates()).last(), u"other"_s);
    QCOMPARE(program->linkRules(), LinkRules::Classic);
}

void TestProgram::forumCookiesAreKeptForTheCompanionWhileCheckingAsLoggedIn() {
    // A file left behind while the setting is off goes at the start.
    const QString file = cookieFilePath(folders->dataFolder());
    QVERIFY(QDir().mkpath(folders->dataFolder()));
    QFile stale(file);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("left=1; expires=Fri, 01-Jan-2100 00:00:00 GMT; domain=forum.example; path=/\n");
    stale.close();
    start();
    QVERIFY(!QFile::exists(file));
    auto cookie = [](const char* name, int days) {
        QNetworkCookie c(name, "v");
        c.setDomain(u"forum.example"_s);
        c.setPath(u"/"_s);
        if (days != 0)
            c.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(days));
        return c;
    };
    // Off: the browser's cookies stay in memory.
    probe(*program).cookies().add(cookie("member", 30));
    QTest::qWait(CookieFileKeeper::kCoalesceMs + 200);
    QVERIFY(!QFile::exists(file));

    // On: written, for the owner only, persistent cookies alone.
    QVERIFY(probe(*program).settings().set(keys::checkAsLoggedIn, true));
    probe(*program).cookies().add(cookie("session", 0));
    QTRY_VERIFY(QFile::exists(file));
    QCOMPARE(QFile::permissions(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser);
    CookieFileRead read = readCookieFile(file, QDateTime::currentDateTimeUtc());
    QVERIFY(read.status.ok);
    QCOMPARE(read.cookies.size(), 1);
    QCOMPARE(read.cookies[0].name(), QByteArray("member"));

    // A burst of changes is written once, and a change still waiting at shutdown is written.
    for (int i = 0; i < 50; ++i)
        probe(*program).cookies().add(
            cookie(QByteArray("c" + QByteArray::number(i)).constData(), 5));
    QVERIFY(probe(*program).cookieFile().isPending());
    QVERIFY(program->shutDown({}));
    QCOMPARE(readCookieFile(file, QDateTime::currentDateTimeUtc()).cookies.size(), 51);

    // The next start keeps the file until the browser's cookies arrive.
    start();
    QTest::qWait(CookieFileKeeper::kCoalesceMs + 200);
    QCOMPARE(readCookieFile(file, QDateTime::currentDateTimeUtc()).cookies.size(), 51);

    // Off again: the file goes.
    QVERIFY(probe(*program).settings().set(keys::checkAsLoggedIn, false));
    QVERIFY(!QFile::exists(file));
    probe(*program).cookies().add(cookie("later", 5));
    QTest::qWait(CookieFileKeeper::kCoalesceMs + 200);
    QVERIFY(!QFile::exists(file));
    QVERIFY(messages.entries.isEmpty());
}

void TestProgram::cookieFileThatCannotBeWrittenIsReportedOnce() {
    QVERIFY(AppSettings(*settings).set(keys::checkAsLoggedIn, true));
    // Something that is no file stands where the cookies go.
    QVERIFY(QDir().mkpath(cookieFilePath(folders->dataFolder())));
    start();
    QNetworkCookie member("member", "v");
    member.setDomain(u"forum.example"_s);
    member.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(3));
    probe(*program).cookies().add(member);
    QTRY_COMPARE(messages.entries.size(), 1);
    QVERIFY2(messages.entries[0].text.startsWith(u"The forum cookies for quillbox-check could "
                                                 "not be kept."_s),
             qPrintable(messages.entries[0].text));
    QVERIFY(messages.entries[0].text.contains(u"check-cookies.txt"_s));
    // Later changes fail as quietly as the checks go on.
    member.setValue("w");
    probe(*program).cookies().add(member);
    QTest::qWait(CookieFileKeeper::kCoalesceMs + 200);
    QCOMPARE(messages.entries.size(), 1);
    QVERIFY(probe(*program).cookies().isEnabled());
}

void TestProgram::queueRunNamesItsForumsWithoutTheirPasswords() {
    QVERIFY(writeBytes(folders->path(u"posts2.txt"_s),
                       "ftp://me:secret@files.example/up|me|pw\r\n\r\n"
                       "http://www.forum.example/board|ann|pw\r\n\r\n"));
    start();
    probe(*program).lists().forumModel().setPostingPage(1, u"http://www.forum.example/post"_s);
    QVERIFY(!program->postToForums({}, u"S"_s, u"M"_s));
    // A row that is gone since it was selected is passed over; the first forum, with no posting
    // page, is skipped with a note that names it.
    QVERIFY(program->postToForums({0, 1, 7}, u"S"_s, u"M"_s));
    PostQueue& queue = probe(*program).postQueue();
    QCOMPARE(queue.count(), 2);
    QCOMPARE(queue.position(), 2);
    QVERIFY2(queue.skipNote().contains(u"files.example"_s), qPrintable(queue.skipNote()));
    QVERIFY2(!queue.skipNote().contains(u"secret"_s), qPrintable(queue.skipNote()));
    QCOMPARE(queue.currentForum().name, u"forum.example"_s);
    // A second run waits for this one.
    QVERIFY(!program->postToForums({1}, u"S"_s, u"M"_s));
    queue.stop();
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
