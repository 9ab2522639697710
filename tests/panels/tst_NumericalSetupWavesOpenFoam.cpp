// A 2D flume whose waveProperties and turbulence files the wave and
// turbulence pages wrote (the rest from the test case) runs the real solver:
// it makes waves with the theory chosen on the page and solves the model's
// turbulence fields. The theories are those the solver of v1912 reads as the
// page writes them (see tst_WaveRuns).

#include "NumericalSetupKit.h"
#include "TurbulencePageUser.h"
#include "WavePageUser.h"

#include "FoamExpanded.h"
#include "OpenFoamCase.h"
#include "ReceivedCase.h"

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
    void receivedPistonShowsItsPaddle();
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

// waveMakerPiston as received: its waveProperties holds the absorbing patch
// only, and the paddle's wave is that of the wave maker on leftwall in
// 0.orig/pointDisplacement. The wave page shows that wave, as foamDictionary
// reads it, not this application's own (0.1 m on a patch "inlet"); turned on
// and saved, it writes that wave, and the paddle's file means what it meant.
void tst_NumericalSetupWavesOpenFoam::receivedPistonShowsItsPaddle()
{
    const QString source = QDir(ReceivedCase::TutorialsRoot).filePath(QStringLiteral("waves/waveMakerPiston"));
    if (!QFileInfo(source).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its waveMakerPiston is what this test opens.");
    Setup s(false);
    const QString folder = s.f.dir.filePath(QStringLiteral("waveMakerPiston"));
    QVERIFY(ReceivedCase::copyTutorial(source, folder));
    QVERIFY(ReceivedCase::meshPatches(folder, s.f.dir.filePath(QStringLiteral("coarse"))));
    QVERIFY2(s.f.openProject(folder), qPrintable(s.f.loadFailure));
    QVERIFY(s.makePanel());
    QVERIFY(s.open(8));

    const auto foam = [&folder](const QString &file, const QString &entry) {
        const OpenFoamCase::Result read = OpenFoamCase::run(
            folder, QStringLiteral("foamDictionary -entry ") + entry + QStringLiteral(" -value ") + file);
        return read.exitCode == 0 ? read.output.trimmed() : QStringLiteral("@") + read.report();
    };
    const auto value = [&s](const QString &row) {
        const QStringList fields = s.f.dumpLine(row).split(QStringLiteral(" | "));
        // A combo box's choice is dumped in brackets.
        return fields.value(2).remove(QRegularExpression(QStringLiteral("^\\[|\\]$")));
    };
    const QString paddle = QStringLiteral("0.orig/pointDisplacement");
    const QString leftwall = QStringLiteral("boundaryField/leftwall/");
    QCOMPARE(value("waveGeneration/patch"), QStringLiteral("leftwall"));
    QCOMPARE(value("waveGeneration/motionType"), foam(paddle, leftwall + "motionType"));
    QCOMPARE(value("waveGeneration/waveHeight"), foam(paddle, leftwall + "waveHeight"));
    QCOMPARE(value("waveGeneration/wavePeriod"), foam(paddle, leftwall + "wavePeriod"));
    QCOMPARE(value("waveGeneration/rampTime"), foam(paddle, leftwall + "rampTime"));
    QCOMPARE(value("waveGeneration/waterDepth/waterDepth"), foam(paddle, leftwall + "initialDepth"));
    // Read, not edited: nothing to save.
    QVERIFY(!s.isMarked(8));

    const QString paddleText = s.f.read(paddle);
    const OpenFoamCase::Result before =
        OpenFoamCase::run(folder, QStringLiteral("foamDictionary -expand ") + paddle);
    QVERIFY(s.f.clickCheck("waveGeneration"));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(MessageSink::Critical), QStringList());
    const OpenFoamCase::Result after = OpenFoamCase::run(folder, QStringLiteral("foamDictionary -expand ") + paddle);
    QVERIFY2(before.exitCode == 0 && after.exitCode == 0, qPrintable(before.report() + after.report()));
    QCOMPARE(FoamExpanded::Dictionary::parse(after.output).entries,
             FoamExpanded::Dictionary::parse(before.output).entries);
    // The wave it already made: not a byte written ("2.0" stays "2.0").
    COMPARE_TEXT(s.f.read(paddle), paddleText);
    const QString waves = QStringLiteral("constant/waveProperties");
    QCOMPARE(foam(waves, "leftwall/waveHeight"), QStringLiteral("0.06"));
    QCOMPARE(foam(waves, "leftwall/wavePeriod"), QStringLiteral("2"));
    QCOMPARE(foam(waves, "leftwall/rampTime"), QStringLiteral("2"));
}

QTEST_MAIN(tst_NumericalSetupWavesOpenFoam)
#include "tst_NumericalSetupWavesOpenFoam.moc"
