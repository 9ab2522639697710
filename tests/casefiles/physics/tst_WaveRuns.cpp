#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "WavePageKit.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The generating and absorbing patches need the wave boundary conditions,
// which read the blocks of waveProperties named after them.
const char *waveFields[][2] = {
    {"0/U", R"foam(FoamFile { version 2.0; format ascii; class volVectorField; object U; }
dimensions      [0 1 -1 0 0 0 0];
internalField   uniform (0 0 0);
boundaryField
{
    inlet  { type waveVelocity; value uniform (0 0 0); }
    outlet { type waveVelocity; value uniform (0 0 0); }
    bottom { type fixedValue; value uniform (0 0 0); }
    top    { type pressureInletOutletVelocity; value uniform (0 0 0); }
    "(front|back)" { type empty; }
}
)foam"},
    {"0/alpha.water", R"foam(FoamFile { version 2.0; format ascii; class volScalarField; object alpha.water; }
dimensions      [0 0 0 0 0 0 0];
internalField   uniform 0;
boundaryField
{
    inlet  { type waveAlpha; value uniform 0; }
    "(outlet|bottom)" { type zeroGradient; }
    top    { type inletOutlet; inletValue uniform 0; value uniform 0; }
    "(front|back)" { type empty; }
}
)foam"},
};

} // namespace

// A 2D flume whose waveProperties the wave page wrote makes waves in the
// real solver for the regular, shallow-water and stream-function theories.
class TestWaveRuns : public QObject
{
    Q_OBJECT

private slots:
    void solverSelectsTheWrittenTheory_data();
    void solverSelectsTheWrittenTheory();
};

void TestWaveRuns::solverSelectsTheWrittenTheory_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("StokesI") << QStringLiteral("StokesI");
    QTest::newRow("cnoidal") << QStringLiteral("cnoidal");
    QTest::newRow("streamFunction") << QStringLiteral("streamFunction");
}

void TestWaveRuns::solverSelectsTheWrittenTheory()
{
    QFETCH(QString, model);
    MessageRecorder recorder;
    QTemporaryDir dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    for (const auto &field : waveFields)
        QVERIFY(GoldenFile::write(dir.filePath(QString::fromLatin1(field[0])), QString::fromLatin1(field[1])));

    FileWaveProperties waves(dir.path());
    WavePageKit page(waves);
    chooseTheory(waves, page, QDir(dir.path()), model);
    QCOMPARE(page.edit(waves, page.named(waves.keys.waveHeight), QStringLiteral("0.05")), false);
    QCOMPARE(page.edit(waves, page.named(waves.keys.rampTime), QStringLiteral("0.5")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(recorder.boxes.isEmpty());

    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(dir.path());
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));
    const OpenFoamCase::Result run = OpenFoamCase::run(dir.path(), QStringLiteral("interFoam"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output.right(3000) + run.errors));
    QVERIFY(run.output.contains(QStringLiteral("\nEnd")));
    QVERIFY2(run.output.contains(QStringLiteral("Selecting waveModel ") + model), qPrintable(run.output.left(4000)));
}

QTEST_MAIN(TestWaveRuns)
#include "tst_WaveRuns.moc"
