/*
 * Writes a small two-phase interFoam case into a folder, edits its dictionaries in place, and runs
 * OpenFOAM utilities on it through a shell that first sources the installation's bashrc. Each case
 * file is a FoamFile header followed by a body from the baseFiles table. The other helpers either
 * rewrite one entry by regular expression or plain text, or overwrite base fields with wave or RAS
 * versions. prepareMesh runs blockMesh, turns the front and back patches of the generated boundary
 * file to empty, then runs setFields; runSolver adds the solver run after that. Each stage stops
 * at the first nonzero exit, and its Result is returned.
 */
#include "OpenFoamCase.h"

#include "GoldenFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace OpenFoamCase {

namespace {

// The header gives the file's class, its folder as location and its name as object; a blank line
// separates it from the body.
QString header(const QString &className, const QString &location, const QString &object)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                          "    class       %1;\n    location    \"%2\";\n    object      %3;\n}\n\n")
        .arg(className, location, object);
}

// One file of the base case: its folder relative to the case, its name, its FoamFile class and the
// body that follows the header.
struct CaseFile {
    const char *folder;
    const char *name;
    const char *className;
    const char *body;
};

// A 2 x 0.1 x 1 box of 20 x 1 x 10 cells, with water in its lower half (setFields box up to z
// 0.5), laminar, run by interFoam to 0.05. blockMesh types front and back as patch, and
// prepareMesh later makes them empty to match the empty conditions of the fields.
const CaseFile baseFiles[] = {
    {"system", "controlDict", "dictionary", R"foam(application     interFoam;
startFrom       startTime;
startTime       0;
stopAt          endTime;
endTime         0.05;
deltaT          0.005;
writeControl    adjustableRunTime;
writeInterval   0.05;
purgeWrite      0;
writeFormat     ascii;
writePrecision  6;
writeCompression off;
timeFormat      general;
timePrecision   6;
runTimeModifiable yes;
adjustTimeStep  yes;
maxCo           0.5;
maxAlphaCo      0.5;
maxDeltaT       1;

)foam"},
    {"system", "fvSchemes", "dictionary", R"foam(ddtSchemes
{
    default         Euler;
}
gradSchemes
{
    default         Gauss linear;
}
divSchemes
{
    default         none;
    div(rhoPhi,U)   Gauss linearUpwind grad(U);
    div(phi,alpha)  Gauss vanLeer;
    div(phirb,alpha) Gauss linear;
    div(phi,k)      Gauss upwind;
    div(phi,epsilon) Gauss upwind;
    div(phi,omega)  Gauss upwind;
    div(((rho*nuEff)*dev2(T(grad(U))))) Gauss linear;
}
laplacianSchemes
{
    default         Gauss linear corrected;
}
interpolationSchemes
{
    default         linear;
}
snGradSchemes
{
    default         corrected;
}
wallDist
{
    method          meshWave;
}

)foam"},
    {"system", "fvSolution", "dictionary", R"foam(solvers
{
    "alpha.water.*"
    {
        nAlphaCorr      2;
        nAlphaSubCycles 1;
        cAlpha          1;
        MULESCorr       yes;
        nLimiterIter    3;
        solver          smoothSolver;
        smoother        symGaussSeidel;
        tolerance       1e-08;
        relTol          0;
    }
    "pcorr.*"
    {
        solver          PCG;
        preconditioner  DIC;
        tolerance       1e-05;
        relTol          0;
    }
    p_rgh
    {
        solver          PCG;
        preconditioner  DIC;
        tolerance       1e-07;
        relTol          0.05;
    }
    p_rghFinal
    {
        $p_rgh;
        relTol          0;
    }
    "(U|k|epsilon|omega).*"
    {
        solver          smoothSolver;
        smoother        symGaussSeidel;
        tolerance       1e-06;
        relTol          0;
    }
}
PIMPLE
{
    momentumPredictor no;
    nOuterCorrectors 1;
    nCorrectors     3;
    nNonOrthogonalCorrectors 0;
}
relaxationFactors
{
    equations
    {
        ".*"            1;
    }
}

)foam"},
    {"system", "blockMeshDict", "dictionary", R"foam(scale 1;
vertices
(
   (0 0 0)
   (2 0 0)
   (2 0.1 0)
   (0 0.1 0)
   (0 0 1)
   (2 0 1)
   (2 0.1 1)
   (0 0.1 1)
);
blocks
(
    hex (0 1 2 3 4 5 6 7)   (20 1 10) simpleGrading (1 1 1)
);
edges
(
);
boundary
(
    inlet
    {
        type patch;
        faces
        (
            (0 4 7 3)
        );
    }
    outlet
    {
        type patch;
        faces
        (
            (1 5 6 2)
        );
    }
    front
    {
        type patch;
        faces
        (
            (0 1 5 4)
        );
    }
    back
    {
        type patch;
        faces
        (
            (3 2 6 7)
        );
    }
    bottom
    {
        type wall;
        faces
        (
            (0 1 2 3)
        );
    }
    top
    {
        type patch;
        faces
        (
            (4 5 6 7)
        );
    }
);
mergePatchPairs
(
);

)foam"},
    {"system", "setFieldsDict", "dictionary", R"foam(defaultFieldValues
(
    volScalarFieldValue alpha.water 0
);
regions
(
    boxToCell
    {
        box (0 0 0) (2 0.1 0.5);
        fieldValues
        (
            volScalarFieldValue alpha.water 1
        );
    }
);

)foam"},
    {"constant", "transportProperties", "dictionary", R"foam(phases (water air);
water
{
    transportModel  Newtonian;
    nu              1e-06;
    rho             1000;
}
air
{
    transportModel  Newtonian;
    nu              1.48e-05;
    rho             1;
}
sigma           0.07;

)foam"},
    {"constant", "g", "uniformDimensionedVectorField", R"foam(dimensions      [0 1 -2 0 0 0 0];
value           (0 0 -9.81);

)foam"},
    {"constant", "turbulenceProperties", "dictionary", R"foam(simulationType  laminar;

)foam"},
    {"0", "alpha.water", "volScalarField", R"foam(dimensions      [0 0 0 0 0 0 0];
internalField   uniform 0;
boundaryField
{
    "(inlet|outlet|bottom)"
    {
        type            zeroGradient;
    }
    top
    {
        type            inletOutlet;
        inletValue      uniform 0;
        value           uniform 0;
    }
    "(front|back)"
    {
        type            empty;
    }
}

)foam"},
    {"0", "U", "volVectorField", R"foam(dimensions      [0 1 -1 0 0 0 0];
internalField   uniform (0 0 0);
boundaryField
{
    "(inlet|outlet|bottom)"
    {
        type            fixedValue;
        value           uniform (0 0 0);
    }
    top
    {
        type            pressureInletOutletVelocity;
        value           uniform (0 0 0);
    }
    "(front|back)"
    {
        type            empty;
    }
}

)foam"},
    {"0", "p_rgh", "volScalarField", R"foam(dimensions      [1 -1 -2 0 0 0 0];
internalField   uniform 0;
boundaryField
{
    "(inlet|outlet|bottom)"
    {
        type            fixedFluxPressure;
        value           uniform 0;
    }
    top
    {
        type            totalPressure;
        p0              uniform 0;
    }
    "(front|back)"
    {
        type            empty;
    }
}

)foam"},
};

