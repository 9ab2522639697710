// The steps on a new project, with Debian's real OpenFOAM, before the files
// they read exist: each writes them after one warning that lists them and
// succeeds; with one of them unwritable (a folder in its place, which stops
// root too) it stops before the utility runs and says why. Then a porous
// flume meshed in 3D and again in 2D, whose porosityIndex must follow, and
// steps started too early, whose failure says what to do.

#include "BoxStl.h"
#include "FileBoundary.h"
#include "FileChooserRecorder.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FilePorosityIndex.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "Mesh.h"
#include "NumericalSetup.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QtTest>

#include <functional>

using Prepare = std::function<bool(PanelFixture &)>;
Q_DECLARE_METATYPE(Prepare)

namespace {

const int StepTimeoutMs = 240000;

bool waitForEnd(const ClassProcess *panel)
{
    return QTest::qWaitFor([panel] { return !panel->isStepRunning(); }, StepTimeoutMs);
}

// Runs \a code from the fixture's panel to its end; false unless it succeeded.
bool step(PanelFixture &f, const QString &code)
{
    if (!f.panel->executeFuncionsFOAM(code) || !waitForEnd(f.panel))
        return false;
    return f.messages.texts(MessageSink::Critical).isEmpty();
}

bool meshed(PanelFixture &f)
{
    return step(f, CodeExec.blockMesh);
}

// The water box typed on the Initial Fields page and saved: x 0..4, below z = 2
// of the default 10 x 5 box, whose cells are 1 m wide and high.
bool waterBoxSaved(PanelFixture &f)
{
    auto *setup = f.makePanel<NumericalSetup>();
    f.showPage(setup->createForm_InitFields(nullptr));
    const bool typed = f.typeValue("water/box xMin", "-1") && f.typeValue("water/box xMax", "4")
                       && f.typeValue("water/box yMin", "-1") && f.typeValue("water/box yMax", "11")
                       && f.typeValue("water/box zMin", "-1") && f.typeValue("water/box zMax", "2");
    setup->saveRow();
    f.leavePage();
    return typed && f.messages.texts(MessageSink::Critical).isEmpty();
}

// Two short steps: the default end time is 100 s.
bool shortRun(PanelFixture &f)
{
    QString control = f.read("system/controlDict");
    control.replace(QRegularExpression("endTime\\s+[^;]+;"), "endTime 0.02;");
    control.replace(QRegularExpression("deltaT\\s+[^;]+;"), "deltaT 0.01;");
    control.replace(QRegularExpression("adjustTimeStep\\s+[^;]+;"), "adjustTimeStep off;");
    return GoldenFile::write(f.path("system/controlDict"), control) && f.project->controlDict->load() == 0;
}

// The roles and, on the Patches page, the top open to the atmosphere (p_rgh
// totalPressure), so that the pressure has a level; not saved: the run writes
// what the page holds.
bool topOpenNotSaved(PanelFixture &f)
{
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    auto *mesh = f.makePanel<Mesh>();
    f.showPage(mesh->createForm_Patches());
    const bool picked = f.pickCombo("top/p_rgh", "totalPressure");
    f.leavePage();
    return picked;
}

QStringList noticeOf(const PanelFixture &f, const QStringList &files)
{
    QString notice = QStringLiteral("WARNING!! ") + UserMsg.fileWillBeCreated;
    for (const QString &file : files)
        notice += "\n ( " + f.path(file) + " )";
    return {notice};
}

} // namespace

class tst_ClassProcessStepsOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void stepWritesWhatItReads_data();
    void stepWritesWhatItReads();
    void porousFlumeMeshedAgainIn2D();
    void decomposeParAsksBeforeItRemovesResults_data();
    void decomposeParAsksBeforeItRemovesResults();
    void failedStepSaysWhatToDo_data();
    void failedStepSaysWhatToDo();
};

