#pragma once

// The inputs the chart benchmarks generate: the probes function object's
// "U" and "p" files of ten probes, and an interFoam run log, each as OpenFOAM
// writes them, of any size.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <array>

#include <cmath>
#include <cstdio>

namespace BenchInputs {

constexpr int Probes = 10;

/// The place of probe \a i: (i x 0.5, 0.05, 0.25), as the header names it.
inline std::array<double, 3> probePlace(int i)
{
    return {i * 0.5, 0.05, 0.25};
}

/// The places of all the probes, in their order.
inline QVector<std::array<double, 3>> probePlaces()
{
    QVector<std::array<double, 3>> places;
    for (int i = 0; i < Probes; ++i)
        places.append(probePlace(i));
    return places;
}

inline QByteArray probesHeader()
{
    QByteArray text;
    for (int i = 0; i < Probes; ++i)
        text += "# Probe " + QByteArray::number(i) + " (" + QByteArray::number(probePlace(i)[0]) + " 0.05 0.25)\n";
    text += "#       Probe";
    for (int i = 0; i < Probes; ++i)
        text += "             " + QByteArray::number(i);
    return text + "\n#        Time\n";
}

/// One sample line of each file, as the probes function object writes them at writePrecision 6.
inline void probeSample(int index, QByteArray &u, QByteArray &p)
{
    char cell[128];
    const double time = index * 0.00125;
    std::snprintf(cell, sizeof cell, "%13.6g", time);
    u += cell;
    p += cell;
    for (int i = 0; i < Probes; ++i) {
        const double phase = index * 0.01 + i;
        std::snprintf(cell, sizeof cell, "             (%.6g %.6g %.6g)", 0.3 * std::sin(phase), 0.0,
                      0.1 * std::cos(phase));
        u += cell;
        std::snprintf(cell, sizeof cell, "%14.6g", 2447.54 + 50 * std::sin(phase));
        p += cell;
    }
    u += '\n';
    p += '\n';
}

/// Writes "U" and "p" of at least \a bytes together into \a folder; returns
/// the samples written, -1 when a file could not be written.
inline int writeProbes(const QString &folder, qint64 bytes)
{
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (!u.open(QIODevice::WriteOnly) || !p.open(QIODevice::WriteOnly))
        return -1;
    u.write(probesHeader());
    p.write(probesHeader());
    QByteArray uText, pText;
    int samples = 0;
    while (u.size() + p.size() + uText.size() + pText.size() < bytes) {
        probeSample(++samples, uText, pText);
        if (uText.size() > 8 * 1024 * 1024) {
            u.write(uText);
            p.write(pText);
            uText.clear();
            pText.clear();
        }
    }
    return u.write(uText) == uText.size() && p.write(pText) == pText.size() ? samples : -1;
}

/// Appends sample \a index to the files of \a folder.
inline void appendProbeSample(const QString &folder, int index)
{
    QByteArray uText, pText;
    probeSample(index, uText, pText);
    QFile u(folder + QStringLiteral("/U"));
    QFile p(folder + QStringLiteral("/p"));
    if (u.open(QIODevice::Append) && p.open(QIODevice::Append)) {
        u.write(uText);
        p.write(pText);
    }
}

constexpr char LogBanner[] =
    "/*---------------------------------------------------------------------------*\\\n"
    "| =========                 |                                                 |\n"
    "| \\\\      /  F ield         | OpenFOAM: The Open Source CFD Toolbox           |\n"
    "\\*---------------------------------------------------------------------------*/\n"
    "Build  : OPENFOAM=1912\nExec   : tiDlox\nDate   : Dec 12 2026\nTime   : 20:54:55\nPID    : 18349\n"
    "Case   : /home/user/flume\nnProcs : 1\n\nCreate time\n\nCreate mesh for time = 0\n\n"
    "PIMPLE: Operating solver in PISO mode\n\nReading field p_rgh\n\nReading field U\n\n"
    "DICPCG:  Solving for pcorr, Initial residual = 0, Final residual = 0, No Iterations 0\n\n"
    "Starting time loop\n\n";

/// One interFoam time step as it appears in the log (about 1.6 kB).
inline QByteArray logStep(int index)
{
    const double deltaT = 0.001 + (index % 17) * 1e-5;
    const double time = index * 0.001;
    const double r = 1e-3 / (1 + index % 97);
    char text[2048];
    const int n = std::snprintf(
        text, sizeof text,
        "Courant Number mean: 0.0117 max: 0.4987\n"
        "Interface Courant Number mean: 0.00112 max: 0.4491\n"
        "deltaT = %.6g\nTime = %.8g\n\n"
        "PIMPLE: iteration 1\n"
        "smoothSolver:  Solving for alpha.water, Initial residual = %.6g, Final residual = 3.2e-17, No Iterations 1\n"
        "Phase-1 volume fraction = 0.5  Min(alpha.water) = -8.13e-21  Max(alpha.water) = 1\n"
        "MULES: Correcting alpha.water\nMULES: Correcting alpha.water\n"
        "Phase-1 volume fraction = 0.5  Min(alpha.water) = -8.13e-21  Max(alpha.water) = 1\n"
        "smoothSolver:  Solving for Ux, Initial residual = %.6g, Final residual = 2.06e-12, No Iterations 1\n"
        "smoothSolver:  Solving for Uz, Initial residual = %.6g, Final residual = 2.13e-12, No Iterations 1\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 9.03e-08, No Iterations 5\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270862\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 9.03e-08, No Iterations 3\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270844\n"
        "DICPCG:  Solving for p_rgh, Initial residual = %.6g, Final residual = 6.9e-10, No Iterations 8\n"
        "time step continuity errors : sum local = 9.41e-07, global = 1.78e-08, cumulative = -0.000270826\n"
        "ExecutionTime = %.2f s  ClockTime = %d s\n\n",
        deltaT, time, r * 1e-4, r * 300, r * 200, r, r * 0.1, r * 0.01, index * 0.011, index / 80);
    return QByteArray(text, n);
}

/// Writes a run log of at least \a bytes; returns the number of steps
/// written, -1 when it could not be written.
inline int writeLog(const QString &path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(LogBanner);
    QByteArray chunk;
    int steps = 0;
    while (file.size() + chunk.size() < bytes) {
        chunk += logStep(++steps);
        if (chunk.size() > 8 * 1024 * 1024) {
            file.write(chunk);
            chunk.clear();
        }
    }
    return file.write(chunk) == chunk.size() ? steps : -1;
}

/// Appends steps \a first to \a first + \a count - 1 to the log at \a path.
inline void appendLogSteps(const QString &path, int first, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return;
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += logStep(first + i);
    file.write(text);
}

} // namespace BenchInputs
