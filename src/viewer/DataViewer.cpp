#include "DataViewer.h"

#include "AxesInputHandler.h"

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

using namespace QtDataVisualization;

namespace {

const QString CubeMesh = QStringLiteral(":/Resources/objects/cube.obj");
const QString BarMesh = QStringLiteral(":/Resources/objects/bar.obj");
/// Dynamic property naming the colour an item is painted with (QCustom3DItem has no texture getter).
const char *const TextureColourProperty = "textureColour";

bool isLabel(const QCustom3DItem *item)
{
    return qobject_cast<const QCustom3DLabel *>(item) != nullptr;
}

} // namespace

DataViewer::DataViewer(Q3DScatter *graph)
    : textureBlue(texture(blue)),
      textureMagenta(texture(magenta)),
      textureCyan(texture(cyan)),
      textureOrange(texture(orange)),
      textureBlack(texture(black)),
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

    scatterGraph->setActiveInputHandler(handler);
    handler->setAxes(scatterGraph->axisX(), scatterGraph->axisZ(), scatterGraph->axisY());

    auto *series = new QScatter3DSeries;
    series->setMesh(QAbstract3DSeries::MeshSphere);
    series->setBaseColor(Qt::green);
    scatterGraph->addSeries(series);
}

DataViewer::~DataViewer()
{
    delete scatterGraph;
}

QImage DataViewer::texture(const Rgb &colour)
{
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(QColor(colour.red, colour.green, colour.blue, 150));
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
    // The bar mesh is 0.1 x 0.2 x 2 around its centre: this makes a post 0.1
    // wide in x, 0.2 deep in y, from zMin to zMax.
    const QVector3D position(x, (zMin + zMax) * 0.5f, y - 0.09f);
    const QVector3D scaling(2.0f, 10.0f * (zMax - zMin), 0.2f);
    setTitleLbl(name, position, itemName);
    scatterGraph->addCustomItem(create_Custom3DItem(BarMesh, position, scaling, textureBlue, itemName));
    adjustAxis(x, x, zMin, zMax, y, y);
    restoreDomain(domain);
}

void DataViewer::addLineProbes(const QString &name, double x, double y, double zMin, double zMax)
{
    addLineProbes(name, float(x), float(y), float(zMin), float(zMax));
}

void DataViewer::addFileSTL(const QString &objFile, const QString &name, float xMin, float xMax, float zMin,
                            float zMax, float yMin, float yMax)
{
    const QString itemName = names.stl + name;
    QCustom3DItem *domain = editMeshItem(itemName);
    // The OBJ twin carries the surface's own coordinates; this placement
    // matches how the STL reader writes it.
    const QVector3D position(0.0f, zMin, yMax);
    const QVector3D scaling(2.0f, 2.0f, 2.0f);
    setTitleLbl(name, position, itemName);
    scatterGraph->addCustomItem(create_Custom3DItem(objFile, position, scaling, textureMagenta, itemName));
    adjustAxis(xMin, xMax, zMin, zMax, yMin, yMax);
    restoreDomain(domain);
}

void DataViewer::addFileSTL(const QString &objFile, const QString &name, double xMin, double xMax, double zMin,
                            double zMax, double yMin, double yMax)
{
    addFileSTL(objFile, name, float(xMin), float(xMax), float(zMin), float(zMax), float(yMin), float(yMax));
}

void DataViewer::addPunProbes(int index, float x, float z, float y)
{
    if (index < 0)
        return;
    QScatterDataProxy *proxy = scatterGraph->seriesList().at(seriesPunProbes)->dataProxy();
    const QVector3D point(x, z, y);
    if (index < proxy->itemCount()) {
        proxy->setItem(index, QScatterDataItem(point));
        if (QCustom3DItem *label = findItem(lblPrefix + punProbeItemName(index)))
            label->setPosition(point + QVector3D(0.0f, 0.5f, 0.0f));
    } else {
        // Inserting past the end would corrupt the proxy: the point takes the
        // next free index, and its label is numbered by that index.
        const int appended = proxy->addItem(QScatterDataItem(point));
        setTitleLbl(punProbeLabelText(appended), point, punProbeItemName(appended));
    }
    adjustAxis(x, x, z, z, y, y);
}

