// The extrusion and patches pages of the Mesh panel as a user meets them:
// built for 2D (new and reopened), two-block dynamic and porous flumes whose
// boundary file says which patches are empty, condition types picked in the
// combo boxes, velocities typed under look-alike patch names, saved with Save
// and Save All into the field files, and what happens when a file cannot be
// written or the page cannot be built.

#include "BoxStl.h"
#include "FileAlphaWater.h"
#include "FileExtrudeMeshDict.h"
#include "FileP_rgh.h"
#include "FileSetFieldsDict.h"
#include "FileU.h"
#include "Mesh.h"
#include "SupportFunctions.h"
#include "MeshPageKit.h"
#include "ProcessProject.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

using namespace MeshPageKit;

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/Mesh/");
using Patches = QList<QPair<QString, QString>>;

const Patches Static2D = {{"inlet", "patch"}, {"outlet", "patch"}, {"front", "empty"},
                          {"back", "empty"},  {"bottom", "wall"},  {"top", "patch"}};
const Patches TwoBlocks2D = {{"inlet", "patch"},  {"outlet", "patch"}, {"front1", "empty"}, {"front2", "empty"},
                             {"back1", "empty"},  {"back2", "empty"},  {"bottom1", "wall"}, {"bottom2", "wall"},
                             {"top1", "patch"},   {"top2", "patch"}};
const Patches Static3D = {{"inlet", "patch"}, {"outlet", "patch"}, {"front", "wall"},
                          {"back", "wall"},   {"bottom", "wall"},  {"top", "patch"}};
// A received mesh with patches of its own names, none of them front or back.
const Patches Received = {{"inlet", "patch"}, {"outlet", "patch"}, {"ground", "wall"}, {"top", "patch"},
                          {"sides", "wall"}};
// Names that hold one another, and one holding "_".
const Patches LookAlikes = {{"inlet_left", "patch"}, {"inlet", "patch"},  {"inlet2", "patch"},
                            {"outlet", "patch"},     {"bottom", "wall"},  {"top", "patch"}};

// A project of the given kind, mesh written as blockMesh and its 2D step leave it.
struct Flume
{
    explicit Flume(const QString &kind)
        : f(false)
    {
        ready = f.createProject() && make(kind);
        mesh = f.makePanel<Mesh>();
    }

    bool make(const QString &kind)
    {
        ProcessProject *project = f.project;
        if (kind.startsWith("2D") || kind.startsWith("two-block"))
            project->loadSpaceMesh("2D", true);
        if (kind.startsWith("two-block")) {
            project->loadTypeMesh("dynamic", true);
            project->setMapBoundaryName_dynamic("inlet", "outlet", "front1", "front2", "back1", "back2", "bottom1",
                                                "bottom2", "top1", "top2");
        } else {
            project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
        }
        if (kind.contains("porous")) {
            const QString folder = project->pathTriSurface();
            if (!GoldenFile::write(folder + "/rocks.stl", boxStl(1, 0, 0, 1.5, 0.1, 0.3)))
                return false;
            project->setFieldsDict->new_SurfaceToCell("rocks.stl", folder);
        }
        const Patches patches = kind.startsWith("two-block") ? TwoBlocks2D
                                : kind.startsWith("2D")       ? Static2D
                                : kind == "look-alikes"       ? LookAlikes
                                : kind == "received"          ? Received
                                                              : Static3D;
        return writeBoundary(f.folder, patches);
    }

