// The Numerical Setup panel's fvSchemes page (14): the scheme of each
// section, the fluxRequired switch and the divSchemes entries, added and
// removed through the page's add list.

#include "NumericalSetup.h"

#include "FileFvSchemes.h"
#include "FileTurbulenceProperties.h"
#include "FvSchemesPage.h"
#include "MainTIDLOXForm.h"
#include "NumericsRows.h"
#include "ProcessProject.h"
#include "SharedConstants.h"
#include "WorkflowPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QTreeWidget>

namespace {

// Add Row and the Add/Remove buttons act on the row at this place among its siblings.
const int DivSchemesPlace = NumericsRows::DivSchemes;

} // namespace

QLayout *NumericalSetup::createForm_FvSchemes()
{
    // The page opens bare, with no tree and no add list, when fvSchemes is missing from system or
    // turbulenceProperties is missing from constant. Both files are read below.
    if (lacksFiles({project->fvSchemes}, NameFolder.system)
        || lacksFiles({project->turbulenceProperties}, NameFolder.constant))
        return openPage(WorkflowPage::FvSchemes, QStringLiteral("FvSchemes"), true);
    // completeMissingNumerics runs before the dictionary's divSchemes key names and entries are
    // read below.
    completeMissingNumerics();
    FileFvSchemes *dict = project->fvSchemes;
    const FileTurbulenceProperties *turbulence = project->turbulenceProperties;
    // The add list starts from the dictionary's divSchemes key names. Under RAS it always gains
    // phiK, plus phiOmega for an omega model or else phiEpsilon for an epsilon model. For example,
    // RAS with an omega model offers the base names plus phiK and phiOmega.
    QStringList offered = dict->divSchemesKeyNames;
    if (turbulence->isSimulation_RAS(QString())) {
        offered.append(dict->divKeys.phiK);
        if (turbulence->isRASModel_Omega(QString()))
            offered.append(dict->divKeys.phiOmega);
        else if (turbulence->isRASModel_Epsilon(QString()))
            offered.append(dict->divKeys.phiEpsilon);
    }
    // Keys that already have a divSchemes entry are dropped, so the add list shows only keys not
    // yet in the file. removeAll also drops repeated copies of a key.
    for (const auto &entry : dict->mapDivSchemes())
        offered.removeAll(entry.first);
    // The tree goes in row 1, column 0 of the grid that openPage returns, below whatever openPage
    // places in row 0.
    QGridLayout *grid = openPage(WorkflowPage::FvSchemes, QStringLiteral("FvSchemes"), true, offered);
    grid->addWidget(createTree_FvSchemes(), 1, 0);
    return grid;
}

QTreeWidget *NumericalSetup::createTree_FvSchemes()
{
    // A separate copy is loaded from the project path and handed to the page builder alongside the
    // in-memory dictionary. The builder therefore sees both the edited values and the ones on
    // disk.
    FileFvSchemes onDisk(project->pathGlobalProject());
    onDisk.load();
    QTreeWidget *schemes = FvSchemesPage().build(*project->fvSchemes, onDisk);
    // Every top-level row from Ddt to Interpolation inclusive gets its combo wired, so this loop
    // relies on those rows lying next to each other in NumericsRows order.
    for (int row = NumericsRows::Ddt; row <= NumericsRows::Interpolation; ++row)
        connectComboRow(tree.getItemCbo(schemes->topLevelItem(row), DataTree.value),
                        [this](const QString &) { itemChanged_FvSchemes(); });
    // The FluxRequired row carries a check box rather than a combo, so it has its own handler.
    connectCheckRow(tree.getItemChk(schemes->topLevelItem(NumericsRows::FluxRequired), DataTree.value),
                    [this](int state) { stateChanged_chkFluxRequired(state); });
    QTreeWidgetItem *div = schemes->topLevelItem(NumericsRows::DivSchemes);
    // Only the entries present when the tree is built are wired here. Entries added later are
    // wired one by one in setNew_FvSchemes_DivSchemes.
    for (int entry = 0; entry < div->childCount(); ++entry)
        connectComboRow(tree.getItemCbo(div->child(entry), DataTree.value),
                        [this](const QString &) { itemChanged_FvSchemes(); });
    connect(schemes, &QTreeWidget::itemSelectionChanged, this, &NumericalSetup::itemSelectionChanged);
    reconnectTree(schemes);
    return schemes;
}

