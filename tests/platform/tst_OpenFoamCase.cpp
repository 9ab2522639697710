#include "CaseFolder.h"
#include "OpenFoamCase.h"

#include <QFile>
#include <QtTest>

// The shared case that the dictionary suites start from must itself run, or
// their failures would say nothing about the files they write.
class TestOpenFoamCase : public QObject
{
    Q_OBJECT

private slots:
    void baseCaseRunsToTheEnd();
};

void TestOpenFoamCase::baseCaseRunsToTheEnd()
{
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result solver = OpenFoamCase::runSolver(dir.path());
    QVERIFY2(solver.ranToEnd(), qPrintable(solver.report()));
    // The mesh was made 2D: front and back are empty.
    QCOMPARE(dir.read(QStringLiteral("constant/polyMesh/boundary")).count(QStringLiteral("type            empty;")), 2);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("0.05/alpha.water"))));
}

QTEST_GUILESS_MAIN(TestOpenFoamCase)
#include "tst_OpenFoamCase.moc"
