#include "AbsentPatches.h"

#include "BoundedFile.h"
#include "DictionaryReading.h"
#include "DictionaryText.h"
#include "FieldFileScan.h"
#include "FileBoundary.h"
#include "IncludedFile.h"
#include "SharedConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVector>

namespace {

// A case's own scripts are a few KiB.
constexpr qint64 ScriptBytes = qint64(1) << 20;

// The lines of OpenFOAM's tutorial scripts run a utility either through
// the run functions or by its name.
const QStringList RunFunctions = {QStringLiteral("runApplication"), QStringLiteral("runParallel")};

// The mesh the window makes is blockMesh's of system/blockMeshDict.
const QString BlockMesh = QStringLiteral("blockMesh");

// Programs that make a mesh, or change its cells and patches, which the
// window's own steps do not run as a case's script does (its snappyHexMesh
// and extrudeMesh only once asked, and from its own dictionaries).
const QStringList MeshChangers = {
    QStringLiteral("snappyHexMesh"),    QStringLiteral("extrudeMesh"),       QStringLiteral("extrude2DMesh"),
    QStringLiteral("subsetMesh"),       QStringLiteral("createBaffles"),     QStringLiteral("createPatch"),
    QStringLiteral("refineMesh"),       QStringLiteral("refineHexMesh"),     QStringLiteral("refineWallLayer"),
    QStringLiteral("mergeMeshes"),      QStringLiteral("stitchMesh"),        QStringLiteral("splitMeshRegions"),
    QStringLiteral("mirrorMesh"),       QStringLiteral("polyDualMesh"),      QStringLiteral("collapseEdges"),
    QStringLiteral("foamyHexMesh"),     QStringLiteral("foamyQuadMesh"),     QStringLiteral("mergeOrSplitBaffles"),
    QStringLiteral("autoPatch"),        QStringLiteral("modifyMesh"),        QStringLiteral("combinePatchFaces"),
    QStringLiteral("moveMesh"),
};
// Programs that pick cells or faces for the next of them: alone they change no patch.
const QStringList MeshPickers = {QStringLiteral("topoSet"), QStringLiteral("setSet"), QStringLiteral("setsToZones")};

QString joined(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

// The words of the dictionary at \a path (or its compressed twin, as
// OpenFOAM reads it), as OpenFOAM's reader splits it.
QSet<QString> wordsOf(const QString &path)
{
    QSet<QString> words;
    QByteArray bytes;
    if (!DictionaryReading::readFile(path, bytes))
        return words;
    for (const DictionaryText::Token &token : DictionaryText::tokens(bytes)) {
        if (token.kind == DictionaryText::Token::Word || token.kind == DictionaryText::Token::String)
            words.insert(QString::fromUtf8(token.text));
    }
    return words;
}

// One command of a case's script: where it stands, what it runs, the
// dictionary the program reads and its own arguments.
struct Command
{
    QString where; ///< "Allrun, line 9: runApplication topoSet"
    QString program;
    QString dictionary; ///< absolute; empty when the line names it through a variable
    bool ownDictionary = true; ///< the program's default dictionary (no -dict, no -region)
    QStringList arguments;
};

// The command of the line \a text (comment removed, continued lines joined);
// no program when it runs none the window can tell.
Command commandOf(const QString &caseFolder, const QString &text)
{
    Command command;
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return command;
    if (RunFunctions.contains(words.first())) {
        words.removeFirst();
        // The run functions' own options come before the utility; "-s" names a log's suffix.
        while (!words.isEmpty() && words.first().startsWith(QLatin1Char('-'))) {
            const QString option = words.takeFirst();
            if (!words.isEmpty() && (option == QLatin1String("-s") || option == QLatin1String("-suffix")))
                words.removeFirst();
        }
    }
    if (words.isEmpty())
        return command;
    const QString program = QFileInfo(words.takeFirst()).fileName();
    if (program.isEmpty() || program.contains(QLatin1Char('$')))
        return command;
    command.program = program;
    command.arguments = words;
    const int dict = words.indexOf(QStringLiteral("-dict"));
    command.ownDictionary = dict < 0 && !words.contains(QStringLiteral("-region"));
    const QString relative = dict >= 0 && dict + 1 < words.size()
                                 ? words.at(dict + 1)
                                 : NameFolder.system + QLatin1Char('/') + program + QStringLiteral("Dict");
    if (!relative.contains(QLatin1Char('$')))
        command.dictionary = QDir(caseFolder).filePath(relative);
    return command;
}

// The commands of the case's scripts (Allrun and its kin), in order.
QList<Command> scriptCommands(const QString &caseFolder)
{
    QList<Command> commands;
    const QDir folder(caseFolder);
    for (const QString &script : folder.entryList({QStringLiteral("Allrun*")}, QDir::Files, QDir::Name)) {
        QByteArray bytes;
        if (!BoundedFile::read(folder.filePath(script), ScriptBytes, bytes).ok())
            continue;
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const int first = i;
            QString text = lines.at(i).section(QLatin1Char('#'), 0, 0).trimmed();
            // A line ending with "\" goes on on the next.
            while (text.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                text.chop(1);
                text += QLatin1Char(' ') + lines.at(++i).section(QLatin1Char('#'), 0, 0).trimmed();
            }
            text = text.simplified();
            if (text.isEmpty())
                continue;
            Command command = commandOf(caseFolder, text);
            if (command.program.isEmpty())
                continue;
            command.where = QStringLiteral("%1, line %2: %3").arg(script).arg(first + 1).arg(text);
            commands.append(command);
        }
    }
    return commands;
}

// The names the boundaryField of the field at \a path gives patches, as
// OpenFOAM reads it: includes read, "$" copies expanded; no pattern, and no
// entry of the installation's own (setConstraintTypes), which stands for
// every patch of a type. None when OpenFOAM would not read it.
QStringList patchNames(const QString &path)
{
    QStringList names;
    const QString folder = QFileInfo(path).absolutePath();
    const DictionaryReading read =
        DictionaryReading::read(FieldFileScan::withLongValuesShort(FieldFileScan::read(path)), folder);
    if (!read.verdict().reads)
        return names;
    for (const DictionaryReading::Entry &entry : read.entries({QStringLiteral("boundaryField")}, 0)) {
        if (!entry.isBlock || entry.pattern || entry.key.startsWith(QLatin1Char('#')))
            continue;
        if (entry.origin == DictionaryReading::Origin::Included
            && IncludedFile::isEtcFile(QDir(folder).absoluteFilePath(entry.source)))
            continue;
        names.append(entry.key);
    }
    return names;
}

} // namespace

