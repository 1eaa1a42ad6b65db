// The forum and watched-post lists and the reply check, driven through the main window's own
// buttons, with a real browser pane and a web server on 127.0.0.1.
#include "platform/browser_page.h"
#include "shell/ui/main_window.h"
#include "store/settings_store.h"
#include "support/main_window_fixture.h"
#include "support/program_probe.h"
#include "support/recording_clipboard.h"
#include "support/recording_messages.h"
#include "support/scripted_http_server.h"
#include "support/test_folders.h"
#include "watch/thread_model.h"
#include "watch/watch_lists.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

using namespace quillbox;
using namespace quillbox::test;

class TestMainWindowLists : public QObject, MainWindowFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void watchThisPostMeasuresAndRenews();
    void removeWatchRemovesTheSelectedPost();
    void removedForumComesBackWithCtrlZ();
    void replyCheckListsPagesGrownByMoreThan500Bytes();
    void openingANewReplyMarksItReadEverywhere();
    void failedThreadIsReportedAndTheCheckGoesOn();
    void addressesWithPasswordsAreShownMasked();
    void addCurrentUrlAddsAForumWithALogin();
    void forumClickFillsAndStoresTheLogin();
    void doubleClicksNavigate();
    void copyAddressGoesToTheClipboardUnmasked_data();
    void copyAddressGoesToTheClipboardUnmasked();

private:
    void openPage(const QString& url);
    void showPostsView();
    void clickRow(QListView* list, int row, bool twice = false);
    static ScriptedHttpServer::Script page(qint64 size) {
        return ScriptedHttpServer::whole(ScriptedHttpServer::reply(size));
    }
    std::unique_ptr<ScriptedHttpServer> server;
};

void TestMainWindowLists::init() {
    MainWindowFixture::init();
    open();
    // The start page's load writes panel 1: let it finish before the test writes there.
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1), u"Complete"_s, 30000);
    messages.entries.clear();
    server = std::make_unique<ScriptedHttpServer>();
    QVERIFY(server->listenLocal());
    server->setDefaultScript(page(100));
}

void TestMainWindowLists::cleanup() {
    MainWindowFixture::cleanup();
    server.reset();
}

void TestMainWindowLists::openPage(const QString& url) {
    // The window follows a page once it has loaded, not when its address shows.
    QSignalSpy loaded(&window->browserPage(), &BrowserPage::downloadCompleted);
    window->browserPage().navigate(url);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 30000);
    QCOMPARE(window->browserPage().currentUrl(), url);
}

void TestMainWindowLists::showPostsView() {
    QTest::mouseClick(control<QTabBar>(window.get(), "TabStrip2"), Qt::LeftButton, {},
                      control<QTabBar>(window.get(), "TabStrip2")->tabRect(1).center());
    QVERIFY(control<QFrame>(window.get(), "Frame3")->isVisible());
}

