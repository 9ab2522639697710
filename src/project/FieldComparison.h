#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// Whether a field file of "0" still is what setFields makes of its twin in
/// 0.orig, both read as OpenFOAM reads them (references expanded, patterns
/// matched, numbers by value).
///
/// setFields copies 0.orig into 0 and writes the fields its dictionary names
/// again, whole: their internal values and the patch values next to the
/// cells it set are its own, and it writes back only the entries their
/// conditions keep. A field it does not name stays a plain copy.
///
/// No state; any thread.
namespace FieldComparison {

/// The entries of the field file \a origin (in 0.orig) that \a made (its
/// twin in 0) does not hold as OpenFOAM reads them, in the file's order:
/// "dimensions", "internalField", "outlet (type, p0)". \a setByDict: the
/// field is one setFieldsDict names; \a setOnFaces: a region of faces sets
/// it, so that setFields writes the value of every condition on them, a
/// fixed value's too. Empty when \a made is what setFields makes of \a
/// origin. Either file may be compressed (".gz"); a file that cannot be
/// read holds nothing.
QStringList differences(const QString &origin, const QString &made, bool setByDict, bool setOnFaces = false);

/// Whether the entry \a key of a patch is one OpenFOAM reads without using
/// its value and writes back with a value of its own, so that a file and
/// what OpenFOAM wrote of it may differ there without any change of
/// meaning: totalPressure's gamma while psi is none (OpenFOAM takes 1,
/// whatever the file says). \a valueOf gives the patch's other entries as
/// written (empty when missing).
bool withoutMeaning(const QString &key, const std::function<QString(const QString &)> &valueOf);

} // namespace FieldComparison
