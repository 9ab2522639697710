// Opening a project whose constant/triSurface holds a big surface (by
// default 6 million triangles, a 300 MB binary STL, listed in
// snappyHexMeshDict with its OBJ twin) on a 1366 x 768 window: first with
// Load Project when nothing was prepared for the 3D view yet, then with Load
// Project again, then named on the command line as a user starts it
// ("tidlox flume/flume.foam"). Targets, each opening: the window shows the
// opened project (its name on the action bar) within 2 s of the click or of
// the start; a 20 ms timer of the window keeps firing throughout, until the
// surface is in the 3D view and 3 s after, when the view has drawn it (longest
// gap at most 1 s, as bench_StlRefusal measures it); an opening after the
// first prepares nothing again: its surface is in the view within 2 s.
// What the first opening adds to the process's peak memory stays within
// what the import of that surface may take (2.5 times the file). Then, on
// Import Geometry, the surface's maximum level is edited as a user types it:
// the timer's longest gap from the edit until 2 s after it returned stays
// within 1 s, and so does the time the edit held the window's input (a busy
// box up), each printed beside the same edit on a project with a small
// surface (2000 triangles). Prints each figure with its verdict; the exit
// status is 1 when a target is not met or not measured.
//
// Usage: bench_ProjectOpening [--triangles N]
//
// The projects are made by child runs of this program (--make FOLDER N), so
// the surfaces' generation and first reading count in no figure. The
// surfaces are generated under /tmp and removed at the end, and so is what
// the openings prepare for the 3D view (XDG_CACHE_HOME points there; the
// OpenGL driver's shader cache stays the user's). The
// 3D view needs OpenGL: run it on a display (Xvfb with Mesa will do);
// without one it runs on the offscreen platform and says whether the view
// could be made.

#include "BenchVerdicts.h"
#include "BinaryStl.h"
#include "DataViewer.h"
#include "FileChooserRecorder.h"
#include "FileSnappyHexMeshDict.h"
#include "GraphWarmUp.h"
#include "MachineLoad.h"
#include "MainTIDLOX.h"
#include "MainTIDLOXTestAccess.h"
#include "MessageRecorder.h"
#include "OwnProcess.h"
#include "ProcessProject.h"
#include "STLParser.h"
#include "SurfaceTwin.h"
#include "TimerGap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const qint64 ShownTargetMs = 2000;
const qint64 GapTargetMs = 1000;
const double MemoryTarget = 2.5;
const QString SurfaceName = QStringLiteral("reef.stl");
const QString ProjectName = QStringLiteral("flume");
const qint64 SmallTriangles = 2000;
const qint64 AfterEditMs = 2000;

