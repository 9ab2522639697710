#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector3D>
#include <QtDataVisualization/Q3DScatter>

QT_BEGIN_NAMESPACE
class QListWidgetItem;
QT_END_NAMESPACE

namespace QtDataVisualization {
class QCustom3DItem;
class QValue3DAxis;
}

class AxesInputHandler;

/// The 3D view of the open project's flume: the domain box, refinement boxes,
/// initial-water boxes, STL obstacles and porous surfaces, point probes and
/// line probes, drawn in a scatter graph.
///
/// Graph axes differ from the flume's: graph X is the flume's x, graph Y
/// (vertical) the flume's z and graph Z (depth) the flume's y. Every
/// operation takes its extents in graph order (x, then z, then y), so callers
/// reorder their flume coordinates.
///
/// Each drawn thing except the point probes is a custom item of the graph
/// named by its kind's prefix and its name ("LineProbes_" + name, ...), with a
/// hidden label named "lbl_" + that item name. Point probe i is point i of
/// the graph's scatter series, its label "lbl_PunProbes_PunProbes_" + i.
/// Names are matched exactly: "L1" never reaches "L10". The viewer keeps no
/// list of its own; every search walks the graph's custom items.
///
/// The viewer owns the graph and deletes it (with its items and input
/// handler); the window container that shows the graph belongs to the
/// caller. GUI thread only.
class DataViewer : public QObject
{
    Q_OBJECT

public:
    explicit DataViewer(QtDataVisualization::Q3DScatter *graph);
    ~DataViewer() override;

    QtDataVisualization::Q3DScatter *graph() const { return scatterGraph; }
    AxesInputHandler *inputHandler() const { return handler; }

    // --- drawing (graph order: x, z, y) ---
    /// Replaces the domain box and its label.
    void setBlockMesh(float xMin, float xMax, float zMin, float zMax, float yMin, float yMax);
    void setBlockMesh(double xMin, double xMax, double zMin, double zMax, double yMin, double yMax);
    void addMeshRefinement(const QString &name, float xMin, float xMax, float zMin, float zMax, float yMin,
                           float yMax);
    void addMeshRefinement(const QString &name, double xMin, double xMax, double zMin, double zMax, double yMin,
                           double yMax);
    void addInitFields(const QString &name, float xMin, float xMax, float zMin, float zMax, float yMin, float yMax);
    void addInitFields(const QString &name, double xMin, double xMax, double zMin, double zMax, double yMin,
                       double yMax);
    /// A vertical post at (x, y) from zMin to zMax.
    void addLineProbes(const QString &name, float x, float y, float zMin, float zMax);
    void addLineProbes(const QString &name, double x, double y, double zMin, double zMax);
    /// Places the OBJ twin \a objFile of an STL surface; the extents widen the axes.
    void addFileSTL(const QString &objFile, const QString &name, float xMin, float xMax, float zMin, float zMax,
                    float yMin, float yMax);
    void addFileSTL(const QString &objFile, const QString &name, double xMin, double xMax, double zMin,
                    double zMax, double yMin, double yMax);
    /// Moves point \a index (and its label) when it exists, else appends a point
    /// with a label numbered by the index it takes.
    void addPunProbes(int index, float x, float z, float y);
    void addPunProbes(int index, double x, double z, double y);

    // --- selection, deletion and visibility ---
    void selectedPunProbes(int index);
    /// Paints line probe \a name red and every other line probe blue.
    void selectedLineProbes(const QString &name);
    /// Paints STL item \a name red and every other STL item magenta.
    void selectedSTL(const QString &name);
    void deleteMeshRefinement(const QString &name);
    void deleteInitFields(const QString &name);
    void deleteLineProbes(const QString &name);
    void deleteFileSTL(const QString &name);
    /// Removes point \a index; later points and their labels move down by one.
    void deletePunProbes(int index);
    /// Destroys the custom item named exactly \a itemName and its label.
    void delete_Item(const QString &itemName);
    /// Shows or hides the items (never labels) whose list-entry name (removePropertiesNames) is \a entry.
    void setVisible_Item(const QString &entry, bool visible);
    /// Turns an item's object name into the name its item-list entry carries:
    /// the kind prefix at the front goes, and the domain box becomes "BlockMesh".
    void removePropertiesNames(QString &name) const;

    // --- zoom (slider values, 50 at rest) ---
    void zoomViewerX(int value);
    void zoomViewerY(int value);
    void zoomViewerZ(int value);

