#include "fetcher_harness.h"
#include "support/scripted_http_server.h"
#include "watch/forum_model.h"
#include "watch/post_measurer.h"
#include "watch/watch_lists.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

using quillbox::Forum;
using quillbox::ForumModel;
using quillbox::PostMeasurer;
using quillbox::WatchLists;
using quillbox::test::ScriptedHttpServer;
using Script = ScriptedHttpServer::Script;
using Step = ScriptedHttpServer::Step;

class TestWatchLists : public QObject {
    Q_OBJECT
private slots:
    void findsTheFirstEqualAddressExactly();
    void invalidRowsChangeNothing();
    void idsFollowTheirPostsAndAreNeverReused();
    void forumsKeepTheirLogins();
    void rowsShowPasswordsMaskedAndKeepTheAddress_data();
    void rowsShowPasswordsMaskedAndKeepTheAddress();
    void aNamedForumShowsItsNameAndTheAddressInItsTooltip();

    void watchingANewPageRecordsItsSize();
    void watchingAWatchedPageRenewsItsSizeOnly();
    void pageNotOnTheWebIsNotWatched_data();
    void pageNotOnTheWebIsNotWatched();
    void failedMeasurementLeavesTheNewPostWithoutSize();
    void failedRenewalKeepsTheOldSize_data();
    void failedRenewalKeepsTheOldSize();
    void secondWatchAbandonsTheFirstMeasurement();
    void sizeLandsOnItsPostWhenRowsShift();
    void sizeOfARemovedPostIsRecordedNowhere();
};

void TestWatchLists::findsTheFirstEqualAddressExactly() {
    WatchLists lists;
    lists.appendPost(u"http://a.example/1"_s);
    lists.appendPost(u"http://a.example/2"_s);
    lists.appendPost(u"http://a.example/1"_s);
    QVERIFY(lists.isWatched(u"http://a.example/2"_s));
    QCOMPARE(lists.watchedIndex(u"http://a.example/1"_s), 0);
    QCOMPARE(lists.watchedIndex(u"http://a.example/2"_s), 1);
    QVERIFY(!lists.isWatched(u"HTTP://a.example/1"_s));
    QVERIFY(!lists.isWatched(u"http://a.example/1/"_s));
    QCOMPARE(lists.watchedIndex(u"http://b.example/"_s), -1);
}

