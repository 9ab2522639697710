// The Mesh panel's extrusion page: extrudeMeshDict, whose source and exposed
// patches are chosen among the patches of the mesh's boundary file.

#include "Mesh.h"

#include "ClassFileText.h"
#include "ExtrudeMeshPage.h"
#include "ExtrudedMesh.h"
#include "FileBlockMeshDict.h"
#include "ExtrudeMeshRows.h"
#include "FileBoundary.h"
#include "FileExtrudeMeshDict.h"
#include "MainTIDLOXForm.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QFileInfo>
#include <QTreeWidget>

namespace {

const QString PageWord = QStringLiteral("ExtrudeMesh");

} // namespace

QLayout *Mesh::createForm_ExtrudeMesh()
{
    // The guard refuses the whole page when either extrudeMeshDict or the boundary file object is
    // missing; the tree builder can still decline afterwards if the boundary file is absent on
    // disk.
    return createForm({WorkflowPage::ExtrudeMesh, PageWord, RowButtons::None, [this] { return lacksExtrusionFiles(); },
                       [this] { return createTree_ExtrudeMesh(); }});
}

bool Mesh::lacksExtrusionFiles() const
{
    // The || stops at the first file that lacks, so the boundary file is checked only once
    // extrudeMeshDict is present.
    return lacksFiles({project->extrudeMeshDict}, NameFolder.system)
           || lacksFiles({project->boundary}, NameFolder.constant);
}

QString Mesh::extrusionUnavailable() const
{
    // An empty string means extrusion can go ahead. Otherwise the text is two lines: the
    // runBlockMeshForExtrusion message, then the not-exist note with the boundary file's name in
    // parentheses. Both the tree and the save use it as their reason.
    if (QFileInfo::exists(project->boundary->path()))
        return QString();
    return UserMsg.runBlockMeshForExtrusion + Separator.newLine + Separator.blank + UserMsg.fileNotExist
           + QStringLiteral(" (") + project->boundary->name() + QStringLiteral(").");
}

QTreeWidget *Mesh::createTree_ExtrudeMesh()
{
    return treeUnless(extrusionUnavailable(), [this] { return buildExtrudeTree(); });
}

QTreeWidget *Mesh::buildExtrudeTree()
{
    // The mesh may have changed since the project read it (snappyHexMesh adds patches).
    project->boundary->load();
    // The page is built from the held dictionary and a fresh read of the file on disk, and it is
    // given the reloaded boundary's patch names.
    FileExtrudeMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *extrudeTree =
        ExtrudeMeshPage().build(*project->extrudeMeshDict, onDisk, project->boundary->LstNameBoundary());
    // Both patch rows are combo boxes, and a pick in either runs the same check of the whole tree.
    for (int row : {ExtrudeMeshRows::SourcePatches, ExtrudeMeshRows::ExposedPatchName})
        connectComboRow(tree.getItemCbo(extrudeTree->topLevelItem(row), DataTree.value),
                        [this](const QString &) { itemChanged_ExtrudeMesh(); });
    return extrudeTree;
}

void Mesh::itemChanged_ExtrudeMesh()
{
    // The dictionary's answer goes straight back to acceptEdit. Unlike the block-mesh and geometry
    // pages, nothing is redrawn.
    acceptEdit([this](QTreeWidget *extrudeTree) { return project->extrudeMeshDict->checkValues(extrudeTree); },
               ui->btnExtrudeMesh);
}

void Mesh::markExtrudeChoices(QTreeWidget *extrudeTree)
{
    FileExtrudeMeshDict onDisk(project->pathGlobalProject());
    onDisk.load();
    const FileExtrudeMeshDict &dict = *project->extrudeMeshDict;
    const QString held[] = {dict.sourcePatches(), dict.exposedPatchName()};
    const QString read[] = {onDisk.sourcePatches(), onDisk.exposedPatchName()};
    const int rows[] = {ExtrudeMeshRows::SourcePatches, ExtrudeMeshRows::ExposedPatchName};
    // Each of the two rows is marked only when the held value differs from the file's and the
    // combo still shows the held value. For example, held "front" and file "back" with "front"
    // shown is marked; if "front" is no longer a patch, the combo shows something else and nothing
    // is marked.
    for (int k = 0; k < 2; ++k) {
        QTreeWidgetItem *row = extrudeTree->topLevelItem(rows[k]);
        // A patch the mesh no longer has is not in the combo box: nothing to write.
        if (held[k] != read[k] && tree.getValueCbo(row, DataTree.value) == held[k])
            markChoice(row);
    }
}

QString Mesh::save_ExtrudeMesh(bool fresh)
{
    if (lacksExtrusionFiles())
        return QString();
    FileExtrudeMeshDict *dict = project->extrudeMeshDict;
    // When the boundary file is not on disk, the dictionary is reported as not saved, with that
    // reason, instead of being written.
    const QString reason = extrusionUnavailable();
    if (!reason.isEmpty())
        return notSavedReport(dict->path(), reason);
    const QString report = saveFromTree(
        fresh,
        [this] {
            QTreeWidget *extrudeTree = buildExtrudeTree();
            markExtrudeChoices(extrudeTree);
            return extrudeTree;
        },
        [dict](QTreeWidget *extrudeTree) { return dict->saveReport(dict->save_ExtrudeMesh(extrudeTree)); });
    // An empty report, a warning or a failed write ends here, so the width note follows only a
    // save that went through.
    if (report.isEmpty() || report.contains(KeysMsg.warning) || ClassFileText::isFailedReport(report))
        return report;
    // Saved, but the flume extrudeMesh will make is narrower (or wider) than the pages.
    const QString narrower = narrowerExtrusion();
    if (narrower.isEmpty())
        return report;
    // On a save the user asked for, the note is also shown as a warning dialog. Either way, it is
    // appended to the report with a newline.
    if (!fresh)
        support.msgWarning(narrower);
    return report + narrower + Separator.newLine;
}

QString Mesh::narrowerExtrusion() const
{
    const FileExtrudeMeshDict *dict = project->extrudeMeshDict;
    if (!dict || !project->blockMeshDict)
        return QString();
    const VerticesStruct box = project->blockMeshDict->Vertices();
    const ExtrudedMesh::Span block{box.yMin, box.yMax};
    // Where the slab lies is known when its source is the front or the back.
    const bool fromFront = dict->sourcePatches() == project->getValueFront();
    const bool fromBack = dict->sourcePatches() == project->getValueBack();
    // !fromBack is passed as the third flag, so any source other than the back patch goes the same
    // way as the front.
    const ExtrudedMesh::Span slab = ExtrudedMesh::askedSlab(block, dict->thickness(), !fromBack, dict->flipNormals());
    // Placed items are read from setFieldsDict and controlDict only when the slab's side is known;
    // otherwise the note is worked out from the block and the slab alone.
    const QList<ExtrudedMesh::Placed> placed = fromFront || fromBack
                                                   ? ExtrudedMesh::placed(project->setFieldsDict, project->controlDict)
                                                   : QList<ExtrudedMesh::Placed>();
    return ExtrudedMesh::narrowerNote(block, slab, placed);
}
