/*
 * Tests PointProbeReader, which reads probe samples written under postProcessing/probes, one file
 * per time folder and field, and matches each file's columns to a list of probe places. Each test
 * writes a tree of time folders into a fresh temporary folder made by init, builds a reader over
 * it with a field name and the listed places, and calls update. It then compares dump's text form
 * of what was read with the expected text. The helpers header, Head and Blanks13 build file text
 * laid out as the solver writes it. Separate tests cover samePosition's precision rule,
 * WrittenPlace's column-line precision, a file growing in random pieces, keepOnly, and a reader
 * starting again after its file changes.
 */
#include "FixtureTree.h"
#include "GoldenFile.h"
#include "PointProbeReader.h"
#include "WrittenPlace.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(PointProbeReader::Position)

#include <algorithm>
#include <memory>

namespace {

// The test-data macro is joined to the literal at compile time. The file holds real samples of two
// probes, read in piecesGiveTheFullReading and keepingOneProbe.
const QString RealU = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing/probes/0/U");

using Position = PointProbeReader::Position;

// The places of the probes of the fixtures, as controlDict lists them.
const QVector<Position> Places{{0.5, 0.05, 0.25}, {1.5, 0.05, 0.45}, {2, 0.01, 0}, {6, 0.01, 0.2}};

/// What OpenFOAM writes above the samples of the probes at \a places, in that order.
QString header(const QVector<Position> &places)
{
    QString text;
    QString numbers;
    // For the first two places this gives "# Probe 0 (0.5 0.05 0.25)" and "# Probe 1 (1.5 0.05
    // 0.45)", then the Probe line with both numbers, then the Time line.
    for (int i = 0; i < places.size(); ++i) {
        const Position &p = places.at(i);
        text += QStringLiteral("# Probe %1 (%2 %3 %4)\n").arg(i).arg(p[0]).arg(p[1]).arg(p[2]);
        // Thirteen blanks before each number make the column line read as writePrecision 6 by
        // precisionOfColumnLine, as columnLinePrecision checks.
        numbers += QStringLiteral("             %1").arg(i);
    }
    return text + QStringLiteral("#       Probe") + numbers + QStringLiteral("\n#        Time\n");
}

// What OpenFOAM writes above the samples of the first two probes.
const QString Head = header(Places.mid(0, 2));
// The gap between cells in a line written at writePrecision 6, used to build twoCells in
// read_data.
const QString Blanks13 = QString(13, QLatin1Char(' '));

QString number(double value)
{
    // Prints at most eight significant digits in 'g' form, so 0.013541667 prints as written and
    // NaN prints as nan, letting values compare as text.
    return QString::number(value, 'g', 8);
}

/// The times, every probe's samples and the range, one line each.
QString dump(const PointProbeReader &reader)
{
    QStringList times;
    for (double t : reader.times())
        times.append(number(t));
    QString text = QStringLiteral("times: ") + times.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // Rows that read nothing expect exactly "times: \n", so this return keeps probe and range
    // lines out when there are no components.
    if (reader.components() == 0)
        return text;
    for (int probe = 0; probe < reader.probeCount(); ++probe) {
        QStringList samples;
        // Each probe gives one sample per time, so values(probe, c) must be as long as times(). A
        // vector sample prints as (x y z) and a scalar prints bare.
        for (int i = 0; i < reader.times().size(); ++i) {
            QStringList parts;
            for (int c = 0; c < reader.components(); ++c)
                parts.append(number(reader.values(probe, c).at(i)));
            samples.append(reader.components() == 1 ? parts.first()
                                                    : QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')'));
        }
        // notFound is checked first: a probe marked Not Found in its header shows " not found",
        // and one in no column shows " not listed".
        const QString state = reader.notFound(probe) ? QStringLiteral(" not found")
                              : !reader.listed(probe) ? QStringLiteral(" not listed")
                                                      : QString();
        text += QStringLiteral("probe %1%2: ").arg(probe).arg(state) + samples.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    // The range comes last. Rows whose every value is missing expect "range: 0 0".
    return text + QStringLiteral("range: ") + number(reader.minimum()) + QLatin1Char(' ') + number(reader.maximum())
           + QLatin1Char('\n');
}

// Values as text: NaN, no value, is no NaN's equal.
QString text(const QVector<double> &values)
{
    // Joined strings let two columns with NaN at the same times compare equal, which comparing the
    // vectors themselves would not.
    QStringList numbers;
    for (double value : values)
        numbers.append(number(value));
    return numbers.join(QLatin1Char(' '));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which the real.count('\n') > 10 check then rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    // Succeeds only if every byte was written. Append mode lets piecesGiveTheFullReading grow one
    // file step by step.
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPointProbeReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void samePosition_data();
    void samePosition();
    void read_data();
    void read();
    void columnLinePrecision_data();
    void columnLinePrecision();
    void eachFileAtItsOwnPrecision_data();
    void eachFileAtItsOwnPrecision();
    void piecesGiveTheFullReading();
    void keepingOneProbe();
    void changedFileStartsAgain_data();
    void changedFileStartsAgain();
    void newTimeFolderJoinsTheSeries();

private:
    // Every reader looks here. Removing postProcessing in changedFileStartsAgain therefore takes
    // away the whole results folder.
    QString probes() const { return dir->filePath(QStringLiteral("postProcessing/probes")); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestPointProbeReader::init()
{
    // Each test function gets its own fresh folder, so the fixtures of one never reach the next.
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestPointProbeReader::cleanup()
{
    // A failed test's folder stays on disk so its files can be looked at. A passing one is removed
    // by the reset.
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void TestPointProbeReader::samePosition_data()
{
    QTest::addColumn<Position>("written");
    QTest::addColumn<Position>("listed");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("same");
    QTest::newRow("as listed") << Position{2, 0.01, 0.2} << Position{2, 0.01, 0.2} << 6 << true;
    // 0.1234567 rounds to 0.123457 at six significant digits, which is what was written.
    QTest::newRow("six digits of more") << Position{0.123457, 0, 1} << Position{0.1234567, 0, 1} << 6 << true;
    // At precision 3, 0.523456789 rounds to 0.523 and matches the written place.
    QTest::newRow("writePrecision 3") << Position{0.523, 0.05, 0.25} << Position{0.523456789, 0.05, 0.25} << 3 << true;
    // The same numbers at precision 6 give 0.523457, not 0.523, so the precision passed in decides
    // the match.
    QTest::newRow("three digits read at six") << Position{0.523, 0.05, 0.25} << Position{0.523456789, 0.05, 0.25} << 6
                                              << false;
    // Two probes that only fewer digits than written would take for one.
    QTest::newRow("another probe nearby") << Position{2, 0.01, 0.2} << Position{2.4, 0.01, 0.2} << 6 << false;
    // Only z differs, 0.2 against 0.5, and one axis apart is enough to make another place.
    QTest::newRow("a gauge moved up") << Position{2, 0.01, 0.2} << Position{2, 0.01, 0.5} << 6 << false;
    // A zero coordinate still has to match: 0 is not 0.2.
    QTest::newRow("the floor probe") << Position{2, 0.01, 0} << Position{2, 0.01, 0.2} << 6 << false;
    QTest::newRow("-0 is 0") << Position{-0.0, 0, 0} << Position{0, 0, 0} << 6 << true;
    // 1234567 at six digits is 1.23457e+06, so the exponent form the file holds matches.
    QTest::newRow("exponent form") << Position{1.23457e+06, 0, 0} << Position{1234567, 0, 0} << 6 << true;
    // 1234600 rounds to 1.2346e+06, not 1.23457e+06, so it is another place.
    QTest::newRow("exponent form, another place") << Position{1.23457e+06, 0, 0} << Position{1234600, 0, 0} << 6
                                                  << false;
}

void TestPointProbeReader::samePosition()
{
    QFETCH(Position, written);
    QFETCH(Position, listed);
    QFETCH(int, precision);
    QFETCH(bool, same);
    QCOMPARE(PointProbeReader::samePosition(written, listed, precision), same);
}

void TestPointProbeReader::read_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVector<Position>>("probes");
    QTest::addColumn<QString>("expected");

    // One line at time 0.1 with two vector cells, spaced as at writePrecision 6.
    const QString twoCells = "0.1" + Blanks13 + "(1 2 3)" + Blanks13 + "(4 5 6)\n";
    QTest::newRow("two probes, first sample at its own time")
        << QStringList{"0/U", Head + twoCells} << "U" << Places.mid(0, 2)
        << "times: 0.1\nprobe 0: (1 2 3)\nprobe 1: (4 5 6)\nrange: 1 6\n";
    // The third place is in no column of the file: it has no sample there.
    QTest::newRow("two columns, three probes listed")
        << QStringList{"0/U", Head + twoCells} << "U" << Places.mid(0, 3)
        << "times: 0.1\nprobe 0: (1 2 3)\nprobe 1: (4 5 6)\nprobe 2 not listed: (nan nan nan)\nrange: 1 6\n";
    // The line has fewer cells than the header's three columns, so it is refused and not even its
    // time is kept.
    QTest::newRow("a line of two cells under a header of three")
        << QStringList{"0/U", header(Places.mid(0, 3)) + twoCells} << "U" << Places.mid(0, 3) << "times: \n";

    // The column width follows writePrecision (plus 7): 13 and 15 blanks here.
    QTest::newRow("writePrecision 6")
        << QStringList{"0/U", Head + "      0.00625             (-8.25192e-07 0 -1.09887e-06)             "
                                     "(-1.63952e-09 0 -1.06391e-06)\n    0.0135417             (-7.1626e-07 0 "
                                     "-1.96519e-06)             (-2.6514e-09 0 -1.2748e-06)\n"}
        << "U" << Places.mid(0, 2)
        << "times: 0.00625 0.0135417\nprobe 0: (-8.25192e-07 0 -1.09887e-06) (-7.1626e-07 0 -1.96519e-06)\n"
           "probe 1: (-1.63952e-09 0 -1.06391e-06) (-2.6514e-09 0 -1.2748e-06)\nrange: -1.96519e-06 0\n";
    // Fifteen blanks between cells this time. Every value has at most eight digits, so dump shows
    // each one as written.
    QTest::newRow("writePrecision 8")
        << QStringList{"0/U", Head + "        0.00625               (-8.2519178e-07 0 -1.0988675e-06)               "
                                     "(-1.6395217e-09 0 -1.063907e-06)\n    0.013541667               (-7.1625969e-07 0 "
                                     "-1.9651869e-06)               (-2.6513993e-09 0 -1.2748049e-06)\n"}
        << "U" << Places.mid(0, 2)
        << "times: 0.00625 0.013541667\nprobe 0: (-8.2519178e-07 0 -1.0988675e-06) (-7.1625969e-07 0 -1.9651869e-06)\n"
           "probe 1: (-1.6395217e-09 0 -1.063907e-06) (-2.6513993e-09 0 -1.2748049e-06)\nrange: -1.9651869e-06 0\n";
    // A scalar field has one number per cell, which dump prints bare.
    QTest::newRow("p file, one number per probe")
        << QStringList{"0/p", Head + "        0.00625       2447.5401       485.59431\n"
                                     "    0.013541667       2447.5715       485.59485\n"}
        << "p" << Places.mid(0, 2) << "times: 0.00625 0.013541667\nprobe 0: 2447.5401 2447.5715\nprobe 1: 485.59431 485.59485\n"
                       "range: 485.59431 2447.5715\n";
    // As interFoam v1912 writes a probe inside an obstacle: marked in the
    // header, -1e+300 for every value, which is no value and counts in no range.
    const QVector<Position> inFlume{{0.1, 0.1, 0.0073}, {0.2, 0.02, 0.0073}, {0.3, 0.02, 0.0073}};
    const QString notFoundHead = QStringLiteral("# Probe 0 (0.1 0.1 0.0073)\n# Probe 1 (0.2 0.02 0.0073)\n"
                                                "# Probe 2 (0.3 0.02 0.0073)  # Not Found\n"
                                                "#       Probe             0             1             2\n"
                                                "#        Time\n");
    // Probe 2's cells of -1e+300 become NaN, so the range from -0.0188715 to 0.0281942 comes from
    // probes 0 and 1 alone.
    QTest::newRow("a probe not found, velocity")
        << QStringList{"0/U", notFoundHead + "      0.00125             (0.00428326 -0.00946909 0)             "
                                             "(0.0127846 0.00352846 0)             (-1e+300 -1e+300 -1e+300)\n"
                                             "       0.0025             (0.00857159 -0.0188715 0)             "
                                             "(0.0281942 0.0105075 0)             (-1e+300 -1e+300 -1e+300)\n"}
        << "U" << inFlume
        << "times: 0.00125 0.0025\nprobe 0: (0.00428326 -0.00946909 0) (0.00857159 -0.0188715 0)\n"
           "probe 1: (0.0127846 0.00352846 0) (0.0281942 0.0105075 0)\nprobe 2 not found: (nan nan nan) (nan nan nan)\n"
           "range: -0.0188715 0.0281942\n";
    // The range from 1.45561 to 204.589 leaves out probe 2's -1e+300 at both times.
    QTest::newRow("a probe not found, pressure")
        << QStringList{"0/p", notFoundHead + "      0.00125       202.177       3.17789       -1e+300\n"
                                             "       0.0025       204.589       1.45561       -1e+300\n"}
        << "p" << inFlume
        << "times: 0.00125 0.0025\nprobe 0: 202.177 204.589\nprobe 1: 3.17789 1.45561\n"
           "probe 2 not found: nan nan\nrange: 1.45561 204.589\n";
    // Every value is missing, so the range has nothing to take and shows 0 0. This file also has
    // no column line.
    QTest::newRow("no probe found")
        << QStringList{"0/p", "# Probe 0 (0.5 0.05 0.25)  # Not Found\n#        Time\n0.1       -1e+300\n0.2       -1e+300\n"}
        << "p" << Places.mid(0, 1) << "times: 0.1 0.2\nprobe 0 not found: nan nan\nrange: 0 0\n";
    // Only the file named after the field is read, so the U file beside p changes nothing.
    QTest::newRow("the p file is not the U file")
        << QStringList{"0/U", Head + twoCells, "0/p", Head + "0.1 7 8\n"} << "p" << Places.mid(0, 2)
        << "times: 0.1\nprobe 0: 7\nprobe 1: 8\nrange: 7 8\n";
    // Folders sort by the number their names hold: 1e-05, 0.100000, 2, 10, not text order. The
    // folder named notes is no number and is left out.
    QTest::newRow("time folders by value under their own names")
        << QStringList{"10/p", Head + "10 10 10\n",          "2/p", Head + "2 2 2\n",      "0.100000/p", Head + "0.1 0.1 0.1\n",
                       "1e-05/p", Head + "1e-05 1e-05 1e-05\n", "notes/p", Head + "99 99 99\n"}
        << "p" << Places.mid(0, 2) << "times: 1e-05 0.1 2 10\nprobe 0: 1e-05 0.1 2 10\nprobe 1: 1e-05 0.1 2 10\nrange: 1e-05 10\n";
    // Folder 0.2 starts at 0.2, so 0's sample at 0.3 is dropped while 0.2 is kept, giving times
    // 0.1 0.2 0.25 0.35.
    QTest::newRow("a run continued from an earlier time replaces the later samples")
        << QStringList{"0/p", Head + "0.1 1 1\n0.2 2 2\n0.3 3 3\n", "0.2/p", Head + "0.25 4 4\n0.35 5 5\n"} << "p" << Places.mid(0, 2)
        << "times: 0.1 0.2 0.25 0.35\nprobe 0: 1 2 4 5\nprobe 1: 1 2 4 5\nrange: 1 5\n";
    // Probe 0 was added for the second run, probe 1 left out of it, probe 2
    // kept in another column: each is its own place's column, and no value
    // where a folder has none of it.
    QTest::newRow("the probe list changed between runs")
        << QStringList{"0/p", header({Places[1], Places[2], Places[0]}) + "0.1 11 21 1\n0.2 12 22 2\n0.3 13 23 3\n",
                       "0.3/p", header({Places[0], Places[3]}) + "0.4 4 34\n0.5 5 35\n"}
        << "p" << Places.mid(0, 4)
        << "times: 0.1 0.2 0.3 0.4 0.5\nprobe 0: 1 2 3 4 5\nprobe 1: 11 12 13 nan nan\nprobe 2: 21 22 23 nan nan\n"
           "probe 3: nan nan nan 34 35\nrange: 1 35\n";
    // The folders between the two runs are gone: a time of no value at the
    // later one's start keeps a chart from joining them.
    QTest::newRow("a later folder starting well after the samples")
        << QStringList{"0/p", Head + "0.1 1 1\n0.2 2 2\n0.3 3 3\n", "0.6/p", Head + "0.7 7 7\n0.8 8 8\n"} << "p" << Places.mid(0, 2)
        << "times: 0.1 0.2 0.3 0.6 0.7 0.8\nprobe 0: 1 2 3 nan 7 8\nprobe 1: 1 2 3 nan 7 8\nrange: 1 8\n";
    // Folder 0.3 starts at the last sample's time, so nothing is dropped and no NaN gap is put in,
    // unlike folder 0.6 above.
    QTest::newRow("a run continued from where the samples end")
        << QStringList{"0/p", Head + "0.1 1 1\n0.2 2 2\n0.3 3 3\n", "0.3/p", Head + "0.4 4 4\n"} << "p" << Places.mid(0, 2)
        << "times: 0.1 0.2 0.3 0.4\nprobe 0: 1 2 3 4\nprobe 1: 1 2 3 4\nrange: 1 4\n";
    // Found in the first run's mesh, not in the second's (an obstacle put there).
    QTest::newRow("found in one run, not in the next")
        << QStringList{"0/p", Head + "0.1 1 1\n0.2 2 2\n",
                       "0.2/p", "# Probe 0 (0.5 0.05 0.25)  # Not Found\n# Probe 1 (1.5 0.05 0.45)\n"
                                "0.3 -1e+300 3\n"}
        << "p" << Places.mid(0, 2) << "times: 0.1 0.2 0.3\nprobe 0: 1 2 nan\nprobe 1: 1 2 3\nrange: 1 3\n";
    // Without place lines no column matches a listed probe, so nothing is kept, not even the time.
    QTest::newRow("no header: no column has a place") << QStringList{"0/p", "0.1 1 1\n"} << "p" << Places.mid(0, 2) << "times: \n";
    // The unfinished 0.2 line is not read as a short line. It is held back, and only 0.1 appears.
    QTest::newRow("a last line without its line break waits")
        << QStringList{"0/U", Head + "0.1 (1 2 3) (4 5 6)\n0.2 (1 2 3) (4 5"} << "U" << Places.mid(0, 2)
        << "times: 0.1\nprobe 0: (1 2 3)\nprobe 1: (4 5 6)\nrange: 1 6\n";
    // The 0.1 line has a scalar where a vector goes, (0.2) is no time, and 0.3 carries a note, so
    // only 0.4 stays. Its x reads as 0, and blanks inside brackets are accepted.
    QTest::newRow("lines with another cell kind or no time skipped")
        << QStringList{"0/U", Head + "0.1 (1 2 3) 4\n(0.2) (1 2 3) (4 5 6)\n0.3 (1 2 3) (4 5 6) # note\n0.4 ( 1 2 3 ) (4 x 6)\n"}
        << "U" << Places.mid(0, 2) << "times: 0.4\nprobe 0: (1 2 3)\nprobe 1: (4 0 6)\nrange: 0 6\n";
    // An empty tree makes no folder at all. The reader then gives no times rather than failing.
    QTest::newRow("no results folder") << QStringList{} << "U" << Places.mid(0, 2) << "times: \n";
}

void TestPointProbeReader::read()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, field);
    QFETCH(QVector<Position>, probes);
    QFETCH(QString, expected);
    // The tree list holds paths and contents in turn, each path taken under the probes folder.
    QVERIFY(FixtureTree::write(this->probes(), tree));
    PointProbeReader reader(this->probes(), field, probes);
    reader.update();
    COMPARE_TEXT(dump(reader), expected);
    // A second update with nothing changed on disk must report false.
    QVERIFY(!reader.update());
}

void TestPointProbeReader::columnLinePrecision_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("precision");
    QTest::newRow("probe numbers at 6") << "#       Probe             0             1" << 6;
    QTest::newRow("time at 6") << "#        Time" << 6;
    // Seventeen blanks before the number read as 10, thirteen as 6 and eight as 1: the blanks less
    // seven.
    QTest::newRow("probe numbers at 10") << "#           Probe                 0" << 10;
    QTest::newRow("probe numbers at 1") << "#  Probe        0" << 1;
    // Place lines, a line without the padding, a longer word and data lines all give 0, that is,
    // no precision found.
    QTest::newRow("a place line") << "# Probe 0 (0.5 0.05 0.25)" << 0;
    QTest::newRow("a place line not found") << "# Probe 12 (0.5 0.05 0.25)  # Not Found" << 0;
    QTest::newRow("no padding") << "#Probe 0 1" << 0;
    QTest::newRow("a word longer than Probe") << "#       Probes            0" << 0;
    QTest::newRow("a data line") << "       0.0025       204.589" << 0;
}

void TestPointProbeReader::columnLinePrecision()
{
    QFETCH(QString, line);
    QFETCH(int, precision);
    // The view points into bytes, so the named local must outlive the call that reads through it.
    const QByteArray bytes = line.toUtf8();
    QCOMPARE(WrittenPlace::precisionOfColumnLine(std::string_view(bytes.constData(), std::size_t(bytes.size()))),
             precision);
}

void TestPointProbeReader::eachFileAtItsOwnPrecision_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<int>("precision"); // controlDict's today
    QTest::addColumn<QString>("expected");

