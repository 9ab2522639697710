#include "StepContract.h"

#include "CaseCode.h"
#include "CaseEntry.h"
#include "DictionaryReading.h"
#include "CutTimeFolder.h"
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
    // when the later times are out of its sight.
    row = {};
    row.code = CodeExec.setFields;
    row.reads = C::ConstantMesh | C::Zero;
    row.dictionaries = numerics + QStringList{system + QStringLiteral("setFieldsDict")};
    row.time = C::Time::LaterTimesKeptOut;
    row.replaced = QStringList{ZeroFolder};
    row.replacedTitle = ZeroFolder;
    row.copyFrom = NameFolder.zeroOrig;
    row.copyTo = ZeroFolder;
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
    for (const QString &piece : pieces(caseFolder, parallel)) {
        const QString boundary = inPiece(piece, PolyMesh + QStringLiteral("/boundary"));
        if ((reads & ConstantMesh) && isThere(folder, boundary))
            files.append(boundary);
    }
    files += fieldsRead(caseFolder, time, parallel);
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
    // empty: whatever the row names it writes is whole.
    QStringList written = replaced + writes;
    // Those its own check judges, with what the user keeps cut there left out.
    if (output == Output::ZeroFields || output == Output::SetsInConstant)
        written.clear();
    if (written.isEmpty())
        return own;
    return [own, caseFolder, written, since, emptyAnswers = mayBeEmpty] {
        const QString reason = own ? own() : QString();
        return reason.isEmpty() ? StepOutput::writtenReason(caseFolder, written, since, emptyAnswers) : reason;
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
    case Output::SetsInConstant: {
        const QString sets = mesh + SeparatorFile + QStringLiteral("sets");
        const QStringList before = StepOutput::unfinishedFiles(sets);
        return [caseFolder, sets, before] { return StepOutput::filesReason(caseFolder, sets, before); };
    }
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

// The entries the record of \a step names as set aside that \a row makes
// anew, whatever is under their hidden names now: one with nothing there is
// in its place (not moved yet, or put back), the case's own. Only the row's
// own names are taken from the file.
QStringList recordedInPlace(const RunningStep &step, const StepContract &row)
{
    QStringList entries;
    for (const QString &entry : step.asideEntries()) {
        if (row.replaced.contains(entry) || (row.removesProcessorFolders && ProcessorFolders::isName(entry)))
            entries.append(entry);
    }
    return entries;
}

} // namespace

