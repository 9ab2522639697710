// The Numerical Setup panel's turbulence page (10): laminar or a RAS model in
// turbulenceProperties, and for RAS the internal values and per patch the
// conditions of k, epsilon or omega, and nut.

#include "NumericalSetup.h"

#include "FileBoundary.h"
#include "FileEpsilon.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileTurbulenceProperties.h"
#include "MainTIDLOXForm.h"
#include "PatchRows.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "TurbulencePage.h"
#include "TurbulenceRows.h"
#include "WorkflowPage.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

// --- the page --------------------------------------------------------------------------

QLayout *NumericalSetup::createForm_Turbulence()
{
    // The tree is built only when all six files are present. Even then, createTree_Turbulence
    // gives null when the mesh is lacking, and that case also takes the branch below.
    const bool loaded = !turbulenceFilesMissing();
    QTreeWidget *turbulenceTree = loaded ? createTree_Turbulence() : nullptr;
    if (!turbulenceTree) {
        // Nothing to show: the layout stays empty, so the central area is left alone.
        page = WorkflowPage::Turbulence;
        modeVisibleBtnExecution();
        // The input area is hidden only when the files were found but the tree could not be built
        // (no mesh). With files missing, the area is left as it was.
        if (loaded)
            ui->widgetInputData->setVisible(false);
        return new QGridLayout;
    }
    QGridLayout *grid = openPage(WorkflowPage::Turbulence, QStringLiteral("Turbulence"));
    grid->addWidget(turbulenceTree, 1, 0);
    return grid;
}

// True when any file is absent: turbulenceProperties or boundary from the constant folder, or any
// of k, epsilon, omega and nut from the zeroOrig folder.
bool NumericalSetup::turbulenceFilesMissing() const
{
    return lacksFiles({project->turbulenceProperties, project->boundary}, NameFolder.constant)
           || lacksFiles({project->k, project->epsilon, project->omega, project->nut}, NameFolder.zeroOrig);
}

QTreeWidget *NumericalSetup::createTree_Turbulence(bool quiet)
{
    // Without a mesh there are no patches to list. Null sends callers to their meshless branch,
    // and quiet keeps the message box away during Save All.
    if (lacksMesh(quiet, Separator.blank))
        return nullptr;
    const QString folder = project->pathGlobalProject();
    // These are separate copies read from the case folder, beside the project's held ones. The
    // page builder receives both: the held values to show, and the read ones to compare against.
    FileTurbulenceProperties onDisk(folder);
    FileK k(folder);
    FileEpsilon epsilon(folder);
    FileOmega omega(folder);
    FileNut nut(folder);
    for (ClassFileText *read : std::initializer_list<ClassFileText *>{&onDisk, &k, &epsilon, &omega, &nut})
        read->load();
    // Every patch shows, and is saved with, a condition: a patch with no entry
    // would be written as "empty", which the toolbox refuses on a wall or an
    // opening. The copies read are completed alike: the condition given is
    // no edit of the user's, and a laminar case's page stays unmarked.
    project->followMesh(MeshFollowing::EveryPatch, {project->k, project->epsilon, project->omega, project->nut});
    project->followMesh(MeshFollowing::EveryPatch, {&k, &epsilon, &omega, &nut});
    // The held fields supply the values shown; the copies just read are passed alongside in the
    // same order.
    const TurbulenceFields fields{project->k, project->epsilon, project->omega, project->nut};
    QTreeWidget *turbulenceTree = TurbulencePage().build(*project->turbulenceProperties, onDisk, fields,
                                                         {&k, &epsilon, &omega, &nut},
                                                         project->boundary->LstNameBoundary(), emptyPatches());
    // The combo handlers are attached before reconnectTree is called on the finished tree.
    connectTurbulencePage(turbulenceTree);
    reconnectTree(turbulenceTree);
    return turbulenceTree;
}

// Lists the names of patches whose boundary type is "empty", in the boundary file's order. The
// list is empty for a 3D case with no such patch.
QStringList NumericalSetup::emptyPatches() const
{
    QStringList empty;
    for (const Boundary &patch : project->boundary->LstBoundary()) {
        if (patch.type == BoundaryValue.empty)
            empty.append(patch.name);
    }
    return empty;
}

