/*
 * Keeps a blockMesh dictionary in step with a Mesh page that edits one axis-aligned box. The box
 * is meshed either as one hex block or, in the dynamic layout, as two blocks split at an x
 * position. load() reads the scale, the vertex box, the block counts and the boundary patches from
 * the shared m_lines. A file in a form the page cannot show is opened read only with the reason
 * named. The save methods write edited tree rows into fixed vertex and block lines, and the
 * saveFields methods switch the text between the one- and two-block layouts. A missing file is
 * written whole from the fields by createString_FileDefault(). boxCells() separately derives the
 * cell total along each axis for any layout of box-shaped blocks.
 */
#include "FileBlockMeshDict.h"

#include "BlockMeshRows.h"
#include "EntryValues.h"
#include "NumberText.h"
#include "SharedConstants.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString Open = QStringLiteral("(");
const QString Close = QStringLiteral(")");
const QString ListEnd = QStringLiteral(");");
const QString BraceOpen = QStringLiteral("{");
const QString BraceClose = QStringLiteral("}");

const QString KeyConvertToMeters = QStringLiteral("convertToMeters");
const QString KeyHex = QStringLiteral("hex");
// These are the vertex numbers of the one or two hex lines the page writes, compared with tokens 1
// to 8 of each block line read back. The second block shares vertices 1, 2, 5 and 6 with the first
// and adds 8 to 11.
const QStringList FirstHex = {"0", "1", "2", "3", "4", "5", "6", "7"};
const QStringList SecondHex = {"1", "8", "11", "2", "5", "9", "10", "6"};

// The same text is shown as an error and given as the reason the save is refused.
const QString SplitRefused = QStringLiteral(
    "The dynamic mesh needs the split position X of \"Mesh dynamic\" strictly between Xmin and Xmax.");

QString line(const QString &text)
{
    return text + Separator.newLine;
}

bool toInt(const QString &text, int &value)
{
    bool ok = false;
    // The value is set only on success, so "12a" returns false and leaves the old count in place.
    const int read = text.toInt(&ok, 10);
    if (ok)
        value = read;
    return ok;
}

// A trailing "//" comment (tutorials number their vertices so) is no part
// of a value: the line's text or tokens up to it.
QString withoutComment(const QString &text)
{
    // Only the part before the first "//" is kept, so "(0 0 0) // 0" keeps "(0 0 0) ".
    return text.section(QStringLiteral("//"), 0, 0);
}

QStringList withoutComment(const QStringList &tokens)
{
    QStringList kept;
    for (const QString &token : tokens) {
        // Reading stops at the first token holding "//", and that token is dropped whole along
        // with everything after it.
        if (token.contains(QStringLiteral("//")))
            break;
        kept.append(token);
    }
    return kept;
}

// Cell counts are tokens 9 to 11 of a cleaned "hex (8 vertices) (nx ny nz) ..." line.
bool blockCounts(const QStringList &tokens, BlockMeshStruct &block)
{
    // Example: "hex (0 1 2 3 4 5 6 7) (10 15 5) simpleGrading (1 1 1)" cleans to hex, 0 to 7, 10,
    // 15, 5, ..., which gives nx 10, ny 15 and nz 5. Fewer than 12 tokens, or a count that is not
    // a base-10 int, fails.
    return tokens.size() >= 12 && toInt(tokens.at(9), block.nx) && toInt(tokens.at(10), block.ny)
           && toInt(tokens.at(11), block.nz);
}

} // namespace

FileBlockMeshDict::FileBlockMeshDict(const QString &projectFolder, QObject *parent)
    : ClassFile(parent)
{
    setFile(projectFolder, NameFolder.system, QStringLiteral("blockMeshDict"),
            ClassName.dictionary, HeaderLocation::None);
    // m_olderPath is the same file name under the constant and polyMesh folders, which
    // openFoamReads() prefers when anything is there.
    m_olderPath = projectFolder + SeparatorFile + NameFolder.constant + SeparatorFile + NameFolder.polyMesh
                  + SeparatorFile + name();
    setInit();
}

QString FileBlockMeshDict::openFoamReads() const
{
    // As blockMesh's own test: a file, a folder or a compressed twin there.
    const bool older = QFileInfo::exists(m_olderPath) || QFileInfo::exists(m_olderPath + QStringLiteral(".gz"));
    return older ? m_olderPath : path();
}

void FileBlockMeshDict::setInit()
{
    // The defaults are a 10 by 10 by 5 box from the origin with 10, 15 and 5 cells in each block.
    // The split starts at 0, equal to xMin, so hasValidSplit() stays false until the user sets X.
    m_header = defaultHeader();
    m_scale = true;
    m_scaleFactor = 1.0;
    clearReadOnly();
    m_vertices = create_Vertices(0, 0, 0, 10, 10, 5);
    m_xVerticesDynamic = 0.0;
    m_blockStatic = create_BlockMesh(10, 15, 5);
    m_blockDynamic = create_BlockMesh(10, 15, 5);
    m_dynamic = false;
    m_boundary.clear();
}

VerticesStruct FileBlockMeshDict::create_Vertices(double xMin, double yMin, double zMin, double xMax, double yMax,
                                                  double zMax) const
{
    VerticesStruct box;
    box.xMin = xMin;
    box.yMin = yMin;
    box.zMin = zMin;
    box.xMax = xMax;
    box.yMax = yMax;
    box.zMax = zMax;
    return box;
}

BlockMeshStruct FileBlockMeshDict::create_BlockMesh(int nx, int ny, int nz) const
{
    BlockMeshStruct block;
    block.nx = nx;
    block.ny = ny;
    block.nz = nz;
    return block;
}

VerticesStruct FileBlockMeshDict::Vertices() const
{
    // A factor of 0, 1 or NaN returns the stored coordinates unchanged. Otherwise each bound is
    // multiplied, so xMax 10 at scale 0.001 gives 0.01. m_vertices itself stays as read.
    if (m_scaleFactor == 0.0 || m_scaleFactor == 1.0 || std::isnan(m_scaleFactor))
        return m_vertices;
    const VerticesStruct &v = m_vertices;
    const double f = m_scaleFactor;
    return create_Vertices(v.xMin * f, v.yMin * f, v.zMin * f, v.xMax * f, v.yMax * f, v.zMax * f);
}

QString FileBlockMeshDict::getSpaceMesh_LstBoundaryMesh() const
{
    // The mesh counts as 2D when the first block has a single cell along y.
    return m_blockStatic.ny == 1 ? SpaceMeshValues.twoD : SpaceMeshValues.threeD;
}

QString FileBlockMeshDict::getTypeMesh_LstBoundaryMesh() const
{
    return m_dynamic ? TypeMeshValues.dynamicMesh : TypeMeshValues.staticMesh;
}

