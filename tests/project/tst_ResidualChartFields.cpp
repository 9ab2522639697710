/*
 * Checks three things. It checks which residual series the chart plans for a set of case switches.
 * It checks which line key each fvSolution solver block yields. It checks that this key picks the
 * printed solver line out of a run log. Expected field lists are compared as one string of
 * "field/solverBlock" pairs built by fieldsText. The solver blocks and whole case dictionaries are
 * written into a temporary case behind a header built by header(). The case-file classes load
 * them, and each load must return 0 before residualLineKey or ResidualChartSettings::fromCase is
 * asked anything.
 */
#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "GoldenFile.h"
#include "ResidualChartFields.h"
#include "RunLogReader.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Writes each field as "field/solverBlock" in list order, e.g. the component Ux solved in block U
// gives "Ux/U", so a single QCOMPARE checks both the members and their order.
QString fieldsText(const QList<ResidualChartField> &fields)
{
    QStringList parts;
    for (const ResidualChartField &f : fields)
        parts.append(f.field + QLatin1Char('/') + f.solverBlock);
    return parts.join(QLatin1Char(' '));
}

// Builds the FoamFile header that each written dictionary starts with; location and object fill
// the two placeholders, e.g. ("system", "fvSolution").
QString header(const QString &location, const QString &object)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
                          "    location    \"%1\";\n    object      %2;\n}\n\n")
        .arg(location, object);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry ResidualChartSettings values through the data table.
Q_DECLARE_METATYPE(ResidualChartSettings)

class TestResidualChartFields : public QObject
{
    Q_OBJECT

private slots:
    void fieldList_data();
    void fieldList();
    void lineKeyOfEverySolverBlock_data();
    void lineKeyOfEverySolverBlock();
    void settingsFromCaseFiles();
};

// Each row changes one or two switches from a 2D laminar baseline, and p_rgh/p_rgh heads every
// expected list.
void TestResidualChartFields::fieldList_data()
{
    QTest::addColumn<ResidualChartSettings>("settings");
    QTest::addColumn<QString>("expected");

    ResidualChartSettings laminar2D;
    laminar2D.residualsOn = true;
    laminar2D.momentumPredictor = QStringLiteral("yes");
    laminar2D.spaceMesh = QStringLiteral("2D");
    laminar2D.simulationType = QStringLiteral("laminar");
    const QString p = QStringLiteral("p_rgh/p_rgh");

    // With the momentum predictor on, 2D gives the components Ux and Uz of block U; only the 3D
    // row adds Uy.
    QTest::newRow("2D laminar") << laminar2D << p + " Ux/U Uz/U";
    ResidualChartSettings s = laminar2D;
    s.spaceMesh = QStringLiteral("3D");
    QTest::newRow("3D laminar") << s << p + " Ux/U Uz/U Uy/U";
    s = laminar2D;
    s.momentumPredictor = QStringLiteral("no");
    // Without the momentum predictor no velocity component is listed.
    QTest::newRow("no momentum predictor") << s << p;
    // s still carries the "no" row's changes; "on" is expected to count the same as "yes".
    s.momentumPredictor = QStringLiteral("on");
    QTest::newRow("momentum predictor on") << s << p + " Ux/U Uz/U";
    s = laminar2D;
    s.residualsOn = false;
    // With the residuals switch off only p_rgh is expected, even with the momentum predictor on.
    QTest::newRow("residuals switch off") << s << p;

    ResidualChartSettings ras = laminar2D;
    ras.spaceMesh = QStringLiteral("3D");
    ras.simulationType = QStringLiteral("RAS");
    ras.omegaModel = true;
    QTest::newRow("3D RAS with omega") << ras << p + " Ux/U Uz/U Uy/U k/k omega/omega";
    ras.spaceMesh = QStringLiteral("2D");
    ras.omegaModel = false;
    ras.epsilonModel = true;
    QTest::newRow("2D RAS with epsilon") << ras << p + " Ux/U Uz/U k/k epsilon/epsilon";
    ras.epsilonModel = false;
    // With neither model flag set, k is still listed but no second turbulence field is.
    QTest::newRow("RAS model of neither kind") << ras << p + " Ux/U Uz/U k/k";
    ras.epsilonModel = true;
    ras.momentumPredictor = QStringLiteral("no");
    // Without the momentum predictor the turbulence fields go as well, leaving p_rgh alone.
    QTest::newRow("RAS without momentum predictor") << ras << p;
    s = laminar2D;
    s.omegaModel = true;
    // A laminar case lists no k or omega even with omegaModel set.
    QTest::newRow("laminar keeps the turbulence fields out") << s << p + " Ux/U Uz/U";
}

