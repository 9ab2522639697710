// The probe pages with Debian's real OpenFOAM: two point probes (U, p) and
// one line probe placed on the Preprocess pages, the case meshed and run from
// the panels, and the Postprocess charts following the solver while it
// writes, then holding exactly what it wrote; and the charts of probes in
// and through an obstacle snappyHexMesh cut out, one added after the run
// had started.

#include "BoxStl.h"
#include "ChartDump.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "TimeFolders.h"

#include <QComboBox>
#include <QDir>
#include <QSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const int StepTimeoutMs = 240000;

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
}

// Starts a step of \a panel as its button does and waits for its end;
// false when it did not start or failed.
bool step(PanelFixture &f, ClassProcess *panel, const std::function<void()> &button)
{
    const int boxes = f.messages.boxes.size();
    button();
    if (!panel->isStepRunning() || !waitForEnd(panel))
        return false;
    for (int k = boxes; k < f.messages.boxes.size(); ++k) {
        if (f.messages.boxes.at(k).icon == MessageSink::Critical)
            return false;
    }
    return true;
}

// The time of each data line of a probe file.
QStringList sampleTimes(const QString &path)
{
    QStringList times;
    for (const QString &line : GoldenFile::read(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.contains(QLatin1Char('#')))
            times.append(QString::number(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).first().toDouble(), 'g', 10));
    }
    return times;
}

// The point probes at \a points, sampling the fields of \a fieldChecks, typed
// and saved on the Preprocess page; false when a cell or check was not taken.
bool placePointProbes(PanelFixture &f, PreProcess *pre, const QList<QStringList> &points,
                      const QStringList &fieldChecks)
{
    f.showPage(pre->createForm_PunProbes(f.viewer, f.ui->chkPrePunProbes));
    pre->connection_PunProbes();
    for (int row = 0; row < points.size(); ++row) {
        if (!f.clickRowButton("Add Row"))
            return false;
        for (int column = 0; column < 3; ++column) {
            if (!f.typeCell(row, column, points.at(row).at(column)))
                return false;
        }
    }
    for (const QString &check : fieldChecks) {
        if (!f.clickPageCheck(check))
            return false;
    }
    pre->saveRow();
    return true;
}

// A line probe sampling the free surface, its cells (X, Y, Zmin, Zmax,
// nPoints; an empty one keeps the page's) typed in row \a row and saved on
// the Preprocess page.
bool placeLineProbe(PanelFixture &f, PreProcess *pre, const QStringList &cells, int row = 0)
{
    f.showPage(pre->createForm_LineProbes(f.viewer, f.ui->chkPreLineProbes));
    pre->connection_LineProbes();
    if (!f.clickRowButton("Add Row"))
        return false;
    for (int column = 0; column < cells.size(); ++column) {
        if (!cells.at(column).isEmpty() && !f.typeCell(row, column, cells.at(column)))
            return false;
    }
    if (row == 0 && !f.clickPageCheck("chkFieldsAlphaWater"))
        return false;
    pre->saveRow();
    return true;
}

QtCharts::QChartView *shownChart(const PanelFixture &f)
{
    return f.ui->widgetMainData->findChild<QtCharts::QChartView *>();
}

// The x of every point of each series of the chart shown, one list per series.
QList<QStringList> chartTimes(const PanelFixture &f)
{
    QList<QStringList> all;
    const QtCharts::QChartView *view = shownChart(f);
    if (!view)
        return all;
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        QStringList times;
        for (const QPointF &point : static_cast<const QtCharts::QXYSeries *>(series)->pointsVector())
            times.append(QString::number(point.x(), 'g', 10));
        all.append(times);
    }
    return all;
}

int chartPoints(const PanelFixture &f)
{
    const QList<QStringList> all = chartTimes(f);
    return all.isEmpty() ? 0 : all.first().size();
}

} // namespace

class tst_ProbePagesOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void chartsOfARealRun();
    void probesInAndThroughAnObstacle();
};

