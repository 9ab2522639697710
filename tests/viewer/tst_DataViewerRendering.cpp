// What the 3D viewer puts on screen, read from rendered images: a selection
// drawn red, the meshes drawn where their items stand.
#include "BinaryStl.h"
#include "ViewerTestKit.h"

#include <cmath>

#include <QtTest>

// Each test renders the graph to an image and reads the result from its pixels, so it does not
// depend on the window being on screen.
class tst_DataViewerRendering : public ViewerSuite
{
    Q_OBJECT

private slots:
    void selectionIsRedOnScreen();
    void renderShowsTheMeshes_data();
    void renderShowsTheMeshes();
    void domainStaysSeeThroughAfterASurfacePreparedAside();
};

void tst_DataViewerRendering::selectionIsRedOnScreen()
{
    // Renders a 300 by 200 image and returns the fraction of its pixels that the colour test
    // accepts, from 0 to 1; for example, 600 matching pixels of the 60000 give 0.01.
    const auto share = [this](bool (*colour)(QRgb)) {
        const QImage image = graph->renderToImage(0, QSize(300, 200));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += colour(image.pixel(x, y)) ? 1 : 0;
        }
        return double(count) / (image.width() * image.height());
    };
    // A pixel counts only when its red is more than twice its green and its blue, so grey
    // background and grey edges never count.
    const auto reddish = [](QRgb p) { return qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p); };
    const auto bluish = [](QRgb p) { return qBlue(p) > 2 * qGreen(p) && qBlue(p) > 2 * qRed(p); };

    // Selected in the same turn as it was drawn, before the graph has drawn a frame.
    viewer->addLineProbes(QStringLiteral("L1"), 0.5, 0.5, 0.0, 1.0);
    // Narrows every axis to 0.3..0.7 around the line at x 0.5 and y 0.5, so the post covers a
    // larger part of the image.
    for (QValue3DAxis *axis : {graph->axisX(), graph->axisY(), graph->axisZ()})
        axis->setRange(0.3f, 0.7f);
    // The selection comes straight after the probe was added and the ranges set, with no frame
    // rendered in between.
    viewer->selectedLineProbes(QStringLiteral("L1"));
    QVERIFY2(share(reddish) > 0.01, "the selected probe is not red on screen");
    // Exactly zero: while the probe is selected, no pixel may still show it blue.
    QCOMPARE(share(bluish), 0.0);

    // Only L1 was added, so selecting L2 has to leave L1 unselected and drawn blue again.
    viewer->selectedLineProbes(QStringLiteral("L2"));
    QVERIFY2(share(bluish) > 0.01, "the probe is not blue again");
    QCOMPARE(share(reddish), 0.0);
}

void tst_DataViewerRendering::renderShowsTheMeshes_data()
{
    QTest::addColumn<QList<double>>("domain"); // graph order
    QTest::addColumn<QList<double>>("line");   // x, y, zMin, zMax
    QTest::addColumn<QString>("entry");
    // The smallest fraction of pixels that must change when the entry is hidden; the domain box
    // covers far more of the image than a thin post.
    QTest::addColumn<double>("minimumShare");

    const QList<double> flume3D = {0, 10, 0, 5, 0, 10};
    QTest::newRow("domain box (cube.obj)") << flume3D << QList<double>{5, 5, 0, 5} << "BlockMesh" << 0.2;
    QTest::newRow("line probe (bar.obj)") << flume3D << QList<double>{5, 5, 0, 5} << "post" << 0.002;
    QTest::newRow("line probe on the y-minimum") << flume3D << QList<double>{5, 0, 0, 5} << "post" << 0.001;
    QTest::newRow("line probe in a 2D flume one cell thick")
        << QList<double>{0, 20, 0, 1, 0, 0.1} << QList<double>{10, 0.05, 0, 1} << "post" << 0.001;
}

