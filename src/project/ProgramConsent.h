#pragma once

#include <QString>
#include <QStringList>

/// The OpenFOAM folders and ParaView programs the user confirmed: chosen on
/// a preferences page, or accepted in a question that named them. A project
/// file received from elsewhere may name any program; only a confirmed one is
/// started, and only a confirmed folder's etc/bashrc is sourced. Likewise the
/// commands and code a case's dictionaries make OpenFOAM run (CaseCode),
/// each under its file, entry and a digest of what it runs.
///
/// The record is the user's own, never a project's nor the program's (the
/// user's configuration folder, UserFolder, beside the recent list), one
/// "openfoam=", "paraview=" or "code=" line per entry. Without a record file
/// the confirmations last as long as the process. Paths are compared as written.
class ProgramConsent
{
public:
    enum Kind { OpenFoamFolder, ParaviewProgram, CaseCode };

    /// Confirmations kept for this process only.
    ProgramConsent() = default;
    /// Confirmations kept in \a recordFile.
    explicit ProgramConsent(const QString &recordFile);

    /// The record file for a recent-projects list at \a recentProjectsFile: beside it.
    static QString recordFileBeside(const QString &recentProjectsFile);

    QString recordFile() const { return m_recordFile; }
    bool isConfirmed(Kind kind, const QString &path) const;
    /// Records \a path as confirmed; false when the record could not be
    /// written or the path holds a line break, which a line of the record
    /// cannot (the confirmation then lasts for this process).
    bool confirm(Kind kind, const QString &path) const;

private:
    QStringList entries() const;

    QString m_recordFile;
};
