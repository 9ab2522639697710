#pragma once

#include <QList>
#include <QString>

/// One time folder of a postProcessing function object's output.
struct TimeFolder
{
    QString name; ///< the folder's own name, which is how it is opened
    double time = 0.0;
};

/// The sub-folders of \a folder whose names are numbers ("10", "0.100000",
/// "1e-05"), ordered by value; other names ("notes") are left out. The names
/// are kept as they stand, whatever time format the run used.
QList<TimeFolder> listTimeFolders(const QString &folder);
