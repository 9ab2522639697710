// The Postprocess pages on the output of a real interFoam run (two point
// probes sampling U and p, the line sets line1 and my_line): the pages, the
// charts of each field and probe, and the fields without results.

#include "FixtureTree.h"
#include "PostProcessPages.h"
#include "ProbeFiles.h"
#include "RunLines.h"

#include <QtTest>

namespace {

const QString CaseData = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/");
// Three real interFoam runs of the base flume, water filled up to 0.3 m by a
// box up to 0.27 m: 0 to 0.1 s with the probes A, B, C; 0.1 to 0.2 s with B,
// C, D; then in parallel to 0.3 s with A, B, D. Its 0 and mesh are the first run's.
const QString ThreeRuns = DataDir + "threeRuns";
using Place = std::array<double, 3>;
const Place A{0.5, 0.05, 0.25};
const Place B{1.5, 0.05, 0.15};
const Place C{1.05, 0.05, 0.0073};
const Place D{1.8, 0.05, 0.1};

// The functions block of a controlDict whose point probes sample U and p at \a places.
QString probesAt(const QList<Place> &places)
{
    QString locations;
    for (const Place &place : places)
        locations += "            " + ProbeFiles::placeText(place) + "\n";
    return "functions\n{\n    probes\n    {\n        type probes;\n        libs (\"libsampling.so\");\n"
           "        writeControl timeStep;\n        writeInterval 1;\n        probeLocations\n        (\n"
           + locations + "        );\n        fields (p U);\n    }\n}";
}

// A wave maker on the inlet; \a depth, when given, its waterDepth entry.
QString waveProperties(const QString &depth)
{
    QString text = GoldenFile::read(CaseData + "physics/waves/StokesII.golden");
    if (!depth.isEmpty())
        text.replace("    wavePeriod      2;\n", "    wavePeriod      2;\n    waterDepth      " + depth + ";\n");
    return text;
}

// Line1's file (11 points 0.1 apart from z = 0) as interFoam v1912 writes
// it, water to 0.2 and the fraction \a surface at 0.3: the water reaches
// 0.2 + 0.05 x (1 + surface) + 0.05 x surface = 0.25 + 0.1 x surface.
QString line1File(double surface)
{
    QString text;
    for (int k = 0; k <= 10; ++k) {
        const double fraction = k < 3 ? 1.0 : k == 3 ? surface : 0.0;
        text += QStringLiteral("%1 \t%2 \t%3\n").arg(k * 0.1).arg(fraction).arg(fraction * 981);
    }
    return text;
}

// The same sampled along xyz at x \a x: each point's place, then its values.
QString placedLine1File(const QString &x, double surface)
{
    QString text;
    for (const QString &row : line1File(surface).split('\n', Qt::SkipEmptyParts))
        text += x + " \t0.05 \t" + row + '\n';
    return text;
}

// Functions with line1 sampled along xyz, as the pages write it, from \a start.
QString functionsWithLine1Placed(const QString &start)
{
    return QString(Functions).replace("axis distance;\n                start   ( 1 0.05 0 );",
                                      "axis xyz;\n                start   " + start + ';');
}

// Functions with line1 sampled along distance, as received, from \a start.
QString functionsWithLine1From(const QString &start)
{
    return QString(Functions).replace("start   ( 1 0.05 0 );", "start   " + start + ';');
}

// Two probes of U and p as interFoam v1912 writes them when it finds no
// cell at the second (inside an obstacle).
const QString NotFoundHead = QStringLiteral("# Probe 0 (0.5 0.05 0.25)\n# Probe 1 (1.5 0.05 0.45)  # Not Found\n"
                                            "#       Probe             0             1\n#        Time\n");
const QString NotFoundU = NotFoundHead
                          + "          0.1             (0.01 0 -0.02)             (-1e+300 -1e+300 -1e+300)\n"
                            "          0.2             (0.03 0 -0.01)             (-1e+300 -1e+300 -1e+300)\n"
                            "          0.3             (0.02 0 0.01)             (-1e+300 -1e+300 -1e+300)\n";
const QString NotFoundP = NotFoundHead
                          + "          0.1       2447.54       -1e+300\n"
                            "          0.2       2449.61       -1e+300\n"
                            "          0.3       2448.02       -1e+300\n";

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
    void withoutResultsTheChartSaysWhy();
    void eachProbeChartsItsOwnPlace();
    void lineWithAGapSaysSoOnItsChart();
    void lineWithoutSurfaceSaysSo_data();
    void lineWithoutSurfaceSaysSo();
    void lineChangedSinceItsRun_data();
    void lineChangedSinceItsRun();
    void freeSurfaceFromStillWater_data();
    void freeSurfaceFromStillWater();
    void probeNotFoundSaysSoOnItsChart_data();
    void probeNotFoundSaysSoOnItsChart();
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

// Before any run every chart says why it draws nothing.
void tst_PostProcess::withoutResultsTheChartSaysWhy()
{
    Post p(false);
    QVERIFY(p.ready);
    for (int page : {21, 22}) {
        p.open(page);
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, page == 21 ? "Velocity U" : "FreeSurface"));
        QVERIFY(p.f.clickCell(0, 0));
        QCOMPARE(p.chartCount(), 1);
        QTRY_COMPARE(ChartDump::laidOutTexts(p.chart()).value(0),
                     page == 21 ? QStringLiteral("Velocity U ( x = 0.5 , y = 0.05 , z = 0.25) No run has sampled "
                                                 "this place yet: no file of postProcessing/probes has a column at it")
                                : QStringLiteral("alpha.water line1 No level written yet"));
    }
    QVERIFY(p.f.messages.boxes.isEmpty());
}

