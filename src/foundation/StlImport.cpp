#include "StlImport.h"

#include "BoundedFile.h"
#include "CaseEntry.h"
#include "DiskSpace.h"
#include "MyFile.h"
#include "NameRules.h"
#include "STLParser.h"
#include "SharedConstants.h"
#include "SupportFunctions.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Pieces of the copy: large enough to copy at disk speed, small enough to
// tell the progress often.
const qint64 CopyPieceBytes = 1 << 20;

QString temporaryOf(const QString &path)
{
    return path + StlImport::TemporarySuffix;
}

// Writes \a bytes whole to the open file \a descriptor; why not, in the
// system's words ("No space left on device"), where Qt's buffered write may
// say only "Unknown error".
QString writeWhole(int descriptor, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return qt_error_string(written < 0 ? errno : ENOSPC);
        done += written;
    }
    return QString();
}

// Replaces \a to with \a from in one step, as the system's rename does.
bool renameOver(const QString &from, const QString &to, QString *why)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool removeFile(const QString &path, QStringList &problems)
{
    const CaseEntry::Removal removal = CaseEntry::remove(path);
    if (removal.removed)
        return true;
    problems.append(path + QStringLiteral(" could not be removed: ") + removal.error);
    return false;
}

// A record of a few names; a larger one, or one that is no file, records nothing.
const qint64 RecordBytes = 1 << 20;

QString recordPath(const QString &folder)
{
    return QDir(folder).filePath(StlImport::RecordName);
}

// The temporary files the record of \a folder names.
QStringList recorded(const QString &folder)
{
    QByteArray text;
    if (!BoundedFile::read(recordPath(folder), RecordBytes, text).ok())
        return {};
    QStringList names;
    for (const QString &name : QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Plain names of temporary files only: a record reaches no other file.
        if (NameRules::isFileName(name) && name.endsWith(StlImport::TemporarySuffix))
            names.append(name);
    }
    return names;
}

bool writeRecord(const QString &folder, const QStringList &names, QString *why = nullptr)
{
    if (names.isEmpty()) {
        const CaseEntry::Removal removal = CaseEntry::remove(recordPath(folder));
        if (why)
            *why = removal.error;
        return removal.removed;
    }
    return MyFile().writeBytes(recordPath(folder), (names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), why);
}

} // namespace

const QString StlImport::TemporarySuffix = QStringLiteral(".importing");
const QString StlImport::RecordName = QStringLiteral(".tidlox-importing");

bool StlImport::recordTemporary(const QString &name)
{
    QStringList names = recorded(m_folder);
    if (names.contains(name))
        return true;
    const QString path = QDir(m_folder).filePath(name);
    if (CaseEntry::exists(path)) {
        m_error = path + QStringLiteral(" is in the way: this program did not write it, so it stays. Rename or "
                                        "remove it, then import the surface again.");
        return false;
    }
    QString why;
    names.append(name);
    if (QDir().mkpath(m_folder) && writeRecord(m_folder, names, &why))
        return true;
    m_error = m_chosen + QStringLiteral(" could not be copied into ") + m_folder
              + QStringLiteral(": the record of the copy, ") + recordPath(m_folder)
              + QStringLiteral(", could not be written") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why);
    return false;
}

void StlImport::forgetTemporary(const QString &name) const
{
    QStringList names = recorded(m_folder);
    if (names.removeAll(name) > 0)
        writeRecord(m_folder, names);
}

StlImport::StlImport(const QString &chosen, const QString &triSurfaceFolder, Twin twin)
    : m_chosen(chosen)
    , m_folder(triSurfaceFolder)
    , m_twinRule(twin)
{
}

StlImport::~StlImport()
{
    if (!m_completed)
        abandon();
}

QString StlImport::fileName() const
{
    return QFileInfo(m_chosen).fileName();
}

QString StlImport::target() const
{
    return m_folder + SeparatorFile + fileName();
}

QString StlImport::twin() const
{
    return SurfaceTwin::path(m_folder, fileName());
}

bool StlImport::read()
{
    const STLParser parser;
    QString why;
    m_model = parser.loadSTLFile(m_chosen, &why);
    if (m_model.isInitialized())
        why = parser.openFoamRefusal(m_chosen);
    if (!why.isEmpty()) {
        m_error = m_chosen + QStringLiteral(" cannot be imported: ") + why + QLatin1Char('.');
        return false;
    }
    const QFileInfo present(target());
    if (!present.exists())
        m_target = Target::Absent;
    else if (present.canonicalFilePath() == QFileInfo(m_chosen).canonicalFilePath())
        m_target = Target::InPlace;
    else
        m_target = MyFile().sameContents(m_chosen, target()) ? Target::Same : Target::Different;
    return true;
}

