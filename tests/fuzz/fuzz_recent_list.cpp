// libFuzzer target for the recent-projects list (one project-file path per
// line, most recent last). Any bytes must load without crashing into at most
// MaximumRecentProjects entries, each a line of the file, each project once,
// in the file's order; adding a project puts it last once, within the bound;
// removing it takes it out.

#include "FuzzSupport.h"

#include "ProcessProject.h"

#include <QSet>

#include <algorithm>

namespace {

bool inFileOrder(const QStringList &entries, const QStringList &lines)
{
    int at = 0;
    for (const QString &entry : entries) {
        while (at < lines.size() && lines.at(at) != entry)
            ++at;
        if (at == lines.size())
            return false;
        ++at;
    }
    return true;
}

bool listedOnce(const QStringList &entries)
{
    QSet<QString> seen;
    for (const QString &entry : entries) {
        const QString key = QDir::cleanPath(entry);
        if (seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    return FuzzSupport::startQuietCore(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::workDir().filePath(QStringLiteral("recentProject.dat"));
    FuzzSupport::writeFile(path, data, size);
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).split(QLatin1Char('\n'));

    const QStringList entries = ProcessProject::loadRecentProject(path);
    if (entries.size() > ProcessProject::MaximumRecentProjects)
        FuzzSupport::fail("at most MaximumRecentProjects entries");
    if (!listedOnce(entries))
        FuzzSupport::fail("each project is listed once");
    if (!inFileOrder(entries, lines))
        FuzzSupport::fail("entries are lines of the file, in its order");

    ProcessProject project(FuzzSupport::workDir().filePath(QStringLiteral("flume")));
    project.writeRecentProject(path);
    const QStringList added = ProcessProject::loadRecentProject(path);
    if (added.isEmpty() || added.last() != project.pathFileProject() || added.size() > ProcessProject::MaximumRecentProjects
        || !listedOnce(added))
        FuzzSupport::fail("an added project is last, once, within the bound");
    QStringList others = entries;
    others.erase(std::remove_if(others.begin(), others.end(),
                                [&project](const QString &entry) {
                                    return QDir::cleanPath(entry) == project.pathFileProject();
                                }),
                 others.end());
    if (added.mid(0, added.size() - 1) != others.mid(others.size() - (added.size() - 1)))
        FuzzSupport::fail("adding a project keeps the newest others in order");

    ProcessProject::deleteRecentProject(path, project.pathFileProject());
    if (ProcessProject::loadRecentProject(path).contains(project.pathFileProject()))
        FuzzSupport::fail("a removed project is gone");
    return 0;
}
