// The Postprocess charts while the solver appends: the chart shown grows
// each second during a run, and stops with the run or the stop request.
#include "PostProcessPages.h"

#include <QtTest>

class tst_PostProcessLive : public QObject
{
    Q_OBJECT

private slots:
    void chartsFollowARun_data();
    void chartsFollowARun();
    void stopEndsTheRefresh();
};

void tst_PostProcessLive::chartsFollowARun_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("velocity") << 21 << "Velocity U";
    QTest::newRow("free surface") << 22 << "FreeSurface";
}

// While the running flag is set the chart shown grows with the results each
// second; after the run the next tick draws once more and the refresh ends.
// Without the flag nothing follows.
void tst_PostProcessLive::chartsFollowARun()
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
            // No ticker, no fill: nothing can read the results again.
            QVERIFY(!p.post->isChartTimerActive());
            QTRY_VERIFY(!p.post->isFilling());
            QCoreApplication::processEvents();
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
        // That was the last tick: the ticker is gone and no fill goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!p.post->isChartTimerActive() && !p.post->isFilling(), 15000);
        QVERIFY(write(p));
        QCoreApplication::processEvents();
        QCOMPARE(p.points(), before + 3);
        QVERIFY(p.f.messages.boxes.isEmpty());
    }
}

// The stop request reaches the panel after the simulation panel's: the
// refresh ends at once.
void tst_PostProcessLive::stopEndsTheRefresh()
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
    // At once, not at a later tick.
    QVERIFY(!p.post->isChartTimerActive());
    QTRY_VERIFY(!p.post->isFilling());
    QVERIFY(p.append("probes/0/p", "          0.6       2447.54       485.594\n"));
    QCoreApplication::processEvents();
    QCOMPARE(p.points(), before + 1);
    QVERIFY(!p.f.project->running);
}

QTEST_MAIN(tst_PostProcessLive)
#include "tst_PostProcessLive.moc"