// location is both the subfolder the file is written into and the header's location entry, so a
// field in 0 gets location "0".
bool writeFile(const QString &folder, const QString &location, const QString &className, const QString &name,
               const QString &body)
{
    return GoldenFile::write(QDir(folder).filePath(location + QLatin1Char('/') + name),
                             header(className, location, name) + body);
}

// A scalar turbulence field: zero gradient on the closed side walls, the wall
// function on the bottom wall, inflow value at the open top.
QString turbulenceField(const QString &dimensions, const QString &value, const QString &wallFunction)
{
    // %2 serves as the internal value, the bottom wall value and the top inflow value alike; %3 is
    // the bottom wall's condition type.
    return QStringLiteral("dimensions      %1;\ninternalField   uniform %2;\nboundaryField\n{\n"
                          "    \"(inlet|outlet)\"\n    {\n        type            zeroGradient;\n    }\n"
                          "    bottom\n    {\n        type            %3;\n        value           uniform %2;\n    }\n"
                          "    top\n    {\n        type            inletOutlet;\n        inletValue      uniform %2;\n"
                          "        value           uniform %2;\n    }\n"
                          "    \"(front|back)\"\n    {\n        type            empty;\n    }\n}\n")
        .arg(dimensions, value, wallFunction);
}

} // namespace

