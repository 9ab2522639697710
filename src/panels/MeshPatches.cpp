// The Mesh panel's patches page: every patch of the mesh's boundary file with
// its conditions in alpha.water, U, p_rgh and, when the case uses them,
// pointDisplacement and porosityIndex.

#include "Mesh.h"

#include "FileAlphaWater.h"
#include "FileBoundary.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileSetFieldsDict.h"
#include "FileU.h"
#include "MainTIDLOXForm.h"
#include "PatchRows.h"
#include "PatchesPage.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

const QString PageWord = QStringLiteral("Patches");
// The vector editor's key: patch, field and editor joined by a character no
// OpenFOAM word may hold, so no patch name can be mistaken for another.
const QChar KeySeparator = QLatin1Char('/');

QTreeWidgetItem *childAt(QTreeWidgetItem *row, int index)
{
    return row && index < row->childCount() ? row->child(index) : nullptr;
}

// The field objects as the page uses them, and fresh ones read from disk for the marks.
struct DiskFields {
    explicit DiskFields(const QString &folder)
        : alphaWater(folder)
        , u(folder)
        , pRgh(folder)
        , pointDisplacement(folder)
    {
    }
    FileAlphaWater alphaWater;
    FileU u;
    FileP_rgh pRgh;
    FilePointDisplacement pointDisplacement;
};

} // namespace

QLayout *Mesh::createForm_Patches()
{
    return createForm({WorkflowPage::Patches, PageWord, RowButtons::None, [this] { return lacksPatchFiles(); },
                       [this] { return createTree_Patches(); }});
}

bool Mesh::lacksPatchFiles() const
{
    return lacksFiles({project->alphaWater, project->U, project->p_rgh, project->pointDisplacement,
                       project->porosityIndex},
                      NameFolder.zeroOrig)
           || lacksFiles({project->boundary}, NameFolder.constant)
           || lacksFiles({project->setFieldsDict}, NameFolder.system);
}

bool Mesh::hasPorousRegions() const
{
    return !project->setFieldsDict->regions().surfaces.isEmpty();
}

QList<ClassPatches *> Mesh::patchFields() const
{
    QList<ClassPatches *> fields = {project->alphaWater, project->U, project->p_rgh};
    if (project->typeMesh() == TypeMeshValues.dynamicMesh)
        fields.append(project->pointDisplacement);
    if (hasPorousRegions())
        fields.append(project->porosityIndex);
    return fields;
}

ClassPatches *Mesh::patchField(const QString &fieldName) const
{
    for (ClassPatches *field : patchFields()) {
        if (field->name() == fieldName)
            return field;
    }
    return nullptr;
}

QString Mesh::patchesUnavailable() const
{
    if (!QFileInfo::exists(project->boundary->path())) {
        return UserMsg.runBlockMeshForPatches + Separator.blank + UserMsg.fileNotExist + QStringLiteral(" (")
               + project->boundary->name() + QStringLiteral(").");
    }
    if (project->mapBoundaryName.isEmpty())
        return UserMsg.assignPatchNames;
    return QString();
}

QTreeWidget *Mesh::createTree_Patches()
{
    return treeUnless(patchesUnavailable(), [this] { return buildPatchesTree(); });
}

QTreeWidget *Mesh::buildPatchesTree()
{
    project->boundary->load();
    const QList<Boundary> patches = project->boundary->LstBoundary();
    const bool dynamic = project->typeMesh() == TypeMeshValues.dynamicMesh;
    const bool porous = hasPorousRegions();

    // The files on disk, their pattern entries spread over the mesh's patches
    // as the project's own objects were when it was opened.
    DiskFields disk(project->pathGlobalProject());
    for (ClassPatches *field : std::initializer_list<ClassPatches *>{&disk.alphaWater, &disk.u, &disk.pRgh,
                                                                     &disk.pointDisplacement}) {
        field->load();
        field->checkPatchBoundary(patches);
    }
    // A patch no field entry names would show, and be saved, as "empty", which
    // the toolbox refuses on any patch the mesh does not make empty: show the
    // condition a step writes for it instead.
    project->followMesh(MeshFollowing::EveryPatch,
                        {project->alphaWater, project->U, project->p_rgh,
                         dynamic ? project->pointDisplacement : nullptr, porous ? project->porosityIndex : nullptr});
    PatchFields fields{project->alphaWater, project->U, project->p_rgh,
                       dynamic ? project->pointDisplacement : nullptr, porous ? project->porosityIndex : nullptr};
    PatchFields onDisk{&disk.alphaWater, &disk.u, &disk.pRgh, dynamic ? &disk.pointDisplacement : nullptr,
                       porous ? project->porosityIndex : nullptr};

    // The mesh says which patches are empty (the front and back of a 2D flume).
    QStringList emptyPatches;
    for (const Boundary &patch : patches) {
        if (patch.type == BoundaryValue.empty)
            emptyPatches.append(patch.name);
    }
    QTreeWidget *patchesTree = PatchesPage().build(*project->boundary, fields, onDisk, emptyPatches);
    connectPatchRows(patchesTree);
    return patchesTree;
}

