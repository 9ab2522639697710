// What a run would start from, made here as a case folder after an earlier
// run: time folders written by "the solver" at one moment, the pages' field
// files of 0.orig written before or after it, processor folders and results.
// Each case is asked the one question it raises, answered, and the folder
// compared with what must be left.

#include "CutTimeFolder.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "RunStart.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// When the earlier run wrote its times; the pages wrote before or after it.
const QDateTime RunWrote = QDateTime::currentDateTime().addSecs(-3600);
// File times for the pages' writes, ten minutes before and after the run's; write() stamps each
// file with one of these, so the order of writes is set by the scenario and not by how fast the
// test runs.
const QDateTime Before = RunWrote.addSecs(-600);
const QDateTime After = RunWrote.addSecs(600);

// Text of a field file: location goes in the header, object names it, internal is the
// internalField value and patches is the body of boundaryField, each patch built by patch().
QString field(const QString &object, const QString &location, const QString &internal, const QString &patches)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       volVectorField;\n"
                          "    location    \"%1\";\n    object      %2;\n}\n\ndimensions      [0 1 -1 0 0 0 0];\n\n"
                          "internalField   %3;\n\nboundaryField\n{\n%4}\n\n"
                          "// ************************************************************************* //\n")
        .arg(location, object, internal, patches);
}

// One boundaryField entry, indented four spaces; entries must carry their own eight-space indent
// and trailing newlines.
QString patch(const QString &name, const QString &entries)
{
    return QStringLiteral("    %1\n    {\n%2    }\n").arg(name, entries);
}

// A velocity written by a solver at \a time: its wall, its inlet, and the
// values it computed.
QString solverVelocity(const QString &time, const QString &internal = QStringLiteral("uniform (0.1 0 0)"))
{
    return field(QStringLiteral("U"), time, internal,
                 patch("inlet", "        type            fixedValue;\n        value           uniform (0 0 0);\n")
                     + patch("top", "        type            pressureInletOutletVelocity;\n"
                                    "        value           nonuniform List<vector> 2((0 0 1e-3) (0 0 2e-3));\n"));
}

// A pointDisplacement with a piston waveMaker at the inlet; run() writes height 0.05 and period
// 1.5 everywhere, and WaveChanged writes 0.04 and 2 into 0.orig and 0, which the question lists as
// inlet (waveHeight, wavePeriod).
QString paddle(const QString &time, const QString &height, const QString &period)
{
    return field(QStringLiteral("pointDisplacement"), time, QStringLiteral("uniform (0 0 0)"),
                 patch("inlet", "        type            waveMaker;\n        motionType      piston;\n"
                                "        waveHeight      " + height + ";\n        wavePeriod      " + period + ";\n"
                                "        value           uniform (0.01 0 0);\n")
                     + patch("\"(front|back)\"", "        type            empty;\n"));
}

// A pressure as the pages write it and as the solver writes it back: with
// psi none, v1912's totalPressure takes gamma 1 whatever the file says.
QString pressure(const QString &time, const QString &psi, const QString &gamma, const QString &value = QString())
{
    // value is appended only for the solver's copy at 1.5; the pages' 0.orig copy has gamma -1 and
    // no value, and with psi none that pair raises no question while psi psi raises "top (gamma)".
    return field(QStringLiteral("p_rgh"), time, QStringLiteral("uniform 0"),
                 patch("top", "        type            totalPressure;\n        rho             rho;\n"
                              "        psi             " + psi + ";\n        gamma           " + gamma + ";\n"
                              "        p0              uniform 0;\n" + value));
}

// A file of results as OpenFOAM's function objects write a series of times
// (solverInfo, probes): a head of "#" lines, then a row per time.
QString series(const QString &head, const QStringList &times)
{
    QString text = head;
    for (const QString &time : times)
        text += time + QStringLiteral("\t1e-05\n");
    return text;
}

// Each value names a case folder make() builds; the test data pair it with the question RunStart
// must ask of it and the time folders left afterwards.
enum class Scenario {
    NanAtLatest,
    FastAtLatest,
    DivergedBackToStart,
    CourantOfLatest,
    CourantReachingLatest,
    WaveChanged,
    ModelChanged,
    SolverLeftAField,
    SavedUnchanged,
    MeshMadeAgain,
    StartOverEarlierRun,
    ContinuedAfterStop,
    RunLogPipe,
    NotSplit,
    CleanedNotSplit,
    SplitOtherwise,
    SplitOtherwiseAfterARun,
    SplitBeforeSetFields,
    SplitFresh,
    DivergedInPieces,
    ResultsAtStartOnly,
    ZeroWrittenAgain,
    ZeroChangedEntries,
    ZeroSetFieldsOwn,
    ZeroSetInRegionsWrittenAgain,
    ZeroSetEverywhereChanged,
    ZeroFixedValueOfSetField,
    ZeroLacksField,
    ZeroBeforeSetFieldsDict,
    ZeroChangedParallel,
    RolesAfterSplit,
    GammaWrittenBack,
    GammaOfACompressibleOutlet,
    ContinuedOverAContinuedRun,
    SeriesOfAStoppedRun,
    StartOverEarlierRunZeroBehind,
    MeshMadeAgainZeroOfOldMesh,
    EndBeforeLatest,
    MeshMadeAgainEndAtLatest,
    EndAtStart,
    EndWithinHalfAStep,
    EndBeyondHalfAStep,
    EndWithinHalfAStepFixed,
    PiecesOfAnotherTime,
    StartTimeNotHeld,
};

// One temporary case folder and the settings RunStart is given for it; the QTemporaryDir removes
// the folder when the Case goes out of scope.
struct Case
{
    QTemporaryDir dir;
    RunStart::Settings settings;