void TestMainWindowLists::clickRow(QListView* list, int row, bool twice) {
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    // A double-click is the second click of a pair, on the row the first one pressed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void TestMainWindowLists::watchThisPostMeasuresAndRenews() {
    const QString url = server->url(u"/thread?id=7"_s);
    server->setScript("/thread?id=7", page(1234));
    openPage(url);
    showPostsView();
    QTest::mouseClick(control<QToolButton>(window.get(), "cmdAdd"), Qt::LeftButton);
    QCOMPARE(int(rows(window.get(), "lstPosts").size()), 1);
    QCOMPARE(rows(window.get(), "lstPosts").at(0), url);
    QTRY_COMPARE_WITH_TIMEOUT(probe(*program).lists().posts().at(0).size,
                              std::optional<qint64>(1234), 30000);
    QCOMPARE(window->panelText(2), u"Response completed"_s);

    // Watching it again adds no row and renews the recorded size.
    server->setScript("/thread?id=7", page(5000));
    QTest::mouseClick(control<QToolButton>(window.get(), "cmdAdd"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(probe(*program).lists().posts().at(0).size,
                              std::optional<qint64>(5000), 30000);
    QCOMPARE(int(rows(window.get(), "lstPosts").size()), 1);
    QVERIFY(messages.entries.isEmpty());

    // Closing stores the post with its size.
    window->close();
    QCOMPARE(readBytes(folders->path(u"posts.txt"_s)), url.toUtf8() + "\r\n\r\n");
    QCOMPARE(readBytes(folders->path(u"sizes.txt"_s)), QByteArray("5000\r\n\r\n"));
}

void TestMainWindowLists::removeWatchRemovesTheSelectedPost() {
    probe(*program).lists().setLists({{{u"http://a/"_s, 1}, {u"http://b/"_s, 2}}, {}});
    showPostsView();
    QTest::mouseClick(control<QToolButton>(window.get(), "cmdDel"),
                      Qt::LeftButton); // nothing selected: nothing happens
    QCOMPARE(int(rows(window.get(), "lstPosts").size()), 2);
    clickRow(control<QListView>(window.get(), "lstPosts"), 0);
    QCOMPARE(window->panelText(2), u"http://a/"_s);
    QTest::mouseClick(control<QToolButton>(window.get(), "cmdDel"), Qt::LeftButton);
    QCOMPARE(int(rows(window.get(), "lstPosts").size()), 1);
    QCOMPARE(probe(*program).lists().posts(), QList<WatchedPost>({{u"http://b/"_s, 2}}));
    QCOMPARE(control<QListView>(window.get(), "lstPosts")->currentIndex().row(), -1);
    // The neighbour that moved up was not clicked, and the change is on disk already.
    QCOMPARE(window->panelText(2), u"http://a/"_s);
    QTRY_COMPARE(readBytes(folders->path(u"posts.txt"_s)), QByteArray("http://b/\r\n\r\n"));
    QCOMPARE(readBytes(folders->path(u"sizes.txt"_s)), QByteArray("2\r\n\r\n"));

    // The status bar offers to undo it: the thread comes back where it was, size and all.
    auto* undo = control<QPushButton>(window.get(), "cmdUndoRemove");
    QVERIFY(undo->isVisible());
    QTest::mouseClick(undo, Qt::LeftButton);
    QVERIFY(!undo->isVisible());
    QCOMPARE(probe(*program).lists().posts(),
             QList<WatchedPost>({{u"http://a/"_s, 1}, {u"http://b/"_s, 2}}));
    QTRY_COMPARE(readBytes(folders->path(u"posts.txt"_s)),
                 QByteArray("http://a/\r\n\r\nhttp://b/\r\n\r\n"));
}

void TestMainWindowLists::removedForumComesBackWithCtrlZ() {
    probe(*program).lists().setLists({{}, {{u"http://one/"_s, u"ann|pw"_s}, {u"http://two/"_s}}});
    probe(*program).lists().forumModel().setFormat(0, u"ubb"_s);
    auto* forums = control<QListView>(window.get(), "lstPosts2");
    clickRow(forums, 0);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdDel2"), Qt::LeftButton);
    QCOMPARE(rows(window.get(), "lstPosts2"), QStringList{u"http://two/"_s});
    forums->setFocus();
    QTest::keyClick(forums, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(probe(*program).lists().forums(),
             QList<Forum>({{u"http://one/"_s, u"ann|pw"_s}, {u"http://two/"_s}}));
    QCOMPARE(probe(*program).lists().forumModel().format(0), u"ubb"_s);
    QCOMPARE(window->panelText(1), u"Put back: http://one/"_s);
    // Once only, and never a row twice: the lists' rule (tst_watch_lists_undo).
}

void TestMainWindowLists::replyCheckListsPagesGrownByMoreThan500Bytes() {
    server->setScript("/grew501", page(1501));
    server->setScript("/grew500", page(1500));
    server->setScript("/shrank", page(10));
    server->setScript("/grew-lots", page(90000));
    const QList<WatchedPost> posts{{server->url(u"/grew501"_s), 1000},
                                   {server->url(u"/grew500"_s), 1000},
                                   {server->url(u"/shrank"_s), 5000},
                                   {server->url(u"/grew-lots"_s), 1000}};
    probe(*program).lists().setLists({posts, {}});
    // The Tools menu selects the "New Replies" tab and starts the check.
    control<QAction>(window.get(), "toolsMenuItem2")->trigger();
    QCOMPARE(control<QTabBar>(window.get(), "TabStrip1")->currentIndex(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1), u"finished - 2 new replies found"_s, 30000);
    const QStringList expected{posts[0].address, posts[3].address};
    QStringList shown;
    for (int i = 0; i < int(rows(window.get(), "lstNew").size()); ++i)
        shown << rows(window.get(), "lstNew").at(i);
    QCOMPARE(shown, expected);

    // The check records no growth: the next one finds the same posts. Only the page that
    // shrank is compared from its smaller size on.
    showPostsView();
    QVERIFY(control<QPushButton>(window.get(), "cmdReplies")->isVisible());
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdReplies"), Qt::LeftButton);
    QCOMPARE(int(rows(window.get(), "lstNew").size()), 0); // emptied at the start
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1), u"finished - 2 new replies found"_s, 30000);
    QCOMPARE(int(rows(window.get(), "lstNew").size()), 2);
    QList<WatchedPost> after = posts;
    after[2].size = 10;
    QCOMPARE(probe(*program).lists().posts(), after);
    QVERIFY(messages.entries.isEmpty());
}

void TestMainWindowLists::openingANewReplyMarksItReadEverywhere() {
    server->setScript("/grew501", page(1501));
    server->setScript("/grew-lots", page(90000));
    const QList<WatchedPost> posts{{server->url(u"/grew501"_s), 1000},
                                   {server->url(u"/grew-lots"_s), 1000}};
    probe(*program).lists().setLists({posts, {}});
    control<QAction>(window.get(), "toolsMenuItem2")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1), u"finished - 2 new replies found"_s, 30000);
    // Opening one from New Replies marks it read everywhere: its size, the unread mark the
    // state beside the lists keeps, and the New Replies list.
    control<QTabBar>(window.get(), "TabStrip1")->setCurrentIndex(1);
    clickRow(control<QListView>(window.get(), "lstNew"), 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(window->browserPage().currentUrl(), posts[0].address, 30000);
    QCOMPARE(probe(*program).lists().newReplies(), QStringList{posts[1].address});
    QCOMPARE(int(rows(window.get(), "lstNew").size()), 1);
    QVERIFY(probe(*program).lists().posts().at(0).size != posts[0].size);
    const QModelIndex first = probe(*program).lists().threadModel().index(0, 0);
    QVERIFY(!first.data(ThreadModel::UnreadRole).toBool());
    QVERIFY(
        probe(*program).lists().threadModel().index(1, 0).data(ThreadModel::UnreadRole).toBool());
}

