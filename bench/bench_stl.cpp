// Imports a generated surface of a million triangles, as a binary and as an
// ASCII STL file, and writes its OBJ twin; reports time and peak memory as
// ratios against baselines run on the same files in the same run:
//   - the I/O floor: reading the STL file's bytes and writing a file of the
//     OBJ twin's size the way the twin is written (temporary file, sync, rename);
//   - the toolbox's surfaceConvert on the same file, when it is installed:
//     the OpenFOAM environment is set up once, beforehand, so the timing
//     holds the program alone.
// It also times the vertex de-duplication at N and 2N triangles: linear work
// gives a ratio near 2.
//
// Each measured phase runs in a child process of this program, so its peak
// resident memory (from wait4) is its own; each is run a few times and the
// fastest run counts, so a busy neighbour on the machine inflates no side alone.
//
// Every target printed gets a verdict; a comparison that could not be made
// (surfaceConvert missing or failing) is "NOT MEASURED" and fails the run,
// unless --no-surfaceconvert left it out.

#include "BenchVerdicts.h"
#include "BinaryStl.h"
#include "MachineLoad.h"
#include "Model.h"
#include "STLParser.h"
#include "SupportFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

const char *const SurfaceName = "surface";
const qint64 BlockBytes = 1 << 20;

struct PhaseResult {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

using FacetVisitor = std::function<void(const QVector3D &, const QVector3D (&)[3])>;

// A wavy sea-bed patch of cellsX x cellsY quads, two triangles each, 0.1 m apart.
void forEachFacet(int cellsX, int cellsY, const FacetVisitor &visit)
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

// Streams \a bytes to \a file in large pieces; false once a write failed.
class BlockWriter
{
public:
    explicit BlockWriter(QFile &file)
        : file(file)
    {
    }
    void append(const QByteArray &text)
    {
        bytes += text;
        if (bytes.size() > BlockBytes)
            flush();
    }
    bool finish()
    {
        flush();
        return ok && file.flush();
    }

private:
    void flush()
    {
        ok = ok && file.write(bytes) == bytes.size();
        bytes.clear();
    }
    QFile &file;
    QByteArray bytes;
    bool ok = true;
};

bool writeBinaryStl(const QString &path, int cellsX, int cellsY)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    BlockWriter out(file);
    out.append(BinaryStl::header("generated sea-bed patch", quint32(2 * cellsX * cellsY)));
    QByteArray record;
    forEachFacet(cellsX, cellsY, [&](const QVector3D &normal, const QVector3D (&corners)[3]) {
        record.clear();
        BinaryStl::appendFacet(record, normal, corners[0], corners[1], corners[2]);
        out.append(record);
    });
    return out.finish();
}

// The same surface as ASCII text, numbers in the "%e" form most exporters write.
bool writeAsciiStl(const QString &path, int cellsX, int cellsY)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    BlockWriter out(file);
    out.append("solid sea-bed\n");
    char line[160];
    const auto writeLine = [&](const char *format, const QVector3D &v) {
        const int length = std::snprintf(line, sizeof line, format, double(v.x()), double(v.y()), double(v.z()));
        out.append(QByteArray(line, length));
    };
    forEachFacet(cellsX, cellsY, [&](const QVector3D &normal, const QVector3D (&corners)[3]) {
        writeLine("  facet normal %e %e %e\n    outer loop\n", normal);
        for (const QVector3D &corner : corners)
            writeLine("      vertex %e %e %e\n", corner);
        out.append("    endloop\n  endfacet\n");
    });
    out.append("endsolid sea-bed\n");
    return out.finish();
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

// The environment a child runs in ("NAME=value" each), and where: this
// program's own when empty.
struct ChildSetting {
    std::vector<QByteArray> environment;
    QString folder;          ///< working folder, else this program's
    bool quietOutput = false; ///< standard output to /dev/null
};