bool FileBlockMeshDict::hasValidSplit() const
{
    // The bounds are strict: a split equal to xMin or xMax is refused, as is the default 0 for a
    // box starting at 0.
    return m_vertices.xMin < m_xVerticesDynamic && m_xVerticesDynamic < m_vertices.xMax;
}

// --- default text --------------------------------------------------------------

QString FileBlockMeshDict::vertexLine(double x, double y, double z, int gapX, int gapY) const
{
    // Every digit of a value typed on the page.
    return line(QStringLiteral("   (") + NumberText::toPageText(x) + QString(gapX, QLatin1Char(' '))
                + NumberText::toPageText(y) + QString(gapY, QLatin1Char(' ')) + NumberText::toPageText(z) + Close);
}

QString FileBlockMeshDict::createString_Vertices_Static() const
{
    const VerticesStruct &v = m_vertices;
    // This is hex order: vertex 0 at the low corner, 1 at xMax, 2 at xMax and yMax, 3 at yMax,
    // then 4 to 7 the same at zMax. That order matches FirstHex and layoutPoints().
    return line(keyVertices) + line(Open)
           + vertexLine(v.xMin, v.yMin, v.zMin, 7, 7) + vertexLine(v.xMax, v.yMin, v.zMin, 6, 7)
           + vertexLine(v.xMax, v.yMax, v.zMin, 6, 7) + vertexLine(v.xMin, v.yMax, v.zMin, 7, 7)
           + vertexLine(v.xMin, v.yMin, v.zMax, 7, 6) + vertexLine(v.xMax, v.yMin, v.zMax, 6, 6)
           + vertexLine(v.xMax, v.yMax, v.zMax, 6, 6) + vertexLine(v.xMin, v.yMax, v.zMax, 7, 6)
           + line(ListEnd);
}

QString FileBlockMeshDict::createString_Vertices_Dynamic() const
{
    const VerticesStruct &v = m_vertices;
    const double x = m_xVerticesDynamic;
    // Vertices 1, 2, 5 and 6 stand at the split x. The outlet corners 8 to 11 follow at xMax, in
    // the order SecondHex joins them.
    return line(keyVertices) + line(Open)
           + vertexLine(v.xMin, v.yMin, v.zMin, 7, 7) + vertexLine(x, v.yMin, v.zMin, 6, 7)
           + vertexLine(x, v.yMax, v.zMin, 6, 7) + vertexLine(v.xMin, v.yMax, v.zMin, 7, 7)
           + vertexLine(v.xMin, v.yMin, v.zMax, 7, 6) + vertexLine(x, v.yMin, v.zMax, 6, 6)
           + vertexLine(x, v.yMax, v.zMax, 6, 6) + vertexLine(v.xMin, v.yMax, v.zMax, 7, 6)
           + vertexLine(v.xMax, v.yMin, v.zMin, 7, 6) + vertexLine(v.xMax, v.yMin, v.zMax, 6, 6)
           + vertexLine(v.xMax, v.yMax, v.zMax, 6, 6) + vertexLine(v.xMax, v.yMax, v.zMin, 7, 6)
           + line(ListEnd);
}

QString FileBlockMeshDict::blockLine(const QString &hex, const BlockMeshStruct &block) const
{
    // Every block is written with uniform grading (1 1 1), whatever the counts.
    return line(QStringLiteral("    hex (") + hex + QStringLiteral(")   (") + QString::number(block.nx)
                + Separator.blank + QString::number(block.ny) + Separator.blank + QString::number(block.nz)
                + QStringLiteral(") simpleGrading (1 1 1)"));
}

QString FileBlockMeshDict::createString_Blocks_Static() const
{
    // The blocks list is opened here but not closed, so that the dynamic hex line can follow
    // before createString_FileDefault() closes it.
    return line(keyBlocks) + line(Open) + blockLine(QStringLiteral("0 1 2 3 4 5 6 7"), m_blockStatic);
}

QString FileBlockMeshDict::createString_Blocks_Dynamic() const
{
    return blockLine(QStringLiteral("1 8 11 2 5 9 10 6"), m_blockDynamic);
}

QString FileBlockMeshDict::boundaryEntry(const QString &name, const QString &type, const QString &face) const
{
    return line(QStringLiteral("    ") + name) + line(QStringLiteral("    {"))
           + line(QStringLiteral("        ") + keyType + Separator.blank + type + QStringLiteral(";"))
           + line(QStringLiteral("        ") + keyFaces) + line(QStringLiteral("        ("))
           + line(QStringLiteral("            (") + face + Close) + line(QStringLiteral("        );"))
           + line(QStringLiteral("    }"));
}

QString FileBlockMeshDict::createString_Boundary_default() const
{
    const QString patch = BoundaryValue.patch;
    const QString wall = BoundaryValue.wall;
    QString text = line(keyBoundary) + line(Open);
    if (m_dynamic) {
        // In the two-block layout each side of the box is one patch per block, with faces built on
        // the numbers from createString_Vertices_Dynamic(). The outlet is the xMax face 8 9 10 11.
        text += boundaryEntry(QStringLiteral("inlet"), patch, QStringLiteral("0 4 7 3"))
                + boundaryEntry(QStringLiteral("outlet"), patch, QStringLiteral("8 9 10 11"))
                + boundaryEntry(QStringLiteral("front1"), patch, QStringLiteral("0 1 5 4"))
                + boundaryEntry(QStringLiteral("front2"), patch, QStringLiteral("1 8 9 5"))
                + boundaryEntry(QStringLiteral("back1"), patch, QStringLiteral("3 2 6 7"))
                + boundaryEntry(QStringLiteral("back2"), patch, QStringLiteral("2 11 10 6"))
                + boundaryEntry(QStringLiteral("bottom1"), wall, QStringLiteral("0 1 2 3"))
                + boundaryEntry(QStringLiteral("bottom2"), wall, QStringLiteral("1 8 11 2"))
                + boundaryEntry(QStringLiteral("top1"), patch, QStringLiteral("4 5 6 7"))
                + boundaryEntry(QStringLiteral("top2"), patch, QStringLiteral("5 9 10 6"));
    } else {
        text += boundaryEntry(QStringLiteral("inlet"), patch, QStringLiteral("0 4 7 3"))
                + boundaryEntry(QStringLiteral("outlet"), patch, QStringLiteral("1 5 6 2"))
                + boundaryEntry(QStringLiteral("front"), patch, QStringLiteral("0 1 5 4"))
                + boundaryEntry(QStringLiteral("back"), patch, QStringLiteral("3 2 6 7"))
                + boundaryEntry(QStringLiteral("bottom"), wall, QStringLiteral("0 1 2 3"))
                + boundaryEntry(QStringLiteral("top"), patch, QStringLiteral("4 5 6 7"));
    }
    return text + line(ListEnd);
}