void TestMainWindowLists::failedThreadIsReportedAndTheCheckGoesOn() {
    // A port that was just closed refuses the connection.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString refused = u"http://127.0.0.1:%1/gone"_s.arg(closed.serverPort());
    closed.close();
    server->setScript("/grew", page(2000));
    server->setScript("/grew650", page(750));
    probe(*program).lists().setLists({{{server->url(u"/grew"_s), 100},
                                       {server->url(u"/same"_s), 100},
                                       {refused, 100},
                                       {server->url(u"/grew650"_s), 100}},
                                      {}});
    showPostsView();
    control<QTabBar>(window.get(), "TabStrip1")->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdReplies"), Qt::LeftButton);
    // The dead third thread does not keep the fourth from being checked, and the status bar
    // ends with the result and the failure.
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1),
                              u"finished - 2 new replies found, 1 thread could not be checked"_s,
                              30000);
    QVERIFY(!probe(*program).replyCheck().isRunning());
    QCOMPARE(rows(window.get(), "lstNew"),
             (QStringList{server->url(u"/grew"_s), server->url(u"/grew650"_s)}));
    QCOMPARE(messages.entries.size(), 1);
    QCOMPARE(messages.entries[0].title, u"Error"_s);
    QCOMPARE(messages.entries[0].icon, MessageIcon::Exclamation);
    QVERIFY(messages.entries[0].text.startsWith(u"Error occurred.\r\nError #: "_s));
    QCOMPARE(messages.entries[0].informativeText, refused);
    // Each row shows its result: the warning sign on the failed one alone.
    for (int row = 0; row < 4; ++row) {
        const bool marked =
            !rowData(window.get(), "lstPosts", row, Qt::DecorationRole).value<QIcon>().isNull();
        QCOMPARE(marked, row == 2);
        const QString tip = rowData(window.get(), "lstPosts", row, Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains(u"Last checked: "_s), qPrintable(tip));
    }
    QVERIFY(rowData(window.get(), "lstPosts", 2, Qt::ToolTipRole)
                .toString()
                .contains(u"Result: failed - "_s));
}

