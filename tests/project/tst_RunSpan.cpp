// Where a run starts and ends, read from controlDict as OpenFOAM reads it:
// each text is one a page would read otherwise (a startTime it takes as a
// whole number, a reference, a key given twice), or one OpenFOAM refuses.

#include "CaseFolder.h"
#include "HostileFiles.h"
#include "RunSpan.h"

#include <QDir>
#include <QtTest>

namespace {

const QString Head = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                                    "    object controlDict;\n}\n\napplication interFoam;\n");

// Renders a span as one line so each data row compares a single string: a refused span gives only
// its refusal, a read one its start, its endTime (-1 when it holds no value), its deltaT and a
// trailing ", adjusted" when adjustTimeStep is set, e.g. "latestTime, end 0.4, step 0.001,
// adjusted".
QString said(const RunSpan &span)
{
    if (!span.isRead())
        return QStringLiteral("refused: ") + span.refusal;
    // startTime is printed only for From::StartTime; QString::number uses the 'g' format with six
    // significant digits, so 0.3 and 3e-1 both print as 0.3, which lets the exponent row share the
    // decimal row's expected text.
    const QString from = span.from == RunSpan::From::StartTime   ? QStringLiteral("startTime ")
                                                                    + QString::number(span.startTime)
                         : span.from == RunSpan::From::FirstTime ? QStringLiteral("firstTime")
                                                                 : QStringLiteral("latestTime");
    return QStringLiteral("%1, end %2, step %3%4")
        .arg(from)
        .arg(span.endTime.value_or(-1))
        .arg(span.deltaT)
        .arg(span.adjustTimeStep ? QStringLiteral(", adjusted") : QString());
}

} // namespace

class tst_RunSpan : public QObject
{
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void startIn_data();
    void startIn();
    void hostileControlDictIsRefused();
};

void tst_RunSpan::read_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("included"); // system/runTimes
    QTest::addColumn<QString>("expected");

    // endTime and deltaT shared by most rows; rows that test either of those keys write their own
    // instead.
    const QString times = QStringLiteral("endTime 0.4;\ndeltaT 0.001;\n");
    QTest::newRow("a decimal start (a page reads 0)")
        << "startFrom startTime;\nstartTime 0.3;\n" + times << "" << "startTime 0.3, end 0.4, step 0.001";
    QTest::newRow("exponent forms") << "startFrom startTime;\nstartTime 3e-1;\nendTime 4E-01;\ndeltaT 1e-3;\n" << ""
                                    << "startTime 0.3, end 0.4, step 0.001";
    // The later of the two startTime entries wins, and it is a $t0 reference, so the expected
    // start is 0.3, not 0.1.
    QTest::newRow("a reference and a key given twice")
        << "t0 0.3;\nstartFrom startTime;\nstartTime 0.1;\nstartTime $t0;\n" + times << ""
        << "startTime 0.3, end 0.4, step 0.001";
    // The second column is written as system/runTimes, and the #include in the body pulls
    // startFrom and startTime from it.
    QTest::newRow("from an included file")
        << "#include \"runTimes\"\n" + times << "startFrom startTime;\nstartTime 0.25;\n"
        << "startTime 0.25, end 0.4, step 0.001";
    QTest::newRow("no startFrom: the latest time") << times << "" << "latestTime, end 0.4, step 0.001";
    // startFrom firstTime leaves the startTime of 7 out of the result.
    QTest::newRow("firstTime, its startTime unused")
        << "startFrom firstTime;\nstartTime 7;\n" + times << "" << "firstTime, end 0.4, step 0.001";
    QTest::newRow("adjustTimeStep yes") << "adjustTimeStep yes;\n" + times << ""
                                        << "latestTime, end 0.4, step 0.001, adjusted";

    QTest::newRow("startFrom of another word")
        << "startFrom nextTime;\n" + times << ""
        << "refused: system/controlDict gives startFrom \"nextTime\": OpenFOAM starts only from startTime, "
           "firstTime or latestTime.";
    // startFrom startTime with no startTime key is refused rather than read as a start of 0.
    QTest::newRow("startTime missing") << "startFrom startTime;\n" + times << ""
                                       << "refused: system/controlDict has no startTime, which OpenFOAM needs.";
    QTest::newRow("endTime missing") << "deltaT 0.001;\n" << ""
                                     << "refused: system/controlDict has no endTime, which OpenFOAM needs.";
    QTest::newRow("endTime no number") << "endTime forever;\ndeltaT 0.001;\n" << ""
                                       << "refused: system/controlDict gives endTime \"forever\", which is no number.";
    QTest::newRow("adjustTimeStep no switch")
        << "adjustTimeStep maybe;\n" + times << ""
        << "refused: system/controlDict gives adjustTimeStep \"maybe\", which is no switch (on, off, yes, no, "
           "true, false).";
    // Nothing OpenFOAM is asked here (no environment): what the reading
    // cannot know is refused, never taken as 0.
    QTest::newRow("a time worked out by code")
        << "startFrom startTime;\nstartTime #calc \"0.1*3\";\n" + times << ""
        << "refused: system/controlDict could not be read as OpenFOAM reads it (startTime is worked out as "
           "OpenFOAM reads it (#calc \"0.1*3\")), and OpenFOAM reads it only by running the code it holds:\n"
           "- system/controlDict, startTime (#calc): #calc \"0.1*3\"\n"
           "Give startFrom, startTime, endTime and deltaT as plain values.";
    QTest::newRow("function objects included by name")
        << "functions { #includeFunc residuals }\nstartFrom startTime;\nstartTime 0.3;\n" + times << ""
        << "refused: system/controlDict could not be read as OpenFOAM reads it (it holds #includeFunc (line 10)).";
}