    bool reopen()
    {
        if (!f.openProject())
            return false;
        mesh = f.makePanel<Mesh>();
        return true;
    }
    bool openPatches()
    {
        f.showPage(mesh->createForm_Patches());
        return f.pageTree() && f.pageTree()->topLevelItemCount() > 0;
    }
    bool openExtrusion()
    {
        f.showPage(mesh->createForm_ExtrudeMesh());
        return f.pageTree() && f.pageTree()->topLevelItemCount() > 0;
    }
    bool marked(const QPushButton *rowButton) const { return rowButton->text().contains(KeySave); }
    QString line(const QString &rowPath) const
    {
        QTreeWidgetItem *item = f.row(rowPath);
        if (!item)
            return QString();
        const QString dump = f.dumpPage();
        // The dump line of the row: its position among the tree's rows.
        int index = 0;
        for (QTreeWidgetItemIterator it(f.pageTree()); *it && *it != item; ++it)
            ++index;
        return dump.split('\n').value(index).trimmed();
    }
    /// Types into one vector editor of \a rowPath's value cell and leaves it with Tab.
    bool typeComponent(const QString &rowPath, int component, const QString &text)
    {
        QTreeWidgetItem *item = f.row(rowPath);
        QWidget *cell = item ? f.pageTree()->itemWidget(item, DataTree.value) : nullptr;
        auto *editor = cell ? cell->findChild<QLineEdit *>("TxtTreeValue" + QString::number(component + 1)) : nullptr;
        if (!editor || !editor->isEnabled())
            return false;
        f.pageTree()->scrollToItem(item);
        QTest::mouseClick(editor, Qt::LeftButton);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        return editor->text() == text;
    }
    QString report(bool saveAll)
    {
        if (saveAll) {
            f.leavePage();
            return mesh->saveMarkedPages();
        }
        const QString before = f.read("TIDlox.log");
        mesh->saveRow();
        return f.read("TIDlox.log").mid(before.size());
    }

    PanelFixture f;
    Mesh *mesh = nullptr;
    bool ready = false;
};

QString home(const PanelFixture &f, bool saveAll)
{
    return saveAll ? f.folder : QStringLiteral("~");
}

} // namespace

class tst_MeshPatches : public QObject
{
    Q_OBJECT

private slots:
    void extrusionPage_data();
    void extrusionPage();
    void extrusionOffersOnlyTheMeshPatches();
    void patchesPage_data();
    void patchesPage();
    void typesPickedActOnTheirOwnRow();
    void velocityReachesItsOwnPatch();
    void saveWritesTheFieldFiles_data();
    void saveWritesTheFieldFiles();
    void unwritableFieldFileKeepsTheMark_data();
    void unwritableFieldFileKeepsTheMark();
    void unreadFieldLeavesTheOthersWritten_data();
    void unreadFieldLeavesTheOthersWritten();
    void pagesWithoutTheirMesh_data();
    void pagesWithoutTheirMesh();
    void wheelScrollsPastCombos();
    void wheelTurnsOnlyAComboTakenForIt_data();
    void wheelTurnsOnlyAComboTakenForIt();
    void screenshot();
};

