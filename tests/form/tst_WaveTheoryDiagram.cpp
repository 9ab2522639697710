// The wave-theory diagram's axes and region boundaries, checked against the
// wave page's mapping and against the criteria computed here independently.

#include "WaveTheoryDiagram.h"

#include <QtTest>

#include <cmath>

using Regime = WaveTheoryDiagram::Regime;
// Registering the enum lets it be a test column and be fetched with QFETCH in regimes.
Q_DECLARE_METATYPE(Regime)

namespace {

constexpr double g = 9.81;

double relativeDepth(double h, double T)
{
    // For example, h = 10 and T = 10 give 10 / 981 ≈ 0.010194.
    return h / (g * T * T);
}

} // namespace

class tst_WaveTheoryDiagram : public QObject
{
    Q_OBJECT

private slots:
    void mapping_data();
    void mapping();
    void dispersion_data();
    void dispersion();
    void boundaries();
    void regimes_data();
    void regimes();
};

void tst_WaveTheoryDiagram::mapping_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("height");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::newRow("reference corner") << 0.2 << 5e-05 << 1977 << 1865;
    // One decade less in both ratios moves 600 columns left and 620 rows up.
    QTest::newRow("a decade in") << 0.02 << 5e-04 << 1377 << 1245;
    QTest::newRow("plot's far corner") << 2e-04 << 5e-02 << 177 << 5;
    // The wave page's example: H = 1, h = 10, T = 10 marks pixel (1201, 1053).
    QTest::newRow("H=1 h=10 T=10") << relativeDepth(10, 10) << 1.0 / (g * 100) << 1201 << 1053;
}

void tst_WaveTheoryDiagram::mapping()
{
    QFETCH(double, depth);
    QFETCH(double, height);
    QFETCH(int, column);
    QFETCH(int, row);
    // The small addition keeps a value such as 1376.9999999 from being truncated to 1376; H = 1, h
    // = 10, T = 10 give 1201.4 and 1053.2, which truncate to 1201 and 1053.
    QCOMPARE(int(WaveTheoryDiagram::columnOf(depth) + 1e-9), column);
    QCOMPARE(int(WaveTheoryDiagram::rowOf(height) + 1e-9), row);
    // The inverse mappings must lead back to the ratio they started from.
    QVERIFY(qFuzzyCompare(WaveTheoryDiagram::relativeDepthAt(WaveTheoryDiagram::columnOf(depth)), depth));
    QVERIFY(qFuzzyCompare(WaveTheoryDiagram::relativeHeightAt(WaveTheoryDiagram::rowOf(height)), height));
}

void tst_WaveTheoryDiagram::dispersion_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("T");
    QTest::addColumn<double>("wavelength");
    QTest::addColumn<double>("tolerance");   // relative
    QTest::newRow("intermediate: the wave page's L") << 10.0 << 10.0 << 92.3738 << 1e-6;
    // Here h/gT² is about 4.08, deep enough for the deep-water length 245.25 / 2π ≈ 39.03 to hold
    // to 1e-9.
    QTest::newRow("deep: gT²/2pi") << 1000.0 << 5.0 << g * 25 / (2 * M_PI) << 1e-9;
    // The shallow-water length, 100 × 0.3132 ≈ 31.32, is only approached, so the tolerance is
    // looser.
    QTest::newRow("shallow: T sqrt(gh)") << 0.01 << 100.0 << 100 * std::sqrt(g * 0.01) << 1e-5;
}

void tst_WaveTheoryDiagram::dispersion()
{
    QFETCH(double, h);
    QFETCH(double, T);
    QFETCH(double, wavelength);
    QFETCH(double, tolerance);
    const double kh = WaveTheoryDiagram::waveNumberDepth(relativeDepth(h, T));
    // Dividing 2πh by kh gives the wavelength L.
    const double L = 2 * M_PI * h / kh;
    QVERIFY2(std::abs(L / wavelength - 1) < tolerance, qPrintable(QString::number(L, 'g', 9)));
}

void tst_WaveTheoryDiagram::boundaries()
{
    // Breaking: 0.142/2pi in deep water, H/h -> 0.142 * 2pi in shallow water.
    QVERIFY(qFuzzyCompare(WaveTheoryDiagram::breakingHeight(5.0), 0.142 / (2 * M_PI)));
    // At h/gT² = 1e-7, the breaking height divided by the depth is H/h, which must be within 0.1 %
    // of 0.142 × 2π.
    QVERIFY(std::abs(WaveTheoryDiagram::breakingHeight(1e-7) / 1e-7 / (0.142 * 2 * M_PI) - 1) < 1e-3);

    for (const double d : {0.0005, 0.003, 0.02}) {
        // Ursell number HL²/h³ = (H/h)(L/h)² is 26 on its boundary.
        const double kh = WaveTheoryDiagram::waveNumberDepth(d);
        // ursellHeight(d) / d is H/h, and 2π/kh is L/h.
        const double ursell = WaveTheoryDiagram::ursellHeight(d) / d * std::pow(2 * M_PI / kh, 2);
        QVERIFY2(std::abs(ursell - 26) < 1e-9, qPrintable(QString::number(ursell)));
    }

    // In deep water the Stokes second-order term over the first is kH/4 = pi² H/gT².
    for (const double ratio : {0.01, 0.04, 0.12})
        QVERIFY(qFuzzyCompare(WaveTheoryDiagram::stokesHeight(5.0, ratio), ratio / (M_PI * M_PI)));
}

void tst_WaveTheoryDiagram::regimes_data()
{
    QTest::addColumn<double>("depth");
    QTest::addColumn<double>("height");
    QTest::addColumn<Regime>("regime");
    QTest::newRow("deep, H/gT² 5e-4") << 0.15 << 5e-4 << Regime::Linear;
    QTest::newRow("deep, just under 1 %") << 0.15 << 0.0099 / (M_PI * M_PI) << Regime::Linear;
    // The two rows on either side of the 1 % ratio are about 0.001003 and 0.001023 in H/gT².
    QTest::newRow("deep, just over 1 %") << 0.15 << 0.0101 / (M_PI * M_PI) << Regime::Stokes2;
    QTest::newRow("deep, 8 %") << 0.15 << 0.08 / (M_PI * M_PI) << Regime::Stokes3;
    QTest::newRow("deep, 16 %") << 0.15 << 0.16 / (M_PI * M_PI) << Regime::Stokes4;
    // The deep-water breaking height is 0.142 / 2π ≈ 0.0226, so 0.0230 is past it.
    QTest::newRow("deep, steeper than H/L 0.142") << 0.15 << 0.0230 << Regime::Breaking;
    QTest::newRow("H=1 h=10 T=10") << relativeDepth(10, 10) << 1.0 / (g * 100) << Regime::Stokes3;
    QTest::newRow("shallow, H/h 0.2") << 0.0005 << 1e-4 << Regime::Cnoidal;
    // H/h here is 0.000475 / 0.0005 = 0.95.
    QTest::newRow("shallow, H/h 0.95") << 0.0005 << 0.000475 << Regime::Breaking;
    QTest::newRow("intermediate, low") << 0.01 << 6e-5 << Regime::Linear;
}

void tst_WaveTheoryDiagram::regimes()
{
    QFETCH(double, depth);
    QFETCH(double, height);
    QFETCH(Regime, regime);
    QCOMPARE(WaveTheoryDiagram::regimeAt(depth, height), regime);
}

QTEST_GUILESS_MAIN(tst_WaveTheoryDiagram)
#include "tst_WaveTheoryDiagram.moc"
