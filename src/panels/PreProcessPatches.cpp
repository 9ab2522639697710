// The Preprocess panel's pages of entries tied to mesh patches: forces (23)
// and pressures (24), each a tree of the controlDict object's entries.

#include "PreProcess.h"

#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "ForcesPage.h"
#include "MainTIDLOXForm.h"
#include "PressPage.h"
#include "ProcessProject.h"
#include "SharedConstants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

namespace {

// Each word heads its page's title: the word, a blank and Name_TitleEdit.
const QString ForcesWord = QStringLiteral("Forces");
const QString PressWord = QStringLiteral("Press");

} // namespace

// --- pages ---------------------------------------------------------------------------

QLayout *PreProcess::createForm_Forces(QCheckBox *rowCheck)
{
    // Kept so that later adds and removes on the page can tick or untick the workflow row box.
    chkForces = rowCheck;
    return createForm_Patches(PageForces, ForcesWord);
}

QLayout *PreProcess::createForm_Press(QCheckBox *rowCheck)
{
    chkPress = rowCheck;
    return createForm_Patches(PagePress, PressWord);
}

QLayout *PreProcess::createForm_Patches(int pageIndex, const QString &pageWord)
{
    // page is set first, so the row buttons dispatch to this page even when one of the empty
    // layouts below is returned.
    page = pageIndex;
    modeVisibleBtnExecution();
    // Every early exit returns an empty grid, so the caller always receives a layout.
    if (controlFilesMissing() || lacksFiles({project->boundary}, NameFolder.constant))
        return new QGridLayout;
    // The entries are tied to the mesh's patches: no mesh, no page.
    if (!QFileInfo::exists(project->boundary->path())) {
        ui->widgetInputData->hide();
        support.msgError(UserMsg.runBlockMeshForPatches + Separator.blank + UserMsg.fileNotExist
                         + QStringLiteral(" (") + project->boundary->name() + QStringLiteral(")."));
        return new QGridLayout;
    }
    // The grid is given the patch names read from the boundary file.
    QGridLayout *grid = elements.createGridMain(name, this, pageWord + Separator.blank + Name_TitleEdit, true, true,
                                                project->boundary->LstNameBoundary());
    QTreeWidget *entryTree = pageIndex == PageForces ? createTree_Forces() : createTree_Press();
    grid->addWidget(entryTree, 1, 0);
    // The row box is only ticked here, never unticked; unticking happens when the last entry is
    // removed.
    if (entryTree->topLevelItemCount() > 0)
        setRowChecked(pageIndex == PageForces ? chkForces : chkPress, true);
    return grid;
}

QTreeWidget *PreProcess::buildEntryTree(bool forces)
{
    // A second controlDict is loaded from the project's folder and passed beside the in-memory
    // object, so the page builder sees both what the object holds and what the file on disk holds.
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    const FileControlDict &dict = *project->controlDict;
    QTreeWidget *entries = forces ? ForcesPage().build(dict, onDisk) : PressPage().build(dict, onDisk);
    // Each top-level row is one entry; its child widgets are wired before the tree itself is
    // reconnected.
    for (int i = 0; i < entries->topLevelItemCount(); ++i)
        connectEntry(entries, entries->topLevelItem(i), forces);
    reconnectTree(entries);
    return entries;
}

QTreeWidget *PreProcess::createTree_Forces()
{
    return buildEntryTree(true);
}

QTreeWidget *PreProcess::createTree_Press()
{
    return buildEntryTree(false);
}

void PreProcess::connectEntry(QTreeWidget *entryTree, QTreeWidgetItem *entryRow, bool forces)
{
    // Each combo box and check box acts on its own row, so on its own entry.
    for (int i = 0; i < entryRow->childCount(); ++i) {
        QWidget *cell = entryTree->itemWidget(entryRow->child(i), DataTree.value);
        if (auto *combo = qobject_cast<QComboBox *>(cell)) {
            // The chosen text is ignored; only the page's edit handler runs.
            connectComboRow(combo, [this, forces](const QString &) {
                if (forces)
                    itemChanged_Forces();
                else
                    itemChanged_Press();
            });
        } else if (QCheckBox *check = cell ? tree.getItemChk(entryRow->child(i), DataTree.value) : nullptr) {
            connectCheckRow(check, [this](int) { stateChanged_chkWriteFields(); });
        }
    }
}

void PreProcess::setRow_Forces(QTreeWidget *forcesTree, const Forces &entry)
{
    FileControlDict onDisk(project->pathGlobalProject());
    // The file is loaded again for each added row, so the row compares against what addEntry has
    // just written.
    onDisk.load();
    ForcesPage().addEntry(forcesTree, entry, *project->controlDict, onDisk);
    // The entry just added is the last top-level row, so only that row is wired and rows wired
    // earlier are not connected twice.
    connectEntry(forcesTree, forcesTree->topLevelItem(forcesTree->topLevelItemCount() - 1), true);
    setRowChecked(chkForces, true);
}