void TestMainWindowLists::addressesWithPasswordsAreShownMasked() {
    const QString thread = server->url(u"/topic"_s).replace(u"http://"_s, u"http://ann:s3cret@"_s);
    const QString forum = server->url(u"/board"_s).replace(u"http://"_s, u"http://bob:hunter2@"_s);
    server->setScript("/topic", page(2000));
    probe(*program).lists().setLists({{{thread, 100}}, {{forum, u"|"_s}}});
    const QString shownThread = u"http://ann:***@"_s + thread.section(u'@', 1);
    const QString shownForum = u"http://bob:***@"_s + forum.section(u'@', 1);

    // The forum's row and its click show the address masked.
    QCOMPARE(rows(window.get(), "lstPosts2"), QStringList{shownForum});
    QCOMPARE(rowData(window.get(), "lstPosts2", 0, ForumModel::AddressRole).toString(), forum);
    clickRow(control<QListView>(window.get(), "lstPosts2"), 0);
    QCOMPARE(window->panelText(2), shownForum);

    showPostsView();
    QCOMPARE(rows(window.get(), "lstPosts"), QStringList{shownThread});
    QCOMPARE(rowData(window.get(), "lstPosts", 0, ThreadModel::AddressRole).toString(), thread);
    clickRow(control<QListView>(window.get(), "lstPosts"), 0);
    QCOMPARE(window->panelText(2), shownThread);

    control<QAction>(window.get(), "toolsMenuItem2")->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(window->panelText(1), u"finished - 1 new replies found"_s, 30000);
    QCOMPARE(rows(window.get(), "lstNew"), QStringList{shownThread});
    QCOMPARE(rowData(window.get(), "lstNew", 0, NewRepliesModel::AddressRole).toString(), thread);
    clickRow(control<QListView>(window.get(), "lstNew"), 0);
    QCOMPARE(window->panelText(2), shownThread);
    for (const auto& entry : messages.entries)
        QVERIFY(!QString(entry.text + entry.informativeText).contains(u"s3cret"_s));

    // The files keep the address as it was given.
    window->close();
    QVERIFY(readBytes(folders->path(u"posts.txt"_s)).startsWith(thread.toUtf8()));
    QVERIFY(readBytes(folders->path(u"posts2.txt"_s)).startsWith(forum.toUtf8()));
}

void TestMainWindowLists::addCurrentUrlAddsAForumWithALogin() {
    const QString url = server->url(u"/forum"_s);
    openPage(url);
    QVERIFY(!control<QLineEdit>(window.get(), "txtUsername")->isEnabled());
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdAdd2"), Qt::LeftButton);
    QCOMPARE(int(rows(window.get(), "lstPosts2").size()), 1);
    QCOMPARE(control<QListView>(window.get(), "lstPosts2")->currentIndex().row(), 0);
    QVERIFY(control<QLineEdit>(window.get(), "txtUsername")->isEnabled());
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), QString());
    QCOMPARE(control<QLineEdit>(window.get(), "txtPassword")->text(), QString());
    QCOMPARE(probe(*program).lists().forums().at(0).login, u"|"_s);
    // The hints are placeholders: typing replaces them, as it would an empty box.
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->placeholderText(),
             u"Enter Username"_s);
    QVERIFY(!control<QLineEdit>(window.get(), "txtPassword")->placeholderText().isEmpty());
    QTest::keyClicks(control<QLineEdit>(window.get(), "txtUsername"), u"alice"_s);
    QCOMPARE(probe(*program).lists().forums().at(0).login, u"alice|"_s);
    control<QLineEdit>(window.get(), "txtUsername")->clear();
    QCOMPARE(window->panelText(2), url);

    QTest::mouseClick(control<QPushButton>(window.get(), "cmdAdd2"),
                      Qt::LeftButton); // already a forum: nothing changes
    QCOMPARE(int(rows(window.get(), "lstPosts2").size()), 1);

    control<QLineEdit>(window.get(), "txtUsername")->setText(u"me"_s);
    QTest::keyClicks(control<QLineEdit>(window.get(), "txtPassword"), u"s3|cret"_s);
    QCOMPARE(probe(*program).lists().forums().at(0).login, u"me|s3|cret"_s);
    // Written as it changed, before any close.
    QTRY_COMPARE(readBytes(folders->path(u"posts2.txt"_s)), url.toUtf8() + "|me|s3|cret\r\n\r\n");

    // The next forum added empties the password box and keeps the first forum's login.
    const QString second = server->url(u"/forum2"_s);
    openPage(second);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdAdd2"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), QString());
    QCOMPARE(control<QLineEdit>(window.get(), "txtPassword")->text(), QString());
    QCOMPARE(probe(*program).lists().forums().at(0).login, u"me|s3|cret"_s);
    QCOMPARE(probe(*program).lists().forums().at(1).login, u"|"_s);

    // Its page belongs to the site of the forums before it (all on 127.0.0.1): showing it
    // selected the first of them, so the new forum gets the boxes of a new forum again.
    const QString third = server->url(u"/forum3"_s);
    openPage(third);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdAdd2"), Qt::LeftButton);
    QCOMPARE(probe(*program).lists().forums().at(2).login, u"|"_s);

    // A page of another site selects no forum, so the boxes still read as a new forum's: adding
    // it changes no text, and its login must match them all the same.
    QString other = server->url(u"/forum4"_s);
    other.replace(u"127.0.0.1"_s, u"localhost"_s);
    openPage(other);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdAdd2"), Qt::LeftButton);
    QCOMPARE(probe(*program).lists().forums().at(3).login, u"|"_s);
    window->close();
    QCOMPARE(readBytes(folders->path(u"posts2.txt"_s)),
             url.toUtf8() + "|me|s3|cret\r\n\r\n" + second.toUtf8() + "||\r\n\r\n" +
                 third.toUtf8() + "||\r\n\r\n" + other.toUtf8() + "||\r\n\r\n");
}