    // One probe placed with more digits than either precision shows.
    const QString at6 = "# Probe 0 (2.12346 1e-07 0.123457)\n#       Probe             0\n#        Time\n";
    // The same place written at ten digits, with a column line of seventeen blanks.
    const QString at10 = "# Probe 0 (2.123456789 1e-07 0.123456789)\n#           Probe                 0\n"
                         "#            Time\n";
    // Differs from at10 only in x: 2.123456701 against 2.123456789, past the eighth significant
    // digit.
    const QString moved10 = "# Probe 0 (2.123456701 1e-07 0.123456789)\n#           Probe                 0\n"
                            "#            Time\n";
    // The listed x, 2.12345678901234, is 2.12346 at six digits and 2.123456789 at ten, so each
    // file matches at its own precision and both folders feed probe 0.
    QTest::newRow("writePrecision 6, then 10")
        << QStringList{"0/p", at6 + "0.1 1\n0.2 2\n", "0.2/p", at10 + "0.3 3\n"} << 10
        << "times: 0.1 0.2 0.3\nprobe 0: 1 2 3\nrange: 1 3\n";
    QTest::newRow("writePrecision 10, then 6")
        << QStringList{"0/p", at10 + "0.1 1\n0.2 2\n", "0.2/p", at6 + "0.3 3\n"} << 6
        << "times: 0.1 0.2 0.3\nprobe 0: 1 2 3\nrange: 1 3\n";
    // At 10 digits the places differ: a probe moved by less than six show.
    QTest::newRow("moved within the sixth digit, written at 10")
        << QStringList{"0/p", at10 + "0.1 1\n0.2 2\n", "0.2/p", moved10 + "0.3 3\n"} << 10
        << "times: 0.1 0.2 0.3\nprobe 0: 1 2 nan\nrange: 1 2\n";
    // Without a column line the file is taken at today's precision.
    QTest::newRow("no column line, today's precision")
        << QStringList{"0/p", "# Probe 0 (2.12346 1e-07 0.123457)\n0.1 1\n"} << 6
        << "times: 0.1\nprobe 0: 1\nrange: 1 1\n";
    // At ten digits the listed x is 2.123456789, not the file's 2.12346, so no column matches and
    // the probe is not listed.
    QTest::newRow("no column line, another precision")
        << QStringList{"0/p", "# Probe 0 (2.12346 1e-07 0.123457)\n0.1 1\n"} << 10
        << "times: 0.1\nprobe 0 not listed: nan\nrange: 0 0\n";
}

