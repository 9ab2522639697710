// The panel's steps against a stand-in OpenFOAM folder whose utilities are
// small scripts: one writes a boundary file, one fails, one is held until the
// test lets it go, and the solver prints time lines until it is stopped.

#include "ClassProcess.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileFvSchemes.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "RunLines.h"
#include "SharedConstants.h"
#include "StandInOpenFoam.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

namespace {

const QString BoundaryInput = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/boundary_blockMesh.input");

const QList<QPair<QString, QString>> Utilities = {
    {"blockMesh", StandInOpenFoam::meshScript() + "echo 'blockMesh output'\n"},
    {"extrudeMesh", "echo 'Cannot find patch exposed' >&2\nexit 3\n"},
    // Held while the file "hold" exists in the case folder.
    {"checkMesh", "while [ -f hold ]; do sleep 0.05; done\necho 'Mesh OK.'\n"},
    {"tiDlox", "echo 'Starting time loop'\necho 'Time = 2.5'\nwhile true; do sleep 0.05; done\n"},
    {"decomposePar", "echo 'decomposePar ran'\n"},
};

class ProbePanel : public ClassProcess
{
public:
    using ClassProcess::ClassProcess;
};

struct Steps
{
    explicit Steps(const QList<QPair<QString, QString>> &utilities = Utilities)
        : openFoam(f.dir.filePath("open foam"))
    {
        StandInOpenFoam::setMeshEnvironment();
        ready = StandInOpenFoam::write(openFoam, utilities) && f.createProject("flume", openFoam);
        if (ready)
            panel = f.makePanel<ProbePanel>();
    }

    QString log() const { return GoldenFile::read(f.project->pathFileExecLog()); }
    bool controlsEnabled() const
    {
        return f.ui->dockWidgetBtns->isEnabled() && f.ui->actionNew->isEnabled() && f.ui->btnSave->isEnabled();
    }
    bool controlsDisabled() const
    {
        return !f.ui->dockWidgetBtns->isEnabled() && !f.ui->actionNew->isEnabled() && !f.ui->btnSave->isEnabled()
               && !f.ui->actionSaveAll->isEnabled() && !f.ui->btnExecCleanCase->isEnabled();
    }
    bool waitForEnd(ClassProcess *which) const
    {
        return QTest::qWaitFor([which] { return !which->isStepRunning(); }, 60000);
    }
    QStringList boxes() const
    {
        QStringList texts;
        for (const MessageRecorder::Box &box : f.messages.boxes)
            texts.append(QString::number(box.icon) + " " + box.text);
        return texts;
    }

    PanelFixture f{false};
    QString openFoam;
    ProbePanel *panel = nullptr;
    bool ready = false;
};

} // namespace

class tst_ClassProcessSteps : public QObject
{
    Q_OBJECT

private slots:
    void withoutOpenFoamFolderNothingStarts();
    void blockMeshInNewProjectWritesItsDictionariesFirst();
    void failedStepIsLoggedAndShown();
    void compressedDictionaryIsNoMissingFile();
    void oneStepAtATimeInTheProject();
    void stopIsHandledOnceAsAStop();
    void droppedFunctionObjectIsNamedAfterTheRun();
    void decomposeParCuttingBeyondTheMeshDoesNotStart_data();
    void decomposeParCuttingBeyondTheMeshDoesNotStart();
    void runWritesAMissingDynamicMeshDictForThePaddle();
    void refiningMeshGetsNoPointDisplacement();
    void runKeepsItsLinesAsTheSolverReadsThem();
    void progressFollowsTheNewestTimeLine();
    void failedRunTakesTheBarBack();
    void progressIsTheRunsShareOfItsSpan_data();
    void progressIsTheRunsShareOfItsSpan();
    void chartTickerEndsWithOneLastTick_data();
    void chartTickerEndsWithOneLastTick();
    void logTickShowsTheEndOfALongLog();
};

