// What Debian's OpenFOAM v1912 writes when a run is continued, and what a
// run then starts from: the small base case run by interFoam, continued,
// and run again from an earlier time, as the window does it.

#include "FieldFileScan.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "RunSpan.h"
#include "RunStart.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sets controlDict's \a key to \a value.
bool setControl(const QString &folder, const QString &key, const QString &value)
{
    return OpenFoamCase::setEntry(folder + QStringLiteral("/system/controlDict"), key, value);
}

// A line across the free surface at x = 1 m and the residuals of p_rgh, as
// the pre-process pages write them.
const QString Functions = QStringLiteral(
    "functions\n{\n"
    "    line\n    {\n        type sets;\n        libs (\"libsampling.so\");\n        writeControl writeTime;\n"
    "        setFormat raw;\n        interpolationScheme cellPoint;\n        fields (alpha.water);\n"
    "        sets\n        (\n            line1\n            {\n                type uniform;\n"
    "                axis xyz;\n                start (1 0.05 0);\n                end (1 0.05 1);\n"
    "                nPoints 11;\n            }\n        );\n    }\n"
    "    residuals\n    {\n        type solverInfo;\n        libs (\"libutilityFunctionObjects.so\");\n"
    "        fields (p_rgh);\n    }\n}\n");

// The times of the rows of a series file.
QStringList rowTimes(const QString &path)
{
    QStringList times;
    for (const QString &line : GoldenFile::read(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1Char('#')))
            times.append(line.section(QLatin1Char('\t'), 0, 0).trimmed());
    }
    return times;
}

// The times the solver stepped to in \a output.
QStringList steppedTo(const QString &output)
{
    QStringList times;
    static const QRegularExpression time(QStringLiteral("\\nTime = (\\S+)\\n"));
    for (auto it = time.globalMatch(output); it.hasNext();)
        times.append(it.next().captured(1));
    return times;
}

RunStart::Settings settingsOf(const QString &folder)
{
    RunStart::Settings settings;
    settings.caseFolder = folder;
    settings.fields = QStringList{QStringLiteral("alpha.water"), QStringLiteral("U"), QStringLiteral("p_rgh")};
    settings.needed = settings.fields;
    return settings;
}

} // namespace

class tst_RunStartOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void continuedOverAContinuedRun();
    void gammaWrittenBackIsNoChange_data();
    void gammaWrittenBackIsNoChange();
    void spanAsOpenFoamReadsIt_data();
    void spanAsOpenFoamReadsIt();
};

// A run to 0.02 s, continued to 0.04 s, then run again from 0.02 s: the set
// the first run took at 0.02 s stays (the new run does not take it again),
// and the residuals of the run that started at 0.02 s give way to the new
// run's, which v1912 would otherwise write beside them (solverInfo_0.02.dat).
void tst_RunStartOpenFoam::continuedOverAContinuedRun()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(GoldenFile::write(folder + "/system/controlDict", GoldenFile::read(folder + "/system/controlDict") + Functions));
    QVERIFY(setControl(folder, "endTime", "0.02") && setControl(folder, "writeInterval", "0.01"));
    const OpenFoamCase::Result first = OpenFoamCase::runSolver(folder);
    QVERIFY2(first.ranToEnd(), qPrintable(first.report()));
    QVERIFY(setControl(folder, "startFrom", "latestTime") && setControl(folder, "endTime", "0.04"));
    const OpenFoamCase::Result continued = OpenFoamCase::run(folder, QStringLiteral("interFoam"));
    QVERIFY2(continued.ranToEnd(), qPrintable(continued.report()));
    const QString sample = GoldenFile::read(folder + "/postProcessing/line/0.02/line1_alpha.water.xy");
    QVERIFY(!sample.isEmpty());
    QVERIFY(QFileInfo::exists(folder + "/postProcessing/residuals/0.02/solverInfo.dat"));

    RunStart::Settings settings = settingsOf(folder);
    settings.span.from = RunSpan::From::StartTime;
    settings.span.startTime = 0.02;
    const std::optional<RunStart::Question> question = RunStart(settings).question();
    QVERIFY(question);
    QCOMPARE(question->text, QStringLiteral("The run starts from t = 0.02 s, and an earlier run's results stand beyond "
                                            "it, which would mix with this run's:\n- 2 time folders (0.03 … 0.04)\n"
                                            "- postProcessing/line: 2 time folders (0.03 … 0.04)\n"
                                            "- postProcessing/residuals: 1 time folder (0.02)\n\n"
                                            "They are removed before the run starts."));
    settings.answers = {question->choices.first()};
    QString report;
    QVERIFY2(RunStart(settings).carryOutAnswers(report), qPrintable(report));

    QVERIFY(setControl(folder, "startFrom", "startTime") && setControl(folder, "startTime", "0.02"));
    const OpenFoamCase::Result again = OpenFoamCase::run(folder, QStringLiteral("interFoam"));
    QVERIFY2(again.ranToEnd(), qPrintable(again.report()));
    QCOMPARE(GoldenFile::read(folder + "/postProcessing/line/0.02/line1_alpha.water.xy"), sample);
    QCOMPARE(QDir(folder + "/postProcessing/residuals/0.02").entryList(QDir::Files),
             QStringList{QStringLiteral("solverInfo.dat")});
    // The residuals the charts read are this run's, each of its steps once.
    QCOMPARE(rowTimes(folder + "/postProcessing/residuals/0.02/solverInfo.dat"), steppedTo(again.output));
}