// A probe's history outlives a change of writePrecision: each file's places
// are held against the list at the precision its own column line shows.
void TestPointProbeReader::eachFileAtItsOwnPrecision()
{
    QFETCH(QStringList, tree);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(probes(), tree));
    const QVector<Position> listed{{2.12345678901234, 1e-07, 0.123456789012345}};
    // The fourth argument is the precision used for files whose column line shows none.
    PointProbeReader all(probes(), QStringLiteral("p"), listed, precision);
    all.update();
    COMPARE_TEXT(dump(all), expected);
    // A reader kept to probe 0 must pick the same columns in both folders as the reader of all
    // probes.
    PointProbeReader one(probes(), QStringLiteral("p"), listed, precision);
    one.keepOnly(0);
    one.update();
    COMPARE_TEXT(dump(one), expected);
}

void TestPointProbeReader::piecesGiveTheFullReading()
{
    // A real "U" file of two probes, written in pieces cut at random bytes.
    const QByteArray real = readAll(RealU);
    QVERIFY(real.count('\n') > 10);
    QVERIFY(FixtureTree::write(dir->filePath(QStringLiteral("full")), {"0/U", QString::fromUtf8(real)}));
    PointProbeReader full(dir->filePath(QStringLiteral("full")), QStringLiteral("U"), Places.mid(0, 2));
    full.update();
    const QString expected = dump(full);
    // Two place lines, the column line and the Time line are the four header lines. Every other
    // line of the real file must become a time.
    QCOMPARE(full.times().size(), real.count('\n') - 4);

    QVERIFY(QDir().mkpath(probes() + QStringLiteral("/0")));
    const QString path = probes() + QStringLiteral("/0/U");
    PointProbeReader pieces(probes(), QStringLiteral("U"), Places.mid(0, 2));
    // A fixed seed cuts the file the same way on every run, so a failure repeats.
    QRandomGenerator random(7);
    int written = 0;
    while (written < real.size()) {
        // Each piece is 1 to 200 bytes, so cuts fall inside numbers, cells and line breaks. Every
        // update in between must hold back the unfinished tail.
        const int next = std::min(real.size(), written + 1 + random.bounded(200));
        QVERIFY(writeBytes(path, real.mid(written, next - written), QIODevice::Append));
        written = next;
        pieces.update();
    }
    COMPARE_TEXT(dump(pieces), expected);
}

