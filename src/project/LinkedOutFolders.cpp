#include "LinkedOutFolders.h"

#include "BoundedFile.h"
#include "ProcessorFolders.h"
#include "StepContract.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool isWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')) || name.contains(QLatin1Char('['));
}

// Every name of the folder, links that lead nowhere among them.
const QDir::Filters AnyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The entries of \a row looked at in \a caseFolder now, relative to it,
// each folder before what lies in it.
QStringList watched(const QString &caseFolder, const StepContract &row, bool parallel)
{
    QStringList named = row.replaced + row.writes;
    if (!row.copyTo.isEmpty())
        named.append(row.copyTo);
    // What is made anew is set aside first: a link there goes as a link,
    // unless it is copied back for the step to read, or written into.
    QStringList throughItself = row.writes + row.readBack;
    if (!row.copyTo.isEmpty() && !row.replaced.contains(row.copyTo))
        throughItself.append(row.copyTo);
    const QDir dir(caseFolder);
    QStringList entries;
    for (const QString &entry : qAsConst(named)) {
        const QStringList parts = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (int depth = 1; depth < parts.size(); ++depth)
            entries.append(parts.mid(0, depth).join(QLatin1Char('/')));
        if (parts.isEmpty() || !throughItself.contains(entry))
            continue;
        if (!isWildcard(parts.last())) {
            entries.append(parts.join(QLatin1Char('/')));
            continue;
        }
        const QString folder = parts.mid(0, parts.size() - 1).join(QLatin1Char('/'));
        for (const QString &name : QDir(dir.filePath(folder)).entryList({parts.last()}, AnyEntry))
            entries.append(folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
    }
    // The solver's ranks write their times into the pieces.
    if (parallel && row.output == StepContract::Output::NewTimes) {
        for (const QString &name : dir.entryList({QStringLiteral("processor*")}, AnyEntry)) {
            if (ProcessorFolders::isName(name))
                entries.append(name);
        }
    }
    entries.removeAll(QString());
    entries.removeDuplicates();
    return entries;
}

} // namespace

namespace LinkedOutFolders {

QString reason(const QString &caseFolder, const StepContract &row, bool parallel)
{
    const QDir dir(caseFolder);
    for (const QString &entry : watched(caseFolder, row, parallel)) {
        const BoundedFile::Outcome write = BoundedFile::writable(dir.filePath(entry), caseFolder);
        if (write.fault != BoundedFile::Fault::Outside)
            continue;
        const QString kind = QFileInfo(dir.filePath(entry)).isFile() ? QStringLiteral(" a file") : QStringLiteral(" a folder");
        return entry + QLatin1Char(' ') + write.why
               + QStringLiteral(", where the step would write: nothing outside the project is written. Make ") + entry
               + kind + QStringLiteral(" of the project (a copy of what it leads to) and run the step again.");
    }
    return QString();
}

} // namespace LinkedOutFolders
