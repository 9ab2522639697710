#include "StepContract.h"

#include "CaseCode.h"
#include "CaseEntry.h"
#include "DictionaryReading.h"
#include "CutTimeFolder.h"
#include "LinkedOutFolders.h"
#include "ProcessorFolders.h"
#include "RunningStep.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StepOutput.h"
#include "TimeFolders.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>

#include <algorithm>

namespace {

const QString PolyMesh = NameFolder.constant + SeparatorFile + NameFolder.polyMesh;
// Not "Zero": inside StepContract that names the Read flag.
const QString ZeroFolder = QStringLiteral("0");
const QString CleanCase = QStringLiteral("cleanCase");

const QString Sets = PolyMesh + SeparatorFile + QStringLiteral("sets");

// Plain or compressed, as OpenFOAM writes them: relative to the case.
QStringList polyMeshFiles(const QStringList &names)
{
    QStringList entries;
    for (const QString &name : names)
        entries << PolyMesh + SeparatorFile + name << PolyMesh + SeparatorFile + name + QStringLiteral(".gz");
    return entries;
}

// What OpenFOAM's own mesh writers remove before they write a mesh
// (polyMesh::removeFiles).
QStringList meshFiles()
{
    return polyMeshFiles({QStringLiteral("points"), QStringLiteral("faces"), QStringLiteral("owner"),
                          QStringLiteral("neighbour"), QStringLiteral("cells"), QStringLiteral("boundary"),
                          QStringLiteral("pointZones"), QStringLiteral("faceZones"), QStringLiteral("cellZones"),
                          QStringLiteral("meshModifiers"), QStringLiteral("parallelData")});
}

QList<StepContract> makeRows()
{
    using C = StepContract;
    const QStringList constantTime = {QStringLiteral("-time"), NameFolder.constant};
    // Every program reads controlDict; those that build the finite-volume
    // mesh read the schemes and solution settings too.
    const QString system = NameFolder.system + SeparatorFile;
    const QString controlDict = system + QStringLiteral("controlDict");
    const QStringList numerics = {controlDict, system + QStringLiteral("fvSchemes"), system + QStringLiteral("fvSolution")};
    QList<StepContract> rows;
    StepContract row;

    // blockMesh reads only its dictionary and writes constant by itself;
    // -noClean keeps it from removing the whole polyMesh folder (it removes
    // the mesh files then, which the row sets aside first). An earlier
    // snappyHexMesh's refinement history goes with the mesh it fits.
    row = {};
    row.code = CodeExec.blockMesh;
    row.arguments = QStringList{QStringLiteral("-noClean")};
    row.dictionaries = QStringList{controlDict, PolyMesh + QStringLiteral("/blockMeshDict|") + system + QStringLiteral("blockMeshDict")};
    row.replaced = StepContract::meshEntries();
    row.replacedTitle = PolyMesh;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    row = {};
    row.code = CodeExec.surfaceFeatureExtract;
    row.dictionaries = QStringList{controlDict, system + QStringLiteral("surfaceFeatureExtractDict")};
    row.writes = QStringList{NameFolder.constant + SeparatorFile + NameFolder.triSurface + QStringLiteral("/*.eMesh"),
                             NameFolder.constant + QStringLiteral("/extendedFeatureEdgeMesh")};
    rows.append(row);

    // -overwrite writes the mesh where it read it: at the time controlDict
    // starts from, unless only 0 is there. It refines the mesh and the
    // history it finds, in place: it gets copies.
    row = {};
    row.code = CodeExec.snappyHexMesh;
    row.reads = C::ConstantMesh;
    row.dictionaries = numerics + QStringList{system + QStringLiteral("snappyHexMeshDict")};
    row.arguments = QStringList{QStringLiteral("-overwrite")};
    row.shownArguments = row.arguments;
    row.time = C::Time::LaterTimesKeptOut;
    row.replaced = StepContract::meshEntries();
    row.readBack = row.replaced;
    row.replacedTitle = PolyMesh;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    // A mesh that fails a check gets sets of the faces and cells that fail
    // it, beside those there.
    row = {};
    row.code = CodeExec.checkMesh;
    row.reads = C::ConstantMesh;
    row.dictionaries = numerics;
    row.arguments = constantTime;
    row.time = C::Time::Option;
    row.replaced = QStringList{Sets};
    row.readBack = row.replaced;
    row.replacedTitle = Sets;
    rows.append(row);

    // It reads the mesh it extrudes from and writes the slab in its place;
    // the history of a refined mesh fits the slab no more.
    row = {};
    row.code = CodeExec.extrudeMesh;
    row.reads = C::ConstantMesh;
    row.dictionaries = numerics + QStringList{system + QStringLiteral("extrudeMeshDict")};
    row.time = C::Time::LaterTimesKeptOut;
    row.replaced = StepContract::meshEntries();
    row.readBack = meshFiles();
    row.replacedTitle = PolyMesh;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    // A set may be made from one there already.
    row = {};
    row.code = CodeExec.topoSet;
    row.reads = C::ConstantMesh;
    row.dictionaries = QStringList{controlDict, system + QStringLiteral("topoSetDict")};
    row.arguments = constantTime;
    row.time = C::Time::Option;
    row.replaced = QStringList{Sets};
    row.readBack = row.replaced;
    row.replacedTitle = Sets;
    row.output = C::Output::SetsInConstant;
    rows.append(row);

    // setFields sets the fields of the time controlDict starts from: 0 only
    // when the later times are out of its sight and controlDict starts there.
    row = {};
    row.code = CodeExec.setFields;
    row.reads = C::ConstantMesh | C::Zero;
    row.dictionaries = numerics + QStringList{system + QStringLiteral("setFieldsDict")};
    row.time = C::Time::LaterTimesKeptOut;
    row.replaced = QStringList{ZeroFolder};
    row.replacedTitle = ZeroFolder;
    row.copyFrom = NameFolder.zeroOrig;
    row.copyTo = ZeroFolder;
    row.startsFromZero = true;
    row.output = C::Output::ZeroFields;
    rows.append(row);

    // decomposePar splits the time the run starts from, with the mesh of
    // that time where a moving paddle wrote one.
    row = {};
    row.code = CodeExec.decomposePar;
    row.reads = C::ConstantMesh | C::Times;
    row.dictionaries = QStringList{controlDict, system + QStringLiteral("decomposeParDict")};
    row.time = C::Time::ControlDict;
    row.removesProcessorFolders = true;
    row.replacedTitle = QStringLiteral("processor folders");
    row.output = C::Output::WholePieces;
    rows.append(row);

    row = {};
    row.code = CodeExec.run;
    row.reads = C::ConstantMesh | C::Times | C::Pieces;
    // The solver reads whatever of system and constant its settings name.
    row.dictionaries = QStringList{system + QLatin1Char('*'), NameFolder.constant + QStringLiteral("/*")};
    row.functionObjects = true;
    row.time = C::Time::ControlDict;
    row.writes = QStringList{NameFolder.postProcessing};
    row.fieldsWritten = QStringList{TypeNamesSolvers.alphaWater, TypeNamesSolvers.u, TypeNamesSolvers.p_rgh,
                                    TypeNamesSolvers.k, QStringLiteral("nut"), TypeNamesSolvers.omega,
                                    TypeNamesSolvers.epsilon, QStringLiteral("pointDisplacement")};
    row.mayBeEmpty = QStringList{QStringLiteral("*.xy"), QStringLiteral("*.raw"), QStringLiteral("*.csv")};
    row.output = C::Output::NewTimes;
    rows.append(row);

    // What Clean removes is CaseClean's list, processor folders among it,
    // removed after cleanCase whatever cleanCase took.
    row = {};
    row.code = CleanCase;
    row.mayKeepOut = QStringList{NameFolder.constant, PolyMesh};
    rows.append(row);
    return rows;
}

// The mesh files of the time folders of \a caseFolder modified since \a since.
QString meshWrittenIntoTime(const QString &caseFolder, const QDateTime &since)
{
    for (const TimeFolder &time : listTimeFolders(caseFolder)) {
        const QString mesh = time.name + SeparatorFile + NameFolder.polyMesh;
        QDirIterator it(QDir(caseFolder).filePath(mesh), QDir::Files);
        while (it.hasNext()) {
            it.next();
            if (it.fileInfo().lastModified() >= since)
                return QStringLiteral("the mesh was written to ") + mesh + QStringLiteral(", not ") + PolyMesh
                       + QStringLiteral(" (controlDict's startFrom and startTime chose the time ") + time.name
                       + QStringLiteral("), where the next steps would not read it");
        }
    }
    return QString();
}

// A solver that ends well on a full disk leaves its last time folder cut:
// no time to continue from.
QString newTimesReason(const QString &caseFolder, const QDateTime &since)
{
    QStringList folders{QString()};
    for (const QString &piece : ProcessorFolders::in(caseFolder))
        folders.append(piece);
    for (const QString &folder : qAsConst(folders)) {
        const QString path = folder.isEmpty() ? caseFolder : QDir(caseFolder).filePath(folder);
        const QList<TimeFolder> times = listTimeFolders(path);
        if (times.size() < 2)
            continue;
        const QString newest = QDir(path).filePath(times.last().name);
        const QString reason = StepOutput::writtenReason(caseFolder, {QDir(caseFolder).relativeFilePath(newest)}, since);
        if (!reason.isEmpty())
            return QStringLiteral("the time folder it wrote last is not whole: ") + reason;
    }
    return QString();
}

QString piecesReason(const QString &caseFolder)
{
    for (const QString &piece : ProcessorFolders::in(caseFolder)) {
        const QString path = caseFolder + SeparatorFile + piece;
        QString reason = StepOutput::meshReason(caseFolder, path + SeparatorFile + PolyMesh);
        if (reason.isEmpty())
            reason = StepOutput::filesReason(caseFolder, path);
        if (!reason.isEmpty())
            return reason;
    }
    return QString();
}

} // namespace

