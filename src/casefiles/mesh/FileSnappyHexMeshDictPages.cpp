// The three pages of snappyHexMeshDict: imported geometry, refinement
// regions and castellated-mesh controls (their checks, saves, additions and
// deletions).

#include "FileSnappyHexMeshDict.h"

#include "NameRules.h"
#include "SharedConstants.h"
#include "SnappyRows.h"
#include "SnappyText.h"

#include <QFileInfo>
#include <QTreeWidget>
#include <QTreeWidgetItem>

using namespace SnappyText;

namespace {

const QString RegionStem = QStringLiteral("Refinement");
const QString CopyPrefix = QStringLiteral("CopyOf");

// Returns null for a missing row or an out-of-range index, so calls can be chained, as in
// childOf(childOf(top, a), b), and only the final pointer needs testing.
QTreeWidgetItem *childOf(QTreeWidgetItem *row, int index)
{
    return row && index >= 0 && index < row->childCount() ? row->child(index) : nullptr;
}

} // namespace

// --- castellated-controls page --------------------------------------------------------

bool FileSnappyHexMeshDict::checkValues_CastellatedMeshControls(QTreeWidget *treeWidget)
{
    // With no current row this page reports a refusal (true), while the geometry and refinement
    // pages report nothing to store (false).
    if (!treeWidget || !treeWidget->currentItem())
        return true;
    QTreeWidgetItem *current = treeWidget->currentItem();
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(current);
    // The position of the top-level row selects the control: the numbers, the switch, the location
    // parent or snap.
    const int row = treeWidget->indexOfTopLevelItem(top);
    CastellatedControls &c = castellatedControls;
    if (current == top) {
        // The order follows the first five rows, so the row index picks the field; for example,
        // row 2 stores into minRefinementCells. Each of these numbers must lie in 0..rangeLimit.
        int *fields[] = {&c.maxLocalCells, &c.maxGlobalCells, &c.minRefinementCells, &c.nCellsBetweenLevels,
                         &c.resolveFeatureAngle};
        if (row >= 0 && row < SnappyRows::AllowFreeStandingZoneFaces)
            return treeEditor.checkValues(current, *fields[row], 0, rangeLimit);
        if (row == SnappyRows::AllowFreeStandingZoneFaces)
            return treeEditor.checkValuesChk(current, c.allowFreeStandingZoneFaces);
        if (row == SnappyRows::Snap)
            return treeEditor.checkValuesChk(current, snap);
        // Any other top-level row, including the locationInMesh parent row itself, is reported as
        // refused, so nothing is stored for it.
        return true;
    }
    // Only the direct children of the locationInMesh row are coordinates. A deeper row, or a child
    // of any other row, is refused.
    if (row != SnappyRows::LocationInMesh || current->parent() != top)
        return true;
    double *axes[] = {&c.locationInMeshX, &c.locationInMeshY, &c.locationInMeshZ};
    const int axis = top->indexOfChild(current);
    if (axis < 0 || axis > 2)
        return true;
    // Unlike the counts, a coordinate may be negative: each axis accepts -rangeLimit..rangeLimit.
    // Child 0 is x, 1 is y and 2 is z.
    return treeEditor.checkValues(current, *axes[axis], -rangeLimit, rangeLimit);
}