QString FileBlockMeshDict::createString_FileDefault() const
{
    // One selector for the whole text: vertices, blocks and boundary list must
    // describe the same layout or blockMesh rejects the file.
    QString text = line(keyScale + Separator.blank + QString::number(m_scale ? 1 : 0) + QStringLiteral(";"));
    text += m_dynamic ? createString_Vertices_Dynamic() : createString_Vertices_Static();
    text += createString_Blocks_Static();
    if (m_dynamic)
        text += createString_Blocks_Dynamic();
    // Closes the blocks list opened by createString_Blocks_Static(), after the second hex line
    // when there is one.
    text += line(ListEnd);
    text += line(keyEdges) + line(Open) + line(ListEnd);
    text += createString_Boundary_default();
    text += line(QString());
    text += line(QStringLiteral("mergePatchPairs")) + line(Open) + line(ListEnd);
    return text;
}

// --- reading -------------------------------------------------------------------

int FileBlockMeshDict::load()
{
    // m_layoutRead stays false unless the whole read passes with no refusal.
    m_layoutRead = false;
    const int status = loadHeader(false);
    // Status 1 returns before the boundary list is touched. Any other nonzero status returns after
    // clearing it.
    if (status == 1)
        return 1;
    m_boundary.clear();
    if (status != 0)
        return status;
    // A file written in a form the page cannot show opens read only, with
    // what it cannot show named, whatever of it can be read.
    const QString unshown = unshownForms();
    // A file OpenFOAM refuses stays malformed here: the project opens it read
    // only with OpenFOAM's reason (ProcessProject::loadObject).
    const auto unread = [this, &unshown](const QString &key) {
        // With nothing unshown, a missing or unreadable list is reported through unreadable(),
        // with its line or -1 and a matching reason. Otherwise the unshown forms become the
        // read-only reason and load() reports 0.
        if (unshown.isEmpty()) {
            const int at = file.indexOfValue(m_lines, key, 0, QString());
            return unreadable(at, at < 0 ? QStringLiteral("there is no entry \"%1\"").arg(key)
                                         : QStringLiteral("the list \"%1\" is not in a form this page reads").arg(key));
        }
        setReadOnly(unshown);
        return 0;
    };

    // blockMesh takes a file without a scale at scale 1 and reads the older
    // key convertToMeters in its place.
    // Read as blockMesh reads it: the last of a key given twice, a pattern key.
    const EntryValues read(reading());
    // A missing entry gives empty text, so no scale and no convertToMeters keeps factor 1.
    // Example: "scale 0.001;" gives factor 0.001, while "scale abc;" gives NaN and leaves the box
    // unticked.
    const QString scaleText = read.text({read.has({keyScale}) ? keyScale : KeyConvertToMeters});
    // The box is ticked when blockMesh scales by a factor other than 0.
    m_scaleFactor = 1.0;
    if (!scaleText.isEmpty() && !NumberText::read(scaleText, m_scaleFactor))
        m_scaleFactor = std::nan("");
    m_scale = !std::isnan(m_scaleFactor) && m_scaleFactor != 0.0;

    QList<double> xList;
    QList<VerticesStruct> points;
    bool failed = false;
    // xList receives each vertex's x in file order for the split search, and points the vertices
    // themselves for the layout check.
    m_vertices = load_Vertices(xList, points, failed);
    if (failed)
        return unread(keyVertices);
    // The block readers report failure with true. They run after m_vertices is set, since the
    // split search compares against its bounds.
    if (load_BlockMesh(xList))
        return unread(keyBlocks);
    // The edges list only has to exist here; its content is judged by unshownForms().
    if (file.indexOfValue(m_lines, keyEdges, 0, QString()) < 0)
        return unread(keyEdges);
    if (load_File_Boundary())
        return unread(keyBoundary);
    // The layout is checked only when nothing is unshown, which also keeps it to at most two
    // blocks.
    const QString refusal = unshown.isEmpty() ? shownLayoutRefusal(points) : unshown;
    setReadOnly(refusal);
    m_layoutRead = refusal.isEmpty();
    return 0;
}

VerticesStruct FileBlockMeshDict::load_Vertices(QList<double> &xList, bool &failed)
{
    QList<VerticesStruct> points;
    return load_Vertices(xList, points, failed);
}

VerticesStruct FileBlockMeshDict::load_Vertices(QList<double> &xList, QList<VerticesStruct> &points, bool &failed)
{
    VerticesStruct box;
    int i = file.indexOfValue(m_lines, keyVertices, 0, QString());
    if (i < 0) {
        failed = true;
        return box;
    }
    file.positionIndexValue(m_lines, i, Open, Close);

    bool first = true;
    while (true) {
        if (i >= m_lines.size()) {
            failed = true; // the list runs to the end of the file
            return VerticesStruct();
        }
        // The list's end is looked for in the text before any "//", so a commented ");" does not
        // end it.
        const QString code = withoutComment(m_lines.at(i));
        if (code.contains(ListEnd))
            break;
        if (code.trimmed().isEmpty()) {
            ++i; // a comment line or a blank one
            continue;
        }
        const QStringList tokens = withoutComment(file.getValueLine(m_lines, i, QString()));
        ++i;
        if (tokens.size() == 1)
            continue; // a count before the list
        double x = 0, y = 0, z = 0;
        // A line with fewer than three tokens, or a non-number among the first three, fails the
        // whole list, and no partial box is kept.
        if (tokens.size() < 3 || !NumberText::read(tokens.at(0), x) || !NumberText::read(tokens.at(1), y)
            || !NumberText::read(tokens.at(2), z)) {
            failed = true;
            return VerticesStruct();
        }
        xList.append(x);
        points.append(create_Vertices(x, y, z, x, y, z));
        if (first) {
            box = create_Vertices(x, y, z, x, y, z);
            first = false;
            continue;
        }
        // A running box over all vertices. Example: (0 0 0), (10 0 0) and (10 10 5) give x 0 to
        // 10, y 0 to 10 and z 0 to 5.
        box.xMin = qMin(box.xMin, x);
        box.yMin = qMin(box.yMin, y);
        box.zMin = qMin(box.zMin, z);
        box.xMax = qMax(box.xMax, x);
        box.yMax = qMax(box.yMax, y);
        box.zMax = qMax(box.zMax, z);
    }
    if (first)
        failed = true; // no vertex: there is no box
    return box;
}

bool FileBlockMeshDict::load_BlockMesh(const QList<double> &xList)
{
    bool failed = false;
    int index = 0;
    // index is shared: the static read leaves it on the first hex line, and the dynamic read looks
    // at the line after it.
    const BlockMeshStruct first = load_BlockMesh_Static(index, failed);
    if (failed)
        return true;
    m_blockStatic = first;
    const BlockMeshStruct second = load_BlockMesh_Dynamic(index, failed);
    if (failed)
        return true;
    m_blockDynamic = second;
    // The split is looked for only when a second block was read.
    if (m_dynamic)
        m_xVerticesDynamic = load_xVertices_Dynamic(xList, failed);
    return failed;
}