void tst_ClassProcessStepsOpenFoam::stepWritesWhatItReads_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("unwritable"); // empty: every file can be written
    QTest::addColumn<QString>("utility");    // as its banner names it

    const Prepare nothing = [](PanelFixture &) { return true; };
    const Prepare forSetFields = [](PanelFixture &f) { return meshed(f) && waterBoxSaved(f); };
    const Prepare forRun = [](PanelFixture &f) {
        return meshed(f) && topOpenNotSaved(f) && step(f, CodeExec.setFields) && shortRun(f);
    };
    const Prepare forDecomposePar = [](PanelFixture &f) {
        return meshed(f) && topOpenNotSaved(f) && step(f, CodeExec.setFields);
    };
    // Each step (and when it runs), what it writes, the one of them made
    // unwritable, its banner's name.
    const QList<std::tuple<QString, QString, Prepare, QStringList, QString, QString>> steps = {
        {CodeExec.blockMesh, "", nothing, {"system/controlDict", "system/blockMeshDict"}, "system/blockMeshDict",
         "blockMesh"},
        {CodeExec.checkMesh, "", meshed, {"system/fvSchemes", "system/fvSolution"}, "system/fvSolution", "checkMesh"},
        // The water box was saved, but no field file was written yet.
        {CodeExec.setFields, "", forSetFields,
         {"system/fvSchemes", "system/fvSolution", "0.orig/alpha.water", "0.orig/U"}, "0.orig/alpha.water",
         "setFields"},
        // No 0 yet: the pieces get no fields.
        {CodeExec.decomposePar, " before setFields", meshed, {"system/decomposeParDict"}, "system/decomposeParDict",
         "decomposePar"},
        // It splits 0 with every field the run reads.
        {CodeExec.decomposePar, " after setFields", forDecomposePar,
         {"system/decomposeParDict", "0.orig/p_rgh", "0/p_rgh"}, "0/p_rgh", "decomposePar"},
        // The field the run writes is also copied into "0", which setFields made.
        {CodeExec.run, "", forRun,
         {"constant/transportProperties", "constant/g", "constant/turbulenceProperties", "0.orig/p_rgh", "0/p_rgh"},
         "0/p_rgh", "interFoam"},
    };
    for (const auto &[code, when, prepare, written, unwritable, utility] : steps) {
        QTest::newRow(qPrintable(code + when)) << code << prepare << written << QString() << utility;
        QTest::newRow(qPrintable(code + when + " with " + unwritable + " unwritable"))
            << code << prepare << written << unwritable << utility;
    }
}

void tst_ClassProcessStepsOpenFoam::stepWritesWhatItReads()
{
    QFETCH(QString, code);
    QFETCH(Prepare, prepare);
    QFETCH(QStringList, written);
    QFETCH(QString, unwritable);
    QFETCH(QString, utility);

    PanelFixture f(false);
    QVERIFY(f.createProject());
    f.makePanel<Mesh>();
    QVERIFY2(prepare(f), qPrintable(f.messages.texts().join('\n') + f.read("TIDlox.log").right(3000)));
    for (const QString &file : written)
        QVERIFY2(!QFileInfo::exists(f.path(file)), qPrintable(file));
    if (!unwritable.isEmpty())
        QVERIFY(QDir().mkpath(f.path(unwritable)));
    f.messages.clear();
    const int logBefore = f.read("TIDlox.log").size();

    const bool started = f.panel->executeFuncionsFOAM(code);
    QVERIFY(waitForEnd(f.panel));
    const QString log = f.read("TIDlox.log").mid(logBefore);
    QCOMPARE(f.messages.texts(MessageSink::Warning), noticeOf(f, written));
    const QString banner = "Exec   : " + utility;

    if (unwritable.isEmpty()) {
        QVERIFY(started);
        QVERIFY2(f.messages.texts(MessageSink::Critical).isEmpty(), qPrintable(f.messages.texts().join('\n') + log));
        QCOMPARE(f.messages.texts(MessageSink::Information).size(), 1);
        QVERIFY(f.messages.texts(MessageSink::Information).first().endsWith(" End"));
        for (const QString &file : written)
            QVERIFY2(QFileInfo(f.path(file)).isFile() && !f.read(file).isEmpty(), qPrintable(file));
        QVERIFY2(log.contains(banner), qPrintable(log.right(2000)));
        if (code == CodeExec.setFields) {
            // The water was set, in the cells of the box.
            const QString alpha = f.read("0/alpha.water");
            QVERIFY2(alpha.contains("nonuniform List<scalar>"), qPrintable(alpha.left(2000)));
        }
        return;
    }
    // Stopped before the utility ran, the reason in the box and the log.
    QVERIFY(!started);
    QVERIFY(!f.panel->isStepRunning());
    const QString reason = UserMsg.fileNotSaved + " " + f.path(unwritable) + ": ";
    const QStringList errors = f.messages.texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith("ERROR!! " + reason) && errors.first().size() > reason.size() + 10,
             qPrintable(errors.first()));
    QVERIFY2(log.contains(UserMsg.fileNotSaved + " ~/" + unwritable + ": "), qPrintable(log));
    QVERIFY(!log.contains(banner));
    QVERIFY(f.ui->dockWidgetBtns->isEnabled());
    QVERIFY(!f.project->running);
}

