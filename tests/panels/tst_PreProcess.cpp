// The Preprocess pages as a user meets them: probes typed into tables and
// drawn in the viewer, forces and pressure entries added, copied, removed and
// renamed on their patches, field switches ticked, and every change read back
// from controlDict on disk.

#include "DataViewer.h"
#include "FileControlDict.h"
#include "GoldenFile.h"
#include "MainTIDLOXForm.h"
#include "PageDump.h"
#include "PanelFixture.h"
#include "PreProcess.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QCustom3DItem>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtTest>

namespace {

const QString DataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/panels/PreProcess/");
const QString BoundaryFile = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/boundary_blockMesh.input");
const QString NotSelected = QStringLiteral("ERROR!! You have not selected any row.");

QString rangeBox(const QString &bound)
{
    return QStringLiteral("ERROR!! The value is out of range. (The value must be ") + bound + QStringLiteral(")");
}

// A project with the Preprocess panel; with a mesh, the project is opened
// again after a boundary file (inlet, outlet, front, back, bottom, top) was written.
struct Pre
{
    explicit Pre(bool mesh = false)
    {
        ready = f.createProject() && (!mesh || withMesh());
        pre = f.makePanel<PreProcess>();
        // The domain, as an open project's viewer shows it.
        if (f.viewer)
            f.viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    }
    // As blockMesh leaves it: the mesh's boundary file and controlDict.
    bool withMesh()
    {
        QDir().mkpath(f.path("constant/polyMesh"));
        if (f.project->controlDict->createFile() != 0)
            return false;
        return GoldenFile::write(f.path("constant/polyMesh/boundary"), GoldenFile::read(BoundaryFile))
               && f.openProject();
    }
    void open(int page)
    {
        switch (page) {
        case 21:
            f.showPage(pre->createForm_PunProbes(f.viewer, f.ui->chkPrePunProbes));
            pre->connection_PunProbes();
            break;
        case 22:
            f.showPage(pre->createForm_LineProbes(f.viewer, f.ui->chkPreLineProbes));
            pre->connection_LineProbes();
            break;
        case 23:
            f.showPage(pre->createForm_Forces(f.ui->chkPreForces));
            break;
        default:
            f.showPage(pre->createForm_Press(f.ui->chkPrePress));
            break;
        }
    }
    QPushButton *rowButton(int page) const
    {
        QPushButton *buttons[] = {f.ui->btnPrePunProbes, f.ui->btnPreLineProbes, f.ui->btnPreForces,
                                  f.ui->btnPrePress};
        return buttons[page - 21];
    }
    QCheckBox *rowCheck(int page) const
    {
        QCheckBox *boxes[] = {f.ui->chkPrePunProbes, f.ui->chkPreLineProbes, f.ui->chkPreForces, f.ui->chkPrePress};
        return boxes[page - 21];
    }
    bool marked(int page) const { return rowButton(page)->text().contains(KeySave); }
    QString controlDict() const { return f.read("system/controlDict"); }
    Functions onDisk() const
    {
        FileControlDict dict(f.folder);
        dict.load();
        return dict.functions();
    }
    // Each row of the page table as "x y z" (point probes) or its name and cells.
    QStringList rows() const { return f.tableRows(); }
    // The viewer's point probes as "x y z" in flume order.
    QStringList points() const
    {
        QStringList texts;
        const auto *proxy = f.viewer->graph()->seriesList().at(0)->dataProxy();
        for (int i = 0; i < proxy->itemCount(); ++i) {
            const QVector3D p = proxy->itemAt(i)->position();
            texts.append(QStringLiteral("%1 %2 %3").arg(p.x()).arg(p.z()).arg(p.y()));
        }
        return texts;
    }
    QStringList lineItems() const
    {
        QStringList names;
        for (const QtDataVisualization::QCustom3DItem *item : f.viewer->graph()->customItems()) {
            if (item->objectName().startsWith(QLatin1String("LineProbes_")))
                names.append(item->objectName());
        }
        return names;
    }
    QStringList entryNames() const
    {
        QStringList names;
        const QTreeWidget *tree = f.pageTree();
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            names.append(tree->topLevelItem(i)->text(DataTree.name));
        return names;
    }
    // A real click on the name of a tree row.
    bool clickRow(const QString &rowPath)
    {
        QTreeWidget *tree = f.pageTree();
        QTreeWidgetItem *item = f.row(rowPath);
        if (!tree || !item)
            return false;
        tree->scrollToItem(item);
        QRect cell = tree->visualItemRect(item);
        cell.setWidth(tree->header()->sectionSize(DataTree.name));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        return tree->currentItem() == item;
    }
    // The page dump's line of the row at \a rowPath.
    QString dumpLine(const QString &rowPath) const
    {
        const QTreeWidgetItem *wanted = f.row(rowPath);
        const QStringList lines = f.dumpPage().split('\n');
        int index = 0;
        for (QTreeWidgetItemIterator it(f.pageTree()); *it; ++it, ++index) {
            if (*it == wanted)
                return lines.value(index).trimmed();
        }
        return QString();
    }
    // One block of controlDict, from its name line to its closing brace.
    QString block(const QString &name) const
    {
        const QString text = controlDict();
        const int start = text.indexOf(QStringLiteral("\n    ") + name + QStringLiteral("\n"));
        if (start < 0)
            return QString();
        return text.mid(start + 1, text.indexOf(QStringLiteral("\n    }\n"), start) - start);
    }