/// A rippled sheet of \a triangles triangles (rounded to whole squares) as
/// a binary STL file, written piece by piece; false when it cannot be written.
bool writeSurface(const QString &path, qint64 triangles)
{
    const int side = std::max(1, int(std::sqrt(double(triangles) / 2)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(BinaryStl::header("bench", quint32(2 * side * side))) != 84)
        return false;
    const auto point = [side](int i, int j) {
        const float x = 10.0f * i / side;
        const float y = 10.0f * j / side;
        return QVector3D(x, y, 0.5f + 0.1f * std::sin(x) * std::cos(y));
    };
    const QVector3D up(0, 0, 1);
    QByteArray row;
    for (int i = 0; i < side; ++i) {
        row.clear();
        for (int j = 0; j < side; ++j) {
            BinaryStl::appendFacet(row, up, point(i, j), point(i + 1, j), point(i + 1, j + 1));
            BinaryStl::appendFacet(row, up, point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
        if (file.write(row) != row.size())
            return false;
    }
    return file.flush();
}

/// The child's work: a new project in \a folder with the surface listed and its twin written.
int makeProject(const QString &folder, qint64 triangles)
{
    ProcessProject made(folder);
    if (made.createProject() != 1 || !QDir().mkpath(made.pathTriSurface()))
        return 1;
    const QString stl = made.pathTriSurface() + QLatin1Char('/') + SurfaceName;
    if (!writeSurface(stl, triangles))
        return 1;
    QString why;
    const Model model = STLParser().loadSTLFile(stl, &why);
    if (!model.isInitialized()) {
        std::fprintf(stderr, "the generated surface does not read: %s\n", qPrintable(why));
        return 1;
    }
    // Written and recorded as an import writes it: a twin of another program is drawn from a stand-in.
    if (!SurfaceTwin::writeWhenMissing(model, made.pathTriSurface(), SurfaceName, &why))
        return 1;
    int status = 0;
    made.snappyHexMeshDict->new_Geometry_Import(SurfaceName, model, &status);
    return status;
}

/// Makes the project of a surface of \a triangles in \a folder by a child run; false when it failed.
bool makeInChild(const QString &folder, qint64 triangles)
{
    if (QDir().mkpath(QFileInfo(folder).path())
        && QProcess::execute(QCoreApplication::applicationFilePath(),
                             {QStringLiteral("--make"), folder, QString::number(triangles)})
               == 0)
        return true;
    std::fprintf(stderr, "the project with the surface could not be made in %s\n", qPrintable(folder));
    return false;
}

/// What a level edit cost the window: how long its input was held (the edit
/// returns only when what it started is done; a busy box holds input
/// meanwhile) and the longest gap of a 20 ms timer from the edit until
/// AfterEditMs after it returned, when the view draws what it was given.
struct EditCost
{
    qint64 heldMs = -1;
    qint64 longestGap = -1;
};

/// A level edit as a user makes it on the open project's Import Geometry
/// page: the maximum level of the first surface double-clicked and 1 typed
/// over it. Both figures -1 when the page or its row was not there, or the
/// edit was not taken (the page not marked unsaved).
EditCost levelEdit(MainTIDLOX &window)
{
    auto *pageButton = window.findChild<QPushButton *>(QStringLiteral("btnImpGeo"));
    if (!pageButton)
        return {};
    pageButton->click();
    BenchSupport::TimerGap settle;
    settle.start();
    settle.runUntil(500);
    settle.stop();
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("treeInput"));
    QTreeWidgetItem *surface = tree ? tree->topLevelItem(0) : nullptr;
    QTreeWidgetItem *maximum = surface && surface->childCount() > 1 ? surface->child(1) : nullptr;
    if (!maximum)
        return {};
    const int valueColumn = 2;
    BenchSupport::TimerGap gap;
    gap.start();
    tree->setCurrentItem(maximum, valueColumn);
    emit tree->itemDoubleClicked(maximum, valueColumn);
    maximum->setText(valueColumn, QStringLiteral("1"));
    EditCost cost;
    cost.heldMs = gap.elapsed();
    gap.runUntil(cost.heldMs + AfterEditMs);
    cost.longestGap = gap.stop();
    return pageButton->text().contains(QLatin1Char('*')) ? cost : EditCost();
}

/// What one opening cost the window.
struct Opening
{
    qint64 firstWindowMs = -1; ///< the window on the screen (named on the command line only)
    qint64 shownMs = -1;       ///< the project's name on the action bar
    qint64 readyMs = -1;       ///< the surface in the 3D view
    qint64 longestGap = -1;    ///< of the 20 ms timer, until 3 s after the view was ready
    qint64 longestGapEndMs = -1; ///< when that gap ended
    bool opened = false;
};

const qint64 ReadyLimitMs = 900000;
const qint64 AfterReadyMs = 3000;

/// Watches \a window open the project until its surface is in the 3D view
/// and AfterReadyMs after, while \a open opens it; \a gap is started.
Opening watchOpening(MainTIDLOX &window, BenchSupport::TimerGap &gap, Opening &opening,
                     const std::function<void()> &open)
{
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    open();
    const auto ready = [&window] {
        DataViewer *viewer = MainTIDLOXTestAccess::viewer(window);
        return viewer && viewer->showsSurface(QStringLiteral("reef"));
    };
    while (!ready() && gap.elapsed() < ReadyLimitMs)
        gap.runUntil(gap.elapsed() + 20);
    if (ready() && opening.readyMs < 0)
        opening.readyMs = gap.elapsed();
    // The view loads the surface's mesh when it next draws: that is timed too.
    gap.runUntil(gap.elapsed() + AfterReadyMs);
    opening.longestGap = gap.stop();
    opening.longestGapEndMs = gap.longestEndedAt();
    opening.opened = name && name->text() == ProjectName;
    return opening;
}

/// Load Project on \a folder in a new window, watched.
Opening byLoadProject(const QString &folder, const QString &recentFile, FileChooserRecorder &picked)
{
    MainTIDLOX window(QString(), nullptr, recentFile);
    BenchSupport::showSettled(window);
    picked.answer(folder);
    auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"));
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    Opening opening;
    if (!load || !name)
        return opening;
    BenchSupport::TimerGap gap([&](qint64 ms) {
        if (opening.shownMs < 0 && name->isVisible() && name->text() == ProjectName)
            opening.shownMs = ms;
    });
    gap.start();
    return watchOpening(window, gap, opening, [&] { load->click(); });
}

/// The window started as main() starts it with \a projectFile, watched from
/// before it is made.
Opening byCommandLine(const QString &projectFile, const QString &recentFile)
{
    BenchSupport::TimerGap gap;
    gap.start();
    MainTIDLOX window(projectFile, nullptr, recentFile);
    const auto *name = window.findChild<QPushButton *>(QStringLiteral("btnNameProject"));
    Opening opening;
    gap.setOnTick([&](qint64 ms) {
        if (opening.firstWindowMs < 0 && window.windowHandle() && window.windowHandle()->isExposed())
            opening.firstWindowMs = ms;
        if (opening.shownMs < 0 && name && name->isVisible() && name->text() == ProjectName)
            opening.shownMs = ms;
    });
    return watchOpening(window, gap, opening, [&] {
        window.resize(1366, 768);
        window.show();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();
    if (arguments.value(0) == QLatin1String("--make")) {
        // The case files use the widgets library (message boxes), so a widget application, off screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication child(argc, argv);
        return makeProject(arguments.value(1), arguments.value(2).toLongLong());
    }
    qint64 triangles = 6000000;
    if (arguments.value(0) == QLatin1String("--triangles"))
        triangles = arguments.value(1).toLongLong();
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_ProjectOpening-XXXXXX"));
    // The OpenGL driver keeps the shaders it compiled in the cache folder
    // too; they stay where the user's are, so the figures are those of a
    // machine that drew a 3D view before (its very first one compiles them
    // on the GUI thread once more).
    if (qEnvironmentVariableIsEmpty("MESA_SHADER_CACHE_DIR"))
        qputenv("MESA_SHADER_CACHE_DIR",
                QFile::encodeName(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                      .filePath(QStringLiteral("mesa_shader_cache"))));
    // What the openings prepare for the 3D view goes there, and nothing is prepared yet.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("cache"))));
    QApplication application(argc, argv);

    const QString folder = dir.filePath(ProjectName);
    const QString smallFolder = dir.filePath(QStringLiteral("small/") + ProjectName);
    QElapsedTimer making;
    making.start();
    if (!makeInChild(folder, triangles) || !makeInChild(smallFolder, SmallTriangles))
        return 1;
    const qint64 fileBytes = QFileInfo(folder + QStringLiteral("/constant/triSurface/") + SurfaceName).size();
    std::printf("project with a surface of %lld triangles, %.0f MB, made in %.1f s\n",
                static_cast<long long>(triangles), fileBytes / 1e6, making.elapsed() / 1e3);

    MessageRecorder boxes;
    FileChooserRecorder picked;
    const QString recent = dir.filePath(QStringLiteral("recentProject.dat"));
    // As main() starts it, here half a second before the first click.
    GraphWarmUp::start();
    const qint64 memoryBefore = OwnProcess::peakMemory();
    const Opening first = byLoadProject(folder, recent, picked);
    const qint64 memoryPeak = OwnProcess::peakMemory();
    const Opening again = byLoadProject(folder, recent, picked);
    const Opening started = byCommandLine(folder + QLatin1Char('/') + ProjectName + QStringLiteral(".foam"), recent);

    EditCost bigEdit;
    {
        MainTIDLOX window(QString(), nullptr, recent);
        BenchSupport::showSettled(window);
        picked.answer(folder);
        if (auto *load = window.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"))) {
            load->click();
            bigEdit = levelEdit(window);
        }
    }
    // The same edit on the small surface.
    EditCost smallEdit;
    {
        MainTIDLOX smallWindow(QString(), nullptr, dir.filePath(QStringLiteral("small/recentProject.dat")));
        BenchSupport::showSettled(smallWindow);
        picked.answer(smallFolder);
        if (auto *smallLoad = smallWindow.findChild<QPushButton *>(QStringLiteral("btnOptionsStartLoad"))) {
            smallLoad->click();
            smallEdit = levelEdit(smallWindow);
        }
    }

    const bool opened = first.opened && again.opened && started.opened && boxes.texts(MessageSink::Critical).isEmpty();
    // What the opening took beyond the window it opened in, against the file.
    const double ratio = memoryPeak > 0 && memoryBefore > 0 && fileBytes > 0
                             ? double(memoryPeak - memoryBefore) / double(fileBytes)
                             : std::nan("");
    BenchSupport::Verdicts verdicts;
    std::printf("opened three times, no error box: %s%s%s\n", verdicts.judge(opened),
                boxes.texts().isEmpty() ? "" : "\n  boxes: ", qPrintable(boxes.texts().join(QStringLiteral(" | "))));
    std::printf("the 3D view %s\n", QFileInfo(folder + QStringLiteral("/constant/triSurface/reef.obj")).size() > 0
                                        ? "had the surface's twin to draw"
                                        : "had no twin to draw");
    const auto judgedAtMost = [&verdicts](qint64 ms, qint64 limit) {
        return ms < 0 ? verdicts.notMeasured() : verdicts.judge(ms <= limit);
    };
    const struct
    {
        const char *how;
        const Opening &opening;
        bool prepared; ///< nothing is left to prepare for the view
    } openings[] = {{"Load Project, nothing prepared for the 3D view yet", first, false},
                    {"Load Project again", again, true},
                    {"named on the command line", started, true}};
    for (const auto &o : openings) {
        std::printf("%s:\n", o.how);
        if (&o.opening == &started)
            std::printf("  the window on the screen %.2f s after the start (target <= %.1f s): %s\n",
                        started.firstWindowMs / 1e3, ShownTargetMs / 1e3,
                        judgedAtMost(started.firstWindowMs, ShownTargetMs));
        std::printf("  the window shows the project %.2f s after the %s (target <= %.1f s): %s\n",
                    o.opening.shownMs / 1e3, &o.opening == &started ? "start" : "click", ShownTargetMs / 1e3,
                    judgedAtMost(o.opening.shownMs, ShownTargetMs));
        std::printf("  the surface in the 3D view after %.2f s%s%s\n", o.opening.readyMs / 1e3,
                    o.prepared ? QByteArray(" (target <= " + QByteArray::number(ShownTargetMs / 1e3, 'f', 1) + " s): ")
                                     .constData()
                               : "",
                    o.prepared ? judgedAtMost(o.opening.readyMs, ShownTargetMs)
                               : o.opening.readyMs < 0 ? verdicts.notMeasured() : "");
        std::printf("  longest gap of a 20 ms timer until %.0f s after that: %lld ms, ended %.2f s after the start "
                    "(target <= %lld ms): %s\n",
                    AfterReadyMs / 1e3, static_cast<long long>(o.opening.longestGap), o.opening.longestGapEndMs / 1e3,
                    static_cast<long long>(GapTargetMs), judgedAtMost(o.opening.longestGap, GapTargetMs));
    }
    std::printf("peak memory %.1f MB, %.1f MB before the first opening: it took %.3f x the file (target <= %.1f): "
                "%s\n",
                memoryPeak / 1e6, memoryBefore / 1e6, ratio, MemoryTarget, verdicts.atMost(ratio, MemoryTarget));
    const auto judged = [&verdicts](qint64 ms) {
        return ms < 0 ? verdicts.notMeasured() : verdicts.judge(ms <= GapTargetMs);
    };
    std::printf("a level edit held the window's input for %lld ms on the big surface (target <= %lld ms): %s; "
                "%lld ms on a surface of %lld triangles\n",
                static_cast<long long>(bigEdit.heldMs), static_cast<long long>(GapTargetMs), judged(bigEdit.heldMs),
                static_cast<long long>(smallEdit.heldMs), static_cast<long long>(SmallTriangles));
    std::printf("longest gap of a 20 ms timer from a level edit until %.0f s after: %lld ms on the big surface "
                "(target <= %lld ms): %s; %lld ms on a surface of %lld triangles\n",
                AfterEditMs / 1e3, static_cast<long long>(bigEdit.longestGap), static_cast<long long>(GapTargetMs),
                judged(bigEdit.longestGap), static_cast<long long>(smallEdit.longestGap),
                static_cast<long long>(SmallTriangles));
    if (smallEdit.heldMs < 0)
        std::printf("the small surface's edit: %s\n", verdicts.notMeasured());
    return verdicts.exitStatus();
}
