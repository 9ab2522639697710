#include "AxesInputHandler.h"
#include "DataViewer.h"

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
        {QStringLiteral("black"), QColor(0, 0, 0, 150)},   {QStringLiteral("blue"), QColor(0, 0, 255, 150)},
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

    QWidget *container = nullptr;
    Q3DScatter *graph = nullptr;
    DataViewer *viewer = nullptr;
};

void tst_DataViewer::init()
{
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
}

void tst_DataViewer::domainBoxAndItsRedraw()
{
    // A flume 0..10 long, 0..10 wide and 0..5 high, in graph order (x, z, y).
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                                              "BlockMeshItem cube.obj at (5 2.5 4.55) scale (10 5 9.1) black\n"
                                              "points: \n"
                                              "axes: X 0..10 Y 0..5 Z 0..10")));

    // A redraw replaces box and label; the axes only grow.
    viewer->setBlockMesh(2.0, 4.0, 1.0, 3.0, 0.0, 20.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (3 2.5 9.1) hidden\n"
                                              "BlockMeshItem cube.obj at (3 2 9.1) scale (2 2 18.2) black\n"
                                              "points: \n"
                                              "axes: X 0..10 Y 0..5 Z 0..20")));

    // A box whose maximum lies below its minimum is not drawn; the old one is gone all the same.
    viewer->setBlockMesh(4.0, 2.0, 1.0, 3.0, 0.0, 20.0);
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("\npoints: \naxes: X 0..10 Y 0..5 Z 0..20")));
}

void tst_DataViewer::everyKindInGraphOrder()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0, 0.0, 1.0, 3.0, 4.0);
    viewer->addInitFields(QStringLiteral("water"), 0.0, 10.0, 0.0, 2.0, 0.0, 10.0);
    viewer->addLineProbes(QStringLiteral("L1"), 2.0, 3.0, 0.0, 1.0);
    viewer->addFileSTL(QStringLiteral("/case/constant/triSurface/reef.obj"), QStringLiteral("reef"), 4.0, 6.0, 0.0,
                       1.5, 2.0, 12.0);
    viewer->addPunProbes(0, 1.0, 0.5, 2.0);

    // The domain box stays the last item; each item has its label before it.
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                            "lbl_MeshRefimentItem_box1 \"box1\" at (1.5 1 3.455) hidden\n"
                            "MeshRefimentItem_box1 cube.obj at (1.5 0.5 3.455) scale (1 1 0.91) orange\n"
                            "lbl_InitFields_water \"water\" at (5 1.5 4.55) hidden\n"
                            "InitFields_water cube.obj at (5 1 4.55) scale (10 2 9.1) cyan\n"
                            "lbl_LineProbes_L1 \"L1\" at (2 1 2.91) hidden\n"
                            "LineProbes_L1 bar.obj at (2 0.5 2.91) scale (2 10 0.2) blue\n"
                            "lbl_STLItem_reef \"reef\" at (0 0.5 12) hidden\n"
                            "STLItem_reef reef.obj at (0 0 12) scale (2 2 2) magenta\n"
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

    const auto drawAll = [this](double shift) {
        viewer->setBlockMesh(0.0, 10.0 + shift, 0.0, 5.0, 0.0, 10.0);
        viewer->addMeshRefinement(QStringLiteral("box1"), 1.0, 2.0 + shift, 0.0, 1.0, 3.0, 4.0);
        viewer->addInitFields(QStringLiteral("water"), 0.0, 10.0, 0.0, 2.0 + shift, 0.0, 10.0);
        viewer->addLineProbes(QStringLiteral("L1"), 2.0 + shift, 3.0, 0.0, 1.0);
        viewer->addFileSTL(QStringLiteral("reef.obj"), QStringLiteral("reef"), 4.0, 6.0, 0.0, 1.5 + shift, 2.0, 12.0);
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
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addLineProbes(QStringLiteral("L1"), 1.0, 1.0, 0.0, 1.0);
    viewer->addLineProbes(QStringLiteral("L10"), 2.0, 1.0, 0.0, 1.0);
    viewer->addFileSTL(QStringLiteral("s.obj"), QStringLiteral("s"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    viewer->addFileSTL(QStringLiteral("s2.obj"), QStringLiteral("s2"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);

    viewer->selectedLineProbes(QStringLiteral("L1"));
    viewer->selectedSTL(QStringLiteral("s2"));
    viewer->setVisible_Item(QStringLiteral("L1"), false);
    // A repainted item is drawn anew behind the others; the domain box stays last.
    QCOMPARE(lines(dumpItems(graph)),
             lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                                  "lbl_LineProbes_L1 \"L1\" at (1 1 0.91) hidden\n"
                                  "lbl_LineProbes_L10 \"L10\" at (2 1 0.91) hidden\n"
                                  "LineProbes_L10 bar.obj at (2 0.5 0.91) scale (2 10 0.2) blue\n"
                                  "lbl_STLItem_s \"s\" at (0 0.5 1) hidden\n"
                                  "STLItem_s s.obj at (0 0 1) scale (2 2 2) magenta\n"
                                  "lbl_STLItem_s2 \"s2\" at (0 0.5 1) hidden\n"
                                  "LineProbes_L1 bar.obj at (1 0.5 0.91) scale (2 10 0.2) red hidden\n"
                                  "STLItem_s2 s2.obj at (0 0 1) scale (2 2 2) red\n"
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
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("minimumShare");

    QTest::newRow("domain box (cube.obj)") << QStringLiteral("BlockMesh") << 0.2;
    QTest::newRow("line probe (bar.obj)") << QStringLiteral("post") << 0.002;
}

void tst_DataViewer::renderShowsTheMeshes()
{
    QFETCH(QString, entry);
    QFETCH(double, minimumShare);

    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    viewer->addLineProbes(QStringLiteral("post"), 5.0, 5.0, 0.0, 5.0);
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
