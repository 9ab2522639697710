#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

/// What the runner reads of a field file of a time folder ("2.7/U", "0/omega"):
/// its patches' boundary conditions, and whether its numbers are those of a
/// run that still holds together.
///
/// A time folder written with compression holds "U.gz": inflated as it is read.
/// No state; any thread.
namespace FieldFileScan {

/// The path of field \a field in \a timeFolder: the file, or its ".gz"
/// twin; empty when there is neither.
QString pathOf(const QString &timeFolder, const QString &field);
/// The bytes of \a path, inflated when it ends with ".gz", at most
/// BoundedFile::FieldBytes of them; empty when it is no file, is larger or
/// is damaged (\a why, when given, says so, naming the file).
QByteArray read(const QString &path, QString *why = nullptr);

/// \a text with each list of raw numbers of a binary field, and a long
/// internalField value (millions of numbers), replaced by one word that
/// stands for its bytes, so that the rest of the file reads as text;
/// \a text itself when it holds neither.
QByteArray withLongValuesShort(const QByteArray &text);

/// Patch name to (key to value) of the boundaryField block of \a text, each
/// value its tokens joined by one blank, without the key and the ";". The
/// entries a solver rewrites as it runs (value, gradient, refValue,
/// refGradient, valueFraction) are left out. Empty when the text holds no
/// boundaryField block that reads (a binary file's values stop the reading).
using Conditions = QMap<QString, QMap<QString, QString>>;
Conditions boundaryConditions(const QByteArray &text);

/// Whether two value texts say the same: the same tokens, numbers compared
/// by value ("0.0" and "0", "1e-05" and "1e-5"), a Function1's plain value
/// and the same written with its type ("(0 0 0)" and "constant (0 0 0)").
bool sameValue(const QString &a, const QString &b);

/// The numbers of a field file as read: whether any is not finite ("nan",
/// "inf"), and the largest magnitude of the finite ones. A binary file's
/// values are read as the raw doubles they are.
struct Numbers
{
    bool nonFinite = false;
    double largest = 0;
};
Numbers numbers(const QByteArray &text);

} // namespace FieldFileScan