    PanelFixture f;
    PreProcess *pre = nullptr;
    bool ready = false;
};

// The page as text: frame title, row buttons, patch choices, then the tree or
// the table and its field group.
QString pageText(const PanelFixture &f)
{
    QString text = f.ui->widgetInputData->findChild<QLabel *>()->text() + QLatin1Char('\n');
    QStringList buttons;
    for (const QPushButton *button : f.ui->widgetInputData->findChildren<QPushButton *>())
        buttons.append(button->toolTip());
    text += QStringLiteral("buttons: ") + buttons.join(QStringLiteral(", ")) + QLatin1Char('\n');
    if (const auto *choices = f.ui->widgetInputData->findChild<QComboBox *>(ObjectNames.cboAdd))
        text += PageDump::widgetText(const_cast<QComboBox *>(choices)) + QLatin1Char('\n');
    if (const QTreeWidget *tree = f.pageTree())
        text += PageDump::tree(tree);
    if (const QTableWidget *table = f.pageTable())
        text += PageDump::table(table);
    for (const QGroupBox *group : f.ui->widgetInputData->findChildren<QGroupBox *>())
        text += PageDump::group(group);
    return text;
}

const QString OpenedFunctions = QStringLiteral(R"foam(functions
{
    probes
    {
        type 		probes;
        libs  ("libsampling.so");
        writeControl 	writeTime;
        writeInterval 	1;
        fixedLocations false;
        probeLocations
        (
	      (1 2 0.5)
	      (3 4 1.5)
        );
        fields (
            p U 
        );
    }
    line
    {
        type            sets;
        libs            ("libsampling.so");
        enabled         true;
        writeControl 	writeTime;
        writeInterval 	1;
        fixedLocations false;
        interpolationScheme cellPoint;
        setFormat       raw;
        sets
        (
            my_line
            {
                type uniform;
                axis distance;
                start   ( 5 5 0 );
                end     ( 5 5 4 );
                nPoints 41;
            }
        );
        fields (
            alpha.water 
        );
    }
    forcesinlet_1
    {
        type forces;
        libs ("libforces.so");
        patches (inlet);
        rhoInf 1000;
        CofR (1 2 3);
        outputControl outputTime;
        outputInterval 2;
        pName p;
        uName U;
        log true;
        writeFields no;
    }
    pressoutlet_1
    {
        type            surfaces;
        libs ("libsampling.so");
        outputControl timeStep;
        outputInterval 1;
        surfaceFormat raw;
        interpolationScheme cellPoint;
        fields
        (
            p
        );
        surfaces
        (
            pder
            {
                type        patch;
                patches     (outlet);
                triangulate false;
            }
        );
    }
})foam");

} // namespace