    // --- item-list entries ---
    void lstVisorItems_setVisibleItem(QListWidgetItem *entry);

public slots:
    void on_btnVisorAdjustSize_clicked();
    void on_btnVisorViewFront_clicked();
    void on_btnVisorViewBack_clicked();
    void on_btnVisorViewTop_clicked();
    void on_btnVisorViewBottom_clicked();
    void on_btnVisorViewInlet_clicked();
    void on_btnVisorViewOutlet_clicked();
    /// Shows the domain's label when it is hidden, hides it when shown.
    void on_btnVisorInfo_clicked();
    /// Applies the entry's state, then flips its check state (which emits itemChanged).
    void on_lstVisorItems_itemPressed(QListWidgetItem *entry);
    void on_lstVisorItems_itemChanged(QListWidgetItem *entry);

private:
    struct ItemPrefixes {
        QString blockMesh = QStringLiteral("BlockMeshItem");
        QString meshRefinement = QStringLiteral("MeshRefimentItem_");
        QString initFields = QStringLiteral("InitFields_");
        QString punProbes = QStringLiteral("PunProbes_");
        QString lineProbes = QStringLiteral("LineProbes_");
        QString stl = QStringLiteral("STLItem_");
    };
    struct Rgb {
        int red;
        int green;
        int blue;
    };

    static QImage texture(const Rgb &colour);
    QString punProbeLabelText(int index) const;
    QString punProbeItemName(int index) const;

    void setCube3DItem(const QString &itemName, const QString &labelText, const QImage &texture, float a, float b,
                       float c, float d, float e, float f);
    QVector3D createVectorPosition(float a, float b, float c, float d, float e, float f) const;
    QVector3D createVectorScale(float a, float b, float c, float d, float e, float f) const;
    QtDataVisualization::QCustom3DItem *create_Custom3DItem(const QString &mesh, const QVector3D &position,
                                                            const QVector3D &scaling, const QImage &texture,
                                                            const QString &objectName) const;
    void setTitleLbl(const QString &text, const QVector3D &position, const QString &itemName);
    /// Destroys \a itemName and its label and takes the domain box out of the
    /// graph (without destroying it); returns the box, or null.
    QtDataVisualization::QCustom3DItem *editMeshItem(const QString &itemName);
    /// Takes the domain box out of the graph without destroying it; null when there is none.
    QtDataVisualization::QCustom3DItem *takeDomain();
    /// Adds back what editMeshItem took out, so the domain box stays the last item.
    void restoreDomain(QtDataVisualization::QCustom3DItem *domain);
    QtDataVisualization::QCustom3DItem *findItem(const QString &objectName) const;
    void paintSelection(const QString &prefix, const QString &selectedName, const QImage &other);
    /// Gives \a item the texture \a image unless it wears it already; true when it was redrawn.
    bool repaint(QtDataVisualization::QCustom3DItem *item, const QImage &image);
    void adjustAxis(float a, float b, float c, float d, float e, float f);
    void zoomAxis(QtDataVisualization::QValue3DAxis *axis, int value, int &remembered);

    const QString lblBlockMesh = QStringLiteral("BlockMesh");
    const QString lblPunProbes = QStringLiteral("PunProbes_");
    const QString lblPrefix = QStringLiteral("lbl_");
    const ItemPrefixes names;

    const Rgb black{0, 0, 0};
    const Rgb blue{0, 0, 255};
    const Rgb magenta{255, 0, 255};
    const Rgb cyan{0, 255, 255};
    const Rgb orange{255, 127, 0};
    const Rgb red{255, 0, 0};

    const QImage textureBlue;
    const QImage textureMagenta;
    const QImage textureCyan;
    const QImage textureOrange;
    const QImage textureBlack;
    const QImage textureRed;

    /// Guarded: the window container that shows the graph may be torn down first.
    QPointer<QtDataVisualization::Q3DScatter> scatterGraph;
    AxesInputHandler *handler;
    int seriesPunProbes = 0;

    float xMinExtent = 0, xMaxExtent = 0;
    float yMinExtent = 0, yMaxExtent = 0;
    float zMinExtent = 0, zMaxExtent = 0;
    /// False until the first widening: the graph's placeholder ranges are no extents.
    bool hasExtents = false;

    int sliderX = 50;
    int sliderY = 50;
    int sliderZ = 50;
};
