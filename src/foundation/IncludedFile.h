#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// Where an #include leads, as OpenFOAM finds the file when it runs in a
/// case: the one rule the check and the reading of a dictionary share.
/// No state; any thread.
namespace IncludedFile {

/// The variables of a program's environment, by name.
using Environment = QHash<QString, QString>;

/// The file an #include of \a name finds when OpenFOAM runs in the case
/// \a caseFolder (DictionaryText::caseFolderOf): \a name read from \a folder
/// (the including file's; relative as it is when that is empty),
/// "<case>/", "<system>/" and "<constant>/" and $FOAM_CASE from the case,
/// an #includeEtc (\a etc) from \a etcFolder, or else from the first of
/// etcFolders() that holds it (the last when none does: the file OpenFOAM
/// says is missing), and, with \a environment (the program's), every other
/// variable and a leading "~/" from it (expand()). Empty when it depends on
/// what is not known here (a variable without the environment or not in it,
/// "~user", no case, no etc folder).
QString path(const QString &name, const QString &folder, const QString &caseFolder, bool etc = false,
             const QString &etcFolder = QString(), const Environment *environment = nullptr);

/// Expands in \a name, as OpenFOAM expands a file name it reads, the
/// variables of \a environment ("$NAME", "${NAME}", "${NAME:-word}",
/// "${NAME:+word}") and a leading "~/" ($HOME). False when it names a
/// variable \a environment lacks, which stops OpenFOAM, or a home that is
/// not known here ("~user/"); \a name is then as it was.
bool expand(QString &name, const Environment &environment);

/// The folders OpenFOAM looks in for the file of an #includeEtc, in its
/// order, for the installation the open project runs with (OpenFoamEtc),
/// set by the project once that installation is known; none until then,
/// and an #includeEtc is then taken as found. Any thread.
void setEtcFolders(const QStringList &folders);
QStringList etcFolders();
/// Whether \a path (absolute) lies in one of etcFolders().
bool isEtcFile(const QString &path);

} // namespace IncludedFile