    Case()
    {
        // The settings point at the temporary folder; U and pointDisplacement are both the fields
        // the pages write and the ones a start must hold, and scenarios append to either list.
        settings.caseFolder = dir.path();
        settings.fields = QStringList{QStringLiteral("U"), QStringLiteral("pointDisplacement")};
        settings.needed = settings.fields;
        // The run log lives in the case folder under this name, the file CourantOfLatest,
        // CourantReachingLatest and RunLogPipe write.
        settings.runLog = dir.filePath(QStringLiteral("TIDlox.log"));
    }
    // Writes text below the case folder, creating parent folders, then reopens the file to stamp
    // its modification time with when, since setFileTime works only on an open file; the && chain
    // returns false at the first step that fails.
    bool write(const QString &relative, const QString &text, const QDateTime &when = RunWrote)
    {
        const QString path = dir.filePath(relative);
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && GoldenFile::write(path, text) && file.open(QIODevice::ReadWrite)
               && file.setFileTime(when, QFileDevice::FileModificationTime);
    }
    /// The times 0, 0.5, 1 and 1.5 of an earlier run of the pages' settings,
    /// in \a root ("" for the case, "processor0/", ...).
    bool run(const QString &root = QString())
    {
        // With root "processor0/" the times land in processor0/0.5/U and so on, while the 0.orig
        // and mesh files written below stay at the case root.
        for (const QString time : {"0", "0.5", "1", "1.5"}) {
            if (!write(root + time + "/U", solverVelocity(time))
                || !write(root + time + "/pointDisplacement", paddle(time, "0.05", "1.5")))
                return false;
        }
        // 0.orig and the mesh points are stamped Before, so the pages and the mesh predate every
        // time folder the run wrote.
        return write(QStringLiteral("0.orig/U"), solverVelocity(QStringLiteral("0")), Before)
               && write(QStringLiteral("0.orig/pointDisplacement"), paddle(QStringLiteral("0"), "0.05", "1.5"), Before)
               && write(QStringLiteral("constant/polyMesh/points"), QStringLiteral("()\n"), Before);
    }
    /// The 0.orig of the pages and the 0 setFields made of it, nothing run yet.
    bool setFieldsMade()
    {
        // A setFields case runs from startTime 0, so the expected questions judge 0 against 0.orig
        // rather than a latest time.
        settings.span.from = RunSpan::From::StartTime;
        settings.span.startTime = 0;
        // 0.orig and the mesh are stamped Before and 0 at RunWrote, so 0 is newer than the files
        // setFields made it from.
        return write(QStringLiteral("0.orig/U"), solverVelocity(QStringLiteral("0")), Before)
               && write(QStringLiteral("0.orig/pointDisplacement"), paddle(QStringLiteral("0"), "0.05", "1.5"), Before)
               && write(QStringLiteral("constant/polyMesh/points"), QStringLiteral("()\n"), Before)
               && write(QStringLiteral("0/U"), solverVelocity(QStringLiteral("0")))
               && write(QStringLiteral("0/pointDisplacement"), paddle(QStringLiteral("0"), "0.05", "1.5"));
    }
    // Writes the scenario's files and sets the settings it needs, returning false when any write
    // fails; some scenarios build on another by calling make() first.
    bool make(Scenario scenario)
    {
        // Two cell values, one holding nan and -nan, for the scenarios whose velocity diverged.
        const QString nan = QStringLiteral("nonuniform List<vector> 2((0.1 0 0) (nan 0 -nan))");
        switch (scenario) {
        case Scenario::NanAtLatest:
            // Only 1.5 diverged, so 1 is the last sound time and the answer removes 1.5 alone.
            return run() && write("1.5/U", solverVelocity("1.5", nan));
        case Scenario::FastAtLatest:
            // A finite but huge speed counts as diverged too; the question quotes it as 7.5e+119
            // m/s.
            return run() && write("1.5/U", solverVelocity("1.5", "nonuniform List<vector> 2((7.5e+119 0 0) (1 0 0))"));
        case Scenario::DivergedBackToStart:
            // Every time after 0 holds nan, so the only sound time is the start and three folders
            // are to be removed.
            return run() && write("0.5/U", solverVelocity("0.5", nan)) && write("1/U", solverVelocity("1", nan))
                   && write("1.5/U", solverVelocity("1.5", nan));
        case Scenario::CourantOfLatest:
            // The step after 1.5 was written saw the Courant number its fields give.
            return run()
                   && write("TIDlox.log", "Courant Number mean: 0.01 max: 0.2\ndeltaT = 0.25\nTime = 1.5\n\n"
                                          "ExecutionTime = 1 s  ClockTime = 1 s\n\n"
                                          "Courant Number mean: 4e+117 max: 3e+118\ndeltaT = 0.25\nTime = 1.75\n");
        case Scenario::CourantReachingLatest:
            // The last step, from 1 to 1.5 without a time step that adjusts,
            // ran at a Courant number no flume holds together at; the run ended.
            return run()
                   && write("TIDlox.log", "Courant Number mean: 0.01 max: 0.2\ndeltaT = 0.25\nTime = 1\n\n"
                                          "ExecutionTime = 1 s  ClockTime = 1 s\n\n"
                                          "Courant Number mean: 40 max: 2000\nTime = 1.5\n\n"
                                          "ExecutionTime = 2 s  ClockTime = 2 s\n\nEnd\n");
        case Scenario::WaveChanged:
            // The wave page writes the paddle of 0 too.
            return run() && write("0.orig/pointDisplacement", paddle("0", "0.04", "2"), After)
                   && write("0/pointDisplacement", paddle("0", "0.04", "2"), After);
        // omega joins both fields and needed: 0 and 0.orig hold it, 1.5 does not, so the question
        // offers to carry it into 1.5 as a second choice.
        case Scenario::ModelChanged:
            settings.fields.append(QStringLiteral("omega"));
            settings.needed.append(QStringLiteral("omega"));
            return run() && write("0/omega", field("omega", "0", "uniform 2", patch("inlet", "        type zeroGradient;\n")))
                   && write("0.orig/omega", field("omega", "0", "uniform 2", patch("inlet", "        type zeroGradient;\n")),
                            After);
        case Scenario::SolverLeftAField:
            // The solver writes the paddle's field at every write, and left
            // the latest without it: no new setting needs it.
            return run() && QFile::remove(dir.filePath("1.5/pointDisplacement"));
        case Scenario::SavedUnchanged:
            // Written again after the run, the same conditions as the run's,
            // other values, and a reference where the solver writes the value.
            return run()
                   && write("0.orig/U",
                            solverVelocity("0", "uniform (0 0 0)")
                                .replace("uniform (0 0 0);\n    }", "uniform (1 2 3);\n    }")
                                .replace("        type            pressureInletOutletVelocity;\n",
                                         "        type            pressureInletOutletVelocity;\n"
                                         "        inletValue      $internalField;\n"),
                            After)
                   && write("1.5/U", solverVelocity("1.5").replace("        type            pressureInletOutletVelocity;\n",
                                                                   "        type            pressureInletOutletVelocity;\n"
                                                                   "        inletValue      uniform (0 0 0);\n"));
        // The mesh points are stamped After, so the mesh is newer than the latest time.
        case Scenario::MeshMadeAgain:
            return run() && write("constant/polyMesh/points", "()\n", After);
        case Scenario::StartOverEarlierRun:
            // startFrom startTime 0 over a full run in the case and two processor folders, with
            // probes begun at 0 and line sets at 0.5 and 1; the expected answer removes all of
            // these, the probes' 0 included, and keeps each 0.
            settings.span.from = RunSpan::From::StartTime;
            settings.span.startTime = 0;
            return run() && run("processor0/") && run("processor1/") && write("postProcessing/probes/0/U", "# probes\n")
                   && write("postProcessing/line/0.5/line1_alpha.water.xy", "0 1\n")
                   && write("postProcessing/line/1/line1_alpha.water.xy", "0 1\n");
        case Scenario::RunLogPipe:
            // A received project's log may be a pipe: its Courant numbers are not waited for.
            return run() && HostileFiles::makePipe(dir.filePath("TIDlox.log"));
        case Scenario::ContinuedAfterStop:
            // The sets were written after the last whole time, which the stop removed.
            return run() && write("postProcessing/line/1.6/line1_alpha.water.xy", "0 1\n");
        case Scenario::NotSplit:
            // A parallel run of 2 with no processor folder at all; the question gives advice and
            // no choice.
            settings.parallel = true;
            settings.subdomains = 2;
            return run();
        case Scenario::CleanedNotSplit:
            settings.parallel = true;
            settings.subdomains = 2;
            // Only 0.orig exists, with no mesh and no time folder, so the advice lists the mesh
            // steps and setFields before decomposePar, and timesLeft shows "case: " with no time.
            return write("0.orig/U", solverVelocity(QStringLiteral("0")));
        case Scenario::SplitOtherwise:
            settings.parallel = true;
            settings.subdomains = 2;
            // Three processor folders against the 2 subdomains asked for.
            return run() && write("processor0/0/U", solverVelocity("0")) && write("processor1/0/U", solverVelocity("0"))
                   && write("processor2/0/U", solverVelocity("0"));
        case Scenario::DivergedInPieces:
            // The pieces hold the times; the case folder only what decomposePar cut.
            settings.parallel = true;
            settings.subdomains = 2;
            // Only processor1's 1.5 diverged, yet the expected answer removes 1.5 from both
            // pieces.
            return run("processor0/") && run("processor1/") && write("0/U", solverVelocity("0"))
                   && write("processor1/1.5/U", solverVelocity("1.5", nan));
        case Scenario::ResultsAtStartOnly:
            // An earlier run stopped before its first write: only its results stand.
            return setFieldsMade() && write("postProcessing/residuals/0/solverInfo.dat", "# Solver information\n");
        case Scenario::ZeroWrittenAgain:
            // A page's save writes all its files: this one as 0 holds it.
            return setFieldsMade() && write("0.orig/U", solverVelocity("0"), After);
        case Scenario::ZeroSetInRegionsWrittenAgain:
            // The cells no region sets keep 0.orig's values, which 0 cannot show.
            settings.setByDict = QStringList{QStringLiteral("U")};
            return setFieldsMade() && write("0.orig/U", solverVelocity("0"), After);
        case Scenario::ZeroSetEverywhereChanged:
            // defaultFieldValues sets every cell: 0.orig's internal values are not used.
            settings.setByDict = QStringList{QStringLiteral("U")};
            settings.setEverywhere = settings.setByDict;
            return setFieldsMade() && write("0.orig/U", solverVelocity("0", "uniform (0.3 0 0)"), After);
        case Scenario::ZeroFixedValueOfSetField:
            // setFields keeps a fixed value as it was: a new one is the pages'.
            settings.setByDict = QStringList{QStringLiteral("U")};
            return setFieldsMade()
                   && write("0.orig/U", solverVelocity("0").replace("value           uniform (0 0 0);",
                                                                    "value           uniform (0.1 0 0);"),
                            Before);
        case Scenario::ZeroChangedEntries:
            // Older than 0 by its time, and still not what 0 holds.
            return setFieldsMade()
                   && write("0.orig/U",
                            solverVelocity("0", "uniform (0.2 0 0)")
                                .replace("type            fixedValue;\n        value           uniform (0 0 0);\n",
                                         "type            noSlip;\n"),
                            Before);
        case Scenario::ZeroSetFieldsOwn: {
            // setFields wrote U whole: its own cell and patch values, the
            // reference expanded, the pattern's patches named, no entry its
            // conditions do not keep, a list too long to be read.
            settings.setByDict = QStringList{QStringLiteral("alpha.water"), QStringLiteral("U")};
            const QString inlet = QStringLiteral("type            fixedValue;\n");
            const QString top = QStringLiteral("type            pressureInletOutletVelocity;\n");
            const QString end = QStringLiteral("}\n\n// *");
            QString pages = solverVelocity("0", "uniform (0 0 0)");
            // The pages' copy: an inletValue on inlet, a $internalField inletValue on top, top's
            // value as a reference, and one patch entry for the "(front|back)" pattern.
            pages.replace(inlet, inlet + "        inletValue      uniform (0 0 0);\n")
                .replace(top, top + "        inletValue      $internalField;\n")
                .replace(QRegularExpression("value           nonuniform[^;]*;"), "value           $internalField;")
                .replace(end, "    \"(front|back)\"\n    {\n        type empty;\n    }\n" + end);
            // 5000 vectors of 16 characters each, about 80,000 characters of internalField.
            QString made = solverVelocity("0", "nonuniform List<vector> 5000(" + QString("(0.25 0 -0.125) ").repeated(5000) + ")");
            // setFields' copy: top's inletValue written out, front and back as two patches, and
            // inlet without the inletValue the pages gave it; the test expects no question for
            // this pair.
            made.replace(top, top + "        inletValue      uniform (0 0 0);\n")
                .replace(end, "    front\n    {\n        type empty;\n    }\n    back\n    {\n        type empty;\n    }\n" + end);
            return setFieldsMade() && write("0.orig/U", pages, Before) && write("0/U", made);
        }
        case Scenario::ZeroLacksField:
            // 0 loses pointDisplacement while 0.orig keeps it.
            return setFieldsMade() && QFile::remove(dir.filePath("0/pointDisplacement"));
        case Scenario::ZeroBeforeSetFieldsDict:
            settings.setByDict = QStringList{QStringLiteral("U")};
            // setFieldsDict is stamped After, so it is newer than the 0/U setFields made.
            return setFieldsMade() && write("system/setFieldsDict", "defaultFieldValues ( volVectorFieldValue U (0 0 0) );\n", After);
        case Scenario::ZeroChangedParallel:
            // SplitFresh with 0.orig/U's internal value changed After; the parallel answer adds
            // decomposePar to the steps before the run.
            return make(Scenario::SplitFresh) && write("0.orig/U", solverVelocity("0", "uniform (0.3 0 0)"), After);
        case Scenario::RolesAfterSplit:
            // The patch roles write the mesh's boundary and the pages' fields.
            return make(Scenario::SplitFresh) && write("constant/polyMesh/boundary", "()\n", After)
                   && write("0.orig/U", solverVelocity("0", "uniform (0.3 0 0)"), After);
        case Scenario::GammaWrittenBack:
        case Scenario::GammaOfACompressibleOutlet: {
            // The page saved again after the run, nothing changed on it.
            const QString psi = scenario == Scenario::GammaWrittenBack ? "none" : "psi";
            settings.fields.append(QStringLiteral("p_rgh"));
            return run() && write("1.5/p_rgh", pressure("1.5", psi, "1", "        value           uniform 0;\n"))
                   && write("0.orig/p_rgh", pressure("0", psi, "-1"), After);
        }
        case Scenario::ContinuedOverAContinuedRun:
            // A run to 1 (line sets at 0.5 and 1, residuals from 0), then one
            // continued from 1 to 1.5 (its set at 1.5, its series from 1).
            settings.span.from = RunSpan::From::StartTime;
            // The run continues from 1, so the expected answer removes only what the second run
            // wrote beyond 1 and the series begun at 1, keeping the first run's line sets at 0.5
            // and 1 and its residuals from 0.
            settings.span.startTime = 1;
            return run() && write("postProcessing/line/0.5/line1_alpha.water.xy", "0 0.5 0 1\n")
                   && write("postProcessing/line/1/line1_alpha.water.xy", "0 0.5 0 1\n")
                   && write("postProcessing/line/1.5/line1_alpha.water.xy", "0 0.5 0 1\n")
                   && write("postProcessing/residuals/0/solverInfo.dat",
                            series("# Solver information\n# Time          \tp_rgh_initial\n", {"0.5", "1"}))
                   && write("postProcessing/residuals/1/solverInfo.dat",
                            series("# Solver information\n# Time          \tp_rgh_initial\n", {"1.25", "1.5"}))
                   && write("postProcessing/probes/1/p",
                            series("# Probe 0 (0.1 0.1 0.0073)\n#       Probe             0\n#        Time\n",
                                   {"1.25", "1.5"}));
        case Scenario::SeriesOfAStoppedRun:
            // A run from 1.5 stopped before it wrote a time.
            return run() && write("postProcessing/residuals/1.5/solverInfo.dat",
                                  series("# Solver information\n# Time          \tp_rgh_initial\n", {"1.6"}));
        case Scenario::StartOverEarlierRunZeroBehind:
            // Results beyond 0 stand and 0.orig/U changed After, so answersWaitForTheLast sees a
            // removal question first and a question on 0 second.
            return make(Scenario::StartOverEarlierRun)
                   && write("0.orig/U", solverVelocity("0", "uniform (0.2 0 0)"), After);
        case Scenario::MeshMadeAgainZeroOfOldMesh:
            // 0 holds a value per cell of the three-cell mesh it was made for.
            return run() && write("0/U", solverVelocity("0", "nonuniform List<vector> 3((0 0 0) (0 0 0) (0 0 0))"))
                   && write("constant/polyMesh/points", "()\n", After)
                   && write("constant/polyMesh/owner",
                            "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       labelList;\n"
                            "    note        \"nPoints:12  nCells:2  nFaces:11  nInternalFaces:1\";\n"
                            "    object      owner;\n}\n\n11\n(\n0\n0\n0\n0\n0\n0\n1\n1\n1\n1\n1\n)\n",
                            After);
        case Scenario::EndBeforeLatest:
            // endTime 1 lies before the latest time 1.5, so a run from there computes no step.
            settings.span.endTime = 1;
            return run();
        case Scenario::MeshMadeAgainEndAtLatest:
            // endTime equals the latest time 1.5; the mesh question still offers a start from 0,
            // where steps remain before endTime.
            settings.span.endTime = 1.5;
            return make(Scenario::MeshMadeAgain);
        case Scenario::EndAtStart:
            // startTime and endTime are both 0 on the setFields case, so the advice also names an
            // earlier startTime.
            settings.span.from = RunSpan::From::StartTime;
            settings.span.startTime = 0;
            settings.span.endTime = 0;
            return setFieldsMade();
        case Scenario::EndWithinHalfAStep:
        case Scenario::EndBeyondHalfAStep:
        case Scenario::EndWithinHalfAStepFixed:
            // 1.5 was written after a step of 0.25; controlDict's is 0.05.
            settings.span.endTime = scenario == Scenario::EndBeyondHalfAStep ? 1.7 : 1.6;
            settings.span.deltaT = 0.05;
            settings.span.adjustTimeStep = scenario != Scenario::EndWithinHalfAStepFixed;
            // uniform/time records the deltaT of 0.25 that 1.5 was written with, the step the
            // adjusting rows judge by.
            return run() && write("1.5/uniform/time", "FoamFile { class dictionary; object time; }\nvalue 1.5;\n"
                                                      "name \"1.5\";\nindex 30;\ndeltaT 0.25;\ndeltaT0 0.25;\n");
        case Scenario::PiecesOfAnotherTime:
            // decomposePar split 1 (startFrom latestTime then); the run is
            // now from startTime 0.
            settings.span.from = RunSpan::From::StartTime;
            settings.span.startTime = 0;
            settings.parallel = true;
            settings.subdomains = 2;
            return run() && write("processor0/1/U", solverVelocity("1")) && write("processor1/1/U", solverVelocity("1"))
                   && write("processor0/constant/polyMesh/points", "()\n")
                   && write("processor1/constant/polyMesh/points", "()\n");
        case Scenario::StartTimeNotHeld:
            settings.span.from = RunSpan::From::StartTime;
            // startTime 9 matches no folder of 0 … 1.5.
            settings.span.startTime = 9;
            return run();
        case Scenario::SplitOtherwiseAfterARun:
            settings.parallel = true;
            // Two pieces hold the run's times and the case only 0, while the run asks for 4
            // subdomains.
            settings.subdomains = 4;
            return run(QStringLiteral("processor0/")) && run(QStringLiteral("processor1/"))
                   && write("0/U", solverVelocity("0"));
        case Scenario::SplitBeforeSetFields:
        case Scenario::SplitFresh: {
            settings.parallel = true;
            settings.subdomains = 2;
            // SplitFresh stamps 0 Before the processor folders' RunWrote; SplitBeforeSetFields
            // stamps it After, so the pieces are older than 0.
            const QDateTime setFields = scenario == Scenario::SplitFresh ? Before : After;
            return write("0/U", solverVelocity("0"), setFields) && write("0/pointDisplacement", paddle("0", "0.05", "1.5"), setFields)
                   && write("constant/polyMesh/points", "()\n", Before)
                   && write("processor0/0/U", solverVelocity("0")) && write("processor1/0/U", solverVelocity("0"))
                   && write("processor0/constant/polyMesh/points", "()\n")
                   && write("processor1/constant/polyMesh/points", "()\n");
        }
        }
        // Reached only by a value outside the listed cases, since every case above returns.
        return false;
    }
    /// The time folders left, "root: t t t" for the case, the processors and results.
    QString timesLeft() const
    {
        // The case root comes first, then processor folders and postProcessing objects in name
        // order, each as one "root: times" line; a root with no time folders ends in ": ", e.g.
        // "postProcessing/probes: ".
        QStringList roots = {QString()};
        for (const QString &name : QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            if (name.startsWith(QLatin1String("processor")))
                roots.append(name);
        }
        for (const QString &object :
             QDir(dir.filePath("postProcessing")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            roots.append("postProcessing/" + object);
        QStringList lines;
        for (const QString &root : roots) {
            QStringList names;
            for (const TimeFolder &time : listTimeFolders(dir.filePath(root)))
                names.append(time.name);
            lines.append((root.isEmpty() ? QStringLiteral("case") : root) + ": " + names.join(' '));
        }
        return lines.join('\n');
    }
};

} // namespace

// Lets Scenario be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Scenario)

class tst_RunStart : public QObject
{
    Q_OBJECT

private slots:
    void question_data();
    void question();
    void answersWaitForTheLast_data();
    void answersWaitForTheLast();
    void carriedFieldIsTheStartsAtThatTime();
    void divergedRunJudgedWithinTheStepsBound();
    void zeroBehindThePages_data();
    void zeroBehindThePages();
};

void tst_RunStart::question_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QStringList>("said");    // parts of the question, in order
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<int>("enter");           // the choice Enter takes; -1 Cancel (a choice removes results)
    QTest::addColumn<int>("answer");          // the choice taken; -1 none
    QTest::addColumn<QString>("left");        // the time folders afterwards

