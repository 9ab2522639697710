#include "ProjectLock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

const QString LockName = QStringLiteral(".tidlox.lock");

} // namespace

ProjectLock::ProjectLock(const QString &projectFolder)
    : m_path(QDir(projectFolder).filePath(LockName))
    , m_lock(m_path)
{
    // A window may stay open for days: only a holder that is gone makes a
    // lock stale, never its age.
    m_lock.setStaleLockTime(0);
}

QString ProjectLock::fileName()
{
    return LockName;
}

ProjectLock::Claim ProjectLock::claim()
{
    if (m_lock.isLocked())
        return Claim::Taken;
    // QLockFile removes a lock whose process has ended on this host before it tries.
    if (m_lock.tryLock(0))
        return Claim::Taken;
    return m_lock.error() == QLockFile::LockFailedError ? Claim::HeldElsewhere : Claim::Unavailable;
}

QString ProjectLock::holder() const
{
    qint64 pid = 0;
    QString host;
    QString program;
    if (!m_lock.getLockInfo(&pid, &host, &program))
        return QString();
    const QFileInfo info(m_path);
    QString text = QStringLiteral("process %1").arg(pid);
    if (!program.isEmpty())
        text += QStringLiteral(" (") + program + QLatin1Char(')');
    if (!info.owner().isEmpty())
        text += QStringLiteral(" of user ") + info.owner();
    if (!host.isEmpty())
        text += QStringLiteral(" on host ") + host;
    const QDateTime since = info.lastModified();
    if (since.isValid())
        text += QStringLiteral(", since ") + since.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    return text;
}
