// Saving the Forces and Pressure pages: the field boxes, Save All, an empty
// page, the row's box following its entries, and the pages without a mesh.
#include "PreProcessPages.h"

#include <QtTest>

class tst_PreProcessSaving : public QObject
{
    Q_OBJECT

private slots:
    void secondEntryWriteFields();
    void fieldBoxesReachSaveAll_data();
    void fieldBoxesReachSaveAll();
    void savingAnEmptyPageWarns();
    void probesWithoutFieldRefused_data();
    void probesWithoutFieldRefused();
    void rowBoxFollowsEntries_data();
    void rowBoxFollowsEntries();
    void patchPagesWithoutMesh_data();
    void patchPagesWithoutMesh();
};

// Each "writeFields" box acts on its own entry.
void tst_PreProcessSaving::secondEntryWriteFields()
{
    Pre p(true);
    QVERIFY(p.ready);
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "bottom"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    // A new entry writes no fields; the second one is ticked.
    QVERIFY(p.f.clickCheck("forcesbottom_2/writeFields"));
    QCOMPARE(p.dumpLine("forcesbottom_2/writeFields"), QStringLiteral("writeFields |  | [x] | green"));
    QVERIFY(p.marked(23));
    const Functions f = p.f.project->controlDict->functions();
    QVERIFY(!f.forcesList.at(0).writeFields);
    QVERIFY(f.forcesList.at(1).writeFields);
    p.pre->saveRow();
    QVERIFY(p.block("forcesbottom_1").contains("writeFields no;"));
    QVERIFY(p.block("forcesbottom_2").contains("writeFields yes;"));
}

void tst_PreProcessSaving::fieldBoxesReachSaveAll_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::newRow("point probes, velocity") << 21 << "chkFieldsU";
    QTest::newRow("line probes, free surface") << 22 << "chkFieldsAlphaWater";
}

// A ticked field box marks the page and reaches the file only by a save; Save
// All saves it after the page was left.
void tst_PreProcessSaving::fieldBoxesReachSaveAll()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    Pre p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickPageCheck(box));
    QVERIFY(p.marked(page));
    const auto ticked = [&](const Functions &f) { return page == 21 ? f.probeFields.U : f.lineFields.alphaWater; };
    QVERIFY(!ticked(p.onDisk()));

    p.open(23 + (page - 21)); // another page, whose own mark stays off
    p.f.leavePage();
    QVERIFY(!p.pre->saveMarkedPages().isEmpty());
    QVERIFY(!p.marked(page));
    QVERIFY(ticked(p.onDisk()));
}

// Saving a page without rows writes nothing, warns and takes the mark off.
void tst_PreProcessSaving::savingAnEmptyPageWarns()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickPageCheck("chkFieldsU"));
    QVERIFY(p.marked(21));
    p.pre->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList({"WARNING!! Cannot save file because no item has been added"}));
    QVERIFY(!p.marked(21));
    QVERIFY(!QFile::exists(p.f.path("system/controlDict")));
}

void tst_PreProcessSaving::probesWithoutFieldRefused_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("box");
    QTest::newRow("point probes") << 21 << "Punctual Probes" << "chkFieldsP";
    QTest::newRow("line probes") << 22 << "Line Probes" << "chkFieldsAlphaWater";
}

// A probe block with an empty fields list runs and writes nothing: its save
// is refused, naming the row, until a field is ticked; the page stays unsaved.
void tst_PreProcessSaving::probesWithoutFieldRefused()
{
    QFETCH(int, page);
    QFETCH(QString, row);
    QFETCH(QString, box);
    Pre p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.typeCell(0, 0, "0.5"));
    QVERIFY(p.marked(page));
    const QString before = p.f.read("system/controlDict");
    p.pre->saveRow();
    QCOMPARE(p.f.messages.texts(),
             QStringList({"ERROR!! The file has not been saved. " + p.f.path("system/controlDict") + ": " + row
                          + " samples no field: tick at least one under Save Fields, then save."}));
    QVERIFY(p.marked(page));
    QCOMPARE(p.f.read("system/controlDict"), before);

    p.f.messages.clear();
    QVERIFY(p.f.clickPageCheck(box));
    p.pre->saveRow();
    QVERIFY2(p.f.messages.boxes.isEmpty(), qPrintable(p.f.messages.texts().join('\n')));
    QVERIFY(!p.marked(page));
}

void tst_PreProcessSaving::rowBoxFollowsEntries_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("block");
    QTest::newRow("point probes") << 21 << "probes";
    QTest::newRow("line probes") << 22 << "line";
    QTest::newRow("forces") << 23 << "forcesinlet_1";
    QTest::newRow("pressure") << 24 << "pressinlet_1";
}

// The row's box is ticked while its page holds entries, by the page itself
// when it is built; the last removal unticks it and takes the block out of
// controlDict at once.
void tst_PreProcessSaving::rowBoxFollowsEntries()
{
    QFETCH(int, page);
    QFETCH(QString, block);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(!p.rowCheck(page)->isChecked());
    if (page >= 23)
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.rowCheck(page)->isChecked());
    QVERIFY(!p.block(block).isEmpty());

    p.rowCheck(page)->setChecked(false);
    p.open(page);
    QVERIFY(p.rowCheck(page)->isChecked());
    if (page >= 23)
        QVERIFY(p.clickRow(block));
    else
        QVERIFY(p.f.clickCell(0, 0));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(!p.rowCheck(page)->isChecked());
    QCOMPARE(p.block(block), QString());
    QVERIFY(!p.marked(page));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcessSaving::patchPagesWithoutMesh_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("forces") << 23;
    QTest::newRow("pressure") << 24;
}

void tst_PreProcessSaving::patchPagesWithoutMesh()
{
    QFETCH(int, page);
    Pre p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(!p.f.ui->widgetInputData->isVisibleTo(p.f.window));
    QCOMPARE(p.f.messages.texts(), QStringList({"ERROR!! Unable to load patch options. You must execute the blockMesh "
                                                "command. The file does not exist (boundary)."}));
    QVERIFY(!p.f.pageTree());
}

QTEST_MAIN(tst_PreProcessSaving)
#include "tst_PreProcessSaving.moc"
