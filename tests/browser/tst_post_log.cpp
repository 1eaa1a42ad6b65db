// The post log on disk: records that come back as written, lines damaged by hand or cut short
// by a crash skipped on reading and kept in the file, appends that never rewrite what is there;
// and the log as the history lists it.
#include "browser/post_log.h"
#include "browser/post_log_model.h"
#include "support/post_records.h"
#include "support/test_folders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace quillbox;
using quillbox::test::makeRecord;
using quillbox::test::readBytes;
using quillbox::test::TestFolders;
using quillbox::test::writeBytes;

Q_DECLARE_METATYPE(quillbox::PostRecord)

namespace {

QString logPath(const TestFolders& folders) {
    return folders.path(postLogFileName());
}

} // namespace

class TestPostLog : public QObject {
    Q_OBJECT

private slots:
    void recordComesBackAsWritten_data();
    void recordComesBackAsWritten();
    void timeCarriesItsOffset();
    void linesWrittenByOthersStillRead_data();
    void linesWrittenByOthersStillRead();
    void readSkipsLinesWithoutARecord_data();
    void readSkipsLinesWithoutARecord();
    void appendAfterACutLastLineStartsANewLine();
    void appendsNeverRewriteTheFile();
    void appendThatCannotOpenTheFileSaysWhy();
    void unreadableLogIsAFailureNotAnEmptyLog();
    void modelGroupsRunsNewestFirst();
    void modelFilterKeepsRunsWithMatchingPosts();
    void modelOpensThreadElsePostingPage();
    void modelShowsThreadTitleWithAddressInTooltip();
    void logHoldsNoPasswordAndIsTheOwnersAlone();
};

void TestPostLog::recordComesBackAsWritten_data() {
    QTest::addColumn<PostRecord>("record");
    PostRecord plain = makeRecord(u"https://a.example/forum"_s, postResult::watched(), 1, u"r1"_s,
                                  u"https://a.example/t/9"_s);
    QTest::newRow("watched in a run") << plain;
    QTest::newRow("single insert, not found") << makeRecord(u"b"_s, postResult::notFound(), 2);
    PostRecord awkward = makeRecord(u"c"_s, postResult::skipped(), 3, u"r2"_s);
    awkward.subject = u"Line one\r\nline two \"quoted\" \\ tab\t é 漢字 😀"_s;
    awkward.note = u"no posting page"_s;
    awkward.postingPage.clear();
    QTest::newRow("line breaks, quotes and non-ASCII") << awkward;
    PostRecord empty = makeRecord({}, postResult::stopped(), 4);
    empty.subject.clear();
    empty.format.clear();
    QTest::newRow("empty fields") << empty;
    PostRecord titled = plain;
    titled.threadTitle = u"Brakes squeal \"again\" é"_s;
    QTest::newRow("watched, with the thread's title") << titled;
}

void TestPostLog::recordComesBackAsWritten() {
    QFETCH(PostRecord, record);
    const QByteArray line = serializePostRecord(record);
    // One record, one line: nothing inside it may end the line early.
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.endsWith('\n'));
    QVERIFY(!line.contains('\r'));
    const auto back = parsePostRecord(QByteArrayView(line).chopped(1));
    QVERIFY(back.has_value());
    QCOMPARE(back->time, record.time); // the same instant
    QCOMPARE(back->forum, record.forum);
    QCOMPARE(back->postingPage, record.postingPage);
    QCOMPARE(back->thread, record.thread);
    QCOMPARE(back->subject, record.subject);
    QCOMPARE(back->format, record.format);
    QCOMPARE(back->result, record.result);
    QCOMPARE(back->queueRun, record.queueRun);
    QCOMPARE(back->note, record.note);
    QCOMPARE(back->threadTitle, record.threadTitle);
    // The title is written only when known, so lines without one read as before.
    QCOMPARE(line.contains("thread_title"), !record.threadTitle.isEmpty());
}