    // The case's times as run() left them, expected by rows that carry out no answer.
    const QString ran = QStringLiteral("case: 0 0.5 1 1.5");
    QTest::newRow("latest time's velocity not a number")
        << Scenario::NanAtLatest
        << QStringList{"The run would continue from t = 1.5 s, whose fields diverged: U holds values that are no "
                       "numbers (nan or inf). A run from there fails at once",
                       "The last sound time is t = 1 s; what was written after it is removed first:\n"
                       "- 1 time folder (1.5)"}
        << QStringList{"Run from 1 s"} << -1 << 0 << "case: 0 0.5 1";
    // Rows with answer -1 only check the question: nothing is carried out, so the folders stay as
    // run() left them.
    QTest::newRow("latest time's velocity beyond any flume's")
        << Scenario::FastAtLatest << QStringList{"diverged: U reaches 7.5e+119 m/s."} << QStringList{"Run from 1 s"}
        << -1 << -1 << ran;
    // The expected text shortens three folders to their first and last time, "0.5 … 1.5".
    QTest::newRow("every later time diverged")
        << Scenario::DivergedBackToStart
        << QStringList{"The last sound time is t = 0 s; what was written after it is removed first:\n"
                       "- 3 time folders (0.5 … 1.5)"}
        << QStringList{"Run from 0 s (the start)"} << -1 << 0 << "case: 0";
    QTest::newRow("Courant number of the latest time's fields")
        << Scenario::CourantOfLatest << QStringList{"diverged: the Courant number of its fields was 3e+118."}
        << QStringList{"Run from 1 s"} << -1 << -1 << ran;
    // The step from 1 to 1.5 ran at a Courant number of 2000, and the expected last sound time is
    // 0.5, not 1.
    QTest::newRow("Courant number of the step that wrote the latest time")
        << Scenario::CourantReachingLatest
        << QStringList{"The run would continue from t = 1.5 s, whose fields diverged: the step that wrote it ran at "
                       "a Courant number of 2e+03.",
                       "The last sound time is t = 0.5 s"}
        << QStringList{"Run from 0.5 s"} << -1 << -1 << ran;
    // The question names the file and the patch entries that changed, and only the start is
    // offered.
    QTest::newRow("wave changed since the latest time")
        << Scenario::WaveChanged
        << QStringList{"The run would continue from t = 1.5 s, which does not hold what the pages show now:\n"
                       "- 0.orig/pointDisplacement: inlet (waveHeight, wavePeriod)\n\nContinued from there, the run "
                       "would not use them. A run from the start removes what was written after it:\n"
                       "- 3 time folders (0.5 … 1.5)"}
        << QStringList{"Run from 0 s (the start)"} << -1 << 0 << "case: 0";
    // Enter takes no choice, and the row takes the second, carrying omega into 1.5; no folder is
    // removed.
    QTest::newRow("turbulence model changed since the latest time")
        << Scenario::ModelChanged << QStringList{"- omega: the settings need it, and t = 1.5 s has none\n"}
        << QStringList{"Run from 0 s (the start)", "Carry omega into 1.5 s"} << -1 << 1 << ran;
    // A field missing from the latest time is reported the same way as a new model's field, but
    // nothing is offered to carry into it.
    QTest::newRow("a field the solver failed to write into the latest time")
        << Scenario::SolverLeftAField
        << QStringList{"- pointDisplacement: the settings need it, and t = 1.5 s has none\n"}
        << QStringList{"Run from 0 s (the start)"} << -1 << -1 << ran;
    // Different values and a reference under the same conditions raise no question.
    QTest::newRow("pages saved again with the same conditions") << Scenario::SavedUnchanged << QStringList()
                                                                << QStringList() << -1 << -1 << ran;
    // A mesh newer than the latest time leaves only the start to offer.
    QTest::newRow("mesh made again since the latest time")
        << Scenario::MeshMadeAgain << QStringList{"- the mesh (constant/polyMesh) was made again\n"}
        << QStringList{"Run from 0 s (the start)"} << -1 << -1 << ran;
    // "processor0 … processor1" in the expected text names the range of pieces holding the same
    // times.
    QTest::newRow("run from the start over an earlier run")
        << Scenario::StartOverEarlierRun
        << QStringList{"The run starts from t = 0 s, and an earlier run's results stand beyond it, which would mix "
                       "with this run's:\n- 3 time folders (0.5 … 1.5)\n- 3 time folders (0.5 … 1.5) in processor0 "
                       "… processor1\n- postProcessing/line: 2 time folders (0.5 … 1)\n- postProcessing/probes: 1 "
                       "time folder (0)\n\nThey are removed before the run starts."}
        << QStringList{"Remove them and run"} << -1 << 0
        << "case: 0\nprocessor0: 0\nprocessor1: 0\npostProcessing/line: \npostProcessing/probes: ";
    // A series folder at the start time alone counts as an earlier run's result to remove.
    QTest::newRow("run from the start over results of a run stopped before its first write")
        << Scenario::ResultsAtStartOnly
        << QStringList{"The run starts from t = 0 s, and an earlier run's results stand beyond it, which would mix "
                       "with this run's:\n- postProcessing/residuals: 1 time folder (0)\n\nThey are removed"}
        << QStringList{"Remove them and run"} << -1 << 0 << "case: 0\npostProcessing/residuals: ";
    // A set at 1.6 after the latest time 1.5 raises no question and is kept.
    QTest::newRow("run continued after a stop") << Scenario::ContinuedAfterStop << QStringList() << QStringList()
                                                << -1 << -1 << ran + "\npostProcessing/line: 1.6";
    // The log is a pipe, so no Courant number is read from it: no question, the same folders.
    QTest::newRow("run log a named pipe") << Scenario::RunLogPipe << QStringList() << QStringList() << -1 << -1 << ran;
    QTest::newRow("parallel run whose latest time diverged in one piece")
        << Scenario::DivergedInPieces
        << QStringList{"The run would continue from t = 1.5 s, whose fields diverged: U holds values that are no "
                       "numbers (nan or inf).",
                       "what was written after it is removed first:\n- 1 time folder (1.5) in processor0 … processor1"}
        << QStringList{"Run from 1 s"} << -1 << 0 << "case: 0\nprocessor0: 0 0.5 1\nprocessor1: 0 0.5 1";
    QTest::newRow("parallel run of a case not split")
        << Scenario::NotSplit
        << QStringList{"The parallel run needs the case split into 2 pieces, and it is not split (no processor "
                       "folders): run decomposePar first"}
        << QStringList() << -1 << -1 << ran;
    // With no mesh and no times, the advice starts from blockMesh.
    QTest::newRow("parallel run of a cleaned case")
        << Scenario::CleanedNotSplit
        << QStringList{"it is not split (no processor folders): run blockMesh (and the other mesh steps), "
                       "setFields, then decomposePar first"}
        << QStringList() << -1 << -1 << "case: ";
    QTest::newRow("parallel run of a case split otherwise")
        << Scenario::SplitOtherwise
        << QStringList{"The case is split into 3 pieces (processor0 … processor2), and the run asks for 2: run "
                       "decomposePar again"}
        << QStringList() << -1 << -1 << ran + "\nprocessor0: 0\nprocessor1: 0\nprocessor2: 0";
    // Its results stand in the pieces only: the advice says what it costs.
    QTest::newRow("parallel run split otherwise after a parallel run")
        << Scenario::SplitOtherwiseAfterARun
        << QStringList{"The case is split into 2 pieces (processor0 … processor1), and the run asks for 4: run "
                       "decomposePar again (Numerical Simulation > Simulation), then Run. decomposePar removes the "
                       "times 0.5, 1, 1.5 that only the processor folders hold (the results of a parallel run); to "
                       "keep them, run reconstructPar in the case folder first."}
        << QStringList() << -1 << -1 << "case: 0\nprocessor0: 0 0.5 1 1.5\nprocessor1: 0 0.5 1 1.5";
    // The expected text names each 0 file that changed after the pieces were cut.
    QTest::newRow("parallel run split before setFields ran again")
        << Scenario::SplitBeforeSetFields
        << QStringList{"The processor folders were made by decomposePar before 0/U, 0/pointDisplacement changed, "
                       "so the pieces would run on what was there then: run decomposePar again"}
        << QStringList() << -1 << -1 << "case: 0\nprocessor0: 0\nprocessor1: 0";
    // decomposePar would split 0 as it stands: setFields mends it first.
    QTest::newRow("parallel run split before the roles changed the mesh and the pages")
        << Scenario::RolesAfterSplit
        << QStringList{"The processor folders were made by decomposePar before constant/polyMesh/boundary changed, "
                       "so the pieces would run on what was there then: run setFields again (0 does not hold what "
                       "the pages wrote since setFields made it: 0.orig/U: internalField), then decomposePar again "
                       "(Numerical Simulation > Simulation), then Run."}
        << QStringList() << -1 << -1 << "case: 0\nprocessor0: 0\nprocessor1: 0";
    // 0 is older than the processor folders: no question, nothing removed.
    QTest::newRow("parallel run split after setFields") << Scenario::SplitFresh << QStringList() << QStringList()
                                                        << -1 << -1 << "case: 0\nprocessor0: 0\nprocessor1: 0";
    // Rewritten by the solver without a change of meaning: no change.
    QTest::newRow("totalPressure's gamma as the solver writes it back")
        << Scenario::GammaWrittenBack << QStringList() << QStringList() << -1 << -1 << ran;
    // With a compressible psi, the gamma written back differs in meaning from the pages' -1, so it
    // counts.
    QTest::newRow("totalPressure's gamma of a compressible outlet")
        << Scenario::GammaOfACompressibleOutlet << QStringList{"- 0.orig/p_rgh: top (gamma)\n"}
        << QStringList{"Run from 0 s (the start)"} << -1 << -1 << ran;
    // The set at 1 is the first run's, which the new run does not write
    // again; the series begun at 1 are the removed run's.
    QTest::newRow("run continued over a continued run")
        << Scenario::ContinuedOverAContinuedRun
        << QStringList{"The run starts from t = 1 s, and an earlier run's results stand beyond it, which would mix "
                       "with this run's:\n- 1 time folder (1.5)\n- postProcessing/line: 1 time folder (1.5)\n"
                       "- postProcessing/probes: 1 time folder (1)\n- postProcessing/residuals: 1 time folder (1)\n"}
        << QStringList{"Remove them and run"} << -1 << 0
        << "case: 0 0.5 1\npostProcessing/line: 0.5 1\npostProcessing/probes: \npostProcessing/residuals: 0";
    // OpenFOAM steps on only while the time is more than half a step
    // before endTime: a run from there would end at once, said to be done.
    QTest::newRow("endTime before the latest time")
        << Scenario::EndBeforeLatest
        << QStringList{"The run would start from t = 1.5 s, at or past its endTime of 1 s: OpenFOAM would compute "
                       "no time step and end at once. Set a later endTime on Numerical Simulation > Parameters, "
                       "then Run."}
        << QStringList() << -1 << -1 << ran;
    // The question offers a start from where the run computes steps.
    QTest::newRow("endTime at the latest time, a mesh made again since")
        << Scenario::MeshMadeAgainEndAtLatest << QStringList{"- the mesh (constant/polyMesh) was made again\n"}
        << QStringList{"Run from 0 s (the start)"} << -1 << -1 << ran;
    // The expected advice adds "or an earlier startTime" because the run starts from startTime 0.
    QTest::newRow("endTime at the start time")
        << Scenario::EndAtStart
        << QStringList{"The run would start from t = 0 s, at or past its endTime of 0 s: OpenFOAM would compute no "
                       "time step and end at once. Set a later endTime or an earlier startTime on Numerical "
                       "Simulation > Parameters, then Run."}
        << QStringList() << -1 << -1 << "case: 0";
    QTest::newRow("endTime within half the latest time's step")
        << Scenario::EndWithinHalfAStep
        << QStringList{"The run would start from t = 1.5 s, less than half a time step (0.25 s) before its endTime "
                       "of 1.6 s: OpenFOAM would compute no time step"}
        << QStringList() << -1 << -1 << ran;
    // endTime 1.7 leaves more than half the 0.25 step after 1.5, so no question.
    QTest::newRow("endTime beyond half the latest time's step") << Scenario::EndBeyondHalfAStep << QStringList()
                                                                << QStringList() << -1 << -1 << ran;
    // Without adjustTimeStep the run takes controlDict's step, not the one 1.5 was written with.
    QTest::newRow("endTime within half a step that does not adjust")
        << Scenario::EndWithinHalfAStepFixed << QStringList() << QStringList() << -1 << -1 << ran;
    // The pieces hold 1 while the run starts from 0, so the advice is to split again.
    QTest::newRow("parallel run whose pieces hold another time")
        << Scenario::PiecesOfAnotherTime
        << QStringList{"The run starts from startTime 0 s (controlDict), and the processor folders hold no time 0: "
                       "decomposePar split 1. Run decomposePar again (Numerical Simulation > Simulation), which "
                       "splits 0, then Run."}
        << QStringList() << -1 << -1 << ran + "\nprocessor0: 1\nprocessor1: 1";
    // The expected text gives the span of times the case holds, "0 … 1.5".
    QTest::newRow("startTime no time folder holds")
        << Scenario::StartTimeNotHeld
        << QStringList{"The run starts from startTime 9 s (controlDict), and the case folder holds no time 9 (0 … "
                       "1.5): choose a startTime it holds, or startFrom latestTime, on Numerical Simulation > "
                       "Parameters, then Run."}
        << QStringList() << -1 << -1 << ran;
    // The series begun at 1.5 belongs to the stopped run, so it is removed even though 1.5 itself
    // stays.
    QTest::newRow("run continued over the series of a run stopped before its first write")
        << Scenario::SeriesOfAStoppedRun
        << QStringList{"The run starts from t = 1.5 s, and an earlier run's results stand beyond it, which would "
                       "mix with this run's:\n- postProcessing/residuals: 1 time folder (1.5)\n"}
        << QStringList{"Remove them and run"} << -1 << 0 << ran + "\npostProcessing/residuals: ";
}

