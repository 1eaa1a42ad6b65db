// The new replies beyond the window's own check, through the main window: what a background
// check shows in the lists, the notification that leads to them, marking them as read and the
// reply check's settings.
#include "shell/ui/main_window.h"
#include "store/list_files.h"
#include "store/settings_store.h"
#include "support/main_window_fixture.h"
#include "support/manual_clock.h"
#include "support/program_probe.h"
#include "support/recording_browser_page.h"
#include "support/recording_clipboard.h"
#include "support/recording_messages.h"
#include "support/recording_notifier.h"
#include "support/scripted_http_server.h"
#include "support/test_folders.h"
#include "watch/background_check.h"
#include "watch/forum_cookie_jar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QIcon>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace quillbox;
using namespace quillbox::test;

class TestMainWindowReplies : public QObject, MainWindowFixture {
    Q_OBJECT
private slots:
    void init() { MainWindowFixture::init(); }
    void cleanup() { MainWindowFixture::cleanup(); }
    void backgroundResultsShowInTheListsAndCanBeMarkedRead();
    void settingsDialogSetsTheScheduleAndTheCookies();
    void maskedRowsOpenTheAddressAsStored();
};

void TestMainWindowReplies::backgroundResultsShowInTheListsAndCanBeMarkedRead() {
    QVERIFY(AppSettings(*settings).set(keys::replyCheckHours, 2));
    ScriptedHttpServer server;
    QVERIFY(server.listenLocal());
    server.setScript("/grown", ScriptedHttpServer::whole(ScriptedHttpServer::reply(3000)));
    server.setScript("/same", ScriptedHttpServer::whole(ScriptedHttpServer::reply(1000)));
    ListsData data;
    data.posts = {{server.url(u"/grown"_s), 1000},
                  {u"http://127.0.0.1:1/refused"_s, 1000},
                  {server.url(u"/same"_s), 1000}};
    QVERIFY(saveLists(folders->dataFolder(), data).isEmpty());

    RecordingNotifier notifier;
    open(new RecordingBrowserPage, &notifier);
    BackgroundCheck& background = probe(*program).background();
    QCOMPARE(background.schedule().intervalMinutes(), 2 * 60);
    // The first start with checks on is kept, so the next start counts from it too.
    QCOMPARE(program->settings().get(keys::lastBackgroundCheck), clock.now());

    QSignalSpy finished(&background, &BackgroundCheck::checkFinished);
    clock.advanceHours(2);
    QVERIFY(background.poll());
    QVERIFY(!control<QPushButton>(window.get(), "cmdReplies")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QVERIFY(control<QPushButton>(window.get(), "cmdReplies")->isEnabled());
    QVERIFY(messages.entries.isEmpty());

    auto tip = [this](int row) {
        return rowData(window.get(), "lstPosts", row, Qt::ToolTipRole).toString();
    };
    auto marked = [this](int row) {
        return !rowData(window.get(), "lstPosts", row, Qt::DecorationRole).value<QIcon>().isNull();
    };
    auto* newReplies = control<QListView>(window.get(), "lstNew");
    QCOMPARE(newReplies->model()->rowCount(), 1);
    QCOMPARE(rows(window.get(), "lstNew").at(0), server.url(u"/grown"_s));
    QVERIFY2(tip(0).contains(u"Result: new replies (3000 bytes)"_s), qPrintable(tip(0)));
    QVERIFY(tip(0).contains(u"Recorded size: 1000 bytes"_s));
    QVERIFY(tip(0).contains(u"Last checked: "_s));
    // The failed thread is marked, its address unchanged.
    QCOMPARE(rows(window.get(), "lstPosts").at(1), u"http://127.0.0.1:1/refused"_s);
    QVERIFY(marked(1));
    QVERIFY(!marked(0));
    QVERIFY2(tip(1).contains(u"failed - Connection refused"_s), qPrintable(tip(1)));
    QVERIFY(tip(2).contains(u"Result: unchanged"_s));

    // The notification leads to the new replies.
    QCOMPARE(notifier.entries.size(), 1);
    control<QTabBar>(window.get(), "TabStrip2")->setCurrentIndex(0);
    control<QTabBar>(window.get(), "TabStrip1")->setCurrentIndex(0);
    notifier.activate();
    QCOMPARE(control<QTabBar>(window.get(), "TabStrip2")->currentIndex(), 1);
    QCOMPARE(control<QTabBar>(window.get(), "TabStrip1")->currentIndex(), 1);
    QVERIFY(newReplies->isVisible());

    // Mark as Read with nothing selected does nothing; with the row selected it renews the size.
    newReplies->setCurrentIndex({});
    control<QAction>(window.get(), "toolsMenuItem8")->trigger();
    QCOMPARE(newReplies->model()->rowCount(), 1);
    newReplies->setCurrentIndex(newReplies->model()->index(0, 0));
    control<QAction>(window.get(), "toolsMenuItem8")->trigger();
    QCOMPARE(newReplies->model()->rowCount(), 0);
    QCOMPARE(probe(*program).lists().posts().at(0).size, 3000);
    QVERIFY(tip(0).contains(u"Recorded size: 3000 bytes"_s));

    // Mark All as Read after the next check, in which the refused thread is still marked.
    server.setScript("/same", ScriptedHttpServer::whole(ScriptedHttpServer::reply(1600)));
    server.setScript("/grown", ScriptedHttpServer::whole(ScriptedHttpServer::reply(4000)));
    clock.advanceHours(2);
    QVERIFY(background.poll());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
    QCOMPARE(newReplies->model()->rowCount(), 2);
    QVERIFY(marked(1));
    control<QAction>(window.get(), "toolsMenuItem9")->trigger();
    QCOMPARE(newReplies->model()->rowCount(), 0);
    QCOMPARE(probe(*program).lists().posts().at(0).size, 4000);
    QCOMPARE(probe(*program).lists().posts().at(2).size, 1600);
    QCOMPARE(probe(*program).lists().posts().at(1).size, 1000);
    // The last check's time is kept for the next start.
    QCOMPARE(program->settings().get(keys::lastBackgroundCheck), clock.now());
}

void TestMainWindowReplies::settingsDialogSetsTheScheduleAndTheCookies() {
    open(new RecordingBrowserPage, nullptr, false);
    window->load();
    BackgroundCheck& background = probe(*program).background();
    const ForumCookieJar& cookies = probe(*program).cookies();
    // A new user's settings check every hour.
    QVERIFY(background.schedule().enabled());
    QCOMPARE(background.schedule().intervalMinutes(), 60);
    QVERIFY(!cookies.isEnabled());

    QTimer::singleShot(0, window.get(), [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), u"frmReplyOptions"_s);
        auto* interval = control<QComboBox>(dialog, "cmbInterval");
        QVERIFY(control<QCheckBox>(dialog, "chkSchedule")->isChecked());
        QVERIFY(interval->isEnabled());
        interval->setCurrentIndex(interval->findData(6 * 60));
        control<QCheckBox>(dialog, "chkLoggedIn")->setChecked(true);
        dialog->accept();
    });
    control<QAction>(window.get(), "toolsMenuItem10")->trigger();
    QCOMPARE(background.schedule().intervalMinutes(), 6 * 60);
    QCOMPARE(program->settings().get(keys::replyCheckHours), 6);
    QCOMPARE(program->settings().get(keys::replyCheckMinutes), u"360"_s);
    QVERIFY(cookies.isEnabled());
    QVERIFY(program->settings().get(keys::checkAsLoggedIn));
}