void DataViewer::addPunProbes(int index, double x, double z, double y)
{
    addPunProbes(index, float(x), float(z), float(y));
}

void DataViewer::setCube3DItem(const QString &itemName, const QString &labelText, const QImage &image, float a,
                               float b, float c, float d, float e, float f)
{
    if (!(b >= a && f >= e && d >= c))
        return;
    const QVector3D position = createVectorPosition(a, b, c, d, e, f);
    const QVector3D scaling = createVectorScale(a, b, c, d, e, f);
    setTitleLbl(labelText, position, itemName);
    scatterGraph->addCustomItem(create_Custom3DItem(CubeMesh, position, scaling, image, itemName));
    adjustAxis(a, b, c, d, e, f);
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
    label->setFont(QFont(QStringLiteral("Century Gothic"), 2));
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
    return domain;
}

void DataViewer::restoreDomain(QCustom3DItem *domain)
{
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

void DataViewer::adjustAxis(float a, float b, float c, float d, float e, float f)
{
    QValue3DAxis *axisX = scatterGraph->axisX();
    QValue3DAxis *axisY = scatterGraph->axisY();
    QValue3DAxis *axisZ = scatterGraph->axisZ();
    if (hasExtents) {
        // Start from what is shown now, so a zoom or drag is kept where it already covers the new thing.
        xMinExtent = qMin(axisX->min(), a);
        xMaxExtent = qMax(axisX->max(), b);
        yMinExtent = qMin(axisY->min(), c);
        yMaxExtent = qMax(axisY->max(), d);
        zMinExtent = qMin(axisZ->min(), e);
        zMaxExtent = qMax(axisZ->max(), f);
    } else {
        // The graph's initial ranges are placeholders, not part of the flume.
        xMinExtent = a;
        xMaxExtent = b;
        yMinExtent = c;
        yMaxExtent = d;
        zMinExtent = e;
        zMaxExtent = f;
        hasExtents = true;
    }
    axisX->setRange(xMinExtent, xMaxExtent);
    axisY->setRange(yMinExtent, yMaxExtent);
    axisZ->setRange(zMinExtent, zMaxExtent);
    handler->setDragSpeedModifier(15.0f);
}

// ------------------------------------------------- selection and deletion

void DataViewer::selectedPunProbes(int index)
{
    scatterGraph->seriesList().at(seriesPunProbes)->setSelectedItem(index);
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
    repainted->setVisible(item->isVisible());
    scatterGraph->removeCustomItem(item);
    scatterGraph->addCustomItem(repainted);
    return true;
}

void DataViewer::deleteMeshRefinement(const QString &name)
{
    delete_Item(names.meshRefinement + name);
}

void DataViewer::deleteInitFields(const QString &name)
{
    delete_Item(names.initFields + name);
}

void DataViewer::deleteLineProbes(const QString &name)
{
    delete_Item(names.lineProbes + name);
}

void DataViewer::deleteFileSTL(const QString &name)
{
    delete_Item(names.stl + name);
}

void DataViewer::deletePunProbes(int index)
{
    QScatterDataProxy *proxy = scatterGraph->seriesList().at(seriesPunProbes)->dataProxy();
    const int count = proxy->itemCount();
    if (index < 0 || index >= count)
        return;
    proxy->removeItems(index, 1);
    delete_Item(punProbeItemName(index));
    // The labels are named by index: the later ones follow their points down.
    for (int later = index + 1; later < count; ++later) {
        auto *label = qobject_cast<QCustom3DLabel *>(findItem(lblPrefix + punProbeItemName(later)));
        if (!label)
            continue;
        label->setObjectName(lblPrefix + punProbeItemName(later - 1));
        label->setText(punProbeLabelText(later - 1));
    }
}

void DataViewer::delete_Item(const QString &itemName)
{
    const QString labelName = lblPrefix + itemName;
    const QList<QCustom3DItem *> items = scatterGraph->customItems();
    for (QCustom3DItem *item : items) {
        const QString name = item->objectName();
        if (name == itemName || name == labelName)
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
    if (!hasExtents)
        return;
    scatterGraph->axisX()->setRange(xMinExtent, xMaxExtent);
    scatterGraph->axisY()->setRange(yMinExtent, yMaxExtent);
    scatterGraph->axisZ()->setRange(zMinExtent, zMaxExtent);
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
