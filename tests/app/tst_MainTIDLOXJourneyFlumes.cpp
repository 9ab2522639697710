// Two flumes made by clicks in the main window and run with Debian's real
// OpenFOAM: a two-block flume whose piston paddle makes the wave set on the
// wave page, measured on the paddle's written points and on the free surface
// downstream; and a flume switched to kEpsilon, to kOmegaSST and back to
// laminar, run a few steps each, with no turbulence condition picked by hand.
#include "FlumeJourney.h"
#include "GoldenFile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <cmath>

using Access = MainTIDLOXTestAccess;

namespace {

const int StepTimeoutMs = 400000;

/// The points of an OpenFOAM points file (ascii), in order.
QVector<QVector3D> readPoints(const QString &path)
{
    QVector<QVector3D> points;
    static const QRegularExpression point(QStringLiteral("^\\(([-+0-9.eE]+) ([-+0-9.eE]+) ([-+0-9.eE]+)\\)$"));
    for (const QString &line : GoldenFile::read(path).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = point.match(line.trimmed());
        if (match.hasMatch())
            points.append(QVector3D(match.captured(1).toFloat(), match.captured(2).toFloat(), match.captured(3).toFloat()));
    }
    return points;
}

/// What a series oscillating about its mean does from \a from on: the mean
/// period between its upward crossings of the mean (0 when fewer than two)
/// and its height, crest to trough.
struct Oscillation
{
    double period = 0;
    double height = 0;
    int crossings = 0;
};
Oscillation oscillation(const QVector<QPointF> &series, double from)
{
    QVector<QPointF> kept;
    std::copy_if(series.cbegin(), series.cend(), std::back_inserter(kept),
                 [from](const QPointF &p) { return p.x() >= from; });
    Oscillation result;
    if (kept.size() < 3)
        return result;
    double sum = 0;
    double low = kept.first().y();
    double high = low;
    for (const QPointF &p : kept) {
        sum += p.y();
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    const double mean = sum / kept.size();
    QVector<double> ups;
    for (int i = 1; i < kept.size(); ++i) {
        const double a = kept.at(i - 1).y() - mean;
        const double b = kept.at(i).y() - mean;
        if (a < 0 && b >= 0)
            ups.append(kept.at(i - 1).x() + (kept.at(i).x() - kept.at(i - 1).x()) * (-a / (b - a)));
    }
    result.crossings = ups.size();
    result.height = high - low;
    if (ups.size() >= 2)
        result.period = (ups.last() - ups.first()) / (ups.size() - 1);
    return result;
}

/// Linear theory of the wave maker: the wave number of period \\a T in
/// water \\a h deep (dispersion relation by Newton's method), then the
/// piston's stroke for a wave \\a H high (Biesel's transfer function,
/// H / S = 4 sinh^2(kh) / (sinh(2kh) + 2kh)).
double pistonStroke(double H, double T, double h)
{
    const double g = 9.81;
    const double omega = 2 * M_PI / T;
    double k = omega * omega / g;
    for (int i = 0; i < 50; ++i) {
        const double f = g * k * std::tanh(k * h) - omega * omega;
        const double df = g * std::tanh(k * h) + g * k * h / std::pow(std::cosh(k * h), 2);
        k -= f / df;
    }
    const double kh = k * h;
    return H * (std::sinh(2 * kh) + 2 * kh) / (4 * std::pow(std::sinh(kh), 2));
}

} // namespace

class tst_MainTIDLOXJourneyFlumes : public QObject
{
    Q_OBJECT

private slots:
    void pistonMakesTheWaveOfThePage();
    void turbulenceModelsSwitchedAndRun();
};

// The flume of the wave page's example: two blocks, x 0 to 1 m where the
// mesh moves and 1 to 4 m, 0.7 m high, 0.25 m of water; a piston on the
// inlet, shallow-water absorption on the outlet; a 1.5 s wave 0.05 m high,
// ramped over 1 s. The wave is typed on the wave page only: the paddle's
// written points must move with its period and the stroke linear theory
// gives for it, and the free surface at x = 2 m rise and fall with the period.
void tst_MainTIDLOXJourneyFlumes::pistonMakesTheWaveOfThePage()
{
    const double height = 0.05;
    const double period = 1.5;
    const double depth = 0.25;
    const double ramp = 1;
    const double endTime = 6;
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.start());