namespace {

// One wheel notch at the centre of \a widget, as the window system delivers
// it (spontaneous: it may give focus and travel to the parents).
void wheelNotch(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent wheel(QPointF(centre), QPointF(widget->mapToGlobal(centre)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // notify() as the event loop calls it: sendEvent() would take the spontaneity back.
    QApplication::instance()->notify(widget, &wheel);
}

// The widget of \a window under the point \a global, as the window finds it.
QWidget *widgetUnder(QWidget *window, const QPoint &global)
{
    return window->childAt(window->mapFromGlobal(global));
}

// One notch with the pointer resting at \a global over \a window, as the
// window system delivers it: to the widget under the pointer now, whatever
// moved there.
void notchAt(QWidget *window, const QPoint &global)
{
    QWidget *under = widgetUnder(window, global);
    QVERIFY(under);
    const QPointF local = under->mapFromGlobal(global);
    QWheelEvent wheel(local, QPointF(global), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(under, &wheel);
}

bool inside(const QWidget *widget, const QWidget *container)
{
    for (const QWidget *up = widget; up; up = up->parentWidget()) {
        if (up == container)
            return true;
    }
    return false;
}

} // namespace

void tst_MeshPatches::extrusionPage_data()
{
    saveOrSaveAllRows();
}

// The patches come from the boundary file; both combo boxes are picked in a
// row, each acting on its own row; Save and Save All write the same file.
void tst_MeshPatches::extrusionPage()
{
    QFETCH(bool, saveAll);
    Flume p("2D");
    QVERIFY(p.ready);
    QVERIFY(p.openExtrusion());
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "extrudePage/2D.expected");
    // Its file is missing, but a page looked at is no edit.
    QVERIFY(!p.marked(p.f.ui->btnExtrudeMesh));
    // Written once with its defaults, so that the edits must reach an existing file.
    p.mesh->saveRow();
    // The page's default thickness is not the default block's width: said at Save.
    const QString narrower = "WARNING!! extrudeMesh makes the mesh y 0 to 0.04 across (0.04 m), where the block mesh is "
                             "y 0 to 10 (10 m): the thickness on Mesh > ExtrudeMesh is not the flume's width.";
    QCOMPARE(p.f.messages.texts(), QStringList(narrower));
    QVERIFY(p.openExtrusion());

    QVERIFY(p.f.pickCombo("sourcePatches", "back"));
    QVERIFY(p.f.pickCombo("exposedPatchName", "front"));
    QVERIFY(p.f.typeValue("nLayers", "2"));
    QVERIFY(p.f.typeValue("expansionRatio", "-1"));
    QVERIFY(p.f.typeValue("thickness", "0.1"));
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "extrudePage/edited.expected");
    QCOMPARE(p.f.project->extrudeMeshDict->sourcePatches(), QStringLiteral("back"));
    QCOMPARE(p.f.project->extrudeMeshDict->exposedPatchName(), QStringLiteral("front"));
    QCOMPARE(p.f.messages.texts(),
             QStringList({narrower, "ERROR!! expansionRatio: The value is out of range. (The value must be > 0)"}));

    // On the page, the refused row is not written, the page stays unsaved for
    // it and its Save names it in a box; a page left took its refused text with it.
    const QString refused = "expansionRatio = -1 (The value is out of range. (The value must be > 0))";
    const QString notWritten = saveAll ? QString() : "Not written: " + refused + '\n';
    // The slab from the back, 0.1 m of the 10 m block: the default water box (y 0) misses it.
    const QString slab = "extrudeMesh makes the mesh y 9.9 to 10 across (0.1 m), where the block mesh is y 0 to 10 "
                         "(10 m): the thickness on Mesh > ExtrudeMesh is not the flume's width. Outside the mesh then: "
                         "the water box of Initial Fields (y 0).";
    QCOMPARE(p.report(saveAll), "Modified: " + home(p.f, saveAll) + "/system/extrudeMeshDict\n" + slab + '\n' + notWritten);
    COMPARE_GOLDEN_FILE(p.f.read("system/extrudeMeshDict"), DataDir + "extrudeMeshDict/edited.expected");
    QCOMPARE(p.marked(p.f.ui->btnExtrudeMesh), !saveAll);
    QCOMPARE(p.f.messages.texts().size(), saveAll ? 2 : 4);
    if (!saveAll)
        QCOMPARE(p.f.messages.texts().at(2), "WARNING!! " + slab);
}

// extrudeMesh stops on a patch the mesh lacks: the page offers the mesh's
// own; the dictionary's front and back, which it lacks, are shown as the
// file holds them, with why, but cannot be chosen again once left.
void tst_MeshPatches::extrusionOffersOnlyTheMeshPatches()
{
    Flume p("received");
    QVERIFY(p.ready);
    QVERIFY(p.openExtrusion());
    const QStringList meshPatches = {"inlet", "outlet", "ground", "top", "sides"};
    const QStringList held = {"front", "back"};
    const QStringList rows = {"sourcePatches", "exposedPatchName"};
    for (int k = 0; k < rows.size(); ++k) {
        const QComboBox *combo = p.f.comboOf(rows.at(k));
        QVERIFY(combo);
        const auto *model = qobject_cast<const QStandardItemModel *>(combo->model());
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i) {
            if (model->item(i)->isEnabled())
                offered.append(combo->itemText(i));
        }
        QCOMPARE(offered, meshPatches);
        QCOMPARE(combo->currentText(), held.at(k));
        QCOMPARE(p.f.row(rows.at(k))->toolTip(2), held.at(k) + " is no patch of the mesh: choose one it has");
    }
    QVERIFY(p.f.pickCombo("sourcePatches", "sides"));
    QCOMPARE(p.f.project->extrudeMeshDict->sourcePatches(), QStringLiteral("sides"));
    QVERIFY(!p.f.pickCombo("sourcePatches", "front"));
    QCOMPARE(p.f.project->extrudeMeshDict->sourcePatches(), QStringLiteral("sides"));
}