void NumericalSetup::setNew_FvSchemes_DivSchemes()
{
    QComboBox *offered = addList();
    QTreeWidget *schemes = pageTree();
    if (!schemes || !offered)
        return;
    QTreeWidgetItem *current = schemes->currentItem();
    // place is the current row's index among its siblings. It is the child index when the row has
    // a parent, the top-level index otherwise, and -1 when nothing is selected.
    const int place = !current ? -1
                      : current->parent() ? current->parent()->indexOfChild(current)
                                          : schemes->indexOfTopLevelItem(current);
    const QString key = offered->currentText();
    // Index 0 of the add list counts as no choice. A key is added only when a real key is picked
    // and the current row sits at DivSchemesPlace.
    if (place == DivSchemesPlace && offered->currentIndex() > 0) {
        FileFvSchemes *dict = project->fvSchemes;
        FvSchemesPage().addDivScheme(schemes, *dict, key);
        QTreeWidgetItem *div = schemes->topLevelItem(NumericsRows::DivSchemes);
        // The new entry is taken as the last child of the divSchemes row, which holds only if
        // addDivScheme appends it there.
        QTreeWidgetItem *added = div->child(div->childCount() - 1);
        // The file is written at once. On success the entry's combo is wired, its key leaves the
        // add list and the list resets to index 0. On failure the new tree row is deleted, so the
        // tree does not show an entry the file lacks.
        if (writtenAtOnce(dict, dict->new_DivSchemes(schemes))) {
            connectComboRow(tree.getItemCbo(added, DataTree.value),
                            [this](const QString &) { itemChanged_FvSchemes(); });
            offered->removeItem(offered->currentIndex());
            offered->setCurrentIndex(0);
        } else {
            delete added;
        }
    }
    // reconnectTree runs on every path that reaches here, including when nothing was added.
    reconnectTree(schemes);
}

void NumericalSetup::itemChanged_FvSchemes()
{
    acceptEdit([this](QTreeWidget *schemes) { return project->fvSchemes->checkValues(schemes); },
               ui->btnFvSchemes);
}

void NumericalSetup::stateChanged_chkFluxRequired(int state)
{
    // The check box's own row is current (connectCheckRow).
    QTreeWidget *schemes = pageTree();
    if (!schemes)
        return;
    // Only Qt::Checked shows the flux rows; a partially checked state counts as unchecked. The
    // change then goes through the same check as any other edit.
    FvSchemesPage::showFlux(schemes, state == Qt::Checked);
    reconnectTree(schemes);
    itemChanged_FvSchemes();
}

void NumericalSetup::delete_FvSchemes()
{
    QTreeWidget *schemes = pageTree();
    if (!schemes)
        return;
    QTreeWidgetItem *current = schemes->currentItem();
    QTreeWidgetItem *div = schemes->topLevelItem(NumericsRows::DivSchemes);
    // With no row selected, only an error is shown and nothing is written.
    if (!current) {
        support.msgError(UserMsg.noRowSelected);
    } else if (current == div || current->parent() == div) {
        FileFvSchemes *dict = project->fvSchemes;
        QList<QTreeWidgetItem *> removed;
        // Selecting the divSchemes row itself removes all its entries. The children are collected
        // first because deleting while indexing the parent would shift the later children.
        if (current == div) {
            for (int entry = 0; entry < div->childCount(); ++entry)
                removed.append(div->child(entry));
        } else {
            removed.append(current);
        }
        QComboBox *offered = addList();
        // Each entry is written as it goes; the first that fails stops the rest.
        for (QTreeWidgetItem *entry : qAsConst(removed)) {
            // The key is read from the name column before the item is deleted.
            const QString key = entry->text(DataTree.name);
            if (!writtenAtOnce(dict, dict->delete_DivSchemes(key)))
                break;
            // Each key that was removed from the file goes back to the add list when the list
            // exists.
            if (offered)
                offered->addItem(key);
            // Deleting a QTreeWidgetItem also takes it out of its parent. The divSchemes row
            // itself stays even when every entry is removed.
            delete entry;
        }
    }
    reconnectTree(schemes);
}

QString NumericalSetup::save_FvSchemes(bool fresh)
{
    FileFvSchemes *dict = project->fvSchemes;
    // When fvSchemes is missing from system, an empty report is returned and no tree is built.
    if (lacksFiles({dict}, NameFolder.system))
        return QString();
    completeMissingNumerics();
    // The tree builder and the writer are both handed to saveFromTree, with fresh passed through
    // unchanged.
    return saveFromTree(fresh, [this] { return createTree_FvSchemes(); },
                        [dict](QTreeWidget *schemes) { return dict->saveReport(dict->save_FvSchemes(schemes)); });
}
