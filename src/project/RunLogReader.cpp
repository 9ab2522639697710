#include "RunLogReader.h"

#include "NumberText.h"
#include "TextScan.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace TextScan;

namespace {

// What is read of a log before its series are sized for the rest.
constexpr qint64 ReserveAfterBytes = 4 * 1024 * 1024;
// The last word of the window's report of a stopped step.
constexpr std::string_view StoppedWord = "stopped";

std::string_view withoutTrailing(std::string_view word, char c)
{
    if (!word.empty() && word.back() == c)
        word.remove_suffix(1);
    return word;
}

QString toQString(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

RunLogReader::RunLogReader(const QString &logPath, qint64 lineLimit)
    : m_lines(logPath, lineLimit)
{
}

QString RunLogReader::stoppedReport(const QString &command)
{
    return command + QLatin1Char(' ') + QLatin1String(StoppedWord.data(), int(StoppedWord.size()));
}

void RunLogReader::setSolver(const QString &application)
{
    const std::string solver = application.toStdString();
    if (solver == m_solver)
        return;
    m_solver = solver;
    // The runs begin elsewhere now: everything is read again.
    m_lines.reset();
    clearRun();
    m_inRun = false;
    m_beforeTimeLoop = false;
    m_runs = 0;
}

bool RunLogReader::update(qint64 maxBytes)
{
    m_changed = false;
    m_lines.read(
        [this] {
            clearRun();
            m_inRun = false;
            m_beforeTimeLoop = false;
            m_runs = 0;
        },
        [this](std::string_view line) { parseLine(line); }, maxBytes);
    reserveForUnread();
    return m_changed;
}

void RunLogReader::reserveForUnread()
{
    // Once a few MB of a long log are read, every series is sized for the
    // rest at the rate seen so far: grown by doubling, the series of a run
    // all double together, each time moving them all into fresh memory.
    const qint64 read = m_lines.position();
    const qint64 unread = m_lines.unreadBytes();
    if (m_reserved || read < ReserveAfterBytes || unread < read)
        return;
    m_reserved = true;
    const double growth = 1.05 * double(read + unread) / double(read);
    const auto reserve = [growth](ChartSeries &series) {
        series.reserve(int(std::min(double(std::numeric_limits<int>::max() / 2), series.size() * growth + 64)));
    };
    reserve(m_deltaT);
    reserve(m_executionClock);
    for (Residuals &r : m_residuals)
        reserve(r.series);
}

QStringList RunLogReader::skippedFiles() const
{
    return m_lines.skippedLines() > 0 ? QStringList{m_lines.path()} : QStringList();
}

ChartSeries RunLogReader::residuals(const QString &field, const QString &lineKey) const
{
    const ChartSeries *series = residualSeries(field, lineKey);
    return series ? *series : ChartSeries();
}

const ChartSeries *RunLogReader::residualSeries(const QString &field, const QString &lineKey) const
{
    const std::string key = lineKey.toStdString();
    const std::string name = field.toStdString();
    for (const Residuals &r : m_residuals) {
        if (r.lineKey == key && r.field == name)
            return &r.series;
    }
    return nullptr;
}

RunLogReader::LeftOut RunLogReader::leftOut(const QString &field, const QString &lineKey) const
{
    const std::string key = lineKey.toStdString();
    const std::string name = field.toStdString();
    for (const Residuals &r : m_residuals) {
        if (r.lineKey == key && r.field == name)
            return r.counts;
    }
    return LeftOut();
}

QList<QPair<QString, QString>> RunLogReader::residualNames() const
{
    QList<QPair<QString, QString>> names;
    for (const Residuals &r : m_residuals)
        names.append({toQString(r.lineKey), toQString(r.field)});
    return names;
}

void RunLogReader::clearRun()
{
    m_reserved = false;
    m_deltaT.clear();
    m_executionClock.clear();
    m_residuals.clear();
    m_step = -1;
    m_time = 0.0;
    m_deltaTWaiting = false;
    ++m_generation;
    m_changed = true;
}

void RunLogReader::parseLine(std::string_view line)
{
    std::string_view rest = line;
    const std::string_view key = nextWord(rest);
    if (key.empty())
        return;
    // A solver's banner begins its run; any other program's ends the run
    // before it (a run that failed prints no "End").
    if (key == "Exec" && trimmedLeft(rest).substr(0, 1) == ":") {
        parseBanner(trimmedLeft(rest).substr(1));
        return;
    }
    if (key == "Starting" && trimmed(rest) == "time loop") {
        // The time loop of the run whose banner was read, or a run of a log without banners.
        if (!m_beforeTimeLoop)
            startRun();
        m_beforeTimeLoop = false;
        return;
    }
    if (isSolverStopped(line)) {
        // The run under way ends here; when none is, the window stopped one
        // before it printed anything: that one is the latest, with no step.
        if (!m_inRun)
            startRun();
        m_inRun = false;
        m_beforeTimeLoop = false;
        return;
    }
    if (!m_inRun)
        return;
    if (key == "End" && trimmed(rest).empty()) {
        m_inRun = false;
        m_beforeTimeLoop = false;
        return;
    }
    if (key == "Time")
        parseTime(rest);
    else if (key == "deltaT")
        parseDeltaT(rest);
    else if (key == "ExecutionTime")
        parseExecutionTime(rest);
    else if (key.size() > 1 && key.back() == ':')
        parseSolverLine(key, rest);
}

void RunLogReader::startRun()
{
    clearRun();
    m_inRun = true;
    ++m_runs;
}

bool RunLogReader::isSolver(std::string_view program) const
{
    constexpr std::string_view SolverEnding = "Foam";
    return (!m_solver.empty() && program == m_solver)
           || (program.size() > SolverEnding.size()
               && program.substr(program.size() - SolverEnding.size()) == SolverEnding);
}

bool RunLogReader::isSolverStopped(std::string_view line) const
{
    line = trimmed(line);
    if (line.size() <= StoppedWord.size() || line.substr(line.size() - StoppedWord.size()) != StoppedWord)
        return false;
    std::string_view command = line.substr(0, line.size() - StoppedWord.size());
    if (command.empty() || !isBlank(command.back()))
        return false;
    for (std::string_view word = nextWord(command); !word.empty(); word = nextWord(command)) {
        if (isSolver(word))
            return true;
    }
    return false;
}

void RunLogReader::parseBanner(std::string_view rest)
{
    const std::string_view program = nextWord(rest);
    m_beforeTimeLoop = false;
    if (!isSolver(program)) {
        m_inRun = false;
        return;
    }
    startRun();
    m_beforeTimeLoop = true;
}

void RunLogReader::parseTime(std::string_view rest)
{
    double time = 0.0;
    if (nextWord(rest) != "=" || !NumberText::read(nextWord(rest), time) || !trimmed(rest).empty())
        return;
    ++m_step;
    m_time = time;
    if (m_deltaTWaiting) {
        m_deltaT.append(time, m_waitingDeltaT);
        m_deltaTWaiting = false;
        m_changed = true;
    }
}

void RunLogReader::parseDeltaT(std::string_view rest)
{
    double deltaT = 0.0;
    if (nextWord(rest) != "=" || !NumberText::read(nextWord(rest), deltaT) || !trimmed(rest).empty())
        return;
    // Two time steps before one time line: the first stands, as it was printed first.
    if (m_deltaTWaiting)
        return;
    m_deltaTWaiting = true;
    m_waitingDeltaT = deltaT;
}

void RunLogReader::parseExecutionTime(std::string_view rest)
{
    // "= 12.5 s  ClockTime = 14 s": the first number is processor time, the second wall-clock time.
    double numbers[2] = {0.0, 0.0};
    int count = 0;
    for (std::string_view word = nextWord(rest); !word.empty(); word = nextWord(rest)) {
        if (word == "=" || word == "s" || word == "ClockTime")
            continue;
        if (count == 2 || !NumberText::read(word, numbers[count]))
            return;
        ++count;
    }
    if (count < 2)
        return;
    m_executionClock.append(numbers[1], numbers[0]);
    m_changed = true;
}

void RunLogReader::parseSolverLine(std::string_view lineKey, std::string_view rest)
{
    // "Solving for p_rgh, Initial residual = 1, Final residual = ..., No Iterations 1"
    if (nextWord(rest) != "Solving" || nextWord(rest) != "for")
        return;
    const std::string_view field = withoutTrailing(nextWord(rest), ',');
    double residual = 0.0;
    if (field.empty() || nextWord(rest) != "Initial" || nextWord(rest) != "residual" || nextWord(rest) != "="
        || !NumberText::read(withoutTrailing(nextWord(rest), ','), residual))
        return;
    if (m_step < 0)
        return; // solved before the run's first time step (pcorr and the like)
    Residuals &series = residualsOf(lineKey, field);
    if (series.lastStep == m_step)
        return; // the step's later corrections: its first residual stands for it
    series.lastStep = m_step;
    ++series.counts.steps;
    m_changed = true;
    if (!std::isfinite(residual)) {
        ++series.counts.notNumber;
        return;
    }
    if (residual > LargestResidual) {
        ++series.counts.aboveLimit;
        return;
    }
    series.series.append(m_time, residual);
    m_changed = true;
}

RunLogReader::Residuals &RunLogReader::residualsOf(std::string_view lineKey, std::string_view field)
{
    for (Residuals &r : m_residuals) {
        if (r.lineKey == lineKey && r.field == field)
            return r;
    }
    m_residuals.push_back({std::string(lineKey), std::string(field), ChartSeries(), -1, LeftOut()});
    return m_residuals.back();
}
