// The wave page as a user meets it: built for new, opened irregular and
// stream-function, and dynamic projects; the model switched, values typed,
// the check boxes clicked, patches picked, ".dat" lists loaded through the
// file dialog; Save against whole waveProperties goldens; the wave-theory
// chart; the page before the mesh exists.

#include "NumericalSetupKit.h"
#include "WavePageUser.h"

#include "FileWaveProperties.h"
#include "PageDump.h"
#include "WaveTheoryChart.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QtTest>

using namespace NumericalSetupKit;
using namespace WavePageUser;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/");
const QString WavesDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/waves/");
const QString Range = QStringLiteral("ERROR!! The value is out of range. ");
const QString NotLoaded = QStringLiteral("ERROR!! The file could not be loaded.");

// The paddle's condition of the dynamic project: a piston at the inlet.
const QString PistonDisplacement = QStringLiteral(R"(FoamFile
{
    version     2.0;
    format      ascii;
    class       pointVectorField;
    location    "0.orig";
    object      pointDisplacement;
}
dimensions      [0 1 0 0 0 0 0];
internalField   uniform (0 0 0);
boundaryField
{
    inlet
    {
        type            waveMaker;
        value           uniform (0 0 0);
        motionType      piston;
    }
}
)");

/// The project of a page-state row: "new static", "opened <theory>" (the
/// theory's waveProperties as the case-file suite pins it) or "dynamic".
bool makeProject(Setup &s, const QString &project)
{
    if (!s.f.createProject())
        return false;
    if (project == "dynamic") {
        s.f.project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                                "bottom2", "top1", "top2");
        s.f.project->loadTypeMesh(TypeMeshValues.dynamicMesh, true);
        return GoldenFile::write(s.f.path("0.orig/pointDisplacement"), PistonDisplacement)
               && GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(dynamicFlume()))
               && s.f.openProject() && s.makePanel();
    }
    if (project.startsWith("opened ")) {
        const QString theory = project.section(' ', 1);
        if (!GoldenFile::write(s.f.path("constant/waveProperties"), GoldenFile::read(WavesDir + theory + ".golden"))
            || !GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(flume2D())))
            return false;
        return s.f.openProject() && s.makePanel();
    }
    return s.makePanel() && s.mesh(flume2D());
}

QPushButton *chartButton(const PanelFixture &f)
{
    return f.ui->widgetInputData->findChild<QPushButton *>(ObjectNames.btnWaveTheoryRange);
}

/// The page tree with every widget's state, and the chart button.
QString pageDump(const PanelFixture &f)
{
    const QPushButton *chart = chartButton(f);
    return PageDump::tree(f.pageTree()) + QStringLiteral("btnWaveTheoryRange: ")
           + (chart ? (chart->isEnabled() ? "enabled" : "disabled") : "none") + '\n';
}

/// The lines of the dump of the rows whose names are listed, in page order.
QString lines(const PanelFixture &f, const QStringList &names)
{
    QStringList picked;
    for (const QString &line : pageDump(f).split('\n')) {
        if (names.contains(line.trimmed().section(" | ", 0, 0)))
            picked.append(line);
    }
    return picked.join('\n');
}

} // namespace

class tst_NumericalSetupWaveProp : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void pageWithoutMesh();
    void modelSwitches();
    void generationSwitch_data();
    void generationSwitch();
    void absorptionSwitch();
    void depthRows();
    void typedValues_data();
    void typedValues();
    void patchesInTwoCombos();
    void listFiles_data();
    void listFiles();
    void saveWritesWaveProperties_data();
    void saveWritesWaveProperties();
    void paddleTakesTheSavedWave_data();
    void paddleTakesTheSavedWave();
    void untickedBranchesStayUnticked_data();
    void untickedBranchesStayUnticked();
    void waveTheoryChart();
    void chartRefusesWhatItCannotPlace();
    void screenshot();
};

void tst_NumericalSetupWaveProp::pageStates_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("golden");
    QTest::newRow("new static") << "new static" << "wave-new";
    QTest::newRow("opened irregular") << "opened irregularMultiDirectional" << "wave-irregular";
    QTest::newRow("opened streamFunction") << "opened streamFunction" << "wave-streamFunction";
    QTest::newRow("dynamic") << "dynamic" << "wave-dynamic";
}

