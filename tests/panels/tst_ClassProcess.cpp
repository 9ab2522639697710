// The panel base away from OpenFOAM: the save-report rule, the STL bounding
// box, the action bar's running state and the combo and check-box rows.

#include "BoxStl.h"
#include "ClassProcess.h"
#include "FileSetFieldsDict.h"
#include "FileSnappyHexMeshDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PanelFixture.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Folder of the golden dumps the action-bar test compares against, one for an idle project and one
// for a running one.
const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/ClassProcess/");

// Opens the base's page helpers to the test.
class ProbePanel : public ClassProcess
{
public:
    using ClassProcess::ClassProcess;
    using ClassProcess::connectCheckRow;
    using ClassProcess::connectComboRow;
};

// Joins each recorded message box as its icon number, a space and its text, one box per line; with
// no box it gives an empty string, which the rows that expect no box compare against.
QString boxesOf(const MessageRecorder &recorder)
{
    QStringList lines;
    for (const MessageRecorder::Box &box : recorder.boxes)
        lines.append(QString::number(box.icon) + QLatin1Char(' ') + box.text);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in "_data" feeds its rows to the slot
// of the same name without the suffix.
class tst_ClassProcess : public QObject
{
    Q_OBJECT

private slots:
    void saveReportRule_data();
    void saveReportRule();
    void searchPointDrawSTL_data();
    void searchPointDrawSTL();
    void actionBarAfterSetDisabledBtnExecution_data();
    void actionBarAfterSetDisabledBtnExecution();
    void comboAndCheckRowsActOnTheirOwnRow();
};

// Each row gives the report handed to msgFinishedSave, the boxes it should raise and the text
// appended to the log, where "<folder>" in the report appears as "~".
void tst_ClassProcess::saveReportRule_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("logged");

    QTest::newRow("empty: the file was not saved") << "" << "3 ERROR!! The file has not been saved." << "";
    // A warning raises a box but leaves both the log file and the pane unchanged.
    QTest::newRow("warning: shown without the marker, not logged")
        << "WARNING Unable to save patches" << "2 WARNING!!  Unable to save patches" << "";
    QTest::newRow("one file written")
        << "Modified: <folder>/system/blockMeshDict\n" << "" << "Modified: ~/system/blockMeshDict\n";
    QTest::newRow("two files written, in order")
        << "Modified: <folder>/system/blockMeshDict\nModified: <folder>/constant/dynamicMeshDict\n" << ""
        << "Modified: ~/system/blockMeshDict\nModified: ~/constant/dynamicMeshDict\n";
    // The whole report is logged, while the box carries only the failed line.
    QTest::newRow("one of two failed: logged, and the failure says why in the box")
        << "Modified: <folder>/system/blockMeshDict\n"
           "The file has not been saved. <folder>/constant/dynamicMeshDict: Permission denied\n"
        << "3 ERROR!! The file has not been saved. <folder>/constant/dynamicMeshDict: Permission denied"
        << "Modified: ~/system/blockMeshDict\n"
           "The file has not been saved. ~/constant/dynamicMeshDict: Permission denied\n";
}

// The log before the report holds one line, so a report that was logged shows
// after it in the pane and a report that was not leaves the log as it was.
void tst_ClassProcess::saveReportRule()
{
    QFETCH(QString, report);
    QFETCH(QString, boxes);
    QFETCH(QString, logged);

    PanelFixture f(false);
    QVERIFY(f.createProject());
    ProbePanel *panel = f.makePanel<ProbePanel>();
    const QString before = QStringLiteral("blockMesh output\n");
    QVERIFY(GoldenFile::write(f.project->pathFileExecLog(), before));
    // The pane gets text found nowhere in the log, so any rewrite of the pane shows in the last
    // check.
    f.ui->txtBrowserLog->setPlainText(QStringLiteral("pane untouched"));
    const QString folder = f.project->pathGlobalProject();

    // The placeholder is replaced in a copy, so the fetched row keeps "<folder>" for the other
    // comparisons.
    panel->msgFinishedSave(QString(report).replace("<folder>", folder));

    QCOMPARE(boxesOf(f.messages), QString(boxes).replace("<folder>", folder));
    QCOMPARE(GoldenFile::read(f.project->pathFileExecLog()), before + logged);
    const QString pane = f.ui->txtBrowserLog->toPlainText();
    // A logged report reloads the pane with the whole log, with an empty line after the earlier
    // output; the file itself has no such gap.
    QCOMPARE(pane, logged.isEmpty() ? QStringLiteral("pane untouched") : before + "\n" + logged);
}

void tst_ClassProcess::searchPointDrawSTL_data()
{
    QTest::addColumn<QString>("surfaces");
    QTest::addColumn<QString>("box");

    // With no surface the six values stay at these far bounds: each minimum starts high and each
    // maximum starts low, in the order xmin, xmax, ymin, ymax, zmin, zmax.
    const QString none = "99999999 -99999999 99999999 -99999999 99999999 -99999999";
    QTest::newRow("none") << "" << none;
    QTest::newRow("a refinement box is no surface") << "box" << none;
    QTest::newRow("one STL obstacle, OBJ twin written") << "reef" << "1 2 3 4 5 6";
    QTest::newRow("one porous surface") << "porous" << "-1 0.5 3.5 7 5 5.5";
    // The box widens over both surfaces, for example x runs from the porous -1 to the reef's 2 and
    // y from the reef's 3 to the porous 7; the refinement box adds nothing.
    QTest::newRow("obstacle and porous surface widen each other") << "reef porous box" << "-1 2 3 7 5 6";
}

