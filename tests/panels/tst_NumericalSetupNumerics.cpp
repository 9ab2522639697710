// The fvSchemes and fvSolution pages as a user meets them: entries and blocks
// added and removed through the add list (written at once, and gone for good
// once removed), solvers switched and two combo boxes changed one after the
// other with the mouse, saved; the add lists for each turbulence model.

#include "NumericalSetupKit.h"

#include "FileFvSchemes.h"
#include "FileFvSolution.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/numerics/");

const char *const TurbulenceText = R"(FoamFile
{
    version     2.0;
    format      ascii;
    class       dictionary;
    location    "constant";
    object      turbulenceProperties;
}
// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //

simulationType  %1;
RAS
{
    RASModel        %2;
    turbulence      on;
    printCoeffs     on;
}
)";

bool rowsNamed(const QTreeWidget *tree, const QString &name)
{
    return !tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, DataTree.name).isEmpty();
}

} // namespace

class tst_NumericalSetupNumerics : public QObject
{
    Q_OBJECT

private slots:
    void fvSchemesEntries();
    void fvSchemesChoices();
    void fvSolutionBlocks();
    void fvSolutionSolverSwitches();
    void fvSolutionCopiedBlockFollowsItsSave_data();
    void fvSolutionCopiedBlockFollowsItsSave();
    void addListsFollowTheTurbulenceModel_data();
    void addListsFollowTheTurbulenceModel();
};

// Add Row acts only on the divSchemes level, where the row buttons show; each
// addition and removal rewrites the file at once, and a removed entry is not
// put back by a later save or by the page opened again.
void tst_NumericalSetupNumerics::fvSchemesEntries()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(14));
    QWidget *rowButtons = s.f.ui->widgetInputData->findChild<QWidget *>(ObjectNames.widgetComboBoxAdd);
    QVERIFY(s.f.clickName("gradSchemes"));
    QVERIFY(!rowButtons->isVisible());
    // With another row current, Add Row (reached without its hidden button) adds nothing.
    QVERIFY(s.pickAdd("div(R)"));
    s.setup->on_btnAddRow_clicked();
    QVERIFY(!rowsNamed(s.f.pageTree(), "div(R)"));
    QVERIFY(!QFileInfo::exists(s.f.path("system/fvSchemes")));

    QVERIFY(s.f.clickName("divSchemes"));
    QVERIFY(rowButtons->isVisible());
    QVERIFY(s.addRow("div(R)"));
    QVERIFY(s.addRow("div(phi,R)"));
    QVERIFY(s.addRow("div(phi,nuTilda)"));
    QVERIFY(s.addRow("div((muEff*dev(T(grad(U)))))"));
    // The eighth entry under divSchemes is row 7 of its level too; the seventh is not.
    QVERIFY(s.f.clickName("divSchemes/div(phi,nuTilda)"));
    QVERIFY(!rowButtons->isVisible());
    QVERIFY(s.f.clickName("divSchemes/div((muEff*dev(T(grad(U)))))"));
    QVERIFY(rowButtons->isVisible());
    QVERIFY(s.f.pickCombo("divSchemes/div(R)", "Gauss upwind"));
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSchemes"), DataDir + "fvSchemes-added.expected");

    // The buttons show only at row 7, so the eighth entry is the one that can go alone.
    QVERIFY(s.f.clickName("divSchemes/div((muEff*dev(T(grad(U)))))"));
    QVERIFY(s.removeRow());
    s.setup->saveRow();
    COMPARE_GOLDEN_FILE(s.addList() + s.f.dumpPage(), DataDir + "fvSchemesPage-saved.expected");
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSchemes"), DataDir + "fvSchemes-saved.expected");

    QVERIFY(s.f.clickName("divSchemes"));
    QVERIFY(s.removeRow());
    QCOMPARE(s.f.pageTree()->topLevelItem(7)->childCount(), 0);
    QVERIFY(s.addList().contains("div(phirb,alpha)") && s.addList().contains("div((muEff*dev(T(grad(U)))))"));
    s.setup->saveMarkedPages();
    QVERIFY(s.open(14));
    QCOMPARE(s.f.pageTree()->topLevelItem(7)->childCount(), 0);
    QVERIFY(!s.f.read("system/fvSchemes").contains("div("));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// Two combo boxes changed one after the other each store their own row; the
