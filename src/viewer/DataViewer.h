#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QVector3D>
#include <QtDataVisualization/Q3DScatter>

#include <optional>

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
/// list of its own; every search walks the graph's custom items, each of
/// which carries the box it was asked for and the box it covers.
///
/// What is drawn is what the case holds: refinement and water boxes are cut
/// to the domain (a box of the whole sea around a 20 m flume shows as the
/// flume), a line probe is a post centred on its line, an STL surface sits at
/// its own coordinates. The axes are fitted to everything drawn whenever that
/// changes, so a zoom or drag stays until the scene itself changes.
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
    /// Draws the scene once off screen. The graph's first frame readies its
    /// shaders and textures and takes a while; until a shown graph has drawn
    /// it, its window shows whatever the screen held there before.
    void drawOffScreen();
    AxesInputHandler *inputHandler() const { return handler; }
    /// The folder for the twin of the surface file \a surface when it may not
    /// be written beside it (SurfaceTwin::forView): kept with the prepared
    /// copies (PreparedSurface::standInFolder), so that the next opening finds it.
    QString standInFolder(const QString &surface);
    /// Where the surfaces' copies for the view are prepared and kept
    /// (PreparedSurface): the user's cache folder, or, when that cannot be
    /// written, a folder of this viewer's own.
    QString preparedFolder();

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
    /// A vertical post centred on (x, y) from zMin to zMax, 0.1 wide and 0.2
    /// deep, never wider or deeper than the domain.
    void addLineProbes(const QString &name, float x, float y, float zMin, float zMax);
    void addLineProbes(const QString &name, double x, double y, double zMin, double zMax);
    /// Draws the OBJ twin \a objFile of an STL surface where its vertices lie.
    /// The twin's own vertices give its place: the extents callers pass cover
    /// every surface of the project and are not needed. Nothing is drawn when
    /// the twin cannot be read or another program wrote it (SurfaceTwin).
    /// What the view draws of it is prepared once for each state of the twin
    /// (PreparedSurface), aside while the window answers.
    void addFileSTL(const QString &objFile, const QString &name, float xMin, float xMax, float zMin, float zMax,
                    float yMin, float yMax);
    void addFileSTL(const QString &objFile, const QString &name, double xMin, double xMax, double zMin,
                    double zMax, double yMin, double yMax);
    /// True when the surface \a name (addFileSTL) is in the view.
    bool showsSurface(const QString &name) const;
    /// Why the last surface addFileSTL() was given is not drawn; empty when it is.
    QString surfaceRefusal() const { return lastSurfaceRefusal; }
    /// Moves point \a index (and its label) when it exists, else appends a point
    /// with a label numbered by the index it takes. Selected, it shows its
    /// place with every digit given (the double overload: as typed, up to 15).
    void addPunProbes(int index, float x, float z, float y);
    void addPunProbes(int index, double x, double z, double y);

    // --- selection, deletion and visibility ---
    /// Selects point \a index: its label reads its place "x, y, z".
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
    /// The sliders' current values for the graph's X, Y (vertical) and Z
    /// (depth) axes: the next move of a slider zooms by its distance from them.
    void setSliderValues(int xValue, int yValue, int zValue);
    void zoomViewerX(int value);
    void zoomViewerY(int value);
    void zoomViewerZ(int value);

    // --- item-list entries ---
    void lstVisorItems_setVisibleItem(QListWidgetItem *entry);

public slots:
    /// Fits the axes to everything drawn.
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
    /// A box in graph axes.
    struct Box {
        QVector3D low;
        QVector3D high;
        bool operator==(const Box &other) const { return low == other.low && high == other.high; }
        bool isValid() const { return high.x() >= low.x() && high.y() >= low.y() && high.z() >= low.z(); }
        Box united(const Box &other) const;
        /// The part of this box inside \a other; empty (not valid) when they do not meet.
        Box intersected(const Box &other) const;
        QVector3D middle() const { return (low + high) * 0.5f; }
        QVector3D size() const { return high - low; }
    };

    static QImage texture(const Rgb &colour, int alpha = 150);
    QString punProbeLabelText(int index) const;
    QString punProbeItemName(int index) const;

    /// Draws a box of a kind (replacing its item and label): cut to the domain
    /// unless it is the domain itself.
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
    /// Takes the water and refinement boxes out of the graph without
    /// destroying them, in their order.
    QList<QtDataVisualization::QCustom3DItem *> takeBoxes();
    /// Adds back what editMeshItem took out, so the domain box stays the last item.
    void restoreDomain(QtDataVisualization::QCustom3DItem *domain);
    QtDataVisualization::QCustom3DItem *findItem(const QString &objectName) const;
    void paintSelection(const QString &prefix, const QString &selectedName, const QImage &other);
    /// Gives \a item the texture \a image unless it wears it already; true when it was redrawn.
    bool repaint(QtDataVisualization::QCustom3DItem *item, const QImage &image);

    // --- what each item stands for ---
    /// The box an item or label was asked to show.
    static std::optional<Box> requestedBox(const QtDataVisualization::QCustom3DItem *item);
    static void setRequestedBox(QtDataVisualization::QCustom3DItem *item, const Box &box);
    /// The box an item covers in the view.
    static std::optional<Box> shownBox(const QtDataVisualization::QCustom3DItem *item);
    static void setShownBox(QtDataVisualization::QCustom3DItem *item, const Box &box);
    std::optional<Box> domainBox() const;
    /// Where a box of a kind shows: cut to the domain (the domain itself whole).
    std::optional<Box> boxShown(const QString &itemName, const Box &requested) const;
    /// The post of a line probe: the line with its footprint around it.
    Box postShown(const Box &line) const;
    void placeBox(QtDataVisualization::QCustom3DItem *item, const Box &shown) const;
    void placePost(QtDataVisualization::QCustom3DItem *item, const Box &shown) const;
    /// Places the boxes and posts again after the domain changed.
    void replaceAfterDomain();

    // --- axes ---
    /// Everything drawn: items and point probes; none when nothing is.
    std::optional<Box> sceneBox() const;
    /// Fits the axes to the scene when the scene has changed since the last fit.
    void adjustAxis();
    void setAxes(const Box &box);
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
    /// Point i's place as given, "x, y, z" in the flume's order: the
    /// series' labels would round it to the digits of the axes' ticks.
    QStringList punProbePlaces;
    /// Puts point \a index at \a point, its place read \a placeText.
    void placePunProbe(int index, const QVector3D &point, const QString &placeText);
    /// The selected point's label shows its place as given.
    void showSelectedPlace();
    /// The domain box while takeDomain holds it out of the graph.
    QtDataVisualization::QCustom3DItem *takenDomain = nullptr;

    /// The scene the axes were last fitted to; none before the first fit.
    std::optional<Box> fitted;

    int sliderX = 50;
    int sliderY = 50;
    int sliderZ = 50;

    /// Why the last surface asked for is not drawn, or empty.
    QString lastSurfaceRefusal;
    /// The twins drawn in the stead of another program's OBJ, and what is
    /// prepared for the view when the user's cache folder cannot be written.
    QTemporaryDir meshCopies;
    QString prepared;
};
