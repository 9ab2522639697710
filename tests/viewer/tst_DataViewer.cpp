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

QString number(float value)
{
    return QString::number(double(value), 'g', 5);
}

QString vector(const QVector3D &v)
{
    return QStringLiteral("(%1 %2 %3)").arg(number(v.x()), number(v.y()), number(v.z()));
}

QString colourName(const QColor &colour)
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
QString dumpItems(const Q3DScatter *graph)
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

QString dumpPoints(const Q3DScatter *graph)
{
    const QScatterDataArray *points = graph->seriesList().at(0)->dataProxy()->array();
    QStringList texts;
    for (const QScatterDataItem &point : *points)
        texts.append(vector(point.position()));
    return texts.join(QLatin1Char(' '));
}

QString range(const QValue3DAxis *axis)
{
    return number(axis->min()) + QStringLiteral("..") + number(axis->max());
}

QString dumpAxes(const Q3DScatter *graph)
{
    return QStringLiteral("X %1 Y %2 Z %3").arg(range(graph->axisX()), range(graph->axisY()), range(graph->axisZ()));
}

QString dumpScene(const Q3DScatter *graph)
{
    return dumpItems(graph) + QStringLiteral("\npoints: ") + dumpPoints(graph) + QStringLiteral("\naxes: ")
           + dumpAxes(graph);
}

/// Lines compare better than one long text: a failure names the first differing line.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'));
}

QStringList names(const Q3DScatter *graph)
{
    QStringList all;
    for (const QCustom3DItem *item : graph->customItems())
        all.append(item->objectName());
    return all;
}

/// A list entry as the window makes it: ticked, toggled only by the viewer's press handler.
QListWidgetItem *addEntry(QListWidget *list, const QString &text)
{
    auto *entry = new QListWidgetItem(text, list);
    entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Checked);
    return entry;
}

/// Share of pixels that \a shown draws clearly darker than \a hidden.
double darkenedShare(const QImage &shown, const QImage &hidden)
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

class tst_DataViewer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void domainBoxAndItsRedraw();
    void lineProbesStandOnTheirLine_data();
    void lineProbesStandOnTheirLine();
    void boxesAreCutToTheDomain();
    void axesFitWhatIsDrawn();
    void surfaceSitsAtItsOwnCoordinates();
    void unreadableTwinDrawsNothing();
    void selectedProbeShowsItsFlumeCoordinates();
    void slidersZoomFromWhereTheyStand();
    void everyKindInGraphOrder();
    void redrawsKeepTheItemCount();
    void pointProbesAddedMovedAndDeleted();
    void deletingPointProbeOneKeepsTheLabelsOfTenToNineteen();
    void namesMatchExactly();
    void labelToggleShowsTheDomainLabel();
    void itemListPressesHideAndShowItems();
    void zoom_data();
    void zoom();
    void dragAxisLabel_data();
    void dragAxisLabel();
    void dragOutsideTheLabelsTurnsTheCamera();
    void selectionIsRedOnScreen();
    void renderShowsTheMeshes_data();
    void renderShowsTheMeshes();

private:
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

void tst_DataViewer::init()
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

void tst_DataViewer::cleanup()
{
    delete viewer;
    delete container;
    viewer = nullptr;
    container = nullptr;
    graph = nullptr;
    surfaces.reset();
}

QString tst_DataViewer::boxTwin(const QString &name, double x0, double y0, double z0, double x1, double y1, double z1)
{
    QFile stl(surfaces->filePath(name + QStringLiteral(".stl")));
    if (!stl.open(QIODevice::WriteOnly) || stl.write(boxStl(x0, y0, z0, x1, y1, z1).toUtf8()) < 0)
        return QString();
    stl.close();
    if (!SupportFunctions().convertSTLtoOBJ(surfaces->path(), name).isInitialized())
        return QString();
    return surfaces->filePath(name + QStringLiteral(".obj"));
}

void tst_DataViewer::domainBoxAndItsRedraw()
{
    // A flume 0..10 long, 0..10 wide and 0..5 high, in graph order (x, z, y).
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                                              "BlockMeshItem cube.obj at (5 2.5 4.55) scale (10 5 9.1) black\n"
                                              "points: \n"
                                              "axes: X 0..10 Y 0..5 Z 0..10")));

    // A redraw replaces box and label, and the axes fit the new domain.
    viewer->setBlockMesh(2.0, 4.0, 1.0, 3.0, 0.0, 20.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (3 2.5 9.1) hidden\n"
                                              "BlockMeshItem cube.obj at (3 2 9.1) scale (2 2 18.2) black\n"
                                              "points: \n"
                                              "axes: X 2..4 Y 1..3 Z 0..20")));

    // A box whose maximum lies below its minimum is not drawn; the old one is
    // gone all the same, and with nothing drawn the axes stay.
    viewer->setBlockMesh(4.0, 2.0, 1.0, 3.0, 0.0, 20.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("\npoints: \naxes: X 2..4 Y 1..3 Z 0..20")));
}

