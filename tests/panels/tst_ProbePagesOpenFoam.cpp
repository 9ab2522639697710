// The probe pages with Debian's real OpenFOAM: two point probes (U, p) and
// one line probe placed on the Preprocess pages, the case meshed and run from
// the panels, and the Postprocess charts following the solver while it
// writes, then holding exactly what it wrote.

#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "OpenFoamCase.h"
#include "PanelFixture.h"
#include "PostProcess.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtTest>

#include <memory>

namespace {

const int StepTimeoutMs = 240000;

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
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
    f.showPage(pre->createForm_PunProbes(f.viewer, f.ui->chkPrePunProbes));
    pre->connection_PunProbes();
    const QStringList cells[] = {{"0.5", "0.05", "0.25"}, {"1.5", "0.05", "0.45"}};
    for (int row = 0; row < 2; ++row) {
        QVERIFY(f.clickRowButton("Add Row"));
        for (int column = 0; column < 3; ++column)
            QVERIFY(f.typeCell(row, column, cells[row].at(column)));
    }
    QVERIFY(f.clickPageCheck("chkFieldsU"));
    QVERIFY(f.clickPageCheck("chkFieldsP"));
    pre->saveRow();
    f.showPage(pre->createForm_LineProbes(f.viewer, f.ui->chkPreLineProbes));
    pre->connection_LineProbes();
    QVERIFY(f.clickRowButton("Add Row"));
    QVERIFY(f.typeCell(0, 0, "1"));
    QVERIFY(f.typeCell(0, 1, "0.05"));
    QVERIFY(f.typeCell(0, 4, "11"));
    QVERIFY(f.clickPageCheck("chkFieldsAlphaWater"));
    pre->saveRow();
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

QTEST_MAIN(tst_ProbePagesOpenFoam)
#include "tst_ProbePagesOpenFoam.moc"
