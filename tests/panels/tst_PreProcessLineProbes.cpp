// The Line Probes page as a user meets it: cells typed into its table and
// drawn in the viewer, lines removed, every change read back from
// controlDict on disk.
#include "PreProcessPages.h"

#include <QtTest>

class tst_PreProcessLineProbes : public QObject
{
    Q_OBJECT

private slots:
    void lineProbeCells_data();
    void lineProbeCells();
    void lineNamesAfterDeletion();
};

void tst_PreProcessLineProbes::lineProbeCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("box");

    QTest::newRow("zmin above its zmax") << 2 << "6" << "line1 0 0 0 5 101 R" << rangeBox("< 5");
    QTest::newRow("zmax inside") << 3 << "4" << "line1 0 0 0 4 101 G" << "";
    QTest::newRow("zmax below its zmin") << 3 << "-1" << "line1 0 0 0 5 101 R" << rangeBox("> 0");
    QTest::newRow("x beyond the domain") << 0 << "12" << "line1 0 0 0 5 101 R" << rangeBox("< 10");
    QTest::newRow("y inside") << 1 << "7.5" << "line1 0 7.5 0 5 101 G" << "";
    QTest::newRow("npoints negative") << 4 << "-1" << "line1 0 0 0 5 101 R" << rangeBox("> 0");
    QTest::newRow("npoints zero") << 4 << "0" << "line1 0 0 0 5 0 G" << "";
    QTest::newRow("npoints decimal") << 4 << "2.5" << "line1 0 0 0 5 101 R" << "";
}

// A line probe added to an empty table spans the domain's height with 101
// points; each cell is checked against the domain and its row's other end.
void tst_PreProcessLineProbes::lineProbeCells()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, row);
    QFETCH(QString, box);
    Pre p;
    QVERIFY(p.ready);
    p.open(22);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"line1 0 0 0 5 101"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line1"}));

    QVERIFY(p.f.typeCell(0, column, typed));
    const QTableWidgetItem *item = p.f.pageTable()->item(0, column);
    QCOMPARE(p.rows().value(0) + ' ' + colourLetter(item->data(Qt::ForegroundRole)), row);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QCOMPARE(p.marked(22), row.endsWith('G'));
    const Sets stored = p.f.project->controlDict->functions().sets.at(0);
    QCOMPARE(QStringLiteral("line1 %1 %2 %3 %4 %5")
                 .arg(stored.start[0])
                 .arg(stored.start[1])
                 .arg(stored.start[2])
                 .arg(stored.end[2])
                 .arg(stored.nPoints),
             p.rows().value(0));
}

// Removing a line probe and adding another never gives two rows one name, so
// later edits and removals reach their own line.
void tst_PreProcessLineProbes::lineNamesAfterDeletion()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(22);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickCell(0, 0));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"line2 0 0 0 5 101", "line3 0 0 0 5 101"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line2", "LineProbes_line3"}));

    QVERIFY(p.f.typeCell(1, 0, "3"));
    QVERIFY(p.f.clickPageCheck("chkFieldsAlphaWater")); // lines sample at least one field
    p.pre->saveRow();
    const Functions saved = p.onDisk();
    QCOMPARE(saved.sets.size(), 2);
    QCOMPARE(saved.sets.at(0).name, QStringLiteral("line2"));
    QCOMPARE(saved.sets.at(0).start[0], 0.0);
    QCOMPARE(saved.sets.at(1).name, QStringLiteral("line3"));
    QCOMPARE(saved.sets.at(1).start[0], 3.0);
    QCOMPARE(saved.sets.at(1).end[0], 3.0);

    QVERIFY(p.f.clickCell(1, 2));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.onDisk().sets.size(), 1);
    QCOMPARE(p.onDisk().sets.at(0).name, QStringLiteral("line2"));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line2"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

QTEST_MAIN(tst_PreProcessLineProbes)
#include "tst_PreProcessLineProbes.moc"
