#include "FileBoundary.h"
#include "GoldenFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

// Written by the real blockMesh (v1912) for one block whose front is a wall
// and whose back is empty, so both group words appear.
QString blockMeshOutput()
{
    return GoldenFile::read(dataDir + QStringLiteral("boundary_blockMesh.input"));
}

const QString blockMeshDump = QStringLiteral("inlet patch 10 370 0\n"
                                             "outlet patch 10 380 0\n"
                                             "front wall 200 390 1\n"
                                             "back empty 200 590 1\n"
                                             "bottom wall 20 790 1\n"
                                             "top patch 20 810 0\n");

// What comes back after a save: an empty patch keeps no inGroups line.
const QString savedDump = QString(blockMeshDump).replace("back empty 200 590 1", "back empty 200 590 0");

// One line per patch: name, type, nFaces, startFace, inGroups.
QString dump(const QList<Boundary> &patches)
{
    QString text;
    for (const Boundary &patch : patches)
        text += QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(patch.name, patch.type)
                    .arg(patch.nFaces)
                    .arg(patch.startFace)
                    .arg(patch.inGroups);
    return text;
}

QString boundaryPath(const QTemporaryDir &dir)
{
    return dir.filePath(QStringLiteral("constant/polyMesh/boundary"));
}

bool writeBoundary(const QTemporaryDir &dir, const QString &text)
{
    return QDir(dir.path()).mkpath(QStringLiteral("constant/polyMesh")) && GoldenFile::write(boundaryPath(dir), text);
}

QString withoutBlock(QString text, const QString &name)
{
    const int start = text.indexOf(QStringLiteral("    ") + name + QLatin1Char('\n'));
    const int end = text.indexOf(QStringLiteral("    }\n"), start) + 6;
    return text.remove(start, end - start);
}

QString withoutLastClosingBrace(QString text)
{
    return text.remove(text.lastIndexOf(QStringLiteral("    }\n")), 6);
}

// blockMesh's file with \a count and \a blocks in place of its patch list.
QString withPatchList(const QString &count, const QString &blocks)
{
    const QString real = blockMeshOutput();
    const int listStart = real.indexOf(QStringLiteral("\n6\n(\n")) + 1;
    const int listEnd = real.indexOf(QStringLiteral("\n)\n"), listStart) + 1;
    return real.left(listStart) + count + QStringLiteral("\n(\n") + blocks + real.mid(listEnd);
}

QString block(const QString &name, const QString &entries)
{
    return QStringLiteral("    %1\n    {\n%2    }\n").arg(name, entries);
}

QString patchEntries(const QString &type, int nFaces, int startFace)
{
    return QStringLiteral("        type %1;\n        nFaces %2;\n        startFace %3;\n").arg(type).arg(nFaces).arg(startFace);
}

} // namespace

class TestFileBoundary : public QObject
{
    Q_OBJECT

private slots:
    void loadsBlockMeshOutput();
    void saveKeepsHeaderAndAlignsEntries();
    void setEmpty_data();
    void setEmpty();
    void loadEdgeCases_data();
    void loadEdgeCases();
    void rewriteKeepsGroupsAndEntries_data();
    void rewriteKeepsGroupsAndEntries();
    void countZeroSavesAnEmptyList();
    void saveOnlyAfterSuccessfulLoad_data();
    void saveOnlyAfterSuccessfulLoad();
    void loadedOnWorkerThreadThenHandedOver();
};

void TestFileBoundary::loadsBlockMeshOutput()
{
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.path(), boundaryPath(dir));
    QVERIFY(boundary.LstBoundary().isEmpty());

    QCOMPARE(boundary.load(), 0);
    QCOMPARE(dump(boundary.LstBoundary()), blockMeshDump);
    QCOMPARE(boundary.LstNameBoundary(),
             QStringList({"inlet", "outlet", "front", "back", "bottom", "top"}));
}

// The header comes back as blockMesh wrote it (location quoted, version 2.0);
// entries are realigned and only walls keep an inGroups line.
void TestFileBoundary::saveKeepsHeaderAndAlignsEntries()
{
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(boundary.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(boundary.path()), dataDir + QStringLiteral("boundary_blockMesh_saved.golden"));

    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.LstBoundary()), savedDump);
}

void TestFileBoundary::setEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("wall front becomes empty and loses its group")
        << "front" << QString(savedDump).replace("front wall 200 390 1", "front empty 200 390 0");
    QTest::newRow("names are case-sensitive") << "Front" << savedDump;
    QTest::newRow("unknown name changes nothing") << "side" << savedDump;
}