void tst_RunStart::question()
{
    QFETCH(Scenario, scenario);
    QFETCH(QStringList, said);
    QFETCH(QStringList, choices);
    QFETCH(int, enter);
    QFETCH(int, answer);
    QFETCH(QString, left);
    Case c;
    QVERIFY(c.make(scenario));

    const RunStart start(c.settings);
    const std::optional<RunStart::Question> question = start.question();
    QCOMPARE(question.has_value(), !said.isEmpty());
    if (question) {
        // Each expected part must appear after the previous one: the search starts where the last
        // match ended, so the parts' order matters and other text may lie between them.
        int from = 0;
        for (const QString &part : said) {
            const int at = question->text.indexOf(part, from);
            QVERIFY2(at >= 0, qPrintable("missing: " + part + "\nin:\n" + question->text));
            from = at + part.size();
        }
        QStringList labels;
        for (const RunStart::Choice &choice : question->choices)
            labels.append(choice.label);
        QCOMPARE(labels, choices);
        // defaultChoice is the index Enter takes; rows whose choice removes results expect -1,
        // Cancel.
        QCOMPARE(question->defaultChoice(), enter);
    }
    if (answer >= 0) {
        QString report;
        // Every row with an answer also expects a question, so question holds a value here.
        QVERIFY2(start.carryOut(question->choices.at(answer), report), qPrintable(report));
        QVERIFY(!report.isEmpty());
        // Answered, the case raises no question of that kind again.
        const std::optional<RunStart::Question> next = RunStart(c.settings).question();
        QVERIFY2(!next, qPrintable(next ? next->text : QString()));
    }
    QCOMPARE(c.timesLeft(), left);
}

