#include "AbsentPatches.h"

#include "BoundedFile.h"
#include "DictionaryText.h"
#include "FieldFileScan.h"
#include "FileBoundary.h"
#include "SharedConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// A case's own scripts are a few KiB.
constexpr qint64 ScriptBytes = qint64(1) << 20;

// The lines of OpenFOAM's tutorial scripts run a utility either through
// the run functions or by its name.
const QStringList RunFunctions = {QStringLiteral("runApplication"), QStringLiteral("runParallel")};

QString joined(const QStringList &names)
{
    return names.join(QStringLiteral(", "));
}

// The words of the dictionary at \a path, as OpenFOAM's reader splits it.
QSet<QString> wordsOf(const QString &path)
{
    QSet<QString> words;
    QByteArray bytes;
    if (!BoundedFile::read(path, BoundedFile::DictionaryBytes, bytes).ok())
        return words;
    for (const DictionaryText::Token &token : DictionaryText::tokens(bytes)) {
        if (token.kind == DictionaryText::Token::Word || token.kind == DictionaryText::Token::String)
            words.insert(QString::fromUtf8(token.text));
    }
    return words;
}

// The utility a line of a script runs and the dictionary it reads: its
// "-dict" argument, or system/<utility>Dict. Empty when the line runs none.
QString dictionaryOfLine(const QString &caseFolder, const QString &line)
{
    QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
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
        return QString();
    const QString utility = QFileInfo(words.first()).fileName();
    if (utility.isEmpty() || utility.contains(QLatin1Char('$')))
        return QString();
    const int dict = words.indexOf(QStringLiteral("-dict"));
    const QString relative = dict >= 0 && dict + 1 < words.size()
                                 ? words.at(dict + 1)
                                 : NameFolder.system + QLatin1Char('/') + utility + QStringLiteral("Dict");
    return QDir(caseFolder).filePath(relative);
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
        const QByteArray text = FieldFileScan::read(QDir(caseFolder).filePath(field));
        bool names = false;
        for (const QString &name : FieldFileScan::boundaryConditions(text).keys()) {
            // Directives and copied blocks name no patch.
            if (name.startsWith(QLatin1Char('#')) || name.startsWith(QLatin1Char('$')) || known.contains(name))
                continue;
            names = true;
            if (!absent.patches.contains(name))
                absent.patches.append(name);
        }
        if (names)
            absent.fields.append(field);
    }
    if (absent.isEmpty())
        return absent;

    // The lines of the case's scripts whose utility's dictionary names them.
    QStringList makers;
    QSet<QString> made;
    const QDir folder(caseFolder);
    for (const QString &script : folder.entryList({QStringLiteral("Allrun*")}, QDir::Files, QDir::Name)) {
        QByteArray bytes;
        if (!BoundedFile::read(folder.filePath(script), ScriptBytes, bytes).ok())
            continue;
        const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).section(QLatin1Char('#'), 0, 0).trimmed();
            const QString dictionary = line.isEmpty() ? QString() : dictionaryOfLine(caseFolder, line);
            if (dictionary.isEmpty() || !QFileInfo(dictionary).isFile())
                continue;
            const QSet<QString> words = wordsOf(dictionary);
            bool makes = false;
            for (const QString &patch : qAsConst(absent.patches)) {
                if (words.contains(patch) && !made.contains(patch)) {
                    made.insert(patch);
                    makes = true;
                }
            }
            if (makes)
                makers.append(QStringLiteral("%1, line %2: %3").arg(script).arg(i + 1).arg(line));
        }
    }
    absent.script = makers.join(QStringLiteral("; "));
    return absent;
}

} // namespace AbsentPatches