// Read back after save: the type change and the dropped inGroups line reached the file.
void TestFileBoundary::setEmpty()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    boundary.setEmpty_BoundaryMesh_Front(name);
    boundary.setEmpty_BoundaryMesh_Back(name);
    QCOMPARE(boundary.save(), 0);

    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.LstBoundary()), expected);
}

void TestFileBoundary::loadEdgeCases_data()
{
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("patches");
    QTest::addColumn<QString>("afterSave"); // null: the patches, the empty patch without its group

    const QString real = blockMeshOutput();
    const QString firstTwo = blockMeshDump.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n');

    QTest::newRow("missing file") << QString() << 1 << "" << QString();
    QTest::newRow("empty file") << QString("") << 1 << "" << QString();
    QTest::newRow("no FoamFile line") << QString(real).replace("FoamFile", "Header") << 1 << "" << QString();
    QTest::newRow("count 0") << QString(real).replace("\n6\n", "\n0\n") << 0 << "" << QString();
    QTest::newRow("count smaller than the blocks") << QString(real).replace("\n6\n", "\n2\n") << 0 << firstTwo << QString();
    QTest::newRow("comment before a patch name")
        << QString(real).replace("    outlet\n", "    // the far end\n    outlet\n") << 0 << blockMeshDump << QString();
    // OpenFOAM refuses that list; the rewrite gives it the count of its words.
    QTest::newRow("group list with a word before the count")
        << QString(real).replace("1(wall)", "List<word> 1(wall)") << 0
        << QString(blockMeshDump).replace("wall 200 390 1", "wall 200 390 0").replace("wall 20 790 1", "wall 20 790 0")
        << savedDump;
    // Malformed: the object is emptied rather than left half read.
    QTest::newRow("block never closed") << withoutLastClosingBrace(real) << 1 << "" << QString();
    QTest::newRow("fewer blocks than the count") << withoutBlock(real, "top") << 1 << "" << QString();
    QTest::newRow("count is no number") << QString(real).replace("\n6\n", "\nsix\n") << 1 << "" << QString();
    // OpenFOAM reads the list wherever the header ends: the rule is only a comment.
    QTest::newRow("no separator rule after the header")
        << QString(real).remove(QRegularExpression("// (\\* )+//\n")) << 0 << blockMeshDump << QString();
    QTest::newRow("list without its count, as some converters write it")
        << QString(real).replace("\n6\n(\n", "\n\n(\n") << 0 << blockMeshDump << QString();
    QTest::newRow("list without its count that never closes")
        << QString(real).replace("\n6\n(\n", "\n(\n").replace("\n)\n", "\n") << 1 << "" << QString();

    // Each search stays inside its own block and the walk only goes forward.
    const QString wallA = block("wall", patchEntries("wall", 1, 0));
    const QString wallB = block("wall", patchEntries("patch", 2, 1));
    QTest::newRow("count of 2000000000, two blocks of one name")
        << withPatchList("2000000000", wallA + wallB) << 1 << "" << QString();
    QTest::newRow("three blocks, two of one name")
        << withPatchList("3", wallA + wallB + block("top", patchEntries("patch", 3, 3))) << 0
        << "wall wall 1 0 0\nwall patch 2 1 0\ntop patch 3 3 0\n"
        << "wall wall 1 0 1\nwall patch 2 1 0\ntop patch 3 3 0\n"; // a wall is written in its group
    QTest::newRow("block without type, nFaces or startFace")
        << withPatchList("2", block("inlet", "") + block("outlet", patchEntries("patch", 4, 9))) << 0
        << "inlet  0 0 0\noutlet patch 4 9 0\n" << QString();
    QTest::newRow("patches named like entries")
        << withPatchList("2", block("startFace", patchEntries("patch", 5, 7)) + block("type", patchEntries("wall", 6, 8)))
        << 0 << "startFace patch 5 7 0\ntype wall 6 8 0\n" << "startFace patch 5 7 0\ntype wall 6 8 1\n";
    QTest::newRow("type without a value") << withPatchList("1", block("inlet", "        type ;\n")) << 0
                                          << "inlet  0 0 0\n" << QString();
    QTest::newRow("header object without a value") << QString(real).replace("object      boundary;", "object ;")
                                                   << 0 << blockMeshDump << QString();
    QTest::newRow("type line holding the next block's brace")
        << withPatchList("2", "    inlet\n        type patch {\n        nFaces 1;\n    }\n" + block("outlet", "")) << 1
        << "" << QString();
    QTest::newRow("stray closing brace where a patch name belongs")
        << withPatchList("2", block("inlet", patchEntries("patch", 1, 0)) + "    }\n" + block("outlet", "")) << 1
        << "" << QString();
}