void Mesh::connectPatchRows(QTreeWidget *patchesTree)
{
    const QList<QPair<ClassPatches *, std::function<void(const QString &)>>> typeHandlers = {
        {project->alphaWater, [this](const QString &type) { itemChanged_AlphaWater(type); }},
        {project->U, [this](const QString &type) { itemChanged_U(type); }},
        {project->p_rgh, [this](const QString &type) { itemChanged_Prgh(type); }},
        {project->pointDisplacement, [this](const QString &type) { itemChanged_PointDisplacement(type); }},
        {project->porosityIndex, [this](const QString &type) { itemChanged_PorosityIndex(type); }},
    };
    for (int i = 0; i < patchesTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *patch = patchesTree->topLevelItem(i);
        for (const auto &handler : typeHandlers) {
            QTreeWidgetItem *fieldRow = tree.getItemChild(patch, handler.first->name());
            if (!fieldRow)
                continue;
            connectComboRow(tree.getItemCbo(fieldRow, DataTree.value), handler.second);
            QTreeWidgetItem *valueRow = childAt(fieldRow, PatchRows::Value);
            if (handler.first == project->pointDisplacement) {
                connectComboRow(tree.getItemCbo(childAt(fieldRow, PatchRows::MotionType), DataTree.value),
                                [this](const QString &) { itemChanged_PointDisplacement_MotionType(); });
            } else if (handler.first == project->U) {
                const QString stem = patch->text(DataTree.name) + KeySeparator + fieldRow->text(DataTree.name)
                                     + KeySeparator;
                QWidget *cell = patchesTree->itemWidget(valueRow, DataTree.value);
                const QList<QLineEdit *> editors = cell ? cell->findChildren<QLineEdit *>() : QList<QLineEdit *>();
                for (QLineEdit *editor : editors) {
                    const QString key = stem + editor->objectName();
                    connect(editor, &QLineEdit::editingFinished, this,
                            [this, key] { editingFinished_VectorPatches(key); });
                }
            }
        }
    }
}

// --- edits ------------------------------------------------------------------------------

void Mesh::changePatchType(const std::function<void(const QString &, QTreeWidgetItem *)> &setStyle)
{
    QTreeWidget *patchesTree = pageTree();
    if (!patchesTree)
        return;
    // The combo box's own row is current (connectComboRow).
    QTreeWidgetItem *fieldRow = patchesTree->currentItem();
    if (!fieldRow || !fieldRow->parent()) {
        reconnectTree(patchesTree);
        return;
    }
    setStyle(fieldRow->parent()->text(DataTree.name), fieldRow);
    itemChanged_Patches();
}

void Mesh::itemChanged_AlphaWater(const QString &typePatch)
{
    changePatchType([&](const QString &patch, QTreeWidgetItem *fieldRow) {
        project->alphaWater->setStyle(patch, childAt(fieldRow, PatchRows::Value),
                                      childAt(fieldRow, PatchRows::InletValue), typePatch);
    });
}

void Mesh::itemChanged_U(const QString &typePatch)
{
    changePatchType([&](const QString &patch, QTreeWidgetItem *fieldRow) {
        project->U->setStyle(patch, childAt(fieldRow, PatchRows::Value), typePatch);
    });
}

void Mesh::itemChanged_Prgh(const QString &typePatch)
{
    changePatchType([&](const QString &patch, QTreeWidgetItem *fieldRow) {
        project->p_rgh->setStyle(patch, childAt(fieldRow, PatchRows::Value), typePatch);
    });
}

