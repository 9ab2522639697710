#include "ProgramConsent.h"

#include "MyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace {

const QString RecordFileName = QStringLiteral("confirmedPrograms.dat");
// No path reaches this length; a longer line is no entry of ours.
const int MaximumEntryLength = 4096 + 16;

QString entry(ProgramConsent::Kind kind, const QString &path)
{
    switch (kind) {
    case ProgramConsent::OpenFoamFolder: return QStringLiteral("openfoam=") + path;
    case ProgramConsent::ParaviewProgram: return QStringLiteral("paraview=") + path;
    case ProgramConsent::CaseCode: break;
    }
    return QStringLiteral("code=") + path;
}

// Confirmations of this process, per record file (the empty name: none):
// those made without a record file, and those whose record could not be written.
QMutex sessionMutex;
QHash<QString, QStringList> &sessionEntries()
{
    static QHash<QString, QStringList> entries;
    return entries;
}

bool confirmedInSession(const QString &recordFile, const QString &line)
{
    QMutexLocker lock(&sessionMutex);
    return sessionEntries().value(recordFile).contains(line);
}

void confirmInSession(const QString &recordFile, const QString &line)
{
    QMutexLocker lock(&sessionMutex);
    QStringList &entries = sessionEntries()[recordFile];
    if (!entries.contains(line))
        entries.append(line);
}

} // namespace

ProgramConsent::ProgramConsent(const QString &recordFile)
    : m_recordFile(recordFile)
{
}

QString ProgramConsent::recordFileBeside(const QString &recentProjectsFile)
{
    return QFileInfo(recentProjectsFile).dir().filePath(RecordFileName);
}

QStringList ProgramConsent::entries() const
{
    QStringList lines = MyFile().readFile(m_recordFile);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString &line) { return line.size() > MaximumEntryLength; }),
                lines.end());
    return lines;
}

bool ProgramConsent::isConfirmed(Kind kind, const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QString line = entry(kind, path);
    if (confirmedInSession(m_recordFile, line))
        return true;
    return !m_recordFile.isEmpty() && entries().contains(line);
}

bool ProgramConsent::confirm(Kind kind, const QString &path) const
{
    if (path.isEmpty() || isConfirmed(kind, path))
        return true;
    const QString line = entry(kind, path);
    // A line break would end the entry inside the path and start another
    // one, which could name a program nobody confirmed: such a path is
    // confirmed for this process only.
    if (!m_recordFile.isEmpty() && !path.contains(QLatin1Char('\n'))) {
        QStringList lines = entries();
        lines.append(line);
        if (MyFile().saveFile(m_recordFile, lines) == 0)
            return true;
    }
    confirmInSession(m_recordFile, line);
    return m_recordFile.isEmpty();
}
