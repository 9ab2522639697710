#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One time folder of a case, or of a postProcessing function object's output.
struct TimeFolder
{
    QString name; ///< the folder's own name, which is how it is opened
    double time = 0.0;
};

/// The sub-folders of \a folder whose names are numbers ("10", "0.100000",
/// "1e-05"), ordered by value; other names ("notes") are left out. The names
/// are kept as they stand, whatever time format the run used. A symbolic
/// link named like a time is left out too: what it leads to is not the
/// project's, to count, to start from, to write into or to remove from
/// (linkedTimeFolders lists them).
QList<TimeFolder> listTimeFolders(const QString &folder);

/// The symbolic links of \a folder named like time folders (listTimeFolders
/// leaves them out), whatever they lead to, sorted by name.
QStringList linkedTimeFolders(const QString &folder);