void TestPostLog::timeCarriesItsOffset() {
    const QDateTime utc(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    const QString text = postLogTime(utc);
    // Local time with the offset written out, never "Z" and never without one.
    static const QRegularExpression iso(
        u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"_s);
    QVERIFY2(iso.match(text).hasMatch(), qPrintable(text));
    QCOMPARE(QDateTime::fromString(text, Qt::ISODate), utc);
    const QDateTime east(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -5 * 3600 - 1800);
    QCOMPARE(QDateTime::fromString(postLogTime(east), Qt::ISODate), east);
}

void TestPostLog::linesWrittenByOthersStillRead_data() {
    // Lines as an editor or a script might leave them: still JSON, not as the program writes.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("thread");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("title");
    const QByteArray tail = ",\"result\":\"watched\",\"time\":\"2026-05-04T10:00:00Z\"}";
    QTest::newRow("spaces around everything")
        << QByteArray(" { \"subject\" : \"a b\" , \"thread\" : null , \"result\" : "
                      "\"watched\", \"time\": \"2026-05-04T12:00:00+02:00\" } ")
        << u"a b"_s << QString() << u"2026-05-04T10:00:00Z"_s << QString();
    QTest::newRow("unicode escapes, a surrogate pair")
        << QByteArray("{\"subject\":\"caf\\u00e9 \\ud83d\\ude00 \\/\\\"\"" + tail)
        << u"café 😀 /\""_s << QString() << u"2026-05-04T10:00:00Z"_s << QString();
    QTest::newRow("a number where a string was")
        << QByteArray("{\"subject\":42,\"thread\":\"t\"" + tail) << QString() << u"t"_s
        << u"2026-05-04T10:00:00Z"_s << QString();
    QTest::newRow("an escaped key") << QByteArray("{\"sub\\u006aect\":\"s\"" + tail) << u"s"_s
                                    << QString() << u"2026-05-04T10:00:00Z"_s << QString();
    QTest::newRow("time with fractions of a second")
        << QByteArray("{\"result\":\"skipped\",\"time\":\"2026-05-04T10:00:00.250-01:30\"}")
        << QString() << QString() << u"2026-05-04T11:30:00.250Z"_s << QString();
    QTest::newRow("a thread title")
        << QByteArray("{\"thread\":\"t\",\"thread_title\":\"Brakes \\u00e9\"" + tail) << QString()
        << u"t"_s << u"2026-05-04T10:00:00Z"_s << u"Brakes é"_s;
    QTest::newRow("a null title") << QByteArray("{\"thread_title\":null" + tail) << QString()
                                  << QString() << u"2026-05-04T10:00:00Z"_s << QString();
}

void TestPostLog::linesWrittenByOthersStillRead() {
    QFETCH(QByteArray, line);
    QFETCH(QString, subject);
    QFETCH(QString, thread);
    QFETCH(QString, time);
    QFETCH(QString, title);
    const auto record = parsePostRecord(line);
    QVERIFY(record.has_value());
    QCOMPARE(record->subject, subject);
    QCOMPARE(record->thread.value_or(QString()), thread);
    QCOMPARE(record->time, QDateTime::fromString(time, Qt::ISODate));
    QCOMPARE(record->threadTitle, title);
}

void TestPostLog::readSkipsLinesWithoutARecord_data() {
    const QByteArray a = serializePostRecord(makeRecord(u"a"_s, postResult::watched(), 1));
    const QByteArray b = serializePostRecord(makeRecord(u"b"_s, postResult::skipped(), 2));
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("forums");
    QTest::addColumn<int>("damaged");
    QTest::newRow("clean") << a + b << QStringList{u"a"_s, u"b"_s} << 0;
    QTest::newRow("last line cut by a crash")
        << QByteArray(a + b.left(b.size() / 2)) << QStringList{u"a"_s} << 1;
    QTest::newRow("last line whole but unended")
        << a + b.chopped(1) << QStringList{u"a"_s, u"b"_s} << 0;
    QTest::newRow("junk between records")
        << a + "not json at all\n" + b << QStringList{u"a"_s, u"b"_s} << 1;
    QTest::newRow("an array, a record without time, one without result")
        << "[1,2]\n{\"forum\":\"x\",\"result\":\"watched\"}\n"
           "{\"time\":\"2026-05-04T10:00:00+00:00\",\"forum\":\"y\"}\n" +
               a
        << QStringList{u"a"_s} << 3;
    QTest::newRow("bytes that are not UTF-8")
        << a + "{\"time\":\"\xff\xfe\n" + b << QStringList{u"a"_s, u"b"_s} << 1;
    QTest::newRow("CR LF line ends and blank lines")
        << a.chopped(1) + "\r\n\r\n\n" + b << QStringList{u"a"_s, u"b"_s} << 0;
    QTest::newRow("two records glued on one line") << a.chopped(1) + b << QStringList{} << 1;
}

void TestPostLog::readSkipsLinesWithoutARecord() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, forums);
    QFETCH(int, damaged);
    TestFolders folders;
    QVERIFY(writeBytes(logPath(folders), bytes));
    const PostLogRead read = readPostLog(folders.dataFolder());
    QVERIFY(read.status.ok);
    QStringList got;
    for (const PostRecord& record : read.records)
        got.append(record.forum);
    QCOMPARE(got, forums);
    QCOMPARE(read.damagedLines, damaged);
    // Reading never touches the file: a damaged line stays for the user to mend.
    QCOMPARE(readBytes(logPath(folders)), bytes);
}