class tst_PreProcess : public QObject
{
    Q_OBJECT

private slots:
    void pagesOfAnOpenedProject();
    void pointProbeCells_data();
    void pointProbeCells();
    void lineProbeCells_data();
    void lineProbeCells();
    void viewerPointsFollowRows();
    void lineNamesAfterDeletion();
    void entryNamesAfterDeletion_data();
    void entryNamesAfterDeletion();
    void forcesEdits_data();
    void forcesEdits();
    void addAndCopyOnAPatch_data();
    void addAndCopyOnAPatch();
    void renamedEntries_data();
    void renamedEntries();
    void secondEntryWriteFields();
    void fieldBoxesReachSaveAll_data();
    void fieldBoxesReachSaveAll();
    void savingAnEmptyPageWarns();
    void rowBoxFollowsEntries_data();
    void rowBoxFollowsEntries();
    void patchPagesWithoutMesh_data();
    void patchPagesWithoutMesh();
    void freeSurfaceSwitch();
    void screenshots();
};

// Every page of a project opened with one entry of each kind; the second
// probe's x differs from disk, so its cell is green.
void tst_PreProcess::pagesOfAnOpenedProject()
{
    Pre p(true);
    QVERIFY(p.ready);
    QVERIFY(GoldenFile::write(p.f.path("system/controlDict"),
                              p.controlDict().replace(QRegularExpression("functions\\s*\\{\\s*\\}"), OpenedFunctions)));
    QVERIFY2(p.f.openProject(), qPrintable(p.f.loadFailure));
    p.pre = p.f.makePanel<PreProcess>();
    p.open(21);
    QVERIFY(p.f.typeCell(1, 0, "7"));
    QString all;
    for (int page = 21; page <= 24; ++page) {
        p.open(page);
        all += pageText(p.f) + QLatin1Char('\n');
        QVERIFY(p.rowCheck(page)->isChecked());
        QCOMPARE(p.pre->pageIndex(), page);
    }
    COMPARE_GOLDEN_FILE(all, DataDir + "openedPages.expected");
    QCOMPARE(p.points(), QStringList({"1 2 0.5", "7 4 1.5"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_my_line"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcess::pointProbeCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("point");

    QTest::newRow("x inside") << 0 << "4" << "4 G" << "" << "4 0 0";
    QTest::newRow("x beyond the domain") << 0 << "12" << "0 R" << rangeBox("< 10") << "0 0 0";
    QTest::newRow("y below the domain") << 1 << "-1" << "0 R" << rangeBox("> 0") << "0 0 0";
    QTest::newRow("z above the domain") << 2 << "6" << "0 R" << rangeBox("< 5") << "0 0 0";
    QTest::newRow("z on the top") << 2 << "5" << "5 G" << "" << "0 0 5";
    QTest::newRow("not a number") << 0 << "abc" << "0 R" << "" << "0 0 0";
}

// Default domain x 0..10, y 0..10, z 0..5; the added probe is drawn at once,
// an accepted cell moves it and marks the page, a refused one changes nothing.
void tst_PreProcess::pointProbeCells()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, box);
    QFETCH(QString, point);
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"0 0 0"}));
    QCOMPARE(p.points(), QStringList({"0 0 0"}));
    QVERIFY(!p.marked(21));

    QVERIFY(p.f.typeCell(0, column, typed));
    const QTableWidgetItem *item = p.f.pageTable()->item(0, column);
    QCOMPARE(item->text() + ' ' + colourLetter(item->data(Qt::ForegroundRole)), cell);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QCOMPARE(p.points(), QStringList({point}));
    QCOMPARE(p.marked(21), cell.endsWith('G'));
    const ProbeLocations stored = p.f.project->controlDict->functions().locations.at(0);
    QCOMPARE(QStringLiteral("%1 %2 %3").arg(stored.x).arg(stored.y).arg(stored.z), p.rows().value(0));
}

