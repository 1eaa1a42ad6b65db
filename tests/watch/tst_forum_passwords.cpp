// Where the forum passwords are kept: the keyring setting chosen on a first start, the moves into
// the keyring and back, a locked keyring, and passwords that arrive later than they are asked for.
#include "store/app_settings.h"
#include "store/list_files.h"
#include "store/settings_store.h"
#include "support/fake_password_store.h"
#include "support/recording_messages.h"
#include "support/test_folders.h"
#include "watch/forum_model.h"
#include "watch/forum_passwords.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace quillbox;
using namespace quillbox::test;

namespace {

const QString ann = u"http://ann.example/board/"_s;
const QString bob = u"http://bob.example/"_s;

struct Harness {
    explicit Harness(const QString& chosen = {}) {
        if (!chosen.isEmpty())
            settings.set(keys::passwordsInKeyring, chosen);
        passwords.setSaveNow([this] {
            ++saves;
            return saveSucceeds;
        });
    }
    QString chosen() const { return settings.get(keys::passwordsInKeyring); }
    QString login(int row) const { return forums.forums().at(row).login; }
    // What posts2.txt would hold now.
    QByteArray file() const { return serializeForums(forums.forums()); }
    std::optional<QString> pasted(int row) {
        std::optional<QString> got;
        bool answered = false;
        passwords.passwordFor(row, [&](const std::optional<QString>& password) {
            got = password;
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }))
            qFatal("no answer");
        return got;
    }
    // Lets every answer of the keyring, and what follows from it, arrive.
    void settle() {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    TestFolders folders;
    SettingsStore settingsStore{folders.settingsFolder()};
    AppSettings settings{settingsStore};
    ForumModel forums;
    RecordingMessages messages;
    FakePasswordStore store;
    ForumPasswords passwords{forums, settings, messages, &store};
    int saves = 0;
    bool saveSucceeds = true;
};

} // namespace

class TestForumPasswords : public QObject {
    Q_OBJECT

private slots:
    void firstStartChoosesWhereThePasswordsGo_data();
    void firstStartChoosesWhereThePasswordsGo();
    void startInTheKeyringReadsEveryPasswordAndMovesThoseLeftInTheFile();
    void turningOnAndOffMovesThePasswordsBothWays();
    void turningOffKeepsEverythingInTheKeyringWhenOneCannotBeRead();
    void turningOffRemovesNothingFromTheKeyringWhenTheFileIsNotWritten();
    void lockedKeyringIsToldOnceAndNothingIsWrittenOver();
    void passwordArrivesAfterItIsAskedFor();
    void passwordTypedWhileReadingWins();
    void refusedWriteKeepsThePasswordInTheFile();
    void unconfirmedPasswordIsKeptAtShutdown();
    void removedForumLeavesTheKeyringAndComesBackWithUndo();
    void keyHoldsNoPasswordOfTheAddress();
    void unreadableFileMovesNothing();
};

void TestForumPasswords::firstStartChoosesWhereThePasswordsGo_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("filePassword");
    QTest::addColumn<bool>("keyringAnswers");
    QTest::addColumn<int>("answer"); // to the offer, -1 when none is expected
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("inKeyring");

    QTest::newRow("new folder, keyring answers") << u""_s << u""_s << true << -1 << u"1"_s << u""_s;
    QTest::newRow("new folder, no keyring: chosen later")
        << u""_s << u""_s << false << -1 << u""_s << u""_s;
    QTest::newRow("existing folder, move taken")
        << u""_s << u"s3|cret"_s << true << 0 << u"1"_s << u"s3|cret"_s;
    QTest::newRow("existing folder, move declined")
        << u""_s << u"s3|cret"_s << true << 1 << u"0"_s << u""_s;
    QTest::newRow("existing folder, no keyring: not offered")
        << u""_s << u"s3|cret"_s << false << -1 << u""_s << u""_s;
    QTest::newRow("declined before: offered once only")
        << u"0"_s << u"s3|cret"_s << true << -1 << u"0"_s << u""_s;
}

