// The wave-theory chart's numbers: Hunt's wave length, the pixel a wave lands
// on in the diagram (clamped to its frame), the window title, and the waves
// that have no place on it.

#include "WaveTheoryChart.h"

#include <QColor>
#include <QImage>
#include <QtTest>

class tst_WaveTheoryChart : public QObject
{
    Q_OBJECT

private slots:
    void placesTheWave_data();
    void placesTheWave();
    void paintsARedPoint();
};

void tst_WaveTheoryChart::placesTheWave_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("title");

    QTest::newRow("T 10 s, h 10 m") << "1" << "10" << "10" << true << "92.3738" << QPoint(1201, 1053)
                                    << "TIDLOX ( H=1, h=10, L=92.3738 )";
    // Deep water: the length is the deep-water one, 9.81 T^2 / 2 pi.
    QTest::newRow("T 10 s, h 1000 m") << "1" << "1000" << "10" << true
                                      << QString::number(9.81 * 100 / 6.283185307179586, 'g', 6)
                                      << QPoint(1977, 1053) << "TIDLOX ( H=1, h=1000, L=156.131 )";
    QTest::newRow("small lab wave") << "0.05" << "0.5" << "2" << true << "4.05641" << QPoint(1259, 993)
                                    << "TIDLOX ( H=0.05, h=0.5, L=4.05641 )";
    // Beyond the frame the point stays on its edge.
    QTest::newRow("shallower and lower than the frame") << "0.01" << "0.01" << "10" << true << "3.13188"
                                                        << QPoint(432, 1865)
                                                        << "TIDLOX ( H=0.01, h=0.01, L=3.13188 )";
    QTest::newRow("deeper and higher than the frame") << "100" << "10" << "1" << true << "1.56131" << QPoint(1977, 5)
                                                      << "TIDLOX ( H=100, h=10, L=1.56131 )";

    // No length, no point: refused.
    const QString none;
    QTest::newRow("zero height") << "0" << "10" << "10" << false << none << QPoint() << none;
    QTest::newRow("zero depth") << "1" << "0" << "10" << false << none << QPoint() << none;
    QTest::newRow("zero period") << "1" << "10" << "0" << false << none << QPoint() << none;
    QTest::newRow("empty depth") << "1" << "" << "10" << false << none << QPoint() << none;
    QTest::newRow("button cell (irregular waves)") << "" << "10" << "" << false << none << QPoint() << none;
    QTest::newRow("negative period") << "1" << "10" << "-10" << false << none << QPoint() << none;
    QTest::newRow("negative height") << "-1" << "10" << "10" << false << none << QPoint() << none;
    QTest::newRow("not a number") << "1" << "deep" << "10" << false << none << QPoint() << none;
    QTest::newRow("infinite depth") << "1" << "inf" << "10" << false << none << QPoint() << none;
}

void tst_WaveTheoryChart::placesTheWave()
{
    QFETCH(QString, height);
    QFETCH(QString, depth);
    QFETCH(QString, period);
    QFETCH(bool, placed);
    QFETCH(QString, length);
    QFETCH(QPoint, pixel);
    QFETCH(QString, title);

    const auto wave = WaveTheoryChart::place(WaveTheoryChart::readNumber(height), WaveTheoryChart::readNumber(depth),
                                             WaveTheoryChart::readNumber(period));
    QCOMPARE(wave.has_value(), placed);
    if (!placed)
        return;
    QCOMPARE(QString::number(wave->length, 'g', 6), length);
    QCOMPARE(wave->pixel, pixel);
    QCOMPARE(wave->title, title);
    QCOMPARE(wave->length, WaveTheoryChart::hunt(period.toDouble(), depth.toDouble()).length);
}

// The point is red where the wave lands and only there: the diagram itself
// holds no red, and the point stays within its 20-pixel pen.
void tst_WaveTheoryChart::paintsARedPoint()
{
    const QImage diagram(WaveTheoryChart::diagramPath);
    QCOMPARE(diagram.size(), QSize(2018, 2176));
    const QImage painted = WaveTheoryChart::paint(WaveTheoryChart::diagramPath, QPoint(1201, 1053));
    QCOMPARE(painted.size(), diagram.size());
    for (const QPoint &at : {QPoint(1201, 1053), QPoint(1192, 1044), QPoint(1210, 1062)})
        QCOMPARE(painted.pixelColor(at), QColor(Qt::red));
    for (const QPoint &at : {QPoint(1201, 1073), QPoint(1181, 1053), QPoint(10, 10)})
        QCOMPARE(painted.pixelColor(at), diagram.pixelColor(at));
    QVERIFY(WaveTheoryChart::paint(QStringLiteral(":/Resources/Img/none.png"), QPoint(1, 1)).isNull());
}

QTEST_MAIN(tst_WaveTheoryChart)
#include "tst_WaveTheoryChart.moc"
