// Runs that fail as they fail for users, with Debian's real OpenFOAM and the
// application's real message boxes: a solver that diverges and a solver
// killed from outside. Each box says first what failed, then what to do; it
// fits a 1366 x 768 screen and opens over the main window, which is idle
// already. A failed run leaves its charts usable, the progress bar at 0 and
// no time folder a second run could not start from, and the second run passes.

#include "FailedStepsKit.h"

using namespace FailedStepsKit;

class tst_MainTIDLOXFailedRuns : public QObject
{
    Q_OBJECT

private slots:
    void failedStep_data();
    void failedStep();
};

void tst_MainTIDLOXFailedRuns::failedStep_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("firstLine"); // the box's first line starts so, after "ERROR!! "
    QTest::addColumn<QString>("hint");      // the paragraph after it starts so

    QTest::newRow("a diverging solver") << Failure::Diverging
                                        << "The solver stopped with a floating point exception (signal 8) at t = "
                                        << "The solver diverged (last Courant number ";
    QTest::newRow("a solver killed from outside") << Failure::Killed
                                                   << "The solver was ended by a kill signal (signal 9, Killed) at t = "
                                                   << "";
}

void tst_MainTIDLOXFailedRuns::failedStep()
{
    QFETCH(Failure, failure);
    QFETCH(QString, firstLine);
    QFETCH(QString, hint);
    failedStepByClicks(failure, firstLine, hint);
}

QTEST_MAIN(tst_MainTIDLOXFailedRuns)
#include "tst_MainTIDLOXFailedRuns.moc"
