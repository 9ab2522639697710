#pragma once

#include <QString>
#include <QStringList>

/// Which entries of a case folder are processor folders: the pieces of a
/// decomposed case, which decomposePar makes anew, a parallel run writes its
/// times into and Clean removes. The one place that decides it; every step
/// that looks for them asks here.
///
/// A processor folder is "processor" followed by digits only, by case
/// ("processor0", "processor12"), as decomposePar names them: a user's
/// "ProcessorNotes", "PROCESSOR_x" or "processorA" is none, and is neither
/// removed nor read as a piece of a parallel run.
class ProcessorFolders
{
public:
    /// Whether \a name names a processor folder.
    static bool isName(const QString &name);
    /// The folders of \a caseFolder so named, sorted; a plain file of such a
    /// name is none (the user's), and neither is a link (linked()): what it
    /// leads to is not the project's, to read as a piece or remove from.
    static QStringList in(const QString &caseFolder);
    /// The symbolic links of \a caseFolder so named that lead to a folder,
    /// sorted: decomposePar and Clean remove them, as links.
    static QStringList linked(const QString &caseFolder);

private:
    static QStringList named(const QString &caseFolder, bool links);
};
