#include "DataViewer.h"

#include "AxesInputHandler.h"
#include "NumberText.h"
#include "PreparedSurface.h"
#include "SurfaceTwin.h"
#include "WorkAside.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QListWidgetItem>
#include <QQuaternion>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QCustom3DItem>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>

#include <algorithm>
#include <cmath>

using namespace QtDataVisualization;

namespace {

const QString CubeMesh = QStringLiteral(":/Resources/objects/cube.obj");
const QString BarMesh = QStringLiteral(":/Resources/objects/bar.obj");
/// Dynamic property naming the colour an item is painted with (QCustom3DItem has no texture getter).
const char *const TextureColourProperty = "textureColour";
/// Dynamic properties: the box an item or label was asked to show, and the box the item covers.
const char *const RequestedLowProperty = "requestedLow";
const char *const RequestedHighProperty = "requestedHigh";
const char *const ShownLowProperty = "shownLow";
const char *const ShownHighProperty = "shownHigh";

/// Half the footprint of a line probe's post: 0.1 wide in x, 0.2 deep in y.
const float PostHalfWidth = 0.05f;
const float PostHalfDepth = 0.1f;
/// The bar mesh's half sizes: 0.05 in x, 0.1 up, 1 deep.
const QVector3D BarHalf(0.05f, 0.1f, 1.0f);
/// An axis over a single value (one probe) gets this much room on each side.
const float LoneValueMargin = 0.5f;
/// Every other item shows through the domain box, which is drawn last: it is
/// lighter than the items so that what lies inside it keeps its colour.
const int DomainAlpha = 70;
/// The label font: a texture this size stays sharp when the graph scales the label.
const int LabelPointSize = 20;

bool isLabel(const QCustom3DItem *item)
{
    return qobject_cast<const QCustom3DLabel *>(item) != nullptr;
}

/// Gives \a axis the digits its range needs, for its ticks and for the
/// places of the probes shown on it: those of its ticks' step to two
/// significant digits, two at least (0.0029 apart on a 0.0146 m flume, a
/// probe there at 0.0073; 0.40 apart on a 2 m one).
void fitLabelDigits(QValue3DAxis *axis)
{
    const double step = double(axis->max() - axis->min()) / std::max(1, axis->segmentCount());
    int decimals = 2;
    if (step > 0 && std::isfinite(step)) {
        const int exponent = int(std::floor(std::log10(step)));
        const long long twoDigits = std::llround(step / std::pow(10.0, exponent - 1));
        // A step of 0.02 needs two decimals, one of 0.0029 four.
        decimals = std::clamp(1 - exponent - (twoDigits % 10 == 0 ? 1 : 0), 2, 12);
    }
    const QString format = QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
    if (axis->labelFormat() != format)
        axis->setLabelFormat(format);
}

} // namespace

