#include "FileBoundary.h"

#include "SharedConstants.h"

namespace {

const QString Indent = QStringLiteral("    ");
const QString EntryIndent = QStringLiteral("        ");

// Entry values start in column 25: eight blanks and the key padded to 16.
QString entryLine(const QString &key, const QString &value)
{
    return EntryIndent + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

} // namespace

FileBoundary::FileBoundary(const QString &projectDir, QObject *parent)
    : ClassFileText(parent)
    , filePath(projectDir + SeparatorFile + NameFolder.constant + SeparatorFile + NameFolder.polyMesh
               + SeparatorFile + nameFile)
    , header(setEmpty_CabFile())
{
}

QString FileBoundary::path() const
{
    return filePath;
}

int FileBoundary::load()
{
    lastLoadSucceeded = false;
    if (load_FileHeader(filePath, lines, header, true) != 0)
        return 1;

    // The line after the header's closing brace is the separator rule; the count follows it.
    const int headerEnd = file.searchIndexEndFunc(lines, keyFoamFile, QStringLiteral("}"));
    if (headerEnd < 0)
        return setEmpty();
    int countLine = headerEnd + 2;
    const QStringList countWords = file.getLineclear(lines, countLine);
    bool isNumber = false;
    const int readCount = countWords.value(0).toInt(&isNumber, 10);
    // A count that is no number means the patch list was not found: reading it
    // as 0 would let a later save wipe every patch of the mesh.
    if (!isNumber)
        return setEmpty();
    count = readCount;

    boundaries.clear();
    int index = countLine + 1;
    for (int patch = 0; patch < count; ++patch) {
        Boundary record;
        index = load_Boundary(record, index);
        if (index < 0)
            return setEmpty();
        boundaries.append(record);
    }
    lastLoadSucceeded = true;
    return 0;
}

int FileBoundary::load_Boundary(Boundary &record, int index)
{
    int nameLine = index + 1;
    const QStringList nameWords = file.getLineclear(lines, nameLine);
    // No word on the name line: the list ended before its count was reached.
    if (nameWords.isEmpty())
        return -1;
    record.name = nameWords.first();
    record.type = file.getValue(lines, keyType, nameLine, QString());
    record.inGroups = readInGroups(nameLine);
    record.nFaces = file.getValue(lines, keyNFaces, nameLine, QString()).toInt(nullptr, 10);
    record.startFace = file.getValue(lines, keyStartFace, nameLine, QString()).toInt(nullptr, 10);
    return file.searchIndexEndFunc(lines, record.name, QStringLiteral("}"));
}

// "inGroups 1(wall);" cleans to the words "inGroups" and "1wall"; the group
// words are dropped to leave the count.
int FileBoundary::readInGroups(int nameLine) const
{
    int line = file.indexOfValue(lines, keyInGroups, nameLine, QStringLiteral("}"));
    if (line < 0)
        return 0;
    QString groups = file.getLineclear(lines, line).value(1);
    groups.remove(wordWall);
    groups.remove(wordEmpty);
    return groups.toInt(nullptr, 10);
}

QList<Boundary> FileBoundary::LstBoundary() const
{
    return boundaries;
}

QStringList FileBoundary::LstNameBoundary() const
{
    QStringList names;
    names.reserve(boundaries.size());
    for (const Boundary &record : boundaries)
        names.append(record.name);
    return names;
}

void FileBoundary::setEmpty_BoundaryMesh_Front(const QString &name)
{
    setEmpty_BoundaryMesh_Back(name);
}

void FileBoundary::setEmpty_BoundaryMesh_Back(const QString &name)
{
    for (Boundary &record : boundaries) {
        if (record.name == name) {
            record.type = BoundaryValue.empty;
            return;
        }
    }
}

int FileBoundary::save()
{
    if (!lastLoadSucceeded)
        return 1;
    QString body = QString::number(count) + Separator.newLine + QStringLiteral("(") + Separator.newLine;
    for (const Boundary &record : qAsConst(boundaries))
        body += createString_Boundary_Item(record);
    body += Separator.newLine + QStringLiteral(")") + Separator.newLine;
    return save_File(filePath, header, body);
}

QString FileBoundary::createString_Boundary_Item(const Boundary &record) const
{
    QString text = Indent + record.name + Separator.newLine;
    text += Indent + QStringLiteral("{") + Separator.newLine;
    text += entryLine(keyType, record.type);
    if (record.type == wordWall)
        text += EntryIndent + keyInGroups + QStringLiteral("            ") + QString::number(record.inGroups)
                + QStringLiteral("(wall)") + EndLine;
    text += entryLine(keyNFaces, QString::number(record.nFaces));
    text += entryLine(keyStartFace, QString::number(record.startFace));
    text += Indent + QStringLiteral("}") + Separator.newLine;
    return text;
}

int FileBoundary::setEmpty()
{
    header = setEmpty_CabFile();
    count = 0;
    boundaries.clear();
    return 1;
}
