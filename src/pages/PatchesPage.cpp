/*
 * Builds the patch editor tree with one group per mesh patch, in the boundary file's order. Each
 * group starts with read-only mesh rows, then adds a condition row for each field file that is
 * present, with its value rows under it. fieldRow is the shared path: it finds the patch's entry
 * in the field's reading, makes the condition row, and ties that row and each value row to an
 * entry path with showsEntry. Readings are cached by field address in m_readings for the length of
 * one build. Each adder then passes its value rows, by child index, to the field's setStyle.
 */
#include "PatchesPage.h"

#include "FileAlphaWater.h"
#include "FileBoundary.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityIndex.h"
#include "FileU.h"
#include "PatchRows.h"
#include "DictionaryReading.h"
#include "SharedConstants.h"

#include <QTreeWidget>

namespace {

// Offered after CboStringDefault in the pointDisplacement motion type combo.
const QStringList motionTypes = {QStringLiteral("flap"), QStringLiteral("piston"), QStringLiteral("solitary")};

// A vector a patch does not hold shows as zeros and is not marked.
bool vectorDiffers(const QList<double> &held, const QList<double> &read)
{
    // An empty held vector is never marked; {1,0,0} held against {1,0,0} read gives false, and
    // against {0,0,0} gives true.
    return !held.isEmpty() && held != read;
}

QList<double> shown(const QList<double> &held)
{
    // An empty vector becomes {0,0,0}, so the vector row always has three components to show.
    return held.isEmpty() ? QList<double>{0, 0, 0} : held;
}

} // namespace

QTreeWidget *PatchesPage::build(const FileBoundary &boundary, const PatchFields &fields, const PatchFields &onDisk,
                                const QStringList &disabledPatches) const
{
    // The cache is keyed by field address, so clearing it first keeps a reading from an earlier
    // build from being reused for a field at the same address. Clearing it again afterwards keeps
    // no reading between builds.
    m_readings.clear();
    QTreeWidget *tree = createTree();
    for (const Boundary &patch : boundary.LstBoundary())
        addPatch(tree, boundary, patch, fields, onDisk, disabledPatches.contains(patch.name));
    finish(tree);
    m_readings.clear();
    return tree;
}

const DictionaryReading &PatchesPage::readingOf(const ClassPatches &field) const
{
    // reading() runs only on the first request for a field; std::map does not move nodes on
    // insert, so the returned reference stays valid for the rest of the build.
    auto read = m_readings.find(&field);
    if (read == m_readings.end())
        read = m_readings.emplace(&field, field.reading()).first;
    return read->second;
}

void PatchesPage::addPatch(QTreeWidget *tree, const FileBoundary &keys, const Boundary &patch,
                           const PatchFields &fields, const PatchFields &onDisk, bool disabled) const
{
    QTreeWidgetItem *row = text(tree, patch.name, QString(), QString(), disabled);
    // The mesh's own rows name no entry: the boundary file is a list of
    // patches, which no dictionary path reaches, and no row of it is edited.
    text(row, keys.keyType, patch.type, QString(), true);
    // inGroups is shown only for wall patches; the other mesh rows are shown for every patch.
    if (patch.type == BoundaryValue.wall)
        text(row, keys.keyInGroups, QString::number(patch.inGroups), QString(), true);
    text(row, keys.keyNFaces, QString::number(patch.nFaces), QString(), true);
    text(row, keys.keyStartFace, QString::number(patch.startFace), QString(), true);

    // A field row needs both the held file and the on-disk file. porosityIndex needs only the held
    // file, because it is compared with itself.
    if (fields.alphaWater && onDisk.alphaWater)
        addAlphaWater(row, patch, *fields.alphaWater, *onDisk.alphaWater, disabled);
    if (fields.u && onDisk.u)
        addU(row, patch, *fields.u, *onDisk.u, disabled);
    if (fields.pRgh && onDisk.pRgh)
        addPRgh(row, patch, *fields.pRgh, *onDisk.pRgh, disabled);
    if (fields.pointDisplacement && onDisk.pointDisplacement)
        addPointDisplacement(row, patch, *fields.pointDisplacement, *onDisk.pointDisplacement, disabled);
    if (fields.porosityIndex)
        addPorosityIndex(row, patch, *fields.porosityIndex, disabled);
}

QTreeWidgetItem *PatchesPage::fieldRow(QTreeWidgetItem *patchRow, const Boundary &meshPatch, const ClassPatches &field,
                                       const ClassPatches &onDisk, const QString &units, bool disabled,
                                       const QList<ValueRow> &values) const
{
    const DictionaryReading &file = readingOf(field);
    const QString &patch = meshPatch.name;
    // The lookup is given the patch's groups as well as its name; entry supplies the path and
    // whether the condition and the values are kept as they stand.
    const PatchEntry entry = patchEntry(file, field, patch, FileBoundary::groupsOf(meshPatch));
    QTreeWidgetItem *row = conditionRow(patchRow, patch, field, onDisk, units, disabled);
    // The condition row is tied to the type key under the entry's path.
    showsEntry(row, field, file, entry.path + QStringList{field.keyType}, Shown::Word, entry.conditionKept);
    for (const ValueRow &value : values) {
        // Children are made in the order of values, and that order fixes the child indexes the
        // adders later pass to setStyle.
        QTreeWidgetItem *child = value.make(row);
        // Values of an entry kept as it stands are OpenFOAM's to read, not the rows' to write.
        showsEntry(child, field, file, entry.path + QStringList{value.key}, value.shown, entry.valuesKept);
    }
    return row;
}