// The line edits below need the tree to reach at least the locationInMesh row and need the file's
// text to exist. Otherwise save() writes everything from the records.
int FileSnappyHexMeshDict::save_CastellatedMC(QTreeWidget *treeWidget)
{
    // Without a text (a file not written yet) the checked values are in the records save() writes whole.
    if (!treeWidget || treeWidget->topLevelItemCount() <= SnappyRows::LocationInMesh || isUnwritten())
        return save();
    // Each value where snappyHexMesh reads it: the last of a key given twice, inside a block on one line.
    const QStringList block{keys.castellatedMeshControls};
    // The order matches the first five rows, so row k writes its value under numberKeys[k] inside
    // the castellatedMeshControls block.
    const QString numberKeys[] = {keys.maxLocalCells, keys.maxGlobalCells, keys.minRefinementCells,
                                  keys.nCellsBetweenLevels, keys.resolveFeatureAngle};
    for (int row = 0; row < SnappyRows::AllowFreeStandingZoneFaces; ++row)
        saveRow(treeWidget->topLevelItem(row), block + QStringList{numberKeys[row]});
    saveRowChk(treeWidget->topLevelItem(SnappyRows::AllowFreeStandingZoneFaces),
               block + QStringList{keys.allowFreeStandingZoneFaces}, BoolValues.trueText, BoolValues.falseText);
    // The three coordinates are the words of one value, "(x y z)", after its "(".
    QTreeWidgetItem *location = treeWidget->topLevelItem(SnappyRows::LocationInMesh);
    // Axis k is written to word k + 1 of the value. For "(1 2 3)", x is word 1 and z is word 3.
    for (int axis = 0; axis < 3; ++axis)
        saveRowWord(childOf(location, axis), block + QStringList{keys.locationInMesh}, axis + 1);
    // The snap row is optional. Its key is looked up at the top level of the dictionary, not
    // inside castellatedMeshControls.
    if (treeWidget->topLevelItemCount() > SnappyRows::Snap)
        saveRowChk(treeWidget->topLevelItem(SnappyRows::Snap), {keys.snap}, BoolValues.trueText,
                   BoolValues.falseText);
    return saveRows();
}

std::array<double, 3> FileSnappyHexMeshDict::locationInMesh() const
{
    const CastellatedControls &c = castellatedControls;
    return {c.locationInMeshX, c.locationInMeshY, c.locationInMeshZ};
}

int FileSnappyHexMeshDict::moveLocationInMesh(const std::array<double, 3> &point)
{
    // The controls are checkpointed before the point is set, and settle() receives this checkpoint
    // together with the write result.
    const auto before = checkpoint(castellatedControls);
    castellatedControls.locationInMeshX = point[0];
    castellatedControls.locationInMeshY = point[1];
    castellatedControls.locationInMeshZ = point[2];
    // A file not yet written gets the point when it is written whole, so only the record changes
    // here and the answer is 0.
    if (isUnwritten())
        return 0;
    // Only the point changes: edits not saved yet stay the page's.
    for (int axis = 0; axis < 3; ++axis) {
        // Each coordinate is set separately as element axis of the locationInMesh value. The value
        // is read up to the closing bracket, and only the point's line changes in m_lines.
        file.setValueVector(m_lines, keys.locationInMesh, point[axis], axis, 0, support.getKeyStart(BracketClose), 0,
                            -1);
    }
    return settle(writeLines(), castellatedControls, before);
}

// --- geometry-import page -------------------------------------------------------------

Geometry FileSnappyHexMeshDict::get_Geometry_Item(QTreeWidgetItem *row) const
{
    // A null row yields an empty record rather than a lookup by empty name.
    if (!row)
        return Geometry();
    const QString rowName = row->text(DataTree.name);
    // Starting from the stored surface of that name (the first match) keeps its type and model;
    // only the name and the two levels are then taken from the row.
    Geometry item = getGeometry(rowName);
    item.name = rowName;
    QTreeWidgetItem *minimum = childOf(row, SnappyRows::LevelMin);
    QTreeWidgetItem *maximum = childOf(row, SnappyRows::LevelMax);
    // v[0] holds the minimum level and v[3] the maximum. A missing child row reads as level 0.
    item.v[0] = minimum ? minimum->text(DataTree.value).toDouble() : 0.0;
    item.v[3] = maximum ? maximum->text(DataTree.value).toDouble() : 0.0;
    return item;
}

Geometry FileSnappyHexMeshDict::get_Geometry_Current(QTreeWidget *treeWidget) const
{
    if (!treeWidget || !treeWidget->currentItem())
        return Geometry();
    return get_Geometry_Item(treeEditor.getTopLevelItem(treeWidget->currentItem()));
}