void NumericalSetup::connectTurbulencePage(QTreeWidget *turbulenceTree)
{
    // Fetches the combo box that sits in a row's value column.
    const auto combo = [&](QTreeWidgetItem *row) { return tree.getItemCbo(row, DataTree.value); };
    connectComboRow(combo(turbulenceTree->topLevelItem(TurbulenceRows::SimulationType)),
                    [this](const QString &type) { itemChanged_SetTurb(type); });
    connectComboRow(combo(turbulenceTree->topLevelItem(TurbulenceRows::RASModel)),
                    [this](const QString &model) { itemChanged_RasModel(model); });
    // Each slot is taken at the index of its child row, so this list must follow TurbulenceRows::K
    // through TurbulenceRows::Nut, counted from zero.
    const QList<void (NumericalSetup::*)(const QString &)> conditionSlots = {
        &NumericalSetup::itemChanged_K, &NumericalSetup::itemChanged_Epsilon, &NumericalSetup::itemChanged_Omega,
        &NumericalSetup::itemChanged_Nut};
    for (int top = TurbulenceRows::FirstPatch; top < turbulenceTree->topLevelItemCount(); ++top) {
        QTreeWidgetItem *patchRow = turbulenceTree->topLevelItem(top);
        // The loop is bounded by childCount as well, so a patch row with fewer field rows connects
        // only the ones it has.
        for (int field = TurbulenceRows::K; field <= TurbulenceRows::Nut && field < patchRow->childCount(); ++field) {
            const auto slot = conditionSlots.at(field);
            // The member pointer is captured by value, so each combo keeps its own field's slot
            // after the loop moves on.
            connectComboRow(combo(patchRow->child(field)), [this, slot](const QString &type) { (this->*slot)(type); });
        }
    }
}

QString NumericalSetup::save_Turbulence(bool fresh)
{
    if (turbulenceFilesMissing())
        return QString();
    FileTurbulenceProperties *dict = project->turbulenceProperties;
    // Save All builds the tree without a box: a page that cannot be built stays marked.
    return saveFromTree(fresh, [this] { return createTree_Turbulence(true); }, [this, dict](QTreeWidget *saved) {
        QString report;
        const QString type = tree.getValueCbo(saved->topLevelItem(TurbulenceRows::SimulationType), DataTree.value);
        // A laminar case writes only turbulenceProperties; the k, epsilon, omega and nut files
        // keep what they hold.
        if (dict->isSimulation_RAS(type)) {
            const QString model = tree.getValueCbo(saved->topLevelItem(TurbulenceRows::RASModel), DataTree.value);
            // k and nut are always written, with one of omega or epsilon between them. An omega
            // model writes k, omega and nut; an epsilon model writes k, epsilon and nut; a model
            // that is neither writes only k and nut.
            QList<ClassTurbulence *> fields = {project->k};
            if (dict->isRASModel_Omega(model))
                fields.append(project->omega);
            else if (dict->isRASModel_Epsilon(model))
                fields.append(project->epsilon);
            fields.append(project->nut);
            // This must run before save_Turb so that the hidden empty-patch rows are already
            // stored in each field about to be written.
            keepEmptyPatches(saved, fields);
            // Each file says whether it was written: a failed write is no "Modified" line.
            for (ClassTurbulence *field : qAsConst(fields))
                report += field->saveReport(field->save_Turb(saved));
        }
        // turbulenceProperties is written last, whatever the simulation type.
        const int status = dict->save_Turbulence(saved);
        report += dict->saveReport(status);
        // fvSchemes and fvSolution are topped up only after turbulenceProperties was written,
        // because solvedFields reads the model just saved. A failed write leaves both files
        // untouched.
        return status == 0 ? report + completeTurbulenceNumerics() : report;
    });
}