    // Two blocks of 5 cm cells in x and 1.75 cm in z, made by clicks.
    FlumeJourney::Piston piston;
    piston.height = height;
    piston.period = period;
    piston.ramp = ramp;
    piston.depth = depth;
    QVERIFY2(j.makePistonFlume(piston), j.failure());

    // Preprocess: the free surface across x = 2 m.
    QVERIFY(j.addFreeSurfaceProbe({"2", "0.05", "0", "0.7", "71"}));

    // Parameters, then Run.
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnParameters")));
    QVERIFY(j.typeRows({{"endTime", QString::number(endTime)}, {"writeInterval", "0.05"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QCOMPARE(j.messages().texts(MessageSink::Critical), QStringList());
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
    QElapsedTimer run;
    run.start();
    QVERIFY2(j.step(j.ui->btnExecRun, "tiDlox"), j.failure());
    qInfo("the run took %.1f s", run.elapsed() / 1000.0);
    QCOMPARE(j.messages().texts(MessageSink::Critical), QStringList());
    // The mesh motion moves the paddle's patch.
    QVERIFY2(GoldenFile::read(j.path("constant/dynamicMeshDict")).contains("inverseDistance (inlet)"),
             qPrintable(GoldenFile::read(j.path("constant/dynamicMeshDict"))));

    // The paddle: a point half way up it, followed through the written times.
    const QVector<QVector3D> initial = readPoints(j.path("constant/polyMesh/points"));
    QVERIFY(!initial.isEmpty());
    int tracked = -1;
    for (int i = 0; i < initial.size(); ++i) {
        if (initial.at(i).x() == 0.0f
            && (tracked < 0 || std::abs(initial.at(i).z() - 0.35) < std::abs(initial.at(tracked).z() - 0.35)))
            tracked = i;
    }
    QVERIFY(tracked >= 0);
    QVector<QPointF> stroke;
    const QStringList times = QDir(j.folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &time : times) {
        bool number = false;
        const double t = time.toDouble(&number);
        if (!number || t <= 0)
            continue;
        const QVector<QVector3D> points = readPoints(j.path(time + "/polyMesh/points"));
        if (points.size() == initial.size())
            stroke.append(QPointF(t, points.at(tracked).x()));
    }
    std::sort(stroke.begin(), stroke.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    QVERIFY2(stroke.size() >= 100, qPrintable(QString::number(stroke.size())));
    const Oscillation moved = oscillation(stroke, ramp + 0.5);
    const double expected = pistonStroke(height, period, depth);
    const QString paddleSays = QStringLiteral("paddle: period %1 s over %2 crossings, stroke %3 m (theory %4 m)")
                                   .arg(moved.period).arg(moved.crossings).arg(moved.height).arg(expected);
    qInfo("%s", qPrintable(paddleSays));
    QVERIFY2(std::abs(moved.period - period) < 0.05 * period, qPrintable(paddleSays));
    QVERIFY2(std::abs(moved.height - expected) < 0.1 * expected, qPrintable(paddleSays));

    // Postprocess > LineProbes: the free surface at x = 2 m after the wave arrived.
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnPostLineProbes")));
    QVERIFY(j.user->pickPageCombo(ObjectNames.cboFields, "FreeSurface"));
    QVERIFY(j.user->clickCell(0, 0));
    const QVector<QPointF> surface = j.chartPoints();
    QVERIFY2(surface.size() >= 100, qPrintable(QString::number(surface.size())));
    const Oscillation wave = oscillation(surface, 3);
    const QString surfaceSays = QStringLiteral("free surface: period %1 s over %2 crossings, crest to trough %3 m")
                                    .arg(wave.period).arg(wave.crossings).arg(wave.height);
    qInfo("%s", qPrintable(surfaceSays));
    QVERIFY2(std::abs(wave.period - period) < 0.1 * period, qPrintable(surfaceSays));
    QVERIFY2(wave.height > 0.5 * height && wave.height < 1.5 * height, qPrintable(surfaceSays));
}

// A static flume of still water, its conditions picked for alpha.water, U
// and p_rgh only. RAS with kEpsilon, then kOmegaSST: the steps write k,
// epsilon or omega and nut with a condition for every patch, and the solver
// runs a few steps of each; then laminar again, written as laminar, runs too.
void tst_MainTIDLOXJourneyFlumes::turbulenceModelsSwitchedAndRun()
{
    FlumeJourney j(StepTimeoutMs);
    QVERIFY(j.start());
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnBlockMesh")));
    QVERIFY(j.user->pickCombo(QStringLiteral("Space Mesh"), QStringLiteral("2D")));
    QVERIFY(j.typeRows({{"Mesh main/Xmax", "2"}, {"Mesh main/Zmax", "0.6"}, {"Mesh main/Ymax", "0.1"},
                        {"Mesh main/Nx", "20"}, {"Mesh main/Nz", "12"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(j.ui->btnExecBlockMesh, "blockMesh"), j.failure());
    const QStringList patches = {"inlet", "outlet", "front", "back", "bottom", "top"};
    QVERIFY(j.setRoles(patches, patches));

    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnPatches")));
    QStringList conditions = {"top/alpha.water=inletOutlet", "top/U=pressureInletOutletVelocity",
                              "top/p_rgh=totalPressure"};
    for (const QString wall : {"inlet", "outlet", "bottom"})
        conditions << wall + "/alpha.water=zeroGradient" << wall + "/U=fixedValue" << wall + "/p_rgh=fixedFluxPressure";
    QVERIFY(j.pickRows(conditions));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnInitFields")));
    QVERIFY(j.typeRows({{"water/box xMin", "-1"}, {"water/box xMax", "3"}, {"water/box yMin", "-1"},
                        {"water/box yMax", "1"}, {"water/box zMin", "-1"}, {"water/box zMax", "0.3"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
    QVERIFY2(j.step(j.ui->btnExecSetFields, "setFields"), j.failure());
    // A few steps, each run from the start: a model's fields are in "0".
    QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnParameters")));
    QVERIFY(j.pickRows({"startFrom=startTime"}));
    QVERIFY(j.typeRows({{"endTime", "0.02"}, {"deltaT", "0.005"}, {"writeInterval", "0.01"}}));
    QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);

    struct Model {
        QString type;
        QString model;
        QStringList solved;
    };
    const Model models[] = {{"RAS", "kEpsilon", {"k", "epsilon"}},
                            {"RAS", "kOmegaSST", {"k", "omega"}},
                            {"laminar", "", {}}};
    for (const Model &m : models) {
        QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnTurb")));
        QVERIFY(j.pickRows({"simulationType=" + m.type}));
        if (!m.model.isEmpty())
            QVERIFY(j.pickRows({"RASModel=" + m.model}));
        QTest::mouseClick(j.ui->btnSave, Qt::LeftButton);
        const QString properties = GoldenFile::read(j.path("constant/turbulenceProperties"));
        QVERIFY2(properties.contains(QRegularExpression("simulationType\\s+" + m.type + ";")), qPrintable(properties));
        QCOMPARE(properties.contains("RASModel"), !m.model.isEmpty());

        QVERIFY(Access::clickRow(*j.window, QStringLiteral("btnSimulation")));
        const int logSize = GoldenFile::read(j.path("TIDlox.log")).size();
        // From the start again, the earlier model's times go first.
        const int questions = j.messages().offered.size();
        j.messages().choiceAnswers = {0};
        QVERIFY2(j.step(j.ui->btnExecRun, "tiDlox"), j.failure());
        QCOMPARE(j.messages().offered.size(), questions + (&m == models ? 0 : 1));
        const QString log = GoldenFile::read(j.path("TIDlox.log")).mid(logSize);
        QCOMPARE(j.messages().texts(MessageSink::Critical), QStringList());
        for (const QString &field : m.solved)
            QVERIFY2(log.contains("Solving for " + field), qPrintable(m.model + "\n" + log.right(3000)));
        QCOMPARE(log.contains("Solving for k"), !m.solved.isEmpty());
    }
    // The laminar run's times hold its own fields only.
    for (const QString &time : {"0.01", "0.02"}) {
        QVERIFY(QFileInfo(j.path(time + "/U")).isFile());
        for (const QString &field : {"k", "nut", "omega", "epsilon"})
            QVERIFY2(!QFileInfo::exists(j.path(time + "/" + field)), qPrintable(time + "/" + field));
    }
    // What was written for the models: an entry for every patch, wall
    // functions on the wall only.
    const QString k = GoldenFile::read(j.path("0.orig/k"));
    for (const QString &entry : {"bottom\n    {\n        type            kqRWallFunction;",
                                 "top\n    {\n        type            inletOutlet;",
                                 "inlet\n    {\n        type            inletOutlet;",
                                 "front\n    {\n        type            empty;"})
        QVERIFY2(k.contains(entry), qPrintable(k));
}

QTEST_MAIN(tst_MainTIDLOXJourneyFlumes)
#include "tst_MainTIDLOXJourneyFlumes.moc"