BlockMeshStruct FileBlockMeshDict::load_BlockMesh_Static(int &index, bool &failed)
{
    BlockMeshStruct block;
    index = file.indexOfValue(m_lines, keyBlocks, 0, QString());
    if (index < 0) {
        failed = true;
        return block;
    }
    file.positionIndexValue(m_lines, index, Open, Close);
    if (!blockCounts(withoutComment(file.getLineclear(m_lines, index)), block))
        failed = true;
    return block;
}

BlockMeshStruct FileBlockMeshDict::load_BlockMesh_Dynamic(int index, bool &failed)
{
    int next = index + 1;
    const QStringList tokens = withoutComment(file.getLineclear(m_lines, next));
    // With no tokens on the next line the file holds one block, and the second block's counts take
    // the defaults 10, 15 and 5.
    if (tokens.isEmpty())
        return create_BlockMesh(10, 15, 5);
    BlockMeshStruct block;
    if (!blockCounts(tokens, block)) {
        failed = true;
        return block;
    }
    // Only a second hex line that reads cleanly sets the layout dynamic.
    m_dynamic = true;
    return block;
}

double FileBlockMeshDict::load_xVertices_Dynamic(const QList<double> &xList, bool &failed)
{
    Q_UNUSED(failed)
    for (double x : xList) {
        // The first x at neither end of the box is taken as the split. Example: xs 0, 5, 5, 0,
        // ..., 10 in a box from 0 to 10 give 5. If every x lies at an end, the result is 0.
        if (x != m_vertices.xMin && x != m_vertices.xMax)
            return x;
    }
    return 0.0;
}

bool FileBlockMeshDict::readFace(int lineIndex, int face[4], bool &failed) const
{
    int i = lineIndex;
    // A copy of the index is used, so the caller's line does not move.
    const QStringList tokens = file.getLineclear(m_lines, i);
    // An empty line means there is no face; it returns false and leaves \a failed untouched.
    if (tokens.isEmpty())
        return false;
    int read[4] = {0, 0, 0, 0};
    // Four base-10 vertex numbers are needed; otherwise the read fails and \a face is left as it
    // was.
    if (tokens.size() < 4 || !toInt(tokens.at(0), read[0]) || !toInt(tokens.at(1), read[1])
        || !toInt(tokens.at(2), read[2]) || !toInt(tokens.at(3), read[3])) {
        failed = true;
        return false;
    }
    for (int k = 0; k < 4; ++k)
        face[k] = read[k];
    return true;
}

bool FileBlockMeshDict::load_File_Boundary()
{
    int i = file.indexOfValue(m_lines, keyBoundary, 0, QString());
    if (i < 0)
        return true;
    file.positionIndexValue(m_lines, i, Open, Close);

    while (true) {
        // The call moves i past comment lines to the next line with code.
        file.getLineclear(m_lines, i); // passes over comment lines
        if (i >= m_lines.size())
            return true; // the list runs to the end of the file
        const QString name = file.getValue(m_lines, i, QString());
        // An empty name or a lone brace ends the list with no fault.
        if (name.isEmpty() || name == BraceClose)
            return false;

        int brace = i + 1;
        const QStringList braceTokens = file.getLineclear(m_lines, brace);
        if (braceTokens.isEmpty())
            return true;
        if (!braceTokens.first().contains(BraceOpen)) {
            i = brace; // not an entry: read this line as the next name
            continue;
        }

        BoundaryMesh entry;
        entry.name = name;
        // Both searches stop at the entry's closing brace: a key of the next
        // entry must not stand in for a missing one.
        entry.type = file.getValue(m_lines, keyType, brace, BraceClose);
        int faces = file.indexOfValue(m_lines, keyFaces, brace, BraceClose);
        if (faces < 0)
            return true;
        file.positionIndexValue(m_lines, faces, Open, Close);
        bool failed = false;
        int face[4] = {0, 0, 0, 0};
        // The first face line fills face. In the dynamic layout the line right after it fills
        // face2, so a second face must sit on the very next line.
        if (readFace(faces, face, failed))
            std::copy(face, face + 4, entry.face.begin());
        if (failed)
            return true;
        if (m_dynamic && readFace(faces + 1, face, failed))
            std::copy(face, face + 4, entry.face2.begin());
        if (failed)
            return true;
        m_boundary.append(entry);

        // The next name is looked for after the entry's closing brace.
        const int end = file.searchIndexEndFunc(m_lines, brace, BraceClose);
        if (end < 0)
            return true;
        i = end + 1;
    }
}

// --- what the page can show ---------------------------------------------------------

QList<QStringList> FileBlockMeshDict::blockLines() const
{
    QList<QStringList> blocks;
    int i = file.indexOfValue(m_lines, keyBlocks, 0, QString());
    if (i < 0)
        return blocks;
    // The end is found before i is moved into the list. If no end is found, lines are read to the
    // end of the file.
    const int end = file.searchIndexEndFunc(m_lines, i, Close);
    file.positionIndexValue(m_lines, i, Open, Close);
    for (; i >= 0 && i < m_lines.size() && (end < 0 || i < end); ++i) {
        if (file.checkLineComment(m_lines.at(i)))
            continue;
        int line = i;
        const QStringList tokens = withoutComment(file.getLineclear(m_lines, line));
        // Only lines starting with "hex" count, so brackets, blank lines and ");" are passed over.
        if (!tokens.isEmpty() && tokens.first() == KeyHex)
            blocks.append(tokens);
    }
    return blocks;
}

QList<VerticesStruct> FileBlockMeshDict::layoutPoints() const
{
    const VerticesStruct &v = m_vertices;
    // The first block ends at the split in the dynamic layout and at xMax otherwise, as the
    // default text writes it.
    const double x = m_dynamic ? m_xVerticesDynamic : v.xMax;
    const auto point = [this](double px, double py, double pz) { return create_Vertices(px, py, pz, px, py, pz); };
    QList<VerticesStruct> points = {point(v.xMin, v.yMin, v.zMin), point(x, v.yMin, v.zMin),
                                    point(x, v.yMax, v.zMin),      point(v.xMin, v.yMax, v.zMin),
                                    point(v.xMin, v.yMin, v.zMax), point(x, v.yMin, v.zMax),
                                    point(x, v.yMax, v.zMax),      point(v.xMin, v.yMax, v.zMax)};
    if (m_dynamic)
        points += {point(v.xMax, v.yMin, v.zMin), point(v.xMax, v.yMin, v.zMax), point(v.xMax, v.yMax, v.zMax),
                   point(v.xMax, v.yMax, v.zMin)};
    return points;
}