// The page shows the project's waves; a new project's missing file marks it.
void tst_NumericalSetupWaveProp::pageStates()
{
    QFETCH(QString, project);
    QFETCH(QString, golden);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    QCOMPARE(s.setup->pageIndex(), 8);
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/" + golden + ".expected");
    QCOMPARE(Setup::isMarked(s.f.ui->btnWaveProp), project == "new static" || project == "dynamic");
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// Before blockMesh the page cannot offer the patches: an error box, the
// central area hidden, no page tree; Save then writes nothing and keeps the
// mark. Save All says nothing, hides nothing and keeps the mark too.
void tst_NumericalSetupWaveProp::pageWithoutMesh()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(!s.open(8));
    QCOMPARE(s.f.messages.texts(),
             QStringList("ERROR!! Unable to load patch options. You must execute the blockMesh command. \n"
                         "The file does not exist (boundary)."));
    QVERIFY(!s.f.ui->widgetInputData->isVisible());
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    checkSavesOfUnbuiltPage(s, s.f.ui->btnWaveProp, "constant/waveProperties");
}

// Irregular waves read period and height from files: their cells become
// buttons, the angle goes, phases and directions come; stream-function waves
// bring their numbers back with uMean, waveLength and the coefficient lists.
void tst_NumericalSetupWaveProp::modelSwitches()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", "irregularMultiDirectional"));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/wave-irregular-picked.expected");
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waveModel, QStringLiteral("irregularMultiDirectional"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", "streamFunction"));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/wave-streamFunction-picked.expected");
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waveModel, QStringLiteral("streamFunction"));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::generationSwitch_data()
{
    QTest::addColumn<QString>("project");
    QTest::newRow("static") << "new static";
    QTest::newRow("dynamic (no model or restart rows)") << "dynamic";
}

// Switched off, every generation row and widget is disabled and the
// absorption branch stays as it was; switched on again, the page is the page
// built for an active wave maker. A dynamic page lacks rows: no box for them.
void tst_NumericalSetupWaveProp::generationSwitch()
{
    QFETCH(QString, project);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    s.f.ui->btnWaveProp->setText(s.f.ui->btnWaveProp->text().remove(" *"));
    const QString absorptionBefore = pageDump(s.f).section("waveAbsorption |", 1);

    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.project->waveProperties->waveGeneration().active);
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    const QString switchedOn = pageDump(s.f);
    QVERIFY(s.open(8));
    QCOMPARE(switchedOn, pageDump(s.f));

    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(!s.f.project->waveProperties->waveGeneration().active);
    for (const QString &line : pageDump(s.f).section("waveAbsorption |", 0, 0).split('\n')) {
        if (!line.startsWith("  "))
            continue; // the branch row itself, the header
        if (!line.startsWith("    "))
            QVERIFY2(line.contains(" | disabled"), qPrintable(line));
        if (line.contains("combo[") || line.contains("check[") || line.contains("button["))
            QVERIFY2(line.contains("]-off"), qPrintable(line));
    }
    QCOMPARE(pageDump(s.f).section("waveAbsorption |", 1), absorptionBefore);
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// The absorption switch stores its state and enables its rows and combo boxes.
void tst_NumericalSetupWaveProp::absorptionSwitch()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(s.f.project->waveProperties->waveAbsorption().active);
    QCOMPARE(lines(s.f, {"waveAbsorption"}).count(" | disabled"), 0);
    const auto branch = [&s] { return pageDump(s.f).section("waveAbsorption |", 1).section("btnWaveTheoryRange", 0, 0); };
    const QString on = branch();
    QVERIFY2(!on.contains("-off") && !on.contains("disabled"), qPrintable(on));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(!s.f.project->waveProperties->waveAbsorption().active);
    const QString off = branch();
    QCOMPARE(off.count("| disabled"), 3);
    QCOMPARE(off.count("]-off"), 2);
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
}