void tst_RunStart::answersWaitForTheLast_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("second");      // the second question, whole
    QTest::addColumn<QStringList>("choices"); // its choices
    QTest::addColumn<int>("enter");
    QTest::addColumn<QString>("left");        // the time folders once the first answer is carried out

    QTest::newRow("results removed, then 0 behind the pages")
        << Scenario::StartOverEarlierRunZeroBehind
        << "The run starts from t = 0 s, and 0 does not hold what the pages wrote since setFields made it:\n"
           "- 0.orig/U: internalField\n\nRun with 0 as it is, the run would not use them."
        << QStringList{"Run setFields again and run", "Run with 0 as it is"} << 0
        << "case: 0\nprocessor0: 0\nprocessor1: 0\npostProcessing/line: \npostProcessing/probes: ";
    // The 0 of the old mesh stops the solver at once: only setFields is offered.
    QTest::newRow("mesh made again, then 0 of the old mesh")
        << Scenario::MeshMadeAgainZeroOfOldMesh
        << "The run starts from t = 0 s, and 0 does not hold what the pages wrote since setFields made it:\n"
           "- the mesh (constant/polyMesh) was made again after setFields made 0\n"
           "- 0/U: 3 cell values, and the mesh has 2 cells\n- 0.orig/U: internalField\n\n"
           "The solver stops at once on fields of another mesh."
        << QStringList{"Run setFields again and run"} << 0 << "case: 0";
}

