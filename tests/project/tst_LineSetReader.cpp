#include "FixtureTree.h"
#include "GoldenFile.h"
#include "LineSetReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

const QString RealLine = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing/line");

// A level as the dump shows it: rounding left over from the sums reads 0.
double shown(double level)
{
    return std::abs(level) < 1e-12 ? 0.0 : level;
}

/// "(time,level)" of each sample of \a set's free surface.
QStringList levelPoints(const LineSetReader &reader, const QString &set)
{
    const ChartSeries s = reader.freeSurface(set);
    QStringList points;
    for (int i = 0; i < s.size(); ++i)
        points.append(QStringLiteral("(%1,%2)").arg(s.x.at(i), 0, 'g', 6).arg(shown(s.y.at(i)), 0, 'g', 6));
    return points;
}

QString dump(const LineSetReader &reader)
{
    QString text;
    for (const QString &set : reader.setNames()) {
        const QStringList points = levelPoints(reader, set);
        text += set + QStringLiteral(": ") + points.join(QLatin1Char(' ')) + QLatin1Char('\n');
        const LineSetReader::Gap gap = reader.gap(set);
        if (!gap.isEmpty())
            text += set + QStringLiteral(" gap: %1 to %2\n").arg(gap.from, 0, 'g', 6).arg(gap.to, 0, 'g', 6);
    }
    return text + QStringLiteral("range: %1 %2\n").arg(shown(reader.minimum()), 0, 'g', 6).arg(shown(reader.maximum()), 0, 'g', 6);
}

/// A set file of positions 0, 0.5, 1 and 1.5 with the water fractions \a first, \a second, 0 and 0:
/// its depth is (first + second) x 0.5.
QString column(double first, double second)
{
    return QStringLiteral("0\t%1\t1\n0.5\t%2\t1\n1\t0\t1\n1.5\t0\t1\n").arg(first).arg(second);
}

/// The same sampled along "xyz" at \a x, \a y (as written), from height \a z0 up.
QString placedColumn(const QString &x, const QString &y, double z0, double first, double second)
{
    QString text;
    const double fractions[] = {first, second, 0, 0};
    for (int i = 0; i < 4; ++i)
        text += x + "\t" + y + "\t" + QString::number(z0 + 0.5 * i) + "\t" + QString::number(fractions[i]) + "\t2451.29\n";
    return text;
}

} // namespace

class TestLineSetReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void waterDepth_data();
    void waterDepth();
    void wideGap_data();
    void wideGap();
    void fileOfSet_data();
    void fileOfSet();
    void waterColumnByName_data();
    void waterColumnByName();
    void read_data();
    void read();
    void levelAboveStillWater_data();
    void levelAboveStillWater();
    void whatTheFilesHeld_data();
    void whatTheFilesHeld();
    void matchedByTheirPlaces_data();
    void matchedByTheirPlaces();
    void realOutput();
    void folderCompletedLater();
    void foldersOneByOneGiveTheFullReading();
    void changedOutputStartsAgain_data();
    void changedOutputStartsAgain();