DataViewer::DataViewer(Q3DScatter *graph)
    : textureBlue(texture(blue)),
      textureMagenta(texture(magenta)),
      textureCyan(texture(cyan)),
      textureOrange(texture(orange)),
      textureBlack(texture(black, DomainAlpha)),
      textureRed(texture(red)),
      scatterGraph(graph),
      handler(new AxesInputHandler(graph))
{
    Q3DTheme *theme = scatterGraph->activeTheme();
    theme->setLabelBorderEnabled(false);
    theme->setLabelTextColor(Qt::black);
    theme->setFont(QFont(QStringLiteral("Arial Black"), 30));

    scatterGraph->setShadowQuality(QAbstract3DGraph::ShadowQualitySoftLow);
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetIsometricLeft);

    scatterGraph->axisX()->setTitle(QStringLiteral("X (m)"));
    scatterGraph->axisY()->setTitle(QStringLiteral("Z (m)"));
    scatterGraph->axisZ()->setTitle(QStringLiteral("Y (m)"));
    scatterGraph->axisX()->setTitleVisible(true);
    scatterGraph->axisY()->setTitleVisible(true);
    scatterGraph->axisZ()->setTitleVisible(true);
    // Whoever sets a range (the scene, a zoom, a drag), its labels follow.
    for (QValue3DAxis *axis : {scatterGraph->axisX(), scatterGraph->axisY(), scatterGraph->axisZ()}) {
        fitLabelDigits(axis);
        connect(axis, &QValue3DAxis::rangeChanged, axis, [axis] { fitLabelDigits(axis); });
        connect(axis, &QValue3DAxis::segmentCountChanged, axis, [axis] { fitLabelDigits(axis); });
    }

    scatterGraph->setActiveInputHandler(handler);
    handler->setAxes(scatterGraph->axisX(), scatterGraph->axisZ(), scatterGraph->axisY());

    auto *series = new QScatter3DSeries;
    series->setMesh(QAbstract3DSeries::MeshSphere);
    series->setBaseColor(Qt::green);
    // A selected probe shows its flume coordinates in x, y, z order (the
    // graph's depth axis (Z) carries the flume's y), as they were given.
    series->setItemLabelFormat(QStringLiteral("@xLabel, @zLabel, @yLabel"));
    connect(series, &QScatter3DSeries::selectedItemChanged, this, [this] { showSelectedPlace(); });
    scatterGraph->addSeries(series);
}

DataViewer::~DataViewer()
{
    delete scatterGraph;
}

QString DataViewer::standInFolder(const QString &surface)
{
    const QString folder = preparedFolder();
    return folder.isEmpty() ? QString() : PreparedSurface::standInFolder(surface, folder);
}

QString DataViewer::preparedFolder()
{
    if (prepared.isEmpty()) {
        // Without a cache folder to write, the copies last as long as the viewer.
        prepared = PreparedSurface::defaultFolder();
        if (!QDir().mkpath(prepared) || !QFileInfo(prepared).isWritable())
            prepared = meshCopies.isValid() ? QDir(meshCopies.path()).filePath(QStringLiteral("prepared")) : QString();
    }
    return prepared;
}

void DataViewer::drawOffScreen()
{
    scatterGraph->renderToImage(0, QSize(64, 64));
}

QImage DataViewer::texture(const Rgb &colour, int alpha)
{
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(QColor(colour.red, colour.green, colour.blue, alpha));
    return image;
}

QString DataViewer::punProbeLabelText(int index) const
{
    return lblPunProbes + QString::number(index);
}

QString DataViewer::punProbeItemName(int index) const
{
    return names.punProbes + punProbeLabelText(index);
}

// ---------------------------------------------------------------- drawing

void DataViewer::setBlockMesh(float xMin, float xMax, float zMin, float zMax, float yMin, float yMax)
{
    delete_Item(names.blockMesh);
    setCube3DItem(names.blockMesh, lblBlockMesh, textureBlack, xMin, xMax, zMin, zMax, yMin, yMax);
    replaceAfterDomain();
    adjustAxis();
}

void DataViewer::setBlockMesh(double xMin, double xMax, double zMin, double zMax, double yMin, double yMax)
{
    setBlockMesh(float(xMin), float(xMax), float(zMin), float(zMax), float(yMin), float(yMax));
}

void DataViewer::addMeshRefinement(const QString &name, float xMin, float xMax, float zMin, float zMax, float yMin,
                                   float yMax)
{
    const QString itemName = names.meshRefinement + name;
    QCustom3DItem *domain = editMeshItem(itemName);
    setCube3DItem(itemName, name, textureOrange, xMin, xMax, zMin, zMax, yMin, yMax);
    restoreDomain(domain);
    adjustAxis();
}

void DataViewer::addMeshRefinement(const QString &name, double xMin, double xMax, double zMin, double zMax,
                                   double yMin, double yMax)
{
    addMeshRefinement(name, float(xMin), float(xMax), float(zMin), float(zMax), float(yMin), float(yMax));
}

