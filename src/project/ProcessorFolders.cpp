#include "ProcessorFolders.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString Prefix = QStringLiteral("processor");

} // namespace

bool ProcessorFolders::isName(const QString &name)
{
    if (!name.startsWith(Prefix, Qt::CaseSensitive) || name.size() == Prefix.size())
        return false;
    // ASCII digits only: QChar::isDigit would take other scripts' digits too.
    return std::all_of(name.cbegin() + Prefix.size(), name.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QStringList ProcessorFolders::in(const QString &caseFolder)
{
    return named(caseFolder, false);
}

QStringList ProcessorFolders::linked(const QString &caseFolder)
{
    return named(caseFolder, true);
}

QStringList ProcessorFolders::named(const QString &caseFolder, bool links)
{
    QStringList found;
    const QFileInfoList entries = QDir(caseFolder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // A plain file of such a name, or a link to one, is the user's.
        if (isName(entry.fileName()) && entry.isDir() && entry.isSymLink() == links)
            found.append(entry.fileName());
    }
    return found;
}