void tst_ClassProcessSteps::withoutOpenFoamFolderNothingStarts()
{
    PanelFixture f(false);
    QVERIFY(f.createProject("flume", QString()));
    ProbePanel *panel = f.makePanel<ProbePanel>();
    QVERIFY(!panel->executeFuncionsFOAM(CodeExec.blockMesh));
    QCOMPARE(f.messages.texts(), QStringList({"ERROR!! " + UserMsg.openFoamPathNotFound}));
    QVERIFY(f.ui->dockWidgetBtns->isEnabled());
    QVERIFY(f.ui->actionNew->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!QFileInfo::exists(f.project->controlDict->path()));
}

// A new project has neither controlDict nor blockMeshDict; one warning names
// both, they are written, and the step runs with every control disabled.
void tst_ClassProcessSteps::blockMeshInNewProjectWritesItsDictionariesFirst()
{
    Steps s;
    QVERIFY(s.ready);
    const FileBoundary *before = s.f.project->boundary;
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.blockMesh));
    QCOMPARE(s.boxes(), QStringList({"2 WARNING!! The file does not exist and will be created.\n ( "
                                     + s.f.path("system/controlDict") + " )\n ( "
                                     + s.f.path("system/blockMeshDict") + " )"}));
    QVERIFY(QFileInfo::exists(s.f.path("system/controlDict")));
    QVERIFY(QFileInfo::exists(s.f.path("system/blockMeshDict")));
    QVERIFY(s.controlsDisabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(s.panel->stepCode(), CodeExec.blockMesh);

    QVERIFY(s.waitForEnd(s.panel));
    QCOMPARE(s.boxes().mid(1), QStringList({"1 OK!! blockMesh End"}));
    QVERIFY(s.controlsEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(s.f.ui->btnExecCheckMesh->isEnabled());
    QVERIFY(!s.f.ui->btnExecExtrudeMesh->isEnabled());
    QVERIFY(s.f.project->boundary != before);
    QCOMPARE(s.f.project->boundary->LstBoundary().size(), 6);
    QVERIFY(s.log().contains("blockMesh output"));
    QVERIFY(!s.log().contains("blockMesh End"));
    QVERIFY(s.f.ui->txtBrowserLog->toPlainText().contains("blockMesh output"));
}

void tst_ClassProcessSteps::failedStepIsLoggedAndShown()
{
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.extrudeMesh));
    QVERIFY(s.waitForEnd(s.panel));
    // The dictionaries extrudeMesh reads are written first, after one warning.
    QCOMPARE(s.boxes(), QStringList({"2 WARNING!! The file does not exist and will be created.\n ( "
                                         + s.f.path("system/controlDict") + " )\n ( "
                                         + s.f.path("system/fvSchemes") + " )\n ( "
                                         + s.f.path("system/fvSolution") + " )\n ( "
                                         + s.f.path("system/extrudeMeshDict") + " )",
                                     "3 ERROR!! Cannot find patch exposed"}));
    QVERIFY2(s.log().endsWith("Cannot find patch exposed\n"), qPrintable(s.log().right(200)));
    QVERIFY(s.f.ui->txtBrowserLog->toPlainText().contains("Cannot find patch exposed"));
    QVERIFY(s.controlsEnabled());
    QVERIFY(!QApplication::overrideCursor());
}

