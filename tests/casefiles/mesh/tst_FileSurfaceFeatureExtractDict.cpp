/*
 * Checks how FileSurfaceFeatureExtractDict reads, keeps and extends
 * system/surfaceFeatureExtractDict. Each test makes a temporary project with a system folder,
 * optionally plants a file there, and drives the class in the order load, setSurfaces, save. A
 * second instance then loads the saved file, so the checks see what reached the disk and not what
 * one object holds in memory. Golden files pin the exact text of a new file, of a rewritten user
 * file and of a new file with surfaces.
 */
#include "FileSurfaceFeatureExtractDict.h"
#include "GoldenFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro is pasted onto the literal at compile time, so the build must define it as a string
// for this to compile.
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
    void listsEverySurface_data();
    void listsEverySurface();
};

void TestFileSurfaceFeatureExtractDict::load_data()
{
    // QString() is null while QString("") is empty but not null; load() uses isNull, which is how
    // the rows tell "no file" from "an empty file".
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    QTest::newRow("missing file is accepted") << QString() << 1;
    QTest::newRow("empty file") << QString("") << -1;
    // Renaming the header keyword leaves the body intact, so -1 here comes from the missing
    // FoamFile block alone.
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
    // The path is fixed by the project folder given to the constructor, whether or not the file
    // exists yet.
    QCOMPARE(dict.path(), dir.filePath(QStringLiteral("system/surfaceFeatureExtractDict")));
    if (!text.isNull())
        QVERIFY(GoldenFile::write(dict.path(), text));
    QCOMPARE(dict.load(), status);
}

// A new file without surfaces is header only; a user's file is written back
// as it was read, its entries and header (location included) kept.
void TestFileSurfaceFeatureExtractDict::headerIsReadAndWrittenBack()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileSurfaceFeatureExtractDict fresh(dir.path());
    QCOMPARE(fresh.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(fresh.path()), goldenDir + QStringLiteral("surfaceFeatureExtractDict_new.golden"));

    // Changing the version to "2" makes the golden file show that the header read from disk,
    // location included, is written back instead of a default header.
    QVERIFY(GoldenFile::write(fresh.path(), QString(userFile).replace("2.0", "2")));
    FileSurfaceFeatureExtractDict loaded(dir.path());
    QCOMPARE(loaded.load(), 0);
    QCOMPARE(loaded.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(loaded.path()), goldenDir + QStringLiteral("surfaceFeatureExtractDict_loaded.golden"));
}

void TestFileSurfaceFeatureExtractDict::listsEverySurface_data()
{
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<QStringList>("surfaces");
    QTest::addColumn<QStringList>("listed");

    // With no file, entries come out in the order the surfaces were given.
    QTest::newRow("new file") << QString() << QStringList{"reef.stl", "pier.stl"}
                              << QStringList{"reef.stl", "pier.stl"};
    // A header with no entries still loads with status 0, and the surface is added after it.
    QTest::newRow("header only, as an earlier version wrote it")
        << QStringLiteral("FoamFile\n{\n    version 2.0;\n}\n") << QStringList{"reef.stl"}
        << QStringList{"reef.stl"};
    // The surfaces are given reef first, yet the listed order is obstacle first: the entry already
    // in the file stays in place and the missing one is appended after it.
    QTest::newRow("the user's entry kept, the missing one added")
        << userFile << QStringList{"reef.stl", "obstacle.stl"} << QStringList{"obstacle.stl", "reef.stl"};
}

// surfaceFeatureExtract extracts the surfaces its dictionary names: every
// imported surface gets an entry, what the file holds stays.
void TestFileSurfaceFeatureExtractDict::listsEverySurface()
{
    QFETCH(QString, text);
    QFETCH(QStringList, surfaces);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("system")));
    FileSurfaceFeatureExtractDict dict(dir.path());
    if (!text.isNull()) {
        QVERIFY(GoldenFile::write(dict.path(), text));
        QCOMPARE(dict.load(), 0);
    }
    // setSurfaces runs after load so it can compare against what the file already lists. Without a
    // file it starts from nothing.
    dict.setSurfaces(surfaces);
    QCOMPARE(dict.save(), 0);

    FileSurfaceFeatureExtractDict reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.listedSurfaces(), listed);
    // unlistedSurfaces is empty only if every surface passed to setSurfaces has an entry in the
    // file that was reread.
    reread.setSurfaces(surfaces);
    QCOMPARE(reread.unlistedSurfaces(), QStringList());
    if (text.isNull())
        COMPARE_GOLDEN_FILE(GoldenFile::read(dict.path()), goldenDir + QStringLiteral("surfaceFeatureExtractDict_surfaces.golden"));
    // The user's entry keeps its own spacing, and the added entry starts right after its closing
    // brace.
    if (text == userFile)
        QVERIFY(GoldenFile::read(dict.path()).contains(QStringLiteral("includedAngle       150;\n}\nreef.stl\n{\n")));
}

QTEST_MAIN(TestFileSurfaceFeatureExtractDict)
#include "tst_FileSurfaceFeatureExtractDict.moc"
