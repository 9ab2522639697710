#pragma once

#include "ClassFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;

/// The domain box of the flume, in metres.
struct VerticesStruct
{
    double xMin = 0.0;
    double yMin = 0.0;
    double zMin = 0.0;
    double xMax = 0.0;
    double yMax = 0.0;
    double zMax = 0.0;
};

/// The cell counts of one blockMeshDict block along x, y and z.
struct BlockMeshStruct
{
    int nx = 0;
    int ny = 0;
    int nz = 0;
};

/// The cells blockMesh makes across the whole box of a blockMeshDict along
/// x, y and z, all its blocks counted: -1 along an axis whose blocks do not
/// line up into one count, \a why then saying so.
struct BoxCells
{
    int count[3] = {-1, -1, -1};
    QString why[3];
};

/// "system/blockMeshDict": the flume's box meshed as one block (static mesh)
/// or as two blocks side by side along x, split at xVerticesDynamic (dynamic
/// mesh, moving paddle at the inlet).
///
/// A missing file is written whole from the fields on the first save and
/// read back; an existing file is edited in its line list and rewritten, so
/// text outside the edited values survives. The two-block layout is written
/// only when the split lies strictly inside the box: vertices, blocks and
/// boundary list always describe the same layout.
class FileBlockMeshDict : public ClassFile
{
    Q_OBJECT

public:
    FileBlockMeshDict(const QString &projectFolder, QObject *parent = nullptr);

    void setInit();

    // --- accessors ---
    /// The key of the scale switch, also the name of its page row.
    const QString keyScale = QStringLiteral("scale");

    bool scale() const { return m_scale; }
    /// The domain box in metres: the vertices' box times the file's scale
    /// when that scale is neither 0 nor 1 (a file the page shows read only).
    VerticesStruct Vertices() const;
    double xVerticesDynamic() const { return m_xVerticesDynamic; }
    BlockMeshStruct BlockStatic() const { return m_blockStatic; }
    BlockMeshStruct BlockDynamic() const { return m_blockDynamic; }
    VerticesStruct create_Vertices(double xMin, double yMin, double zMin, double xMax, double yMax,
                                   double zMax) const;
    BlockMeshStruct create_BlockMesh(int nx, int ny, int nz) const;
    /// "2D" when the first block has one cell along y, else "3D".
    QString getSpaceMesh_LstBoundaryMesh() const;
    /// "dynamic" when the two-block flag is set, else "static".
    QString getTypeMesh_LstBoundaryMesh() const;

    // --- default text ---
    QString createString_Vertices_Static() const;
    QString createString_Vertices_Dynamic() const;
    /// The "blocks" key, its opening line and the first block; the list stays open.
    QString createString_Blocks_Static() const;
    /// The second block's line alone.
    QString createString_Blocks_Dynamic() const;
    /// The boundary list of the layout the two-block flag selects.
    QString createString_Boundary_default() const;
    /// The body of the whole default file. With the two-block flag set it is
    /// only meaningful when hasValidSplit(); save() refuses otherwise.
    QString createString_FileDefault() const override;

    // --- reading and saving ---
    /// 0 read, 1 file missing, -1 malformed (no header, or a missing or unreadable
    /// vertices, blocks, edges or boundary list). Fields read before a failing step
    /// keep their new values.
    int load() override;
    VerticesStruct load_Vertices(QList<double> &xList, bool &failed);
    /// The same, also giving every vertex in file order (x, y, z in xMin, yMin, zMin).
    VerticesStruct load_Vertices(QList<double> &xList, QList<VerticesStruct> &points, bool &failed);
    /// True on failure.
    bool load_BlockMesh(const QList<double> &xList);
    BlockMeshStruct load_BlockMesh_Static(int &index, bool &failed);
    BlockMeshStruct load_BlockMesh_Dynamic(int index, bool &failed);
    double load_xVertices_Dynamic(const QList<double> &xList, bool &failed);
    /// True on failure. Appends the entries to the boundary list.
    bool load_File_Boundary();
    /// 0 written, 1 not written: the file cannot be opened, or the two-block
    /// layout is asked for without a split strictly inside the box (an error
    /// box says so).
    int save() override;

    // --- boundary list ---
    QStringList LstNameBoundaryMesh() const;
    BoundaryMesh boundaryMesh(const QString &name) const;
    void setEmpty_BoundaryMesh_Front(const QString &name);
    void setEmpty_BoundaryMesh_Back(const QString &name);
    bool isEmpty_BoundaryMesh_Front(const QString &name) const;
    bool isEmpty_BoundaryMesh_Back(const QString &name) const;

