/*
 * Tests FileSetFieldsDict, which reads and writes system/setFieldsDict: default field values, a
 * water box edited on the Initial Fields page, and surfaceToCell regions tagged with a
 * porosityIndex. Each region's surface is a box STL written into constant/triSurface before a
 * region names it. Edits go through the page kit's type, which checks the value and returns true
 * on refusal. save_InitFields and save_Porous then write the file and keep the rest of a received
 * file as it was. Loading is also tested against layouts OpenFOAM accepts: boxes over two lines, $
 * references, commented boxes and further boxes.
 */
#include "BoxStl.h"
#include "CaseFolder.h"
#include "FileSetFieldsDict.h"
#include "GoldenFile.h"
#include "InitialFieldsKit.h"
#include "MessageRecorder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/porous/");
// A minimal header; a body without it loads as -1.
const QString header = QStringLiteral("FoamFile\n{\n    version 2.0;\n    object setFieldsDict;\n}\n");

const QString setFieldsDict = QStringLiteral("system/setFieldsDict");
const QString surfaceFolder = QStringLiteral("constant/triSurface");

// Writes a small box STL under constant/triSurface for a region to name.
bool addStl(const CaseFolder &project, const QString &name)
{
    return project.write(surfaceFolder + QLatin1Char('/') + name, boxStl(0.5, 0, 0, 1, 0.1, 0.3));
}

} // namespace

class TestFileSetFieldsDict : public QObject
{
    Q_OBJECT

private slots:
    void defaultTextReadsBackAsAWaterBox();
    void waterBoxEdits();
    void editedBoundLandsInItsWord_data();
    void editedBoundLandsInItsWord();
    void fileWithoutAWaterBoxKeepsHavingNone();
    void boxBounds_data();
    void boxBounds();
    void surfaceRegions();
    void deletingARegionRenumbersTheLaterOnes();
    void loadsWhatOtherFilesHold_data();
    void loadsWhatOtherFilesHold();
    void stlBaseNameDropsOnlyTheExtension_data();
    void stlBaseNameDropsOnlyTheExtension();
};

void TestFileSetFieldsDict::defaultTextReadsBackAsAWaterBox()
{
    CaseFolder project;
    FileSetFieldsDict dict(project.path());
    // 1 means there is no file; createFile writes the default text, whose box reads back named
    // water, with x1 at 0 and no surfaces.
    QCOMPARE(dict.load(), 1);
    QCOMPARE(dict.createFile(), 0);
    COMPARE_GOLDEN_FILE(project.read(setFieldsDict), goldenDir + QStringLiteral("setFieldsDict_default.golden"));
    const Regions read = dict.regions();
    QCOMPARE(read.box.name, QStringLiteral("water"));
    QCOMPARE(read.box.x1, 0.0);
    QVERIFY(read.surfaces.isEmpty());
}

// A received dictionary that fills its water by other regions: the page
// shows no water box, and its Save writes none in.
void TestFileSetFieldsDict::fileWithoutAWaterBoxKeepsHavingNone()
{
    CaseFolder project;
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                        "    class       dictionary;\n    object      setFieldsDict;\n}\n\n"
                                        "defaultFieldValues\n(\n    volScalarFieldValue alpha.water 0\n);\n\n"
                                        "regions\n(\n    faceToFace\n    {\n        set         injectorFaces;\n"
                                        "        fieldValues\n        (\n"
                                        "            volScalarFieldValue alpha.water 1\n        );\n    }\n);\n");
    QVERIFY(project.write(setFieldsDict, text));
    FileSetFieldsDict dict(project.path());
    QCOMPARE(dict.load(), 0);
    InitFieldsPageKit page(dict);
    // Its one row names the region, read only; none is a water box.
    QVERIFY(!FileSetFieldsDict::waterRow(&page.tree));
    QCOMPARE(page.tree.topLevelItemCount(), 1);
    QCOMPARE(page.tree.topLevelItem(0)->text(DataTree.name), QStringLiteral("faceToFace"));
    QCOMPARE(dict.save_InitFields(&page.tree), 0);
    // Saving unchanged writes back exactly the received text, with no water box added.
    QCOMPARE(project.read(setFieldsDict), text);
}

