#pragma once

#include "CutTimeFolder.h"
#include "IncludedFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

/// What a case's dictionaries make OpenFOAM run beyond its own code: shell
/// commands (a systemCall function object), C++ code it compiles and loads
/// (a coded function object, a coded boundary condition or source,
/// #codeStream, #calc) and libraries it loads ("libs", "...Libs") other than
/// OpenFOAM's own. A case received from elsewhere may hold any of them, and
/// they run with the user's rights when a step reads them, so the window
/// names them and asks first (ProgramConsent keeps the answer).
///
/// The scan is the window's question; OpenFOAM's own switch is the guard
/// behind it: the runner turns allowSystemOperations off for every program
/// unless the user said Yes to the code of the step (ShellCommand), so code
/// or a command the scan did not see is refused by OpenFOAM, and refusedIn()
/// names it. Libraries, which no switch stops, are found as OpenFOAM finds
/// them: every key its look-up of a library list matches, a name with or
/// without "lib" and an extension, every variable of the program's
/// environment, and the loader's search for a plain name.
///
/// Function objects (and the libraries they name) run only in the solver;
/// the rest in every program that reads their file: a dictionary, a field,
/// a file of the mesh, a time's uniform/ files. The files are read as
/// OpenFOAM reads them (their #include files too), through the bounded
/// opener, within one bound for all of them; a scan belongs on a worker
/// thread. No state; any thread.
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
    /// What runs could not be read whole to make the digest (a library past
    /// the bound): no answer covers it, so it is asked about every time.
    bool everyTime = false;

    /// One line for the question: "system/controlDict, functions/housekeeping
    /// (systemCall): touch done".
    QString line() const;
    /// What the consent is kept under: the file in \a caseFolder, the entry
    /// and a digest of what runs, so that a change of it asks again.
    QString consentKey(const QString &caseFolder) const;
};

/// A step's program as the scan takes it.
struct Program
{
    QString caseFolder;
    /// The variables of the program's environment as its shell sets them
    /// (ShellCommand::environment()); the scan adds those OpenFOAM sets
    /// itself (FOAM_CASE, FOAM_CASENAME) and $PWD, the case.
    IncludedFile::Environment environment;
    /// The folders of OpenFOAM's and the system's own libraries (ownLibraryFolders).
    QStringList ownLibraries;
    /// It runs the function objects of controlDict (the solver; no utility does).
    bool functionObjects = false;
};

/// What a scan found before a step.
struct Scan
{
    QList<Found> found;
    /// Files the program reads that were not read, relative to the case: past
    /// the bound all the scan shares, or past a field's bound, or refused by
    /// the reading (one that includes more than the reading takes). Their
    /// code, if any, is left to OpenFOAM's switch.
    QStringList unread;
    /// Why the step must not start, naming the file: one the program reads,
    /// or one that a file it reads includes, is a named pipe or a device,
    /// which OpenFOAM would wait on or read without end. Empty when none is.
    QString refused;
    /// The scan was cancelled before its end: what it found is not all.
    bool cancelled = false;
    /// The bytes it read and inflated, which the step's other checks share the bound with.
    qint64 bytes = 0;

    /// Code that OpenFOAM compiles or commands it runs were found, which its
    /// switch stops unless allowed (libraries are not among them).
    bool needsSwitch() const;
};

/// The folders OpenFOAM's own libraries are in: the system's library
/// folders (where Debian installs them, the folders the loader's
/// configuration names) and those of the OpenFOAM folder \a openFoamFolder
/// (platforms/*/lib and the folders in it), when given.
QStringList ownLibraryFolders(const QString &openFoamFolder);

/// The commands and code in the files \a files (relative to the case of
/// \a program; missing ones are left out), read within \a room bytes in all
/// (and a field's bound each). A library found in \a program's own
/// libraries, named plainly or by its path, is OpenFOAM's own and runs no
/// code of the case; any other is found. With \a cancel, the scan ends
/// when it is set, cancelled.
Scan scan(const Program &program, const QStringList &files, qint64 room = CutTimeFolder::StepCheckBytes,
          const std::atomic_bool *cancel = nullptr);

/// scan() of \a files in \a caseFolder, the program's environment taken as
/// this process's: the code found.
QList<Found> in(const QString &caseFolder, const QStringList &files, bool functionObjects,
                const QStringList &ownLibraries = ownLibraryFolders(QString()));

/// The files of \a folder (relative to \a caseFolder) a program may read:
/// the files directly in it, or with \a below in its folders too (a
/// compressed one by the name OpenFOAM reads it by, without ".gz", unless
/// the plain one is there), relative to the case. A named pipe or device
/// among them is listed too, for scan() to refuse.
QStringList filesOf(const QString &caseFolder, const QString &folder, bool below = false);

/// What OpenFOAM said it refused of the case's code in \a output (a
/// program's output, the case \a caseFolder): the file, relative to the
/// case, and the entry or lines, and what it was, a line each ("system/controlDict,
/// functions/housekeeping (system call)"). Empty when it refused nothing.
QStringList refusedIn(const QString &output, const QString &caseFolder);

/// The report of \a refused (refusedIn()), for the user.
QString refusalReport(const QStringList &refused);

} // namespace CaseCode
