// The questions Run asks before it starts, by clicks with Debian's real
// OpenFOAM: every one is asked before anything is removed, Enter keeps
// results, a 0 of another mesh is made again before the run, commands a
// case would run are named first, and a run that would do nothing is refused.

#include "RunAgainKit.h"

using namespace RunAgainKit;

class tst_MainTIDLOXRunQuestions : public QObject
{
    Q_OBJECT

private slots:
    void nothingGoesBeforeTheLastAnswer_data();
    void nothingGoesBeforeTheLastAnswer();
    void newMeshOffersSetFieldsFirst();
    void caseCommandsAskedFirst();
    void runThatWouldNotDoWhatItSaysIsRefused_data();
    void runThatWouldNotDoWhatItSaysIsRefused();
    void runStartsWhereOpenFoamStarts_data();
    void runStartsWhereOpenFoamStarts();
};


void tst_MainTIDLOXRunQuestions::nothingGoesBeforeTheLastAnswer_data()
{
    QTest::addColumn<QList<int>>("answers"); // the user's answers in turn; empty: Enter at every box
    QTest::addColumn<bool>("ran");
    QTest::newRow("Enter at the first question") << QList<int>() << false;
    QTest::newRow("removal agreed, Cancel at the second") << QList<int>{0, -1} << false;
    QTest::newRow("removal agreed, 0 as it is") << QList<int>{0, 1} << true;
}

// A run to 0.02 s, then startTime 0 and a new initial velocity in 0.orig:
// Run asks whether to remove the results, then what to do about 0. The
// results stay until the last answer is in, and Enter (the application's
// real box) keeps them.
void tst_MainTIDLOXRunQuestions::nothingGoesBeforeTheLastAnswer()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, ran);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    QVERIFY2(f.run(), f.failure());
    const QStringList times = {"0", "0.01", "0.02"};
    QCOMPARE(f.times(), times);
    const QString last = GoldenFile::read(f.path("0.02/U"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("0.orig/U"), "internalField   uniform (0 0 0);",
                                        "internalField   uniform (0.01 0 0);"));
    QVERIFY(f.parameters(QStringLiteral("startTime"), QStringLiteral("0.02")));
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
    const int asked = f.messages().offered.size();
    const int logBefore = GoldenFile::read(f.path("TIDlox.log")).size();

    QList<BoxWatcher::Seen> boxes;
    if (answers.isEmpty()) {
        BoxWatcher enter([] { return QString(); });
        QVERIFY(f.step(f.ui->btnExecRun));
        boxes = enter.boxes;
    } else {
        f.messages().choiceAnswers = answers;
        QVERIFY(f.step(f.ui->btnExecRun));
    }
    MessageSink::install(&f.messages());
    const QString log = GoldenFile::read(f.path("TIDlox.log")).mid(logBefore);
    const QString removal = QStringLiteral("The run starts from t = 0 s, and an earlier run's results stand beyond it");
    if (answers.isEmpty()) {
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().text.startsWith(removal), qPrintable(boxes.first().text));
    } else {
        QCOMPARE(f.messages().offered.mid(asked),
                 (QList<QStringList>{{"Remove them and run"}, {"Run setFields again and run", "Run with 0 as it is"}}));
        // Enter keeps the results; with none at stake, it takes the first choice.
        QCOMPARE(f.messages().defaults.mid(asked), (QList<int>{-1, 0}));
        QVERIFY2(f.messages().texts(MessageSink::Question).last().contains("- 0.orig/U: internalField\n"),
                 qPrintable(f.messages().texts(MessageSink::Question).last()));
    }
    QCOMPARE(f.times(), times);
    if (!ran) {
        QVERIFY2(!log.contains("Removed before") && !log.contains("Starting time loop"), qPrintable(log));
        QCOMPARE(GoldenFile::read(f.path("0.02/U")), last);
        QVERIFY(f.ui->btnExecRun->isEnabled());
        return;
    }
    // Removed once every answer was in, right before the run.
    const int removed = log.indexOf("Removed before the run from t = 0 s:\n- 2 time folders (0.01 … 0.02)");
    QVERIFY2(removed >= 0 && removed < log.indexOf("Starting time loop"), qPrintable(log.left(3000)));
    QVERIFY(log.contains("The run starts from 0 as it is, without what the pages wrote since setFields made it"));
    QVERIFY2(log.contains("\nEnd\n"), qPrintable(log.right(2000)));
}

