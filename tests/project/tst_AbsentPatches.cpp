// The patches a received case's fields name and its mesh lacks, and the line
// of the case's own scripts that makes them: damBreakPorousBaffle as Debian's
// openfoam-examples ship it (its Allrun makes the baffles after setFields),
// and the names a field may give that are no missing patch (a group, a
// type, a pattern, a directive).

#include "AbsentPatches.h"
#include "FixtureTree.h"
#include "GoldenFile.h"
#include "IncludedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Baffles =
    QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/RAS/damBreakPorousBaffle");

// The etc folder of Debian's OpenFOAM, with setConstraintTypes.
const QString EtcFolder = QStringLiteral("/usr/share/openfoam/etc");

const QString Head = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n}\n");

// The boundary file blockMesh writes for damBreak's blocks: the walls and the
// top, and the sides as defaultFaces.
QString damBreakBoundary()
{
    QString text = Head + QStringLiteral("5\n(\n");
    int start = 100;
    for (const char *wall : {"leftWall", "rightWall", "lowerWall"}) {
        text += QStringLiteral("    %1\n    {\n        type wall;\n        inGroups List<word> 2(wall tank);\n"
                               "        nFaces 2;\n        startFace %2;\n    }\n")
                    .arg(QLatin1String(wall))
                    .arg(start);
        start += 2;
    }
    text += QStringLiteral("    atmosphere\n    {\n        type patch;\n        nFaces 3;\n        startFace 106;\n    }\n"
                           "    defaultFaces\n    {\n        type empty;\n        inGroups List<word> 1(empty);\n"
                           "        nFaces 8;\n        startFace 109;\n    }\n)\n");
    return text;
}

QString field(const QString &patches)
{
    return Head + QStringLiteral("dimensions [0 1 -1 0 0 0 0];\ninternalField uniform (0 0 0);\nboundaryField\n{\n")
           + patches + QStringLiteral("}\n");
}

} // namespace

class tst_AbsentPatches : public QObject
{
    Q_OBJECT

private slots:
    void found_data();
    void found();
    void damBreakPorousBaffleAsReceived();
};

void tst_AbsentPatches::found_data()
{
    QTest::addColumn<QString>("patches"); // the field's boundaryField entries
    QTest::addColumn<QString>("script");  // the case's Allrun ("" none)
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<QString>("made");    // where the script makes them
    QTest::addColumn<QString>("cuts");    // where, else, it makes the mesh otherwise than the window
    QTest::addColumn<bool>("asked");

    const QString walls = "    leftWall { type noSlip; }\n    rightWall { type noSlip; }\n    lowerWall { type noSlip; }\n"
                          "    atmosphere { type zeroGradient; }\n    defaultFaces { type empty; }\n";
    QTest::newRow("every patch of the mesh") << walls << "" << QStringList() << "" << "" << false;
    // OpenFOAM takes a group, a type and a pattern for the patches they stand for.
    QTest::newRow("a group, a type and a pattern")
        << "    tank { type noSlip; }\n    empty { type empty; }\n    \"(atmo|sphere).*\" { type zeroGradient; }\n"
           "    #includeEtc \"caseDicts/setConstraintTypes\"\n"
        << "" << QStringList() << "" << "" << false;
    // OpenFOAM meshes a case without a script with blockMesh alone, as the window does.
    QTest::newRow("a patch of a case without a script")
        << walls + "    porous { type cyclic; }\n" << "" << QStringList{"porous"} << "" << "" << false;
    QTest::newRow("a patch no script line makes")
        << walls + "    porous { type cyclic; }\n" << "#!/bin/sh\n./Allmesh\nrunApplication interFoam\n"
        << QStringList{"porous"} << "" << "" << true;
    // Cells picked alone change no patch.
    QTest::newRow("a script that picks cells and makes the mesh as the window does")
        << walls + "    porous { type cyclic; }\n" << "#!/bin/sh\nrunApplication blockMesh\nrunApplication topoSet\n"
        << QStringList{"porous"} << "" << "" << false;
    // The directive ends no entry of its own: the patches after it are read.
    QTest::newRow("a patch after the installation's constraint types")
        << "    #includeEtc \"caseDicts/setConstraintTypes\"\n    porous { type cyclic; }\n" + walls
        << "#!/bin/sh\nrunApplication createBaffles -overwrite\n" << QStringList{"porous"} << ""
        << "Allrun, line 2: runApplication createBaffles -overwrite" << true;
    QTest::newRow("a patch a script makes with its dictionary named")
        << walls + "    inletHole { type patch; }\n"
        << "#!/bin/sh\n# makes the hole\nrunApplication -s hole createPatch -dict system/createPatchDict.hole "
           "-overwrite # the hole\n"
        << QStringList{"inletHole"}
        << "Allrun, line 3: runApplication -s hole createPatch -dict system/createPatchDict.hole -overwrite" << ""
        << true;
    QTest::newRow("a patch a line's own arguments make, over two lines")
        << walls + "    hole { type wall; }\n"
        << "#!/bin/sh\nrunApplication blockMesh\nrunApplication topoSet\nrunApplication subsetMesh -overwrite \\\n"
           "    c0 -patch hole\n"
        << QStringList{"hole"} << "Allrun, line 4: runApplication subsetMesh -overwrite c0 -patch hole" << "" << true;
    // The mesh here keeps what the script cuts away.
    QTest::newRow("a script that cuts the mesh with other programs")
        << walls + "    obstacle { type wall; }\n"
        << "#!/bin/sh\nrunApplication blockMesh\nrunApplication topoSet\nrunApplication subsetMesh -overwrite c0 "
           "-patch walls\nrunApplication createBaffles -overwrite\n"
        << QStringList{"obstacle"} << ""
        << "Allrun, line 3: runApplication topoSet; Allrun, line 4: runApplication subsetMesh -overwrite c0 -patch "
           "walls; Allrun, line 5: runApplication createBaffles -overwrite"
        << true;
    // The case runs the mesh blockMesh makes, without the patch, as the window does.
    QTest::newRow("a script that makes the mesh as the window does")
        << walls + "    inlet { type patch; }\n"
        << "#!/bin/sh\nrunApplication blockMesh\nrunApplication setFields\nrunApplication $(getApplication)\n"
        << QStringList{"inlet"} << "" << "" << false;
    QTest::newRow("a script that makes the mesh from another blockMeshDict")
        << walls + "    inlet { type patch; }\n" << "#!/bin/sh\nrunApplication blockMesh -dict system/blockMeshDict.fine\n"
        << QStringList{"inlet"} << "" << "Allrun, line 2: runApplication blockMesh -dict system/blockMeshDict.fine"
        << true;
}