void tst_MeshPatches::patchesPage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("2D") << "2D";
    QTest::newRow("2D reopened") << "2D reopened";
    QTest::newRow("two-block dynamic 2D") << "two-block dynamic 2D";
    QTest::newRow("porous") << "porous";
}

// The boundary file says which patches are empty: their rows are disabled
// after a reopen and with two blocks as well. pointDisplacement shows for a
// dynamic mesh, porosityIndex with porous regions.
void tst_MeshPatches::patchesPage()
{
    QFETCH(QString, kind);
    Flume p(kind);
    QVERIFY(p.ready);
    if (kind.endsWith("reopened"))
        QVERIFY(p.reopen());
    QVERIFY(p.openPatches());
    const QString golden = QString(kind).remove(" reopened").replace(' ', '-');
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "patchesPage/" + golden + ".expected");
    QVERIFY(!p.marked(p.f.ui->btnPatches));
    QVERIFY(p.f.messages.boxes.isEmpty());
    QVERIFY(p.f.ui->widgetInputData->isVisible());
}

// Two combo boxes of one patch picked in a row, then one of another patch:
// each changes its own field of its own patch and enables its own rows.
void tst_MeshPatches::typesPickedActOnTheirOwnRow()
{
    Flume p("2D");
    QVERIFY(p.ready);
    QVERIFY(p.openPatches());
    p.f.ui->btnPatches->setText("Patches");
    QVERIFY(p.f.pickCombo("inlet/alpha.water", "inletOutlet"));
    QVERIFY(p.f.pickCombo("inlet/U", "fixedValue"));
    QVERIFY(p.f.pickComboByKeyboard("top/p_rgh", "totalPressure"));
    QVERIFY(p.f.pickComboByKeyboard("top/U", "pressureInletOutletVelocity"));
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "patchesPage/picked.expected");
    const ProcessProject *project = p.f.project;
    QCOMPARE(project->alphaWater->get_Patch_Type("inlet"), QStringLiteral("inletOutlet"));
    QCOMPARE(project->U->get_Patch_Type("inlet"), QStringLiteral("fixedValue"));
    QCOMPARE(project->U->get_Patch_Type("top"), QStringLiteral("pressureInletOutletVelocity"));
    QCOMPARE(project->p_rgh->get_Patch_Type("top"), QStringLiteral("totalPressure"));
    // Left unpicked, a patch the mesh does not make empty holds what a step
    // would write for it, never "empty", which the toolbox refuses there.
    QCOMPARE(project->p_rgh->get_Patch_Type("inlet"), QStringLiteral("zeroGradient"));
    QCOMPARE(project->p_rgh->get_Patch_Type("front"), QStringLiteral("empty"));
    QVERIFY(p.marked(p.f.ui->btnPatches));
    QVERIFY(p.f.messages.boxes.isEmpty());

    // Back to a type without a velocity: the vector row goes off again.
    QVERIFY(p.f.pickCombo("inlet/U", "slip"));
    QCOMPARE(p.line("inlet/U/value"), QStringLiteral("value |  | (0 0 0) | - | disabled"));
}