void TestWatchLists::invalidRowsChangeNothing() {
    WatchLists lists;
    quillbox::ListsData data;
    data.posts = {{u"p"_s, 5}};
    data.forums = {{u"f"_s, u"u|pw"_s}};
    lists.setLists(data);
    QSignalSpy removed(&lists.threadModel(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy forumRemoved(&lists.forumModel(), &QAbstractItemModel::rowsRemoved);
    for (int row : {-1, 1, 100}) {
        QVERIFY(!lists.removePost(row));
        QVERIFY(!lists.removeForum(row));
        QVERIFY(!lists.setPostSize(row, 1));
        QVERIFY(!lists.setForumLogin(row, u"x|y"_s));
    }
    QCOMPARE(lists.lists(), data);
    QCOMPARE(removed.size() + forumRemoved.size(), 0);
}

void TestWatchLists::idsFollowTheirPostsAndAreNeverReused() {
    WatchLists lists;
    lists.appendPost(u"a"_s);
    lists.appendPost(u"b"_s);
    const auto idB = lists.postId(1);
    const auto idA = lists.postId(0);
    QVERIFY(idA != idB && idA != 0);
    QVERIFY(lists.removePost(0));
    QCOMPARE(lists.rowOfPost(idB), 0);
    QCOMPARE(lists.rowOfPost(idA), -1);
    lists.appendPost(u"a"_s);
    QVERIFY(lists.postId(1) != idA);
    QVERIFY(!lists.setPostSizeById(idA, 3));
    QVERIFY(lists.setPostSizeById(idB, 3));
    QCOMPARE(lists.posts()[0].size, std::optional<qint64>(3));
    QCOMPARE(lists.postId(7), 0u);
}

void TestWatchLists::forumsKeepTheirLogins() {
    WatchLists lists;
    QSignalSpy changed(&lists.forumModel(), &QAbstractItemModel::dataChanged);
    QCOMPARE(lists.appendForum(u"http://f.example/"_s), 0);
    QCOMPARE(lists.forums()[0].login, u"|"_s);
    QCOMPARE(lists.forumIndex(u"http://f.example/"_s), 0);
    QVERIFY(lists.setForumLogin(0, u"me|p|w"_s));
    QVERIFY(lists.setForumLogin(0, u"me|p|w"_s));
    QCOMPARE(changed.size(), 1);
    QVERIFY(lists.removeForum(0));
    QCOMPARE(lists.forumCount(), 0);

    lists.addNewReply(u"x"_s);
    QCOMPARE(lists.newReplies(), QStringList{u"x"_s});
    lists.clearNewReplies();
    QVERIFY(lists.newReplies().isEmpty());
}

namespace {

struct MeasuringRig {
    ScriptedHttpServer server;
    FetcherHarness h;
    WatchLists lists;
    PostMeasurer measurer{lists, h.fetcher, h.messages};
    QStringList measurerPanel;

    MeasuringRig() {
        server.listenLocal();
        QObject::connect(&measurer, &PostMeasurer::panelText, &measurer,
                         [this](int, const QString& t) { measurerPanel.append(t); });
    }
    QString page(int size) {
        const QByteArray path = "/page" + QByteArray::number(size);
        server.setScript(path, ScriptedHttpServer::whole(ScriptedHttpServer::reply(size)));
        return server.url(QString::fromLatin1(path));
    }
};

} // namespace

void TestWatchLists::watchingANewPageRecordsItsSize() {
    MeasuringRig rig;
    const QString url = rig.page(2500);
    rig.measurer.watchPost(url);
    QCOMPARE(rig.lists.postCount(), 1);
    QCOMPARE(rig.lists.posts()[0].size, std::nullopt);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.lists.posts()[0], (quillbox::WatchedPost{url, 2500}));
    QCOMPARE(rig.measurerPanel, QStringList{u"Response completed"_s});
}

void TestWatchLists::watchingAWatchedPageRenewsItsSizeOnly() {
    MeasuringRig rig;
    const QString url = rig.page(900);
    quillbox::ListsData data;
    data.posts = {{u"http://other.example/"_s, 1}, {url, 100}};
    rig.lists.setLists(data);
    rig.measurer.watchPost(url);
    QCOMPARE(rig.lists.postCount(), 2);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.lists.posts()[1].size, std::optional<qint64>(900));
    QCOMPARE(rig.lists.posts()[0].size, std::optional<qint64>(1));
}

void TestWatchLists::pageNotOnTheWebIsNotWatched_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("start page") << u"quillbox:start"_s;
    QTest::newRow("resource") << u"qrc:/start.html"_s;
    QTest::newRow("blank page") << u"about:blank"_s;
    QTest::newRow("local file") << u"file:///home/me/forum.html"_s;
    QTest::newRow("no page") << QString();
}

void TestWatchLists::pageNotOnTheWebIsNotWatched() {
    QFETCH(QString, url);
    MeasuringRig rig;
    rig.measurer.watchPost(url);
    QCOMPARE(rig.lists.postCount(), 0);
    QVERIFY(!rig.h.fetcher.isBusy());
    QVERIFY(rig.h.panels.isEmpty()); // no fetch was begun
    QCOMPARE(rig.measurerPanel, QStringList{QString()});
    QCOMPARE(rig.h.messages.entries.size(), 1);
    QVERIFY(rig.h.messages.entries[0].text.startsWith(u"An error has occurred."_s));
    QCOMPARE(rig.h.messages.entries[0].informativeText, url);
    QCOMPARE(rig.h.failed.size(), 0);
}