QString FileBlockMeshDict::unshownForms() const
{
    bool references = false;
    bool directives = false;
    bool projected = file.indexOfValue(m_lines, QStringLiteral("geometry"), 0, QString()) >= 0;
    // Matches a "#" followed by a letter at the start of the code or after a space, such as
    // "#include" or "#calc".
    static const QRegularExpression directive(QStringLiteral("(^|\\s)#[A-Za-z]"));
    for (const QString &text : m_lines) {
        const QString code = DictionaryText::code(text);
        references = references || code.contains(QLatin1Char('$'));
        directives = directives || code.contains(directive);
        projected = projected || file.setFormatLine(code).contains(QStringLiteral("project"));
    }
    QStringList forms;
    if (references)
        forms << QStringLiteral("it takes values from other entries ($ references)");
    if (directives)
        forms << QStringLiteral("it computes values with # directives");
    if (projected)
        forms << QStringLiteral("it projects points onto a geometry (\"geometry\", \"project\")");
    // The older patch form is named only when there is no boundary list.
    if (file.indexOfValue(m_lines, keyBoundary, 0, QString()) < 0 && hasOlderPatchList())
        forms << QStringLiteral("it lists its patches in the older \"patches\" form");
    // countListLines() gives -1 when there is no edges entry, so only a non-empty edges list
    // counts as curved edges.
    if (countListLines(keyEdges) > 0)
        forms << QStringLiteral("it has curved edges");
    const int blocks = blockLines().size();
    if (blocks > 2)
        forms << QStringLiteral("it has %1 blocks, and this page edits one or two").arg(blocks);
    // All forms found are named together, separated by "; ". An empty result means nothing stops
    // the page.
    return forms.join(QStringLiteral("; "));
}

QString FileBlockMeshDict::shownLayoutRefusal(const QList<VerticesStruct> &points) const
{
    // The page writes its rows into fixed vertices and block lines: on any
    // other layout an edit would move the wrong corners or the wrong block.
    // More blocks and curved edges are named by unshownForms().
    const QList<QStringList> blocks = blockLines();
    // The scale is checked before the layout, so a NaN or a scale of 2 is named even when the
    // vertices match.
    if (std::isnan(m_scaleFactor))
        return QStringLiteral("its scale is not a number");
    if (m_scaleFactor != 0.0 && m_scaleFactor != 1.0)
        return QStringLiteral("its scale is %1, and this page shows the box at scale 1")
            .arg(MyFile::numberText(m_scaleFactor));

    const QList<VerticesStruct> expected = layoutPoints();
    const auto samePoint = [](const VerticesStruct &a, const VerticesStruct &b) {
        // Both lists hold points whose min equals max, so comparing the min fields compares the
        // points.
        return a.xMin == b.xMin && a.yMin == b.yMin && a.zMin == b.zMin;
    };
    // The counts must match as well: 12 vertices in a one-block file, or 8 in a two-block one, are
    // refused.
    const bool sameVertices = points.size() == expected.size()
                              && std::equal(points.cbegin(), points.cend(), expected.cbegin(), samePoint);
    if (!sameVertices)
        return QStringLiteral("its vertices are not the corners this page writes, in its order");
    const QList<QStringList> hexes = {FirstHex, SecondHex};
    for (int k = 0; k < blocks.size(); ++k) {
        // The caller ensures at most two blocks, so k stays inside hexes. Tokens 1 to 8 are the
        // vertex numbers after "hex".
        if (blocks.at(k).mid(1, 8) != hexes.at(k))
            return QStringLiteral("its blocks join the vertices in another order than this page writes them");
    }
    return QString();
}

// --- the cells of the whole box ------------------------------------------------------

namespace {

// The numbers of the bracketed group at token \a at, "( a b c )"; \a at moves past it.
bool numbersAt(const QStringList &tokens, int &at, QVector<double> &numbers)
{
    numbers.clear();
    // Example: at 0 in "( 1 2 3 )" reads 1, 2, 3 and leaves at 5. A list with no closing bracket
    // runs to the end and fails the final test.
    if (tokens.value(at) != Open)
        return false;
    for (++at; at < tokens.size() && tokens.at(at) != Close; ++at) {
        double value = 0;
        if (!NumberText::read(tokens.at(at), value))
            return false;
        numbers.append(value);
    }
    return ++at <= tokens.size();
}

// Moves \a at past the token or bracketed group it stands on.
void skipGroup(const QStringList &tokens, int &at)
{
    int depth = 0;
    do {
        // A plain token moves \a at by one. An opening bracket moves it past its matching close,
        // so "( 1 ( 2 ) )" is passed whole.
        if (tokens.value(at) == Open)
            ++depth;
        else if (tokens.value(at) == Close)
            --depth;
        ++at;
    } while (at < tokens.size() && depth > 0);
}

struct Block
{
    int vertices[8] = {};
    int cells[3] = {};
};

// "hex (v0 .. v7) [zone] (nx ny nz) [grading (...)]" items of the blocks list.
bool readBlocks(const QStringList &tokens, QList<Block> &blocks)
{
    int at = 0;
    // The item list must open with "(" and each item with "hex". A missing or unknown word fails
    // the read.
    if (tokens.value(at++) != Open)
        return false;
    while (at < tokens.size() && tokens.at(at) != Close) {
        if (tokens.at(at++) != KeyHex)
            return false;
        QVector<double> numbers;
        Block block;
        if (!numbersAt(tokens, at, numbers) || numbers.size() != 8)
            return false;
        std::copy(numbers.cbegin(), numbers.cend(), block.vertices);
        // Any single token before the counts' bracket is taken as a zone name.
        if (tokens.value(at) != Open)
            ++at; // the name of a cell zone
        if (!numbersAt(tokens, at, numbers) || numbers.size() != 3)
            return false;
        std::copy(numbers.cbegin(), numbers.cend(), block.cells);
        // Only simpleGrading and edgeGrading groups are passed over. Any other word meets the next
        // "hex" check and fails.
        if (tokens.value(at) == QLatin1String("simpleGrading") || tokens.value(at) == QLatin1String("edgeGrading")) {
            ++at;
            skipGroup(tokens, at);
        }
        blocks.append(block);
    }
    // The read succeeds only when it stops on the list's closing bracket.
    return at < tokens.size();
}

const char *const AxisNames[] = {"x", "y", "z"};

} // namespace

