// The Numerical Setup panel with Debian's real OpenFOAM: setFields from the
// action bar on a 2D flume whose mesh, water box and porous zone were made
// on the pages; a new project whose pages were each opened and saved once
// runs the solver; topoSet without its dictionary reports the toolbox's
// complaint; a zone saved before the mesh existed still gets its cells.

#include "NumericalSetupKit.h"

#include "BoxStl.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileTurbulenceProperties.h"
#include "Mesh.h"
#include "OpenFoamCase.h"

#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const int StepTimeoutMs = 240000;
// The block-mesh page's domain: x 0..10, z 0..5 in 10 x 5 cells of 1 m, one across y.
const int CellsX = 10;
const int CellsZ = 5;

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
}

// The cell values of a field file's nonuniform internal field, as written.
QStringList cellValues(const QString &fieldText)
{
    const QRegularExpression list(QStringLiteral("internalField\\s+nonuniform\\s+List<scalar>\\s*\\d+\\s*\\(([^)]*)\\)"));
    const QRegularExpressionMatch match = list.match(fieldText);
    return match.hasMatch() ? match.captured(1).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts) : QStringList();
}

// \a inside for the cells (x index, z index) that \a cell picks, \a outside elsewhere, in blockMesh's order.
QStringList expectedCells(const std::function<bool(int, int)> &cell, const QString &inside, const QString &outside)
{
    QStringList values;
    for (int k = 0; k < CellsZ; ++k) {
        for (int i = 0; i < CellsX; ++i)
            values.append(cell(i, k) ? inside : outside);
    }
    return values;
}

// A new project as a 2D flume meshed from its block-mesh page: the fields of
// 0.orig are the test case's (the patch page writes them in the application),
// the mesh is made by blockMesh from the Mesh panel.
struct MeshedFlume : Setup
{
    /// \a beforeMesh runs on the new project's Numerical Setup panel before blockMesh.
    explicit MeshedFlume(const std::function<bool(MeshedFlume &)> &beforeMesh = nullptr)
        : Setup(false)
    {
        ready = make(beforeMesh);
    }
    bool make(const std::function<bool(MeshedFlume &)> &beforeMesh)
    {
        if (!f.createProject())
            return false;
        if (beforeMesh && !(makePanel() && beforeMesh(*this)))
            return false;
        const QString scratch = f.dir.filePath("baseCase");
        if (!OpenFoamCase::writeBaseCase(scratch))
            return false;
        for (const char *field : {"alpha.water", "U", "p_rgh"}) {
            if (!QFile::copy(scratch + "/0/" + field, f.path("0.orig/" + QString(field))))
                return false;
        }
        Mesh *mesh = f.makePanel<Mesh>();
        f.showPage(mesh->createForm_BlockMesh(f.viewer));
        if (!f.pickComboByKeyboard("Space Mesh", "2D"))
            return false;
        f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        mesh->saveRow();
        if (!mesh->executeFuncionsFOAM(CodeExec.blockMesh) || !waitForEnd(mesh))
            return false;
        if (f.messages.texts(MessageSink::Critical).size() > 0)
            return false;
        f.messages.clear();
        f.leavePage();
        return makePanel();
    }
};

} // namespace

class tst_NumericalSetupOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void setFieldsFillsTheBoxAndTheZone();
    void newProjectRunsAsMade();
    void topoSetWithoutItsDictionary();
    void zoneSavedBeforeTheMesh();
};

// setFields writes the missing fvSchemes and fvSolution after one warning
// box; water is in exactly the box's cells, the zone's index exactly in the
// cells the porous surface cuts.
void tst_NumericalSetupOpenFoam::setFieldsFillsTheBoxAndTheZone()
{
    MeshedFlume s;
    QVERIFY(s.ready);
    QObject::connect(s.f.ui->btnExecSetFields, &QPushButton::clicked, s.setup,
                     &NumericalSetup::on_btnExecSetFields_clicked);

    QVERIFY(s.open(13));
    QVERIFY(s.f.typeValue("water/box xMax", "4.2"));
    QVERIFY(s.f.typeValue("water/box yMin", "-1"));
    QVERIFY(s.f.typeValue("water/box yMax", "11"));
    QVERIFY(s.f.typeValue("water/box zMax", "2.2"));
    s.setup->saveRow();

    // The surface lies inside cells x 6..8, z 0..2: it cuts exactly four.
    const QString reef = s.f.dir.filePath("reef.stl");
    QVERIFY(GoldenFile::write(reef, boxStl(6.2, -1, 0.2, 7.8, 11, 1.8)));
    QVERIFY(s.open(11));
    FileChooserRecorder files;
    files.answer(reef);
    QVERIFY(s.addRow());
    QVERIFY(s.f.typeValue("reef.stl/porosity", "0.5"));
    QVERIFY(s.f.typeValue("reef.stl/D50", "0.1"));
    QVERIFY(s.f.typeValue("reef.stl/outsidePoints/outsidePoints X", "9.5"));
    QVERIFY(s.f.typeValue("reef.stl/outsidePoints/outsidePoints Y", "5"));
    QVERIFY(s.f.typeValue("reef.stl/outsidePoints/outsidePoints Z", "4.5"));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(MessageSink::Critical), QStringList());

    QVERIFY(s.f.ui->btnExecSetFields->isEnabled());
    s.f.messages.clear();
    QTest::mouseClick(s.f.ui->btnExecSetFields, Qt::LeftButton);
    QVERIFY(waitForEnd(s.setup));
    QCOMPARE(s.f.messages.texts(MessageSink::Warning),
             QStringList("WARNING!! The file does not exist and will be created.\n ( " + s.f.path("system/fvSchemes")
                         + " )\n ( " + s.f.path("system/fvSolution") + " )"));
    QVERIFY2(s.f.messages.texts(MessageSink::Information) == QStringList("OK!! setFields End"),
             qPrintable(s.f.messages.texts().join('\n') + s.f.read("TIDlox.log").right(3000)));

    const auto inWater = [](int i, int k) { return i < 4 && k < 2; };
    QCOMPARE(cellValues(s.f.read("0/alpha.water")), expectedCells(inWater, "1", "0"));
    const auto inReef = [](int i, int k) { return (i == 6 || i == 7) && k < 2; };
    QCOMPARE(cellValues(s.f.read("0/porosityIndex")), expectedCells(inReef, "1", "0"));
    QVERIFY(s.f.read("0/porosityIndex").contains("front\n    {\n        type            empty;"));
}

