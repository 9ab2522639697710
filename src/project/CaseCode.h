#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// What a case's dictionaries make OpenFOAM run beyond its own code: shell
/// commands (a systemCall function object), C++ code it compiles and loads
/// (a coded function object, a coded boundary condition or source,
/// #codeStream, #calc) and libraries it loads ("libs", "...Libs") other than
/// OpenFOAM's own. A case received from elsewhere may hold any of them, and
/// they run with the user's rights when a step reads them, so the window
/// names them and asks first (ProgramConsent keeps the answer).
///
/// Function objects (and the libraries they name) run only in the solver;
/// the rest in every program that reads their file: a dictionary, a field,
/// the mesh's boundary file. The files are read as OpenFOAM reads them
/// (their #include files too), through the bounded opener; a field may be
/// large, so a scan belongs on a worker thread. No state; any thread.
namespace CaseCode {

struct Found
{
    /// The file, relative to the case ("system/controlDict").
    QString file;
    /// The entry it stands in ("functions/housekeeping").
    QString entry;
    /// "systemCall", the coded type ("coded", "codedFixedValue"), "#codeStream",
    /// "#calc" or "library".
    QString kind;
    /// What runs, as written: the commands, the code's entries, or the
    /// library as named and the file it is.
    QString what;
    /// A digest of all that runs (hex), which the consent is kept under: of
    /// a library, its name and its file's bytes.
    QByteArray digest;

    /// One line for the question: "system/controlDict, functions/housekeeping
    /// (systemCall): touch done".
    QString line() const;
    /// What the consent is kept under: the file in \a caseFolder, the entry
    /// and a digest of what runs, so that a change of it asks again.
    QString consentKey(const QString &caseFolder) const;
};

/// The folders OpenFOAM's own libraries are in: the system's library
/// folders (where Debian installs them) and those of the OpenFOAM folder
/// \a openFoamFolder (platforms/*/lib and the folders in it), when given.
QStringList ownLibraryFolders(const QString &openFoamFolder);

/// The commands and code in the files \a files (relative to \a caseFolder;
/// missing ones are left out). Function objects count only with
/// \a functionObjects (the solver runs them; no other step does). A library
/// found in \a ownLibraries (ownLibraryFolders), named plainly or by its
/// path, is OpenFOAM's own and runs no code of the case; any other is found.
QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects,
                const QStringList &ownLibraries = ownLibraryFolders(QString()));

/// The files of \a folder (relative to \a caseFolder) a program may read:
/// the regular files directly in it (a compressed one by the name OpenFOAM
/// reads it by, without ".gz"), relative to the case.
QStringList filesOf(const QString &caseFolder, const QString &folder);

} // namespace CaseCode
