// The Numerical Setup panel as a user meets it: every page built for a new
// project and for an opened dynamic kOmegaSST one (add lists included); the
// fluids, gravity, dynamic-mesh and initial-water pages edited with mouse and
// keyboard (refused values included) and saved by Save and by Save All from
// another page; the mangrove scratch rows; the action bar this panel leaves;
// the dynamic-mesh page before the mesh exists.

#include "NumericalSetupKit.h"

#include "BoxStl.h"
#include "DataViewer.h"
#include "FileG.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "FileSizeLimit.h"
#include "FileTransportProperties.h"

#include <QTextBrowser>
#include <QTreeWidget>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/");
const QString KOmegaSST =
    QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/turbulenceProperties_kOmegaSST.golden");

// The opened dynamic kOmegaSST project of the page dumps: a paddle flume with
// its mesh and a porous zone, every dictionary written as its page writes it,
// then opened afresh.
bool openDynamicProject(Setup &s, bool withFiles = false)
{
    if (!s.f.createProject())
        return false;
    s.f.project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                            "bottom2", "top1", "top2");
    s.f.project->loadTypeMesh(TypeMeshValues.dynamicMesh, true);
    if (!GoldenFile::write(s.f.path("constant/turbulenceProperties"), GoldenFile::read(KOmegaSST))
        || !GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(dynamicFlume()))
        || !s.f.openProject() || !s.makePanel())
        return false;
    if (!withFiles)
        return true;
    if (!GoldenFile::write(s.f.path("constant/triSurface/reef.stl"), boxStl(2, -1, 0, 3, 1, 0.5)))
        return false;
    s.f.project->porosityDict->new_Porous();
    s.f.project->setFieldsDict->new_SurfaceToCell("reef.stl", s.f.project->pathTriSurface());
    const QStringList reports = {s.setup->save_FluidsProp(true),     s.setup->save_Gravity(true),
                                 s.setup->save_DynamicMeshDict(true), s.setup->save_Porous(true),
                                 s.setup->save_InitFields(true),      s.setup->save_FvSchemes(true),
                                 s.setup->save_FvSolution(true)};
    for (const QString &report : reports) {
        if (ClassFileText::isFailedReport(report))
            return false;
    }
    return s.f.openProject() && s.makePanel();
}

// Where the viewer draws the initial water box: centre and size in the
// viewer's axes (x, z, y); empty when it draws none.
QString waterBox(const DataViewer *viewer)
{
    const auto text = [](const QVector3D &v) {
        return QStringLiteral("(%1 %2 %3)").arg(double(v.x()), 0, 'g', 6).arg(double(v.y()), 0, 'g', 6).arg(
            double(v.z()), 0, 'g', 6);
    };
    for (const QtDataVisualization::QCustom3DItem *item : viewer->graph()->customItems()) {
        if (item->objectName() == "InitFields_water")
            return "at " + text(item->position()) + " size " + text(item->scaling());
    }
    return QString();
}

} // namespace

class tst_NumericalSetup : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void typedValues_data();
    void typedValues();
    void saveWritesTheDictionaries_data();
    void saveWritesTheDictionaries();
    void mangroveRowsAreNeverSaved();
    void failedSaveOfAPageWithoutRowsMarksNothing();
    void dynamicMeshPageWithoutMesh();
    void setFieldsNeedsTheMesh();
    void screenshots();
};

void tst_NumericalSetup::pageStates_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("index");
    for (const char *project : {"new", "opened"}) {
        for (int index : {6, 7, 9, 11, 12, 13, 14, 15}) {
            if (index == 9 && QLatin1String(project) == QLatin1String("new"))
                continue; // no mesh yet: dynamicMeshPageWithoutMesh
            QTest::addRow("%s, page %d", project, index) << QString(project) << index;
        }
    }
}

// A new project shows its defaults (fvSchemes and fvSolution with what a run
// needs); a page looked at is no edit, so none is marked, files missing or not. Its porous zone ticks
// the Porous row's box, a new project clears a box left ticked.
void tst_NumericalSetup::pageStates()
{
    QFETCH(QString, project);
    QFETCH(int, index);
    const bool fresh = project == "new";
    Setup s(fresh);
    QVERIFY(fresh ? s.ready : openDynamicProject(s, true));
    s.f.ui->chkPorous->setChecked(fresh);
    QVERIFY(s.open(index));
    QCOMPARE(s.setup->pageIndex(), index);
    const QString words[] = {"fluids", "gravity", "", "dynamicMesh", "", "porous", "mangroves", "initFields",
                             "fvSchemes", "fvSolution"};
    COMPARE_GOLDEN_FILE(s.addList() + s.f.dumpPage(),
                        DataDir + "pages/" + words[index - 6] + "-" + project + ".expected");
    QVERIFY(!s.isMarked(index));
    if (index == 11)
        QCOMPARE(s.f.ui->chkPorous->isChecked(), !fresh);
    QVERIFY2(s.f.messages.boxes.isEmpty(), qPrintable(s.f.messages.texts().join('\n')));
}

