// Loads a generated binary STL surface of a million triangles and writes its
// OBJ twin, then reports time and peak memory as ratios against baselines run
// on the same file in the same run: (a) reading the file's bytes, (b) the
// toolbox's surfaceConvert when it is installed. It also times the vertex
// de-duplication at N and 2N triangles: linear work gives a ratio near 2.
//
// Each measured phase runs in a child process of this program, so its peak
// resident memory (from wait4) is its own.

#include "BinaryStl.h"
#include "Model.h"
#include "STLParser.h"
#include "SupportFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

const char *const SurfaceName = "surface";

struct PhaseResult {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// A wavy sea-bed patch of cellsX x cellsY quads, two triangles each, 0.1 m apart.
void forEachFacet(int cellsX, int cellsY, const std::function<void(const QVector3D &, const QVector3D (&)[3])> &visit)
{
    const auto point = [](int i, int j) {
        const float x = float(i) * 0.1f;
        const float y = float(j) * 0.1f;
        const float z = 0.5f * std::sin(0.37f * x) * std::cos(0.23f * y) - 2.0f;
        return QVector3D(x, y, z);
    };
    for (int j = 0; j < cellsY; ++j) {
        for (int i = 0; i < cellsX; ++i) {
            const QVector3D a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            const QVector3D first[3] = {a, b, c};
            const QVector3D second[3] = {a, c, d};
            visit(QVector3D::normal(a, b, c), first);
            visit(QVector3D::normal(a, c, d), second);
        }
    }
}

bool writeBinaryStl(const QString &path, int cellsX, int cellsY)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = BinaryStl::header("generated sea-bed patch", quint32(2 * cellsX * cellsY));
    bool ok = true;
    forEachFacet(cellsX, cellsY, [&](const QVector3D &normal, const QVector3D (&corners)[3]) {
        BinaryStl::appendFacet(bytes, normal, corners[0], corners[1], corners[2]);
        if (bytes.size() > (1 << 20)) {
            ok = ok && file.write(bytes) == bytes.size();
            bytes.clear();
        }
    });
    ok = ok && file.write(bytes) == bytes.size();
    return ok && file.flush();
}

Model buildModel(int cellsX, int cellsY)
{
    Model model;
    model.ReserveTriangles(2 * cellsX * cellsY);
    forEachFacet(cellsX, cellsY, [&](const QVector3D &normal, const QVector3D (&corners)[3]) {
        STLTriangle triangle;
        triangle.SetNormal(normal.x(), normal.y(), normal.z());
        for (int c = 0; c < 3; ++c)
            triangle.SetVertex(c, corners[c]);
        model.AddTriangle(triangle);
    });
    return model;
}

