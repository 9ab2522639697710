// snappyHexMeshDict: the default text and the texts after page operations
// byte for byte against golden files, the loaders' status rules and edge
// cases, and the page checks and saves with the boxes they show.

#include "BoxStl.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "SnappyKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace SnappyKit;

namespace {

// Golden texts for this dictionary sit in their own subfolder of the test data directory.
const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/snappyHexMeshDict/");

// The FoamFile block put in front of hand-written bodies; loadStatus shows that a body without it
// fails with -1.
const QString header = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                      "    class       dictionary;\n    object      snappyHexMeshDict;\n}\n");

// A hand-written dictionary with one surface, two boxes and every control
// block; rows of the load table change it with replacements.
const QString handWritten = QStringLiteral(R"(castellatedMesh true;
snap            false;
addLayers       true;
geometry
{
    hull.stl
    {
        type triSurfaceMesh;
        name hull;
    }
    Box1
    {
        type searchableBox;
        min (1 2 3);
        max (4 5 6);
    }
    Box2
    {
        type searchableBox;
        min (0 0 0);
        max (1 1 1);
    }
}
castellatedMeshControls
{
    maxLocalCells 1000;
    maxGlobalCells 2000;
    minRefinementCells 1;
    nCellsBetweenLevels 2;
    features
    (
    );
    refinementSurfaces
    {
        hull
        {
            level (1 2);
        }
    }
    resolveFeatureAngle 40;
    refinementRegions
    {
      Box1
      {
        mode inside;
        levels ((1e+15 2));
      }
      Box2
      {
        mode outside;
        levels (0 3);
      }
    }
    locationInMesh (0.5 0.25 0.75);
    allowFreeStandingZoneFaces false;
}
snapControls
{
    nSmoothPatch 1;
    tolerance 2;
    nSolveIter 3;
    nRelaxIter 4;
    nFeatureSnapIter 6;
}
addLayersControls
{
    relativeSizes false;
    layers
    {
        hull
        {
            nSurfaceLayers 3;
        }
    }
    expansionRatio 1.5;
    finalLayerThickness 0.4;
    minThickness 0.01;
    nGrow 1;
    featureAngle 60;
    nRelaxIter 7;
    nSmoothSurfaceNormals 2;
    nSmoothNormals 4;
    nSmoothThickness 11;
    maxFaceThicknessRatio 0.6;
    maxThicknessToMedialRatio 0.4;
    minMedianAxisAngle 80;
    nBufferCellsNoExtrude 1;
    nLayerIter 40;
    nRelaxedIter 10;
}
meshQualityControls
{
    maxNonOrtho 65;
    maxBoundarySkewness 21;
    maxInternalSkewness 5;
    maxConcave 81;
    minVol 1e-12;
    minTetQuality 1e-09;
    minArea -2;
    minTwist 0.06;
    minDeterminant 0.002;
    minFaceWeight 0.06;
    minVolRatio 0.02;
    minTriangleTwist -2;
    nSmoothScale 5;
    errorReduction 0.8;
    relaxed
    {
        maxNonOrtho 75;
    }
}
debug 1;
mergeTolerance 1e-05;
)");

// Recorded message texts carry this prefix, so expected texts are built through this helper.
QString error(const QString &text)
{
    return QStringLiteral("ERROR!! ") + text;
}

// Dictionary files of a case live in its system/ folder.
QString caseFile(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(QStringLiteral("system/") + name);
}

// Makes system/ first so a dictionary can be written into a fresh temporary folder.
bool writeDict(const QString &folder, const QString &body)
{
    QDir(folder).mkpath(QStringLiteral("system"));
    // The return value is that of the write, so QVERIFY catches a file that could not be written.
    return GoldenFile::write(caseFile(folder, QStringLiteral("snappyHexMeshDict")), body);
}

// Returns constant/triSurface and creates it, because imports read surfaces from there and tests
// write STL files into it.
QString surfaces(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("constant/triSurface"));
    QDir().mkpath(path);
    return path;
}

bool writeStl(const QString &folder, const QString &name)
{
    // Every STL in these tests is the same box. Its import gives 12 triangles, as
    // surfaceIntoANewFileThenABox checks.
    return GoldenFile::write(QDir(surfaces(folder)).filePath(name), boxStl(1, 1, 1, 2, 2, 2));
}

QString dictText(const FileSnappyHexMeshDict &dict)
{
    return GoldenFile::read(dict.path());
}

/// The lists the object holds, one line per item.
QString dump(const FileSnappyHexMeshDict &dict)
{
    // Produces one line for each surface, each refinement region and each layer entry, then one
    // line of castellated numbers and location, so a single comparison covers the object's lists.
    QStringList out;
    // Six significant digits print values such as 0.25, -5 and 1e+15 the same way in expected and
    // actual text.
    const auto n = [](double value) { return QString::number(value, 'g', 6); };
    for (const Geometry &g : dict.LstGeometry())
        out << QStringLiteral("surface %1 %2 level %3 %4").arg(g.name, g.type, n(g.v[0]), n(g.v[3]));
    // Regions print in the order the object holds them, which the copy, delete and name tests
    // depend on.
    for (const RefinemenRegions &r : dict.CastellatedMeshControls().refinementRegions) {
        const Geometry &g = r.geometry;
        // An empty mode prints as "-". This marks a region whose refinementRegions entry was not
        // read, as distinct from mode "inside".
        out << QStringLiteral("region %1 mode %2 levels %3 %4 box %5 %6 %7 %8 %9 %10")
                   .arg(g.name, r.mode.isEmpty() ? QStringLiteral("-") : r.mode, n(r.levelsDistance),
                        n(r.levelsLevel), n(g.v[0]), n(g.v[1]), n(g.v[2]), n(g.v[3]), n(g.v[4]))
                   .arg(n(g.v[5]));
    }
    // A surface without a layers entry adds no line here. This is how dumps with and without
    // "layers hull 1" differ.
    for (const Layers &l : dict.LstLayers())
        out << QStringLiteral("layers %1 %2").arg(l.name).arg(l.nSurfaceLayers);
    const CastellatedControls c = dict.CastellatedMeshControls();
    // The six integers and the switch print in the order maxLocalCells, maxGlobalCells,
    // minRefinementCells, nCellsBetweenLevels, resolveFeatureAngle, allowFreeStandingZoneFaces.
    // The castellated test rows rely on this order.
    out << QStringLiteral("castellated %1 %2 %3 %4 %5 %6 location %7 %8 %9")
               .arg(c.maxLocalCells)
               .arg(c.maxGlobalCells)
               .arg(c.minRefinementCells)
               .arg(c.nCellsBetweenLevels)
               .arg(c.resolveFeatureAngle)
               .arg(c.allowFreeStandingZoneFaces)
               .arg(n(c.locationInMeshX), n(c.locationInMeshY), n(c.locationInMeshZ));
    return out.join(QLatin1Char('\n'));
}

/// The lines of the text the object would write that name one of \a keys.
QString linesOf(const FileSnappyHexMeshDict &dict, const QStringList &keys)
{
    // Reads the text createString_FileDefault would write, not the file, so it shows the values as
    // the object stored them.
    QStringList found;
    for (const QString &line : dict.createString_FileDefault().split(QLatin1Char('\n'))) {
        // The first word of the trimmed line is its key. A key appearing in two blocks yields two
        // entries, as in "maxNonOrtho 0;|maxNonOrtho 75;".
        const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (keys.contains(first))
            found << line.trimmed();
    }
    // Lines stay in text order, joined by "|".
    return found.join(QLatin1Char('|'));
}

} // namespace

