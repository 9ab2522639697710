#pragma once

#include "AppendedLinesReader.h"
#include "ChartSeries.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

/// The series of the run charts, read from the run log as the solver appends to it.
///
/// Each update parses only the complete lines appended since the previous
/// one, so a chart tick costs the same on a log of 1 MB and of 700 MB. The
/// series describe the latest solver run in the log, from the line where it
/// began, its banner's "Exec   : interFoam" (a solver: controlDict's
/// application, or a program whose name ends in "Foam", as interFoam, which
/// stands in for the wave solver, does), to its "End" (or the banner of the
/// next program). A run stopped or failed before its first time step is
/// the latest all the same: the series are then empty, and none of an
/// earlier run is shown in its place; so is one stopped before it printed
/// anything, which only the window's report of the stop ("tiDlox stopped",
/// stoppedReport) shows. A log holding no banner starts a run at
/// "Starting time loop".
/// - the time step: one point per "deltaT = d" line, at the time of the
///   "Time = t" line that follows it (the solver prints the step's time step
///   just before its time); it waits until that time line is read;
/// - the run time: one point per "ExecutionTime = e s  ClockTime = c s" line,
///   x = c (wall clock), y = e (processor time); a line without both numbers
///   gives none;
/// - the initial residuals: per solver and field, one point per time step
///   from the first solver line of the step ("DICPCG:  Solving for p_rgh,
///   Initial residual = r, ..."), at the time of the step's "Time = t" line.
///   A residual above 0.5 (the first steps of a run), or one that is no
///   number, is left out, and counted (leftOut).
/// Only lines of exactly "Time = <number>" are time lines, so the banner's
/// "Time   : 20:00:41" is not one.
///
/// A log that shrinks or is replaced (a clean deletes it) starts the series
/// again from its beginning. Lives on the thread that calls it.
class RunLogReader
{
public:
    /// Lines longer than \a lineLimit are skipped (skippedFiles()).
    explicit RunLogReader(const QString &logPath, qint64 lineLimit = AppendedLinesReader::DefaultLineLimit);

    QString logPath() const { return m_lines.path(); }
    /// The solver the case runs (controlDict's application), whose banner
    /// begins a run; a change reads the log again.
    void setSolver(const QString &application);
    /// The line the window writes into the log for a step \a command it
    /// stopped ("mpirun -np 2 tiDlox -parallel stopped").
    static QString stoppedReport(const QString &command);

    /// Reads the lines appended since the last update, at most \a maxBytes
    /// bytes of them when it is not negative (a long log is then read in
    /// slices). True when any series changed (a point was added, or the
    /// series were started again).
    bool update(qint64 maxBytes = -1);
    /// The last update left bytes it had seen for a later one.
    bool hasUnread() const { return m_lines.unreadBytes() > 0; }
    /// The log, once it held a line too long to be a log line, which was
    /// skipped (AppendedLinesReader::lineLimit); empty otherwise.
    QStringList skippedFiles() const;

    /// x simulated time, y time step.
    const ChartSeries &deltaT() const { return m_deltaT; }
    /// x wall-clock seconds, y processor seconds.
    const ChartSeries &executionClock() const { return m_executionClock; }
    /// x simulated time, y initial residual of \a field on the lines whose
    /// first word is \a lineKey (the solver's log name and a colon, such as
    /// "DICPCG:" or "smoothSolver:"). Empty when the run has printed none.
    ChartSeries residuals(const QString &field, const QString &lineKey) const;
    /// The same series without a copy; null while the run has printed none.
    /// Valid until the next update.
    const ChartSeries *residualSeries(const QString &field, const QString &lineKey) const;
    /// The (line key, field) pairs of the residual series read, in the order met.
    QList<QPair<QString, QString>> residualNames() const;
    /// What the residual series of a field holds and leaves out: one
    /// initial residual per time step printed.
    struct LeftOut
    {
        int steps = 0;     ///< the time steps that printed one
        int aboveLimit = 0; ///< of them, those above LargestResidual
        int notNumber = 0; ///< of them, those that were no number ("nan")
    };
    LeftOut leftOut(const QString &field, const QString &lineKey) const;
    /// The largest initial residual a chart draws: above it are the first
    /// iterations of a run, which would flatten the chart.
    static constexpr double LargestResidual = 0.5;

    /// Counts the times the series were emptied (a new run, or the log
    /// restarted); a chart that remembers it knows when to redraw from scratch.
    int generation() const { return m_generation; }

    /// The solver runs read in the log ("Starting time loop" lines).
    int runs() const { return m_runs; }
    /// The time steps ("Time = t" lines) of the latest run, and the time of its last one.
    int steps() const { return m_step + 1; }
    /// The latest run has not ended in the log (no "End", stop or other program since).
    bool runUnderWay() const { return m_inRun; }
    double lastTime() const { return m_time; }

private:
    struct Residuals
    {
        std::string lineKey;
        std::string field;
        ChartSeries series;
        int lastStep = -1; ///< the step whose first line was taken
        LeftOut counts;
    };

    void clearRun();
    /// Sizes the series for the unread rest of a long log, once per run.
    void reserveForUnread();
    void parseLine(std::string_view line);
    void parseTime(std::string_view rest);
    void parseDeltaT(std::string_view rest);
    void parseExecutionTime(std::string_view rest);
    void parseSolverLine(std::string_view lineKey, std::string_view rest);
    /// A program's banner ("Exec   : interFoam -parallel"): a solver's begins a run.
    void parseBanner(std::string_view rest);
    bool isSolver(std::string_view program) const;
    /// A stopped report (stoppedReport) of a command that runs the solver.
    bool isSolverStopped(std::string_view line) const;
    void startRun();
    Residuals &residualsOf(std::string_view lineKey, std::string_view field);

    AppendedLinesReader m_lines;
    ChartSeries m_deltaT;
    ChartSeries m_executionClock;
    std::vector<Residuals> m_residuals;
    bool m_inRun = false;
    bool m_beforeTimeLoop = false; ///< the run began at its banner and has not reached its time loop
    std::string m_solver;
    int m_runs = 0;
    int m_step = -1; ///< index of the current "Time =" line in this run, -1 before the first
    double m_time = 0.0;
    bool m_deltaTWaiting = false;
    double m_waitingDeltaT = 0.0;
    bool m_changed = false;
    bool m_reserved = false;
    int m_generation = 0;
};