// A run to 0.02 s on 20 x 10 cells, then BlockMesh made 10 x 10 and blockMesh
// run: Run offers the start, then setFields again before anything is removed,
// since 0 holds the values of the old mesh (without it the solver stops at
// once, "size 200 is not equal to the given value of 100"); the run ends.
void tst_MainTIDLOXRunQuestions::newMeshOffersSetFieldsFirst()
{
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    QVERIFY2(f.run(), f.failure());
    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnBlockMesh")));
    QVERIFY(f.typeRows({{"Mesh main/Nx", "10"}}));
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    QVERIFY(f.step(f.ui->btnExecBlockMesh));

    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnSimulation")));
    const int asked = f.messages().offered.size();
    const int boxes = f.messages().boxes.size();
    f.messages().choiceAnswers = {0, 0};
    QVERIFY(f.step(f.ui->btnExecRun));
    QCOMPARE(f.messages().offered.mid(asked),
             (QList<QStringList>{{"Run from 0 s (the start)"}, {"Run setFields again and run"}}));
    QCOMPARE(f.messages().defaults.mid(asked), (QList<int>{-1, 0}));
    const QString second = f.messages().texts(MessageSink::Question).last();
    QVERIFY2(second.startsWith("The run starts from t = 0 s, and 0 does not hold what the pages wrote since setFields "
                               "made it:\n- the mesh (constant/polyMesh) was made again after setFields made 0\n"
                               "- 0/alpha.water: 200 cell values, and the mesh has 100 cells\n"),
             qPrintable(second));
    const QStringList shown = f.messages().texts().mid(boxes);
    QVERIFY2(!shown.isEmpty() && shown.last() == QStringLiteral("OK!! tiDlox End"), qPrintable(shown.join('\n')));
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02"}));
    QVERIFY(GoldenFile::read(f.path("0.02/alpha.water")).contains(QRegularExpression("nonuniform List<scalar>\\s*100\\s*\\(")));
}

// A controlDict received with a function object that runs a shell command:
// Run names it before the solver starts. No starts nothing; Yes runs and is
// kept for the user, so the next Run asks nothing, until the command changes.
void tst_MainTIDLOXRunQuestions::caseCommandsAskedFirst()
{
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.01")));
    const QString touched = f.dir.filePath(QStringLiteral("ran"));
    QVERIFY(GoldenFile::write(f.path("system/controlDict"),
                              GoldenFile::read(f.path("system/controlDict"))
                                  + "\nfunctions\n{\n    housekeeping\n    {\n        type systemCall;\n"
                                    "        libs (\"libutilityFunctionObjects.so\");\n        endCalls (\"touch "
                                  + touched + "\");\n    }\n}\n"));
    const QString record = f.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    const auto asked = [&touched](const QString &command) {
        return "The case's dictionaries make OpenFOAM run commands or compile and load code when the solver runs, "
               "which was not confirmed on this computer:\n- system/controlDict, functions/housekeeping (systemCall): "
               "endCalls (\"" + command + " " + touched + "\")\n\nThey run with your rights. Run the solver with them?";
    };
    // The questions one Run asked, answered in turn.
    const auto runAnswering = [&f](const QList<bool> &answers) {
        f.messages().answers = answers;
        const int boxes = f.messages().boxes.size();
        f.logBefore = GoldenFile::read(f.path(QStringLiteral("TIDlox.log"))).size();
        QStringList questions;
        if (!Access::clickRow(*f.window, QStringLiteral("btnSimulation")) || !f.step(f.ui->btnExecRun))
            return QStringList{QStringLiteral("no run")};
        for (const MessageRecorder::Box &box : f.messages().boxes.mid(boxes)) {
            if (box.icon == MessageSink::Question)
                questions.append(box.text);
        }
        return questions;
    };

    QCOMPARE(runAnswering({false}), QStringList(asked("touch")));
    QVERIFY2(!f.runLog().contains("Starting time loop")
                 && f.runLog().contains("The run did not start: the commands and code of the case's dictionaries were "
                                        "not confirmed.\n"),
             qPrintable(f.runLog()));
    QCOMPARE(f.times(), QStringList{"0"});
    QVERIFY(!GoldenFile::read(record).contains("code="));

    QCOMPARE(runAnswering({true}), QStringList(asked("touch")));
    QVERIFY2(f.runLog().contains("\nEnd\n"), qPrintable(f.runLog().right(2000)));
    QCOMPARE(f.times(), (QStringList{"0", "0.01"}));
    QVERIFY2(GoldenFile::read(record).contains("code=" + f.path("system/controlDict|functions/housekeeping|")),
             qPrintable(GoldenFile::read(record)));

    // Confirmed: asked no more. (Each run goes on a step: one that would
    // compute none is refused before its commands are asked about.)
    const QString controlDict = f.path("system/controlDict");
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "endTime         0.01;", "endTime         0.02;"));
    QCOMPARE(runAnswering({}), QStringList());
    // Another command is asked about again.
    QVERIFY(OpenFoamCase::replaceInFile(controlDict, "endTime         0.02;", "endTime         0.03;"));
    QVERIFY(OpenFoamCase::replaceInFile(f.path("system/controlDict"), "\"touch ", "\"touch -c "));
    QCOMPARE(runAnswering({false}), QStringList(asked("touch -c")));
}