void TestFileSetFieldsDict::waterBoxEdits()
{
    MessageRecorder recorder;
    CaseFolder project;
    FileSetFieldsDict dict(project.path());
    QCOMPARE(dict.createFile(), 0);
    // new_InitFields_Water gives the page a water box to edit.
    dict.new_InitFields_Water();
    InitFieldsPageKit page(dict);
    // Equal minimum and maximum groups: only the edited group may change.
    QCOMPARE(page.type(dict, InitialFieldsRows::XMax, QStringLiteral("2")), false);
    QCOMPARE(page.type(dict, InitialFieldsRows::YMax, QStringLiteral("0.1")), false);
    QCOMPARE(page.type(dict, InitialFieldsRows::ZMax, QStringLiteral("0.5")), false);
    // zMax is raised before zMin is lowered, so no typed bound ever passes its partner, which
    // boxBounds shows would be refused.
    QCOMPARE(page.type(dict, InitialFieldsRows::ZMin, QStringLiteral("-1e-06")), false);
    QCOMPARE(dict.save_InitFields(&page.tree), 0);
    COMPARE_GOLDEN_FILE(project.read(setFieldsDict), goldenDir + QStringLiteral("setFieldsDict_water.golden"));

    FileSetFieldsDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const BoxToCell box = reread.regions().box;
    // The untouched bounds stay 0, so the box reads from (0 0 -1e-06) to (2 0.1 0.5).
    QCOMPARE(QList<double>({box.x0, box.y0, box.z0, box.x1, box.y1, box.z1}),
             QList<double>({0, 0, -1e-06, 2, 0.1, 0.5}));
}

void TestFileSetFieldsDict::editedBoundLandsInItsWord_data()
{
    QTest::addColumn<QString>("box");     // the box's lines in a received file
    QTest::addColumn<QString>("written"); // the same after xMax 5 and yMin -2 were saved, its layout kept

    // Only the two edited numbers change: y0 goes from 0 to -2 and x1 from 0.1461 to 5, and every
    // other word and blank is kept.
    QTest::newRow("one line") << "        box (0 0 -1) (0.1461 0.292 1);\n"
                              << "        box (0 -2 -1) (5 0.292 1);\n";
    QTest::newRow("blanks inside the brackets") << "        box ( -100 -100 -1 ) ( 100.0 100.0 0.25 );\n"
                                                << "        box ( -100 -2 -1 ) ( 5 100.0 0.25 );\n";
    // The maximum corner on the next line still receives its xMax.
    QTest::newRow("over two lines") << "        box (0 0 -1)\n            (0.1461 0.292 1);\n"
                                    << "        box (0 -2 -1)\n            (5 0.292 1);\n";
    // The commented box is left alone, and the edit lands in the live box.
    QTest::newRow("after a commented box") << "        //box ( -1 -0.5 0 ) ( -0.5 0.5 2 );\n        box (0 0 -1) (1 1 1);\n"
                                           << "        //box ( -1 -0.5 0 ) ( -0.5 0.5 2 );\n        box (0 -2 -1) (5 1 1);\n";
}

// An edit writes the bound OpenFOAM reads, however the box is laid out, and
// leaves the rest of the file as it was.
void TestFileSetFieldsDict::editedBoundLandsInItsWord()
{
    QFETCH(QString, box);
    QFETCH(QString, written);
    MessageRecorder recorder;
    CaseFolder project;
    // The lambda builds the whole file around the box lines, so the comparison also proves that
    // nothing else moved.
    const auto text = [](const QString &bounds) {
        return header + QStringLiteral("regions\n(\n    boxToCell\n    {\n") + bounds
               + QStringLiteral("        fieldValues ( volScalarFieldValue alpha.water 1 );\n    }\n);\n");
    };
    QVERIFY(project.write(setFieldsDict, text(box)));
    FileSetFieldsDict dict(project.path());
    QCOMPARE(dict.load(), 0);
    InitFieldsPageKit page(dict);
    QCOMPARE(page.type(dict, InitialFieldsRows::XMax, QStringLiteral("5")), false);
    QCOMPARE(page.type(dict, InitialFieldsRows::YMin, QStringLiteral("-2")), false);
    QCOMPARE(dict.save_InitFields(&page.tree), 0);
    QCOMPARE(project.read(setFieldsDict), text(written));
}

void TestFileSetFieldsDict::boxBounds_data()
{
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::newRow("xMin equal to xMax") << int(InitialFieldsRows::XMin) << QStringLiteral("1") << false;
    QTest::newRow("xMin above xMax") << int(InitialFieldsRows::XMin) << QStringLiteral("1.5") << true;
    QTest::newRow("zMax below zMin") << int(InitialFieldsRows::ZMax) << QStringLiteral("-0.5") << true;
    QTest::newRow("yMax free upwards") << int(InitialFieldsRows::YMax) << QStringLiteral("99999999") << false;
}

