// The hint under a failed step's text: the toolbox's own words, as v1912
// prints them, matched to what the user does next.

#include "StepHints.h"

#include <QtTest>

// Checks StepHints::hintFor in four ways: hintFor_data's rows give it the failure text alone,
// hintForWhatTheRunLeft adds the signal, the solver flag and SolverEnd::read of the output's end,
// divergedHintNamesWhatActs varies adjustTimeStep, and fullDiskHintTellsTheRoomLeft varies the
// room left on the disk.
class tst_StepHints : public QObject
{
    Q_OBJECT

private slots:
    void hintFor_data();
    void hintFor();
    void hintForWhatTheRunLeft_data();
    void hintForWhatTheRunLeft();
    void divergedHintNamesWhatActs_data();
    void divergedHintNamesWhatActs();
    void fullDiskHintTellsTheRoomLeft_data();
    void fullDiskHintTellsTheRoomLeft();
};

void tst_StepHints::hintFor_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("hint");

    // Shared by two rows: a field that calls front empty on a mesh where it is a patch, and a
    // later time's field, which setFields would not remake.
    const QString roles = QStringLiteral("Set the patch roles and run blockMesh again");
    QTest::newRow("mesh side not empty, field empty")
        << "--> FOAM FATAL IO ERROR: \n\n    patch type 'patch' not constraint type 'empty'\n    for patch front of "
           "field alpha.water in file \"/tmp/flume/0/alpha.water\"\n\nFOAM exiting\n"
        << roles;
    // The roles made front empty after setFields made 0 (as v1912 names the
    // file: its path, then the entry).
    const QString setFieldsAgain = QStringLiteral(
        "The mesh's front is empty, and 0/%1 (zeroGradient there) was made before it became so: run setFields again "
        "(Numerical Setup > Initial Fields), which makes 0 anew from 0.orig%2. Where 0.orig/%1's front is not empty "
        "either, set the patch roles first (Edit > Set Name Patches)");
    // %1 is the field name taken from the file path, so
    // /tmp/flume/0/alpha.water.boundaryField.front gives alpha.water; %2 is what follows
    // setFields, here the step alone, for a case that is not split.
    QTest::newRow("mesh side empty, 0's field not")
        << "--> FOAM FATAL IO ERROR: \ninconsistent patch and patchField types for\n    patch type empty and "
           "patchField type zeroGradient\n\nfile: /tmp/flume/0/alpha.water.boundaryField.front at line 239.\n"
        << setFieldsAgain.arg("alpha.water", ", then the step again");
    // The "[1] " prefixes of a parallel rank must not stop the match, and processor1 in the path
    // makes the tail name decomposePar and Run instead of the step alone.
    QTest::newRow("mesh side empty, a piece's field not")
        << "[1] --> FOAM FATAL IO ERROR: \n[1] inconsistent patch and patchField types for\n[1]     patch type empty "
           "and patchField type zeroGradient\n[1] \n[1] file: /tmp/flume/processor1/0/porosityIndex.boundaryField."
           "front at line 42.\n"
        << setFieldsAgain.arg("porosityIndex",
                              ", then decomposePar (Numerical Simulation > Simulation) and Run");
    // A later time is no copy of 0.orig.
    QTest::newRow("mesh side empty, a later time's field not")
        << "--> FOAM FATAL IO ERROR: \ninconsistent patch and patchField types for\n    patch type empty and "
           "patchField type zeroGradient\nfile: /tmp/flume/0.5/alpha.water.boundaryField.front at line 42.\n"
        << roles;
    // A points file missing from polyMesh in every time down to constant means there is no mesh at
    // all.
    QTest::newRow("no mesh")
        << "--> FOAM FATAL ERROR: \nCannot find file \"points\" in directory \"polyMesh\" in times \"0\" down to "
           "constant\n"
        << "Run blockMesh first";
    // A field missing from the case's own 0, not a processor folder's, means setFields has not
    // made 0 yet.
    QTest::newRow("solver before setFields")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/flume/0/p_rgh\"\n\n    From function virtual "
           "Foam::autoPtr<Foam::ISstream> Foam::fileOperations::uncollatedFileOperation::readStream\n"
        << "Run setFields first";
    // In parallel the pieces, not setFields, hold what the run reads.
    QTest::newRow("parallel run of a case not split")
        << "--> FOAM FATAL ERROR: \ncannot open case directory \"/tmp/flume/processor0\"\n\n\nFOAM parallel run "
           "exiting\n"
        << "Run decomposePar first (Numerical Simulation > Simulation): the case is not split for the parallel run";
    // The same "cannot find file" under processor1/0 asks for decomposePar again instead of
    // setFields.
    QTest::newRow("parallel pieces older than the case")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/flume/processor1/0/omega\"\n"
        << "Run decomposePar again (Numerical Simulation > Simulation): the pieces were made before the case "
           "changed, and lack what the run reads";
    // Only a folder 0 directly under the case is time 0: here 0 is an ancestor of the case and the
    // file lies in constant, so no hint.
    QTest::newRow("a folder named 0 in the path is no time folder")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/0/flume/constant/transportProperties\"\n"
        << QString();
    QTest::newRow("field without an entry for a patch")
        << "--> FOAM FATAL IO ERROR: \nCannot find patchField entry for top\nfile: /tmp/flume/0/U.boundaryField "
           "from line 23 to line 41.\n"
        << "Save the Patches page (Mesh > Patches), then run setFields again";
    QTest::newRow("no fixed pressure anywhere")
        << "--> FOAM FATAL IO ERROR: \nUnable to set reference cell for field p\n    Please supply either pRefCell "
           "or pRefPoint\n"
        << "Give one patch a fixed pressure on the Patches page (p_rgh totalPressure at the top), save it and run "
           "setFields again";
    // The box's corners give the ranges in the hint: (0 -1e-05 0) and (20 0.5 1.25) become x 0 to
    // 20, y -1e-05 to 0.5 and z 0 to 1.25; "Bound box" is matched as well as "Bounding box".
    QTest::newRow("start point outside the mesh, its box given")
        << "--> FOAM FATAL ERROR: \nPoint (5 0.8 5) is not inside the mesh or on a face or edge.\nBound box of the "
           "mesh:(0 -1e-05 0) (20 0.5 1.25)\n"
        << "Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that blockMesh or "
           "extrudeMesh made last (x 0 to 20, y -1e-05 to 0.5 and z 0 to 1.25) and outside every obstacle, save, "
           "then run snappyHexMesh again (after blockMesh, when the box changed since the mesh was made)";
    // A corner with only two numbers leaves the ranges out of the hint instead of giving part of
    // them.
    QTest::newRow("start point outside the mesh, a box of two numbers")
        << "--> FOAM FATAL ERROR: \nPoint (5 0.8 5) is not inside the mesh or on a face or edge.\nBounding box of "
           "the mesh:(0 0) (20 0.5 1)\n"
        << "Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that blockMesh or "
           "extrudeMesh made last and outside every obstacle, save, then run snappyHexMesh again (after blockMesh, "
           "when the box changed since the mesh was made)";
    // The tool's own failure text, not OpenFOAM's, still gets a hint when it says snappyHexMesh
    // kept the wrong region.
    QTest::newRow("the region kept is not the flume")
        << "snappyHexMesh -overwrite failed: snappyHexMesh kept the wrong region: the mesh it kept has no face left "
           "on the patches inlet, outlet, top of the mesh it started from."
        << "locationInMesh lies inside a surface, whose inside snappyHexMesh kept: set locationInMesh on Mesh > "
           "Castellated Controls to a point in the water, outside every obstacle, save, then run blockMesh and "
           "snappyHexMesh again";
    // The mesh made again after a run: its cells meet fields of the old mesh.
    QTest::newRow("fields of a later time on a mesh made again")
        << "--> FOAM FATAL IO ERROR: \nsize 750 is not equal to the given value of 744\n\nfile: "
           "/tmp/flume/0.66/alpha.water from line 18 to line 801.\n"
        << "The time 0.66 holds the fields of the mesh before the last mesh step, and the step read them "
           "(controlDict's startFrom chose that time): to start on the new mesh, set startFrom to startTime "
           "(Numerical Simulation > Parameters), save, run setFields again, then the step";
    // Here 7.5 is an ancestor folder, not the time: the file lies in the case's 0, which gets the
    // short setFields hint, while the row above, in time 0.66, names startFrom.
    QTest::newRow("fields of 0 on a mesh made again")
        << "--> FOAM FATAL IO ERROR: \nsize 750 is not equal to the given value of 744\nfile: "
           "/tmp/7.5/flume/0/U from line 18 to line 801.\n"
        << "0 holds the fields of the mesh before the last mesh step: run setFields again";
    // A size mismatch in a system dictionary is in no time folder, so it is no field of an old
    // mesh and gets no hint.
    QTest::newRow("a list of another size in a dictionary is no field")
        << "--> FOAM FATAL IO ERROR: \nsize 3 is not equal to the given value of 2\nfile: "
           "/tmp/flume/system/setFieldsDict from line 18 to line 30.\n"
        << QString();
    // A fatal error that matches no known failure gets an empty hint, not a generic one.
    QTest::newRow("unknown failure") << "--> FOAM FATAL ERROR: \nUnknown patchField type waveAlfa\n" << QString();
    QTest::newRow("our own reason") << "setFields failed: Field alpha.water not found" << QString();
    // Empty text gives an empty hint.
    QTest::newRow("nothing") << QString() << QString();
}