void Mesh::itemChanged_PointDisplacement(const QString &typePatch)
{
    changePatchType([&](const QString &patch, QTreeWidgetItem *fieldRow) {
        project->pointDisplacement->setStyle(patch, childAt(fieldRow, PatchRows::Value),
                                             childAt(fieldRow, PatchRows::MotionType), typePatch);
    });
}

void Mesh::itemChanged_PorosityIndex(const QString &typePatch)
{
    changePatchType([&](const QString &patch, QTreeWidgetItem *fieldRow) {
        project->porosityIndex->setStyle(patch, childAt(fieldRow, PatchRows::Value), typePatch);
    });
}

void Mesh::itemChanged_PointDisplacement_MotionType()
{
    // The motion row is current (connectComboRow).
    itemChanged_Patches();
}

QTreeWidgetItem *Mesh::patchRow(QTreeWidget *patchesTree, const QString &patch) const
{
    for (int i = 0; i < patchesTree->topLevelItemCount(); ++i) {
        if (patchesTree->topLevelItem(i)->text(DataTree.name) == patch)
            return patchesTree->topLevelItem(i);
    }
    return nullptr;
}

void Mesh::editingFinished_VectorPatches(const QString &objectName)
{
    const QStringList parts = objectName.split(KeySeparator);
    QTreeWidget *patchesTree = pageTree();
    if (!patchesTree)
        return;
    QTreeWidgetItem *valueRow = nullptr;
    if (parts.size() >= 3) {
        const QString patch = parts.mid(0, parts.size() - 2).join(KeySeparator);
        QTreeWidgetItem *fieldRow = tree.getItemChild(patchRow(patchesTree, patch), parts.at(parts.size() - 2));
        valueRow = fieldRow ? tree.getItemChild(fieldRow, project->U->keyValue) : nullptr;
    }
    if (!valueRow) {
        reconnectTree(patchesTree);
        return;
    }
    patchesTree->clearSelection();
    valueRow->setSelected(true);
    patchesTree->setCurrentItem(valueRow);
    itemChanged_Patches();
}

void Mesh::itemChanged_Patches()
{
    acceptEdit(
        [this](QTreeWidget *patchesTree) {
            // Under a patch row: a field row (its condition), and under that its value rows.
            QTreeWidgetItem *current = patchesTree->currentItem();
            QTreeWidgetItem *fieldRow = nullptr;
            QTreeWidgetItem *valueRow = nullptr;
            if (current && current->parent() && !current->parent()->parent()) {
                fieldRow = current;
            } else if (current && current->parent() && current->parent()->parent()
                       && !current->parent()->parent()->parent()) {
                fieldRow = current->parent();
                valueRow = current;
            }
            // A row of no field (a patch's mesh data) changes nothing.
            ClassPatches *field = fieldRow ? patchField(fieldRow->text(DataTree.name)) : nullptr;
            return !field || field->checkValues(fieldRow, valueRow);
        },
        ui->btnPatches);
}

// --- save ---------------------------------------------------------------------------------

QString Mesh::save_Patches(bool fresh)
{
    if (lacksPatchFiles())
        return QString();
    const QString reason = patchesUnavailable();
    if (!reason.isEmpty())
        return notSavedReport(project->alphaWater->path(), reason);
    return saveFromTree(
        fresh, [this] { return buildPatchesTree(); },
        [this](QTreeWidget *patchesTree) {
            QString report;
            const QList<ClassPatches *> fields = patchFields();
            for (ClassPatches *field : fields) {
                // A field shown read only (damaged, or in a form the page
                // cannot show) is named and left as it is; the others are
                // written all the same.
                if (!field->readOnlyReason().isEmpty()) {
                    report += notSavedReport(field->path(), field->readOnlyReason());
                    continue;
                }
                // A missing file is first written from its records, so that its
                // text then takes every patch row as shown: from records alone
                // it would lack the patches nobody edited (the disabled empty
                // front and back), and the toolbox refuses such a field.
                const bool missing = !QFileInfo::exists(field->path());
                int status = missing ? field->save() : 0;
                const QString made = missing && status == 0 ? field->saveReport(status) : QString();
                if (status == 0)
                    status = field->save_Patches(patchesTree);
                // A file made just now is reported as created, even when
                // its rows then changed no byte of it.
                report += missing && status == 0 ? made : field->saveReport(status);
                // alpha.water, U and p_rgh belong together: after one fails the others wait.
                if (status != 0 && fields.indexOf(field) < 3)
                    break;
            }
            return report;
        });
}