void DataViewer::addInitFields(const QString &name, float xMin, float xMax, float zMin, float zMax, float yMin,
                               float yMax)
{
    const QString itemName = names.initFields + name;
    QCustom3DItem *domain = editMeshItem(itemName);
    setCube3DItem(itemName, name, textureCyan, xMin, xMax, zMin, zMax, yMin, yMax);
    restoreDomain(domain);
    adjustAxis();
}

void DataViewer::addInitFields(const QString &name, double xMin, double xMax, double zMin, double zMax, double yMin,
                               double yMax)
{
    addInitFields(name, float(xMin), float(xMax), float(zMin), float(zMax), float(yMin), float(yMax));
}

void DataViewer::addLineProbes(const QString &name, float x, float y, float zMin, float zMax)
{
    const QString itemName = names.lineProbes + name;
    QCustom3DItem *domain = editMeshItem(itemName);
    const Box line{QVector3D(x, zMin, y), QVector3D(x, zMax, y)};
    const Box shown = postShown(line);
    setTitleLbl(name, shown.middle(), itemName);
    QCustom3DItem *post = create_Custom3DItem(BarMesh, QVector3D(), QVector3D(), textureBlue, itemName);
    setRequestedBox(post, line);
    placePost(post, shown);
    scatterGraph->addCustomItem(post);
    restoreDomain(domain);
    adjustAxis();
}

void DataViewer::addLineProbes(const QString &name, double x, double y, double zMin, double zMax)
{
    addLineProbes(name, float(x), float(y), float(zMin), float(zMax));
}

void DataViewer::addFileSTL(const QString &objFile, const QString &name, float, float, float, float, float, float)
{
    const QString itemName = names.stl + name;
    // The graph's OBJ loader crashes on valid files of other writers.
    const bool drawable = SurfaceTwin::isOwn(objFile);
    // The graph places a mesh around the item's position and draws the item
    // only while that position lies inside the axes: the twin's vertices are
    // moved around their middle, and the item stands at that middle. The
    // copy is made once for each state of the twin, and kept.
    const QString folder = preparedFolder();
    lastSurfaceRefusal = drawable ? QString() : objFile + QStringLiteral(" is no twin this program recorded");
    std::optional<PreparedSurface::Copy> copy = drawable ? PreparedSurface::find(objFile, folder) : std::nullopt;
    if (drawable && !copy) {
        // A twin of millions of triangles takes a while: prepared aside, the window answering.
        WorkAside::run(QApplication::activeWindow(),
                       QStringLiteral("Preparing ") + name + QStringLiteral(" for the 3D view"),
                       [&] { copy = PreparedSurface::make(objFile, folder, &lastSurfaceRefusal); });
    }
    // Taken out only now: a frame drawn while the domain is out of the graph
    // drops its texture, and the box came back opaque black.
    QCustom3DItem *domain = editMeshItem(itemName);
    if (copy) {
        const Box shown{copy->bounds.low, copy->bounds.high};
        setTitleLbl(name, shown.middle(), itemName);
        QCustom3DItem *surface =
            create_Custom3DItem(copy->path, shown.middle(), QVector3D(2.0f, 2.0f, 2.0f), textureMagenta, itemName);
        setShownBox(surface, shown);
        // The see-through boxes (water, refinement) are drawn after the
        // surface, as at opening: drawn before, their faces hide it.
        const QList<QCustom3DItem *> boxes = takeBoxes();
        scatterGraph->addCustomItem(surface);
        for (QCustom3DItem *box : boxes)
            scatterGraph->addCustomItem(box);
    }
    restoreDomain(domain);
    adjustAxis();
}

void DataViewer::addFileSTL(const QString &objFile, const QString &name, double xMin, double xMax, double zMin,
                            double zMax, double yMin, double yMax)
{
    addFileSTL(objFile, name, float(xMin), float(xMax), float(zMin), float(zMax), float(yMin), float(yMax));
}