void tst_StepHints::hintFor()
{
    QFETCH(QString, failure);
    QFETCH(QString, hint);
    StepHints::Failure text; // the failure text alone: no signal, no solver
    text.text = failure;
    QCOMPARE(StepHints::hintFor(text), hint);
}

void tst_StepHints::hintForWhatTheRunLeft_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("solver");
    QTest::addColumn<QString>("output"); // the end of the step's standard output
    QTest::addColumn<QString>("hint");

    // The diverged hint is "The solver diverged", then an optional parenthesis of what the output
    // shows, then this tail; the tail starts with the full stop so rows can append it to either
    // form.
    const QString what = QStringLiteral(
        ". Look at the mesh quality near the surfaces (checkMesh), mesh without snapping (Mesh > Castellated "
        "Controls, snap), or lower maxCo or deltaT (Numerical Simulation > Parameters), then run again. A time "
        "written after the fields diverged is no start: Run then offers the last sound time");
    // The Courant maximum rises from 0.1 to 44 while deltaT falls from 0.001 to 1e-12; the hint
    // reports the last values, 44 and 1e-12.
    const QString collapsing = QStringLiteral(
        "Courant Number mean: 0 max: 0.1\ndeltaT = 0.001\nTime = 0.1\nCourant Number mean: 2 max: 44\n"
        "deltaT = 1e-12\nTime = 0.1\n");
    // Signal 8 of the solver counts as divergence even with no output; with nothing read there is
    // no parenthesis.
    QTest::newRow("signal 8 of the solver") << "tiDlox failed (ended by a signal)" << 8 << true << QString()
                                            << "The solver diverged" + what;
    // No signal, but sigFpe in the stack trace stands for the floating point exception; only the
    // Courant number is known, so only it appears.
    QTest::newRow("sigFpe in the trace, Courant known")
        << "#1  Foam::sigFpe::sigHandler(int) at ??:?\n" << 0 << true << "Courant Number mean: 1 max: 3.5\n"
        << "The solver diverged (last Courant number 3.5)" + what;
    // Without a signal or sigFpe, the fall of deltaT in the output itself marks divergence.
    QTest::newRow("time step collapsed without a signal")
        << "--> FOAM FATAL ERROR: \nMaximum number of iterations exceeded\n" << 0 << true << collapsing
        << "The solver diverged (last Courant number 44, time step down to 1e-12 s)" + what;
    // A step that was cut to a thousandth only is still a solver at work.
    QTest::newRow("time step a thousandth") << "tiDlox failed (exit status 1)" << 0 << true
                                            << "deltaT = 0.001\ndeltaT = 1e-06\n" << QString();
    // Signal 8 of a step that is not the solver gets no divergence hint.
    QTest::newRow("a utility's floating point exception") << "Floating point exception" << 8 << false
                                                          << QString() << QString();
    // One full-disk hint covers several texts: no space left, a file too large, a failed write in
    // an IOstream, and a file cut short.
    const QString full = QStringLiteral("The disk is full (or a file may grow no larger): free space on the disk "
                                        "that holds the project, then run the step again");
    QTest::newRow("no space left") << "cp: error writing '0/U': No space left on device" << 0 << false
                                   << QString() << full;
    QTest::newRow("file too large") << "setFields failed: \"0.orig\" could not be copied to \"0\": File too large" << 0
                                    << false << QString() << full;
    // An IOstream error on operator<<, a write, counts as a full disk...
    QTest::newRow("a write to a file failed")
        << "--> FOAM FATAL IO ERROR: \nerror in IOstream \"/tmp/flume/0/alpha.water\" for operation "
           "Foam::Ostream& Foam::operator<<(Foam::Ostream&, const char*)\n"
        << 0 << false << QString() << full;
    // ...while one on operator>>, a read, is a broken file and gets no hint.
    QTest::newRow("a read of a broken file is no full disk")
        << "--> FOAM FATAL IO ERROR: \nerror in IOstream \"/tmp/flume/0/U\" for operation "
           "operator>>(Istream&, List<T>&) : reading first token\n"
        << 0 << false << QString() << QString();
    QTest::newRow("a file cut short") << "setFields failed: 0/alpha.water was cut short" << 0 << false << QString()
                                      << full;
    QTest::newRow("outside the mesh")
        << "--> FOAM FATAL ERROR: \nPoint (30 1 1) is not inside the mesh or on a face or edge.\n" << 0 << false
        << QString()
        << "Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that blockMesh or "
           "extrudeMesh made last and outside every obstacle, save, then run snappyHexMesh again (after blockMesh, "
           "when the box changed since the mesh was made)";
    const QString missing = QStringLiteral(
        " is missing from constant/triSurface: add it again (Mesh > Import Geometry for an obstacle, Numerical "
        "Setup > Porous for a porous zone) or remove its row there, then run the step again");
    // The file name in the hint is the last part of the path under constant/triSurface, taken here
    // from "cannot find file" and in the next row from "Cannot open file".
    QTest::newRow("surface missing for snappyHexMesh")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/flume/constant/triSurface/reef.stl\"\n" << 0 << false
        << QString() << "The surface file reef.stl" + missing;
    QTest::newRow("surface missing for setFields")
        << "--> FOAM FATAL IO ERROR: \nCannot open file /tmp/flume/constant/triSurface/dune.stl\n" << 0 << false
        << QString() << "The surface file dune.stl" + missing;
    // An .eMesh under triSurface is a features file, not a surface, so the hint asks for
    // surfaceFeatureExtract instead of the surface.
    QTest::newRow("features not extracted")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/flume/constant/triSurface/reef.eMesh\"\n" << 0
        << false << QString() << "Run surfaceFeatureExtract first, then snappyHexMesh";
}

