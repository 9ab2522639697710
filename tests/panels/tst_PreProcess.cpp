// The Point Probes page as a user meets it, and the Preprocess pages of an
// opened project: probes typed into the table and drawn in the viewer, the
// free-surface switch ticked, every change read back from controlDict on disk.

#include "PreProcessPages.h"

#include <QtTest>

class tst_PreProcess : public QObject
{
    Q_OBJECT

private slots:
    void pagesOfAnOpenedProject();
    void pointProbeCells_data();
    void pointProbeCells();
    void viewerPointsFollowRows();
    void freeSurfaceSwitch();
    void screenshots();
};

// Every page of a project opened with one entry of each kind; the second
// probe's x differs from disk, so its cell is green.
void tst_PreProcess::pagesOfAnOpenedProject()
{
    Pre p(true);
    QVERIFY(p.ready);
    QVERIFY(GoldenFile::write(p.f.path("system/controlDict"),
                              p.controlDict().replace(QRegularExpression("functions\\s*\\{\\s*\\}"), OpenedFunctions)));
    QVERIFY2(p.f.openProject(), qPrintable(p.f.loadFailure));
    p.pre = p.f.makePanel<PreProcess>();
    p.open(21);
    QVERIFY(p.f.typeCell(1, 0, "7"));
    QString all;
    for (int page = 21; page <= 24; ++page) {
        p.open(page);
        all += pageText(p.f) + QLatin1Char('\n');
        QVERIFY(p.rowCheck(page)->isChecked());
        QCOMPARE(p.pre->pageIndex(), page);
    }
    COMPARE_GOLDEN_FILE(all, DataDir + "openedPages.expected");
    QCOMPARE(p.points(), QStringList({"1 2 0.5", "7 4 1.5"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_my_line"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcess::pointProbeCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("point");

    QTest::newRow("x inside") << 0 << "4" << "4 G" << "" << "4 0 0";
    QTest::newRow("x beyond the domain") << 0 << "12" << "0 R" << rangeBox("< 10") << "0 0 0";
    QTest::newRow("y below the domain") << 1 << "-1" << "0 R" << rangeBox("> 0") << "0 0 0";
    QTest::newRow("z above the domain") << 2 << "6" << "0 R" << rangeBox("< 5") << "0 0 0";
    QTest::newRow("z on the top") << 2 << "5" << "5 G" << "" << "0 0 5";
    QTest::newRow("not a number") << 0 << "abc" << "0 R" << "" << "0 0 0";
}

// Default domain x 0..10, y 0..10, z 0..5; the added probe is drawn at once,
// an accepted cell moves it and marks the page, a refused one changes nothing.
void tst_PreProcess::pointProbeCells()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, box);
    QFETCH(QString, point);
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"0 0 0"}));
    QCOMPARE(p.points(), QStringList({"0 0 0"}));
    QVERIFY(!p.marked(21));

    QVERIFY(p.f.typeCell(0, column, typed));
    const QTableWidgetItem *item = p.f.pageTable()->item(0, column);
    QCOMPARE(item->text() + ' ' + colourLetter(item->data(Qt::ForegroundRole)), cell);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QCOMPARE(p.points(), QStringList({point}));
    QCOMPARE(p.marked(21), cell.endsWith('G'));
    const ProbeLocations stored = p.f.project->controlDict->functions().locations.at(0);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(stored.x).arg(stored.y).arg(stored.z), p.rows().value(0));
}

// Point probe i of the viewer is row i after every add, copy and removal,
// and Save writes the rows in their order.
void tst_PreProcess::viewerPointsFollowRows()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
    QCOMPARE(p.rows(), QStringList());

    for (int row = 0; row < 3; ++row) {
        QVERIFY(p.f.clickRowButton("Add Row"));
        QVERIFY(p.f.typeCell(row, 0, QString::number(row + 1)));
        QCOMPARE(p.points(), p.rows());
    }
    QCOMPARE(p.rows(), QStringList({"1 0 0", "2 0 0", "3 0 0"}));
    QVERIFY(p.f.clickCell(1, 1));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.rows(), QStringList({"1 0 0", "2 0 0", "3 0 0", "2 0 0"}));
    QCOMPARE(p.points(), p.rows());
    QVERIFY(p.f.clickCell(0, 2));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.rows(), QStringList({"2 0 0", "3 0 0", "2 0 0"}));
    QCOMPARE(p.points(), p.rows());
    QVERIFY(!p.f.viewer->graph()->customItems().isEmpty());

    QVERIFY(p.f.clickPageCheck("chkFieldsU")); // probes sample at least one field
    p.pre->saveRow();
    QVERIFY(p.controlDict().contains("        (\n          (2 0 0)\n          (3 0 0)\n          (2 0 0)\n        );\n"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
}

void tst_PreProcess::freeSurfaceSwitch()
{
    Pre p;
    QVERIFY(p.ready);
    // The new project's first switch makes controlDict; the second changes it.
    QCOMPARE(p.pre->save_FreeSurfaces(Qt::Checked), "Created: " + p.f.path("system/controlDict") + "\n");
    QVERIFY(p.onDisk().freeSurfaceOn);
    QVERIFY(p.controlDict().contains("    freeSurface\n    {\n"));
    QCOMPARE(p.pre->save_FreeSurfaces(Qt::Unchecked), "Modified: " + p.f.path("system/controlDict") + "\n");
    QVERIFY(!p.onDisk().freeSurfaceOn);
    QVERIFY(!p.controlDict().contains("freeSurface"));
}

void tst_PreProcess::screenshots()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    Pre p(true);
    QVERIFY(p.ready);
    p.open(21);
    for (int row = 0; row < 2; ++row) {
        QVERIFY(p.f.clickRowButton("Add Row"));
        QVERIFY(p.f.typeCell(row, 0, QString::number(2 + 4 * row)));
    }
    QVERIFY(p.f.typeCell(1, 2, "9"));
    QVERIFY(p.f.clickPageCheck("chkFieldsU"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("preprocess-punprobes.png")));
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.typeValue("forcesinlet_1/CofR/CofR Z", "7"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("preprocess-forces.png")));
}

QTEST_MAIN(tst_PreProcess)
#include "tst_PreProcess.moc"
