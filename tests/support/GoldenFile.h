#pragma once

#include <QMap>
#include <QString>

namespace GoldenFile {

/// Reads a whole file as UTF-8 text (empty when it cannot be read).
QString read(const QString &path);

/// Every file below \a folder (hidden ones too), by its path relative to
/// it, with its text: a folder's state to compare before and after.
QMap<QString, QString> filesBelow(const QString &folder);

/// Writes \a text to \a path as UTF-8; false on failure.
bool write(const QString &path, const QString &text);

/// Compares \a actual with the expected text. On a mismatch the actual text is
/// written beside \a expectedPath as "<name>.actual", a unified diff is
/// printed and false is returned.
bool matchesFile(const QString &actual, const QString &expectedPath);

/// Compares two texts; on a mismatch prints a unified diff headed by \a label.
bool matchesText(const QString &actual, const QString &expected, const QString &label = QString());

/// The unified diff of two texts (empty when they are equal).
QString diff(const QString &expected, const QString &actual);

} // namespace GoldenFile

/// QVERIFY with a readable diff for generated text against an expected file.
#define COMPARE_GOLDEN_FILE(actual, expectedPath) QVERIFY2(GoldenFile::matchesFile((actual), (expectedPath)), "generated text differs from the golden file (diff above)")
#define COMPARE_TEXT(actual, expected) QVERIFY2(GoldenFile::matchesText((actual), (expected), QString::fromLatin1(#actual)), "text differs (diff above)")