// Each slot builds its own case folder, so no file or message carries over between tests.
class TestFileSnappyHexMeshDict : public QObject
{
    Q_OBJECT

private slots:
    void defaultText();
    // The dictionary text and object after operations made as the pages make them.
    void surfaceIntoANewFileThenABox();
    void surfaceAndBoxIntoAnExistingFile();
    void boxesCopiedAndDeleted();
    void oneOfTwoSurfacesDeleted();
    void surfaceAndBoxPagesSaved();

    void loadStatus_data();
    void loadStatus();
    void loadEdgeCases_data();
    void loadEdgeCases();
    void loadedValuesReachTheText();
    void surfaceFiles_data();
    void surfaceFiles();

    void castellatedChecks_data();
    void castellatedChecks();
    void castellatedSaveChangesOnlyEditedLines();
    void castellatedSaveWithoutFileWritesEdits();
    void movedLocationWritesItsLineAlone();

    void crossRowBounds_data();
    void crossRowBounds();
    void sectionNotFoundBoxes();
    void refusedStlNames_data();
    void refusedStlNames();
    void regionNamesStayUnique();
    void copyIsStoredAndEditable();
    void copyWithoutCurrentRow();
    void levelsEditRewritesWholeValue();
    void deleteActsOnItsOwnList();
};

// A new project's first save writes exactly the default text and reads it back.
void TestFileSnappyHexMeshDict::defaultText()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("system"));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.path(), caseFile(dir.path(), QStringLiteral("snappyHexMeshDict")));
    // No file yet, so the save below takes the path that writes the whole default text.
    QVERIFY(!QFile::exists(dict.path()));
    CastellatedPageKit page(dict);
    // With no file, save_CastellatedMC writes the complete default dictionary.
    QCOMPARE(dict.save_CastellatedMC(&page.tree), 0);
    COMPARE_GOLDEN_FILE(dictText(dict), goldenDir + QStringLiteral("default.golden"));

    FileSnappyHexMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // A second object loading that file must produce the same text and the same lists, which shows
    // the default text reads back without loss.
    QCOMPARE(reread.createString_FileDefault(), dict.createString_FileDefault());
    QCOMPARE(dump(reread), dump(dict));
}

namespace {

/// A case folder with system/ and two surfaces, hull.stl and my.reef.stl,
/// and the dictionary object of that case.
struct OperationsCase {
    // Removed together with the dictionary object when the case goes out of scope.
    QTemporaryDir dir;
    MessageRecorder messages;
    // Held by pointer so it can be made in the constructor body after the folders and surfaces
    // exist.
    std::unique_ptr<FileSnappyHexMeshDict> dict;
    // Tests check it with QVERIFY, because the constructor itself cannot fail a test.
    bool ready = false;
    OperationsCase()
    {
        // The && chain stops at the first failure and leaves ready false.
        ready = QDir(dir.path()).mkpath(QStringLiteral("system")) && writeStl(dir.path(), QStringLiteral("hull.stl"))
                && writeStl(dir.path(), QStringLiteral("my.reef.stl"));
        // Only the object is made here; no dictionary file is written.
        dict = std::make_unique<FileSnappyHexMeshDict>(dir.path());
    }
    /// Imports \a name as Add Row does; its write's status in \a status.
    Geometry import(const QString &name, int &status)
    {
        // Passes the triSurface folder as the place the surface file is read from; the write's
        // status comes back through the pointer.
        return dict->new_Geometry_Import(name, surfaces(dir.path()), &status);
    }
};

} // namespace

