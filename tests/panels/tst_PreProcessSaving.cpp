// Saving the Forces and Pressure pages: the field boxes, Save All, an empty
// page, the row's box following its entries, and the pages without a mesh;
// a run refused while a probe block samples nothing, and a probe saved
// inside an obstacle's surface or beside a mesh narrower than the flume.
#include "BoxStl.h"
#include "FileSnappyHexMeshDict.h"
#include "NumericalSimulation.h"
#include "PreProcessPages.h"
#include "StandInOpenFoam.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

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
    void runRefusedWhileABlockSamplesNothing_data();
    void runRefusedWhileABlockSamplesNothing();
    void probeInsideAnObstacleWarns_data();
    void probeInsideAnObstacleWarns();
    void placedOutsideANarrowerMeshWarns_data();
    void placedOutsideANarrowerMeshWarns();
};

namespace {

// Save of the open page, or Save All from another page with its report in the log.
void saveAsTheUserDoes(Pre &p, bool saveAll)
{
    if (saveAll) {
        p.f.leavePage();
        p.f.project->writeLog(p.f.ui->txtBrowserLog, p.pre->saveMarkedPages(), 50);
    } else {
        p.pre->saveRow();
    }
}

// A save's \a warning: in a box after Save, in the log after Save All's
// report; none at all (no box, no \a unsaid in the log) when empty.
void saidAsTheSaveSays(Pre &p, bool saveAll, const QString &warning, const QString &unsaid)
{
    const QString log = p.f.ui->txtBrowserLog->toPlainText();
    if (warning.isEmpty()) {
        QCOMPARE(p.f.messages.texts(), QStringList());
        QVERIFY2(!log.contains(unsaid), qPrintable(log));
    } else if (saveAll) {
        QCOMPARE(p.f.messages.texts(), QStringList());
        QVERIFY2(log.contains("Modified: ~/system/controlDict\n" + warning), qPrintable(log));
    } else {
        QCOMPARE(p.f.messages.texts(), QStringList("WARNING!! " + warning));
    }
}

} // namespace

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

void tst_PreProcessSaving::runRefusedWhileABlockSamplesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("received"); // the block came in controlDict, not by Add Row
    QTest::addColumn<QString>("named");  // what the refusal says of the block
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("fields"); // the block's fields list once the box is ticked and saved
    QTest::newRow("point probe added, no field ticked")
        << 21 << false << "the probes block, on the page Preprocess / Punctual Probes (row 1 (0 0 0))"
        << "chkFieldsU" << "        fields (\n            U \n        );\n";
    QTest::newRow("line probe added, no field ticked")
        << 22 << false << "the line block, on the page Preprocess / Line Probes (row line1)"
        << "chkFieldsAlphaWater" << "        fields (\n            alpha.water \n        );\n";
    QTest::newRow("received line block sampling nothing")
        << 22 << true << "the line block, on the page Preprocess / Line Probes (row my_line)"
        << "chkFieldsP" << "        fields (\n            p \n        );\n";
}