void TestWatchLists::failedMeasurementLeavesTheNewPostWithoutSize() {
    MeasuringRig rig;
    rig.lists.appendPost(u"http://earlier.example/"_s);
    rig.lists.setPostSize(0, 10);
    rig.measurer.watchPost(u"http://127.0.0.1:1/refused"_s);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.h.failed.size(), 1);
    rig.measurer.watchPost(rig.page(300));
    QVERIFY(QTest::qWaitFor([&] { return rig.h.completed.size() == 1; }));
    // Every later size stays with its own post.
    QCOMPARE(rig.lists.posts()[0].size, std::optional<qint64>(10));
    QCOMPARE(rig.lists.posts()[1].size, std::nullopt);
    QCOMPARE(rig.lists.posts()[2].size, std::optional<qint64>(300));
    QVERIFY(rig.measurerPanel == QStringList{u"Response completed"_s});
}

void TestWatchLists::failedRenewalKeepsTheOldSize_data() {
    QTest::addColumn<bool>("cutShort"); // else the connection is refused
    QTest::newRow("connection refused") << false;
    QTest::newRow("page cut short") << true;
}

void TestWatchLists::failedRenewalKeepsTheOldSize() {
    QFETCH(bool, cutShort);
    MeasuringRig rig;
    rig.server.setScript("/short", ScriptedHttpServer::whole(ScriptedHttpServer::reply(700, 900)));
    const QString url = cutShort ? rig.server.url(u"/short"_s) : u"http://127.0.0.1:1/refused"_s;
    rig.lists.appendPost(url);
    rig.lists.setPostSize(0, 4000);
    rig.measurer.watchPost(url);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.h.failed.size(), 1);
    QCOMPARE(rig.lists.posts()[0].size, std::optional<qint64>(4000));
    QVERIFY(rig.measurerPanel.isEmpty());
}

void TestWatchLists::secondWatchAbandonsTheFirstMeasurement() {
    MeasuringRig rig;
    Script slow{{Step{ScriptedHttpServer::reply(111), 400}}};
    rig.server.setScript("/slow", slow);
    rig.measurer.watchPost(rig.server.url(u"/slow"_s));
    QVERIFY(QTest::qWaitFor([&] { return !rig.server.requests().isEmpty(); }));
    rig.measurer.watchPost(rig.page(222));
    QVERIFY(rig.h.waitForEnd());
    // The server sees the first exchange let go before it answers, so it completes nothing.
    QTRY_COMPARE(rig.server.droppedCount(), 1);
    QCOMPARE(rig.h.completed.size(), 1);
    QCOMPARE(rig.lists.posts()[0].size, std::nullopt);
    QCOMPARE(rig.lists.posts()[1].size, std::optional<qint64>(222));
}

void TestWatchLists::sizeLandsOnItsPostWhenRowsShift() {
    MeasuringRig rig;
    Script slow{{Step{ScriptedHttpServer::reply(5555), 200}}};
    rig.server.setScript("/slow", slow);
    rig.lists.appendPost(u"first"_s);
    rig.lists.appendPost(u"second"_s);
    rig.measurer.watchPost(rig.server.url(u"/slow"_s));
    QVERIFY(QTest::qWaitFor([&] { return !rig.server.requests().isEmpty(); }));
    rig.lists.removePost(0);
    rig.lists.appendPost(u"later"_s);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.lists.posts()[1].address, rig.server.url(u"/slow"_s));
    QCOMPARE(rig.lists.posts()[1].size, std::optional<qint64>(5555));
    QCOMPARE(rig.lists.posts()[0].size, std::nullopt);
    QCOMPARE(rig.lists.posts()[2].size, std::nullopt);
}

void TestWatchLists::sizeOfARemovedPostIsRecordedNowhere() {
    MeasuringRig rig;
    Script slow{{Step{ScriptedHttpServer::reply(5555), 200}}};
    rig.server.setScript("/slow", slow);
    rig.lists.appendPost(u"first"_s);
    rig.measurer.watchPost(rig.server.url(u"/slow"_s));
    QVERIFY(QTest::qWaitFor([&] { return !rig.server.requests().isEmpty(); }));
    rig.lists.removePost(1);
    rig.lists.appendPost(u"newcomer"_s);
    QVERIFY(rig.h.waitForEnd());
    QCOMPARE(rig.lists.postCount(), 2);
    QCOMPARE(rig.lists.posts()[0].size, std::nullopt);
    QCOMPARE(rig.lists.posts()[1].size, std::nullopt);
}