// Pointers to \a strings, null-terminated, as exec takes them.
std::vector<char *> pointersTo(std::vector<QByteArray> &strings)
{
    std::vector<char *> pointers;
    for (QByteArray &string : strings)
        pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs \a arguments (the first an absolute path or a name found on this
// program's PATH) as a child process; the time is the child's wall-clock
// time as seen from here, the peak its maximum resident set.
PhaseResult runChild(const QStringList &arguments, const ChildSetting &setting = {})
{
    std::vector<QByteArray> storage;
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv = pointersTo(storage);
    std::vector<QByteArray> environment = setting.environment;
    std::vector<char *> envp = pointersTo(environment);
    const QByteArray folder = QFile::encodeName(setting.folder);

    PhaseResult result;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return result;
    const bool prepared = (folder.isEmpty() || posix_spawn_file_actions_addchdir_np(&actions, folder.constData()) == 0)
                          && (!setting.quietOutput
                              || posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = prepared ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(),
                                                environment.empty() ? environ : envp.data())
                                 : -1;
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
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

// Fastest of \a runs runs; \a prepare runs before each (outside the timing).
PhaseResult bestRun(int runs, const QStringList &arguments, const std::function<void()> &prepare,
                    const ChildSetting &setting = {})
{
    PhaseResult best;
    for (int r = 0; r < runs; ++r) {
        prepare();
        const PhaseResult result = runChild(arguments, setting);
        if (!result.ok)
            return result;
        if (!best.ok || result.seconds < best.seconds)
            best = result;
    }
    return best;
}

// Child phase "floor": read the STL file's bytes, then write \a objBytes bytes
// the way the OBJ twin is written.
int runFloor(const QString &stl, const QString &obj, qint64 objBytes)
{
    QFile in(stl);
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    QByteArray block(int(BlockBytes), '\0');
    qint64 total = 0;
    for (qint64 got; (got = in.read(block.data(), BlockBytes)) > 0;)
        total += got;
    if (total != in.size())
        return 1;

    QSaveFile out(obj);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    block.fill('x');
    for (qint64 left = objBytes; left > 0; left -= BlockBytes) {
        const qint64 piece = std::min(left, BlockBytes);
        if (out.write(block.constData(), piece) != piece)
            return 1;
    }
    return out.commit() ? 0 : 1;
}

// Child phases: do one thing and exit, so the parent's numbers are theirs alone.
int runPhase(const QStringList &arguments)
{
    const QString phase = arguments.value(2);
    const QString folder = arguments.value(3);
    if (phase == "convert" && arguments.size() == 4) {
        const Model model = SupportFunctions().convertSTLtoOBJ(folder, SurfaceName);
        return model.isInitialized() && QFileInfo::exists(folder + "/" + SurfaceName + ".obj") ? 0 : 1;
    }
    if (phase == "floor" && arguments.size() == 5)
        return runFloor(folder + "/" + SurfaceName + ".stl", folder + "/floor.obj", arguments.at(4).toLongLong());
    return 2;
}

// The toolbox as the application runs it: the environment that the project's
// OpenFOAM folder's etc/bashrc sets, taken once, and surfaceConvert found on
// its PATH. Empty \a program when either is missing.
struct Toolbox {
    std::vector<QByteArray> environment;
    QString program;
};

Toolbox findToolbox()
{
    Toolbox toolbox;
    const QString bashrc = QStringLiteral(TIDLOX_OPENFOAM_DIR "/etc/bashrc");
    if (!QFileInfo::exists(bashrc))
        return toolbox;
    // The file's path is an argument of the shell, never part of its script.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral(". \"$1\" && exec env -0"), QStringLiteral("sh"), bashrc});
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0)
        return toolbox;
    QString path;
    for (const QByteArray &entry : shell.readAllStandardOutput().split('\0')) {
        if (entry.isEmpty())
            continue;
        toolbox.environment.push_back(entry);
        if (entry.startsWith("PATH="))
            path = QFile::decodeName(entry.mid(5));
    }
    toolbox.program = QStandardPaths::findExecutable(QStringLiteral("surfaceConvert"), path.split(':'));
    return toolbox;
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
    std::printf("  %-40s %9.3f s %9.1f MiB%s\n", label, result.seconds, result.peakMiB,
                result.ok ? "" : "   (FAILED)");
}

struct InputResults {
    PhaseResult floor;
    PhaseResult ours;
    PhaseResult toolbox;
    bool haveToolbox = false;
};

// Measures one input file (folder/surface.stl): ours first, so the floor can
// write exactly as many bytes as our OBJ twin holds. surfaceConvert runs
// when \a toolbox has it.
InputResults measure(const char *title, const QString &folder, int runs, const Toolbox &toolbox, bool withToolbox)
{
    InputResults results;
    const QString self = QCoreApplication::applicationFilePath();
    const QString obj = folder + "/" + SurfaceName + ".obj";
    std::printf("%s (%.1f MiB)\n", title, double(QFileInfo(folder + "/" + SurfaceName + ".stl").size()) / 1048576.0);

    results.ours = bestRun(runs, {self, "--phase", "convert", folder}, [&]() { QFile::remove(obj); });
    const qint64 objBytes = QFileInfo(obj).size();
    results.floor = bestRun(runs, {self, "--phase", "floor", folder, QString::number(objBytes)},
                            [&]() { QFile::remove(folder + "/floor.obj"); });
    printPhase("I/O floor: read STL, write OBJ-sized file", results.floor);
    printPhase("load STL + write OBJ twin", results.ours);

    results.haveToolbox = withToolbox && !toolbox.program.isEmpty();
    if (results.haveToolbox) {
        results.toolbox = bestRun(runs, {toolbox.program, QString(SurfaceName) + ".stl", "toolbox.obj"},
                                  [&]() { QFile::remove(folder + "/toolbox.obj"); },
                                  {toolbox.environment, folder, true});
        printPhase("surfaceConvert in.stl out.obj", results.toolbox);
    } else {
        std::printf("  surfaceConvert: %s\n", withToolbox ? "not found (no etc/bashrc in the OpenFOAM folder, or no "
                                                            "surfaceConvert on the PATH it sets)"
                                                          : "skipped (--no-surfaceconvert)");
    }
    std::printf("  OBJ twin: %.1f MiB\n\n", double(objBytes) / 1048576.0);
    return results;
}

// The ratios, each judged in \a verdicts; a ratio whose runs failed is not
// measured. \a withToolbox: surfaceConvert was not left out by its option.
void printRatios(const InputResults &binary, const InputResults &ascii, double binaryMiB, bool withToolbox,
                 BenchSupport::Verdicts &verdicts)
{
    const double unmeasured = std::nan("");
    const auto speedUp = [unmeasured](const InputResults &r) {
        return r.haveToolbox && r.toolbox.ok && r.ours.ok ? r.toolbox.seconds / r.ours.seconds : unmeasured;
    };
    const auto overFloor = [unmeasured](const InputResults &r) {
        return r.ours.ok && r.floor.ok ? r.ours.seconds / r.floor.seconds : unmeasured;
    };
    const auto memory = [binaryMiB, unmeasured](const InputResults &r) {
        return r.ours.ok ? r.ours.peakMiB / binaryMiB : unmeasured;
    };
    const auto row = [](const char *label, double b, double a, const char *target, const char *verdictB,
                        const char *verdictA) {
        std::printf("  %-38s %8.2f  %8.2f   %-8s %s / %s\n", label, b, a, target, verdictB, verdictA);
    };
    std::printf("ratios                                         binary     ascii   target   binary / ascii\n");
    if (withToolbox) {
        row("time   surfaceConvert / ours", speedUp(binary), speedUp(ascii), ">= 3", verdicts.atLeast(speedUp(binary), 3),
            verdicts.atLeast(speedUp(ascii), 3));
    } else {
        std::printf("  time   surfaceConvert / ours                skipped (--no-surfaceconvert)\n");
    }
    row("time   ours / I/O floor", overFloor(binary), overFloor(ascii), "<= 3", verdicts.atMost(overFloor(binary), 3),
        verdicts.atMost(overFloor(ascii), 3));
    row("memory ours / binary STL size", memory(binary), memory(ascii), "<= 2.5", verdicts.atMost(memory(binary), 2.5),
        verdicts.atMost(memory(ascii), 2.5));
    if (binary.haveToolbox && binary.toolbox.ok && ascii.toolbox.ok)
        std::printf("  memory ours / surfaceConvert             %8.2f  %8.2f\n",
                    binary.ours.peakMiB / binary.toolbox.peakMiB, ascii.ours.peakMiB / ascii.toolbox.peakMiB);
}

void printScaling(int cellsX, int cellsY, const QString &folder)
{
    // The same surface at N and 2N triangles, both far beyond the processor
    // caches, so the ratio shows the growth of the work.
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
            const QString path = folder + "/scaling.obj";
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
}

int optionValue(const QStringList &arguments, const QString &name, int fallback)
{
    const int index = arguments.indexOf(name);
    return index > 0 && index + 1 < arguments.size() ? std::max(1, arguments.at(index + 1).toInt()) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 2 && arguments.at(1) == "--phase")
        return runPhase(arguments);

    const bool withToolbox = !arguments.contains("--no-surfaceconvert");
    const int cellsX = 1000;
    const int cellsY = std::max(1, optionValue(arguments, "--triangles", 1000000) / (2 * cellsX));
    const int runs = optionValue(arguments, "--runs", 3);
    const int triangles = 2 * cellsX * cellsY;

#ifndef NDEBUG
    std::printf("note: built without NDEBUG; configure with -DCMAKE_BUILD_TYPE=Release for real numbers\n");
#endif

    // --surfaces DIR only writes the two surfaces into DIR/binary and DIR/ascii,
    // for a profiler run of "--phase convert DIR/binary".
    const int surfacesIndex = arguments.indexOf("--surfaces");
    const BenchSupport::MachineLoad load;
    QTemporaryDir temporary;
    const QString root = surfacesIndex > 0 ? arguments.value(surfacesIndex + 1) : temporary.path();
    QDir dir(root);
    const QString binaryFolder = dir.filePath("binary");
    const QString asciiFolder = dir.filePath("ascii");
    if (!temporary.isValid() || !dir.mkpath("binary") || !dir.mkpath("ascii")
        || !writeBinaryStl(binaryFolder + "/" + SurfaceName + ".stl", cellsX, cellsY)
        || !writeAsciiStl(asciiFolder + "/" + SurfaceName + ".stl", cellsX, cellsY)) {
        std::fprintf(stderr, "cannot write the test surfaces\n");
        return 1;
    }
    if (surfacesIndex > 0)
        return 0;
    const double binaryMiB = double(QFileInfo(binaryFolder + "/" + SurfaceName + ".stl").size()) / 1048576.0;
    std::printf("STL benchmark: %d triangles, fastest of %d runs per phase\n\n", triangles, runs);

    const Toolbox toolbox = withToolbox ? findToolbox() : Toolbox();
    const InputResults binary = measure("binary STL", binaryFolder, runs, toolbox, withToolbox);
    const InputResults ascii = measure("ASCII STL", asciiFolder, runs, toolbox, withToolbox);
    BenchSupport::Verdicts verdicts;
    printRatios(binary, ascii, binaryMiB, withToolbox, verdicts);
    printScaling(cellsX, cellsY, dir.path());
    return verdicts.exitStatus();
}