void tst_DataViewer::lineProbesStandOnTheirLine_data()
{
    QTest::addColumn<QList<double>>("domain"); // graph order; empty: none drawn
    QTest::addColumn<QList<double>>("line");   // x, y, zMin, zMax
    QTest::addColumn<QString>("expected");

    const QList<double> flume3D = {0, 10, 0, 5, 0, 10};
    // The old post stood at y - 0.09 and 0.2 deep: outside a one-cell 2D
    // flume, and outside the depth axis for a line at the domain's y-minimum.
    QTest::newRow("in a 3D flume") << flume3D << QList<double>{2, 3, 0, 1}
                                   << "LineProbes_L1 bar.obj at (2 0.5 3) scale (2 10 0.2) blue\n"
                                      "axes: X 0..10 Y 0..5 Z 0..10";
    QTest::newRow("on the domain's y-minimum") << flume3D << QList<double>{2, 0, 0, 1}
                                               << "LineProbes_L1 bar.obj at (2 0.5 0.05) scale (2 10 0.1) blue\n"
                                                  "axes: X 0..10 Y 0..5 Z 0..10";
    QTest::newRow("2D flume one cell thick") << QList<double>{0, 20, 0, 1, 0, 0.1} << QList<double>{10, 0.05, 0, 1}
                                             << "LineProbes_L1 bar.obj at (10 0.5 0.05) scale (2 10 0.1) blue\n"
                                                "axes: X 0..20 Y 0..1 Z 0..0.1";
    QTest::newRow("outside the domain, shown where it is")
        << flume3D << QList<double>{2, 12, 0, 1}
        << "LineProbes_L1 bar.obj at (2 0.5 12) scale (2 10 0.2) blue\n"
           "axes: X 0..10 Y 0..5 Z 0..12.1";
    QTest::newRow("no domain yet") << QList<double>() << QList<double>{2, 3, 0, 1}
                                   << "LineProbes_L1 bar.obj at (2 0.5 3) scale (2 10 0.2) blue\n"
                                      "axes: X 1.95..2.05 Y 0..1 Z 2.9..3.1";
}

void tst_DataViewer::lineProbesStandOnTheirLine()
{
    QFETCH(QList<double>, domain);
    QFETCH(QList<double>, line);
    QFETCH(QString, expected);

    if (!domain.isEmpty())
        viewer->setBlockMesh(domain[0], domain[1], domain[2], domain[3], domain[4], domain[5]);
    viewer->addLineProbes(QStringLiteral("L1"), line[0], line[1], line[2], line[3]);
    QStringList shown = lines(dumpItems(graph)).filter(QRegularExpression(QStringLiteral("^LineProbes_L1 ")));
    shown.append(QStringLiteral("axes: ") + dumpAxes(graph));
    QCOMPARE(shown, lines(expected));
    // Drawn only while its place lies inside the axes: on screen, it must.
    const QCustom3DItem *post = graph->customItems().at(1);
    for (const auto &[axis, value] : {qMakePair(graph->axisX(), post->position().x()),
                                      qMakePair(graph->axisY(), post->position().y()),
                                      qMakePair(graph->axisZ(), post->position().z())})
        QVERIFY(value >= axis->min() && value <= axis->max());
}

void tst_DataViewer::boxesAreCutToTheDomain()
{
    viewer->setBlockMesh(0.0, 20.0, 0.0, 1.0, 0.0, 0.1);
    // A received case fills the flume with a water box of the whole sea.
    viewer->addInitFields(QStringLiteral("water"), -100.0, 100.0, -100.0, 0.6, -100.0, 100.0);
    viewer->addMeshRefinement(QStringLiteral("near"), 5.0, 25.0, 0.0, 0.5, 0.0, 0.1);
    viewer->addMeshRefinement(QStringLiteral("far"), 30.0, 40.0, 0.0, 0.5, 0.0, 0.1);
    QCOMPARE(lines(dumpScene(graph)),
             lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (10 1 0.0455) hidden\n"
                                  "lbl_InitFields_water \"water\" at (10 0.8 0.0455) hidden\n"
                                  "InitFields_water cube.obj at (10 0.3 0.0455) scale (20 0.6 0.091) cyan\n"
                                  "lbl_MeshRefimentItem_near \"near\" at (12.5 0.75 0.0455) hidden\n"
                                  "MeshRefimentItem_near cube.obj at (12.5 0.25 0.0455) scale (15 0.5 0.091) orange\n"
                                  "lbl_MeshRefimentItem_far \"far\" at (35 0.75 0.0455) hidden\n"
                                  "BlockMeshItem cube.obj at (10 0.5 0.0455) scale (20 1 0.091) black\n"
                                  "points: \n"
                                  "axes: X 0..20 Y 0..1 Z 0..0.1")));

    // A longer flume takes in what it reaches; a hidden box stays hidden.
    viewer->setVisible_Item(QStringLiteral("near"), false);
    viewer->setBlockMesh(0.0, 35.0, 0.0, 1.0, 0.0, 0.1);
    QCOMPARE(lines(dumpScene(graph)),
             lines(QStringLiteral("lbl_InitFields_water \"water\" at (10 0.8 0.0455) hidden\n"
                                  "InitFields_water cube.obj at (17.5 0.3 0.0455) scale (35 0.6 0.091) cyan\n"
                                  "lbl_MeshRefimentItem_near \"near\" at (12.5 0.75 0.0455) hidden\n"
                                  "MeshRefimentItem_near cube.obj at (15 0.25 0.0455) scale (20 0.5 0.091) orange hidden\n"
                                  "lbl_MeshRefimentItem_far \"far\" at (35 0.75 0.0455) hidden\n"
                                  "lbl_BlockMeshItem \"BlockMesh\" at (17.5 1 0.0455) hidden\n"
                                  "MeshRefimentItem_far cube.obj at (32.5 0.25 0.0455) scale (5 0.5 0.091) orange\n"
                                  "BlockMeshItem cube.obj at (17.5 0.5 0.0455) scale (35 1 0.091) black\n"
                                  "points: \n"
                                  "axes: X 0..35 Y 0..1 Z 0..0.1")));

    // A shorter one leaves the far box out again; deleting it still works.
    viewer->setBlockMesh(0.0, 20.0, 0.0, 1.0, 0.0, 0.1);
    QVERIFY(!names(graph).contains(QStringLiteral("MeshRefimentItem_far")));
    viewer->deleteMeshRefinement(QStringLiteral("far"));
    QVERIFY(!names(graph).contains(QStringLiteral("lbl_MeshRefimentItem_far")));
    QCOMPARE(names(graph).last(), QStringLiteral("BlockMeshItem"));
}