BoxCells FileBlockMeshDict::boxCells() const
{
    BoxCells cells;
    const auto refuse = [&cells](const QString &why) {
        // A refusal gives the same reason on every axis and no counts.
        for (QString &axis : cells.why)
            axis = why;
        return cells;
    };
    const DictionaryReading read = reading();
    QList<std::array<double, 3>> points;
    const QStringList vertexTokens = read.entry({keyVertices}).tokens;
    int at = 1;
    QVector<double> numbers;
    // The vertex list must open with "(". Each item must be a group of exactly three numbers.
    while (vertexTokens.value(0) == Open && at < vertexTokens.size() && vertexTokens.at(at) != Close) {
        if (!numbersAt(vertexTokens, at, numbers) || numbers.size() != 3)
            return refuse(QStringLiteral("its vertices are not plain points"));
        points.append({numbers.at(0), numbers.at(1), numbers.at(2)});
    }
    QList<Block> blocks;
    if (points.isEmpty() || !readBlocks(read.entry({keyBlocks}).tokens, blocks) || blocks.isEmpty())
        return refuse(QStringLiteral("its blocks are not in the form \"hex (8 vertices) (cells)\""));

    // Along each axis, the stretch each block covers and its cells there.
    QList<QPair<QPair<double, double>, int>> stretches[3];
    // A hex's corners from its first: along its own axes 1, 2 and 3.
    static const int corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int b = 0; b < blocks.size(); ++b) {
        const Block &block = blocks.at(b);
        std::array<double, 3> p[8];
        for (int k = 0; k < 8; ++k) {
            const int v = block.vertices[k];
            // A vertex number outside the read list refuses the whole box, naming the block from
            // 1.
            if (v < 0 || v >= points.size())
                return refuse(QStringLiteral("block %1 names a vertex that is not there").arg(b + 1));
            p[k] = points.at(v);
        }
        // Each of the block's own axes runs along one axis of the box.
        int along[3] = {-1, -1, -1};
        for (int own = 0; own < 3; ++own) {
            // Following the corner table, the hex's vertices 1, 3 and 4 lie from vertex 0 along
            // its own axes 1, 2 and 3.
            const int end = own == 0 ? 1 : own == 1 ? 3 : 4;
            for (int axis = 0; axis < 3; ++axis) {
                if (p[end][axis] != p[0][axis])
                    along[own] = along[own] < 0 ? axis : 3;
            }
        }
        // Each own axis must run along exactly one box axis, and no two own axes may share one.
        const bool boxAxes = along[0] >= 0 && along[0] < 3 && along[1] >= 0 && along[1] < 3 && along[2] >= 0
                             && along[2] < 3 && along[0] != along[1] && along[1] != along[2] && along[0] != along[2];
        bool box = boxAxes;
        for (int k = 0; box && k < 8; ++k) {
            for (int own = 0; own < 3; ++own) {
                const int end = own == 0 ? 1 : own == 1 ? 3 : 4;
                const int axis = along[own];
                // Every corner must sit at the low or far end on each axis, as the table says.
                // Corner 6, {1, 1, 1}, must share all three far coordinates.
                box = box && p[k][axis] == (corner[k][own] ? p[end][axis] : p[0][axis]);
            }
        }
        if (!box)
            return refuse(QStringLiteral("block %1 is not a box along x, y and z").arg(b + 1));
        for (int own = 0; own < 3; ++own) {
            const int end = own == 0 ? 1 : own == 1 ? 3 : 4;
            const int axis = along[own];
            const double low = qMin(p[0][axis], p[end][axis]);
            const double high = qMax(p[0][axis], p[end][axis]);
            // Block counts are given in the block's own axes, so each count is filed under the box
            // axis it runs along.
            stretches[axis].append({{low, high}, block.cells[own]});
        }
    }

    // The blocks must tile each axis: one count per stretch, stretches end to end.
    for (int axis = 0; axis < 3; ++axis) {
        QList<QPair<QPair<double, double>, int>> &list = stretches[axis];
        // Sorting brings equal stretches together and orders the rest by their start.
        std::sort(list.begin(), list.end());
        int total = 0;
        QString why;
        for (int k = 0; k < list.size() && why.isEmpty(); ++k) {
            // An equal stretch is a block beside the one before it along this axis. Its count must
            // agree, and it is added once.
            if (k > 0 && list.at(k).first == list.at(k - 1).first) {
                if (list.at(k).second != list.at(k - 1).second)
                    why = QStringLiteral("blocks side by side along %1 have different cells across it");
                continue;
            }
            // Example: stretches (0, 5) with 10 cells and (5, 10) with 20 join and give 30. (0, 5)
            // followed by (6, 10) does not join, and neither does (0, 5) with (0, 10).
            if (k > 0 && list.at(k).first.first != list.at(k - 1).first.second)
                why = QStringLiteral("its blocks do not lie end to end along %1");
            total += list.at(k).second;
        }
        // Each axis is judged alone, so one axis can have a count while another has a reason.
        if (why.isEmpty())
            cells.count[axis] = total;
        else
            cells.why[axis] = why.arg(QLatin1String(AxisNames[axis]));
    }
    return cells;
}

// --- saving --------------------------------------------------------------------

bool FileBlockMeshDict::refuseInvalidSplit()
{
    // A one-block file never needs a split, so the check applies only to the dynamic layout.
    if (!m_dynamic || hasValidSplit())
        return false;
    support.msgError(SplitRefused);
    refuseSave(SplitRefused);
    return true;
}

int FileBlockMeshDict::save()
{
    // A missing file is written from the values, which must hold a usable split.
    if (isUnwritten() && refuseInvalidSplit())
        return 1;
    return ClassFile::save();
}

// --- boundary list -------------------------------------------------------------

QStringList FileBlockMeshDict::LstNameBoundaryMesh() const
{
    QStringList names;
    for (const BoundaryMesh &entry : m_boundary)
        names.append(entry.name);
    return names;
}

BoundaryMesh FileBlockMeshDict::boundaryMesh(const QString &name) const
{
    for (const BoundaryMesh &entry : m_boundary) {
        // The first entry with that name is returned. An unknown name gives a default
        // BoundaryMesh.
        if (entry.name == name)
            return entry;
    }
    return BoundaryMesh();
}

void FileBlockMeshDict::setEmpty_BoundaryMesh_Front(const QString &name)
{
    setEmpty_BoundaryMesh(m_boundary, name);
}

void FileBlockMeshDict::setEmpty_BoundaryMesh_Back(const QString &name)
{
    setEmpty_BoundaryMesh(m_boundary, name);
}

bool FileBlockMeshDict::isEmpty_BoundaryMesh_Front(const QString &name) const
{
    return isEmpty_BoundaryMesh(boundaryMesh(name).type);
}

bool FileBlockMeshDict::isEmpty_BoundaryMesh_Back(const QString &name) const
{
    return isEmpty_BoundaryMesh(boundaryMesh(name).type);
}

// --- Mesh page tree ----------------------------------------------------------------