private:
    QString line() const { return dir->filePath(QStringLiteral("postProcessing/line")); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestLineSetReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestLineSetReader::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void TestLineSetReader::waterDepth_data()
{
    QTest::addColumn<QVector<double>>("positions");
    QTest::addColumn<QVector<double>>("fractions");
    QTest::addColumn<double>("depth");
    // Each pair of neighbours counts as a trapezoid of its own length.
    QTest::newRow("first positions equal") << QVector<double>{0, 0, 0.5, 1.0} << QVector<double>{1, 1, 1, 0} << 0.75;
    QTest::newRow("even spacing") << QVector<double>{0, 0.1, 0.2, 0.3} << QVector<double>{1, 1, 0.5, 0} << 0.2;
    // 0.2 of water up to the gap, 0.4 across it, 0.05 from 0.6 to 0.7.
    QTest::newRow("points missing") << QVector<double>{0, 0.1, 0.2, 0.6, 0.7, 0.8}
                                    << QVector<double>{1, 1, 1, 1, 0, 0} << 0.65;
    // 0.1 + 0.05 + 0.05 of water, then half of the 0.2 to the dry point.
    QTest::newRow("uneven spacing") << QVector<double>{0, 0.1, 0.15, 0.2, 0.4, 0.8}
                                    << QVector<double>{1, 1, 1, 1, 0, 0} << 0.3;
    QTest::newRow("one processor's points after the other's")
        << QVector<double>{0.6, 0.7, 0.8, 0, 0.1, 0.2} << QVector<double>{1, 0, 0, 1, 1, 1} << 0.65;
    QTest::newRow("all positions equal") << QVector<double>{0.2, 0.2, 0.2} << QVector<double>{1, 1, 1} << 0.0;
    QTest::newRow("one position") << QVector<double>{0.2} << QVector<double>{1} << 0.0;
    QTest::newRow("nothing") << QVector<double>{} << QVector<double>{} << 0.0;
}

void TestLineSetReader::waterDepth()
{
    QFETCH(QVector<double>, positions);
    QFETCH(QVector<double>, fractions);
    QFETCH(double, depth);
    QVERIFY2(std::abs(LineSetReader::calculateVOF(positions, fractions) - depth) < 1e-12,
             qPrintable(QString::number(LineSetReader::calculateVOF(positions, fractions), 'g', 17)));
}

void TestLineSetReader::wideGap_data()
{
    QTest::addColumn<QVector<double>>("positions");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("complete line") << QVector<double>{0, 0.1, 0.2, 0.3, 0.4, 0.5} << 0.0 << 0.0;
    QTest::newRow("one point missing") << QVector<double>{0, 0.1, 0.3, 0.4, 0.5} << 0.0 << 0.0;
    QTest::newRow("four spacings, not more") << QVector<double>{0, 0.25, 0.5, 1.5, 1.75, 2} << 0.0 << 0.0;
    QTest::newRow("a band missing") << QVector<double>{0, 0.1, 0.2, 0.7, 0.8, 0.9, 1.0} << 0.2 << 0.7;
    QTest::newRow("a band missing, points out of order")
        << QVector<double>{0.7, 0.8, 0.9, 1.0, 0, 0, 0.1, 0.2} << 0.2 << 0.7;
    // Graded points: the widest spacing is the usual one times a few.
    QTest::newRow("graded") << QVector<double>{0, 0.1, 0.2, 0.35, 0.55, 0.8} << 0.0 << 0.0;
    QTest::newRow("two points") << QVector<double>{0, 1} << 0.0 << 0.0;
}

void TestLineSetReader::wideGap()
{
    QFETCH(QVector<double>, positions);
    QFETCH(double, from);
    QFETCH(double, to);
    const LineSetReader::Gap gap = LineSetReader::wideGap(positions);
    QCOMPARE(gap.from, from);
    QCOMPARE(gap.to, to);
}

void TestLineSetReader::fileOfSet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QString>("set");
    QTest::newRow("name then fields") << "line1_alpha.water_p_rgh.xy" << QStringList{"line1", "my_line"} << "line1";
    QTest::newRow("set name holding _") << "my_line_alpha.water_p_rgh.xy" << QStringList{"line1", "my_line"}
                                        << "my_line";
    QTest::newRow("longest fitting name") << "line_2_alpha.water.xy" << QStringList{"line", "line_2"} << "line_2";
    QTest::newRow("shorter name still found") << "line_alpha.water.xy" << QStringList{"line", "line_2"} << "line";
    QTest::newRow("name followed by more letters") << "line10_alpha.water.xy" << QStringList{"line1"} << "";
    QTest::newRow("no water fraction") << "line1_U.xy" << QStringList{"line1"} << "";
    QTest::newRow("water fraction only in the set name") << "alpha.water_p.xy" << QStringList{"alpha.water"} << "";
}

void TestLineSetReader::fileOfSet()
{
    QFETCH(QString, file);
    QFETCH(QStringList, sets);
    QFETCH(QString, set);
    QCOMPARE(LineSetReader::setOfFile(file, sets), set);
}