// OpenFOAM reads system/fvSchemes.gz when system/fvSchemes is absent: a
// step writes no default fvSchemes beside it, which OpenFOAM would read instead.
void tst_ClassProcessSteps::compressedDictionaryIsNoMissingFile()
{
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(GoldenFile::write(s.f.path("system/fvSchemes"), "FoamFile\n{\n    version 2.0;\n    format ascii;\n"
                                                            "    class dictionary;\n    object fvSchemes;\n}\n"
                                                            "ddtSchemes\n{\n    default Euler;\n}\n"));
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {s.f.path("system/fvSchemes")});
    QVERIFY(gzip.waitForFinished() && gzip.exitCode() == 0);
    QCOMPARE(s.f.project->fvSchemes->load(), 0);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.extrudeMesh));
    QVERIFY(s.waitForEnd(s.panel));
    QCOMPARE(s.boxes().value(0), "2 WARNING!! The file does not exist and will be created.\n ( "
                                     + s.f.path("system/controlDict") + " )\n ( "
                                     + s.f.path("system/fvSolution") + " )\n ( "
                                     + s.f.path("system/extrudeMeshDict") + " )");
    QVERIFY(!QFileInfo::exists(s.f.path("system/fvSchemes")));
}

// Two panels of one project: while the first one's step runs, neither starts
// another, whatever the buttons say; the held step's result comes once.
void tst_ClassProcessSteps::oneStepAtATimeInTheProject()
{
    Steps s;
    QVERIFY(s.ready);
    auto *other = new ProbePanel(s.f.ui, s.f.project, s.f.window);
    QVERIFY(GoldenFile::write(s.f.path("hold"), "x"));
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.checkMesh));
    s.f.ui->dockWidgetBtns->setEnabled(true);
    s.f.messages.clear(); // the notice of the dictionaries checkMesh needed

    QVERIFY(!other->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(!s.panel->executeFuncionsFOAM(CodeExec.checkMesh));
    QVERIFY(!QFileInfo::exists(s.f.path("system/blockMeshDict")));
    QVERIFY(s.f.messages.boxes.isEmpty());
    QVERIFY(!other->isStepRunning());

    QVERIFY(QFile::remove(s.f.path("hold")));
    QVERIFY(s.waitForEnd(s.panel));
    QCoreApplication::processEvents();
    QCOMPARE(s.boxes(), QStringList({"1 OK!! checkMesh End"}));
    QVERIFY(s.controlsEnabled());
    QVERIFY(!QApplication::overrideCursor());
    delete other;
}

