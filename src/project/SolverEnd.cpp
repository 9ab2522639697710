#include "SolverEnd.h"

#include "NumberText.h"

#include <QStringList>

#include <algorithm>

namespace {

// The number after \a key on \a line, or false.
bool numberAfter(const QString &line, const QString &key, double &value)
{
    const int at = line.indexOf(key);
    if (at < 0)
        return false;
    const QString rest = line.mid(at + key.size()).trimmed();
    return NumberText::read(rest.section(QLatin1Char(' '), 0, 0), value);
}

} // namespace

bool SolverEnd::timeStepCollapsed() const
{
    return lastDeltaT > 0 && lastDeltaT <= 1e-6 * largestDeltaT;
}

SolverEnd SolverEnd::read(const QString &output)
{
    SolverEnd end;
    const QStringList lines = output.split(QLatin1Char('\n'));
    // The solver prints a step's time step just before its time.
    double stepDeltaT = 0;
    for (const QString &line : lines) {
        // Only a line of exactly "Time = t" is a time line ("Time   : 20:00:41" is the banner's clock).
        if (line.startsWith(QLatin1String("Time = "))) {
            const QString time = line.mid(7).trimmed();
            double ignored = 0;
            if (NumberText::read(time, ignored)) {
                end.lastTime = time;
                end.lastTimeDeltaT = stepDeltaT;
                end.endAfterLastTime = false;
            }
            stepDeltaT = 0;
            continue;
        }
        if (line.trimmed() == QLatin1String("End")) {
            end.endAfterLastTime = !end.lastTime.isEmpty();
            continue;
        }
        double value = 0;
        if (line.startsWith(QLatin1String("deltaT = ")) && numberAfter(line, QStringLiteral("deltaT = "), value)) {
            end.lastDeltaT = value;
            end.largestDeltaT = std::max(end.largestDeltaT, value);
            stepDeltaT = value;
        } else if (line.startsWith(QLatin1String("Courant Number mean:"))
                   && numberAfter(line, QStringLiteral(" max: "), value)) {
            end.lastCourant = value;
        }
    }
    return end;
}
