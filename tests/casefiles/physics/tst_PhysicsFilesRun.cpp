// interFoam reads transportProperties, g, turbulenceProperties and
// dynamicMeshDict exactly as our classes write them: a model name the toolbox
// does not know, a malformed RAS block or a motion solver that cannot be
// built stops the solver before its first step.

#include "CaseFolder.h"
#include "FileDynamicMeshDict.h"
#include "FileG.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "OpenFoamCase.h"
#include "PhysicsTestKit.h"
#include "TurbulenceKit.h"

#include <QFile>
#include <QtTest>

using namespace PhysicsTestKit;

namespace {

QString fieldText(const QString &className, const QString &object, const QString &body)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       %1;\n"
                          "    object      %2;\n}\n")
               .arg(className, object)
           + body;
}

// The fixture's own copies go first, so only what our classes write is read.
bool removeConstantFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names)
        if (!QFile::remove(folder + QStringLiteral("/constant/") + name))
            return false;
    return true;
}

// The first point of a points file: the line after the list opens.
QString firstPoint(const QString &path)
{
    const QStringList lines = GoldenFile::read(path).split(QLatin1Char('\n'));
    return lines.value(lines.indexOf(QStringLiteral("(")) + 1);
}

// Two blocks along the flume, a short one at the paddle and the rest; each
// block contributes a face to every patch that runs along the flume.
const char *twoBlockMesh = R"foam(FoamFile
{
    version     2.0;
    format      ascii;
    class       dictionary;
    object      blockMeshDict;
}
scale 1;
vertices
(
    (0 0 0) (0.4 0 0) (0.4 0.1 0) (0 0.1 0)
    (0 0 1) (0.4 0 1) (0.4 0.1 1) (0 0.1 1)
    (2 0 0) (2 0.1 0) (2 0 1) (2 0.1 1)
);
blocks
(
    hex (0 1 2 3 4 5 6 7) (4 1 10) simpleGrading (1 1 1)
    hex (1 8 9 2 5 10 11 6) (16 1 10) simpleGrading (1 1 1)
);
edges
(
);
boundary
(
    inlet  { type patch; faces ((0 4 7 3)); }
    outlet { type patch; faces ((8 9 11 10)); }
    front  { type patch; faces ((0 1 5 4) (1 8 10 5)); }
    back   { type patch; faces ((3 7 6 2) (2 6 11 9)); }
    bottom { type wall;  faces ((0 3 2 1) (1 2 9 8)); }
    top    { type patch; faces ((4 5 6 7) (5 10 11 6)); }
);
mergePatchPairs
(
);
)foam";

// The paddle moves the inlet; the other patches keep their points, except
// that points may slide along the bottom and the top as the paddle pushes.
const char *pointDisplacement = R"foam(dimensions      [0 1 0 0 0 0 0];
internalField   uniform (0 0 0);
boundaryField
{
    inlet
    {
        type            waveMaker;
        motionType      piston;
        n               (1 0 0);
        initialDepth    0.5;
        wavePeriod      1;
        waveHeight      0.05;
        waveAngle       0;
        wavePhase       0;
        startTime       0;
        rampTime        0.1;
        secondOrder     false;
        value           uniform (0 0 0);
    }
    outlet
    {
        type            fixedValue;
        value           uniform (0 0 0);
    }
    "(bottom|top)"
    {
        type            slip;
    }
    "(front|back)"
    {
        type            empty;
    }
}
)foam";

} // namespace

class TestPhysicsFilesRun : public QObject
{
    Q_OBJECT

private slots:
    void interFoamRunsWithTheWrittenFiles_data();
    void interFoamRunsWithTheWrittenFiles();
    void dynamicFlumeMovesItsPaddle();

private:
    MyTree myTree;
};

void TestPhysicsFilesRun::interFoamRunsWithTheWrittenFiles_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("laminar") << QString();
    // Every model the turbulence page offers must be one the solver can build.
    for (const QString &model : FileTurbulenceProperties(QString()).lstRASModel)
        QTest::newRow(qPrintable(QStringLiteral("RAS ") + model)) << model;
}

void TestPhysicsFilesRun::interFoamRunsWithTheWrittenFiles()
{
    QFETCH(QString, model);
    CaseFolder dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(removeConstantFiles(folder, {QStringLiteral("transportProperties"), QStringLiteral("g"),
                                         QStringLiteral("turbulenceProperties")}));

    FileTransportProperties transport(folder);
    QCOMPARE(transport.save(), 0);
    FileG gravity(folder);
    QCOMPARE(gravity.save(), 0);
    FileTurbulenceProperties turbulence(folder);
    QCOMPARE(turbulence.save(), 0);
    if (!model.isEmpty()) {
        // The road a user takes: an existing laminar file switched to RAS on the page.
        TurbulencePageKit page(&turbulence);
        page.choose(turbulence, turbulence.nameRAS, model);
        QCOMPARE(turbulence.save_Turbulence(&page.tree), 0);
        QVERIFY(OpenFoamCase::writeRasFields(folder, turbulence.isRASModel_Omega(QString())));
    }

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(folder);
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    const QString selected = model.isEmpty() ? QStringLiteral("Selecting turbulence model type laminar")
                                             : QStringLiteral("Selecting RAS turbulence model ") + model;
    QVERIFY2(run.output.contains(selected), qPrintable(selected));
}

void TestPhysicsFilesRun::dynamicFlumeMovesItsPaddle()
{
    CaseFolder dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/system/blockMeshDict"), QString::fromUtf8(twoBlockMesh)));
    QVERIFY(GoldenFile::write(folder + QStringLiteral("/0/pointDisplacement"),
                              fieldText(QStringLiteral("pointVectorField"), QStringLiteral("pointDisplacement"),
                                        QString::fromUtf8(pointDisplacement))));
    QVERIFY(OpenFoamCase::enableWaveMakerMotion(folder));

    FileDynamicMeshDict dynamicMesh(folder);
    QCOMPARE(dynamicMesh.save(), 0);

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(folder);
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    QVERIFY(run.output.contains(QStringLiteral("Selecting dynamicFvMesh dynamicMotionSolverFvMesh")));
    // The paddle moved: the point at the foot of the inlet has left x = 0.
    QCOMPARE(firstPoint(folder + QStringLiteral("/constant/polyMesh/points")), QStringLiteral("(0 0 0)"));
    const QString moved = firstPoint(folder + QStringLiteral("/0.05/polyMesh/points"));
    QVERIFY2(moved != QStringLiteral("(0 0 0)") && moved.endsWith(QStringLiteral(" 0 0)")), qPrintable(moved));
}

QTEST_MAIN(TestPhysicsFilesRun)
#include "tst_PhysicsFilesRun.moc"