// The first import writes the whole default text, which already holds the surface.
void TestFileSnappyHexMeshDict::surfaceIntoANewFileThenABox()
{
    OperationsCase c;
    QVERIFY(c.ready);
    // Starts at -1 so a call that never sets the status cannot pass as 0.
    int status = -1;
    const Geometry surface = c.import(QStringLiteral("hull.stl"), status);
    QCOMPARE(status, 0);
    // The import also loads the surface's triangles into its model.
    QVERIFY(surface.model.isInitialized());
    QCOMPARE(surface.model.GetNTriangles(), 12);
    // Importing leaves a hull.obj next to the STL.
    QVERIFY(QFile::exists(QDir(surfaces(c.dir.path())).filePath(QStringLiteral("hull.obj"))));
    // With no regions yet, the name asked for with 1 is Refinement1.
    QCOMPARE(c.dict->new_MeshRefiment(1, &status).geometry.name, QStringLiteral("Refinement1"));
    QCOMPARE(status, 0);

    // No message box was shown on either operation.
    QCOMPARE(c.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(dictText(*c.dict), goldenDir + "surface_box_new.golden");
    // "layers hull 1" shows the import created a layer entry of one layer. The castellated line
    // holds the defaults.
    QCOMPARE(dump(*c.dict), QStringLiteral("surface hull.stl triSurfaceMesh level 0 0\n"
                                          "region Refinement1 mode - levels 0 0 box 0 0 0 0 0 0\n"
                                          "layers hull 1\n"
                                          "castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3"));
}

// Entries go before each list's closing line, each followed by an empty line.
void TestFileSnappyHexMeshDict::surfaceAndBoxIntoAnExistingFile()
{
    OperationsCase c;
    QVERIFY(c.ready);
    // Saving first gives the imports an existing file, so the entries are inserted into its lists.
    QCOMPARE(c.dict->save(), 0);
    int status = -1;
    c.import(QStringLiteral("hull.stl"), status);
    QCOMPARE(status, 0);
    // Asking with 3 still gives Refinement1, the first name not in use.
    QCOMPARE(c.dict->new_MeshRefiment(3, &status).geometry.name, QStringLiteral("Refinement1"));
    QCOMPARE(status, 0);

    QCOMPARE(c.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(dictText(*c.dict), goldenDir + "surface_box_inserted.golden");
    // Unlike the new-file case, this dump has no layers line.
    QCOMPARE(dump(*c.dict), QStringLiteral("surface hull.stl triSurfaceMesh level 0 0\n"
                                          "region Refinement1 mode - levels 0 0 box 0 0 0 0 0 0\n"
                                          "castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3"));
}

void TestFileSnappyHexMeshDict::boxesCopiedAndDeleted()
{
    OperationsCase c;
    QVERIFY(c.ready);
    FileSnappyHexMeshDict &dict = *c.dict;
    QCOMPARE(dict.save(), 0);
    RefinementPageKit page(dict);
    int status = -1;
    // Adds Refinement1 and Refinement2, each returned region becoming a page row.
    page.addRow(dict.new_MeshRefiment(1, &status));
    QCOMPARE(status, 0);
    page.addRow(dict.new_MeshRefiment(2, &status));
    QCOMPARE(status, 0);
    // Row 0, Refinement1, gets the box corners and the levels 1 and 2, which the copy below
    // carries over.
    QVERIFY(!page.setBox(dict, 0, {0.5, 0.5, 0.5, 1, 1, 1}, 1, 2));
    // The current item is a grandchild under row 0's Max branch. The copy below still takes row
    // 0's whole region, as the dump shows.
    page.tree.setCurrentItem(page.row(0, RefinementPageKit::Max, 1));
    // Named CopyOfRefinement1, with the edited box and levels.
    page.addRow(dict.copy_MeshRefiment(&page.tree, &status));
    QCOMPARE(status, 0);
    // delete_MeshRefiment acts on the selected row. The page row is then deleted here, so the page
    // and the object keep matching.
    page.select(0);
    QCOMPARE(dict.delete_MeshRefiment(&page.tree), 0);
    delete page.row(0);
    // The page proposes its row count plus one, a name still in use.
    QCOMPARE(dict.new_MeshRefiment(page.tree.topLevelItemCount() + 1, &status).geometry.name,
             QStringLiteral("Refinement1"));
    QCOMPARE(status, 0);

    QCOMPARE(c.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(dictText(dict), goldenDir + "boxes_copied_deleted.golden");
    // The new Refinement1 is appended after the copy, because added regions go to the end of the
    // list.
    QCOMPARE(dump(dict), QStringLiteral("region Refinement2 mode - levels 0 0 box 0 0 0 0 0 0\n"
                                       "region CopyOfRefinement1 mode - levels 1 2 box 0.5 0.5 0.5 1 1 1\n"
                                       "region Refinement1 mode - levels 0 0 box 0 0 0 0 0 0\n"
                                       "castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3"));
}

void TestFileSnappyHexMeshDict::oneOfTwoSurfacesDeleted()
{
    OperationsCase c;
    QVERIFY(c.ready);
    FileSnappyHexMeshDict &dict = *c.dict;
    // Saving first means the deletion below removes entries from an existing file.
    QCOMPARE(dict.save(), 0);
    GeometryPageKit page(dict);
    int status = -1;
    // Both surfaces get page rows, hull.stl at row 0 and my.reef.stl at row 1.
    page.addRow(c.import(QStringLiteral("hull.stl"), status));
    QCOMPARE(status, 0);
    page.addRow(c.import(QStringLiteral("my.reef.stl"), status));
    QCOMPARE(status, 0);
    // Deleting row 0 removes hull.stl, including its layer entry; my.reef.stl, whose name has a
    // dot inside it, stays.
    page.select(0);
    QCOMPARE(dict.delete_Geometry(&page.tree), 0);

    QCOMPARE(c.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(dictText(dict), goldenDir + "surface_deleted.golden");
    // No layers line remains, since only hull's import in this case carried one into the object.
    QCOMPARE(dump(dict), QStringLiteral("surface my.reef.stl triSurfaceMesh level 0 0\n"
                                       "castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3"));
}

void TestFileSnappyHexMeshDict::surfaceAndBoxPagesSaved()
{
    OperationsCase c;
    QVERIFY(c.ready);
    FileSnappyHexMeshDict &dict = *c.dict;
    int status = -1;
    // No save beforehand: the import writes the whole default text.
    c.import(QStringLiteral("hull.stl"), status);
    QCOMPARE(status, 0);
    dict.new_MeshRefiment(1, &status);
    QCOMPARE(status, 0);
    GeometryPageKit surfacesPage(dict);
    // The maximum level (child 1) is raised to 3 before the minimum (child 0) goes to 1. In the
    // other order, min 1 would exceed max 0 and the level rule would refuse it.
    QVERIFY(!surfacesPage.edit(dict, 0, 1, QStringLiteral("3")));
    QVERIFY(!surfacesPage.edit(dict, 0, 0, QStringLiteral("1")));
    // Writes the edited surface levels into the file the import made.
    QCOMPARE(dict.save_Geometry(&surfacesPage.tree), 0);
    RefinementPageKit boxes(dict);
    // Region row 0 gets its box and levels 0 and 2 before the region page is saved.
    QVERIFY(!boxes.setBox(dict, 0, {0.25, 0.5, 0.75, 1, 2, 3}, 0, 2));
    QCOMPARE(dict.save_MeshRefiment(&boxes.tree), 0);

    QCOMPARE(c.messages.texts(), QStringList());
    COMPARE_GOLDEN_FILE(dictText(dict), goldenDir + "pages_saved.golden");
    QCOMPARE(dump(dict), QStringLiteral("surface hull.stl triSurfaceMesh level 1 3\n"
                                       "region Refinement1 mode - levels 0 2 box 0.25 0.5 0.75 1 2 3\n"
                                       "layers hull 1\n"
                                       "castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3"));
}

void TestFileSnappyHexMeshDict::loadStatus_data()
{
    // A null text writes no file, while an empty text writes a zero-byte one.
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    const QString geometry = QStringLiteral("geometry\n{\n}\n");
    const QString castellated = QStringLiteral("castellatedMeshControls\n{\n    maxLocalCells 10;\n}\n");
    // A missing file gives 1, as in the extrude dictionary.
    QTest::newRow("missing file") << QString() << 1;
    QTest::newRow("empty file") << QStringLiteral("") << -1;
    // handWritten alone lacks the FoamFile block and fails with -1 despite its complete content.
    QTest::newRow("no FoamFile line") << QString(handWritten) << -1;
    QTest::newRow("hand-written") << QString(header + handWritten) << 0;
    // Status 0 needs at least geometry or castellatedMeshControls; a header with only "snap"
    // fails.
    QTest::newRow("neither geometry nor castellated controls") << QString(header + "snap true;\n") << -1;
    // An empty geometry block is enough for 0.
    QTest::newRow("geometry only") << QString(header + geometry) << 0;
    // Castellated controls without "features" do not count by themselves.
    QTest::newRow("castellated controls without features") << QString(header + castellated) << -1;
    // The same controls load with 0 once a geometry block is present.
    QTest::newRow("castellated controls without features, with geometry")
        << QString(header + geometry + castellated) << 0;
    // "features" alone still fails with -1 without one of the further blocks.
    QTest::newRow("features but none of the five blocks")
        << QString(header + "castellatedMeshControls\n{\n    features\n    (\n    );\n}\n") << -1;
    // meshQualityControls is one of those blocks, so with it the load succeeds.
    QTest::newRow("features and only meshQualityControls")
        << QString(header + "castellatedMeshControls\n{\n    features\n    (\n    );\n}\n"
                            "meshQualityControls\n{\n    maxNonOrtho 60;\n}\n")
        << 0;
}

void TestFileSnappyHexMeshDict::loadStatus()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QTemporaryDir dir;
    // Skipped on the "missing file" row.
    if (!text.isNull())
        QVERIFY(writeDict(dir.path(), text));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), status);
}

void TestFileSnappyHexMeshDict::loadEdgeCases_data()
{
    // Even positions hold the text to find and odd positions its replacement, applied in order.
    QTest::addColumn<QStringList>("replacements"); // pairs: text, replacement
    QTest::addColumn<QString>("expected");
    // The castellated line expected whenever the castellated controls are read as written.
    const QString castellated = QStringLiteral("castellated 1000 2000 1 2 40 0 location 0.5 0.25 0.75");
    // Surface levels 1 2 come from refinementSurfaces. Box1's double-bracket levels ((1e+15 2))
    // read as 1e+15 2, and Box2's single-bracket (0 3) as 0 3.
    QTest::newRow("as written")
        << QStringList()
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n" + castellated);
    // Surfaces come from "refinementSurfaces", not from "geometry".
    QTest::newRow("surface only in geometry")
        << QStringList{"        hull\n        {\n            level (1 2);\n        }\n", ""}
        << QString("region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n" + castellated);
    // hull.old in refinementSurfaces maps to the file hull.old.stl: ".stl" is appended to the
    // whole name, not put after its first dot.
    QTest::newRow("surface file name with two dots")
        << QStringList{"        hull\n        {\n            level", "        hull.old\n        {\n            level"}
        << QString("surface hull.old.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n" + castellated);
    // Box1's refinement entry is renamed Ghost. Box1 keeps its box but reads mode "-" and levels 0
    // 0, while Ghost, having no box in geometry, gets no region.
    QTest::newRow("region entry without a box in geometry is skipped")
        << QStringList{"      Box1\n      {\n        mode", "      Ghost\n      {\n        mode"}
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode - levels 0 0 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n" + castellated);
    // "my hull { ... }" is the key "my" to OpenFOAM, whose value runs on: no layer block.
    QTest::newRow("a layer name with a blank is no layer, surface level line missing")
        << QStringList{"        hull\n        {\n            nSurfaceLayers", "        my hull\n        {\n            nSurfaceLayers",
                       "            level (1 2);\n", ""}
        << QString("region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n" + castellated);
    // Removing hull's layer entry leaves the layers list empty, so no layers line remains.
    QTest::newRow("empty layers list")
        << QStringList{"        hull\n        {\n            nSurfaceLayers 3;\n        }\n", ""}
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n" + castellated);
    // Without "features" the castellated numbers are read, the location and lists are not.
    QTest::newRow("castellated controls without features")
        << QStringList{"    features\n    (\n    );\n", ""}
        << QString("region Box1 mode - levels 0 0 box 1 2 3 4 5 6\n"
                   "region Box2 mode - levels 0 0 box 0 0 0 1 1 1\n"
                   "castellated 1000 2000 1 2 40 0 location 1.3 5.1 2.3");
    // A two-number location is not taken, so the value set at construction, 1.3 5.1 2.3, remains.
    QTest::newRow("location with two numbers is left as it was")
        << QStringList{"locationInMesh (0.5 0.25 0.75);", "locationInMesh (0.5 0.25);"}
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n"
                   "castellated 1000 2000 1 2 40 0 location 1.3 5.1 2.3");
    // "on" reads as 1 for allowFreeStandingZoneFaces, and the removed maxGlobalCells reads 0.
    QTest::newRow("switch on reads true, missing number reads 0")
        << QStringList{"allowFreeStandingZoneFaces false;", "allowFreeStandingZoneFaces on;",
                       "    maxGlobalCells 2000;\n", ""}
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n"
                   "castellated 1000 0 1 2 40 1 location 0.5 0.25 0.75");
    // Without its max line, Box1 keeps min (1 2 3) and its max reads as 0 0 0.
    QTest::newRow("box without its max line")
        << QStringList{"        max (4 5 6);\n", ""}
        << QString("surface hull.stl triSurfaceMesh level 1 2\n"
                   "region Box1 mode inside levels 1e+15 2 box 1 2 3 0 0 0\n"
                   "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                   "layers hull 3\n" + castellated);
}