void tst_PreProcess::lineProbeCells_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("box");

    QTest::newRow("zmin above its zmax") << 2 << "6" << "line1 0 0 0 5 101 R" << rangeBox("< 5");
    QTest::newRow("zmax inside") << 3 << "4" << "line1 0 0 0 4 101 G" << "";
    QTest::newRow("zmax below its zmin") << 3 << "-1" << "line1 0 0 0 5 101 R" << rangeBox("> 0");
    QTest::newRow("x beyond the domain") << 0 << "12" << "line1 0 0 0 5 101 R" << rangeBox("< 10");
    QTest::newRow("y inside") << 1 << "7.5" << "line1 0 7.5 0 5 101 G" << "";
    QTest::newRow("npoints negative") << 4 << "-1" << "line1 0 0 0 5 101 R" << rangeBox("> 0");
    QTest::newRow("npoints zero") << 4 << "0" << "line1 0 0 0 5 0 G" << "";
    QTest::newRow("npoints decimal") << 4 << "2.5" << "line1 0 0 0 5 101 R" << "";
}

// A line probe added to an empty table spans the domain's height with 101
// points; each cell is checked against the domain and its row's other end.
void tst_PreProcess::lineProbeCells()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, row);
    QFETCH(QString, box);
    Pre p;
    QVERIFY(p.ready);
    p.open(22);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"line1 0 0 0 5 101"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line1"}));

    QVERIFY(p.f.typeCell(0, column, typed));
    const QTableWidgetItem *item = p.f.pageTable()->item(0, column);
    QCOMPARE(p.rows().value(0) + ' ' + colourLetter(item->data(Qt::ForegroundRole)), row);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QCOMPARE(p.marked(22), row.endsWith('G'));
    const Sets stored = p.f.project->controlDict->functions().sets.at(0);
    QCOMPARE(QStringLiteral("line1 %1 %2 %3 %4 %5")
                 .arg(stored.start[0])
                 .arg(stored.start[1])
                 .arg(stored.start[2])
                 .arg(stored.end[2])
                 .arg(stored.nPoints),
             p.rows().value(0));
}