void PreProcess::setRow_Press(QTreeWidget *pressTree, const Press &entry)
{
    FileControlDict onDisk(project->pathGlobalProject());
    onDisk.load();
    PressPage().addEntry(pressTree, entry, *project->controlDict, onDisk);
    connectEntry(pressTree, pressTree->topLevelItem(pressTree->topLevelItemCount() - 1), false);
    setRowChecked(chkPress, true);
}

// --- add, copy, remove ---------------------------------------------------------------------

QString PreProcess::chosenPatch()
{
    const QComboBox *choices = elements.getCbo(ui->widgetInputData, ObjectNames.cboAdd);
    // Index 0 is refused as well as -1 (an empty box), so the first item of the box never counts
    // as a patch.
    if (!choices || choices->currentIndex() <= 0) {
        support.msgError(UserMsg.selectPatches);
        return QString();
    }
    return choices->currentText();
}

namespace {

// The number of the next entry on \a patch: one more than the entries whose name holds it.
QString nextNumber(const QTreeWidget *entryTree, const QString &patch)
{
    // Starts at 1 and adds one for each name holding the patch text; with entries named on "inlet"
    // ending in _1 and _2, the new entry on "inlet" gets 3.
    int count = 1;
    for (int i = 0; i < entryTree->topLevelItemCount(); ++i) {
        if (entryTree->topLevelItem(i)->text(DataTree.name).contains(patch))
            ++count;
    }
    return QString::number(count);
}

// The suffix of a copy: the patch, "_" and one more than the entries.
QString copySuffix(const QTreeWidget *entryTree, const QString &patch)
{
    // Counts every entry, not only those on the patch: with four entries in the tree and patch
    // "wall", the suffix is "wall_5".
    return patch + QStringLiteral("_") + QString::number(entryTree->topLevelItemCount() + 1);
}

} // namespace

void PreProcess::addEntry(bool copy)
{
    const QString patch = chosenPatch();
    // The tree is fetched only once a patch is chosen; without a patch or a tree nothing happens.
    QTreeWidget *entryTree = patch.isEmpty() ? nullptr : pageTree();
    if (!entryTree)
        return;
    FileControlDict &dict = *project->controlDict;
    const bool forces = page == PageForces;
    // Copy works from the current row; reconnectTree runs on every exit once pageTree has returned
    // a tree.
    if (copy && !entryTree->currentItem()) {
        support.msgError(UserMsg.noRowSelected);
        reconnectTree(entryTree);
        return;
    }
    // status is set by the object call; only the entry matching the page is filled, the other
    // stays default-built.
    int status = 0;
    Forces forcesEntry;
    Press pressEntry;
    if (copy) {
        const QString suffix = copySuffix(entryTree, patch);
        if (forces)
            forcesEntry = dict.copy_Forces(entryTree, suffix, &status);
        else
            pressEntry = dict.copy_Press(entryTree, suffix, &status);
    } else {
        // The object makes the name unique; the row shows the name it stored.
        const QString entryName = (forces ? dict.keys.forces : dict.keys.press) + patch + QStringLiteral("_")
                                  + nextNumber(entryTree, patch);
        if (forces)
            forcesEntry = dict.newItem_Forces(entryName, patch, &status);
        else
            pressEntry = dict.newItem_Press(entryName, patch, &status);
    }
    // No row is added when writtenAtOnce refuses the status, so the tree shows only entries whose
    // write was accepted.
    if (writtenAtOnce(&dict, status)) {
        if (forces)
            setRow_Forces(entryTree, forcesEntry);
        else
            setRow_Press(entryTree, pressEntry);
    }
    reconnectTree(entryTree);
}

void PreProcess::setRow_Forces_Default()
{
    addEntry(false);
}

void PreProcess::setCopyRow_Forces()
{
    addEntry(true);
}

void PreProcess::setRow_Press_Default()
{
    addEntry(false);
}

void PreProcess::setCopyRow_Press()
{
    addEntry(true);
}

bool PreProcess::deleteEntry(const std::function<int(QTreeWidgetItem *)> &remove, QCheckBox *rowCheck)
{
    QTreeWidget *entryTree = pageTree();
    if (!entryTree)
        return false;
    QTreeWidgetItem *current = entryTree->currentItem();
    bool removed = false;
    if (!current) {
        support.msgError(UserMsg.noRowSelected);
    } else {
        // The current item may be a child row; the row taken from getTopLevelItem is the one
        // passed to remove and deleted.
        QTreeWidgetItem *entryRow = tree.getTopLevelItem(current);
        removed = writtenAtOnce(project->controlDict, remove(entryRow));
        if (removed) {
            // Deleting the item also takes it out of the tree, so the count below already excludes
            // it; at zero the row box is unticked.
            delete entryRow;
            if (entryTree->topLevelItemCount() == 0)
                setRowChecked(rowCheck, false);
        }
    }
    reconnectTree(entryTree);
    return removed;
}

