/*
 * Holds system/setFieldsDict: the default alpha.water and porosityIndex, one water box (a
 * boxToCell region) and surfaceToCell regions that mark a triSurface file's cells with a porosity
 * zone number. load reads the header, the defaults and then, when a regions list exists, the box
 * and the surfaces; createString_FileDefault builds the whole text from the held values. Page
 * edits are range-checked into the held values, then patched into the held lines word by word or
 * inserted as whole blocks, before save(), saveRows() or writeLines() writes. Surface numbers
 * follow porosityDict's zones, so a deletion renumbers later regions.
 */
#include "FileSetFieldsDict.h"

#include "EntryRows.h"
#include "InitialFieldsRows.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

const QString blockOpen = QStringLiteral("{");
const QString blockClose = QStringLiteral("}");
const QString listClose = QStringLiteral(")");

QString point(double x, double y, double z)
{
    // Three numbers joined by single blanks, each formatted by numberText.
    return MyFile::numberText(x) + QLatin1Char(' ') + MyFile::numberText(y) + QLatin1Char(' ') + MyFile::numberText(z);
}

// Entries of a surface block: eight blanks, the key padded so that every value
// starts in column 24.
QString surfaceEntry(const QString &key, const QString &value)
{
    return QStringLiteral("        ") + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

// The fields a list of values names: each value reads "volScalarFieldValue alpha.water 1".
QStringList fieldsNamed(const QStringList &values)
{
    QStringList fields;
    // Each field is listed once, in first-seen order: the tokens "( volScalarFieldValue
    // alpha.water 1 volVectorFieldValue U ( 0 0 0 ) )" give alpha.water and U. A final FieldValue
    // word with nothing after it is ignored.
    for (int i = 0; i + 1 < values.size(); ++i) {
        if (values.at(i).endsWith(QLatin1String("FieldValue")) && !fields.contains(values.at(i + 1)))
            fields.append(values.at(i + 1));
    }
    return fields;
}

} // namespace

FileSetFieldsDict::FileSetFieldsDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.system, QStringLiteral("setFieldsDict"),
            ClassName.dictionary, HeaderLocation::Folder);
    setInit();
}

void FileSetFieldsDict::setInit()
{
    // Resets every held value, the box and the surface list included, to what an empty file would
    // hold.
    m_header = defaultHeader();
    alphaWater = 0;
    porosityIndex = 0;
    U = {0, 0, 0};
    box = BoxToCell();
    surfaces.clear();
}

DefaultFieldValues FileSetFieldsDict::defaultFieldValues() const
{
    return {alphaWater, porosityIndex, U};
}

Regions FileSetFieldsDict::regions() const
{
    return {box, surfaces};
}

QStringList FileSetFieldsDict::regionTypes() const
{
    // The type of each item in the regions list, as the dictionary reading finds them.
    return reading().itemTypes({keys.regions});
}

QString FileSetFieldsDict::surfaceFolderPrefix() const
{
    // A relative prefix built from the constant and triSurface folder names: load_SurfaceToCell
    // strips it from each file entry and createString_SurfaceToCell_Item puts it back, so the held
    // file names are bare.
    return QStringLiteral(".") + SeparatorFile + NameFolder.constant + SeparatorFile + NameFolder.triSurface
           + SeparatorFile;
}

// --- reading ---

int FileSetFieldsDict::load()
{
    const int read = loadHeader(true);
    if (read != 0)
        return read;
    load_DefaultFieldValues();
    const int regionsLine = file.indexOfValue(m_lines, keys.regions, 0, QString());
    // Without a regions list, the box and the surfaces keep what they held before this load; only
    // the defaults were read.
    if (regionsLine < 0)
        return 0;
    load_BoxToCell();
    load_SurfaceToCell(regionsLine);
    return 0;
}