bool FileSnappyHexMeshDict::checkValues_Geometry_Import(QTreeWidget *treeWidget)
{
    if (!treeWidget || !treeWidget->currentItem())
        return false;
    QTreeWidgetItem *current = treeWidget->currentItem();
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(current);
    // The row's top-level position is taken as its index in the geometry list, so the tree must
    // list the surfaces in list order.
    const int p = treeWidget->indexOfTopLevelItem(top);
    // A row without a surface behind it has nothing to store.
    if (p < 0 || p >= geometry.size() || current->parent() != top)
        return false;
    const int child = top->indexOfChild(current);
    if (child != SnappyRows::LevelMin && child != SnappyRows::LevelMax)
        return false;
    // A refused level stores nothing and skips the recheck of the other level.
    if (judgeLevel(geometry[p], top, child))
        return true;
    // The other level may have been refused against this one's old value.
    const int other = child == SnappyRows::LevelMin ? SnappyRows::LevelMax : SnappyRows::LevelMin;
    // Example: with the maximum showing 2, a minimum of 3 is refused. Raising the maximum to 4 is
    // then accepted, and the minimum row is judged again against 4 without a second message box.
    if (treeEditor.retypeRefused(childOf(top, other))) {
        const MyTree::Quiet quiet(treeEditor);
        judgeLevel(geometry[p], top, other);
    }
    return false;
}

bool FileSnappyHexMeshDict::judgeLevel(Geometry &surface, QTreeWidgetItem *top, int child)
{
    QTreeWidgetItem *row = childOf(top, child);
    // The minimum level sits at v[0] and the maximum at v[3], the same slots get_Geometry_Item
    // fills.
    double &stored = surface.v[child == SnappyRows::LevelMin ? 0 : 3];
    // The check works on a copy, so a refused entry leaves the stored level unchanged; the level
    // is written back only at the end.
    double level = stored;
    // Each level alone is a whole count of refinements.
    if (treeEditor.checkWholeValues(row, level, 0, rangeLimit))
        return true;
    // Both levels are read from the row texts, so the comparison uses the value just typed
    // together with the other row as shown. A missing row reads as 0.
    const auto levelShown = [top](int which) {
        QTreeWidgetItem *shown = childOf(top, which);
        return shown ? shown->text(DataTree.value).toDouble() : 0.0;
    };
    // The pair is refused only when the minimum would exceed the maximum, and the message says so.
    const double minimum = levelShown(SnappyRows::LevelMin);
    const double maximum = levelShown(SnappyRows::LevelMax);
    // Equal levels pass; for example, minimum 2 with maximum 2 is accepted.
    if (minimum > maximum) {
        // The refusal receives the last accepted level as text, with a message naming both shown
        // levels.
        treeEditor.refuseRow(row, MyFile::numberText(stored),
                             QStringLiteral("the minimum level (") + MyFile::numberText(minimum)
                                 + QStringLiteral(") must not exceed the maximum level (")
                                 + MyFile::numberText(maximum) + QStringLiteral(")."));
        return true;
    }
    // Only here, after both checks pass, does the surface record change.
    stored = level;
    return false;
}

QString FileSnappyHexMeshDict::importRefusal(const QString &fileName) const
{
    const QString base = support.baseNameStl(fileName);
    // The base name becomes a dictionary key and a surface name: it must be one
    // word and name nothing else, or the dictionary breaks.
    if (!NameRules::isDictionaryWord(base)) {
        return support.stlNameNotWord(fileName, QStringLiteral("imported"));
    }
    // Both names are tested because the "geometry" entry is named by the file name, while the
    // other two entries use the base name.
    if (isNameUsed(base) || isNameUsed(fileName)) {
        return fileName + QStringLiteral(" cannot be imported: the name ") + base
               + QStringLiteral(" is already used by a surface or a refinement region");
    }
    return QString();
}

