#include "PreparedSurface.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "MyFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QString FolderName = QStringLiteral("tidlox/view");
const QString CopyRecordSuffix = QStringLiteral(".copy");
const QString ReadsRecordSuffix = QStringLiteral(".reads");
const QString StandInsName = QStringLiteral("stand-ins");
/// A record is a few short lines.
const qint64 RecordBytes = 4096;

/// What tells that a file changed: its size, its modification and change
/// times to the nanosecond, its device and inode (a file put in its place is
/// another, whatever its times say). Empty when no regular file is there.
QString identity(const QString &path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return QString();
    return QStringLiteral("%1 %2.%3 %4.%5 %6 %7")
        .arg(qint64(status.st_size))
        .arg(qint64(status.st_mtim.tv_sec))
        .arg(qint64(status.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(qint64(status.st_ctim.tv_sec))
        .arg(qint64(status.st_ctim.tv_nsec), 9, 10, QLatin1Char('0'))
        .arg(quint64(status.st_dev))
        .arg(quint64(status.st_ino));
}

QString hashed(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

/// The record of what was prepared or read for the file \a path: one per file.
QString recordPath(const QString &folder, const QString &path, const QString &suffix)
{
    return QDir(folder).filePath(hashed(QFileInfo(path).absoluteFilePath()) + suffix);
}

/// The record's lines "key value", by key; empty when it cannot be read.
QHash<QString, QString> readRecord(const QString &path)
{
    QByteArray bytes;
    QHash<QString, QString> values;
    if (!BoundedFile::read(path, RecordBytes, bytes).ok())
        return values;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(line.section(QLatin1Char(' '), 0, 0), line.section(QLatin1Char(' '), 1));
    return values;
}

bool writeRecord(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return MyFile::commitSaveFile(file);
}

QString pointText(const QVector3D &point)
{
    return QStringLiteral("%1 %2 %3")
        .arg(double(point.x()), 0, 'g', 9)
        .arg(double(point.y()), 0, 'g', 9)
        .arg(double(point.z()), 0, 'g', 9);
}

bool readPoint(const QString &text, QVector3D &point)
{
    const QStringList words = text.split(QLatin1Char(' '));
    bool ok = words.size() == 3;
    for (int i = 0; ok && i < 3; ++i)
        point[i] = words.at(i).toFloat(&ok);
    return ok;
}

/// The folder of a copy a record names ("<state>/reef.obj"), within \a folder; empty for any other text.
QString copyFolder(const QString &folder, const QString &copy)
{
    const QStringList parts = copy.split(QLatin1Char('/'));
    if (parts.size() != 2 || parts.first().isEmpty() || parts.first().startsWith(QLatin1Char('.'))
        || parts.last().isEmpty() || parts.last().startsWith(QLatin1Char('.')))
        return QString();
    return QDir(folder).filePath(parts.first());
}

void removeCopy(const QString &folder, const QString &copy)
{
    const QString own = copyFolder(folder, copy);
    if (!own.isEmpty())
        CaseEntry::remove(own);
}

/// Removes the copies in \a folder that no record names any more (a twin
/// changed since) and that were made before \a dayAgo: a window opened
/// before the change may still draw one, and the graph reads a mesh's file
/// again whenever the item is made anew.
void pruneUnnamed(const QString &folder, const QDateTime &dayAgo)
{
    QSet<QString> named;
    for (const QFileInfo &record : QDir(folder).entryInfoList({QLatin1Char('*') + CopyRecordSuffix}, QDir::Files))
        named.insert(readRecord(record.filePath()).value(QStringLiteral("copy")).section(QLatin1Char('/'), 0, 0));
    static const QRegularExpression stateName(QStringLiteral("^[0-9a-f]{40}$"));
    for (const QFileInfo &copy : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!named.contains(copy.fileName()) && stateName.match(copy.fileName()).hasMatch()
            && copy.lastModified().toUTC() <= dayAgo)
            CaseEntry::remove(copy.filePath());
    }
}

/// Removes the stand-in folders whose twins no copy record names any more
/// (pruned, or never prepared) and that were last written before \a dayAgo.
void pruneStandIns(const QString &folder, const QDateTime &dayAgo)
{
    const QDir standIns(QDir(folder).filePath(StandInsName));
    for (const QFileInfo &own : standIns.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (own.lastModified().toUTC() > dayAgo)
            continue;
        const QFileInfoList twins = QDir(own.filePath()).entryInfoList({QStringLiteral("*.obj")}, QDir::Files);
        const bool named = std::any_of(twins.cbegin(), twins.cend(), [&folder](const QFileInfo &twin) {
            return QFileInfo::exists(recordPath(folder, twin.filePath(), CopyRecordSuffix));
        });
        if (!named)
            CaseEntry::remove(own.filePath());
    }
}

/// Keeps the MostKept records of \a suffix last written, and the copies
/// they name; past them, those of the last day too (another window may draw them now).
void prune(const QString &folder, const QString &suffix)
{
    const QFileInfoList records =
        QDir(folder).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Time);
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int i = PreparedSurface::MostKept; i < records.size(); ++i) {
        if (records.at(i).lastModified().toUTC() > dayAgo)
            continue;
        removeCopy(folder, readRecord(records.at(i).filePath()).value(QStringLiteral("copy")));
        QFile::remove(records.at(i).filePath());
    }
    if (suffix == CopyRecordSuffix) {
        pruneUnnamed(folder, dayAgo);
        pruneStandIns(folder, dayAgo);
    }
}

} // namespace