void TestFileSnappyHexMeshDict::loadEdgeCases()
{
    QFETCH(QStringList, replacements);
    QFETCH(QString, expected);
    QString body = handWritten;
    // k + 1 < size keeps the loop to whole pairs.
    for (int k = 0; k + 1 < replacements.size(); k += 2) {
        // Each search text must occur in the body, so a change to handWritten that breaks a row
        // fails here instead of testing the unchanged dictionary.
        QVERIFY2(body.contains(replacements.at(k)), qPrintable(replacements.at(k)));
        body.replace(replacements.at(k), replacements.at(k + 1));
    }
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + body));
    FileSnappyHexMeshDict dict(dir.path());
    // Every row still loads with status 0; only the object's contents differ.
    QCOMPARE(dict.load(), 0);
    QCOMPARE(dump(dict), expected);
}

void TestFileSnappyHexMeshDict::surfaceFiles_data()
{
    // The hull entry of geometry is replaced by this text before loading.
    QTest::addColumn<QString>("from");     // the hull entry of "geometry" becomes this
    QTest::addColumn<QString>("name");     // the surface asked for
    QTest::addColumn<QString>("expected"); // the file it is read from
    const QString hull = QStringLiteral("    hull.stl\n    {\n        type triSurfaceMesh;\n        name hull;\n    }\n");
    QTest::newRow("named") << hull << "hull" << "hull.stl";
    // Without a "name" line the surface is found by its file's stem, "hull" from hull.stl.
    QTest::newRow("by its file's stem") << "    hull.stl\n    {\n        type triSurfaceMesh;\n    }\n"
                                        << "hull" << "hull.stl";
    // closedTriSurfaceMesh entries and OBJ files count as surfaces too.
    QTest::newRow("closed OBJ surface") << "    hull.obj\n    {\n        type closedTriSurfaceMesh;\n"
                                           "        name hull;\n    }\n"
                                        << "hull" << "hull.obj";
    // The name line wins over the file name: "hull" is read from wing.stl.
    QTest::newRow("name other than the file") << "    wing.stl\n    {\n        type triSurfaceMesh;\n"
                                                 "        name hull;\n    }\n"
                                              << "hull" << "wing.stl";
    // An unknown name gives an empty string.
    QTest::newRow("no such surface") << hull << "wing" << "";
    // Box1 is a searchableBox, so asking for it gives no file.
    QTest::newRow("a box is no surface") << hull << "Box1" << "";
}

// snappyHexMesh names a surface by its "name", else by its file's stem.
void TestFileSnappyHexMeshDict::surfaceFiles()
{
    QFETCH(QString, from);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const QString hull = QStringLiteral("    hull.stl\n    {\n        type triSurfaceMesh;\n        name hull;\n    }\n");
    // Guards the replacement below: if handWritten changes, this fails instead of leaving the hull
    // entry unreplaced.
    QVERIFY(handWritten.contains(hull));
    QTemporaryDir dir;
    // The replacement happens on a copy, so handWritten stays the same for other tests.
    QVERIFY(writeDict(dir.path(), header + QString(handWritten).replace(hull, from)));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    // Empty when no surface matches the name.
    QCOMPARE(dict.surfaceFile(name), expected);
}

// The values of the blocks that have no page are read and reach the text
// written from them, and a key missing from a block reads 0 (as it stands in
// no other block). A file gone since it was read comes back as it was read.
void TestFileSnappyHexMeshDict::loadedValuesReachTheText()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    // Removing the file after the load makes save() recreate it from the lines that were read.
    QFile::remove(dict.path());
    // save() writes the lines as read, so the recreated file equals the original byte for byte.
    QCOMPARE(dict.save(), 0);
    COMPARE_TEXT(dictText(dict), header + handWritten);
    // createFile writes from the stored values instead, so the text changes in the four ways set
    // out below.
    QCOMPARE(dict.createFile(), 0);
    // Surfaces and regions are written back; the mode is always "inside"; levels gain the outer brackets.
    QString expected = header + handWritten;
    // Box2's mode "outside" comes back as "inside".
    expected.replace(QStringLiteral("mode outside;"), QStringLiteral("mode inside;"));
    // Box2's single-bracket levels come back in the double-bracket form.
    expected.replace(QStringLiteral("levels (0 3);"), QStringLiteral("levels ((0 3));"));
    // hull's layer count comes back as 1, not the 3 of the file.
    expected.replace(QStringLiteral("nSurfaceLayers 3;"), QStringLiteral("nSurfaceLayers 1;"));
    // The regenerated geometry block gains an empty line before its closing brace.
    expected.replace(QStringLiteral("\n}\ncastellatedMeshControls"), QStringLiteral("\n\n}\ncastellatedMeshControls"));
    const QString written = dictText(dict);
    // The comparison starts at the first key and ends before the closing "// ****" line, leaving
    // out the lines the generated text has around the body.
    const int bodyStart = written.indexOf(QStringLiteral("castellatedMesh "));
    const int bodyEnd = written.lastIndexOf(QStringLiteral("// ****"));
    // bodyStart > 0 also shows that the written text has lines before castellatedMesh.
    QVERIFY(bodyStart > 0 && bodyEnd > bodyStart);
    COMPARE_TEXT(written.mid(bodyStart, bodyEnd - bodyStart), expected.mid(header.size()));

    // Writes handWritten with one replacement into the same folder and returns a freshly loaded
    // object. The caller owns it and wraps it in QScopedPointer.
    const auto reload = [&dir](const QString &from, const QString &to) {
        QString body = header + handWritten;
        body.replace(from, to);
        writeDict(dir.path(), body);
        // Each call returns a new object, so one loaded earlier is never reused.
        auto *fresh = new FileSnappyHexMeshDict(dir.path());
        fresh->load();
        return fresh;
    };
    // snapControls stops at its closing line: a missing tolerance reads 0.
    QScopedPointer<FileSnappyHexMeshDict> snap(reload(QStringLiteral("    tolerance 2;\n"), QString()));
    // nSmoothPatch keeps 1, and the missing tolerance reads 0; no value from a later block fills
    // it.
    QCOMPARE(linesOf(*snap, {QStringLiteral("tolerance"), QStringLiteral("nSmoothPatch")}),
             QStringLiteral("nSmoothPatch 1;|tolerance 0;"));
    // meshQualityControls' missing maxNonOrtho is not the one in its block "relaxed".
    QScopedPointer<FileSnappyHexMeshDict> quality(reload(QStringLiteral("    maxNonOrtho 65;\n"), QString()));
    // The outer maxNonOrtho reads 0, while the relaxed block's 75 stays with that block: two
    // lines.
    QCOMPARE(linesOf(*quality, {QStringLiteral("maxNonOrtho")}), QStringLiteral("maxNonOrtho 0;|maxNonOrtho 75;"));
    // The fractional 4.5 replaces the whole number 5.
    QScopedPointer<FileSnappyHexMeshDict> skew(
        reload(QStringLiteral("maxInternalSkewness 5;"), QStringLiteral("maxInternalSkewness 4.5;")));
    // 4.5 reads as 0, neither rounded nor kept.
    QCOMPARE(linesOf(*skew, {QStringLiteral("maxInternalSkewness")}), QStringLiteral("maxInternalSkewness 0;"));
}