void FileSetFieldsDict::load_DefaultFieldValues()
{
    const int start = file.indexOfValue(m_lines, keys.defaultFieldValues, 0, QString());
    if (start < 0)
        return;
    // These are reset only when the list exists, so an entry missing from it reads as 0, while a
    // file without defaultFieldValues leaves the held values.
    alphaWater = 0;
    porosityIndex = 0;
    // The list ends where its brackets close: the regions' own fieldValues
    // lists that follow are not defaults.
    int depth = 0;
    bool opened = false;
    // The test runs before each line, so the line that brings the depth back to 0 is still read.
    // For "defaultFieldValues", "(", two value lines and ")", the depth goes 0, 1, 1, 1, 0, and
    // the loop stops after ")". A "}" also ends the scan.
    for (int i = start; i < m_lines.size() && !(opened && depth <= 0); ++i) {
        const QString code = m_lines.at(i).section(QStringLiteral("//"), 0, 0);
        depth += code.count(QLatin1Char('(')) - code.count(QLatin1Char(')'));
        opened = opened || code.contains(QLatin1Char('('));
        if (code.contains(blockClose))
            break;
        const QStringList words = file.getLinePure(m_lines, i);
        // Only scalar entries with a name and a value are read; the U vector entry is not, so U
        // keeps its held value.
        if (words.size() < 3 || words.first() != QStringLiteral("volScalarFieldValue"))
            continue;
        if (words.at(1) == TypeNamesSolvers.alphaWater)
            alphaWater = words.at(2).toDouble();
        else if (words.at(1) == keys.porosityIndex)
            porosityIndex = words.at(2).toDouble();
    }
}

void FileSetFieldsDict::load_BoxToCell()
{
    const DictionaryReading read = reading();
    const QStringList item = waterBoxPath();
    // Without a water box item, the held box is left as it was.
    if (!read.entry(item).found)
        return;
    const QStringList bounds = read.lookup(item + QStringList{keys.box}).tokens;
    // Ten tokens are the two bracketed points "( x0 y0 z0 ) ( x1 y1 z1 )", six numbers and four
    // brackets. boxWord gives each bound's token, and fields is in XMin to ZMax order; any other
    // count keeps the held bounds.
    if (bounds.size() == 10) {
        double *fields[] = {&box.x0, &box.x1, &box.y0, &box.y1, &box.z0, &box.z1};
        for (int bound = InitialFieldsRows::XMin; bound <= InitialFieldsRows::ZMax; ++bound)
            *fields[bound] = bounds.at(InitialFieldsRows::boxWord(bound)).toDouble();
    }
    const DictionaryReading::Entry values = read.lookup(item + QStringList{keys.fieldValues});
    if (values.found)
        box.name = keys.water;
    // The box may as well set air (depthCharge2D's top) or other fields
    // before alpha.water: its own alpha.water shows, wherever it stands.
    const int word = alphaWaterWord(values.tokens);
    bool number = false;
    // setsAlphaWater becomes true only when the word after alpha.water parses as a number;
    // otherwise the held alphaWater stays.
    const double value = word < 0 ? 0.0 : values.tokens.at(word).toDouble(&number);
    box.setsAlphaWater = number;
    if (number)
        box.alphaWater = value;
}

int FileSetFieldsDict::alphaWaterWord(const QStringList &fieldValues)
{
    // The tokens "( volScalarFieldValue alpha.water 1 )" give 3, the index of "1"; the i + 2 bound
    // makes sure a value word follows, and only the first such pair counts.
    for (int i = 0; i + 2 < fieldValues.size(); ++i) {
        if (fieldValues.at(i) == QLatin1String("volScalarFieldValue") && fieldValues.at(i + 1) == TypeNamesSolvers.alphaWater)
            return i + 2;
    }
    return -1;
}

QStringList FileSetFieldsDict::fieldsSet() const
{
    // The defaults' fields come first, followed by the regions' fields not already named.
    QStringList fields = fieldsNamed(reading().lookup({keys.defaultFieldValues}).tokens);
    for (const QString &field : regionFields(false)) {
        if (!fields.contains(field))
            fields.append(field);
    }
    return fields;
}

QStringList FileSetFieldsDict::fieldsSetOnFaces() const
{
    // Only fields named by regions whose type ends in ToFace; the defaults are left out.
    return regionFields(true);
}