void tst_ClassProcess::searchPointDrawSTL()
{
    QFETCH(QString, surfaces);
    QFETCH(QString, box);

    PanelFixture f(false);
    QVERIFY(f.createProject());
    const QString triSurface = f.project->pathTriSurface();
    QVERIFY(GoldenFile::write(triSurface + "/reef.stl", boxStl(1, 3, 5, 2, 4, 6)));
    QVERIFY(GoldenFile::write(triSurface + "/porous.stl", boxStl(-1, 3.5, 5, 0.5, 7, 5.5)));
    for (const QString &surface : surfaces.split(' ', Qt::SkipEmptyParts)) {
        if (surface == "reef")
            f.project->snappyHexMeshDict->new_Geometry_Import("reef.stl", triSurface);
        else if (surface == "porous")
            f.project->setFieldsDict->new_SurfaceToCell("porous.stl", triSurface);
        else
            f.project->snappyHexMeshDict->new_MeshRefiment(1);
    }
    // Removing the OBJ before the panel exists means its presence afterwards can come only from
    // the search call.
    QFile::remove(triSurface + "/reef.obj");
    ProbePanel *panel = f.makePanel<ProbePanel>();

    double v[6] = {0, 0, 0, 0, 0, 0};
    panel->searchPointDrawSTL(v[0], v[1], v[2], v[3], v[4], v[5]);
    QStringList texts;
    for (double value : v)
        texts.append(QString::number(value, 'g', 9));
    QCOMPARE(texts.join(' '), box);
    QCOMPARE(QFileInfo::exists(triSurface + "/reef.obj"), surfaces.contains("reef"));
    QVERIFY(f.messages.boxes.isEmpty());
}

void tst_ClassProcess::actionBarAfterSetDisabledBtnExecution_data()
{
    QTest::addColumn<bool>("running");
    QTest::newRow("no run") << false;
    QTest::newRow("a run in progress") << true;
}

// Every button of the action bar starts enabled, so each one the call
// disables shows in the dump.
void tst_ClassProcess::actionBarAfterSetDisabledBtnExecution()
{
    QFETCH(bool, running);
    PanelFixture f(false);
    QVERIFY(f.createProject());
    ProbePanel *panel = f.makePanel<ProbePanel>();
    // All buttons start enabled, so the golden dump records only what setDisabledBtnExecution
    // changed.
    for (QPushButton *button : f.ui->dockWidgetBtns->findChildren<QPushButton *>())
        button->setEnabled(true);
    // The running flag picks which buttons are disabled and which golden file applies.
    f.project->running = running;
    panel->setDisabledBtnExecution(f.ui->dockWidgetBtns);
    COMPARE_GOLDEN_FILE(PanelFixture::dumpButtons(f.ui->dockWidgetBtns),
                        DataDir + (running ? "actionBarRunning.expected" : "actionBarIdle.expected"));
}

// Two combo rows and a check-box row below a plain row that is current: the
// user picks in one combo, straight away in the other, ticks the box and
// picks by keyboard. Qt moves the current row to a cell widget's row only on
// some focus changes, so each handler must find its row current whatever
// the focus did.
void tst_ClassProcess::comboAndCheckRowsActOnTheirOwnRow()
{
    PanelFixture f(false);
    QVERIFY(f.createProject());
    ProbePanel *panel = f.makePanel<ProbePanel>();
    MyTree editor;
    QTreeWidget *tree = editor.createTree(ObjectNames.treeInput, {"Name", "Units", "Value"});
    QTreeWidgetItem *plain = editor.createItem(tree, "plain", 1.0, false, "m", false);
    auto *first = new QComboBox;
    first->addItems({"a1", "a2"});
    auto *second = new QComboBox;
    second->addItems({"b1", "b2"});
    auto *check = new QCheckBox;
    editor.createItemCbo(tree, "first", first, false, QString(), false);
    editor.createItemCbo(tree, "second", second, false, QString(), false);
    editor.createItemChk(tree, "check", check, false, QString(), false);
    auto *layout = new QGridLayout;
    layout->addWidget(tree);
    f.showPage(layout);
    // The plain row is current before any pick, so a handler that reports "plain" shows that its
    // own row was not made current.
    tree->setCurrentItem(plain);

    QStringList seen;
    // Reads the name column of the current row when the handler runs, or "none" when no row is
    // current.
    const auto current = [tree] { return tree->currentItem() ? tree->currentItem()->text(0) : QString("none"); };
    panel->connectComboRow(first, [&](const QString &text) { seen.append(current() + ":" + text); });
    panel->connectComboRow(second, [&](const QString &text) { seen.append(current() + ":" + text); });
    panel->connectCheckRow(check, [&](int state) { seen.append(current() + ":" + QString::number(state)); });

    // Picking in "second" straight after "plain" and then in "first" without another click covers
    // a move between cell widgets that need not change the current row.
    QVERIFY(f.pickCombo("second", "b2"));
    QVERIFY(f.pickCombo("first", "a2"));
    QVERIFY(f.clickCheck("check"));
    QVERIFY(f.pickComboByKeyboard("second", "b1"));

    // The check-box state 2 is Qt::Checked.
    QCOMPARE(seen, QStringList({"second:b2", "first:a2", "check:2", "second:b1"}));
    // Only one row ends up selected, so handlers make their row current without adding to the
    // selection.
    QCOMPARE(tree->selectedItems().size(), 1);
}

// Builds the application and runs every slot; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(tst_ClassProcess)
#include "tst_ClassProcess.moc"