void TestFileBoundary::loadEdgeCases()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, patches);
    QFETCH(QString, afterSave);
    QTemporaryDir dir;
    if (!text.isNull())
        QVERIFY(writeBoundary(dir, text));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), status);
    QCOMPARE(dump(boundary.LstBoundary()), patches);
    if (status != 0)
        return;

    // A file that loads saves into one that loads again with the same patches
    // (an empty patch keeps no inGroups line), and a second save changes nothing.
    QCOMPARE(boundary.save(), 0);
    const QString saved = GoldenFile::read(boundaryPath(dir));
    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.LstBoundary()),
             afterSave.isNull() ? QString(patches).replace("back empty 200 590 1", "back empty 200 590 0") : afterSave);
    QCOMPARE(reread.save(), 0);
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), saved);
    // The header's object comes back as it was, an empty one included.
    const QRegularExpression object(QStringLiteral("\\n\\s*object\\s*([^;\\n]*);"));
    QCOMPARE(object.match(saved).captured(1).trimmed(), object.match(text).captured(1).trimmed());
}

void TestFileBoundary::rewriteKeepsGroupsAndEntries_data()
{
    QTest::addColumn<QString>("entries"); // of one patch named side
    QTest::addColumn<bool>("madeEmpty");
    QTest::addColumn<QString>("written"); // the entries of its block after the save

    const QString faces = QStringLiteral("        nFaces          4;\n        startFace       9;\n");
    const auto typed = [&](const QString &type, const QString &groups) {
        return QStringLiteral("        type            %1;\n").arg(type)
               + (groups.isEmpty() ? QString() : QStringLiteral("        inGroups            %1;\n").arg(groups))
               + faces;
    };
    // "0(wall)" here made OpenFOAM stop at the word wall.
    QTest::newRow("wall without groups") << "        type wall;\n        nFaces 4;\n        startFace 9;\n" << false
                                         << typed("wall", "1(wall)");
    QTest::newRow("wall in two groups") << typed("wall", "2(wall obstacles)") << false
                                        << typed("wall", "2(wall obstacles)");
    QTest::newRow("wall whose group list lacks wall") << typed("wall", "1(obstacles)") << false
                                                      << typed("wall", "2(obstacles wall)");
    QTest::newRow("patch in a group of its own") << typed("patch", "1(inflow)") << false
                                                 << typed("patch", "1(inflow)");
    // As airFoil2D's mesh has them, unindented.
    QTest::newRow("physicalType kept")
        << "type wall;\nphysicalType wall;\nnFaces 4;\nstartFace 9;\n" << false
        << typed("wall", "1(wall)") + "        physicalType wall;\n";
    QTest::newRow("cyclic entries, a list over lines and comments")
        << "        // paired with other\n        type cyclic;\n        inGroups 1(cyclic);\n        nFaces 4;\n        startFace 9;\n"
           "        matchTolerance  0.0001;\n        /* the pair */ neighbourPatch  other;\n"
           "        transform       unknown;\n        offsets\n        2\n        (\n        (0 0 0)\n"
           "        (1 0 0)\n        );\n        note \"a; b\";\n"
        << false
        << typed("cyclic", "1(cyclic)")
               + "        matchTolerance  0.0001;\n        neighbourPatch  other;\n        transform       unknown;\n"
                 "        offsets\n        2\n        (\n        (0 0 0)\n        (1 0 0)\n        );\n"
                 "        note \"a; b\";\n";
    QTest::newRow("wall made empty leaves the wall group")
        << typed("wall", "2(wall obstacles)") + "        physicalType wall;\n" << true
        << typed("empty", "1(obstacles)") + "        physicalType wall;\n";
    QTest::newRow("wall made empty, no group left") << typed("wall", "1(wall)") << true << typed("empty", "");
}

