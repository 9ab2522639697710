// The report of a failed step: what failed first (the toolbox's fatal block,
// or the signal and the last time of the run), then the hint, then the
// toolbox's text. The failures are those v1912 prints, with the warnings it
// prints before them.

#include "StepFailure.h"

#include <QtTest>

namespace {

// What v1912 prints on standard error at the start of a run whose controlDict
// names an old outputControl (its warning block goes to standard output).
const QString OldWarning = QStringLiteral("    This outputControl is deemed to be 42 months old.\n\n");

const QString FpeTrace = QStringLiteral(
    "#0  Foam::error::printStack(Foam::Ostream&) at ??:?\n#1  Foam::sigFpe::sigHandler(int) at ??:?\n"
    "#2  ? in /lib/x86_64-linux-gnu/libc.so.6\n#3  Foam::PCG::scalarSolve at ??:?\n");

// The end of a run whose Courant number grew while the time step fell.
const QString DivergingOutput = QStringLiteral(
    "Courant Number mean: 0.01 max: 0.08\nInterface Courant Number mean: 0 max: 0.05\ndeltaT = 0.01\nTime = 0.1\n"
    "\nPIMPLE: iteration 1\nCourant Number mean: 0.4 max: 6.6\nInterface Courant Number mean: 0 max: 9\n"
    "deltaT = 1e-105\nTime = 0.12\n\nPIMPLE: iteration 1\n");

const QString DivergedHint = QStringLiteral(
    "The solver diverged (last Courant number 6.6, time step down to 1e-105 s). Look at the mesh quality near "
    "the surfaces (checkMesh), mesh without snapping (Mesh > Castellated Controls, snap), or lower maxCo or "
    "deltaT (Numerical Simulation > Parameters), then run again. A time written after the fields diverged is no "
    "start: Run then offers the last sound time");

// The system's name of signal 9 in the language its messages follow here:
// German under the suite's German entry, where decoding its UTF-8 as Latin-1
// would show "GetÃ¶tet".
QString killedName()
{
    QByteArray language = qgetenv("LC_ALL");
    if (language.isEmpty())
        language = qgetenv("LC_MESSAGES");
    if (language.isEmpty())
        language = qgetenv("LANG");
    return language.startsWith("de_") ? QString::fromUtf8("Get\xc3\xb6tet") : QStringLiteral("Killed");
}

} // namespace

class tst_StepFailure : public QObject
{
    Q_OBJECT

private slots:
    void report_data();
    void report();
    void refusedCodeIsWhatFailed();
};