QStringList FileSetFieldsDict::regionFields(bool facesOnly) const
{
    const DictionaryReading read = reading();
    QStringList fields;
    QHash<QString, int> seen; // a type given again is named "type#2", "type#3"...
    for (const QString &type : read.itemTypes({keys.regions})) {
        const int count = ++seen[type];
        // Every source of faces ends so: boxToFace, patchToFace, cellToFace...
        if (facesOnly && !type.endsWith(QLatin1String("ToFace")))
            continue;
        // The nth item of a type is looked up as "type#n" and the first by its bare type, so a
        // second boxToCell is read as "boxToCell#2".
        const QString item = count == 1 ? type : type + QLatin1Char('#') + QString::number(count);
        for (const QString &field : fieldsNamed(read.lookup({keys.regions, item, keys.fieldValues}).tokens)) {
            if (!fields.contains(field))
                fields.append(field);
        }
    }
    return fields;
}

QStringList FileSetFieldsDict::fieldsSetEverywhere() const
{
    // Only the fields of defaultFieldValues; fields set by the regions are not included.
    return fieldsNamed(reading().lookup({keys.defaultFieldValues}).tokens);
}

void FileSetFieldsDict::load_SurfaceToCell(int regionsLine)
{
    // The list is rebuilt from the file on each load. Each search starts one line after the
    // previous surfaceToCell key, and each entry is looked for only up to that block's "}".
    surfaces.clear();
    const QString prefix = surfaceFolderPrefix();
    for (int block = file.indexOfValue(m_lines, keys.surfaceToCell, regionsLine + 1, QString()); block >= 0;
         block = file.indexOfValue(m_lines, keys.surfaceToCell, block + 1, QString())) {
        SurfaceToCell surface;
        // Entries missing from a block leave the SurfaceToCell defaults in place.
        int at = file.indexOfValue(m_lines, keys.file, block, blockClose);
        if (at >= 0)
            surface.file = file.getLineclear(m_lines, at).value(1).remove(prefix);
        at = file.indexOfValue(m_lines, keys.outsidePoints, block, blockClose);
        if (at >= 0) {
            // Words 1 to 3 give one point; any further outside points on the line are not read.
            const QStringList words = file.getLineclear(m_lines, at);
            surface.outsideX = words.value(1).toDouble();
            surface.outsideY = words.value(2).toDouble();
            surface.outsideZ = words.value(3).toDouble();
        }
        at = file.indexOfValue(m_lines, keys.fieldValues, block, blockClose);
        if (at >= 0) {
            // The porosity index is then read as the last word of the line that at names, which
            // matches the layout createString_SurfaceToCell_Item writes, with the value line after
            // "("; a word that is not an integer reads as 0.
            file.positionIndexValue(m_lines, at, QStringLiteral("("), listClose);
            const QStringList words = file.getLineclear(m_lines, at);
            surface.porosityIndex = words.value(words.size() - 1).toInt(nullptr, 10);
        }
        surfaces.append(surface);
    }
}

// --- text ---

QString FileSetFieldsDict::createString_BoxToCell(const BoxToCell &water) const
{
    const QString newLine = Separator.newLine;
    // The written box always sets alpha.water to 1; only the bounds come from water, and its
    // alphaWater is not written.
    return QStringLiteral("    ") + keys.boxToCell + newLine + QStringLiteral("    {") + newLine
           + QStringLiteral("        ") + keys.box + QStringLiteral(" (") + point(water.x0, water.y0, water.z0)
           + QStringLiteral(") (") + point(water.x1, water.y1, water.z1) + QLatin1Char(')') + EndLine
           + QStringLiteral("        ") + keys.fieldValues + QStringLiteral(" ( volScalarFieldValue ")
           + TypeNamesSolvers.alphaWater + QStringLiteral(" 1 )") + EndLine + QStringLiteral("    }") + newLine;
}

