#include "FileSurfaceFeatureExtractDict.h"
#include "GoldenFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/mesh/");

// A dictionary as a user or a tutorial leaves it: tabs, a location and a body the system never reads.
const QString userFile = QStringLiteral(
    "FoamFile\n{\n\tversion     2.0;\n\tformat      ascii;\n\tclass       dictionary;\n"
    "\tlocation    \"system\";\n\tobject      surfaceFeatureExtractDict;\n}\n\n"
    "obstacle.stl\n{\n    extractionMethod    extractFromSurface;\n    includedAngle       150;\n}\n");

} // namespace

class TestFileSurfaceFeatureExtractDict : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void headerIsReadAndWrittenBack();
};

void TestFileSurfaceFeatureExtractDict::load_data()
{
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    QTest::newRow("missing file is accepted") << QString() << 1;
    QTest::newRow("empty file") << QString("") << -1;
    QTest::newRow("no FoamFile block") << QString(userFile).replace("FoamFile", "Header") << -1;
    QTest::newRow("well-formed") << userFile << 0;
}

void TestFileSurfaceFeatureExtractDict::load()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileSurfaceFeatureExtractDict dict(dir.path());
    QCOMPARE(dict.path(), dir.filePath(QStringLiteral("system/surfaceFeatureExtractDict")));
    if (!text.isNull())
        QVERIFY(GoldenFile::write(dict.path(), text));
    QCOMPARE(dict.load(), status);
}

// Only the header is kept: saving writes it back, location included, around an empty body.
void TestFileSurfaceFeatureExtractDict::headerIsReadAndWrittenBack()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileSurfaceFeatureExtractDict fresh(dir.path());
    QCOMPARE(fresh.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(fresh.path()), goldenDir + QStringLiteral("surfaceFeatureExtractDict_new.golden"));

    QVERIFY(GoldenFile::write(fresh.path(), QString(userFile).replace("2.0", "2")));
    FileSurfaceFeatureExtractDict loaded(dir.path());
    QCOMPARE(loaded.load(), 0);
    QCOMPARE(loaded.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(loaded.path()), goldenDir + QStringLiteral("surfaceFeatureExtractDict_loaded.golden"));
}

QTEST_MAIN(TestFileSurfaceFeatureExtractDict)
#include "tst_FileSurfaceFeatureExtractDict.moc"
