// The refinement levels and the other snappyHexMeshDict pages of the Mesh
// panel as a user meets them: the level rows of an imported surface (whole
// numbers, a pair judged again when either changes, the surface not drawn
// again), box regions added, copied and removed, the castellated controls
// and the point snappyHexMesh meshes from; after each step the dictionary
// as written and the viewer's items.

#include "MeshGeometryPages.h"

#include <QLocale>
#include <QPointer>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>

using namespace MeshPageKit;
using namespace MeshGeometryPages;

class tst_MeshLevelsAndRegions : public QObject
{
    Q_OBJECT

private slots:
    void levelsAreWholeNumbers_data();
    void levelsAreWholeNumbers();
    void refusedLevelJudgedAgain_data();
    void refusedLevelJudgedAgain();
    void refusedCornerJudgedAgain_data();
    void refusedCornerJudgedAgain();
    void levelEditKeepsTheSurfaceDrawn();
    void regionsAddedCopiedAndRemoved();
    void removingOneRegionKeepsTheTenth();
    void castellatedControls_data();
    void castellatedControls();
    void locationFollowsTheDomain();
};

void tst_MeshLevelsAndRegions::levelsAreWholeNumbers_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed"); // "," stands for the desktop's decimal sign
    QTest::addColumn<QString>("written"); // the level line after Save; empty: refused, the file as it was
    const QStringList rows = {"reef.stl/Minimum level", "reef.stl/Maximum level", "Refinement1/levels Max"};
    const QStringList accepted = {"            level (2 3);\n", "            level (0 2);\n",
                                  "        levels ((0 2));\n"};
    // The desktop's decimal sign differs from the file's only in the "_de" run.
    const bool ownDecimal = QLocale().decimalPoint() != QLatin1Char('.');
    for (int k = 0; k < rows.size(); ++k) {
        const QString name = rows.at(k).section('/', -1);
        QTest::newRow(qPrintable(name + ", 1.5")) << rows.at(k) << "1.5" << QString();
        if (ownDecimal)
            QTest::newRow(qPrintable(name + ", 1,5 as the desktop writes decimals")) << rows.at(k) << "1,5" << QString();
        QTest::newRow(qPrintable(name + ", 2")) << rows.at(k) << "2" << accepted.at(k);
    }
}

// A refinement level is a count: a decimal, in the file's form or the
// user's, is refused as in every integer row, naming the row and the rule,
// and never reaches snappyHexMeshDict, which OpenFOAM would then refuse.
void tst_MeshLevelsAndRegions::levelsAreWholeNumbers()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    typed.replace(',', QLocale().decimalPoint());
    Pages p;
    QVERIFY(p.ready);
    const bool region = row.startsWith("Refinement");
    if (region) {
        QVERIFY(p.openRefinement());
        QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    } else {
        QVERIFY(p.openGeometry());
        QVERIFY(p.import(p.userStl("reef.stl", 1.0, 1.5)));
        QVERIFY(p.f.typeValue("reef.stl/Maximum level", "3"));
        p.mesh->saveRow();
    }
    const QString before = p.dict();
    QVERIFY(before.contains(region ? "        levels ((0 0));\n" : "            level (0 3);\n"));
    const QString kept = p.f.row(row)->text(DataTree.value);
    p.f.messages.clear();

    QVERIFY(p.f.typeValue(row, typed));
    p.mesh->saveRow();
    const QString name = row.section('/', -1);
    if (written.isEmpty()) {
        QCOMPARE(p.f.messages.texts().value(0),
                 "ERROR!! " + row.section('/', 0, 0) + " / " + name + ": The value must be a whole number.");
        QCOMPARE(rowLine(p.f, name), name + " |  | 1.5 (refused; kept " + kept + ") | red");
        QCOMPARE(p.dict(), before);
    } else {
        QCOMPARE(p.f.messages.texts(), QStringList());
        QString expected = before;
        expected.replace(region ? "        levels ((0 0));\n" : "            level (0 3);\n", written);
        QCOMPARE(p.dict(), expected);
    }
}