void tst_StepHints::hintForWhatTheRunLeft()
{
    QFETCH(QString, failure);
    QFETCH(int, signal);
    QFETCH(bool, solver);
    QFETCH(QString, output);
    QFETCH(QString, hint);
    StepHints::Failure facts;
    facts.text = failure;
    facts.signal = signal;
    facts.solver = solver;
    // hintFor sees the output only as SolverEnd::read parses it, so these rows also test how that
    // parse reads the Courant and deltaT lines.
    facts.end = SolverEnd::read(output);
    QCOMPARE(StepHints::hintFor(facts), hint);
}

// maxCo bounds the time step only while adjustTimeStep is on: a hint that
// names it to a run with a fixed step sends the user to a row without effect.
void tst_StepHints::divergedHintNamesWhatActs_data()
{
    // A QVariant column lets a row leave adjustTimeStep unknown, which a bool column could not
    // express.
    QTest::addColumn<QVariant>("adjustTimeStep"); // invalid: not known
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("notNamed");

    // Each row checks by containment: named must appear and notNamed must not; with an adjusted
    // step the hint names maxCo and maxAlphaCo but not deltaT.
    QTest::newRow("adjusted step") << QVariant(true) << "lower maxCo and maxAlphaCo (Numerical" << "deltaT";
    QTest::newRow("fixed step") << QVariant(false)
                                << "lower deltaT, or tick adjustTimeStep (then maxCo bounds the step; it has no "
                                   "effect while adjustTimeStep is off) (Numerical"
                                << "lower maxCo";
    // When unknown, the hint names both maxCo and deltaT but says nothing of adjustTimeStep.
    QTest::newRow("not known") << QVariant() << "lower maxCo or deltaT (Numerical" << "adjustTimeStep";
}