    // --- Mesh page tree: rows 2 "scale", 3 "Mesh main", 4 "Mesh dynamic" ---
    /// Checks the tree's current row and stores an accepted value; true when rejected.
    bool checkValues(QTreeWidget *treeWidget);
    /// The box as the children 0 to 5 of \a row show it; zeros for a null row.
    VerticesStruct get_Vertices_Item(QTreeWidgetItem *row) const;
    /// Writes the green rows into the line list, then save(). Refused (1, error
    /// box, nothing changed) when the two-block layout has no split strictly
    /// inside the box.
    int save_BlockMesh(QTreeWidget *treeWidget);
    void save_BlockMesh_Static(QTreeWidgetItem *row);
    void save_BlockMesh_Dynamic(QTreeWidgetItem *row);
    /// Switches the object and an existing one-block file to two blocks.
    void saveFields_Dynamic();
    /// Switches the object and an existing two-block file back to one block.
    void saveFields_Static();
    void copyRow_vertices(int row);
    void deleteRow_vertices(int row);
    void delete_blocksDynamic();

    /// The cells blockMesh makes across the box along each axis, read from
    /// every block of the file as OpenFOAM reads it: blocks side by side
    /// along x add up their counts along x. The page shows them for a file
    /// whose blocks it cannot show one by one (several, or in another order).
    BoxCells boxCells() const;

    /// Whether xMin < xVerticesDynamic < xMax: the only splits that give two real blocks.
    bool hasValidSplit() const;

    /// constant/polyMesh/blockMeshDict, the older location, whenever
    /// anything stands there (its compressed twin too): blockMesh then reads
    /// it and not system/blockMeshDict. The object reads it, so the page, the
    /// domain box and the cell counts are those of the mesh blockMesh makes,
    /// and keeps it read only.
    QString openFoamReads() const override;
    /// After load(): the blocks stood in the layout this class writes, so
    /// BlockStatic() and BlockDynamic() hold the cells blockMesh makes; also
    /// when the file is read only for another reason than its form (read in
    /// the older location, Windows line ends). False before a load.
    bool layoutRead() const { return m_layoutRead; }

    // readOnlyReason() also says why the block-mesh page cannot show the file
    // read last as it is (references, directives, a projection, the older
    // "patches" list, curved edges, more blocks than its two, vertices or
    // blocks in another order, a scale other than 0 or 1). The page then
    // edits nothing and a save from it writes nothing.

private:
    QString vertexLine(double x, double y, double z, int gapX, int gapY) const;
    QString blockLine(const QString &hex, const BlockMeshStruct &block) const;
    QString boundaryEntry(const QString &name, const QString &type, const QString &face) const;
    bool refuseInvalidSplit();
    bool readFace(int line, int face[4], bool &failed) const;
    /// True when a "patches" list in blockMesh's older form (no sub-dictionaries) is there.
    bool hasOlderPatchList() const;
    /// Lines holding values between a list's opening and closing lines; -1 without the key.
    int countListLines(const QString &key) const;
    void replaceBoundaryList();
    /// readOnlyReason() of the lines just read; \a points are the vertices in file order.
    QString shownLayoutRefusal(const QList<VerticesStruct> &points) const;
    /// The forms of the lines just read that the page cannot show, each named; empty when none.
    QString unshownForms() const;
    /// The vertices of the one- or two-block layout this class writes, in its order.
    QList<VerticesStruct> layoutPoints() const;
    /// The "hex" lines of the block list, cleaned into tokens.
    QList<QStringList> blockLines() const;
    /// Writes a scale the user ticked or unticked into a file that has no scale line.
    void insertScaleLine(QTreeWidgetItem *row);

    const QString keyVertices = QStringLiteral("vertices");
    const QString keyBlocks = QStringLiteral("blocks");
    const QString keyEdges = QStringLiteral("edges");
    const QString keyBoundary = QStringLiteral("boundary");
    const QString keyType = QStringLiteral("type");
    const QString keyFaces = QStringLiteral("faces");

    bool m_scale = true;
    /// The scale as read (1 when the file names none, as blockMesh takes it).
    double m_scaleFactor = 1.0;
    VerticesStruct m_vertices;
    double m_xVerticesDynamic = 0.0;
    BlockMeshStruct m_blockStatic;
    BlockMeshStruct m_blockDynamic;
    QList<BoundaryMesh> m_boundary;
    bool m_dynamic = false;
    bool m_layoutRead = false;
    /// The older location of the file, in the project folder.
    QString m_olderPath;
};