void tst_RunSpan::read()
{
    QFETCH(QString, body);
    QFETCH(QString, included);
    QFETCH(QString, expected);
    CaseFolder folder;
    QVERIFY(folder.isValid());
    // Each body is prefixed with Head so the file has a FoamFile header; the included file is
    // written as given, with no header.
    QVERIFY(folder.write("system/controlDict", Head + body));
    // system/runTimes is written only for the row that includes it, so every other row's case has
    // no such file.
    if (!included.isEmpty())
        QVERIFY(folder.write("system/runTimes", included));
    const QString read = said(RunSpan::read(folder.path(), QString()));
    if (expected.endsWith(QLatin1Char('(')))
        QVERIFY2(read.startsWith(expected), qPrintable(read));
    else
        QCOMPARE(read, expected);
}

void tst_RunSpan::startIn_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    const QString times = QStringLiteral("endTime 1;\ndeltaT 0.001;\n");
    // With no startFrom the latest time is 0.3: the 0.9 link made below is not counted as a time
    // folder.
    QTest::newRow("latest") << times << "0.3";
    QTest::newRow("first") << "startFrom firstTime;\n" + times << "0";
    // startTime 0.05 matches the folder named 0.050 by value, and the folder's own name, with its
    // trailing zero, is what startIn returns.
    QTest::newRow("at startTime, as named") << "startFrom startTime;\nstartTime 0.05;\n" + times << "0.050";
    // No folder holds 0.2, so startIn gives no time, compared as an empty name.
    QTest::newRow("no folder at startTime") << "startFrom startTime;\nstartTime 0.2;\n" + times << "";
}

// The case's times as a run by hand left them: one named in fixed format,
// a link named like a time (no folder of the case's).
void tst_RunSpan::startIn()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    CaseFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.write("system/controlDict", Head + body));
    for (const char *time : {"0.050", "0.3"}) // and the 0 of every case folder
        QVERIFY(folder.dir().mkdir(time));
    // 0.9 is a link to the 0.3 folder; were it taken as a time it would be the latest.
    QVERIFY(QFile::link(folder.filePath("0.3"), folder.filePath("0.9")));
    const RunSpan span = RunSpan::read(folder.path(), QString());
    // The refusal text is shown when the read fails, since startIn is asked only of a read span.
    QVERIFY2(span.isRead(), qPrintable(span.refusal));
    const std::optional<TimeFolder> start = span.startIn(folder.path());
    QCOMPARE(start ? start->name : QString(), expected);
}

// A controlDict that is a pipe, or no file, is refused at once, naming it:
// nothing waits on it and nothing is taken as 0.
void tst_RunSpan::hostileControlDictIsRefused()
{
    // Each kind gets its own temporary parent, so one kind's placed file cannot sit in the next
    // kind's project.
    for (const HostileFiles::Kind &kind : HostileFiles::kinds()) {
        QTemporaryDir parent;
        QVERIFY(QDir().mkpath(parent.filePath("project/system")));
        const HostileFiles::Placed placed = HostileFiles::placeInProject(parent.path(), kind, "system/controlDict");
        // QSKIP ends the whole test function, so the remaining kinds are not tried either.
        if (placed.path.isEmpty())
            QSKIP("could not make the hostile files");
        const RunSpan span = RunSpan::read(placed.project, QString());
        QVERIFY2(!span.isRead(), kind.name);
        // A link to a file out of the project reads as that file: the file
        // holds no run's times.
        const QString reason = kind.readFault == BoundedFile::Fault::None ? QStringLiteral("has no endTime")
                                                                          : placed.path;
        QVERIFY2(span.refusal.contains(reason), qPrintable(QString(kind.name) + ": " + span.refusal));
    }
}

QTEST_GUILESS_MAIN(tst_RunSpan)
#include "tst_RunSpan.moc"
