/*
 * Holds one field file of 0.orig: its dimensions, its internal value and one DataPatches record
 * per patch. Each record holds its boundary-condition type in one of many string slots, listed
 * with their value members in the typeSlots() table, plus the values that type uses. The
 * load_Patch_* setters fill one slot and drop any text kept from the file. load() reads the header
 * and content and marks the file read only where entries cannot be rewritten in place. The save
 * paths copy edited tree rows into m_lines and then call save(). followMesh() matches the records
 * and the entries in m_lines to the mesh's patches.
 */
#include "ClassPatches.h"

#include "DictionaryText.h"

#include <QFileInfo>
#include <QSet>
#include <QTreeWidget>

namespace {

// The most of a value a message shows.
const int ShownValueLength = 80;

// A three-element list x, y, z, the form the records' vector members take.
QList<double> vectorOf(double x, double y, double z)
{
    return {x, y, z};
}

} // namespace

ClassPatches::ClassPatches(QObject *parent)
    : ClassFile(parent)
{
}

// --- setters -------------------------------------------------------------------
// A setter means the record now says what the model holds, so a text kept
// from the file no longer describes it.

void ClassPatches::load_Patch_ZeroGradient(DataPatches &record, const QString &type) const
{
    // Sets only this type's slot. Slots already filled stay filled, so a record meant to hold one
    // type should come from setInit_Patches_Data, which clears them first.
    record.zeroGradient = type;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_Slip(DataPatches &record, const QString &type) const
{
    record.slip = type;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_WaveAlpha(DataPatches &record, const QString &type, double value) const
{
    record.waveAlpha = type;
    record.waveAlphaValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_KqRWallFunction(DataPatches &record, const QString &type, double value) const
{
    record.kqRWallFunction = type;
    record.kqRWallFunctionValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_EpsilonWallFunction(DataPatches &record, const QString &type, double value) const
{
    record.epsilonWallFunction = type;
    record.epsilonWallFunctionValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_OmegaWallFunction(DataPatches &record, const QString &type, double value) const
{
    record.omegaWallFunction = type;
    record.omegaWallFunctionValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_FixedFluxPressure(DataPatches &record, const QString &type, double value) const
{
    record.fixedFluxPressure = type;
    record.fixedFluxPressureValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_NutkWallFunction(DataPatches &record, const QString &type, double value) const
{
    record.nutkWallFunction = type;
    record.nutkWallFunctionValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_Calculated(DataPatches &record, const QString &type, double value) const
{
    record.calculated = type;
    record.calculatedValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_InletOutlet(DataPatches &record, const QString &type, double inletValue,
                                          double value) const
{
    record.inletOutlet = type;
    record.inletOutletInletValue = inletValue;
    record.inletOutletValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_WaveVelocity(DataPatches &record, const QString &type, double x, double y,
                                           double z) const
{
    record.waveVelocity = type;
    record.waveVelocityVector = vectorOf(x, y, z);
    record.keptLines.clear();
}

void ClassPatches::load_Patch_MovingWallVelocity(DataPatches &record, const QString &type, double x, double y,
                                                 double z) const
{
    record.movingWallVelocity = type;
    record.movingWallVelocityVector = vectorOf(x, y, z);
    record.keptLines.clear();
}

void ClassPatches::load_Patch_FixedValue(DataPatches &record, const QString &type, double x, double y,
                                         double z) const
{
    record.fixedValue = type;
    record.fixedValueVector = vectorOf(x, y, z);
    record.keptLines.clear();
}

void ClassPatches::load_Patch_PressureInletOutlet(DataPatches &record, const QString &type, double x, double y,
                                                  double z) const
{
    record.pressureInletOutletVelocity = type;
    record.pressureInletOutletVelocityVector = vectorOf(x, y, z);
    record.keptLines.clear();
}

// gamma and p0 are integers in the record. U, phi, rho and psi say which of those named entries
// the condition carries.
void ClassPatches::load_Patch_TotalPressure(DataPatches &record, const QString &type, bool U, bool phi, bool rho,
                                            bool psi, int gamma, int p0, double value) const
{
    record.totalPressure = type;
    record.totalPressureU = U;
    record.totalPressurePhi = phi;
    record.totalPressureRho = rho;
    record.totalPressurePsi = psi;
    record.totalPressureGamma = gamma;
    record.totalPressureP0 = p0;
    record.totalPressureValue = value;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_NutkRoughWallFunction(DataPatches &record, const QString &type, double value,
                                                    double Ks, double Cs) const
{
    record.nutkRoughWallFunction = type;
    record.nutkRoughWallFunctionValue = value;
    record.nutkRoughWallFunctionKs = Ks;
    record.nutkRoughWallFunctionCs = Cs;
    record.keptLines.clear();
}

void ClassPatches::load_Patch_WaveMaker(DataPatches &record, const QString &type, double x, double y, double z,
                                        const QString &motionType) const
{
    record.waveMaker = type;
    record.waveMakerVector = vectorOf(x, y, z);
    record.waveMakerMotionType = motionType;
    record.keptLines.clear();
}

// --- the model -------------------------------------------------------------------

const QList<ClassPatches::TypeSlot> &ClassPatches::typeSlots()
{
    const auto &t = LstTypePatches;
    using D = DataPatches;
    // Built once, on first call. Each entry names a record's type slot, the type text, then the
    // double value member and the vector member it uses, or null; no entry has both. The order
    // decides get_Patch_Type() when more than one slot is filled. inletOutlet points at its value,
    // not its inletValue.
    static const QList<TypeSlot> table = {
        {&D::zeroGradient, t.zeroGradient, nullptr, nullptr},
        {&D::slip, t.slip, nullptr, nullptr},
        {&D::kqRWallFunction, t.kqRWallFunction, &D::kqRWallFunctionValue, nullptr},
        {&D::waveAlpha, t.waveAlpha, &D::waveAlphaValue, nullptr},
        {&D::inletOutlet, t.inletOutlet, &D::inletOutletValue, nullptr},
        {&D::epsilonWallFunction, t.epsilonWallFunction, &D::epsilonWallFunctionValue, nullptr},
        {&D::omegaWallFunction, t.omegaWallFunction, &D::omegaWallFunctionValue, nullptr},
        {&D::waveVelocity, t.waveVelocity, nullptr, &D::waveVelocityVector},
        {&D::movingWallVelocity, t.movingWallVelocity, nullptr, &D::movingWallVelocityVector},
        {&D::fixedValue, t.fixedValue, nullptr, &D::fixedValueVector},
        {&D::pressureInletOutletVelocity, t.pressureInletOutletVelocity, nullptr,
         &D::pressureInletOutletVelocityVector},
        {&D::fixedFluxPressure, t.fixedFluxPressure, &D::fixedFluxPressureValue, nullptr},
        // Its value row shows p0, which the record keeps as an integer.
        {&D::totalPressure, t.totalPressure, nullptr, nullptr},
        {&D::nutkWallFunction, t.nutkWallFunction, &D::nutkWallFunctionValue, nullptr},
        {&D::calculated, t.calculated, &D::calculatedValue, nullptr},
        {&D::nutkRoughWallFunction, t.nutkRoughWallFunction, &D::nutkRoughWallFunctionValue, nullptr},
        {&D::waveMaker, t.waveMaker, nullptr, &D::waveMakerVector}};
    return table;
}

// Linear search by exact type text. The pointer is into the static table, so it stays valid. It is
// null for a type the table lacks, such as one held only in otherType.
const ClassPatches::TypeSlot *ClassPatches::typeSlot(const QString &type)
{
    for (const TypeSlot &condition : typeSlots()) {
        if (condition.type == type)
            return &condition;
    }
    return nullptr;
}

// The first filled slot in table order wins. With no slot filled the answer is otherType, and when
// that is empty too, the "empty" type name.
QString ClassPatches::get_Patch_Type(const DataPatches &record) const
{
    for (const TypeSlot &condition : typeSlots()) {
        const QString &held = record.*condition.slot;
        if (!held.isEmpty())
            return held;
    }
    return record.otherType.isEmpty() ? LstTypePatches.empty : record.otherType;
}

// Clears every slot and every kept text, then fills only the slot of type with zero values. Any
// type the chain does not name goes to the zeroGradient setter, so the unknown text itself sits in
// the zeroGradient slot and get_Patch_Type() returns it.
void ClassPatches::setInit_Patches_Data(DataPatches &record, const QString &type) const
{
    for (const TypeSlot &condition : typeSlots())
        (record.*condition.slot).clear();
    record.otherType.clear();
    record.keptLines.clear();
    record.waveMakerLines.clear();
    record.readLines.clear();

    const auto &t = LstTypePatches;
    // With every slot cleared, the record already reads as "empty".
    if (type == t.empty)
        return;
    if (type == t.zeroGradient)
        load_Patch_ZeroGradient(record, type);
    else if (type == t.slip)
        load_Patch_Slip(record, type);
    else if (type == t.waveAlpha)
        load_Patch_WaveAlpha(record, type, 0);
    else if (type == t.kqRWallFunction)
        load_Patch_KqRWallFunction(record, type, 0);
    else if (type == t.epsilonWallFunction)
        load_Patch_EpsilonWallFunction(record, type, 0);
    else if (type == t.omegaWallFunction)
        load_Patch_OmegaWallFunction(record, type, 0);
    else if (type == t.fixedFluxPressure)
        load_Patch_FixedFluxPressure(record, type, 0);
    else if (type == t.nutkWallFunction)
        load_Patch_NutkWallFunction(record, type, 0);
    else if (type == t.calculated)
        load_Patch_Calculated(record, type, 0);
    else if (type == t.inletOutlet)
        load_Patch_InletOutlet(record, type, 0, 0);
    else if (type == t.waveVelocity)
        load_Patch_WaveVelocity(record, type, 0, 0, 0);
    else if (type == t.movingWallVelocity)
        load_Patch_MovingWallVelocity(record, type, 0, 0, 0);
    else if (type == t.fixedValue)
        load_Patch_FixedValue(record, type, 0, 0, 0);
    else if (type == t.pressureInletOutletVelocity)
        load_Patch_PressureInletOutlet(record, type, 0, 0, 0);
    else if (type == t.totalPressure)
        // gamma as OpenFOAM writes it back while psi is none (it takes 1).
        load_Patch_TotalPressure(record, type, true, true, true, false, 1, 0, 0);
    else if (type == t.nutkRoughWallFunction)
        load_Patch_NutkRoughWallFunction(record, type, 0, 0, 0);
    else if (type == t.waveMaker)
        load_Patch_WaveMaker(record, type, 0, 0, 0, QString());
    else
        load_Patch_ZeroGradient(record, type);
}

// The third argument is not used. The result has a uniform internal value and no patch records.
Patch ClassPatches::createPatch(const DimensionsPatches &dimensions, double internalValue, const QString &) const
{
    Patch patch;
    patch.dimensions = dimensions;
    patch.internalType = wordUniform;
    patch.internalValue = internalValue;
    return patch;
}

Patch ClassPatches::createEmptyPatch() const
{
    return Patch();
}

// A default record when no record has that name.
DataPatches ClassPatches::get_Patches_Data(const QString &name, const QList<DataPatches> &records) const
{
    const int index = indexOf_Patches_data(name, records);
    return index < 0 ? DataPatches() : records.at(index);
}

// The first record whose name matches exactly, case included; -1 when none does.
int ClassPatches::indexOf_Patches_data(const QString &name, const QList<DataPatches> &records) const
{
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).name == name)
            return i;
    }
    return -1;
}

// Records named as a quoted pattern are removed from the list. Each mesh patch without its own
// record gets a copy of the matching pattern record, renamed to that patch. With records wall and
// ".*" and mesh patches wall and inlet, the result is wall plus a copy named inlet. A pattern that
// matches nothing leaves no record.
void ClassPatches::checkPatchBoundary(QList<DataPatches> &records, const QList<Boundary> &meshPatches) const
{
    const auto isPattern = [](const QString &name) {
        return name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'));
    };
    QList<DataPatches> patterns;
    QSet<QString> named;
    // i is not advanced after takeAt(), because the next record has moved into position i.
    for (int i = 0; i < records.size();) {
        if (isPattern(records.at(i).name)) {
            patterns.append(records.takeAt(i));
            continue;
        }
        named.insert(records.at(i).name);
        ++i;
    }
    // A patch's own entry first; else the patterns from the last to the
    // first, so that ".*" written before "(shaftRotating|stirrer)" leaves
    // those two to the later one.
    for (const Boundary &mesh : meshPatches) {
        if (named.contains(mesh.name))
            continue;
        for (auto pattern = patterns.crbegin(); pattern != patterns.crend(); ++pattern) {
            // Drops the surrounding quotes, so "(U|k)" becomes the expression (U|k).
            const QString expression = pattern->name.mid(1, pattern->name.size() - 2);
            if (!DictionaryText::patternKey(expression).match(mesh.name).hasMatch())
                continue;
            DataPatches copy = *pattern;
            copy.name = mesh.name;
            records.append(copy);
            // Marking the name stops a second mesh patch of the same name from getting another
            // copy. The break leaves that patch to the latest matching pattern only.
            named.insert(mesh.name);
            break;
        }
    }
}

// --- the field file -------------------------------------------------------------

void ClassPatches::setField(const QString &projectDir, const QString &name, const QString &className,
                            HeaderLocation location, const QStringList &types, bool vector)
{
    // Field files live in the zeroOrig folder. types is the list the page offers for this field,
    // and vector chooses vector values when writing.
    setFile(projectDir, NameFolder.zeroOrig, name, className, location);
    lstTypes = types;
    vectorField = vector;
}

// A fresh default header, a uniform internal value and no patch records, for a file written from
// scratch.
void ClassPatches::setInit_Field(const DimensionsPatches &dimensions, double internalValue)
{
    m_header = defaultHeader();
    fieldContent = createPatch(dimensions, internalValue, QString());
}

QStringList ClassPatches::allowedTypes() const
{
    return lstTypes;
}

Patch ClassPatches::patch() const
{
    return fieldContent;
}

// True only when a record exists and still carries the text read from the file, that is, when no
// setter has replaced it since loading.
bool ClassPatches::keptAsRead(const QString &patchName) const
{
    const int index = indexOf_Patches_data(patchName, fieldContent.patches);
    return index >= 0 && !fieldContent.patches.at(index).keptLines.isEmpty();
}

int ClassPatches::load()
{
    const int status = readField();
    // Read without its lists of values per cell, the text is never written.
    if (listsNotHeld())
        setReadOnly(!loadFault().isEmpty() ? loadFault()
                                           : QStringLiteral("in %1, the value of \"%2\" is a list of values, which "
                                                            "this page cannot show")
                                                 .arg(path(), keyInternalField));
    // Judged read only by its reading; one judged so by the opening lets go in keepReadOnly.
    dropReadOnlyText();
    return status;
}

// Returns the header status unchanged when it is nonzero. When the content reads, any record
// without an entry line of its own in the text makes the file read only, but the result is still
// 0. Otherwise the message names the first missing top-level entry, or else the internalField
// value that could not be shown.
int ClassPatches::readField()
{
    const int status = loadHeader(false);
    if (status != 0)
        return status;
    if (readContent(m_lines, reading(), fieldContent) == 0) {
        // A patch's entry is rewritten over its own lines: one OpenFOAM reads
        // but not laid out so (the whole boundaryField on one line) stays as it is.
        const QHash<QString, int> nameLines = entryNameLines(m_lines);
        for (const DataPatches &record : qAsConst(fieldContent.patches)) {
            if (!nameLines.contains(record.name))
                setReadOnly(QStringLiteral("in %1, the entry of the patch \"%2\" does not stand over lines of its own "
                                           "in boundaryField, as this page writes it")
                                .arg(path(), record.name));
        }
        return 0;
    }
    // Which entry could not be read, for the page that shows the file read only.
    for (const QString &key : {keyDimensions, keyInternalField, keyBoundaryField}) {
        if (file.indexOfValue(m_lines, key, 0, QString()) < 0)
            return unreadable(-1, QStringLiteral("there is no entry \"%1\"").arg(key));
    }
    const int internal = file.indexOfValue(m_lines, keyInternalField, 0, QString());
    const QString value = valueTextAt(internal, keyInternalField);
    // A reference is resolved on loading; only a directive such as #calc is left to OpenFOAM.
    const bool worksOut = value.contains(QLatin1Char('#'));
    // A list of a value per cell on one line is named by its start.
    const QString shown = value.size() <= ShownValueLength ? value : value.left(ShownValueLength) + QStringLiteral(" ...");
    return unreadable(internal, QStringLiteral("the value of \"%1\" is \"%2\", which this page cannot show (%3)")
                                    .arg(keyInternalField, shown,
                                         worksOut ? QStringLiteral("OpenFOAM works it out when it reads the file")
                                                  : QStringLiteral("one uniform number, for a vector the same in all "
                                                                   "three components")));
}

// The whole file text, made from the held content alone.
QString ClassPatches::createString_FileDefault() const
{
    return write_Patch(fieldContent, vectorField);
}

// Every top-level row is a patch row, and there is no internal-field row.
int ClassPatches::save_Patches(QTreeWidget *tree)
{
    return saveTree(tree, 0, nullptr);
}

// When lines exist, the internal row (if given) and every row from firstPatchRow on are written
// into m_lines before the save. Rows before firstPatchRow are left out.
int ClassPatches::saveTree(QTreeWidget *treeWidget, int firstPatchRow, QTreeWidgetItem *internalRow)
{
    // Without lines (no file read yet) the records already hold every
    // accepted edit and save() writes the whole file from them.
    if (treeWidget && !m_lines.isEmpty()) {
        if (internalRow)
            treeEditor.saveItem(internalRow, keyInternalField, m_lines, 0, QString(), fieldContent.internalType);
        for (int i = firstPatchRow; i < treeWidget->topLevelItemCount(); ++i)
            save_Patches(treeWidget->topLevelItem(i), name(), fieldContent.patches, m_lines);
    }
    return save();
}

// Same check as checkValues_patchField(), against the held patch records.
bool ClassPatches::checkValues(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow)
{
    return checkValues_patchField(fieldRow, paramRow, fieldContent.patches);
}

bool ClassPatches::checkValues_patchField(QTreeWidgetItem *fieldRow, QTreeWidgetItem *paramRow)
{
    return checkValues_patchField(fieldRow, paramRow, fieldContent.patches);
}

bool ClassPatches::checkValues_InternalField(QTreeWidgetItem *row)
{
    // The internal value must lie between -rangeLimit and rangeLimit.
    return treeEditor.checkValues(row, fieldContent.internalValue, -rangeLimit, rangeLimit);
}

void ClassPatches::checkPatchBoundary(const QList<Boundary> &meshPatches)
{
    checkPatchBoundary(fieldContent.patches, meshPatches);
}

QString ClassPatches::get_Patch_Type(const QString &patchName) const
{
    // An unknown patch name gives a default record, whose type reads as "empty".
    return get_Patch_Type(get_Patches_Data(patchName, fieldContent.patches));
}

// --- the mesh's patches ------------------------------------------------------------

QString ClassPatches::conditionForMesh(const Boundary &meshPatch) const
{
    // Only mesh patches of type empty get a condition, and not when the read text has no entry for
    // them: OpenFOAM then resolves the patch from a pattern or default. An empty result means
    // there is nothing to set.
    if (meshPatch.type != BoundaryValue.empty || leftToOpenFoam(meshPatch.name))
        return QString();
    // With neither a record nor a text the patch reads as "empty" already, and
    // every writer adds its entry.
    if (m_lines.isEmpty() && indexOf_Patches_data(meshPatch.name, fieldContent.patches) < 0)
        return QString();
    return LstTypePatches.empty;
}

bool ClassPatches::leftToOpenFoam(const QString &patchName) const
{
    // False when no text has been read, so without lines every patch is handled from the records.
    return !m_lines.isEmpty() && indexOf_Entry(m_lines, patchName) < 0;
}

DataPatches ClassPatches::recordForNewPatch(const Boundary &meshPatch) const
{
    DataPatches record;
    // A mesh patch of type empty gets the "empty" condition; every other patch gets zeroGradient
    // with zero values.
    setInit_Patches_Data(record, meshPatch.type == BoundaryValue.empty ? LstTypePatches.empty
                                                                       : LstTypePatches.zeroGradient);
    return record;
}

void ClassPatches::addMissingRecords(const QList<Boundary> &meshPatches)
{
    for (const Boundary &meshPatch : meshPatches) {
        // Skips patches that have a record already, and empty-type patches whose entry the read
        // text leaves to OpenFOAM.
        if (indexOf_Patches_data(meshPatch.name, fieldContent.patches) >= 0
            || (meshPatch.type == BoundaryValue.empty && leftToOpenFoam(meshPatch.name)))
            continue;
        DataPatches record = recordForNewPatch(meshPatch);
        record.name = meshPatch.name;
        fieldContent.patches.append(record);
    }
}

int ClassPatches::followMesh(const QList<Boundary> &meshPatches, MeshFollowing how)
{
    // The file is written only when following constraints and when it exists on disk. In every
    // other case, changes stay in the records and lines, and the result is 0.
    const bool writeFile = how == MeshFollowing::Constraints && QFileInfo(path()).isFile();
    // The file is edited in place, so it must have been read into the object
    // (one read only whose text was let go of is never written).
    if (writeFile && m_lines.isEmpty() && !textDropped() && load() != 0)
        return refuseSave(QStringLiteral("it could not be read"));
    if (how == MeshFollowing::EveryPatch)
        addMissingRecords(meshPatches);
    bool changed = false;
    for (const Boundary &meshPatch : meshPatches) {
        const QString type = conditionForMesh(meshPatch);
        if (!type.isEmpty() && setCondition(meshPatch.name, type))
            changed = true;
    }
    // Writes only when a condition actually changed and writing is allowed.
    return changed && writeFile ? save() : 0;
}

// False when the patch already holds this type. Otherwise a fresh record of that type replaces the
// old one or is appended, its entry is rewritten in m_lines, and the result is true even if the
// text came out the same.
bool ClassPatches::setCondition(const QString &patch, const QString &type)
{
    const int index = indexOf_Patches_data(patch, fieldContent.patches);
    if (index >= 0 && get_Patch_Type(fieldContent.patches.at(index)) == type)
        return false;
    DataPatches record;
    setInit_Patches_Data(record, type);
    record.name = patch;
    if (index >= 0)
        fieldContent.patches[index] = record;
    else
        fieldContent.patches.append(record);
    rewriteEntry(record);
    return true;
}

bool ClassPatches::rewriteEntry(const DataPatches &record)
{
    if (m_lines.isEmpty())
        return false;
    const QStringList before = m_lines;
    // Removes the patch's own entry and reuses its position, so the entry keeps its place. A patch
    // without an entry goes in before the closing brace of boundaryField.
    int position = takeEntry(m_lines, record.name);
    if (position < 0)
        position = file.searchIndexEndFunc(m_lines, keyBoundaryField, QStringLiteral("}"));
    insertEntry(record, m_lines, position);
    // Reports whether the text changed. With no lines read it is false, and the record alone holds
    // the change.
    return m_lines != before;
}

void ClassPatches::addMissingEntries()
{
    // Without read lines there is nothing to add; the file's first write brings every record.
    if (m_lines.isEmpty())
        return;
    for (const DataPatches &record : qAsConst(fieldContent.patches)) {
        // Only records with no entry in the text are written, so entries already present keep
        // their text.
        if (indexOf_Entry(m_lines, record.name) < 0)
            rewriteEntry(record);
    }
}