QString FileSetFieldsDict::createString_SurfaceToCell_Item(const SurfaceToCell &surface) const
{
    // A surface with a null file name produces no text, so it takes no place in the regions list.
    if (surface.file.isNull())
        return QString();
    const QString newLine = Separator.newLine;
    const QString eight = QStringLiteral("        ");
    // includeCut and includeInside are written true and includeOutside false, and the porosity
    // index goes into a fieldValues list over three lines, the layout load_SurfaceToCell reads
    // back.
    return QStringLiteral("    ") + keys.surfaceToCell + newLine + QStringLiteral("    {") + newLine
           + surfaceEntry(keys.file, QLatin1Char('"') + surfaceFolderPrefix() + surface.file + QLatin1Char('"'))
           + surfaceEntry(keys.outsidePoints,
                          QStringLiteral("((") + point(surface.outsideX, surface.outsideY, surface.outsideZ)
                              + QStringLiteral("))"))
           + surfaceEntry(QStringLiteral("includeCut"), QStringLiteral("true"))
           + surfaceEntry(QStringLiteral("includeInside"), QStringLiteral("true"))
           + surfaceEntry(QStringLiteral("includeOutside"), QStringLiteral("false"))
           + surfaceEntry(QStringLiteral("nearDistance"), QStringLiteral("-1"))
           + surfaceEntry(QStringLiteral("curvature"), QStringLiteral("-100"))
           + eight + keys.fieldValues + newLine + eight + QStringLiteral("(") + newLine
           + QStringLiteral("           volScalarFieldValue ") + keys.porosityIndex + QLatin1Char(' ')
           + QString::number(surface.porosityIndex) + newLine + eight + QStringLiteral(")") + EndLine
           + QStringLiteral("    }") + newLine;
}

// Blocks follow the held order, which is the order load_SurfaceToCell found them in the file.
QString FileSetFieldsDict::createString_SurfaceToCell() const
{
    QString text;
    for (const SurfaceToCell &surface : surfaces)
        text += createString_SurfaceToCell_Item(surface);
    return text;
}

QString FileSetFieldsDict::regionsListText(const QString &blocks) const
{
    return keys.regions + Separator.newLine + QStringLiteral("(") + Separator.newLine + blocks + QStringLiteral(")")
           + EndLine;
}

QString FileSetFieldsDict::createString_FileDefault() const
{
    const QString newLine = Separator.newLine;
    // U is written with QString::number, while the scalars use MyFile::numberText.
    const QString u = QString::number(U.value(0)) + QLatin1Char(' ') + QString::number(U.value(1)) + QLatin1Char(' ')
                      + QString::number(U.value(2));
    // The whole file: the defaults, then a regions list holding the box and every surface block.
    return keys.defaultFieldValues + newLine + QStringLiteral("(") + newLine
           + QStringLiteral("    volScalarFieldValue ") + TypeNamesSolvers.alphaWater + QLatin1Char(' ')
           + MyFile::numberText(alphaWater) + newLine
           + QStringLiteral("    volScalarFieldValue ") + keys.porosityIndex + QLatin1Char(' ') + MyFile::numberText(porosityIndex)
           + newLine + QStringLiteral("    volVectorFieldValue U (") + u + QLatin1Char(')') + newLine
           + QStringLiteral(")") + EndLine
           + regionsListText(createString_BoxToCell(box) + createString_SurfaceToCell());
}

// --- water box ---

BoxToCell FileSetFieldsDict::new_InitFields(const QString &boxName)
{
    // Only the held box is replaced; nothing is written until a save.
    box = BoxToCell();
    box.name = boxName;
    return box;
}

BoxToCell FileSetFieldsDict::new_InitFields_Water()
{
    return new_InitFields(keys.water);
}

BoxToCell FileSetFieldsDict::get_InitFields_Item(QTreeWidgetItem *row) const
{
    BoxToCell read;
    if (!row)
        return read;
    // A missing child reads as 0; only the name and the six bounds come from the row, and the
    // other box fields keep their defaults.
    const auto value = [row](int child) {
        return row->child(child) ? row->child(child)->text(DataTree.value).toDouble() : 0.0;
    };
    read.name = row->text(0);
    read.x0 = value(InitialFieldsRows::XMin);
    read.x1 = value(InitialFieldsRows::XMax);
    read.y0 = value(InitialFieldsRows::YMin);
    read.y1 = value(InitialFieldsRows::YMax);
    read.z0 = value(InitialFieldsRows::ZMin);
    read.z1 = value(InitialFieldsRows::ZMax);
    return read;
}

