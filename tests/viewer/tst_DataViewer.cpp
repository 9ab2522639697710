// The 3D viewer's scene as text: the domain, probes, boxes and surfaces it
// draws, their names, order and labels, and the axes that fit them.
#include "ViewerTestKit.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

/// The inode of the file at \a path (a file written again has another); 0 when there is none.
ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class tst_DataViewer : public ViewerSuite
{
    Q_OBJECT

private slots:
    void domainBoxAndItsRedraw();
    void boxesAreCutToTheDomain();
    void axesFitWhatIsDrawn();
    void surfaceSitsAtItsOwnCoordinates();
    void twinDrawsNothing_data();
    void twinDrawsNothing();
    void everyKindInGraphOrder();
    void redrawsKeepTheItemCount();
    void namesMatchExactly();
    void labelToggleShowsTheDomainLabel();
    void itemListPressesHideAndShowItems();
};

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

    // Its copy stays for the next opening, which draws it as it is.
    const QString copy = surface->meshFile();
    viewer->deleteFileSTL(QStringLiteral("reef"));
    QVERIFY(QFileInfo::exists(copy));
    viewer->addFileSTL(reef, QStringLiteral("reef"), 0.0, 30.0, 0.0, 3.0, 0.0, 2.0);
    const int redrawn = names(graph).indexOf(QStringLiteral("STLItem_reef"));
    QVERIFY(redrawn >= 0);
    QCOMPARE(graph->customItems().at(redrawn)->meshFile(), copy);
}

void tst_DataViewer::twinDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("text"); // null: no file

    const QByteArray triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("");
    // Qt's OBJ loader crashes on these when the graph draws them: only a
    // twin this program wrote is handed to it.
    QTest::newRow("another program's, faces without normals") << triangle + "f 1 2 3\n";
    QTest::newRow("another program's, texture corners only") << triangle + "vt 0 0\nf 1/1 2/1 3/1\n";
    QTest::newRow("another program's, faces as ours are") << triangle + "vn 0 0 1\nf 1//1 2//1 3//1\n";
}

void tst_DataViewer::twinDrawsNothing()
{
    QFETCH(QByteArray, text);
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    const QString path = surfaces->filePath(QStringLiteral("weed.obj"));
    if (!text.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    }
    viewer->addFileSTL(path, QStringLiteral("weed"), 0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
    // The graph reads an item's mesh when it draws it.
    QVERIFY(!graph->renderToImage(0, QSize(64, 64)).isNull());
    QCOMPARE(names(graph), QStringList({QStringLiteral("lbl_BlockMeshItem"), QStringLiteral("BlockMeshItem")}));
    QCOMPARE(dumpAxes(graph), QStringLiteral("X 0..10 Y 0..5 Z 0..10"));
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

    // The domain box stays the last item, the see-through boxes come after
    // every surface (drawn before, their faces hide a surface inside them);
    // each item has its label before it.
    QCOMPARE(lines(dumpScene(graph)), lines(QStringLiteral("lbl_BlockMeshItem \"BlockMesh\" at (5 3 4.55) hidden\n"
                            "lbl_MeshRefimentItem_box1 \"box1\" at (1.5 1 3.455) hidden\n"
                            "lbl_InitFields_water \"water\" at (5 1.5 4.55) hidden\n"
                            "lbl_LineProbes_L1 \"L1\" at (2 1 3) hidden\n"
                            "LineProbes_L1 bar.obj at (2 0.5 3) scale (2 10 0.2) blue\n"
                            "lbl_STLItem_reef \"reef\" at (5 1.25 7) hidden\n"
                            "STLItem_reef reef.obj at (5 0.75 7) scale (2 2 2) magenta\n"
                            "MeshRefimentItem_box1 cube.obj at (1.5 0.5 3.455) scale (1 1 0.91) orange\n"
                            "InitFields_water cube.obj at (5 1 4.55) scale (10 2 9.1) cyan\n"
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
    const QString copy = graph->customItems().at(first.indexOf(QStringLiteral("STLItem_reef")))->meshFile();
    const ino_t copyInode = inodeOf(copy);
    for (int redraw = 1; redraw <= 100; ++redraw)
        drawAll(redraw * 0.01);
    QCOMPARE(names(graph).size(), first.size());
    QVERIFY(!names(graph).contains(QString()));
    QCOMPARE(names(graph).last(), QStringLiteral("BlockMeshItem"));
    QCOMPARE(dumpPoints(graph), QStringLiteral("(2 0.5 2)"));
    // One centred copy of the surface, drawn by every redraw, not one per redraw.
    const int surface = names(graph).indexOf(QStringLiteral("STLItem_reef"));
    QCOMPARE(graph->customItems().at(surface)->meshFile(), copy);
    QCOMPARE(inodeOf(copy), copyInode);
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

QTEST_MAIN(tst_DataViewer)
#include "tst_DataViewer.moc"
