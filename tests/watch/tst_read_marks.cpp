// The marks quillbox-check hands to the running program name their threads without passwords,
// and the program still finds the thread they mean.
#include "watch/read_marks.h"
#include "watch/watch_lists.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace quillbox;

class TestReadMarks : public QObject {
    Q_OBJECT
private slots:
    void marksCarryNoPasswordAndStillApply();
};

void TestReadMarks::marksCarryNoPasswordAndStillApply() {
    const QString secret = u"http://alice:secret@forum.example/t/1"_s;
    const QString line = encodeReadMarks({{secret, 1000, 2000}});
    QVERIFY2(!line.contains(u"secret"_s), qPrintable(line));
    const std::optional<QList<ReadMark>> marks = decodeReadMarks(line);
    QVERIFY(marks);
    QCOMPARE(marks->size(), 1);
    QCOMPARE(marks->first().address, u"http://alice:***@forum.example/t/1"_s);

    WatchLists lists;
    lists.setLists({{{u"http://alice:other@forum.example/t/2"_s, 1000}, {secret, 1000}}, {}});
    QCOMPARE(applyReadMarks(lists, *marks), 1);
    QCOMPARE(lists.posts().at(1).size, 2000);
    QCOMPARE(lists.posts().at(0).size, 1000);
    // A thread measured again since keeps its size.
    QCOMPARE(applyReadMarks(lists, *marks), 0);
}

QTEST_GUILESS_MAIN(TestReadMarks)
#include "tst_read_marks.moc"
