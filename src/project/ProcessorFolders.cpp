#include "ProcessorFolders.h"

#include <QDir>

namespace {

const QString Prefix = QStringLiteral("processor");

} // namespace

bool ProcessorFolders::isName(const QString &name)
{
    // As the shell matches "processor*": by case.
    return name.startsWith(Prefix, Qt::CaseSensitive);
}

QStringList ProcessorFolders::in(const QString &caseFolder)
{
    QStringList found;
    const QStringList names = QDir(caseFolder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names) {
        if (isName(name))
            found.append(name);
    }
    return found;
}
