// How long the window does not answer, and how long it takes, while it reads
// what a received case makes OpenFOAM run before Run, as the window does
// (aside, with a Cancel; the program's environment first):
// - a start time of 40 gzipped fields, each stored in about 300 KB and
//   inflating to about 300 MB (past a field's bound), and the same with
//   fields of 200 MB (within it, so that the bound the scan shares with the
//   step's checks stops it), beside the same case with 40 plain small fields;
// - a controlDict that includes a named pipe, beside one that includes a file.
// The longest gap of a 20 ms timer on the GUI thread is judged (<= 1 s), and
// the time of the scan (<= 5 s); the pipe must be refused, never waited on.
//
// Usage: bench_CaseCodeScan [inflated MB per field, default 300]

#include "BenchSupport.h"
#include "BenchVerdicts.h"
#include "GzippedField.h"
#include "MachineLoad.h"
#include "CaseCode.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StepContract.h"
#include "TimerGap.h"
#include "WorkAside.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

#include <sys/stat.h>

using namespace BenchSupport;

namespace {

const int Fields = 40;
const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QByteArray header(const QString &name)
{
    return "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       volScalarField;\n"
           "    object      "
           + name.toUtf8() + ";\n}\ndimensions [0 0 0 0 0 0 0];\n";
}

const QByteArray Rule = "// ************************************************************************* //\n";

/// A case whose controlDict includes \a included (written as a pipe with
/// \a pipe), and whose time 0 holds 40 fields: plain and small, or gzipped
/// inflating to about \a inflatedMB MB each (one made with gzip, copied).
bool writeCase(const QString &folder, qint64 inflatedMB, bool compressed, bool pipe)
{
    const QByteArray controlDict = "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n"
                                   "    object controlDict;\n}\napplication interFoam;\nstartFrom latestTime;\n"
                                   "endTime 1;\ndeltaT 0.1;\n#include \"settings\"\n"
                                   + Rule;
    if (!writeFile(QDir(folder).filePath(QStringLiteral("system/controlDict")), controlDict))
        return false;
    const QString settings = QDir(folder).filePath(QStringLiteral("system/settings"));
    if (pipe ? ::mkfifo(QFile::encodeName(settings).constData(), 0600) != 0
             : !writeFile(settings, "writeInterval 1;\n"))
        return false;
    const QString zero = QDir(folder).filePath(QStringLiteral("0"));
    if (!QDir().mkpath(zero))
        return false;
    const auto name = [](int i) { return QStringLiteral("field%1").arg(i); };
    if (!compressed) {
        for (int i = 0; i < Fields; ++i) {
            if (!writeFile(QDir(zero).filePath(name(i)), header(name(i)) + "internalField uniform 0;\nboundaryField {}\n" + Rule))
                return false;
        }
        return true;
    }
    const QString first = QDir(zero).filePath(name(0) + QStringLiteral(".gz"));
    if (!writeGzippedField(first, header(name(0)) + "internalField nonuniform List<scalar>\n(\n", "boundaryField {}\n" + Rule,
                           inflatedMB))
        return false;
    for (int i = 1; i < Fields; ++i) {
        if (!QFile::copy(first, QDir(zero).filePath(name(i) + QStringLiteral(".gz"))))
            return false;
    }
    return true;
}

struct Figures
{
    qint64 gapMs = -1;
    qint64 scanMs = -1;
    CaseCode::Scan scan;
};

/// The scan before Run in the case \a folder, as the window makes it, timed.
Figures scanBeforeRun(const QString &folder)
{
    Figures figures;
    QWidget window;
    showSettled(window);
    ShellCommand shell;
    shell.folder = folder;
    shell.environmentScript = OpenFoamDir + QStringLiteral("/etc/bashrc");
    const StepContract row = StepContract::of(CodeExec.run);
    CaseCode::Program program;
    program.caseFolder = folder;
    program.ownLibraries = CaseCode::ownLibraryFolders(OpenFoamDir);
    program.functionObjects = row.functionObjects;
    TimerGap gap;
    gap.start();
    WorkAside::runCancellable(&window, QStringLiteral("Reading what the case makes OpenFOAM run"),
                              [&](const std::atomic_bool &cancelled) {
                                  program.environment = shell.environment();
                                  figures.scan = CaseCode::scan(program, row.filesRead(folder, QStringLiteral("0"), false),
                                                                CutTimeFolder::StepCheckBytes, &cancelled);
                              });
    figures.scanMs = gap.elapsed();
    figures.gapMs = gap.stop();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 inflatedMB = inflatedMegabytesArgument(app.arguments().mid(1), "bench_CaseCodeScan");
    if (inflatedMB <= 0)
        return 2;
    const MachineLoad load;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_CaseCodeScan-XXXXXX"));
    if (!dir.isValid())
        return 1;
    Verdicts verdicts;
    const QString plainCase = dir.filePath(QStringLiteral("plain"));
    const QString fileCase = dir.filePath(QStringLiteral("file"));
    const QString pipeCase = dir.filePath(QStringLiteral("pipe"));
    if (!writeCase(plainCase, 0, false, false) || !writeCase(fileCase, 0, false, false)
        || !writeCase(pipeCase, 0, false, true)) {
        std::printf("the scan of received code: %s (the cases could not be made)\n", verdicts.notMeasured());
        return verdicts.exitStatus();
    }
    const Figures plain = scanBeforeRun(plainCase);
    for (const qint64 megabytes : {inflatedMB, qint64(200)}) {
        const QString gzippedCase = dir.filePath(QStringLiteral("gzipped%1").arg(megabytes));
        if (!writeCase(gzippedCase, megabytes, true, false)) {
            std::printf("40 compressed fields of %lld MB: %s (the case could not be made)\n", megabytes,
                        verdicts.notMeasured());
            continue;
        }
        const Figures gzipped = scanBeforeRun(gzippedCase);
        const bool read = gzipped.scan.refused.isEmpty() && !gzipped.scan.cancelled;
        std::printf("40 compressed fields in the start time (each %lld MB inflated, %lld KB stored): longest "
                    "gap %lld ms (target <= 1000): %s; the scan took %lld ms (target <= 5000): %s, read %lld MiB, %lld "
                    "files left unread. The same case with 40 plain small fields: longest gap %lld ms, scan %lld ms; "
                    "scan ratio %.1f\n",
                    megabytes, QFileInfo(gzippedCase + QStringLiteral("/0/field0.gz")).size() / 1024,
                    gzipped.gapMs,
                    read ? verdicts.atMost(double(gzipped.gapMs), 1000) : verdicts.notMeasured(), gzipped.scanMs,
                    read ? verdicts.atMost(double(gzipped.scanMs), 5000) : verdicts.notMeasured(),
                    gzipped.scan.bytes >> 20, qlonglong(gzipped.scan.unread.size()), plain.gapMs, plain.scanMs,
                    plain.scanMs > 0 ? double(gzipped.scanMs) / plain.scanMs : 0.0);
        QDir(gzippedCase).removeRecursively();
    }

    const Figures file = scanBeforeRun(fileCase);
    const Figures pipe = scanBeforeRun(pipeCase);
    const bool refused = !pipe.scan.refused.isEmpty() && file.scan.refused.isEmpty();
    std::printf("A named pipe controlDict includes: refused: %s; longest gap %lld ms (target <= 1000): %s; "
                "the scan took %lld ms (target <= 5000): %s. The same case including a file: scan %lld ms; ratio "
                "%.1f\n  the refusal: %s\n",
                verdicts.judge(refused), pipe.gapMs,
                refused ? verdicts.atMost(double(pipe.gapMs), 1000) : verdicts.notMeasured(), pipe.scanMs,
                refused ? verdicts.atMost(double(pipe.scanMs), 5000) : verdicts.notMeasured(), file.scanMs,
                file.scanMs > 0 ? double(pipe.scanMs) / file.scanMs : 0.0, qPrintable(pipe.scan.refused));
    return verdicts.exitStatus();
}
