// A real interFoam run (through the tiDlox stand-in) on a case whose
// controlDict this code wrote, sampling through every function object the
// pages can add, the residuals too: the results must land where the
// post-process pages read them, and the solver must drop none of them.

#include "CaseFolder.h"
#include "ControlDictKit.h"
#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace ControlDictKit;

namespace {

// The base case: x 0..2, y 0..0.1, z 0..1, water below z = 0.5.
const VerticesStruct CaseBox{0, 0, 0, 2, 0.1, 1};

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

class TestControlDictRun : public QObject
{
    Q_OBJECT

private slots:
    void solverSamplesThroughWrittenFunctionObjects();
};

void TestControlDictRun::solverSamplesThroughWrittenFunctionObjects()
{
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("system/controlDict"))));

    FileControlDict c(dir.path());
    QCOMPARE(c.load(), 1);

    // A short run: the Parameters page, its residuals ticked, then the whole file is written.
    auto parameters = parametersPage(c, true);
    comboOf(parameters->topLevelItem(0))->setCurrentText(QStringLiteral("startTime"));
    parameters->setCurrentItem(parameters->topLevelItem(0));
    QVERIFY(!c.checkValues_Parameters(parameters.get()));
    const QList<QPair<int, QString>> edits = {{1, QStringLiteral("0.02")}, {2, QStringLiteral("0.001")},
                                              {4, QStringLiteral("0.01")}, {14, QStringLiteral("0.005")}};
    for (const auto &edit : edits) {
        editItem(parameters->topLevelItem(edit.first), edit.second);
        QVERIFY(!c.checkValues_Parameters(parameters.get()));
    }
    QCOMPARE(c.save_Parameters(parameters.get()), 0);

    c.newItem_PunProbes(0);
    auto probes = probeTable(c);
    const QStringList point = {QStringLiteral("1"), QStringLiteral("0.05"), QStringLiteral("0.25")};
    for (int column = 0; column < 3; ++column) {
        editCell(*probes, 0, column, point.at(column));
        QVERIFY(!c.checkValues_PunProbes(probes.get(), CaseBox));
    }
    Boxes probeFields(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsP")});
    QCOMPARE(c.save_PunProbes(probes.get(), probeFields.list), 0);

    const Sets line = c.newItem_Lines(QStringLiteral("line1"), CaseBox.zMin, CaseBox.zMax);
    auto lines = lineTable(c);
    editCell(*lines, 0, 0, QStringLiteral("1"));
    QVERIFY(!c.checkValues_Lines(lines.get(), CaseBox));
    editCell(*lines, 0, 1, QStringLiteral("0.05"));
    QVERIFY(!c.checkValues_Lines(lines.get(), CaseBox));
    Boxes lineFields(c, {QStringLiteral("chkFieldsU"), QStringLiteral("chkFieldsAlphaWater")});
    QCOMPARE(c.save_Lines(lines.get(), lineFields.list), 0);

    QCOMPARE(c.save_FreeSurfaces(true), 0);
    const Forces forces = c.newItem_Forces(QStringLiteral("forcesbottom_1"), QStringLiteral("bottom"));
    const Press press = c.newItem_Press(QStringLiteral("pressoutlet_1"), QStringLiteral("outlet"));
    QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.texts().join(QLatin1Char('\n'))));

    FileControlDict written(dir.path());
    QCOMPARE(written.load(), 0);
    QCOMPARE(written.endTime(), 0.02);

    const OpenFoamCase::Result run = OpenFoamCase::runSolver(dir.path(), written.application());
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));

    const QString results = dir.filePath(QStringLiteral("postProcessing"));
    const QStringList files = filesBelow(results);
    const QString listing = files.join(QLatin1Char('\n'));
    QVERIFY2(files.contains(QStringLiteral("probes/0/U")), qPrintable(listing));
    bool lineFile = false;
    for (const QString &file : files) {
        const QStringList parts = file.split(QLatin1Char('/'));
        if (parts.size() == 3 && parts.at(0) == QLatin1String("line") && parts.at(2).contains(QStringLiteral("alpha.water"))
            && parts.at(2).startsWith(line.name + QLatin1Char('_')))
            lineFile = true;
    }
    QVERIFY2(lineFile, qPrintable(listing));
    QVERIFY2(!filesBelow(dir.filePath(QStringLiteral("postProcessing/freeSurface"))).isEmpty(), qPrintable(listing));
    QVERIFY2(files.contains(forces.name + QStringLiteral("/0/force.dat")), qPrintable(listing));
    QVERIFY2(!filesBelow(dir.filePath(QStringLiteral("postProcessing/") + press.name)).isEmpty(),
             qPrintable(listing));
    QVERIFY2(files.contains(QStringLiteral("residuals/0/solverInfo.dat")), qPrintable(listing));
    // Every block we wrote is a function object the toolbox knows, written
    // with the keys it reads without a warning.
    for (const QString &said : {QStringLiteral("Unknown function type"), QStringLiteral("Using deprecated")})
        QVERIFY2(!run.output.contains(said), qPrintable(run.output.right(3000)));
    QVERIFY2(!run.errors.contains(QStringLiteral("deemed to be")), qPrintable(run.errors));
}

QTEST_MAIN(TestControlDictRun)
#include "tst_ControlDictRun.moc"
