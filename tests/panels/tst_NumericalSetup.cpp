// The fluids, gravity and dynamic-mesh pages as a user meets them: built for
// a new project and for an opened dynamic kOmegaSST one, edited with mouse and
// keyboard (refused values included), saved by Save and by Save All from
// another page; the action bar this panel leaves; the dynamic-mesh page before
// the mesh exists.

#include "NumericalSetupKit.h"

#include "FileG.h"
#include "FileTransportProperties.h"

#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

using namespace NumericalSetupKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/NumericalSetup/");
const QString KOmegaSST =
    QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/turbulenceProperties_kOmegaSST.golden");

// The opened dynamic kOmegaSST project of the page dumps: a paddle flume with its mesh.
bool openDynamicProject(Setup &s)
{
    if (!s.f.createProject())
        return false;
    s.f.project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                            "bottom2", "top1", "top2");
    s.f.project->loadTypeMesh(TypeMeshValues.dynamicMesh, true);
    return GoldenFile::write(s.f.path("constant/turbulenceProperties"), GoldenFile::read(KOmegaSST))
           && GoldenFile::write(s.f.path("constant/polyMesh/boundary"), boundaryText(dynamicFlume()))
           && s.f.openProject() && s.makePanel();
}

QPushButton *rowButtonOf(const Ui::MainTIDLOX *ui, int index)
{
    switch (index) {
    case 6: return ui->btnFluidProp;
    case 7: return ui->btnGravity;
    default: return ui->btnDynamicMeshDict;
    }
}

} // namespace

class tst_NumericalSetupPhysics : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void typedValues_data();
    void typedValues();
    void saveWritesTheDictionaries_data();
    void saveWritesTheDictionaries();
    void dynamicMeshPageWithoutMesh();
    void setFieldsNeedsTheMesh();
};

void tst_NumericalSetupPhysics::pageStates_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("index");
    for (const char *project : {"new", "opened dynamic kOmegaSST"}) {
        for (int index : {6, 7, 9}) {
            if (index == 9 && QLatin1String(project) == QLatin1String("new"))
                continue; // no mesh yet: dynamicMeshPageWithoutMesh
            QTest::addRow("%s, page %d", project, index) << QString(project) << index;
        }
    }
}

// A new project shows the defaults unmarked but marks the page (its file is
// missing); the opened project's files exist, so nothing is marked.
void tst_NumericalSetupPhysics::pageStates()
{
    QFETCH(QString, project);
    QFETCH(int, index);
    Setup s(project == "new");
    if (project != "new")
        QVERIFY(openDynamicProject(s));
    QVERIFY(s.ready || project != "new");
    if (project != "new") {
        // Files as the opened project's pages write them.
        QCOMPARE(s.setup->save_FluidsProp(true).isEmpty(), false);
        QCOMPARE(s.setup->save_Gravity(true).isEmpty(), false);
        QCOMPARE(s.setup->save_DynamicMeshDict(true).isEmpty(), false);
    }
    QVERIFY(s.open(index));
    QCOMPARE(s.setup->pageIndex(), index);
    const QString word = index == 6 ? "fluids" : index == 7 ? "gravity" : "dynamicMesh";
    COMPARE_GOLDEN_FILE(s.f.dumpPage(), DataDir + "pages/" + word + (project == "new" ? "-new" : "-opened")
                                            + ".expected");
    QCOMPARE(Setup::isMarked(rowButtonOf(s.f.ui, index)), project == "new");
    QVERIFY(s.f.messages.boxes.isEmpty());
}

void tst_NumericalSetupPhysics::typedValues_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");

    const QString range = "ERROR!! The value is out of range. ";
    QTest::newRow("negative viscosity") << 6 << "water/nu" << "-1e-06" << "nu | m2/s | 1e-06 | red"
                                        << range + "(The value must be > 0)";
    QTest::newRow("density accepted") << 6 << "air/rho" << "1.2" << "rho | Kg/m3 | 1.2 | green" << "";
    QTest::newRow("not a number") << 6 << "water/rho" << "heavy" << "rho | Kg/m3 | 1000 | red" << "";
    QTest::newRow("gz accepted") << 7 << "gz" << "-9.80665" << "gz | m/s2 | -9.80665 | green" << "";
    QTest::newRow("gx accepted") << 7 << "gx" << "0.5" << "gx | m/s2 | 0.5 | green" << "";
    QTest::newRow("gy too large") << 7 << "gy" << "1e9" << "gy | m/s2 | 0 | red"
                                  << range + "(The value must be < 1e+08)";
}

