/*
 * Claims a project folder for one window through a lock file inside it. create() writes the file
 * under a temporary name, holds it with flock and only then links it to the lock name, so the name
 * appears in one step and is never seen unheld. judge() looks at a lock found there and sorts it:
 * held by a live process (HeldElsewhere), stale (removed), or unsure (Doubtful, with the reason in
 * m_found). claim() runs create() and judge() in turn. takeOver() removes a doubtful lock only if
 * it is still exactly what judge() last saw, then claims again. release(), also run on
 * destruction, unlinks the file only while the name still leads to the held file.
 */
#include "ProjectLock.h"

#include "StepOutput.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString LockName = QStringLiteral(".tidlox.lock");
const QString DateShown = QStringLiteral("dd/MM/yyyy hh:mm");
// A lock that vanishes or appears while it is judged is looked at again, a few times.
const int Attempts = 3;

// strerror's text for an errno value, in the local encoding.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a write in \a folder failed: a full disk (or a quota, or a size limit)
// is told with the room left on it, which is what the user acts on.
QString writeError(int error, const QString &folder)
{
    // Only these three errors mean a lack of room; any other error shows its text alone.
    const bool noRoom = error == ENOSPC || error == EDQUOT || error == EFBIG;
    const QString disk = noRoom ? StepOutput::diskNote(folder) : QString();
    return systemError(error) + (disk.isEmpty() ? QString() : QStringLiteral("; ") + disk);
}