void TestFileSnappyHexMeshDict::castellatedChecks_data()
{
    // top indexes the castellated page's rows; child is -1 for the row itself or the index of a
    // child row.
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("message");
    // The expected dump after the edit; a refused edit leaves the defaults line.
    QTest::addColumn<QString>("state"); // castellated line of dump() afterwards
    const QString defaults = QStringLiteral("castellated 100000 20000000 0 6 30 1 location 1.3 5.1 2.3");
    // Row 0 is maxLocalCells, and 2000 is stored at once.
    QTest::newRow("maxLocalCells accepted") << 0 << -1 << "2000" << false << QString()
                                            << "castellated 2000 20000000 0 6 30 1 location 1.3 5.1 2.3";
    // The bound is "> -1", so -1 is the nearest value refused and the defaults stay.
    QTest::newRow("maxLocalCells below 0") << 0 << -1 << "-1" << true
                                           << "maxLocalCells: The value is out of range. (The value must be > -1)"
                                           << defaults;
    // The bound is "< 1e+08", so 100000000 itself is refused.
    QTest::newRow("maxGlobalCells above the limit") << 1 << -1 << "100000000" << true
                                                    << "maxGlobalCells: The value is out of range. (The value must "
                                                       "be < 1e+08)"
                                                    << defaults;
    // Row 3 takes only whole numbers, so 2.5 is refused with a message that states no range.
    QTest::newRow("decimal in an integer row")
        << 3 << -1 << "2.5" << true << "nCellsBetweenLevels: The value must be a whole number." << defaults;
    // Row 4 accepts an angle as large as 99999999.
    QTest::newRow("resolveFeatureAngle upper bound") << 4 << -1 << "99999999" << false << QString()
                                                     << "castellated 100000 20000000 0 6 99999999 1 location 1.3 5.1 2.3";
    // Child 1 of the location row is y, and a negative -5 is accepted.
    QTest::newRow("location Y negative") << 6 << 1 << "-5" << false << QString()
                                         << "castellated 100000 20000000 0 6 30 1 location 1.3 -5 2.3";
    // The location row itself is refused with no message and no change.
    QTest::newRow("location row itself") << 6 << -1 << "1" << true << QString() << defaults;
}

void TestFileSnappyHexMeshDict::castellatedChecks()
{
    QFETCH(int, top);
    QFETCH(int, child);
    QFETCH(QString, text);
    QFETCH(bool, rejected);
    QFETCH(QString, message);
    QFETCH(QString, state);
    QTemporaryDir dir;
    FileSnappyHexMeshDict dict(dir.path());
    CastellatedPageKit page(dict);
    MessageRecorder messages;
    // edit returns true when the row is refused.
    QCOMPARE(page.edit(dict, top, child, text), rejected);
    // Exactly one prefixed message on a refusal, none otherwise.
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{error(message)});
    QCOMPARE(dump(dict), state);
    // Only rows with a value of their own are coloured: children and the location row (6) are not
    // checked.
    if (child < 0 && top != 6) {
        const QBrush expected = rejected ? Colors.red : Colors.green;
        QCOMPARE(page.row(top)->foreground(DataTree.name), expected);
    }
}

// The switches, a number and a location child are written into an existing file; nothing else moves.
void TestFileSnappyHexMeshDict::castellatedSaveChangesOnlyEditedLines()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    CastellatedPageKit page(dict);
    MessageRecorder messages;
    // zoneFaces and snap are check boxes; each change is checked with its row made current, as the
    // page does.
    page.zoneFaces->setChecked(true);
    // Row 5 is the allowFreeStandingZoneFaces row.
    page.tree.setCurrentItem(page.row(5));
    QVERIFY(!dict.checkValues_CastellatedMeshControls(&page.tree));
    // snap is false in the file, so checking it is a change that has to be written.
    QVERIFY(!page.snap->isChecked());
    page.snap->setChecked(true);
    // Snap is a named row index in SnappyKit, unlike the numbered rows above.
    page.tree.setCurrentItem(page.row(Snap));
    QVERIFY(!dict.checkValues_CastellatedMeshControls(&page.tree));
    // Row 2, minRefinementCells, becomes 7.
    QVERIFY(!page.edit(dict, 2, -1, QStringLiteral("7")));
    // Child 2 of the location row is z, which becomes 0.125.
    QVERIFY(!page.edit(dict, 6, 2, QStringLiteral("0.125")));
    // maxLocalCells therefore stays 1000 in the expected text.
    QVERIFY(page.edit(dict, 0, -1, QStringLiteral("-3"))); // refused rows are not written
    QCOMPARE(dict.save_CastellatedMC(&page.tree), 0);

    QString expected = handWritten;
    // Exactly these four lines differ from the hand-written text, each keeping its own spacing,
    // such as the aligned "snap            ".
    expected.replace(QStringLiteral("allowFreeStandingZoneFaces false;"), QStringLiteral("allowFreeStandingZoneFaces true;"));
    expected.replace(QStringLiteral("snap            false;"), QStringLiteral("snap            true;"));
    expected.replace(QStringLiteral("minRefinementCells 1;"), QStringLiteral("minRefinementCells 7;"));
    expected.replace(QStringLiteral("locationInMesh (0.5 0.25 0.75);"), QStringLiteral("locationInMesh (0.5 0.25 0.125);"));
    // Every other line, including empty ones and comments, must be unchanged.
    COMPARE_TEXT(dictText(dict), header + expected);
}

// Without a file the check has stored the edits, so the default text carries them.
void TestFileSnappyHexMeshDict::castellatedSaveWithoutFileWritesEdits()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("system"));
    FileSnappyHexMeshDict dict(dir.path());
    CastellatedPageKit page(dict);
    // There is no file, so this accepted value is stored in the object.
    QVERIFY(!page.edit(dict, 0, -1, QStringLiteral("5000")));
    // Sets the location's three children to 1, 0.05 and 0.5.
    QVERIFY(!page.setLocation(dict, 1, 0.05, 0.5));
    QCOMPARE(dict.save_CastellatedMC(&page.tree), 0);
    FileSnappyHexMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // The values left unedited reload as defaults, such as maxGlobalCells 20000000.
    QCOMPARE(dump(reread), QStringLiteral("castellated 5000 20000000 0 6 30 1 location 1 0.05 0.5"));
}