// Each name the field gives that is neither a patch of the mesh nor one
// that stands for patches is named, with the script line whose utility's
// dictionary or arguments make it, or else the lines that make the mesh
// otherwise than the window does; a case whose script makes its mesh as
// the window does runs without it too, and nothing is asked.
void tst_AbsentPatches::found()
{
    QFETCH(QString, patches);
    QFETCH(QString, script);
    QFETCH(QStringList, absent);
    QFETCH(QString, made);
    QFETCH(QString, cuts);
    QFETCH(bool, asked);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QVERIFY(folder.mkpath("constant/polyMesh") && folder.mkpath("system") && folder.mkpath("0"));
    QVERIFY(GoldenFile::write(folder.filePath("constant/polyMesh/boundary"), damBreakBoundary()));
    QVERIFY(GoldenFile::write(folder.filePath("0/U"), field(patches)));
    QVERIFY(GoldenFile::write(folder.filePath("system/createPatchDict.hole"),
                              Head + "patches ( { name inletHole; patchInfo { type patch; } } );\n"));
    QVERIFY(GoldenFile::write(folder.filePath("system/createBafflesDict"),
                              Head + "baffles { cut { patches { master { name otherHalf0; } } } }\n"));
    if (!script.isEmpty())
        QVERIFY(GoldenFile::write(folder.filePath("Allrun"), script));

    // With the installation's etc folders and without (the installation not confirmed yet).
    for (const bool etc : {false, true}) {
        IncludedFile::setEtcFolders(etc ? QStringList{EtcFolder} : QStringList());
        auto unset = qScopeGuard([] { IncludedFile::setEtcFolders({}); });
        const AbsentPatches::Absent found = AbsentPatches::find(dir.path(), {"0/U"});
        QCOMPARE(found.patches, absent);
        QCOMPARE(found.fields, absent.isEmpty() ? QStringList() : QStringList{"0/U"});
        QCOMPARE(found.script, made);
        QCOMPARE(found.cuts, cuts);
        QCOMPARE(!found.isEmpty(), asked);
        if (!asked) {
            QCOMPARE(found.said(), QString());
            continue;
        }
        QVERIFY2(found.said().startsWith("The fields name patches the mesh (constant/polyMesh) does not have: "
                                         + absent.join(", ") + " (in 0/U). "),
                 qPrintable(found.said()));
        const QString where = !made.isEmpty() ? "The case's own script makes them: " + made
                              : !cuts.isEmpty() ? "The case's own script makes its mesh with programs this window does "
                                                  "not run: " + cuts
                                                : QString("No script of the case makes them");
        QVERIFY2(found.said().contains(where), qPrintable(found.said()));
    }
}

// The tutorial as shipped: every field names the two halves of the baffle,
// which its Allrun makes with createBaffles after setFields.
void tst_AbsentPatches::damBreakPorousBaffleAsReceived()
{
    if (!QFileInfo(Baffles).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its damBreakPorousBaffle is what this test reads.");
    QTemporaryDir dir;
    QVERIFY(FixtureTree::copy(Baffles, dir.path()));
    QVERIFY(QDir(dir.path()).mkpath("constant/polyMesh"));
    QVERIFY(GoldenFile::write(dir.filePath("constant/polyMesh/boundary"), damBreakBoundary()));
    QStringList fields;
    for (const QString &name : QDir(dir.filePath("0")).entryList(QDir::Files, QDir::Name))
        fields.append("0/" + name);

    const AbsentPatches::Absent found = AbsentPatches::find(dir.path(), fields);
    QCOMPARE(found.patches, (QStringList{"porous_half0", "porous_half1"}));
    QCOMPARE(found.fields, fields);
    QCOMPARE(found.script, QStringLiteral("Allrun, line 9: runApplication createBaffles -overwrite"));
}

QTEST_GUILESS_MAIN(tst_AbsentPatches)
#include "tst_AbsentPatches.moc"
