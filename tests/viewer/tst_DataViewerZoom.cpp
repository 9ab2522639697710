// Zooming the 3D viewer: the sliders and the mouse wheel, each axis widened
// or narrowed from where it stands.
#include "ViewerTestKit.h"

#include <QtTest>

class tst_DataViewerZoom : public ViewerSuite
{
    Q_OBJECT

private slots:
    void slidersZoomFromWhereTheyStand();
    void zoom_data();
    void zoom();
};

void tst_DataViewerZoom::slidersZoomFromWhereTheyStand()
{
    // The sliders of the window outlive a project's viewer: the next one
    // starts from where they stand, so one step zooms by one.
    viewer->setBlockMesh(0.0, 10.0, 0.0, 10.0, 0.0, 10.0);
    // Sets the sliders to 60, 45 and 52 without zooming, so each later zoom is measured from these
    // values and not from 50.
    viewer->setSliderValues(60, 45, 52);
    // 61 is one step above 60, so X widens by 1 at each end: 0..10 becomes -1..11.
    viewer->zoomViewerX(61);
    // 44 is one step below 45, so Y narrows by 1 at each end: 1..9. Z at 52 stays where it stands.
    viewer->zoomViewerY(44);
    viewer->zoomViewerZ(52);
    QCOMPARE(dumpAxes(graph), QStringLiteral("X -1..11 Y 1..9 Z 0..10"));
}

void tst_DataViewerZoom::zoom_data()
{
    QTest::addColumn<char>("axis");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QList<int>>("sliderValues");
    QTest::addColumn<QString>("expected");

    const QList<char> axes = {'X', 'Y', 'Z'};
    for (char axis : axes) {
        const QByteArray a(1, axis);
        // Starting from slider 50, 60 is 10 steps up, so the range widens by 10 at each end: 0..10
        // becomes -10..20.
        QTest::newRow(a + ": 50 to 60 widens by 10 at each end") << axis << 0.f << 10.f << QList<int>{60} << "-10..20";
        QTest::newRow(a + ": 50 to 60 and back") << axis << 0.f << 10.f << QList<int>{60, 50} << "0..10";
        // 2 steps down narrow the range by 2 at each end: 2..8.
        QTest::newRow(a + ": 50 to 48 narrows") << axis << 0.f << 10.f << QList<int>{48} << "2..8";
        // 10 steps down would give 10..0, so the zoom is refused and the range stays as it was.
        QTest::newRow(a + ": 50 to 40 would leave no width") << axis << 0.f << 10.f << QList<int>{40} << "0..10";
        // The refused 40 is still stored as the slider value, so the move back to 50 counts as 10
        // steps up.
        QTest::newRow(a + ": refused value still remembered") << axis << 0.f << 10.f << QList<int>{40, 50}
                                                              << "-10..20";
        // Narrowing 5..10 by 3 at each end would give 8..7, so it is refused.
        QTest::newRow(a + ": narrow range 5..10 by 3 would invert") << axis << 5.f << 10.f << QList<int>{47}
                                                                     << "5..10";
        // -10..-2 narrowed by 2 at each end gives -8..-4.
        QTest::newRow(a + ": negative range narrows") << axis << -10.f << -2.f << QList<int>{48} << "-8..-4";
    }
}

void tst_DataViewerZoom::zoom()
{
    QFETCH(char, axis);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(QList<int>, sliderValues);
    QFETCH(QString, expected);

    // Every axis starts with the same range, so the untouched axes can all be compared with one
    // string.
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
    // Built with number(), the same formatting that range() is compared in.
    const QString untouched = number(minimum) + QStringLiteral("..") + number(maximum);
    for (QValue3DAxis *other : {graph->axisX(), graph->axisY(), graph->axisZ()}) {
        if (other != zoomed)
            QCOMPARE(range(other), untouched);
    }

    // Fitting the view to the domain again undoes every zoom on all three axes.
    viewer->on_btnVisorAdjustSize_clicked();
    QCOMPARE(dumpAxes(graph), QStringLiteral("X %1 Y %1 Z %1").arg(untouched));
}

QTEST_MAIN(tst_DataViewerZoom)
#include "tst_DataViewerZoom.moc"