// The probe list changed between the three runs: each row's chart draws the
// samples of its own place's column, folder by folder, and nothing where a
// run had none of it, without joining the samples around that stretch.
void tst_PostProcess::eachProbeChartsItsOwnPlace()
{
    Post p(false, probesAt({A, B, C, D}));
    QVERIFY(p.ready);
    QVERIFY(p.copy(ThreeRuns + "/postProcessing", "postProcessing"));
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "Pressure P"));
    const QString probes = p.f.path("postProcessing/probes");
    const QStringList notes{"No samples from 0.1 to 0.205 s", "", "", ""};
    const QList<Place> places{A, B, C, D};
    for (int row = 0; row < places.size(); ++row) {
        QVERIFY(p.f.clickCell(row, 0));
        QtCharts::QChartView *view = p.chart();
        QVERIFY(view);
        // Every part of the line, and where one ends the next begins after a stretch without samples.
        QStringList drawn;
        QStringList expected;
        bool gap = false;
        for (const auto &sample : ProbeFiles::samples(probes, "p", places.at(row))) {
            if (sample.second == "nan") {
                gap = !expected.isEmpty();
                continue;
            }
            expected.append((gap ? "| " : "") + QString::number(sample.first, 'g', 6) + " " + QString::number(sample.second.toDouble(), 'g', 6));
            gap = false;
        }
        for (const QtCharts::QAbstractSeries *series : view->chart()->series()) {
            const QVector<QPointF> points = static_cast<const QtCharts::QXYSeries *>(series)->pointsVector();
            for (int i = 0; i < points.size(); ++i)
                drawn.append((i == 0 && !drawn.isEmpty() ? "| " : "") + QString::number(points.at(i).x(), 'g', 6) + " "
                             + QString::number(points.at(i).y(), 'g', 6));
        }
        COMPARE_TEXT(drawn.join('\n'), expected.join('\n'));
        const QString title = "P ( x = " + QString::number(places.at(row)[0]) + " , y = 0.05 , z = "
                              + QString::number(places.at(row)[2]) + ")";
        QTRY_COMPARE(ChartDump::laidOutTexts(view).value(0), (title + " " + notes.at(row)).trimmed());
    }
    QVERIFY(p.f.messages.boxes.isEmpty());
}