namespace {

// Rows of the vertex list (vertex number + 1) that carry each bound of the box.
const QList<int> RowsXMin = {1, 4, 5, 8};
const QList<int> RowsSplit = {2, 3, 6, 7};
// Indexed by the Main child row in the order xMin, xMax, yMin, yMax, zMin, zMax. In one block,
// xMax sits on rows 2, 3, 6 and 7.
const QList<QList<int>> RowsOneBlock = {RowsXMin, RowsSplit, {1, 2, 5, 6}, {3, 4, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}};
// In two blocks, xMax moves to rows 9 to 12, and the y and z bounds also cover the four outlet
// corners.
const QList<QList<int>> RowsTwoBlocks = {RowsXMin,           {9, 10, 11, 12},    {1, 2, 5, 6, 9, 10},
                                         {3, 4, 7, 8, 11, 12}, {1, 2, 3, 4, 9, 12}, {5, 6, 7, 8, 10, 11}};

/// blockMesh makes no block of fewer cells along an axis.
constexpr int MinimumCells = 1;

// A count row the panel painted green without a check (Ny = 1 for 2D) is
// written into the file; the field must follow, or a missing file would be
// written with the old count.
void takeCount(QTreeWidgetItem *row, int &count)
{
    if (row->foreground(DataTree.name) != Colors.green)
        return;
    bool ok = false;
    const int value = row->text(DataTree.value).toInt(&ok, 10);
    // Example: a green row reading 3 sets the count to 3. A green 0, or a row that is not a
    // number, leaves the count unchanged.
    if (ok && value >= MinimumCells)
        count = value;
}

} // namespace

bool FileBlockMeshDict::checkValues(QTreeWidget *treeWidget)
{
    QTreeWidgetItem *row = treeWidget ? treeWidget->currentItem() : nullptr;
    if (!row)
        return false;
    QTreeWidgetItem *top = treeEditor.getTopLevelItem(row);
    const int topIndex = treeWidget->indexOfTopLevelItem(top);
    // The top row itself has child -1, which no case below matches.
    const int child = row == top ? -1 : top->indexOfChild(row);
    VerticesStruct &v = m_vertices;

    if (topIndex == BlockMeshRows::Scale)
        return treeEditor.checkValuesChk(row, m_scale);
    if (topIndex == BlockMeshRows::Main) {
        switch (child) {
        case BlockMeshRows::Xmin:
            // In the dynamic layout the x bounds are limited by the split: with split 5, xMin may
            // go up to 5 and xMax down to 5.
            return treeEditor.checkValues(row, v.xMin, -rangeLimit, m_dynamic ? m_xVerticesDynamic : v.xMax);
        case BlockMeshRows::Xmax:
            return treeEditor.checkValues(row, v.xMax, m_dynamic ? m_xVerticesDynamic : v.xMin, rangeLimit);
        case BlockMeshRows::Ymin: return treeEditor.checkValues(row, v.yMin, -rangeLimit, v.yMax);
        case BlockMeshRows::Ymax: return treeEditor.checkValues(row, v.yMax, v.yMin, rangeLimit);
        case BlockMeshRows::Zmin: return treeEditor.checkValues(row, v.zMin, -rangeLimit, v.zMax);
        case BlockMeshRows::Zmax: return treeEditor.checkValues(row, v.zMax, v.zMin, rangeLimit);
        case BlockMeshRows::Nx: return treeEditor.checkValues(row, m_blockStatic.nx, MinimumCells, rangeLimit);
        case BlockMeshRows::Ny: return treeEditor.checkValues(row, m_blockStatic.ny, MinimumCells, rangeLimit);
        case BlockMeshRows::Nz: return treeEditor.checkValues(row, m_blockStatic.nz, MinimumCells, rangeLimit);
        default: return false;
        }
    }
    if (topIndex == BlockMeshRows::Dynamic) {
        switch (child) {
        // The split is limited to the box's x range here. The strict test comes in
        // refuseInvalidSplit().
        case BlockMeshRows::SplitX: return treeEditor.checkValues(row, m_xVerticesDynamic, v.xMin, v.xMax);
        case BlockMeshRows::DynamicNx: return treeEditor.checkValues(row, m_blockDynamic.nx, MinimumCells, rangeLimit);
        case BlockMeshRows::DynamicNy: return treeEditor.checkValues(row, m_blockDynamic.ny, MinimumCells, rangeLimit);
        case BlockMeshRows::DynamicNz: return treeEditor.checkValues(row, m_blockDynamic.nz, MinimumCells, rangeLimit);
        default: return false;
        }
    }
    return false;
}

VerticesStruct FileBlockMeshDict::get_Vertices_Item(QTreeWidgetItem *row) const
{
    if (!row)
        return VerticesStruct();
    const auto value = [row](int child) {
        const QTreeWidgetItem *item = row->child(child);
        return item ? item->text(DataTree.value).toDouble() : 0.0;
    };
    // The children are read in the order xMin, xMax, yMin, yMax, zMin, zMax. A missing child or a
    // non-number reads as 0.
    return create_Vertices(value(0), value(2), value(4), value(1), value(3), value(5));
}

int FileBlockMeshDict::save_BlockMesh(QTreeWidget *treeWidget)
{
    // A read-only file is refused before any line is read or changed.
    if (!readOnlyReason().isEmpty())
        return refuseSave(readOnlyReason());
    readLinesIfUnread();
    // The split is checked on the fields before any row is written into m_lines.
    if (refuseInvalidSplit())
        return 1;
    if (treeWidget) {
        // The scale line has to exist before saveItemChk() looks for the scale key to write into.
        insertScaleLine(treeWidget->topLevelItem(BlockMeshRows::Scale));
        treeEditor.saveItemChk(treeWidget->topLevelItem(BlockMeshRows::Scale), keyScale, m_lines, QStringLiteral("1"),
                               QStringLiteral("0"), 0, QString());
        save_BlockMesh_Static(treeWidget->topLevelItem(BlockMeshRows::Main));
        save_BlockMesh_Dynamic(treeWidget->topLevelItem(BlockMeshRows::Dynamic));
    }
    return save();
}

void FileBlockMeshDict::insertScaleLine(QTreeWidgetItem *row)
{
    // A file without a scale is at scale 1; the box the user ticked or
    // unticked needs a line to go into, before the vertices.
    const int vertices = file.indexOfValue(m_lines, keyVertices, 0, QString());
    // A line is added only for a row the user changed, in a file that has vertices and no scale
    // line yet.
    if (!row || row->foreground(DataTree.name) != Colors.green || vertices < 0
        || file.indexOfValue(m_lines, keyScale, 0, QString()) >= 0)
        return;
    m_lines.insert(vertices, keyScale + Separator.blank + QString::number(m_scale ? 1 : 0) + QStringLiteral(";"));
}

void FileBlockMeshDict::save_BlockMesh_Static(QTreeWidgetItem *row)
{
    if (!row)
        return;
    const QList<QList<int>> &rows = m_dynamic ? RowsTwoBlocks : RowsOneBlock;
    for (int child = BlockMeshRows::Xmin; child <= BlockMeshRows::Zmax && child < row->childCount(); ++child)
        treeEditor.saveItemVectorMultiRows(row->child(child), keyVertices, m_lines, rows.at(child), child / 2);
    int *counts[3] = {&m_blockStatic.nx, &m_blockStatic.ny, &m_blockStatic.nz};
    // Each count is written into the blocks list and then copied into the field, so that a later
    // default text keeps it.
    for (int column = 0; column < 3 && BlockMeshRows::Nx + column < row->childCount(); ++column) {
        QTreeWidgetItem *count = row->child(BlockMeshRows::Nx + column);
        treeEditor.saveItemVector(count, keyBlocks, m_lines, column, 0, Close, 1, 0);
        takeCount(count, *counts[column]);
    }
}

