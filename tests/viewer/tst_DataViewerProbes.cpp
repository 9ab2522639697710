// The probes in the 3D viewer's scene: line probes standing on their line,
// point probes added, moved and deleted with their labels.
#include "ViewerTestKit.h"

#include <QtTest>

class tst_DataViewerProbes : public ViewerSuite
{
    Q_OBJECT

private slots:
    void lineProbesStandOnTheirLine_data();
    void lineProbesStandOnTheirLine();
    void pointProbesAddedMovedAndDeleted();
    void deletingPointProbeOneKeepsTheLabelsOfTenToNineteen();
    void labelsShowTheDigitsOfTheirPlace_data();
    void labelsShowTheDigitsOfTheirPlace();
};

void tst_DataViewerProbes::lineProbesStandOnTheirLine_data()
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

void tst_DataViewerProbes::lineProbesStandOnTheirLine()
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

void tst_DataViewerProbes::pointProbesAddedMovedAndDeleted()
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

void tst_DataViewerProbes::deletingPointProbeOneKeepsTheLabelsOfTenToNineteen()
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

void tst_DataViewerProbes::labelsShowTheDigitsOfTheirPlace_data()
{
    QTest::addColumn<QList<double>>("domain"); // graph order
    QTest::addColumn<QList<double>>("probe");  // graph order
    QTest::addColumn<QString>("label");        // the selected probe's, x, y, z as the flume counts them
    QTest::addColumn<QString>("heightTicks");
    // A flume of a few millimetres: the probe stood at "0.01" and the
    // height ticked "0.00 0.00 0.01 0.01 0.01 0.01".
    QTest::newRow("a flume of millimetres") << QList<double>{0, 0.3, 0, 0.0146, 0, 0.02} << QList<double>{0.1, 0.0073, 0.01}
                                            << "0.1, 0.01, 0.0073"
                                            << "0.0000 0.0029 0.0058 0.0088 0.0117 0.0146";
    QTest::newRow("a flume of metres") << QList<double>{0, 20, 0, 1, 0, 0.1} << QList<double>{10, 0.25, 0.05}
                                       << "10, 0.05, 0.25" << "0.00 0.20 0.40 0.60 0.80 1.00";
    // The axes tick to two decimals here: the label read "0.50, 0.03, 0.31".
    QTest::newRow("more digits than the ticks") << QList<double>{0, 1.25, 0, 0.625, 0, 0.05}
                                                << QList<double>{0.5, 0.3125, 0.025} << "0.5, 0.025, 0.3125"
                                                << "0.00 0.13 0.25 0.38 0.50 0.63";
    QTest::newRow("fifteen digits typed") << QList<double>{0, 20, 0, 1, 0, 0.1}
                                          << QList<double>{2.12345678901234, 0.123456789012345, 0.05}
                                          << "2.12345678901234, 0.05, 0.123456789012345"
                                          << "0.00 0.20 0.40 0.60 0.80 1.00";
}

// A probe's label reads its place with every digit given, while the axes
// tick with the digits their range needs, whatever the size of the flume.
void tst_DataViewerProbes::labelsShowTheDigitsOfTheirPlace()
{
    QFETCH(QList<double>, domain);
    QFETCH(QList<double>, probe);
    QFETCH(QString, label);
    QFETCH(QString, heightTicks);
    viewer->setBlockMesh(domain[0], domain[1], domain[2], domain[3], domain[4], domain[5]);
    viewer->addPunProbes(0, probe[0], probe[1], probe[2]);
    viewer->selectedPunProbes(0);
    graph->renderToImage(0, QSize(64, 64));
    QTRY_COMPARE(graph->seriesList().at(0)->itemLabel(), label);
    QCOMPARE(graph->axisY()->labels().join(' '), heightTicks);
    // Picked in the view (the graph selects the point itself), a probe reads alike.
    viewer->addPunProbes(1, 0.5, 0.5, 0.5);
    graph->seriesList().at(0)->setSelectedItem(1);
    graph->renderToImage(0, QSize(64, 64));
    QTRY_COMPARE(graph->seriesList().at(0)->itemLabel(), QStringLiteral("0.5, 0.5, 0.5"));
    graph->seriesList().at(0)->setSelectedItem(0);
    graph->renderToImage(0, QSize(64, 64));
    QTRY_COMPARE(graph->seriesList().at(0)->itemLabel(), label);
}

QTEST_MAIN(tst_DataViewerProbes)
#include "tst_DataViewerProbes.moc"