// The depth is reachable through "restart"; unticked it is cleared and the
// chart needs it; ticked again it shows the depth held, so Save never writes
// an empty depth.
void tst_NumericalSetupWaveProp::depthRows()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    const QStringList depthRows = {"restart", "waterDepth"};
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[off] | -\n"
                                                   "  waterDepth |  | check[off]-off | - | disabled\n"
                                                   "    waterDepth | m | -1 | - | disabled"));
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(chartButton(s.f)->isEnabled());
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "12"));
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | -\n"
                                                   "  waterDepth |  | check[on] | G\n"
                                                   "    waterDepth | m | 12 | G"));
    QVERIFY(s.f.project->waveProperties->waveGeneration().waterDepthSet);
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waterDepth, 12.0);
    s.setup->saveRow();
    QVERIFY(s.f.read("constant/waveProperties").contains("    waterDepth      12;\n"));

    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(!chartButton(s.f)->isEnabled());
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | W\n"
                                                   "  waterDepth |  | check[off] | G\n"
                                                   "    waterDepth | m |  | G | disabled"));
    QVERIFY(!s.f.project->waveProperties->waveGeneration().waterDepthSet);
    s.setup->saveRow();
    QVERIFY(!s.f.read("constant/waveProperties").contains("waterDepth"));

    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | W\n"
                                                   "  waterDepth |  | check[on] | G\n"
                                                   "    waterDepth | m | 12 | G"));
    s.setup->saveRow();
    QVERIFY(s.f.read("constant/waveProperties").contains("    waterDepth      12;\n"));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::typedValues_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");
    QTest::newRow("period") << "waveGeneration/wavePeriod" << "12" << "wavePeriod | s | 12 | G" << "";
    QTest::newRow("negative height") << "waveGeneration/waveHeight" << "-1" << "waveHeight | m | 0.1 | R"
                                     << Range + "(The value must be > 0)";
    QTest::newRow("ramp time not a number") << "waveGeneration/rampTime" << "soon" << "rampTime | s | 4 | R" << "";
    QTest::newRow("paddles not whole") << "waveGeneration/nPaddle" << "2.5" << "nPaddle |  | 1 | R" << "";
    QTest::newRow("paddles") << "waveGeneration/nPaddle" << "3" << "nPaddle |  | 3 | G" << "";
    QTest::newRow("angle") << "waveGeneration/waveAngle" << "15" << "waveAngle | degree | 15 | G" << "";
    QTest::newRow("absorbing paddles negative") << "waveAbsorption/nPaddle" << "-2" << "nPaddle |  | 1 | R"
                                                << Range + "(The value must be > 0)";
}

// Only an accepted value marks the page and reaches the project's object.
void tst_NumericalSetupWaveProp::typedValues()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    QVERIFY(s.f.typeValue(row, typed));
    const QString dumped = pageDump(s.f);
    QVERIFY2(dumped.contains("  " + line + "\n"), qPrintable(dumped));
    QCOMPARE(Setup::isMarked(s.f.ui->btnWaveProp), line.endsWith("G"));
    QCOMPARE(s.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    const WaveGeneration held = s.f.project->waveProperties->waveGeneration();
    if (row.endsWith("wavePeriod"))
        QCOMPARE(held.wavePeriod, 12.0);
    if (row.endsWith("waveHeight"))
        QCOMPARE(held.waveHeight, 0.1);
    if (row == "waveGeneration/nPaddle")
        QCOMPARE(held.nPaddle, typed == "3" ? 3 : 1);
    if (row.startsWith("waveAbsorption"))
        QCOMPARE(s.f.project->waveProperties->waveAbsorption().nPaddle, 1);
}

