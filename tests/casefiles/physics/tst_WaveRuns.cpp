#include "CaseFolder.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "WavePageKit.h"

#include <QRegularExpression>
#include <QtTest>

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
    // them). irregularMultiDirectional runs from lists loaded from ".dat"
    // files, one value per component.
    const QStringList notRun = {waves.modelBoussinesq, waves.modelGrimshaw, waves.modelMcCowan};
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
    QVERIFY(OpenFoamCase::writeWaveFields(dir.path()));

    FileWaveProperties waves(dir.path());
    WavePageKit page(waves);
    page.switchWavesOn();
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
