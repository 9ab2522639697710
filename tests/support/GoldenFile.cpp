/*
 * Reads, writes and compares test texts, and reports each mismatch on standard error as a unified
 * diff from the system diff tool. matchesFile also writes the actual text beside the golden file
 * with an ".actual" suffix, so it can be inspected or copied over the golden file.
 */
#include "GoldenFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace GoldenFile {

QString read(const QString &path)
{
    QFile file(path);
    // An unreadable file reads as an empty text, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QMap<QString, QString> filesBelow(const QString &folder)
{
    QMap<QString, QString> texts;
    // Hidden files are included, and the keys are paths relative to folder, so the maps of two
    // trees can be compared directly.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        texts.insert(QDir(folder).relativeFilePath(path), read(path));
    }
    return texts;
}

bool write(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and renames it on commit, so the target holds either
    // the old or the whole new text, and commit returns false when a write failed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

QString diff(const QString &expected, const QString &actual)
{
    if (expected == actual)
        return QString();
    QTemporaryDir dir;
    const QString left = dir.filePath(QStringLiteral("expected"));
    const QString right = dir.filePath(QStringLiteral("actual"));
    write(left, expected);
    write(right, actual);
    QProcess process;
    process.start(QStringLiteral("diff"), {QStringLiteral("-u"), left, right});
    process.waitForFinished(30000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // When diff cannot run, or prints nothing (for example when the texts differ only in line
    // endings it ignores), a note stands in for the diff so the report is never blank.
    return out.isEmpty() ? QStringLiteral("(texts differ only in ways diff does not show)\n") : out;
}

bool matchesText(const QString &actual, const QString &expected, const QString &label)
{
    if (actual == expected)
        return true;
    std::fprintf(stderr, "--- %s\n%s", qPrintable(label), qPrintable(diff(expected, actual)));
    return false;
}

bool matchesFile(const QString &actual, const QString &expectedPath)
{
    const QString expected = read(expectedPath);
    if (actual == expected)
        return true;
    const QString actualPath = expectedPath + QStringLiteral(".actual");
    write(actualPath, actual);
    std::fprintf(stderr, "golden file %s differs; actual text written to %s\n%s", qPrintable(expectedPath),
                 qPrintable(actualPath), qPrintable(diff(expected, actual)));
    return false;
}

} // namespace GoldenFile
