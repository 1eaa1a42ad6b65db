// The keyring store against a real Secret Service: gnome-keyring-daemon on a private session bus,
// started unlocked by tests/support/with_secret_service.sh, which runs this program.
#include "platform/qt/keychain_password_store.h"
#include "store/app_settings.h"
#include "store/settings_store.h"
#include "support/recording_messages.h"
#include "support/test_folders.h"
#include "watch/forum_model.h"
#include "watch/forum_passwords.h"

#include <QDir>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace quillbox;
using namespace quillbox::test;

namespace {

const QString service = u"Quillbox test"_s;

// Runs one call of the store and waits for its answer, checking it never comes within the call.
PasswordAnswer answerOf(const std::function<void(PasswordCallback)>& call) {
    std::optional<PasswordAnswer> answer;
    call([&answer](const PasswordAnswer& given) { answer = given; });
    if (answer)
        qFatal("the store answered within the call");
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 60000))
        qFatal("the keyring did not answer");
    return *answer;
}

// What another program finds in the keyring for the key: the Secret Service holds it, not this
// process.
QString lookedUp(const QString& key) {
    QProcess lookup;
    lookup.start(u"secret-tool"_s, {u"lookup"_s, u"server"_s, service, u"user"_s, key});
    if (!lookup.waitForFinished(60000))
        qFatal("secret-tool did not end");
    return QString::fromUtf8(lookup.readAllStandardOutput());
}

} // namespace

class TestKeychainPasswordStore : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void writesReadsAndRemovesPasswords();
    void forumPasswordsMoveIntoTheKeyringAndBack();
    void answersUnavailableWithoutASecretService();
};

// Run on its own, by tst_keychain_password_store_without_keyring, on a bus that is not there.
bool withoutKeyring() {
    return qEnvironmentVariableIsSet("QUILLBOX_TEST_WITHOUT_KEYRING");
}

void TestKeychainPasswordStore::initTestCase() {
    if (withoutKeyring())
        return;
    // Started by the wrapper script: without it this would be the user's own keyring.
    QVERIFY2(qEnvironmentVariable("HOME").startsWith(QDir::tempPath()),
             "run through tests/support/with_secret_service.sh");
}

void TestKeychainPasswordStore::writesReadsAndRemovesPasswords() {
    KeychainPasswordStore store(service);
    const QString key = u"https://forum.example/b\u00f6rd?x=1|2"_s;
    const QString password = u"s3cr|t \"\u00e4\u20ac\" "_s;

    PasswordAnswer answer =
        answerOf([&](PasswordCallback done) { store.read(key, std::move(done)); });
    QCOMPARE(answer.status, PasswordAnswer::Status::NotFound);

    answer = answerOf([&](PasswordCallback done) { store.write(key, password, done); });
    QCOMPARE(answer.status, PasswordAnswer::Status::Done);
    QCOMPARE(lookedUp(key), password);
    answer = answerOf([&](PasswordCallback done) { store.read(key, std::move(done)); });
    QCOMPARE(answer.status, PasswordAnswer::Status::Done);
    QCOMPARE(answer.password, password);
    // Another key holds nothing of it.
    answer = answerOf([&](PasswordCallback done) { store.read(key + u'/', std::move(done)); });
    QCOMPARE(answer.status, PasswordAnswer::Status::NotFound);

    answer = answerOf([&](PasswordCallback done) { store.remove(key, std::move(done)); });
    QCOMPARE(answer.status, PasswordAnswer::Status::Done);
    QCOMPARE(lookedUp(key), QString());
    answer = answerOf([&](PasswordCallback done) { store.read(key, std::move(done)); });
    QCOMPARE(answer.status, PasswordAnswer::Status::NotFound);
}

void TestKeychainPasswordStore::forumPasswordsMoveIntoTheKeyringAndBack() {
    TestFolders folders;
    SettingsStore settingsStore(folders.settingsFolder());
    AppSettings settings(settingsStore);
    ForumModel forums;
    RecordingMessages messages;
    KeychainPasswordStore store(service);
    const QString forum = u"http://carol:topsecret@forum.example/board/"_s;
    forums.setForums({{forum, u"carol|pw of carol"_s}});

    {
        // The first start offers the move; it is taken.
        messages.answers = {0};
        ForumPasswords passwords(forums, settings, messages, &store);
        passwords.start(true);
        QTRY_COMPARE_WITH_TIMEOUT(forums.forums().at(0).login, u"carol|"_s, 60000);
        QVERIFY(passwords.inKeyring());
        QCOMPARE(lookedUp(ForumPasswords::keyOf(forum)), u"pw of carol"_s);
    }
    // The next start reads it back, and turning the setting off moves it into the file.
    ForumPasswords passwords(forums, settings, messages, &store);
    passwords.setSaveNow([] { return true; });
    passwords.start(true);
    QTRY_COMPARE_WITH_TIMEOUT(passwords.shown(0).password, u"pw of carol"_s, 60000);
    passwords.setInKeyring(false);
    QTRY_COMPARE_WITH_TIMEOUT(forums.forums().at(0).login, u"carol|pw of carol"_s, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(lookedUp(ForumPasswords::keyOf(forum)), QString(), 60000);
    QVERIFY(!passwords.inKeyring());
    QCOMPARE(messages.entries.size(), 1); // the offer, and nothing else
}

void TestKeychainPasswordStore::answersUnavailableWithoutASecretService() {
    if (!withoutKeyring())
        QSKIP("run by tst_keychain_password_store_without_keyring");
    KeychainPasswordStore store(service);
    const QList<std::function<void(PasswordCallback)>> calls = {
        [&](PasswordCallback done) { store.read(u"k"_s, std::move(done)); },
        [&](PasswordCallback done) { store.write(u"k"_s, u"pw"_s, std::move(done)); },
        [&](PasswordCallback done) { store.remove(u"k"_s, std::move(done)); },
    };
    for (const auto& call : calls) {
        const PasswordAnswer answer = answerOf(call);
        QCOMPARE(answer.status, PasswordAnswer::Status::Unavailable);
        QVERIFY(!answer.error.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestKeychainPasswordStore)
#include "tst_keychain_password_store.moc"