// The editors' key names the patch exactly: inlet_left, inlet and inlet2
// each get their own velocity.
void tst_MeshPatches::velocityReachesItsOwnPatch()
{
    Flume p("look-alikes");
    QVERIFY(p.ready);
    QVERIFY(p.openPatches());
    for (const char *patch : {"inlet_left", "inlet", "inlet2"})
        QVERIFY(p.f.pickCombo(QString(patch) + "/U", "fixedValue"));
    const QStringList patches = {"inlet_left", "inlet", "inlet2"};
    for (int k = 0; k < patches.size(); ++k) {
        for (int component = 0; component < 3; ++component)
            QVERIFY(p.typeComponent(patches.at(k) + "/U/value", component, QString::number(3 * k + component + 1)));
    }
    // The field refuses a component below 0 and puts the stored one back.
    QVERIFY(!p.typeComponent("inlet/U/value", 1, "-5"));
    const FileU &u = *p.f.project->U;
    QCOMPARE(u.get_Patches_Data_Value("inlet_left"), QList<double>({1, 2, 3}));
    QCOMPARE(u.get_Patches_Data_Value("inlet"), QList<double>({4, 5, 6}));
    QCOMPARE(u.get_Patches_Data_Value("inlet2"), QList<double>({7, 8, 9}));
    QCOMPARE(p.line("inlet/U/value"), QStringLiteral("value |  | (4 5 6) | -"));
    QCOMPARE(p.line("outlet/U/value"), QStringLiteral("value |  | (0 0 0) | - | disabled"));
    QCOMPARE(p.f.messages.texts(), QStringList("ERROR!! The value is out of range. (The value must be > 0)"));
}

void tst_MeshPatches::saveWritesTheFieldFiles_data()
{
    saveOrSaveAllRows();
}

// A two-block 2D flume with a porous region: the five field files, in their
// order, each line of the report naming one; the empty patches nobody could
// edit are written as the page shows them, so the toolbox takes the files.
void tst_MeshPatches::saveWritesTheFieldFiles()
{
    QFETCH(bool, saveAll);
    Flume p("two-block dynamic 2D porous");
    QVERIFY(p.ready);
    QVERIFY(p.openPatches());
    QVERIFY(p.f.pickCombo("inlet/alpha.water", "waveAlpha"));
    QVERIFY(p.f.typeValue("inlet/alpha.water/value", "0.5"));
    QVERIFY(p.f.pickCombo("inlet/U", "waveVelocity"));
    QVERIFY(p.typeComponent("inlet/U/value", 0, "0.25"));
    QVERIFY(p.f.pickCombo("inlet/p_rgh", "fixedFluxPressure"));
    QVERIFY(p.f.pickCombo("inlet/pointDisplacement", "waveMaker"));
    QVERIFY(p.f.pickCombo("inlet/pointDisplacement/motionType", "piston"));
    QVERIFY(p.f.pickCombo("inlet/porosityIndex", "zeroGradient"));
    for (const QString patch : {"outlet", "bottom1", "bottom2", "top1", "top2"}) {
        QVERIFY(p.f.pickCombo(patch + "/alpha.water", "zeroGradient"));
        QVERIFY(p.f.pickCombo(patch + "/U", patch.startsWith("top") ? "pressureInletOutletVelocity" : "slip"));
        QVERIFY(p.f.pickCombo(patch + "/p_rgh", patch.startsWith("top") ? "totalPressure" : "fixedFluxPressure"));
        QVERIFY(p.f.pickCombo(patch + "/pointDisplacement", "fixedValue"));
    }
    QVERIFY(p.f.messages.boxes.isEmpty());

    const QString folder = home(p.f, saveAll) + "/0.orig/";
    // A new project has no field files yet: its first Save makes them.
    QCOMPARE(p.report(saveAll), "Created: " + folder + "alpha.water\nCreated: " + folder + "U\nCreated: " + folder
                                    + "p_rgh\nCreated: " + folder + "pointDisplacement\nCreated: " + folder
                                    + "porosityIndex\n");
    for (const QString field : {"alpha.water", "U", "p_rgh", "pointDisplacement", "porosityIndex"})
        COMPARE_GOLDEN_FILE(p.f.read("0.orig/" + field), DataDir + "fields/" + field + ".expected");
    QVERIFY(!p.marked(p.f.ui->btnPatches));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_MeshPatches::unwritableFieldFileKeepsTheMark_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("unwritable");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("U: p_rgh waits") << "2D" << "U" << QStringList{"alpha.water"};
    QTest::newRow("pointDisplacement: porosityIndex still written")
        << "two-block dynamic 2D porous" << "pointDisplacement"
        << QStringList{"alpha.water", "U", "p_rgh", "porosityIndex"};
}