// Point probe i of the viewer is row i after every add, copy and removal,
// and Save writes the rows in their order.
void tst_PreProcess::viewerPointsFollowRows()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
    QCOMPARE(p.rows(), QStringList());

    for (int row = 0; row < 3; ++row) {
        QVERIFY(p.f.clickRowButton("Add Row"));
        QVERIFY(p.f.typeCell(row, 0, QString::number(row + 1)));
        QCOMPARE(p.points(), p.rows());
    }
    QCOMPARE(p.rows(), QStringList({"1 0 0", "2 0 0", "3 0 0"}));
    QVERIFY(p.f.clickCell(1, 1));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.rows(), QStringList({"1 0 0", "2 0 0", "3 0 0", "2 0 0"}));
    QCOMPARE(p.points(), p.rows());
    QVERIFY(p.f.clickCell(0, 2));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.rows(), QStringList({"2 0 0", "3 0 0", "2 0 0"}));
    QCOMPARE(p.points(), p.rows());
    QVERIFY(!p.f.viewer->graph()->customItems().isEmpty());

    p.pre->saveRow();
    QVERIFY(p.controlDict().contains("        (\n          (2 0 0)\n          (3 0 0)\n          (2 0 0)\n        );\n"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
}

// Removing a line probe and adding another never gives two rows one name, so
// later edits and removals reach their own line.
void tst_PreProcess::lineNamesAfterDeletion()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(22);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickCell(0, 0));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.rows(), QStringList({"line2 0 0 0 5 101", "line3 0 0 0 5 101"}));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line2", "LineProbes_line3"}));

    QVERIFY(p.f.typeCell(1, 0, "3"));
    p.pre->saveRow();
    const Functions saved = p.onDisk();
    QCOMPARE(saved.sets.size(), 2);
    QCOMPARE(saved.sets.at(0).name, QStringLiteral("line2"));
    QCOMPARE(saved.sets.at(0).start[0], 0.0);
    QCOMPARE(saved.sets.at(1).name, QStringLiteral("line3"));
    QCOMPARE(saved.sets.at(1).start[0], 3.0);
    QCOMPARE(saved.sets.at(1).end[0], 3.0);

    QVERIFY(p.f.clickCell(1, 2));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.onDisk().sets.size(), 1);
    QCOMPARE(p.onDisk().sets.at(0).name, QStringLiteral("line2"));
    QCOMPARE(p.lineItems(), QStringList({"LineProbes_line2"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcess::entryNamesAfterDeletion_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    QTest::newRow("forces") << 23 << "forces";
    QTest::newRow("pressure") << 24 << "press";
}

// Entry names come from the object, which keeps them unique: after a removal
// an added entry gets a new name, and its edits are saved into its own block.
void tst_PreProcess::entryNamesAfterDeletion()
{
    QFETCH(int, page);
    QFETCH(QString, word);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_1", word + "inlet_2"}));
    QVERIFY(p.clickRow(word + "inlet_1"));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2", word + "inlet_3"}));

    QVERIFY(p.f.typeValue(word + "inlet_3/outputInterval", "7"));
    QVERIFY(p.marked(page));
    p.pre->saveRow();
    QVERIFY(!p.marked(page));
    QVERIFY(p.block(word + "inlet_3").contains("outputInterval 7;"));
    QVERIFY(p.block(word + "inlet_2").contains("outputInterval 0;"));

    QVERIFY(p.clickRow(word + "inlet_3/outputControl"));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2"}));
    QCOMPARE(p.block(word + "inlet_3"), QString());
    QVERIFY(!p.block(word + "inlet_2").isEmpty());
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcess::forcesEdits_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");

    const QString z = "forcesinlet_1/CofR/CofR Z";
    const QString interval = "forcesinlet_1/outputInterval";
    // A refused value shows as typed, names its row and its exact rule (0 is a
    // valid interval), and keeps the page unsaved.
    const QString zLabel = "ERROR!! forcesinlet_1 / CofR / CofR Z: ";
    const QString intervalLabel = "ERROR!! forcesinlet_1 / outputInterval: ";
    QTest::newRow("centre above the domain") << z << "" << "7" << "CofR Z | m | 7 (refused; kept 0) | red"
                                             << zLabel + "The value is out of range. (The value must be < 5)";
    QTest::newRow("centre inside") << z << "" << "2.5" << "CofR Z | m | 2.5 | green" << "";
    QTest::newRow("negative interval") << interval << "" << "-1" << "outputInterval |  | -1 (refused; kept 0) | red"
                                       << intervalLabel + "The value is out of range. (The value must be > -1)";
    QTest::newRow("interval zero") << interval << "3" << "0" << "outputInterval |  | 0 | green" << "";
    QTest::newRow("decimal interval") << interval << "" << "1.5" << "outputInterval |  | 1.5 (refused; kept 0) | red"
                                      << intervalLabel + "The value must be a whole number.";
}

void tst_PreProcess::forcesEdits()
{
    QFETCH(QString, row);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(!p.marked(23));
    if (!before.isEmpty()) {
        QVERIFY(p.f.typeValue(row, before));
        p.pre->saveRow();
        QVERIFY(!p.marked(23));
    }
    QVERIFY(p.f.typeValue(row, typed));
    QCOMPARE(p.dumpLine(row), line);
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({box}));
    QVERIFY(p.marked(23));
}

void tst_PreProcess::addAndCopyOnAPatch_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("word");
    QTest::newRow("forces") << 23 << "forces";
    QTest::newRow("pressure") << 24 << "press";
}

// No patch, no entry; a copy is named after the chosen patch and the count,
// and is a copy of the current entry; without a current entry, no copy.
void tst_PreProcess::addAndCopyOnAPatch()
{
    QFETCH(int, page);
    QFETCH(QString, word);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({"ERROR!! You must select patches."}));
    QCOMPARE(p.entryNames(), QStringList());
    QVERIFY(!p.controlDict().contains(word + "inlet"));
    p.f.messages.clear();

    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.typeValue(word + "inlet_2/outputInterval", "4"));
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "outlet"));
    QVERIFY(p.clickRow(word + "inlet_2"));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_1", word + "inlet_2", word + "outlet_3"}));
    QCOMPARE(p.dumpLine(word + "outlet_3/outputInterval").section(" | ", 2, 2), QStringLiteral("4"));
    QVERIFY(p.block(word + "outlet_3").contains("outputInterval 4;"));

    p.open(page);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "outlet"));
    QVERIFY(p.f.clickRowButton("Copy Row"));
    QCOMPARE(p.f.messages.texts(), QStringList({NotSelected}));
    QCOMPARE(p.entryNames().size(), 3);
}