void PreProcess::delete_Forces()
{
    deleteEntry([this](QTreeWidgetItem *entryRow) { return project->controlDict->deleteItem_Forces(entryRow); },
                chkForces);
}

void PreProcess::delete_Press()
{
    const bool removed = deleteEntry(
        [this](QTreeWidgetItem *entryRow) { return project->controlDict->deleteItem_Press(entryRow); }, chkPress);
    // The row that takes the removed one's place is checked again, as an edit.
    if (removed)
        acceptEdit(
            [this](QTreeWidget *pressTree) {
                // With no current row the check answers true, as entryChanged's rename path does,
                // so the page is not marked.
                return !pressTree->currentItem() || project->controlDict->checkValues_Press(pressTree);
            },
            ui->btnPrePress);
}

// --- edits ---------------------------------------------------------------------------------

void PreProcess::renameEntry(QTreeWidgetItem *entryRow, const RenameEntry &rename)
{
    // A blank or all-space entry only clears the Value cell; no rename is tried.
    const QString typed = entryRow->text(DataTree.value).trimmed();
    if (typed.isEmpty()) {
        entryRow->setText(DataTree.value, QString());
        return;
    }
    int status = 0;
    // The old name comes from the Name column and the new one from the Value cell.
    const QString refusal = rename(entryRow->text(DataTree.name), typed, &status);
    if (!refusal.isEmpty()) {
        // On refusal the Name column keeps the old name and the reason is shown on the row.
        tree.refuseRow(entryRow, QString(), refusal);
        return;
    }
    // The Value cell is emptied before the write is judged; the Name column changes only when
    // writtenAtOnce accepts the status, so a failed write leaves the old name shown.
    entryRow->setText(DataTree.value, QString());
    if (writtenAtOnce(project->controlDict, status))
        entryRow->setText(DataTree.name, typed);
}

void PreProcess::entryChanged(const RenameEntry &rename,
                              const std::function<bool(QTreeWidget *)> &check, QPushButton *rowButton)
{
    if (controlFilesMissing())
        return;
    acceptEdit(
        [&](QTreeWidget *entries) {
            QTreeWidgetItem *current = entries->currentItem();
            // No current row or a child row is a value edit and goes to the check; only a
            // top-level row carries a typed name.
            if (!current || current->parent())
                return check(entries);
            // A rename writes the file itself: nothing is left to save.
            renameEntry(current, rename);
            return true;
        },
        rowButton);
}

void PreProcess::itemChanged_Forces()
{
    FileControlDict *dict = project->controlDict;
    entryChanged(
        [dict](const QString &entryName, const QString &newName, int *status) {
            return dict->rename_Forces(entryName, newName, status);
        },
        [this, dict](QTreeWidget *forcesTree) {
            // The forces values are checked against the mesh's vertices from blockMeshDict; the
            // pressure check needs no mesh.
            return dict->checkValues_Forces(forcesTree, project->blockMeshDict->Vertices());
        },
        ui->btnPreForces);
}

void PreProcess::stateChanged_chkWriteFields()
{
    // connectCheckRow made the box's own row current.
    itemChanged_Forces();
}

void PreProcess::itemChanged_Press()
{
    FileControlDict *dict = project->controlDict;
    entryChanged(
        [dict](const QString &entryName, const QString &newName, int *status) {
            return dict->rename_Press(entryName, newName, status);
        },
        [dict](QTreeWidget *pressTree) { return dict->checkValues_Press(pressTree); }, ui->btnPrePress);
}

// --- saves ---------------------------------------------------------------------------------

QString PreProcess::saveTree(bool fresh, const std::function<QTreeWidget *()> &build,
                             const std::function<int(QTreeWidget *)> &save)
{
    // Without controlDict or blockMeshDict the report is empty and nothing is saved.
    if (controlFilesMissing())
        return QString();
    return saveFromTree(fresh, build, [this, &save](QTreeWidget *entries) {
        // An empty tree is not written: the warning text is returned in place of a save report.
        if (entries->topLevelItemCount() == 0)
            return KeysMsg.warning + UserMsg.noItemAdded;
        // The save's status becomes the report text through controlDict.
        return project->controlDict->saveReport(save(entries));
    });
}

QString PreProcess::save_Forces(bool fresh)
{
    // The build function is handed to saveFromTree so that a save with fresh set can work from a
    // newly built tree; the second function writes the entries.
    return saveTree(
        fresh, [this] { return createTree_Forces(); },
        [this](QTreeWidget *forcesTree) { return project->controlDict->save_Forces(forcesTree); });
}

QString PreProcess::save_Press(bool fresh)
{
    return saveTree(
        fresh, [this] { return createTree_Press(); },
        [this](QTreeWidget *pressTree) { return project->controlDict->save_Press(pressTree); });
}