void TestLineSetReader::waterColumnByName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("values");      // value columns the file holds (-1: not known)
    QTest::addColumn<QStringList>("known"); // the fields sampled
    QTest::addColumn<int>("column");      // among the values; -1: not told

    const QStringList none;
    QTest::newRow("the only field") << "line1_alpha.water.xy" << "line1" << 1 << none << 0;
    // OpenFOAM sorts a file's fields by name: alpha.air comes first.
    QTest::newRow("alpha.air before it") << "line1_alpha.air_alpha.water.xy" << "line1" << 2 << none << 1;
    QTest::newRow("a field holding _ after it") << "line1_alpha.water_p_rgh.xy" << "line1" << 2 << none << 0;
    QTest::newRow("a set name holding _") << "my_line_alpha.air_alpha.water_p_rgh.xy" << "my_line" << 3 << none << 1;
    QTest::newRow("a csv file") << "line1_alpha.air_alpha.water.csv" << "line1" << 2 << none << 1;
    // "a_b" one field or two: the count of columns tells.
    QTest::newRow("told by the count, one field") << "line1_a_b_alpha.water.xy" << "line1" << 2 << none << 1;
    QTest::newRow("told by the count, two fields") << "line1_a_b_alpha.water.xy" << "line1" << 3 << none << 2;
    QTest::newRow("not told by the count") << "line1_a_b_alpha.water_c_d.xy" << "line1" << 4 << none << -1;
    QTest::newRow("told by the fields sampled")
        << "line1_a_b_alpha.water_c_d.xy" << "line1" << 4 << QStringList{"a_b", "alpha.water", "c", "d"} << 1;
    QTest::newRow("fields sampled that do not make up the name")
        << "line1_alpha.air_alpha.water.xy" << "line1" << 2 << QStringList{"alpha.water", "U"} << 1;
    QTest::newRow("any count") << "line1_alpha.air_alpha.water_p.xy" << "line1" << -1 << none << 1;
    QTest::newRow("no water fraction") << "line1_alpha.air_p.xy" << "line1" << 2 << none << -1;
}

// The water fraction's column is found by its field's name in the file's
// name, never by its position.
void TestLineSetReader::waterColumnByName()
{
    QFETCH(QString, file);
    QFETCH(QString, set);
    QFETCH(int, values);
    QFETCH(QStringList, known);
    QFETCH(int, column);
    QCOMPARE(LineSetReader::waterColumn(file, set, values, known), column);
}

