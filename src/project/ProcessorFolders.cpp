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
    QStringList found;
    const QStringList names = QDir(caseFolder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        // A plain file of such a name is the user's; a link to a folder is
        // one (and goes as a link).
        if (isName(name) && QFileInfo(QDir(caseFolder).filePath(name)).isDir())
            found.append(name);
    }
    return found;
}