void TestMainWindowReplies::maskedRowsOpenTheAddressAsStored() {
    auto* page = new RecordingBrowserPage;
    open(page);
    const QString thread = u"http://ann:s3cret@forum.example/t/1"_s;
    const QString forum = u"https://bob:pw@forum.example/"_s;
    probe(*program).lists().setLists({{{thread, 100}}, {{forum, u"|"_s}}});
    probe(*program).lists().addNewReply(thread, probe(*program).lists().postId(0));
    auto doubleClick = [this](const char* name) {
        auto* list = control<QListView>(window.get(), name);
        const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick("lstPosts2");
    QCOMPARE(page->navigations.last(), forum);
    QCOMPARE(window->panelText(2), u"https://bob:***@forum.example/"_s);
    control<QTabBar>(window.get(), "TabStrip2")->setCurrentIndex(1);
    control<QTabBar>(window.get(), "TabStrip1")->setCurrentIndex(0);
    doubleClick("lstPosts");
    QCOMPARE(page->navigations.last(), thread);
    control<QTabBar>(window.get(), "TabStrip1")->setCurrentIndex(1);
    page->navigations.clear();
    doubleClick("lstNew");
    QCOMPARE(page->navigations, QStringList{thread});
    QCOMPARE(window->panelText(2), u"http://ann:***@forum.example/t/1"_s);
}

QTEST_MAIN(TestMainWindowReplies)
#include "tst_main_window_replies.moc"