void TestLineSetReader::read_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QString>("expected");

    const QStringList one{"line1"};
    QTest::newRow("first folder sets the reference at its own time")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", "0\t1\n0\t1\n0.5\t1\n1.0\t0\n",
                       "0.2/line1_alpha.water_p_rgh.xy", "0\t1\n0\t1\n0.5\t1\n1.0\t0.4\n"}
        << one << "line1: (0.1,0) (0.2,0.1)\nrange: 0 0.1\n";
    QTest::newRow("blank and tab between columns, as OpenFOAM writes")
        << QStringList{"0.1/line1_alpha.water.xy", "0 \t1 \t4900\n0.5 \t1 \t4800\n1 \t0 \t4700\n",
                       "0.2/line1_alpha.water.xy", "0 \t1 \t4900\n0.5 \t1 \t4800\n1 \t0.5 \t4700\n"}
        << one << "line1: (0.1,0) (0.2,0.125)\nrange: 0 0.125\n";
    QTest::newRow("folders by value under their own names")
        << QStringList{"10/line1_alpha.water.xy",       column(1, 1),   "2/line1_alpha.water.xy",  column(1, 0.6),
                       "0.100000/line1_alpha.water.xy", column(1, 0.2), "1e-05/line1_alpha.water.xy", column(1, 0),
                       "notes/line1_alpha.water.xy",    column(9, 9)}
        << one << "line1: (1e-05,0) (0.1,0.1) (2,0.3) (10,0.5)\nrange: 0 0.5\n";
    QTest::newRow("two sets, one name holding _, one file each")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", column(1, 0),   "0.1/my_line_alpha.water_p_rgh.xy", column(1, 1),
                       "0.2/line1_alpha.water_p_rgh.xy", column(1, 0.2), "0.2/my_line_alpha.water_p_rgh.xy", column(1, 0.6),
                       "0.2/line1_U.xy", "0 0 0 0\n"}
        << QStringList{"line1", "my_line"} << "line1: (0.1,0) (0.2,0.1)\nmy_line: (0.1,0) (0.2,-0.2)\nrange: -0.2 0.1\n";
    // The surface rises from 0.45 to 0.65 while OpenFOAM leaves out the band
    // around it: counting points instead of lengths would chart a fall of 0.1.
    QTest::newRow("points missing around the surface")
        << QStringList{"0.1/line1_alpha.water.xy", "0 1\n0.1 1\n0.2 1\n0.3 1\n0.4 1\n0.5 0\n0.6 0\n0.7 0\n0.8 0\n",
                       "0.2/line1_alpha.water.xy", "0 1\n0.1 1\n0.2 1\n0.6 1\n0.7 0\n0.8 0\n"}
        << one << "line1: (0.1,0) (0.2,0.2)\nrange: 0 0.2\n";
    // Points closer near the surface: each counts for its own length (0.65, then 1).
    QTest::newRow("uneven spacing")
        << QStringList{"0.1/line1_alpha.water.xy", "0 1\n0.4 1\n0.6 1\n0.7 0\n0.75 0\n0.8 0\n1.2 0\n",
                       "0.2/line1_alpha.water.xy", "0 1\n0.4 1\n0.6 1\n0.7 1\n0.75 1\n0.8 1\n1.2 0\n"}
        << one << "line1: (0.1,0) (0.2,0.35)\nrange: 0 0.35\n";
    QTest::newRow("a wide gap is kept, with the first folder that has one")
        << QStringList{"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy",
                       "0 1\n0.1 1\n0.2 1\n0.3 1\n0.9 0\n1 0\n",
                       "0.3/line1_alpha.water.xy", "0 1\n0.1 1\n0.6 1\n0.7 0\n0.8 0\n0.9 0\n"}
        << one << "line1: (0.1,0) (0.2,0.35) (0.3,0.4)\nline1 gap: 0.3 to 0.9\nrange: 0 0.4\n";
    QTest::newRow("short lines and missing columns skipped")
        << QStringList{"0.1/line1_alpha.water.xy", "0\n0 1\n\n0.5 1\n1 0\n"} << one << "line1: (0.1,0)\nrange: 0 0\n";
    // The unfinished earlier file gives no level: the chart breaks there.
    QTest::newRow("an unfinished last folder waits, an unfinished earlier one has no level")
        << QStringList{"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy", "0 1\n0.5 1",
                       "0.3/line1_alpha.water.xy", column(1, 1), "0.4/line1_alpha.water.xy", "0 1\n0.5 1"}
        << one << "line1: (0.1,0) (0.2,nan) (0.3,0.5)\nrange: 0 0.5\n";
    // A set left out of the list for a run, and listed again.
    QTest::newRow("a folder without the set's file between two with it")
        << QStringList{"0.1/line1_alpha.water.xy", column(1, 0), "0.2/my_line_alpha.water.xy", column(1, 0),
                       "0.3/line1_alpha.water.xy", column(1, 1)}
        << QStringList{"line1", "my_line"} << "line1: (0.1,0) (0.2,nan) (0.3,0.5)\nmy_line: (0.2,0)\nrange: 0 0.5\n";
    // A crest over the top of the line: its level there is only where the line ends.
    QTest::newRow("the surface above the line for a while")
        << QStringList{"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy", "0\t1\n0.5\t1\n1\t1\n1.5\t0.6\n",
                       "0.3/line1_alpha.water.xy", column(1, 1)}
        << one << "line1: (0.1,0) (0.2,nan) (0.3,0.5)\nrange: 0 0.5\n";
    QTest::newRow("a trough below the line's lowest point")
        << QStringList{"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy", column(0.2, 0),
                       "0.3/line1_alpha.water.xy", column(1, 1)}
        << one << "line1: (0.1,0) (0.2,nan) (0.3,0.5)\nrange: 0 0.5\n";
    // OpenFOAM found no point of it (wholly inside an obstacle): empty files.
    QTest::newRow("no point written") << QStringList{"0.1/line1_alpha.water.xy", "", "0.2/line1_alpha.water.xy", ""}
                                      << one << "line1: \nrange: 0 0\n";
    // alpha.air first: read as the water, the line would lie above it at 0.1 and under it at 0.2.
    QTest::newRow("the water fraction after alpha.air")
        << QStringList{"0.1/line1_alpha.air_alpha.water.xy", "0 0 1\n0.5 1 0\n1 1 0\n1.5 1 0\n",
                       "0.2/line1_alpha.air_alpha.water.xy", "0 0 1\n0.5 0 1\n1 1 0\n1.5 1 0\n"}
        << one << "line1: (0.1,0) (0.2,0.5)\nrange: 0 0.5\n";
    QTest::newRow("a csv file, its header naming the columns")
        << QStringList{"0.1/line1_alpha.water_p_rgh.csv", "distance,alpha.water,p_rgh\n0,1,1\n0.5,0,1\n1,0,1\n",
                       "0.2/line1_alpha.water_p_rgh.csv", "distance,alpha.water,p_rgh\n0,1,1\n0.5,1,1\n1,0,1\n"}
        << one << "line1: (0.1,0) (0.2,0.5)\nrange: 0 0.5\n";
    // Neither the name nor a header tells the water's column: no level is taken.
    QTest::newRow("columns not told apart")
        << QStringList{"0.1/line1_a_b_alpha.water_c_d.xy", "0 1 1 1 1\n0.5 1 0 1 1\n1 1 0 1 1\n"}
        << one << "line1: \nrange: 0 0\n";
    QTest::newRow("a set without files") << QStringList{"0.1/line1_alpha.water.xy", column(1, 0)}
                                         << QStringList{"line1", "line2"} << "line1: (0.1,0)\nline2: \nrange: 0 0\n";
}

