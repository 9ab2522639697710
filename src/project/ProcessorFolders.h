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
    /// The folders of \a caseFolder so named, sorted, links to folders
    /// among them; a plain file of such a name is none (the user's).
    static QStringList in(const QString &caseFolder);
};