void tst_NumericalSetup::typedValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");

    // A refused row shows what was typed beside the value it keeps, and the
    // box names the row and the rule.
    const QString range = ": The value is out of range. ";
    QTest::newRow("negative viscosity") << 6 << "water/nu" << "-1e-06" << "nu | m2/s | -1e-06 (refused; kept 1e-06) | red"
                                        << "ERROR!! water / nu" + range + "(The value must be > 0)";
    QTest::newRow("density accepted") << 6 << "air/rho" << "1.2" << "rho | Kg/m3 | 1.2 | green" << "";
    QTest::newRow("not a number") << 6 << "water/rho" << "heavy" << "rho | Kg/m3 | heavy (refused; kept 1000) | red"
                                  << "ERROR!! water / rho: The value must be a number.";
    QTest::newRow("gz accepted") << 7 << "gz" << "-9.80665" << "gz | m/s2 | -9.80665 | green" << "";
    QTest::newRow("gx accepted") << 7 << "gx" << "0.5" << "gx | m/s2 | 0.5 | green" << "";
    QTest::newRow("gy too large") << 7 << "gy" << "1e9" << "gy | m/s2 | 1e9 (refused; kept 0) | red"
                                  << "ERROR!! gy" + range + "(The value must be < 1e+08)";
    QTest::newRow("box maximum accepted") << 13 << "water/box xMax" << "12" << "box xMax | m | 12 | green" << "";
    QTest::newRow("box minimum above maximum") << 13 << "water/box xMin" << "1" << "box xMin | m | 1 (refused; kept 0) | red"
                                               << "ERROR!! water / box xMin" + range + "(The value must be below box xMax (0))";
    QTest::newRow("box maximum below minimum") << 13 << "water/box zMax" << "-1" << "box zMax | m | -1 (refused; kept 0) | red"
                                               << "ERROR!! water / box zMax" + range + "(The value must be above box zMin (0))";
    QTest::newRow("mangrove text") << 12 << "Example 1/Cd" << "many" << "Cd |  | many (refused; kept 0) | red"
                                   << "ERROR!! Example 1 / Cd: The value must be a number.";
}

// Accepted or refused, an edit marks the page (what was typed is not saved);
// a refused one leaves the held value as it was.
void tst_NumericalSetup::typedValues()
{
    QFETCH(int, index);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);

    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(index));
    if (index == 12)
        QVERIFY(s.addRow());
    s.unmark(index);
    QVERIFY(s.f.typeValue(row, typed));
    QCOMPARE(s.line(row), line);
    QVERIFY(s.isMarked(index));
    QCOMPARE(s.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    if (row == "water/nu")
        QCOMPARE(s.f.project->transportProperties->water().nu, 1e-06);
    if (row == "air/rho")
        QCOMPARE(s.f.project->transportProperties->air().rho, 1.2);
    if (row == "gx")
        QCOMPARE(s.f.project->g->valueG()[0], 0.5);
    if (row == "gy")
        QCOMPARE(s.f.project->g->valueG()[1], 0.0);
    if (index == 13) {
        const BoxToCell held = s.f.project->setFieldsDict->regions().box;
        QCOMPARE(held.x1, row.endsWith("xMax") ? 12.0 : 0.0);
        QCOMPARE(held.x0, 0.0);
        QCOMPARE(held.z1, 0.0);
    }
}

void tst_NumericalSetup::saveWritesTheDictionaries_data()
{
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("Save") << false;
    QTest::newRow("Save All from another page") << true;
}

