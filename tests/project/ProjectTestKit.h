#pragma once

// Small helpers shared by the project suites.

#include "FileDecomposeParDict.h"
#include "GoldenFile.h"
#include "ProcessProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ProjectTestKit {

/// The names of the processes whose working folder is \a folder, sorted: a
/// run of that case and nothing started by suites running beside this one.
inline QStringList processesIn(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QStringList names;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/cwd")) == canonical)
            names.append(GoldenFile::read(QStringLiteral("/proc/") + entry + QStringLiteral("/comm")).trimmed());
    }
    names.sort();
    return names;
}

/// decomposeParDict splitting the flume along x into \a subdomains parts, read into the project.
inline bool writeDecomposeParDict(ProcessProject &project, int subdomains)
{
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                        "    class       dictionary;\n    object      decomposeParDict;\n}\n"
                                        "numberOfSubdomains %1;\nmethod          simple;\ncoeffs\n{\n"
                                        "    n               (%1 1 1);\n    delta           0.001;\n}\n")
                             .arg(subdomains);
    return GoldenFile::write(project.decomposeParDict->path(), text) && project.decomposeParDict->load() == 0
           && project.decomposeParDict->numberOfSubdomains() == subdomains;
}

} // namespace ProjectTestKit