bool StlImport::stage(const std::function<void(qint64, qint64)> &progress)
{
    // Left by an import that stopped while this one's were on their way;
    // a file of such a name that no import recorded is the user's.
    QStringList ignored;
    const QStringList left = recorded(m_folder);
    for (const QString &temporary : {temporaryOf(target()), temporaryOf(twin())}) {
        const QString name = QFileInfo(temporary).fileName();
        if (left.contains(name) && removeFile(temporary, ignored))
            forgetTemporary(name);
    }
    if ((m_target == Target::Absent || m_target == Target::Different) && !copyToTemporary(progress))
        return false;
    if (writesTwin())
        writeTwin();
    return true;
}

bool StlImport::writesTwin() const
{
    const bool unchanged = m_target == Target::InPlace || m_target == Target::Same;
    // Another program's OBJ of the twin's name is the user's (snappyHexMesh
    // may read it): it stays, and the 3D view draws a twin of its own.
    return SurfaceTwin::mayReplace(twin())
           && !(m_twinRule == Twin::KeptWhenUnchanged && unchanged && QFileInfo::exists(twin()));
}

bool StlImport::replacesTwin() const
{
    const QFileInfo there(twin());
    return (there.exists() || there.isSymLink()) && writesTwin();
}

bool StlImport::copyToTemporary(const std::function<void(qint64, qint64)> &progress)
{
    const QString copy = temporaryOf(target());
    if (!recordTemporary(QFileInfo(copy).fileName()))
        return false;
    QFile from(m_chosen);
    // Written as every file of a project is: never through a link out of it.
    QFile to;
    QString why;
    BoundedFile::Outcome opened{BoundedFile::Fault::Missing, QString(), QString()};
    if (!from.open(QIODevice::ReadOnly)) {
        why = from.errorString();
    } else if (!QDir().mkpath(m_folder)) {
        why = qt_error_string(ENOENT);
    } else if (!(opened = BoundedFile::openToWrite(copy, SurfaceFiles::writeBound(m_folder), to)).ok()) {
        why = opened.why;
    } else {
        const qint64 total = from.size();
        qint64 copied = 0;
        while (why.isEmpty() && !from.atEnd()) {
            const QByteArray piece = from.read(CopyPieceBytes);
            if (piece.isEmpty() && from.error() != QFileDevice::NoError) {
                why = from.errorString();
            } else if (!(why = writeWhole(to.handle(), piece)).isEmpty()) {
                // A full disk, or a file that may grow no larger.
                why += QStringLiteral("; ") + DiskSpace::note(m_folder);
            }
            copied += piece.size();
            if (progress && why.isEmpty())
                progress(copied, total);
            if (piece.isEmpty())
                break;
        }
    }
    to.close();
    if (!why.isEmpty()) {
        // A file refused there is another's: nothing of ours to remove.
        QStringList ignored;
        if (!opened.ok() || removeFile(copy, ignored))
            forgetTemporary(QFileInfo(copy).fileName());
        m_error = m_chosen + QStringLiteral(" could not be copied into ") + m_folder + QStringLiteral(": ") + why;
        return false;
    }
    m_copyStaged = true;
    return true;
}

void StlImport::writeTwin()
{
    QString why;
    if (!recordTemporary(QFileInfo(temporaryOf(twin())).fileName())) {
        m_twinError = m_error;
        m_error.clear();
        return;
    }
    if (STLParser().createOBJ_fromSTL(m_model, temporaryOf(twin()), &why)) {
        m_twinStaged = true;
        return;
    }
    m_twinError = UserMsg.fileNotSaved + Separator.blank + twin() + QStringLiteral(": ") + why;
}