// A run whose first answer removes results and whose second question may
// still be cancelled: the first answer changes nothing until the last one
// is in, and the second question looks at the case as the first will leave it.
void tst_RunStart::answersWaitForTheLast()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, second);
    QFETCH(QStringList, choices);
    QFETCH(int, enter);
    QFETCH(QString, left);
    Case c;
    QVERIFY(c.make(scenario));
    // Snapshot of every file below the case, compared after the second question to show the first
    // answer removed nothing yet.
    const QMap<QString, QString> before = GoldenFile::filesBelow(c.dir.path());

    const std::optional<RunStart::Question> first = RunStart(c.settings).question();
    QVERIFY(first && !first->choices.isEmpty());
    // The first question's choice removes results, so Enter takes none.
    QCOMPARE(first->defaultChoice(), -1);
    // The first choice is stored as an answer, not carried out; the next RunStart then asks the
    // question that follows it as if the results were already gone.
    c.settings.answers = {first->choices.first()};
    const std::optional<RunStart::Question> next = RunStart(c.settings).question();
    QVERIFY(next);
    QCOMPARE(next->text, second);
    QStringList labels;
    for (const RunStart::Choice &choice : next->choices)
        labels.append(choice.label);
    QCOMPARE(labels, choices);
    QCOMPARE(next->defaultChoice(), enter);
    // Cancelled there, the case is as it was.
    QCOMPARE(GoldenFile::filesBelow(c.dir.path()), before);

    QString report;
    // carryOutAnswers carries out the stored answers, here the removal, and its report opens with
    // what was removed.
    QVERIFY2(RunStart(c.settings).carryOutAnswers(report), qPrintable(report));
    QVERIFY2(report.startsWith("Removed before the run from t = 0 s:\n"), qPrintable(report));
    QCOMPARE(c.timesLeft(), left);
}