void tst_DataViewerRendering::renderShowsTheMeshes()
{
    QFETCH(QList<double>, domain);
    QFETCH(QList<double>, line);
    QFETCH(QString, entry);
    QFETCH(double, minimumShare);

    viewer->setBlockMesh(domain[0], domain[1], domain[2], domain[3], domain[4], domain[5]);
    viewer->addLineProbes(QStringLiteral("post"), line[0], line[1], line[2], line[3]);
    // Hides the other mesh first, so the only difference between the two images is the entry under
    // test.
    viewer->setVisible_Item(entry == QStringLiteral("post") ? QStringLiteral("BlockMesh") : QStringLiteral("post"),
                            false);
    const QSize size(400, 300);
    const QImage shown = graph->renderToImage(0, size);
    viewer->setVisible_Item(entry, false);
    // The same scene rendered again at the same size, now without the entry; darkenedShare
    // compares the two images.
    const QImage hidden = graph->renderToImage(0, size);
    QCOMPARE(shown.size(), size);
    const double share = darkenedShare(shown, hidden);
    QVERIFY2(share >= minimumShare, qPrintable(QStringLiteral("only %1 of the pixels darkened").arg(share)));
}

// A surface's copy is prepared aside while the shown graph goes on drawing
// frames: the domain box must come out of it see-through, not opaque black
// (a frame drawn while the box was out of the graph dropped its texture).
// The sheet is big enough that its preparation outlasts a frame.
void tst_DataViewerRendering::domainStaysSeeThroughAfterASurfacePreparedAside()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    const QSize size(400, 300);
    // The fraction of pixels whose three channels are all below 30.
    const auto blackShare = [&] {
        const QImage image = graph->renderToImage(0, size);
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                black += qRed(image.pixel(x, y)) < 30 && qGreen(image.pixel(x, y)) < 30 && qBlue(image.pixel(x, y)) < 30;
        }
        return double(black) / (size.width() * size.height());
    };
    const double before = blackShare();
    // Before any surface is added, the see-through box leaves fewer than 5% of the pixels black.
    QVERIFY2(before < 0.05, qPrintable(QStringLiteral("%1 of the pixels black before").arg(before)));

    const int side = 200;
    QFile stl(surfaces->filePath(QStringLiteral("sheet.stl")));
    QVERIFY(stl.open(QIODevice::WriteOnly));
    // The header's facet count must equal the facets appended below: 2 × 200 × 200 = 80000, two
    // triangles for each grid cell.
    QByteArray facets = BinaryStl::header("sheet", quint32(2 * side * side));
    // Maps grid corner (i, j) onto 0..10 in x and y and gives it a gentle wave in z around 0.5;
    // corner (0, 0) becomes (0, 0, 0.5) and corner (200, 200) becomes (10, 10, 0.5 + 0.1·sin
    // 10·cos 10).
    const auto point = [side](int i, int j) {
        const float x = 10.0f * i / side;
        const float y = 10.0f * j / side;
        return QVector3D(x, y, 0.5f + 0.1f * std::sin(x) * std::cos(y));
    };
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            // The cell is split along its diagonal from (i, j) to (i+1, j+1).
            BinaryStl::appendFacet(facets, QVector3D(0, 0, 1), point(i, j), point(i + 1, j), point(i + 1, j + 1));
            BinaryStl::appendFacet(facets, QVector3D(0, 0, 1), point(i, j), point(i + 1, j + 1), point(i, j + 1));
        }
    }
    // Checks that the whole byte array was written, so the converter never reads a cut-off file.
    QCOMPARE(stl.write(facets), qint64(facets.size()));
    stl.close();
    // The conversion writes sheet.obj next to sheet.stl, and the viewer loads that file below.
    QVERIFY(SupportFunctions().convertSTLtoOBJ(surfaces->path(), QStringLiteral("sheet")).isInitialized());
    viewer->addFileSTL(surfaces->filePath(QStringLiteral("sheet.obj")), QStringLiteral("sheet"), 0.0, 0.0, 0.0, 0.0,
                       0.0, 0.0);
    // The measurement is only valid once the viewer reports the surface as shown.
    QVERIFY(viewer->showsSurface(QStringLiteral("sheet")));
    const double after = blackShare();
    QVERIFY2(after < 0.05, qPrintable(QStringLiteral("%1 of the pixels black after the surface").arg(after)));
}

QTEST_MAIN(tst_DataViewerRendering)
#include "tst_DataViewerRendering.moc"