void TestPostLog::appendAfterACutLastLineStartsANewLine() {
    TestFolders folders;
    const QByteArray whole = serializePostRecord(makeRecord(u"a"_s, postResult::watched(), 1));
    const QByteArray cut = "{\"time\":\"2026-05-04T10:02:00+00:00\",\"forum\":\"b\",\"sub";
    QVERIFY(writeBytes(logPath(folders), whole + cut));
    QVERIFY(
        appendPostRecord(folders.dataFolder(), makeRecord(u"c"_s, postResult::skipped(), 3)).ok);
    const QByteArray after = readBytes(logPath(folders));
    QVERIFY(after.startsWith(QByteArray(whole + cut + '\n')));
    const PostLogRead read = readPostLog(folders.dataFolder());
    QCOMPARE(read.records.size(), 2);
    QCOMPARE(read.records.at(1).forum, u"c"_s);
    QCOMPARE(read.damagedLines, 1);
}

void TestPostLog::appendsNeverRewriteTheFile() {
    TestFolders folders;
    QVERIFY(!QFile::exists(logPath(folders)));
    QVERIFY(
        appendPostRecord(folders.dataFolder(), makeRecord(u"a"_s, postResult::watched(), 1)).ok);
    // What someone else holds in the file, even a line that is not a record, stays as it is.
    QFile file(logPath(folders));
    QVERIFY(file.open(QIODevice::Append));
    file.write("kept by hand\n");
    file.close();
    const QByteArray before = readBytes(logPath(folders));
    QVERIFY(
        appendPostRecord(folders.dataFolder(), makeRecord(u"b"_s, postResult::skipped(), 2)).ok);
    const QByteArray after = readBytes(logPath(folders));
    QVERIFY(after.startsWith(before));
    QCOMPARE(after.count('\n'), 3);
    // The log says where the user posted: for their eyes only.
    QCOMPARE(QFile::permissions(logPath(folders)) & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(readPostLog(folders.dataFolder()).records.size(), 2);
}

void TestPostLog::appendThatCannotOpenTheFileSaysWhy() {
    TestFolders folders;
    // A folder in the file's place (as root, permissions alone would not stop the write).
    QVERIFY(QDir(folders.dataFolder()).mkdir(postLogFileName()));
    const FileResult result =
        appendPostRecord(folders.dataFolder(), makeRecord(u"a"_s, postResult::watched(), 1));
    QVERIFY(!result.ok);
    QVERIFY2(result.message.contains(postLogFileName()), qPrintable(result.message));
    const FileResult missing = appendPostRecord(folders.dataFolder() + u"/gone"_s,
                                                makeRecord(u"a"_s, postResult::watched(), 1));
    QVERIFY(!missing.ok);
}

void TestPostLog::unreadableLogIsAFailureNotAnEmptyLog() {
    TestFolders folders;
    QVERIFY(readPostLog(folders.dataFolder()).status.ok); // missing: simply empty
    QVERIFY(QDir(folders.dataFolder()).mkdir(postLogFileName()));
    const PostLogRead read = readPostLog(folders.dataFolder());
    QVERIFY(!read.status.ok);
    QVERIFY(read.records.isEmpty());
}

void TestPostLog::modelGroupsRunsNewestFirst() {
    PostLogModel model;
    model.setRecords({makeRecord(u"single-old"_s, postResult::watched(), 1),
                      makeRecord(u"run1-a"_s, postResult::watched(), 2, u"r1"_s, u"t"_s),
                      makeRecord(u"run1-b"_s, postResult::skipped(), 3, u"r1"_s),
                      makeRecord(u"single-new"_s, postResult::notFound(), 4),
                      // A run whose last post came after the newer single insert.
                      makeRecord(u"run1-c"_s, postResult::stopped(), 5, u"r1"_s)});
    QCOMPARE(model.rowCount(), 3);
    const QModelIndex run = model.index(0, 0);
    QVERIFY(model.isRunRow(run));
    QCOMPARE(model.rowCount(run), 3);
    QStringList children;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex child = model.index(row, PostLogModel::ForumColumn, run);
        QCOMPARE(model.parent(child), run);
        children.append(child.data().toString());
    }
    QCOMPARE(children, (QStringList{u"run1-a"_s, u"run1-b"_s, u"run1-c"_s}));
    QCOMPARE(model.index(0, PostLogModel::ResultColumn).data().toString(), u"1 of 3 watched"_s);
    QCOMPARE(model.index(1, PostLogModel::ForumColumn).data().toString(), u"single-new"_s);
    QCOMPARE(model.index(2, PostLogModel::ForumColumn).data().toString(), u"single-old"_s);
    QCOMPARE(model.rowCount(model.index(1, 0)), 0);

    model.appendRecord(makeRecord(u"newest"_s, postResult::watched(), 6));
    QCOMPARE(model.index(0, PostLogModel::ForumColumn).data().toString(), u"newest"_s);
}