// For a refused name, no STL conversion happens: the second overload shows the reason and returns
// an empty record with status 0.
Geometry FileSnappyHexMeshDict::new_Geometry_Import(const QString &fileName, const QString &folder, int *status)
{
    // A refused name gets no twin: the other overload says why.
    if (!importRefusal(fileName).isEmpty())
        return new_Geometry_Import(fileName, Model(), status);
    // The surface is read from folder/<base name>. An uninitialised model brings only an error
    // message; the surface is still added with that model.
    const Model model = support.convertSTLtoOBJ(folder, support.baseNameStl(fileName));
    if (!model.isInitialized())
        support.msgError(fileName + UserMsg.notInitialized);
    return new_Geometry_Import(fileName, model, status);
}

Geometry FileSnappyHexMeshDict::new_Geometry_Import(const QString &fileName, const Model &model, int *status)
{
    // Status starts at 0, so a refused name reports "nothing written" rather than a failed write.
    setStatus(status, 0);
    const QString refused = importRefusal(fileName);
    if (!refused.isEmpty()) {
        support.msgError(refused);
        return Geometry();
    }
    Geometry item;
    item.name = fileName;
    item.type = LstTypeGeometry.triSurfaceMesh;
    item.model = model;
    // The list is checkpointed before the append, and settle() is given that checkpoint along with
    // the write result.
    const auto before = checkpoint(geometry);
    geometry.append(item);

    // With no text yet, createFile() writes the whole file, including the new surface, and none of
    // the three entry inserts run.
    if (isUnwritten()) {
        setStatus(status, settle(createFile(), geometry, before));
        return item;
    }
    // The three inserts change only m_lines; the single writeLines() call afterwards puts them on
    // disk together.
    insertEntry(keys.geometry, createString_Geometry_Item(item));
    insertEntry(keys.refinementSurfaces, createString_RefinementSurfaces_Item(item));
    insertEntry(keys.layers, createString_LayersControls_Item(item));
    setStatus(status, settle(writeLines(), geometry, before));
    return item;
}

int FileSnappyHexMeshDict::delete_Geometry(QTreeWidget *treeWidget)
{
    if (!treeWidget || treeWidget->selectedItems().isEmpty())
        return 0;
    // Only the first selected item counts, through its top-level row, so selecting a level row
    // deletes its surface.
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(treeWidget->selectedItems().first());
    if (!top)
        return 0;
    const auto before = checkpoint(geometry);
    const QString fileName = top->text(DataTree.name);
    const QString base = support.baseNameStl(fileName);
    // Every record with that file name is removed. Walking backwards keeps the remaining indices
    // valid after each removeAt.
    for (int k = geometry.size() - 1; k >= 0; --k) {
        if (geometry.at(k).name == fileName)
            geometry.removeAt(k);
    }
    // For a file not yet written, only the records change and 0 is answered; the file later
    // written whole no longer holds the surface.
    if (isUnwritten())
        return 0;
    // The "geometry" entry is removed by file name, while the refinementSurfaces and layers
    // entries are removed by base name.
    deleteEntry(keys.geometry, fileName);
    deleteEntry(keys.refinementSurfaces, base);
    deleteEntry(keys.layers, base);
    return settle(writeLines(), geometry, before);
}

int FileSnappyHexMeshDict::save_Geometry(QTreeWidget *treeWidget)
{
    // The line list must be loaded before any entry can be found in it.
    readLinesIfUnread();
    const int topCount = treeWidget ? treeWidget->topLevelItemCount() : 0;
    for (int row = 0; row < topCount; ++row) {
        QTreeWidgetItem *top = treeWidget->topLevelItem(row);
        // The list is searched again for every row, so a missing refinementSurfaces list shows its
        // message once per surface row.
        const int h = file.indexOfValue(m_lines, keys.refinementSurfaces, 0, QString());
        if (h < 0) {
            showSectionMissing(keys.refinementSurfaces);
            continue;
        }
        const QString base = support.baseNameStl(top->text(DataTree.name));
        // A surface without its own entry in the list changes nothing.
        const int entry = indexOfEntry(keys.refinementSurfaces, base);
        if (entry < 0)
            continue;
        // In the levels value of the surface's refinementSurfaces entry, the minimum is word 0 and
        // the maximum word 1, searched up to the entry's closing brace.
        treeEditor.saveItemVector(childOf(top, SnappyRows::LevelMin), base, m_lines, 0, entry, BraceClose, 0, -1);
        treeEditor.saveItemVector(childOf(top, SnappyRows::LevelMax), base, m_lines, 1, entry, BraceClose, 0, -1);
    }
    // save() writes the edited lines, or the whole file from the records when no text exists.
    return save();
}

