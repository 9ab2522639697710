/*
 * Writes a base case and its mesh, then edits the Simulation page's decomposition rows so x is
 * split in two. It saves decomposeParDict, runs decomposePar, and checks that exactly processor0
 * and processor1 appear. Finally it runs interFoam under mpirun with the saved subdomain count and
 * expects the run's closing End line.
 */
#include "CaseFolder.h"
#include "ControlDictKit.h"
#include "FileDecomposeParDict.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "SimulationRows.h"

#include <QDir>
#include <QTreeWidget>
#include <QtTest>

// decomposeParDict as the Simulation page saves it drives a real two-process run.
class TestParallelRun : public QObject
{
    Q_OBJECT

private slots:
    void twoSubdomainsRunToTheEnd();
};

void TestParallelRun::twoSubdomainsRunToTheEnd()
{
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(dir.path());
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));

    FileDecomposeParDict dict(dir.path());
    const std::unique_ptr<QTreeWidget> page = ControlDictKit::parallelPage(dict);
    QTreeWidgetItem *executionType = page->topLevelItem(SimulationRows::ExecutionType);
    // Pieces per axis, x, y then z: 2 × 1 × 1 gives two subdomains, the count written into
    // NumberOfSubdomains.
    const int pieces[] = {2, 1, 1};
    for (int axis = 0; axis < 3; ++axis) {
        ControlDictKit::editItem(executionType->child(SimulationRows::DecomposeX + axis),
                                 QString::number(pieces[axis]));
        // The subdomain count is set again after each axis edit, so every checkValues call sees a
        // count of 2. A false result means the page accepted the values.
        executionType->child(SimulationRows::NumberOfSubdomains)->setText(DataTree.value, QStringLiteral("2"));
        QCOMPARE(dict.checkValues(page.get()), false);
    }
    QCOMPARE(dict.save_Simulation(page.get()), 0);
    QCOMPARE(dict.numberOfSubdomains(), 2);

    const OpenFoamCase::Result decompose = OpenFoamCase::run(dir.path(), QStringLiteral("decomposePar"));
    QVERIFY2(decompose.exitCode == 0, qPrintable(decompose.output + decompose.errors));
    QVERIFY(QDir(dir.filePath(QStringLiteral("processor0"))).exists());
    QVERIFY(QDir(dir.filePath(QStringLiteral("processor1"))).exists());
    // The absence of processor2 shows decomposePar made exactly two pieces, no more.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("processor2"))).exists());

    // The process count comes from the saved dictionary, so it matches the decomposition.
    // --oversubscribe is the Open MPI option that allows more processes than available cores.
    const QString command = QStringLiteral("mpirun -np %1 --oversubscribe interFoam -parallel")
                                .arg(dict.numberOfSubdomains());
    const OpenFoamCase::Result solver = OpenFoamCase::run(dir.path(), command);
    // Only the last 2000 characters of the output are printed, alongside the errors.
    QVERIFY2(solver.exitCode == 0, qPrintable(solver.output.right(2000) + solver.errors));
    QVERIFY(solver.output.contains(QStringLiteral("\nEnd")));
}

QTEST_MAIN(TestParallelRun)
#include "tst_ParallelRun.moc"
