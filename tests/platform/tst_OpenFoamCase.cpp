#include "OpenFoamCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    QTemporaryDir dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::prepareMesh(dir.path());
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));
    const QString boundary = QDir(dir.path()).filePath(QStringLiteral("constant/polyMesh/boundary"));
    QFile file(boundary);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().count("type            empty;"), 2);

    const OpenFoamCase::Result solver = OpenFoamCase::run(dir.path(), QStringLiteral("interFoam"));
    QVERIFY2(solver.exitCode == 0, qPrintable(solver.errors));
    QVERIFY(solver.output.contains(QStringLiteral("\nEnd")));
    QVERIFY(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("0.05/alpha.water"))));
}

QTEST_GUILESS_MAIN(TestOpenFoamCase)
#include "tst_OpenFoamCase.moc"
