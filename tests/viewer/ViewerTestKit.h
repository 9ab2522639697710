#pragma once

// The 3D viewer's suites: a shown graph with a fresh DataViewer for each
// test, the scene as text, and box surfaces turned into OBJ twins.

#include "AxesInputHandler.h"
#include "BoxStl.h"
#include "DataViewer.h"
#include "SupportFunctions.h"

#include <QListWidget>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/QCustom3DItem>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QScatter3DSeries>
#include <QtDataVisualization/QScatterDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtTest>

using namespace QtDataVisualization;

namespace {

inline QString number(float value)
{
    return QString::number(double(value), 'g', 5);
}

inline QString vector(const QVector3D &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
}

inline QString colourName(const QColor &colour)
{
    static const QList<QPair<QString, QColor>> known = {
        {QStringLiteral("black"), QColor(0, 0, 0, 70)},    {QStringLiteral("blue"), QColor(0, 0, 255, 150)},
        {QStringLiteral("magenta"), QColor(255, 0, 255, 150)}, {QStringLiteral("cyan"), QColor(0, 255, 255, 150)},
        {QStringLiteral("orange"), QColor(255, 127, 0, 150)}, {QStringLiteral("red"), QColor(255, 0, 0, 150)}};
    for (const auto &entry : known) {
        if (entry.second == colour)
            return entry.first;
    }
    return colour.name(QColor::HexArgb);
}

/// One line per custom item in graph order: labels with their text, items
/// with mesh, place, scaling and texture; hidden ones marked.
inline QString dumpItems(const Q3DScatter *graph)
{
    QStringList lines;
    for (const QCustom3DItem *item : graph->customItems()) {
        const QString hidden = item->isVisible() ? QString() : QStringLiteral(" hidden");
        if (auto *label = qobject_cast<const QCustom3DLabel *>(item)) {
            lines.append(QStringLiteral("%1 \"%2\" at %3%4")
                             .arg(label->objectName(), label->text(), vector(label->position()), hidden));
            continue;
        }
        lines.append(QStringLiteral("%1 %2 at %3 scale %4 %5%6")
                         .arg(item->objectName(), QFileInfo(item->meshFile()).fileName(),
                              vector(item->position()), vector(item->scaling()),
                              colourName(item->property("textureColour").value<QColor>()), hidden));
    }
    return lines.join(QLatin1Char('\n'));
}

inline QString dumpPoints(const Q3DScatter *graph)
{
    const QScatterDataArray *points = graph->seriesList().at(0)->dataProxy()->array();
    QStringList texts;
    for (const QScatterDataItem &point : *points)
        texts.append(vector(point.position()));
    return texts.join(QLatin1Char(' '));
}

inline QString range(const QValue3DAxis *axis)
{
    return number(axis->min()) + QStringLiteral("..") + number(axis->max());
}

inline QString dumpAxes(const Q3DScatter *graph)
{
    return QStringLiteral("X %1 Y %2 Z %3").arg(range(graph->axisX()), range(graph->axisY()), range(graph->axisZ()));
}

inline QString dumpScene(const Q3DScatter *graph)
{
    return dumpItems(graph) + QStringLiteral("\npoints: ") + dumpPoints(graph) + QStringLiteral("\naxes: ")
           + dumpAxes(graph);
}

/// Lines compare better than one long text: a failure names the first differing line.
inline QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

inline QStringList names(const Q3DScatter *graph)
{
    QStringList all;
    for (const QCustom3DItem *item : graph->customItems())
        all.append(item->objectName());
    return all;
}

/// A list entry as the window makes it: ticked, toggled only by the viewer's press handler.
inline QListWidgetItem *addEntry(QListWidget *list, const QString &text)
{
    auto *entry = new QListWidgetItem(text, list);
    entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Checked);
    return entry;
}

/// Share of pixels that \a shown draws clearly darker than \a hidden.
inline double darkenedShare(const QImage &shown, const QImage &hidden)
{
    int darker = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (qGray(shown.pixel(x, y)) + 40 < qGray(hidden.pixel(x, y)))
                ++darker;
        }
    }
    return double(darker) / (shown.width() * shown.height());
}

} // namespace

/// Each test gets a shown graph of its own and the viewer drawing on it.
class ViewerSuite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

protected:
    /// A pixel of a tick label of \a axis on screen, found by rendering with and without its labels.
    QPoint tickLabelPixel(QValue3DAxis *axis);
    /// The OBJ twin the STL reader writes for a box surface from (x0 y0 z0)
    /// to (x1 y1 z1), in flume axes; empty when it could not be made.
    QString boxTwin(const QString &name, double x0, double y0, double z0, double x1, double y1, double z1);

    std::unique_ptr<QTemporaryDir> surfaces;
    QWidget *container = nullptr;
    Q3DScatter *graph = nullptr;
    DataViewer *viewer = nullptr;
};

inline void ViewerSuite::init()
{
    surfaces = std::make_unique<QTemporaryDir>();
    QVERIFY(surfaces->isValid());
    graph = new Q3DScatter;
    container = QWidget::createWindowContainer(graph);
    container->resize(800, 600);
    container->show();
    QVERIFY(QTest::qWaitForWindowExposed(container));
    QVERIFY2(graph->hasContext(), "the graph needs OpenGL: run under Xvfb with Mesa");
    viewer = new DataViewer(graph);
}

inline void ViewerSuite::cleanup()
{
    delete viewer;
    delete container;
    viewer = nullptr;
    container = nullptr;
    graph = nullptr;
    surfaces.reset();
}

inline QString ViewerSuite::boxTwin(const QString &name, double x0, double y0, double z0, double x1, double y1, double z1)
{
    QFile stl(surfaces->filePath(name + QStringLiteral(".stl")));
    if (!stl.open(QIODevice::WriteOnly) || stl.write(boxStl(x0, y0, z0, x1, y1, z1).toUtf8()) < 0)
        return QString();
    stl.close();
    if (!SupportFunctions().convertSTLtoOBJ(surfaces->path(), name).isInitialized())
        return QString();
    return surfaces->filePath(name + QStringLiteral(".obj"));
}

inline QPoint ViewerSuite::tickLabelPixel(QValue3DAxis *axis)
{
    const QSize size = graph->size();
    const QString format = axis->labelFormat();
    axis->setLabelFormat(QStringLiteral(" "));
    const QImage without = graph->renderToImage(0, size);
    axis->setLabelFormat(format);
    const QImage with = graph->renderToImage(0, size);
    QList<QPoint> text;
    QRect box;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) {
                text.append(QPoint(x, y));
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    if (text.isEmpty())
        return QPoint(-1, -1);
    const QPoint centre = box.center();
    return *std::min_element(text.cbegin(), text.cend(), [&centre](const QPoint &a, const QPoint &b) {
        return (a - centre).manhattanLength() < (b - centre).manhattanLength();
    });
}