// A new model's field carried into the time the run continues from is the
// one the start holds, said to be at that time: the solver reads it there.
void tst_RunStart::carriedFieldIsTheStartsAtThatTime()
{
    Case c;
    QVERIFY(c.make(Scenario::ModelChanged));
    const RunStart start(c.settings);
    const std::optional<RunStart::Question> question = start.question();
    QVERIFY(question && question->choices.size() == 2);
    QString report;
    // The second choice, index 1, is "Carry omega into 1.5 s".
    QVERIFY(start.carryOut(question->choices.at(1), report));
    QCOMPARE(report, QStringLiteral("Carried into t = 1.5 s from the start, which the settings need there: omega"));
    // 1.5/omega must equal 0/omega but for its header location, rewritten from "0" to "1.5".
    QCOMPARE(GoldenFile::read(c.dir.filePath("1.5/omega")),
             GoldenFile::read(c.dir.filePath("0/omega")).replace("location    \"0\";", "location    \"1.5\";"));
}

void tst_RunStart::zeroBehindThePages_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QString>("behind"); // the lines of the question; empty: no question
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QStringList>("steps"); // the first choice's steps before the run

    // The two labels every serial row with a question expects, in this order.
    const QStringList serial = {"Run setFields again and run", "Run with 0 as it is"};
    // The same U written After setFields made 0 raises no question: the stamp alone does not
    // count.
    QTest::newRow("0.orig written again after setFields, the same")
        << Scenario::ZeroWrittenAgain << QString() << QStringList() << QStringList();
    // Written Before 0, yet its internal value and inlet type differ from 0, so the question names
    // both.
    QTest::newRow("0.orig's entries changed, older by its time")
        << Scenario::ZeroChangedEntries << "0.orig/U: internalField, inlet (type)" << serial << QStringList{"setFields"};
    QTest::newRow("only what setFields writes differs")
        << Scenario::ZeroSetFieldsOwn << QString() << QStringList() << QStringList();
    // A field setFields sets only in regions, written again After 0, is reported by its time
    // alone.
    QTest::newRow("a field set in some cells, written after setFields")
        << Scenario::ZeroSetInRegionsWrittenAgain << "0.orig/U: written after setFields made 0/U" << serial
        << QStringList{"setFields"};
    // Every cell is set by defaultFieldValues, so a changed internal value of 0.orig raises no
    // question.
    QTest::newRow("a field set in every cell, its internal value changed")
        << Scenario::ZeroSetEverywhereChanged << QString() << QStringList() << QStringList();
    // A changed fixed value of a field setFields sets is reported by its patch entry.
    QTest::newRow("a fixed value of a field setFields sets")
        << Scenario::ZeroFixedValueOfSetField << "0.orig/U: inlet (value)" << serial << QStringList{"setFields"};
    QTest::newRow("a field 0 lacks")
        << Scenario::ZeroLacksField << "0.orig/pointDisplacement: 0 holds no pointDisplacement" << serial
        << QStringList{"setFields"};
    QTest::newRow("setFieldsDict written after setFields")
        << Scenario::ZeroBeforeSetFieldsDict << "system/setFieldsDict: written after setFields made 0/U" << serial
        << QStringList{"setFields"};
    // In parallel the first choice also cuts the pieces again, so its steps are setFields then
    // decomposePar.
    QTest::newRow("parallel: the pieces are cut again")
        << Scenario::ZeroChangedParallel << "0.orig/U: internalField"
        << QStringList{"Run setFields and decomposePar again and run", "Run with 0 as it is"}
        << QStringList{"setFields", "decomposePar"};
}

