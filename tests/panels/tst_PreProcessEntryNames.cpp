// The names of the Forces and Pressure entries as a user changes them:
// renamed on their patches and after a removal, read back from controlDict.
#include "PreProcessPages.h"

#include <QtTest>

class tst_PreProcessEntryNames : public QObject
{
    Q_OBJECT

private slots:
    void entryNamesAfterDeletion_data();
    void entryNamesAfterDeletion();
    void renamedEntries_data();
    void renamedEntries();
};

void tst_PreProcessEntryNames::entryNamesAfterDeletion_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    QTest::newRow("forces") << 23 << "forces";
    QTest::newRow("pressure") << 24 << "press";
}

// Entry names come from the object, which keeps them unique: after a removal
// an added entry gets a new name, and its edits are saved into its own block.
void tst_PreProcessEntryNames::entryNamesAfterDeletion()
{
    QFETCH(int, page);
    QFETCH(QString, word);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_1", word + "inlet_2"}));
    QVERIFY(p.clickRow(word + "inlet_1"));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2", word + "inlet_3"}));

    QVERIFY(p.f.typeValue(word + "inlet_3/outputInterval", "7"));
    QVERIFY(p.marked(page));
    p.pre->saveRow();
    QVERIFY(!p.marked(page));
    QVERIFY(p.block(word + "inlet_3").contains("writeInterval 7;"));
    QVERIFY(p.block(word + "inlet_2").contains("writeInterval 0;"));

    QVERIFY(p.clickRow(word + "inlet_3/outputControl"));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2"}));
    QCOMPARE(p.block(word + "inlet_3"), QString());
    QVERIFY(!p.block(word + "inlet_2").isEmpty());
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcessEntryNames::renamedEntries_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");

    QTest::newRow("forces plain word") << 23 << "left" << "left" << "";
    QTest::newRow("forces blank") << 23 << "left wall" << "forcesinlet_1"
                                  << "The name must be a plain word: a letter, then letters, digits or \"_\".";
    QTest::newRow("forces other entry") << 23 << "forcesinlet_2" << "forcesinlet_1"
                                        << "The name \"forcesinlet_2\" is already used in controlDict.";
    QTest::newRow("pressure with press") << 24 << "pressLeft" << "pressLeft" << "";
    QTest::newRow("pressure without press") << 24 << "left" << "pressinlet_1"
                                            << "The name of a pressure entry must contain \"press\".";
}

// A name typed on an entry row renames the entry in the object and the file at
// once, and its later edits are saved under the new name; or it is refused.
void tst_PreProcessEntryNames::renamedEntries()
{
    QFETCH(int, page);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, box);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    const QString word = page == 23 ? "forces" : "press";
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));

    QVERIFY(p.f.typeValue(word + "inlet_1", typed));
    QCOMPARE(p.entryNames(), QStringList({name, word + "inlet_2"}));
    // A refused name stays on its row, red and unsaved, with the row and the rule told.
    QCOMPARE(p.dumpLine(name), box.isEmpty() ? name + " |  |  | -" : name + " |  | " + typed + " (refused; kept ) | red");
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({"ERROR!! " + name + ": " + box}));
    QCOMPARE(p.marked(page), !box.isEmpty());
    const Functions f = p.onDisk();
    QCOMPARE(page == 23 ? f.forcesList.at(0).name : f.pressList.at(0).name, name);

    QVERIFY(p.f.typeValue(name + "/outputInterval", "9"));
    p.pre->saveRow();
    QVERIFY(p.block(name).contains("writeInterval 9;"));
    p.f.messages.clear();
    QVERIFY(p.clickRow(name));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.block(name), QString());
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

QTEST_MAIN(tst_PreProcessEntryNames)
#include "tst_PreProcessEntryNames.moc"