// A parallel run loses the points of a line lying on a processor boundary:
// the level is taken over the positions written, and the chart says where
// none was. The 0.45 m of water of the last two folders give one level.
void tst_PostProcess::lineWithAGapSaysSoOnItsChart()
{
    Post p;
    QVERIFY(p.ready);
    const QString later = p.f.path("postProcessing/line/0.2/line1_alpha.water_p_rgh.xy");
    QVERIFY(GoldenFile::write(later, "0 \t1 \t4900\n0.1 \t1 \t4900\n0.8 \t0 \t0\n0.9 \t0 \t0\n1 \t0 \t0\n"));
    QVERIFY(GoldenFile::write(p.f.path("postProcessing/line/0.15/line1_alpha.water_p_rgh.xy"),
                              "0 \t1 \t4900\n0.1 \t1 \t4900\n0.2 \t1 \t4900\n0.3 \t1 \t4900\n0.4 \t1 "
                              "\t4900\n0.5 \t0 \t0\n0.6 \t0 \t0\n0.8 \t0 \t0\n0.9 \t0 \t0\n1 \t0 \t0\n"));
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    const QString chart = chartText(p.chart());
    QCOMPARE(chart.section('\n', 0, 0),
             QStringLiteral("ResultSerieFreeSurface: <center>alpha.water line1<br>No point written from 0.1 to 0.8 "
                            "m along the line:<br>the level is taken across the gap</center>"));
    // Counting each point as one spacing would chart a fall of 0.3 m.
    const QtCharts::QXYSeries *levels = static_cast<QtCharts::QXYSeries *>(p.chart()->chart()->series().first());
    QCOMPARE(levels->count(), 4);
    QVERIFY2(qAbs(levels->at(3).y() - levels->at(2).y()) < 1e-9, qPrintable(chart));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::freeSurfaceFromStillWater_data()
{
    QTest::addColumn<QString>("fill"); // the run's 0 and mesh: "before the results", "after them", "none"
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("valueTitle");

    // Levels by hand (line1File): 0.2916 at 6.8 s, 0.303 at 7.15 s and 0.314
    // at 7.5 s, from the 0.3 m setFields filled; the pages, saved since,
    // state 0.45 m (the water box) and 0.5 m (the wave maker's waterDepth).
    const QString fromStillWater = "FreeSurface 3: (6.8, -0.0084) (7.15, 0.003) (7.5, 0.014)";
    const QString fromFirstLevel = "FreeSurface 3: (6.8, 0) (7.15, 0.0114) (7.5, 0.0224)";
    QTest::newRow("the level the run's water was filled to") << "before" << fromStillWater << "Surface elevation (m)";
    // 0 holds a level the run never had: the first level is the reference, and the axis says so.
    QTest::newRow("setFields run again after the run") << "after" << fromFirstLevel
                                                       << "Surface change since t = 6.8 s (m)";
    QTest::newRow("no 0 folder") << "none" << fromFirstLevel << "Surface change since t = 6.8 s (m)";
}

// A line probe added after the run had started, first written at 6.8 s in a
// wave trough: its elevation is measured from the level the run's water was
// filled to, never from a page saved since, nor from its own first level
// (which would start the chart at 0) while the fill is known.
void tst_PostProcess::freeSurfaceFromStillWater()
{
    QFETCH(QString, fill);
    QFETCH(QString, points);
    QFETCH(QString, valueTitle);
    Post p(false);
    QVERIFY(p.ready);
    QVERIFY(FixtureTree::write(p.f.folder, {"constant/waveProperties", waveProperties("0.5"), "system/setFieldsDict",
                                            waterBoxDict("0.45")}));
    if (fill != "none")
        QVERIFY(p.copy(ThreeRuns + "/0", "0") && p.copy(ThreeRuns + "/constant", "constant"));
    QVERIFY(FixtureTree::write(p.f.path("postProcessing/line"),
                               {"6.8/line1_alpha.water_p_rgh.xy", line1File(0.416), "7.15/line1_alpha.water_p_rgh.xy",
                                line1File(0.53), "7.5/line1_alpha.water_p_rgh.xy", line1File(0.64)}));
    if (fill == "after") {
        QFile water(p.f.path("0/alpha.water"));
        QVERIFY(water.open(QIODevice::ReadWrite)
                && water.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    COMPARE_TEXT(chartText(p.chart()), "ResultSerieFreeSurface: alpha.water line1\n" + points + "\n");
    QCOMPARE(ChartDump::valueTitle(p.chart()), valueTitle);
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::lineWithoutSurfaceSaysSo_data()
{
    QTest::addColumn<QStringList>("files"); // below postProcessing/line
    QTest::addColumn<QString>("text");      // the chart's title and note
    QTest::addColumn<int>("parts");         // lines drawn
    const QString under = "0 \t1 \t2943\n0.15 \t1 \t1471\n0.3 \t0.99998 \t0\n";
    // A line from z 0 to 0.3 under 0.4 m of still water.
    QTest::newRow("under water in every sample")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", under, "0.2/line1_alpha.water_p_rgh.xy", under}
        << "alpha.water line1 The line never crosses the water surface: it lies under water (alpha.water 0.99998 "
           "at its top) in every sample"
        << 0;
    // Wholly inside an obstacle: OpenFOAM writes empty files.
    QTest::newRow("no point found")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", "", "0.2/line1_alpha.water_p_rgh.xy", ""}
        << "alpha.water line1 OpenFOAM found no point of this line in the mesh (inside an obstacle or outside the "
           "domain): it wrote no value"
        << 0;
    // Left out of a run's list: no level there, and the chart does not join across.
    QTest::newRow("a run without it")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", line1File(0.5), "0.2/line1_alpha.water_p_rgh.xy", line1File(0.6),
                       "0.3/my_line_alpha.water_p_rgh.xy", line1File(0.5),
                       "0.4/line1_alpha.water_p_rgh.xy", line1File(0.5), "0.5/line1_alpha.water_p_rgh.xy", line1File(0.4)}
        << "alpha.water line1 No level from 0.2 to 0.4 s" << 2;
    // The water left the line before the run ended: the stretch after its last level is said too.
    QTest::newRow("above the water at the end")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", line1File(0.5), "0.2/line1_alpha.water_p_rgh.xy", line1File(0.6),
                       "0.3/line1_alpha.water_p_rgh.xy", "0 \t0 \t0\n0.5 \t0 \t0\n1 \t0 \t0\n",
                       "0.4/line1_alpha.water_p_rgh.xy", "0 \t0 \t0\n0.5 \t0 \t0\n1 \t0 \t0\n"}
        << "alpha.water line1 No level from 0.2 to 0.4 s" << 1;
}

void tst_PostProcess::lineWithoutSurfaceSaysSo()
{
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QFETCH(int, parts);
    Post p(false);
    QVERIFY(p.ready);
    QVERIFY(FixtureTree::write(p.f.path("postProcessing/line"), files));
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    QTRY_COMPARE(ChartDump::laidOutTexts(p.chart()).value(0), text);
    int drawn = 0;
    for (const QtCharts::QAbstractSeries *series : p.chart()->chart()->series())
        drawn += static_cast<const QtCharts::QXYSeries *>(series)->count() > 0 ? 1 : 0;
    QCOMPARE(drawn, parts);
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::lineChangedSinceItsRun_data()
{
    QTest::addColumn<QString>("axis");  // line1's axis
    QTest::addColumn<QString>("start"); // line1's start as the page saved it after the runs
    QTest::addColumn<QStringList>("kept"); // line1's start as each run began, after its start time
    QTest::addColumn<QStringList>("files"); // below postProcessing/line
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("title"); // the chart's title and note

    // Levels by hand (line1File), from the 0.3 m the run's water was filled
    // to; counted from the Zmin saved since, each would read 0.1 m higher.
    const QString levels = "FreeSurface 3: (6.8, -0.0084) (7.15, 0.003) (7.5, 0.014)";
    QTest::newRow("Zmin saved since the run")
        << "xyz" << "( 1 0.05 0.1 )" << QStringList()
        << QStringList{"6.8/line1_alpha.water_p_rgh.xy", placedLine1File("1", 0.416), "7.15/line1_alpha.water_p_rgh.xy",
                       placedLine1File("1", 0.53), "7.5/line1_alpha.water_p_rgh.xy", placedLine1File("1", 0.64)}
        << levels << "alpha.water line1";
    // Its files hold positions only: the start the run began with counts.
    QTest::newRow("Zmin saved since the run, along distance")
        << "distance" << "( 1 0.05 0.1 )" << QStringList{"0 ( 1 0.05 0 )"}
        << QStringList{"6.8/line1_alpha.water_p_rgh.xy", line1File(0.416), "7.15/line1_alpha.water_p_rgh.xy",
                       line1File(0.53), "7.5/line1_alpha.water_p_rgh.xy", line1File(0.64)}
        << levels << "alpha.water line1";
    // Sampled at x 5 by the first runs: none of those samples is line1's now.
    const QString moved = "FreeSurface 2: (7.5, 0.014) (7.85, 0.003)";
    QTest::newRow("moved since the first run")
        << "xyz" << "( 1 0.05 0 )" << QStringList()
        << QStringList{"6.8/line1_alpha.water_p_rgh.xy", placedLine1File("5", 0.416), "7.15/line1_alpha.water_p_rgh.xy",
                       placedLine1File("5", 0.53), "7.5/line1_alpha.water_p_rgh.xy", placedLine1File("1", 0.64),
                       "7.85/line1_alpha.water_p_rgh.xy", placedLine1File("1", 0.53)}
        << moved << "alpha.water line1 No level from 6.8 to 7.5 s";
    QTest::newRow("moved since the first run, along distance")
        << "distance" << "( 1 0.05 0 )" << QStringList{"0 ( 5 0.05 0 )", "7.3 ( 1 0.05 0 )"}
        << QStringList{"6.8/line1_alpha.water_p_rgh.xy", line1File(0.416), "7.15/line1_alpha.water_p_rgh.xy",
                       line1File(0.53), "7.5/line1_alpha.water_p_rgh.xy", line1File(0.64),
                       "7.85/line1_alpha.water_p_rgh.xy", line1File(0.53)}
        << moved << "alpha.water line1 No level from 6.8 to 7.5 s";
}

// A line's chart keeps to what its runs recorded: the heights of the
// points written, or the start its run began with, whatever Zmin the page
// saved since, and only the samples taken at its place, the stretch before
// it was there said.
void tst_PostProcess::lineChangedSinceItsRun()
{
    QFETCH(QString, axis);
    QFETCH(QString, start);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, files);
    QFETCH(QString, points);
    QFETCH(QString, title);
    Post p(false, axis == "xyz" ? functionsWithLine1Placed(start) : functionsWithLine1From(start));
    QVERIFY(p.ready);
    QVERIFY(p.copy(ThreeRuns + "/0", "0") && p.copy(ThreeRuns + "/constant", "constant"));
    // Each run kept line1 (and my_line) as the window keeps them when it starts a run.
    for (const QString &run : kept) {
        const QStringList words = run.split(' ', Qt::SkipEmptyParts);
        RunLines::Run started;
        started.startedAt = QDateTime::currentMSecsSinceEpoch();
        started.startTime = words.at(0).toDouble();
        started.lines = {{"line1", axis, {words.at(2).toDouble(), words.at(3).toDouble(), words.at(4).toDouble()},
                          {words.at(2).toDouble(), words.at(3).toDouble(), 1.0}},
                         {"my_line", axis, {0.5, 0.05, 0}, {0.5, 0.05, 1}}};
        QCOMPARE(RunLines::record(p.f.folder, started), QString());
    }
    QVERIFY(FixtureTree::write(p.f.path("postProcessing/line"), files));
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    QTRY_COMPARE(ChartDump::laidOutTexts(p.chart()).value(0), title);
    QCOMPARE(chartText(p.chart()).section('\n', 1, 1), points);
    QCOMPARE(ChartDump::valueTitle(p.chart()), QStringLiteral("Surface elevation (m)"));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PostProcess::probeNotFoundSaysSoOnItsChart_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("foundRanges");
    QTest::newRow("velocity") << "Velocity U" << NotFoundU << "U"
                              << "Velocity U ( x = 0.5 , y = 0.05 , z = 0.25)\n  Ux line 3 points, 0.01..0.03\n"
                                 "  Uy line 3 points, 0..0\n  Uz line 3 points, -0.02..0.01\n"
                                 "  axes x 0.1..0.3, y -0.0205..0.0305\n";
    QTest::newRow("pressure") << "Pressure P" << NotFoundP << "p"
                              << "P  ( x = 0.5 , y = 0.05 , z = 0.25)\n  Px line 3 points, 2447.54..2449.61\n"
                                 "  axes x 0.1..0.3, y 2447.54..2449.61\n";
}

// A probe inside an obstacle: OpenFOAM writes "# Not Found" and -1e+300 for
// it. Its chart says so and draws no value; the found probe's chart keeps
// the scale of its own samples.
void tst_PostProcess::probeNotFoundSaysSoOnItsChart()
{
    QFETCH(QString, field);
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, foundRanges);
    Post p(false);
    QVERIFY(p.ready);
    QVERIFY(FixtureTree::write(p.f.path("postProcessing/probes"), {"0/" + text, file}));
    p.open(21);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, field));
    QVERIFY(p.f.clickCell(1, 0));
    QtCharts::QChartView *missing = p.chart();
    QVERIFY(missing);
    const QString head = field == "Velocity U" ? "Velocity U" : "P";
    QTRY_COMPARE(ChartDump::laidOutTexts(missing).value(0),
                 head + " ( x = 1.5 , y = 0.05 , z = 0.45) Not found in the mesh (inside an obstacle or outside the "
                        "domain): OpenFOAM wrote no value for this probe");
    for (const QtCharts::QAbstractSeries *series : missing->chart()->series())
        QCOMPARE(static_cast<const QtCharts::QXYSeries *>(series)->count(), 0);

    QVERIFY(p.f.clickCell(0, 0));
    COMPARE_TEXT(ChartDump::ranges(p.chart()), foundRanges);
    QVERIFY(p.f.messages.boxes.isEmpty());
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