void TestPointProbeReader::keepingOneProbe()
{
    // A chart shows one probe: its reader steps over the other columns but
    // must take and refuse the same lines as a reader of all of them, and
    // find its own column in each folder.
    const QString lines = Head + QStringLiteral("0.1 (1 2 3) (4 5 6)\n0.2 (1 2 3)\n0.3 (7 8 9) x\n0.4 (1 2) (4 5 6)\n"
                                               "0.5 (1 2 3) 4\n");
    // Every line after 0.1 is short or holds a cell of another shape. Whatever all makes of them,
    // each kept reader must make the same.
    QVERIFY(FixtureTree::write(dir->filePath(QStringLiteral("mixed")), {"0/U", lines}));
    // Probe 1 moves from the first column to the second, probes 2 and 0 are only in 0/U, and probe
    // 3 appears only in 0.1/U.
    QVERIFY(FixtureTree::write(dir->filePath(QStringLiteral("changed")),
                               {"0/U", header({Places[1], Places[2], Places[0]}) + "0.1 (1 1 1) (2 2 2) (3 3 3)\n",
                                "0.1/U", header({Places[3], Places[1]}) + "0.2 (4 4 4) (5 5 5)\n0.3 (6 6 6) (7 7 7)\n"}));
    QVERIFY(FixtureTree::write(probes(), {"0/U", QString::fromUtf8(readAll(RealU))}));
    // Each folder is read whole by all, and then once per probe by a reader kept to that probe.
    for (const QString &folder : {dir->filePath(QStringLiteral("mixed")), dir->filePath(QStringLiteral("changed")), probes()}) {
        PointProbeReader all(folder, QStringLiteral("U"), Places);
        all.update();
        for (int probe = 0; probe < Places.size(); ++probe) {
            PointProbeReader one(folder, QStringLiteral("U"), Places);
            one.keepOnly(probe);
            one.update();
            QCOMPARE(one.keptProbe(), probe);
            QCOMPARE(one.times(), all.times());
            // Stays 3 even for a probe with no column in a folder, such as probes 2 and 3 in
            // mixed.
            QCOMPARE(one.components(), 3);
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(text(one.column(probe, c)), text(all.column(probe, c)));
                // The next probe's column is empty, so a kept reader stores only its own probe.
                QVERIFY(one.column((probe + 1) % Places.size(), c).isEmpty());
            }
        }
    }
}