void tst_DataViewer::axesFitWhatIsDrawn()
{
    // A new project's 10 x 10 x 5 domain edited into a 20 x 0.4 x 1 flume: the
    // axes follow the domain down as well as up.
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->setBlockMesh(0.0, 20.0, 0.0, 1.0, 0.0, 0.4);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..20 Y 0..1 Z 0..0.4"));

    // A zoom stays while the scene does not change (a probe moved inside the
    // domain), and Adjust axes brings back the fit.
    viewer->addPunProbes(0, 10.0, 0.5, 0.2);
    viewer->zoomViewerX(55);
    viewer->addPunProbes(0, 12.0, 0.5, 0.2);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X -5..25 Y 0..1 Z 0..0.4"));
    viewer->on_btnVisorAdjustSize_clicked();
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..20 Y 0..1 Z 0..0.4"));

    // A surface beyond the domain widens them at once, and its removal takes that back.
    const QString reef = boxTwin(QStringLiteral("reef"), 18.0, 0.1, 0.0, 24.0, 0.3, 1.5);
    QVERIFY(!reef.isEmpty());
    viewer->addFileSTL(reef, QStringLiteral("reef"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..24 Y 0..1.5 Z 0..0.4"));
    viewer->deleteFileSTL(QStringLiteral("reef"));
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..20 Y 0..1 Z 0..0.4"));

    // One probe alone gets room around it.
    viewer->setBlockMesh(1.0, 0.0, 0.0, 1.0, 0.0, 1.0);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 11.5..12.5 Y 0..1 Z -0.3..0.7"));
}

void tst_DataViewer::surfaceSitsAtItsOwnCoordinates()
{
    // A domain away from the origin: the old item stood at x = 0, outside the
    // axes, and the graph did not draw it.
    viewer->setBlockMesh(5.0, 25.0, 0.0, 2.0, 0.0, 1.0);
    const QString reef = boxTwin(QStringLiteral("reef"), 8.0, 0.2, 0.5, 9.0, 0.4, 0.8);
    QVERIFY(!reef.isEmpty());
    // The extents passed in are those of every surface of a project: not used.
    viewer->addFileSTL(reef, QStringLiteral("reef"), 0.0, 30.0, 0.0, 3.0, 0.0, 2.0);
    QCOMPARE(lines(dumpScene(graph)),
             lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (15 1.5 0.455) hidden\n"
                                  "lbl_STLItem_reef \"reef\" at (8.5 1.15 0.3) hidden\n"
                                  "STLItem_reef reef.obj at (8.5 0.65 0.3) scale (2 2 2) magenta\n"
                                  "BlockMeshItem cube.obj at (15 1 0.455) scale (20 2 0.91) black\n"
                                  "points: \n"
                                  "axes: X 5..25 Y 0..2 Z 0..1")));
    // The item draws a copy of the twin centred on its place (the copy's text
    // is proven by tst_CentredObj); the twin itself is left as it was.
    const QCustom3DItem *surface = graph->customItems().at(2);
    QVERIFY(surface->meshFile() != reef);
    QVERIFY(QFileInfo::exists(surface->meshFile()));

    // Inside the domain it shows through the domain box, at the same place as
    // a refinement box of the same bounds.
    graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetFront);
    for (QValue3DAxis *axis : {graph->axisX(), graph->axisY()})
        axis->setRange(7.5f, 9.5f);
    graph->axisY()->setRange(0.0f, 1.0f);
    const QSize size(400, 300);
    const auto coloured = [&](bool (*colour)(QRgb)) {
        const QImage image = graph->renderToImage(0, size);
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (colour(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    const QRect surfacePixels = coloured([](QRgb p) { return qRed(p) > qGreen(p) + 60 && qBlue(p) > qGreen(p) + 60; });
    viewer->setVisible_Item(QStringLiteral("reef"), false);
    viewer->addMeshRefinement(QStringLiteral("same"), 8.0, 9.0, 0.5, 0.8, 0.2, 0.4);
    graph->axisX()->setRange(7.5f, 9.5f);
    graph->axisY()->setRange(0.0f, 1.0f);
    const QRect boxPixels = coloured([](QRgb p) { return qRed(p) > qBlue(p) + 60 && qGreen(p) > qBlue(p) + 20; });
    QVERIFY2(surfacePixels.width() > 20, "the surface is not drawn through the domain box");
    for (const auto &[a, b] : {qMakePair(surfacePixels.left(), boxPixels.left()),
                               qMakePair(surfacePixels.right(), boxPixels.right()),
                               qMakePair(surfacePixels.top(), boxPixels.top()),
                               qMakePair(surfacePixels.bottom(), boxPixels.bottom())})
        QVERIFY2(qAbs(a - b) <= 3, qPrintable(QStringLiteral("surface %1, box %2").arg(a).arg(b)));

    // Its copy goes with the item.
    const QString copy = surface->meshFile();
    viewer->deleteFileSTL(QStringLiteral("reef"));
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_DataViewer::unreadableTwinDrawsNothing()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addFileSTL(surfaces->filePath(QStringLiteral("missing.obj")), QStringLiteral("missing"), 0.0, 1.0, 0.0,
                       1.0, 0.0, 1.0);
    QFile empty(surfaces->filePath(QStringLiteral("empty.obj")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    viewer->addFileSTL(empty.fileName(), QStringLiteral("empty"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    QCOMPARE(names(graph), QStringList({QStringLiteral("lbl_BlockMeshItem"), QStringLiteral("BlockMeshItem")}));
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..10 Y 0..5 Z 0..10"));
}

void tst_DataViewer::selectedProbeShowsItsFlumeCoordinates()
{
    // The probe at flume (10, 0.05, 0.25): graph order (x, z, y).
    viewer->setBlockMesh(0.0, 20.0, 0.0, 1.0, 0.0, 0.1);
    viewer->addPunProbes(0, 10.0, 0.25, 0.05);
    viewer->selectedPunProbes(0);
    QCOMPARE(graph->seriesList().at(0)->itemLabel(), QStringLiteral("10.00, 0.05, 0.25"));
}

void tst_DataViewer::slidersZoomFromWhereTheyStand()
{
    // The sliders of the window outlive a project's viewer: the next one
    // starts from where they stand, so one step zooms by one.
    viewer->setBlockMesh(0.0, 10.0, 0.0, 10.0, 0.0, 10.0);
    viewer->setSliderValues(60, 45, 52);
    viewer->zoomViewerX(61);
    viewer->zoomViewerY(44);
    viewer->zoomViewerZ(52);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X -1..11 Y 1..9 Z 0..10"));
}

void tst_DataViewer::everyKindInGraphOrder()
{
    const QString reef = boxTwin(QStringLiteral("reef"), 4.0, 2.0, 0.0, 6.0, 12.0, 1.5);
    QVERIFY(!reef.isEmpty());
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0, 0.0, 1.0, 3.0, 4.0);
    viewer->addInitFields(QStringLiteral("water"), 0.0, 10.0, 0.0, 2.0, 0.0, 10.0);
    viewer->addLineProbes(QStringLiteral("L1"), 2.0, 3.0, 0.0, 1.0);
    viewer->addFileSTL(reef, QStringLiteral("reef"), 4.0, 6.0, 0.0, 1.5, 2.0, 12.0);
    viewer->addPunProbes(0, 1.0, 0.5, 2.0);

    // The domain box stays the last item; each item has its label before it.
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                            "lbl_MeshRefimentItem_box1 \"box1\" at (1.5 1 3.455) hidden\n"
                            "MeshRefimentItem_box1 cube.obj at (1.5 0.5 3.455) scale (1 1 0.91) orange\n"
                            "lbl_InitFields_water \"water\" at (5 1.5 4.55) hidden\n"
                            "InitFields_water cube.obj at (5 1 4.55) scale (10 2 9.1) cyan\n"
                            "lbl_LineProbes_L1 \"L1\" at (2 1 3) hidden\n"
                            "LineProbes_L1 bar.obj at (2 0.5 3) scale (2 10 0.2) blue\n"
                            "lbl_STLItem_reef \"reef\" at (5 1.25 7) hidden\n"
                            "STLItem_reef reef.obj at (5 0.75 7) scale (2 2 2) magenta\n"
                            "BlockMeshItem cube.obj at (5 2.5 4.55) scale (10 5 9.1) black\n"
                            "lbl_PunProbes_PunProbes_0 \"PunProbes_0\" at (1 1 2) hidden\n"
                            "points: (1 0.5 2)\n"
                            "axes: X 0..10 Y 0..5 Z 0..12")));
}

void tst_DataViewer::redrawsKeepTheItemCount()
{
    // Every edit redraws its item: a leftover label or placeholder per redraw would pile up.
    viewer->addMeshRefinement(QStringLiteral("early"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    QCOMPARE(names(graph), QStringList({QStringLiteral("lbl_MeshRefimentItem_early"),
                                        QStringLiteral("MeshRefimentItem_early")}));

    const QString reef = boxTwin(QStringLiteral("reef"), 4.0, 2.0, 0.0, 6.0, 12.0, 1.5);
    QVERIFY(!reef.isEmpty());
    const auto drawAll = [this, &reef](double shift) {
        viewer->setBlockMesh(0.0, 10.0 + shift, 0.0, 5.0, 0.0, 10.0);
        viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0 + shift, 0.0, 1.0, 3.0, 4.0);
        viewer->addInitFields(QStringLiteral("water"), 0.0, 10.0, 0.0, 2.0 + shift, 0.0, 10.0);
        viewer->addLineProbes(QStringLiteral("L1"), 2.0 + shift, 3.0, 0.0, 1.0);
        viewer->addFileSTL(reef, QStringLiteral("reef"), 4.0, 6.0, 0.0, 1.5 + shift, 2.0, 12.0);
        viewer->addPunProbes(0, 1.0 + shift, 0.5, 2.0);
    };
    drawAll(0.0);
    const QStringList first = names(graph);
    QCOMPARE(first.size(), 13);
    for (int redraw = 1; redraw <= 100; ++redraw)
        drawAll(redraw * 0.01);
    QCOMPARE(names(graph).size(), first.size());
    QVERIFY(!names(graph).contains(QString()));
    QCOMPARE(names(graph).last(), QStringLiteral("BlockMeshItem"));
    QCOMPARE(dumpPoints(graph), QStringLiteral("(2 0.5 2)"));
    // One centred copy of the surface, not one per redraw.
    const int surface = names(graph).indexOf(QStringLiteral("STLItem_reef"));
    QDir copies(QFileInfo(graph->customItems().at(surface)->meshFile()).path());
    QVERIFY(copies.cdUp());
    QCOMPARE(copies.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

void tst_DataViewer::pointProbesAddedMovedAndDeleted()
{
    viewer->addPunProbes(0, 1.0, 1.0, 1.0);
    viewer->addPunProbes(1, 2.0, 1.0, 1.0);
    viewer->addPunProbes(2, 3.0, 1.0, 1.0);  // appended with its label
    viewer->addPunProbes(0, 1.5, 2.0, 1.0);  // moved, its label with it
    viewer->addPunProbes(9, 4.0, 1.0, 1.0);  // past the end: appended as point 3
    viewer->addPunProbes(-1, 9.0, 9.0, 9.0); // no such index: nothing
    QCOMPARE(lines(dumpItems(graph)), lines(QStringLiteral("lbl_PunProbes_PunProbes_0 \"PunProbes_0\" at (1.5 2.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_1 \"PunProbes_1\" at (2 1.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_2 \"PunProbes_2\" at (3 1.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_3 \"PunProbes_3\" at (4 1.5 1) hidden")));
    QCOMPARE(dumpPoints(graph), QStringLiteral("(1.5 2 1) (2 1 1) (3 1 1) (4 1 1)"));

    viewer->addPunProbes(4, 5.0, 1.0, 1.0);
    viewer->deletePunProbes(1);
    // Later points move down by one and their labels follow, named by their new index.
    QCOMPARE(lines(dumpItems(graph)), lines(QStringLiteral("lbl_PunProbes_PunProbes_0 \"PunProbes_0\" at (1.5 2.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_1 \"PunProbes_1\" at (3 1.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_2 \"PunProbes_2\" at (4 1.5 1) hidden\n"
                                              "lbl_PunProbes_PunProbes_3 \"PunProbes_3\" at (5 1.5 1) hidden")));
    QCOMPARE(dumpPoints(graph), QStringLiteral("(1.5 2 1) (3 1 1) (4 1 1) (5 1 1)"));

    viewer->deletePunProbes(4); // no such point
    viewer->selectedPunProbes(2);
    QCOMPARE(graph->seriesList().at(0)->selectedItem(), 2);
    QCOMPARE(dumpPoints(graph), QStringLiteral("(1.5 2 1) (3 1 1) (4 1 1) (5 1 1)"));
}

void tst_DataViewer::deletingPointProbeOneKeepsTheLabelsOfTenToNineteen()
{
    // "PunProbes_1" is a prefix of the names of probes 10 to 19.
    for (int i = 0; i < 20; ++i)
        viewer->addPunProbes(i, double(i), 0.0, 0.0);
    viewer->deletePunProbes(1);
    QStringList expected;
    for (int i = 0; i < 19; ++i)
        expected.append(QStringLiteral("lbl_PunProbes_PunProbes_") + QString::number(i));
    QCOMPARE(names(graph), expected);
    const QList<QCustom3DItem *> items = graph->customItems();
    QCOMPARE(items.at(9)->position().x(), 10.0f); // the former probe 10 is probe 9 now, in its place
}

void tst_DataViewer::namesMatchExactly()
{
    const QString s = boxTwin(QStringLiteral("s"), 0.0, 0.0, 0.0, 1.0, 1.0, 1.0);
    const QString s2 = boxTwin(QStringLiteral("s2"), 0.0, 0.0, 0.0, 1.0, 1.0, 1.0);
    QVERIFY(!s.isEmpty() && !s2.isEmpty());
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addLineProbes(QStringLiteral("L1"), 1.0, 1.0, 0.0, 1.0);
    viewer->addLineProbes(QStringLiteral("L10"), 2.0, 1.0, 0.0, 1.0);
    viewer->addFileSTL(s, QStringLiteral("s"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    viewer->addFileSTL(s2, QStringLiteral("s2"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);

    viewer->selectedLineProbes(QStringLiteral("L1"));
    viewer->selectedSTL(QStringLiteral("s2"));
    viewer->setVisible_Item(QStringLiteral("L1"), false);
    // A repainted item is drawn anew behind the others; the domain box stays last.
    QCOMPARE(lines(dumpItems(graph)),
             lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                                  "lbl_LineProbes_L1 \"L1\" at (1 1 1) hidden\n"
                                  "lbl_LineProbes_L10 \"L10\" at (2 1 1) hidden\n"
                                  "LineProbes_L10 bar.obj at (2 0.5 1) scale (2 10 0.2) blue\n"
                                  "lbl_STLItem_s \"s\" at (0.5 1 0.5) hidden\n"
                                  "STLItem_s s.obj at (0.5 0.5 0.5) scale (2 2 2) magenta\n"
                                  "lbl_STLItem_s2 \"s2\" at (0.5 1 0.5) hidden\n"
                                  "LineProbes_L1 bar.obj at (1 0.5 1) scale (2 10 0.2) red hidden\n"
                                  "STLItem_s2 s2.obj at (0.5 0.5 0.5) scale (2 2 2) red\n"
                                  "BlockMeshItem cube.obj at (5 2.5 4.55) scale (10 5 9.1) black")));

    viewer->deleteLineProbes(QStringLiteral("L1"));
    viewer->deleteFileSTL(QStringLiteral("s"));
    viewer->deleteLineProbes(QStringLiteral("L"));
    QCOMPARE(names(graph), QStringList({QStringLiteral("lbl_BlockMeshItem"), QStringLiteral("lbl_LineProbes_L10"),
                                        QStringLiteral("LineProbes_L10"), QStringLiteral("lbl_STLItem_s2"),
                                        QStringLiteral("STLItem_s2"), QStringLiteral("BlockMeshItem")}));

    viewer->addMeshRefinement(QStringLiteral("r"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    viewer->addInitFields(QStringLiteral("r"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    viewer->deleteMeshRefinement(QStringLiteral("r"));
    QVERIFY(names(graph).contains(QStringLiteral("InitFields_r")));
    viewer->deleteInitFields(QStringLiteral("r"));
    QVERIFY(!names(graph).contains(QStringLiteral("lbl_InitFields_r")));
}

void tst_DataViewer::labelToggleShowsTheDomainLabel()
{
    viewer->on_btnVisorInfo_clicked(); // nothing drawn: nothing to show
    QCOMPARE(lines(dumpItems(graph)), lines(QString()));

    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0, 0.0, 1.0, 3.0, 4.0);
    viewer->on_btnVisorInfo_clicked();
    QCOMPARE(lines(dumpItems(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55)\n"
                            "lbl_MeshRefimentItem_box1 \"box1\" at (1.5 1 3.455) hidden\n"
                            "MeshRefimentItem_box1 cube.obj at (1.5 0.5 3.455) scale (1 1 0.91) orange\n"
                            "BlockMeshItem cube.obj at (5 2.5 4.55) scale (10 5 9.1) black")));

    // After a redraw the one label of the domain sits at the new place, and the toggle still turns it.
    viewer->setBlockMesh(0.0, 20.0, 0.0, 5.0, 0.0, 10.0);
    viewer->on_btnVisorInfo_clicked();
    QCOMPARE(dumpItems(graph).split(QLatin1Char('\n')).filter(QStringLiteral("lbl_BlockMeshItem")),
             QStringList(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (10 3 4.55)")));
    viewer->on_btnVisorInfo_clicked();
    QCOMPARE(dumpItems(graph).split(QLatin1Char('\n')).filter(QStringLiteral("lbl_BlockMeshItem")),
             QStringList(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (10 3 4.55) hidden")));
}

void tst_DataViewer::itemListPressesHideAndShowItems()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0, 0.0, 1.0, 3.0, 4.0);
    viewer->addLineProbes(QStringLiteral("L1"), 1.0, 1.0, 0.0, 1.0);
    viewer->addLineProbes(QStringLiteral("L10"), 2.0, 1.0, 0.0, 1.0);
    viewer->addPunProbes(0, 1.0, 1.0, 1.0);

    QListWidget list;
    connect(&list, &QListWidget::itemPressed, viewer, &DataViewer::on_lstVisorItems_itemPressed);
    connect(&list, &QListWidget::itemChanged, viewer, &DataViewer::on_lstVisorItems_itemChanged);
    for (const QString &text : {QStringLiteral("BlockMesh"), QStringLiteral("box1"), QStringLiteral("L1"),
                                QStringLiteral("PunProbes_0")})
        addEntry(&list, text);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    const auto press = [&list](int row) {
        const QRect rect = list.visualItemRect(list.item(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    const auto hidden = [this] {
        QStringList all;
        for (const QCustom3DItem *item : graph->customItems()) {
            if (!item->isVisible() && !item->objectName().startsWith(QStringLiteral("lbl_")))
                all.append(item->objectName());
        }
        return all;
    };

    press(0);
    press(2);
    QCOMPARE(hidden(), QStringList({QStringLiteral("LineProbes_L1"), QStringLiteral("BlockMeshItem")}));
    QCOMPARE(list.item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(list.item(2)->checkState(), Qt::Unchecked);

    // The check box itself answers the same way as the text: one press, one toggle.
    const QRect row1 = list.visualItemRect(list.item(1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row1.left() + 8, row1.center().y()));
    QCOMPARE(hidden(), QStringList({QStringLiteral("MeshRefimentItem_box1"), QStringLiteral("LineProbes_L1"),
                                    QStringLiteral("BlockMeshItem")}));

    press(0);
    press(1);
    press(2);
    press(3); // point probes cannot be hidden one by one: nothing
    QCOMPARE(hidden(), QStringList());
    QCOMPARE(list.item(3)->checkState(), Qt::Unchecked);
    for (const QCustom3DItem *item : graph->customItems()) {
        if (item->objectName().startsWith(QStringLiteral("lbl_")))
            QVERIFY2(!item->isVisible(), qPrintable(item->objectName()));
    }
}

void tst_DataViewer::zoom_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QList<int>>("sliderValues");
    QTest::addColumn<QString>("expected");

    const QList<char> axes = {'X', 'Y', 'Z'};
    for (char axis : axes) {
        const QByteArray a(1, axis);
        QTest::newRow(a + ": 50 to 60 widens by 10 at each end") << axis << 0.f << 10.f << QList<int>{60} << "-10..20";
        QTest::newRow(a + ": 50 to 60 and back") << axis << 0.f << 10.f << QList<int>{60, 50} << "0..10";
        QTest::newRow(a + ": 50 to 48 narrows") << axis << 0.f << 10.f << QList<int>{48} << "2..8";
        QTest::newRow(a + ": 50 to 40 would leave no width") << axis << 0.f << 10.f << QList<int>{40} << "0..10";
        QTest::newRow(a + ": refused value still remembered") << axis << 0.f << 10.f << QList<int>{40, 50}
                                                              << "-10..20";
        QTest::newRow(a + ": narrow range 5..10 by 3 would invert") << axis << 5.f << 10.f << QList<int>{47}
                                                                     << "5..10";
        QTest::newRow(a + ": negative range narrows") << axis << -10.f << -2.f << QList<int>{48} << "-8..-4";
    }
}

void tst_DataViewer::zoom()
{
    QFETCH(char, axis);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(QList<int>, sliderValues);
    QFETCH(QString, expected);

    viewer->setBlockMesh(minimum, maximum, minimum, maximum, minimum, maximum);
    QValue3DAxis *zoomed = axis == 'X' ? graph->axisX() : axis == 'Y' ? graph->axisY() : graph->axisZ();
    for (int value : sliderValues) {
        if (axis == 'X')
            viewer->zoomViewerX(value);
        else if (axis == 'Y')
            viewer->zoomViewerY(value);
        else
            viewer->zoomViewerZ(value);
    }
    QCOMPARE(range(zoomed), expected);
    const QString untouched = number(minimum) + QStringLiteral("..") + number(maximum);
    for (QValue3DAxis *other : {graph->axisX(), graph->axisY(), graph->axisZ()}) {
        if (other != zoomed)
            QCOMPARE(range(other), untouched);
    }

    viewer->on_btnVisorAdjustSize_clicked();
    QCOMPARE(dumpAxes(graph), QStringLiteral("X %1 Y %1 Z %1").arg(untouched));
}

QPoint tst_DataViewer::tickLabelPixel(QValue3DAxis *axis)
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

void tst_DataViewer::dragAxisLabel_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<QPoint>("move");
    QTest::addColumn<QString>("expected");

    // Camera x rotation 0: the X range shifts against the mouse by pixels / 15,
    // the other two with it by the vertical pixels / 15.
    QTest::newRow("X label, 30 px right") << 'X' << QPoint(30, 0) << "X -2..8 Y 0..5 Z 0..10";
    QTest::newRow("X label, 45 px left") << 'X' << QPoint(-45, 0) << "X 3..13 Y 0..5 Z 0..10";
    QTest::newRow("X label, vertical move") << 'X' << QPoint(0, 30) << "X 0..10 Y 0..5 Z 0..10";
    QTest::newRow("vertical (Z (m)) label, 30 px down") << 'Y' << QPoint(0, 30) << "X 0..10 Y 2..7 Z 0..10";
    QTest::newRow("depth (Y (m)) label, 30 px down") << 'Z' << QPoint(0, 30) << "X 0..10 Y 0..5 Z 2..12";
}

void tst_DataViewer::dragAxisLabel()
{
    QFETCH(char, axis);
    QFETCH(QPoint, move);
    QFETCH(QString, expected);

    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetFront);
    QCOMPARE(graph->scene()->activeCamera()->xRotation(), 0.0f);
    QValue3DAxis *dragged = axis == 'X' ? graph->axisX() : axis == 'Y' ? graph->axisY() : graph->axisZ();
    const auto element = axis == 'X'   ? QAbstract3DGraph::ElementAxisXLabel
                         : axis == 'Y' ? QAbstract3DGraph::ElementAxisYLabel
                                       : QAbstract3DGraph::ElementAxisZLabel;
    // Titles move when labels change size; without them every changed pixel is a tick label.
    for (QValue3DAxis *each : {graph->axisX(), graph->axisY(), graph->axisZ()})
        each->setTitleVisible(false);
    const QPoint label = tickLabelPixel(dragged);
    QVERIFY(label.x() >= 0);

    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, label);
    QTRY_COMPARE(graph->selectedElement(), element);
    // Two steps, so the drag adds up from the previous mouse position.
    QTest::mouseMove(graph, label + move / 3);
    QTest::mouseMove(graph, label + move);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, label + move);
    QCOMPARE(dumpAxes(graph), expected);
    QCOMPARE(viewer->inputHandler()->dragState(), int(AxesInputHandler::DragNone));

    viewer->on_btnVisorAdjustSize_clicked();
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..10 Y 0..5 Z 0..10"));
}

void tst_DataViewer::dragOutsideTheLabelsTurnsTheCamera()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetFront);
    const QPoint empty(10, 10);
    const auto drag = [this, &empty](Qt::MouseButton button) {
        QTest::mousePress(graph, button, Qt::NoModifier, empty);
        QTest::mouseMove(graph, empty + QPoint(40, 0));
        QTest::mouseMove(graph, empty + QPoint(80, 0));
        QTest::mouseRelease(graph, button, Qt::NoModifier, empty + QPoint(80, 0));
    };

    drag(Qt::LeftButton);
    QTRY_COMPARE(graph->selectedElement(), QAbstract3DGraph::ElementNone);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..10 Y 0..5 Z 0..10"));

    drag(Qt::RightButton);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..10 Y 0..5 Z 0..10"));
    QVERIFY(graph->scene()->activeCamera()->xRotation() != 0.0f);
}

void tst_DataViewer::selectionIsRedOnScreen()
{
    const auto share = [this](bool (*colour)(QRgb)) {
        const QImage image = graph->renderToImage(0, QSize(300, 200));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += colour(image.pixel(x, y)) ? 1 : 0;
        }
        return double(count) / (image.width() * image.height());
    };
    const auto reddish = [](QRgb p) { return qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p); };
    const auto bluish = [](QRgb p) { return qBlue(p) > 2 * qGreen(p) && qBlue(p) > 2 * qRed(p); };

    // Selected in the same turn as it was drawn, before the graph has drawn a frame.
    viewer->addLineProbes(QStringLiteral("L1"), 0.5, 0.5, 0.0, 1.0);
    for (QValue3DAxis *axis : {graph->axisX(), graph->axisY(), graph->axisZ()})
        axis->setRange(0.3f, 0.7f);
    viewer->selectedLineProbes(QStringLiteral("L1"));
    QVERIFY2(share(reddish) > 0.01, "the selected probe is not red on screen");
    QCOMPARE(share(bluish), 0.0);

    viewer->selectedLineProbes(QStringLiteral("L2"));
    QVERIFY2(share(bluish) > 0.01, "the probe is not blue again");
    QCOMPARE(share(reddish), 0.0);
}

void tst_DataViewer::renderShowsTheMeshes_data()
{
    QTest::addColumn<QList<double>>("domain"); // graph order
    QTest::addColumn<QList<double>>("line");   // x, y, zMin, zMax
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("minimumShare");

    const QList<double> flume3D = {0, 10, 0, 5, 0, 10};
    QTest::newRow("domain box (cube.obj)") << flume3D << QList<double>{5, 5, 0, 5} << "BlockMesh" << 0.2;
    QTest::newRow("line probe (bar.obj)") << flume3D << QList<double>{5, 5, 0, 5} << "post" << 0.002;
    QTest::newRow("line probe on the y-minimum") << flume3D << QList<double>{5, 0, 0, 5} << "post" << 0.001;
    QTest::newRow("line probe in a 2D flume one cell thick")
        << QList<double>{0, 20, 0, 1, 0, 0.1} << QList<double>{10, 0.05, 0, 1} << "post" << 0.001;
}

void tst_DataViewer::renderShowsTheMeshes()
{
    QFETCH(QList<double>, domain);
    QFETCH(QList<double>, line);
    QFETCH(QString, entry);
    QFETCH(double, minimumShare);

    viewer->setBlockMesh(domain[0], domain[1], domain[2], domain[3], domain[4], domain[5]);
    viewer->addLineProbes(QStringLiteral("post"), line[0], line[1], line[2], line[3]);
    viewer->setVisible_Item(entry == QStringLiteral("post") ? QStringLiteral("BlockMesh") : QStringLiteral("post"),
                            false);
    const QSize size(400, 300);
    const QImage shown = graph->renderToImage(0, size);
    viewer->setVisible_Item(entry, false);
    const QImage hidden = graph->renderToImage(0, size);
    QCOMPARE(shown.size(), size);
    const double share = darkenedShare(shown, hidden);
    QVERIFY2(share >= minimumShare, qPrintable(QStringLiteral("only %1 of the pixels darkened").arg(share)));
}

QTEST_MAIN(tst_DataViewer)
#include "tst_DataViewer.moc"
