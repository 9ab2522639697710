/*
 * Builds the forces page from the forces entries of controlDict. build passes each entry to
 * addEntry, which compares it with the on-disk entry of the same name so that edited values are
 * marked. buildView lists the same rows from one dictionary only, comparing each value with
 * itself.
 */
#include "ForcesPage.h"

#include "FileControlDict.h"
#include "SharedConstants.h"
#include "SimulationRows.h"

#include <QTreeWidget>

QTreeWidget *ForcesPage::build(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    for (const Forces &entry : dict.functions().forcesList)
        addEntry(tree, entry, dict, onDisk);
    finish(tree);
    return tree;
}

QTreeWidget *ForcesPage::buildView(const FileControlDict &dict) const
{
    QTreeWidget *tree = createTree();
    const auto &keys = dict.keys;
    for (const Forces &entry : dict.functions().forcesList) {
        QTreeWidgetItem *row = text(tree, entry.name);
        text(row, keys.outputControl, entry.outputControl);
        // Passing the entry's own interval as both held and read value keeps the row unmarked.
        integer(row, keys.outputInterval, entry.outputInterval, entry.outputInterval);
        text(row, keys.writeFields, entry.writeFields ? BoolValues.yes : BoolValues.no);
        QTreeWidgetItem *centre = text(row, keys.CofR);
        // One child per axis, named CofR plus that axis's suffix from SimulationRows::cofrAxes.
        for (int axis = 0; axis < 3; ++axis)
            number(centre, keys.CofR + SimulationRows::cofrAxes[axis], entry.CofR[axis], entry.CofR[axis], Units.m);
    }
    finish(tree);
    return tree;
}

void ForcesPage::addEntry(QTreeWidget *tree, const Forces &entry, const FileControlDict &dict,
                          const FileControlDict &onDisk) const
{
    // get_Forces gives an entry with an empty name when no entry of this name is on disk, which
    // onDiskToo tests.
    const Forces read = onDisk.get_Forces(entry.name);
    const bool onDiskToo = !read.name.isEmpty();
    const auto &keys = dict.keys;
    QTreeWidgetItem *row = text(tree, entry.name);
    combo(row, keys.outputControl, dict.lstOutputControl, entry.outputControl,
          differs(entry.outputControl, read.outputControl));
    integer(row, keys.outputInterval, entry.outputInterval, read.outputInterval);
    check(row, keys.writeFields, entry.writeFields, entry.writeFields != read.writeFields);
    QTreeWidgetItem *centre = text(row, keys.CofR);
    // Without an on-disk entry, each axis is compared with itself, so the centre shows unmarked.
    for (int axis = 0; axis < 3; ++axis)
        number(centre, keys.CofR + SimulationRows::cofrAxes[axis], entry.CofR[axis],
               onDiskToo ? read.CofR[axis] : entry.CofR[axis], Units.m);
    // addEntry finishes the tree after its rows, so an entry appended to a page already built is
    // finished like the rest.
    finish(tree);
}