void tst_MainTIDLOXRunQuestions::runThatWouldNotDoWhatItSaysIsRefused_data()
{
    QTest::addColumn<bool>("parallel"); // pieces made of the latest time, then startFrom startTime
    QTest::addColumn<QString>("endTime");
    QTest::addColumn<QString>("said");  // the start of the error box

    QTest::newRow("endTime below the latest time")
        << false << "0.01"
        << "The run would start from t = 0.02 s, at or past its endTime of 0.01 s: OpenFOAM would compute no time "
           "step and end at once. Set a later endTime on Numerical Simulation > Parameters, then Run.";
    QTest::newRow("parallel from the start, pieces of the latest time")
        << true << "0.03"
        << "The run starts from startTime 0 s (controlDict), and the processor folders hold no time 0: decomposePar "
           "split 0.02. Run decomposePar again (Numerical Simulation > Simulation), which splits 0, then Run.";
}

// A run to 0.02 s, then a Run that OpenFOAM would end at once ("End", the
// bar full, nothing computed), or whose solver would stop on the first
// field it misses in a piece: Run says why and starts nothing.
void tst_MainTIDLOXRunQuestions::runThatWouldNotDoWhatItSaysIsRefused()
{
    QFETCH(bool, parallel);
    QFETCH(QString, endTime);
    QFETCH(QString, said);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    QVERIFY2(f.run(), f.failure());
    if (parallel) {
        QVERIFY(f.inTwoPieces());
        QVERIFY(f.step(f.ui->btnExecDecomposePar));
        QCOMPARE(f.times(QStringLiteral("processor1")), QStringList{"0.02"});
    }
    QVERIFY(f.parameters(parallel ? QStringLiteral("startTime") : QStringLiteral("latestTime"), endTime));
    const QStringList times = f.times();
    const QString last = GoldenFile::read(f.path("0.02/U"));

    const int boxes = f.messages().boxes.size();
    QVERIFY(!f.run());
    const QStringList shown = f.messages().texts().mid(boxes);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QStringLiteral("ERROR!! ") + said), qPrintable(shown.first()));
    QVERIFY2(!f.runLog().contains(QStringLiteral("Create time")), qPrintable(f.runLog()));
    QCOMPARE(f.times(), times);
    QCOMPARE(GoldenFile::read(f.path("0.02/U")), last);
    QVERIFY(f.ui->btnExecRun->isEnabled());
}