// A folder stands where the field file goes, which even root cannot replace:
// its report line says why, the error box shows it, the page stays marked,
// and no later success hides it.
void tst_MeshPatches::unwritableFieldFileKeepsTheMark()
{
    QFETCH(QString, kind);
    QFETCH(QString, unwritable);
    QFETCH(QStringList, written);

    Flume p(kind);
    QVERIFY(p.ready);
    QVERIFY(p.openPatches());
    QVERIFY(p.f.pickCombo("inlet/alpha.water", "zeroGradient"));
    QVERIFY(QDir().mkpath(p.f.path("0.orig/" + unwritable)));

    p.mesh->saveRow();
    const QString log = p.f.ui->txtBrowserLog->toPlainText();
    for (const QString field : {"alpha.water", "U", "p_rgh", "pointDisplacement", "porosityIndex"})
        QCOMPARE(log.contains("Created: ~/0.orig/" + field + "\n"), written.contains(field));
    const QString failure = "The file has not been saved. " + p.f.path("0.orig/" + unwritable) + ": ";
    QVERIFY2(log.contains(QString(failure).replace(p.f.folder, "~")), qPrintable(log));
    QCOMPARE(p.f.messages.boxes.size(), 1);
    QVERIFY(p.f.messages.texts().first().startsWith("ERROR!! " + failure));
    QVERIFY(p.marked(p.f.ui->btnPatches));
    QCOMPARE(p.line("inlet/alpha.water"), QStringLiteral("alpha.water |  | [zeroGradient] | green"));
}

void tst_MeshPatches::unreadFieldLeavesTheOthersWritten_data()
{
    QTest::addColumn<QString>("unread");
    QTest::addColumn<QString>("reason"); // how the reason starts after "in <path>"
    QTest::newRow("alpha.water that OpenFOAM cannot read") << "alpha.water" << "OpenFOAM cannot read";
    QTest::newRow("p_rgh in a form the page cannot show")
        << "p_rgh" << "in <path>, line 19, the value of \"internalField\" is \"uniform #calc \"$pressure\"\"";
}

// One field file the page cannot take (damaged, or in a form it cannot show)
// opens read only: its rows cannot be edited, its save names it and writes
// nothing, and an edit of another field is written all the same.
void tst_MeshPatches::unreadFieldLeavesTheOthersWritten()
{
    QFETCH(QString, unread);
    QFETCH(QString, reason);

    Flume p("3D");
    QVERIFY(p.ready);
    for (ClassPatches *field : QList<ClassPatches *>{p.f.project->alphaWater, p.f.project->U, p.f.project->p_rgh})
        QCOMPARE(field->save(), 0);
    const QString path = p.f.path("0.orig/" + unread);
    QString text = p.f.read("0.orig/" + unread);
    text = unread == "p_rgh" ? text.replace("internalField   uniform 0;",
                                            "pressure        1e5;\ninternalField   uniform #calc \"$pressure\";")
                             : text.left(text.lastIndexOf('}'));
    QVERIFY(GoldenFile::write(path, text));
    QVERIFY(p.reopen());
    // As the window opens the page.
    QLayout *page = p.mesh->createForm_Patches();
    ClassProcess::showReadOnly(page, p.f.folder, {p.f.project->alphaWater, p.f.project->U, p.f.project->p_rgh},
                               ClassProcess::ReadOnlyRows::OfEachField);
    p.f.showPage(page);
    QVERIFY(!p.f.pickCombo("inlet/" + unread, "zeroGradient"));
    QVERIFY(p.f.pickCombo("inlet/U", "slip"));

    p.mesh->saveRow();
    const QString log = p.f.ui->txtBrowserLog->toPlainText();
    QVERIFY2(log.contains("Modified: ~/0.orig/U\n"), qPrintable(log));
    const QString failure = "The file has not been saved. ~/0.orig/" + unread + ": "
                            + QString(reason).replace("<path>", "~/0.orig/" + unread);
    QVERIFY2(log.contains(failure), qPrintable(log));
    QCOMPARE(p.f.read("0.orig/" + unread), text);
    QVERIFY(p.f.read("0.orig/U").contains("type            slip;"));
    QCOMPARE(p.f.messages.boxes.size(), 1);
    QVERIFY(p.marked(p.f.ui->btnPatches));
}