// A 3D flume with a porous zone (porosityIndex zeroGradient on every patch)
// becomes 2D and is meshed again: front and back are empty in the mesh, so
// porosityIndex must say "empty" there too, on disk and in the object, and
// setFields fills the zone. The roles are set after the first blockMesh, as
// users do.
void tst_ClassProcessStepsOpenFoam::porousFlumeMeshedAgainIn2D()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    auto *mesh = f.makePanel<Mesh>();
    QVERIFY(meshed(f));
    f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    QCOMPARE(f.project->refreshBoundary(), QString());

    // The zone, on the Porous page: a surface cutting cells x 6..7, z 0..1 of
    // the default 10 x 5 m box of 1 m cells.
    const QString reef = f.dir.filePath("reef.stl");
    QVERIFY(GoldenFile::write(reef, boxStl(6.2, -1, 0.2, 7.8, 11, 1.8)));
    auto *setup = f.makePanel<NumericalSetup>();
    f.showPage(setup->createForm_Porous(nullptr, f.ui->chkPorous));
    FileChooserRecorder files;
    files.answer(reef);
    QVERIFY(f.clickRowButton("Add Row"));
    QVERIFY(f.typeValue("reef.stl/outsidePoints/outsidePoints X", "9.5"));
    QVERIFY(f.typeValue("reef.stl/outsidePoints/outsidePoints Y", "5"));
    QVERIFY(f.typeValue("reef.stl/outsidePoints/outsidePoints Z", "4.5"));
    setup->saveRow();
    f.leavePage();
    QVERIFY(f.read("0.orig/porosityIndex").contains("front\n    {\n        type            zeroGradient;"));
    QVERIFY(step(f, CodeExec.setFields));

    // 2D on the block-mesh page, saved, meshed again.
    mesh = f.makePanel<Mesh>();
    f.showPage(mesh->createForm_BlockMesh(nullptr));
    QVERIFY(f.pickComboByKeyboard("Space Mesh", "2D"));
    mesh->saveRow();
    f.leavePage();
    f.messages.clear();
    QVERIFY(meshed(f));
    COMPARE_GOLDEN_FILE(f.read("0.orig/porosityIndex"),
                        QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/ClassProcess/porosityIndex_2D.golden"));
    QCOMPARE(f.project->porosityIndex->get_Patch_Type(QStringLiteral("front")), QStringLiteral("empty"));

    QVERIFY2(step(f, CodeExec.setFields), qPrintable(f.messages.texts().join('\n')));
    QCOMPARE(f.messages.texts(MessageSink::Information).last(), QStringLiteral("OK!! setFields End"));
    const QString index = f.read("0/porosityIndex");
    QVERIFY2(index.contains("nonuniform List<scalar> \n50\n("), qPrintable(index.left(1500)));
    QCOMPARE(index.count(QStringLiteral("\n1\n")), 4);
}

// A step started too early fails in the toolbox; its box and the log keep the
// toolbox's own text and end with the one line that says what to do.
void tst_ClassProcessStepsOpenFoam::decomposeParAsksBeforeItRemovesResults_data()
{
    QTest::addColumn<bool>("inCaseToo"); // the case folder holds the time as well
    QTest::addColumn<bool>("answer");    // to the question, when asked

    QTest::newRow("results only in the pieces, kept") << false << false;
    QTest::newRow("results only in the pieces, removed") << false << true;
    QTest::newRow("the same time in the case folder") << true << false;
}

