// The Numerical Setup panel's initial water (13): the box of setFieldsDict
// where setFields puts water, drawn in the viewer.

#include "NumericalSetup.h"

#include "DataViewer.h"
#include "FileSetFieldsDict.h"
#include "InitFieldsPage.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QGridLayout>
#include <QTreeWidget>

QLayout *NumericalSetup::createForm_InitFields(DataViewer *viewer)
{
    // The viewer is kept for itemChanged_InitFields, which checks it for null before drawing.
    this->viewer = viewer;
    // The page opens before the file check, so it still shows without a tree when setFieldsDict is
    // missing from system.
    QGridLayout *grid = openPage(WorkflowPage::InitFields, QStringLiteral("InitFields"));
    if (lacksFiles({project->setFieldsDict}, NameFolder.system))
        return grid;
    grid->addWidget(createTree_InitFields(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_InitFields()
{
    FileSetFieldsDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *water = InitFieldsPage().build(*project->setFieldsDict, onDisk);
    reconnectTree(water);
    return water;
}

void NumericalSetup::setRow_InitFields(QTreeWidget *tree, const BoxToCell &box)
{
    // The saved file is reloaded on each call, so a new box is built against what is on disk at
    // that moment.
    FileSetFieldsDict onDisk(project->pathGlobalProject());
    onDisk.load();
    InitFieldsPage().addBox(tree, box, *project->setFieldsDict, onDisk);
}

void NumericalSetup::setRow_InitFields_Default()
{
    QTreeWidget *water = pageTree();
    if (!water)
        return;
    // setFieldsDict holds one water box: a second would never be written.
    if (FileSetFieldsDict::waterRow(water))
        support.msgError(UserMsg.noSecondWater);
    else
        setRow_InitFields(water, project->setFieldsDict->new_InitFields_Water());
    reconnectTree(water);
}

void NumericalSetup::itemChanged_InitFields()
{
    QTreeWidget *water = pageTree();
    if (!water)
        return;
    FileSetFieldsDict *dict = project->setFieldsDict;
    // Only when checkValues_InitFields returns false is the box redrawn and the page button
    // marked; otherwise neither changes. The bounds reach the viewer in the order x, z, y.
    if (!dict->checkValues_InitFields(water)) {
        const BoxToCell box = dict->get_InitFields_Current(water);
        if (viewer)
            viewer->addInitFields(box.name, box.x0, box.x1, box.z0, box.z1, box.y0, box.y1);
        markPage(ui->btnInitFields, true);
    }
    reconnectTree(water);
}

QString NumericalSetup::save_InitFields(bool fresh)
{
    FileSetFieldsDict *dict = project->setFieldsDict;
    if (lacksFiles({dict}, NameFolder.system))
        return QString();
    // Unlike the fvSchemes and fvSolution saves, no completeMissingNumerics runs before this save.
    return saveFromTree(fresh, [this] { return createTree_InitFields(); },
                        [dict](QTreeWidget *water) { return dict->saveReport(dict->save_InitFields(water)); });
}
