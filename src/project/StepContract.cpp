#include "StepContract.h"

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
const QString Zero = QStringLiteral("0");
const QString CleanCase = QStringLiteral("cleanCase");

// What OpenFOAM's own mesh writers remove before they write a mesh
// (polyMesh::removeFiles), plain or compressed, and the sets of the mesh
// that goes: the rest of constant/polyMesh (a blockMeshDict, notes) is the user's.
QStringList meshEntries()
{
    const QStringList names = {QStringLiteral("points"),      QStringLiteral("faces"),
                               QStringLiteral("owner"),       QStringLiteral("neighbour"),
                               QStringLiteral("cells"),       QStringLiteral("boundary"),
                               QStringLiteral("pointZones"),  QStringLiteral("faceZones"),
                               QStringLiteral("cellZones"),   QStringLiteral("meshModifiers"),
                               QStringLiteral("parallelData")};
    QStringList entries;
    for (const QString &name : names)
        entries << PolyMesh + SeparatorFile + name << PolyMesh + SeparatorFile + name + QStringLiteral(".gz");
    entries.append(PolyMesh + SeparatorFile + QStringLiteral("sets"));
    return entries;
}

QList<StepContract> makeRows()
{
    using C = StepContract;
    const QStringList constantTime = {QStringLiteral("-time"), NameFolder.constant};
    QList<StepContract> rows;
    StepContract row;

    // blockMesh reads only its dictionary and writes constant by itself;
    // -noClean keeps it from removing the whole polyMesh folder (it removes
    // the mesh files then, which the row sets aside first).
    row = {};
    row.code = CodeExec.blockMesh;
    row.arguments = QStringList{QStringLiteral("-noClean")};
    row.replaced = meshEntries();
    row.replacedTitle = PolyMesh;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    row = {};
    row.code = CodeExec.surfaceFeatureExtract;
    rows.append(row);

    // -overwrite writes the mesh where it read it: at the time controlDict
    // starts from, unless only 0 is there.
    row = {};
    row.code = CodeExec.snappyHexMesh;
    row.reads = C::ConstantMesh;
    row.arguments = QStringList{QStringLiteral("-overwrite")};
    row.shownArguments = row.arguments;
    row.time = C::Time::LaterTimesKeptOut;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    row = {};
    row.code = CodeExec.checkMesh;
    row.reads = C::ConstantMesh;
    row.arguments = constantTime;
    row.time = C::Time::Option;
    rows.append(row);

    row = {};
    row.code = CodeExec.extrudeMesh;
    row.reads = C::ConstantMesh;
    row.time = C::Time::LaterTimesKeptOut;
    row.output = C::Output::MeshInConstant;
    rows.append(row);

    row = {};
    row.code = CodeExec.topoSet;
    row.reads = C::ConstantMesh;
    row.arguments = constantTime;
    row.time = C::Time::Option;
    row.output = C::Output::SetsInConstant;
    rows.append(row);

    // setFields sets the fields of the time controlDict starts from: 0 only
    // when the later times are out of its sight.
    row = {};
    row.code = CodeExec.setFields;
    row.reads = C::ConstantMesh | C::Zero;
    row.time = C::Time::LaterTimesKeptOut;
    row.replaced = QStringList{Zero};
    row.replacedTitle = Zero;
    row.copyFrom = NameFolder.zeroOrig;
    row.copyTo = Zero;
    row.output = C::Output::ZeroFields;
    rows.append(row);

    // decomposePar splits the time the run starts from, with the mesh of
    // that time where a moving paddle wrote one.
    row = {};
    row.code = CodeExec.decomposePar;
    row.reads = C::ConstantMesh | C::Times;
    row.time = C::Time::ControlDict;
    row.removesProcessorFolders = true;
    row.output = C::Output::WholePieces;
    rows.append(row);

    row = {};
    row.code = CodeExec.run;
    row.reads = C::ConstantMesh | C::Times | C::Pieces;
    row.time = C::Time::ControlDict;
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
    const QString mesh = caseFolder + SeparatorFile + PolyMesh;
    switch (output) {
    case Output::Report:
        return {};
    case Output::MeshInConstant: {
        // A second of file-time rounding allowed; the later times are out of
        // sight meanwhile, so an older mesh in a time folder is not seen.
        const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
        return [caseFolder, mesh, since] {
            const QString elsewhere = meshWrittenIntoTime(caseFolder, since);
            return elsewhere.isEmpty() ? StepOutput::meshReason(caseFolder, mesh) : elsewhere;
        };
    }
    case Output::SetsInConstant: {
        const QString sets = mesh + SeparatorFile + QStringLiteral("sets");
        const QStringList before = StepOutput::unfinishedFiles(sets);
        return [caseFolder, sets, before] { return StepOutput::filesReason(caseFolder, sets, before); };
    }
    case Output::ZeroFields: {
        // A file the user left empty or without OpenFOAM's closing line in
        // 0.orig is his.
        const QString zero = caseFolder + SeparatorFile + Zero;
        const QString origin = caseFolder + SeparatorFile + NameFolder.zeroOrig;
        return [caseFolder, zero, origin] {
            return StepOutput::filesReason(caseFolder, zero, StepOutput::unfinishedFiles(origin));
        };
    }
    case Output::WholePieces:
        return [caseFolder] { return piecesReason(caseFolder); };
    }
    return {};
}

void StepContract::applyTo(ShellCommand &shell) const
{
    if (shell.command.isEmpty()) {
        shell.command = QStringList{code} + arguments;
        shell.shownAs = (QStringList{code} + shownArguments).join(QLatin1Char(' '));
    }
    shell.replaced = replaced;
    shell.replacedTitle = replacedTitle;
    shell.laterTimesKeptOut = time == Time::LaterTimesKeptOut;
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

QStringList StepContract::settleCutOff(const QString &caseFolder, QStringList &done)
{
    QStringList problems;
    const RunningStep record = RunningStep::read(caseFolder);
    const bool cutOff = !record.isNull() && !record.isAlive();
    const QString cutCode = cutOff ? record.command().section(QLatin1Char(' '), 0, 0) : QString();
    const auto settle = [&](ShellCommand &shell, const QString &step) {
        QStringList failed;
        const QString lines = shell.putBack(shell.entriesAside(), false, &failed);
        if (lines != failed.join(QLatin1Char('\n')))
            done.append(step + QStringLiteral(" was cut off when its window closed. ") + lines);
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
    for (const StepContract &row : rows()) {
        ShellCommand shell;
        shell.folder = caseFolder;
        shell.command = QStringList{row.code};
        shell.replaced = row.replaced;
        shell.replacedTitle = row.replacedTitle;
        shell.keptOut = row.mayKeepOut;
        // A linked "constant" set aside by a clean, with another in its place: nothing is removed.
        const QDir dir(caseFolder);
        const bool constantTaken = shell.entriesAside().contains(NameFolder.constant)
                                   && QFileInfo(dir.filePath(NameFolder.constant)).exists();
        if (constantTaken) {
            problems.append(dir.filePath(ShellCommand::asideName(NameFolder.constant))
                            + QStringLiteral(" was set aside by a step or clean that did not end, and could not be "
                                             "given its name back: rename it to ")
                            + dir.filePath(NameFolder.constant));
            continue;
        }
        const bool named = row.code == cutCode && !row.replaced.isEmpty();
        if (shell.entriesAside().isEmpty() && !named)
            continue;
        settle(shell, named ? record.command() : QStringLiteral("A step"));
    }
    if (cutOff)
        RunningStep::clear(caseFolder, record.processGroup());
    return problems;
}