// The stop button's order: the solver's panel, then an idle panel. Until the
// killed shell returns everything stays disabled and no step starts; its
// result is then handled once, as a stop.
void tst_ClassProcessSteps::stopIsHandledOnceAsAStop()
{
    Steps s;
    QVERIFY(s.ready);
    auto *idle = new ProbePanel(s.f.ui, s.f.project, s.f.window);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    QProgressBar *bar = s.f.ui->statusBar->findChild<QProgressBar *>(ObjectNames.progressBar);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    s.f.messages.clear(); // the notice of the dictionaries the run needed
    QVERIFY(s.f.project->running);
    QCOMPARE(bar->maximum(), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 25, 5000);
    s.f.ui->dockWidgetBtns->setEnabled(true); // as the simulation panel does during a run

    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(idle->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(s.controlsDisabled());
    QVERIFY(!s.panel->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(!idle->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(s.f.project->running);

    QVERIFY(s.waitForEnd(s.panel));
    QTest::qWait(200); // a second result would arrive here
    QCOMPARE(s.boxes(), QStringList());
    QCOMPARE(s.log().count("tiDlox stopped"), 1);
    QVERIFY(s.controlsEnabled());
    QVERIFY(!s.f.project->running);
    QVERIFY(s.f.ui->btnExecRun->isEnabled());
    QVERIFY(!s.f.ui->btnExecStopSimulation->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // Stopped at 2.5 of 100: the bar tells of no run any more.
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isVisible());
    delete idle;
}

// The solver warns of a function object it cannot load and runs to its
// end without it: the end is told with what was dropped, not as a plain success.
void tst_ClassProcessSteps::droppedFunctionObjectIsNamedAfterTheRun()
{
    Steps s(QList<QPair<QString, QString>>{{"tiDlox", "echo 'Starting time loop'\necho '--> FOAM Warning : '\n"
                                                      "echo 'Unknown function type residuals'\necho\n"
                                                      "echo 'Valid function types :'\n"
                                                      "echo \"--> while loading function object 'residuals'\"\n"
                                                      "echo 'Time = 1'\necho End\n"}});
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    s.f.messages.clear(); // the notice of the dictionaries the run needed
    QVERIFY(s.waitForEnd(s.panel));
    const QString told = "tiDlox End\n\nThe solver ran, but dropped function objects it could not load; they "
                         "wrote nothing:\nUnknown function type residuals\n--> while loading function object "
                         "'residuals'";
    QCOMPARE(s.boxes(), QStringList({"2 WARNING!! " + told}));
    QVERIFY2(s.log().contains(told), qPrintable(s.log().right(500)));
    QVERIFY(s.controlsEnabled());
}

void tst_ClassProcessSteps::decomposeParCuttingBeyondTheMeshDoesNotStart_data()
{
    QTest::addColumn<QString>("meshedFrom"); // where the blockMeshDict of two cells across stands

    QTest::newRow("system") << "system/blockMeshDict";
    // blockMesh reads the older place first; system's own stays as the page wrote it.
    QTest::newRow("the older place blockMesh reads") << "constant/polyMesh/blockMeshDict";
}

// The saved decomposeParDict cuts a mesh two cells wide into four pieces
// across: decomposePar would stop on it, so the step does not start and the
// box says what to change.
void tst_ClassProcessSteps::decomposeParCuttingBeyondTheMeshDoesNotStart()
{
    QFETCH(QString, meshedFrom);
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(s.waitForEnd(s.panel));
    QString text = GoldenFile::read(s.f.path("system/blockMeshDict"));
    const QRegularExpression cells(QStringLiteral("\\(\\d+ \\d+ \\d+\\) simpleGrading"));
    QVERIFY(text.contains(cells));
    QVERIFY(GoldenFile::write(s.f.path(meshedFrom), text.replace(cells, QStringLiteral("(200 2 25) simpleGrading"))));
    QCOMPARE(s.f.project->decomposeParDict->save(), 0);
    s.f.messages.clear();

    QVERIFY(!s.panel->executeFuncionsFOAM(CodeExec.decomposePar));
    QCOMPARE(s.boxes(), QStringList({"3 ERROR!! " + s.f.path("system/decomposeParDict")
                                     + " cuts the mesh into 4 pieces along y, where it has 2 cells: set fewer on "
                                       "Numerical Simulation > Simulation and save."}));
    QVERIFY(!s.panel->isStepRunning());
    QVERIFY(s.controlsEnabled());
    QVERIFY(!s.log().contains("decomposePar ran"));
}

// A dynamic flume whose paddle is the patch "paddle": the run writes the
// missing dynamicMeshDict, whose mesh motion must name that patch (the
// dictionary's own default is "inlet").
void tst_ClassProcessSteps::runWritesAMissingDynamicMeshDictForThePaddle()
{
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(QDir().mkpath(s.f.path("constant/polyMesh")));
    QVERIFY(GoldenFile::write(s.f.path("constant/polyMesh/boundary"),
                              GoldenFile::read(BoundaryInput).replace(QStringLiteral("inlet"), QStringLiteral("paddle"))));
    QVERIFY(s.f.project->refreshBoundary().isEmpty());
    QCOMPARE(s.f.project->loadTypeMesh(QStringLiteral("dynamic"), true), 0);
    s.f.project->mapBoundaryName.insert(QStringLiteral("inlet"), QStringLiteral("paddle"));
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    QVERIFY(!QFileInfo::exists(s.f.path("constant/dynamicMeshDict")));

    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    const QString motion = GoldenFile::read(s.f.path("constant/dynamicMeshDict"));
    QVERIFY2(motion.contains(QStringLiteral("inverseDistance (paddle)")), qPrintable(motion));
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(s.waitForEnd(s.panel));
    // What the run wrote for itself is named in the log, the paddle's motion among it.
    QVERIFY2(QFileInfo::exists(s.f.path("0.orig/pointDisplacement")), qPrintable(s.log()));
    const QRegularExpression written("Written for run, which reads them: [^\n]*constant/dynamicMeshDict[^\n]*"
                                     "0\\.orig/pointDisplacement");
    QVERIFY2(s.log().contains(written), qPrintable(s.log()));
}

// A received case whose mesh refines where the water is (damBreakWithObstacle's
// dynamicRefineFvMesh) moves no point: its run reads no pointDisplacement,
// and none is written into the case.
void tst_ClassProcessSteps::refiningMeshGetsNoPointDisplacement()
{
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(QDir().mkpath(s.f.path("constant/polyMesh")));
    QVERIFY(GoldenFile::write(s.f.path("constant/polyMesh/boundary"), GoldenFile::read(BoundaryInput)));
    QVERIFY(s.f.project->refreshBoundary().isEmpty());
    QVERIFY(GoldenFile::write(s.f.path("constant/dynamicMeshDict"),
                              "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                              "    object dynamicMeshDict;\n}\ndynamicFvMesh dynamicRefineFvMesh;\nrefineInterval 1;\n"
                              "field alpha.water;\nlowerRefineLevel 0.001;\nupperRefineLevel 0.999;\n"
                              "unrefineLevel 10;\nnBufferLayers 1;\nmaxRefinement 2;\nmaxCells 200000;\n"
                              "correctFluxes ((phi none));\ndumpLevel true;\n"));
    QCOMPARE(s.f.project->dynamicMeshDict->load(), 0);
    QCOMPARE(s.f.project->loadTypeMesh(QStringLiteral("dynamic"), true), 0);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);

    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(s.waitForEnd(s.panel));
    QVERIFY(!QFileInfo::exists(s.f.path("0.orig/pointDisplacement")));
    QVERIFY(!QFileInfo::exists(s.f.path("0/pointDisplacement")));
    QVERIFY2(!s.log().contains("pointDisplacement"), qPrintable(s.log()));
}

// A received line sampled along distance records no place in its files:
// the run keeps where it stands as the solver reads controlDict at the
// start, whatever the page object holds, and from which time the run starts.
void tst_ClassProcessSteps::runKeepsItsLinesAsTheSolverReadsThem()
{
    Steps s;
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    const QString lines = "functions\n{\n    line\n    {\n        type sets;\n        libs (\"libsampling.so\");\n"
                          "        writeControl writeTime;\n        interpolationScheme cellPoint;\n"
                          "        setFormat raw;\n        sets\n        (\n"
                          "            line2\n            {\n                type    uniform;\n"
                          "                axis    distance;\n                start   ( 2.0 0.02 0.1 );\n"
                          "                end     ( 2.0 0.02 0.75 );\n                nPoints 1001;\n            }\n"
                          "        );\n        fields (U alpha.water);\n    }\n}";
    QVERIFY(GoldenFile::write(s.f.path("system/controlDict"),
                              s.f.read("system/controlDict").replace(QRegularExpression("functions\\s*\\{\\s*\\}"), lines)));
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(s.waitForEnd(s.panel));

    const QList<RunLines::Run> runs = RunLines::read(s.f.folder);
    QCOMPARE(runs.size(), 1);
    QVERIFY(runs.first().startedAt >= before && runs.first().startedAt <= QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(runs.first().startTime, 0.0);
    QCOMPARE(runs.first().fields, (QStringList{"U", "alpha.water"}));
    QCOMPARE(runs.first().lines.size(), 1);
    const RunLines::Line &line = runs.first().lines.first();
    QCOMPARE(line.name, QStringLiteral("line2"));
    QCOMPARE(line.axis, QStringLiteral("distance"));
    QCOMPARE(line.start, (std::array<double, 3>{2, 0.02, 0.1}));
    QCOMPARE(line.end, (std::array<double, 3>{2, 0.02, 0.75}));
}

// The bar shows the newest time line of the log's tail (it took the first,
// a step behind), also after a time step printing more lines than the tail
// holds (it dropped to 0), rounded down in tenths of a per cent (2.6 of 100
// is 2.6 %). Starting the run shows the log.
void tst_ClassProcessSteps::progressFollowsTheNewestTimeLine()
{
    Steps s(QList<QPair<QString, QString>>{{"tiDlox", "echo 'Starting time loop'\necho 'Time = 1'\necho 'Time = 2.6'\n"
                        "while [ -f hold ]; do sleep 0.05; done\n"
                        "echo 'Time = 3'\n"
                        "for i in $(seq 60); do echo \"smoothSolver:  Solving for Ux, line $i\"; done\n"
                        "while true; do sleep 0.05; done\n"}});
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    QVERIFY(GoldenFile::write(s.f.path("hold"), "x"));
    s.f.ui->actionOutput->setChecked(false);
    QProgressBar *bar = s.f.ui->statusBar->findChild<QProgressBar *>(ObjectNames.progressBar);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    QVERIFY(s.f.ui->actionOutput->isChecked());

    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 26, 20000);
    QTest::qWait(300); // more ticks on the same tail
    QCOMPARE(bar->value(), 26);
    QVERIFY(QFile::remove(s.f.path("hold")));
    QTRY_VERIFY_WITH_TIMEOUT(s.log().contains("line 60\n"), 20000);
    QTest::qWait(300); // ticks on a tail without a time line
    QCOMPARE(bar->value(), 30);
    QVERIFY(bar->isVisible());

    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(s.waitForEnd(s.panel));
}

// A run that fails at t = 3 of 100: the bar showed 3 %, and then shows
// nothing of a run that is no more.
void tst_ClassProcessSteps::failedRunTakesTheBarBack()
{
    Steps s(QList<QPair<QString, QString>>{{"tiDlox", "echo 'Starting time loop'\necho 'Time = 3'\n"
                                                      "while [ -f hold ]; do sleep 0.05; done\n"
                                                      "echo 'diverged' >&2\nexit 1\n"}});
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    QVERIFY(GoldenFile::write(s.f.path("hold"), "x"));
    QProgressBar *bar = s.f.ui->statusBar->findChild<QProgressBar *>(ObjectNames.progressBar);
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.run));
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 30, 20000);
    QVERIFY(bar->isVisible());
    QVERIFY(QFile::remove(s.f.path("hold")));
    QVERIFY(s.waitForEnd(s.panel));
    QCOMPARE(bar->value(), 0);
    QVERIFY(!bar->isVisible());
}

