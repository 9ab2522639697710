#include "FixtureTree.h"
#include "GoldenFile.h"
#include "PointProbeReader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString RealU = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/postProcessing/probes/0/U");

// What OpenFOAM writes above the samples of two probes.
const QString Head = QStringLiteral("# Probe 0 (0.5 0.05 0.25)\n# Probe 1 (1.5 0.05 0.45)\n"
                                    "#       Probe             0             1\n#        Time\n");
const QString Blanks13 = QString(13, QLatin1Char(' '));

QString number(double value)
{
    return QString::number(value, 'g', 8);
}

/// The times, every probe's samples and the range, one line each.
QString dump(const PointProbeReader &reader)
{
    QStringList times;
    for (double t : reader.times())
        times.append(number(t));
    QString text = QStringLiteral("times: ") + times.join(QLatin1Char(' ')) + QLatin1Char('\n');
    if (reader.components() == 0)
        return text;
    for (int probe = 0; probe < reader.probeCount(); ++probe) {
        QStringList samples;
        for (int i = 0; i < reader.times().size(); ++i) {
            QStringList parts;
            for (int c = 0; c < reader.components(); ++c)
                parts.append(number(reader.values(probe, c).at(i)));
            samples.append(reader.components() == 1 ? parts.first()
                                                    : QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')'));
        }
        text += QStringLiteral("probe %1%2: ").arg(probe).arg(reader.notFound(probe) ? " not found" : "")
                + samples.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text + QStringLiteral("range: ") + number(reader.minimum()) + QLatin1Char(' ') + number(reader.maximum())
           + QLatin1Char('\n');
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPointProbeReader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void read_data();
    void read();
    void piecesGiveTheFullReading();
    void keepingOneProbe();
    void changedFileStartsAgain_data();
    void changedFileStartsAgain();
    void newTimeFolderJoinsTheSeries();

private:
    QString probes() const { return dir->filePath(QStringLiteral("postProcessing/probes")); }

    std::unique_ptr<QTemporaryDir> dir;
};

void TestPointProbeReader::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestPointProbeReader::cleanup()
{
    dir->setAutoRemove(!QTest::currentTestFailed());
    dir.reset();
}

