#include "CommandLine.h"

#include <QDir>
#include <QFileInfo>

QString projectFileArgument(int argc, char *argv[])
{
    if (argc < 2 || !argv[1])
        return QString();
    const QString argument = QString::fromUtf8(argv[1]);
    if (argument.isEmpty())
        return argument;
    // Made absolute here, where the working folder is the user's: a relative
    // path would name the project "." and reach other programs as it was
    // typed, an option when it starts with "-".
    return QDir::cleanPath(QFileInfo(argument).absoluteFilePath());
}