void tst_StepFailure::report_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");     // the step's failure text (its standard error)
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("output");   // the end of its standard output
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("hint");

    QTest::newRow("solver's floating point exception after a warning")
        << "run" << OldWarning + FpeTrace + "Floating point exception\n" << 8 << DivergingOutput
        << "The solver stopped with a floating point exception (signal 8) at t = 0.12 s." << DivergedHint;
    // mpirun's status is its own; it says which signal ended a rank.
    QTest::newRow("a parallel rank's floating point exception")
        << "run"
        << FpeTrace
               + "---\nmpirun noticed that process rank 1 with PID 0 on node box exited on signal 8 (Floating "
                 "point exception).\n---\n"
        << 0 << DivergingOutput
        << "The solver stopped with a floating point exception (signal 8) at t = 0.12 s." << DivergedHint;
    QTest::newRow("time step collapsed, then a fatal error")
        << "run"
        << "\n\n--> FOAM FATAL ERROR: \nMaximum number of iterations exceeded\n\n    From function "
           "Foam::PCG::solve\n    in file PCG.C at line 90.\n\nFOAM exiting\n"
        << 0 << DivergingOutput << "FOAM FATAL ERROR: Maximum number of iterations exceeded" << DivergedHint;
    QTest::newRow("killed solver")
        << "run" << "tiDlox failed (ended by a signal)" << 9 << "deltaT = 0.002\nTime = 0.3\n"
        << "The solver was ended by a kill signal (signal 9, " + killedName() + ") at t = 0.3 s." << QString();
    QTest::newRow("utility's floating point exception, no time")
        << "snappyHexMesh" << FpeTrace << 8 << "Time = 0\n"
        << "snappyHexMesh stopped with a floating point exception (signal 8)." << QString();
    QTest::newRow("point outside the mesh, after a warning")
        << "snappyHexMesh"
        << OldWarning
               + "\n--> FOAM FATAL ERROR: \nPoint (30 1 1) is not inside the mesh or on a face or edge.\nBounding "
                 "box of the mesh:(0 0 0) (20 0.5 1)\n\n    From function void Foam::meshRefinement::findRegion\n"
                 "    in file meshRefinement.C at line 2956.\n\nFOAM exiting\n"
        << 0 << QString()
        << "FOAM FATAL ERROR: Point (30 1 1) is not inside the mesh or on a face or edge.\nBounding box of the "
           "mesh:(0 0 0) (20 0.5 1)"
        << "Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that blockMesh or "
           "extrudeMesh made last (x 0 to 20, y 0 to 0.5 and z 0 to 1) and outside every obstacle, save, then run "
           "snappyHexMesh again (after blockMesh, when the box changed since the mesh was made)";
    QTest::newRow("log on a full disk")
        << "setFields"
        << "\n\n--> FOAM FATAL IO ERROR: \nerror in IOstream \"Sout\" for operation Foam::Ostream& "
           "Foam::operator<<(Foam::Ostream&, const char*)\n\nfile: Sout at line 14.\n\n    From function virtual "
           "bool Foam::IOstream::check(const char*) const\n    in file db/IOstreams/IOstreams/IOstream.C at line "
           "55.\n\nFOAM exiting\n"
        << 0 << QString()
        << "FOAM FATAL IO ERROR: error in IOstream \"Sout\" for operation Foam::Ostream& "
           "Foam::operator<<(Foam::Ostream&, const char*)\nfile: Sout at line 14."
        << "The disk is full (or a file may grow no larger): free space on the disk that holds the project, then "
           "run the step again";
    QTest::newRow("surface missing for its features")
        << "surfaceFeatureExtract"
        << "\n\n--> FOAM FATAL ERROR: \nNo surfaces specified/found for entry: reef.stl\n\n    From function int "
           "main(int, char**)\n    in file surfaceFeatureExtract.C at line 312.\n\nFOAM exiting\n"
        << 0 << QString() << "FOAM FATAL ERROR: No surfaces specified/found for entry: reef.stl"
        << "The surface file reef.stl is missing from constant/triSurface: add it again (Mesh > Import Geometry for "
           "an obstacle, Numerical Setup > Porous for a porous zone) or remove its row there, then run the step "
           "again";
    QTest::newRow("our own reason") << "setFields" << "setFields failed: Field alpha.water not found" << 0
                                    << QString() << "setFields failed: Field alpha.water not found" << QString();
    QTest::newRow("status alone") << "checkMesh" << "checkMesh failed (exit status 1)" << 0 << QString()
                                  << "checkMesh failed (exit status 1)" << QString();
    QTest::newRow("notes on old keywords alone") << "run" << OldWarning + OldWarning << 0 << QString()
                                                 << "The solver failed." << QString();
    QTest::newRow("a warning before notes on old keywords")
        << "run" << "--> FOAM Warning : \n    something odd\n\n" + OldWarning + "mpirun has exited early\n" << 0
        << QString() << "mpirun has exited early" << QString();
    // No fatal block and no signal: the first line after the warnings, not the warning.
    QTest::newRow("status after a warning")
        << "setFields" << OldWarning + "setFields failed (exit status 1)\n" << 0 << QString()
        << "setFields failed (exit status 1)" << QString();
    QTest::newRow("two warnings, then the reason")
        << "checkMesh" << OldWarning + OldWarning + "checkMesh failed: the mesh has 3 wrong faces\n" << 0
        << QString() << "checkMesh failed: the mesh has 3 wrong faces" << QString();
}

void tst_StepFailure::report()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, signal);
    QFETCH(QString, output);
    QFETCH(QString, headline);
    QFETCH(QString, hint);

    StepResult result;
    result.text = text;
    result.signal = signal;
    result.outputTail = output;
    const StepFailure failure(result, code);
    QCOMPARE(failure.headline(), headline);
    QCOMPARE(failure.hint(), hint);
    // What failed first, the hint, then the toolbox's text in full (once),
    // without the notes on old keywords, which say nothing of the failure.
    QStringList parts{headline};
    if (!hint.isEmpty())
        parts.append(hint);
    const QString details = QString(text).remove(OldWarning).trimmed();
    if (!details.isEmpty() && details != headline)
        parts.append(details);
    QCOMPARE(failure.text(), parts.join("\n\n"));
    QVERIFY(!failure.text().contains("deemed"));
}

// A step OpenFOAM stopped at the case's code it was not allowed to run
// says so first, naming the file and entry, not OpenFOAM's words on its switch.
void tst_StepFailure::refusedCodeIsWhatFailed()
{
    StepResult result;
    result.text = "\n\n--> FOAM FATAL IO ERROR: \nLoading shared libraries using case-supplied code may have been disabled\n"
                  "by default for security reasons.\n\nfile: /p/0/U.boundaryField.inlet from line 25 to line 28.\n";
    result.refusedCode = QStringList{"0/U, boundaryField/inlet (lines 25 to 28) (compiled code)"};
    const StepFailure failure(result, "setFields");
    QCOMPARE(failure.headline(), "OpenFOAM refused code of the case that was not allowed when the step started:\n"
                                 "- 0/U, boundaryField/inlet (lines 25 to 28) (compiled code)\n"
                                 "The case's code runs only where you said Yes to it before the step.");
    QVERIFY(failure.text().endsWith(result.text.trimmed()));
}

QTEST_GUILESS_MAIN(tst_StepFailure)
#include "tst_StepFailure.moc"