const QList<StepContract> &StepContract::rows()
{
    static const QList<StepContract> table = makeRows();
    return table;
}

QStringList StepContract::refinementHistory()
{
    return polyMeshFiles({QStringLiteral("cellLevel"), QStringLiteral("pointLevel"), QStringLiteral("level0Edge"),
                          QStringLiteral("surfaceIndex")});
}

QStringList StepContract::meshEntries()
{
    return meshFiles() + QStringList{Sets} + refinementHistory();
}

bool StepContract::cleanCase() const
{
    return code == CleanCase;
}

StepContract StepContract::of(const QString &code)
{
    for (const StepContract &row : rows()) {
        if (row.code == code)
            return row;
    }
    return {};
}

namespace {

bool isThere(const QDir &caseFolder, const QString &relative)
{
    const QString path = caseFolder.filePath(relative);
    return QFileInfo(path).isFile() || !DictionaryReading::compressedTwin(path).isEmpty();
}

// \a relative in the processor folder \a piece, or in the case when it is empty.
QString inPiece(const QString &piece, const QString &relative)
{
    return piece.isEmpty() ? relative : piece + SeparatorFile + relative;
}

} // namespace

QStringList StepContract::filesRead(const QString &caseFolder, const QString &time, bool parallel) const
{
    const QDir folder(caseFolder);
    QStringList files;
    // Clean runs no OpenFOAM program.
    if (cleanCase())
        return files;
    for (const QString &dictionary : dictionaries) {
        if (dictionary.endsWith(QLatin1String("/*"))) {
            files += CaseCode::filesOf(caseFolder, dictionary.chopped(2));
            continue;
        }
        for (const QString &candidate : dictionary.split(QLatin1Char('|'))) {
            if (isThere(folder, candidate)) {
                files.append(candidate);
                break;
            }
        }
    }
    // Every file of the mesh: its zones and sets are read as dictionaries
    // too. A blockMeshDict kept beside them is blockMesh's alone.
    for (const QString &piece : pieces(caseFolder, parallel)) {
        if (!(reads & ConstantMesh))
            continue;
        const QString blockMeshDict = inPiece(piece, PolyMesh + QStringLiteral("/blockMeshDict"));
        for (const QString &file : CaseCode::filesOf(caseFolder, inPiece(piece, PolyMesh), true)) {
            if (file != blockMeshDict)
                files.append(file);
        }
    }
    files += fieldsRead(caseFolder, time, parallel);
    // What else a program reads of the time it starts at: all of it when it
    // reads the times (uniform/ too), else the time's own record, which
    // OpenFOAM reads as it sets its clock. With the later times kept out, it starts at 0.
    const QString start = this->time == Time::LaterTimesKeptOut ? ZeroFolder : time;
    if (!copyFrom.isEmpty()) {
        files += CaseCode::filesOf(caseFolder, copyFrom, true);
    } else if (reads & Times) {
        for (const QString &piece : pieces(caseFolder, parallel)) {
            if (!time.isEmpty())
                files += CaseCode::filesOf(caseFolder, inPiece(piece, time), true);
        }
    } else if (!start.isEmpty()) {
        // A pipe in its place too, which the scan refuses.
        const QString record = start + QStringLiteral("/uniform/time");
        if (QFileInfo::exists(folder.filePath(record)) || isThere(folder, record))
            files.append(record);
    }
    files.removeDuplicates();
    return files;
}