// A probe or line block with an empty fields list runs and writes nothing:
// Run refuses while one stands in controlDict, naming the page and its rows,
// and starts no step; once a field is ticked and saved, the run starts.
void tst_PreProcessSaving::runRefusedWhileABlockSamplesNothing()
{
    QFETCH(int, page);
    QFETCH(bool, received);
    QFETCH(QString, named);
    QFETCH(QString, box);
    QFETCH(QString, fields);
    QTemporaryDir tools;
    const QString openFoam = tools.filePath(QStringLiteral("openfoam"));
    QVERIFY(StandInOpenFoam::write(openFoam, {{"tiDlox", "echo 'Exec   : tiDlox'\necho End\n"}}));
    Pre p(false, openFoam);
    QVERIFY(p.ready);
    if (received) {
        QVERIFY(p.f.project->controlDict->createFile() == 0);
        const QString sampling = QString(OpenedFunctions).replace("            alpha.water \n", "            \n");
        QVERIFY(GoldenFile::write(p.f.path("system/controlDict"),
                                  p.controlDict().replace(QRegularExpression("functions\\s*\\{\\s*\\}"), sampling)));
        QVERIFY2(p.f.openProject(), qPrintable(p.f.loadFailure));
        p.pre = p.f.makePanel<PreProcess>();
        p.open(page);
    } else {
        p.open(page);
        QVERIFY(p.f.clickRowButton("Add Row"));
    }
    const QString before = p.controlDict();
    const QString block = page == 21 ? QStringLiteral("probes") : QStringLiteral("line");
    QVERIFY2(p.block(block).contains("        fields (\n            \n        );\n"), qPrintable(p.block(block)));
    // Run, as the user finds it: on a page of the simulation group.
    std::unique_ptr<NumericalSimulation> simulation(new NumericalSimulation(p.f.ui, p.f.project));
    QObject::connect(p.f.ui->btnExecRun, &QPushButton::clicked, simulation.get(),
                     &NumericalSimulation::on_btnExecRun_clicked);
    p.f.showPage(simulation->createForm_Parameters());
    QVERIFY(p.f.ui->btnExecRun->isEnabled());
    p.f.messages.clear();

    QTest::mouseClick(p.f.ui->btnExecRun, Qt::LeftButton);
    QCOMPARE(p.f.messages.texts(),
             QStringList("ERROR!! The run did not start: in " + p.f.path("system/controlDict") + ", " + named
                         + " samples no field, so OpenFOAM would run and write no samples. Tick at least one "
                           "field under Save Fields on that page and save it, or remove its rows."));
    QVERIFY(!simulation->isStepRunning());
    QVERIFY(!p.f.project->running);
    QVERIFY(p.f.ui->btnExecRun->isEnabled());
    QVERIFY(!GoldenFile::read(p.f.path("TIDlox.log")).contains("Exec   : tiDlox"));
    QCOMPARE(p.controlDict(), before);

    p.open(page);
    QVERIFY(p.f.clickPageCheck(box));
    p.pre->saveRow();
    QCOMPARE(p.controlDict(), QString(before).replace("        fields (\n            \n        );\n", fields));
    p.f.showPage(simulation->createForm_Parameters());
    p.f.messages.clear();
    QTest::mouseClick(p.f.ui->btnExecRun, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !simulation->isStepRunning(); }, 20000));
    QVERIFY2(GoldenFile::read(p.f.path("TIDlox.log")).contains("Exec   : tiDlox"),
             qPrintable(p.f.messages.texts().join('\n')));
}

void tst_PreProcessSaving::probeInsideAnObstacleWarns_data()
{
    QTest::addColumn<QString>("surface"); // "closed" box x 4..6, y 4..6, z 0..3, the box "open" at its top, or "low" (z 0..0.3)
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("saveAll");
    QTest::addColumn<bool>("warned");
    QTest::newRow("inside a closed surface, Save") << "closed" << "5 5 1" << false << true;
    QTest::newRow("inside a closed surface, Save All") << "closed" << "5 5 1" << true << true;
    QTest::newRow("inside a surface open at its top") << "open" << "5 5 1" << false << false;
    QTest::newRow("beside the surface") << "closed" << "7 5 1" << false << false;
    // On the obstacle's faces the probe is in a cell beside it, which OpenFOAM finds.
    QTest::newRow("on the top face") << "closed" << "5 5 3" << false << false;
    // The STL holds 0.3 as the float 0.300000012: typed 0.3, the probe lies
    // a hair under that top, and is on it all the same.
    QTest::newRow("on a top face at 0.3") << "low" << "5 5 0.3" << false << false;
    QTest::newRow("on a side face") << "closed" << "4 5 1" << false << false;
    QTest::newRow("a hair below the top face") << "closed" << "5 5 2.99" << false << true;
}

