/*
 * Reads and writes the project file while watching for edits made elsewhere. snapshot() takes the
 * file's bytes and digest as they are on disk now. read() parses them into key=value pairs and a
 * damage text. remember() keeps the bytes, digest and values of the last read or write. write()
 * compares a fresh snapshot's digest with the remembered one to tell another writer's change, asks
 * DiskChangeQuestion before going over it, and edits only the given keys unless the file must be
 * written whole. Until read() or write() has remembered a digest, holds() is false and write()
 * sees no one else's change.
 */
#include "ProjectFile.h"

#include "BoundedFile.h"
#include "DiskChangeQuestion.h"
#include "MyFile.h"
#include "SharedConstants.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// A line shown in a message: short, and only when it is plain text.
QString shownLine(const QString &line)
{
    // Any character that is not printable hides the whole line, and the message then quotes
    // nothing; a line of 50 printable characters shows as its first 40 and "...".
    const int most = 40;
    for (const QChar c : line) {
        if (!c.isPrint())
            return QString();
    }
    return QLatin1Char('"') + (line.size() > most ? line.left(most) + QStringLiteral("...") : line)
           + QLatin1Char('"');
}

// The lines another writer changed: those it removed from what this window
// read, and those it added.
QString othersChange(const QStringList &read, const QStringList &now)
{
    // Removed lines come first, then added ones, at most twelve in all. shown grows only for a
    // differing line, so it counts every one of them: with 15 differing lines, 12 are listed and
    // "(3 more lines)" ends the text. Membership is tested, not position, so a line that only
    // moved is no change.
    const int most = 12;
    QString text = QStringLiteral("Changed on disk since this window read it:\n");
    int shown = 0;
    for (const QString &line : read) {
        if (!now.contains(line) && shown++ < most)
            text += QStringLiteral("- ") + line + QLatin1Char('\n');
    }
    for (const QString &line : now) {
        if (!read.contains(line) && shown++ < most)
            text += QStringLiteral("+ ") + line + QLatin1Char('\n');
    }
    if (shown > most)
        text += QStringLiteral("  (%1 more lines)\n").arg(shown - most);
    return text;
}

// A separator line such as "-----": it starts and ends with a dash (a lone "-" counts too), and is
// neither a setting nor damage.
bool isRule(const QString &line)
{
    return line.startsWith(QLatin1Char('-')) && line.endsWith(QLatin1Char('-'));
}

} // namespace

ProjectFile::ProjectFile(const QString &path)
    : m_path(path)
{
}

ProjectFile::Snapshot ProjectFile::snapshot() const
{
    Snapshot now;
    const QFileInfo info(m_path);
    // A link whose target is gone still counts as present; exists() follows links and would call
    // it missing.
    now.exists = info.exists() || info.isSymLink();
    if (!now.exists)
        return now;
    QFile file;
    const BoundedFile::Outcome opened = BoundedFile::open(m_path, file);
    if (!opened.ok()) {
        now.error = opened.reason;
        return now;
    }
    now.readable = true;
    // A file over the bound is never read: its digest is made from its size and modification time,
    // so a later change of either still reads as another writer's change.
    if (file.size() > MaximumBytes) {
        // Told apart by its size and time, never read.
        now.oversized = true;
        now.digest = MyFile::bytesDigest(QByteArray::number(file.size()) + ' '
                                         + QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
        return now;
    }
    // One byte more than the bound is asked for, so a file that grew past it after its size was
    // taken is caught as oversized, and its bytes are dropped.
    now.bytes = file.read(MaximumBytes + 1);
    now.oversized = now.bytes.size() > MaximumBytes;
    if (now.oversized)
        now.bytes.clear();
    now.digest = MyFile::bytesDigest(now.bytes);
    return now;
}

void ProjectFile::remember(const QByteArray &bytes, const QByteArray &digest)
{
    m_digest = digest;
    m_bytes = bytes;
    m_values.clear();
    // Later lines of a key replace earlier ones in m_values, so a key written twice reads as its
    // last value.
    for (const QString &line : MyFile::varLines(bytes)) {
        const int equal = line.indexOf(QLatin1Char('='));
        if (equal >= 0)
            m_values.insert(line.left(equal), line.mid(equal + 1));
    }
}

bool ProjectFile::holds(const QString &key, const QString &value) const
{
    // A file never read nor written here has a null digest and so holds nothing, not even the
    // empty value that an absent key would otherwise match.
    return !m_digest.isNull() && m_values.value(key) == value;
}

QList<QPair<QString, QString>> ProjectFile::read(const QString &title, const QStringList &settings)
{
    // Everything remembered is cleared first, so a missing file leaves a null digest and no
    // damage: the next write() creates it without asking.
    m_damage.clear();
    m_values.clear();
    m_digest.clear();
    m_bytes.clear();
    const Snapshot now = snapshot();
    if (!now.exists)
        return {};
    // For an oversized file this is its size-and-time digest, so a later write() can still tell
    // another writer's change.
    m_digest = now.digest;
    if (!now.readable) {
        m_damage = QStringLiteral("it cannot be read (") + now.error + QLatin1Char(')');
        return {};
    }
    if (now.oversized) {
        m_damage = QStringLiteral("it holds %1 bytes, far more than a project file holds, and was not read")
                       .arg(QFileInfo(m_path).size());
        return {};
    }
    remember(now.bytes, now.digest);

    const QStringList lines = MyFile::varLines(now.bytes);
    // Only the title's first word and a space must start the first line: a title "Foo project"
    // accepts any first line that begins "Foo ".
    const QString titleStart = title.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ');
    QList<QPair<QString, QString>> entries;
    QStringList unread;
    QStringList found;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const int equal = line.indexOf(QLatin1Char('='));
        if (equal >= 0) {
            entries.append({line.left(equal), line.mid(equal + 1)});
            found.append(line.left(equal));
            continue;
        }
        // A title-like line counts only as the first line; anywhere further down it is an unread
        // line.
        const bool titleLine = i == 0 && line.startsWith(titleStart);
        if (!line.isEmpty() && !titleLine && !isRule(line))
            unread.append(line);
    }

    QStringList parts;
    if (lines.isEmpty() || !lines.first().startsWith(titleStart))
        parts.append(QStringLiteral("its first line is not the title \"") + title + QLatin1Char('"'));
    QStringList missing;
    for (const QString &key : settings) {
        if (!found.contains(key))
            missing.append(key);
    }
    if (!missing.isEmpty())
        parts.append(QStringLiteral("it lacks the setting%1 ").arg(missing.size() > 1 ? "s" : "")
                     + missing.join(QStringLiteral(", ")));
    // A line that is no setting in a file otherwise whole is read past (an
    // edit by hand); in a damaged one it tells what was lost.
    if (!parts.isEmpty() && !unread.isEmpty()) {
        const QString first = shownLine(unread.first());
        // With one unread line this reads "1 line holds no setting", with three "3 lines hold no
        // setting", then the first such line in quotes when shownLine() allows it.
        parts.append(QStringLiteral("%1 line%2 hold%3 no setting").arg(unread.size())
                         .arg(unread.size() > 1 ? "s" : "", unread.size() > 1 ? "" : "s")
                     + (first.isEmpty() ? QString() : QStringLiteral(" (") + first + QLatin1Char(')')));
    }
    // Empty when the title and every setting were found, even when stray lines were read past.
    m_damage = parts.join(QStringLiteral("; "));
    return entries;
}

