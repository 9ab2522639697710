// A 2D flume whose waveProperties and turbulence files the wave and
// turbulence pages wrote (the rest from the test case) runs the real solver:
// it makes waves with the theory chosen on the page and solves the model's
// turbulence fields. The theories are those the solver of v1912 reads as the
// page writes them (see tst_WaveRuns).

#include "NumericalSetupKit.h"
#include "TurbulencePageUser.h"
#include "WavePageUser.h"

#include "OpenFoamCase.h"

#include <QRegularExpression>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

/// On the open wave page: both branches on, \a model with a small wave for
/// the test flume (0.5 m of water), its lists loaded through the dialog.
bool makeWaves(PanelFixture &f, const QString &model)
{
    if (!f.clickCheck("waveGeneration") || !f.clickCheck("waveAbsorption")
        || !f.pickCombo("waveGeneration/waveModel", model) || !f.typeValue("waveGeneration/waveHeight", "0.05")
        || !f.typeValue("waveGeneration/rampTime", "0.5"))
        return false;
    if (model != "streamFunction")
        return true;
    FileChooserRecorder files;
    return WavePageUser::loadList(f, files, "waveGeneration/Bjs", "0.0521\n0.0013\n0.0002\n")
           && WavePageUser::loadList(f, files, "waveGeneration/Ejs", "0.0497\n0.0024\n0.0001\n")
           && f.typeValue("waveGeneration/uMean", "0.05") && f.typeValue("waveGeneration/waveLength", "3.9");
}

/// The distinct names the solver's log gives after "Selecting waveModel" and "Solving for".
QStringList logged(const QString &log, const QString &what)
{
    QStringList names;
    const QRegularExpression line(what + QStringLiteral(" (\\w+)"));
    for (auto match = line.globalMatch(log); match.hasNext();)
        names.append(match.next().captured(1));
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace

class tst_NumericalSetupWavesOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void solverRunsWhatThePagesWrote_data();
    void solverRunsWhatThePagesWrote();
};

void tst_NumericalSetupWavesOpenFoam::solverRunsWhatThePagesWrote_data()
{
    QTest::addColumn<QString>("waves");
    QTest::addColumn<QString>("turbulence");
    QTest::newRow("StokesI, kEpsilon") << "StokesI" << "kEpsilon";
    QTest::newRow("StokesII, kOmegaSST") << "StokesII" << "kOmegaSST";
    QTest::newRow("StokesV, kEpsilon") << "StokesV" << "kEpsilon";
    QTest::newRow("cnoidal, kOmegaSST") << "cnoidal" << "kOmegaSST";
    QTest::newRow("streamFunction, kEpsilon") << "streamFunction" << "kEpsilon";
}

void tst_NumericalSetupWavesOpenFoam::solverRunsWhatThePagesWrote()
{
    QFETCH(QString, waves);
    QFETCH(QString, turbulence);
    Setup s(false);
    QVERIFY(s.f.createProject());
    const QString folder = s.f.folder;
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(OpenFoamCase::writeWaveFields(folder));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(folder);
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());

    QVERIFY(s.open(8));
    QVERIFY(makeWaves(s.f, waves));
    s.setup->saveRow();
    QVERIFY(s.open(10));
    QVERIFY(TurbulencePageUser::makeRasFlume(s.f, turbulence));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList());

    const QString dissipation = turbulence == "kOmegaSST" ? "omega" : "epsilon";
    for (const QString &field : {QStringLiteral("k"), dissipation, QStringLiteral("nut")})
        QVERIFY(QFile::copy(s.f.path("0.orig/" + field), s.f.path("0/" + field)));
    const OpenFoamCase::Result run = OpenFoamCase::run(folder, "interFoam");
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    // Exactly the theory chosen on the page, and the absorption of the outlet.
    QStringList models = {waves, "shallowWaterAbsorption"};
    models.sort();
    QCOMPARE(logged(run.output, "Selecting waveModel"), models);
    QVERIFY2(run.output.contains("Selecting RAS turbulence model " + turbulence), qPrintable(run.output.left(3000)));
    const QStringList solved = logged(run.output, "Solving for");
    QVERIFY2(solved.contains("k") && solved.contains(dissipation), qPrintable(solved.join(' ')));
}

QTEST_MAIN(tst_NumericalSetupWavesOpenFoam)
#include "tst_NumericalSetupWavesOpenFoam.moc"
