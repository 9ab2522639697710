#include "FileBoundary.h"

#include "DictionaryText.h"
#include "SharedConstants.h"

#include <algorithm>

namespace {

const QString Indent = QStringLiteral("    ");
const QString EntryIndent = QStringLiteral("        ");

// Entry values start in column 25: eight blanks and the key padded to 16.
QString entryLine(const QString &key, const QString &value)
{
    return EntryIndent + key.leftJustified(16, QLatin1Char(' ')) + value + EndLine;
}

// A value as its words, comments taken out: "patch" of "patch /* inflow */".
QString plainValue(const QString &value)
{
    QStringList code;
    for (const QString &line : DictionaryText::continuedLines(value.split(Separator.newLine)))
        code.append(DictionaryText::code(line));
    return code.join(QLatin1Char(' ')).simplified();
}

int plainNumber(const QString &value)
{
    return plainValue(value).toInt(nullptr, 10);
}

// The words of an inGroups value: those inside its brackets ("1(wall)",
// "List<word> 2(wall obstacles)"), without quotes.
QStringList groupWords(const QString &value)
{
    const int open = value.indexOf(QLatin1Char('('));
    const int close = value.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return {};
    QStringList words = value.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word.remove(QLatin1Char('"'));
    words.removeAll(QString());
    return words;
}

// The number an inGroups value starts with: 1 of "1(wall)"; 0 when it
// starts with another word ("List<word> 1(wall)").
int groupCount(const QString &value)
{
    return value.left(value.indexOf(QLatin1Char('('))).trimmed().toInt(nullptr, 10);
}

QString groupsText(const QStringList &groups)
{
    return QString::number(groups.size()) + QLatin1Char('(') + groups.join(QLatin1Char(' ')) + QLatin1Char(')');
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
    return readPatches();
}

int FileBoundary::readPatches()
{
    // Read as OpenFOAM reads the text, token by token: a patch may stand on
    // one line, an entry over two, a comment anywhere.
    const QString text = m_lines.join(Separator.newLine);
    const DictionaryText::BlockList list = DictionaryText::blockList(text);
    // A list that is not found must not read as no patch: a later save would
    // then wipe every patch of the mesh. A count beyond its blocks is no list
    // OpenFOAM reads; a smaller one reads its first blocks.
    if (!list.found || list.count > list.blocks.size() || list.count < -1)
        return setEmpty();
    const int patches = list.count < 0 ? list.blocks.size() : int(list.count);

    boundaries.clear();
    places.clear();
    for (int patch = 0; patch < patches; ++patch) {
        const DictionaryText::Entry &block = list.blocks.at(patch);
        Boundary record;
        Place place;
        record.name = block.key;
        place.blockOpen = block.valueStart;
        // The last of a key given twice is the one OpenFOAM reads.
        for (const DictionaryText::Entry &entry : DictionaryText::blockEntries(block.text)) {
            const QString value = block.text.mid(entry.valueStart, entry.valueEnd - entry.valueStart);
            if (entry.key == keyType) {
                record.type = plainValue(value);
                place.typeStart = block.start + entry.valueStart;
                place.typeEnd = block.start + entry.valueEnd;
            } else if (entry.key == keyInGroups) {
                const QString groups = plainValue(value);
                record.inGroups = groupCount(groups);
                record.groups = groupWords(groups);
                place.groupsStart = block.start + entry.valueStart;
                place.groupsEnd = block.start + entry.valueEnd;
            } else if (entry.key == keyNFaces) {
                record.nFaces = plainNumber(value);
            } else if (entry.key == keyStartFace) {
                record.startFace = plainNumber(value);
            }
        }
        boundaries.append(record);
        places.append(place);
    }
    count = patches;
    readBoundaries = boundaries;
    lastLoadSucceeded = true;
    return 0;
}

QList<Boundary> FileBoundary::LstBoundary() const
{
    return boundaries;
}

QStringList FileBoundary::groupsOf(const Boundary &patch)
{
    // A patch of a constraint type, or a wall, is in the group of its type
    // even when its inGroups does not say so (setConstraintTypes relies on it).
    static const QStringList ownGroupTypes = {
        QStringLiteral("wall"),
        QStringLiteral("cyclic"),         QStringLiteral("cyclicAMI"),       QStringLiteral("cyclicACMI"),
        QStringLiteral("cyclicSlip"),     QStringLiteral("empty"),           QStringLiteral("nonuniformTransformCyclic"),
        QStringLiteral("processor"),      QStringLiteral("processorCyclic"), QStringLiteral("symmetryPlane"),
        QStringLiteral("symmetry"),       QStringLiteral("wedge")};
    QStringList groups = patch.groups;
    if (ownGroupTypes.contains(patch.type) && !groups.contains(patch.type))
        groups.append(patch.type);
    return groups;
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
            if (record.type != BoundaryValue.empty && record.groups.removeAll(record.type) > 0)
                record.inGroups = record.groups.size();
            record.type = BoundaryValue.empty;
            return;
        }
    }
}

int FileBoundary::save()
{
    if (!lastLoadSucceeded)
        return refuseSave(QStringLiteral("the patch list was not read from the file"));
    const QStringList before = m_lines;
    m_lines = editedLines();
    const int written = writeLines();
    if (written != 0) {
        m_lines = before;
        return written;
    }
    // The places moved with the words written: read them again from what was written.
    readPatches();
    return 0;
}

QStringList FileBoundary::editedLines() const
{
    struct Edit
    {
        int start;
        int length;
        QString text;
    };
    QVector<Edit> edits;
    for (int patch = 0; patch < boundaries.size(); ++patch) {
        const Boundary &now = boundaries.at(patch);
        const Boundary &read = readBoundaries.at(patch);
        const Place &place = places.at(patch);
        if (now.groups != read.groups && place.groupsStart >= 0)
            edits.append({place.groupsStart, place.groupsEnd - place.groupsStart, groupsText(now.groups)});
        if (now.type == read.type)
            continue;
        if (place.typeStart >= 0)
            edits.append({place.typeStart, place.typeEnd - place.typeStart,
                          place.typeStart == place.typeEnd ? QLatin1Char(' ') + now.type : now.type});
        else
            edits.append({place.blockOpen + 1, 0, QLatin1Char(' ') + keyType + QLatin1Char(' ') + now.type + QLatin1Char(';')});
    }
    // From the end back, so that each edit leaves the places before it where they were.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.start > b.start; });
    QString text = m_lines.join(Separator.newLine);
    for (const Edit &edit : qAsConst(edits))
        text.replace(edit.start, edit.length, edit.text);
    return text.split(Separator.newLine);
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
    if (!record.groups.isEmpty())
        text += EntryIndent + keyInGroups + QStringLiteral("            ") + groupsText(record.groups) + EndLine;
    text += entryLine(keyNFaces, QString::number(record.nFaces));
    text += entryLine(keyStartFace, QString::number(record.startFace));
    text += Indent + QStringLiteral("}") + Separator.newLine;
    return text;
}

int FileBoundary::setEmpty()
{
    m_header = setEmpty_CabFile();
    count = 0;
    boundaries.clear();
    readBoundaries.clear();
    places.clear();
    return 1;
}