// The same edits give the same files by Save on each page and by one Save All
// made while another page is open (which stays as it is).
void tst_NumericalSetup::saveWritesTheDictionaries()
{
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(openDynamicProject(s));

    QVERIFY(s.open(6));
    QVERIFY(s.f.typeValue("water/nu", "1.1e-06"));
    QVERIFY(s.f.typeValue("air/rho", "1.2"));
    if (!saveAll)
        s.setup->saveRow();
    QVERIFY(s.open(7));
    QVERIFY(s.f.typeValue("gz", "-9.8"));
    QVERIFY(s.f.typeValue("gx", "0.1"));
    if (!saveAll)
        s.setup->saveRow();
    QVERIFY(s.open(9));
    QVERIFY(s.f.pickCombo("displacementLaplacianCoeffs/diffusivity", "outlet"));
    QCOMPARE(s.line("diffusivity"), QStringLiteral("diffusivity |  | [outlet] | green"));
    if (!saveAll)
        s.setup->saveRow();
    QVERIFY(s.open(13));
    QVERIFY(s.f.typeValue("water/box xMax", "12.5"));
    QVERIFY(s.f.typeValue("water/box yMin", "-1"));
    QVERIFY(s.f.typeValue("water/box yMax", "1"));
    QVERIFY(s.f.typeValue("water/box zMax", "0.4"));
    QVERIFY(s.f.typeValue("water/box xMin", "20")); // refused: above the maximum
    // The viewer draws the box as typed (x 0..12.5, z 0..0.4, y -1..1) and leaves out the refused value.
    QCOMPARE(waterBox(s.f.viewer), QStringLiteral("at (6.25 0.2 -0.09) size (12.5 0.4 1.82)"));
    if (!saveAll)
        s.setup->saveRow();

    QString report;
    if (saveAll) {
        QVERIFY(s.open(6));
        const QString pageBefore = s.f.dumpPage();
        report = s.setup->saveMarkedPages();
        QCOMPARE(s.f.dumpPage(), pageBefore);
    } else {
        report = s.f.read("TIDlox.log");
    }
    COMPARE_GOLDEN_FILE(s.f.read("constant/transportProperties"), DataDir + "files/transportProperties.expected");
    COMPARE_GOLDEN_FILE(s.f.read("constant/g"), DataDir + "files/g.expected");
    COMPARE_GOLDEN_FILE(s.f.read("constant/dynamicMeshDict"), DataDir + "files/dynamicMeshDict.expected");
    COMPARE_GOLDEN_FILE(s.f.read("system/setFieldsDict"), DataDir + "files/setFieldsDict-water.expected");
    const QString folder = saveAll ? s.f.folder : "~";
    // Saved on its page, the refused xMin is named as not written and keeps
    // the page unsaved; Save All comes after the page was left, which dropped it.
    const QString refused = "water / box xMin = 20 (The value is out of range. (The value must be below box xMax (12.5)))";
    // The opened project held none of these files: each Save made its own.
    QCOMPARE(report, "Created: " + folder + "/constant/transportProperties\nCreated: " + folder
                         + "/constant/g\nCreated: " + folder + "/constant/dynamicMeshDict\nCreated: " + folder
                         + "/system/setFieldsDict\n" + (saveAll ? QString() : "Not written: " + refused + "\n"));
    for (int index : {6, 7, 9})
        QVERIFY2(!s.isMarked(index), qPrintable(QString::number(index)));
    QCOMPARE(s.isMarked(13), !saveAll);
    QStringList boxes("ERROR!! water / box xMin: The value is out of range. (The value must be below box xMax (12.5))");
    if (!saveAll)
        boxes.append("ERROR!! Not written: " + refused);
    QCOMPARE(s.f.messages.texts(), boxes);
    if (!saveAll)
        // Saved rows go back to the default colour.
        QVERIFY(!s.f.dumpPage().contains("green"));

    // What was saved is what the pages show again, unmarked.
    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(9));
    QCOMPARE(s.line("diffusivity"), QStringLiteral("diffusivity |  | [outlet] | -"));
    QVERIFY(s.open(7));
    QCOMPARE(s.line("gx"), QStringLiteral("gx | m/s2 | 0.1 | -"));
    QVERIFY(s.open(13));
    QCOMPARE(s.line("water/box zMax"), QStringLiteral("box zMax | m | 0.4 | -"));
}

// The mangrove rows are a scratch table: added and removed on the page,
// never stored, and Save says so.
void tst_NumericalSetup::mangroveRowsAreNeverSaved()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(12));
    QVERIFY(s.addRow());
    QVERIFY(s.addRow());
    QVERIFY(s.addRow());
    QVERIFY(s.f.typeValue("Example 2/N", "40"));
    QVERIFY(s.f.clickName("Example 2"));
    QVERIFY(s.removeRow());
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "pages/mangroves-edited.expected");
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! " + UserMsg.fileNotSaved));
    QVERIFY(!s.isMarked(12));
    QVERIFY(s.open(12));
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
}