void TestLineSetReader::read()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, sets);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(line(), tree));
    LineSetReader reader(line(), sets);
    reader.update();
    COMPARE_TEXT(dump(reader), expected);
    QVERIFY(!reader.update());
}

void TestLineSetReader::levelAboveStillWater_data()
{
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("startZ");
    QTest::addColumn<double>("stillWater"); // NaN: none stated
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("expected");

    const double none = std::numeric_limits<double>::quiet_NaN();
    // A line first written at 6.8 s, when a wave trough passed: the levels by
    // hand, 0.2 of water to 0.2, then trapezoids 0.05 x (1 + a) and 0.05 x a
    // to the dry point at 0.4: 0.25 + 0.1 a = 0.2916, 0.3, 0.314.
    const QStringList wave{"6.8/line1_alpha.water_p_rgh.xy", "0 \t1 \t2943\n0.1 \t1 \t1962\n0.2 \t1 \t981\n"
                                                             "0.3 \t0.416 \t0\n0.4 \t0 \t0\n",
                           "7.15/line1_alpha.water_p_rgh.xy", "0 \t1 \t2943\n0.1 \t1 \t1962\n0.2 \t1 \t981\n"
                                                              "0.3 \t0.5 \t0\n0.4 \t0 \t0\n",
                           "7.5/line1_alpha.water_p_rgh.xy", "0 \t1 \t2943\n0.1 \t1 \t1962\n0.2 \t1 \t981\n"
                                                             "0.3 \t0.64 \t0\n0.4 \t0 \t0\n"};
    QTest::newRow("from the still water, a line written late")
        << "distance" << 0.0 << 0.3 << wave << "line1: (6.8,-0.0084) (7.15,0) (7.5,0.014)\nrange: -0.0084 0.014\n";
    // Measured from its first level, the trough would read 0 and the crest 0.0224.
    QTest::newRow("no still water: from the first level written")
        << "distance" << 0.0 << none << wave << "line1: (6.8,0) (7.15,0.0084) (7.5,0.0224)\nrange: 0 0.0224\n";
    // Positions 0 to 0.3 from z = 0.1: the water reaches 0.1 + 0.25 + 0.1 x 0.5.
    QTest::newRow("a line starting above the floor")
        << "distance" << 0.1 << 0.3 << QStringList{"1/line1_alpha.water.xy", "0 1\n0.1 1\n0.2 1\n0.3 0.5\n0.4 0\n"}
        << "line1: (1,0.1)\nrange: 0.1 0.1\n";
    // The points below 0.15 lie in an obstacle and are left out: the water
    // counts from the first point written, 0.15 + 3 x 0.05 + 0.05 x 0.5.
    QTest::newRow("a line through an obstacle")
        << "distance" << 0.0 << 0.3
        << QStringList{"1/line1_alpha.water.xy", "0.15 1\n0.2 1\n0.25 1\n0.3 1\n0.35 0\n"}
        << "line1: (1,0.025)\nrange: 0.025 0.025\n";
    // Written as heights: the water reaches 0.1 + 0.1 + 0.05 x 1.5 + 0.05 x 0.5.
    QTest::newRow("positions written as heights")
        << "z" << 0.1 << 0.3 << QStringList{"1/line1_alpha.water.xy", "0.1 1\n0.2 1\n0.3 0.5\n0.4 0\n"}
        << "line1: (1,0)\nrange: 0 0\n";
}

