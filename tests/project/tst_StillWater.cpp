// The still water of a run, read from what Debian's real blockMesh and
// setFields wrote: the top face of the cells setFields filled (a box top
// between two faces fills the cells whose centres lie in it), in every
// format OpenFOAM may write the mesh and the field in; and no level from a
// 0 or a mesh written after the results.

#include "FixtureTree.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"
#include "StillWater.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The base case (2 x 0.1 x 1 m in cells of 0.1 m) with its water box up to
// \a top, written as \a format with \a compression, meshed and filled.
OpenFoamCase::Result fill(const QString &folder, const QString &top, const QString &format, const QString &compression)
{
    OpenFoamCase::Result failed;
    if (!OpenFoamCase::writeBaseCase(folder)
        || !OpenFoamCase::replaceInFile(folder + "/system/setFieldsDict", "box (0 0 0) (2 0.1 0.5);",
                                        "box (0 0 0) (2 0.1 " + top + ");")
        || !OpenFoamCase::replaceInFile(folder + "/system/controlDict", "writeFormat     ascii;",
                                        "writeFormat     " + format + ";")
        || !OpenFoamCase::replaceInFile(folder + "/system/controlDict", "writeCompression off;",
                                        "writeCompression " + compression + ";")) {
        failed.errors = "the case could not be written";
        return failed;
    }
    return OpenFoamCase::prepareMesh(folder);
}

} // namespace

class tst_StillWater : public QObject
{
    Q_OBJECT

private slots:
    void levelAsSetFieldsFilledTheCells_data();
    void levelAsSetFieldsFilledTheCells();
    void noLevelFromAFillMadeAfterTheResults();
};

void tst_StillWater::levelAsSetFieldsFilledTheCells_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("compression");
    QTest::addColumn<double>("level"); // NaN: none
    QTest::addColumn<QString>("why");

    const double none = std::nan("");
    // Cell centres at 0.05, 0.15, ... 0.95: a box top at 0.47 fills the
    // cells up to the one centred at 0.45, whose top face is at 0.5.
    QTest::newRow("box top between two faces, ASCII") << "0.47" << "ascii" << "off" << 0.5 << "";
    QTest::newRow("box top past a centre, ASCII") << "0.56" << "ascii" << "off" << 0.6 << "";
    QTest::newRow("binary") << "0.47" << "binary" << "off" << 0.5 << "";
    // OpenFOAM writes binary files plain whatever writeCompression says.
    QTest::newRow("binary, compression asked") << "0.56" << "binary" << "on" << 0.6 << "";
    QTest::newRow("ASCII, compressed") << "0.47" << "ascii" << "on" << 0.5 << "";
    QTest::newRow("a box below the first centre fills nothing")
        << "0.04" << "ascii" << "off" << none << "0/alpha.water holds no water";
}

void tst_StillWater::levelAsSetFieldsFilledTheCells()
{
    QFETCH(QString, top);
    QFETCH(QString, format);
    QFETCH(QString, compression);
    QFETCH(double, level);
    QFETCH(QString, why);
    QTemporaryDir dir;
    auto keep = qScopeGuard([&] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const OpenFoamCase::Result made = fill(dir.path(), top, format, compression);
    QVERIFY2(made.exitCode == 0, qPrintable(made.report()));
    if (compression == "on" && format == "ascii")
        QVERIFY(QFile::exists(dir.filePath("constant/polyMesh/faces.gz")) && QFile::exists(dir.filePath("0/alpha.water.gz")));
    QString reason;
    const std::optional<double> found = StillWater::filled(dir.path(), &reason);
    QCOMPARE(reason, why);
    if (std::isnan(level)) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(*found, level);
}

// setFields run again after the run wrote its results, with another box:
// 0 now holds a level the run never had, and the results have none.
void tst_StillWater::noLevelFromAFillMadeAfterTheResults()
{
    QTemporaryDir dir;
    auto keep = qScopeGuard([&] { dir.setAutoRemove(!QTest::currentTestFailed()); });
    const OpenFoamCase::Result made = fill(dir.path(), "0.47", "ascii", "off");
    QVERIFY2(made.exitCode == 0, qPrintable(made.report()));
    const QString lines = dir.filePath("postProcessing/line");
    QVERIFY(FixtureTree::write(lines, {"0.05/gauge_alpha.water.xy", "0 1\n1 0\n"}));
    QFile result(lines + "/0.05/gauge_alpha.water.xy");
    const QDateTime ran = QFileInfo(dir.filePath("0/alpha.water")).lastModified().addSecs(60);
    QVERIFY(result.open(QIODevice::ReadWrite) && result.setFileTime(ran, QFileDevice::FileModificationTime));
    result.close();
    QCOMPARE(StillWater::ofResults(dir.path(), lines), std::optional<double>(0.5));

    // setFields again, a minute after the results were written.
    QFile water(dir.filePath("0/alpha.water"));
    QVERIFY(water.open(QIODevice::ReadWrite) && water.setFileTime(ran.addSecs(60), QFileDevice::FileModificationTime));
    water.close();
    QString why;
    QCOMPARE(StillWater::ofResults(dir.path(), lines, &why), std::nullopt);
    QCOMPARE(why, dir.filePath("0/alpha.water") + " was written after the results the run began with");
}

QTEST_GUILESS_MAIN(tst_StillWater)
#include "tst_StillWater.moc"
