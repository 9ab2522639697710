// The turbulence page's Save as it reaches fvSchemes and fvSolution: a case
// made laminar turns RAS on the page, and the files written while it was
// laminar gain what the model needs, as the solver looks it up.

#include "NumericalSetupKit.h"
#include "TurbulencePageUser.h"

#include "FileFvSchemes.h"
#include "FileFvSolution.h"

#include <QtTest>

using namespace NumericalSetupKit;

class tst_NumericalSetupTurbulenceNumerics : public QObject
{
    Q_OBJECT

private slots:
    void modelNumericsAreAdded_data();
    void modelNumericsAreAdded();
};

void tst_NumericalSetupTurbulenceNumerics::modelNumericsAreAdded_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("edits"); // triples: file, text, what it becomes
    QTest::addColumn<QString>("added");     // what fvSchemes, then fvSolution, gained
    const QString kSolver = "    k\n    {\n        solver          PBiCG;\n        preconditioner  DILU;\n"
                            "        tolerance       1e-06;\n        relTol          0;\n    }\n";
    const auto solvers = [&kSolver](const QString &field) {
        QString text = kSolver;
        text += QString(kSolver).replace("    k\n", "    kFinal\n");
        text += QString(kSolver).replace("    k\n", "    " + field + "\n");
        return text + QString(kSolver).replace("    k\n", "    " + field + "Final\n");
    };
    QTest::newRow("kEpsilon") << "kEpsilon" << QStringList()
                              << "    div(phi,k)      Gauss upwind;\n    div(phi,epsilon) Gauss upwind;\n"
                                 "---\n" + solvers("epsilon");
    // A received fvSchemes may lack the section the omega models read the wall distance from.
    const QString wallDist = "wallDist\n{\n        method  meshWave;\n}\n";
    QTest::newRow("kOmegaSST, no wallDist section") << "kOmegaSST" << QStringList{"system/fvSchemes", wallDist, ""}
                                                    << "    div(phi,k)      Gauss upwind;\n    div(phi,omega)  Gauss upwind;\n"
                                                       + wallDist + "---\n" + solvers("omega");
    // OpenFOAM finds what a pattern or a default gives: nothing is added.
    QTest::newRow("kOmegaSST, a pattern block and a default scheme")
        << "kOmegaSST"
        << QStringList{"system/fvSchemes", "divSchemes\n{\n", "divSchemes\n{\n    default  Gauss upwind;\n",
                       "system/fvSolution", "solvers\n{\n", "solvers\n{\n    \"(k|omega)(Final)?\"\n    {\n"
                       "        solver  smoothSolver;\n        smoother  symGaussSeidel;\n        tolerance  1e-06;\n    }\n"}
        << "---\n";
    QTest::newRow("laminar") << "laminar" << QStringList() << "---\n";
}

// A case made laminar, whose fvSchemes and fvSolution are written, turns
// RAS on the page: the model's convection schemes, solvers and wall distance
// are added (the solver stops at its first step without them), where
// OpenFOAM finds none. Each file is reported once.
void tst_NumericalSetupTurbulenceNumerics::modelNumericsAreAdded()
{
    QFETCH(QString, model);
    QFETCH(QStringList, edits);
    QFETCH(QString, added);
    Setup s(false);
    QVERIFY(s.f.createProject() && s.makePanel() && s.mesh(flume2D()));
    QCOMPARE(s.f.project->fvSchemes->createFile(), 0);
    QCOMPARE(s.f.project->fvSolution->createFile(), 0);
    for (int k = 0; k + 2 < edits.size(); k += 3) {
        QString text = s.f.read(edits.at(k));
        QVERIFY2(text.contains(edits.at(k + 1)), qPrintable(text));
        QVERIFY(GoldenFile::write(s.f.path(edits.at(k)), text.replace(edits.at(k + 1), edits.at(k + 2))));
    }
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    const QString schemes = s.f.read("system/fvSchemes");
    const QString solution = s.f.read("system/fvSolution");

    QVERIFY(s.open(10));
    if (model != "laminar")
        QVERIFY(TurbulencePageUser::makeRasFlume(s.f, model));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList());
    const auto gained = [](const QString &before, const QString &after) {
        QStringList lines;
        for (const QString &line : GoldenFile::diff(before, after).split('\n'))
            if (line.startsWith('+') && !line.startsWith("+++"))
                lines.append(line.mid(1) + '\n');
        return lines.join(QString());
    };
    COMPARE_TEXT(gained(schemes, s.f.read("system/fvSchemes")) + "---\n"
                     + gained(solution, s.f.read("system/fvSolution")),
                 added);
    const QString log = s.f.read("TIDlox.log");
    QCOMPARE(log.count("Modified: ~/system/fvSchemes"), added.startsWith("    div") ? 1 : 0);
    QCOMPARE(log.count("Modified: ~/system/fvSolution"), added.endsWith("---\n") ? 0 : 1);
}

QTEST_MAIN(tst_NumericalSetupTurbulenceNumerics)
#include "tst_NumericalSetupTurbulenceNumerics.moc"