void TestLineSetReader::levelAboveStillWater()
{
    QFETCH(QString, axis);
    QFETCH(double, startZ);
    QFETCH(double, stillWater);
    QFETCH(QStringList, tree);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(line(), tree));
    const std::optional<double> still = std::isnan(stillWater) ? std::nullopt : std::optional<double>(stillWater);
    LineSetReader reader(line(), {{QStringLiteral("line1"), LineSetReader::positionOrigin(axis, startZ), axis, std::nullopt}}, still);
    QVERIFY(reader.update());
    COMPARE_TEXT(dump(reader), expected);
    QCOMPARE(reader.stillWater(), still);
}

void TestLineSetReader::whatTheFilesHeld_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("expected"); // files, with points, crossing, under water, top fraction, no point
    const QString underWater = "0 \t1 \t2943\n0.15 \t1 \t1471\n0.3 \t0.99998 \t0\n";
    // A line from z 0 to 0.3 under 0.4 m of still water.
    QTest::newRow("under water in every file")
        << QStringList{"0.1/line1_alpha.water.xy", underWater, "0.2/line1_alpha.water.xy", underWater}
        << "2 2 0 2 0.99998 no";
    QTest::newRow("above the water in every file")
        << QStringList{"0.1/line1_alpha.water.xy", "0.6 0\n0.8 0\n1 0\n"} << "1 1 0 0 0 no";
    QTest::newRow("through the surface") << QStringList{"0.1/line1_alpha.water.xy", column(1, 0)} << "1 1 1 0 0 no";
    QTest::newRow("empty files") << QStringList{"0.1/line1_alpha.water.xy", "", "0.2/line1_alpha.water.xy", ""}
                                 << "1 0 0 0 0 yes";
    // The newest file may still be written: not counted yet, but it says no point so far.
    QTest::newRow("one empty file, the newest") << QStringList{"0.1/line1_alpha.water.xy", ""} << "0 0 0 0 0 yes";
    QTest::newRow("no file") << QStringList{"0.1/other_alpha.water.xy", column(1, 0)} << "0 0 0 0 0 no";
}

// Why a line's chart draws no level: the reading of its files tells.
void TestLineSetReader::whatTheFilesHeld()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(line(), tree));
    LineSetReader reader(line(), {QStringLiteral("line1")});
    reader.update();
    const LineSetReader::Reading read = reader.reading(QStringLiteral("line1"));
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(read.files)
                 .arg(read.withPoints)
                 .arg(read.crossing)
                 .arg(read.underWater)
                 .arg(read.topFraction)
                 .arg(read.noPoint() ? "yes" : "no"),
             expected);
}