bool writeBaseCase(const QString &folder)
{
    for (const CaseFile &caseFile : baseFiles) {
        const QString location = QString::fromLatin1(caseFile.folder);
        // The folder is made for each file, so system, constant and 0 appear as needed; mkpath
        // also succeeds when the folder already exists.
        if (!QDir().mkpath(QDir(folder).filePath(location)))
            return false;
        if (!writeFile(folder, location, QString::fromLatin1(caseFile.className), QString::fromLatin1(caseFile.name),
                       QString::fromUtf8(caseFile.body)))
            return false;
    }
    // constant/triSurface is left empty and is made only after every file has been written.
    return QDir().mkpath(QDir(folder).filePath(QStringLiteral("constant/triSurface")));
}

bool writeBaseCaseAsProject(const QString &folder)
{
    // The fields are moved from 0 to 0.orig, so afterwards the initial fields live only in 0.orig.
    if (!writeBaseCase(folder))
        return false;
    const QDir base(folder);
    QDir zero(base.filePath(QStringLiteral("0")));
    if (!base.mkpath(QStringLiteral("0.orig")))
        return false;
    for (const QString &field : zero.entryList(QDir::Files)) {
        const QString target = base.filePath(QStringLiteral("0.orig/") + field);
        // QFile::rename does not overwrite, so any earlier file at the target is removed first.
        QFile::remove(target);
        if (!QFile::rename(zero.filePath(field), target))
            return false;
    }
    // removeRecursively deletes 0 together with anything left in it besides the moved files.
    return zero.removeRecursively();
}

bool Result::ranToEnd() const
{
    // Both conditions must hold: exit 0 and an "End" line of its own in the output. A run that
    // exits 0 without printing it does not count.
    return exitCode == 0 && output.contains(QStringLiteral("\nEnd\n"));
}

QString Result::report() const
{
    // Keeps the report short: the command, its exit code, then the last 3000 characters of output
    // and of errors.
    return command + QStringLiteral(" (exit ") + QString::number(exitCode) + QStringLiteral(")\n")
           + output.right(3000) + errors.right(3000);
}

bool setEntry(const QString &path, const QString &key, const QString &value)
{
    QString text = GoldenFile::read(path);
    // The key must start a line and be followed by blanks and a value holding no ';' or newline.
    // The key is used as a pattern just as it stands. For example, key endTime and value 0.1 turn
    // "\nendTime         0.05;" into "\nendTime 0.1;".
    const QRegularExpression entry(QStringLiteral("\\n") + key + QStringLiteral("\\s+[^;\\n]*;"));
    // False when no such entry exists, so this call edits an entry and never adds one.
    if (!text.contains(entry))
        return false;
    text.replace(entry, QStringLiteral("\n") + key + QStringLiteral(" ") + value + QLatin1Char(';'));
    return GoldenFile::write(path, text);
}

QString environmentScript()
{
    // The string is joined at compile time from the directory the tests were built with.
    return QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc");
}