namespace AbsentPatches {

QString Absent::said() const
{
    if (isEmpty())
        return QString();
    QString text = QStringLiteral("The fields name patches the mesh (constant/polyMesh) does not have: %1 (in %2). ")
                       .arg(joined(patches), joined(fields));
    if (!script.isEmpty())
        text += QStringLiteral("The case's own script makes them: %1; this window runs no script of a case. ")
                    .arg(script);
    else if (!cuts.isEmpty())
        text += QStringLiteral("The case's own script makes its mesh with programs this window does not run: %1; "
                               "the mesh here is not the one the case runs. ")
                    .arg(cuts);
    else
        text += QStringLiteral("No script of the case makes them: the fields may have been written for another "
                               "mesh. ");
    return text + QStringLiteral("Without them OpenFOAM passes over those entries and runs another case than the one "
                                 "received.");
}

Absent find(const QString &caseFolder, const QStringList &fields)
{
    Absent absent;
    FileBoundary mesh(caseFolder);
    if (mesh.load() != 0)
        return absent;
    QSet<QString> known;
    for (const Boundary &patch : mesh.LstBoundary()) {
        known.insert(patch.name);
        known.insert(patch.type);
        for (const QString &group : patch.groups)
            known.insert(group);
    }
    for (const QString &field : fields) {
        bool names = false;
        for (const QString &name : patchNames(QDir(caseFolder).filePath(field))) {
            if (known.contains(name))
                continue;
            names = true;
            if (!absent.patches.contains(name))
                absent.patches.append(name);
        }
        if (names)
            absent.fields.append(field);
    }
    if (absent.patches.isEmpty())
        return absent;

    // The lines of the case's scripts whose program's dictionary, or own
    // arguments, name them; else those that make or cut the mesh otherwise
    // than the window does.
    QStringList makers;
    QStringList cutters;
    QStringList alike;
    bool changes = false;
    const QList<Command> commands = scriptCommands(caseFolder);
    // The patches each line names, through its dictionary or its own arguments.
    QVector<QSet<QString>> named(commands.size());
    for (int i = 0; i < commands.size(); ++i) {
        const Command &command = commands.at(i);
        QSet<QString> words = command.dictionary.isEmpty() ? QSet<QString>() : wordsOf(command.dictionary);
        for (const QString &argument : command.arguments)
            words.insert(argument);
        for (const QString &patch : qAsConst(absent.patches)) {
            if (words.contains(patch))
                named[i].insert(patch);
        }
    }
    // A patch is made by the first line that names it, a line that changes
    // the mesh before one that only picks its faces (topoSet's set, which
    // createPatch then makes a patch of).
    QSet<QString> made;
    QVector<bool> makes(commands.size(), false);
    for (const bool picking : {false, true}) {
        for (int i = 0; i < commands.size(); ++i) {
            if (MeshPickers.contains(commands.at(i).program) != picking)
                continue;
            for (const QString &patch : qAsConst(named.at(i))) {
                if (!made.contains(patch)) {
                    made.insert(patch);
                    makes[i] = true;
                }
            }
        }
    }
    for (int i = 0; i < commands.size(); ++i) {
        const Command &command = commands.at(i);
        const bool changer = MeshChangers.contains(command.program) || command.program.endsWith(QLatin1String("ToFoam"))
                             || (command.program == BlockMesh && !command.ownDictionary);
        changes = changes || changer;
        if (makes.at(i))
            makers.append(command.where);
        else if (command.program == BlockMesh && command.ownDictionary)
            alike.append(command.where);
        else if (changer || MeshPickers.contains(command.program))
            cutters.append(command.where);
    }
    absent.script = makers.join(QStringLiteral("; "));
    // A line that makes them says it all; cells picked alone change no patch.
    if (makers.isEmpty() && changes)
        absent.cuts = cutters.join(QStringLiteral("; "));
    if (makers.isEmpty() && !changes) {
        // Without a script OpenFOAM meshes a case with blockMesh alone, as the window does.
        const bool scripts = !QDir(caseFolder).entryList({QStringLiteral("Allrun*")}, QDir::Files).isEmpty();
        absent.madeAlike = scripts ? alike.join(QStringLiteral("; "))
                                   : QStringLiteral("the case has no script; OpenFOAM meshes such a case with blockMesh "
                                                    "alone");
    }
    return absent;
}

} // namespace AbsentPatches
