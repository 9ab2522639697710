// Runs that fail as they fail for users, with Debian's real OpenFOAM and the
// application's real message boxes: a solver that diverges and a solver
// killed from outside. Each box says first what failed, then what to do; it
// fits a 1366 x 768 screen and opens over the main window, which is idle
// already. A failed run leaves its charts usable, the progress bar at 0 and
// no time folder a second run could not start from, and the second run passes.

#include "FailedStepsKit.h"

#include <QRegularExpression>

using namespace FailedStepsKit;

class tst_MainTIDLOXFailedRuns : public QObject
{
    Q_OBJECT

private slots:
    void failedStep_data();
    void failedStep();
    void divergedRunIsToldDiverged_data();
    void divergedRunIsToldDiverged();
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

void tst_MainTIDLOXFailedRuns::divergedRunIsToldDiverged_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("serial") << false;
    QTest::newRow("parallel in two pieces") << true;
}

// A dam of water up to x = 0.5 m, let go with steps of 0.5 s that nothing
// adjusts: the solver computes nonsense at Courant numbers in the thousands
// and ends well. The box says the run diverged, from which time, the last
// sound time and the last Courant number; no box says OK and the bar does
// not stand full. The next Run offers the last sound time.
void tst_MainTIDLOXFailedRuns::divergedRunIsToldDiverged()
{
    QFETCH(bool, parallel);
    Flume f;
    QVERIFY2(f.make(), qPrintable(f.messages().texts().join('\n')));
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnInitFields")));
    QVERIFY(f.typeRows({{"water/box xMax", "0.5"}}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY(f.step(f.ui->btnExecSetFields));
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnParameters")));
    QVERIFY(f.user->pickCombo(QStringLiteral("startFrom"), QStringLiteral("latestTime")));
    QVERIFY(f.typeRows({{"endTime", "4"}, {"deltaT", "0.5"}, {"writeInterval", "0.5"}}));
    QVERIFY(f.user->clickCheck(QStringLiteral("adjustTimeStep")));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY2(GoldenFile::read(f.path("system/controlDict")).contains(QRegularExpression("\\nadjustTimeStep\\s+(off|no);")),
             qPrintable(GoldenFile::read(f.path("system/controlDict"))));
    QString program = QStringLiteral("tiDlox");
    if (parallel) {
        QVERIFY(f.inTwoPieces());
        QVERIFY(f.step(f.ui->btnExecDecomposePar));
        program = QStringLiteral("mpirun -np 2 tiDlox -parallel");
    }

    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
    const int boxes = f.messages().boxes.size();
    QVERIFY(f.step(f.ui->btnExecRun));
    const QStringList shown = f.messages().texts().mid(boxes);
    QVERIFY2(shown.filter("OK!!").isEmpty(), qPrintable(shown.join('\n')));
    const QStringList errors = shown.filter(QRegularExpression("^ERROR!! "));
    QCOMPARE(errors.size(), 1);
    static const QRegularExpression told(
        "^ERROR!! \\S.* failed: its fields diverged from t = (\\S+) s on \\(at t = 4 s: (.*)\\); the last sound time "
        "is t = (\\S+) s, and the last Courant number was (\\S+)\\.\n\nThe solver diverged \\(last Courant number ");
    const QRegularExpressionMatch match = told.match(errors.first());
    QVERIFY2(match.hasMatch() && errors.first().startsWith("ERROR!! " + program + " failed"), qPrintable(errors.first()));
    QVERIFY(match.captured(3).toDouble() < match.captured(1).toDouble());
    QVERIFY2(match.captured(4).toDouble() > 1000, qPrintable(match.captured(4)));
    QCOMPARE(f.ui->statusBar->findChild<QProgressBar *>()->value(), 0);
    // What it wrote stays: the next Run starts from the last sound time.
    const QString lastSound = match.captured(3);
    QVERIFY(f.waitForSteps());
    f.messages().choiceAnswers = {-1};
    const int asked = f.messages().offered.size();
    QVERIFY(f.step(f.ui->btnExecRun));
    QVERIFY2(f.messages().offered.value(asked).value(0).startsWith("Run from " + lastSound + " s"),
             qPrintable(f.messages().offered.value(asked).join('\n')));
}

QTEST_MAIN(tst_MainTIDLOXFailedRuns)
#include "tst_MainTIDLOXFailedRuns.moc"
