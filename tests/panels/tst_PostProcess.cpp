// The Postprocess pages on the output of a real interFoam run (two point
// probes sampling U and p, the line sets line1 and my_line): the pages, the
// charts of each field and probe, and the fields without results.

#include "PostProcessPages.h"

#include <QtTest>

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
             QStringLiteral("ResultSerieFreeSurface: alpha.water line1 (no point written from 0.1 to 0.8 m along "
                            "the line: the level is taken across the gap)"));
    // Counting each point as one spacing would chart a fall of 0.3 m.
    const QtCharts::QXYSeries *levels = static_cast<QtCharts::QXYSeries *>(p.chart()->chart()->series().first());
    QCOMPARE(levels->count(), 4);
    QVERIFY2(qAbs(levels->at(3).y() - levels->at(2).y()) < 1e-9, qPrintable(chart));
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
