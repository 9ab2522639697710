#pragma once

// Small helpers shared by the project suites.

#include "FileDecomposeParDict.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "ProcessProject.h"
#include "RunningStep.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectTestKit {

/// The record of the running step in \a folder as a window on another
/// machine ("lab2.example") wrote it: a project copied from there.
inline bool makeRecordReceived(const QString &folder)
{
    const QString path = QDir(folder).filePath(RunningStep::fileName());
    QString text = GoldenFile::read(path);
    text.replace(QRegularExpression(QStringLiteral("(^|\n)host=[^\n]*")), QStringLiteral("\\1host=lab2.example"));
    text.replace(QRegularExpression(QStringLiteral("(^|\n)machine=[^\n]*")),
                 QStringLiteral("\\1machine=0123456789abcdef0123456789abcdef"));
    return !text.isEmpty() && GoldenFile::write(path, text);
}

/// The names of the processes whose working folder is \a folder, by process
/// id: a run of that case and nothing started by suites running beside this one.
inline QMap<int, QString> processesWorkingIn(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QMap<int, QString> names;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (QFile::symLinkTarget(QStringLiteral("/proc/") + entry + QStringLiteral("/cwd")) == canonical)
            names.insert(entry.toInt(),
                         GoldenFile::read(QStringLiteral("/proc/") + entry + QStringLiteral("/comm")).trimmed());
    }
    return names;
}

/// The names of the processes working in \a folder, sorted.
inline QStringList processesIn(const QString &folder)
{
    QStringList names = processesWorkingIn(folder).values();
    names.sort();
    return names;
}

/// The ids of the processes of program \a name working in \a folder.
inline QList<int> processIdsIn(const QString &folder, const QString &name)
{
    return processesWorkingIn(folder).keys(name);
}

/// The running processes named \a name in process group \a group (a
/// step's programs, its watcher), from /proc.
inline QList<int> processesOfGroup(qint64 group, const QByteArray &name)
{
    QList<int> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": a zombie only waits to be reaped.
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (open > 0 && fields.size() > 2 && fields.at(0) != "Z" && fields.at(2).toLongLong() == group
            && text.mid(open + 1, close - open - 1) == name)
            found.append(entry.toInt());
    }
    return found;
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

/// A project in \a folder whose steps run the OpenFOAM folder \a openFoam
/// (a stand-in's), holding the base case as its own.
inline bool writeProjectRunning(const QString &folder, const QString &openFoam)
{
    {
        ProcessProject made(folder);
        if (made.createProject() != 1 || made.loadPathOpenFoam(openFoam, true) != 0)
            return false;
    }
    return OpenFoamCase::writeBaseCaseAsProject(folder);
}

/// Copies the file \a from to \a to below \a dir, making its folders.
inline bool copyInto(const QDir &dir, const QString &from, const QString &to)
{
    return dir.mkpath(QFileInfo(dir.filePath(to)).path()) && QFile::copy(from, dir.filePath(to));
}

/// The text a symbolic link holds, as written.
inline QString linkText(const QString &path)
{
    QByteArray target(4096, '\0');
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), target.data(), size_t(target.size()));
    return size > 0 ? QFile::decodeName(target.left(int(size))) : QString();
}

/// Everything below \a root without following a link, sorted: "folder/",
/// "link -> target" and "file: content" (a whole tree compared before and
/// after shows that nothing in it changed).
inline QStringList snapshot(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            entries.append(name + QStringLiteral(" -> ") + linkText(path));
        else if (info.isDir())
            entries.append(name + QLatin1Char('/'));
        else
            entries.append(name + QStringLiteral(": ") + GoldenFile::read(path));
    }
    entries.sort();
    return entries;
}

/// A tree of a few folders and files at \a root that nothing may touch.
inline bool writeSentinelTree(const QString &root)
{
    return QDir().mkpath(root + QStringLiteral("/zero/inner")) && QDir().mkpath(root + QStringLiteral("/results"))
           && GoldenFile::write(root + QStringLiteral("/zero/U"), QStringLiteral("keep U\n"))
           && GoldenFile::write(root + QStringLiteral("/zero/inner/p"), QStringLiteral("keep p\n"))
           && GoldenFile::write(root + QStringLiteral("/results/data"), QStringLiteral("keep data\n"))
           && GoldenFile::write(root + QStringLiteral("/notes.txt"), QStringLiteral("keep notes\n"));
}

/// Sets the modification time of \a path (a file or a folder) \a seconds back.
inline bool backdate(const QString &path, int seconds)
{
    const qint64 when = QDateTime::currentSecsSinceEpoch() - seconds;
    const struct timespec times[2] = {{time_t(when), 0}, {time_t(when), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

/// Every file and folder below \a root, sorted, folders with a trailing "/".
inline QStringList listTree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.append(QDir(root).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? "/" : ""));
    }
    entries.sort();
    return entries;
}