QStringList StepContract::fieldsRead(const QString &caseFolder, const QString &time, bool parallel) const
{
    if (!copyFrom.isEmpty())
        return CaseCode::filesOf(caseFolder, copyFrom);
    QStringList fields;
    if (!(reads & (Zero | Times)) || time.isEmpty())
        return fields;
    for (const QString &piece : pieces(caseFolder, parallel))
        fields += CaseCode::filesOf(caseFolder, inPiece(piece, time));
    return fields;
}

QStringList StepContract::pieces(const QString &caseFolder, bool parallel) const
{
    // A parallel run reads the pieces in place of the case's mesh and times.
    const QStringList processors = parallel && (reads & Pieces) ? ProcessorFolders::in(caseFolder) : QStringList();
    return processors.isEmpty() ? QStringList{QString()} : processors;
}

QStringList StepContract::resultsRemovedIn(const QString &caseFolder) const
{
    if (!removesProcessorFolders)
        return {};
    QList<double> inCase;
    for (const TimeFolder &time : listTimeFolders(caseFolder))
        inCase.append(time.time);
    QList<TimeFolder> only;
    for (const QString &piece : ProcessorFolders::in(caseFolder)) {
        for (const TimeFolder &time : listTimeFolders(QDir(caseFolder).filePath(piece))) {
            const auto same = [&time](const TimeFolder &other) { return other.time == time.time; };
            if (!inCase.contains(time.time) && std::none_of(only.cbegin(), only.cend(), same))
                only.append(time);
        }
    }
    std::sort(only.begin(), only.end(), [](const TimeFolder &a, const TimeFolder &b) { return a.time < b.time; });
    QStringList names;
    for (const TimeFolder &time : qAsConst(only))
        names.append(time.name);
    return names;
}