void TestPointProbeReader::changedFileStartsAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("file truncated") << "truncate";
    QTest::newRow("file replaced by a longer one") << "replace";
    QTest::newRow("results folder removed") << "remove";
}

void TestPointProbeReader::changedFileStartsAgain()
{
    QFETCH(QString, change);
    QVERIFY(FixtureTree::write(probes(), {"0/p", Head + "0.1 1 1\n0.2 2 2\n0.3 3 3\n"}));
    PointProbeReader reader(probes(), QStringLiteral("p"), Places.mid(0, 2));
    reader.update();
    QCOMPARE(reader.times().size(), 3);
    // Held so the check after the change can see that the reader started again, not just read on.
    const int generation = reader.generation();

    const QString path = probes() + QStringLiteral("/0/p");
    if (change == QLatin1String("truncate")) {
        // The default WriteOnly mode cuts the file to a shorter one, with a time of 0.5 that no
        // earlier line had.
        QVERIFY(writeBytes(path, (Head + "0.5 9 9\n").toUtf8()));
    } else if (change == QLatin1String("replace")) {
        QVERIFY(QFile::remove(path));
        // The new file is longer than the old one and holds the two places in swapped columns, so
        // its start no longer matches what was read.
        QVERIFY(writeBytes(path, (header({Places[1], Places[0]}) + "0.1 7 6\n0.2 8 6\n0.3 9 6\n0.4 6 6\n").toUtf8()));
    } else {
        // Removing postProcessing leaves the reader nothing to read, like a fresh reader over a
        // missing folder.
        QVERIFY(QDir(dir->filePath(QStringLiteral("postProcessing"))).removeRecursively());
    }
    QVERIFY(reader.update());
    QVERIFY(reader.generation() > generation);

    // A reader built after the change is the reference: the restarted one must match it line for
    // line.
    PointProbeReader fresh(probes(), QStringLiteral("p"), Places.mid(0, 2));
    fresh.update();
    COMPARE_TEXT(dump(reader), dump(fresh));
}

void TestPointProbeReader::newTimeFolderJoinsTheSeries()
{
    // A run continued from its latest time writes a new folder beside the first.
    QVERIFY(FixtureTree::write(probes(), {"0/p", Head + "0.1 1 1\n0.2 2 2\n"}));
    PointProbeReader reader(probes(), QStringLiteral("p"), Places.mid(0, 2));
    reader.update();
    const int generation = reader.generation();
    // Adding folder 0.2 only extends the series. update reports new data, generation stays the
    // same, and times run on from 0.2 to 0.3.
    QVERIFY(FixtureTree::write(probes(), {"0.2/p", Head + "0.3 3 3\n"}));
    QVERIFY(reader.update());
    QCOMPARE(reader.generation(), generation);
    QCOMPARE(reader.times(), (QVector<double>{0.1, 0.2, 0.3}));
}

// Runs the slots in a core application without windows. The moc include supplies the test class's
// meta-object.
QTEST_GUILESS_MAIN(TestPointProbeReader)
#include "tst_PointProbeReader.moc"