void TestResidualChartFields::fieldList()
{
    QFETCH(ResidualChartSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(fieldsText(residualChartFields(settings)), expected);
}

// settings holds the block's entries separated by ';'. printed is one log line. key is the
// expected residualLineKey. residual is the initial residual that key should yield, with -1
// meaning no point at all.
void TestResidualChartFields::lineKeyOfEverySolverBlock_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<double>("residual");
    // The printed lines are copied from OpenFOAM v1912's logs (interFoam on
    // damBreak, rhoCentralFoam on shockTube for diagonal).
    QTest::newRow("smoothSolver, symGaussSeidel")
        << "solver smoothSolver; smoother symGaussSeidel;"
        << "smoothSolver:  Solving for Ux, Initial residual = 0.444655, Final residual = 4.28162e-07, No Iterations 5"
        << "smoothSolver:" << 0.444655;
    QTest::newRow("smoothSolver, GaussSeidel")
        << "solver smoothSolver; smoother GaussSeidel;"
        << "smoothSolver:  Solving for k, Initial residual = 0.452305, Final residual = 3.04752e-07, No Iterations 8"
        << "smoothSolver:" << 0.452305;
    QTest::newRow("smoothSolver, DILU")
        << "solver smoothSolver; smoother DILU;"
        << "smoothSolver:  Solving for epsilon, Initial residual = 0.00345989, Final residual = 1.1039e-07, "
           "No Iterations 2"
        << "smoothSolver:" << 0.00345989;
    // For smoothSolver and GAMG the key is the solver name alone, whatever the smoother.
    QTest::newRow("GAMG, GaussSeidel")
        << "solver GAMG; smoother GaussSeidel;"
        << "GAMG:  Solving for p_rgh, Initial residual = 7.07674e-06, Final residual = 6.50938e-07, No Iterations 1"
        << "GAMG:" << 7.07674e-06;
    QTest::newRow("GAMG, DICGaussSeidel")
        << "solver GAMG; smoother DICGaussSeidel;"
        << "GAMG:  Solving for p_rgh, Initial residual = 7.11168e-06, Final residual = 3.84394e-07, No Iterations 1"
        << "GAMG:" << 7.11168e-06;
    // For PCG and PBiCG variants the key puts the preconditioner name in front of the solver, e.g.
    // DIC with PCG gives "DICPCG:".
    QTest::newRow("PCG, DIC")
        << "solver PCG; preconditioner DIC;"
        << "DICPCG:  Solving for p_rgh, Initial residual = 7.36183e-06, Final residual = 7.22705e-07, No Iterations 5"
        << "DICPCG:" << 7.36183e-06;
    QTest::newRow("PBiCG, DILU")
        << "solver PBiCG; preconditioner DILU;"
        << "DILUPBiCG:  Solving for Ux, Initial residual = 0.444603, Final residual = 4.05031e-08, No Iterations 4"
        << "DILUPBiCG:" << 0.444603;
    QTest::newRow("PBiCGStab, DILU")
        << "solver PBiCGStab; preconditioner DILU;"
        << "DILUPBiCGStab:  Solving for k, Initial residual = 0.452352, Final residual = 1.14908e-07, No Iterations 2"
        << "DILUPBiCGStab:" << 0.452352;
    // diagonal has no smoother or preconditioner, and its residual of 0 is still expected as a
    // point (0.0, not -1).
    QTest::newRow("diagonal") << "solver diagonal;"
                              << "diagonal:  Solving for rho, Initial residual = 0, Final residual = 0, No Iterations 0"
                              << "diagonal:" << 0.0;
    // No block, no key: the field's lines are not taken for another solver's.
    QTest::newRow("block missing from fvSolution")
        << ""
        << "DICPCG:  Solving for p_rgh, Initial residual = 7.36183e-06, Final residual = 7.22705e-07, No Iterations 5"
        << ":" << -1.0;
}