ProjectFile::Outcome ProjectFile::write(const QList<QPair<QString, QString>> &keyValues,
                                        const QStringList &removedWords, const std::function<QByteArray()> &whole,
                                        QString *why, bool rewriteWhole)
{
    // The file is looked at again now rather than taken from the last read, since another window
    // or editor may have changed it since.
    const Snapshot now = snapshot();
    if (now.exists && !now.readable) {
        if (why)
            *why = now.error;
        return Outcome::Failed;
    }
    // Bytes of another writer since this window read or wrote the file.
    const bool rewrite = rewriteWhole || !now.exists || now.oversized || !m_damage.isEmpty();
    // With no remembered digest nothing counts as another's change. A file removed since it was
    // read does not exist now, so it is written whole without asking.
    const bool others = now.exists && !m_digest.isNull() && now.digest != m_digest;
    if (others) {
        // The question shows what this write would make of the file, so the same edit is worked
        // out here first; whole() may therefore be called twice.
        const QByteArray base = rewrite ? whole() : now.bytes;
        const QByteArray written = MyFile::withVarLines(base, removedWords, keyValues);
        const QString change = othersChange(MyFile::varLines(m_bytes), MyFile::varLines(now.bytes))
                               + DiskChangeQuestion::changeText(MyFile::varLines(now.bytes), MyFile::varLines(written));
        // Overwrite goes on to write; Reload and Cancel leave the file as it is, for the caller to
        // read again or keep.
        switch (DiskChangeQuestion::current().ask(m_path, change)) {
        case DiskChangeQuestion::Overwrite:
            break;
        case DiskChangeQuestion::Reload:
            return Outcome::Reloaded;
        case DiskChangeQuestion::Cancel:
            if (why)
                *why = UserMsg.changedOnDiskKept;
            return Outcome::Kept;
        }
    }
    const QByteArray base = rewrite ? whole() : now.bytes;
    const QByteArray written = MyFile::withVarLines(base, removedWords, keyValues);
    const Outcome done = others ? Outcome::Overwritten : Outcome::Written;
    // The edit changes nothing: the disk is left alone and its digest is remembered, so a later
    // write measures others' changes from these bytes.
    if (now.exists && !rewrite && written == now.bytes) {
        remember(written, now.digest);
        return done;
    }
    QString error;
    // The project file lies in the project's folder: a link of it out of there is the user's.
    if (!MyFile(QFileInfo(m_path).path()).writeBytes(m_path, written, &error)) {
        if (why)
            *why = error.isEmpty() ? QStringLiteral("Unknown error") : error;
        return Outcome::Failed;
    }
    // A successful write replaces the damaged text, so the next write edits lines in place instead
    // of writing the file whole.
    m_damage.clear();
    remember(written, MyFile::bytesDigest(written));
    return done;
}