void tst_PreProcess::renamedEntries_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");

    QTest::newRow("forces plain word") << 23 << "left" << "left" << "";
    QTest::newRow("forces blank") << 23 << "left wall" << "forcesinlet_1"
                                  << "The name must be a plain word: a letter, then letters, digits or \"_\".";
    QTest::newRow("forces other entry") << 23 << "forcesinlet_2" << "forcesinlet_1"
                                        << "The name \"forcesinlet_2\" is already used in controlDict.";
    QTest::newRow("pressure with press") << 24 << "pressLeft" << "pressLeft" << "";
    QTest::newRow("pressure without press") << 24 << "left" << "pressinlet_1"
                                            << "The name of a pressure entry must contain \"press\".";
}

// A name typed on an entry row renames the entry in the object and the file at
// once, and its later edits are saved under the new name; or it is refused.
void tst_PreProcess::renamedEntries()
{
    QFETCH(int, page);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, box);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    const QString word = page == 23 ? "forces" : "press";
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));

    QVERIFY(p.f.typeValue(word + "inlet_1", typed));
    QCOMPARE(p.entryNames(), QStringList({name, word + "inlet_2"}));
    // A refused name stays on its row, red and unsaved, with the row and the rule told.
    QCOMPARE(p.dumpLine(name), box.isEmpty() ? name + " |  |  | -" : name + " |  | " + typed + " (refused; kept ) | red");
    QCOMPARE(p.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList({"ERROR!! " + name + ": " + box}));
    QCOMPARE(p.marked(page), !box.isEmpty());
    const Functions f = p.onDisk();
    QCOMPARE(page == 23 ? f.forcesList.at(0).name : f.pressList.at(0).name, name);

    QVERIFY(p.f.typeValue(name + "/outputInterval", "9"));
    p.pre->saveRow();
    QVERIFY(p.block(name).contains("outputInterval 9;"));
    p.f.messages.clear();
    QVERIFY(p.clickRow(name));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QCOMPARE(p.block(name), QString());
    QCOMPARE(p.entryNames(), QStringList({word + "inlet_2"}));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

// Each "writeFields" box acts on its own entry.
void tst_PreProcess::secondEntryWriteFields()
{
    Pre p(true);
    QVERIFY(p.ready);
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "bottom"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickCheck("forcesbottom_2/writeFields"));
    QCOMPARE(p.dumpLine("forcesbottom_2/writeFields"), QStringLiteral("writeFields |  | [ ] | green"));
    QVERIFY(p.marked(23));
    const Functions f = p.f.project->controlDict->functions();
    QVERIFY(f.forcesList.at(0).writeFields);
    QVERIFY(!f.forcesList.at(1).writeFields);
    p.pre->saveRow();
    QVERIFY(p.block("forcesbottom_1").contains("writeFields yes;"));
    QVERIFY(p.block("forcesbottom_2").contains("writeFields no;"));
}

void tst_PreProcess::fieldBoxesReachSaveAll_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::newRow("point probes, velocity") << 21 << "chkFieldsU";
    QTest::newRow("line probes, free surface") << 22 << "chkFieldsAlphaWater";
}

// A ticked field box marks the page and reaches the file only by a save; Save
// All saves it after the page was left.
void tst_PreProcess::fieldBoxesReachSaveAll()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    Pre p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickPageCheck(box));
    QVERIFY(p.marked(page));
    const auto ticked = [&](const Functions &f) { return page == 21 ? f.probeFields.U : f.lineFields.alphaWater; };
    QVERIFY(!ticked(p.onDisk()));

    p.open(23 + (page - 21)); // another page, whose own mark stays off
    p.f.leavePage();
    QVERIFY(!p.pre->saveMarkedPages().isEmpty());
    QVERIFY(!p.marked(page));
    QVERIFY(ticked(p.onDisk()));
}

