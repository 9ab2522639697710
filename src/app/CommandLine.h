#pragma once

#include <QString>

/// The project file named on the command line: the first argument decoded as
/// UTF-8 (whatever the locale) and made absolute against the working folder,
/// or a null string without arguments. Further arguments are ignored.
QString projectFileArgument(int argc, char *argv[]);