void TestWatchLists::rowsShowPasswordsMaskedAndKeepTheAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("password") << u"http://ann:s3cret@forum.example/t?id=1"_s
                              << u"http://ann:***@forum.example/t?id=1"_s;
    QTest::newRow("at sign in the password")
        << u"https://ann:p@ss@forum.example/"_s << u"https://ann:***@forum.example/"_s;
    QTest::newRow("user name alone")
        << u"http://ann@forum.example/"_s << u"http://ann@forum.example/"_s;
    QTest::newRow("line break") << u"http://forum.example/a\nb"_s
                                << u"http://forum.example/a%0Ab"_s;
    QTest::newRow("plain") << u"http://forum.example/t"_s << u"http://forum.example/t"_s;
}

void TestWatchLists::aNamedForumShowsItsNameAndTheAddressInItsTooltip() {
    WatchLists lists;
    const QString address = u"https://me:secret@garden.example.org/forum/"_s;
    lists.setLists({{}, {{address, u"me|pw"_s}}});
    ForumModel& forums = lists.forumModel();
    QSignalSpy changed(&forums, &QAbstractItemModel::dataChanged);
    const QModelIndex row = forums.index(0);
    // Without a name the row shows the address, its password masked, in the row and tooltip.
    QVERIFY(!row.data().toString().contains(u"secret"_s));
    QCOMPARE(row.data(Qt::ToolTipRole), row.data());
    QVERIFY(forums.flags(row) & Qt::ItemIsEditable);
    // Renamed in the row: one line, blanks as the user meant them.
    QVERIFY(forums.setData(row, u"  Garden\n Friends  "_s));
    QCOMPARE(row.data().toString(), u"Garden Friends"_s);
    QCOMPARE(row.data(Qt::EditRole).toString(), u"Garden Friends"_s);
    QVERIFY(!row.data(Qt::ToolTipRole).toString().contains(u"secret"_s));
    QVERIFY(row.data(Qt::ToolTipRole).toString().contains(u"garden.example.org/forum/"_s));
    QCOMPARE(row.data(ForumModel::AddressRole).toString(), address);
    QCOMPARE(changed.size(), 1);
    QVERIFY(changed.at(0).at(2).value<QList<int>>().contains(Qt::DisplayRole));
    // A blank name gives the row its address back; a removed and restored row keeps its name.
    QVERIFY(forums.setName(0, u"   "_s));
    QCOMPARE(row.data().toString(), row.data(Qt::ToolTipRole).toString());
    forums.setName(0, u"Garden"_s);
    const Forum forum = lists.forums().at(0);
    QVERIFY(lists.removeForum(0));
    forums.insert(0, forum, {}, {}, u"Garden"_s);
    QCOMPARE(forums.shownName(0), u"Garden"_s);
    QCOMPARE(forums.shownName(5), QString());
}

void TestWatchLists::rowsShowPasswordsMaskedAndKeepTheAddress() {
    QFETCH(QString, address);
    QFETCH(QString, shown);
    WatchLists lists;
    lists.setLists({{{address, 100}}, {{address, u"me|pw"_s}}});
    lists.addNewReply(address, lists.postId(0));
    const QList<QPair<const QAbstractItemModel*, int>> models{
        {&lists.threadModel(), quillbox::ThreadModel::AddressRole},
        {&lists.forumModel(), quillbox::ForumModel::AddressRole},
        {&lists.newRepliesModel(), quillbox::NewRepliesModel::AddressRole}};
    for (const auto& [model, role] : models) {
        const QModelIndex row = model->index(0, 0);
        QCOMPARE(row.data().toString(), shown);
        QCOMPARE(row.data(role).toString(), address);
    }
    // What is saved is the address as given.
    QCOMPARE(lists.lists().posts.at(0).address, address);
    QCOMPARE(lists.lists().forums.at(0).address, address);
    QCOMPARE(lists.newReplies(), QStringList{address});
}

QTEST_GUILESS_MAIN(TestWatchLists)
#include "tst_watch_lists.moc"
