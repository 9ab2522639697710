// The Preprocess panel: its identity, its pages, the dispatch of the row
// buttons and of the table protocol, and the free-surface switch. The probe
// pages are in PreProcessProbes.cpp, the forces and pressure pages in
// PreProcessPatches.cpp.

#include "PreProcess.h"

#include "FileBlockMeshDict.h"
#include "FileControlDict.h"
#include "FileSampleDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTableWidget>

// Each page is registered with its workflow button, an optional second member (the edit handler,
// given only by the forces and pressure pages, left empty by the two probe tables), its save
// function taking the fresh flag, and the files it writes.
PreProcess::PreProcess(Ui::MainTIDLOX *ui, ProcessProject *project, QObject *parent)
    : ClassProcess(ui, project, parent)
    , name(NameClass.preprocess)
{
    setObjectName(name);
    // Every page writes its entries into controlDict's functions, the line sets into sampleDict too.
    const auto files = [project] { return QList<const ClassFileText *>{project->controlDict, project->sampleDict}; };
    addPage(PagePunProbes,
            {ui->btnPrePunProbes, {}, [this](bool fresh) { return save_PunProbes(fresh); }, files});
    addPage(PageLineProbes,
            {ui->btnPreLineProbes, {}, [this](bool fresh) { return save_LineProbes(fresh); }, files});
    addPage(PageForces, {ui->btnPreForces, [this] { itemChanged_Forces(); },
                         [this](bool fresh) { return save_Forces(fresh); }, files});
    addPage(PagePress, {ui->btnPrePress, [this] { itemChanged_Press(); },
                        [this](bool fresh) { return save_Press(fresh); }, files});
}

void PreProcess::modeVisibleBtnExecution()
{
    setDisabledBtnExecution(ui->dockWidgetBtns);
}

bool PreProcess::controlFilesMissing() const
{
    // True when controlDict or blockMeshDict, expected under the system folder, is not loaded;
    // every row button and field-box slot returns early on it.
    return lacksFiles({project->controlDict, project->blockMeshDict}, NameFolder.system);
}

void PreProcess::setRowChecked(QCheckBox *rowCheck, bool checked)
{
    // The row boxes are held in QPointer members, which read null once the box is destroyed or
    // before its page was ever built.
    if (rowCheck)
        rowCheck->setChecked(checked);
}

// --- row buttons ---------------------------------------------------------------------

void PreProcess::on_btnAddRow_clicked()
{
    // With no page open, or any index other than the four pages, the default case does nothing.
    if (controlFilesMissing())
        return;
    // page holds the index set by the last page builder, so the buttons act on the page shown.
    switch (page) {
    case PagePunProbes:
        setRow_PunProbes_Default();
        break;
    case PageLineProbes:
        setRow_LineProbes_Default();
        break;
    case PageForces:
        setRow_Forces_Default();
        break;
    case PagePress:
        setRow_Press_Default();
        break;
    default:
        break;
    }
}

void PreProcess::on_btnCopyRow_clicked()
{
    if (controlFilesMissing())
        return;
    switch (page) {
    case PagePunProbes:
        setCopyRow_PunProbes();
        break;
    case PageLineProbes:
        setCopyRow_LineProbes();
        break;
    case PageForces:
        setCopyRow_Forces();
        break;
    case PagePress:
        setCopyRow_Press();
        break;
    default:
        break;
    }
}

void PreProcess::on_btnDeleteRow_clicked()
{
    if (controlFilesMissing())
        return;
    switch (page) {
    case PagePunProbes:
        delete_PunProbes();
        break;
    case PageLineProbes:
        delete_LineProbes();
        break;
    case PageForces:
        delete_Forces();
        break;
    case PagePress:
        delete_Press();
        break;
    default:
        break;
    }
}

// --- the table protocol ----------------------------------------------------------------

QTableWidget *PreProcess::pageTable()
{
    // The open page's table is looked up by object name under the input area each time, not kept
    // in a member.
    return table.getTable(ui->widgetInputData, ObjectNames.tableInput, this);
}