void PatchesPage::addAlphaWater(QTreeWidgetItem *patchRow, const Boundary &meshPatch, const FileAlphaWater &field,
                                const FileAlphaWater &onDisk, bool disabled) const
{
    const QString &patch = meshPatch.name;
    QTreeWidgetItem *row = fieldRow(
        patchRow, meshPatch, field, onDisk, QString(), disabled,
        {{field.keyValue, Shown::Uniform,
          [&](QTreeWidgetItem *parent) {
              // Both value rows read the patch's own data from the held and on-disk files.
              return number(parent, field.keyValue, field.get_Patches_Data_Value(patch),
                            onDisk.get_Patches_Data_Value(patch), QString(), true);
          }},
         {field.keyInletValue, Shown::Uniform, [&](QTreeWidgetItem *parent) {
              return number(parent, field.keyInletValue, field.get_Patches_Data_InletValue(patch),
                            onDisk.get_Patches_Data_InletValue(patch), QString(), true);
          }}});
    // child(0) is the value row and child(1) the inletValue row, following the order of the values
    // list above.
    field.setStyle(patch, row->child(0), row->child(1), QString());
}

void PatchesPage::addU(QTreeWidgetItem *patchRow, const Boundary &meshPatch, const FileU &field, const FileU &onDisk,
                       bool disabled) const
{
    const QString &patch = meshPatch.name;
    // held is read once and used both for the zeros shown and for the difference mark.
    const QList<double> held = field.get_Patches_Data_Value(patch);
    QTreeWidgetItem *row =
        fieldRow(patchRow, meshPatch, field, onDisk, QString(), disabled,
                 {{field.keyValue, Shown::UniformVector, [&](QTreeWidgetItem *parent) {
                       return vector(parent, field.keyValue, shown(held),
                                     vectorDiffers(held, onDisk.get_Patches_Data_Value(patch)), true, true);
                   }}});
    field.setStyle(patch, row->child(0), QString());
}

void PatchesPage::addPRgh(QTreeWidgetItem *patchRow, const Boundary &meshPatch, const FileP_rgh &field,
                          const FileP_rgh &onDisk, bool disabled) const
{
    const QString &patch = meshPatch.name;
    // A total pressure's row stands for its p0.
    const QString key = field.get_Patch_Type(patch) == LstTypePatches.totalPressure ? QStringLiteral("p0")
                                                                                      : field.keyValue;
    // For a totalPressure patch the value row is tied to the p0 path, while its label is still
    // field.keyValue.
    QTreeWidgetItem *row = fieldRow(patchRow, meshPatch, field, onDisk, Units.pa, disabled,
                                    {{key, Shown::Uniform, [&](QTreeWidgetItem *parent) {
                                          return number(parent, field.keyValue, field.get_Patches_Data_Value(patch),
                                                        onDisk.get_Patches_Data_Value(patch), QString(), true);
                                      }}});
    field.setStyle(patch, row->child(0), QString());
}

void PatchesPage::addPointDisplacement(QTreeWidgetItem *patchRow, const Boundary &meshPatch,
                                       const FilePointDisplacement &field, const FilePointDisplacement &onDisk,
                                       bool disabled) const
{
    const QString &patch = meshPatch.name;
    // held and motion are read once here and captured by reference in the row makers below.
    const QList<double> held = field.get_Patches_Data_Value(patch);
    const QString motion = field.get_Patches_Data_MotionType(patch);
    QTreeWidgetItem *row = fieldRow(
        patchRow, meshPatch, field, onDisk, QString(), disabled,
        {// The wave maker moves the patch: its displacement is shown, never typed.
         {field.keyValue, Shown::UniformVector,
          [&](QTreeWidgetItem *parent) {
              return vector(parent, field.keyValue, shown(held),
                            vectorDiffers(held, onDisk.get_Patches_Data_Value(patch)), false, true);
          }},
         {field.keyMotionType, Shown::Word, [&](QTreeWidgetItem *parent) {
              // The motion type combo lists CboStringDefault first, then flap, piston and
              // solitary.
              return combo(parent, field.keyMotionType, QStringList{CboStringDefault} + motionTypes, motion,
                           differs(motion, onDisk.get_Patches_Data_MotionType(patch)), QString(), true);
          }}});
    field.setStyle(patch, row->child(0), row->child(1), QString());
}

void PatchesPage::addPorosityIndex(QTreeWidgetItem *patchRow, const Boundary &meshPatch, const FilePorosityIndex &field,
                                   bool disabled) const
{
    const QString &patch = meshPatch.name;
    // Never marked: the page compares it with itself.
    const double value = field.get_Patches_Data_Value(patch);
    // field is passed as its own on-disk file, so the condition row's comparison is made against
    // itself.
    QTreeWidgetItem *row = fieldRow(patchRow, meshPatch, field, field, QString(), disabled,
                                    {{field.keyValue, Shown::Uniform, [&](QTreeWidgetItem *parent) {
                                          // The same value is given as held and read, so this row
                                          // is never marked.
                                          return number(parent, field.keyValue, value, value, QString(), true);
                                      }}});
    field.setStyle(patch, row->child(0), QString());
}