// A new project whose pages were each opened and saved once, with no scheme
// or solver added, runs: the files first written hold what the solver needs.
void tst_NumericalSetupOpenFoam::newProjectRunsAsMade()
{
    MeshedFlume s;
    QVERIFY(s.ready);
    for (int index : {6, 7, 11, 12, 13, 14, 15}) {
        s.f.showPage(buildPage(s.setup, index, s.f));
        s.setup->saveRow();
    }
    // The turbulence page, which writes this file, is built elsewhere.
    QCOMPARE(s.f.project->turbulenceProperties->save(), 0);
    QCOMPARE(s.f.messages.texts(MessageSink::Critical),
             QStringList("ERROR!! The file has not been saved.")); // the mangrove page's
    QVERIFY(s.setup->executeFuncionsFOAM(CodeExec.setFields));
    QVERIFY(waitForEnd(s.setup));
    QCOMPARE(s.f.messages.texts(MessageSink::Warning),
             QStringList("WARNING!! Cannot save file because no item has been added")); // the porous page's

    // Two steps of 0.1 s.
    QString control = s.f.read("system/controlDict");
    control.replace(QRegularExpression("endTime\\s+[^;]+;"), "endTime 0.2;");
    control.replace(QRegularExpression("adjustTimeStep\\s+[^;]+;"), "adjustTimeStep no;");
    QVERIFY(GoldenFile::write(s.f.path("system/controlDict"), control));
    QVERIFY(s.f.project->controlDict->load() == 0);
    const OpenFoamCase::Result run = OpenFoamCase::run(s.f.folder, "interFoam");
    QVERIFY2(run.ranToEnd(), qPrintable(run.report()));
    QCOMPARE(run.output.count(QRegularExpression("\\nTime = ")), 2);
}

// The step runs although its button stays disabled; the toolbox's complaint
// about the missing dictionary is the failure shown and logged.
void tst_NumericalSetupOpenFoam::topoSetWithoutItsDictionary()
{
    MeshedFlume s;
    QVERIFY(s.ready);
    QVERIFY(s.open(7));
    QVERIFY(!s.f.ui->btnExecTopoSet->isEnabled());
    s.setup->on_btnExecTopoSet_clicked();
    QVERIFY(waitForEnd(s.setup));
    const QStringList errors = s.f.messages.texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("topoSetDict"), qPrintable(errors.first()));
    const QString log = s.f.read("TIDlox.log");
    QVERIFY2(log.contains("cannot find file \"~/system/topoSetDict\""), qPrintable(log.right(2000)));
    QVERIFY(s.f.ui->txtBrowserLog->toPlainText().contains("FOAM FATAL ERROR"));
    QVERIFY(!QFileInfo::exists(s.f.path("system/topoSetDict")));
}

// A zone saved before blockMesh wrote porosityIndex without patches; setFields
// still runs once the mesh exists, the zone's cells marked.
void tst_NumericalSetupOpenFoam::zoneSavedBeforeTheMesh()
{
    FileChooserRecorder files;
    MeshedFlume s([&files](MeshedFlume &early) {
        const QString reef = early.f.dir.filePath("reef.stl");
        files.answer(reef);
        if (!GoldenFile::write(reef, boxStl(6.2, -1, 0.2, 7.8, 11, 1.8)) || !early.open(11) || !early.addRow()
            || !early.f.typeValue("reef.stl/outsidePoints/outsidePoints X", "9.5")
            || !early.f.typeValue("reef.stl/outsidePoints/outsidePoints Z", "4.5"))
            return false;
        early.setup->saveRow();
        return !early.f.read("0.orig/porosityIndex").contains("inlet");
    });
    QVERIFY(s.ready);
    QVERIFY(s.open(13));
    s.setup->saveRow();
    QObject::connect(s.f.ui->btnExecSetFields, &QPushButton::clicked, s.setup,
                     &NumericalSetup::on_btnExecSetFields_clicked);
    QTest::mouseClick(s.f.ui->btnExecSetFields, Qt::LeftButton);
    QVERIFY(waitForEnd(s.setup));
    QVERIFY2(s.f.messages.texts(MessageSink::Information) == QStringList("OK!! setFields End"),
             qPrintable(s.f.messages.texts().join('\n') + s.f.read("TIDlox.log").right(3000)));
    const auto inReef = [](int i, int k) { return (i == 6 || i == 7) && k < 2; };
    QCOMPARE(cellValues(s.f.read("0/porosityIndex")), expectedCells(inReef, "1", "0"));
    QVERIFY(s.f.read("0.orig/porosityIndex").contains("front\n    {\n        type            empty;"));
}

QTEST_MAIN(tst_NumericalSetupOpenFoam)
#include "tst_NumericalSetupOpenFoam.moc"
