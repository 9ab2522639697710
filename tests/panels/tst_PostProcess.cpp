// The Postprocess pages on the output of a real interFoam run (two point
// probes sampling U and p, the line sets line1 and my_line): the pages, the
// charts of each field and probe, the fields without results, and the live
// refresh while the solver appends.

#include "DataViewer.h"
#include "FileControlDict.h"
#include "ChartDump.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PageDump.h"
#include "PanelFixture.h"
#include "PostProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtTest>

#include <cmath>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/PostProcess/");
const QString RunOutput = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing");

// The function objects of the run that wrote RunOutput, as our controlDict
// writes them; the point probes also list nut, which has no results.
const QString Functions = QStringLiteral(R"foam(functions
{
    probes
    {
        type 		probes;
        libs  ("libsampling.so");
        writeControl 	timeStep;
        writeInterval 	1;
        fixedLocations false;
        probeLocations
        (
	      (0.5 0.05 0.25)
	      (1.5 0.05 0.45)
        );
        fields (
            p U nut 
        );
    }
    line
    {
        type            sets;
        libs            ("libsampling.so");
        enabled         true;
        writeControl 	writeTime;
        writeInterval 	1;
        fixedLocations false;
        interpolationScheme cellPoint;
        setFormat       raw;
        sets
        (
            line1
            {
                type uniform;
                axis distance;
                start   ( 1 0.05 0 );
                end     ( 1 0.05 1 );
                nPoints 11;
            }
            my_line
            {
                type uniform;
                axis distance;
                start   ( 0.5 0.05 0 );
                end     ( 0.5 0.05 1 );
                nPoints 6;
            }
        );
        fields (
            p_rgh alpha.water 
        );
    }
    forcesbottom_1
    {
        type forces;
        libs ("libforces.so");
        patches (bottom);
        rhoInf 1000;
        CofR (1 0.05 0.5);
        outputControl outputTime;
        outputInterval 3;
        pName p;
        uName U;
        log true;
        writeFields yes;
    }
})foam");

// A project whose controlDict holds Functions and, with \a results, whose
// "postProcessing" folder is the run's output.
struct Post
{
    explicit Post(bool results = true)
    {
        ready = f.createProject() && f.project->controlDict->createFile() == 0
                && GoldenFile::write(f.path("system/controlDict"),
                                     f.read("system/controlDict")
                                         .replace(QRegularExpression("functions\\s*\\{\\s*\\}"), Functions))
                && (!results || copyResults()) && f.openProject();
        post = f.makePanel<PostProcess>();
        // The viewer as an open project's shows it: the domain and the probes.
        if (f.viewer) {
            f.viewer->setBlockMesh(0.0, 2.0, 0.0, 1.0, 0.0, 0.1);
            f.viewer->addPunProbes(0, 0.5, 0.25, 0.05);
            f.viewer->addPunProbes(1, 1.5, 0.45, 0.05);
        }
    }
    bool copyResults()
    {
        QDirIterator it(RunOutput, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = f.path("postProcessing" + from.mid(RunOutput.size()));
            if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
                return false;
        }
        return true;
    }
    void open(int page)
    {
        if (page == 21)
            f.showPage(post->setForm_PunProbes(f.viewer));
        else if (page == 22)
            f.showPage(post->setForm_LineProbes(f.viewer));
        else
            f.showPage(post->setForm_Forces());
    }
    QString field() const
    {
        return f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboFields)->currentText();
    }
    QtCharts::QChartView *chart() const
    {
        const QList<QtCharts::QChartView *> charts = f.ui->widgetMainData->findChildren<QtCharts::QChartView *>();
        return charts.size() == 1 ? charts.first() : nullptr;
    }
    int chartCount() const { return f.ui->widgetMainData->findChildren<QtCharts::QChartView *>().size(); }
    int points() const
    {
        const QtCharts::QChartView *view = chart();
        return view ? static_cast<QtCharts::QXYSeries *>(view->chart()->series().first())->count() : -1;
    }
    bool append(const QString &relative, const QString &text) const
    {
        QFile file(f.path("postProcessing/" + relative));
        return file.open(QIODevice::Append) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    PanelFixture f;
    PostProcess *post = nullptr;
    bool ready = false;
};