BoxToCell FileSetFieldsDict::get_InitFields_Current(QTreeWidget *tree) const
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return BoxToCell();
    return get_InitFields_Item(treeEditor.getTopLevelItem(item));
}

bool FileSetFieldsDict::checkValues_InitFields(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || !item->parent())
        return false;
    QTreeWidgetItem *top = item->parent();
    const int k = top->indexOfChild(item);
    // Only the six bound rows of a top row that has all six are checked; any other row returns
    // false, meaning not rejected.
    if (k < InitialFieldsRows::XMin || k > InitialFieldsRows::ZMax || top->childCount() <= InitialFieldsRows::ZMax)
        return false;
    // Each minimum is bounded by its maximum and the reverse, as shown now.
    const int partner = k % 2 == 0 ? k + 1 : k - 1;
    // Bounds alternate minimum and maximum per axis, so row k's partner is k + 1 when k is even
    // and k - 1 when it is odd. With XMax shown as 5, XMin must lie in [-rangeLimit, 5]; with XMin
    // shown as -2, XMax must lie in [-2, rangeLimit].
    const double partnerValue = top->child(partner)->text(DataTree.value).toDouble();
    const double lower = k % 2 == 0 ? -rangeLimit : partnerValue;
    const double upper = k % 2 == 0 ? partnerValue : rangeLimit;
    // fields is indexed by the row number, so XMin to ZMax must run 0 to 5 in this order; the
    // check works on the held box's field, whatever top row the edited row sits under.
    double *fields[] = {&box.x0, &box.x1, &box.y0, &box.y1, &box.z0, &box.z1};
    const QString partnerName = top->child(partner)->text(DataTree.name);
    return treeEditor.checkValues(item, *fields[k], lower, upper, k % 2 == 0 ? QString() : partnerName,
                                  k % 2 == 0 ? partnerName : QString());
}

QTreeWidgetItem *FileSetFieldsDict::waterRow(QTreeWidget *tree)
{
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        // The water row is the first top-level row whose name column carries no ReadOnlyRole text;
        // a null tree, or a page of only read-only rows, gives nullptr.
        if (row->data(DataTree.name, EntryRows::ReadOnlyRole).toString().isEmpty())
            return row;
    }
    return nullptr;
}

int FileSetFieldsDict::save_InitFields(QTreeWidget *tree)
{
    const bool exists = !isUnwritten();
    // A water box goes into a file that has none only when the page shows one.
    QTreeWidgetItem *top = waterRow(tree);
    const bool shown = top != nullptr;
    // There are three cases: no regions list, a list without a box, or a box already there. In the
    // first two, the box text is inserted whole only when the page shows a water row, a new list
    // at -1 or the box before the list's ")". An unwritten file is left to save().
    if (file.indexOfValue(m_lines, keys.regions, 0, QString()) < 0) {
        if (exists && shown)
            insertBlock(regionsListText(createString_BoxToCell(box)), -1);
        return save();
    }
    const int boxBlock = file.indexOfValue(m_lines, keys.boxToCell, 0, QString());
    if (boxBlock < 0) {
        if (shown)
            insertBlock(createString_BoxToCell(box), file.searchIndexEndFunc(m_lines, keys.regions, listClose));
        return save();
    }
    // Each edited bound is written into its word of the box, wherever the box stands.
    for (int bound = InitialFieldsRows::XMin; top && bound <= InitialFieldsRows::ZMax && bound < top->childCount();
         ++bound)
        saveRowWord(top->child(bound), waterBoxPath() + QStringList{keys.box}, InitialFieldsRows::boxWord(bound));
    // A page without a water row patches no bound; saveRows then writes the held lines.
    return saveRows();
}

// --- surface regions ---