QString StepContract::resultsQuestion(const QStringList &times) const
{
    return code + QStringLiteral(" makes the processor folders anew and removes what they hold. They hold the times ")
           + times.join(QStringLiteral(", "))
           + QStringLiteral(", which the case folder does not (the results of a parallel run; reconstructPar brings "
                            "them into it). Remove them and run ")
           + code + QStringLiteral("?");
}

std::function<QString()> StepContract::outputCheck(const QString &caseFolder) const
{
    // A second of file-time rounding allowed.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    const std::function<QString()> own = ownCheck(caseFolder, since);
    // A utility ends well on a full disk, leaving what it wrote cut short or
    // empty: whatever the row names it writes is whole. Only what it wrote
    // is judged: not the user's own files beside, older, nor those given
    // back to it to read that it left as they were.
    QStringList written = replaced + writes;
    // Those its own check judges, with what the user keeps cut there left out.
    if (output == Output::ZeroFields)
        written.clear();
    if (written.isEmpty())
        return own;
    return [own, caseFolder, written, since, emptyAnswers = mayBeEmpty, givenBack = readBack] {
        const QString reason = own ? own() : QString();
        return reason.isEmpty() ? StepOutput::writtenReason(caseFolder, written, since, emptyAnswers, givenBack)
                                : reason;
    };
}

std::function<QString()> StepContract::ownCheck(const QString &caseFolder, const QDateTime &since) const
{
    const QString mesh = caseFolder + SeparatorFile + PolyMesh;
    switch (output) {
    case Output::Report:
        return {};
    case Output::MeshInConstant:
        // The later times are out of sight meanwhile, so an older mesh in a
        // time folder is not seen.
        return [caseFolder, mesh, since] {
            const QString reason = meshWrittenIntoTime(caseFolder, since);
            return reason.isEmpty() ? StepOutput::meshReason(caseFolder, mesh) : reason;
        };
    case Output::SetsInConstant:
        // The sets it wrote, as every row's (outputCheck).
        return {};
    case Output::ZeroFields: {
        // A file the user left empty or without OpenFOAM's closing line in
        // 0.orig is his, and its copy in 0 may be so too; but a copy emptied
        // where its source is not was cut by the step (a full disk).
        const QString zero = caseFolder + SeparatorFile + ZeroFolder;
        const QString origin = caseFolder + SeparatorFile + NameFolder.zeroOrig;
        return [caseFolder, zero, origin] {
            QStringList his;
            for (const QString &file : StepOutput::unfinishedFiles(origin)) {
                if (QFileInfo(QDir(zero).filePath(file)).size() != 0 || QFileInfo(QDir(origin).filePath(file)).size() == 0)
                    his.append(file);
            }
            return StepOutput::filesReason(caseFolder, zero, his);
        };
    }
    case Output::WholePieces:
        return [caseFolder] { return piecesReason(caseFolder); };
    case Output::NewTimes:
        return [caseFolder, since] { return newTimesReason(caseFolder, since); };
    }
    return {};
}