// The chart as text: its object name and title, then each series with its points.
QString chartText(const QtCharts::QChartView *view)
{
    if (!view)
        return QStringLiteral("(no chart)\n");
    QString text = view->objectName() + QStringLiteral(": ") + view->chart()->title() + QLatin1Char('\n');
    for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
        const auto *xy = static_cast<const QtCharts::QXYSeries *>(series);
        QStringList points;
        for (const QPointF &point : xy->pointsVector())
            points.append(QStringLiteral("(%1, %2)").arg(point.x(), 0, 'g', 6).arg(point.y(), 0, 'g', 6));
        text += xy->name() + QStringLiteral(" ") + QString::number(xy->count()) + QStringLiteral(": ")
                + points.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

/// A probe file of two probes and \a samples lines, as the probes function object writes it.
QString longProbeFile(bool vector, int samples)
{
    QString text = QStringLiteral("# Probe 0 (0.5 0.05 0.25)\n# Probe 1 (1.5 0.05 0.45)\n#        Time\n");
    for (int i = 1; i <= samples; ++i) {
        const double t = i * 0.001;
        const double a = std::sin(i * 0.0037) + (i % 17) * 0.001;
        const double b = std::cos(i * 0.0011) * ((i % 3000 == 0) ? 3 : 1);
        if (vector)
            text += QStringLiteral("%1             (%2 0 %3)             (%4 0 %5)\n")
                        .arg(t, 0, 'g', 6).arg(a, 0, 'g', 6).arg(b, 0, 'g', 6).arg(b, 0, 'g', 6).arg(a, 0, 'g', 6);
        else
            text += QStringLiteral("%1       %2       %3\n").arg(t, 0, 'g', 6).arg(a, 0, 'g', 6).arg(b, 0, 'g', 6);
    }
    return text;
}

// The page as text: title, field choices, table with its row headers, or tree.
QString pageText(const PanelFixture &f)
{
    QString text = f.ui->widgetInputData->findChild<QLabel *>()->text() + QLatin1Char('\n');
    if (auto *choices = f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboFields))
        text += PageDump::widgetText(choices) + QLatin1Char('\n');
    if (const QTableWidget *table = f.pageTable()) {
        QStringList headers;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem *header = table->verticalHeaderItem(row);
            headers.append(QLatin1Char('[') + header->text() + (header->icon().isNull() ? "" : " icon")
                           + QLatin1Char(']'));
        }
        text += QStringLiteral("rows: ") + headers.join(QLatin1Char(' ')) + QStringLiteral(", edit triggers ")
                + QString::number(int(table->editTriggers())) + QLatin1Char('\n') + PageDump::table(table);
    }
    if (const QTreeWidget *tree = f.pageTree())
        text += PageDump::tree(tree);
    return text;
}

} // namespace

class tst_PostProcess : public QObject
{
    Q_OBJECT

private slots:
    void pages();
    void charts_data();
    void charts();
    void fieldsWithoutResults_data();
    void fieldsWithoutResults();
    void selectionWithoutFieldRemovesTheChart();
    void withoutResultsNoChart();
    void chartsFollowARun_data();
    void chartsFollowARun();
    void stopEndsTheRefresh();
    void slicesGiveTheWholeReading_data();
    void slicesGiveTheWholeReading();
    void chartsSpanTheirOwnProbe_data();
    void chartsSpanTheirOwnProbe();
    void longLineIsNamedOnce();
    void screenshots();
};

void tst_PostProcess::pages()
{
    Post p;
    QVERIFY(p.ready);
    QString all;
    for (int page = 21; page <= 23; ++page) {
        p.open(page);
        QCOMPARE(p.post->pageIndex(), page);
        all += pageText(p.f) + QLatin1Char('\n');
        QVERIFY(!p.f.ui->btnSave->isEnabled());
        QVERIFY(!p.f.ui->btnSaveAll->isEnabled());
    }
    COMPARE_GOLDEN_FILE(all, DataDir + "pages.expected");
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::charts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");

    QTest::newRow("velocity of probe 2") << 21 << "Velocity U" << 1 << "velocityProbe2.expected";
    QTest::newRow("pressure of probe 2") << 21 << "Pressure P" << 1 << "pressureProbe2.expected";
    QTest::newRow("pressure of probe 1") << 21 << "Pressure P" << 0 << "pressureProbe1.expected";
    QTest::newRow("free surface of my_line") << 22 << "FreeSurface" << 1 << "freeSurfaceMyLine.expected";
}