QStringList StepContract::settleCutOff(const QString &caseFolder, QStringList &done)
{
    QStringList problems;
    const RunningStep record = RunningStep::read(caseFolder);
    const bool cutOff = !record.isNull() && !record.isAlive();
    const StepContract cutRow = cutOff ? of(record.step()) : StepContract();
    const QString cutName = record.command().isEmpty() ? record.step() : record.command();
    const QString cutLine = cutName + QStringLiteral(" was cut off when its window closed.");
    // With \a kept, the step had ended well: what it made stays, the
    // previous entries it had set aside go.
    const auto settle = [&](ShellCommand &shell, const QStringList &aside, const QString &step, bool kept) {
        QStringList failed;
        QStringList lines;
        const bool dropping = kept && !shell.entriesAside().isEmpty();
        const QString back = shell.putBack(aside, kept, &failed);
        if (back != failed.join(QLatin1Char('\n')))
            lines.append(back);
        if (dropping)
            lines.prepend(QStringLiteral("The previous ")
                          + (shell.replacedTitle.isEmpty() ? shell.replaced.join(QStringLiteral(", ")) : shell.replacedTitle)
                          + QStringLiteral(" it had set aside is removed."));
        QStringList keptBack;
        const QDir dir(caseFolder);
        for (const QString &entry : aside) {
            if (shell.keptOut.contains(entry) && !CaseEntry::exists(dir.filePath(ShellCommand::asideName(entry))))
                keptBack.append(entry);
        }
        if (!keptBack.isEmpty())
            lines.prepend(keptBack.join(QStringLiteral(", "))
                          + QStringLiteral(", kept out of its reach while it ran, has its name again."));
        const QString end = kept ? QStringLiteral(" had ended well when its window closed. ")
                                 : QStringLiteral(" was cut off when its window closed. ");
        if (!lines.isEmpty())
            done.append(step + end + lines.join(QLatin1Char(' ')));
        for (const QString &line : qAsConst(failed))
            problems.append(line + QStringLiteral(": it was set aside by a step or clean that did not end; "
                                                  "give it its place by hand."));
    };

    // The time folders a step kept out of its sight, whichever step it was.
    ShellCommand times;
    times.folder = caseFolder;
    times.keptOut = ShellCommand::timesAside(caseFolder);
    if (!times.keptOut.isEmpty()) {
        QStringList failed;
        times.putBack(times.keptOut, false, &failed);
        problems += failed;
        done.append(QStringLiteral("The time folders ") + times.keptOut.join(QStringLiteral(", "))
                    + QStringLiteral(" that a step cut off had kept out of its sight have their names again."));
    }
    // The step cut off first: what it set aside is put back in its name.
    QList<StepContract> order = rows();
    if (!cutRow.isNull()) {
        order.removeAll(cutRow);
        order.prepend(cutRow);
    }
    for (const StepContract &row : qAsConst(order)) {
        ShellCommand shell;
        shell.folder = caseFolder;
        shell.command = QStringList{row.code};
        shell.replaced = row.replaced;
        shell.replacedTitle = row.replacedTitle;
        shell.removeProcessorFolders = row.removesProcessorFolders;
        shell.keptOut = row.mayKeepOut;
        QStringList aside = shell.entriesAside();
        // A linked "constant" set aside by a clean, with another in its place: nothing is removed.
        const QDir dir(caseFolder);
        const bool constantTaken = aside.contains(NameFolder.constant)
                                   && QFileInfo(dir.filePath(NameFolder.constant)).exists();
        if (constantTaken) {
            problems.append(dir.filePath(ShellCommand::asideName(NameFolder.constant))
                            + QStringLiteral(" was set aside by a step or clean that did not end, and could not be "
                                             "given its name back: rename it to ")
                            + dir.filePath(NameFolder.constant));
            continue;
        }
        const bool named = row.code == cutRow.code && !cutRow.isNull();
        if (named) {
            aside += recordedInPlace(record, row);
            aside.removeDuplicates();
        }
        const bool kept = named && record.keptOutput();
        // Named with nothing aside, a step that makes its entries from nothing
        // (the first mesh) left them unfinished; one that reads them never ran.
        const bool makesAnew = !row.replaced.isEmpty() || row.removesProcessorFolders;
        if (aside.isEmpty() && !(named && makesAnew && row.readBack.isEmpty() && !kept))
            continue;
        settle(shell, aside, named ? cutName : QStringLiteral("A step"), kept);
    }
    if (cutRow.output == Output::NewTimes && !record.keptOutput())
        done.append(cutLine + QLatin1Char(' ') + settleCutRun(caseFolder, record.startedAt(), problems));
    if (cutOff)
        RunningStep::clear(caseFolder, record.processGroup());
    return problems;
}

QString StepContract::settleCutRun(const QString &caseFolder, const QDateTime &started, QStringList &problems)
{
    QStringList kept;
    const QStringList removed = CutTimeFolder::removeIn(caseFolder, kept);
    for (const QString &folder : qAsConst(kept))
        problems.append(QDir(caseFolder).filePath(folder)
                        + QStringLiteral(" was cut short by a run whose window closed, and could not be removed: "
                                         "remove it before you go on."));
    if (!removed.isEmpty())
        return QStringLiteral("It was writing the time folder ") + removed.join(QStringLiteral(", "))
               + QStringLiteral(", cut short: removed, so that no run starts from it.");
    // Whatever it wrote is whole; did it write at all?
    QStringList folders{caseFolder};
    for (const QString &piece : ProcessorFolders::in(caseFolder))
        folders.append(QDir(caseFolder).filePath(piece));
    for (const QString &folder : qAsConst(folders)) {
        const QList<TimeFolder> times = listTimeFolders(folder);
        for (const TimeFolder &time : times) {
            if (started.isValid() && QFileInfo(QDir(folder).filePath(time.name)).lastModified() >= started)
                return QStringLiteral("The time folders it wrote are whole; the latest is ") + times.last().name
                       + QLatin1Char('.');
        }
    }
    return QStringLiteral("It had written no time folder yet.");
}