void PreProcess::reconnectTable(QTableWidget *pageTableWidget)
{
    table.connectTbl(pageTableWidget, this);
}

void PreProcess::itemChanged(QTableWidgetItem *item)
{
    // A null item, or one no longer inside a table, is ignored.
    QTableWidget *edited = item ? item->tableWidget() : nullptr;
    if (!edited)
        return;
    // Putting a refused text back must not come here again.
    table.disconnectTbl(edited, this);
    // The typed text is kept so that any difference after data_itemChanged shows it put an older
    // text back; such a refusal stops here, and the page handler never sees it.
    const QString typed = item->text();
    table.data_itemChanged(item);
    const bool refused = item->text() != typed;
    if (refused)
        item->setForeground(Colors.red);
    // The table is reconnected before either return, so a refused edit leaves it connected as
    // well.
    reconnectTable(edited);
    if (refused)
        return;
    // Only the two probe tables have cell handlers here; the tree pages are reached through their
    // own edit slots.
    if (page == PagePunProbes)
        itemChanged_PunProbes();
    else if (page == PageLineProbes)
        itemChanged_LineProbes();
}

void PreProcess::itemSelectionChanged()
{
    // Selection matters only on the probe pages; on the tree pages it does nothing.
    if (page == PagePunProbes)
        itemSelectionChanged_PunProbes();
    else if (page == PageLineProbes)
        itemSelectionChanged_LineProbes();
}

// --- field groups ----------------------------------------------------------------------

QList<QCheckBox *> PreProcess::fieldBoxes(const QString &groupName) const
{
    const QGroupBox *group = elements.getGrp(ui->widgetInputData, groupName);
    // A missing group gives an empty list, which is what controlDict then receives.
    return group ? group->findChildren<QCheckBox *>() : QList<QCheckBox *>();
}

void PreProcess::connectFieldBoxes(const QGroupBox *group, void (PreProcess::*slot)())
{
    if (!group)
        return;
    const QList<QCheckBox *> boxes = group->findChildren<QCheckBox *>();
    for (QCheckBox *box : boxes)
        connect(box, &QCheckBox::stateChanged, this, slot, Qt::UniqueConnection);
}

void PreProcess::connection_PunProbes()
{
    connectFieldBoxes(elements.getGrp(ui->widgetInputData, ObjectNames.groupBoxFieldsPunProbes),
                      &PreProcess::stateChanged_FieldsPunProbes);
}

void PreProcess::connection_LineProbes()
{
    connectFieldBoxes(elements.getGrp(ui->widgetInputData, ObjectNames.groupBoxFieldsLineProbes),
                      &PreProcess::stateChanged_FieldsLineProbes);
}

void PreProcess::stateChanged_FieldsPunProbes()
{
    if (controlFilesMissing())
        return;
    // Stored at once, so that Save All, which has no boxes, saves them too.
    project->controlDict->setFields_PunProbes(fieldBoxes(ObjectNames.groupBoxFieldsPunProbes));
    markPage(ui->btnPrePunProbes, true);
}

void PreProcess::stateChanged_FieldsLineProbes()
{
    if (controlFilesMissing())
        return;
    project->controlDict->setFields_Lines(fieldBoxes(ObjectNames.groupBoxFieldsLineProbes));
    markPage(ui->btnPreLineProbes, true);
}

// --- free surface ----------------------------------------------------------------------

QString PreProcess::save_FreeSurfaces(int checkState)
{
    // Only controlDict is needed for this switch, unlike the row buttons; without it the report is
    // empty.
    if (lacksFiles({project->controlDict}, NameFolder.system))
        return QString();
    // Only Qt::Checked (2) counts as on, so a partially checked state (1) removes the block as
    // unchecked does.
    const int status = project->controlDict->save_FreeSurfaces(checkState == Qt::Checked);
    return project->controlDict->saveReport(status);
}
