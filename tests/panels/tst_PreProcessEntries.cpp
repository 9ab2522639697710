// The Forces and Pressure pages as a user meets them: entries added,
// copied and edited on their patches, every change read
// back from controlDict on disk.
#include "PreProcessPages.h"

#include <QtTest>

class tst_PreProcessEntries : public QObject
{
    Q_OBJECT

private slots:
    void forcesEdits_data();
    void forcesEdits();
    void addAndCopyOnAPatch_data();
    void addAndCopyOnAPatch();
};

void tst_PreProcessEntries::forcesEdits_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");

    const QString z = "forcesinlet_1/CofR/CofR Z";
    const QString interval = "forcesinlet_1/outputInterval";
    // A refused value shows as typed, names its row and its exact rule (0 is a
    // valid interval), and keeps the page unsaved.
    const QString zLabel = "ERROR!! forcesinlet_1 / CofR / CofR Z: ";
    const QString intervalLabel = "ERROR!! forcesinlet_1 / outputInterval: ";
    QTest::newRow("centre above the domain") << z << "" << "7" << "CofR Z | m | 7 (refused; kept 0) | red"
                                             << zLabel + "The value is out of range. (The value must be < 5)";
    QTest::newRow("centre inside") << z << "" << "2.5" << "CofR Z | m | 2.5 | green" << "";
    QTest::newRow("negative interval") << interval << "" << "-1" << "outputInterval |  | -1 (refused; kept 0) | red"
                                       << intervalLabel + "The value is out of range. (The value must be > -1)";
    QTest::newRow("interval zero") << interval << "3" << "0" << "outputInterval |  | 0 | green" << "";
    QTest::newRow("decimal interval") << interval << "" << "1.5" << "outputInterval |  | 1.5 (refused; kept 0) | red"
                                      << intervalLabel + "The value must be a whole number.";
}

void tst_PreProcessEntries::forcesEdits()
{
    QFETCH(QString, row);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(!p.marked(23));
    if (!before.isEmpty()) {
        QVERIFY(p.f.typeValue(row, before));
        p.pre->saveRow();
        QVERIFY(!p.marked(23));
    }
    QVERIFY(p.f.typeValue(row, typed));
    QCOMPARE(p.dumpLine(row), line);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QVERIFY(p.marked(23));
}

void tst_PreProcessEntries::addAndCopyOnAPatch_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    QTest::newRow("forces") << 23 << "forces";
    QTest::newRow("pressure") << 24 << "press";
}

// No patch, no entry; a copy is named after the chosen patch and the count,
// and is a copy of the current entry; without a current entry, no copy.
void tst_PreProcessEntries::addAndCopyOnAPatch()
{
    QFETCH(int, page);
    QFETCH(QString, word);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({"ERROR!! You must select patches."}));
    QCOMPARE(p.entryNames(), QStringList());
    QVERIFY(!p.controlDict().contains(word + "inlet"));
    p.f.messages.clear();

    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.typeValue(word + "inlet_2/outputInterval", "4"));
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "outlet"));
    QVERIFY(p.clickRow(word + "inlet_2"));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_1", word + "inlet_2", word + "outlet_3"}));
    QCOMPARE(p.dumpLine(word + "outlet_3/outputInterval").section(" | ", 2, 2), QStringLiteral("4"));
    QVERIFY(p.block(word + "outlet_3").contains("writeInterval 4;"));

    p.open(page);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "outlet"));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
    QCOMPARE(p.entryNames().size(), 3);
}

QTEST_MAIN(tst_PreProcessEntries)
#include "tst_PreProcessEntries.moc"