void TestPointProbeReader::read_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("probes");
    QTest::addColumn<QString>("expected");

    const QString twoCells = "0.1" + Blanks13 + "(1 2 3)" + Blanks13 + "(4 5 6)\n";
    QTest::newRow("two probes, first sample at its own time")
        << QStringList{"0/U", Head + twoCells} << "U" << 2
        << "times: 0.1\nprobe 0: (1 2 3)\nprobe 1: (4 5 6)\nrange: 1 6\n";
    QTest::newRow("a line of two cells with three probes")
        << QStringList{"0/U", Head + twoCells} << "U" << 3 << "times: \n";

    // The column width follows writePrecision (plus 7): 13 and 15 blanks here.
    QTest::newRow("writePrecision 6")
        << QStringList{"0/U", Head + "      0.00625             (-8.25192e-07 0 -1.09887e-06)             "
                                     "(-1.63952e-09 0 -1.06391e-06)\n    0.0135417             (-7.1626e-07 0 "
                                     "-1.96519e-06)             (-2.6514e-09 0 -1.2748e-06)\n"}
        << "U" << 2
        << "times: 0.00625 0.0135417\nprobe 0: (-8.25192e-07 0 -1.09887e-06) (-7.1626e-07 0 -1.96519e-06)\n"
           "probe 1: (-1.63952e-09 0 -1.06391e-06) (-2.6514e-09 0 -1.2748e-06)\nrange: -1.96519e-06 0\n";
    QTest::newRow("writePrecision 8")
        << QStringList{"0/U", Head + "        0.00625               (-8.2519178e-07 0 -1.0988675e-06)               "
                                     "(-1.6395217e-09 0 -1.063907e-06)\n    0.013541667               (-7.1625969e-07 0 "
                                     "-1.9651869e-06)               (-2.6513993e-09 0 -1.2748049e-06)\n"}
        << "U" << 2
        << "times: 0.00625 0.013541667\nprobe 0: (-8.2519178e-07 0 -1.0988675e-06) (-7.1625969e-07 0 -1.9651869e-06)\n"
           "probe 1: (-1.6395217e-09 0 -1.063907e-06) (-2.6513993e-09 0 -1.2748049e-06)\nrange: -1.9651869e-06 0\n";
    QTest::newRow("p file, one number per probe")
        << QStringList{"0/p", Head + "        0.00625       2447.5401       485.59431\n"
                                     "    0.013541667       2447.5715       485.59485\n"}
        << "p" << 2 << "times: 0.00625 0.013541667\nprobe 0: 2447.5401 2447.5715\nprobe 1: 485.59431 485.59485\n"
                       "range: 485.59431 2447.5715\n";
    // As interFoam v1912 writes a probe inside an obstacle: marked in the
    // header, -1e+300 for every value, which is no value and counts in no range.
    const QString notFoundHead = QStringLiteral("# Probe 0 (0.1 0.1 0.0073)\n# Probe 1 (0.2 0.02 0.0073)\n"
                                                "# Probe 2 (0.3 0.02 0.0073)  # Not Found\n"
                                                "#       Probe             0             1             2\n"
                                                "#        Time\n");
    QTest::newRow("a probe not found, velocity")
        << QStringList{"0/U", notFoundHead + "      0.00125             (0.00428326 -0.00946909 0)             "
                                             "(0.0127846 0.00352846 0)             (-1e+300 -1e+300 -1e+300)\n"
                                             "       0.0025             (0.00857159 -0.0188715 0)             "
                                             "(0.0281942 0.0105075 0)             (-1e+300 -1e+300 -1e+300)\n"}
        << "U" << 3
        << "times: 0.00125 0.0025\nprobe 0: (0.00428326 -0.00946909 0) (0.00857159 -0.0188715 0)\n"
           "probe 1: (0.0127846 0.00352846 0) (0.0281942 0.0105075 0)\nprobe 2 not found: (nan nan nan) (nan nan nan)\n"
           "range: -0.0188715 0.0281942\n";
    QTest::newRow("a probe not found, pressure")
        << QStringList{"0/p", notFoundHead + "      0.00125       202.177       3.17789       -1e+300\n"
                                             "       0.0025       204.589       1.45561       -1e+300\n"}
        << "p" << 3
        << "times: 0.00125 0.0025\nprobe 0: 202.177 204.589\nprobe 1: 3.17789 1.45561\n"
           "probe 2 not found: nan nan\nrange: 1.45561 204.589\n";
    QTest::newRow("no probe found")
        << QStringList{"0/p", "# Probe 0 (9 9 9)  # Not Found\n#        Time\n0.1       -1e+300\n0.2       -1e+300\n"}
        << "p" << 1 << "times: 0.1 0.2\nprobe 0 not found: nan nan\nrange: 0 0\n";
    QTest::newRow("the p file is not the U file")
        << QStringList{"0/U", Head + twoCells, "0/p", Head + "0.1 7 8\n"} << "p" << 2
        << "times: 0.1\nprobe 0: 7\nprobe 1: 8\nrange: 7 8\n";
    QTest::newRow("time folders by value under their own names")
        << QStringList{"10/p", "10 10 10\n",          "2/p", "2 2 2\n",      "0.100000/p", "0.1 0.1 0.1\n",
                       "1e-05/p", "1e-05 1e-05 1e-05\n", "notes/p", "99 99 99\n"}
        << "p" << 2 << "times: 1e-05 0.1 2 10\nprobe 0: 1e-05 0.1 2 10\nprobe 1: 1e-05 0.1 2 10\nrange: 1e-05 10\n";
    QTest::newRow("a run continued from an earlier time replaces the later samples")
        << QStringList{"0/p", "0.1 1 1\n0.2 2 2\n0.3 3 3\n", "0.2/p", "0.25 4 4\n0.35 5 5\n"} << "p" << 2
        << "times: 0.1 0.2 0.25 0.35\nprobe 0: 1 2 4 5\nprobe 1: 1 2 4 5\nrange: 1 5\n";
    QTest::newRow("a last line without its line break waits")
        << QStringList{"0/U", Head + "0.1 (1 2 3) (4 5 6)\n0.2 (1 2 3) (4 5"} << "U" << 2
        << "times: 0.1\nprobe 0: (1 2 3)\nprobe 1: (4 5 6)\nrange: 1 6\n";
    QTest::newRow("lines with another cell kind or no time skipped")
        << QStringList{"0/U", "0.1 (1 2 3) 4\n(0.2) (1 2 3) (4 5 6)\n0.3 (1 2 3) (4 5 6) # note\n0.4 ( 1 2 3 ) (4 x 6)\n"}
        << "U" << 2 << "times: 0.4\nprobe 0: (1 2 3)\nprobe 1: (4 0 6)\nrange: 0 6\n";
    QTest::newRow("no results folder") << QStringList{} << "U" << 2 << "times: \n";
}