void tst_ClassProcessSteps::progressIsTheRunsShareOfItsSpan_data()
{
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<bool>("continued"); // from a time 1 an earlier run wrote
    QTest::addColumn<QString>("held");   // the last time printed while the test holds the solver
    QTest::addColumn<QString>("whileHeld");
    QTest::addColumn<QString>("last");   // the last time printed before "End"
    QTest::addColumn<QString>("lastDeltaT"); // the time step printed just before it; empty: none
    QTest::addColumn<QString>("atEnd");

    QTest::newRow("endTime 1 from 0") << "1" << false << "0.5" << "500 of 0..1000 shown" << "1"
                                      << QString() << "1000 of 0..1000 shown";
    QTest::newRow("continued from 1 to 2") << "2" << true << "1.5" << "500 of 0..1000 shown" << "2"
                                           << QString() << "1000 of 0..1000 shown";
    // Held at 2 of 1..3: 50 % from the run's start, 67 % from 0; the earlier
    // run's last time 1, still the log's newest while the run starts, reads
    // 0 % and 33 %. (At 1.5 of 1..2 the earlier 1 of 0..2 reads 50 % as well.)
    QTest::newRow("continued from 1 to 3") << "3" << true << "2" << "500 of 0..1000 shown" << "3"
                                           << QString() << "1000 of 0..1000 shown";
    QTest::newRow("to 6.5") << "6.5" << false << "3.25" << "500 of 0..1000 shown" << "6.5"
                            << QString() << "1000 of 0..1000 shown";
    QTest::newRow("1.5 of 1.5") << "1.5" << false << "0.75" << "500 of 0..1000 shown" << "1.5"
                                << QString() << "1000 of 0..1000 shown";
    // Over before the first log tick; its end time rounds to 0, which made a busy bar.
    QTest::newRow("a short damBreak-like run") << "0.25" << false << QString() << QString() << "0.25"
                                               << QString() << "1000 of 0..1000 shown";
    // The log prints times to six digits: "Time = 1" is the end of 1.0000004.
    QTest::newRow("endTime beyond the log's digits") << "1.0000004" << false << "0.5" << "499 of 0..1000 shown" << "1"
                                                    << QString() << "1000 of 0..1000 shown";
    // Ended well before its endTime (written out and stopped by hand): not full.
    QTest::newRow("ended at 0.8 of 1") << "1" << false << "0.5" << "500 of 0..1000 shown" << "0.8"
                                       << QString() << "800 of 0..1000 shown";
    // OpenFOAM ends a run once t + deltaT/2 reaches endTime: stokesI with
    // endTime 0.5 ends at 0.495 after a step of 0.0165, at its end.
    QTest::newRow("ended at 0.495 of 0.5 by OpenFOAM's rule") << "0.5" << false << "0.25" << "500 of 0..1000 shown"
                                                              << "0.495" << "0.0165" << "1000 of 0..1000 shown";
    QTest::newRow("stopped at 0.48 of 0.5, more than half a step before")
        << "0.5" << false << "0.25" << "500 of 0..1000 shown" << "0.48" << "0.0165" << "960 of 0..1000 shown";
}