bool DataViewer::showsSurface(const QString &name) const
{
    return findItem(names.stl + name) != nullptr;
}

void DataViewer::addPunProbes(int index, float x, float z, float y)
{
    const auto text = [](float v) { return QString::number(double(v), 'g', 7); };
    placePunProbe(index, QVector3D(x, z, y), text(x) + QStringLiteral(", ") + text(y) + QStringLiteral(", ") + text(z));
}

void DataViewer::placePunProbe(int index, const QVector3D &point, const QString &placeText)
{
    if (index < 0)
        return;
    QScatterDataProxy *proxy = scatterGraph->seriesList().at(seriesPunProbes)->dataProxy();
    if (index < proxy->itemCount()) {
        proxy->setItem(index, QScatterDataItem(point));
        if (QCustom3DItem *label = findItem(lblPrefix + punProbeItemName(index)))
            label->setPosition(point + QVector3D(0.0f, 0.5f, 0.0f));
    } else {
        // Inserting past the end would corrupt the proxy: the point takes the
        // next free index, and its label is numbered by that index.
        index = proxy->addItem(QScatterDataItem(point));
        setTitleLbl(punProbeLabelText(index), point, punProbeItemName(index));
    }
    while (punProbePlaces.size() <= index)
        punProbePlaces.append(QString());
    punProbePlaces[index] = placeText;
    showSelectedPlace();
    adjustAxis();
}

void DataViewer::showSelectedPlace()
{
    QScatter3DSeries *scatter = scatterGraph ? scatterGraph->seriesList().value(seriesPunProbes) : nullptr;
    if (!scatter)
        return;
    // The label format is the place itself: literal text, no tag of the axes.
    const QString place = punProbePlaces.value(scatter->selectedItem());
    if (!place.isEmpty() && scatter->itemLabelFormat() != place)
        scatter->setItemLabelFormat(place);
}

void DataViewer::addPunProbes(int index, double x, double z, double y)
{
    placePunProbe(index, QVector3D(float(x), float(z), float(y)),
                  NumberText::toPageText(x) + QStringLiteral(", ") + NumberText::toPageText(y) + QStringLiteral(", ")
                      + NumberText::toPageText(z));
}

void DataViewer::setCube3DItem(const QString &itemName, const QString &labelText, const QImage &image, float a,
                               float b, float c, float d, float e, float f)
{
    const Box requested{QVector3D(a, c, e), QVector3D(b, d, f)};
    if (!requested.isValid())
        return;
    const std::optional<Box> shown = boxShown(itemName, requested);
    const Box &labelled = shown ? *shown : requested;
    setTitleLbl(labelText,
                createVectorPosition(labelled.low.x(), labelled.high.x(), labelled.low.y(), labelled.high.y(),
                                     labelled.low.z(), labelled.high.z()),
                itemName);
    // The label keeps the box asked for, also while no part of it lies in
    // the domain: a later domain may take it in.
    setRequestedBox(findItem(lblPrefix + itemName), requested);
    if (!shown)
        return;
    QCustom3DItem *box = create_Custom3DItem(CubeMesh, QVector3D(), QVector3D(), image, itemName);
    setRequestedBox(box, requested);
    placeBox(box, *shown);
    scatterGraph->addCustomItem(box);
}

QVector3D DataViewer::createVectorPosition(float a, float b, float c, float d, float e, float f) const
{
    // The depth is drawn at 91 % from its minimum, so boxes that touch in y stay apart.
    return QVector3D((a + b) * 0.5f, (c + d) * 0.5f, (e + f) * 0.5f - 0.045f * (f - e));
}

QVector3D DataViewer::createVectorScale(float a, float b, float c, float d, float e, float f) const
{
    return QVector3D(b - a, d - c, 0.91f * (f - e));
}

