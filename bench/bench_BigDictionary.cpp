// Opening a received case whose 0.orig/U holds a nonuniform internalField
// of millions of vectors (as after a run; by default about 100 MB): the time
// the project model takes to read the case, which Load Project spends on the
// GUI thread, against reading the file's bytes and against the same case
// with a uniform U. Target: the window answers throughout, so the reading
// on the GUI thread takes at most 1 s. Prints each figure with its verdict;
// the exit status is 1 when the target is not met or not measured.
//
// Usage: bench_BigDictionary [--megabytes N]

#include "BenchVerdicts.h"
#include "ProcessProject.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

const qint64 GuiThreadTargetMs = 1000;
const QString DamBreak =
    QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/laminar/damBreak/damBreak");

/// OpenFOAM's damBreak tutorial copied into \a target as a received case:
/// its initial fields in 0.orig.
bool copyDamBreak(const QString &target)
{
    QDirIterator it(DamBreak, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        QString relative = QDir(DamBreak).relativeFilePath(from);
        if (relative.startsWith(QLatin1String("0/")))
            relative.insert(1, QLatin1String(".orig"));
        const QString to = QDir(target).filePath(relative);
        if (!QDir().mkpath(QFileInfo(to).path()) || !QFile::copy(from, to))
            return false;
    }
    return true;
}

/// U of \a folder's new project with \a megabytes of vectors as its internalField.
bool growVelocity(const QString &folder, int megabytes)
{
    const QString path = folder + QStringLiteral("/0.orig/U");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    const int at = text.indexOf("internalField");
    const int end = text.indexOf(';', at);
    if (at < 0 || end < 0)
        return false;
    const QByteArray entry = "(0.1234567 -0.0234567 0.00345678)\n";
    const qint64 count = qint64(megabytes) * 1000000 / entry.size();
    QByteArray list = "internalField   nonuniform List<vector>\n" + QByteArray::number(count) + "\n(\n";
    list.reserve(int(count * entry.size() + 100));
    for (qint64 i = 0; i < count; ++i)
        list += entry;
    list += ")\n";
    text.replace(at, end - at, list);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

/// Milliseconds ProcessProject takes to read the project in \a folder; -1 when it fails.
qint64 timeLoad(const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    ProcessProject loaded(folder);
    QString failed;
    if (loaded.loadProject(failed) != 0) {
        std::fprintf(stderr, "%s did not load: %s\n", qPrintable(folder), qPrintable(failed + ' ' + loaded.loadError()));
        return -1;
    }
    return clock.elapsed();
}

/// Milliseconds reading the bytes of \a path takes; -1 when it cannot be read.
qint64 timeBytes(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != file.size())
        return -1;
    return clock.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int megabytes = 100;
    if (application.arguments().value(1) == QLatin1String("--megabytes"))
        megabytes = application.arguments().value(2).toInt();
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small"));
    const QString big = dir.filePath(QStringLiteral("big"));
    if (!copyDamBreak(small) || !copyDamBreak(big) || !growVelocity(big, megabytes)) {
        std::fprintf(stderr, "the projects could not be made in %s from %s\n", qPrintable(dir.path()),
                     qPrintable(DamBreak));
        return 1;
    }
    const QString field = big + QStringLiteral("/0.orig/U");
    const qint64 bytes = QFileInfo(field).size();
    const qint64 bytesMs = timeBytes(field);
    const qint64 smallMs = timeLoad(small);
    const qint64 bigMs = timeLoad(big);
    const auto ratio = [](qint64 a, qint64 b) { return a >= 0 && b > 0 ? double(a) / double(b) : std::nan(""); };
    BenchSupport::Verdicts verdicts;
    std::printf("the case with a U of %.0f MB reads in %.2f s on the GUI thread (target <= %.1f s): %s\n",
                bytes / 1e6, bigMs / 1e3, GuiThreadTargetMs / 1e3,
                bigMs < 0 ? verdicts.notMeasured() : verdicts.judge(bigMs <= GuiThreadTargetMs));
    std::printf("  %.0f x reading the file's bytes (%lld ms); %.0f x the case with a uniform U (%lld ms)\n",
                ratio(bigMs, bytesMs), static_cast<long long>(bytesMs), ratio(bigMs, smallMs),
                static_cast<long long>(smallMs));
    return verdicts.exitStatus();
}
