#include "CaseFolder.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "WavePageKit.h"

#include <QRegularExpression>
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
// real solver with every theory offered whose input the solver reads.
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
    const FileWaveProperties waves{QString()};
    // Offered but not run: the solver of v1912 stops on what the page writes
    // for them. Its solitary-wave models (Boussinesq, Grimshaw, McCowan) die
    // in their constructor (SIGSEGV or SIGFPE, some runs only for two of
    // them), and it reads each irregularMultiDirectional list as a list of
    // lists, refusing the flat lists written.
    const QStringList notRun = {waves.modelBoussinesq, waves.modelGrimshaw, waves.modelMcCowan, waves.modelIrregular};
    for (const QString &model : waves.generationModels)
        if (!notRun.contains(model))
            QTest::newRow(qPrintable(model)) << model;
}

void TestWaveRuns::solverSelectsTheWrittenTheory()
{
    QFETCH(QString, model);
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    for (const auto &field : waveFields)
        QVERIFY(dir.write(QString::fromLatin1(field[0]), QString::fromLatin1(field[1])));

    FileWaveProperties waves(dir.path());
    WavePageKit page(waves);
    QVERIFY(!chooseTheory(waves, page, dir.dir(), model));
    QCOMPARE(page.edit(waves, page.named(waves.keys.waveHeight), QStringLiteral("0.05")), false);
    QCOMPARE(page.edit(waves, page.named(waves.keys.rampTime), QStringLiteral("0.5")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(recorder.boxes.isEmpty());

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(dir.path());
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    // The generating patch selects exactly the theory written (the absorbing
    // one its own model): no theory whose name only starts with it.
    const QRegularExpression selected(QStringLiteral("^Selecting waveModel (\\S+)\\s*$"),
                                      QRegularExpression::MultilineOption);
    QStringList models;
    for (auto match = selected.globalMatch(run.output); match.hasNext();)
        models.append(match.next().captured(1));
    models.removeDuplicates();
    models.sort();
    QStringList expected = {model, waves.modelShallowWaterAbsorption};
    expected.sort();
    QCOMPARE(models, expected);
}

QTEST_MAIN(TestWaveRuns)
#include "tst_WaveRuns.moc"
