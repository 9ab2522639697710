#include "CommandLine.h"

QString projectFileArgument(int argc, char *argv[])
{
    if (argc < 2 || !argv[1])
        return QString();
    return QString::fromUtf8(argv[1]);
}