// The point moves into the file at once, and nothing else does: an edit of
// the page not saved yet stays out of the file. Without a file nothing is written.
void TestFileSnappyHexMeshDict::movedLocationWritesItsLineAlone()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    CastellatedPageKit page(dict);
    // minRefinementCells 7 is checked and stored but never saved.
    QVERIFY(!page.edit(dict, 2, -1, QStringLiteral("7")));
    // The point goes straight into the file's locationInMesh line and returns 0.
    QCOMPARE(dict.moveLocationInMesh({2.012, 0.15, 0.506}), 0);
    QString expected = handWritten;
    expected.replace(QStringLiteral("locationInMesh (0.5 0.25 0.75);"), QStringLiteral("locationInMesh (2.012 0.15 0.506);"));
    COMPARE_TEXT(dictText(dict), header + expected);
    // The object carries both the stored 7 and the moved point, while the file keeps
    // minRefinementCells 1.
    QVERIFY(dump(dict).endsWith(QStringLiteral("\ncastellated 1000 2000 7 2 40 0 location 2.012 0.15 0.506")));

    QTemporaryDir empty;
    QDir(empty.path()).mkpath(QStringLiteral("system"));
    FileSnappyHexMeshDict unwritten(empty.path());
    // Without a file the move still returns 0 and stores the point.
    QCOMPARE(unwritten.moveLocationInMesh({2.012, 0.15, 0.506}), 0);
    // Moving the point creates no file.
    QVERIFY(!QFile::exists(unwritten.path()));
    QCOMPARE(unwritten.locationInMesh(), (std::array<double, 3>{2.012, 0.15, 0.506}));
}

void TestFileSnappyHexMeshDict::crossRowBounds_data()
{
    // true edits the region page's Box2 row, false the surface page's hull row.
    QTest::addColumn<bool>("refinementPage");
    // On the surface page, child 0 is the minimum and child 1 the maximum level. On the region
    // page, child selects the Min or Max branch and grandchild the x, y or z corner, with -1 for
    // the levels value.
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("grandchild");
    QTest::addColumn<QString>("text");
    // An empty message means the edit is expected to be accepted.
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("shown");   // the value the row shows afterwards
    // The surface shows levels 1 and 3; the box min (1 1 1), max (2 2 2), levels 0 and 1.
    // The levels' own rule is stated as such, not as a range.
    QTest::newRow("level min above the max")
        << false << 0 << -1 << "4" << "hull.stl / Minimum level: the minimum level (4) must not exceed the maximum level (3)." << "1";
    // Equal levels pass, since the minimum may reach the maximum but not exceed it.
    QTest::newRow("level min equal to the max") << false << 0 << -1 << "3" << QString() << "3";
    // Lowering the maximum to 0 below the minimum 1 is refused, and the row goes back to 3.
    QTest::newRow("level max below the min")
        << false << 1 << -1 << "0" << "hull.stl / Maximum level: the minimum level (1) must not exceed the maximum level (0)." << "3";
    // A level is a count: the integer rows' rule names the nearest value refused.
    QTest::newRow("level min negative") << false << 0 << -1 << "-1"
                                        << "hull.stl / Minimum level: The value is out of range. (The value "
                                           "must be > -1)"
                                        << "1";
    // Box2's min y must stay above 0, so -0.5 is refused and the row goes back to 1.
    QTest::newRow("corner min negative") << true << 0 << 1 << "-0.5"
                                         << "Box2 / levels Min / min Y: The value is out of range. (The value "
                                            "must be > 0)"
                                         << "1";
    // Min z may not pass max z (2), so the message names that corner as its bound.
    QTest::newRow("corner min above the max") << true << 0 << 2 << "2.5"
                                              << "Box2 / levels Min / min Z: The value is out of range. (The "
                                                 "value must be below max Z (2))"
                                              << "1";
    // Max x may not fall below min x (1), so 0.5 is refused and 2 is shown again.
    QTest::newRow("corner max below the min") << true << 1 << 0 << "0.5"
                                              << "Box2 / levels Max / max X: The value is out of range. (The "
                                                 "value must be above min X (1))"
                                              << "2";
    // Raising max x to 8 keeps the box valid and is accepted.
    QTest::newRow("corner max raised") << true << 1 << 0 << "8" << QString() << "8";
    // The levels value itself takes the whole-number rule, bound "> -1".
    QTest::newRow("levels negative") << true << 1 << -1 << "-1"
                                     << "Box2 / levels Max: The value is out of range. (The value must be > -1)"
                                     << "1";
}

void TestFileSnappyHexMeshDict::crossRowBounds()
{
    QFETCH(bool, refinementPage);
    QFETCH(int, child);
    QFETCH(int, grandchild);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QVERIFY(writeStl(dir.path(), QStringLiteral("hull.stl")));
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    GeometryPageKit surfacesPage(dict);
    RefinementPageKit boxes(dict);
    // The surface's maximum level is raised to 3, giving the starting levels 1 and 3 the messages
    // name.
    QVERIFY(!surfacesPage.edit(dict, 0, 1, QStringLiteral("3")));
    // Region row 1 is Box2, set to min (1 1 1), max (2 2 2), levels 0 and 1.
    QVERIFY(!boxes.setBox(dict, 1, {1, 1, 1, 2, 2, 2}, 0, 1));

    MessageRecorder messages;
    // Each page's edit returns true for a refusal.
    const bool rejected = refinementPage ? boxes.edit(dict, 1, child, grandchild, text)
                                         : surfacesPage.edit(dict, 0, child, text);
    // A message appears exactly when the edit is refused.
    QCOMPARE(rejected, !message.isEmpty());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{error(message)});
    // The row that was edited, whose text must show the new or restored value.
    QTreeWidgetItem *row = refinementPage ? boxes.row(1, child, grandchild) : surfacesPage.row(0, child);
    QCOMPARE(row->text(DataTree.value), shown);
    // The object holds what the row shows.
    const RefinemenRegions stored = dict.CastellatedMeshControls().refinementRegions.at(1);
    // get_Refinement_Item reads the region back from the page row, so the comparisons below show
    // that object and row hold the same numbers.
    const RefinemenRegions shownRegion = dict.get_Refinement_Item(boxes.row(1));
    QCOMPARE(stored.levelsDistance, shownRegion.levelsDistance);
    QCOMPARE(stored.levelsLevel, shownRegion.levelsLevel);
    // All six box values must match, not only the edited one.
    for (int k = 0; k < 6; ++k)
        QCOMPARE(stored.geometry.v[k], shownRegion.geometry.v[k]);
    // The surface's stored values must match its row too.
    QCOMPARE(dict.LstGeometry().at(0).v[0], dict.get_Geometry_Item(surfacesPage.row(0)).v[0]);
    QCOMPARE(dict.LstGeometry().at(0).v[3], dict.get_Geometry_Item(surfacesPage.row(0)).v[3]);
}