void TestForumPasswords::firstStartChoosesWhereThePasswordsGo() {
    QFETCH(QString, stored);
    QFETCH(QString, filePassword);
    QFETCH(bool, keyringAnswers);
    QFETCH(int, answer);
    QFETCH(QString, chosen);
    QFETCH(QString, inKeyring);
    Harness h(stored);
    h.forums.setForums({{ann, u"ann|"_s + filePassword}});
    h.store.locked = !keyringAnswers;
    if (answer >= 0)
        h.messages.answers = {answer};
    h.passwords.start(true);
    h.settle();

    QCOMPARE(h.chosen(), chosen);
    QCOMPARE(h.messages.entries.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(h.messages.entries[0].buttons.size(), 2);
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), inKeyring);
    // Whatever was chosen, the password is in one of the two places.
    QCOMPARE(h.login(0), inKeyring.isEmpty() ? u"ann|"_s + filePassword : u"ann|"_s);
    QCOMPARE(h.pasted(0), filePassword);
}

void TestForumPasswords::startInTheKeyringReadsEveryPasswordAndMovesThoseLeftInTheFile() {
    Harness h(u"1"_s);
    h.store.entries.insert(ForumPasswords::keyOf(ann), u"from keyring"_s);
    // bob's password was typed when the keyring could not take it.
    h.forums.setForums({{ann, u"ann|"_s}, {bob, u"bob|left in file"_s}});
    h.passwords.start(true);
    h.settle();

    QCOMPARE(h.passwords.shown(0).password, u"from keyring"_s);
    QCOMPARE(h.passwords.shown(1).password, u"left in file"_s);
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(bob)), u"left in file"_s);
    // posts2.txt keeps each row's format, with an empty password field.
    QCOMPARE(h.file(), (ann + u"|ann|\r\n\r\n"_s + bob + u"|bob|\r\n\r\n"_s).toUtf8());
    QVERIFY(h.messages.entries.isEmpty());
}

void TestForumPasswords::turningOnAndOffMovesThePasswordsBothWays() {
    Harness h(u"0"_s);
    h.forums.setForums({{ann, u"ann|pw-a"_s}, {bob, u"bob|"_s}});
    h.passwords.start(true);
    h.settle();
    QCOMPARE(h.store.reads + h.store.writes, 0); // off: the keyring is not asked

    h.passwords.setInKeyring(true);
    h.settle();
    QVERIFY(h.passwords.inKeyring());
    QCOMPARE(h.store.entries, (QHash<QString, QString>{{ForumPasswords::keyOf(ann), u"pw-a"_s}}));
    QCOMPARE(h.file(), (ann + u"|ann|\r\n\r\n"_s + bob + u"|bob|\r\n\r\n"_s).toUtf8());
    QCOMPARE(h.pasted(0), u"pw-a"_s);

    // A password typed while on goes to the keyring only.
    h.passwords.storeLogin(1, u"bob"_s, u"pw-b"_s);
    h.settle();
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(bob)), u"pw-b"_s);
    QCOMPARE(h.login(1), u"bob|"_s);

    h.passwords.setInKeyring(false);
    h.settle();
    QVERIFY(!h.passwords.inKeyring());
    QCOMPARE(h.login(0), u"ann|pw-a"_s);
    QCOMPARE(h.login(1), u"bob|pw-b"_s);
    QCOMPARE(h.saves, 1);
    QVERIFY(h.store.entries.isEmpty());
    QVERIFY(h.messages.entries.isEmpty());
}