void tst_MeshLevelsAndRegions::refusedLevelJudgedAgain_data()
{
    QTest::addColumn<QStringList>("typed"); // "min 1" or "max 2", in order
    QTest::addColumn<QString>("level");     // the level line written by Save
    QTest::addColumn<QString>("minimumRow"); // the rows as the page dump shows them after
    QTest::addColumn<QString>("maximumRow");
    QTest::addColumn<QStringList>("boxes");
    const QString against = "ERROR!! reef.stl / %1: the minimum level (%2) must not exceed the maximum level (%3).";
    QTest::newRow("maximum raised to the refused minimum")
        << QStringList({"min 1", "max 1"}) << "(1 1)" << "Minimum level |  | 1 | green"
        << "Maximum level |  | 1 | green" << QStringList(against.arg("Minimum level", "1", "0"));
    QTest::newRow("maximum raised, still below the refused minimum")
        << QStringList({"min 3", "max 2"}) << "(0 2)" << "Minimum level |  | 3 (refused; kept 0) | red"
        << "Maximum level |  | 2 | green" << QStringList(against.arg("Minimum level", "3", "0"));
    QTest::newRow("minimum lowered under the refused maximum")
        << QStringList({"max 4", "min 4", "max 2", "min 1"}) << "(1 2)" << "Minimum level |  | 1 | green"
        << "Maximum level |  | 2 | green" << QStringList(against.arg("Maximum level", "4", "2"));
}

// A level refused against the other level is judged again when that one
// changes: accepted and written once the pair holds, else still refused,
// its rule citing the other level as it is now (with no second box).
void tst_MeshLevelsAndRegions::refusedLevelJudgedAgain()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, level);
    QFETCH(QString, minimumRow);
    QFETCH(QString, maximumRow);
    QFETCH(QStringList, boxes);
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(p.userStl("reef.stl", 1.0, 1.5)));
    const QString before = p.dict();
    for (const QString &edit : typed)
        QVERIFY(p.f.typeValue(p.level(0, edit.startsWith("min") ? 0 : 1), edit.section(' ', 1)));
    QCOMPARE(rowLine(p.f, "Minimum level"), minimumRow);
    QCOMPARE(rowLine(p.f, "Maximum level"), maximumRow);
    QCOMPARE(p.f.messages.texts(), boxes);
    if (minimumRow.contains("refused"))
        QCOMPARE(p.level(0, 0)->toolTip(DataTree.value),
                 "the minimum level (3) must not exceed the maximum level (2).");

    p.mesh->saveRow();
    QCOMPARE(p.dict(), QString(before).replace("level (0 0);", "level " + level + ";"));
}

void tst_MeshLevelsAndRegions::refusedCornerJudgedAgain_data()
{
    QTest::addColumn<QStringList>("typed"); // "min 8" or "max 9": the y corner rows, in order
    QTest::addColumn<QString>("corners");   // the box's lines written by Save
    QTest::addColumn<QString>("minimumRow"); // the rows as the page dump shows them after
    QTest::addColumn<QString>("maximumRow");
    QTest::addColumn<QString>("tip"); // the refused row's rule; empty when none is refused
    const QString below = "The value is out of range. (The value must be below max Y (%1))";
    const QString above = "The value is out of range. (The value must be above min Y (%1))";
    QTest::newRow("max raised above the refused min")
        << QStringList({"min 8", "max 9"}) << "min (2.5 8 1.25);\n        max (7.5 9 3.75);"
        << "min Y | m | 8 | green" << "max Y | m | 9 | green" << QString();
    QTest::newRow("max raised, still below the refused min")
        << QStringList({"min 8", "max 7.9"}) << "min (2.5 2.5 1.25);\n        max (7.5 7.9 3.75);"
        << "min Y | m | 8 (refused; kept 2.5) | red" << "max Y | m | 7.9 | green" << below.arg("7.9");
    QTest::newRow("min lowered under the refused max")
        << QStringList({"max 2", "min 1"}) << "min (2.5 1 1.25);\n        max (7.5 2 3.75);"
        << "min Y | m | 1 | green" << "max Y | m | 2 | green" << QString();
    QTest::newRow("min lowered, still above the refused max")
        << QStringList({"max 2", "min 2.2"}) << "min (2.5 2.2 1.25);\n        max (7.5 7.5 3.75);"
        << "min Y | m | 2.2 | green" << "max Y | m | 2 (refused; kept 7.5) | red" << above.arg("2.2");
}