void tst_MainTIDLOXRunQuestions::runStartsWhereOpenFoamStarts_data()
{
    QTest::addColumn<QString>("startTime"); // as written in controlDict
    QTest::addColumn<QString>("added");     // to controlDict's end
    QTest::addColumn<bool>("parallel");     // in two pieces split at 0.02
    QTest::newRow("a decimal, which the page reads as 0") << "0.02" << "" << false;
    QTest::newRow("an exponent") << "2e-2" << "" << false;
    // The page refuses the file; OpenFOAM reads it, and is asked.
    QTest::newRow("function objects on one line") << "0.02" << "functions { #includeFunc residuals }\n" << false;
    QTest::newRow("parallel, a decimal") << "0.02" << "" << true;
}

// A run to 0.02 s with a sampled line, then controlDict edited by hand as a
// received case holds it: startFrom startTime, the start at 0.02 s, the end
// at 0.03 s. Run asks nothing (nothing stands beyond 0.02 s), removes none
// of the earlier results, and the solver goes on from 0.02 s.
void tst_MainTIDLOXRunQuestions::runStartsWhereOpenFoamStarts()
{
    QFETCH(QString, startTime);
    QFETCH(QString, added);
    QFETCH(bool, parallel);
    Flume f;
    QVERIFY2(f.make(), f.failure());
    QVERIFY(f.parameters(QStringLiteral("latestTime"), QStringLiteral("0.02")));
    const QString controlDict = f.path("system/controlDict");
    QVERIFY(GoldenFile::write(controlDict, GoldenFile::read(controlDict)
                                               + "\nfunctions\n{\n    line\n    {\n        type sets;\n"
                                                 "        libs (\"libsampling.so\");\n        writeControl writeTime;\n"
                                                 "        setFormat raw;\n        interpolationScheme cellPoint;\n"
                                                 "        fields (alpha.water);\n        sets\n        (\n"
                                                 "            line1\n            {\n                type uniform;\n"
                                                 "                axis xyz;\n                start (1 0.05 0);\n"
                                                 "                end (1 0.05 1);\n                nPoints 11;\n"
                                                 "            }\n        );\n    }\n}\n"));
    QVERIFY2(f.run(), f.failure());
    QCOMPARE(f.times(), (QStringList{"0", "0.01", "0.02"}));
    QCOMPARE(f.times("postProcessing/line"), (QStringList{"0.01", "0.02"}));
    const QString last = GoldenFile::read(f.path("0.02/U"));
    if (parallel) {
        // decomposePar splits the latest time, 0.02.
        QVERIFY(f.inTwoPieces());
        QVERIFY(f.step(f.ui->btnExecDecomposePar));
        QCOMPARE(f.times("processor1"), QStringList{"0.02"});
    }

    QVERIFY(OpenFoamCase::setEntry(controlDict, "startFrom", "startTime")
            && OpenFoamCase::setEntry(controlDict, "startTime", startTime)
            && OpenFoamCase::setEntry(controlDict, "endTime", "0.03"));
    QVERIFY(GoldenFile::write(controlDict, GoldenFile::read(controlDict) + added));
    const int boxes = f.messages().boxes.size();
    f.run(-1);
    QCOMPARE(f.question(), QString());
    const QStringList shown = f.messages().texts().mid(boxes);
    QCOMPARE(shown.value(shown.size() - 1),
             parallel ? QStringLiteral("OK!! mpirun -np 2 tiDlox -parallel End") : QStringLiteral("OK!! tiDlox End"));
    QVERIFY2(f.firstTime() > 0.02 && f.firstTime() <= 0.03, qPrintable(QString::number(f.firstTime())));
    const QStringList runTimes = parallel ? QStringList{"0.02", "0.03"} : QStringList{"0", "0.01", "0.02", "0.03"};
    QCOMPARE(f.times(parallel ? "processor1" : ""), runTimes);
    QCOMPARE(f.times("postProcessing/line"), (QStringList{"0.01", "0.02", "0.03"}));
    QCOMPARE(GoldenFile::read(f.path("0.02/U")), last);
}

QTEST_MAIN(tst_MainTIDLOXRunQuestions)
#include "tst_MainTIDLOXRunQuestions.moc"