// fvSchemes and fvSolution written while the case was laminar name no
// convection scheme and no solver for k, epsilon or omega: the solver would
// stop at its first step. What the model needs and neither file gives is
// added, as the steps add it to files they write first.
QString NumericalSetup::completeTurbulenceNumerics()
{
    // The names of the fields the held model solves for, for example k and omega. For a laminar
    // case, presumably none.
    const QStringList solved = project->turbulenceProperties->solvedFields();
    QString report;
    // A file is patched only if the project holds it and it exists on disk. Otherwise it is
    // skipped and adds nothing to the report.
    if (FileFvSchemes *schemes = project->fvSchemes; schemes && QFileInfo::exists(schemes->path())) {
        QList<QPair<QString, QString>> entries;
        for (const QString &key : schemes->missingConvection(solved))
            entries.append({key, schemes->schemes.gaussUpwind});
        // The omega models' blending reads the distance to the walls.
        const bool wallDistance = solved.contains(QLatin1String("omega")) && schemes->lacksWallDistance();
        // Status 0 stands for "nothing to write". The wall-distance entry is tried only when the
        // convection entries were written, or when there were none.
        int status = entries.isEmpty() ? 0 : schemes->addDivSchemes(entries);
        if (status == 0 && wallDistance)
            status = schemes->addWallDistance();
        // A file that needed nothing adds no line to the report.
        if (!entries.isEmpty() || wallDistance)
            report += schemes->saveReport(status);
    }
    if (FileFvSolution *solution = project->fvSolution; solution && QFileInfo::exists(solution->path())) {
        // All the missing solver blocks are added in one write.
        const QStringList blocks = solution->missingSolvers(solved);
        if (!blocks.isEmpty())
            report += solution->saveReport(solution->addBlocks(blocks));
    }
    return report;
}

// The page hides the mesh's empty patches, so nobody picks their condition:
// the "empty" their rows show is stored here, and even the first write of a
// field names every patch the solver will look for.
void NumericalSetup::keepEmptyPatches(QTreeWidget *turbulenceTree, const QList<ClassTurbulence *> &fields) const
{
    // Rows are matched to empty patches by the name in their name column.
    const QStringList empty = emptyPatches();
    for (int top = TurbulenceRows::FirstPatch; top < turbulenceTree->topLevelItemCount(); ++top) {
        QTreeWidgetItem *patchRow = turbulenceTree->topLevelItem(top);
        if (!empty.contains(patchRow->text(DataTree.name)))
            continue;
        for (ClassTurbulence *field : fields) {
            // A null value row is the same call checkTurbulenceEdit makes for a changed combo box:
            // the condition the field row shows is taken into the field. A field with no row under
            // the patch is passed over.
            if (QTreeWidgetItem *fieldRow = tree.getItemChild(patchRow, field->name()))
                field->checkValues_patchField(fieldRow, nullptr);
        }
    }
}

// --- edits -------------------------------------------------------------------------------

void NumericalSetup::itemChanged_Turbulence()
{
    // The check returns true when the edit is refused; acceptEdit is handed the Turb button to
    // mark.
    acceptEdit([this](QTreeWidget *turbulenceTree) { return checkTurbulenceEdit(turbulenceTree); }, ui->btnTurb);
}

bool NumericalSetup::checkTurbulenceEdit(QTreeWidget *turbulenceTree)
{
    // With no current row there is nothing to check, and the edit counts as accepted.
    QTreeWidgetItem *item = turbulenceTree->currentItem();
    if (!item)
        return false;
    FileTurbulenceProperties *dict = project->turbulenceProperties;
    QTreeWidgetItem *top = tree.getTopLevelItem(item);
    const int topIndex = turbulenceTree->indexOfTopLevelItem(top);
    bool refused = false;
    // The type row is checked first. The type is then read back from the tree, so a change of type
    // governs the checks below.
    if (topIndex == TurbulenceRows::SimulationType)
        refused = dict->checkValues_simulationType(top);
    const QString type =
        tree.getValueCbo(turbulenceTree->topLevelItem(TurbulenceRows::SimulationType), DataTree.value);
    // In a laminar case no other row is checked: the result is the type check's, which is false
    // for every row but the type row.
    if (!dict->isSimulation_RAS(type))
        return refused;
    if (topIndex == TurbulenceRows::RASModel)
        return dict->checkValues_RASModel(top);
    // Under the internal-field row, each child is named after its field, for example "k". Its
    // value goes to that field's own check. The header row itself, or a name that is no field, is
    // not refused.
    if (topIndex == TurbulenceRows::InternalField) {
        ClassTurbulence *field = turbulenceField(item->text(DataTree.name));
        return item != top && field ? field->checkValues_InternalField(item) : refused;
    }
    // Rows between the internal field and the first patch, and every patch header, are not
    // checked.
    if (topIndex < TurbulenceRows::FirstPatch || item == top)
        return refused;
    // A field row's combo box, or a value row under it.
    const bool isFieldRow = item->parent() == top;
    QTreeWidgetItem *fieldRow = isFieldRow ? item : item->parent();
    ClassTurbulence *field = turbulenceField(fieldRow->text(DataTree.name));
    if (!field)
        return refused;
    // A null value row asks for the combo's condition to be checked; otherwise only the edited
    // value row is checked.
    return field->checkValues_patchField(fieldRow, isFieldRow ? nullptr : item);
}

