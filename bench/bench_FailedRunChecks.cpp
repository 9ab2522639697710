// How long the window does not answer while a failed run is judged: the
// solver (a stand-in) writes the folder of its first time with 40 fields and
// fails at once; the runner then checks that folder for fields cut short.
// Each field is stored gzipped in about 300 KB and inflates to about 300 MB,
// beside the same run with 40 plain small fields. The longest gap of a 20 ms
// timer on the GUI thread, from the click to the failure's report, is judged
// (<= 1 s); the time to the report and the load the run found are printed.
//
// Usage: bench_FailedRunChecks [inflated MB per field, default 300]

#include "BenchSupport.h"
#include "BenchVerdicts.h"
#include "GzippedField.h"
#include "FunctionsFOAM.h"
#include "ProcessProject.h"
#include "StepResult.h"
#include "TimerGap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

using namespace BenchSupport;

namespace {

const int Fields = 40;

// The solver: copies the prepared fields into the time it writes first, then fails.
const char *const Solver = "#!/bin/sh\nmkdir -p 0.05\ncp \"$BENCH_FIELDS\"/* 0.05/\n"
                           "echo 'FOAM FATAL ERROR: stand-in' >&2\nexit 1\n";

QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2)
                                          : QStringLiteral("unknown");
}

bool writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

QByteArray fieldHeader(const QString &name)
{
    return "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       volScalarField;\n"
           "    object      "
           + name.toUtf8() + ";\n}\ndimensions [0 0 0 0 0 0 0];\n";
}

// The fields' names: those the solver writes at every write first.
QString fieldName(int i)
{
    static const QStringList solver = {"U", "p_rgh", "alpha.water"};
    return i < solver.size() ? solver.at(i) : QStringLiteral("field%1").arg(i);
}

/// \a folder holds 40 fields, each plain and small, or gzipped inflating to
/// about \a inflatedMB MB (one made with gzip, copied).
bool writeFields(const QString &folder, qint64 inflatedMB, bool compressed)
{
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray rule = "// ************************************************************************* //\n";
    if (!compressed) {
        for (int i = 0; i < Fields; ++i) {
            const QByteArray text = fieldHeader(fieldName(i)) + "internalField uniform 0;\nboundaryField {}\n" + rule;
            if (!writeFile(QDir(folder).filePath(fieldName(i)), text))
                return false;
        }
        return true;
    }
    const QString first = QDir(folder).filePath(fieldName(0) + QStringLiteral(".gz"));
    // The header, the values, the end: a field as a solver writes it, deflated.
    if (!writeGzippedField(first, fieldHeader(fieldName(0)) + "internalField nonuniform List<scalar>\n(\n",
                           "boundaryField {}\n" + rule, inflatedMB))
        return false;
    for (int i = 1; i < Fields; ++i) {
        if (!QFile::copy(first, QDir(folder).filePath(fieldName(i) + QStringLiteral(".gz"))))
            return false;
    }
    return true;
}

struct Figures
{
    qint64 gapMs = -1;
    qint64 reportMs = -1;
    QString afterwards;
    bool failed = false;
};

/// A project at \a folder whose solver fails at once after writing the
/// fields of \a fields: Run, timed from the click to the failure's report.
Figures failedRun(const QString &folder, const QString &openFoam, const QString &fields)
{
    Figures figures;
    qputenv("BENCH_FIELDS", QFile::encodeName(fields));
    ProcessProject project(folder);
    if (project.createProject() != 1 || project.loadPathOpenFoam(openFoam, true) != 0)
        return figures;
    FunctionsFOAM runner(&project);
    bool ended = false;
    StepResult result;
    QObject::connect(&runner, &FunctionsFOAM::finishThread, [&](const StepResult &r) {
        result = r;
        ended = true;
    });
    QWidget window;
    showSettled(window);
    TimerGap gap;
    gap.start();
    if (!runner.execute(QStringLiteral("run")))
        return figures;
    while (!ended && gap.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    figures.reportMs = ended ? gap.elapsed() : -1;
    figures.gapMs = gap.stop();
    figures.afterwards = result.afterwards;
    figures.failed = ended && !result.success;
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 inflatedMB = inflatedMegabytesArgument(app.arguments().mid(1), "bench_FailedRunChecks");
    if (inflatedMB <= 0)
        return 2;
    QTemporaryDir dir(QStringLiteral("/tmp/bench_FailedRunChecks-XXXXXX"));
    if (!dir.isValid())
        return 1;
    Verdicts verdicts;
    const QString openFoam = dir.filePath(QStringLiteral("openfoam"));
    const bool ready = QDir().mkpath(openFoam + QStringLiteral("/etc"))
                       && QDir().mkpath(openFoam + QStringLiteral("/bin"))
                       && writeFile(openFoam + QStringLiteral("/etc/bashrc"),
                                    "PATH=\"" + QFile::encodeName(openFoam) + "/bin:$PATH\"\n")
                       && writeFile(openFoam + QStringLiteral("/bin/interFoam"), Solver, true)
                       && writeFile(openFoam + QStringLiteral("/bin/tiDlox"), Solver, true)
                       && writeFields(dir.filePath(QStringLiteral("plain")), 0, false)
                       && writeFields(dir.filePath(QStringLiteral("gzipped")), inflatedMB, true);
    if (!ready) {
        std::printf("40 compressed fields after a failed run: %s (the case could not be made)\n",
                    verdicts.notMeasured());
        return verdicts.exitStatus();
    }
    const QString load = loadAverage();
    const Figures plain =
        failedRun(dir.filePath(QStringLiteral("plainCase")), openFoam, dir.filePath(QStringLiteral("plain")));
    const Figures gzipped =
        failedRun(dir.filePath(QStringLiteral("gzippedCase")), openFoam, dir.filePath(QStringLiteral("gzipped")));
    const bool measured = plain.failed && gzipped.failed;
    std::printf("40 compressed fields after a failed run (each %lld MB inflated, %lld KB stored), load %s: longest gap "
                "%lld ms (target <= 1000): %s; failure reported after %lld ms. The same run with 40 plain small "
                "fields: longest gap %lld ms, reported after %lld ms; gap ratio %.2f\n",
                inflatedMB, QFileInfo(dir.filePath(QStringLiteral("gzipped/U.gz"))).size() / 1024,
                qPrintable(load), gzipped.gapMs,
                measured ? verdicts.atMost(double(gzipped.gapMs), 1000) : verdicts.notMeasured(), gzipped.reportMs,
                plain.gapMs, plain.reportMs, plain.gapMs > 0 ? double(gzipped.gapMs) / plain.gapMs : 0.0);
    // What the bound on one step's checks left unjudged, as the report says it.
    const QString unchecked =
        gzipped.afterwards.section(QStringLiteral("Not checked for a cut: "), 1).section(QLatin1Char('\n'), 0, 0);
    if (!unchecked.isEmpty())
        std::printf("  the failure's report: Not checked for a cut: ...%s\n", qPrintable(unchecked.right(160)));
    return verdicts.exitStatus();
}