void TestLineSetReader::matchedByTheirPlaces_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("expected");

    // The list today: line1 at x 3.51234567891234 sampled along xyz, its
    // Zmin saved as 0.1 after the runs (its page origin); line2 at x 1;
    // old_line along distance from z 0.2 at x 2, which records no place.
    // The water stands still at 0.5 m: 0.5 then 0.8 on the second point
    // give the level 0, then 0.15 m.
    const QString x6 = "3.51235";      // line1's x at writePrecision 6
    const QString x10 = "3.512345679"; // and at 10
    const auto at = [](const QString &x, double second) { return placedColumn(x, "0.05", 0, 1, second); };
    const auto at10 = [](const QString &x, double second) {
        return placedColumn(x, "0.05", 0, 1, second).replace("2451.29", "2451.293847");
    };
    const QString none = "line2: first 0.1\nold_line: first 0.1\n";
    // In the only folder, the others' files may still come.
    const QString waiting = "line2: first nan\nold_line: first nan\n";
    // Points from z 0: its level does not follow the Zmin saved since.
    QTest::newRow("heights from the points written, not from the page")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", at(x6, 0.5), "0.2/line1_alpha.water_p_rgh.xy", at(x6, 0.8)}
        << "line1: (0.1,0) (0.2,0.15) first 0.1\n" + none;
    QTest::newRow("the line moved from x 5: a new series")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", at("5", 0.5), "0.2/line1_alpha.water_p_rgh.xy",
                       at("5", 0.8), "0.3/line1_alpha.water_p_rgh.xy", at(x6, 0.5)}
        << "line1: (0.3,0) first 0.1 elsewhere 2\n" + none;
    QTest::newRow("moved away and back")
        << QStringList{"0.1/line1_alpha.water_p_rgh.xy", at(x6, 0.5), "0.2/line1_alpha.water_p_rgh.xy",
                       at("5", 0.5), "0.3/line1_alpha.water_p_rgh.xy", at(x6, 0.8)}
        << "line1: (0.1,0) (0.2,nan) (0.3,0.15) first 0.1 elsewhere 1\n" + none;
    QTest::newRow("writePrecision 6, then 10")
        << QStringList{"0.1/line1_alpha.water.xy", at(x6, 0.5), "0.2/line1_alpha.water.xy", at10(x10, 0.8)}
        << "line1: (0.1,0) (0.2,0.15) first 0.1\n" + none;
    // Six digits would take it for line1's place; ten tell it apart.
    QTest::newRow("a place within the sixth digit, written at 10")
        << QStringList{"0.1/line1_alpha.water.xy", at10("3.512348", 0.5)}
        << "line1: first 0.1 elsewhere 1\n" + waiting;
    // A line removed from the list, whose place a new line took.
    QTest::newRow("a removed line's files at a listed line's place")
        << QStringList{"0.1/gauge_alpha.water.xy", at("1", 0.5), "0.2/line2_alpha.water.xy", at("1", 0.8)}
        << "line1: first 0.1\nline2: (0.1,0) (0.2,0.15) first 0.1\nold_line: first 0.1\n";
    // line1 moved away from x 1, line2 moved there.
    QTest::newRow("a listed line's files at its old place, where another line stands now")
        << QStringList{"0.1/line1_alpha.water.xy", at("1", 0.5), "0.2/line1_alpha.water.xy", at(x6, 0.5),
                       "0.2/line2_alpha.water.xy", at("1", 0.8)}
        << "line1: (0.2,0) first 0.1 elsewhere 1\nline2: (0.1,0) (0.2,0.15) first 0.1\nold_line: first 0.1\n";
    QTest::newRow("a line added for the second run")
        << QStringList{"0.1/line2_alpha.water.xy", at("1", 0.5), "0.2/line1_alpha.water.xy", at(x6, 0.5),
                       "0.2/line2_alpha.water.xy", at("1", 0.5)}
        << "line1: (0.2,0) first 0.1\nline2: (0.1,0) (0.2,0) first 0.1\nold_line: first 0.1\n";
    // Positions from its start, which the page gives (0.2): 0.2 + 0.5.
    QTest::newRow("a file without places is the line's by name")
        << QStringList{"0.1/old_line_alpha.water_p_rgh.xy", column(1, 0.5), "0.2/old_line_alpha.water_p_rgh.xy",
                       column(1, 0.8)}
        << "line1: first 0.1\nline2: first 0.1\nold_line: (0.1,0.2) (0.2,0.35) first 0.1\n";
    // Sampled along xyz while the list says otherwise: points of one x and y.
    QTest::newRow("places recorded under another axis")
        << QStringList{"0.1/old_line_alpha.water.xy", at("2", 0.5), "0.2/old_line_alpha.water.xy", at("2.5", 0.5)}
        << "line1: first 0.1\nline2: first 0.1\nold_line: (0.1,0) (0.2,nan) first 0.1 elsewhere 1\n";
    // One point found: its height 0.2 with nothing above it.
    QTest::newRow("one point along xyz")
        << QStringList{"0.1/line1_alpha.water.xy", x6 + " 0.05 0.2 0.5 1\n"} << "line1: (0.1,-0.3) first 0.1\n" + waiting;
}