void NumericalSetup::itemChanged_SetTurb(const QString &currentText)
{
    QTreeWidget *turbulenceTree = pageTree();
    if (!turbulenceTree)
        return;
    // The new simulation type is paired with the model the tree shows, so both combos decide the
    // styling.
    setStyleTurb(turbulenceTree, currentText,
                 tree.getValueCbo(turbulenceTree->topLevelItem(TurbulenceRows::RASModel), DataTree.value));
    reconnectTree(turbulenceTree);
    itemChanged_Turbulence();
}

void NumericalSetup::itemChanged_RasModel(const QString &currentText)
{
    QTreeWidget *turbulenceTree = pageTree();
    if (!turbulenceTree)
        return;
    // As for a change of type, but here the new model is paired with the simulation type the tree
    // shows.
    setStyleTurb(turbulenceTree,
                 tree.getValueCbo(turbulenceTree->topLevelItem(TurbulenceRows::SimulationType), DataTree.value),
                 currentText);
    reconnectTree(turbulenceTree);
    itemChanged_Turbulence();
}

void NumericalSetup::setStyleTurb(QTreeWidget *turbulenceTree, const QString &type, const QString &model)
{
    const FileTurbulenceProperties *dict = project->turbulenceProperties;
    // showModel receives the RAS flag, the omega flag and the empty patches; presumably it shows
    // the rows that match these.
    TurbulencePage::showModel(turbulenceTree, dict->isSimulation_RAS(type), dict->isRASModel_Omega(model),
                              emptyPatches());
    // Every field row under every patch is then restyled from the condition its own combo shows.
    for (int top = TurbulenceRows::FirstPatch; top < turbulenceTree->topLevelItemCount(); ++top) {
        for (QTreeWidgetItem *fieldRow : tree.getChildren(turbulenceTree->topLevelItem(top)))
            styleCondition(fieldRow, tree.getValueCbo(fieldRow, DataTree.value));
    }
}

void NumericalSetup::styleCondition(QTreeWidgetItem *fieldRow, const QString &type) const
{
    // A top-level row has no parent, so its patch name is empty.
    const QString patch = fieldRow->parent() ? fieldRow->parent()->text(DataTree.name) : QString();
    const QString fieldName = fieldRow->text(DataTree.name);
    QTreeWidgetItem *value = fieldRow->child(PatchRows::Value);
    QTreeWidgetItem *inletValue = fieldRow->child(PatchRows::InletValue);
    // nut is matched first because its style also covers the Ks and Cs rows, which the other
    // fields lack.
    if (fieldName == project->nut->name()) {
        project->nut->setStyle(patch, value, inletValue, fieldRow->child(PatchRows::Ks),
                               fieldRow->child(PatchRows::Cs), type);
    } else if (const ClassTurbulence *field = turbulenceField(fieldName)) {
        field->setStyle(patch, value, inletValue, type);
    }
}

// Linear search over the four fields by their file name. Returns null for any other name, for
// example a value row's label.
ClassTurbulence *NumericalSetup::turbulenceField(const QString &fieldName) const
{
    for (ClassTurbulence *field : std::initializer_list<ClassTurbulence *>{project->k, project->epsilon,
                                                                           project->omega, project->nut}) {
        if (field->name() == fieldName)
            return field;
    }
    return nullptr;
}

void NumericalSetup::conditionChanged(const QString &type)
{
    QTreeWidget *turbulenceTree = pageTree();
    if (!turbulenceTree)
        return;
    QTreeWidgetItem *fieldRow = turbulenceTree->currentItem();
    // Only a row with a parent is restyled. If a patch header is current, the check below still
    // runs.
    if (fieldRow && fieldRow->parent())
        styleCondition(fieldRow, type);
    reconnectTree(turbulenceTree);
    itemChanged_Turbulence();
}

// All four field slots lead to the same handler; the current row tells which field it is.
void NumericalSetup::itemChanged_K(const QString &typePatch)
{
    conditionChanged(typePatch);
}

void NumericalSetup::itemChanged_Epsilon(const QString &typePatch)
{
    conditionChanged(typePatch);
}

void NumericalSetup::itemChanged_Omega(const QString &typePatch)
{
    conditionChanged(typePatch);
}

void NumericalSetup::itemChanged_Nut(const QString &typePatch)
{
    conditionChanged(typePatch);
}