namespace PreparedSurface {

QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(FolderName);
}

QString standInFolder(const QString &surface, const QString &folder)
{
    return QDir(folder).filePath(StandInsName + QLatin1Char('/') + hashed(QFileInfo(surface).absoluteFilePath()));
}

std::optional<Copy> find(const QString &twin, const QString &folder)
{
    const QString now = identity(twin);
    if (now.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> record = readRecord(recordPath(folder, twin, CopyRecordSuffix));
    const QString copy = record.value(QStringLiteral("copy"));
    Copy found;
    if (record.value(QStringLiteral("twin")) != now || copyFolder(folder, copy).isEmpty()
        || !readPoint(record.value(QStringLiteral("low")), found.bounds.low)
        || !readPoint(record.value(QStringLiteral("high")), found.bounds.high))
        return std::nullopt;
    found.path = QDir(folder).filePath(copy);
    if (!QFileInfo(found.path).isFile())
        return std::nullopt;
    return found;
}

std::optional<Copy> make(const QString &twin, const QString &folder, QString *why)
{
    const QString before = identity(twin);
    if (before.isEmpty() || !QDir().mkpath(folder))
        return std::nullopt;
    // In a folder named after the twin's state: a changed twin gets a new
    // path, so the graph never draws a mesh it kept under the old one.
    const QString name = hashed(QFileInfo(twin).absoluteFilePath() + QLatin1Char('\n') + before) + QLatin1Char('/')
                         + QFileInfo(twin).fileName();
    Copy made;
    made.path = QDir(folder).filePath(name);
    if (!QDir().mkpath(QFileInfo(made.path).path()) || !CentredObj::write(twin, made.path, made.bounds, why))
        return std::nullopt;
    // A twin written again while it was read is recorded by the next preparation.
    if (identity(twin) != before)
        return made;
    // The copy of the twin as it was stays for a window that draws it now;
    // prune() takes it once it is a day old.
    writeRecord(recordPath(folder, twin, CopyRecordSuffix),
                {QStringLiteral("twin ") + before, QStringLiteral("copy ") + name,
                 QStringLiteral("low ") + pointText(made.bounds.low),
                 QStringLiteral("high ") + pointText(made.bounds.high)});
    prune(folder, CopyRecordSuffix);
    return made;
}

void noteReadable(const QString &surface, const QString &folder)
{
    const QString now = identity(surface);
    if (now.isEmpty() || !QDir().mkpath(folder))
        return;
    writeRecord(recordPath(folder, surface, ReadsRecordSuffix), {QStringLiteral("surface ") + now});
    prune(folder, ReadsRecordSuffix);
}

bool knownReadable(const QString &surface, const QString &folder)
{
    const QString now = identity(surface);
    return !now.isEmpty()
           && readRecord(recordPath(folder, surface, ReadsRecordSuffix)).value(QStringLiteral("surface")) == now;
}

} // namespace PreparedSurface