QString userName()
{
    // The account of the effective user id; $USER when the password database has no entry for it.
    if (const passwd *entry = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

QString programName()
{
    // Without a QCoreApplication the executable's path cannot be asked for, so the fixed name is
    // written instead.
    return QCoreApplication::instance() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                        : QStringLiteral("tidlox");
}

// The folder as one path whatever link it was reached through.
QString sameFolder(const QString &folder)
{
    // canonicalFilePath() is empty for a path that does not exist; the cleaned absolute path is
    // used then.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

bool processRuns(qint64 pid)
{
    // Signal 0 only checks the process: success or EPERM (it exists but belongs to another user)
    // both mean it runs. Zero and negative numbers are excluded, since kill() would take them as
    // process groups.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// What a lock file says: this program's key=value lines, or the three lines
// (process, program, host) of the lock files older versions wrote.
struct LockInfo {
    qint64 pid = 0;
    QString program;
    QString user;
    QString host;
    QString folder;
    QDateTime since;
    bool valid = false;
};

LockInfo parse(const QByteArray &bytes)
{
    LockInfo info;
    const QList<QByteArray> lines = bytes.split('\n');
    QHash<QString, QString> keys;
    for (const QByteArray &line : lines) {
        const int equal = line.indexOf('=');
        if (equal > 0)
            keys.insert(QString::fromUtf8(line.left(equal)), QString::fromUtf8(line.mid(equal + 1)));
    }
    bool ok = false;
    // A "pid" key selects this program's format. Otherwise the first three lines are read by
    // position: "4242\nfoo\nh1\n" gives process 4242, program foo, host h1, and no user, folder or
    // time. Key lines need a non-empty key.
    if (keys.contains(QStringLiteral("pid"))) {
        info.pid = keys.value(QStringLiteral("pid")).toLongLong(&ok);
        info.program = keys.value(QStringLiteral("program"));
        info.user = keys.value(QStringLiteral("user"));
        info.host = keys.value(QStringLiteral("host"));
        info.folder = keys.value(QStringLiteral("folder"));
        info.since = QDateTime::fromString(keys.value(QStringLiteral("since")), Qt::ISODate);
    } else if (lines.size() >= 3) {
        info.pid = QString::fromUtf8(lines.at(0)).toLongLong(&ok);
        info.program = QString::fromUtf8(lines.at(1));
        info.host = QString::fromUtf8(lines.at(2));
    }
    // A pid that does not parse, or is zero or negative, makes the file no lock of ours, which
    // judge() calls doubtful, never stale.
    info.valid = ok && info.pid > 0;
    return info;
}

QString describe(const LockInfo &info, const QString &path)
{
    QString text = QStringLiteral("process %1").arg(info.pid);
    if (!info.program.isEmpty())
        text += QStringLiteral(" (") + info.program + QLatin1Char(')');
    // Older lock files name no user and no time, so the file's owner and modification time are
    // shown in their place.
    const QString user = info.user.isEmpty() ? QFileInfo(path).owner() : info.user;
    if (!user.isEmpty())
        text += QStringLiteral(" of user ") + user;
    if (!info.host.isEmpty())
        text += QStringLiteral(" on host ") + info.host;
    const QDateTime since = info.since.isValid() ? info.since.toLocalTime() : QFileInfo(path).lastModified();
    if (since.isValid())
        text += QStringLiteral(", since ") + since.toString(DateShown);
    return text;
}

// Bytes shown as they are, as far as they are text: UTF-8, or else ASCII,
// every other byte a "?".
QString shown(const QByteArray &bytes)
{
    const int most = 120;
    // Only the first 120 bytes are shown, trimmed of surrounding whitespace; "..." marks a file
    // longer than that.
    const QByteArray start = bytes.left(most).trimmed();
    QString text = QString::fromUtf8(start);
    // Bytes that are not valid UTF-8 do not survive the round trip; they are then shown byte by
    // byte, printable ASCII as is and every other byte as "?".
    if (text.toUtf8() != start) {
        text.clear();
        for (const char byte : start)
            text += byte >= 0x20 && byte < 0x7f ? QLatin1Char(byte) : QLatin1Char('?');
    }
    // Characters that valid UTF-8 can carry but that do not print, such as line breaks, are
    // replaced as well, so the message stays one plain line.
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return QLatin1Char('"') + text + (bytes.size() > most ? QStringLiteral("...") : QString()) + QLatin1Char('"');
}

} // namespace

ProjectLock::ProjectLock(const QString &projectFolder)
    : m_folder(projectFolder)
    , m_path(QDir(projectFolder).filePath(LockName))
{
}

ProjectLock::~ProjectLock()
{
    // A lock still held when the object goes is released, so closing the window frees the project.
    release();
}

QString ProjectLock::fileName()
{
    return LockName;
}

QByteArray ProjectLock::contents() const
{
    // Key=value lines that parse() reads back: judge() compares host and folder (the folder
    // written in canonical form), and describe() shows the rest. The time is in UTC, ISO format.
    const QString text = QStringLiteral("pid=%1\nprogram=%2\nuser=%3\nhost=%4\nfolder=%5\nsince=%6\n")
                             .arg(QCoreApplication::applicationPid())
                             .arg(programName(), userName(), QSysInfo::machineHostName(), sameFolder(m_folder),
                                  QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    return text.toUtf8();
}

void ProjectLock::release()
{
    // Nothing is held (never claimed, or already released), so release() may run more than once.
    if (m_fd < 0)
        return;
    // Removed only while it is still this object's file: one taken over
    // meanwhile belongs to its new holder.
    struct stat held {};
    struct stat named {};
    // lstat, not stat, so that a link put at the lock name is not taken for this file. Closing the
    // descriptor also drops its flock.
    if (::fstat(m_fd, &held) == 0 && ::lstat(QFile::encodeName(m_path).constData(), &named) == 0
        && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}

ProjectLock::Claim ProjectLock::claim()
{
    // Claiming again while the lock is held does nothing and reports success.
    if (isHeld())
        return Claim::Taken;
    m_holder.clear();
    m_found.clear();
    m_reason.clear();
    const QFileInfo folder(m_folder);
    if (!folder.isDir()) {
        m_reason = QStringLiteral("the folder ") + m_folder + QStringLiteral(" does not exist");
        return Claim::Unavailable;
    }
    const QByteArray folderName = QFile::encodeName(m_folder);
    // Creating and linking files in the folder needs write and search permission on it. Checking
    // first gives a reason that names the owner.
    if (::access(folderName.constData(), W_OK | X_OK) != 0) {
        const int error = errno;
        m_reason = QStringLiteral("you cannot write the folder ") + m_folder + QStringLiteral(" (owner ")
                   + folder.owner() + QStringLiteral(": ") + systemError(error) + QLatin1Char(')');
        return Claim::NotWritable;
    }
    // A lock that is gone, or removed as stale, between create() and judge() makes judge() return
    // Taken, and create() is tried again. Three rounds that each meet a new lock end in Doubtful.
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const Claim made = create();
        if (made != Claim::HeldElsewhere)
            return made;
        const Claim judged = judge();
        // Gone meanwhile, or stale and removed: made again.
        if (judged != Claim::Taken)
            return judged;
    }
    m_found = m_path + QStringLiteral(" keeps changing while it is read");
    return Claim::Doubtful;
}

ProjectLock::Claim ProjectLock::create()
{
    const QByteArray text = contents();
    const QByteArray lockName = QFile::encodeName(m_path);
    // The temporary name carries this process's number, so two processes creating at once never
    // share one; O_NOFOLLOW keeps a link planted there from being written through.
    const QByteArray temporary =
        QFile::encodeName(m_path + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid()));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    const auto unavailable = [this, fd, &temporary](int error) {
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temporary.constData());
        }
        m_reason = QStringLiteral("no lock file can be made in ") + m_folder + QStringLiteral(": ")
                   + writeError(error, m_folder);
        return Claim::Unavailable;
    };
    if (fd < 0)
        return unavailable(errno);
    // Held before it has its name: nobody ever sees it unheld, and whole.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EOPNOTSUPP)
        return unavailable(errno);
    // write() may write fewer bytes than asked or be interrupted; the loop goes on from where it
    // stopped. A write of zero bytes is taken as a full disk.
    for (qint64 done = 0; done < text.size();) {
        const ssize_t written = ::write(fd, text.constData() + done, static_cast<size_t>(text.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return unavailable(written < 0 ? errno : ENOSPC);
        done += written;
    }
    // Flushed before the name appears, so the lock name leads to the whole contents. EINVAL, from
    // a file that cannot be synced, is passed over.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return unavailable(errno);
    // link() fails with EEXIST when the name exists, where rename() would replace it: of two
    // windows linking at once, only one succeeds. errno is saved before unlink() can change it.
    const int linked = ::link(temporary.constData(), lockName.constData());
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (linked == 0) {
        // The descriptor stays open: its flock is what judge() in other windows sees, and
        // release() closes it.
        m_fd = fd;
        return Claim::Taken;
    }
    ::close(fd);
    if (linkError == EEXIST)
        return Claim::HeldElsewhere;
    m_reason = QStringLiteral("no lock file can be made in ") + m_folder + QStringLiteral(": ")
               + writeError(linkError, m_folder);
    return Claim::Unavailable;
}

ProjectLock::Claim ProjectLock::judge()
{
    // Cleared first, so that takeOver() compares only what this look found.
    m_seen.clear();
    m_seenAny = false;
    const QByteArray lockName = QFile::encodeName(m_path);
    struct stat status {};
    // lstat, so a link at the lock name is judged as a link and not as the file it leads to.
    if (::lstat(lockName.constData(), &status) != 0) {
        // Gone meanwhile: there is none to judge.
        if (errno == ENOENT)
            return Claim::Taken;
        m_found = m_path + QStringLiteral(" cannot be looked at: ") + systemError(errno);
        return Claim::Doubtful;
    }
    m_seenAny = true;
    // A fingerprint of what was found: inode, size and mode here, the contents added below.
    // takeOver() acts only while it stays the same, so the user's answer applies to what they were
    // shown.
    m_seen = QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ' '
             + QByteArray::number(static_cast<qlonglong>(status.st_size)) + ' '
             + QByteArray::number(static_cast<uint>(status.st_mode));
    if (S_ISLNK(status.st_mode)) {
        m_found = m_path + QStringLiteral(" is a link to ") + QFileInfo(m_path).symLinkTarget()
                  + QStringLiteral(", not a lock file of this program");
        return Claim::Doubtful;
    }
    if (S_ISDIR(status.st_mode)) {
        m_found = m_path + QStringLiteral(" is a folder, not a lock file");
        return Claim::Doubtful;
    }
    if (!S_ISREG(status.st_mode)) {
        m_found = m_path + QStringLiteral(" is no regular file");
        return Claim::Doubtful;
    }
    // A lock of this program is a few short lines; a file larger than the bound is not read at
    // all.
    if (status.st_size > MaximumBytes) {
        m_found = m_path + QStringLiteral(" holds %1 bytes, far more than a lock file of this program")
                               .arg(static_cast<qlonglong>(status.st_size));
        return Claim::Doubtful;
    }
    const int fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        m_found = m_path + QStringLiteral(" cannot be read: ") + systemError(errno);
        return Claim::Doubtful;
    }
    // A single read of up to one byte more than the bound; a failed read counts as no bytes.
    QByteArray bytes(static_cast<int>(MaximumBytes) + 1, '\0');
    ssize_t size = 0;
    do {
        size = ::read(fd, bytes.data(), static_cast<size_t>(bytes.size()));
    } while (size < 0 && errno == EINTR);
    bytes.resize(size > 0 ? static_cast<int>(size) : 0);
    m_seen += ' ' + bytes;
    // Held by a live process on this host: a window still writes the project.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    const LockInfo info = parse(bytes);
    if (held) {
        ::close(fd);
        // A held lock in an unknown format is still described, by its first bytes.
        m_holder = info.valid ? describe(info, m_path) : QStringLiteral("a process that wrote ") + shown(bytes);
        return Claim::HeldElsewhere;
    }
    const auto doubtful = [this, fd](const QString &found) {
        ::close(fd);
        m_found = found;
        return Claim::Doubtful;
    };
    if (bytes.isEmpty())
        return doubtful(m_path + QStringLiteral(" is empty"));
    if (!info.valid)
        return doubtful(m_path + QStringLiteral(" holds %1 bytes that are no lock of this program: ").arg(bytes.size())
                        + shown(bytes));
    const QString who = describe(info, m_path);
    // Neither the process number nor the flock can be checked from another host, so such a lock is
    // never removed as stale.
    if (!info.host.isEmpty() && info.host != QSysInfo::machineHostName())
        return doubtful(m_path + QStringLiteral(" was made on another host by ") + who
                        + QStringLiteral("; whether that window still writes the project cannot be seen from here"));
    // The recorded folder is canonical; a lock copied along with a project names the folder it was
    // made in.
    if (!info.folder.isEmpty() && info.folder != sameFolder(m_folder))
        return doubtful(m_path + QStringLiteral(" names the project folder ") + info.folder
                        + QStringLiteral(", not this one (a copy of a project open there?); it was made by ") + who);
    // A running process of that number that does not hold the lock may have reused the number, or
    // may hold it on a filesystem without flock: its lock is not removed. An unheld file naming
    // this process itself is treated as stale.
    if (processRuns(info.pid) && info.pid != QCoreApplication::applicationPid())
        return doubtful(m_path + QStringLiteral(" was made by ") + who
                        + QStringLiteral(", which does not hold it (a process of that number runs)"));
    // Stale: its holder is gone. Removed only while this very file is named
    // so, and held here meanwhile, so that two windows never both remove
    // and remake it.
    struct stat opened {};
    struct stat named {};
    // The descriptor and the name must lead to the same inode; otherwise a lock made meanwhile by
    // another window sits under the name and is left in place.
    const bool same = ::fstat(fd, &opened) == 0 && ::lstat(lockName.constData(), &named) == 0
                      && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev;
    if (same)
        ::unlink(lockName.constData());
    ::close(fd);
    // Taken here means the way is free, not that the lock is held: claim() calls create() again.
    return Claim::Taken;
}

ProjectLock::Claim ProjectLock::takeOver()
{
    if (isHeld())
        return Claim::Taken;
    // What judge() recorded when the user was shown the lock, saved before judging again
    // overwrites it.
    const QByteArray seen = m_seen;
    const bool seenAny = m_seenAny;
    const Claim now = judge();
    // Not what the user was shown: judged again as it is.
    if (now != Claim::Doubtful || !seenAny || m_seen != seen)
        return now == Claim::Taken ? claim() : now;
    const QFileInfo found(m_path);
    bool removed = false;
    // A folder at the lock name is renamed aside, with the current date and time appended, and its
    // contents are kept.
    if (found.isDir() && !found.isSymLink()) {
        // A folder may hold files: set aside, never emptied.
        const QString aside = m_path + QStringLiteral(".")
                              + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        removed = QDir().rename(m_path, aside);
    } else {
        // A lock that is already gone (ENOENT) counts as removed.
        removed = ::unlink(QFile::encodeName(m_path).constData()) == 0 || errno == ENOENT;
    }
    if (!removed) {
        m_reason = m_path + QStringLiteral(" cannot be removed: ") + systemError(errno);
        return Claim::Unavailable;
    }
    // The lock is then made as in a first claim, and another window that creates one first still
    // wins.
    return claim();
}
