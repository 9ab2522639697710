// The Postprocess pages on the output of a real interFoam run (two point
// probes sampling U and p, the line sets line1 and my_line): the pages, the
// charts of each field and probe, and the fields without results.

#include "FixtureTree.h"
#include "PostProcessPages.h"

#include <QtTest>

namespace {

const QString CaseData = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/");

// A wave maker on the inlet; \a depth, when given, its waterDepth entry.
QString waveProperties(const QString &depth)
{
    QString text = GoldenFile::read(CaseData + "physics/waves/StokesII.golden");
    if (!depth.isEmpty())
        text.replace("    wavePeriod      2;\n", "    wavePeriod      2;\n    waterDepth      " + depth + ";\n");
    return text;
}

// A domain 10 x 10 x 5 m whose floor is at z = \a floor.
QString blockMeshDict(const QString &floor)
{
    return GoldenFile::read(CaseData + "mesh/blockMeshDict/oneBlock.golden")
        .replace(QRegularExpression("(\\(\\S+\\s+\\S+\\s+)0\\)"), "\\1" + floor + ")");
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
    void withoutResultsNoChart();
    void lineWithAGapSaysSoOnItsChart();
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
    QTest::addColumn<QStringList>("caseFiles");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("valueTitle");

    // Levels by hand (line1File): 0.2916 at 6.8 s, 0.303 at 7.15 s and 0.314 at 7.5 s.
    const QString fromStillWater = "FreeSurface 3: (6.8, -0.0084) (7.15, 0.003) (7.5, 0.014)";
    QTest::newRow("the wave maker's waterDepth, over the water box")
        << QStringList{"constant/waveProperties", waveProperties("0.3"), "system/setFieldsDict", waterBoxDict("0.35")}
        << fromStillWater << "Surface elevation (m)";
    QTest::newRow("waterDepth above a floor at z = -0.2")
        << QStringList{"constant/waveProperties", waveProperties("0.5"), "system/setFieldsDict", waterBoxDict("0.35"),
                       "system/blockMeshDict", blockMeshDict("-0.2")}
        << fromStillWater << "Surface elevation (m)";
    QTest::newRow("no waterDepth: the top of the water box")
        << QStringList{"constant/waveProperties", waveProperties(QString()), "system/setFieldsDict", waterBoxDict("0.3")}
        << fromStillWater << "Surface elevation (m)";
    // The case states no still water: the first level is the reference, and the axis says so.
    QTest::newRow("neither") << QStringList() << "FreeSurface 3: (6.8, 0) (7.15, 0.0114) (7.5, 0.0224)"
                             << "Surface change since t = 6.8 s (m)";
}

// A line probe added after the run had started, first written at 6.8 s in a
// wave trough: its elevation is measured from the case's still water, not
// from its own first level, which would start the chart at 0.
void tst_PostProcess::freeSurfaceFromStillWater()
{
    QFETCH(QStringList, caseFiles);
    QFETCH(QString, points);
    QFETCH(QString, valueTitle);
    Post p(false);
    QVERIFY(p.ready);
    QVERIFY(FixtureTree::write(p.f.folder, caseFiles));
    QVERIFY(FixtureTree::write(p.f.path("postProcessing/line"),
                               {"6.8/line1_alpha.water_p_rgh.xy", line1File(0.416), "7.15/line1_alpha.water_p_rgh.xy",
                                line1File(0.53), "7.5/line1_alpha.water_p_rgh.xy", line1File(0.64)}));
    p.open(22);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(p.f.clickCell(0, 0));
    COMPARE_TEXT(chartText(p.chart()), "ResultSerieFreeSurface: alpha.water line1\n" + points + "\n");
    QCOMPARE(ChartDump::valueTitle(p.chart()), valueTitle);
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