void StepContract::applyTo(ShellCommand &shell) const
{
    if (shell.command.isEmpty()) {
        shell.command = QStringList{code} + arguments;
        shell.shownAs = (QStringList{code} + shownArguments).join(QLatin1Char(' '));
    }
    shell.step = code;
    shell.replaced = replaced;
    shell.readBack = readBack;
    shell.replacedTitle = replacedTitle;
    shell.laterTimesKeptOut = time == Time::LaterTimesKeptOut;
    shell.linkedTimesKeptOut = time == Time::ControlDict;
    shell.removeProcessorFolders = removesProcessorFolders;
    shell.copyFrom = copyFrom;
    shell.copyTo = copyTo;
    shell.startsFromZero = startsFromZero;
    // OpenFOAM's convention: a program given -parallel works in the pieces.
    const bool parallel = shell.command.contains(QStringLiteral("-parallel"));
    const StepContract row = *this;
    const QString folder = shell.folder;
    const std::function<QString()> own = shell.before;
    shell.before = [row, folder, parallel, own] {
        const QString out = LinkedOutFolders::reason(folder, row, parallel);
        return out.isEmpty() && own ? own() : out;
    };
    const std::function<QString()> check = outputCheck(shell.folder);
    const std::function<QString()> extra = shell.verify;
    if (!check)
        return;
    shell.verify = [check, extra] {
        const QString failed = check();
        if (!failed.isEmpty() || !extra)
            return failed;
        return extra();
    };
}

namespace {

// A time folder's name, or a link named like one ("0.5", "1e9").
bool isTimeName(const QString &name)
{
    bool number = false;
    name.toDouble(&number);
    return number;
}

// The entry a step of \a row keeps out of its sight: a time folder, in
// the case or in a processor folder ("0.5", "processor0/0.5").
bool isKeptOutTime(const QString &entry, const StepContract &row)
{
    if (row.time != StepContract::Time::LaterTimesKeptOut && row.time != StepContract::Time::ControlDict)
        return false;
    const QStringList parts = entry.split(QLatin1Char('/'));
    if (parts.size() == 1)
        return isTimeName(parts.first()) && parts.first() != ZeroFolder;
    return parts.size() == 2 && ProcessorFolders::isName(parts.first()) && isTimeName(parts.last());
}

// The one check of a record's entry names: of the entries the record of a
// step of \a row lists as set aside, those the row's step sets aside (what
// it makes anew, what it keeps out of its sight); the others, which a
// record of ours never lists (a received project may hold any), go to \a
// strangers and are never acted on.
QStringList ownEntries(const RunningStep &record, const StepContract &row, QStringList *strangers = nullptr)
{
    QStringList entries;
    for (const QString &entry : record.asideEntries()) {
        const bool own = row.replaced.contains(entry) || row.mayKeepOut.contains(entry)
                         || (row.removesProcessorFolders && ProcessorFolders::isName(entry))
                         || isKeptOutTime(entry, row)
                         || (row.startsFromZero && entry == QLatin1String("system/controlDict"));
        if (own)
            entries.append(entry);
        else if (strangers)
            strangers->append(entry);
    }
    return entries;
}

// What the record of a step of \a row says a run found as it started that
// no run of ours records: a time that is no time folder's name, a field its
// solver never writes, a processor folder of another name; or, for a step
// that is no run, any of it. Judged by them, time folders would be removed
// that the run never began.
QStringList unrecordedOfRun(const RunningStep &record, const StepContract &row)
{
    const RunningStep::Run run = record.run();
    QStringList names;
    if (row.output != StepContract::Output::NewTimes) {
        if (!run.isNull() || !run.fields.isEmpty())
            names.append(QStringLiteral("the times and fields of a run, which ") + record.step()
                         + QStringLiteral(" is not"));
        return names;
    }
    if (run.isNull())
        names.append(QStringLiteral("no time the run started from"));
    for (auto holder = run.newestAtStart.cbegin(); holder != run.newestAtStart.cend(); ++holder) {
        if (!holder.key().isEmpty() && !ProcessorFolders::isName(holder.key()))
            names.append(QStringLiteral("the folder \"") + holder.key() + QLatin1Char('"'));
        if (!holder.value().isEmpty() && !isTimeName(holder.value()))
            names.append(QStringLiteral("the time \"") + holder.value() + QLatin1Char('"'));
    }
    for (const QString &field : run.fields) {
        if (!row.fieldsWritten.contains(field))
            names.append(QStringLiteral("the field \"") + field + QLatin1Char('"'));
    }
    return names;
}

// The record of a step that did not end, with what it says.
struct Recorded
{
    RunningStep record;
    StepContract row;
    QStringList entries;   ///< the row's own listed entries
    QStringList strangers; ///< the others listed
    QStringList missing;   ///< listed, and neither in their places nor under their hidden names
    QStringList unrecorded; ///< of a run's start, what no run of ours records

