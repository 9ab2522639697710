// Dictionaries large but well inside the size bound, as a received case may
// hold them in system/controlDict: many plain keys (by default 200,000, 3 MB);
// one pattern key and 1,000 references that name nothing (45 KB); one list
// of 20 million numbers (40 MB). Each case is opened by the project model (the
// opening reads every case file) and its controlDict read again as a page
// reads it when its row is clicked. Printed for each: the times against the
// same on a controlDict of 1,000 keys, and time and peak memory against
// foamDictionary reading the same file; the memory the open project still
// holds. Each figure beyond the same on the 1,000-key file, so that neither
// program's start counts. Targets: the opening within 5 x foamDictionary's
// time on the file (at least 1 s); the page's reading within the same; the
// peak memory within 2 x foamDictionary's. Prints each figure with its
// verdict; the exit status is 1 when a target is not met or not measured.
//
// Usage: bench_DictionaryReading [--keys N] [--numbers N]
//
// Each reading runs in a child run of this program (--measure FOLDER, and
// --openfoam FILE for foamDictionary), so that each peak is its own.

#include "BenchVerdicts.h"
#include "BigDictionaries.h"
#include "FileControlDict.h"
#include "MachineLoad.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "OwnProcess.h"
#include "ProcessProject.h"
#include "ReceivedCase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const double TimeTarget = 5.0;
const qint64 TimeFloorMs = 1000;
const double MemoryTarget = 2.0;
/// Less than this beyond the 1,000-key file is taken as nothing at all.
const qint64 NoMemory = 1000000;

/// One controlDict to read: its name and the entries added to damBreak's own.
struct Input
{
    const char *name;
    QByteArray extra;
};

/// A pattern written to backtrack without end on the names that follow, and
/// references to those names, none of which any entry answers.
QByteArray unansweredReferences(int count)
{
    QByteArray text = "\"(a|aa)+\" 1;\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray number = QByteArray::number(i).rightJustified(4, '0');
        text += "x" + number + " $" + QByteArray(32, 'a') + number + ";\n";
    }
    return text;
}

/// What one child run measured; -1 where it could not.
struct Figures
{
    qint64 openMs = -1;
    qint64 pageMs = -1;
    qint64 peak = -1;
    qint64 held = -1;
    QString note;
};

/// The child's work: opens the project in \a folder and reads its controlDict as a page does.
int measure(const QString &folder)
{
    MessageRecorder boxes;
    QElapsedTimer clock;
    clock.start();
    ProcessProject project(folder);
    QString failed;
    const int status = project.loadProject(failed);
    const qint64 openMs = clock.elapsed();
    qint64 pageMs = -1;
    if (status == 0 && project.controlDict) {
        clock.restart();
        const DictionaryReading read = project.controlDict->reading();
        pageMs = read.entry({QStringLiteral("application")}).found || !read.verdict().reads ? clock.elapsed() : -1;
    }
    malloc_trim(0);
    const QString readOnly = project.controlDict ? project.controlDict->readOnlyReason() : QString();
    std::printf("%lld %lld %lld %lld %s\n", static_cast<long long>(openMs), static_cast<long long>(pageMs),
                static_cast<long long>(OwnProcess::peakMemory()),
                static_cast<long long>(OwnProcess::figure("status", "VmRSS") * 1024),
                qPrintable(status != 0 ? QStringLiteral("not loaded: ") + failed
                           : readOnly.isEmpty() ? QStringLiteral("read")
                                                : QStringLiteral("read only: ") + readOnly.left(90)));
    return 0;
}

/// The child's work for OpenFOAM: foamDictionary reads \a file, timed, and its peak memory.
int measureOpenFoam(const QString &file)
{
    QElapsedTimer clock;
    clock.start();
    const OpenFoamCase::Result read = OpenFoamCase::run(
        QFileInfo(file).path(), QStringLiteral("foamDictionary %1 -entry application -value").arg(file));
    const qint64 ms = clock.elapsed();
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::printf("%lld -1 %lld -1 %s\n", static_cast<long long>(ms), static_cast<long long>(children.ru_maxrss) * 1024,
                read.exitCode == 0 ? "read" : "refused");
    return 0;
}

Figures inChild(const QStringList &arguments)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Figures f;
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(arguments.join(' ')), child.readAllStandardError().constData());
        return f;
    }
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    if (words.size() < 5)
        return f;
    f.openMs = words.at(0).toLongLong();
    f.pageMs = words.at(1).toLongLong();
    f.peak = words.at(2).toLongLong();
    f.held = words.at(3).toLongLong();
    f.note = QString::fromUtf8(words.mid(4).join(' '));
    return f;
}