// One point per data line at its own time (probes), one per time folder
// (lines); the field picked first and the row clicked after, or the other way.
void tst_PostProcess::charts()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(int, row);
    QFETCH(QString, expected);
    for (const bool fieldFirst : {true, false}) {
        Post p;
        QVERIFY(p.ready);
        p.open(page);
        if (fieldFirst)
            QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        QVERIFY(p.f.clickCell(row, 0));
        if (!fieldFirst)
            QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        COMPARE_GOLDEN_FILE(chartText(p.chart()), DataDir + expected);
        QCOMPARE(p.chartCount(), 1);
        if (page == 21)
            QCOMPARE(p.f.viewer->graph()->seriesList().at(0)->selectedItem(), row);
        QVERIFY(p.f.messages.boxes.isEmpty());
    }
}

void tst_PostProcess::fieldsWithoutResults_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("eddy viscosity") << 21 << "Eddy Viscosity Mut";
}

void tst_PostProcess::fieldsWithoutResults()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    Post p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickCell(0, 0));
    p.f.pickPageCombo(ObjectNames.cboFields, field); // false: the choice does not stay
    QCOMPARE(p.f.messages.texts(), QStringList({"ERROR!! I'm sorry, the results are not available."}));
    QCOMPARE(p.field(), CboStringDefault);
    QCOMPARE(p.chartCount(), 0);
}

// With no field chosen a selection removes the chart and draws none.
void tst_PostProcess::selectionWithoutFieldRemovesTheChart()
{
    Post p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Velocity U"));
    QVERIFY(p.f.clickCell(0, 0));
    QCOMPARE(p.chartCount(), 1);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, CboStringDefault));
    QCOMPARE(p.chartCount(), 1);
    QVERIFY(p.f.clickCell(1, 0));
    QCOMPARE(p.chartCount(), 0);
    QCOMPARE(p.f.viewer->graph()->seriesList().at(0)->selectedItem(), 1);
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::withoutResultsNoChart()
{
    Post p(false);
    QVERIFY(p.ready);
    for (int page : {21, 22}) {
        p.open(page);
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, page == 21 ? "Velocity U" : "FreeSurface"));
        QVERIFY(p.f.clickCell(0, 0));
        QCOMPARE(p.chartCount(), 0);
    }
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::chartsFollowARun_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("velocity") << 21 << "Velocity U";
    QTest::newRow("free surface") << 22 << "FreeSurface";
}

// While the running flag is set the chart shown grows with the results each
// second; after the run the next tick draws once more and the refresh ends.
// Without the flag nothing follows.
void tst_PostProcess::chartsFollowARun()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    int step = 0;
    const auto write = [&](Post &p) {
        ++step;
        if (page == 21)
            return p.append("probes/0/U", QStringLiteral("          0.%1             (1 0 0)             (2 0 0)\n")
                                              .arg(300 + step));
        const QString folder = QStringLiteral("line/0.%1").arg(300 + step);
        return QDir().mkpath(p.f.path("postProcessing/" + folder))
               && p.append(folder + "/my_line_alpha.water_p_rgh.xy", "0 \t1 \t1\n0.2 \t1 \t1\n0.4 \t0 \t1\n");
    };
    for (const bool running : {false, true}) {
        Post p;
        QVERIFY(p.ready);
        p.f.project->running = running;
        p.open(page);
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        QVERIFY(p.f.clickCell(1, 0));
        const int before = p.points();
        QVERIFY(before > 1);
        QVERIFY(write(p));
        if (!running) {
            QTest::qWait(1500);
            QCOMPARE(p.points(), before);
            continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT(p.points(), before + 1, 15000);
        QVERIFY(write(p));
        QTRY_COMPARE_WITH_TIMEOUT(p.points(), before + 2, 15000);
        // The run ends: one more redraw, then none.
        p.f.project->running = false;
        QVERIFY(write(p));
        QTRY_COMPARE_WITH_TIMEOUT(p.points(), before + 3, 15000);
        QVERIFY(write(p));
        QTest::qWait(2500);
        QCOMPARE(p.points(), before + 3);
        QVERIFY(p.f.messages.boxes.isEmpty());
    }
}