// Saving a page without rows writes nothing, warns and takes the mark off.
void tst_PreProcess::savingAnEmptyPageWarns()
{
    Pre p;
    QVERIFY(p.ready);
    p.open(21);
    QVERIFY(p.f.clickPageCheck("chkFieldsU"));
    QVERIFY(p.marked(21));
    p.pre->saveRow();
    QCOMPARE(p.f.messages.texts(), QStringList({"WARNING!! Cannot save file because no item has been added"}));
    QVERIFY(!p.marked(21));
    QVERIFY(!QFile::exists(p.f.path("system/controlDict")));
}

void tst_PreProcess::rowBoxFollowsEntries_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("block");
    QTest::newRow("point probes") << 21 << "probes";
    QTest::newRow("line probes") << 22 << "line";
    QTest::newRow("forces") << 23 << "forcesinlet_1";
    QTest::newRow("pressure") << 24 << "pressinlet_1";
}

// The row's box is ticked while its page holds entries, by the page itself
// when it is built; the last removal unticks it and takes the block out of
// controlDict at once.
void tst_PreProcess::rowBoxFollowsEntries()
{
    QFETCH(int, page);
    QFETCH(QString, block);
    Pre p(true);
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(!p.rowCheck(page)->isChecked());
    if (page >= 23)
        QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.rowCheck(page)->isChecked());
    QVERIFY(!p.block(block).isEmpty());

    p.rowCheck(page)->setChecked(false);
    p.open(page);
    QVERIFY(p.rowCheck(page)->isChecked());
    if (page >= 23)
        QVERIFY(p.clickRow(block));
    else
        QVERIFY(p.f.clickCell(0, 0));
    QVERIFY(p.f.clickRowButton("Remove Row"));
    QVERIFY(!p.rowCheck(page)->isChecked());
    QCOMPARE(p.block(block), QString());
    QVERIFY(!p.marked(page));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_PreProcess::patchPagesWithoutMesh_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("forces") << 23;
    QTest::newRow("pressure") << 24;
}

void tst_PreProcess::patchPagesWithoutMesh()
{
    QFETCH(int, page);
    Pre p;
    QVERIFY(p.ready);
    p.open(page);
    QVERIFY(!p.f.ui->widgetInputData->isVisibleTo(p.f.window));
    QCOMPARE(p.f.messages.texts(), QStringList({"ERROR!! Unable to load patch options. You must execute the blockMesh "
                                                "command. The file does not exist (boundary)."}));
    QVERIFY(!p.f.pageTree());
}

void tst_PreProcess::freeSurfaceSwitch()
{
    Pre p;
    QVERIFY(p.ready);
    const QString modified = "Modified: " + p.f.path("system/controlDict") + "\n";
    QCOMPARE(p.pre->save_FreeSurfaces(Qt::Checked), modified);
    QVERIFY(p.onDisk().freeSurfaceOn);
    QVERIFY(p.controlDict().contains("    freeSurface\n    {\n"));
    QCOMPARE(p.pre->save_FreeSurfaces(Qt::Unchecked), modified);
    QVERIFY(!p.onDisk().freeSurfaceOn);
    QVERIFY(!p.controlDict().contains("freeSurface"));
}

void tst_PreProcess::screenshots()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    Pre p(true);
    QVERIFY(p.ready);
    p.open(21);
    for (int row = 0; row < 2; ++row) {
        QVERIFY(p.f.clickRowButton("Add Row"));
        QVERIFY(p.f.typeCell(row, 0, QString::number(2 + 4 * row)));
    }
    QVERIFY(p.f.typeCell(1, 2, "9"));
    QVERIFY(p.f.clickPageCheck("chkFieldsU"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("preprocess-punprobes.png")));
    p.open(23);
    QVERIFY(p.f.pickPageCombo(ObjectNames.cboAdd, "inlet"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.clickRowButton("Add Row"));
    QVERIFY(p.f.typeValue("forcesinlet_1/CofR/CofR Z", "7"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("preprocess-forces.png")));
}

QTEST_MAIN(tst_PreProcess)
#include "tst_PreProcess.moc"