// A point probe inside an imported obstacle lies in no cell once
// snappyHexMesh has cut the obstacle out: OpenFOAM writes "Not Found" and no
// values for it. Its Save writes the page all the same and warns, naming the
// probe and the surface (Save All in the log); a probe outside any closed
// surface saves with no word.
void tst_PreProcessSaving::probeInsideAnObstacleWarns()
{
    QFETCH(QString, surface);
    QFETCH(QString, probe);
    QFETCH(bool, saveAll);
    QFETCH(bool, warned);
    Pre p;
    QVERIFY(p.ready);
    // The pier spans x 4..6, y 4..6, z 0..3 of the 10 x 10 x 5 domain.
    QString stl = boxStl(4, 4, 0, 6, 6, surface == QLatin1String("low") ? 0.3 : 3);
    if (surface == QLatin1String("open")) {
        QStringList facets = stl.split("  facet normal");
        facets.removeAt(4); // the two facets of the top (z 3), after the text before the first
        facets.removeAt(3);
        stl = facets.join("  facet normal");
    }
    QVERIFY(GoldenFile::write(p.f.path("constant/triSurface/pier.stl"), stl));
    int status = 0;
    QVERIFY(!p.f.project->snappyHexMeshDict->new_Geometry_Import("pier.stl", p.f.path("constant/triSurface"), &status)
                 .name.isEmpty());
    QCOMPARE(status, 0);

    p.open(21);
    QVERIFY(p.f.clickRowButton("Add Row"));
    const QStringList cells = probe.split(' ');
    for (int column = 0; column < 3; ++column)
        QVERIFY(p.f.typeCell(0, column, cells.at(column)));
    QVERIFY(p.f.clickPageCheck("chkFieldsU"));
    p.f.messages.clear();
    saveAsTheUserDoes(p, saveAll);
    QVERIFY2(p.block("probes").contains("      (" + cells.join(' ') + ")\n        );\n        fields (\n            U \n"),
             qPrintable(p.block("probes")));
    QVERIFY(!p.marked(21));
    const QString warning = "Point probe 1 (" + probe + ") lies inside the surface pier.stl, which snappyHexMesh cuts "
                            "out of the flume: OpenFOAM finds no cell there and writes no values for it.";
    saidAsTheSaveSays(p, saveAll, warned ? warning : QString(), QStringLiteral("lies inside"));
}

void tst_PreProcessSaving::placedOutsideANarrowerMeshWarns_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("cells"); // x y z of a point probe, X Y of a line
    QTest::addColumn<bool>("saveAll");
    QTest::addColumn<QString>("warning"); // empty: none
    const QString noCell = " outside the mesh of constant/polyMesh, which spans y 0 to 4 across: OpenFOAM finds no "
                           "cell there and writes no values for it.";
    QTest::newRow("point probe beyond the mesh, Save") << 21 << "5 7 1" << false << "Point probe 1 (y 7) lies" + noCell;
    QTest::newRow("point probe beyond the mesh, Save All") << 21 << "5 7 1" << true << "Point probe 1 (y 7) lies" + noCell;
    QTest::newRow("point probe in the mesh") << 21 << "5 3 1" << false << "";
    QTest::newRow("point probe on its side") << 21 << "5 4 1" << false << "";
    QTest::newRow("line beyond the mesh, Save") << 22 << "5 7" << false << "The line probe line1 (y 7) lies" + noCell;
    QTest::newRow("line beyond the mesh, Save All") << 22 << "5 7" << true << "The line probe line1 (y 7) lies" + noCell;
    QTest::newRow("line in the mesh") << 22 << "5 3" << false << "";
}

// extrudeMesh made the mesh 4 m across where the block mesh is 10: a probe
// or a line placed beyond it on the page finds no cell. Its Save writes it
// all the same and says so, as the extrusion's report names those outside.
void tst_PreProcessSaving::placedOutsideANarrowerMeshWarns()
{
    QFETCH(int, page);
    QFETCH(QString, cells);
    QFETCH(bool, saveAll);
    QFETCH(QString, warning);
    Pre p;
    QVERIFY(p.ready);
    QVERIFY(QDir().mkpath(p.f.path("constant/polyMesh")));
    QVERIFY(GoldenFile::write(p.f.path("constant/polyMesh/points"),
                              "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class vectorField;\n"
                              "    object points;\n}\n8\n(\n(0 0 0)\n(10 0 0)\n(10 4 0)\n(0 4 0)\n"
                              "(0 0 5)\n(10 0 5)\n(10 4 5)\n(0 4 5)\n)\n"));
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    const QStringList typed = cells.split(' ');
    for (int column = 0; column < typed.size(); ++column)
        QVERIFY(p.f.typeCell(0, column, typed.at(column)));
    QVERIFY(p.f.clickPageCheck(page == 21 ? "chkFieldsU" : "chkFieldsAlphaWater"));
    p.f.messages.clear();
    saveAsTheUserDoes(p, saveAll);
    QVERIFY(!p.marked(page));
    QVERIFY2(p.controlDict().contains(page == 21 ? "      (" + cells + ")\n" : "( 5 " + typed.at(1) + " 0 )"),
             qPrintable(p.controlDict()));
    saidAsTheSaveSays(p, saveAll, warning, QStringLiteral("outside the mesh"));
}

QTEST_MAIN(tst_PreProcessSaving)
#include "tst_PreProcessSaving.moc"
