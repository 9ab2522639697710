/*
 * Writes a throwaway OpenFOAM folder whose etc/bashrc puts its own bin first on PATH, with one
 * shell script per utility; the mesh script copies test data into constant/polyMesh through two
 * environment variables that setMeshEnvironment must set before it runs.
 */
#include "StandInOpenFoam.h"

#include "GoldenFile.h"

#include <QDir>
#include <QFile>

namespace {

// The bin path comes from the bashrc's own location, so the folder works wherever it is written.
const QString Bashrc = QStringLiteral(
    "# stand-in environment: the stand-in utilities come first\n"
    "PATH=\"$(cd \"$(dirname \"${BASH_SOURCE[0]}\")/..\" && pwd)/bin:$PATH\"\n");

} // namespace

bool StandInOpenFoam::write(const QString &folder, const QList<QPair<QString, QString>> &utilities)
{
    if (!QDir().mkpath(folder + "/etc") || !QDir().mkpath(folder + "/bin"))
        return false;
    if (!GoldenFile::write(folder + "/etc/bashrc", Bashrc))
        return false;
    for (const auto &utility : utilities) {
        const QString path = folder + "/bin/" + utility.first;
        // Without the execute bit the utility could not run; the first failure stops, leaving
        // earlier files behind.
        if (!GoldenFile::write(path, QStringLiteral("#!/bin/sh\n") + utility.second)
            || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    }
    return true;
}

QString StandInOpenFoam::meshScript()
{
    return QStringLiteral("mkdir -p constant/polyMesh && cp \"$STANDIN_BOUNDARY\" constant/polyMesh/boundary\n"
                          "cp \"$STANDIN_MESH\"/* constant/polyMesh/\n");
}

void StandInOpenFoam::setMeshEnvironment()
{
    qputenv("STANDIN_BOUNDARY", TIDLOX_TEST_DATA_DIR "/casefiles/fields/boundary_blockMesh.input");
    qputenv("STANDIN_MESH", TIDLOX_TEST_DATA_DIR "/project/standInMesh");
}
