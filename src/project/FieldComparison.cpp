#include "FieldComparison.h"

#include "DictionaryReading.h"
#include "FieldFileScan.h"

#include <QFileInfo>

namespace {

using Entry = DictionaryReading::Entry;

const QString Dimensions = QStringLiteral("dimensions");
const QString InternalField = QStringLiteral("internalField");
const QString BoundaryField = QStringLiteral("boundaryField");
const QString Value = QStringLiteral("value");
const QString Type = QStringLiteral("type");
// The one condition whose value setFields leaves as it was.
const QString FixedValue = QStringLiteral("fixedValue");
const QString TotalPressure = QStringLiteral("totalPressure");
const QString None = QStringLiteral("none");
DictionaryReading readField(const QString &path)
{
    return DictionaryReading::read(FieldFileScan::withLongValuesShort(FieldFileScan::read(path)),
                                   QFileInfo(path).path());
}

// Tokens compared as FieldFileScan compares values: numbers by value.
bool sameTokens(const QStringList &a, const QStringList &b)
{
    return FieldFileScan::sameValue(a.join(QLatin1Char(' ')), b.join(QLatin1Char(' ')));
}

struct Sides
{
    const DictionaryReading &origin;
    const DictionaryReading &made;
    /// Entries 0 lacks are no difference: setFields writes back only what
    /// the field's conditions keep.
    bool partial;
    /// setFields wrote the values of the patches' faces, fixed ones too.
    bool onFaces;
};

bool same(const Sides &sides, const QStringList &originPath, const QStringList &madePath);

bool sameBlock(const Sides &sides, const QStringList &originPath, const QStringList &madePath)
{
    for (const Entry &entry : sides.origin.entries(originPath)) {
        const Entry there = sides.made.lookup(madePath + QStringList{entry.key});
        if (!there.found) {
            if (sides.partial)
                continue;
            return false;
        }
        if (!same(sides, originPath + QStringList{entry.key}, madePath + QStringList{there.key}))
            return false;
    }
    return true;
}

bool same(const Sides &sides, const QStringList &originPath, const QStringList &madePath)
{
    const Entry ours = sides.origin.entry(originPath);
    const Entry theirs = sides.made.entry(madePath);
    // What OpenFOAM works out (#calc) is not known here: taken as written.
    if (ours.origin == DictionaryReading::Origin::Computed)
        return true;
    if (ours.isBlock != theirs.isBlock)
        return false;
    return ours.isBlock ? sameBlock(sides, originPath, madePath) : sameTokens(ours.tokens, theirs.tokens);
}

// The patches whose entries differ, "outlet (type, p0)".
QStringList patchDifferences(const Sides &sides)
{
    QStringList names; // the patches each file names itself, 0.orig's first
    for (const DictionaryReading *side : {&sides.origin, &sides.made}) {
        for (const Entry &patch : side->entries({BoundaryField})) {
            if (patch.isBlock && !patch.pattern && !names.contains(patch.key))
                names.append(patch.key);
        }
    }
    QStringList found;
    for (const QString &name : qAsConst(names)) {
        const Entry ours = sides.origin.lookup({BoundaryField, name});
        const Entry theirs = sides.made.lookup({BoundaryField, name});
        // A patch 0.orig does not set (a constraint type set elsewhere) is
        // not the pages'; one the mesh lacks setFields does not write.
        if (!ours.found || (!theirs.found && sides.partial))
            continue;
        if (!theirs.found) {
            found.append(name + QStringLiteral(" (missing)"));
            continue;
        }
        const QStringList ourPatch = {BoundaryField, ours.key};
        const QStringList theirPatch = {BoundaryField, theirs.key};
        // setFields writes the patch values next to the cells it set.
        QString type;
        const bool ownValues = sides.partial && (sides.onFaces || !(ours.found && sides.origin.lookup(ourPatch + QStringList{Type}).single(type)
                                                   && type == FixedValue));
        const auto ourValue = [&sides, &ourPatch](const QString &key) {
            QString value;
            sides.origin.lookup(ourPatch + QStringList{key}).single(value);
            return value;
        };
        QStringList keys;
        for (const Entry &entry : sides.origin.entries(ourPatch)) {
            if ((ownValues && entry.key == Value) || FieldComparison::withoutMeaning(entry.key, ourValue))
                continue;
            const Entry there = sides.made.lookup(theirPatch + QStringList{entry.key});
            if (!there.found ? !sides.partial
                             : !same(sides, ourPatch + QStringList{entry.key}, theirPatch + QStringList{there.key}))
                keys.append(entry.key);
        }
        if (!keys.isEmpty())
            found.append(name + QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return found;
}

} // namespace

bool FieldComparison::withoutMeaning(const QString &key, const std::function<QString(const QString &)> &valueOf)
{
    if (key != QLatin1String("gamma") || valueOf(Type) != TotalPressure)
        return false;
    const QString psi = valueOf(QStringLiteral("psi"));
    return psi.isEmpty() || psi == None;
}

QStringList FieldComparison::differences(const QString &origin, const QString &made, bool setByDict, bool setOnFaces)
{
    const DictionaryReading ours = readField(origin);
    const DictionaryReading theirs = readField(made);
    const Sides sides{ours, theirs, setByDict, setByDict && setOnFaces};
    QStringList found;
    for (const Entry &entry : ours.entries()) {
        // The internal values of a field setFields sets are its own.
        const bool compared = entry.key == Dimensions || (entry.key == InternalField && !setByDict);
        if (compared && !same(sides, {entry.key}, {entry.key}))
            found.append(entry.key);
        else if (entry.key == BoundaryField && entry.isBlock)
            found += patchDifferences(sides);
    }
    return found;
}
