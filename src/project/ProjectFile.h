#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

/// The project file: key=value lines under a title, which this program and
/// the user (or another program) may both edit.
///
/// It is read with a bounded size and remembers the bytes it read, and what
/// it could not read (damage()). A write changes only the lines of the keys
/// it is given, in the file as it is on disk now; when those bytes changed
/// since they were read or written here, DiskChangeQuestion asks first. A
/// file read damaged (or gone) is written whole again from the caller's text.
///
/// GUI thread (the question may show a dialog).
class ProjectFile
{
public:
    /// No project file is longer: a larger one is not read (a huge or sparse
    /// file would hold the window up and fill its memory).
    static constexpr qint64 MaximumBytes = qint64(64) << 20;

    explicit ProjectFile(const QString &path);

    QString path() const { return m_path; }

    /// Reads the file and returns its key=value lines in file order (key,
    /// the text after the first "="; a line may end with CR LF). \a title is
    /// the first line the program writes (its first word starts the file's
    /// first line), \a settings the keys it always writes: a file that lacks
    /// either is damaged, and damage() says what was not read (also the
    /// lines that are neither key=value, empty nor a rule). Keys of other
    /// versions are no damage. A missing file reads as nothing.
    QList<QPair<QString, QString>> read(const QString &title, const QStringList &settings);
    /// What the last read() could not read, in the user's words ("its first
    /// line is not ..., it lacks the settings ..."); empty when it read whole.
    QString damage() const { return m_damage; }
    /// The key's value as the file held it when last read or written here;
    /// empty when it has no such line or was never read.
    QString value(const QString &key) const { return m_values.value(key); }
    /// Whether the file held \a key=\a value then (an absent key holds the
    /// empty value); false for a file never read nor written here.
    bool holds(const QString &key, const QString &value) const;

    enum class Outcome {
        Written,  ///< the file holds the keys now (also when it held them already)
        Overwritten, ///< written over another writer's change, on the user's word: the file holds the keys now
        Kept,     ///< changed on disk, and the user kept it: nothing written
        Reloaded, ///< changed on disk, and the user chose to read it again: nothing written
        Failed,   ///< it could not be read or written; \a why says why
    };
    /// Sets the lines of \a keyValues (appended when missing) in the file as
    /// it is now, after dropping the empty lines and those whose key contains
    /// one of \a removedWords (none when it is empty); every other line keeps
    /// its bytes. A file read damaged, or missing, is replaced by \a whole()
    /// with the same edit, and so is every file with \a rewriteWhole. \a why
    /// receives the reason of Kept and Failed.
    Outcome write(const QList<QPair<QString, QString>> &keyValues, const QStringList &removedWords,
                  const std::function<QByteArray()> &whole, QString *why, bool rewriteWhole = false);

private:
    struct Snapshot {
        bool exists = false;
        bool readable = false;
        bool oversized = false;
        QByteArray bytes;
        QByteArray digest;
        QString error;
    };
    Snapshot snapshot() const;
    void remember(const QByteArray &bytes, const QByteArray &digest);

    QString m_path;
    QByteArray m_digest; ///< of the bytes last read or written here; null: none
    QByteArray m_bytes;  ///< those bytes (none for a file too large to read)
    QHash<QString, QString> m_values;
    QString m_damage;
};