void TestPointProbeReader::read()
{
    QFETCH(QStringList, tree);
    QFETCH(QString, field);
    QFETCH(int, probes);
    QFETCH(QString, expected);
    QVERIFY(FixtureTree::write(this->probes(), tree));
    PointProbeReader reader(this->probes(), field, probes);
    reader.update();
    COMPARE_TEXT(dump(reader), expected);
    QVERIFY(!reader.update());
}

void TestPointProbeReader::piecesGiveTheFullReading()
{
    // A real "U" file of two probes, written in pieces cut at random bytes.
    const QByteArray real = readAll(RealU);
    QVERIFY(real.count('\n') > 10);
    QVERIFY(FixtureTree::write(dir->filePath(QStringLiteral("full")), {"0/U", QString::fromUtf8(real)}));
    PointProbeReader full(dir->filePath(QStringLiteral("full")), QStringLiteral("U"), 2);
    full.update();
    const QString expected = dump(full);
    QCOMPARE(full.times().size(), real.count('\n') - 4);

    QVERIFY(QDir().mkpath(probes() + QStringLiteral("/0")));
    const QString path = probes() + QStringLiteral("/0/U");
    PointProbeReader pieces(probes(), QStringLiteral("U"), 2);
    QRandomGenerator random(7);
    int written = 0;
    while (written < real.size()) {
        const int next = std::min(real.size(), written + 1 + random.bounded(200));
        QVERIFY(writeBytes(path, real.mid(written, next - written), QIODevice::Append));
        written = next;
        pieces.update();
    }
    COMPARE_TEXT(dump(pieces), expected);
}

void TestPointProbeReader::keepingOneProbe()
{
    // A chart shows one probe: its reader steps over the other probes' cells
    // but must take and refuse the same lines as a reader of all of them.
    const QString lines = Head + QStringLiteral("0.1 (1 2 3) (4 5 6)\n0.2 (1 2 3)\n0.3 (7 8 9) x\n0.4 (1 2) (4 5 6)\n"
                                               "0.5 (1 2 3) 4\n");
    QVERIFY(FixtureTree::write(dir->filePath(QStringLiteral("mixed")), {"0/U", lines}));
    QVERIFY(FixtureTree::write(probes(), {"0/U", QString::fromUtf8(readAll(RealU))}));
    for (const QString &folder : {dir->filePath(QStringLiteral("mixed")), probes()}) {
        PointProbeReader all(folder, QStringLiteral("U"), 2);
        all.update();
        PointProbeReader one(folder, QStringLiteral("U"), 2);
        one.keepOnly(1);
        one.update();
        QCOMPARE(one.keptProbe(), 1);
        QCOMPARE(one.times(), all.times());
        QCOMPARE(one.components(), 3);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(one.column(1, c), all.column(1, c));
            QVERIFY(one.column(0, c).isEmpty());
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
    QVERIFY(FixtureTree::write(probes(), {"0/p", "0.1 1 1\n0.2 2 2\n0.3 3 3\n"}));
    PointProbeReader reader(probes(), QStringLiteral("p"), 2);
    reader.update();
    QCOMPARE(reader.times().size(), 3);
    const int generation = reader.generation();

    const QString path = probes() + QStringLiteral("/0/p");
    if (change == QLatin1String("truncate")) {
        QVERIFY(writeBytes(path, "0.5 9 9\n"));
    } else if (change == QLatin1String("replace")) {
        QVERIFY(QFile::remove(path));
        QVERIFY(writeBytes(path, "0.1 7 7\n0.2 8 8\n0.3 9 9\n0.4 6 6\n"));
    } else {
        QVERIFY(QDir(dir->filePath(QStringLiteral("postProcessing"))).removeRecursively());
    }
    QVERIFY(reader.update());
    QVERIFY(reader.generation() > generation);

    PointProbeReader fresh(probes(), QStringLiteral("p"), 2);
    fresh.update();
    COMPARE_TEXT(dump(reader), dump(fresh));
}

void TestPointProbeReader::newTimeFolderJoinsTheSeries()
{
    // A run continued from its latest time writes a new folder beside the first.
    QVERIFY(FixtureTree::write(probes(), {"0/p", "0.1 1 1\n0.2 2 2\n"}));
    PointProbeReader reader(probes(), QStringLiteral("p"), 2);
    reader.update();
    const int generation = reader.generation();
    QVERIFY(FixtureTree::write(probes(), {"0.2/p", "0.3 3 3\n"}));
    QVERIFY(reader.update());
    QCOMPARE(reader.generation(), generation);
    QCOMPARE(reader.times(), (QVector<double>{0.1, 0.2, 0.3}));
}

QTEST_GUILESS_MAIN(TestPointProbeReader)
#include "tst_PointProbeReader.moc"
