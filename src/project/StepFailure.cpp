#include "StepFailure.h"

#include "CaseCode.h"
#include "SharedConstants.h"
#include "SolverEnd.h"
#include "StepHints.h"

#include <QRegularExpression>
#include <QStringList>

#include <csignal>
#include <cstring>

namespace {

QString signalName(int signal)
{
    switch (signal) {
    case SIGFPE: return QStringLiteral("a floating point exception");
    case SIGSEGV: return QStringLiteral("a segmentation fault");
    case SIGABRT: return QStringLiteral("an abort");
    case SIGKILL: return QStringLiteral("a kill signal");
    case SIGTERM: return QStringLiteral("a termination signal");
    case SIGBUS: return QStringLiteral("a bus error");
    default: return QStringLiteral("a signal");
    }
}

// mpirun does not hand its ranks' signal on as its status, only says it.
int signalSaidIn(const QString &text)
{
    static const QRegularExpression said(QStringLiteral("exited on signal (\\d+)"));
    const QRegularExpressionMatch match = said.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The first line of \a text outside the toolbox's warning blocks (which run
// from their "FOAM Warning" line to the next empty line).
QString firstLineOutsideWarnings(const QString &text)
{
    bool inWarning = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.contains(QLatin1String("FOAM Warning"))) {
            inWarning = true;
            continue;
        }
        if (trimmed.isEmpty()) {
            inWarning = false;
            continue;
        }
        if (!inWarning)
            return trimmed;
    }
    return QString();
}

// \a text without OpenFOAM's notes on old keywords ("This outputControl is
// deemed to be 42 months old."): printed on standard error for any received
// file that uses them, they say nothing of why a step failed.
QString withoutAgeNotes(const QString &text)
{
    // The note's line and the empty lines after it.
    static const QRegularExpression ageNote(
        QStringLiteral("^[^\\n]*is deemed to be \\d+ months old[^\\n]*(\\n[ \\t]*(?=\\n))*\\n?"),
        QRegularExpression::MultilineOption);
    return QString(text).remove(ageNote);
}

} // namespace

QString StepFailure::fatalErrorBlock(const QString &output)
{
    const QStringList lines = output.split(QLatin1Char('\n'));
    int first = -1;
    for (int i = 0; i < lines.size() && first < 0; ++i) {
        if (lines.at(i).contains(QLatin1String("FOAM FATAL ERROR")) || lines.at(i).contains(QLatin1String("FOAM FATAL IO ERROR")))
            first = i;
    }
    if (first < 0)
        return QString();
    QStringList block;
    QString title = lines.at(first).trimmed();
    if (title.startsWith(QLatin1String("-->")))
        title = title.mid(3).trimmed();
    for (int i = first + 1; i < lines.size(); ++i) {
        const QString line = lines.at(i);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("From function")) || trimmed.startsWith(QLatin1String("From "))
            || trimmed == QLatin1String("FOAM exiting") || trimmed == QLatin1String("FOAM aborting")
            || trimmed.startsWith(QLatin1String("FOAM parallel run")))
            break;
        // Empty lines part the block's lines only: the box keeps empty lines
        // between its own parts.
        if (!trimmed.isEmpty())
            block.append(trimmed);
    }
    // "FOAM FATAL ERROR:" and its first line read as one sentence.
    if (!block.isEmpty() && title.endsWith(QLatin1Char(':')))
        title += QLatin1Char(' ') + block.takeFirst();
    block.prepend(title);
    return block.join(QLatin1Char('\n'));
}

StepFailure::StepFailure(const StepResult &result, const QString &stepCode, std::optional<bool> adjustTimeStep)
{
    StepHints::Failure failure;
    failure.adjustTimeStep = adjustTimeStep;
    failure.text = withoutAgeNotes(result.text);
    failure.disk = result.disk;
    failure.signal = result.signal ? result.signal : signalSaidIn(result.text);
    const bool solver = stepCode == CodeExec.run;
    failure.solver = solver;
    // Only a solver's output tells where a run stood.
    if (solver)
        failure.end = SolverEnd::read(result.outputTail);
    const QString program = solver ? QStringLiteral("The solver") : stepCode;
    const QString at = !failure.end.lastTime.isEmpty()
                           ? QStringLiteral(" at t = ") + failure.end.lastTime + QStringLiteral(" s")
                           : QString();

    // The case's code OpenFOAM refused is what failed, whatever error it raised for it.
    head = CaseCode::refusalReport(result.refusedCode);
    // An OpenFOAM error says what failed, wherever its block stands (after
    // warnings, or in the output when the error stream was the log).
    if (head.isEmpty())
        head = fatalErrorBlock(failure.text);
    if (head.isEmpty() && StepHints::isFloatingPointException(failure)) {
        head = QStringLiteral("%1 stopped with a floating point exception (signal %2)%3.")
                   .arg(program)
                   .arg(SIGFPE)
                   .arg(at);
    } else if (head.isEmpty() && failure.signal > 0) {
        head = QStringLiteral("%1 was ended by %2 (signal %3, %4)%5.")
                   .arg(program, signalName(failure.signal))
                   .arg(failure.signal)
                   // The system names the signal in the user's language and encoding.
                   .arg(QString::fromLocal8Bit(strsignal(failure.signal)))
                   .arg(at);
    }
    if (head.isEmpty())
        head = fatalErrorBlock(result.outputTail);
    if (head.isEmpty())
        head = firstLineOutsideWarnings(failure.text);
    if (head.isEmpty())
        head = program + QStringLiteral(" failed.");
    advice = StepHints::hintFor(failure);
    details = failure.text.trimmed();
}

QString StepFailure::text() const
{
    QStringList parts{head};
    if (!advice.isEmpty())
        parts.append(advice);
    if (!details.isEmpty() && details != head)
        parts.append(details);
    return parts.join(QStringLiteral("\n\n"));
}