void tst_MeshPatches::pagesWithoutTheirMesh_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("roles");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("file");
    QTest::newRow("extrusion without a mesh")
        << "extrusion" << true << "Unable to load. You must execute the blockMesh command.\n The file does not exist (boundary)."
        << "system/extrudeMeshDict";
    QTest::newRow("patches without a mesh")
        << "patches" << true
        << "Unable to load patch options. You must execute the blockMesh command. The file does not exist (boundary)."
        << "0.orig/alpha.water";
    QTest::newRow("patches without patch roles")
        << "patches" << false << "Please, You must assign the names of the patches (Edit -> Set Name Patches)"
        << "0.orig/alpha.water";
}

// On screen the page says why, hides the central area and marks nothing; Save
// All shows no box, never hides the page on screen, and keeps a mark the page
// had, with the reason.
void tst_MeshPatches::pagesWithoutTheirMesh()
{
    QFETCH(QString, page);
    QFETCH(bool, roles);
    QFETCH(QString, reason);
    QFETCH(QString, file);

    PanelFixture f(false);
    QVERIFY(f.createProject());
    if (roles)
        f.project->setMapBoundaryName_static("inlet", "outlet", "front", "back", "bottom", "top");
    else
        QVERIFY(writeBoundary(f.folder, Static3D));
    Mesh *mesh = f.makePanel<Mesh>();
    QPushButton *rowButton = page == "extrusion" ? f.ui->btnExtrudeMesh : f.ui->btnPatches;
    f.showPage(page == "extrusion" ? mesh->createForm_ExtrudeMesh() : mesh->createForm_Patches());
    QCOMPARE(f.messages.texts(), QStringList("ERROR!! " + reason));
    QVERIFY(!f.ui->widgetInputData->isVisible());
    QCOMPARE(f.pageTree()->topLevelItemCount(), 0);
    // A page that cannot be shown holds no edit.
    QVERIFY(!rowButton->text().contains(KeySave));

    // Marked all the same (an edit of an earlier session), Save All made while
    // the next page is shown, as the window shows every page, keeps the mark.
    SupportFunctions().setTextPanelModify(rowButton, true, f.ui->dockWidgetBtns);
    f.ui->widgetInputData->show();
    f.showPage(mesh->createForm_BlockMesh(nullptr));
    f.messages.clear();
    const QString report = mesh->saveMarkedPages();
    QVERIFY(f.messages.boxes.isEmpty());
    QVERIFY(f.ui->widgetInputData->isVisible());
    QCOMPARE(mesh->pageIndex(), 0);
    QVERIFY(report.contains("The file has not been saved. " + f.path(file) + ": "
                            + QString(reason).replace("\n", "").simplified() + "\n"));
    QVERIFY(rowButton->text().contains(KeySave));
    QVERIFY(!f.ui->btnBlockMesh->text().contains(KeySave));
    QVERIFY(!QFileInfo::exists(f.path(file)));
}

// The patches page is long: a user scrolls it with the wheel, and notches
// land on the combo boxes the rows pass under the pointer. Those must scroll
// the page, not change a boundary condition; a combo box the user took into
// focus (Tab, or a click) turns with the wheel as before.
void tst_MeshPatches::wheelScrollsPastCombos()
{
    Flume p("3D");
    QVERIFY(p.ready);
    QVERIFY(p.openPatches());
    QTreeWidget *tree = p.f.pageTree();
    QComboBox *combo = p.f.comboOf("inlet/U");
    QVERIFY(combo);
    tree->verticalScrollBar()->setValue(0);
    tree->setFocus();
    const int scrolled = tree->verticalScrollBar()->value();
    const QString before = p.f.dumpPage();
    const QString markBefore = p.f.ui->btnPatches->text();

    wheelNotch(combo);
    COMPARE_TEXT(p.f.dumpPage(), before);
    QCOMPARE(p.f.ui->btnPatches->text(), markBefore);
    QVERIFY(!combo->hasFocus());
    QVERIFY2(tree->verticalScrollBar()->value() != scrolled, "the notch goes on to the page");

    combo->setFocus(Qt::TabFocusReason);
    const int index = combo->currentIndex();
    wheelNotch(combo);
    QCOMPARE(combo->currentIndex(), index + 1);
}

