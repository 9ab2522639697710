/*
 * Decides, before a solver run, whether the case can run as controlDict sets it; if not, it builds
 * a Question with choices, or with none as a refusal. question() runs the checks in a fixed order
 * and returns the first finding: the processor split, a start no folder holds, a diverged or
 * outdated continued start, no step left before endTime, earlier results beyond the start, and a 0
 * folder behind 0.orig. Answers come back in the settings, so asking again moves past them.
 * carryOutAnswers() then acts on them in order, removing later results or copying missing fields
 * into the start.
 */
#include "RunStart.h"

#include "BoundedFile.h"
#include "DictionaryReading.h"
#include "FieldComparison.h"
#include "FieldFileScan.h"
#include "MyFile.h"
#include "NumberText.h"
#include "ProcessorFolders.h"
#include "RunProgress.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StepContract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The files a mesh utility writes; the solver never writes them in constant.
const QStringList MeshFiles = {QStringLiteral("points"), QStringLiteral("faces"), QStringLiteral("owner"),
                               QStringLiteral("neighbour")};
// Checked with MeshFiles in decompositionProblem: a boundary file newer than the pieces also means
// they were cut from an older mesh.
const QString Boundary = QStringLiteral("boundary");
// The one field whose largest value is held against SaneVelocity in divergedAt.
const QString Velocity = QStringLiteral("U");
// The folder setFields makes from 0.orig, and the dictionary it follows.
const QString ZeroFolder = QStringLiteral("0");
// Relative to the case folder; zeroBehindPages compares its time with that of the fields setFields
// made in 0.
const QString SetFieldsDict = NameFolder.system + QStringLiteral("/setFieldsDict");
// Enough of the run log's end for the last run's last written times.
const qint64 LogTailBytes = 4 * 1024 * 1024;
// Enough of a results file's start for its head of "#" lines.
const qint64 ResultsHeadBytes = 4096;
// The file whose head says how many cells the mesh has.
const QString Owner = QStringLiteral("owner");

// Uses the folder's own name, so the time reads as the folder is named, as in "t = 0.30 s".
QString seconds(const TimeFolder &time)
{
    return QStringLiteral("t = ") + time.name + QStringLiteral(" s");
}

QString number(double value)
{
    // Three significant digits for messages: 1234.5 gives "1.23e+03" and 0.5 gives "0.5".
    return QString::number(value, 'g', 3);
}

QString constantPolyMesh(const QString &caseFolder)
{
    return QDir(caseFolder).filePath(NameFolder.constant + QLatin1Char('/') + NameFolder.polyMesh);
}

// The regular files directly in \a folder.
QFileInfoList filesIn(const QString &folder)
{
    // Hidden files count and folders do not, so writtenAt and holdsSeries look at files only.
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
}

QStringList processorFolders(const QString &caseFolder)
{
    // Keeps only the names that are directories in the case; a plain file with such a name is left
    // out.
    QStringList folders;
    for (const QString &name : ProcessorFolders::in(caseFolder)) {
        if (QFileInfo(QDir(caseFolder).filePath(name)).isDir())
            folders.append(name);
    }
    // processor10 after processor9.
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        // mid(9) drops "processor", nine letters, so "processor10" compares as 10 against 9 rather
        // than as text.
        return a.mid(9).toInt() < b.mid(9).toInt();
    });
    return folders;
}

// A time folder's time is controlDict's startTime.
bool isAt(double time, double startTime)
{
    // Relative tolerance above 1 and absolute below it: startTime 0.3 matches 0.3000000001, and
    // startTime 2000 matches 2000.000001.
    return std::abs(time - startTime) <= 1e-9 * std::max(1.0, std::abs(startTime));
}

QString firstAndLast(const QStringList &names)
{
    // Needs at least one name: a single name stands alone, and two or more give the first and the
    // last, as in "0.1 … 0.5".
    if (names.size() == 1)
        return names.first();
    return names.first() + QStringLiteral(" … ") + names.last();
}

QString folders(int count)
{
    // Example: 1 gives "1 time folder" and 3 gives "3 time folders".
    return count == 1 ? QStringLiteral("1 time folder") : QStringLiteral("%1 time folders").arg(count);
}

// A series of a run's times (probes, solverInfo, forces): OpenFOAM heads each
// such file with "#" lines, one naming the columns from "Time". A sample of
// one time (a line's set) has no such head.
bool holdsSeries(const QString &folder)
{
    // Matches a head line such as "# Time  p  U" or a bare "#Time"; "# Timestep" does not match.
    static const QRegularExpression columns(QStringLiteral("^#\\s*Time(\\s|$)"));
    for (const QFileInfo &file : filesIn(folder)) {
        QByteArray head;
        // An unreadable file is passed over, and only the first ResultsHeadBytes of each file are
        // read.
        if (!BoundedFile::readStart(file.filePath(), ResultsHeadBytes, head).ok())
            continue;
        for (const QByteArray &line : head.split('\n')) {
            // The head ends at the first line not starting with '#', so a "Time" in the data lines
            // is never taken.
            if (!line.startsWith('#'))
                break;
            // One file with such a head is enough for the whole folder.
            if (columns.match(QString::fromLatin1(line)).hasMatch())
                return true;
        }
    }
    return false;
}

