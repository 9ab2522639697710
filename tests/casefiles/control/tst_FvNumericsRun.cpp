/*
 * Builds fvSolution and fvSchemes through the same page builders and file classes the numerics
 * pages use, then runs interFoam on the case to show the solver accepts what they write.
 * interFoamRunsToEnd writes a base case and deletes its two numerics files. It then regenerates
 * them: writeFvSolution adds a solver block per field and switches the momentum predictor on, and
 * writeFvSchemes adds one div scheme per entry. The RAS row adds k and omega to both lists. The
 * solver output is then searched for the "Solving for" lines of the fields whose blocks were
 * written.
 */
#include "CaseFolder.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FvSchemesPage.h"
#include "FvSolutionPage.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "NumericsRows.h"
#include "OpenFoamCase.h"
#include "SharedConstants.h"

#include <QComboBox>
#include <QDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TestFvNumericsRun : public QObject
{
    Q_OBJECT

private slots:
    void interFoamRunsToEnd_data();
    void interFoamRunsToEnd();

private:
    void writeFvSolution(const QString &caseDir, const QStringList &fields);
    void writeFvSchemes(const QString &caseDir, const QList<QPair<QString, QString>> &entries);

    // Used only to fetch the combo box a row carries in its value column.
    MyTree tree;
};

// For each field, new_Solver makes the record and sets twin. When twin is true, the field's
// "Final" block is added right after it, and twin is overwritten by that second call. The page is
// then checked and saved; a false from checkValues means nothing was refused.
void TestFvNumericsRun::writeFvSolution(const QString &caseDir, const QStringList &fields)
{
    FileFvSolution solution(caseDir);
    const FvSolutionPage builder;
    // The unique_ptr owns the page tree build() returns, so the tree is deleted when the helper
    // ends.
    const std::unique_ptr<QTreeWidget> page(builder.build(solution, solution));
    for (const QString &field : fields) {
        bool twin = false;
        TypeFvSolution record = solution.new_Solver(page.get(), field, twin);
        builder.addSolverBlock(page.get(), solution, field, record, record);
        if (twin) {
            const QString final = field + QStringLiteral("Final");
            record = solution.new_Solver(page.get(), final, twin);
            builder.addSolverBlock(page.get(), solution, final, record, record);
        }
    }
    // The momentum predictor is switched on through the page so that U is solved too.
    QTreeWidgetItem *row = page->topLevelItem(NumericsRows::Pimple)->child(NumericsRows::MomentumPredictor);
    tree.getItemCbo(row, DataTree.value)->setCurrentText(QStringLiteral("yes"));
    // checkValues takes only the page, so the edited row is made the current item before the
    // check.
    page->setCurrentItem(row);
    QVERIFY(!solution.checkValues(page.get()));
    // Status 0 is the only result accepted from the save.
    QCOMPARE(solution.save_FvSolution(page.get()), 0);
}

// createFile() writes the file first. Then each entry adds a div row, sets its scheme, and
// registers it with new_DivSchemes. The final size check shows every entry became its own scheme,
// with none merged or lost.
void TestFvNumericsRun::writeFvSchemes(const QString &caseDir, const QList<QPair<QString, QString>> &entries)
{
    FileFvSchemes schemes(caseDir);
    QCOMPARE(schemes.createFile(), 0);
    const FvSchemesPage builder;
    const std::unique_ptr<QTreeWidget> page(builder.build(schemes, schemes));
    QTreeWidgetItem *div = page->topLevelItem(NumericsRows::DivSchemes);
    for (const auto &entry : entries) {
        builder.addDivScheme(page.get(), schemes, entry.first);
        // addDivScheme appends, so the new row is the last child of the DivSchemes group.
        QComboBox *box = tree.getItemCbo(div->child(div->childCount() - 1), DataTree.value);
        box->setCurrentText(entry.second);
        // On a non-editable QComboBox, setCurrentText only moves to an existing item. This compare
        // therefore fails when the scheme is not among the offered choices.
        QCOMPARE(box->currentText(), entry.second);
        schemes.new_DivSchemes(page.get());
    }
    QCOMPARE(schemes.mapDivSchemes().size(), entries.size());
}

void TestFvNumericsRun::interFoamRunsToEnd_data()
{
    QTest::addColumn<bool>("ras");
    QTest::newRow("laminar") << false;
    QTest::newRow("kOmegaSST") << true;
}

void TestFvNumericsRun::interFoamRunsToEnd()
{
    QFETCH(bool, ras);
    MessageRecorder messages;
    CaseFolder dir;
    const QString caseDir = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(caseDir));
    if (ras)
        // kOmegaSST needs the distance to the bottom wall, so without the wallDist
        // section the solver stops; k and omega are convected (asymmetric matrices).
        QVERIFY(OpenFoamCase::writeRasFields(caseDir, true)
                && OpenFoamCase::writeRasProperties(caseDir, QStringLiteral("kOmegaSST")));
    // QFile::remove fails on a missing file, so these two checks also prove the base case wrote
    // both files before the helpers replace them.
    QVERIFY(QFile::remove(QDir(caseDir).filePath(QStringLiteral("system/fvSolution"))));
    QVERIFY(QFile::remove(QDir(caseDir).filePath(QStringLiteral("system/fvSchemes"))));

    // interFoam corrects the initial fluxes first, which needs pcorr and its Final twin.
    QStringList fields = {QStringLiteral("\"alpha.water.*\""), QStringLiteral("pcorr"), QStringLiteral("p_rgh"),
                          QStringLiteral("U")};
    // The "Gauss linearUpwind limitedGrad" choice has to be a scheme the solver knows.
    QList<QPair<QString, QString>> entries = {
        {QStringLiteral("div(rhoPhi,U)"), QStringLiteral("Gauss linearUpwind limitedGrad")},
        {QStringLiteral("div(phi,alpha)"), QStringLiteral("Gauss vanLeer")},
        {QStringLiteral("div(phirb,alpha)"), QStringLiteral("Gauss linear")},
        {QStringLiteral("div(((rho*nuEff)*dev2(T(grad(U)))))"), QStringLiteral("Gauss linear")}};
    // RAS also needs solver blocks for k and omega and a convection scheme for each.
    if (ras) {
        fields << QStringLiteral("k") << QStringLiteral("omega");
        entries << qMakePair(QStringLiteral("div(phi,k)"), QStringLiteral("Gauss upwind"))
                << qMakePair(QStringLiteral("div(phi,omega)"), QStringLiteral("Gauss upwind"));
    }
    writeFvSolution(caseDir, fields);
    writeFvSchemes(caseDir, entries);
    // A failed QCOMPARE inside a helper returns only from that helper, so the test checks for
    // failure here before starting the solver.
    if (QTest::currentTestFailed())
        return;
    // Any message box raised while building the pages fails the test, and the recorded texts are
    // printed.
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(caseDir);
    // run.report() is printed whenever a solver check fails, so the solver's own output is
    // visible.
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    // The momentum predictor really solved U, and with RAS k and omega, by the written solvers.
    QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for Ux")), qPrintable(run.report()));
    // k and omega are looked for only in the RAS row, where their blocks and schemes were added.
    if (ras) {
        QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for k")), qPrintable(run.report()));
        QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for omega")), qPrintable(run.report()));
    }
}

QTEST_MAIN(TestFvNumericsRun)
#include "tst_FvNumericsRun.moc"
