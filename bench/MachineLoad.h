#pragma once

// The load a benchmark ran at: its figures hold on a quiet machine, and a
// figure met or missed under a load of 20 means something else than at 1.

#include <QFile>
#include <QList>
#include <QThread>

#include <cstdio>

namespace BenchSupport {

/// The system's load averages over 1, 5 and 15 minutes (/proc/loadavg),
/// and the cores they share; "unknown" when the system does not say.
inline void printMachineLoad(const char *when = "at the start")
{
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QList<QByteArray> words =
        loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().simplified().split(' ') : QList<QByteArray>();
    if (words.size() < 3) {
        std::printf("load %s: unknown, %d cores\n", when, QThread::idealThreadCount());
    } else {
        std::printf("load %s: %s %s %s (1, 5, 15 minutes) on %d cores\n", when, words.at(0).constData(),
                    words.at(1).constData(), words.at(2).constData(), QThread::idealThreadCount());
    }
    std::fflush(stdout);
}

/// States the load when it is made and again when it goes (at every way
/// out of a benchmark's main).
class MachineLoad
{
public:
    MachineLoad() { printMachineLoad("at the start"); }
    ~MachineLoad() { printMachineLoad("at the end"); }
    MachineLoad(const MachineLoad &) = delete;
    MachineLoad &operator=(const MachineLoad &) = delete;
};

} // namespace BenchSupport