QCustom3DItem *DataViewer::create_Custom3DItem(const QString &mesh, const QVector3D &position,
                                               const QVector3D &scaling, const QImage &image,
                                               const QString &objectName) const
{
    auto *item = new QCustom3DItem(mesh, position, scaling, QQuaternion(), image);
    item->setScalingAbsolute(false);
    item->setShadowCasting(false);
    item->setObjectName(objectName);
    item->setProperty(TextureColourProperty, image.pixelColor(0, 0));
    return item;
}

void DataViewer::setTitleLbl(const QString &text, const QVector3D &position, const QString &itemName)
{
    auto *label = new QCustom3DLabel;
    label->setText(text);
    label->setFont(QFont(QStringLiteral("Century Gothic"), LabelPointSize));
    label->setPosition(position + QVector3D(0.0f, 0.5f, 0.0f));
    label->setScaling(QVector3D(1.0f, 1.0f, 1.0f));
    label->setObjectName(lblPrefix + itemName);
    label->setFacingCamera(true);
    label->setVisible(false);
    scatterGraph->addCustomItem(label);
}

QCustom3DItem *DataViewer::editMeshItem(const QString &itemName)
{
    delete_Item(itemName);
    return takeDomain();
}

QCustom3DItem *DataViewer::takeDomain()
{
    QCustom3DItem *domain = findItem(names.blockMesh);
    if (domain)
        scatterGraph->releaseCustomItem(domain);
    takenDomain = domain;
    return domain;
}

QList<QCustom3DItem *> DataViewer::takeBoxes()
{
    QList<QCustom3DItem *> boxes;
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        const QString name = item->objectName();
        if (!isLabel(item) && (name.startsWith(names.meshRefinement) || name.startsWith(names.initFields))) {
            scatterGraph->releaseCustomItem(item);
            boxes.append(item);
        }
    }
    return boxes;
}

void DataViewer::restoreDomain(QCustom3DItem *domain)
{
    takenDomain = nullptr;
    if (domain)
        scatterGraph->addCustomItem(domain);
}

