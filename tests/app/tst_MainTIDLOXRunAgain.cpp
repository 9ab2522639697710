// A flume run by clicks with Debian's real OpenFOAM, a page changed, and Run
// again: the second run runs what the pages show or asks first, never mixes
// its times and results with the first run's, does not start from a time
// whose fields diverged, and a parallel run says when its pieces must be
// made (again) instead of failing in MPI's words.

#include "RunAgainKit.h"

using namespace RunAgainKit;

class tst_MainTIDLOXRunAgain : public QObject
{
    Q_OBJECT

private slots:
    void turbulenceModelChanged_data();
    void turbulenceModelChanged();
    void waveChanged();
    void startTimeRunOverEarlierRun_data();
    void startTimeRunOverEarlierRun();
    void divergedLatestTime();
    void parallelRunNeedsFreshPieces();
    void zeroBehindThePages_data();
    void zeroBehindThePages();
};

void tst_MainTIDLOXRunAgain::turbulenceModelChanged_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("run from the start") << 0;
    QTest::newRow("carry the model's fields") << 1;
    QTest::newRow("cancel") << -1;
}

// Laminar to 0.02 s, then kOmegaSST saved: 0.02 holds none of its fields.
void tst_MainTIDLOXRunAgain::turbulenceModelChanged()
{
    QFETCH(int, answer);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    QVERIFY2(f.run(), f.failure());
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02"}));

    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnTurb")));
    QVERIFY(f.pickRows({"simulationType=RAS", "RASModel=kOmegaSST"}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.04")));
    const bool ran = f.run(answer);
    QVERIFY2(f.question().contains("The run would continue from t = 0.02 s, which does not hold what the pages show "
                                   "now:\n- k: the settings need it, and t = 0.02 s has none\n- nut: the settings need "
                                   "it, and t = 0.02 s has none\n- omega: the settings need it, and t = 0.02 s has "
                                   "none\n"),
             qPrintable(f.question()));
    QCOMPARE(f.choices(), (QStringList{"Run from 0 s (the start)", "Carry k, nut, omega into 0.02 s"}));
    if (answer < 0) {
        QVERIFY(!ran);
        QVERIFY2(!f.runLog().contains("Starting time loop"), qPrintable(f.runLog()));
        QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02"}));
        QVERIFY(f.ui->btnExecRun->isEnabled());
        return;
    }
    QVERIFY2(ran, f.failure());
    QVERIFY2(f.runLog().contains("Solving for omega"), qPrintable(f.runLog().right(3000)));
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02", "0.03", "0.04"}));
    // Carried, the run went on from 0.02; from the start, it made 0.01 anew.
    if (answer == 1) {
        QVERIFY2(f.firstTime() > 0.02, qPrintable(QString::number(f.firstTime())));
        QVERIFY(!QFileInfo::exists(f.path("0.01/omega")));
        // The start's field, said to be at 0.02 where it names a time.
        static const QRegularExpression location(QStringLiteral("\\n\\s*location\\s+\"[^\"]*\";"));
        QCOMPARE(GoldenFile::read(f.path("0.02/omega")).remove(location),
                 GoldenFile::read(f.path("0/omega")).remove(location));
    } else {
        QVERIFY2(f.firstTime() > 0 && f.firstTime() < 0.01, qPrintable(QString::number(f.firstTime())));
        QVERIFY(QFileInfo(f.path("0.01/omega")).isFile());
    }
    QVERIFY(QFileInfo(f.path("0.04/omega")).isFile());
}

// A piston flume run to 0.1 s, then a 2 s wave 4 cm high on the wave page:
// 0.1 holds the 1.5 s wave's paddle. Run from the start, the paddle makes
// the wave of the page.
void tst_MainTIDLOXRunAgain::waveChanged()
{
    FlumeJourney j(FailedStepsKit::StepTimeoutMs);
    QVERIFY(j.start());
    FlumeJourney::Piston piston;
    piston.cellsMain = QStringLiteral("5");
    piston.cellsDynamic = QStringLiteral("15");
    piston.cellsHigh = QStringLiteral("10");
    QVERIFY2(j.makePistonFlume(piston), j.failure());
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnParameters")));
    QVERIFY(j.pickRows({"startFrom=latestTime"}));
    QVERIFY(j.typeRows({{"endTime", "0.1"}, {"writeInterval", "0.05"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
    QVERIFY2(j.step(j.ui->btnExecRun, "tiDlox"), j.failure());
    QVERIFY(GoldenFile::read(j.path("0.1/pointDisplacement")).contains(QRegularExpression("wavePeriod\\s+1.5;")));

    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnWaveProp")));
    QVERIFY(j.typeRows({{"waveGeneration/wavePeriod", "2"}, {"waveGeneration/waveHeight", "0.04"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnParameters")));
    QVERIFY(j.typeRows({{"endTime", "0.15"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
    const int asked = j.messages().offered.size();
    j.messages().choiceAnswers = {0};
    QVERIFY2(j.step(j.ui->btnExecRun, "tiDlox"), j.failure());
    QCOMPARE(j.messages().offered.size(), asked + 1);
    QCOMPARE(j.messages().offered.last(), QStringList{"Run from 0 s (the start)"});
    const QString question = j.messages().texts(MessageSink::Question).last();
    QVERIFY2(question.contains("- 0.orig/pointDisplacement: inlet (waveHeight, wavePeriod)\n"), qPrintable(question));
    for (const QString time : {"0.05", "0.1", "0.15"}) {
        const QString paddle = GoldenFile::read(j.path(time + "/pointDisplacement"));
        QVERIFY2(paddle.contains(QRegularExpression("wavePeriod\\s+2;"))
                     && paddle.contains(QRegularExpression("waveHeight\\s+0.04;")),
                 qPrintable(time + "\n" + paddle));
    }
}

void tst_MainTIDLOXRunAgain::startTimeRunOverEarlierRun_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("remove them") << 0;
    QTest::newRow("cancel") << -1;
}

// A run to 0.04 s with a line probe and the residuals, then one from the
// start time to 0.02 s: the folders, the results and the free-surface series
// are the second run's alone.
void tst_MainTIDLOXRunAgain::startTimeRunOverEarlierRun()
{
    QFETCH(int, answer);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    // The free surface across x = 1 m, for the run whose series is drawn.
    if (answer >= 0)
        QVERIFY(f.addFreeSurfaceProbe({"1", "0.05", "0", "1", "21"}));
    // The residuals of each run go to postProcessing/residuals/<its start>.
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnParameters")));
    QVERIFY(f.user->clickCheck(QStringLiteral("residuals")));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.04")));
    QVERIFY2(f.run(), f.failure());
    const QStringList first = {"0", "0.01", "0.02", "0.03", "0.04"};
    QCOMPARE(f.times(), first);
    QCOMPARE(f.times("postProcessing/line").contains("0.04"), answer >= 0);

    QVERIFY(f.parameters(QStringLiteral("startTime"), QStringLiteral("0.02")));
    const bool ran = f.run(answer);
    QVERIFY2(f.question().startsWith("The run starts from t = 0 s, and an earlier run's results stand beyond it, "
                                     "which would mix with this run's:\n- 4 time folders (0.01 … 0.04)"),
             qPrintable(f.question()));
    QCOMPARE(f.choices(), QStringList{"Remove them and run"});
    if (answer < 0) {
        QVERIFY(!ran);
        QCOMPARE(f.times(), first);
        QVERIFY(!f.runLog().contains("Starting time loop"));
        return;
    }
    QVERIFY2(ran, f.failure());
    QVERIFY2(f.question().contains("\n- postProcessing/line: "), qPrintable(f.question()));
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02"}));
    for (const QString &time : f.times("postProcessing/line"))
        QVERIFY2(time.toDouble() <= 0.02, qPrintable(time));
    QVERIFY2(f.runLog().contains("Removed before the run from t = 0 s:\n- 4 time folders (0.01 … 0.04)"),
             qPrintable(f.runLog().left(2000)));
    // The first run's residuals went with it, not kept beside the second's
    // (which OpenFOAM would then write as solverInfo_0.dat).
    QVERIFY2(f.question().contains("\n- postProcessing/residuals: 1 time folder (0)\n"), qPrintable(f.question()));
    QCOMPARE(GoldenFile::filesBelow(f.path("postProcessing")).keys(),
             (QStringList{"line/0.01/line1_alpha.water.xy", "line/0.02/line1_alpha.water.xy", "residuals/0/solverInfo.dat"}));
    const QStringList residuals = GoldenFile::read(f.path("postProcessing/residuals/0/solverInfo.dat")).trimmed().split('\n');
    QCOMPARE(residuals.last().section('\t', 0, 0).trimmed(), QStringLiteral("0.02"));

    // Postprocess > LineProbes: one run's series, to its end.
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnPostLineProbes")));
    QVERIFY(f.user->pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(f.user->clickCell(0, 0));
    const QVector<QPointF> surface = f.chartPoints();
    QVERIFY(surface.size() >= 2);
    for (const QPointF &point : surface)
        QVERIFY2(point.x() <= 0.02 + 1e-9, qPrintable(QString::number(point.x())));
}

// A run to 0.02 s whose last write holds a velocity that is no number, as
// a diverging run writes it; Run goes on from the last sound time.
void tst_MainTIDLOXRunAgain::divergedLatestTime()
{
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    QVERIFY2(f.run(), f.failure());
    const QString velocity = GoldenFile::read(f.path("0.02/U"));
    QString diverged = velocity;
    static const QRegularExpression firstCell(QStringLiteral("\\n\\([^()\\n]+\\)\\n"));
    if (velocity.contains(QRegularExpression("internalField\\s+uniform")))
        diverged.replace(QRegularExpression("internalField\\s+uniform[^;]*;"), "internalField   uniform (nan 0 0);");
    else
        diverged.replace(firstCell.match(velocity).capturedStart(), firstCell.match(velocity).capturedLength(),
                         "\n(nan 0 0)\n");
    QVERIFY(diverged != velocity);
    QVERIFY(GoldenFile::write(f.path("0.02/U"), diverged));

    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.03")));
    QVERIFY2(f.run(0), f.failure());
    QVERIFY2(f.question().startsWith("The run would continue from t = 0.02 s, whose fields diverged: U holds values "
                                     "that are no numbers (nan or inf). A run from there fails at once, whatever the "
                                     "settings are now.\n\nThe last sound time is t = 0.01 s;"),
             qPrintable(f.question()));
    QCOMPARE(f.choices(), QStringList{"Run from 0.01 s"});
    QVERIFY2(f.firstTime() > 0.01 && f.firstTime() <= 0.02, qPrintable(QString::number(f.firstTime())));
    QVERIFY(!GoldenFile::read(f.path("0.02/U")).contains("nan"));
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02", "0.03"}));
}

// Parallel in two pieces: Run before decomposePar, and after setFields made
// "0" anew, says what to do; with fresh pieces the run ends.
void tst_MainTIDLOXRunAgain::parallelRunNeedsFreshPieces()
{
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.inTwoPieces());
    const auto runSays = [&f](const QString &start) {
        const int boxes = f.messages().boxes.size();
        const int log = GoldenFile::read(f.path("TIDlox.log")).size();
        if (!f.step(f.ui->btnExecRun))
            return QStringLiteral("Run did not end");
        const QStringList errors = QStringList(f.messages().texts().mid(boxes)).filter(QRegularExpression("^ERROR!! "));
        if (GoldenFile::read(f.path("TIDlox.log")).mid(log).contains("mpirun"))
            return QStringLiteral("mpirun ran");
        return errors.size() == 1 && errors.first().startsWith("ERROR!! " + start) ? QString() : errors.join('\n');
    };
    QCOMPARE(runSays("The parallel run needs the case split into 2 pieces, and it is not split (no processor "
                     "folders): run decomposePar first (Numerical Simulation > Simulation), then Run."),
             QString());

    QVERIFY(f.step(f.ui->btnExecDecomposePar));
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnGravity")));
    QVERIFY(f.step(f.ui->btnExecSetFields));
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
    QCOMPARE(runSays("The processor folders were made by decomposePar before 0/alpha.water, 0/U, 0/p_rgh changed, "
                     "so the pieces would run on what was there then: run decomposePar again"),
             QString());

    QVERIFY(f.step(f.ui->btnExecDecomposePar));
    const int boxes = f.messages().boxes.size();
    QVERIFY(f.step(f.ui->btnExecRun));
    const QStringList shown = f.messages().texts().mid(boxes);
    QCOMPARE(shown.value(shown.size() - 1), QStringLiteral("OK!! mpirun -np 2 tiDlox -parallel End"));
}

void tst_MainTIDLOXRunAgain::zeroBehindThePages_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("setFieldsFails");
    QTest::newRow("setFields again") << 0 << false;
    QTest::newRow("setFields again, and it fails") << 0 << true;
    QTest::newRow("0 as it is") << 1 << false;
    QTest::newRow("cancel") << -1 << false;
}

// kOmegaSST saved and setFields run, then k's internal value typed on the
// turbulence page: 0.orig/k holds it, 0/k the one setFields copied. Run
// from the start names k; setFields again gives a 0 with both the new k and
// the water, as it is keeps 0. A setFields that fails runs no solver.
void tst_MainTIDLOXRunAgain::zeroBehindThePages()
{
    QFETCH(int, answer);
    QFETCH(bool, setFieldsFails);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnTurb")));
    QVERIFY(f.pickRows({"simulationType=RAS", "RASModel=kOmegaSST"}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnGravity")));
    QVERIFY(f.step(f.ui->btnExecSetFields));
    const QString setK = GoldenFile::read(f.path("0/k"));
    const QString water = GoldenFile::read(f.path("0/alpha.water"));
    QVERIFY2(water.contains("nonuniform List<scalar>"), (water.left(1000).toLocal8Bit() + f.failure()).constData());

    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnTurb")));
    QVERIFY(f.typeRows({{"internalField/k", "0.01"}}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    static const QRegularExpression pagesK(QStringLiteral("\\ninternalField\\s+uniform 0.01;"));
    QVERIFY(GoldenFile::read(f.path("0.orig/k")).contains(pagesK));
    QVERIFY(!setK.contains(pagesK));
    QVERIFY(f.parameters(QStringLiteral("startTime"), QStringLiteral("0.01")));
    // A water box without its value: setFields stops at it.
    if (setFieldsFails)
        QVERIFY(OpenFoamCase::replaceInFile(f.path("system/setFieldsDict"), "volScalarFieldValue alpha.water 1",
                                            "volScalarFieldValue alpha.water"));

    const int boxes = f.messages().boxes.size();
    const bool ran = f.run(answer);
    const QString asked = QStringLiteral("The run starts from t = 0 s, and 0 does not hold what the pages wrote since "
                                         "setFields made it:\n- 0.orig/k: internalField\n");
    if (setFieldsFails) {
        QVERIFY2(f.question().startsWith(asked), qPrintable(f.question()));
        QVERIFY(!ran);
        QVERIFY2(f.runLog().contains("\nThe run did not start: setFields did not end well.\n")
                     && !f.runLog().contains("Starting time loop"),
                 qPrintable(f.runLog().right(3000)));
        // The 0 setFields did not make whole is put back.
        QCOMPARE(GoldenFile::read(f.path("0/k")), setK);
        QCOMPARE(GoldenFile::read(f.path("0/alpha.water")), water);
        QVERIFY(f.ui->btnExecRun->isEnabled());
        return;
    }
    QCOMPARE(f.question(), asked + "\nRun with 0 as it is, the run would not use them.");
    QCOMPARE(f.choices(), (QStringList{"Run setFields again and run", "Run with 0 as it is"}));
    if (answer < 0) {
        QVERIFY(!ran);
        QVERIFY(!f.runLog().contains("Starting time loop"));
        QCOMPARE(GoldenFile::read(f.path("0/k")), setK);
        QVERIFY(f.ui->btnExecRun->isEnabled());
        return;
    }
    QVERIFY2(ran, f.failure());
    QCOMPARE(f.times(), (QStringList{"0", "0.01"}));
    QVERIFY2(f.runLog().contains("Solving for k"), qPrintable(f.runLog().right(3000)));
    if (answer == 1) {
        QVERIFY2(f.runLog().contains("The run starts from 0 as it is, without what the pages wrote since setFields "
                                     "made it:\n- 0.orig/k: internalField\n"),
                 qPrintable(f.runLog().left(2000)));
        QCOMPARE(GoldenFile::read(f.path("0/k")), setK);
        return;
    }
    // setFields ran before the run, without a box between them.
    const QString log = f.runLog();
    const int setFields = log.indexOf("Setting internal values of volScalarField alpha.water");
    QVERIFY2(setFields >= 0 && setFields < log.indexOf("Starting time loop"), qPrintable(log.left(3000)));
    QVERIFY(!f.messages().texts().mid(boxes).contains(QStringLiteral("OK!! setFields End")));
    QVERIFY(GoldenFile::read(f.path("0/k")).contains(pagesK));
    QCOMPARE(GoldenFile::read(f.path("0/alpha.water")), water);
}

QTEST_MAIN(tst_MainTIDLOXRunAgain)
#include "tst_MainTIDLOXRunAgain.moc"
