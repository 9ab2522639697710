#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

/// A temporary case folder holding the folders case files live in (system,
/// constant, constant/polyMesh, constant/triSurface, 0, 0.orig). It goes
/// when the test function passed and stays, its path logged, when it failed.
/// Make it before the checks: a failed check returns from the test function
/// at once, and only then does the folder's end see the verdict.
class CaseFolder
{
public:
    CaseFolder();
    ~CaseFolder();
    CaseFolder(const CaseFolder &) = delete;
    CaseFolder &operator=(const CaseFolder &) = delete;

    /// False when the folder or one of its subfolders could not be made.
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }
    QDir dir() const { return QDir(m_dir.path()); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }

    /// Writes \a text as UTF-8 to the file at \a relative; false when it cannot.
    bool write(const QString &relative, const QString &text) const;
    /// The text of the file at \a relative (empty when it cannot be read).
    QString read(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