QCustom3DItem *DataViewer::findItem(const QString &objectName) const
{
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

// ------------------------------------------------ what each item stands for

DataViewer::Box DataViewer::Box::united(const Box &other) const
{
    return {QVector3D(qMin(low.x(), other.low.x()), qMin(low.y(), other.low.y()), qMin(low.z(), other.low.z())),
            QVector3D(qMax(high.x(), other.high.x()), qMax(high.y(), other.high.y()),
                      qMax(high.z(), other.high.z()))};
}

DataViewer::Box DataViewer::Box::intersected(const Box &other) const
{
    return {QVector3D(qMax(low.x(), other.low.x()), qMax(low.y(), other.low.y()), qMax(low.z(), other.low.z())),
            QVector3D(qMin(high.x(), other.high.x()), qMin(high.y(), other.high.y()),
                      qMin(high.z(), other.high.z()))};
}

namespace {

std::optional<QPair<QVector3D, QVector3D>> boxProperty(const QCustom3DItem *item, const char *low, const char *high)
{
    if (!item)
        return std::nullopt;
    const QVariant from = item->property(low);
    const QVariant to = item->property(high);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return qMakePair(from.value<QVector3D>(), to.value<QVector3D>());
}

} // namespace

std::optional<DataViewer::Box> DataViewer::requestedBox(const QCustom3DItem *item)
{
    const auto box = boxProperty(item, RequestedLowProperty, RequestedHighProperty);
    return box ? std::optional<Box>(Box{box->first, box->second}) : std::nullopt;
}

void DataViewer::setRequestedBox(QCustom3DItem *item, const Box &box)
{
    if (!item)
        return;
    item->setProperty(RequestedLowProperty, box.low);
    item->setProperty(RequestedHighProperty, box.high);
}

std::optional<DataViewer::Box> DataViewer::shownBox(const QCustom3DItem *item)
{
    const auto box = boxProperty(item, ShownLowProperty, ShownHighProperty);
    return box ? std::optional<Box>(Box{box->first, box->second}) : std::nullopt;
}

void DataViewer::setShownBox(QCustom3DItem *item, const Box &box)
{
    item->setProperty(ShownLowProperty, box.low);
    item->setProperty(ShownHighProperty, box.high);
}

std::optional<DataViewer::Box> DataViewer::domainBox() const
{
    // While an item is drawn the domain stands outside the graph.
    return shownBox(takenDomain ? takenDomain : findItem(names.blockMesh));
}

std::optional<DataViewer::Box> DataViewer::boxShown(const QString &itemName, const Box &requested) const
{
    const std::optional<Box> domain = domainBox();
    if (itemName == names.blockMesh || !domain)
        return requested;
    const Box inside = requested.intersected(*domain);
    if (!inside.isValid())
        return std::nullopt;
    return inside;
}

DataViewer::Box DataViewer::postShown(const Box &line) const
{
    const QVector3D half(PostHalfWidth, 0.0f, PostHalfDepth);
    const Box post{line.low - half, line.high + half};
    const std::optional<Box> domain = domainBox();
    if (!domain)
        return post;
    // A post far wider than the flume (a 2D flume one cell thick) would hide
    // it: the post stays inside the domain; one outside shows where it is.
    const Box inside = post.intersected(*domain);
    return inside.isValid() ? inside : post;
}

void DataViewer::placeBox(QCustom3DItem *item, const Box &shown) const
{
    const QVector3D &l = shown.low;
    const QVector3D &h = shown.high;
    item->setPosition(createVectorPosition(l.x(), h.x(), l.y(), h.y(), l.z(), h.z()));
    item->setScaling(createVectorScale(l.x(), h.x(), l.y(), h.y(), l.z(), h.z()));
    setShownBox(item, shown);
}

void DataViewer::placePost(QCustom3DItem *item, const Box &shown) const
{
    // The graph scales a mesh by half the scaling in data units.
    const QVector3D size = shown.size();
    item->setPosition(shown.middle());
    item->setScaling(QVector3D(size.x() / BarHalf.x(), size.y() / BarHalf.y(), size.z() / BarHalf.z()));
    setShownBox(item, shown);
}

void DataViewer::replaceAfterDomain()
{
    // Boxes and posts are shown as they fit the new domain; a box without an
    // item (outside the old domain) has only its label.
    QCustom3DItem *domain = takeDomain();
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        const QString name = item->objectName();
        const std::optional<Box> requested = requestedBox(item);
        if (!requested)
            continue;
        if (name.startsWith(names.lineProbes)) {
            placePost(item, postShown(*requested));
            continue;
        }
        const bool box = name.startsWith(names.meshRefinement) || name.startsWith(names.initFields);
        const bool boxLabel = isLabel(item) && (name.startsWith(lblPrefix + names.meshRefinement)
                                                || name.startsWith(lblPrefix + names.initFields));
        if (boxLabel) {
            const QString itemName = name.mid(lblPrefix.size());
            if (findItem(itemName))
                continue;
            // Outside the old domain: drawn now when the new one takes it in.
            const std::optional<Box> shown = boxShown(itemName, *requested);
            if (!shown)
                continue;
            const QImage &image = itemName.startsWith(names.initFields) ? textureCyan : textureOrange;
            QCustom3DItem *fresh = create_Custom3DItem(CubeMesh, QVector3D(), QVector3D(), image, itemName);
            setRequestedBox(fresh, *requested);
            placeBox(fresh, *shown);
            scatterGraph->addCustomItem(fresh);
        } else if (box) {
            const std::optional<Box> shown = boxShown(name, *requested);
            if (shown)
                placeBox(item, *shown);
            else
                scatterGraph->removeCustomItem(item);
        }
    }
    restoreDomain(domain);
}

// ---------------------------------------------------------------- axes

