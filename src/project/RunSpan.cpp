/*
 * Reads a case's controlDict into a RunSpan in up to two passes. read() gets the file's bytes and
 * hands them to fromText(), which sets the values, a refusal, or unknown when the reading cannot
 * tell what OpenFOAM would read. Only when unknown is set does read() go further. It refuses when
 * reading would run directive code or when no environment script is given. Otherwise it runs
 * foamDictionary -expand and hands the output to fromText() again. startIn() then turns the
 * startFrom that was read into a time folder.
 */
#include "RunSpan.h"

#include "BoundedFile.h"
#include "CaseCode.h"
#include "DictionaryReading.h"
#include "MyFile.h"
#include "ShellCommand.h"
#include "StepFailure.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

// Keys and words as they stand in controlDict; ControlDict is relative to the case folder and
// heads every refusal.
const QString ControlDict = QStringLiteral("system/controlDict");
const QString StartFrom = QStringLiteral("startFrom");
const QString StartTime = QStringLiteral("startTime");
const QString EndTime = QStringLiteral("endTime");
const QString DeltaT = QStringLiteral("deltaT");
const QString AdjustTimeStep = QStringLiteral("adjustTimeStep");
const QString FirstTime = QStringLiteral("firstTime");
const QString LatestTime = QStringLiteral("latestTime");

// What reading the file runs: the code of its directives (a function
// object's code runs only in the solver).
QStringList codeRunByReading(const QString &caseFolder)
{
    QStringList lines;
    // Only finds whose kind starts with '#' are kept, one line of text each.
    for (const CaseCode::Found &found : CaseCode::in(caseFolder, {ControlDict}, false)) {
        if (found.kind.startsWith(QLatin1Char('#')))
            lines.append(found.line());
    }
    // Empty when the file holds no such directive, and read() may then ask foamDictionary.
    return lines;
}

} // namespace

// The last folder in the list serves as latestTime and the first as firstTime; only startTime
// compares values.
std::optional<TimeFolder> RunSpan::startIn(const QString &folder) const
{
    const QList<TimeFolder> times = listTimeFolders(folder);
    if (times.isEmpty())
        return std::nullopt;
    if (from == From::LatestTime)
        return times.last();
    if (from == From::FirstTime)
        return times.first();
    // OpenFOAM names the folder by startTime in its time format; a folder of
    // the same value named otherwise ("0.30") is the same time to a reader.
    for (const TimeFolder &time : times) {
        // Relative tolerance above 1 and absolute below it: startTime 0.3 matches a folder
        // 0.3000000001, and startTime 2000 matches 2000.000001.
        if (std::abs(time.time - startTime) <= 1e-9 * std::max(1.0, std::abs(startTime)))
            return time;
    }
    // A startTime that no folder holds gives none, not the nearest folder.
    return std::nullopt;
}

// Works in stages, each of which sets unknown or refusal and returns at once: the reading's
// verdict, unexpanded directives, computed values, then startFrom, the numbers and adjustTimeStep.
RunSpan RunSpan::fromText(const QByteArray &bytes, const QString &folder, QString &unknown)
{
    RunSpan span;
    unknown.clear();
    const DictionaryReading reading = DictionaryReading::read(bytes, folder);
    if (!reading.verdict().reads) {
        const DictionaryText::Verdict verdict = reading.verdict();
        unknown = (verdict.file.isEmpty() ? QString() : verdict.file + QStringLiteral(": "))
                  + (verdict.line > 0 ? QStringLiteral("line %1: ").arg(verdict.line) : QString()) + verdict.reason;
        return span;
    }
    // A directive not expanded may stand for entries, or hide those after
    // it on its line (#includeFunc): OpenFOAM knows them.
    const QStringList directives = reading.unresolved();
    if (!directives.isEmpty()) {
        unknown = QStringLiteral("it holds ") + directives.join(QStringLiteral(", "));
        return span;
    }
    // Looks the key up again at each use; each key below is looked up several times.
    const auto entry = [&reading](const QString &key) { return reading.lookup({key}); };
    // A value OpenFOAM works out (#calc) is not known here.
    for (const QString &key : {StartFrom, StartTime, EndTime, DeltaT, AdjustTimeStep}) {
        // Only the keys this reading uses are checked; a computed entry anywhere else in the file
        // does not stop it.
        if (entry(key).found && entry(key).origin == DictionaryReading::Origin::Computed) {
            unknown = key + QStringLiteral(" is worked out as OpenFOAM reads it (") + entry(key).source
                      + QLatin1Char(')');
            return span;
        }
    }
    const QString file = ControlDict + QStringLiteral(" ");
    // latestTime stays when startFrom is absent. When startFrom is present but not a single word,
    // its value text is taken instead and checked below like a word.
    QString word = LatestTime;
    // OpenFOAM resumes from the latest time unless told otherwise.
    if (entry(StartFrom).found && !entry(StartFrom).single(word))
        word = entry(StartFrom).value();
    if (word == StartTime)
        span.from = From::StartTime;
    else if (word == FirstTime)
        span.from = From::FirstTime;
    else if (word != LatestTime) {
        // Any other word is refused, and the values stay unset.
        span.refusal = file + QStringLiteral("gives startFrom \"") + word
                       + QStringLiteral("\": OpenFOAM starts only from startTime, firstTime or latestTime.");
        return span;
    }
    // Sets refusal naming the key that is absent, or that is not a finite number (inf and nan fail
    // too), and returns false.
    const auto number = [&](const QString &key, double &out) {
        if (!entry(key).found) {
            span.refusal = file + QStringLiteral("has no ") + key + QStringLiteral(", which OpenFOAM needs.");
            return false;
        }
        if (!entry(key).number(out) || !std::isfinite(out)) {
            span.refusal = file + QStringLiteral("gives ") + key + QStringLiteral(" \"") + entry(key).value()
                           + QStringLiteral("\", which is no number.");
            return false;
        }
        return true;
    };
    double end = 0;
    // startTime is needed only with startFrom startTime; the || chain stops at the first failing
    // key, so the refusal names that key.
    if ((span.from == From::StartTime && !number(StartTime, span.startTime)) || !number(EndTime, end)
        || !number(DeltaT, span.deltaT))
        return span;
    // endTime is set only after every number has been read, so a refused span keeps endTime none.
    span.endTime = end;
    // An absent adjustTimeStep keeps false; a present one must read as a switch.
    if (entry(AdjustTimeStep).found) {
        bool ok = false;
        QString value;
        entry(AdjustTimeStep).single(value);
        span.adjustTimeStep = MyFile::switchValue(value, &ok);
        if (!ok) {
            span.refusal = file + QStringLiteral("gives adjustTimeStep \"") + entry(AdjustTimeStep).value()
                           + QStringLiteral("\", which is no switch (on, off, yes, no, true, false).");
            return span;
        }
    }
    return span;
}