// Each combo box acts on its own row: the absorption patch may not be the
// generation patch, and picking the generation patch right after is checked
// as the generation patch.
void tst_NumericalSetupWaveProp::patchesInTwoCombos()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    FileWaveProperties *waves = s.f.project->waveProperties;
    // Refused, the combo box shows the patch kept again: the pick does not take.
    QVERIFY(!s.f.pickCombo("waveAbsorption/patch", "inlet"));
    QCOMPARE(s.line("waveAbsorption/patch"), QStringLiteral("patch |  | [outlet] | red"));
    QCOMPARE(waves->waveAbsorption().patch, QStringLiteral("outlet"));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));

    QVERIFY(s.f.pickCombo("waveGeneration/patch", "top"));
    QCOMPARE(s.line("waveGeneration/patch"), QStringLiteral("patch |  | [top] | green"));
    QCOMPARE(waves->waveGeneration().patch, QStringLiteral("top"));
    QVERIFY(s.f.pickCombo("waveAbsorption/patch", "inlet"));
    QCOMPARE(s.line("waveAbsorption/patch"), QStringLiteral("patch |  | [inlet] | green"));
    QCOMPARE(waves->waveAbsorption().patch, QStringLiteral("inlet"));
    QVERIFY(!s.f.pickCombo("waveGeneration/patch", "inlet"));
    QCOMPARE(s.line("waveGeneration/patch"), QStringLiteral("patch |  | [top] | red"));
    QCOMPARE(waves->waveGeneration().patch, QStringLiteral("top"));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::listFiles_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileText"); // "<cancel>": the dialog is cancelled
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("refused");

    const QString irregular = "opened irregularMultiDirectional";
    const QStringList periods = {"1.5", "2.0", "2.5"};
    QTest::newRow("valid periods") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n4.5\n)\n"
                                   << QStringList{"3", "4.5"} << false;
    QTest::newRow("wrong keyword") << irregular << "waveGeneration/wavePeriod" << "waveHeights\n2\n(\n3\n4.5\n)\n"
                                   << periods << true;
    QTest::newRow("wrong count") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n3\n(\n3\n4.5\n)\n"
                                 << periods << true;
    QTest::newRow("a directive among the numbers")
        << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n#codeStream{code #{ #};}\n)\n"
        << periods << true;
    QTest::newRow("cancelled") << irregular << "waveGeneration/wavePeriod" << "<cancel>" << periods << false;
    QTest::newRow("valid directions") << irregular << "waveGeneration/waveDirs" << "waveDirs\n1\n(\n30\n)\n"
                                      << QStringList{"30"} << false;
    QTest::newRow("valid Bjs") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\n0.01\n"
                               << QStringList{"0.1", "0.01"} << false;
    QTest::newRow("Bjs, a word") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\nzero\n"
                                 << QStringList{"0.0521", "0.0013", "0.0002"} << true;
}

// A list comes from the file the user picks in the dialog, whole or not at
// all; cancelling the dialog changes nothing and says nothing.
void tst_NumericalSetupWaveProp::listFiles()
{
    QFETCH(QString, project);
    QFETCH(QString, button);
    QFETCH(QString, fileText);
    QFETCH(QStringList, list);
    QFETCH(bool, refused);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    FileChooserRecorder files;
    if (fileText == "<cancel>") {
        files.cancel();
        QVERIFY(clickCellButton(s.f, button));
    } else {
        QVERIFY(loadList(s.f, files, button, fileText));
    }
    QCOMPARE(files.requests.size(), 1);
    QCOMPARE(files.requests.first().caption, QStringLiteral("Add new .dat file"));
    QCOMPARE(files.requests.first().folder, QStringLiteral("/home/"));
    QCOMPARE(files.requests.first().filter, QStringLiteral("dat(*.dat)"));

    const WaveGeneration held = s.f.project->waveProperties->waveGeneration();
    const QString key = button.section('/', -1);
    const QStringList loaded = key == "wavePeriod" ? held.wavePeriods : key == "waveDirs" ? held.waveDirs : held.Bjs;
    QCOMPARE(loaded, list);
    QCOMPARE(s.f.messages.texts(), refused ? QStringList(NotLoaded) : QStringList());
    QCOMPARE(Setup::isMarked(s.f.ui->btnWaveProp), !refused && fileText != "<cancel>");
}

void tst_NumericalSetupWaveProp::saveWritesWaveProperties_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("StokesI") << "StokesI" << false;
    QTest::newRow("StokesI by Save All from another page") << "StokesI" << true;
    QTest::newRow("cnoidal") << "cnoidal" << false;
    QTest::newRow("streamFunction") << "streamFunction" << false;
    QTest::newRow("irregularMultiDirectional") << "irregularMultiDirectional" << false;
}

