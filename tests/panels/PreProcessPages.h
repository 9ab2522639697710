#pragma once

// The Preprocess panel on a project of its own, its pages opened as the
// window opens them, read back as text and from controlDict on disk: the
// kit of the Preprocess suites.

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

inline QString rangeBox(const QString &bound)
{
    return QStringLiteral("ERROR!! The value is out of range. (The value must be ") + bound + QStringLiteral(")");
}

// A project with the Preprocess panel; with a mesh, the project is opened
// again after a boundary file (inlet, outlet, front, back, bottom, top) was written.
struct Pre
{
    explicit Pre(bool mesh = false, const QString &openFoam = PanelFixture::testOpenFoam())
    {
        ready = f.createProject(QStringLiteral("flume"), openFoam) && (!mesh || withMesh());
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
inline QString pageText(const PanelFixture &f)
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