Result run(const QString &folder, const QString &command, int timeoutMs)
{
    const QString bashrc = environmentScript();
    QProcess shell;
    shell.setProgram(QStringLiteral("sh"));
    // The folder and bashrc reach the script as $1 and $2 (the third argument fills $0), not
    // spliced into it, so blanks or quotes in them need no escaping. The command itself is spliced
    // in and runs as shell text.
    shell.setArguments({QStringLiteral("-c"), QStringLiteral("cd \"$1\" && . \"$2\" && ") + command,
                        QStringLiteral("sh"), folder, bashrc});
    shell.start();
    Result result;
    result.command = command;
    // On a timeout the shell is killed and waited for; the Result carries only the timeout
    // message, and exitCode is not set here.
    if (!shell.waitForFinished(timeoutMs)) {
        shell.kill();
        shell.waitForFinished();
        result.errors = QStringLiteral("timed out: ") + command;
        return result;
    }
    // A crash or a kill gives -1, so it can never pass as exit 0.
    result.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    result.output = QString::fromLocal8Bit(shell.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(shell.readAllStandardError());
    return result;
}

bool setPatchesEmpty(const QString &folder, const QStringList &names)
{
    // This is the boundary file blockMesh writes; empty text means it is missing or unreadable.
    const QString path = QDir(folder).filePath(QStringLiteral("constant/polyMesh/boundary"));
    QString text = GoldenFile::read(path);
    if (text.isEmpty())
        return false;
    for (const QString &name : names) {
        // Matches the patch name alone on its line, its opening brace, then a first line "type
        // <word>;". Group 1 keeps everything up to the word, so only the word changes: "front {
        // type patch;" becomes "front { type empty;". The name is escaped.
        const QRegularExpression entry(QStringLiteral("(\\n\\s*%1\\s*\\n\\s*\\{\\s*\\n\\s*type\\s+)\\w+;")
                                           .arg(QRegularExpression::escape(name)));
        // Each named patch must be found; otherwise false is returned before anything is written.
        if (!entry.match(text).hasMatch())
            return false;
        text.replace(entry, QStringLiteral("\\1empty;"));
    }
    return GoldenFile::write(path, text);
}

bool replaceInFile(const QString &path, const QString &before, const QString &after)
{
    QString text = GoldenFile::read(path);
    // before must occur, and every occurrence is replaced.
    if (!text.contains(before))
        return false;
    return GoldenFile::write(path, text.replace(before, after));
}

// Both edits must find their text. When the first fails, && skips the second; when the second
// fails, the first stays written.
bool enableWaveMakerMotion(const QString &folder)
{
    // The mesh-motion equation needs its solver; the paddle's condition lives in the wave library.
    return replaceInFile(QDir(folder).filePath(QStringLiteral("system/fvSolution")),
                         QStringLiteral("\"(U|k|epsilon|omega).*\""),
                         QStringLiteral("\"(U|k|epsilon|omega|cellDisplacement).*\""))
           && replaceInFile(QDir(folder).filePath(QStringLiteral("system/controlDict")),
                            QStringLiteral("application     interFoam;"),
                            QStringLiteral("application     interFoam;\nlibs            (\"libwaveModels.so\");"));
}

// Overwrites the base U and alpha.water in 0 with wave conditions at inlet and outlet (alpha only
// at the inlet); p_rgh stays as the base case wrote it.
bool writeWaveFields(const QString &folder)
{
    const QString zero = QStringLiteral("0");
    return writeFile(folder, zero, QStringLiteral("volVectorField"), QStringLiteral("U"),
                     QStringLiteral("dimensions      [0 1 -1 0 0 0 0];\ninternalField   uniform (0 0 0);\n"
                                    "boundaryField\n{\n"
                                    "    inlet  { type waveVelocity; value uniform (0 0 0); }\n"
                                    "    outlet { type waveVelocity; value uniform (0 0 0); }\n"
                                    "    bottom { type fixedValue; value uniform (0 0 0); }\n"
                                    "    top    { type pressureInletOutletVelocity; value uniform (0 0 0); }\n"
                                    "    \"(front|back)\" { type empty; }\n}\n"))
           && writeFile(folder, zero, QStringLiteral("volScalarField"), QStringLiteral("alpha.water"),
                        QStringLiteral("dimensions      [0 0 0 0 0 0 0];\ninternalField   uniform 0;\n"
                                       "boundaryField\n{\n"
                                       "    inlet  { type waveAlpha; value uniform 0; }\n"
                                       "    \"(outlet|bottom)\" { type zeroGradient; }\n"
                                       "    top    { type inletOutlet; inletValue uniform 0; value uniform 0; }\n"
                                       "    \"(front|back)\" { type empty; }\n}\n"));
}

// Replaces the laminar turbulenceProperties of the base case; model goes in as given, e.g.
// kEpsilon.
bool writeRasProperties(const QString &folder, const QString &model)
{
    return writeFile(folder, QStringLiteral("constant"), QStringLiteral("dictionary"),
                     QStringLiteral("turbulenceProperties"),
                     QStringLiteral("simulationType  RAS;\nRAS\n{\n    RASModel        %1;\n    turbulence      on;\n"
                                    "    printCoeffs     on;\n}\n")
                         .arg(model));
}

// Writes nut and k, then omega when omega is true and epsilon otherwise; a failure in nut or k
// skips the third file.
bool writeRasFields(const QString &folder, bool omega)
{
    const QString zero = QStringLiteral("0");
    const QString scalar = QStringLiteral("volScalarField");
    const QString nut = QStringLiteral(
        "dimensions      [0 2 -1 0 0 0 0];\ninternalField   uniform 0;\nboundaryField\n{\n"
        "    bottom\n    {\n        type            nutkWallFunction;\n        value           uniform 0;\n    }\n"
        "    \"(inlet|outlet|top)\"\n    {\n        type            calculated;\n        value           uniform 0;\n    }\n"
        "    \"(front|back)\"\n    {\n        type            empty;\n    }\n}\n");
    const bool written = writeFile(folder, zero, scalar, QStringLiteral("nut"), nut)
                         && writeFile(folder, zero, scalar, QStringLiteral("k"),
                                      turbulenceField(QStringLiteral("[0 2 -2 0 0 0 0]"), QStringLiteral("1e-05"),
                                                      QStringLiteral("kqRWallFunction")));
    if (omega)
        return written && writeFile(folder, zero, scalar, QStringLiteral("omega"),
                                    turbulenceField(QStringLiteral("[0 0 -1 0 0 0 0]"), QStringLiteral("1"),
                                                    QStringLiteral("omegaWallFunction")));
    return written && writeFile(folder, zero, scalar, QStringLiteral("epsilon"),
                                turbulenceField(QStringLiteral("[0 2 -3 0 0 0 0]"), QStringLiteral("1e-06"),
                                                QStringLiteral("epsilonWallFunction")));
}

QString twoBlockMeshDict(int cellsAcrossY)
{
    // Replaces the "(10 15 5)" cell counts of the two-block golden file, so 20 gives "(10 20 5)".
    // Text without that triple comes back unchanged, and empty when the file is unreadable.
    return GoldenFile::read(QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/blockMeshDict/twoBlocks.golden"))
        .replace(QStringLiteral("(10 15 5)"), QStringLiteral("(10 %1 5)").arg(cellsAcrossY));
}

Result prepareMesh(const QString &folder)
{
    // blockMesh comes first: setPatchesEmpty edits the boundary file it writes, and setFields
    // needs the mesh.
    Result mesh = run(folder, QStringLiteral("blockMesh"));
    if (mesh.exitCode != 0)
        return mesh;
    if (!setPatchesEmpty(folder, {QStringLiteral("front"), QStringLiteral("back")})) {
        // Marked failed with exit 1 so runSolver stops here; the blockMesh output stays in the
        // report.
        mesh.exitCode = 1;
        mesh.errors += QStringLiteral("front and back could not be made empty\n");
        return mesh;
    }
    return run(folder, QStringLiteral("setFields"));
}

Result runSolver(const QString &folder, const QString &command)
{
    // A failing mesh stage is returned as it is, so report() names the command that failed rather
    // than the solver.
    const Result mesh = prepareMesh(folder);
    if (mesh.exitCode != 0)
        return mesh;
    return run(folder, command);
}

} // namespace OpenFoamCase
