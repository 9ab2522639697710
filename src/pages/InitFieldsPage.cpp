/*
 * Builds the initial-fields page from setFieldsDict. build shows the water box through addBox,
 * then addRegionsNotShown appends a read-only row for each other region. addBox ties each bound
 * and the alpha.water value to its word in the file, comparing with the on-disk box only when it
 * has the same name. The boxShown flag from build tells addRegionsNotShown whether the first
 * boxToCell is already shown as the water row.
 */
#include "InitFieldsPage.h"

#include "FileSetFieldsDict.h"
#include "InitialFieldsRows.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QTreeWidget>

QTreeWidget *InitFieldsPage::build(const FileSetFieldsDict &dict, const FileSetFieldsDict &onDisk) const
{
    QTreeWidget *tree = createTree();
    BoxToCell box = dict.regions().box;
    // A file not written yet gets its water box with the rest; one that
    // holds none shows none (Add Row makes one).
    if (box.name.isEmpty() && !QFileInfo::exists(dict.path())) {
        box = BoxToCell();
        box.name = dict.keys.water;
    }
    if (!box.name.isEmpty())
        addBox(tree, box, dict, onDisk);
    // Passes whether a box row was added, so that box is not listed twice.
    addRegionsNotShown(tree, dict, !box.name.isEmpty());
    finish(tree);
    return tree;
}

void InitFieldsPage::addRegionsNotShown(QTreeWidget *tree, const FileSetFieldsDict &dict, bool boxShown) const
{
    // The first box is the water row and surface regions are the porous
    // zones' page; any other region is kept by Save but must not pass unseen.
    bool boxToSkip = boxShown;
    const QStringList types = dict.regionTypes();
    // k + 1 numbers a region among all of regionTypes, skipped ones included. For example, with a
    // box, a surface region and a third region, the third is called region 3.
    for (int k = 0; k < types.size(); ++k) {
        const QString &type = types.at(k);
        if (type == dict.keys.surfaceToCell)
            continue;
        // Only the first boxToCell is skipped; a second box gets a read-only row of its own.
        if (type == dict.keys.boxToCell && boxToSkip) {
            boxToSkip = false;
            continue;
        }
        QTreeWidgetItem *row = text(tree, type, keptAsWritten);
        readOnlyRow(row, QStringLiteral("region %1 of system/setFieldsDict, a %2, which this page does not "
                                        "show (Save keeps it)")
                             .arg(k + 1)
                             .arg(type));
    }
}

void InitFieldsPage::addBox(QTreeWidget *tree, const BoxToCell &box, const FileSetFieldsDict &dict,
                            const FileSetFieldsDict &onDisk) const
{
    const BoxToCell stored = onDisk.regions().box;
    // A box whose name differs on disk is compared with itself, so its rows show unmarked.
    const BoxToCell &read = stored.name == box.name ? stored : box;
    const DictionaryReading reading = dict.reading();
    const QStringList item = dict.waterBoxPath();
    const QStringList bounds = item + QStringList{dict.keys.box};
    // A box in the file that gives no "box" (min and max, or boxes) keeps its bounds.
    const QString kept = reading.entry(item).found && !reading.entry(bounds).found
                             ? QStringLiteral("the water box gives its bounds without \"%1\", which this page does "
                                              "not edit")
                                   .arg(dict.keys.box)
                             : QString();
    QTreeWidgetItem *row = text(tree, box.name);
    const double held[] = {box.x0, box.x1, box.y0, box.y1, box.z0, box.z1};
    const double readBounds[] = {read.x0, read.x1, read.y0, read.y1, read.z0, read.z1};
    // The six bounds index held and readBounds in the order x0, x1, y0, y1, z0, z1, so XMin to
    // ZMax must follow that order from 0. boxWord gives each bound's word in the box entry.
    for (int bound = InitialFieldsRows::XMin; bound <= InitialFieldsRows::ZMax; ++bound) {
        QTreeWidgetItem *boundRow = number(row, dict.keys.box + InitialFieldsRows::boxSuffixes[bound], held[bound],
                                           readBounds[bound], Units.m);
        showsWord(boundRow, dict, reading, bounds, InitialFieldsRows::boxWord(bound), Shown::Number, kept);
    }
    QTreeWidgetItem *alpha = number(row, TypeNamesSolvers.alphaWater, box.alphaWater, read.alphaWater, QString(), true);
    // With no alpha.water set, the shown number is replaced by NotInTheFile and the row is made
    // read only.
    if (!box.setsAlphaWater) {
        alpha->setText(DataTree.value, NotInTheFile);
        readOnlyRow(alpha, QStringLiteral("the water box of system/setFieldsDict sets no alpha.water, so its cells "
                                          "keep the default"));
    } else {
        const QStringList values = item + QStringList{dict.keys.fieldValues};
        // alphaWaterWord finds which token of fieldValues holds the alpha.water value, so the row
        // is tied to that word.
        showsWord(alpha, dict, reading, values, FileSetFieldsDict::alphaWaterWord(reading.entry(values).tokens),
                  Shown::Number);
    }
    finish(tree);
}