void TestFileSetFieldsDict::boxBounds()
{
    QFETCH(int, child);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    CaseFolder project;
    FileSetFieldsDict dict(project.path());
    dict.new_InitFields_Water();
    InitFieldsPageKit page(dict);
    // xMax 1 comes first so the bounds have room: xMin may reach 1 but not 1.5, and zMax cannot go
    // below zMin 0.
    QCOMPARE(page.type(dict, InitialFieldsRows::XMax, QStringLiteral("1")), false); // a box one metre long
    // The recorder is made here so that only the tested typing's messages count.
    MessageRecorder recorder;
    QCOMPARE(page.type(dict, child, typed), rejected);
    if (rejected) {
        QCOMPARE(recorder.boxes.size(), 1);
        QVERIFY2(recorder.texts().first().contains(QStringLiteral(": The value is out of range.")),
                 qPrintable(recorder.texts().first()));
        // A refused bound turns its row red.
        QCOMPARE(page.box->child(child)->foreground(0).color(), QColor(Qt::red));
    }
}

void TestFileSetFieldsDict::surfaceRegions()
{
    MessageRecorder recorder;
    CaseFolder project;
    QVERIFY(addStl(project, QStringLiteral("reef.stl")));
    QVERIFY(addStl(project, QStringLiteral("my.reef.stl")));
    FileSetFieldsDict dict(project.path());
    QCOMPARE(dict.createFile(), 0);

    // The first region gets porosityIndex 1 and a read surface model, and the file is written at
    // once.
    const SurfaceToCell first = dict.new_SurfaceToCell(QStringLiteral("reef.stl"), project.filePath(surfaceFolder));
    QCOMPARE(first.porosityIndex, 1);
    QVERIFY(first.model.isInitialized());
    COMPARE_GOLDEN_FILE(project.read(setFieldsDict), goldenDir + QStringLiteral("setFieldsDict_one.golden"));

    const SurfaceToCell second = dict.new_SurfaceToCell(QStringLiteral("my.reef.stl"), project.filePath(surfaceFolder));
    QCOMPARE(second.porosityIndex, 2);
    QVERIFY(second.model.isInitialized());
    // Each surface also gets an .obj file beside it, named by dropping only .stl, so my.reef.stl
    // gives my.reef.obj.
    QVERIFY(QFile::exists(QDir(project.filePath(surfaceFolder)).filePath(QStringLiteral("my.reef.obj"))));

    PorousPageKit page;
    page.addZone(first.file, PorosityDict(), first);
    page.addZone(second.file, PorosityDict(), second);
    // Zone 1 gets coefficient 0.4 and outside point x 1.5 and z 0.9, each checked before
    // save_Porous writes setFieldsDict.
    page.type(page.coefficient(1, 0), QStringLiteral("0.4"));
    QCOMPARE(dict.checkValues_Porous(&page.tree), false);
    page.type(page.outside(1, 0), QStringLiteral("1.5"));
    QCOMPARE(dict.checkValues_Porous(&page.tree), false);
    page.type(page.outside(1, 2), QStringLiteral("0.9"));
    QCOMPARE(dict.checkValues_Porous(&page.tree), false);
    QCOMPARE(dict.save_Porous(&page.tree), 0);
    COMPARE_GOLDEN_FILE(project.read(setFieldsDict), goldenDir + QStringLiteral("setFieldsDict_two.golden"));

    FileSetFieldsDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    const QList<SurfaceToCell> read = reread.regions().surfaces;
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).file, QStringLiteral("my.reef.stl"));
    QCOMPARE(read.at(1).porosityIndex, 2);
    QCOMPARE(read.at(1).outsideX, 1.5);
    QCOMPARE(read.at(1).outsideZ, 0.9);
    // A loaded region's surface model is left uninitialized.
    QVERIFY(!read.at(1).model.isInitialized());
    // get_SurfaceToCell_Item finds a region by its page item; zone 1's item yields z 0.9.
    QCOMPARE(reread.get_SurfaceToCell_Item(page.tree.topLevelItem(1)).outsideZ, 0.9);

    // A surface that cannot be read is still added, with a message.
    dict.new_SurfaceToCell(QStringLiteral("missing.stl"), project.filePath(surfaceFolder));
    QCOMPARE(recorder.texts(), QStringList{QStringLiteral("ERROR!! missing.stl has not been initialized")});
}