// A new project's waves made on the page by mouse and keyboard reach the file
// whole; what was saved is what the page shows again, unmarked.
void tst_NumericalSetupWaveProp::saveWritesWaveProperties()
{
    QFETCH(QString, model);
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", model));
    FileChooserRecorder files;
    if (model == "irregularMultiDirectional") {
        QVERIFY(loadList(s.f, files, "waveGeneration/wavePeriod", "wavePeriods\n2\n(\n2.5\n3\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/waveHeight", "waveHeights\n2\n(\n0.02\n0.015\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/wavePhases", "wavePhases\n2\n(\n0\n1.57\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/waveDirs", "waveDirs\n2\n(\n0\n10\n)\n"));
    } else {
        QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "3"));
        QVERIFY(s.f.typeValue("waveGeneration/waveAngle", "5"));
    }
    if (model == "streamFunction") {
        QVERIFY(loadList(s.f, files, "waveGeneration/Bjs", "0.0521\n0.0013\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/Ejs", "0.0497\n0.0024\n"));
        QVERIFY(s.f.typeValue("waveGeneration/uMean", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/waveLength", "3.9"));
    }
    QVERIFY(s.f.typeValue("waveGeneration/rampTime", "1"));
    QVERIFY(s.f.typeValue("waveGeneration/nPaddle", "2"));
    QVERIFY(s.f.clickCheck("waveGeneration/activeAbsorption"));

    QString report;
    if (saveAll) {
        QVERIFY(s.open(7));
        report = s.setup->saveMarkedPages();
    } else {
        s.setup->saveRow();
        report = s.f.read("TIDlox.log");
        QVERIFY(!pageDump(s.f).contains("| G"));
    }
    COMPARE_GOLDEN_FILE(s.f.read("constant/waveProperties"), DataDir + "files/waveProperties-" + model + ".expected");
    QVERIFY2(report.contains("Modified: " + (saveAll ? s.f.folder : "~") + "/constant/waveProperties\n"),
             qPrintable(report));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());

    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(8));
    const QString reopened = pageDump(s.f);
    QVERIFY2(!reopened.contains("| G"), qPrintable(reopened));
    QVERIFY(reopened.contains("waveModel |  | combo[" + model + ";"));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
}

void tst_NumericalSetupWaveProp::paddleTakesTheSavedWave_data()
{
    QTest::addColumn<bool>("generation");
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("wave maker on") << true << false;
    QTest::newRow("wave maker on, by Save All from another page") << true << true;
    QTest::newRow("wave maker off: the paddle keeps its own") << false << false;
}

// A moving paddle makes the wave the page sets: the period, height, ramp and
// depth typed on the page reach the wave maker entry of pointDisplacement in
// 0.orig and in "0" that setFields made, and the save names both. Unticked,
// the page sets no wave and neither file is written.
void tst_NumericalSetupWaveProp::paddleTakesTheSavedWave()
{
    QFETCH(bool, generation);
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(makeProject(s, "dynamic"));
    // setFields' copy, which the solver reads.
    QVERIFY(QDir().mkpath(s.f.path("0")));
    QVERIFY(GoldenFile::write(s.f.path("0/pointDisplacement"), PistonDisplacement));
    QVERIFY(s.open(8));
    if (generation) {
        QVERIFY(s.f.clickCheck("waveGeneration"));
        QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "1.5"));
        QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/rampTime", "1"));
        // A moving paddle's depth needs no restart.
        QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
        QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "0.3"));
    }
    QVERIFY(s.f.clickCheck("waveAbsorption"));

    QString report;
    if (saveAll) {
        QVERIFY(s.open(7));
        report = s.setup->saveMarkedPages();
    } else {
        s.setup->saveRow();
        report = s.f.read("TIDlox.log");
    }
    // An entry without settings gets the wave and, for the rest, the defaults.
    QString paddle = PistonDisplacement;
    if (generation)
        paddle.replace("        motionType      piston;\n",
                       "        motionType      piston;\n        x0              (0 0 0);\n"
                       "        n               (1 0 0);\n        waveHeight      0.05;\n"
                       "        initialDepth    0.3;\n        wavePeriod      1.5;\n        rampTime        1;\n"
                       "        wavePhase       0;\n");
    for (const QString folder : {"0.orig", "0"}) {
        COMPARE_TEXT(s.f.read(folder + "/pointDisplacement"), paddle);
        const QString home = saveAll ? s.f.folder : QStringLiteral("~");
        QCOMPARE(report.contains("Modified: " + home + "/" + folder + "/pointDisplacement\n"), generation);
    }
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::untickedBranchesStayUnticked_data()
{
    QTest::addColumn<bool>("generation");
    QTest::addColumn<bool>("absorption");
    QTest::newRow("neither") << false << false;
    QTest::newRow("generation only") << true << false;
    QTest::newRow("absorption only") << false << true;
}