// --- refinement page ------------------------------------------------------------------

RefinemenRegions FileSnappyHexMeshDict::get_Refinement_Item(QTreeWidgetItem *row) const
{
    if (!row)
        return RefinemenRegions();
    const QString rowName = row->text(DataTree.name);
    RefinemenRegions region = get_RefinemenRegions(rowName);
    region.geometry.name = rowName;
    // The LevelsMin row's own value is the distance, and its three children are the minimum
    // corner. The LevelsMax row's value is the level, and its children are the maximum corner.
    QTreeWidgetItem *minimum = childOf(row, SnappyRows::LevelsMin);
    QTreeWidgetItem *maximum = childOf(row, SnappyRows::LevelsMax);
    region.levelsDistance = minimum ? minimum->text(DataTree.value).toDouble() : 0.0;
    region.levelsLevel = maximum ? maximum->text(DataTree.value).toDouble() : 0.0;
    for (int d = 0; d < 3; ++d) {
        QTreeWidgetItem *low = childOf(minimum, d);
        QTreeWidgetItem *high = childOf(maximum, d);
        // Corner axis d goes to v[d] for the minimum and v[3 + d] for the maximum; rows that are
        // missing read as 0.
        region.geometry.v[d] = low ? low->text(DataTree.value).toDouble() : 0.0;
        region.geometry.v[3 + d] = high ? high->text(DataTree.value).toDouble() : 0.0;
    }
    return region;
}

RefinemenRegions FileSnappyHexMeshDict::get_Refinement_Current(QTreeWidget *treeWidget) const
{
    if (!treeWidget || !treeWidget->currentItem())
        return RefinemenRegions();
    return get_Refinement_Item(treeEditor.getTopLevelItem(treeWidget->currentItem()));
}

bool FileSnappyHexMeshDict::checkValues_Geometry_Refinement(QTreeWidget *treeWidget)
{
    if (!treeWidget || !treeWidget->currentItem())
        return false;
    QTreeWidgetItem *current = treeWidget->currentItem();
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(current);
    const int p = treeWidget->indexOfTopLevelItem(top);
    QList<RefinemenRegions> &regions = castellatedControls.refinementRegions;
    // A row without a region behind it has nothing to store.
    if (p < 0 || p >= regions.size())
        return false;
    RefinemenRegions &region = regions[p];
    QTreeWidgetItem *minRow = childOf(top, SnappyRows::LevelsMin);
    QTreeWidgetItem *maxRow = childOf(top, SnappyRows::LevelsMax);

    // The distance may be any number in 0..rangeLimit, while the level must be a whole number in
    // the same range.
    if (current == minRow)
        return treeEditor.checkValues(current, region.levelsDistance, 0, rangeLimit);
    if (current == maxRow)
        return treeEditor.checkWholeValues(current, region.levelsLevel, 0, rangeLimit);
    const QTreeWidgetItem *parent = current->parent();
    // Only the three children of the two levels rows are corner coordinates; any other row has
    // nothing to store.
    if (!parent || (parent != minRow && parent != maxRow))
        return false;
    const int d = parent->indexOfChild(current);
    if (d < 0 || d > 2)
        return false;
    const bool minimum = parent == minRow;
    if (judgeCorner(region, top, d, minimum))
        return true;
    // The opposite corner may have been refused against this one's old value.
    if (treeEditor.retypeRefused(childOf(minimum ? maxRow : minRow, d))) {
        const MyTree::Quiet quiet(treeEditor);
        judgeCorner(region, top, d, !minimum);
    }
    return false;
}

