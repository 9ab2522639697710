#include "FileDecomposeParDict.h"
#include "MessageRecorder.h"
#include "MyTree.h"
#include "OpenFoamCase.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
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
    QTemporaryDir dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(dir.path());
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));

    FileDecomposeParDict dict(dir.path());
    MyTree editor;
    QTreeWidget tree;
    editor.createItem(&tree, QStringLiteral("Numerical Solver"), QStringLiteral("interFoam"), QString(), false);
    QTreeWidgetItem *executionType =
        editor.createItem(&tree, QStringLiteral("Execution Type"), QStringLiteral("Parallel"), QString(), false);
    auto *methods = new QComboBox;
    methods->addItems(dict.methods());
    editor.createItemCbo(executionType, QStringLiteral("method"), methods, false, QString(), false);
    const int pieces[] = {2, 1, 1};
    for (int i = 0; i < 3; ++i)
        editor.createItem(executionType, QStringLiteral("Descompose"), 4, false, QString(), false);
    editor.createItem(executionType, QStringLiteral("numberOfSubdomains"), 64, false, QString(), false);
    for (int i = 0; i < 3; ++i) {
        executionType->child(i + 1)->setText(2, QString::number(pieces[i]));
        tree.setCurrentItem(executionType->child(i + 1));
        executionType->child(4)->setText(2, QStringLiteral("2"));
        QCOMPARE(dict.checkValues(&tree), false);
    }
    QCOMPARE(dict.save_Simulation(&tree), 0);
    QCOMPARE(dict.numberOfSubdomains(), 2);

    const OpenFoamCase::Result decompose = OpenFoamCase::run(dir.path(), QStringLiteral("decomposePar"));
    QVERIFY2(decompose.exitCode == 0, qPrintable(decompose.output + decompose.errors));
    QVERIFY(QDir(dir.filePath(QStringLiteral("processor0"))).exists());
    QVERIFY(QDir(dir.filePath(QStringLiteral("processor1"))).exists());
    QVERIFY(!QDir(dir.filePath(QStringLiteral("processor2"))).exists());

    const QString command = QStringLiteral("mpirun -np %1 --oversubscribe interFoam -parallel")
                                .arg(dict.numberOfSubdomains());
    const OpenFoamCase::Result solver = OpenFoamCase::run(dir.path(), command);
    QVERIFY2(solver.exitCode == 0, qPrintable(solver.output.right(2000) + solver.errors));
    QVERIFY(solver.output.contains(QStringLiteral("\nEnd")));
}

QTEST_MAIN(TestParallelRun)
#include "tst_ParallelRun.moc"