std::optional<DataViewer::Box> DataViewer::sceneBox() const
{
    std::optional<Box> scene;
    const auto add = [&scene](const Box &box) { scene = scene ? scene->united(box) : box; };
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (const QCustom3DItem *item : items) {
        if (const std::optional<Box> shown = shownBox(item))
            add(*shown);
    }
    const QScatterDataArray *points = scatterGraph->seriesList().at(seriesPunProbes)->dataProxy()->array();
    for (const QScatterDataItem &point : *points)
        add(Box{point.position(), point.position()});
    return scene;
}

void DataViewer::adjustAxis()
{
    const std::optional<Box> scene = sceneBox();
    // Unchanged scene: a zoom or drag of the user stays.
    if (!scene || scene == fitted)
        return;
    fitted = scene;
    setAxes(*scene);
    handler->setDragSpeedModifier(15.0f);
}

void DataViewer::setAxes(const Box &box)
{
    const auto range = [](QValue3DAxis *axis, float low, float high) {
        if (high > low)
            axis->setRange(low, high);
        else
            axis->setRange(low - LoneValueMargin, high + LoneValueMargin);
    };
    range(scatterGraph->axisX(), box.low.x(), box.high.x());
    range(scatterGraph->axisY(), box.low.y(), box.high.y());
    range(scatterGraph->axisZ(), box.low.z(), box.high.z());
}

// ------------------------------------------------- selection and deletion

void DataViewer::selectedPunProbes(int index)
{
    scatterGraph->seriesList().at(seriesPunProbes)->setSelectedItem(index);
    showSelectedPlace();
}

void DataViewer::selectedLineProbes(const QString &name)
{
    paintSelection(names.lineProbes, name, textureBlue);
}

void DataViewer::selectedSTL(const QString &name)
{
    paintSelection(names.stl, name, textureMagenta);
}

void DataViewer::paintSelection(const QString &prefix, const QString &selectedName, const QImage &other)
{
    const QString selected = prefix + selectedName;
    bool repainted = false;
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        if (isLabel(item))
            continue;
        const QString name = item->objectName();
        if (name == selected)
            repainted |= repaint(item, textureRed);
        else if (name.startsWith(prefix))
            repainted |= repaint(item, other);
    }
    if (repainted)
        restoreDomain(takeDomain());
}

bool DataViewer::repaint(QCustom3DItem *item, const QImage &image)
{
    const QColor colour = image.pixelColor(0, 0);
    if (item->property(TextureColourProperty).value<QColor>() == colour)
        return false;
    // The graph draws a texture set on an item it has not drawn yet as black,
    // so the item is made anew in the other colour (it goes to the end of the
    // list; the caller puts the domain box back behind it).
    QCustom3DItem *repainted =
        create_Custom3DItem(item->meshFile(), item->position(), item->scaling(), image, item->objectName());
    for (const QByteArray &property : item->dynamicPropertyNames()) {
        if (property != TextureColourProperty)
            repainted->setProperty(property.constData(), item->property(property.constData()));
    }
    repainted->setVisible(item->isVisible());
    scatterGraph->removeCustomItem(item);
    scatterGraph->addCustomItem(repainted);
    return true;
}

void DataViewer::deleteMeshRefinement(const QString &name)
{
    delete_Item(names.meshRefinement + name);
    adjustAxis();
}

void DataViewer::deleteInitFields(const QString &name)
{
    delete_Item(names.initFields + name);
    adjustAxis();
}

void DataViewer::deleteLineProbes(const QString &name)
{
    delete_Item(names.lineProbes + name);
    adjustAxis();
}

void DataViewer::deleteFileSTL(const QString &name)
{
    delete_Item(names.stl + name);
    adjustAxis();
}