// Reads the bytes and tries fromText first; any fallback depends on unknown alone, and a refusal
// from fromText is returned as it is.
RunSpan RunSpan::read(const QString &caseFolder, const QString &environmentScript)
{
    const QString path = QDir(caseFolder).filePath(ControlDict);
    QByteArray bytes;
    QString why;
    // A missing or unreadable file gives a refusal carrying the reason readFile reports.
    if (!DictionaryReading::readFile(path, bytes, nullptr, &why)) {
        RunSpan span;
        span.refusal = why;
        return span;
    }
    QString unknown;
    // The folder passed is the file's own folder, system of the case, made absolute.
    const RunSpan ours = fromText(bytes, QFileInfo(path).absolutePath(), unknown);
    if (unknown.isEmpty())
        return ours;

    // OpenFOAM's own reading, where ours cannot know it.
    RunSpan span;
    const QString cannot = ControlDict + QStringLiteral(" could not be read as OpenFOAM reads it (") + unknown
                           + QStringLiteral(")");
    // Checked before foamDictionary runs, since expanding the file would run this code.
    const QStringList code = codeRunByReading(caseFolder);
    if (!code.isEmpty()) {
        span.refusal = cannot + QStringLiteral(", and OpenFOAM reads it only by running the code it holds:\n- ")
                       + code.join(QStringLiteral("\n- "))
                       + QStringLiteral("\nGive startFrom, startTime, endTime and deltaT as plain values.");
        return span;
    }
    // With no script OpenFOAM may not be asked, so the unknown reading is refused.
    if (environmentScript.isEmpty()) {
        span.refusal = cannot + QLatin1Char('.');
        return span;
    }
    QByteArray expanded;
    QString error;
    // Runs in the case folder after the script, bounded by OpenFoamWaitMs and
    // BoundedFile::DictionaryBytes; on failure error holds the output to report.
    if (!ShellCommand::output(caseFolder, environmentScript,
                              {QStringLiteral("foamDictionary"), QStringLiteral("-expand"), ControlDict},
                              OpenFoamWaitMs, BoundedFile::DictionaryBytes, expanded, error)) {
        // OpenFOAM's fatal error block is preferred; when none is found, the whole trimmed error
        // text is used.
        const QString fatal = StepFailure::fatalErrorBlock(error);
        span.refusal = ControlDict + QStringLiteral(" could not be read by OpenFOAM: ")
                       + (fatal.isEmpty() ? error.trimmed() : fatal);
        return span;
    }
    // An empty folder is passed, since the expanded text stands on its own.
    span = fromText(expanded, QString(), unknown);
    // Still unknown after the expansion: refused, giving both reasons.
    if (!unknown.isEmpty())
        span.refusal = cannot + QStringLiteral(", nor as foamDictionary expands it (") + unknown + QStringLiteral(").");
    // Otherwise the values, or a refusal fromText set, come from OpenFOAM's expansion.
    return span;
}