SurfaceToCell FileSetFieldsDict::new_SurfaceToCell(const QString &fileName, const QString &folder, int *status)
{
    // A failed conversion is reported, yet the region is still added with the uninitialised model.
    const Model model = support.convertSTLtoOBJ(folder, support.baseNameStl(fileName));
    if (!model.isInitialized())
        support.msgError(fileName + UserMsg.notInitialized);
    return new_SurfaceToCell(fileName, model, status);
}

SurfaceToCell FileSetFieldsDict::new_SurfaceToCell(const QString &fileName, const Model &model, int *status)
{
    const auto before = checkpoint(surfaces);
    SurfaceToCell surface;
    surface.file = fileName;
    // One more than the highest number in use, so no two regions share one.
    for (const SurfaceToCell &held : qAsConst(surfaces))
        surface.porosityIndex = qMax(surface.porosityIndex, held.porosityIndex);
    // The new number is one more than both the highest held number and the region count: held
    // numbers 1 and 4 give 5.
    surface.porosityIndex = qMax(surface.porosityIndex, surfaces.size()) + 1;
    surface.model = model;
    surfaces.append(surface);

    // An unwritten file is created whole from the held values, new surface included; the surface
    // is returned even when writing fails, and status tells which happened.
    if (isUnwritten()) {
        setStatus(status, settle(createFile(), surfaces, before));
        return surface;
    }
    // A surfaceToCell or regions key means a list is there, so the block goes before that list's
    // ")"; otherwise a new regions list holding only this block is inserted at -1.
    const bool hasRegions = file.indexOfValue(m_lines, keys.surfaceToCell, 0, QString()) >= 0
                            || file.indexOfValue(m_lines, keys.regions, 0, QString()) >= 0;
    if (hasRegions)
        insertBlock(createString_SurfaceToCell_Item(surface),
                    file.searchIndexEndFunc(m_lines, keys.regions, listClose));
    else
        insertBlock(regionsListText(createString_SurfaceToCell_Item(surface)), -1);
    setStatus(status, settle(writeLines(), surfaces, before));
    return surface;
}

SurfaceToCell FileSetFieldsDict::get_SurfaceToCell(const QString &fileName) const
{
    for (const SurfaceToCell &surface : surfaces) {
        if (surface.file == fileName)
            return surface;
    }
    return SurfaceToCell();
}

// Returns the region's porosity zone number, not its position in the list, or -1 when no held
// surface has that file name.
int FileSetFieldsDict::indexOfSurfacell(const QString &fileName) const
{
    for (const SurfaceToCell &surface : surfaces) {
        if (surface.file == fileName)
            return surface.porosityIndex;
    }
    return -1;
}

SurfaceToCell FileSetFieldsDict::get_SurfaceToCell_Item(QTreeWidgetItem *row) const
{
    SurfaceToCell read;
    if (!row)
        return read;
    read.file = row->text(0);
    // The porosity number and the model are not on the row; both come from the held surface with
    // the same file name.
    read.porosityIndex = indexOfSurfacell(read.file);
    QTreeWidgetItem *outside = row->child(InitialFieldsRows::OutsidePoints);
    const auto value = [outside](int child) {
        return outside && outside->child(child) ? outside->child(child)->text(DataTree.value).toDouble() : 0.0;
    };
    read.outsideX = value(0);
    read.outsideY = value(1);
    read.outsideZ = value(2);
    read.model = get_SurfaceToCell(read.file).model;
    return read;
}

SurfaceToCell FileSetFieldsDict::get_SurfaceToCell_Current(QTreeWidget *tree) const
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return SurfaceToCell();
    return get_SurfaceToCell_Item(treeEditor.getTopLevelItem(item));
}

bool FileSetFieldsDict::checkValues_Porous(QTreeWidget *tree)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || !item->parent() || item->parent()->text(0) != keys.outsidePoints)
        return false;
    // The top-level row's position is taken as the surface's position in the held list; only rows
    // under an outsidePoints row, with coordinate 0 to 2, are checked.
    const int region = tree->indexOfTopLevelItem(treeEditor.getTopLevelItem(item));
    const int coordinate = item->parent()->indexOfChild(item);
    if (region < 0 || region >= surfaces.size() || coordinate < 0 || coordinate > 2)
        return false;
    SurfaceToCell &surface = surfaces[region];
    double *fields[] = {&surface.outsideX, &surface.outsideY, &surface.outsideZ};
    return treeEditor.checkValues(item, *fields[coordinate], -rangeLimit, rangeLimit);
}