// The bar tells the share of the run's own span, from the time it started at
// to its endTime, and is full when the run reached its endTime: it ended at
// 0 % after a run to 1, at 50 % after a run continued from 1 to 2, at 85 % of
// a run to 6.5 and left a busy bar after a short one.
void tst_ClassProcessSteps::progressIsTheRunsShareOfItsSpan()
{
    QFETCH(QString, endTime);
    QFETCH(bool, continued);
    QFETCH(QString, held);
    QFETCH(QString, whileHeld);
    QFETCH(QString, last);
    QFETCH(QString, lastDeltaT);
    QFETCH(QString, atEnd);
    Steps s(QList<QPair<QString, QString>>{{"tiDlox", "echo 'Starting time loop'\ncat held\n"
                                                      "while [ -f hold ]; do sleep 0.05; done\n"
                                                      "cat last\necho End\n"}});
    QVERIFY(s.ready);
    QCOMPARE(s.f.project->controlDict->createFile(), 0);
    const auto run = [&s](const QString &end, const QString &heldTime, const QString &lastTime,
                          const QString &deltaT = QString()) {
        const QString dict = s.f.path("system/controlDict");
        return GoldenFile::write(dict, GoldenFile::read(dict).replace(QRegularExpression("\nendTime +[^;]+;"),
                                                                      "\nendTime         " + end + ";"))
               && s.f.project->controlDict->load() == 0
               && GoldenFile::write(s.f.path("held"), heldTime.isEmpty() ? QString() : "Time = " + heldTime + "\n")
               && (heldTime.isEmpty() || GoldenFile::write(s.f.path("hold"), "x"))
               && GoldenFile::write(s.f.path("last"), (deltaT.isEmpty() ? QString() : "deltaT = " + deltaT + "\n")
                                                            + "Time = " + lastTime + "\n")
               && s.panel->executeFuncionsFOAM(CodeExec.run);
    };
    QProgressBar *bar = s.f.ui->statusBar->findChild<QProgressBar *>(ObjectNames.progressBar);
    const auto state = [bar] {
        return QStringLiteral("%1 of %2..%3 %4").arg(bar->value()).arg(bar->minimum()).arg(bar->maximum())
            .arg(bar->isVisible() ? "shown" : "hidden");
    };
    if (continued) {
        // An earlier run to 1 wrote its time 1, as the solver writes it.
        QVERIFY(run("1", QString(), "1"));
        QVERIFY(s.waitForEnd(s.panel));
        QVERIFY(QDir().mkpath(s.f.path("1")));
        for (const QString &field : QDir(s.f.path("0")).entryList(QDir::Files))
            QVERIFY(QFile::copy(s.f.path("0/" + field), s.f.path("1/" + field)));
    }
    QVERIFY(run(endTime, held, last, lastDeltaT));
    if (!held.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(state(), whileHeld, 20000);
        QVERIFY(QFile::remove(s.f.path("hold")));
    }
    QVERIFY(s.waitForEnd(s.panel));
    QCOMPARE(state(), atEnd);
    QCOMPARE(s.boxes().last(), QStringLiteral("1 OK!! tiDlox End"));
}