void TestMainWindowLists::forumClickFillsAndStoresTheLogin() {
    probe(*program).lists().setLists({{},
                                      {{u"http://one/"_s, u"ann|pw|x"_s},
                                       {u"http://two/"_s, u"|"_s},
                                       {u"http://three/"_s, u"bob|"_s}}});
    control<QLineEdit>(window.get(), "txtUsername")->setText(u"typed without a forum"_s);
    QVERIFY(probe(*program).lists().forums().at(0).login == u"ann|pw|x"_s);

    clickRow(control<QListView>(window.get(), "lstPosts2"), 0);
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), u"ann"_s);
    QCOMPARE(control<QLineEdit>(window.get(), "txtPassword")->text(), u"pw|x"_s);
    clickRow(control<QListView>(window.get(), "lstPosts2"), 1);
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), QString());
    QCOMPARE(control<QLineEdit>(window.get(), "txtPassword")->text(), QString());
    QCOMPARE(probe(*program).lists().forums().at(1).login, u"|"_s);
    clickRow(control<QListView>(window.get(), "lstPosts2"), 2);
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), u"bob"_s);
    // Earlier forums kept their logins while the boxes were refilled.
    QCOMPARE(probe(*program).lists().forums().at(0).login, u"ann|pw|x"_s);

    // Removing a forum clears the boxes, which belong to no forum now, and selects nothing.
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdDel2"), Qt::LeftButton);
    QCOMPARE(int(rows(window.get(), "lstPosts2").size()), 2);
    QCOMPARE(control<QLineEdit>(window.get(), "txtUsername")->text(), QString());
    QCOMPARE(control<QLineEdit>(window.get(), "txtPassword")->text(), QString());
    QCOMPARE(probe(*program).lists().forums().at(1).login, u"|"_s);
    QCOMPARE(control<QListView>(window.get(), "lstPosts2")->currentIndex().row(), -1);
    QTest::mouseClick(control<QPushButton>(window.get(), "cmdDel2"),
                      Qt::LeftButton); // no selection: nothing happens
    QCOMPARE(int(rows(window.get(), "lstPosts2").size()), 2);
}

void TestMainWindowLists::doubleClicksNavigate() {
    const QString forum = server->url(u"/board"_s);
    const QString post = server->url(u"/topic"_s);
    probe(*program).lists().setLists({{{post, 100}}, {{forum, u"|"_s}}});
    clickRow(control<QListView>(window.get(), "lstPosts2"), 0, true);
    QTRY_COMPARE_WITH_TIMEOUT(window->browserPage().currentUrl(), forum, 30000);
    QVERIFY(probe(*program).followUp().insertWatchCount() <=
            0); // a forum is not searched for an inserted post

    showPostsView();
    clickRow(control<QListView>(window.get(), "lstPosts"), 0, true);
    QCOMPARE(probe(*program).followUp().insertWatchCount(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(window->browserPage().currentUrl(), post, 30000);
}

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMainWindowLists t;
    return QTest::qExec(&t, argc, argv);
}

void TestMainWindowLists::copyAddressGoesToTheClipboardUnmasked_data() {
    QTest::addColumn<QByteArray>("list");
    QTest::newRow("watched posts") << QByteArray("lstPosts");
    QTest::newRow("forums") << QByteArray("lstPosts2");
}

// The window shows a password in an address masked; the copy is the address itself, and it
// goes through the program's clipboard as every other copy does.
void TestMainWindowLists::copyAddressGoesToTheClipboardUnmasked() {
    QFETCH(QByteArray, list);
    const QString address = u"http://me:secret@forum.example/t?id=1"_s;
    probe(*program).lists().setLists({{{address, 10}}, {{address, u"me|pw"_s}}});
    auto* view = control<QListView>(window.get(), list.constData());
    bool chosen = false;
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text() == u"Copy Address"_s) {
                action->trigger();
                chosen = true;
            }
        }
        menu->close();
    });
    emit view->customContextMenuRequested(view->visualRect(view->model()->index(0, 0)).center());
    QVERIFY(chosen);
    QCOMPARE(clipboard.texts, QStringList{address});
}

#include "tst_main_window_lists.moc"