bool StlImport::complete()
{
    QString why;
    if (m_twinStaged) {
        if (!renameOver(temporaryOf(twin()), twin(), &why)) {
            m_error = temporaryOf(twin()) + QStringLiteral(" could not be renamed to ") + twin() + QStringLiteral(": ")
                      + why;
            return false;
        }
        m_twinStaged = false;
        forgetTemporary(QFileInfo(temporaryOf(twin())).fileName());
        SurfaceFiles::recordCopy(m_folder, QFileInfo(twin()).fileName());
    } else if (!m_twinError.isEmpty() && BoundedFile::writable(twin(), SurfaceFiles::writeBound(m_folder)).ok()) {
        // The twin could not be made again: the old one would show another
        // surface. It goes only where a write could have replaced it, never
        // through a folder that leads out of the project.
        QStringList ignored;
        removeFile(twin(), ignored);
    }
    if (m_copyStaged) {
        if (!renameOver(temporaryOf(target()), target(), &why)) {
            m_error = temporaryOf(target()) + QStringLiteral(" could not be renamed to ") + target()
                      + QStringLiteral(": ") + why;
            return false;
        }
        m_copyStaged = false;
        forgetTemporary(QFileInfo(temporaryOf(target())).fileName());
        // Only a copy made here may go with its surface later; without the
        // record it stays, as a file the user brought does.
        SurfaceFiles::recordCopy(m_folder, fileName());
    }
    m_completed = true;
    return true;
}

void StlImport::abandon()
{
    QStringList ignored;
    for (const QString &temporary : {temporaryOf(target()), temporaryOf(twin())}) {
        const bool staged = temporary == temporaryOf(target()) ? m_copyStaged : m_twinStaged;
        if (staged && removeFile(temporary, ignored))
            forgetTemporary(QFileInfo(temporary).fileName());
    }
    m_copyStaged = false;
    m_twinStaged = false;
}

QStringList StlImport::settleInterrupted(const QString &folder, const QStringList &listedFiles, QStringList *done)
{
    const SupportFunctions support;
    const QDir dir(folder);
    QStringList problems;
    QStringList surfaces;
    QStringList twins;
    const QStringList record = recorded(folder);
    const QStringList left =
        dir.entryList({QLatin1Char('*') + TemporarySuffix}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : left) {
        // Only what an import recorded before writing it: the rest is the user's.
        if (!record.contains(name))
            continue;
        const QString final = name.chopped(TemporarySuffix.size());
        if (final.endsWith(Extension.obj))
            twins.append(name);
        else
            surfaces.append(name);
    }
    const auto say = [done, &dir](const QString &name, const QString &what) {
        if (done)
            done->append(QStringLiteral("An import cut off when its window closed left ") + dir.filePath(name)
                         + QStringLiteral(": ") + what);
    };

    // A surface first: its twin follows it.
    QSet<QString> copied;   // bases of surfaces whose copy was left
    QSet<QString> named;    // ... and given its name here
    for (const QString &name : qAsConst(surfaces)) {
        const QString final = name.chopped(TemporarySuffix.size());
        const QString base = support.baseNameStl(final);
        copied.insert(base);
        QString why;
        if (listedFiles.contains(final) && !dir.exists(final)) {
            if (renameOver(dir.filePath(name), dir.filePath(final), &why)) {
                named.insert(base);
                say(name, QStringLiteral("named ") + final + QStringLiteral(", as the dictionaries list it."));
            } else {
                problems.append(dir.filePath(name) + QStringLiteral(" could not be renamed to ") + final
                                + QStringLiteral(": ") + why);
            }
        } else if (removeFile(dir.filePath(name), problems)) {
            say(name, QStringLiteral("removed, as the import did not end."));
        }
    }

    QSet<QString> listedBases;
    for (const QString &listed : listedFiles) {
        if (dir.exists(listed))
            listedBases.insert(support.baseNameStl(listed));
    }
    for (const QString &name : qAsConst(twins)) {
        const QString final = name.chopped(TemporarySuffix.size());
        const QString base = final.chopped(Extension.obj.size());
        // A twin made from a listed surface that was already in place, or
        // from the copy just named.
        const bool belongs = named.contains(base) || (!copied.contains(base) && listedBases.contains(base));
        QString why;
        if (!belongs) {
            if (removeFile(dir.filePath(name), problems))
                say(name, QStringLiteral("removed, as the import did not end."));
        } else if (renameOver(dir.filePath(name), dir.filePath(final), &why)) {
            say(name, QStringLiteral("named ") + final + QStringLiteral(", the twin of a listed surface."));
        } else {
            problems.append(dir.filePath(name) + QStringLiteral(" could not be renamed to ") + final
                            + QStringLiteral(": ") + why);
        }
    }
    // What is still there stays recorded, for the next opening.
    QStringList still;
    for (const QString &name : record) {
        if (CaseEntry::exists(dir.filePath(name)))
            still.append(name);
    }
    if (still != record)
        writeRecord(folder, still);
    return problems;
}