// A box corner refused against the opposite corner is judged again when
// that one changes, as a surface's levels are: written once the box holds,
// else still refused, its rule citing the other corner as it is now.
void tst_MeshLevelsAndRegions::refusedCornerJudgedAgain()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, corners);
    QFETCH(QString, minimumRow);
    QFETCH(QString, maximumRow);
    QFETCH(QString, tip);
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openRefinement());
    QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    const QString before = p.dict();
    const QString added = "min (2.5 2.5 1.25);\n        max (7.5 7.5 3.75);";
    QVERIFY(before.contains(added));
    for (const QString &edit : typed) {
        const QString row = edit.startsWith("min") ? "Refinement1/levels Min/min Y" : "Refinement1/levels Max/max Y";
        QVERIFY(p.f.typeValue(row, edit.section(' ', 1)));
    }
    QCOMPARE(rowLine(p.f, "min Y"), minimumRow);
    QCOMPARE(rowLine(p.f, "max Y"), maximumRow);
    // One box, for the first refusal: the second judgement is quiet.
    QCOMPARE(p.f.messages.texts().size(), 1);
    const QString refused = minimumRow.contains("refused")   ? "Refinement1/levels Min/min Y"
                            : maximumRow.contains("refused") ? "Refinement1/levels Max/max Y"
                                                             : "";
    if (!refused.isEmpty())
        QCOMPARE(p.f.row(refused)->toolTip(DataTree.value), tip);

    p.mesh->saveRow();
    QCOMPARE(p.dict(), QString(before).replace(added, corners));
}

// A level changes nothing of the surface's shape: the surface drawn stays
// the same item, not prepared for the view again from its twin.
void tst_MeshLevelsAndRegions::levelEditKeepsTheSurfaceDrawn()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(p.userStl("reef.stl", 1.0, 1.5)));
    QPointer<QtDataVisualization::QCustom3DItem> drawn;
    for (QtDataVisualization::QCustom3DItem *item : p.f.viewer->graph()->customItems()) {
        if (item->objectName() == QLatin1String("STLItem_reef"))
            drawn = item;
    }
    QVERIFY(drawn);
    QVERIFY(p.f.typeValue(p.level(0, 1), "2"));
    QVERIFY(p.f.typeValue(p.level(0, 0), "1"));
    QVERIFY(drawn);
    QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("STLItem_reef\nlbl_STLItem_reef"));

    // A surface not in the view yet (removed from it here) is drawn by its first edit.
    p.f.viewer->deleteFileSTL("reef");
    QVERIFY(p.f.typeValue(p.level(0, 1), "3"));
    QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("STLItem_reef\nlbl_STLItem_reef"));
}

