#include "FileControlDict.h"
#include "FileFvSolution.h"
#include "FileTurbulenceProperties.h"
#include "GoldenFile.h"
#include "ResidualChartFields.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString fieldsText(const QList<ResidualChartField> &fields)
{
    QStringList parts;
    for (const ResidualChartField &f : fields)
        parts.append(f.field + QLatin1Char('/') + f.solverBlock);
    return parts.join(QLatin1Char(' '));
}

QString header(const QString &location, const QString &object)
{
    return QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
                          "    location    \"%1\";\n    object      %2;\n}\n\n")
        .arg(location, object);
}

} // namespace

Q_DECLARE_METATYPE(ResidualChartSettings)

class TestResidualChartFields : public QObject
{
    Q_OBJECT

private slots:
    void fieldList_data();
    void fieldList();
    void lineKey_data();
    void lineKey();
    void settingsFromCaseFiles();
};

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

    QTest::newRow("2D laminar") << laminar2D << p + " Ux/U Uz/U";
    ResidualChartSettings s = laminar2D;
    s.spaceMesh = QStringLiteral("3D");
    QTest::newRow("3D laminar") << s << p + " Ux/U Uz/U Uy/U";
    s = laminar2D;
    s.momentumPredictor = QStringLiteral("no");
    QTest::newRow("no momentum predictor") << s << p;
    s.momentumPredictor = QStringLiteral("on");
    QTest::newRow("momentum predictor on") << s << p + " Ux/U Uz/U";
    s = laminar2D;
    s.residualsOn = false;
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
    QTest::newRow("RAS model of neither kind") << ras << p + " Ux/U Uz/U k/k";
    ras.epsilonModel = true;
    ras.momentumPredictor = QStringLiteral("no");
    QTest::newRow("RAS without momentum predictor") << ras << p;
    s = laminar2D;
    s.omegaModel = true;
    QTest::newRow("laminar keeps the turbulence fields out") << s << p + " Ux/U Uz/U";
}

void TestResidualChartFields::fieldList()
{
    QFETCH(ResidualChartSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(fieldsText(residualChartFields(settings)), expected);
}

void TestResidualChartFields::lineKey_data()
{
    QTest::addColumn<QString>("solver");
    QTest::addColumn<QString>("preconditioner");
    QTest::addColumn<QString>("expected");
    QTest::newRow("PCG with DIC") << "PCG" << "DIC" << "DICPCG:";
    QTest::newRow("smooth solver") << "smoothSolver" << "" << "smoothSolver:";
    QTest::newRow("GAMG") << "GAMG" << "" << "GAMG:";
    QTest::newRow("block missing from fvSolution") << "" << "" << ":";
}

void TestResidualChartFields::lineKey()
{
    QFETCH(QString, solver);
    QFETCH(QString, preconditioner);
    QFETCH(QString, expected);
    TypeFvSolution block;
    block.solver = solver;
    block.preconditioner = preconditioner;
    QCOMPARE(residualLineKey(block), expected);
}

void TestResidualChartFields::settingsFromCaseFiles()
{
    // The switches sit in three dictionaries; each is set away from its default here.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("constant")));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/controlDict")),
                              header("system", "controlDict") + "application interFoam;\nendTime 1;\n"
                                  "functions\n{\n    residuals\n    {\n        type            residuals;\n"
                                  "        libs            (\"libutilityFunctionObjects.so\");\n"
                                  "        enabled         true;\n        outputControl   timeStep;\n"
                                  "        outputInterval  1;\n        fields\n        (\n            p_rgh U k omega\n"
                                  "        );\n    }\n}\n"));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/fvSolution")),
                              header("system", "fvSolution") + "solvers\n{\n    p_rgh\n    {\n        solver          GAMG;\n"
                                  "        smoother        DIC;\n        tolerance       1e-07;\n        relTol          0.05;\n"
                                  "    }\n}\nPIMPLE\n{\n    momentumPredictor yes;\n    nCorrectors     3;\n}\n"));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("constant/turbulenceProperties")),
                              header("constant", "turbulenceProperties") + "simulationType RAS;\nRAS\n{\n"
                                  "    RASModel        kOmegaSST;\n    turbulence      on;\n    printCoeffs     on;\n}\n"));
    FileControlDict controlDict(dir.path());
    FileFvSolution fvSolution(dir.path());
    FileTurbulenceProperties turbulence(dir.path());
    QCOMPARE(controlDict.load(), 0);
    QCOMPARE(fvSolution.load(), 0);
    QCOMPARE(turbulence.load(), 0);

    const ResidualChartSettings settings =
        ResidualChartSettings::fromCase(controlDict, fvSolution, turbulence, QStringLiteral("3D"));
    QCOMPARE(fieldsText(residualChartFields(settings)), QStringLiteral("p_rgh/p_rgh Ux/U Uz/U Uy/U k/k omega/omega"));
    QCOMPARE(residualLineKey(fvSolution.getTypeFvSolution(QStringLiteral("p_rgh"))), QStringLiteral("GAMG:"));
}

// The case-file classes hold widget helpers, so the suite needs an application object.
QTEST_MAIN(TestResidualChartFields)
#include "tst_ResidualChartFields.moc"
