#pragma once

#include <QString>

/// Where an #include leads, as OpenFOAM finds the file when it runs in a
/// case: the one rule the check and the reading of a dictionary share.
/// No state; any thread.
namespace IncludedFile {

/// The file an #include of \a name finds when OpenFOAM runs in the case
/// \a caseFolder (DictionaryText::caseFolderOf): \a name read from \a folder
/// (the including file's; relative as it is when that is empty),
/// "<case>/", "<system>/" and "<constant>/" and $FOAM_CASE from the case,
/// an #includeEtc (\a etc) from \a etcFolder. Empty when it depends on what
/// is not known here (another variable, "~", no case, no etc folder).
QString path(const QString &name, const QString &folder, const QString &caseFolder, bool etc = false,
             const QString &etcFolder = QString());

} // namespace IncludedFile