// Add, Add, values typed (a corner below 0 and a minimum above its maximum
// refused), Copy, Save, Remove: the copy is a region like any and saves.
void tst_MeshLevelsAndRegions::regionsAddedCopiedAndRemoved()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openRefinement());
    QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/regionsAdded.expected");
    QCOMPARE(viewerItems(p.f.viewer), QString());

    // A new box is the middle half of the block mesh (0..10, 0..10, 0..5), not a point at 0.
    QCOMPARE(rowLine(p.f, "min X"), QStringLiteral("min X | m | 2.5 | -"));
    QCOMPARE(rowLine(p.f, "max Z"), QStringLiteral("max Z | m | 3.75 | -"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max", "2"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max X", "8.2"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max Y", "6"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max Z", "3.5"));
    QVERIFY(p.f.typeValue("Refinement1/levels Min/min X", "-1"));
    QVERIFY(p.f.typeValue("Refinement1/levels Min/min Y", "7"));
    QVERIFY(p.f.typeValue("Refinement1/levels Min/min Z", "0.25"));
    QCOMPARE(p.f.messages.texts(),
             QStringList({"ERROR!! Refinement1 / levels Min / min X: The value is out of range. (The value must be > 0)",
                          "ERROR!! Refinement1 / levels Min / min Y: The value is out of range. (The value must be below max Y (6))"}));
    QCOMPARE(rowLine(p.f, "min X"), QStringLiteral("min X | m | -1 (refused; kept 2.5) | red"));
    QCOMPARE(rowLine(p.f, "min Y"), QStringLiteral("min Y | m | 7 (refused; kept 2.5) | red"));
    QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("MeshRefimentItem_Refinement1\nlbl_MeshRefimentItem_Refinement1"));
    QVERIFY(p.marked(p.f.ui->btnRefinement));

    QVERIFY(clickRow(p.f, "Refinement1"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Copy Row")));
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "refinementPage/copied.expected");
    p.mesh->saveRow();
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/regionsCopied.expected");
    // The refused corners were not written: the page stays unsaved and says so.
    const QString notWritten = QStringLiteral(
        "Modified: ~/system/snappyHexMeshDict\n"
        "Not written: Refinement1 / levels Min / min X = -1 (The value is out of range. (The value must be > 0))\n"
        "Not written: Refinement1 / levels Min / min Y = 7 (The value is out of range. (The value must be below max Y (6)))");
    QCOMPARE(p.f.ui->txtBrowserLog->toPlainText().trimmed().right(notWritten.size()), notWritten);
    QCOMPARE(p.f.messages.texts().size(), 3);
    QVERIFY(p.marked(p.f.ui->btnRefinement));

    QVERIFY(clickRow(p.f, "Refinement1/levels Max/max Y"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/regionsRemoved.expected");
    QCOMPARE(viewerItems(p.f.viewer), QString());
    QVERIFY(p.f.typeValue("CopyOfRefinement1/levels Max/max X", "9"));
    QCOMPARE(viewerItems(p.f.viewer),
             QStringLiteral("MeshRefimentItem_CopyOfRefinement1\nlbl_MeshRefimentItem_CopyOfRefinement1"));

    // The page opened again shows what the dictionary holds.
    QVERIFY(p.openRefinement());
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 2);
    QCOMPARE(p.f.pageTree()->topLevelItem(1)->text(0), QStringLiteral("CopyOfRefinement1"));
    QCOMPARE(p.f.messages.texts().size(), 3);
}

// Exact names in the viewer: Refinement1 goes, Refinement10 and its one label stay.
void tst_MeshLevelsAndRegions::removingOneRegionKeepsTheTenth()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openRefinement());
    for (int k = 0; k < 10; ++k)
        QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max X", "1"));
    QVERIFY(p.f.typeValue("Refinement10/levels Max/max X", "2"));
    QVERIFY(p.f.typeValue("Refinement10/levels Max/max Z", "3"));
    QVERIFY(clickRow(p.f, "Refinement1"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    QCOMPARE(viewerItems(p.f.viewer),
             QStringLiteral("MeshRefimentItem_Refinement10\nlbl_MeshRefimentItem_Refinement10"));
    QCOMPARE(p.f.pageTree()->topLevelItem(0)->text(0), QStringLiteral("Refinement2"));
    QVERIFY(!p.f.project->snappyHexMeshDict->get_RefinemenRegions("Refinement10").geometry.name.isEmpty());
    QVERIFY(p.f.project->snappyHexMeshDict->get_RefinemenRegions("Refinement1").geometry.name.isEmpty());
}

void tst_MeshLevelsAndRegions::castellatedControls_data()
{
    saveOrSaveAllRows();
}

// Counts typed (a negative one refused), the point in the mesh moved, the
// zone-faces switch clicked; Save and Save All write the same dictionary.
void tst_MeshLevelsAndRegions::castellatedControls()
{
    QFETCH(bool, saveAll);
    Pages p;
    QVERIFY(p.ready);
    p.f.showPage(p.mesh->createForm_CastellatedMeshControls());
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "castellatedPage/new.expected");
    // Its file is missing, but a page looked at is no edit.
    QVERIFY(!p.marked(p.f.ui->btnCastellatedMeshControls));
    // Saved once, so that the edits below must reach an existing file.
    p.mesh->saveRow();
    QVERIFY(!p.marked(p.f.ui->btnCastellatedMeshControls));
    const QString defaults = p.dict();
    p.f.showPage(p.mesh->createForm_CastellatedMeshControls());

    QVERIFY(p.f.typeValue("maxLocalCells", "200000"));
    QVERIFY(p.f.typeValue("nCellsBetweenLevels", "-1"));
    QVERIFY(p.f.typeValue("locationInMesh/X", "0.13"));
    QVERIFY(p.f.typeValue("locationInMesh/Z", "0.5"));
    QVERIFY(p.f.clickCheck("allowFreeStandingZoneFaces"));
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "castellatedPage/edited.expected");
    QCOMPARE(p.f.messages.texts(),
             QStringList("ERROR!! nCellsBetweenLevels: The value is out of range. (The value must be > -1)"));
    QVERIFY(p.marked(p.f.ui->btnCastellatedMeshControls));
    QVERIFY(!p.f.project->snappyHexMeshDict->CastellatedMeshControls().allowFreeStandingZoneFaces);

    QCOMPARE(p.dict(), defaults);
    if (saveAll) {
        p.f.leavePage();
        QCOMPARE(p.mesh->saveMarkedPages(), "Modified: " + p.f.path("system/snappyHexMeshDict") + "\n");
        QVERIFY(p.f.ui->widgetInputData->isVisible());
    } else {
        p.mesh->saveRow();
    }
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/castellated.expected");
    // On the page, the refused row stays unsaved and its Save says so in a
    // box; a page left took its refused text with it.
    QCOMPARE(p.marked(p.f.ui->btnCastellatedMeshControls), !saveAll);
    QCOMPARE(p.f.messages.texts().size(), saveAll ? 1 : 2);
}

