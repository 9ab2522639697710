#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

/// The line probes each solver run sampled, kept by the window as the run
/// starts (".tidlox.lines" in the project folder). A line sampled along
/// "distance" or "z" writes only its positions along the line: where it
/// stood, and from which height its positions count, is what controlDict
/// said when that run started, not what a page saved since says. The
/// charts of the lines read it back to tell each output folder's lines.
///
/// A run's output belongs to the newest run that started before the file
/// was written, from a time not later than the output's (runOf): a run
/// from an earlier time removes the later output first, and one continued
/// from the time an earlier run ended finds that folder written already.
///
/// The record keeps the newest runs only (MostRuns). Any thread: each call
/// reads or writes the file at once.
namespace RunLines {

/// A line as controlDict listed it.
struct Line
{
    QString name;
    QString axis;
    std::array<double, 3> start{};
    std::array<double, 3> end{};
};

/// One run's start: when (the machine's clock, ms since the epoch), from
/// which simulated time, with which lines and sampled fields.
struct Run
{
    qint64 startedAt = 0;
    double startTime = 0.0;
    QList<Line> lines;
    QStringList fields;

    /// The line named \a name; null when the run sampled none of that name.
    const Line *line(const QString &name) const;
};

/// Runs older than the newest this many are not kept.
constexpr int MostRuns = 100;

/// The record's path in the project folder \a caseFolder.
QString pathIn(const QString &caseFolder);

/// Adds \a run to the record of \a caseFolder, the oldest beyond MostRuns
/// dropped. Empty when written, else why not (naming the file).
QString record(const QString &caseFolder, const Run &run);

/// The runs recorded in \a caseFolder, oldest first; none when there is no
/// record or it cannot be read (a line that does not read is passed over).
QList<Run> read(const QString &caseFolder);

/// The run of \a runs that wrote the output of time \a time whose file was
/// last written at \a writtenAt (ms since the epoch): the newest one that
/// started before then from a time not later than \a time. Null when none
/// did (the output is older than the record).
const Run *runOf(const QList<Run> &runs, double time, qint64 writtenAt);

} // namespace RunLines