double ratio(double a, double b)
{
    return a >= 0 && b > 0 ? a / b : std::nan("");
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.value(0) == QLatin1String("--measure") || arguments.value(0) == QLatin1String("--openfoam")) {
        // The case files use the widgets library (message boxes), so a widget application, off screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication child(argc, argv);
        return arguments.value(0) == QLatin1String("--measure") ? measure(arguments.value(1))
                                                                : measureOpenFoam(arguments.value(1));
    }
    int keys = 200000;
    qint64 numbers = 20000000;
    for (int i = 0; i + 1 < arguments.size(); i += 2) {
        if (arguments.at(i) == QLatin1String("--keys"))
            keys = arguments.at(i + 1).toInt();
        else if (arguments.at(i) == QLatin1String("--numbers"))
            numbers = arguments.at(i + 1).toLongLong();
    }
    QCoreApplication application(argc, argv);
    const BenchSupport::MachineLoad load;
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_DictionaryReading-XXXXXX"));
    const QList<Input> inputs = {{"1,000 keys", BigDictionaries::plainKeys(1000)},
                                 {"many keys", BigDictionaries::plainKeys(keys)},
                                 {"pattern and 1,000 unanswered references", unansweredReferences(1000)},
                                 {"one long list", BigDictionaries::longList(numbers)}};
    QList<Figures> ours;
    QList<Figures> openFoam;
    QList<qint64> sizes;
    for (int i = 0; i < inputs.size(); ++i) {
        const QString folder = dir.filePath(QStringLiteral("case%1").arg(i));
        if (!BigDictionaries::makeCase(folder, inputs.at(i).extra)) {
            std::fprintf(stderr, "the case could not be made in %s from %s\n", qPrintable(folder),
                         qPrintable(BigDictionaries::DamBreak));
            return 1;
        }
        const QString dict = folder + QStringLiteral("/system/controlDict");
        sizes.append(QFileInfo(dict).size());
        ours.append(inChild({QStringLiteral("--measure"), folder}));
        openFoam.append(inChild({QStringLiteral("--openfoam"), dict}));
    }

    BenchSupport::Verdicts verdicts;
    const Figures &base = ours.first();
    const Figures &foamBase = openFoam.first();
    std::printf("controlDict of 1,000 keys (%.0f KB): opening %.2f s, page's reading %lld ms, peak %.0f MB, held %.0f "
                "MB (%s); foamDictionary %.2f s, peak %.0f MB\n",
                sizes.first() / 1e3, base.openMs / 1e3, static_cast<long long>(base.pageMs), base.peak / 1e6,
                base.held / 1e6, qPrintable(base.note), foamBase.openMs / 1e3, foamBase.peak / 1e6);
    for (int i = 1; i < inputs.size(); ++i) {
        const Figures &f = ours.at(i);
        const Figures &foam = openFoam.at(i);
        const bool measured = f.openMs >= 0 && base.openMs >= 0 && foam.openMs >= 0;
        const qint64 foamMs = std::max<qint64>(foam.openMs - foamBase.openMs, 0); // OpenFOAM's own start left out
        const qint64 allowed = std::max<qint64>(TimeFloorMs, qint64(TimeTarget * foamMs));
        const qint64 openAdded = f.openMs - base.openMs;
        std::printf("\n%s (%.1f MB): %s; foamDictionary: %s\n", inputs.at(i).name, sizes.at(i) / 1e6,
                    qPrintable(f.note), qPrintable(foam.note));
        std::printf("  opening %.2f s, %.1f x the 1,000-key opening; %.2f s beyond it, %.1f x foamDictionary's %.2f s "
                    "beyond its own (target <= %.2f s): %s\n",
                    f.openMs / 1e3, ratio(f.openMs, base.openMs), openAdded / 1e3, ratio(openAdded, foamMs),
                    foamMs / 1e3, allowed / 1e3, measured ? verdicts.judge(openAdded <= allowed) : verdicts.notMeasured());
        std::printf("  a page's reading %.2f s, %.1f x the 1,000-key reading (%lld ms) (target <= %.2f s): %s\n",
                    f.pageMs / 1e3, ratio(f.pageMs, std::max<qint64>(base.pageMs, 1)),
                    static_cast<long long>(base.pageMs), allowed / 1e3,
                    f.pageMs >= 0 ? verdicts.judge(f.pageMs <= allowed) : verdicts.notMeasured());
        const qint64 peakAdded = std::max<qint64>(f.peak - base.peak, 0);
        const qint64 foamAdded = std::max(foam.peak - foamBase.peak, NoMemory);
        const bool peakMeasured = f.peak > 0 && base.peak > 0 && foam.peak > 0 && foamBase.peak > 0;
        std::printf("  peak %.0f MB, %.0f MB beyond the 1,000-key case: %.2f x foamDictionary's %.0f MB beyond its own "
                    "(peak %.0f MB) (target <= %.1f): %s\n",
                    f.peak / 1e6, peakAdded / 1e6, ratio(peakAdded, foamAdded), foamAdded / 1e6, foam.peak / 1e6,
                    MemoryTarget,
                    peakMeasured ? verdicts.judge(peakAdded <= NoMemory || peakAdded <= MemoryTarget * foamAdded)
                                 : verdicts.notMeasured());
        std::printf("  the open project holds %.0f MB beyond the 1,000-key case, %.1f x the file\n",
                    (f.held - base.held) / 1e6, ratio(f.held - base.held, sizes.at(i)));
    }
    return verdicts.exitStatus();
}