// fluxRequired switch enables its values.
void tst_NumericalSetupNumerics::fvSchemesChoices()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(14));
    s.unmark(14);
    QVERIFY(s.f.pickCombo("snGradSchemes", "corrected"));
    QVERIFY(s.f.pickCombo("laplacianSchemes", "Gauss linear limited 0.5"));
    QVERIFY(s.f.pickCombo("divSchemes/div(phi,alpha)", "Gauss interfaceCompression"));
    QVERIFY(s.f.clickCheck("fluxRequired"));
    QVERIFY(s.f.typeValue("fluxRequired/pcorr", "1"));
    QVERIFY(s.isMarked(14));
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "fvSchemesPage-choices.expected");
    QCOMPARE(s.f.project->fvSchemes->snGradSchemes(), QStringLiteral("corrected"));
    QCOMPARE(s.f.project->fvSchemes->laplacianSchemes(), QStringLiteral("Gauss linear limited 0.5"));
    s.f.leavePage();
    s.setup->saveMarkedPages();
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSchemes"), DataDir + "fvSchemes-choices.expected");
}

// Blocks come with their Final twin (not nuTilda or R) and go with it, from
// either row; a removed block goes back to the add list and stays out of the file.
void tst_NumericalSetupNumerics::fvSolutionBlocks()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(15));
    QCOMPARE(s.addList(), QStringLiteral("add: -- Select -- | nuTilda | R\n"));
    QVERIFY(s.addRow("nuTilda"));
    QVERIFY(rowsNamed(s.f.pageTree(), "nuTilda") && !rowsNamed(s.f.pageTree(), "nuTildaFinal"));
    QCOMPARE(s.addList(), QStringLiteral("add: -- Select -- | R\n"));
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSolution"), DataDir + "fvSolution-added.expected");

    QVERIFY(s.f.clickName("p_rghFinal/tolerance"));
    QVERIFY(s.removeRow());
    QVERIFY(!rowsNamed(s.f.pageTree(), "p_rgh") && !rowsNamed(s.f.pageTree(), "p_rghFinal"));
    QCOMPARE(s.addList(), QStringLiteral("add: -- Select -- | R | p_rgh\n"));
    QVERIFY(!s.f.read("system/fvSolution").contains("p_rgh"));
    QVERIFY(s.addRow("p_rgh"));
    COMPARE_GOLDEN_FILE(s.addList() + s.f.dumpPage(), DataDir + "fvSolutionPage-readded.expected");

    QVERIFY(s.f.clickName("pcorr"));
    QVERIFY(s.removeRow());
    QVERIFY(s.f.clickName("PIMPLE/nCorrectors"));
    QVERIFY(s.removeRow()); // PIMPLE is no block: nothing happens
    QVERIFY(rowsNamed(s.f.pageTree(), "PIMPLE"));
    s.setup->saveMarkedPages();
    QVERIFY(s.open(15));
    QVERIFY(!rowsNamed(s.f.pageTree(), "pcorr"));
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSolution"), DataDir + "fvSolution-removed.expected");
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// The solver decides the second row: GAMG smooths, the others precondition.
void tst_NumericalSetupNumerics::fvSolutionSolverSwitches()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(15));
    QVERIFY(s.f.pickCombo("p_rgh/solver", "GAMG"));
    QCOMPARE(s.line("p_rgh/smoother"), QStringLiteral("smoother |  | [DIC] | green | disabled"));
    QVERIFY(s.f.pickCombo("U/solver", "GAMG"));
    QVERIFY(s.f.pickCombo("U/solver", "PBiCG"));
    QCOMPARE(s.line("U/preconditioner"), QStringLiteral("preconditioner |  | [DILU] | green | disabled"));
    QVERIFY(s.f.pickCombo("PIMPLE/momentumPredictor", "yes"));
    QVERIFY(s.f.pickCombo("pcorr/solver", "PBiCG"));
    QVERIFY(s.f.clickCheck("\"alpha.water.*\"/alphaOuterCorrectors"));
    QVERIFY(s.f.typeValue("\"alpha.water.*\"/nAlphaSubCycles", "2"));
    QVERIFY(s.f.typeValue("p_rghFinal/relTol", "-1")); // refused
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "fvSolutionPage-switched.expected");
    s.setup->saveRow();
    COMPARE_GOLDEN_FILE(s.f.read("system/fvSolution"), DataDir + "fvSolution-switched.expected");
    // Refused when typed, and named again by the Save that wrote the other rows.
    const QString refusal = QStringLiteral("p_rghFinal / relTol = -1 (The value is out of range. (The value must be > 0))");
    QCOMPARE(s.f.messages.texts(),
             QStringList({"ERROR!! p_rghFinal / relTol: The value is out of range. (The value must be > 0)",
                          "ERROR!! Not written: " + refusal}));
    QCOMPARE(s.f.read("TIDlox.log"), "Created: ~/system/fvSolution\nNot written: " + refusal + '\n');
}

void tst_NumericalSetupNumerics::fvSolutionCopiedBlockFollowsItsSave_data()
{
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("Save") << false;
    QTest::newRow("Save All") << true;
}