bool FileSnappyHexMeshDict::judgeCorner(RefinemenRegions &region, QTreeWidgetItem *top, int axis, bool minimum)
{
    QTreeWidgetItem *low = childOf(childOf(top, SnappyRows::LevelsMin), axis);
    QTreeWidgetItem *high = childOf(childOf(top, SnappyRows::LevelsMax), axis);
    // A corner's bound is the other corner's row: the refusal names it.
    if (minimum) {
        // A minimum coordinate lies between 0 and the shown maximum on the same axis, or
        // rangeLimit when that row is missing. The maximum row's name is passed so the refusal can
        // name it.
        const double upper = high ? high->text(DataTree.value).toDouble() : rangeLimit;
        return treeEditor.checkValues(low, region.geometry.v[axis], 0, upper, QString(),
                                      high ? high->text(DataTree.name) : QString());
    }
    // A maximum coordinate lies between the shown minimum (0 when that row is missing) and
    // rangeLimit.
    const double lower = low ? low->text(DataTree.value).toDouble() : 0.0;
    return treeEditor.checkValues(high, region.geometry.v[3 + axis], lower, rangeLimit,
                                  low ? low->text(DataTree.name) : QString());
}

int FileSnappyHexMeshDict::storeRegion(const RefinemenRegions &region)
{
    const auto before = checkpoint(castellatedControls);
    castellatedControls.refinementRegions.append(region);
    // A file not yet written is created whole, already including the new region, so no entries are
    // inserted.
    if (isUnwritten())
        return settle(createFile(), castellatedControls, before);
    // A region needs two entries: a box in "geometry" and its levels in "refinementRegions", both
    // under the region name.
    insertEntry(keys.geometry, createString_Geometry_Item(region.geometry));
    insertEntry(keys.refinementRegions, createString_RefinementRegions_Item(region));
    return settle(writeLines(), castellatedControls, before);
}

RefinemenRegions FileSnappyHexMeshDict::new_MeshRefiment(int n, int *status, const std::array<double, 6> &corners)
{
    // The page proposes its row count plus one, which after a deletion names a
    // region that still exists; a second entry of that name would make delete
    // and save act on the first. So the name is the first unused one.
    Q_UNUSED(n)
    RefinemenRegions region;
    // Each new region is a box whose corners are taken unchanged: v[0..2] is the minimum, v[3..5]
    // the maximum.
    region.geometry.type = LstTypeGeometry.searchableBox;
    region.geometry.v = corners;
    // The first free number is taken; for example, with Refinement1 and Refinement2 in use, the
    // new region is Refinement3.
    int k = 1;
    while (isNameUsed(RegionStem + QString::number(k)))
        ++k;
    region.geometry.name = RegionStem + QString::number(k);
    setStatus(status, storeRegion(region));
    return region;
}

RefinemenRegions FileSnappyHexMeshDict::copy_MeshRefiment(QTreeWidget *treeWidget, int *status)
{
    // Status starts at 0, so the case with no current row reports nothing written.
    setStatus(status, 0);
    RefinemenRegions region = get_Refinement_Current(treeWidget);
    // An empty name means there was no current row to copy.
    if (region.geometry.name.isEmpty()) {
        support.msgError(UserMsg.copyFailed);
        return region;
    }
    // The copy keeps the levels and corners shown in the tree, under a name built from "CopyOf"
    // and the source name, passed through unusedName().
    region.geometry.name = unusedName(CopyPrefix + region.geometry.name);
    region.geometry.type = LstTypeGeometry.searchableBox;
    // Like a new region, the copy is a plain box with no surface model.
    region.geometry.model = Model();
    setStatus(status, storeRegion(region));
    return region;
}