void FileBlockMeshDict::save_BlockMesh_Dynamic(QTreeWidgetItem *row)
{
    if (!row)
        return;
    // The split only exists in the two-block layout: written into a one-block
    // file it would move the outlet corners of the box.
    if (m_dynamic && row->childCount() > BlockMeshRows::SplitX)
        treeEditor.saveItemVectorMultiRows(row->child(BlockMeshRows::SplitX), keyVertices, m_lines, RowsSplit, 0);
    int *counts[3] = {&m_blockDynamic.nx, &m_blockDynamic.ny, &m_blockDynamic.nz};
    for (int column = 0; column < 3 && BlockMeshRows::DynamicNx + column < row->childCount(); ++column) {
        QTreeWidgetItem *count = row->child(BlockMeshRows::DynamicNx + column);
        treeEditor.saveItemVector(count, keyBlocks, m_lines, column, 0, Close, 1, 1);
        takeCount(count, *counts[column]);
    }
}

bool FileBlockMeshDict::hasOlderPatchList() const
{
    // The older form lists "type name (faces)" with no sub-dictionary: a
    // "patches" list of dictionaries is neither form blockMesh reads.
    int i = file.indexOfValue(m_lines, QStringLiteral("patches"), 0, QString());
    if (i < 0)
        return false;
    const int end = file.searchIndexEndFunc(m_lines, i, Close);
    for (; i >= 0 && i <= end && i < m_lines.size(); ++i) {
        // A brace anywhere in the patches list's code means dictionaries, which is not the older
        // form.
        if (DictionaryText::code(m_lines.at(i)).contains(QLatin1Char('{')))
            return false;
    }
    return true;
}

int FileBlockMeshDict::countListLines(const QString &key) const
{
    int i = file.indexOfValue(m_lines, key, 0, QString());
    if (i < 0)
        return -1;
    const int end = file.searchIndexEndFunc(m_lines, i, Close);
    file.positionIndexValue(m_lines, i, Open, Close);
    int count = 0;
    // Non-comment, non-empty lines between the opening and the closing line are counted. The
    // default static text gives 8 for vertices and 1 for blocks.
    for (; i >= 0 && i < end; ++i) {
        if (!file.checkLineComment(m_lines.at(i)) && !file.getLinePure(m_lines, i).isEmpty())
            ++count;
    }
    return count;
}

void FileBlockMeshDict::replaceBoundaryList()
{
    const int index = file.indexOfValue(m_lines, keyBoundary, 0, QString());
    if (index < 0)
        return;
    // The old list is removed and the default one is inserted where it began, so it keeps its
    // place in the file.
    file.deleteFunction(m_lines, keyBoundary, 0, Open, Close);
    insertBlock(createString_Boundary_default(), index);
}

void FileBlockMeshDict::saveFields_Dynamic()
{
    if (!readOnlyReason().isEmpty())
        return;
    readLinesIfUnread();
    // The flag is set before the checks, so the page follows the dynamic layout even when the
    // file's lists are left as they are.
    m_dynamic = true;
    // Only a one-block file is switched: another copy of the outlet corners
    // would add a third, overlapping block.
    if (countListLines(keyVertices) != 8 || countListLines(keyBlocks) != 1)
        return;
    // Rows r are vertex r - 1, so rows 2, 6, 7 and 3 copy vertices 1, 5, 6 and 2, the one-block
    // outlet corners. Appended in this order they become 8 to 11 at xMax, as SecondHex joins them.
    copyRow_vertices(2);
    copyRow_vertices(6);
    copyRow_vertices(7);
    copyRow_vertices(3);
    // The first block ends at the split when one is already set; else it keeps
    // its length until the user sets X.
    if (hasValidSplit())
        file.setValueVector_MultiRows(m_lines, keyVertices, m_xVerticesDynamic, RowsSplit, 0);
    if (file.indexOfValue(m_lines, keyBlocks, 0, QString()) >= 0)
        insertBlock(createString_Blocks_Dynamic(),
                    file.searchIndexEndFunc(m_lines, keyBlocks, Close));
    replaceBoundaryList();
}

void FileBlockMeshDict::saveFields_Static()
{
    if (!readOnlyReason().isEmpty())
        return;
    readLinesIfUnread();
    m_dynamic = false;
    // Only a two-block file is switched: the fixed row removals would cut
    // into other lists of a one-block file.
    if (countListLines(keyVertices) != 12 || countListLines(keyBlocks) != 2)
        return;
    // Rows are removed from the last down, so each removal leaves the numbers of the rows still to
    // go unchanged.
    deleteRow_vertices(12);
    deleteRow_vertices(11);
    deleteRow_vertices(10);
    deleteRow_vertices(9);
    // Rows 2, 3, 6 and 7 move from the split back to xMax, so the single block covers the whole
    // box again.
    file.setValueVector_MultiRows(m_lines, keyVertices, m_vertices.xMax, RowsSplit, 0);
    delete_blocksDynamic();
    replaceBoundaryList();
}

void FileBlockMeshDict::copyRow_vertices(int row)
{
    const int key = file.indexOfValue(m_lines, keyVertices, 0, QString());
    // A row counts from the key line: with "(" alone on the next line, row 1 is vertex 0.
    if (key < 0 || key + row + 1 >= m_lines.size())
        return;
    const QString copy = m_lines.at(key + row + 1);
    // The copy is inserted at the list's closing line, which makes it the last vertex.
    file.insertFields(m_lines, copy, file.searchIndexEndFunc(m_lines, key, Close));
}

void FileBlockMeshDict::deleteRow_vertices(int row)
{
    const int key = file.indexOfValue(m_lines, keyVertices, 0, QString());
    if (key < 0 || key + row + 1 >= m_lines.size())
        return;
    m_lines.removeAt(key + row + 1);
}

void FileBlockMeshDict::delete_blocksDynamic()
{
    int i = file.indexOfValue(m_lines, keyBlocks, 0, QString());
    if (i < 0)
        return;
    file.positionIndexValue(m_lines, i, Open, Close);
    // Comment lines are passed over to reach the first hex line. One line on, after any further
    // comments, the second hex line is the one removed.
    while (i < m_lines.size() && file.checkLineComment(m_lines.at(i)))
        ++i;
    ++i;
    while (i < m_lines.size() && file.checkLineComment(m_lines.at(i)))
        ++i;
    if (i < m_lines.size())
        m_lines.removeAt(i);
}