void TestFileSetFieldsDict::deletingARegionRenumbersTheLaterOnes()
{
    MessageRecorder recorder;
    CaseFolder project;
    FileSetFieldsDict dict(project.path());
    for (const QString &name : {QStringLiteral("a.stl"), QStringLiteral("b.stl"), QStringLiteral("c.stl")}) {
        QVERIFY(addStl(project, name));
        dict.new_SurfaceToCell(name, project.filePath(surfaceFolder));
    }
    // Index 7 is past the three regions and changes nothing.
    dict.delete_Porous(7);
    QCOMPARE(dict.regions().surfaces.size(), 3);
    dict.delete_Porous(0);

    const QList<SurfaceToCell> held = dict.regions().surfaces;
    QCOMPARE(held.size(), 2);
    // Deleting a.stl at index 0 shifts b and c down to 1 and 2, both in memory and in the file.
    QCOMPARE(held.at(0).file, QStringLiteral("b.stl"));
    QCOMPARE(held.at(0).porosityIndex, 1);
    QCOMPARE(held.at(1).porosityIndex, 2);
    FileSetFieldsDict reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.regions().surfaces.at(0).porosityIndex, 1);
    QCOMPARE(reread.regions().surfaces.at(1).porosityIndex, 2);

    // The next region takes a number no other region has.
    QVERIFY(addStl(project, QStringLiteral("d.stl")));
    // With 1 and 2 in use, d.stl takes 3.
    QCOMPARE(dict.new_SurfaceToCell(QStringLiteral("d.stl"), project.filePath(surfaceFolder)).porosityIndex, 3);
}

void TestFileSetFieldsDict::loadsWhatOtherFilesHold_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("porosity");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("bounds"); // the water box's, "x0 y0 z0 x1 y1 z1"
    QTest::addColumn<int>("regions");
    QTest::addColumn<QStringList>("set");        // the fields setFields writes
    QTest::addColumn<QStringList>("everywhere"); // those it sets in every cell

    const QString region = QStringLiteral("    surfaceToCell\n    {\n        file \"./constant/triSurface/%1\";\n"
                                          "        outsidePoints ((0 0 0));\n        fieldValues\n        (\n"
                                          "           volScalarFieldValue porosityIndex %2\n        );\n    }\n");
    QTest::newRow("no header") << QStringLiteral("<none>") << -1 << 0.0 << 0.0 << QString() << QString() << 0
                               << QStringList() << QStringList();
    // With defaults alone, both fields are set and set everywhere, and no box is read.
    QTest::newRow("no regions") << QStringLiteral("defaultFieldValues\n(\n    volScalarFieldValue alpha.water 0.5\n"
                                                  "    volScalarFieldValue porosityIndex 2\n);\n")
                                << 0 << 0.5 << 2.0 << QString() << QString() << 0
                                << QStringList{"alpha.water", "porosityIndex"}
                                << QStringList{"alpha.water", "porosityIndex"};
    // The toolbox's own layout: the region's fieldValues one per line after
    // the defaults; the defaults stay the defaults.
    QTest::newRow("defaults before a box with its values one per line")
        << QStringLiteral("defaultFieldValues\n(\n    volScalarFieldValue alpha.water 0.3\n"
                          "    volScalarFieldValue porosityIndex 0.2\n);\n\nregions\n(\n    boxToCell\n    {\n"
                          "        box (0 0 -1) (0.1461 0.292 1);\n        fieldValues\n        (\n"
                          "            volScalarFieldValue alpha.water 1\n"
                          "            volScalarFieldValue porosityIndex 5\n        );\n    }\n);\n")
        << 0 << 0.3 << 0.2 << QStringLiteral("water") << "0 0 -1 0.1461 0.292 1" << 0
        << QStringList{"alpha.water", "porosityIndex"} << QStringList{"alpha.water", "porosityIndex"};
    // The box as OpenFOAM reads it, however it is laid out.
    const QString box = QStringLiteral("regions\n(\n    boxToCell\n    {\n%1"
                                       "        fieldValues ( volScalarFieldValue alpha.water 1 );\n    }\n);\n");
    // Box corners split over two lines read as one box.
    QTest::newRow("a box over two lines")
        << box.arg("        box (0 0 -1)\n            (0.1461 0.292 1);\n") << 0 << 0.0 << 0.0
        << QStringLiteral("water") << "0 0 -1 0.1461 0.292 1" << 0 << QStringList{"alpha.water"}
        << QStringList();
    // $xEnd is looked up in the top-level entry, which gives x1 0.2.
    QTest::newRow("a bound by reference")
        << QStringLiteral("xEnd 0.2;\n") + box.arg("        box (0 0 -1) ($xEnd 0.292 1);\n") << 0 << 0.0 << 0.0
        << QStringLiteral("water") << "0 0 -1 0.2 0.292 1" << 0 << QStringList{"alpha.water"}
        << QStringList();
    // The // line is skipped, and the live box gives 0 0 -1 1 2 3.
    QTest::newRow("the box after a commented one")
        << box.arg("        //box (9 9 9) (10 10 10);\n        box (0 0 -1) (1 2 3);\n") << 0 << 0.0 << 0.0
        << QStringLiteral("water") << "0 0 -1 1 2 3" << 0 << QStringList{"alpha.water"} << QStringList();
    // Three surface regions count as regions, unlike a box; they set porosityIndex but set nothing
    // everywhere.
    QTest::newRow("three regions") << QStringLiteral("regions\n(\n") + region.arg("a.stl").arg(1)
                                          + region.arg("b.stl").arg(2) + region.arg("c.stl").arg(3)
                                          + QStringLiteral(");\n")
                                   << 0 << 0.0 << 0.0 << QString() << QString() << 3
                                   << QStringList{"porosityIndex"} << QStringList();
    // A second box of the same type, and a field only that box names.
    QTest::newRow("two boxes, the second with a velocity")
        << box.arg("        box (0 0 -1) (1 2 3);\n")
               .replace(");\n    }\n);", ");\n    }\n    boxToCell\n    {\n        box (0 0 0) (1 1 1);\n"
                                        "        fieldValues ( volVectorFieldValue U (0.1 0 0) );\n    }\n);")
        << 0 << 0.0 << 0.0 << QStringLiteral("water") << "0 0 -1 1 2 3" << 0 << QStringList{"alpha.water", "U"}
        << QStringList();
}