// Saves show one box per row whose section is missing and still write the other rows.
void TestFileSnappyHexMeshDict::sectionNotFoundBoxes()
{
    QTemporaryDir dir;
    QString body = handWritten;
    // Removing refinementSurfaces leaves the surface rows with no section to write into.
    body.replace(QStringLiteral("    refinementSurfaces\n    {\n        hull\n        {\n            level (1 2);\n        }\n    }\n"),
                 QString());
    QVERIFY(writeDict(dir.path(), header + body));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);

    MessageRecorder messages;
    GeometryPageKit surfacesPage(dict);
    Geometry hull;
    hull.type = LstTypeGeometry.triSurfaceMesh;
    hull.name = QStringLiteral("hull.stl");
    // Two rows for the same hull.stl.
    surfacesPage.addRow(hull);
    surfacesPage.addRow(hull);
    // Missing sections do not fail the save, which still returns 0.
    QCOMPARE(dict.save_Geometry(&surfacesPage.tree), 0);
    const QString missing = error(QStringLiteral("The required section was not found.\nFile: snappyHexMeshDict\nSection: "));
    // One message per row, so two rows give two identical messages.
    QCOMPARE(messages.texts(), QStringList({missing + "refinementSurfaces", missing + "refinementSurfaces"}));

    // A row for a region the file does not hold: both sections are reported, Box2 is still written.
    messages.clear();
    // The page holds Box1 and Box2 from the file; Ghost becomes row 2, so row 1 is Box2.
    RefinementPageKit boxes(dict);
    RefinemenRegions ghost;
    ghost.geometry.type = LstTypeGeometry.searchableBox;
    ghost.geometry.name = QStringLiteral("Ghost");
    // Ghost has no entry in geometry or refinementRegions.
    boxes.addRow(ghost);
    // Box2's max z becomes 9, which shows as max (1 1 9).
    QVERIFY(!boxes.edit(dict, 1, RefinementPageKit::Max, 2, QStringLiteral("9")));
    // Box2's levels Max becomes 4, written as ((0 4)).
    QVERIFY(!boxes.edit(dict, 1, RefinementPageKit::Max, -1, QStringLiteral("4")));
    QCOMPARE(dict.save_MeshRefiment(&boxes.tree), 0);
    // Ghost's save reports geometry and then refinementRegions, one message each.
    QCOMPARE(messages.texts(), QStringList({missing + "geometry", missing + "refinementRegions"}));
    QString expected = body;
    // Box2's edits reach the file although the Ghost row failed.
    expected.replace(QStringLiteral("max (1 1 1);"), QStringLiteral("max (1 1 9);"));
    // The edited levels are written in the double-bracket form.
    expected.replace(QStringLiteral("levels (0 3);"), QStringLiteral("levels ((0 4));"));
    COMPARE_TEXT(dictText(dict), header + expected);
}

void TestFileSnappyHexMeshDict::refusedStlNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("refused");
    // Each refused name has a character listed in its row, an empty stem, or a clash with an
    // existing name.
    QTest::newRow("blank") << "my reef.stl" << true;
    QTest::newRow("semicolon") << "reef;.stl" << true;
    QTest::newRow("braces") << "re{ef}.stl" << true;
    QTest::newRow("quote") << "re\"ef.stl" << true;
    QTest::newRow("brackets") << "reef(1).stl" << true;
    QTest::newRow("nothing before the extension") << ".stl" << true;
    // hull.stl is already in handWritten's geometry.
    QTest::newRow("surface already imported") << "hull.stl" << true;
    // Box1 is already the name of a region, and the import would name the surface after its stem.
    QTest::newRow("base name of a region") << "Box1.stl" << true;
    // Dots inside the name are accepted; only the final ".stl" is the extension.
    QTest::newRow("dots inside the name") << "my.reef.stl" << false;
}

// A refused name changes neither the object nor the file.
void TestFileSnappyHexMeshDict::refusedStlNames()
{
    QFETCH(QString, fileName);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    // The STL is written under the exact name even when refused, so a refusal comes from the name,
    // not from a missing file.
    QVERIFY(writeStl(dir.path(), fileName));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    // The text and the dump are taken before the import, so a refusal can be shown to have changed
    // neither.
    const QString before = dictText(dict);
    const QString stateBefore = dump(dict);

    MessageRecorder messages;
    // No status pointer is passed here; the result is judged from the returned name and the
    // messages.
    const Geometry added = dict.new_Geometry_Import(fileName, surfaces(dir.path()));
    if (refused) {
        // A refused import returns a geometry with an empty name.
        QVERIFY(added.name.isEmpty());
        QCOMPARE(messages.texts().size(), 1);
        // The message starts with the file name and "cannot be imported"; the reason after that is
        // not compared.
        QVERIFY2(messages.texts().first().startsWith(error(fileName + QStringLiteral(" cannot be imported"))),
                 qPrintable(messages.texts().first()));
        // The file is byte-identical after a refusal.
        QCOMPARE(dictText(dict), before);
        QCOMPARE(dump(dict), stateBefore);
        return;
    }
    // chopped(4) removes ".stl", giving the stem the entries are named by, such as "my.reef".
    const QString base = fileName.chopped(4);
    QCOMPARE(added.name, fileName);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(added.model.isInitialized());
    // The geometry entry keeps the full file name as its key and takes the stem as its name.
    QVERIFY(dictText(dict).contains(QStringLiteral("    ") + fileName + QStringLiteral("\n    {\n        type triSurfaceMesh;\n        name ")
                                    + base + QStringLiteral(";\n")));
    // refinementSurfaces gains the stem with level (0 0).
    QVERIFY(dictText(dict).contains(QStringLiteral("        ") + base + QStringLiteral("\n        {\n            level (0 0);\n")));
    // The layers list gains the stem with one layer.
    QVERIFY(dictText(dict).contains(QStringLiteral("        ") + base + QStringLiteral("\n        {\n            nSurfaceLayers 1;\n")));
    FileSnappyHexMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // The reloaded file lists hull.stl and the new surface.
    QCOMPARE(reread.LstGeometry().size(), 2);
    // The name read back is the stem plus ".stl", which equals the imported file name.
    QCOMPARE(reread.LstGeometry().at(1).name, base + QStringLiteral(".stl"));
}

// New regions take the first unused name, also after a deletion, and no name
// of a surface: every delete and save then finds its own entry.
void TestFileSnappyHexMeshDict::regionNamesStayUnique()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    // Imported below, this surface takes the name Refinement2, so that region name is in use.
    QVERIFY(writeStl(dir.path(), QStringLiteral("Refinement2.stl")));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    MessageRecorder messages;
    RefinementPageKit page(dict);
    // Adds a row for a region named from the page's row count plus one and returns the new row's
    // name.
    const auto add = [&page, &dict] {
        // The page holds Box1 and Box2, so the first call asks with 3.
        page.addRow(dict.new_MeshRefiment(page.tree.topLevelItemCount() + 1));
        return page.row(page.tree.topLevelItemCount() - 1)->text(DataTree.name);
    };
    // 3 is proposed, but the first unused name, Refinement1, is taken.
    QCOMPARE(add(), QStringLiteral("Refinement1"));
    // The import succeeds and its surface now uses Refinement2.
    QVERIFY(!dict.new_Geometry_Import(QStringLiteral("Refinement2.stl"), surfaces(dir.path())).name.isEmpty());
    QCOMPARE(add(), QStringLiteral("Refinement3")); // 2 names the surface
    // Deletes Box1. The rows shift to Box2, Refinement1, Refinement3.
    page.select(0);
    dict.delete_MeshRefiment(&page.tree);
    delete page.row(0);
    // Row 1 is now Refinement1.
    page.select(1);
    dict.delete_MeshRefiment(&page.tree);
    delete page.row(1);
    // Rows: Box2, Refinement3; the page proposes 3.
    QCOMPARE(add(), QStringLiteral("Refinement1"));
    // Names 1 and 3 are regions and 2 is the surface, so the next free name is Refinement4.
    QCOMPARE(add(), QStringLiteral("Refinement4"));
    QCOMPARE(messages.texts(), QStringList());

    QStringList names;
    for (const RefinemenRegions &region : dict.CastellatedMeshControls().refinementRegions)
        names << region.geometry.name;
    // Surviving regions keep their order, and added regions follow in the order they were made.
    QCOMPARE(names, QStringList({"Box2", "Refinement3", "Refinement1", "Refinement4"}));
    FileSnappyHexMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    names.clear();
    for (const RefinemenRegions &region : reread.CastellatedMeshControls().refinementRegions)
        names << region.geometry.name + QLatin1Char(' ') + region.mode;
    // Box2 keeps "outside" from the file, and each added region is written with mode "inside".
    QCOMPARE(names, QStringList({"Box2 outside", "Refinement3 inside", "Refinement1 inside", "Refinement4 inside"}));
}

