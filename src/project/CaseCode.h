#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What a case's dictionaries make OpenFOAM run beyond its own code: shell
/// commands (a systemCall function object) and C++ code it compiles and
/// loads (a coded function object, a coded boundary condition or source,
/// #codeStream, #calc). A case received from elsewhere may hold any of them,
/// and they run with the user's rights when a step reads them, so the
/// window names them and asks first (ProgramConsent keeps the answer).
///
/// Function objects run only in the solver; the directives and the coded
/// conditions run in every program that reads their file. The files are
/// read as OpenFOAM reads them (their #include files too), through the
/// bounded opener. No state; any thread.
namespace CaseCode {

struct Found
{
    /// The file, relative to the case ("system/controlDict").
    QString file;
    /// The entry it stands in ("functions/housekeeping").
    QString entry;
    /// "systemCall", the coded type ("coded", "codedFixedValue"), "#codeStream" or "#calc".
    QString kind;
    /// What runs, as written: the commands, or the code's entries.
    QString what;
    /// A digest of all that runs (hex), which the consent is kept under.
    QByteArray digest;

    /// One line for the question: "system/controlDict, functions/housekeeping
    /// (systemCall): touch done".
    QString line() const;
    /// What the consent is kept under: the file in \a caseFolder, the entry
    /// and a digest of what runs, so that a change of it asks again.
    QString consentKey(const QString &caseFolder) const;
};

/// The commands and code in the files \a files (relative to \a caseFolder;
/// missing ones are left out). Function objects count only with
/// \a functionObjects (the solver runs them; no other step does).
QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects);

/// The files of \a folder (relative to \a caseFolder) a program may read:
/// the regular files directly in it, relative to the case.
QStringList filesOf(const QString &caseFolder, const QString &folder);

} // namespace CaseCode