/// The case-file objects of \a p that are set and are its children; -1
/// when the two counts differ.
inline int objectCount(const ProcessProject &p)
{
    const QList<bool> set = {
        p.alphaWater != nullptr, p.epsilon != nullptr, p.k != nullptr, p.omega != nullptr, p.nut != nullptr,
        p.p_rgh != nullptr, p.porosityIndex != nullptr, p.U != nullptr, p.pointDisplacement != nullptr,
        p.g != nullptr, p.transportProperties != nullptr, p.turbulenceProperties != nullptr,
        p.waveProperties != nullptr, p.porosityDict != nullptr, p.dynamicMeshDict != nullptr,
        p.boundary != nullptr, p.blockMeshDict != nullptr, p.extrudeMeshDict != nullptr,
        p.controlDict != nullptr, p.decomposeParDict != nullptr, p.fvSchemes != nullptr,
        p.fvSolution != nullptr, p.sampleDict != nullptr, p.setFieldsDict != nullptr,
        p.snappyHexMeshDict != nullptr, p.surfaceFeatureExtractDict != nullptr};
    const int children = p.findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly).size();
    return set.count(true) == children ? children : -1;
}

/// A new project "flume1" in a temporary folder, kept when the test fails.
struct NewProject
{
    NewProject()
        : folder(dir.filePath(QStringLiteral("flume1")))
        , project(new ProcessProject(folder))
    {
        created = project->createProject() == 1;
    }
    ~NewProject() { dir.setAutoRemove(!QTest::currentTestFailed()); }

    QString fileText() const { return GoldenFile::read(project->pathFileProject()); }
    /// A second model loading the same folder, as opening the project does.
    std::unique_ptr<ProcessProject> reopened(QString *failedName = nullptr) const
    {
        auto loaded = std::make_unique<ProcessProject>(folder);
        QString name;
        loadResult = loaded->loadProject(name);
        if (failedName)
            *failedName = name;
        return loaded;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<ProcessProject> project;
    bool created = false;
    mutable int loadResult = 1;
};

/// A snappyHexMeshDict that only castellates the mesh around constant/triSurface/obstacle.stl,
/// keeping the cells that hold \a location ("x y z"): the quickest real snappyHexMesh.
inline QString castellatedSnappyDict(const QString &location)
{
    return QStringLiteral(R"foam(FoamFile
{
    version     2.0;
    format      ascii;
    class       dictionary;
    object      snappyHexMeshDict;
}
castellatedMesh true;
snap            false;
addLayers       false;
geometry
{
    obstacle.stl { type triSurfaceMesh; name obstacle; }
}
castellatedMeshControls
{
    maxLocalCells 1000000;
    maxGlobalCells 2000000;
    minRefinementCells 0;
    nCellsBetweenLevels 1;
    features ();
    refinementSurfaces { obstacle { level (0 0); } }
    resolveFeatureAngle 30;
    refinementRegions {}
    locationInMesh (%1);
    allowFreeStandingZoneFaces true;
}
snapControls { nSmoothPatch 3; tolerance 2.0; nSolveIter 30; nRelaxIter 5; }
addLayersControls
{
    relativeSizes true; layers {} expansionRatio 1.0; finalLayerThickness 0.3; minThickness 0.1;
    nGrow 0; featureAngle 60; nRelaxIter 3; nSmoothSurfaceNormals 1; nSmoothNormals 3;
    nSmoothThickness 10; maxFaceThicknessRatio 0.5; maxThicknessToMedialRatio 0.3;
    minMedianAxisAngle 90; nBufferCellsNoExtrude 0; nLayerIter 50;
}
meshQualityControls
{
    maxNonOrtho 65; maxBoundarySkewness 20; maxInternalSkewness 4; maxConcave 80; minVol 1e-13;
    minTetQuality 1e-15; minArea -1; minTwist 0.02; minDeterminant 0.001; minFaceWeight 0.05;
    minVolRatio 0.01; minTriangleTwist -1; nSmoothScale 4; errorReduction 0.75;
}
mergeTolerance 1e-6;
)foam")
        .arg(location);
}

/// Starts this suite's binary again as the window whose death a test plays:
/// its main() sees \a variable set and runs a step on \a arguments.
inline bool startAsAWindow(QProcess &window, const char *variable, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(variable), QStringLiteral("1"));
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(QCoreApplication::applicationFilePath(), arguments);
    return window.waitForStarted();
}

/// The body of such a window: opens the project at \a folder, readies it
/// with \a before, and runs the step \a code until it is killed.
inline int runStepAsAWindow(const QString &folder, const QString &code,
                            const std::function<void(ProcessProject &)> &before = {})
{
    ProcessProject project(folder);
    QString failed;
    if (project.loadProject(failed) != 0 || project.acceptOpenFoamFolder() != 0)
        return 1;
    if (before)
        before(project);
    FunctionsFOAM runner(&project);
    if (!runner.execute(code))
        return 1;
    return QCoreApplication::exec();
}

} // namespace ProjectTestKit
