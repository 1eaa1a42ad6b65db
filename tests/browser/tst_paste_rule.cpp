// Which values go into the page shown at once, and when a forum's password waits for the user.
#include "browser/page_paste.h"
#include "browser/paste_rule.h"

#include <QTest>

using namespace Qt::StringLiterals;

using quillbox::decidePaste;
using quillbox::Forum;
using quillbox::PagePaste;
using quillbox::PasteDecision;

Q_DECLARE_METATYPE(PasteDecision::Answer)
Q_DECLARE_METATYPE(PasteDecision::Reason)

namespace {

// Two forums on one host apart by path, one on another port of it, and one whose address is no
// web page's (its password must stay masked in the question).
const QList<Forum> forums{{u"https://garden.example.org/forum/"_s, u"ann|pw"_s},
                          {u"https://garden.example.org/club/"_s, u"bob|pw"_s},
                          {u"https://garden.example.org:8443/"_s, u"cy|pw"_s},
                          {u"ftp://dee:secret@files.example.net/"_s, u"dee|pw"_s}};

} // namespace

class TestPasteRule : public QObject {
    Q_OBJECT
private slots:
    void passwordWaitsForTheUserOffItsForum_data();
    void passwordWaitsForTheUserOffItsForum();
};

void TestPasteRule::passwordWaitsForTheUserOffItsForum_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("forum");
    QTest::addColumn<QString>("page");
    QTest::addColumn<PasteDecision::Answer>("answer");
    QTest::addColumn<PasteDecision::Reason>("reason");
    QTest::addColumn<QString>("shown");
    using A = PasteDecision::Answer;
    using R = PasteDecision::Reason;
    const QString evil = u"https://evil.example.com/login"_s;
    for (const int which :
         {int(PagePaste::Subject), int(PagePaste::UserName), int(PagePaste::Message)})
        QTest::addRow("value %d anywhere", which)
            << which << 0 << evil << A::Paste << R::NotAPassword << QString();
    QTest::newRow("typed password, no forum")
        << int(PagePaste::Password) << -1 << evil << A::Paste << R::NoForumSelected << QString();
    QTest::newRow("row past the list is none")
        << int(PagePaste::Password) << 4 << evil << A::Paste << R::NoForumSelected << QString();
    QTest::newRow("the forum's own page")
        << int(PagePaste::Password) << 0 << u"https://garden.example.org/forum/login.php"_s
        << A::Paste << R::ForumsOwnPage << QString();
    QTest::newRow("http of the forum's https site")
        << int(PagePaste::Password) << 0 << u"http://garden.example.org/forum/post"_s << A::Paste
        << R::ForumsOwnPage << QString();
    QTest::newRow("another site") << int(PagePaste::Password) << 0 << evil << A::Ask
                                  << R::AnotherForumsPage << u"garden.example.org"_s;
    QTest::newRow("another forum on the same host")
        << int(PagePaste::Password) << 0 << u"https://garden.example.org/club/login"_s << A::Ask
        << R::AnotherForumsPage << u"garden.example.org"_s;
    QTest::newRow("same host, another port")
        << int(PagePaste::Password) << 0 << u"https://garden.example.org:8443/forum/"_s << A::Ask
        << R::AnotherForumsPage << u"garden.example.org"_s;
    QTest::newRow("start page of the program")
        << int(PagePaste::Password) << 1 << u"about:blank"_s << A::Ask << R::AnotherForumsPage
        << u"garden.example.org"_s;
    QTest::newRow("forum off the web, named masked")
        << int(PagePaste::Password) << 3 << evil << A::Ask << R::AnotherForumsPage
        << u"ftp://dee:***@files.example.net/"_s;
}

void TestPasteRule::passwordWaitsForTheUserOffItsForum() {
    QFETCH(int, which);
    QFETCH(int, forum);
    QFETCH(QString, page);
    QFETCH(PasteDecision::Answer, answer);
    QFETCH(PasteDecision::Reason, reason);
    QFETCH(QString, shown);
    const PasteDecision decision = decidePaste(forums, forum, which, page);
    QCOMPARE(decision.answer, answer);
    QCOMPARE(decision.reason, reason);
    QCOMPARE(decision.forumShown, shown);
}

QTEST_GUILESS_MAIN(TestPasteRule)
#include "tst_paste_rule.moc"