// The stop request reaches the panel after the simulation panel's: the
// refresh ends at once.
void tst_PostProcess::stopEndsTheRefresh()
{
    Post p;
    QVERIFY(p.ready);
    p.f.project->running = true;
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    QVERIFY(p.f.clickCell(0, 0));
    const int before = p.points();
    QVERIFY(p.append("probes/0/p", "          0.5       2447.54       485.594\n"));
    QTRY_COMPARE_WITH_TIMEOUT(p.points(), before + 1, 15000);
    QVERIFY(p.post->executeFuncionsFOAM(CodeExec.stopSimulation));
    QVERIFY(p.append("probes/0/p", "          0.6       2447.54       485.594\n"));
    QTest::qWait(2500);
    QCOMPARE(p.points(), before + 1);
    QVERIFY(!p.f.project->running);
}

void tst_PostProcess::slicesGiveTheWholeReading_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");
    // 8,000 samples: more than the chart keeps on a screen 1,600 pixels wide,
    // so the series are thinned per pixel column while the slices come in.
    QTest::newRow("velocity of a long run") << 21 << "Velocity U" << "probes/0/U" << longProbeFile(true, 8000);
    QTest::newRow("pressure of a long run") << 21 << "Pressure P" << "probes/0/p" << longProbeFile(false, 8000);
    QTest::newRow("free surface, a time folder a slice") << 22 << "FreeSurface" << QString() << QString();
}

// A history read in slices of 16 kB, the chart filling in between them,
// ends with exactly the points a chart read at once shows.
void tst_PostProcess::slicesGiveTheWholeReading()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, file);
    QFETCH(QString, content);
    QString whole;
    for (const qint64 slice : {qint64(-1), qint64(16000)}) {
        Post p;
        QVERIFY(p.ready);
        if (!file.isEmpty())
            QVERIFY(GoldenFile::write(p.f.path("postProcessing/" + file), content));
        if (slice > 0)
            p.post->setSliceBytes(slice);
        p.open(page);
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        QVERIFY(p.f.clickCell(1, 0));
        if (slice > 0)
            QVERIFY2(p.post->isFilling(), "the first slice leaves results to read");
        QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 60000);
        QCOMPARE(p.chartCount(), 1);
        if (slice < 0)
            whole = ChartDump::exactPoints(p.chart());
        else
            QCOMPARE(ChartDump::exactPoints(p.chart()), whole);
        QVERIFY(p.f.messages.boxes.isEmpty());
    }
}

void tst_PostProcess::chartsSpanTheirOwnProbe_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
}

// Each probe's chart spans its own samples: the second probe's chart does
// not keep the first one's range. Lines are straight, so no series leaves
// the range of its samples.
void tst_PostProcess::chartsSpanTheirOwnProbe()
{
    QFETCH(QSize, window);
    Post p;
    QVERIFY(p.ready);
    p.f.window->resize(window);
    p.open(21);
    QString text;
    for (const QString &field : {QStringLiteral("Velocity U"), QStringLiteral("Pressure P")}) {
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
        for (int row : {0, 1}) {
            QVERIFY(p.f.clickCell(row, 0));
            QTRY_VERIFY(!p.post->isFilling());
            text += ChartDump::ranges(p.chart());
        }
    }
    COMPARE_GOLDEN_FILE(text, DataDir + "chartRanges.expected");
}

// A probe file holding a line too long for any probe file (17 MB here, past
// the limit of 16 MB) is named in one warning; the samples around it are drawn.
void tst_PostProcess::longLineIsNamedOnce()
{
    Post p;
    QVERIFY(p.ready);
    const QString path = p.f.path("postProcessing/probes/0/p");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.resize(file.size() + 17 * 1024 * 1024)); // zero bytes, no line break
        QVERIFY(file.seek(file.size()) && file.write("\n          0.5       2447.54       485.594\n") > 0);
    }
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    QVERIFY(p.f.clickCell(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 30000);
    QCOMPARE(p.f.messages.texts(),
             QStringList{"WARNING!! " + UserMsg.longLineSkipped + "postProcessing/probes/0/p"});
    QVERIFY(chartText(p.chart()).contains("(0.5, 2447.54)"));
    QVERIFY(p.f.clickCell(1, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!p.post->isFilling(), 30000);
    QCOMPARE(p.f.messages.boxes.size(), 1);
}

void tst_PostProcess::screenshots()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    Post p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Velocity U"));
    QVERIFY(p.f.clickCell(1, 0));
    QTest::qWait(200);
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("postprocess-velocity.png")));
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    QTest::qWait(200);
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("postprocess-freesurface.png")));
    p.open(23);
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("postprocess-forces.png")));
}

QTEST_MAIN(tst_PostProcess)
#include "tst_PostProcess.moc"