void tst_ClassProcessSteps::chartTickerEndsWithOneLastTick_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("the panel's step ends") << "step end";
    QTest::newRow("stop") << "stop";
    QTest::newRow("the run ends in another panel") << "run cleared";
}

// However a chart ticker ends, the charts are drawn once more as the run
// ended (a run's last steps would otherwise never show), and then no more.
void tst_ClassProcessSteps::chartTickerEndsWithOneLastTick()
{
    QFETCH(QString, ending);
    Steps s;
    QVERIFY(s.ready);
    QVERIFY(GoldenFile::write(s.f.path("hold"), "x"));
    QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.checkMesh));
    s.f.project->running = true; // as during a solver run
    int ticks = 0;
    s.panel->startChartTimer(0.02, [&ticks] { ++ticks; });
    QTRY_VERIFY(ticks >= 2);

    int before = ticks;
    if (ending == "step end") {
        QVERIFY(QFile::remove(s.f.path("hold")));
        QVERIFY(s.waitForEnd(s.panel));
        QTRY_VERIFY(!s.panel->isChartTimerActive());
    } else if (ending == "stop") {
        // The stopped step's lines keep coming until its shell has returned.
        QVERIFY(s.panel->executeFuncionsFOAM(CodeExec.stopSimulation));
        QVERIFY(s.waitForEnd(s.panel));
        QVERIFY(!s.panel->isChartTimerActive());
    } else {
        s.f.project->running = false;
        QTRY_VERIFY(!s.panel->isChartTimerActive());
    }
    QVERIFY(ticks > before);
    before = ticks;
    QTest::qWait(100);
    QCOMPARE(ticks, before);
    QFile::remove(s.f.path("hold"));
    QVERIFY(s.waitForEnd(s.panel));
}

// 100 MB of log: the tick shows the last 51 lines, read from the end.
void tst_ClassProcessSteps::logTickShowsTheEndOfALongLog()
{
    Steps s;
    QVERIFY(s.ready);
    QFile log(s.f.project->pathFileExecLog());
    QVERIFY(log.open(QIODevice::WriteOnly));
    const QByteArray line = QByteArray(60, 'x') + '\n';
    QByteArray block;
    for (int i = 0; i < 16384; ++i)
        block += line;
    while (log.size() < 100 * 1024 * 1024)
        QCOMPARE(log.write(block), qint64(block.size()));
    QString expected;
    for (int i = 1; i <= 51; ++i) {
        const QByteArray numbered = "line " + QByteArray::number(i) + '\n';
        log.write(numbered);
        expected += "\nline " + QString::number(i);
    }
    log.close();

    s.panel->slotRealTimeData();
    QCOMPARE(s.f.ui->txtBrowserLog->toPlainText(), expected + "\n");
}

QTEST_MAIN(tst_ClassProcessSteps)
#include "tst_ClassProcessSteps.moc"