    explicit Recorded(const QString &caseFolder)
        : record(RunningStep::read(caseFolder))
    {
        if (record.isNull())
            return;
        row = StepContract::of(record.step());
        entries = ownEntries(record, row, &strangers);
        if (!row.isNull())
            unrecorded = unrecordedOfRun(record, row);
        // Until the step ended well, each entry is in its place or set aside;
        // once it has, what it set aside goes, one after the other.
        if (record.keptOutput())
            return;
        const QDir dir(caseFolder);
        for (const QString &entry : qAsConst(entries)) {
            const bool there = CaseEntry::exists(dir.filePath(entry))
                               || CaseEntry::exists(dir.filePath(ShellCommand::asideName(entry)));
            if (!there)
                missing.append(entry);
        }
    }

    /// A step cut off: recorded, and no longer running here.
    bool cutOff() const { return !record.isNull() && !record.isAlive(); }

    /// Why it is not acted on unasked; empty when it may be.
    QString doubt() const
    {
        if (!cutOff())
            return QString();
        QStringList why;
        if (!record.isThisMachine())
            why.append(record.hostName().isEmpty() || record.hostName() == QSysInfo::machineHostName()
                           ? QStringLiteral("it was not written on this computer (it lacks this computer's id)")
                           : QStringLiteral("it was written on the computer \"") + record.hostName()
                                 + QStringLiteral("\", not on this one"));
        if (!record.damage().isEmpty())
            why.append(QStringLiteral("it is not whole as this program writes it: ") + record.damage());
        if (row.isNull())
            why.append(QStringLiteral("\"") + record.step() + QStringLiteral("\" is no step of this program"));
        if (!unrecorded.isEmpty())
            why.append(QStringLiteral("it names what no run of this program records (")
                       + unrecorded.join(QStringLiteral(", ")) + QStringLiteral("), which proves nothing"));
        if (!strangers.isEmpty())
            why.append(QStringLiteral("it names what its step never sets aside (") + strangers.join(QStringLiteral(", "))
                       + QStringLiteral("), which is never touched"));
        if (!missing.isEmpty())
            why.append(QStringLiteral("what it says was set aside is neither in its place nor set aside (")
                       + missing.join(QStringLiteral(", ")) + QLatin1Char(')'));
        return why.join(QStringLiteral("; "));
    }
};

} // namespace

QString StepContract::recordQuestion(const QString &caseFolder)
{
    const Recorded recorded(caseFolder);
    const QString doubt = recorded.doubt();
    if (doubt.isEmpty())
        return QString();
    QString text = QStringLiteral("The project holds the record of a step that did not end: ")
                   + recorded.record.description() + QStringLiteral(". It is not acted on as it stands: ") + doubt
                   + (recorded.record.isThisMachine()
                          ? QStringLiteral(". It may have been damaged, or written by hand.")
                          : QStringLiteral(". It may have come with the project from elsewhere, or the step may "
                                           "still run there."));
    if (!recorded.entries.isEmpty())
        text += QStringLiteral("\n\nIt says the step set aside: ") + recorded.entries.join(QStringLiteral(", "))
                + QLatin1Char('.');
    text += QStringLiteral("\n\nDo what the record says (") + whatSettlingDoes(recorded.row, recorded.record)
            + QStringLiteral("), or leave everything as it is? Nothing is moved or removed unless you choose so.");
    return text;
}

