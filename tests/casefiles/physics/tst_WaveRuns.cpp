#include "CaseFolder.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "WavePageKit.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString IrregularTutorial = QStringLiteral(
    "/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar/waves/irregularMultiDirection");

// The numbers of each bracketed group of \a text, a list per group: how
// both OpenFOAM's answer and our entries are compared, value by value.
QList<QList<double>> groups(const QString &text)
{
    QList<QList<double>> found;
    static const QRegularExpression group(QStringLiteral("\\(([^()]*)\\)"));
    for (auto it = group.globalMatch(text); it.hasNext();) {
        QList<double> values;
        for (const QString &number : it.next().captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values.append(number.toDouble());
        found.append(values);
    }
    return found;
}

} // namespace

// A 2D flume whose waveProperties the wave page wrote makes waves in the
// real solver with every theory offered whose input the solver reads.
class TestWaveRuns : public QObject
{
    Q_OBJECT

private slots:
    void solverSelectsTheWrittenTheory_data();
    void solverSelectsTheWrittenTheory();
    void receivedIrregularListsAsFoamDictionaryReadsThem();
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

// OpenFOAM's own irregular waves: its lists of directions (57 components of
// 26 directions each) read as foamDictionary reads them, and kept so by a
// save of the page.
void TestWaveRuns::receivedIrregularListsAsFoamDictionaryReadsThem()
{
    if (!QFileInfo::exists(IrregularTutorial))
        QSKIP("Debian's openfoam-examples is not installed: its irregular-wave tutorial is what this test reads.");
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("constant"))));
    const OpenFoamCase::Result unpacked =
        OpenFoamCase::run(dir.path(), QStringLiteral("gzip -dc ") + IrregularTutorial
                                          + QStringLiteral("/constant/waveProperties.gz > constant/waveProperties"));
    QVERIFY2(unpacked.exitCode == 0, qPrintable(unpacked.report()));

    FileWaveProperties waves(dir.path());
    QCOMPARE(waves.load(), 0);
    const WaveGeneration read = waves.waveGeneration();
    const QList<QPair<QString, QStringList>> lists = {{waves.keys.wavePeriods, read.wavePeriods},
                                                       {waves.keys.waveHeights, read.waveHeights},
                                                       {waves.keys.wavePhases, read.wavePhases},
                                                       {waves.keys.waveDirs, read.waveDirs}};
    const auto foamList = [&](const QString &key) {
        const OpenFoamCase::Result answer =
            OpenFoamCase::run(dir.path(), QStringLiteral("foamDictionary -entry inlet/") + key
                                              + QStringLiteral(" -value constant/waveProperties"));
        return answer.exitCode == 0 ? groups(answer.output) : QList<QList<double>>();
    };
    for (const auto &list : lists) {
        const QList<QList<double>> foam = foamList(list.first);
        QCOMPARE(foam.size(), 57);
        QCOMPARE(foam.first().size(), 26);
        QCOMPARE(groups(list.second.join(QLatin1Char(' '))), foam);
    }

    WavePageKit page(waves);
    QCOMPARE(page.edit(waves, page.named(waves.keys.rampTime), QStringLiteral("9")), false);
    QCOMPARE(waves.save_BoundaryCondition(&page.tree), 0);
    QVERIFY(recorder.boxes.isEmpty());
    for (const auto &list : lists)
        QCOMPARE(foamList(list.first), groups(list.second.join(QLatin1Char(' '))));
}

QTEST_MAIN(TestWaveRuns)
#include "tst_WaveRuns.moc"