// Runs \a arguments as a child process; the time is the child's wall-clock
// time as seen from here, the peak its maximum resident set.
PhaseResult runChild(const QStringList &arguments)
{
    std::vector<QByteArray> storage;
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    PhaseResult result;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return result;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return result;
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

// Child phases: do one thing and exit, so the parent's numbers are theirs alone.
int runPhase(const QString &phase, const QString &folder)
{
    if (phase == "read") {
        QFile file(folder + "/" + SurfaceName + ".stl");
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray bytes = file.readAll();
        return bytes.size() > 84 ? 0 : 1;
    }
    if (phase == "convert") {
        const Model model = SupportFunctions().convertSTLtoOBJ(folder, SurfaceName);
        return model.isInitialized() && QFileInfo::exists(folder + "/" + SurfaceName + ".obj") ? 0 : 1;
    }
    return 2;
}

QString openFoamBashrc()
{
    const QString bashrc = QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc");
    return QFileInfo::exists(bashrc) ? bashrc : QString();
}

// Smallest of a few runs, so a busy neighbour on the machine inflates neither size alone.
double bestSeconds(int runs, const std::function<void()> &work)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

void printPhase(const char *label, const PhaseResult &result)
{
    std::printf("  %-34s %9.3f s %9.1f MiB%s\n", label, result.seconds, result.peakMiB,
                result.ok ? "" : "   (FAILED)");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments.at(1) == "--phase")
        return runPhase(arguments.at(2), arguments.at(3));

    const bool withSurfaceConvert = !arguments.contains("--no-surfaceconvert");
    int cellsY = 500; // 1000 x 500 cells: one million triangles
    const int sizeIndex = arguments.indexOf("--triangles");
    if (sizeIndex > 0 && sizeIndex + 1 < arguments.size())
        cellsY = std::max(1, arguments.at(sizeIndex + 1).toInt() / 2000);
    const int cellsX = 1000;
    const int triangles = 2 * cellsX * cellsY;

#ifndef NDEBUG
    std::printf("note: built without NDEBUG; configure with -DCMAKE_BUILD_TYPE=Release for real numbers\n");
#endif

    QTemporaryDir dir;
    const QString stl = dir.filePath(QString(SurfaceName) + ".stl");
    if (!dir.isValid() || !writeBinaryStl(stl, cellsX, cellsY)) {
        std::fprintf(stderr, "cannot write the test surface\n");
        return 1;
    }
    const double stlMiB = double(QFileInfo(stl).size()) / (1024.0 * 1024.0);
    std::printf("STL benchmark: %d triangles, binary STL of %.1f MiB\n\n", triangles, stlMiB);

    const QString self = QCoreApplication::applicationFilePath();
    const PhaseResult read = runChild({self, "--phase", "read", dir.path()});
    const PhaseResult ours = runChild({self, "--phase", "convert", dir.path()});
    printPhase("(a) read the file's bytes", read);
    printPhase("load STL + write OBJ twin", ours);

    PhaseResult toolbox;
    const QString bashrc = openFoamBashrc();
    const bool haveToolbox = withSurfaceConvert && !bashrc.isEmpty()
        && !QStandardPaths::findExecutable("surfaceConvert").isEmpty();
    if (haveToolbox) {
        const QString command = QStringLiteral(". '%1' && cd '%2' && exec surfaceConvert %3.stl toolbox.obj > /dev/null")
                                    .arg(bashrc, dir.path(), SurfaceName);
        toolbox = runChild({"sh", "-c", command});
        printPhase("(b) surfaceConvert in.stl out.obj", toolbox);
    } else {
        std::printf("  (b) surfaceConvert: skipped (%s)\n",
                    withSurfaceConvert ? "not installed" : "--no-surfaceconvert");
    }

    std::printf("\nratios\n");
    std::printf("  time   ours / read bytes            %8.1f\n", ours.seconds / read.seconds);
    std::printf("  memory ours / read bytes            %8.2f\n", ours.peakMiB / read.peakMiB);
    std::printf("  memory ours / STL file size         %8.2f   (target below 3)\n", ours.peakMiB / stlMiB);
    if (haveToolbox && toolbox.ok) {
        std::printf("  time   surfaceConvert / ours        %8.1f   (target at least 30)\n",
                    toolbox.seconds / ours.seconds);
        std::printf("  memory ours / surfaceConvert        %8.2f\n", ours.peakMiB / toolbox.peakMiB);
    }

    // Vertex de-duplication: the same surface at N and 2N triangles, both far
    // beyond the processor caches, so the ratio shows the growth of the work.
    const Model half = buildModel(cellsX, cellsY);
    const Model full = buildModel(cellsX, 2 * cellsY);
    const STLParser parser;
    const auto timeVertices = [&](const Model &model) {
        return bestSeconds(3, [&]() {
            QStringList keys;
            const QString text = parser.writeVertexArray(model, keys);
            if (text.isEmpty() || keys.isEmpty())
                std::fprintf(stderr, "empty vertex text\n");
        });
    };
    const auto timeObj = [&](const Model &model) {
        return bestSeconds(3, [&]() {
            const QString path = dir.filePath("scaling.obj");
            QFile::remove(path);
            parser.createOBJ_fromSTL(model, path);
        });
    };
    const double verticesHalf = timeVertices(half);
    const double verticesFull = timeVertices(full);
    const double objHalf = timeObj(half);
    const double objFull = timeObj(full);
    std::printf("\nscaling at N = %d and 2N = %d triangles (linear about 2, quadratic about 4)\n",
                half.GetNTriangles(), full.GetNTriangles());
    std::printf("  writeVertexArray   %7.3f s  %7.3f s   ratio %5.2f\n", verticesHalf, verticesFull,
                verticesFull / verticesHalf);
    std::printf("  createOBJ_fromSTL  %7.3f s  %7.3f s   ratio %5.2f\n", objHalf, objFull, objFull / objHalf);

    return read.ok && ours.ok ? 0 : 1;
}