QString StepContract::whatSettlingDoes(const StepContract &row, const RunningStep &record)
{
    if (row.isNull())
        return QStringLiteral("nothing: its step is unknown");
    if (record.keptOutput())
        return QStringLiteral("keep what the step made, and remove what it set aside");
    if (row.output == Output::NewTimes)
        return QStringLiteral("remove the time folders it began that are cut short");
    if (!row.replaced.isEmpty() || row.removesProcessorFolders)
        return QStringLiteral("remove what the step made of ")
               + (row.replacedTitle.isEmpty() ? row.replaced.join(QStringLiteral(", ")) : row.replacedTitle)
               + QStringLiteral(", and put back what it set aside");
    return QStringLiteral("give what it set aside its place again");
}

QStringList StepContract::settleCutOff(const QString &caseFolder, QStringList &done, RecordAnswer doubtful)
{
    QStringList problems;
    // The checks of the time folders a run left read no more than a step's own.
    CutTimeFolder::Bound bound;
    const auto unjudged = qScopeGuard([&done, &bound] {
        if (!bound.unjudged().isEmpty())
            done.append(bound.report());
    });
    const Recorded recorded(caseFolder);
    if (!recorded.cutOff()) {
        if (recorded.record.isNull())
            settleLeftWrites(caseFolder, done);
        return problems;
    }
    const RunningStep &record = recorded.record;
    const QString doubt = recorded.doubt();
    if (!doubt.isEmpty() && doubtful == RecordAnswer::Leave) {
        done.append(QStringLiteral("The record of a step that did not end, ") + record.description()
                    + QStringLiteral(", was left as it is, with everything it names: ") + doubt + QLatin1Char('.'));
        return problems;
    }
    if (!doubt.isEmpty() && doubtful == RecordAnswer::Forget) {
        settleLeftWrites(caseFolder, done);
        RunningStep::clear(caseFolder, record.processGroup());
        done.append(QStringLiteral("The record of a step that did not end, ") + record.description()
                    + QStringLiteral(", was removed; nothing it names was moved or removed."));
        return problems;
    }
    const StepContract &row = recorded.row;
    const QString cutName = record.command().isEmpty() ? record.step() : record.command();
    const bool kept = record.keptOutput();
    if (!row.isNull())
        settleRow(caseFolder, row, recorded.entries, cutName, kept, done, problems);
    if (row.output == Output::NewTimes && !kept)
        done.append(cutName + QStringLiteral(" was cut off when its window closed. ")
                    + settleCutRun(caseFolder, record.run(), problems));
    settleLeftWrites(caseFolder, done);
    RunningStep::clear(caseFolder, record.processGroup());
    return problems;
}

void StepContract::settleLeftWrites(const QString &caseFolder, QStringList &done)
{
    QStringList left;
    const QStringList removed = RunningStep::removeLeftWrites(caseFolder, &left);
    if (!removed.isEmpty())
        done.append(QStringLiteral("A window that died while it wrote the record of its step left ")
                    + removed.join(QStringLiteral(", ")) + QStringLiteral(": removed."));
    for (const QString &name : qAsConst(left))
        done.append(name + QStringLiteral(" is named as the record of a step is while it is written, and is no "
                                          "record this computer wrote: left as it is."));
}