void TestFileSetFieldsDict::loadsWhatOtherFilesHold()
{
    QFETCH(QString, body);
    QFETCH(int, status);
    QFETCH(int, regions);
    CaseFolder project;
    // The marker row writes a text with no FoamFile header; every other row gets the header.
    QVERIFY(project.write(setFieldsDict, body == QStringLiteral("<none>") ? QStringLiteral("regions\n(\n);\n")
                                                                                   : header + body));
    FileSetFieldsDict dict(project.path());
    QCOMPARE(dict.load(), status);
    QTEST(dict.defaultFieldValues().alphaWater, "alpha");
    QTEST(dict.defaultFieldValues().porosityIndex, "porosity");
    // None of these texts sets U, so its defaults stay three zeros.
    QCOMPARE(dict.defaultFieldValues().U, QList<int>({0, 0, 0}));
    QTEST(dict.regions().box.name, "boxName");
    const BoxToCell box = dict.regions().box;
    QFETCH(QString, bounds);
    // Rows without a water box leave bounds empty and skip this check; QString::number prints
    // 0.1461 as 0.1461 and -1 as -1.
    if (!bounds.isEmpty()) {
        QStringList held;
        for (const double bound : {box.x0, box.y0, box.z0, box.x1, box.y1, box.z1})
            held.append(QString::number(bound));
        QCOMPARE(held.join(QLatin1Char(' ')), bounds);
    }
    const QList<SurfaceToCell> read = dict.regions().surfaces;
    QCOMPARE(read.size(), regions);
    for (int i = 0; i < read.size(); ++i) {
        // The surfaces are named a.stl, b.stl and c.stl in order, with indices 1, 2 and 3.
        QCOMPARE(read.at(i).file, QString(QLatin1Char('a' + i)) + QStringLiteral(".stl"));
        QCOMPARE(read.at(i).porosityIndex, i + 1);
    }
    QTEST(dict.fieldsSet(), "set");
    QTEST(dict.fieldsSetEverywhere(), "everywhere");
}

void TestFileSetFieldsDict::stlBaseNameDropsOnlyTheExtension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("plain") << "reef.stl" << "reef";
    // Only the last extension goes: my.reef.stl keeps my.reef, and an upper-case .STL is dropped
    // too.
    QTest::newRow("dotted") << "my.reef.stl" << "my.reef";
    QTest::newRow("upper case") << "REEF.STL" << "REEF";
    QTest::newRow("no extension") << "reef" << "reef";
}

void TestFileSetFieldsDict::stlBaseNameDropsOnlyTheExtension()
{
    QFETCH(QString, fileName);
    QTEST(SupportFunctions().baseNameStl(fileName), "baseName");
}

QTEST_MAIN(TestFileSetFieldsDict)
#include "tst_FileSetFieldsDict.moc"