void DataViewer::deletePunProbes(int index)
{
    QScatterDataProxy *proxy = scatterGraph->seriesList().at(seriesPunProbes)->dataProxy();
    const int count = proxy->itemCount();
    if (index < 0 || index >= count)
        return;
    proxy->removeItems(index, 1);
    if (index < punProbePlaces.size())
        punProbePlaces.removeAt(index);
    delete_Item(punProbeItemName(index));
    // The labels are named by index: the later ones follow their points down.
    for (int later = index + 1; later < count; ++later) {
        auto *label = qobject_cast<QCustom3DLabel *>(findItem(lblPrefix + punProbeItemName(later)));
        if (!label)
            continue;
        label->setObjectName(lblPrefix + punProbeItemName(later - 1));
        label->setText(punProbeLabelText(later - 1));
    }
    adjustAxis();
}

void DataViewer::delete_Item(const QString &itemName)
{
    const QString labelName = lblPrefix + itemName;
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        const QString name = item->objectName();
        if (name != itemName && name != labelName)
            continue;
        scatterGraph->removeCustomItem(item);
    }
}

void DataViewer::setVisible_Item(const QString &entry, bool visible)
{
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        if (isLabel(item))
            continue;
        QString name = item->objectName();
        removePropertiesNames(name);
        if (name == entry)
            item->setVisible(visible);
    }
}

void DataViewer::removePropertiesNames(QString &name) const
{
    if (name == names.blockMesh) {
        name = lblBlockMesh;
        return;
    }
    for (const QString &prefix : {names.stl, names.punProbes, names.initFields, names.lineProbes,
                                  names.meshRefinement}) {
        if (name.startsWith(prefix)) {
            name.remove(0, prefix.size());
            return;
        }
    }
}

// -------------------------------------------------------------- zoom

void DataViewer::setSliderValues(int xValue, int yValue, int zValue)
{
    sliderX = xValue;
    sliderY = yValue;
    sliderZ = zValue;
}

void DataViewer::zoomViewerX(int value)
{
    zoomAxis(scatterGraph->axisX(), value, sliderX);
}

void DataViewer::zoomViewerY(int value)
{
    zoomAxis(scatterGraph->axisY(), value, sliderY);
}

void DataViewer::zoomViewerZ(int value)
{
    zoomAxis(scatterGraph->axisZ(), value, sliderZ);
}

void DataViewer::zoomAxis(QValue3DAxis *axis, int value, int &remembered)
{
    // Moving the slider up by n widens the range by n at each end, down narrows it;
    // a narrowing that would leave no width (or invert the axis) is refused.
    const float step = float(remembered - value);
    const float minimum = axis->min();
    const float maximum = axis->max();
    if (maximum - minimum - 2.0f * step > 0.0f)
        axis->setRange(minimum + step, maximum - step);
    remembered = value;
}

// ------------------------------------------------------- form controls

void DataViewer::on_btnVisorAdjustSize_clicked()
{
    fitted = sceneBox();
    if (fitted)
        setAxes(*fitted);
}

void DataViewer::on_btnVisorViewFront_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetFrontLow);
}

void DataViewer::on_btnVisorViewBack_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetBehindLow);
}

void DataViewer::on_btnVisorViewTop_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetDirectlyAbove);
}

void DataViewer::on_btnVisorViewBottom_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetDirectlyBelow);
}

void DataViewer::on_btnVisorViewInlet_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetLeftLow);
}

void DataViewer::on_btnVisorViewOutlet_clicked()
{
    scatterGraph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetRightLow);
}

void DataViewer::on_btnVisorInfo_clicked()
{
    QCustom3DItem *label = findItem(lblPrefix + names.blockMesh);
    if (label)
        label->setVisible(!label->isVisible());
}

void DataViewer::lstVisorItems_setVisibleItem(QListWidgetItem *entry)
{
    if (entry)
        setVisible_Item(entry->text(), entry->checkState() != Qt::Unchecked);
}

void DataViewer::on_lstVisorItems_itemPressed(QListWidgetItem *entry)
{
    if (!entry)
        return;
    lstVisorItems_setVisibleItem(entry);
    entry->setCheckState(entry->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

void DataViewer::on_lstVisorItems_itemChanged(QListWidgetItem *entry)
{
    lstVisorItems_setVisibleItem(entry);
}