// A new project's first Save writes the whole file from its default text,
// which holds both blocks; a branch the user left unticked must not come
// with it, or the project reopens with it ticked.
void tst_NumericalSetupWaveProp::untickedBranchesStayUnticked()
{
    QFETCH(bool, generation);
    QFETCH(bool, absorption);
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    if (generation)
        QVERIFY(s.f.clickCheck("waveGeneration"));
    if (absorption)
        QVERIFY(s.f.clickCheck("waveAbsorption"));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList());
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    COMPARE_GOLDEN_FILE(s.f.read("constant/waveProperties"), DataDir + "files/waveProperties-" + tag + ".expected");

    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QCOMPARE(s.f.project->waveProperties->waveGeneration().active, generation);
    QCOMPARE(s.f.project->waveProperties->waveAbsorption().active, absorption);
    QVERIFY(s.open(8));
    QCOMPARE(s.f.checkOf("waveGeneration")->isChecked(), generation);
    QCOMPARE(s.f.checkOf("waveAbsorption")->isChecked(), absorption);
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
}

// The page's wave on Le Mehaute's diagram: a window of its own, titled with
// the wave and its length, the red point where the wave lands; closed, it goes.
void tst_NumericalSetupWaveProp::waveTheoryChart()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(!chartButton(s.f)->isEnabled());
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "1"));
    QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "10"));
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    QMainWindow *chart = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget))
            chart = qobject_cast<QMainWindow *>(widget);
    }
    QVERIFY(chart);
    QCOMPARE(chart->windowTitle(), QStringLiteral("TIDLOX ( H=1, h=10, L=92.3738 )"));
    QCOMPARE(chart->size(), QSize(600, 550));
    QVERIFY(chart->isVisible());
    const auto *picture = qobject_cast<QLabel *>(chart->centralWidget());
    QVERIFY(picture);
    const QImage shown = picture->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(2018, 2176));
    QCOMPARE(shown.pixelColor(1201, 1053), QColor(Qt::red));
    QVERIFY(shown.pixelColor(1201, 1100) != QColor(Qt::red));

    QPointer<QMainWindow> closing(chart);
    chart->close();
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::chartRefusesWhatItCannotPlace()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened irregularMultiDirectional"));
    QVERIFY(s.open(8));
    const int windows = QApplication::topLevelWidgets().size();
    s.setup->on_btnWaveTheoryRange_clicked();
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! Please, You must input value of waterDepth."));

    // Irregular waves have buttons for height and period: no wave to place.
    s.f.messages.clear();
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! The wave height, the water depth and the wave period must "
                                               "be positive numbers."));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(!s.setup->waveTheoryRangeAplocability(1, 0, 10));
    QCOMPARE(s.setup->waveNumHunt(10, 10).first, WaveTheoryChart::hunt(10, 10).length);
}

void tst_NumericalSetupWaveProp::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("TIDLOX_SCREENSHOT_DIR names the folder for the page's pictures");
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QVERIFY(s.f.ui->widgetInputData->grab().save(folder + "/wave-page.png"));
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *chart = qobject_cast<QMainWindow *>(widget); chart && chart->windowTitle().startsWith("TIDLOX (")) {
            QVERIFY(chart->grab().save(folder + "/wave-theory-chart.png"));
            chart->close();
        }
    }
}

QTEST_MAIN(tst_NumericalSetupWaveProp)
#include "tst_NumericalSetupWaveProp.moc"