void StepContract::settleRow(const QString &caseFolder, const StepContract &row, const QStringList &entries,
                             const QString &cutName, bool kept, QStringList &done, QStringList &problems)
{
    const QDir dir(caseFolder);
    // The time folders it kept out of its sight first: they hold nothing it made.
    QStringList times;
    QStringList aside;
    for (const QString &entry : entries)
        (isKeptOutTime(entry, row) ? times : aside).append(entry);
    ShellCommand hidden;
    hidden.folder = caseFolder;
    hidden.keptOut = times;
    QStringList back;
    for (const QString &time : qAsConst(times)) {
        if (CaseEntry::exists(dir.filePath(ShellCommand::asideName(time))))
            back.append(time);
    }
    if (!back.isEmpty()) {
        QStringList failed;
        hidden.putBack(back, false, &failed);
        problems += failed;
        done.append(QStringLiteral("The time folders ") + back.join(QStringLiteral(", "))
                    + QStringLiteral(" that a step cut off had kept out of its sight have their names again."));
    }

    ShellCommand shell;
    shell.folder = caseFolder;
    shell.command = QStringList{row.code};
    shell.replaced = row.replaced;
    shell.replacedTitle = row.replacedTitle;
    shell.removeProcessorFolders = row.removesProcessorFolders;
    shell.startsFromZero = row.startsFromZero;
    for (const QString &entry : qAsConst(aside)) {
        if (!shell.replaced.contains(entry) && !(row.removesProcessorFolders && ProcessorFolders::isName(entry)))
            shell.keptOut.append(entry);
    }
    // A linked "constant" set aside by a clean, with another in its place: nothing is removed.
    const bool constantTaken = aside.contains(NameFolder.constant)
                               && CaseEntry::exists(dir.filePath(ShellCommand::asideName(NameFolder.constant)))
                               && QFileInfo(dir.filePath(NameFolder.constant)).exists();
    if (constantTaken) {
        problems.append(dir.filePath(ShellCommand::asideName(NameFolder.constant))
                        + QStringLiteral(" was set aside by a step or clean that did not end, and could not be "
                                         "given its name back: rename it to ")
                        + dir.filePath(NameFolder.constant));
        return;
    }
    // With nothing aside, a step that makes its entries from nothing (the
    // first mesh) left them unfinished; one that reads them never ran.
    const bool makesAnew = !row.replaced.isEmpty() || row.removesProcessorFolders;
    if (aside.isEmpty() && !(makesAnew && row.readBack.isEmpty() && !kept))
        return;
    const auto held = [&dir](const QString &entry) {
        return CaseEntry::exists(dir.filePath(ShellCommand::asideName(entry)));
    };
    const bool dropping = kept && std::any_of(aside.cbegin(), aside.cend(), held);
    QStringList keptOutHeld;
    for (const QString &entry : qAsConst(shell.keptOut)) {
        if (held(entry))
            keptOutHeld.append(entry);
    }
    QStringList failed;
    QStringList lines;
    const QString putBack = shell.putBack(aside, kept, &failed, QStringLiteral("as it was cut off"));
    if (putBack != failed.join(QLatin1Char('\n')))
        lines.append(putBack);
    if (dropping)
        lines.prepend(QStringLiteral("The previous ")
                      + (shell.replacedTitle.isEmpty() ? shell.replaced.join(QStringLiteral(", ")) : shell.replacedTitle)
                      + QStringLiteral(" it had set aside is removed."));
    QStringList keptBack;
    for (const QString &entry : qAsConst(keptOutHeld)) {
        if (!held(entry))
            keptBack.append(entry);
    }
    if (!keptBack.isEmpty())
        lines.prepend(keptBack.join(QStringLiteral(", "))
                      + QStringLiteral(", kept out of its reach while it ran, has its name again."));
    const QString end = kept ? QStringLiteral(" had ended well when its window closed. ")
                             : QStringLiteral(" was cut off when its window closed. ");
    if (!lines.isEmpty())
        done.append(cutName + end + lines.join(QLatin1Char(' ')));
    for (const QString &line : qAsConst(failed))
        problems.append(line + QStringLiteral(": it was set aside by a step or clean that did not end; "
                                              "give it its place by hand."));
}

QString StepContract::settleCutRun(const QString &caseFolder, const RunningStep::Run &run, QStringList &problems)
{
    QStringList kept;
    const QStringList removed = CutTimeFolder::removeIn(caseFolder, run, kept);
    for (const QString &folder : qAsConst(kept))
        problems.append(QDir(caseFolder).filePath(folder)
                        + QStringLiteral(" was cut short by a run whose window closed, and could not be removed: "
                                         "remove it before you go on."));
    if (!removed.isEmpty())
        return QStringLiteral("It was writing the time folder ") + removed.join(QStringLiteral(", "))
               + QStringLiteral(", cut short: removed, so that no run starts from it.");
    // Whatever it wrote is whole; did it write at all?
    QStringList holders{QString()};
    holders += ProcessorFolders::in(caseFolder);
    for (const QString &holder : qAsConst(holders)) {
        const QList<TimeFolder> times = listTimeFolders(holder.isEmpty() ? caseFolder : QDir(caseFolder).filePath(holder));
        if (!times.isEmpty() && run.began(holder, times.last()))
            return QStringLiteral("The time folders it wrote are whole; the latest is ") + times.last().name
                   + QLatin1Char('.');
    }
    return QStringLiteral("It had written no time folder yet.");
}