// Each listed line takes, in each time folder, the file that recorded its
// place; its level counts from the heights the file holds. The still water
// stands at 0.5.
void TestLineSetReader::matchedByTheirPlaces()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(line(), tree));
    using Place = std::array<double, 2>;
    const QList<LineSetReader::Line> lines{{"line1", 0.1, "xyz", Place{3.51234567891234, 0.05}},
                                           {"line2", 0.0, "xyz", Place{1, 0.05}},
                                           {"old_line", 0.2, "distance", Place{2, 0.05}}};
    LineSetReader reader(line(), lines, 0.5);
    reader.update();
    QString text;
    for (const QString &set : reader.setNames()) {
        const QStringList points = levelPoints(reader, set);
        const LineSetReader::Reading read = reader.reading(set);
        text += set + QStringLiteral(":") + (points.isEmpty() ? QString() : QStringLiteral(" ") + points.join(' '))
                + QStringLiteral(" first %1").arg(read.firstTime)
                + (read.elsewhere ? QStringLiteral(" elsewhere %1").arg(read.elsewhere) : QString()) + '\n';
    }
    COMPARE_TEXT(text, expected);
    QVERIFY(!reader.update());
}

void TestLineSetReader::realOutput()
{
    // interFoam's raw output of two vertical lines in a still tank, 0.05 s to 0.2 s.
    LineSetReader reader(RealLine, {QStringLiteral("line1"), QStringLiteral("my_line")});
    QVERIFY(reader.update());
    for (const QString &set : reader.setNames()) {
        const ChartSeries s = reader.freeSurface(set);
        QCOMPARE(s.x, (QVector<double>{0.05, 0.1, 0.15, 0.2}));
        QCOMPARE(s.y.first(), 0.0);
        for (double level : s.y)
            QVERIFY2(std::abs(level) < 0.01, qPrintable(set)); // still water stays level
    }
}

void TestLineSetReader::folderCompletedLater()
{
    QVERIFY(FixtureTree::write(line(), {"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy", "0 1\n0.5 "}));
    LineSetReader reader(line(), {QStringLiteral("line1")});
    reader.update();
    COMPARE_TEXT(dump(reader), QStringLiteral("line1: (0.1,0)\nrange: 0 0\n"));
    QVERIFY(!reader.update());

    QVERIFY(FixtureTree::write(line(), {"0.2/line1_alpha.water.xy", column(1, 0.4)}));
    QVERIFY(reader.update());
    COMPARE_TEXT(dump(reader), QStringLiteral("line1: (0.1,0) (0.2,0.2)\nrange: 0 0.2\n"));
}

void TestLineSetReader::foldersOneByOneGiveTheFullReading()
{
    const QStringList sets{QStringLiteral("line1"), QStringLiteral("my_line")};
    LineSetReader full(RealLine, sets);
    full.update();

    // Folders appear one at a time; the newest one's files first arrive half written.
    LineSetReader growing(line(), sets);
    const QStringList folders = QDir(RealLine).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &folder : folders) {
        for (const QString &set : sets) {
            const QString name = set + QStringLiteral("_alpha.water_p_rgh.xy");
            const QString text = GoldenFile::read(RealLine + QLatin1Char('/') + folder + QLatin1Char('/') + name);
            QVERIFY(FixtureTree::write(line(), {folder + QLatin1Char('/') + name, text.left(text.size() / 2)}));
            growing.update();
            QVERIFY(FixtureTree::write(line(), {folder + QLatin1Char('/') + name, text}));
        }
        growing.update();
    }
    COMPARE_TEXT(dump(growing), dump(full));
}

void TestLineSetReader::changedOutputStartsAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("results removed (a clean)") << "remove";
    QTest::newRow("run again over the same folders") << "rewrite";
}

void TestLineSetReader::changedOutputStartsAgain()
{
    QFETCH(QString, change);
    QVERIFY(FixtureTree::write(line(), {"0.1/line1_alpha.water.xy", column(1, 0), "0.2/line1_alpha.water.xy", column(1, 1)}));
    LineSetReader reader(line(), {QStringLiteral("line1")});
    reader.update();
    const int generation = reader.generation();

    if (change == QLatin1String("remove")) {
        QVERIFY(QDir(line()).removeRecursively());
    } else {
        QVERIFY(FixtureTree::write(line(), {"0.1/line1_alpha.water.xy", column(1, 0.2) + "2\t0\n"}));
    }
    QVERIFY(reader.update());
    QVERIFY(reader.generation() > generation);
    LineSetReader fresh(line(), {QStringLiteral("line1")});
    fresh.update();
    COMPARE_TEXT(dump(reader), dump(fresh));
}

QTEST_GUILESS_MAIN(TestLineSetReader)
#include "tst_LineSetReader.moc"
