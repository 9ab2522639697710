// The 3D viewer under the mouse: a probe selected shows its coordinates, an
// axis label dragged moves its axis, a drag elsewhere turns the camera.
#include "ViewerTestKit.h"

#include <QtTest>

class tst_DataViewerMouse : public ViewerSuite
{
    Q_OBJECT

private slots:
    void selectedProbeShowsItsFlumeCoordinates();
    void dragAxisLabel_data();
    void dragAxisLabel();
    void dragOutsideTheLabelsTurnsTheCamera();
};

void tst_DataViewerMouse::selectedProbeShowsItsFlumeCoordinates()
{
    // The probe at flume (10, 0.05, 0.25): graph order (x, z, y).
    viewer->setBlockMesh(0.0, 20.0, 0.0, 1.0, 0.0, 0.1);
    viewer->addPunProbes(0, 10.0, 0.25, 0.05);
    viewer->selectedPunProbes(0);
    QCOMPARE(graph->seriesList().at(0)->itemLabel(), QStringLiteral("10, 0.05, 0.25"));
}

void tst_DataViewerMouse::dragAxisLabel_data()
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

void tst_DataViewerMouse::dragAxisLabel()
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

// After an axis label was dragged, a drag on empty space starts before the
// graph has found that nothing is under the mouse: the label's drag must have
// ended with its release, or this drag moves the axis again.
void tst_DataViewerMouse::dragOutsideTheLabelsTurnsTheCamera()
{
    viewer->setBlockMesh(0.0, 10.0, 0.0, 5.0, 0.0, 10.0);
    graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetFront);
    for (QValue3DAxis *each : {graph->axisX(), graph->axisY(), graph->axisZ()})
        each->setTitleVisible(false);
    const QPoint label = tickLabelPixel(graph->axisX());
    QVERIFY(label.x() >= 0);
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, label);
    QTRY_COMPARE(graph->selectedElement(), QAbstract3DGraph::ElementAxisXLabel);
    QTest::mouseMove(graph, label + QPoint(30, 0));
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, label + QPoint(30, 0));
    const QString afterLabel = dumpAxes(graph);
    QCOMPARE(afterLabel, QStringLiteral("X -2..8 Y 0..5 Z 0..10"));

    const QPoint empty(10, 10);
    const float turnedBefore = graph->scene()->activeCamera()->xRotation();
    const auto drag = [this, &empty](Qt::MouseButton button) {
        QTest::mousePress(graph, button, Qt::NoModifier, empty);
        QTest::mouseMove(graph, empty + QPoint(40, 0));
        QTest::mouseMove(graph, empty + QPoint(80, 0));
        QTest::mouseRelease(graph, button, Qt::NoModifier, empty + QPoint(80, 0));
    };
    drag(Qt::LeftButton);
    QCOMPARE(dumpAxes(graph), afterLabel);
    QTRY_COMPARE(graph->selectedElement(), QAbstract3DGraph::ElementNone);

    drag(Qt::RightButton);
    QCOMPARE(dumpAxes(graph), afterLabel);
    QVERIFY(graph->scene()->activeCamera()->xRotation() != turnedBefore);
}

QTEST_MAIN(tst_DataViewerMouse)
#include "tst_DataViewerMouse.moc"
