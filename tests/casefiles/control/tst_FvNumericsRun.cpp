#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "OpenFoamCase.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

class TestFvNumericsRun : public QObject
{
    Q_OBJECT

private slots:
    void interFoamRunsToEnd_data();
    void interFoamRunsToEnd();

private:
    void writeFvSolution(const QString &caseDir, const QStringList &fields);
    void writeFvSchemes(const QString &caseDir, const QList<QPair<QString, QString>> &entries);

    MyTree tree;
};

void TestFvNumericsRun::writeFvSolution(const QString &caseDir, const QStringList &fields)
{
    FileFvSolution solution(caseDir);
    // The momentum predictor is switched on through the page so that U is solved too.
    QTreeWidget page;
    page.setColumnCount(3);
    QTreeWidgetItem *pimple = tree.createItem(&page, QStringLiteral("PIMPLE"), QString(), QString(), false);
    auto *predictor = new QComboBox;
    predictor->addItems({QStringLiteral("no"), QStringLiteral("yes")});
    QTreeWidgetItem *row = tree.createItemCbo(pimple, solution.keys.momentumPredictor, predictor, false, QString(),
                                              false);

    for (const QString &field : fields) {
        bool twin = false;
        solution.new_Solver(&page, field, twin);
        tree.createItem(&page, field, QString(), QString(), false);
        if (twin) {
            solution.new_Solver(&page, field + QStringLiteral("Final"), twin);
            tree.createItem(&page, field + QStringLiteral("Final"), QString(), QString(), false);
        }
    }
    predictor->setCurrentText(QStringLiteral("yes"));
    page.setCurrentItem(row);
    QVERIFY(!solution.checkValues(&page));
    QCOMPARE(solution.save_FvSolution(&page), 0);
}

void TestFvNumericsRun::writeFvSchemes(const QString &caseDir, const QList<QPair<QString, QString>> &entries)
{
    FileFvSchemes schemes(caseDir);
    QCOMPARE(schemes.createFile(), 0);
    QTreeWidget page;
    page.setColumnCount(3);
    QTreeWidgetItem *div = tree.createItem(&page, schemes.keys.divSchemes, QString(), QString(), false);
    for (const auto &entry : entries) {
        auto *box = new QComboBox;
        box->addItems(schemes.divSchemesNames);
        box->setCurrentText(entry.second);
        QCOMPARE(box->currentText(), entry.second);
        tree.createItemCbo(div, entry.first, box, false, QString(), false);
        schemes.new_DivSchemes(&page);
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
    QTemporaryDir dir;
    const QString caseDir = dir.path();
    QVERIFY(OpenFoamCase::writeBaseCase(caseDir));
    if (ras)
        // kOmegaSST needs the distance to the bottom wall, so without the wallDist
        // section the solver stops; k and omega are convected (asymmetric matrices).
        QVERIFY(OpenFoamCase::writeRasFields(caseDir, true)
                && OpenFoamCase::writeRasProperties(caseDir, QStringLiteral("kOmegaSST")));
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
    if (ras) {
        fields << QStringLiteral("k") << QStringLiteral("omega");
        entries << qMakePair(QStringLiteral("div(phi,k)"), QStringLiteral("Gauss upwind"))
                << qMakePair(QStringLiteral("div(phi,omega)"), QStringLiteral("Gauss upwind"));
    }
    writeFvSolution(caseDir, fields);
    writeFvSchemes(caseDir, entries);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));

    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(caseDir);
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));
    const OpenFoamCase::Result run = OpenFoamCase::run(caseDir, QStringLiteral("interFoam"));
    const QString log = run.output.right(3000) + run.errors.right(3000);
    dir.setAutoRemove(run.exitCode == 0);
    QVERIFY2(run.exitCode == 0, qPrintable(log));
    QVERIFY2(run.output.contains(QStringLiteral("\nEnd")), qPrintable(log));
    // The momentum predictor really solved U, and with RAS k and omega, by the written solvers.
    QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for Ux")), qPrintable(log));
    if (ras) {
        QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for k")), qPrintable(log));
        QVERIFY2(run.output.contains(QStringLiteral("DILUPBiCG:  Solving for omega")), qPrintable(log));
    }
}

QTEST_MAIN(TestFvNumericsRun)
#include "tst_FvNumericsRun.moc"