void TestPostLog::modelFilterKeepsRunsWithMatchingPosts() {
    PostLogModel model;
    PostRecord other = makeRecord(u"cats.example"_s, postResult::watched(), 3);
    other.subject = u"Kittens"_s;
    model.setRecords({makeRecord(u"dogs.example"_s, postResult::watched(), 1, u"r"_s),
                      makeRecord(u"birds.example"_s, postResult::skipped(), 2, u"r"_s), other});
    model.setFilter(u"  BIRDS "_s);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.rowCount(model.index(0, 0)), 1);
    QCOMPARE(model.index(0, PostLogModel::ForumColumn, model.index(0, 0)).data().toString(),
             u"birds.example"_s);
    model.setFilter(u"kitten"_s);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, PostLogModel::ForumColumn).data().toString(), u"cats.example"_s);
    model.setFilter(u"nothing like it"_s);
    QCOMPARE(model.rowCount(), 0);
    model.setFilter({});
    QCOMPARE(model.rowCount(), 2);
}

void TestPostLog::modelOpensThreadElsePostingPage() {
    PostLogModel model;
    model.setRecords({makeRecord(u"a"_s, postResult::notFound(), 1, u"r"_s),
                      makeRecord(u"b"_s, postResult::watched(), 2, u"r"_s, u"b/t/1"_s)});
    const QModelIndex run = model.index(0, 0);
    QCOMPARE(model.openAddress(run), QString());
    QVERIFY(!model.recordAt(run));
    QCOMPARE(model.openAddress(model.index(0, 0, run)), u"a/post"_s);
    QCOMPARE(model.openAddress(model.index(1, 3, run)), u"b/t/1"_s);
    QVERIFY(!model.index(2, 0, run).isValid());
    QVERIFY(!model.index(0, 0, model.index(0, 0, run)).isValid());
}

