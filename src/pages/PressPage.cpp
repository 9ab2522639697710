/*
 * Builds a tree of controlDict's pressure entries, one row per entry, with its output control,
 * output interval, surface format and interpolation scheme as children. Each child is compared
 * with the on-disk entry of the same name.
 */
#include "PressPage.h"

#include "FileControlDict.h"

#include <QTreeWidget>

QTreeWidget *PressPage::build(const FileControlDict &dict, const FileControlDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    for (const Press &entry : dict.functions().pressList)
        addEntry(tree, entry, dict, onDisk);
    finish(tree);
    return tree;
}

void PressPage::addEntry(QTreeWidget *tree, const Press &entry, const FileControlDict &dict,
                         const FileControlDict &onDisk) const
{
    // The on-disk entry is matched by name, not by position in pressList.
    const Press read = onDisk.get_Press(entry.name);
    const auto &keys = dict.keys;
    QTreeWidgetItem *row = text(tree, entry.name);
    combo(row, keys.outputControl, dict.lstOutputControl, entry.outputControl,
          differs(entry.outputControl, read.outputControl));
    // The interval row gets the held and the read value and does the comparison itself.
    integer(row, keys.outputInterval, entry.outputInterval, read.outputInterval);
    combo(row, keys.surfaceFormat, dict.lstSurfaceFormat, entry.surfaceFormat,
          differs(entry.surfaceFormat, read.surfaceFormat));
    combo(row, keys.interpolationScheme, dict.lstInterpolationScheme, entry.interpolationScheme,
          differs(entry.interpolationScheme, read.interpolationScheme));
    finish(tree);
}