// Each block is read from a file, as a received case holds it, and its key
// must pick the line OpenFOAM prints for that block out of a run log.
void TestResidualChartFields::lineKeyOfEverySolverBlock()
{
    QFETCH(QString, settings);
    QFETCH(QString, printed);
    QFETCH(QString, key);
    QFETCH(double, residual);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    // Empty settings leave the solvers dictionary empty, so no "solved" block exists to look up.
    QString block;
    if (!settings.isEmpty()) {
        block = QStringLiteral("    solved\n    {\n");
        // An entry such as "solver GAMG" becomes an indented "solver GAMG;" line; SkipEmptyParts
        // drops the empty piece after the last ';'.
        for (const QString &entry : settings.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            block += QStringLiteral("        ") + entry.trimmed() + QStringLiteral(";\n");
        block += QStringLiteral("        tolerance       1e-06;\n        relTol          0;\n    }\n");
    }
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/fvSolution")),
                              header("system", "fvSolution") + "solvers\n{\n" + block + "}\n"));
    FileFvSolution fvSolution(dir.path());
    // The block is read only after load reports 0.
    QCOMPARE(fvSolution.load(), 0);
    // For the missing block the expected key is a bare ":".
    QCOMPARE(residualLineKey(fvSolution.getTypeFvSolution(QStringLiteral("solved"))), key);

    // Takes the field name from the printed line, e.g. "Ux" from "Solving for Ux,", so the series
    // is looked up under the field that was solved.
    const QString field = QRegularExpression(QStringLiteral("Solving for ([^,]+),")).match(printed).captured(1);
    // One Time line after the loop start puts the solver line's point at x = 0.1.
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("run.log")),
                              "Starting time loop\nTime = 0.1\n\n" + printed + "\n"));
    RunLogReader log(dir.filePath(QStringLiteral("run.log")));
    log.update();
    const ChartSeries series = log.residuals(field, key);
    // The ":" key must match no printed line, so the series stays empty.
    if (residual < 0) {
        QCOMPARE(series.size(), 0);
        return;
    }
    // One solver line in one time step gives exactly one point, holding the initial residual at
    // that step's time.
    QCOMPARE(series.size(), 1);
    QCOMPARE(series.x.first(), 0.1);
    QCOMPARE(series.y.first(), residual);
}

void TestResidualChartFields::settingsFromCaseFiles()
{
    // The switches sit in three dictionaries; each is set away from its default here.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("constant")));
    // The residuals function object lists p_rgh U k omega, and the fields list comes from it.
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/controlDict")),
                              header("system", "controlDict") + "application interFoam;\nendTime 1;\n"
                                  "functions\n{\n    residuals\n    {\n        type            residuals;\n"
                                  "        libs            (\"libutilityFunctionObjects.so\");\n"
                                  "        enabled         true;\n        outputControl   timeStep;\n"
                                  "        outputInterval  1;\n        fields\n        (\n            p_rgh U k omega\n"
                                  "        );\n    }\n}\n"));
    // The p_rgh block uses GAMG with smoother DIC; PIMPLE turns the momentum predictor on.
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/fvSolution")),
                              header("system", "fvSolution") + "solvers\n{\n    p_rgh\n    {\n        solver          GAMG;\n"
                                  "        smoother        DIC;\n        tolerance       1e-07;\n        relTol          0.05;\n"
                                  "    }\n}\nPIMPLE\n{\n    momentumPredictor yes;\n    nCorrectors     3;\n}\n"));
    // RAS with kOmegaSST is the omega-model case.
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("constant/turbulenceProperties")),
                              header("constant", "turbulenceProperties") + "simulationType RAS;\nRAS\n{\n"
                                  "    RASModel        kOmegaSST;\n    turbulence      on;\n    printCoeffs     on;\n}\n"));
    FileControlDict controlDict(dir.path());
    FileFvSolution fvSolution(dir.path());
    FileTurbulenceProperties turbulence(dir.path());
    QCOMPARE(controlDict.load(), 0);
    QCOMPARE(fvSolution.load(), 0);
    QCOMPARE(turbulence.load(), 0);

    // The space mesh is not read from the files; it is passed in as "3D".
    const ResidualChartSettings settings =
        ResidualChartSettings::fromCase(controlDict, fvSolution, turbulence, QStringLiteral("3D"));
    // Same list as the "3D RAS with omega" table row, so fromCase is expected to read kOmegaSST as
    // an omega model.
    QCOMPARE(fieldsText(residualChartFields(settings)), QStringLiteral("p_rgh/p_rgh Ux/U Uz/U Uy/U k/k omega/omega"));
    // GAMG gives "GAMG:" whatever its smoother, here DIC.
    QCOMPARE(residualLineKey(fvSolution.getTypeFvSolution(QStringLiteral("p_rgh"))), QStringLiteral("GAMG:"));
}

// The case-file classes hold widget helpers, so the suite needs an application object.
QTEST_MAIN(TestResidualChartFields)
#include "tst_ResidualChartFields.moc"