void TestForumPasswords::turningOffKeepsEverythingInTheKeyringWhenOneCannotBeRead() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"pw-a"_s},
                       {ForumPasswords::keyOf(bob), u"pw-b"_s}};
    h.forums.setForums({{ann, u"ann|"_s}, {bob, u"bob|"_s}});
    h.store.locked = true;
    h.passwords.start(true);
    h.settle();
    h.messages.entries.clear();

    h.passwords.setInKeyring(false);
    h.settle();
    QVERIFY(h.passwords.inKeyring());
    QCOMPARE(h.login(0), u"ann|"_s);
    QCOMPARE(h.login(1), u"bob|"_s);
    QCOMPARE(h.saves, 0);
    QCOMPARE(h.store.writes + h.store.removes, 0);
    QCOMPARE(h.messages.entries.size(), 1);
    QVERIFY(h.messages.entries[0].text.contains(u"stay"_s));

    // Unlocked, the same switch works.
    h.store.locked = false;
    h.passwords.setInKeyring(false);
    h.settle();
    QVERIFY(!h.passwords.inKeyring());
    QCOMPARE(h.login(1), u"bob|pw-b"_s);
}

void TestForumPasswords::turningOffRemovesNothingFromTheKeyringWhenTheFileIsNotWritten() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"pw-a"_s}};
    h.forums.setForums({{ann, u"ann|"_s}});
    h.passwords.start(true);
    h.settle();
    h.saveSucceeds = false;
    h.passwords.setInKeyring(false);
    h.settle();
    QCOMPARE(h.login(0), u"ann|pw-a"_s);
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), u"pw-a"_s);
    QCOMPARE(h.store.removes, 0);
}

void TestForumPasswords::lockedKeyringIsToldOnceAndNothingIsWrittenOver() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"pw-a"_s},
                       {ForumPasswords::keyOf(bob), u"pw-b"_s}};
    h.forums.setForums({{ann, u"ann|"_s}, {bob, u"bob|"_s}});
    h.store.locked = true;
    h.passwords.start(true);
    h.settle();

    QCOMPARE(h.messages.entries.size(), 1);
    QCOMPARE(h.messages.entries[0].informativeText, u"The keyring is locked."_s);
    const ForumPasswords::Shown shown = h.passwords.shown(0);
    QCOMPARE(shown.password, QString());
    QVERIFY(shown.placeholder.contains(u"keyring"_s));
    QVERIFY(shown.placeholder.contains(u"could not be read"_s));

    // The boxes' empty password and a new user name change nothing in the keyring.
    h.passwords.storeLogin(0, u"ann2"_s, QString());
    h.settle();
    QCOMPARE(h.login(0), u"ann2|"_s);
    QCOMPARE(h.store.writes + h.store.removes, 0);
    // Pasting asks again, and tells the status bar when it still cannot read.
    QSignalSpy panel(&h.passwords, &ForumPasswords::panelText);
    QCOMPARE(h.pasted(1), std::nullopt);
    QCOMPARE(panel.size(), 1);
    QCOMPARE(h.messages.entries.size(), 1);

    h.store.locked = false;
    QCOMPARE(h.pasted(1), u"pw-b"_s);
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), u"pw-a"_s);
    QCOMPARE(h.file(), (ann + u"|ann2|\r\n\r\n"_s + bob + u"|bob|\r\n\r\n"_s).toUtf8());
}

void TestForumPasswords::passwordArrivesAfterItIsAskedFor() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"pw-a"_s}};
    h.forums.setForums({{u"http://other.example/"_s, u"x|"_s}, {ann, u"ann|"_s}});
    h.store.held = true;
    h.passwords.start(true);
    QSignalSpy shown(&h.passwords, &ForumPasswords::passwordShown);
    std::optional<QString> pasted;
    int answers = 0;
    h.passwords.passwordFor(1, [&](const std::optional<QString>& password) {
        pasted = password;
        ++answers;
    });
    QCoreApplication::processEvents();
    QCOMPARE(answers, 0);
    QCOMPARE(h.passwords.shown(1).password, QString());
    QVERIFY(!h.passwords.shown(1).placeholder.isEmpty());

    h.store.release();
    QTRY_COMPARE(answers, 1);
    QCOMPARE(pasted, u"pw-a"_s);
    QCOMPARE(h.passwords.shown(1).password, u"pw-a"_s);
    QCOMPARE(h.passwords.shown(1).placeholder, QString());
    QVERIFY(shown.contains(QVariantList{1}));
}