// A final block that copies its field's, as received: "p_rghFinal { $p_rgh;
// relTol 0; }". A Save of p_rgh's tolerance changes p_rghFinal's too, and
// the open page shows it at once, as the page built again does (unmarked).
void tst_NumericalSetupNumerics::fvSolutionCopiedBlockFollowsItsSave()
{
    QFETCH(bool, saveAll);
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(15));
    s.setup->saveRow();
    QString text = s.f.read("system/fvSolution");
    const QRegularExpression finalBlock(QStringLiteral("p_rghFinal\\s*\\{[^}]*\\}"));
    QVERIFY(text.contains(finalBlock));
    text.replace(finalBlock, QStringLiteral("p_rghFinal\n    {\n        $p_rgh;\n        relTol          0;\n    }"));
    QVERIFY(GoldenFile::write(s.f.path("system/fvSolution"), text));
    QCOMPARE(s.f.project->fvSolution->load(), 0);
    QVERIFY(s.open(15));
    const QString before = s.line("p_rgh/tolerance").section(" | ", 2, 2);
    QCOMPARE(s.line("p_rghFinal/tolerance").section(" | ", 2, 2), before);

    QVERIFY(s.f.typeValue("p_rgh/tolerance", "3e-06"));
    if (saveAll)
        s.setup->saveMarkedPages();
    else
        s.setup->saveRow();
    QCOMPARE(s.line("p_rghFinal/tolerance").section(" | ", 2, 2), QStringLiteral("3e-06"));
    QCOMPARE(s.f.project->fvSolution->getTypeFvSolution(QStringLiteral("p_rghFinal")).tolerance, 3e-06);
    // The values shown, each row's name, unit and value (a save paints rows, a page built anew does not).
    const auto values = [&s] {
        QStringList rows = s.f.dumpPage().split('\n');
        for (QString &row : rows)
            row = row.section(QStringLiteral(" | "), 0, 2);
        return rows.join('\n');
    };
    const QString shown = values();
    QVERIFY(s.open(15));
    COMPARE_TEXT(values(), shown);
    QVERIFY(!s.f.read("system/fvSolution").contains("p_rghFinal\n    {\n        $p_rgh;\n        relTol          0;\n"
                                                     "        tolerance")
            && s.f.read("system/fvSolution").contains("$p_rgh;"));
    QCOMPARE(s.f.messages.texts(MessageSink::Critical), QStringList());
}

void tst_NumericalSetupNumerics::addListsFollowTheTurbulenceModel_data()
{
    QTest::addColumn<QString>("simulation");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("solutionList");
    QTest::addColumn<QString>("divList");
    const QString plain = "-- Select -- | \"alpha.water.*\" | pcorr | p_rgh | U | nuTilda | R";
    const QString div = "-- Select -- | div(rhoPhi,U) | div(phi,R) | div(phi,nuTilda) | "
                        "div(((rho*nuEff)*dev2(T(grad(U))))) | div(phirb,alpha) | div(R) | div(phi,alpha) | "
                        "div((rhoPhi|interpolate(porosity)),U) | div((muEff*dev(T(grad(U)))))";
    QTest::newRow("laminar") << "laminar" << "kOmegaSST" << plain << div;
    QTest::newRow("kEpsilon") << "RAS" << "kEpsilon" << plain + " | k | epsilon" << div + " | div(phi,k) | div(phi,epsilon)";
    QTest::newRow("kOmega") << "RAS" << "kOmega" << plain + " | k | omega" << div + " | div(phi,k) | div(phi,omega)";
    QTest::newRow("kOmegaSST") << "RAS" << "kOmegaSST" << plain + " | k" << div + " | div(phi,k) | div(phi,omega)";
    QTest::newRow("realizableKE") << "RAS" << "realizableKE" << plain + " | k"
                                  << div + " | div(phi,k) | div(phi,epsilon)";
}

// Files that exist are left as they are, so everything not in them is offered.
void tst_NumericalSetupNumerics::addListsFollowTheTurbulenceModel()
{
    QFETCH(QString, simulation);
    QFETCH(QString, model);
    QFETCH(QString, solutionList);
    QFETCH(QString, divList);
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(GoldenFile::write(s.f.path("constant/turbulenceProperties"),
                              QString(TurbulenceText).arg(simulation, model)));
    QCOMPARE(s.f.project->fvSchemes->createFile(), 0);
    QCOMPARE(s.f.project->fvSolution->createFile(), 0);
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(15));
    QCOMPARE(s.addList(), "add: " + solutionList + "\n");
    QVERIFY(s.open(14));
    QCOMPARE(s.addList(), "add: " + divList + "\n");
    QVERIFY(!s.isMarked(14) && !s.isMarked(15));
}

QTEST_MAIN(tst_NumericalSetupNumerics)
#include "tst_NumericalSetupNumerics.moc"