void tst_StepHints::divergedHintNamesWhatActs()
{
    QFETCH(QVariant, adjustTimeStep);
    QFETCH(QString, named);
    QFETCH(QString, notNamed);
    StepHints::Failure facts;
    facts.text = QStringLiteral("tiDlox failed (ended by a signal)");
    facts.signal = 8;
    facts.solver = true;
    // Left unassigned otherwise, so the "not known" row tests hintFor with the field as Failure
    // leaves it by default.
    if (adjustTimeStep.isValid())
        facts.adjustTimeStep = adjustTimeStep.toBool();
    const QString hint = StepHints::hintFor(facts);
    // With no output there is no parenthesis, so the hint starts exactly with "The solver
    // diverged. "; qPrintable(hint) shows the whole hint when a check fails.
    QVERIFY2(hint.startsWith("The solver diverged. "), qPrintable(hint));
    QVERIFY2(hint.contains(named), qPrintable(hint));
    QVERIFY2(!hint.contains(notNamed), qPrintable(hint));
}

void tst_StepHints::fullDiskHintTellsTheRoomLeft_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("disk"); // the room left when the step ended
    QTest::addColumn<QString>("told"); // what the hint adds

    // A failed write (operator<<) of the mesh points under /p: the full-disk hint must come from
    // this text alone, whatever disk holds.
    const QString openFoams = QStringLiteral("--> FOAM FATAL IO ERROR: \nerror in IOstream \"/p/constant/polyMesh/"
                                             "points\" for operation Foam::Ostream& Foam::operator<<(Foam::Ostream&, "
                                             "Foam::doubleScalar)\n");
    const QString full = QStringLiteral("the disk holding /p is full (12.0 kB free)");
    // told is appended to the base hint: with disk set the hint ends " (now the disk holding /p is
    // full (12.0 kB free))".
    QTest::newRow("OpenFOAM's own words") << openFoams << full << " (now " + full + ")";
    // The tool's own reason already ends with the disk sentence: it must still get the full-disk
    // hint, but without a second copy of that sentence.
    QTest::newRow("our reason names the disk already")
        << "blockMesh failed: the mesh is not whole: constant/polyMesh/boundary is empty: " + full << full << "";
    // An empty disk adds nothing to the hint.
    QTest::newRow("the room not known") << openFoams << "" << "";
}

// A full disk is named with the room it has, once.
void tst_StepHints::fullDiskHintTellsTheRoomLeft()
{
    QFETCH(QString, failure);
    QFETCH(QString, disk);
    QFETCH(QString, told);
    StepHints::Failure facts;
    facts.text = failure;
    facts.disk = disk;
    QCOMPARE(StepHints::hintFor(facts),
             "The disk is full (or a file may grow no larger): free space on the disk that holds the project, then "
             "run the step again" + told);
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, and the moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_StepHints)
#include "tst_StepHints.moc"