// A run in 2 pieces to 1.3 s leaves that time in processor0 and processor1
// only. decomposePar, which makes them anew, names it and asks first; No
// keeps the pieces as they are, Yes runs the real decomposePar over them.
void tst_ClassProcessStepsOpenFoam::decomposeParAsksBeforeItRemovesResults()
{
    QFETCH(bool, inCaseToo);
    QFETCH(bool, answer);
    PanelFixture f(false);
    QVERIFY(f.createProject());
    f.makePanel<Mesh>();
    QVERIFY(meshed(f) && step(f, CodeExec.setFields));
    QVERIFY(GoldenFile::write(f.path("system/decomposeParDict"),
                              "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                              "    object decomposeParDict;\n}\nnumberOfSubdomains 2;\nmethod simple;\n"
                              "coeffs\n{\n    n (2 1 1);\n}\n"));
    QCOMPARE(f.project->decomposeParDict->load(), 0);
    QVERIFY2(step(f, CodeExec.decomposePar), qPrintable(f.messages.texts().join('\n')));
    QCOMPARE(f.messages.texts(MessageSink::Question), QStringList());
    for (const QString &piece : {"processor0", "processor1"})
        QCOMPARE(QProcess::execute("cp", {"-r", f.path(piece + "/0"), f.path(piece + "/1.3")}), 0);
    if (inCaseToo)
        QCOMPARE(QProcess::execute("cp", {"-r", f.path("0"), f.path("1.3")}), 0);
    f.messages.clear();
    f.messages.answers = {answer};

    const bool started = f.panel->executeFuncionsFOAM(CodeExec.decomposePar);
    QVERIFY(waitForEnd(f.panel));
    const QString question = "decomposePar makes the processor folders anew and removes what they hold. They hold the "
                             "times 1.3, which the case folder does not (the results of a parallel run; reconstructPar "
                             "brings them into it). Remove them and run decomposePar?";
    QCOMPARE(f.messages.texts(MessageSink::Question), inCaseToo ? QStringList() : QStringList{question});
    QCOMPARE(started, inCaseToo || answer);
    QCOMPARE(f.messages.texts(MessageSink::Critical), QStringList());
    // decomposePar splits the time the run starts from: the latest of the
    // case folder, 1.3 when it holds it, else 0.
    QCOMPARE(QFileInfo::exists(f.path("processor1/1.3/alpha.water")), inCaseToo || !answer);
    QCOMPARE(QFileInfo::exists(f.path("processor1/0/alpha.water")), !inCaseToo);
}

void tst_ClassProcessStepsOpenFoam::failedStepSaysWhatToDo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("hint");

    QTest::newRow("checkMesh before blockMesh")
        << CodeExec.checkMesh << Prepare([](PanelFixture &) { return true; }) << "Run blockMesh first";
    QTest::newRow("run before setFields")
        << CodeExec.run << Prepare([](PanelFixture &f) { return meshed(f) && topOpenNotSaved(f) && shortRun(f); })
        << "Run setFields first";
}

void tst_ClassProcessStepsOpenFoam::failedStepSaysWhatToDo()
{
    QFETCH(QString, code);
    QFETCH(Prepare, prepare);
    QFETCH(QString, hint);

    PanelFixture f(false);
    QVERIFY(f.createProject());
    f.makePanel<Mesh>();
    QVERIFY2(prepare(f), qPrintable(f.messages.texts().join('\n')));
    f.messages.clear();
    const int logBefore = f.read("TIDlox.log").size();

    QVERIFY(f.panel->executeFuncionsFOAM(code));
    QVERIFY(waitForEnd(f.panel));
    const QStringList errors = f.messages.texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("FOAM FATAL"), qPrintable(errors.first()));
    // What failed leads, the hint follows it, OpenFOAM's own text comes last.
    const QStringList parts = errors.first().split("\n\n");
    QVERIFY2(parts.size() >= 2 && parts.at(1) == hint, qPrintable(errors.first()));
    const QString log = f.read("TIDlox.log").mid(logBefore);
    QVERIFY2(log.contains(hint + "\n"), qPrintable(log.right(2000)));
}

QTEST_MAIN(tst_ClassProcessStepsOpenFoam)
#include "tst_ClassProcessStepsOpenFoam.moc"