void TestForumPasswords::passwordTypedWhileReadingWins() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"old"_s}};
    h.forums.setForums({{ann, u"ann|"_s}});
    h.store.held = true;
    h.passwords.start(true);
    std::optional<QString> pasted;
    h.passwords.passwordFor(0, [&](const std::optional<QString>& password) { pasted = password; });
    h.passwords.storeLogin(0, u"ann"_s, u"new"_s);
    QCOMPARE(pasted, u"new"_s);
    h.store.release();
    h.settle();
    QCOMPARE(h.passwords.shown(0).password, u"new"_s);
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), u"new"_s);
}

void TestForumPasswords::refusedWriteKeepsThePasswordInTheFile() {
    Harness h(u"1"_s);
    h.forums.setForums({{ann, u"ann|"_s}});
    h.passwords.start(true);
    h.settle();
    h.store.locked = true;
    h.passwords.storeLogin(0, u"ann"_s, u"typed"_s);
    h.settle();
    QCOMPARE(h.login(0), u"ann|typed"_s);
    QCOMPARE(h.messages.entries.size(), 1);
    // The next start, with the keyring open, moves it.
    h.store.locked = false;
    ForumPasswords next(h.forums, h.settings, h.messages, &h.store);
    next.start(true);
    h.settle();
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), u"typed"_s);
    QCOMPARE(h.login(0), u"ann|"_s);
}

void TestForumPasswords::unconfirmedPasswordIsKeptAtShutdown() {
    Harness h(u"1"_s);
    h.forums.setForums({{ann, u"ann|"_s}});
    h.passwords.start(true);
    h.settle();
    h.store.held = true;
    h.passwords.storeLogin(0, u"ann"_s, u"typed"_s);
    QCOMPARE(h.login(0), u"ann|"_s);
    h.passwords.keepUnconfirmed();
    QCOMPARE(h.login(0), u"ann|typed"_s);
}

void TestForumPasswords::removedForumLeavesTheKeyringAndComesBackWithUndo() {
    Harness h(u"1"_s);
    h.store.entries = {{ForumPasswords::keyOf(ann), u"pw-a"_s}};
    h.forums.setForums({{ann, u"ann|"_s}});
    h.passwords.start(true);
    h.settle();
    const Forum removed = h.forums.forums().at(0);
    h.forums.remove(0);
    h.settle();
    QVERIFY(h.store.entries.isEmpty());
    h.forums.insert(0, removed, {}, {});
    h.settle();
    QCOMPARE(h.store.entries.value(ForumPasswords::keyOf(ann)), u"pw-a"_s);
    QCOMPARE(h.pasted(0), u"pw-a"_s);
}

void TestForumPasswords::keyHoldsNoPasswordOfTheAddress() {
    const QString key = ForumPasswords::keyOf(u"http://carol:topsecret@forum.example/board"_s);
    QVERIFY(!key.contains(u"topsecret"_s));
    QVERIFY(key.contains(u"forum.example/board"_s));
    QCOMPARE(ForumPasswords::keyOf(ann), ann);
}

void TestForumPasswords::unreadableFileMovesNothing() {
    Harness h(u"1"_s);
    // Forums a failing posts2.txt could still show (none), or ones added since, keep their
    // passwords where they are.
    h.forums.setForums({{ann, u"ann|in file"_s}});
    h.passwords.start(false);
    h.settle();
    QCOMPARE(h.store.writes, 0);
    QCOMPARE(h.login(0), u"ann|in file"_s);
    h.passwords.setInKeyring(false);
    h.settle();
    QVERIFY(h.passwords.inKeyring());
    QCOMPARE(h.messages.entries.size(), 1);
}

QTEST_GUILESS_MAIN(TestForumPasswords)
#include "tst_forum_passwords.moc"