void tst_RunStartOpenFoam::gammaWrittenBackIsNoChange_data()
{
    QTest::addColumn<QString>("gamma"); // what the pages wrote
    QTest::newRow("an earlier page's -1") << "-1";
    QTest::newRow("the page's 1") << "1";
}

// totalPressure with psi none: v1912's interFoam writes gamma 1 back into
// every time, whatever the pages wrote. Saved again after the run, the
// pressure asks for no run from the start.
void tst_RunStartOpenFoam::gammaWrittenBackIsNoChange()
{
    QFETCH(QString, gamma);
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    QVERIFY(setControl(folder, "endTime", "0.01") && setControl(folder, "writeInterval", "0.01"));
    const QString full = QStringLiteral("        type            totalPressure;\n        U               U;\n"
                                        "        phi             phi;\n        rho             rho;\n"
                                        "        psi             none;\n        gamma           %1;\n"
                                        "        p0              uniform 0;\n        value           uniform 0;\n");
    QVERIFY(OpenFoamCase::replaceInFile(folder + "/0/p_rgh",
                                        "        type            totalPressure;\n        p0              uniform 0;\n",
                                        full.arg(gamma)));
    QVERIFY(QDir(folder).mkdir("0.orig"));
    for (const QString field : {"alpha.water", "U", "p_rgh"})
        QVERIFY(QFile::copy(folder + "/0/" + field, folder + "/0.orig/" + field));
    const OpenFoamCase::Result ran = OpenFoamCase::runSolver(folder);
    QVERIFY2(ran.ranToEnd(), qPrintable(ran.report()));
    const FieldFileScan::Conditions written =
        FieldFileScan::boundaryConditions(FieldFileScan::read(folder + "/0.01/p_rgh"));
    QCOMPARE(written.value("top").value("gamma"), QStringLiteral("1"));

    // Written again after the run, as a page's Save writes it.
    QTest::qWait(20);
    QVERIFY(GoldenFile::write(folder + "/0.orig/p_rgh", GoldenFile::read(folder + "/0/p_rgh")));
    RunStart::Settings settings = settingsOf(folder);
    const std::optional<RunStart::Question> question = RunStart(settings).question();
    QVERIFY2(!question, qPrintable(question ? question->text : QString()));
}

void tst_RunStartOpenFoam::spanAsOpenFoamReadsIt_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("refusal"); // what it says, in order; empty: read as foamDictionary reads it
    const QString times = QStringLiteral("startFrom startTime;\nstartTime 0.3;\nendTime 0.4;\ndeltaT 0.001;\n"
                                         "adjustTimeStep yes;\n");
    // Our reading leaves the times inside the functions block.
    QTest::newRow("function objects on one line, before the times")
        << "functions { #includeFunc residuals }\n" + times << QStringList();
    QTest::newRow("an #includeEtc of OpenFOAM's") << "#includeEtc \"caseDicts/meshQualityDict\"\n" + times
                                                  << QStringList();
    QTest::newRow("a function object OpenFOAM does not know")
        << "functions { #includeFunc noSuchFunction }\n" + times
        << QStringList{"system/controlDict could not be read by OpenFOAM: FOAM FATAL IO ERROR:"};
    // Nothing is compiled to read it.
    QTest::newRow("a time worked out by code")
        << "startFrom startTime;\nstartTime #calc \"0.1*3\";\nendTime 0.4;\ndeltaT 0.001;\n"
           "functions { #includeFunc residuals }\n"
        << QStringList{"system/controlDict could not be read as OpenFOAM reads it (",
                       "), and OpenFOAM reads it only by running the code it holds:\n"
                       "- system/controlDict, startTime (#calc): #calc \"0.1*3\"\n"};
}

// controlDicts our reading cannot know, read by asking OpenFOAM: the values
// are foamDictionary's, or OpenFOAM's refusal is said.
void tst_RunStartOpenFoam::spanAsOpenFoamReadsIt()
{
    QFETCH(QString, body);
    QFETCH(QStringList, refusal);
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(folder));
    const QString head = GoldenFile::read(folder + "/system/controlDict").section("application", 0, 0);
    QVERIFY(GoldenFile::write(folder + "/system/controlDict", head + "application interFoam;\n" + body));
    const RunSpan span = RunSpan::read(folder, OpenFoamCase::environmentScript());
    QVERIFY(!QFileInfo::exists(folder + "/dynamicCode"));
    if (!refusal.isEmpty()) {
        int at = 0;
        for (const QString &part : refusal) {
            at = span.refusal.indexOf(part, at);
            QVERIFY2(at >= 0, qPrintable(span.refusal));
        }
        QVERIFY(span.refusal.startsWith(refusal.first()));
        return;
    }
    QVERIFY2(span.isRead(), qPrintable(span.refusal));
    const auto foam = [&folder](const QString &key) {
        return OpenFoamCase::run(folder, "foamDictionary -entry " + key + " -value system/controlDict").output.trimmed();
    };
    QCOMPARE(foam("startFrom"), QStringLiteral("startTime"));
    QCOMPARE(span.from, RunSpan::From::StartTime);
    QCOMPARE(span.startTime, foam("startTime").toDouble());
    QCOMPARE(span.endTime.value_or(-1), foam("endTime").toDouble());
    QCOMPARE(span.deltaT, foam("deltaT").toDouble());
    QCOMPARE(span.adjustTimeStep, foam("adjustTimeStep") == QLatin1String("yes"));
}

QTEST_GUILESS_MAIN(tst_RunStartOpenFoam)
#include "tst_RunStartOpenFoam.moc"