void tst_ProbePagesOpenFoam::chartsOfARealRun()
{
    PanelFixture f;
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    // Long enough for the charts to be redrawn several times while it runs.
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "endTime         0.05;", "endTime         4;"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "maxDeltaT       1;", "maxDeltaT       0.001;"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");

    // The probes, placed as a user places them (domain x 0..2, y 0..0.1, z 0..1).
    auto *pre = f.makePanel<PreProcess>();
    QVERIFY(placePointProbes(f, pre, {{"0.5", "0.05", "0.25"}, {"1.5", "0.05", "0.45"}}, {"chkFieldsU", "chkFieldsP"}));
    QVERIFY(placeLineProbe(f, pre, {"1", "0.05", "", "", "11"}));
    QCOMPARE(f.messages.texts(), QStringList());

    std::unique_ptr<Mesh> mesh(new Mesh(f.ui, f.project));
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.blockMesh));
    QVERIFY(waitForEnd(mesh.get()));
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.setFields));
    QVERIFY(waitForEnd(mesh.get()));
    f.messages.clear();

    // Probe 2's velocity chart, opened once the first samples are there.
    std::unique_ptr<PostProcess> post(new PostProcess(f.ui, f.project));
    const QString velocityFile = f.path("postProcessing/probes/0/U");
    QVERIFY(mesh->executeFuncionsFOAM(CodeExec.run));
    QTRY_VERIFY_WITH_TIMEOUT(sampleTimes(velocityFile).size() >= 2, 60000);
    f.showPage(post->setForm_PunProbes(f.viewer));
    QVERIFY(f.pickPageCombo(ObjectNames.cboFields, "Velocity U"));
    QVERIFY(f.clickCell(1, 0));
    QSet<int> seen;
    while (mesh->isStepRunning()) {
        seen.insert(chartPoints(f));
        QTest::qWait(50);
    }
    QVERIFY(waitForEnd(mesh.get()));
    qInfo("the velocity chart showed %d different point counts during the run", int(seen.size()));
    QVERIFY2(seen.size() >= 3, "the open chart did not grow during the run");

    // After the run: one point per data line, at its time, for each component.
    const QStringList velocityTimes = sampleTimes(velocityFile);
    QVERIFY(velocityTimes.size() >= 50);
    QTRY_COMPARE_WITH_TIMEOUT(chartPoints(f), velocityTimes.size(), 15000);
    QCOMPARE(chartTimes(f), QList<QStringList>({velocityTimes, velocityTimes, velocityTimes}));

    QVERIFY(f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    QCOMPARE(chartTimes(f), QList<QStringList>({sampleTimes(f.path("postProcessing/probes/0/p"))}));
    QCOMPARE(shownChart(f)->objectName(), QStringLiteral("ResultSeriePx"));

    // The free-surface change of the line: one point per time folder.
    f.showPage(post->setForm_LineProbes(f.viewer));
    QVERIFY(f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(f.clickCell(0, 0));
    const QStringList folders = QDir(f.path("postProcessing/line")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(folders.size() >= 50);
    QCOMPARE(chartPoints(f), folders.size());
    QCOMPARE(f.messages.texts(), QStringList({"OK!! interFoam End"}));
}

// The base flume (2 x 0.1 x 1 m, cells of 0.1 m, still water up to 0.5 m)
// with a reef snappyHexMesh cuts out of it, x 0.8 to 1.2 m, 0.3 m high. A
// pressure probe inside the reef is one OpenFOAM finds in no cell: its chart
// says so and draws none of the -1e+300 OpenFOAM writes for it; one on the
// reef's top face is found, and saved without a warning. A line probe
// through the reef, added once the run had reached 0.05 s and the run then
// continued: OpenFOAM leaves out its points in the reef, and its level,
// counted from the first point written, reads the still water as 0. A line
// wholly inside the reef: OpenFOAM writes its files empty, and its chart
// says it found no point of it.
void tst_ProbePagesOpenFoam::probesInAndThroughAnObstacle()
{
    PanelFixture f;
    FileChooserRecorder files;
    QVERIFY(f.createProject());
    QVERIFY(OpenFoamCase::writeBaseCaseAsProject(f.folder));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "writeInterval   0.05;", "writeInterval   0.01;"));
    QVERIFY(f.openProject());
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");

    std::unique_ptr<Mesh> mesh(new Mesh(f.ui, f.project));
    f.showPage(mesh->createForm_ImportGeometry(nullptr));
    const QString reef = f.dir.filePath("reef.stl");
    QVERIFY(GoldenFile::write(reef, boxStl(0.8, -0.1, -0.1, 1.2, 0.2, 0.3)));
    files.answer(reef);
    QVERIFY(f.clickRowButton("Add Row"));
    f.showPage(mesh->createForm_CastellatedMeshControls());
    QVERIFY(f.typeValue("locationInMesh/X", "0.35"));
    QVERIFY(f.typeValue("locationInMesh/Y", "0.05"));
    QVERIFY(f.typeValue("locationInMesh/Z", "0.75"));
    QVERIFY(f.clickCheck("snap")); // the reef stays whole cells
    mesh->saveRow();
    Mesh *m = mesh.get();
    for (const auto &button : {std::function<void()>([m] { m->on_btnExecBlockMesh_clicked(); }),
                               std::function<void()>([m] { m->on_btnExecSurfaceExtract_clicked(); }),
                               std::function<void()>([m] { m->on_btnExecSnappyHexMesh_clicked(); })})
        QVERIFY2(step(f, m, button), qPrintable(f.read("TIDlox.log").right(3000)));
    // The reef's patch, a wall, into the field files.
    f.showPage(m->createForm_Patches());
    m->saveRow();
    QVERIFY2(step(f, m, [m] { m->executeFuncionsFOAM(CodeExec.setFields); }),
             qPrintable(f.read("TIDlox.log").right(3000)));

    auto *pre = f.makePanel<PreProcess>();
    f.messages.clear();
    QVERIFY(placePointProbes(f, pre, {{"0.5", "0.05", "0.25"}, {"1", "0.05", "0.15"}, {"0.95", "0.05", "0.3"}},
                             {"chkFieldsP"}));
    QCOMPARE(f.messages.texts(), QStringList({"WARNING!! Point probe 2 (1 0.05 0.15) lies inside the surface reef.stl, "
                                              "which snappyHexMesh cuts out of the flume: OpenFOAM finds no cell "
                                              "there and writes no values for it."}));
    const auto run = [m] { m->executeFuncionsFOAM(CodeExec.run); };
    QVERIFY2(step(f, m, run), qPrintable(f.read("TIDlox.log").right(3000)));

    // The lines, added after the run to 0.05 s; the run continued to 0.1 s.
    QVERIFY(placeLineProbe(f, pre, {"1", "0.05", "", "", "21"}));
    QVERIFY(placeLineProbe(f, pre, {"0.95", "0.05", "0", "0.25", "6"}, 1));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "endTime         0.05;", "endTime         0.1;"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "startFrom       startTime;",
                                        "startFrom       latestTime;"));
    QCOMPARE(f.project->controlDict->load(), 0);
    f.messages.clear();
    QVERIFY2(step(f, m, run), qPrintable(f.messages.texts().join('\n') + f.read("TIDlox.log").right(3000)));

    // What OpenFOAM wrote: the reef's probe not found, the line's first time after 0.05 s.
    QVERIFY2(f.read("postProcessing/probes/0/p").contains("# Probe 1 (1 0.05 0.15)  # Not Found\n# Probe 2 (0.95 0.05 0.3)\n"),
             qPrintable(f.read("postProcessing/probes/0/p").left(500)));
    const QList<TimeFolder> lineTimes = listTimeFolders(f.path("postProcessing/line"));
    QVERIFY(lineTimes.size() >= 3);
    QVERIFY(lineTimes.first().time > 0.05);

    std::unique_ptr<PostProcess> post(new PostProcess(f.ui, f.project));
    f.showPage(post->setForm_PunProbes(f.viewer));
    QVERIFY(f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    QVERIFY(f.clickCell(1, 0));
    QTRY_COMPARE(ChartDump::laidOutTexts(shownChart(f)).value(0),
                 QStringLiteral("P ( x = 1 , y = 0.05 , z = 0.15) Not found in the mesh (inside an obstacle or "
                                "outside the domain): OpenFOAM wrote no value for this probe"));
    QCOMPARE(chartPoints(f), 0);
    QVERIFY(f.clickCell(0, 0));
    // The continued run wrote a probe file of its own, from 0.05 s on.
    QCOMPARE(chartTimes(f), QList<QStringList>({sampleTimes(f.path("postProcessing/probes/0/p"))
                                                + sampleTimes(f.path("postProcessing/probes/0.05/p"))}));

    f.showPage(post->setForm_LineProbes(f.viewer));
    QVERIFY(f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(f.clickCell(0, 0));
    QCOMPARE(chartPoints(f), lineTimes.size());
    QCOMPARE(ChartDump::valueTitle(shownChart(f)), QStringLiteral("Surface elevation (m)"));
    // Without the reef's height the still water would read about -0.3 m.
    const auto *levels = static_cast<QtCharts::QXYSeries *>(shownChart(f)->chart()->series().first());
    for (const QPointF &level : levels->pointsVector())
        QVERIFY2(qAbs(level.y()) < 0.005, qPrintable(QString("%1 at %2 s").arg(level.y()).arg(level.x())));

    // The line inside the reef: empty files, and a chart that says why it has no line.
    const QString inside = f.pageTable()->verticalHeaderItem(1)->text();
    const QString lastFolder = f.path("postProcessing/line/" + lineTimes.last().name);
    const QStringList written = QDir(lastFolder).entryList({inside + "_*"}, QDir::Files);
    QCOMPARE(written.size(), 1);
    QCOMPARE(QFileInfo(lastFolder + '/' + written.first()).size(), 0);
    QVERIFY(f.clickCell(1, 0));
    QTRY_COMPARE(ChartDump::laidOutTexts(shownChart(f)).value(0),
                 "alpha.water " + inside + " OpenFOAM found no point of this line in the mesh (inside an obstacle or "
                                           "outside the domain): it wrote no value");
    QCOMPARE(chartPoints(f), 0);
}

QTEST_MAIN(tst_ProbePagesOpenFoam)
#include "tst_ProbePagesOpenFoam.moc"