// The rewrite turns a 2D mesh's sides into "empty"; every other word of the
// patch must reach OpenFOAM as it was, and a group list must be one it reads.
void TestFileBoundary::rewriteKeepsGroupsAndEntries()
{
    QFETCH(QString, entries);
    QFETCH(bool, madeEmpty);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, withPatchList("1", block("side", entries))));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    if (madeEmpty)
        boundary.setEmpty_BoundaryMesh_Back(QStringLiteral("side"));
    QCOMPARE(boundary.save(), 0);

    const QString saved = GoldenFile::read(boundaryPath(dir));
    const int listStart = saved.indexOf(QStringLiteral("\n1\n(\n")) + 5;
    const int listEnd = saved.indexOf(QStringLiteral("\n\n)\n"), listStart) + 1;
    COMPARE_TEXT(saved.mid(listStart, listEnd - listStart), block("side", written));

    // Read again, the file gives the same patch, and saving it changes nothing.
    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.save(), 0);
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), saved);
}

void TestFileBoundary::countZeroSavesAnEmptyList()
{
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput().replace("\n6\n", "\n0\n")));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(boundary.save(), 0);
    const QString saved = GoldenFile::read(boundary.path());
    QVERIFY2(saved.contains(" //\n\n0\n(\n\n)\n// ****"), qPrintable(saved));
}

void TestFileBoundary::saveOnlyAfterSuccessfulLoad_data()
{
    QTest::addColumn<QString>("firstText"); // null: no first load
    QTest::addColumn<QString>("secondText"); // null: the file is deleted before the second load
    QTest::addColumn<QString>("patchesKept");

    const QString real = blockMeshOutput();
    QTest::newRow("never loaded") << QString() << real << "";
    QTest::newRow("malformed block") << real << withoutBlock(real, "top") << "";
    QTest::newRow("count is no number") << real << QString(real).replace("\n6\n", "\nsix\n") << "";
    QTest::newRow("no header") << real << QString(real).replace("FoamFile", "Header") << blockMeshDump;
    QTest::newRow("file gone") << real << QString() << blockMeshDump;
}

// Saving after a failed load would replace the mesh's patches by an empty
// list (or write a file where there was none): the save is refused and the
// file on disk stays exactly as it was.
void TestFileBoundary::saveOnlyAfterSuccessfulLoad()
{
    QFETCH(QString, firstText);
    QFETCH(QString, secondText);
    QFETCH(QString, patchesKept);
    QTemporaryDir dir;
    FileBoundary boundary(dir.path());
    if (!firstText.isNull()) {
        QVERIFY(writeBoundary(dir, firstText));
        QCOMPARE(boundary.load(), 0);
    }
    if (secondText.isNull())
        QVERIFY(QFile::remove(boundaryPath(dir)));
    else
        QVERIFY(writeBoundary(dir, secondText));
    if (!firstText.isNull())
        QCOMPARE(boundary.load(), 1);
    QCOMPARE(dump(boundary.LstBoundary()), patchesKept);

    boundary.setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
    QCOMPARE(boundary.save(), 1);
    QCOMPARE(QFile::exists(boundaryPath(dir)), !secondText.isNull());
    if (!secondText.isNull())
        QCOMPARE(GoldenFile::read(boundaryPath(dir)), secondText);

    // A successful load makes saving possible again.
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(boundary.save(), 0);
}

// The blockMesh runner reads and rewrites the file on its worker thread and
// hands the object to the GUI thread. This suite has no QApplication, so any
// widget built on the way would abort it.
void TestFileBoundary::loadedOnWorkerThreadThenHandedOver()
{
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    QThread *gui = QThread::currentThread();
    FileBoundary *handedOver = nullptr;
    int loadStatus = -2;
    int saveStatus = -2;

    std::unique_ptr<QThread> worker(QThread::create([&] {
        auto *boundary = new FileBoundary(dir.path());
        loadStatus = boundary->load();
        boundary->setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
        boundary->setEmpty_BoundaryMesh_Back(QStringLiteral("back"));
        saveStatus = boundary->save();
        boundary->moveToThread(gui);
        handedOver = boundary;
    }));
    worker->start();
    QVERIFY(worker->wait(30000));

    QCOMPARE(loadStatus, 0);
    QCOMPARE(saveStatus, 0);
    QVERIFY(handedOver);
    QObject owner;
    handedOver->setParent(&owner);
    QCOMPARE(handedOver->thread(), gui);
    QCOMPARE(handedOver->parent(), &owner);
    QCOMPARE(dump(handedOver->LstBoundary()),
             QString(blockMeshDump).replace("front wall 200 390 1", "front empty 200 390 1"));
}

QTEST_GUILESS_MAIN(TestFileBoundary)
#include "tst_FileBoundary.moc"