void tst_MeshPatches::wheelTurnsOnlyAComboTakenForIt_data()
{
    QTest::addColumn<bool>("scrolled"); // the page scrolled with the pointer elsewhere first
    QTest::newRow("picked, then the page scrolls it under the pointer") << true;
    QTest::newRow("clicked, then turned with the pointer on it") << false;
}

// A condition just picked keeps the focus. The user rests the pointer above
// it and scrolls: the first notch scrolls the page, the combo box comes under
// the pointer, and the notches after it go on scrolling, never turning it.
// A combo box clicked and turned right there does turn: the user took it.
void tst_MeshPatches::wheelTurnsOnlyAComboTakenForIt()
{
    QFETCH(bool, scrolled);
    Flume p("3D");
    QVERIFY(p.ready);
    // As for an open project: the start page is hidden, the page has the room.
    p.f.ui->widgetOptInit->hide();
    QVERIFY(p.openPatches());
    QTreeWidget *tree = p.f.pageTree();
    QWidget *window = tree->window();
    QScrollBar *scroll = tree->verticalScrollBar();
    QComboBox *combo = p.f.comboOf("outlet/p_rgh");
    QVERIFY(combo);
    scroll->setValue(0);
    QVERIFY(scroll->maximum() > 0);
    const QPoint centre = combo->mapToGlobal(combo->rect().center());
    QVERIFY(inside(widgetUnder(window, centre), combo));
    // How far one notch moves the rows, found before anything is picked.
    notchAt(window, tree->viewport()->mapToGlobal(QPoint(4, 4)));
    const int step = centre.y() - combo->mapToGlobal(combo->rect().center()).y();
    QVERIFY(step > 0);
    scroll->setValue(0);

    QVERIFY(p.f.pickCombo("outlet/p_rgh", "fixedFluxPressure"));
    QCOMPARE(scroll->value(), 0);
    p.mesh->saveRow();
    QVERIFY(combo->hasFocus());
    QVERIFY(!p.marked(p.f.ui->btnPatches));
    const QString saved = p.f.read("0.orig/p_rgh");
    if (!scrolled) {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        notchAt(window, centre);
        QCOMPARE(combo->currentText(), QStringLiteral("totalPressure"));
        QVERIFY(p.marked(p.f.ui->btnPatches));
        return;
    }
    const QPoint pointer(centre.x(), centre.y() - step);
    QVERIFY(tree->viewport()->rect().contains(tree->viewport()->mapFromGlobal(pointer)));
    QVERIFY(!inside(widgetUnder(window, pointer), combo));
    notchAt(window, pointer);
    QVERIFY2(inside(widgetUnder(window, pointer), combo), "the page scrolled the combo box under the pointer");
    for (int notch = 0; notch < 3; ++notch)
        notchAt(window, pointer);
    QCOMPARE(combo->currentText(), QStringLiteral("fixedFluxPressure"));
    QVERIFY(!p.marked(p.f.ui->btnPatches));
    QCOMPARE(p.f.read("0.orig/p_rgh"), saved);
    QVERIFY(scroll->value() > 0);
}

void tst_MeshPatches::screenshot()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    // As for an open project: the start page is hidden, the page has the room.
    Flume p("two-block dynamic 2D porous");
    QVERIFY(p.ready);
    p.f.ui->widgetOptInit->hide();
    QVERIFY(p.openPatches());
    QVERIFY(p.f.pickCombo("inlet/U", "waveVelocity"));
    QVERIFY(p.f.pickCombo("inlet/pointDisplacement", "waveMaker"));
    p.f.pageTree()->scrollToItem(p.f.row("inlet/pointDisplacement/motionType"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("mesh-patches-page.png")));
    QVERIFY(p.openExtrusion());
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("mesh-extrusion-page.png")));
}

QTEST_MAIN(tst_MeshPatches)
#include "tst_MeshPatches.moc"