// A thread whose title is known shows it, the address in its tooltip, as the watched list does;
// the filter finds it by either. Without a title the address is shown, as before.
void TestPostLog::modelShowsThreadTitleWithAddressInTooltip() {
    PostLogModel model;
    PostRecord titled = makeRecord(u"https://a.example/"_s, postResult::watched(), 1, {},
                                   u"http://carol:topsecret@a.example/t/9"_s);
    titled.threadTitle = u"Brakes squeal"_s;
    model.setRecords({titled, makeRecord(u"https://b.example/"_s, postResult::watched(), 2, {},
                                         u"https://b.example/t/3"_s)});
    const auto shown = [&](int row, int role) {
        return model.index(row, PostLogModel::AddressColumn).data(role).toString();
    };
    QCOMPARE(shown(1, Qt::DisplayRole), u"Brakes squeal"_s);
    QCOMPARE(shown(1, Qt::ToolTipRole), u"http://carol:***@a.example/t/9"_s);
    QCOMPARE(shown(0, Qt::DisplayRole), u"https://b.example/t/3"_s);
    QCOMPARE(shown(0, Qt::ToolTipRole), u"https://b.example/t/3"_s);
    model.setFilter(u"squeal"_s);
    QCOMPARE(model.rowCount(), 1);
    model.setFilter(u"a.example/t/9"_s);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(shown(0, Qt::DisplayRole), u"Brakes squeal"_s);
}

void TestPostLog::logHoldsNoPasswordAndIsTheOwnersAlone() {
    TestFolders folders;
    // A line of an earlier version, password and all, in a log others could read.
    PostRecord old = makeRecord(u"http://dave:hunter2@old.example"_s, postResult::watched(), 1);
    old.thread = u"http://dave:hunter2@old.example/t/1"_s;
    QVERIFY(writeBytes(logPath(folders), serializePostRecord(old)));
    QVERIFY(QFile::setPermissions(logPath(folders),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther));

    PostRecord record = makeRecord(u"http://carol:topsecret@forum.example"_s, postResult::watched(),
                                   2, {}, u"http://carol:topsecret@forum.example/t/9"_s);
    QVERIFY(appendPostRecord(folders.dataFolder(), record).ok);
    const QByteArray bytes = readBytes(logPath(folders));
    QVERIFY(!bytes.mid(serializePostRecord(old).size()).contains("topsecret"));
    QCOMPARE(QFile::permissions(logPath(folders)) &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    const PostLogRead read = readPostLog(folders.dataFolder());
    QCOMPARE(read.records.size(), 2);
    QCOMPARE(read.records.at(1).forum, u"http://carol@forum.example"_s);
    QCOMPARE(read.records.at(1).postingPage, u"http://carol@forum.example/post"_s);
    QCOMPARE(read.records.at(1).thread,
             std::optional<QString>(u"http://carol@forum.example/t/9"_s));

    // The history shows the older line's password masked, wherever it shows an address.
    PostLogModel model;
    model.setRecords(read.records);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < PostLogModel::ColumnCount; ++column) {
            const QModelIndex index = model.index(row, column);
            shown << index.data().toString() << index.data(Qt::ToolTipRole).toString();
        }
    }
    QVERIFY2(!shown.join(u' ').contains(u"hunter2"_s), qPrintable(shown.join(u' ')));
    QVERIFY(shown.contains(u"http://dave:***@old.example"_s));
    model.setFilter(u"hunter2"_s);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestPostLog)
#include "tst_post_log.moc"