// Before blockMesh the page cannot offer the patches: an error box, the
// central area hidden, no page tree; Save then writes nothing and keeps the
// mark. Save All says nothing, hides nothing and keeps the mark too.
// A page whose save failed keeps its mark: it is not what its files hold.
// One that shows no row has nothing unsaved, failed or not: the water page
// of a setFieldsDict without a box, saved on a full disk (the file's last
// line has no line break, so the save writes it).
void tst_NumericalSetup::failedSaveOfAPageWithoutRowsMarksNothing()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(GoldenFile::write(s.f.path("system/setFieldsDict"),
                              "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
                              "    object      setFieldsDict;\n}\n\ndefaultFieldValues\n(\n    volScalarFieldValue "
                              "alpha.water 0\n);\n\nregions\n(\n);"));
    QCOMPARE(s.f.project->setFieldsDict->load(), 0);
    QVERIFY(s.open(13));
    QCOMPARE(s.f.pageTree()->topLevelItemCount(), 0);
    s.f.messages.clear();
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        s.setup->saveRow();
    }
    const QStringList boxes = s.f.messages.texts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("File too large")), qPrintable(boxes.first()));
    QVERIFY(!s.isMarked(13));
}

void tst_NumericalSetup::dynamicMeshPageWithoutMesh()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(!s.open(9));
    const QString error = "ERROR!! Unable to load patch options. You must execute the blockMesh command. \n"
                          "The file does not exist (boundary).";
    QCOMPARE(s.f.messages.texts(), QStringList(error));
    QVERIFY(!s.f.ui->widgetInputData->isVisible());

    checkSavesOfUnbuiltPage(s, s.f.ui->btnDynamicMeshDict, "constant/dynamicMeshDict");
    // The other marked page of that Save All was written and lost its mark.
    QVERIFY(!s.isMarked(7));
    QVERIFY(QFileInfo::exists(s.f.path("constant/g")));
}

// setFields is offered on every page of the panel once the mesh exists and no
// run is in progress; topoSet never is; the rest follows the running state.
void tst_NumericalSetup::setFieldsNeedsTheMesh()
{
    Setup s;
    QVERIFY(s.ready);
    const auto state = [&](const QString &button) {
        for (const QString &text : PanelFixture::dumpButtons(s.f.ui->dockWidgetBtns).split('\n')) {
            if (text.startsWith(button + " "))
                return text.section(' ', 1, 1);
        }
        return QString();
    };
    QVERIFY(s.open(7));
    QCOMPARE(state("btnExecSetFields"), QStringLiteral("disabled"));
    QVERIFY(s.mesh(flume2D()));
    for (int index : {6, 7}) {
        QVERIFY(s.open(index));
        QCOMPARE(state("btnExecSetFields"), QStringLiteral("enabled"));
        QCOMPARE(state("btnExecTopoSet"), QStringLiteral("disabled"));
        QCOMPARE(state("btnExecBlockMesh"), QStringLiteral("disabled"));
        QCOMPARE(state("btnSave"), QStringLiteral("enabled"));
    }
    s.f.project->running = true;
    QVERIFY(s.open(6));
    QCOMPARE(state("btnExecSetFields"), QStringLiteral("disabled"));
    QCOMPARE(state("btnExecStopSimulation"), QStringLiteral("enabled"));
    QCOMPARE(state("btnSave"), QStringLiteral("disabled"));
    s.f.project->running = false;
}

void tst_NumericalSetup::screenshots()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    Setup s(false);
    QVERIFY(openDynamicProject(s, true));
    // As an open project shows them: the start page gone, the page at full width.
    s.f.ui->widgetOptInit->hide();
    s.f.ui->lineHMainData->hide();
    const QStringList names = {"fluids", "gravity", "", "dynamic-mesh", "", "porous", "mangroves", "init-fields",
                               "fv-schemes", "fv-solution"};
    for (int index : {6, 7, 9, 11, 12, 13, 14, 15}) {
        QVERIFY(s.open(index));
        if (index == 12)
            QVERIFY(s.addRow());
        if (index == 13)
            QVERIFY(s.f.typeValue("water/box xMax", "3") && s.f.typeValue("water/box zMax", "0.4"));
        if (index == 14)
            QVERIFY(s.f.clickName("divSchemes"));
        QVERIFY(s.f.window->grab().save(QDir(folder).filePath("numsetup-" + names[index - 6] + ".png")));
    }
}

QTEST_MAIN(tst_NumericalSetup)
#include "tst_NumericalSetup.moc"
