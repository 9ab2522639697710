#pragma once

// Small helpers the constant-folder suites share: a project folder with its
// "constant" sub-folder and hand-written dictionaries.

#include "GoldenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace PhysicsTestKit {

inline QString constantPath(const QTemporaryDir &project, const QString &name)
{
    QDir(project.path()).mkpath(QStringLiteral("constant"));
    return project.filePath(QStringLiteral("constant/") + name);
}

/// A dictionary as a user or another tool may have written it: header, then \a body.
inline bool writeDictionary(const QString &path, const QString &className, const QString &body)
{
    return GoldenFile::write(path, QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                                  "    class       %1;\n    object      %2;\n}\n")
                                           .arg(className, QFileInfo(path).fileName())
                                       + body);
}

/// Counts the lines whose first word is \a key.
inline int countKeyLines(const QString &text, const QString &key)
{
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0) == key)
            ++count;
    return count;
}

} // namespace PhysicsTestKit
