#include "FileBoundary.h"

#include "DictionaryText.h"
#include "SharedConstants.h"

#include <QRegularExpression>

namespace {

const QString Indent = QStringLiteral("    ");
const QString EntryIndent = QStringLiteral("        ");

// Entry values start in column 25: eight blanks and the key padded to 16.
QString entryLine(const QString &key, const QString &value)
{
    return EntryIndent + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

bool hasBrace(const QString &text)
{
    return text.contains(QLatin1Char('{')) || text.contains(QLatin1Char('}'));
}

// The words of an inGroups value: those inside its brackets ("1(wall)",
// "List<word> 2(wall obstacles)"), without quotes.
QStringList groupWords(const QString &entry)
{
    const int open = entry.indexOf(QLatin1Char('('));
    const int close = entry.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return {};
    QStringList words = entry.mid(open + 1, close - open - 1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                     Qt::SkipEmptyParts);
    for (QString &word : words)
        word.remove(QLatin1Char('"'));
    words.removeAll(QString());
    return words;
}

} // namespace

FileBoundary::FileBoundary(const QString &projectDir, QObject *parent)
    : ClassFileText(parent)
{
    // blockMesh writes this file; its header is only ever the one read.
    setFile(projectDir, NameFolder.constant + SeparatorFile + NameFolder.polyMesh, QStringLiteral("boundary"),
            QString(), HeaderLocation::None);
    m_header = setEmpty_CabFile();
}

int FileBoundary::load()
{
    lastLoadSucceeded = false;
    if (loadHeader(true) != 0)
        return 1;

    // The line after the header's closing brace is the separator rule; the count follows it.
    const int headerEnd = file.searchIndexEndFunc(m_lines, keyFoamFile, QStringLiteral("}"));
    if (headerEnd < 0)
        return setEmpty();
    // The separator rule (a comment, like any other comment line here) stands
    // between the header and the list's count; a list may also come without
    // its count, as OpenFOAM reads it too.
    int countLine = headerEnd + 1;
    const QStringList countWords = file.getLineclear(m_lines, countLine);
    if (countLine < m_lines.size() && m_lines.at(countLine).trimmed() == QLatin1String("("))
        return loadUncountedList(countLine);
    bool isNumber = false;
    const int readCount = countWords.value(0).toInt(&isNumber, 10);
    // A count that is no number means the patch list was not found: reading it
    // as 0 would let a later save wipe every patch of the mesh. Each patch
    // takes a line at least, so a count beyond the lines cannot be right.
    if (!isNumber || readCount > m_lines.size())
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

int FileBoundary::loadUncountedList(int listLine)
{
    boundaries.clear();
    int index = listLine;
    for (;;) {
        int next = index + 1;
        file.getLineclear(m_lines, next); // past comment lines
        if (next >= m_lines.size())
            return setEmpty(); // the list never closes
        if (m_lines.at(next).trimmed().startsWith(QLatin1Char(')')))
            break;
        Boundary record;
        index = load_Boundary(record, index);
        if (index < 0)
            return setEmpty();
        boundaries.append(record);
    }
    count = boundaries.size();
    lastLoadSucceeded = true;
    return 0;
}

int FileBoundary::load_Boundary(Boundary &record, int index)
{
    int nameLine = index + 1;
    const QStringList nameWords = file.getLineclear(m_lines, nameLine);
    // No word on the name line: the list ended before its count was reached.
    if (nameWords.isEmpty())
        return -1;
    record.name = nameWords.first();
    // Every search starts after this block's name (a patch may be named
    // "type") and ends at its own closing line: a missing entry stays empty
    // instead of taking the next patch's, and the walk goes forward even
    // when two patches share a name.
    const QString close = QStringLiteral("}");
    const int entries = nameLine + 1;
    record.type = file.getValue(m_lines, keyType, entries, close);
    // A brace in the name or the type: the blocks are not where they should
    // be, and saving that text would give a file that no longer reads.
    if (hasBrace(record.name) || hasBrace(record.type))
        return -1;
    record.inGroups = readInGroups(entries);
    record.nFaces = file.getValue(m_lines, keyNFaces, entries, close).toInt(nullptr, 10);
    record.startFace = file.getValue(m_lines, keyStartFace, entries, close).toInt(nullptr, 10);
    const int closeLine = file.searchIndexEndFunc(m_lines, nameLine, close);
    if (closeLine >= 0)
        readEntries(record, nameLine, closeLine);
    return closeLine;
}

void FileBoundary::readEntries(Boundary &record, int nameLine, int closeLine) const
{
    const QString block = m_lines.mid(nameLine, closeLine - nameLine + 1).join(Separator.newLine);
    bool groupsRead = false;
    for (const DictionaryText::Entry &entry : DictionaryText::blockEntries(block)) {
        if (entry.key == keyInGroups) {
            if (!groupsRead)
                record.groups = groupWords(entry.text);
            groupsRead = true;
        } else if (entry.key != keyType && entry.key != keyNFaces && entry.key != keyStartFace) {
            record.otherEntries.append(entry.text);
        }
    }
}

// "inGroups 1(wall);" cleans to the words "inGroups" and "1wall"; the group
// words are dropped to leave the count.
int FileBoundary::readInGroups(int firstEntry) const
{
    int line = file.indexOfValue(m_lines, keyInGroups, firstEntry, QStringLiteral("}"));
    if (line < 0)
        return 0;
    QString groups = file.getLineclear(m_lines, line).value(1);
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
            // A wall made empty must leave the group "wall": a field's "wall"
            // entry would otherwise give the empty patch a wall condition.
            if (record.type != BoundaryValue.empty)
                record.groups.removeAll(record.type);
            record.type = BoundaryValue.empty;
            return;
        }
    }
}

int FileBoundary::save()
{
    if (!lastLoadSucceeded)
        return refuseSave(QStringLiteral("the patch list was not read from the file"));
    return writeWhole(createString_FileDefault());
}

QString FileBoundary::createString_FileDefault() const
{
    QString body = QString::number(count) + Separator.newLine + QStringLiteral("(") + Separator.newLine;
    for (const Boundary &record : qAsConst(boundaries))
        body += createString_Boundary_Item(record);
    return body + Separator.newLine + QStringLiteral(")") + Separator.newLine;
}

QString FileBoundary::createString_Boundary_Item(const Boundary &record) const
{
    QString text = Indent + record.name + Separator.newLine;
    text += Indent + QStringLiteral("{") + Separator.newLine;
    text += entryLine(keyType, record.type);
    // The count is that of the words written, so OpenFOAM reads the list.
    QStringList groups = record.groups;
    if (record.type == wordEmpty)
        groups.removeAll(wordEmpty);
    if (record.type == wordWall && !groups.contains(wordWall))
        groups.append(wordWall);
    if (!groups.isEmpty())
        text += EntryIndent + keyInGroups + QStringLiteral("            ") + QString::number(groups.size())
                + QLatin1Char('(') + groups.join(QLatin1Char(' ')) + QLatin1Char(')') + EndLine;
    text += entryLine(keyNFaces, QString::number(record.nFaces));
    text += entryLine(keyStartFace, QString::number(record.startFace));
    for (const QString &entry : record.otherEntries)
        text += EntryIndent + entry + Separator.newLine;
    text += Indent + QStringLiteral("}") + Separator.newLine;
    return text;
}

int FileBoundary::setEmpty()
{
    m_header = setEmpty_CabFile();
    count = 0;
    boundaries.clear();
    return 1;
}