// The cells of the mesh in \a meshFolder, as the head of its owner file
// notes them ("nCells:600"); -1 when it says nothing.
qint64 meshCells(const QString &meshFolder)
{
    QByteArray head;
    // A missing or unreadable owner file gives -1, and the caller then skips the cell check.
    if (!BoundedFile::readStart(QDir(meshFolder).filePath(Owner), ResultsHeadBytes, head).ok())
        return -1;
    // "nCells:600" and "nCells: 600" both give 600; only the first match counts.
    static const QRegularExpression cells(QStringLiteral("\\bnCells:\\s*(\\d+)"));
    const QRegularExpressionMatch match = cells.match(QString::fromLatin1(head));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The cell values a field file lists; -1 for a uniform field (any mesh).
qint64 cellValues(const QByteArray &field)
{
    // Only the first 16384 bytes are searched, read as Latin-1 so every byte maps to one
    // character: "internalField nonuniform List<scalar> 600" gives 600.
    static const QRegularExpression listed(
        QStringLiteral("\\binternalField\\s+nonuniform\\s+List<\\w+>\\s*(\\d+)"));
    // The count stands before the values, in ASCII and binary alike.
    const QRegularExpressionMatch match = listed.match(QString::fromLatin1(field.left(ResultsHeadBytes * 4)));
    // A uniform field, or a list whose head lies beyond the bytes searched, gives -1.
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

// Gives -1 rather than an index when there are no choices or when any choice removes something;
// otherwise 0, the first choice.
int RunStart::Question::defaultChoice() const
{
    const bool removes = std::any_of(choices.cbegin(), choices.cend(), [](const Choice &c) { return c.removes; });
    return removes || choices.isEmpty() ? -1 : 0;
}

RunStart::RunStart(const Settings &settings)
    : s(settings)
{
}

// Walks the answers from the last, so the newest RunFrom answer decides the start; nullptr when no
// answer chose one.
const RunStart::Choice *RunStart::startAnswer() const
{
    for (auto answer = s.answers.crbegin(); answer != s.answers.crend(); ++answer) {
        if (answer->action == Action::RunFrom)
            return &*answer;
    }
    return nullptr;
}

// A serial run's times are in the case; a parallel run's times are read from the lowest-numbered
// processor folder, and processor0 is named even when no piece exists.
QString RunStart::timesFolder() const
{
    if (!s.parallel)
        return s.caseFolder;
    const QStringList processors = processorFolders(s.caseFolder);
    return QDir(s.caseFolder).filePath(processors.isEmpty() ? QStringLiteral("processor0") : processors.first());
}

QString RunStart::timePath(const TimeFolder &time) const
{
    return QDir(timesFolder()).filePath(time.name);
}

std::optional<TimeFolder> RunStart::first() const
{
    const QList<TimeFolder> times = listTimeFolders(timesFolder());
    if (times.isEmpty())
        return std::nullopt;
    return times.first();
}

std::optional<TimeFolder> RunStart::start() const
{
    const QList<TimeFolder> times = listTimeFolders(timesFolder());
    if (times.isEmpty())
        return std::nullopt;
    // An answer chose where the run starts; what lies beyond goes before it.
    if (const Choice *answer = startAnswer()) {
        for (const TimeFolder &time : times) {
            // Compared exactly, since the answer's time was taken from a listed folder; an
            // answered time that is no longer listed falls through to controlDict's startFrom.
            if (time.time == answer->time.time)
                return time;
        }
    }
    // Then controlDict's startFrom decides, as in RunSpan::startIn, but over timesFolder().
    if (s.from == Settings::From::LatestTime)
        return times.last();
    if (s.from == Settings::From::FirstTime)
        return times.first();
    // startTime matches a folder within isAt's tolerance; none when no folder does, and question()
    // turns that into missingStartRefusal.
    for (const TimeFolder &time : times) {
        if (isAt(time.time, s.startTime))
            return time;
    }
    return std::nullopt;
}

// Case-relative paths of every time later than time in the case, in each processor folder and in
// each postProcessing object folder.
QStringList RunStart::timesAfter(double time, bool resultsAtTime) const
{
    QStringList later;
    const auto add = [&later, time](const QString &folder, const QString &prefix) {
        for (const TimeFolder &t : listTimeFolders(folder)) {
            // Strictly later: the start itself stays in the case and in the pieces.
            if (t.time > time)
                later.append(prefix + t.name);
        }
    };
    const QDir root(s.caseFolder);
    add(s.caseFolder, QString());
    for (const QString &processor : processorFolders(s.caseFolder))
        add(root.filePath(processor), processor + QLatin1Char('/'));
    const QDir results(root.filePath(NameFolder.postProcessing));
    // Each function object's folder in postProcessing, in name order, giving entries such as
    // postProcessing/probes/0.5.
    for (const QString &object : results.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = results.filePath(object);
        const QString prefix = NameFolder.postProcessing + QLatin1Char('/') + object + QLatin1Char('/');
        for (const TimeFolder &t : listTimeFolders(folder)) {
            // A run that started at the time wrote its series there, which
            // the new run would write beside ("solverInfo_10.dat").
            const bool earlierRunsAtTime =
                t.time == time && (resultsAtTime || holdsSeries(QDir(folder).filePath(t.name)));
            // At the time itself, resultsAtTime takes every object folder; otherwise only a folder
            // holding a series is taken.
            if (t.time > time || earlierRunsAtTime)
                later.append(prefix + t.name);
        }
    }
    return later;
}

QStringList RunStart::removedBefore(const TimeFolder &from) const
{
    // A run from the case's first time follows no run there: every result
    // at that time is an earlier run's. Pieces decomposed from a later time
    // start there, yet the run continues one that reached it: its samples
    // taken at that time stay.
    std::optional<double> earliest;
    // In serial both are the case folder; in parallel the earlier of the case's first time and the
    // pieces' first time counts.
    for (const QString &folder : {s.caseFolder, timesFolder()}) {
        const QList<TimeFolder> times = listTimeFolders(folder);
        if (!times.isEmpty())
            earliest = earliest ? std::min(*earliest, times.first().time) : times.first().time;
    }
    // Example: the case holds 0 and 0.5, and the pieces were split at 0.5. A run from 0.5 has
    // earliest 0, so at 0.5 only series are removed. A run from 0 removes every postProcessing
    // folder at 0.
    return timesAfter(from.time, earliest && *earliest == from.time);
}

QString RunStart::summary(const QStringList &entries) const
{
    // Entries such as "0.5", "processor0/0.5" and "postProcessing/probes/0.5" become one line for
    // the case, one for all processors, and one for each other parent.
    QStringList caseTimes;
    QMap<QString, QStringList> byParent; // parent folder to its time folders
    QStringList parents;
    for (const QString &entry : entries) {
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        // No slash: a time folder of the case itself.
        if (slash < 0) {
            caseTimes.append(entry);
            continue;
        }
        const QString parent = entry.left(slash);
        // parents keeps the order in which parents are first seen, which the QMap's key order
        // would lose.
        if (!byParent.contains(parent))
            parents.append(parent);
        byParent[parent].append(entry.mid(slash + 1));
    }
    QStringList lines;
    if (!caseTimes.isEmpty())
        lines.append(folders(caseTimes.size()) + QStringLiteral(" (") + firstAndLast(caseTimes) + QLatin1Char(')'));
    QStringList processors;
    for (const QString &parent : qAsConst(parents)) {
        if (ProcessorFolders::isName(parent))
            processors.append(parent);
    }
    if (!processors.isEmpty()) {
        // The pieces of one run hold the same times: said once.
        const QStringList times = byParent.value(processors.first());
        lines.append(folders(times.size()) + QStringLiteral(" (") + firstAndLast(times) + QStringLiteral(") in ")
                     + firstAndLast(processors));
    }
    // Every other parent, such as postProcessing/probes, gets a line of its own.
    for (const QString &parent : qAsConst(parents)) {
        if (ProcessorFolders::isName(parent))
            continue;
        const QStringList times = byParent.value(parent);
        lines.append(parent + QStringLiteral(": ") + folders(times.size()) + QStringLiteral(" (")
                     + firstAndLast(times) + QLatin1Char(')'));
    }
    // Each line becomes a bullet, as in "- 3 time folders (0.1 … 0.3)".
    return QStringLiteral("- ") + lines.join(QStringLiteral("\n- "));
}

double RunStart::courantAfter(const TimeFolder &time) const
{
    QFile log;
    // -1 means not known: no log is set, or the log cannot be opened.
    if (s.runLog.isEmpty() || !BoundedFile::open(s.runLog, log).ok())
        return -1;
    // Only the last LogTailBytes are read.
    if (log.size() > LogTailBytes)
        log.seek(log.size() - LogTailBytes);
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    const QString timeLine = QStringLiteral("Time = ") + time.name;
    int at = -1;
    // Searched from the end, so the latest run's "Time = 0.5" line is taken over an earlier run's.
    for (int i = lines.size() - 1; i >= 0 && at < 0; --i) {
        if (lines.at(i).trimmed() == timeLine)
            at = i;
    }
    if (at < 0)
        return -1;
    // Captures the max of a line such as "Courant Number mean: 0.1 max: 0.8", giving 0.8.
    static const QRegularExpression courant(QStringLiteral("^Courant Number mean: \\S+ max: (\\S+)"));
    for (int i = at + 1; i < lines.size(); ++i) {
        // The next step begins before any Courant line appears: not known, -1.
        if (lines.at(i).startsWith(QLatin1String("Time = ")))
            return -1;
        const QRegularExpressionMatch match = courant.match(lines.at(i));
        if (match.hasMatch()) {
            bool ok = false;
            const double value = match.captured(1).toDouble(&ok);
            // A Courant number printed as "inf" or "nan" is beyond every bound.
            if (!ok)
                return std::numeric_limits<double>::infinity();
            return value;
        }
    }
    // The log ends with no Courant line after the time.
    return -1;
}

QString RunStart::divergedAt(const TimeFolder &time) const
{
    QStringList reasons;
    // In parallel the fields are read from every piece instead of from the case.
    QStringList roots = {s.caseFolder};
    if (s.parallel) {
        roots.clear();
        for (const QString &processor : processorFolders(s.caseFolder))
            roots.append(QDir(s.caseFolder).filePath(processor));
    }
    for (const QString &field : s.fields) {
        // Worst over the pieces: a non-finite value in any piece, and the largest value over all
        // of them.
        FieldFileScan::Numbers worst;
        for (const QString &root : qAsConst(roots)) {
            const QString path = FieldFileScan::pathOf(QDir(root).filePath(time.name), field);
            // A piece without the field file is passed over, so a field missing everywhere gives
            // no reason.
            if (path.isEmpty())
                continue;
            const FieldFileScan::Numbers numbers = FieldFileScan::numbers(FieldFileScan::read(path));
            worst.nonFinite = worst.nonFinite || numbers.nonFinite;
            worst.largest = std::max(worst.largest, numbers.largest);
        }
        // Non-finite values are reported for any field; the size bound is checked only for U, and
        // only when U holds no nan or inf.
        if (worst.nonFinite)
            reasons.append(field + QStringLiteral(" holds values that are no numbers (nan or inf)"));
        else if (field == Velocity && worst.largest > SaneVelocity)
            reasons.append(QStringLiteral("U reaches ") + number(worst.largest) + QStringLiteral(" m/s"));
    }
    // The Courant number the log printed for this time's step; -1 when it is not known.
    const double courant = courantAfter(time);
    if (courant > SaneCourant)
        reasons.append(QStringLiteral("the Courant number of its fields was ") + number(courant));
    // Reasons are joined by "; "; empty when the time looks sound.
    return reasons.join(QStringLiteral("; "));
}

QDateTime RunStart::writtenAt(const QString &folder)
{
    // The newest modification time of the files directly in the folder; an invalid QDateTime for
    // an empty or missing folder.
    QDateTime newest;
    for (const QFileInfo &file : filesIn(folder)) {
        if (!newest.isValid() || file.lastModified() > newest)
            newest = file.lastModified();
    }
    return newest;
}

QStringList RunStart::missingAt(const TimeFolder &time) const
{
    QStringList missing;
    // Fields the settings need that have no file in the start's time folder, which is the first
    // piece's folder in parallel.
    for (const QString &field : s.needed) {
        if (FieldFileScan::pathOf(timePath(time), field).isEmpty())
            missing.append(field);
    }
    return missing;
}

QStringList RunStart::newlyNeededAt(const TimeFolder &time) const
{
    // The pages wrote it (or setFields copied it) after the solver wrote the
    // time: the settings need it since. One there before is a field the
    // solver wrote at every write and failed to write there.
    const QDateTime written = writtenAt(timePath(time));
    // 0.orig and the first time are the places a newly needed field could come from.
    const std::optional<TimeFolder> firstTime = first();
    QStringList newly;
    for (const QString &field : missingAt(time)) {
        QStringList sources{FieldFileScan::pathOf(QDir(s.caseFolder).filePath(NameFolder.zeroOrig), field)};
        if (firstTime)
            sources.append(FieldFileScan::pathOf(timePath(*firstTime), field));
        const bool newer = std::any_of(sources.cbegin(), sources.cend(), [&written](const QString &source) {
            // Must be strictly newer than the newest file of the time; when that time is unknown
            // (an empty folder), no field is newly needed.
            return !source.isEmpty() && written.isValid() && QFileInfo(source).lastModified() > written;
        });
        if (newer)
            newly.append(field);
    }
    return newly;
}

// A Carry answer for this exact time clears every missing field, since carryOut copies them all
// in.
QStringList RunStart::stillMissingAt(const TimeFolder &time) const
{
    QStringList missing = missingAt(time);
    for (const Choice &answer : s.answers) {
        if (answer.action == Action::Carry && answer.time.time == time.time)
            return {};
    }
    return missing;
}

bool RunStart::meshNewerThan(const QString &folder) const
{
    const QDateTime written = writtenAt(folder);
    // An empty or missing folder gives false: there is nothing to compare against.
    if (!written.isValid())
        return false;
    const QDir mesh(constantPolyMesh(s.caseFolder));
    // Any one of points, faces, owner or neighbour being newer than the folder's newest file is
    // enough.
    return std::any_of(MeshFiles.cbegin(), MeshFiles.cend(), [&mesh, &written](const QString &name) {
        const QString path = FieldFileScan::pathOf(mesh.path(), name);
        return !path.isEmpty() && QFileInfo(path).lastModified() > written;
    });
}

QStringList RunStart::changedSince(const TimeFolder &time) const
{
    QStringList changes;
    const QDateTime written = writtenAt(timePath(time));
    // An empty time folder reports nothing, not even missing fields.
    if (!written.isValid())
        return changes;
    // The mesh line comes before the field lines.
    if (meshNewerThan(timePath(time)))
        changes.append(QStringLiteral("the mesh (constant/polyMesh) was made again"));
    const QString pages = QDir(s.caseFolder).filePath(NameFolder.zeroOrig);
    for (const QString &field : s.fields) {
        const QString ours = FieldFileScan::pathOf(pages, field);
        const QString theirs = FieldFileScan::pathOf(timePath(time), field);
        // Skipped when either file is absent, or when 0.orig's file is no newer than the time:
        // only a page written since can differ.
        if (ours.isEmpty() || theirs.isEmpty() || QFileInfo(ours).lastModified() <= written)
            continue;
        // Boundary conditions by patch, then by entry, read from 0.orig and from the time.
        const FieldFileScan::Conditions wanted = FieldFileScan::boundaryConditions(FieldFileScan::read(ours));
        const FieldFileScan::Conditions held = FieldFileScan::boundaryConditions(FieldFileScan::read(theirs));
        QStringList patches;
        for (auto patch = wanted.cbegin(); patch != wanted.cend(); ++patch) {
            const auto there = held.constFind(patch.key());
            if (there == held.cend())
                continue; // a patch the time does not know: the mesh changed, said above
            QStringList keys;
            const auto ours = [&patch](const QString &key) { return patch.value().value(key); };
            for (auto entry = patch.value().cbegin(); entry != patch.value().cend(); ++entry) {
                // An entry the solver does not write back cannot be compared, nor
                // one that names another ($internalField): the solver writes its value.
                const auto written = there.value().constFind(entry.key());
                const bool reference = entry.value().contains(QLatin1Char('$')) || entry.value().contains(QLatin1Char('#'));
                // An entry is named only when the time holds it, it names nothing else,
                // FieldComparison does not set it aside for this patch, and the two values differ.
                if (written != there.value().cend() && !reference && !FieldComparison::withoutMeaning(entry.key(), ours)
                    && !FieldFileScan::sameValue(entry.value(), written.value()))
                    keys.append(entry.key());
            }
            // One line for each changed patch, as in "inlet (value, type)".
            if (!keys.isEmpty())
                patches.append(patch.key() + QStringLiteral(" (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')'));
        }
        if (!patches.isEmpty())
            changes.append(QStringLiteral("0.orig/") + field + QStringLiteral(": ") + patches.join(QStringLiteral(", ")));
    }
    // Missing fields come last; a Carry answer for this time leaves none.
    for (const QString &field : stillMissingAt(time))
        changes.append(field + QStringLiteral(": the settings need it, and ") + seconds(time) + QStringLiteral(" has none"));
    return changes;
}

QString RunStart::fieldBehindPages(const QString &field) const
{
    // No 0.orig file for the field: nothing to compare, so the result is empty.
    const QString ours = FieldFileScan::pathOf(QDir(s.caseFolder).filePath(NameFolder.zeroOrig), field);
    if (ours.isEmpty())
        return QString();
    const QString said = NameFolder.zeroOrig + QLatin1Char('/') + field + QStringLiteral(": ");
    const QString theirs = FieldFileScan::pathOf(QDir(s.caseFolder).filePath(ZeroFolder), field);
    // 0.orig holds the field and 0 does not.
    if (theirs.isEmpty())
        return said + QStringLiteral("0 holds no ") + field;
    const bool set = s.setByDict.contains(field);
    // Passes whether the settings list the field as set by setFieldsDict, and as set on faces.
    const QStringList entries = FieldComparison::differences(ours, theirs, set, s.setOnFaces.contains(field));
    if (!entries.isEmpty())
        return said + entries.join(QStringLiteral(", "));
    // The pages write every file of a page at each save: a file written again
    // the same is told by its entries, not by its time. Only the cells no
    // region sets keep values of 0.orig that 0 cannot show.
    const bool setInPart = set && !s.setEverywhere.contains(field);
    // Example: a field set in one region only, whose 0.orig file is newer than its 0 file: the
    // cells outside the region may hold values that 0 lacks.
    if (setInPart && QFileInfo(ours).lastModified() > QFileInfo(theirs).lastModified())
        return said + QStringLiteral("written after setFields made 0/") + field;
    return QString();
}

QStringList RunStart::zeroOffMesh() const
{
    QStringList off;
    // The cell count comes from the head of the mesh's owner file; an unknown count stops the
    // check.
    const qint64 cells = meshCells(constantPolyMesh(s.caseFolder));
    if (cells < 0)
        return off;
    const QString zero = QDir(s.caseFolder).filePath(ZeroFolder);
    for (const QString &field : s.fields) {
        const QString path = FieldFileScan::pathOf(zero, field);
        const qint64 values = path.isEmpty() ? -1 : cellValues(FieldFileScan::read(path));
        // Example: 0/p lists 400 cell values and the mesh has 600, so it is reported; a uniform
        // field, -1, fits any mesh.
        if (values >= 0 && values != cells)
            off.append(ZeroFolder + QLatin1Char('/') + field + QStringLiteral(": %1 cell values, and the mesh has %2 cells")
                                                               .arg(values)
                                                               .arg(cells));
    }
    return off;
}

QStringList RunStart::zeroBehindPages() const
{
    QStringList behind;
    const QString zero = QDir(s.caseFolder).filePath(ZeroFolder);
    // No 0 folder: there is nothing to be behind.
    if (!QFileInfo(zero).isDir())
        return behind;
    // setFields made 0 for the mesh there was then.
    if (meshNewerThan(zero))
        behind.append(QStringLiteral("the mesh (constant/polyMesh) was made again after setFields made 0"));
    // Off-mesh fields are listed before the differences of each field.
    behind += zeroOffMesh();
    for (const QString &field : s.fields) {
        const QString line = fieldBehindPages(field);
        if (!line.isEmpty())
            behind.append(line);
    }
    const QFileInfo dict(QDir(s.caseFolder).filePath(SetFieldsDict));
    // At most one line for setFieldsDict: the first set field older than the dictionary reports
    // it, and the loop stops.
    for (const QString &field : s.setByDict) {
        const QString made = FieldFileScan::pathOf(zero, field);
        // A dictionary that is not a file, or a set field absent from 0, compares nothing.
        if (dict.isFile() && !made.isEmpty() && dict.lastModified() > QFileInfo(made).lastModified()) {
            behind.append(SetFieldsDict + QStringLiteral(": written after setFields made 0/") + field);
            break;
        }
    }
    return behind;
}

QString RunStart::decompositionProblem() const
{
    // A serial run needs no split.
    if (!s.parallel)
        return QString();
    const QStringList processors = processorFolders(s.caseFolder);
    // Times that only the pieces hold, which decomposePar would remove, are listed ahead so that
    // the message can warn.
    const QStringList results = StepContract::of(CodeExec.decomposePar).resultsRemovedIn(s.caseFolder);
    // Said before it is done: decomposePar asks again before it removes them.
    const QString removed =
        results.isEmpty() ? QString()
                          : QStringLiteral(" decomposePar removes the times ") + results.join(QStringLiteral(", "))
                                + QStringLiteral(" that only the processor folders hold (the results of a parallel "
                                                 "run); to keep them, run reconstructPar in the case folder first.");
    // The ending of every message below that asks for decomposePar again.
    const QString rerun =
        QStringLiteral(": run decomposePar again (Numerical Simulation > Simulation), then Run.") + removed;
    if (processors.isEmpty()) {
        // decomposePar splits the mesh and the initial fields: after a Clean
        // there are neither.
        QString before;
        // No points file in constant/polyMesh means the mesh is missing too, so every step before
        // decomposePar is named; a mesh with no time folder asks for setFields first.
        if (FieldFileScan::pathOf(constantPolyMesh(s.caseFolder), MeshFiles.first()).isEmpty())
            before = QStringLiteral("blockMesh (and the other mesh steps), setFields, then ");
        else if (listTimeFolders(s.caseFolder).isEmpty())
            before = QStringLiteral("setFields, then ");
        return QStringLiteral("The parallel run needs the case split into %1 pieces, and it is not split (no "
                              "processor folders): run %2decomposePar first (Numerical Simulation > Simulation), "
                              "then Run.")
            .arg(s.subdomains)
            .arg(before);
    }
    // Example: 4 processor folders and 8 subdomains give "split into 4 pieces (processor0 …
    // processor3), and the run asks for 8".
    if (processors.size() != s.subdomains)
        return QStringLiteral("The case is split into %1 pieces (%2), and the run asks for %3")
                   .arg(processors.size())
                   .arg(firstAndLast(processors))
                   .arg(s.subdomains)
               + rerun;
    const std::optional<TimeFolder> firstTime = first();
    // The first piece holds no time, so there is nothing to run from.
    if (!firstTime)
        return processors.first() + QStringLiteral(" holds no time folder") + rerun;

    // When decomposePar made the pieces: the oldest of the files it wrote.
    QDateTime made;
    for (const QString &processor : processors) {
        const QDir piece(QDir(s.caseFolder).filePath(processor));
        // The minimum over the files of each piece's constant/polyMesh and of its first time
        // folder.
        for (const QFileInfo &file : filesIn(constantPolyMesh(piece.path())) + filesIn(piece.filePath(firstTime->name))) {
            if (!made.isValid() || file.lastModified() < made)
                made = file.lastModified();
        }
    }
    QStringList sources;
    // The case files the pieces were cut from: the four mesh files and boundary.
    for (const QString &name : MeshFiles + QStringList{Boundary})
        sources.append(NameFolder.constant + QLatin1Char('/') + NameFolder.polyMesh + QLatin1Char('/') + name);
    // The pieces' start fields matter for a run that starts from them.
    const std::optional<TimeFolder> from = start();
    // Fields at the first time are checked only when the run starts from that time.
    if (from && from->time == firstTime->time) {
        for (const QString &field : s.fields)
            sources.append(firstTime->name + QLatin1Char('/') + field);
    }
    QStringList newer;
    for (const QString &source : qAsConst(sources)) {
        const QFileInfo file(QDir(s.caseFolder).filePath(source));
        // Must be strictly newer than the oldest piece file; with no piece files, made stays
        // invalid and nothing counts as newer.
        if (made.isValid() && file.isFile() && file.lastModified() > made)
            newer.append(source);
    }
    if (newer.isEmpty())
        return QString();
    return QStringLiteral("The processor folders were made by decomposePar before ") + newer.join(QStringLiteral(", "))
           + QStringLiteral(" changed, so the pieces would run on what was there then") + rerun;
}

RunStart::Choice RunStart::runFrom(const TimeFolder &time, const TimeFolder &firstTime) const
{
    Choice choice;
    choice.action = Action::RunFrom;
    choice.time = time;
    // Example: time 0 with a first time of 0 gives "Run from 0 s (the start)".
    choice.label = QStringLiteral("Run from ") + time.name + QStringLiteral(" s")
                   + (time.time == firstTime.time ? QStringLiteral(" (the start)") : QString());
    // removes is set when starting there would remove anything, which makes defaultChoice() give
    // -1.
    choice.removes = !removedBefore(time).isEmpty();
    return choice;
}

std::optional<RunStart::Question> RunStart::divergedQuestion(const TimeFolder &from, const TimeFolder &firstTime) const
{
    // Empty when the start looks sound, in which case there is no question.
    const QString why = divergedAt(from);
    if (why.isEmpty())
        return std::nullopt;
    Question question;
    question.text = QStringLiteral("The run would continue from ") + seconds(from) + QStringLiteral(", whose fields diverged: ")
                    + why + QStringLiteral(". A run from there fails at once, whatever the settings are now.");
    // With startFrom startTime or firstTime, controlDict fixes the start, so only the advice is
    // given and no choice.
    if (s.from != Settings::From::LatestTime) {
        question.text += QStringLiteral("\n\nChoose another startTime, or startFrom latestTime, on Numerical "
                                        "Simulation > Parameters.");
        return question;
    }
    // The newest earlier time that holds together; the first one at the latest.
    TimeFolder sound = firstTime;
    const QList<TimeFolder> times = listTimeFolders(timesFolder());
    for (int i = times.size() - 1; i >= 0; --i) {
        const TimeFolder &time = times.at(i);
        // Only times strictly between the first time and the start are tried, newest first; the
        // first time itself is taken without being checked.
        if (time.time >= from.time || time.time <= firstTime.time)
            continue;
        if (divergedAt(time).isEmpty()) {
            sound = time;
            break;
        }
    }
    // The summary lists what the RunFrom choice removes if it is chosen.
    question.text += QStringLiteral("\n\nThe last sound time is ") + seconds(sound)
                     + QStringLiteral("; what was written after it is removed first:\n")
                     + summary(removedBefore(sound));
    question.choices.append(runFrom(sound, firstTime));
    return question;
}

std::optional<RunStart::Question> RunStart::changedQuestion(const TimeFolder &from, const TimeFolder &firstTime) const
{
    const QStringList changes = changedSince(from);
    if (changes.isEmpty())
        return std::nullopt;
    const QStringList missing = stillMissingAt(from);
    Question question;
    question.text = QStringLiteral("The run would continue from ") + seconds(from)
                    + QStringLiteral(", which does not hold what the pages show now:\n- ")
                    + changes.join(QStringLiteral("\n- ")) + QStringLiteral("\n\nContinued from there, the run "
                                                                              "would not use them.");
    // A run from the first time is offered only with startFrom latestTime.
    if (s.from == Settings::From::LatestTime) {
        question.text += QStringLiteral(" A run from the start removes what was written after it:\n")
                         + summary(removedBefore(firstTime));
        question.choices.append(runFrom(firstTime, firstTime));
    }
    // A field the time lacks starts there as at the first time, when the
    // settings newly need it; a changed condition or mesh would jump in the
    // middle of the run, and nothing stands in for a field the solver
    // failed to write.
    if (!s.parallel && !missing.isEmpty() && missing.size() == changes.size() && newlyNeededAt(from) == missing) {
        // Offered only in serial, and only when every change is a missing field (each adds one
        // line, so equal counts rule out other changes) and each of them was newly needed, in the
        // same order.
        Choice carry;
        carry.action = Action::Carry;
        carry.time = from;
        carry.label = QStringLiteral("Carry ") + missing.join(QStringLiteral(", ")) + QStringLiteral(" into ")
                      + from.name + QStringLiteral(" s");
        question.choices.append(carry);
    }
    // Nothing to choose, so the question stands as a refusal with advice.
    if (question.choices.isEmpty())
        question.text += QStringLiteral("\n\nChoose startTime ") + firstTime.name
                         + QStringLiteral(" on Numerical Simulation > Parameters to run from the start.");
    return question;
}

std::optional<RunStart::Question> RunStart::laterQuestion(const TimeFolder &from, const TimeFolder &firstTime) const
{
    // The answer that chose this start agreed to what goes.
    const Choice *answer = startAnswer();
    // Example: the user chose to run from 0.3, so a start at 0.3 asks nothing more.
    if (answer && answer->time.time == from.time)
        return std::nullopt;
    const QStringList later = removedBefore(from);
    const QString results = NameFolder.postProcessing + QLatin1Char('/');
    // Time folders beyond the start, in the case or in the pieces, as opposed to postProcessing
    // entries.
    const bool timesLater = std::any_of(later.cbegin(), later.cend(), [&results](const QString &entry) {
        return !entry.startsWith(results);
    });
    const bool seriesAtStart = std::any_of(later.cbegin(), later.cend(), [&results, &from](const QString &entry) {
        // A postProcessing folder named by the start time itself, such as
        // postProcessing/probes/0.5 for a start at 0.5.
        return entry.startsWith(results) && entry.section(QLatin1Char('/'), -1).toDouble() == from.time;
    });
    // A run continued from its own latest time writes its results on from
    // there: what stands beyond it in postProcessing is its own, rewritten;
    // not a series begun at its start, which OpenFOAM writes anew beside.
    if (later.isEmpty() || (from.time > firstTime.time && !timesLater && !seriesAtStart))
        return std::nullopt;
    // Reached for a run from the first time with anything to remove, or for a continued run with
    // later times or a series at its start.
    Question question;
    question.text = QStringLiteral("The run starts from ") + seconds(from)
                    + QStringLiteral(", and an earlier run's results stand beyond it, which would mix with this "
                                     "run's:\n")
                    + summary(later) + QStringLiteral("\n\nThey are removed before the run starts.");
    // carryOut works out removedBefore(from) again when it acts.
    Choice remove = runFrom(from, firstTime);
    remove.label = QStringLiteral("Remove them and run");
    question.choices.append(remove);
    return question;
}

std::optional<RunStart::Question> RunStart::zeroQuestion(const TimeFolder &from) const
{
    const bool answered = std::any_of(s.answers.cbegin(), s.answers.cend(),
                                      [](const Choice &answer) { return answer.action == Action::AsItIs; });
    // Asked only for a start at time 0, and not when the settings or an earlier answer accept 0 as
    // it is.
    if (s.zeroAsItIs || answered || from.time != 0)
        return std::nullopt;
    const QStringList behind = zeroBehindPages();
    if (behind.isEmpty())
        return std::nullopt;
    // Fields of another mesh stop the solver at once: no run as it is.
    const bool offMesh = !zeroOffMesh().isEmpty();
    Question question;
    question.text = QStringLiteral("The run starts from ") + seconds(from)
                    + QStringLiteral(", and 0 does not hold what the pages wrote since setFields made it:\n- ")
                    + behind.join(QStringLiteral("\n- "))
                    + (offMesh ? QStringLiteral("\n\nThe solver stops at once on fields of another mesh.")
                               : QStringLiteral("\n\nRun with 0 as it is, the run would not use them."));
    Choice again;
    again.action = Action::StepsFirst;
    again.time = from;
    again.stepsFirst = QStringList{CodeExec.setFields};
    again.label = QStringLiteral("Run setFields again and run");
    // The pieces are cut from 0: made anew after it, replacing those there.
    if (s.parallel) {
        again.stepsFirst.append(CodeExec.decomposePar);
        again.label = QStringLiteral("Run setFields and decomposePar again and run");
        // decomposePar replaces the pieces, so the choice removes something and defaultChoice()
        // gives -1.
        again.removes = true;
    }
    // Running setFields again comes first; it is the only choice when fields are off the mesh.
    question.choices = {again};
    if (offMesh)
        return question;
    // Only fields that fit this mesh may run as they are.
    Choice asItIs;
    asItIs.action = Action::AsItIs;
    asItIs.time = from;
    asItIs.label = QStringLiteral("Run with 0 as it is");
    question.choices.append(asItIs);
    return question;
}

RunStart::Question RunStart::missingStartRefusal() const
{
    // The time in NumberText's text form, for the messages.
    const QString time = NumberText::toText(s.startTime);
    QStringList held;
    for (const TimeFolder &t : listTimeFolders(timesFolder()))
        held.append(t.name);
    const QList<TimeFolder> inCase = listTimeFolders(s.caseFolder);
    // Whether the case folder itself, rather than the pieces, holds startTime.
    const bool caseHoldsIt = std::any_of(inCase.cbegin(), inCase.cend(),
                                         [this](const TimeFolder &t) { return isAt(t.time, s.startTime); });
    const QString said = QStringLiteral("The run starts from startTime ") + time + QStringLiteral(" s (controlDict), and ");
    // decomposePar splits the time the run starts from.
    if (s.parallel && caseHoldsIt)
        return Question{said + QStringLiteral("the processor folders hold no time ") + time
                            + QStringLiteral(": decomposePar split ") + firstAndLast(held)
                            + QStringLiteral(". Run decomposePar again (Numerical Simulation > Simulation), which splits ")
                            + time + QStringLiteral(", then Run."),
                        {}};
    // Otherwise no folder holds the time; in parallel, the pieces' times are the ones listed.
    const QString where = s.parallel ? QStringLiteral("neither the case folder nor the processor folders hold time ")
                                     : QStringLiteral("the case folder holds no time ");
    // No choices: a refusal.
    return Question{said + where + time + QStringLiteral(" (") + (s.parallel ? QStringLiteral("the pieces hold ") : QString())
                        + firstAndLast(held)
                        + QStringLiteral("): choose a startTime it holds, or startFrom latestTime, on Numerical "
                                         "Simulation > Parameters, then Run."),
                    {}};
}

double RunStart::firstStep(const TimeFolder &from) const
{
    // Without adjustTimeStep the step is controlDict's deltaT.
    if (!s.adjustTimeStep)
        return s.deltaT;
    QByteArray bytes;
    // With adjustTimeStep, the deltaT recorded in the start time's uniform/time is taken;
    // controlDict's deltaT when that file is missing, unreadable or gives no positive step.
    const QString state = QDir(timePath(from)).filePath(QStringLiteral("uniform/time"));
    double step = 0;
    if (DictionaryReading::readFile(state, bytes)
        && DictionaryReading::read(bytes, QString()).lookup({QStringLiteral("deltaT")}).number(step) && step > 0)
        return step;
    return s.deltaT;
}

std::optional<RunStart::Question> RunStart::noStepRefusal(const TimeFolder &from) const
{
    // No endTime is known, so there is nothing to check.
    if (!s.endTime)
        return std::nullopt;
    const double end = *s.endTime;
    const double step = firstStep(from);
    // Time::run(): OpenFOAM steps on only while t < endTime - deltaT/2.
    const bool past = from.time > end || RunProgress::isEnd(from.time, end);
    // Example: from 0.495 with endTime 0.5 and a step of 0.0165: 0.495 ≥ 0.5 − 0.00825 = 0.49175,
    // so no step runs.
    if (!past && !RunProgress::isEnd(from.time, end, step))
        return std::nullopt;
    // Past means beyond endTime, or equal to it as the log prints it; otherwise the start lies
    // within half a step of endTime.
    const QString where = past ? QStringLiteral("at or past its endTime of ")
                               : QStringLiteral("less than half a time step (") + NumberText::toText(step)
                                     + QStringLiteral(" s) before its endTime of ");
    // Only with startFrom startTime can an earlier startTime help.
    const QString change = s.from == Settings::From::StartTime ? QStringLiteral("a later endTime or an earlier startTime")
                                                               : QStringLiteral("a later endTime");
    return Question{QStringLiteral("The run would start from ") + seconds(from) + QStringLiteral(", ") + where
                        + NumberText::toText(end) + QStringLiteral(" s: OpenFOAM would compute no time step and end "
                                                                   "at once. Set ")
                        + change + QStringLiteral(" on Numerical Simulation > Parameters, then Run."),
                    {}};
}

std::optional<RunStart::Question> RunStart::question() const
{
    // A split problem comes before everything else, since a parallel run's times are read from the
    // pieces.
    const QString split = decompositionProblem();
    if (!split.isEmpty())
        return Question{split, {}};
    const std::optional<TimeFolder> from = start();
    const std::optional<TimeFolder> firstTime = first();
    // No time folder at all, so there is nothing to ask.
    if (!firstTime)
        return std::nullopt;
    // A start no folder holds is refused before anything else about the times.
    if (!from)
        return missingStartRefusal();
    // These may offer an earlier start, from where the run computes steps.
    if (from->time > firstTime->time) {
        if (std::optional<Question> diverged = divergedQuestion(*from, *firstTime))
            return diverged;
        if (std::optional<Question> changed = changedQuestion(*from, *firstTime))
            return changed;
    }
    // Checked after any earlier start is offered and before removals, so nothing is removed for a
    // run that would end at once.
    if (std::optional<Question> noStep = noStepRefusal(*from))
        return noStep;
    if (std::optional<Question> later = laterQuestion(*from, *firstTime))
        return later;
    // Only a run from the first time reaches zeroQuestion, which itself asks only at time 0.
    if (from->time > firstTime->time)
        return std::nullopt;
    return zeroQuestion(*from);
}

bool RunStart::carryOutAnswers(QString &report) const
{
    QStringList reports;
    // Answers are carried out in the order given; the first failure stops the rest, and the report
    // keeps what was done until then.
    for (const Choice &answer : s.answers) {
        QString done;
        const bool carried = carryOut(answer, done);
        if (!done.isEmpty())
            reports.append(done);
        if (!carried) {
            report = reports.join(QLatin1Char('\n'));
            return false;
        }
    }
    report = reports.join(QLatin1Char('\n'));
    return true;
}

bool RunStart::carryOut(const Choice &choice, QString &report) const
{
    // StepsFirst and AsItIs change nothing here; they only report.
    if (choice.action == Action::StepsFirst) {
        report = QStringLiteral("Before the run from ") + seconds(choice.time) + QStringLiteral(": ")
                 + choice.stepsFirst.join(QStringLiteral(", "))
                 + QStringLiteral(" again, so that 0 holds what the pages wrote into 0.orig.");
        return true;
    }
    if (choice.action == Action::AsItIs) {
        report = QStringLiteral("The run starts from 0 as it is, without what the pages wrote since setFields made "
                                "it:\n- ")
                 + zeroBehindPages().join(QStringLiteral("\n- "));
        return true;
    }
    // RunFrom removes what removedBefore finds now; an entry left in place is listed and fails the
    // choice.
    if (choice.action == Action::RunFrom) {
        const QStringList later = removedBefore(choice.time);
        QStringList kept;
        for (const QString &entry : later) {
            if (!removeCaseEntry(QDir(s.caseFolder).filePath(entry)))
                kept.append(entry);
        }
        if (!kept.isEmpty()) {
            report = QStringLiteral("Before the run from ") + seconds(choice.time)
                     + QStringLiteral(", these could not be removed: ") + kept.join(QStringLiteral(", "));
            return false;
        }
        // With nothing to remove, nothing is reported.
        report = later.isEmpty() ? QString()
                                 : QStringLiteral("Removed before the run from ") + seconds(choice.time)
                                       + QStringLiteral(":\n") + summary(later);
        return true;
    }
    // Any other action is Carry: each missing field is copied from the first time, or from 0.orig
    // when the first time lacks it.
    const std::optional<TimeFolder> firstTime = first();
    const QStringList missing = missingAt(choice.time);
    // Matches a location line such as location "0"; and keeps everything before the quoted value.
    static const QRegularExpression location(QStringLiteral("(\\n\\s*location\\s+)\"[^\"]*\"\\s*;"));
    QStringList carried;
    for (const QString &field : missing) {
        QString source = firstTime ? FieldFileScan::pathOf(timePath(*firstTime), field) : QString();
        if (source.isEmpty())
            source = FieldFileScan::pathOf(QDir(s.caseFolder).filePath(NameFolder.zeroOrig), field);
        // The target keeps the source's file name, so a .gz source stays .gz.
        const QString target = QDir(timePath(choice.time)).filePath(QFileInfo(source).fileName());
        QByteArray bytes = source.isEmpty() ? QByteArray() : FieldFileScan::read(source);
        if (source.endsWith(QLatin1String(".gz"))) {
            // Carried as it is stored: its location entry stays inside.
            if (!BoundedFile::read(source, BoundedFile::FieldBytes, bytes).ok())
                bytes.clear();
        } else if (!bytes.isEmpty()) {
            QString text = QString::fromUtf8(bytes);
            // Example: carried into 0.3, location "0"; becomes location "0.3";, matching the
            // folder the file now stands in.
            text.replace(location, QStringLiteral("\\1\"") + choice.time.name + QStringLiteral("\";"));
            bytes = text.toUtf8();
        }
        QString why;
        // Empty bytes fail: there was no source, or the source could not be read.
        if (bytes.isEmpty() || !MyFile(s.caseFolder).writeBytes(target, bytes, &why)) {
            report = field + QStringLiteral(" could not be carried into ") + seconds(choice.time)
                     + (source.isEmpty() ? QStringLiteral(": neither the start nor 0.orig holds it")
                                         : QStringLiteral(": ") + (why.isEmpty() ? QStringLiteral("it cannot be read") : why));
            return false;
        }
        carried.append(field);
    }
    // Lists every field carried; with none missing, the list is empty.
    report = QStringLiteral("Carried into ") + seconds(choice.time) + QStringLiteral(" from the start, which the "
                                                                                    "settings need there: ")
             + carried.join(QStringLiteral(", "));
    return true;
}
