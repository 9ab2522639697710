// The patches a received case's fields name and its mesh lacks, and the line
// of the case's own scripts that makes them: damBreakPorousBaffle as Debian's
// openfoam-examples ship it (its Allrun makes the baffles after setFields),
// and the names a field may give that are no missing patch (a group, a
// type, a pattern, a directive).

#include "AbsentPatches.h"
#include "GoldenFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Baffles =
    QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/RAS/damBreakPorousBaffle");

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

bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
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

    const QString walls = "    leftWall { type noSlip; }\n    rightWall { type noSlip; }\n    lowerWall { type noSlip; }\n"
                          "    atmosphere { type zeroGradient; }\n    defaultFaces { type empty; }\n";
    QTest::newRow("every patch of the mesh") << walls << "" << QStringList() << "";
    // OpenFOAM takes a group, a type and a pattern for the patches they stand for.
    QTest::newRow("a group, a type and a pattern")
        << "    tank { type noSlip; }\n    empty { type empty; }\n    \"(atmo|sphere).*\" { type zeroGradient; }\n"
           "    #includeEtc \"caseDicts/setConstraintTypes\"\n"
        << "" << QStringList() << "";
    QTest::newRow("a patch no script makes")
        << walls + "    porous { type cyclic; }\n" << "" << QStringList{"porous"} << "";
    QTest::newRow("a patch a script makes with its dictionary named")
        << walls + "    inletHole { type patch; }\n"
        << "#!/bin/sh\n# makes the hole\nrunApplication -s hole createPatch -dict system/createPatchDict.hole "
           "-overwrite # the hole\n"
        << QStringList{"inletHole"} << "Allrun, line 3: runApplication -s hole createPatch -dict "
                                      "system/createPatchDict.hole -overwrite";
    QTest::newRow("a script that makes other patches")
        << walls + "    inletHole { type patch; }\n"
        << "#!/bin/sh\nrunApplication createBaffles -overwrite\n" << QStringList{"inletHole"} << "";
}

// Each name the field gives that is neither a patch of the mesh nor one
// that stands for patches is named, with the script line whose utility's
// dictionary makes it.
void tst_AbsentPatches::found()
{
    QFETCH(QString, patches);
    QFETCH(QString, script);
    QFETCH(QStringList, absent);
    QFETCH(QString, made);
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

    const AbsentPatches::Absent found = AbsentPatches::find(dir.path(), {"0/U"});
    QCOMPARE(found.patches, absent);
    QCOMPARE(found.fields, absent.isEmpty() ? QStringList() : QStringList{"0/U"});
    QCOMPARE(found.script, made);
    if (absent.isEmpty()) {
        QCOMPARE(found.said(), QString());
        return;
    }
    QVERIFY2(found.said().startsWith("The fields name patches the mesh (constant/polyMesh) does not have: "
                                     + absent.join(", ") + " (in 0/U). "),
             qPrintable(found.said()));
    QVERIFY2(found.said().contains(made.isEmpty() ? "No script of the case makes them"
                                                  : "The case's own script makes them: " + made),
             qPrintable(found.said()));
}

// The tutorial as shipped: every field names the two halves of the baffle,
// which its Allrun makes with createBaffles after setFields.
void tst_AbsentPatches::damBreakPorousBaffleAsReceived()
{
    if (!QFileInfo(Baffles).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its damBreakPorousBaffle is what this test reads.");
    QTemporaryDir dir;
    QVERIFY(copyFolder(Baffles, dir.path()));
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