int FileSnappyHexMeshDict::delete_MeshRefiment(QTreeWidget *treeWidget)
{
    if (!treeWidget || treeWidget->selectedItems().isEmpty())
        return 0;
    // Only the first selected item's top-level row is deleted, whichever child row was selected.
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(treeWidget->selectedItems().first());
    if (!top)
        return 0;
    const auto before = checkpoint(castellatedControls);
    const QString regionName = top->text(DataTree.name);
    QList<RefinemenRegions> &regions = castellatedControls.refinementRegions;
    // Every region with that name is removed, walking backwards so removeAt leaves the remaining
    // indices valid.
    for (int k = regions.size() - 1; k >= 0; --k) {
        if (regions.at(k).geometry.name == regionName)
            regions.removeAt(k);
    }
    // For an unwritten file, only the record list changes, and 0 is answered.
    if (isUnwritten())
        return 0;
    deleteEntry(keys.geometry, regionName);
    deleteEntry(keys.refinementRegions, regionName);
    return settle(writeLines(), castellatedControls, before);
}

void FileSnappyHexMeshDict::saveLevels(QTreeWidgetItem *row, int entryLine)
{
    QTreeWidgetItem *distanceRow = childOf(row, SnappyRows::LevelsMin);
    QTreeWidgetItem *levelRow = childOf(row, SnappyRows::LevelsMax);
    // Green rows are the ones to write; when neither levels row is green, the levels line stays as
    // it is.
    if (!treeEditor.isGreen(distanceRow) && !treeEditor.isGreen(levelRow))
        return;
    // The levels line is searched from the region's entry line up to its closing brace.
    int line = file.indexOfValue(m_lines, keys.levels, entryLine, BraceClose);
    if (line < 0)
        return;
    const QStringList tokens = file.getValueLine(m_lines, line, QString());
    // A row that is not green keeps the word already on the line (word 1 for the distance, word 2
    // for the level), or "0" when the line has fewer words.
    const QString distance = treeEditor.isGreen(distanceRow)
                                 ? MyFile::numberText(distanceRow->text(DataTree.value).toDouble())
                                 : tokens.value(1, QStringLiteral("0"));
    const QString level = treeEditor.isGreen(levelRow) ? MyFile::numberText(levelRow->text(DataTree.value).toDouble())
                                                 : tokens.value(2, QStringLiteral("0"));
    // The whole value is rewritten, so a single-bracket pair read from an
    // older file comes out in the form the toolbox reads.
    const QString &old = m_lines.at(line);
    // The new line keeps the indentation found before the levels key.
    const QString indent = old.left(old.indexOf(keys.levels));
    // valueLine() ends with a newline, which is chopped off because each element of m_lines is one
    // line without its break.
    m_lines[line] = valueLine(indent, keys.levels, regionLevels(distance, level)).chopped(Separator.newLine.size());
}

int FileSnappyHexMeshDict::save_MeshRefiment(QTreeWidget *treeWidget)
{
    readLinesIfUnread();
    const int topCount = treeWidget ? treeWidget->topLevelItemCount() : 0;
    for (int row = 0; row < topCount; ++row) {
        QTreeWidgetItem *top = treeWidget->topLevelItem(row);
        const QString regionName = top->text(DataTree.name);
        // A region's corners live in its "geometry" entry (e) and its levels in its
        // "refinementRegions" entry (r). Both are needed, and each missing one shows its own
        // message.
        const int e = indexOfEntry(keys.geometry, regionName);
        const int r = indexOfEntry(keys.refinementRegions, regionName);
        if (e < 0)
            showSectionMissing(keys.geometry);
        if (r < 0)
            showSectionMissing(keys.refinementRegions);
        if (e < 0 || r < 0)
            continue;
        // The levels are written first, into the refinementRegions entry.
        saveLevels(top, r);
        const QString corners[] = {keys.min, keys.max};
        for (int side = 0; side < 2; ++side) {
            // A box entry without this corner line leaves the next entry's alone.
            if (file.indexOfValue(m_lines, corners[side], e, BraceClose) < 0)
                continue;
            // Child 0 of the region row supplies the minimum corner and child 1 the maximum, in
            // the same order as the keys in corners.
            QTreeWidgetItem *cornerRow = childOf(top, side);
            for (int d = 0; d < 3; ++d)
                treeEditor.saveItemVector(childOf(cornerRow, d), corners[side], m_lines, d, e, BracketClose, 0, -1);
        }
    }
    // All corner and levels edits are written together by a single save().
    return save();
}