// A run from 0 after the pages wrote 0.orig (or setFieldsDict) anew: the
// question names what 0 lacks of it; neither answer touches the folder
// (the window runs the steps), and taken as it is, 0 is not asked about again.
void tst_RunStart::zeroBehindThePages()
{
    QFETCH(Scenario, scenario);
    QFETCH(QString, behind);
    QFETCH(QStringList, choices);
    QFETCH(QStringList, steps);
    Case c;
    QVERIFY(c.make(scenario));
    // Snapshot of every file, compared once both answers are carried out to show neither touched
    // the folder.
    const QMap<QString, QString> before = GoldenFile::filesBelow(c.dir.path());

    const RunStart start(c.settings);
    const std::optional<RunStart::Question> question = start.question();
    QVERIFY2(question.has_value() == !behind.isEmpty(), qPrintable(question ? question->text : QString()));
    if (!question)
        return;
    // The whole question text is compared, behind filling its single listed line.
    QCOMPARE(question->text, "The run starts from t = 0 s, and 0 does not hold what the pages wrote since setFields "
                             "made it:\n- " + behind + "\n\nRun with 0 as it is, the run would not use them.");
    QStringList labels;
    for (const RunStart::Choice &choice : question->choices)
        labels.append(choice.label);
    QCOMPARE(labels, choices);
    // stepsFirst lists what must run before the run, for the window to carry out.
    QCOMPARE(question->choices.first().stepsFirst, steps);

    QString report;
    // Both choices are carried out in turn; each only reports, so the folder snapshot still
    // matches afterwards.
    QVERIFY(start.carryOut(question->choices.first(), report));
    QCOMPARE(report, "Before the run from t = 0 s: " + steps.join(", ")
                         + " again, so that 0 holds what the pages wrote into 0.orig.");
    QVERIFY(start.carryOut(question->choices.at(1), report));
    QCOMPARE(report, "The run starts from 0 as it is, without what the pages wrote since setFields made it:\n- " + behind);
    QCOMPARE(GoldenFile::filesBelow(c.dir.path()), before);
    // zeroAsItIs marks 0 as accepted as it is, and no question on it is raised again.
    c.settings.zeroAsItIs = true;
    QVERIFY(!RunStart(c.settings).question());
}

// A run that wrote 1.5 after 1, its velocity not numbers: told with the
// step's whole bound; not read, and named, when the bound has no room for it.
void tst_RunStart::divergedRunJudgedWithinTheStepsBound()
{
    Case c;
    // A sound run to 1, then a velocity at 1.5 holding nan.
    QVERIFY(c.run() && c.write("1.5/U", solverVelocity("1.5", "nonuniform List<vector> 2((0.1 0 0) (nan 0 0))")));
    {
        // A default Bound lets 1.5/U be read; the braces end it before the bound of 64 is made.
        CutTimeFolder::Bound bound;
        QCOMPARE(RunStart(c.settings).divergedRun(1),
                 QStringLiteral("its fields diverged from t = 1.5 s on (at t = 1.5 s: U holds values that are no "
                                "numbers (nan or inf)); the last sound time is t = 1 s."));
    }
    // A bound of 64 leaves no room for 1.5/U: divergedRun judges nothing and returns an empty
    // text, and the file is listed among the unjudged.
    CutTimeFolder::Bound bound(64);
    QCOMPARE(RunStart(c.settings).divergedRun(1), QString());
    QVERIFY2(bound.unjudged().contains(c.dir.filePath("1.5/U")), qPrintable(bound.unjudged().join('\n')));
}

QTEST_GUILESS_MAIN(tst_RunStart)
#include "tst_RunStart.moc"