// Only an accepted edit marks the page; a refused one puts the old value back.
void tst_NumericalSetupPhysics::typedValues()
{
    QFETCH(int, index);
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);

    Setup s;
    QVERIFY(s.ready);
    QVERIFY(s.open(index));
    QPushButton *button = rowButtonOf(s.f.ui, index);
    button->setText(button->text().remove(" *"));
    QVERIFY(s.f.typeValue(row, typed));
    QCOMPARE(s.line(row), line);
    QCOMPARE(Setup::isMarked(button), line.endsWith("green"));
    QCOMPARE(s.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    if (row == "water/nu")
        QCOMPARE(s.f.project->transportProperties->water().nu, 1e-06);
    if (row == "air/rho")
        QCOMPARE(s.f.project->transportProperties->air().rho, 1.2);
    if (row == "gx")
        QCOMPARE(s.f.project->g->valueG()[0], 0.5);
    if (row == "gy")
        QCOMPARE(s.f.project->g->valueG()[1], 0.0);
}

void tst_NumericalSetupPhysics::saveWritesTheDictionaries_data()
{
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("Save") << false;
    QTest::newRow("Save All from another page") << true;
}

// The same edits give the same files by Save on each page and by one Save All
// made while another page is open (which stays as it is).
void tst_NumericalSetupPhysics::saveWritesTheDictionaries()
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
    const QString folder = saveAll ? s.f.folder : "~";
    QCOMPARE(report, "Modified: " + folder + "/constant/transportProperties\nModified: " + folder
                         + "/constant/g\nModified: " + folder + "/constant/dynamicMeshDict\n");
    for (QPushButton *button : {s.f.ui->btnFluidProp, s.f.ui->btnGravity, s.f.ui->btnDynamicMeshDict})
        QVERIFY2(!Setup::isMarked(button), qPrintable(button->objectName()));
    QCOMPARE(s.f.messages.texts(), QStringList());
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
}

// Before blockMesh the page cannot offer the patches: an error box, the
// central area hidden, no page tree; Save then writes nothing and keeps the
// mark. Save All says nothing, hides nothing and keeps the mark too.
void tst_NumericalSetupPhysics::dynamicMeshPageWithoutMesh()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(!s.open(9));
    const QString error = "ERROR!! Unable to load patch options. You must execute the blockMesh command. \n"
                          "The file does not exist (boundary).";
    QCOMPARE(s.f.messages.texts(), QStringList(error));
    QVERIFY(!s.f.ui->widgetInputData->isVisible());
    QVERIFY(Setup::isMarked(s.f.ui->btnDynamicMeshDict));

    s.f.messages.clear();
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! " + UserMsg.fileNotSaved));
    QVERIFY(!QFileInfo::exists(s.f.path("constant/dynamicMeshDict")));
    QVERIFY(Setup::isMarked(s.f.ui->btnDynamicMeshDict));

    s.f.messages.clear();
    s.f.ui->widgetInputData->setVisible(true);
    QVERIFY(s.open(7));
    const QString report = s.setup->saveMarkedPages();
    QCOMPARE(s.f.messages.texts(), QStringList());
    QVERIFY(s.f.ui->widgetInputData->isVisible());
    QVERIFY(Setup::isMarked(s.f.ui->btnDynamicMeshDict));
    QVERIFY(!Setup::isMarked(s.f.ui->btnGravity));
    QVERIFY(!QFileInfo::exists(s.f.path("constant/dynamicMeshDict")));
    QCOMPARE(report, "Modified: " + s.f.folder + "/constant/g\n" + UserMsg.fileNotSaved + "\n");
}

// setFields is offered on every page of the panel once the mesh exists and no
// run is in progress; topoSet never is; the rest follows the running state.
void tst_NumericalSetupPhysics::setFieldsNeedsTheMesh()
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

QTEST_MAIN(tst_NumericalSetupPhysics)
#include "tst_NumericalSetupPhysics.moc"