// The point snappyHexMesh meshes from follows the box: it leaves a domain
// that no longer holds it, and a surface imported over it, each time with a
// log line; the page refuses to save a point outside the domain.
void tst_MeshLevelsAndRegions::locationFollowsTheDomain()
{
    Pages p;
    QVERIFY(p.ready);
    // 20 x 0.5 x 1 m in 40 x 2 x 4 cells: the point moves near the inlet, 0.3
    // into its cells. No snappyHexMeshDict yet: it takes the point when written.
    p.f.showPage(p.mesh->createForm_BlockMesh(p.f.viewer));
    for (const auto &value : QList<QPair<QString, QString>>{{"Xmax", "20"}, {"Ymax", "0.5"}, {"Zmax", "1"},
                                                            {"Nx", "40"}, {"Ny", "2"}, {"Nz", "4"}})
        QVERIFY(p.f.typeValue("Mesh main/" + value.first, value.second));
    p.mesh->saveRow();
    QCOMPARE(p.lastLog(), QStringLiteral("locationInMesh moved from (1.3 5.1 2.3) to (2.15 0.325 0.575): it lay "
                                         "outside the domain (0 0 0) to (20 0.5 1)."));
    QVERIFY(!QFileInfo::exists(p.f.path("system/snappyHexMeshDict")));

    // A surface over the point: the import writes the file, the point moves
    // out of the surface's box into it.
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(p.userStl("pier.stl", 0, 5))); // y 0.2..0.8, z 0.1..0.6
    QCOMPARE(p.f.ui->txtBrowserLog->toPlainText().trimmed().section('\n', -2),
             QStringLiteral("locationInMesh moved from (2.15 0.325 0.575) to (2.15 0.075 0.575): it lay inside the box "
                            "of the surface pier.stl.\nModified: ~/system/snappyHexMeshDict"));
    QVERIFY(p.dict().contains("    locationInMesh (2.15 0.075 0.575);\n"));
    QCOMPARE(p.f.messages.texts(), QStringList());

    // Typed outside the domain: accepted as a number, refused by Save, which
    // writes nothing and keeps the mark.
    p.f.showPage(p.mesh->createForm_CastellatedMeshControls());
    QCOMPARE(rowLine(p.f, "X"), QStringLiteral("X | m | 2.15 | -"));
    const QString before = p.dict();
    QVERIFY(p.f.typeValue("locationInMesh/X", "30"));
    QVERIFY(p.marked(p.f.ui->btnCastellatedMeshControls));
    p.mesh->saveRow();
    const QString refused = "The file has not been saved. " + p.f.path("system/snappyHexMeshDict")
                            + ": locationInMesh (30 0.075 0.575) lies outside the domain (0 0 0) to (20 0.5 1), "
                              "where snappyHexMesh finds no mesh to start from";
    QCOMPARE(p.f.messages.texts(), QStringList("ERROR!! " + refused));
    QCOMPARE(p.dict(), before);
    QVERIFY(p.marked(p.f.ui->btnCastellatedMeshControls));

    // Back inside, it saves.
    QVERIFY(p.f.typeValue("locationInMesh/X", "19.9"));
    p.mesh->saveRow();
    QVERIFY(!p.marked(p.f.ui->btnCastellatedMeshControls));
    QVERIFY(p.dict().contains("    locationInMesh (19.9 0.075 0.575);\n"));
}

QTEST_MAIN(tst_MeshLevelsAndRegions)
#include "tst_MeshLevelsAndRegions.moc"