// A copy is a region like an added one: in the list, in both file lists, and
// its row can be checked and saved.
void TestFileSnappyHexMeshDict::copyIsStoredAndEditable()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    MessageRecorder messages;
    RefinementPageKit page(dict);
    // The current item is a grandchild under Box1's Min branch. The copy still takes Box1's whole
    // region.
    page.tree.setCurrentItem(page.row(0, RefinementPageKit::Min, 0));
    // Gives CopyOfBox1 as row 2.
    page.addRow(dict.copy_MeshRefiment(&page.tree));
    // With Box1's own row current, a second copy of Box1 is made.
    page.tree.setCurrentItem(page.row(0));
    page.addRow(dict.copy_MeshRefiment(&page.tree));
    QCOMPARE(page.row(2)->text(DataTree.name), QStringLiteral("CopyOfBox1"));
    // CopyOfBox1 is taken, so the second copy gets the suffix "_2".
    QCOMPARE(page.row(3)->text(DataTree.name), QStringLiteral("CopyOfBox1_2"));
    // Max x of the second copy becomes 7, and the save writes it with the other regions.
    QVERIFY(!page.edit(dict, 3, RefinementPageKit::Max, 0, QStringLiteral("7")));
    QCOMPARE(dict.save_MeshRefiment(&page.tree), 0);
    QCOMPARE(messages.texts(), QStringList());

    FileSnappyHexMeshDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // The copies keep Box1's mode and levels, and only the edited max x differs.
    QCOMPARE(dump(reread), QStringLiteral("surface hull.stl triSurfaceMesh level 1 2\n"
                                          "region Box1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                                          "region Box2 mode outside levels 0 3 box 0 0 0 1 1 1\n"
                                          "region CopyOfBox1 mode inside levels 1e+15 2 box 1 2 3 4 5 6\n"
                                          "region CopyOfBox1_2 mode inside levels 1e+15 2 box 1 2 3 7 5 6\n"
                                          "layers hull 3\n"
                                          "castellated 1000 2000 1 2 40 0 location 0.5 0.25 0.75"));
}

void TestFileSnappyHexMeshDict::copyWithoutCurrentRow()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    const QString before = dictText(dict);
    MessageRecorder messages;
    RefinementPageKit page(dict);
    // With no current item the copy has no source region.
    page.tree.setCurrentItem(nullptr);
    // The failed copy returns an empty name.
    QVERIFY(dict.copy_MeshRefiment(&page.tree).geometry.name.isEmpty());
    // The failure shows exactly this one message.
    QCOMPARE(messages.texts(), QStringList{error(QStringLiteral("Ups, failed to copy item"))});
    // Neither the list nor the file gains an entry.
    QCOMPARE(dict.CastellatedMeshControls().refinementRegions.size(), 2);
    QCOMPARE(dictText(dict), before);
    // Checks on a row without a region, and deletes without a selection, change nothing.
    RefinemenRegions ghost;
    // Ghost has no entry in the object or the file.
    ghost.geometry.type = LstTypeGeometry.searchableBox;
    ghost.geometry.name = QStringLiteral("Ghost");
    page.addRow(ghost);
    // The edit of Ghost's min x is accepted, but there is no entry to write to.
    QVERIFY(!page.edit(dict, 2, RefinementPageKit::Min, 0, QStringLiteral("3")));
    // With nothing selected, the delete below removes nothing.
    page.tree.clearSelection();
    dict.delete_MeshRefiment(&page.tree);
    GeometryPageKit surfacesPage(dict);
    Geometry ghostSurface;
    ghostSurface.type = LstTypeGeometry.triSurfaceMesh;
    ghostSurface.name = QStringLiteral("Ghost.stl");
    // Ghost.stl likewise has no surface entry.
    surfacesPage.addRow(ghostSurface);
    // Accepted, but nothing is written.
    QVERIFY(!surfacesPage.edit(dict, 1, 0, QStringLiteral("3")));
    // All of the above left the file unchanged.
    QCOMPARE(dictText(dict), before);
    QCOMPARE(dict.CastellatedMeshControls().refinementRegions.size(), 2);
}

// An edit of either levels number writes the whole pair in the double-bracket form.
void TestFileSnappyHexMeshDict::levelsEditRewritesWholeValue()
{
    QTemporaryDir dir;
    QVERIFY(writeDict(dir.path(), header + handWritten));
    FileSnappyHexMeshDict dict(dir.path());
    QCOMPARE(dict.load(), 0);
    RefinementPageKit page(dict);
    // Box2's maximum level becomes 2, so its single-bracket (0 3) is rewritten as ((0 2)).
    QVERIFY(!page.edit(dict, 1, RefinementPageKit::Max, -1, QStringLiteral("2")));
    // Box1's first levels value becomes 0.5, so ((1e+15 2)) becomes ((0.5 2)).
    QVERIFY(!page.edit(dict, 0, RefinementPageKit::Min, -1, QStringLiteral("0.5")));
    QCOMPARE(dict.save_MeshRefiment(&page.tree), 0);
    QString expected = handWritten;
    expected.replace(QStringLiteral("levels (0 3);"), QStringLiteral("levels ((0 2));"));
    // Both regions' whole levels values are replaced, and the other lines stay as they were.
    expected.replace(QStringLiteral("levels ((1e+15 2));"), QStringLiteral("levels ((0.5 2));"));
    COMPARE_TEXT(dictText(dict), header + expected);
}

// A region whose box is missing from "geometry" loses only its entry in "refinementRegions".
void TestFileSnappyHexMeshDict::deleteActsOnItsOwnList()
{
    QTemporaryDir dir;
    QString body = handWritten;
    // Box1's entry in geometry, removed below.
    const QString box1 = QStringLiteral("    Box1\n    {\n        type searchableBox;\n        min (1 2 3);\n        max (4 5 6);\n    }\n");
    QVERIFY(body.contains(box1));
    // Without its box the loaded object has no Box1 region, so the page starts with Box2 alone.
    body.remove(box1);
    QVERIFY(writeDict(dir.path(), header + body));
    FileSnappyHexMeshDict dict(dir.path());
    // The load still succeeds with status 0.
    QCOMPARE(dict.load(), 0);
    RefinementPageKit page(dict);
    RefinemenRegions box;
    box.geometry.type = LstTypeGeometry.searchableBox;
    box.geometry.name = QStringLiteral("Box1");
    // A Box1 row is added by hand as row 1, after Box2.
    page.addRow(box);
    page.select(1);
    // Only Box1's entry in refinementRegions exists, and only that entry is removed.
    dict.delete_MeshRefiment(&page.tree);
    QString expected = body;
    // The expected text loses that entry alone, and the Box2 lines are untouched.
    expected.remove(QStringLiteral("      Box1\n      {\n        mode inside;\n        levels ((1e+15 2));\n      }\n"));
    COMPARE_TEXT(dictText(dict), header + expected);
}

// QTEST_MAIN makes the test's main function; the .moc include compiles the Q_OBJECT classes
// defined in this file.
QTEST_MAIN(TestFileSnappyHexMeshDict)
#include "tst_FileSnappyHexMeshDict.moc"