int FileSetFieldsDict::surfaceLine(int index) const
{
    // Finds the (index + 1)-th surfaceToCell key from the top of the file, so index 1 gives the
    // second; fewer keys, or a negative index, give -1.
    int found = -1;
    for (int k = 0; k <= index; ++k) {
        found = file.indexOfValue(m_lines, keys.surfaceToCell, found + 1, QString());
        if (found < 0)
            return -1;
    }
    return found;
}

int FileSetFieldsDict::save_Porous(QTreeWidget *tree)
{
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
        // When the file exists but has no regions list, one holding every held surface is appended
        // and this row is skipped, its values already being in that text; later rows find the list
        // and are patched. In an unwritten file every row is skipped and save() writes.
        if (file.indexOfValue(m_lines, keys.regions, 0, QString()) < 0) {
            if (!isUnwritten())
                insertBlock(regionsListText(createString_SurfaceToCell()), -1);
            continue;
        }
        QTreeWidgetItem *zoneRow = tree->topLevelItem(row);
        const int block = surfaceLine(row);
        if (block < 0 || zoneRow->childCount() <= InitialFieldsRows::OutsidePoints)
            continue;
        QTreeWidgetItem *outside = zoneRow->child(InitialFieldsRows::OutsidePoints);
        // Coordinate c goes into word c of the outsidePoints list, searched from the row's own
        // block.
        for (int c = InitialFieldsRows::OutsideX; c <= InitialFieldsRows::OutsideZ && c < outside->childCount(); ++c)
            treeEditor.saveItemVector(outside->child(c), keys.outsidePoints, m_lines, c, block, listClose, 0, -1);
    }
    return save();
}

int FileSetFieldsDict::delete_Porous(int index)
{
    const auto before = checkpoint(surfaces);
    const int block = surfaceLine(index);
    // An index below 0, or past the blocks in the file, changes nothing and writes nothing.
    if (index < 0 || block < 0)
        return 0;
    file.deleteFunction(m_lines, keys.surfaceToCell, block, blockOpen, blockClose);
    // The block is removed from the lines either way, but the held list shrinks only when it has
    // this index.
    if (index < surfaces.size()) {
        surfaces.removeAt(index);
        renumberRegionsAfter(index);
    }
    return settle(writeLines(), surfaces, before);
}

// porosityDict closes up its zone lists on a deletion, so the later regions
// move one zone down with them, in memory and in the file.
void FileSetFieldsDict::renumberRegionsAfter(int index)
{
    // Matches the last number on a line together with any trailing blanks, which "\\2" puts back.
    static const QRegularExpression lastNumber(QStringLiteral("(\\d+)(\\s*)$"));
    for (int k = index; k < surfaces.size(); ++k) {
        SurfaceToCell &surface = surfaces[k];
        // Each later region, now one place lower, takes the next lower number and never goes below
        // 1: numbers 1, 2, 3 with the first deleted become 1, 2, and the "porosityIndex 3" line
        // then reads "porosityIndex 2".
        surface.porosityIndex = qMax(1, surface.porosityIndex - 1);
        const int block = surfaceLine(k);
        int at = block < 0 ? -1 : file.indexOfValue(m_lines, keys.fieldValues, block, blockClose);
        if (at < 0)
            continue;
        file.positionIndexValue(m_lines, at, QStringLiteral("("), listClose);
        // Only the value line reached through positionIndexValue is rewritten, the same line
        // load_SurfaceToCell reads; a block without fieldValues keeps its text, but the region
        // still gets its new number in memory.
        if (at < m_lines.size())
            m_lines[at].replace(lastNumber, QString::number(surface.porosityIndex) + QStringLiteral("\\2"));
    }
}
