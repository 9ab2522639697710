/*
 * Tests FileBoundary, which loads, edits and saves a mesh's constant/polyMesh/boundary file,
 * against the boundary file a real blockMesh wrote and variants cut from it by text edits. Each
 * test writes text into a fresh temporary case, loads it, and compares a one-line-per-patch dump
 * of the parsed list; saving tests also compare the whole file on disk byte for byte. The text
 * helpers drop a block, drop a closing brace, or put hand-made blocks in place of the patch list.
 * Order matters: save() returns 1 unless the last load() returned 0, and the setEmpty calls only
 * take effect through a later save.
 */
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

// The macro is pasted as a string literal before the subfolder, so the build must define it as a
// quoted path.
const QString dataDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/fields/");

// Written by the real blockMesh (v1912) for one block whose front is a wall
// and whose back is empty, so both group words appear.
QString blockMeshOutput()
{
    // Every test starts from this text, so blockMeshDump and the helpers' offsets rely on its
    // layout: the list opening "\n6\n(\n", four-space patch names and "    }\n" closers.
    return GoldenFile::read(dataDir + QStringLiteral("boundary_blockMesh.input"));
}

// The dump of the input above. Start faces follow from the face counts before them: 370 + 10 =
// 380, 380 + 10 = 390, 390 + 200 = 590, 590 + 200 = 790, 790 + 20 = 810; the last column is 1
// where a group list exists (wall, empty) and 0 for plain patches.
const QString blockMeshDump = QStringLiteral("inlet patch 10 370 0\n"
                                             "outlet patch 10 380 0\n"
                                             "front wall 200 390 1\n"
                                             "back empty 200 590 1\n"
                                             "bottom wall 20 790 1\n"
                                             "top patch 20 810 0\n");

// One line per patch: name, type, nFaces, startFace, inGroups.
QString dump(const QList<Boundary> &patches)
{
    // Rows show inGroups as the group count: 1 for 1(wall), 2 for 2(wall obstacles), 0 when
    // absent; an empty type gives two spaces, as in "inlet  0 0 0".
    QString text;
    // Patches are dumped in list order, so every comparison also checks that the file order is
    // kept.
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
    // FileBoundary::path() must equal this path for a case folder (checked in
    // loadsBlockMeshOutput).
    return dir.filePath(QStringLiteral("constant/polyMesh/boundary"));
}

bool writeBoundary(const QTemporaryDir &dir, const QString &text)
{
    // QTemporaryDir starts empty, so the folders are made first; && skips the write if they cannot
    // be.
    return QDir(dir.path()).mkpath(QStringLiteral("constant/polyMesh")) && GoldenFile::write(boundaryPath(dir), text);
}

QString withoutBlock(QString text, const QString &name)
{
    // Finds the patch's name line; the closer searched after it is that patch's own "    }\n".
    const int start = text.indexOf(QStringLiteral("    ") + name + QLatin1Char('\n'));
    // Adding 6, the length of "    }\n", makes the removal take the closing line too.
    const int end = text.indexOf(QStringLiteral("    }\n"), start) + 6;
    return text.remove(start, end - start);
}

QString withoutLastClosingBrace(QString text)
{
    // Removes the last patch's closing line, leaving that block open at the end of the list.
    return text.remove(text.lastIndexOf(QStringLiteral("    }\n")), 6);
}

// blockMesh's file with \a count and \a blocks in place of its patch list.
QString withPatchList(const QString &count, const QString &blocks)
{
    const QString real = blockMeshOutput();
    // Plus one so the cut starts at the count "6", keeping the newline before it.
    const int listStart = real.indexOf(QStringLiteral("\n6\n(\n")) + 1;
    // Plus one so the tail starts at ")", which lands at a line start because every block ends in
    // a newline; for count "2" the result reads "...\n2\n(\n<blocks>)\n...".
    const int listEnd = real.indexOf(QStringLiteral("\n)\n"), listStart) + 1;
    return real.left(listStart) + count + QStringLiteral("\n(\n") + blocks + real.mid(listEnd);
}

QString block(const QString &name, const QString &entries)
{
    // Entries must already carry their eight-space indent and trailing newline; empty entries give
    // a block with only braces.
    return QStringLiteral("    %1\n    {\n%2    }\n").arg(name, entries);
}

QString patchEntries(const QString &type, int nFaces, int startFace)
{
    // For ("wall", 1, 0) this gives three lines: type wall; nFaces 1; startFace 0; single-spaced,
    // not aligned as blockMesh writes them.
    return QStringLiteral("        type %1;\n        nFaces %2;\n        startFace %3;\n").arg(type).arg(nFaces).arg(startFace);
}

} // namespace

// QtTest runs the private slots in declaration order; each *_data slot supplies the rows that its
// namesake without the suffix fetches.
class TestFileBoundary : public QObject
{
    Q_OBJECT

private slots:
    void loadsBlockMeshOutput();
    void setEmpty_data();
    void setEmpty();
    void loadEdgeCases_data();
    void loadEdgeCases();
    void rewriteChangesTypesAndGroupsOnly_data();
    void rewriteChangesTypesAndGroupsOnly();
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
    // Construction reads nothing: the list stays empty until load().
    QVERIFY(boundary.LstBoundary().isEmpty());

    QCOMPARE(boundary.load(), 0);
    QCOMPARE(dump(boundary.LstBoundary()), blockMeshDump);
    QCOMPARE(boundary.LstNameBoundary(),
             QStringList({"inlet", "outlet", "front", "back", "bottom", "top"}));
}

void TestFileBoundary::setEmpty_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // the file after the save

    const QString real = blockMeshOutput();
    const int front = real.indexOf(QStringLiteral("    front\n"));
    QString frontEmpty = real;
    // The first "wall;" after the front name line is that patch's type value.
    frontEmpty.replace(real.indexOf(QStringLiteral("wall;"), front), 5, QStringLiteral("empty;"));
    // Searching from the same offset still works: the first replace only changed text after the
    // front name line.
    frontEmpty.replace(frontEmpty.indexOf(QStringLiteral("1(wall)"), front), 7, QStringLiteral("0()"));
    QTest::newRow("wall front becomes empty and leaves the group wall") << "front" << frontEmpty;
    QTest::newRow("an empty patch stays as it is") << "back" << real;
    // "Front" matches no patch, so the saved file must equal the input.
    QTest::newRow("names are case-sensitive") << "Front" << real;
    QTest::newRow("unknown name changes nothing") << "side" << real;
}

// Only the type and the group list of the patch made empty change: the
// banner, the header, the alignment and every other patch keep their bytes.
void TestFileBoundary::setEmpty()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(writeBoundary(dir, blockMeshOutput()));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    // Each row's name goes through both setters; the expected texts show that only a named
    // non-empty patch changes.
    boundary.setEmpty_BoundaryMesh_Front(name);
    boundary.setEmpty_BoundaryMesh_Back(name);
    // Taken before the save, so the checks after it prove that saving does not touch the in-memory
    // list and that a fresh load agrees with it.
    const QString inMemory = dump(boundary.LstBoundary());
    QCOMPARE(boundary.save(), 0);
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), expected);
    QCOMPARE(dump(boundary.LstBoundary()), inMemory);

    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.LstBoundary()), inMemory);
}

void TestFileBoundary::loadEdgeCases_data()
{
    // A null QString writes no file; QString("") in the next rows is written as a zero-byte file.
    QTest::addColumn<QString>("text"); // null: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("patches");

    const QString real = blockMeshOutput();
    // The first two dump lines, expected when the count says 2 but six blocks follow: only two are
    // read and the load succeeds.
    const QString firstTwo = blockMeshDump.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n');

    QTest::newRow("missing file") << QString() << 1 << "";
    QTest::newRow("empty file") << QString("") << 1 << "";
    QTest::newRow("no FoamFile line") << QString(real).replace("FoamFile", "Header") << 1 << "";
    QTest::newRow("count 0") << QString(real).replace("\n6\n", "\n0\n") << 0 << "";
    QTest::newRow("count smaller than the blocks") << QString(real).replace("\n6\n", "\n2\n") << 0 << firstTwo;
    QTest::newRow("comment before a patch name")
        << QString(real).replace("    outlet\n", "    // the far end\n    outlet\n") << 0 << blockMeshDump;
    // A type word before the count makes the group count read as 0, yet the load still succeeds.
    QTest::newRow("group list with a word before the count")
        << QString(real).replace("1(wall)", "List<word> 1(wall)") << 0
        << QString(blockMeshDump).replace("wall 200 390 1", "wall 200 390 0").replace("wall 20 790 1", "wall 20 790 0");
    // Malformed: the object is emptied rather than left half read.
    QTest::newRow("block never closed") << withoutLastClosingBrace(real) << 1 << "";
    // Status 1 with an empty list: a body that fails part-way leaves no patches behind.
    QTest::newRow("fewer blocks than the count") << withoutBlock(real, "top") << 1 << "";
    QTest::newRow("count is no number") << QString(real).replace("\n6\n", "\nsix\n") << 1 << "";
    // Removes the "// * * * ... //" separator lines; the rest still loads.
    QTest::newRow("no separator rule after the header")
        << QString(real).remove(QRegularExpression("// (\\* )+//\n")) << 0 << blockMeshDump;
    QTest::newRow("list without its count, as some converters write it")
        << QString(real).replace("\n6\n(\n", "\n\n(\n") << 0 << blockMeshDump;
    QTest::newRow("list without its count that never closes")
        << QString(real).replace("\n6\n(\n", "\n(\n").replace("\n)\n", "\n") << 1 << "";

    // Each patch's entries are its own, and the walk only goes forward.
    const QString wallA = block("wall", patchEntries("wall", 1, 0));
    const QString wallB = block("wall", patchEntries("patch", 2, 1));
    // The count far exceeds the two blocks, so this fails like any list with fewer blocks than its
    // count.
    QTest::newRow("count of 2000000000, two blocks of one name")
        << withPatchList("2000000000", wallA + wallB) << 1 << "";
    // Both blocks named wall are kept in file order, each with its own type and face numbers.
    QTest::newRow("three blocks, two of one name")
        << withPatchList("3", wallA + wallB + block("top", patchEntries("patch", 3, 3))) << 0
        << "wall wall 1 0 0\nwall patch 2 1 0\ntop patch 3 3 0\n";
    // Missing entries read as an empty type and zeros, not as an error.
    QTest::newRow("block without type, nFaces or startFace")
        << withPatchList("2", block("inlet", "") + block("outlet", patchEntries("patch", 4, 9))) << 0
        << "inlet  0 0 0\noutlet patch 4 9 0\n";
    // Block names equal to entry keywords are still read as patch names.
    QTest::newRow("patches named like entries")
        << withPatchList("2", block("startFace", patchEntries("patch", 5, 7)) + block("type", patchEntries("wall", 6, 8)))
        << 0 << "startFace patch 5 7 0\ntype wall 6 8 0\n";
    QTest::newRow("type without a value") << withPatchList("1", block("inlet", "        type ;\n")) << 0
                                          << "inlet  0 0 0\n";
    QTest::newRow("header object without a value") << QString(real).replace("object      boundary;", "object ;")
                                                   << 0 << blockMeshDump;
    // A brace on the type line breaks the block structure, so the load fails.
    QTest::newRow("type line holding the next block's brace")
        << withPatchList("2", "    inlet\n        type patch {\n        nFaces 1;\n    }\n" + block("outlet", "")) << 1
        << "";
    QTest::newRow("stray closing brace where a patch name belongs")
        << withPatchList("2", block("inlet", patchEntries("patch", 1, 0)) + "    }\n" + block("outlet", "")) << 1
        << "";

    // Layouts OpenFOAM reads, each once read wrong line by line.
    QTest::newRow("a patch on one line")
        << withPatchList("2", "    inlet { type patch; nFaces 10; startFace 0; }\n" + block("outlet", patchEntries("wall", 4, 10)))
        << 0 << "inlet patch 10 0 0\noutlet wall 4 10 0\n";
    QTest::newRow("entries on one line")
        << withPatchList("1", block("inlet", "        type patch; nFaces 10; startFace 0;\n")) << 0 << "inlet patch 10 0 0\n";
    QTest::newRow("a key and its value on two lines")
        << withPatchList("1", block("front", "        type\n            wall;\n        inGroups\n 1\n(wall);\n"
                                             "        nFaces\n 10;\n        startFace 0;\n"))
        << 0 << "front wall 10 0 1\n";
    QTest::newRow("an entry with braces inside its value")
        << withPatchList("1", block("inlet", "        x l{}y;\n        type patch; nFaces 3; startFace 1;\n")) << 0
        << "inlet patch 3 1 0\n";
    // Commented-out text is skipped: the type reads wall, nFaces 7 not 1, and the group list
    // counts two names.
    QTest::newRow("comments everywhere")
        << withPatchList("1", block("front", "        type /* not patch */ wall; // a wall\n"
                                             "        inGroups 2(wall /* and */ obstacles);\n"
                                             "        /* nFaces 1; */ nFaces 7;\n        startFace 2;\n"))
        << 0 << "front wall 7 2 2\n";
    QTest::newRow("a key given twice, the last one read")
        << withPatchList("1", block("inlet", patchEntries("wall", 1, 0) + "        type patch;\n")) << 0
        << "inlet patch 1 0 0\n";
}

void TestFileBoundary::loadEdgeCases()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, patches);
    QTemporaryDir dir;
    // Missing-file rows leave the folder empty.
    if (!text.isNull())
        QVERIFY(writeBoundary(dir, text));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), status);
    QCOMPARE(dump(boundary.LstBoundary()), patches);
    // Only successful loads go on to the round trip.
    if (status != 0)
        return;

    // Saved unedited, the file keeps every byte and reads back the same.
    QCOMPARE(boundary.save(), 0);
    // Even odd layouts, such as a count-less list or one-line patches, must come back unchanged
    // after an unedited save.
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), text);
    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(dump(reread.LstBoundary()), patches);
}

void TestFileBoundary::rewriteChangesTypesAndGroupsOnly_data()
{
    QTest::addColumn<QString>("entries"); // of one patch named side, made empty
    QTest::addColumn<QString>("written"); // its block after the save

    // Shared by every row, spaced as blockMesh aligns them.
    const QString faces = QStringLiteral("        nFaces          4;\n        startFace       9;\n");
    // Builds a patch body: the type line, an inGroups line only when groups is non-empty, then the
    // faces.
    const auto typed = [&](const QString &type, const QString &groups) {
        return QStringLiteral("        type            %1;\n").arg(type)
               + (groups.isEmpty() ? QString() : QStringLiteral("        inGroups            %1;\n").arg(groups))
               + faces;
    };
    // Only the former type's word leaves the group list, 2(wall obstacles) becoming 1(obstacles);
    // physicalType keeps its wall.
    QTest::newRow("wall made empty leaves the wall group")
        << typed("wall", "2(wall obstacles)") + "        physicalType wall;\n"
        << block("side", typed("empty", "1(obstacles)") + "        physicalType wall;\n");
    QTest::newRow("wall made empty, no group left") << typed("wall", "1(wall)") << block("side", typed("empty", "0()"));
    QTest::newRow("groups before the type") << "        inGroups 1(wall);\n        type wall;\n" + faces
                                            << block("side", "        inGroups 0();\n        type empty;\n" + faces);
    // inflow is not the former type's word, so the group list stays.
    QTest::newRow("patch in a group of its own") << typed("patch", "1(inflow)") << block("side", typed("empty", "1(inflow)"));
    QTest::newRow("wall without groups") << typed("wall", "") << block("side", typed("empty", ""));
    QTest::newRow("a patch on one line") << "        type wall; inGroups 1(wall); nFaces 4; startFace 9;\n"
                                         << block("side", "        type empty; inGroups 0(); nFaces 4; startFace 9;\n");
    QTest::newRow("type and its value on two lines") << "        type\n            wall;\n" + faces
                                                     << block("side", "        type\n            empty;\n" + faces);
    QTest::newRow("a comment in the value") << "        type /* for now */ patch; // later wall\n" + faces
                                            << block("side", "        type /* for now */ empty; // later wall\n" + faces);
    QTest::newRow("a type given twice") << "        type wall;\n" + faces + "        type patch;\n"
                                        << block("side", "        type wall;\n" + faces + "        type empty;\n");
    QTest::newRow("cyclic entries, a list over lines and comments")
        << "        // paired with other\n        type cyclic;\n        inGroups 1(cyclic);\n" + faces
               + "        matchTolerance  0.0001;\n        /* the pair */ neighbourPatch  other;\n"
                 "        offsets\n        2\n        (\n        (0 0 0)\n        (1 0 0)\n        );\n"
                 "        note \"a; b\";\n"
        << block("side", "        // paired with other\n        type empty;\n        inGroups 0();\n" + faces
                             + "        matchTolerance  0.0001;\n        /* the pair */ neighbourPatch  other;\n"
                               "        offsets\n        2\n        (\n        (0 0 0)\n        (1 0 0)\n        );\n"
                               "        note \"a; b\";\n");
    QTest::newRow("an empty patch stays") << typed("empty", "1(empty)") << block("side", typed("empty", "1(empty)"));
    // An empty type value gets "empty" put in.
    QTest::newRow("type without a value") << "        type;\n" + faces << block("side", "        type empty;\n" + faces);
    // No type: one is written, so that OpenFOAM reads the patch as empty.
    QTest::newRow("a block without type") << faces << "    side\n    { type empty;\n" + faces + "    }\n";
}

// The rewrite turns a 2D mesh's sides into "empty": the type's value and the
// group list of the former type change where they stand, nothing else.
void TestFileBoundary::rewriteChangesTypesAndGroupsOnly()
{
    QFETCH(QString, entries);
    QFETCH(QString, written);
    QTemporaryDir dir;
    // A second patch after side; its start face 13 is side's 9 plus its 4 faces, and its block
    // must keep every byte.
    const QString other = block("other", patchEntries("wall", 1, 13));
    QVERIFY(writeBoundary(dir, withPatchList("2", block("side", entries) + other)));
    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    // The Back setter applies to any named patch; side is neither front nor back.
    boundary.setEmpty_BoundaryMesh_Back(QStringLiteral("side"));
    QCOMPARE(boundary.save(), 0);

    const QString expected = withPatchList("2", written + other);
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), expected);

    // Read again, the patch is empty, and saving it changes nothing.
    FileBoundary reread(dir.path());
    QCOMPARE(reread.load(), 0);
    // Index 0 is side, the first block in the list.
    QCOMPARE(reread.LstBoundary().value(0).type, QStringLiteral("empty"));
    QCOMPARE(reread.LstBoundary().value(0).groups.contains(QStringLiteral("wall")), false);
    // A second save of the already empty patch must write the same text.
    QCOMPARE(reread.save(), 0);
    COMPARE_TEXT(GoldenFile::read(boundaryPath(dir)), expected);
}

void TestFileBoundary::saveOnlyAfterSuccessfulLoad_data()
{
    QTest::addColumn<QString>("firstText"); // null: no first load
    QTest::addColumn<QString>("secondText"); // null: the file is deleted before the second load
    QTest::addColumn<QString>("patchesKept");

    const QString real = blockMeshOutput();
    // No first load: the file exists but was never read, so the save is refused and the file is
    // left as written.
    QTest::newRow("never loaded") << QString() << real << "";
    QTest::newRow("malformed block") << real << withoutBlock(real, "top") << "";
    QTest::newRow("count is no number") << real << QString(real).replace("\n6\n", "\nsix\n") << "";
    // A missing header or file fails the load but keeps the list from the earlier load, while a
    // malformed body empties it.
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
    // Only rows with a first load reload here; the second load fails in all of them.
    if (!firstText.isNull())
        QCOMPARE(boundary.load(), 1);
    QCOMPARE(dump(boundary.LstBoundary()), patchesKept);

    // An edit that would change the file if the refused save went through.
    boundary.setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
    QCOMPARE(boundary.save(), 1);
    // The refused save must create no file where the row deleted it.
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
    // The test's own thread, to which the worker hands the object back.
    QThread *gui = QThread::currentThread();
    FileBoundary *handedOver = nullptr;
    // -2 differs from both 0 and 1, so an unrun lambda cannot pass as either status.
    int loadStatus = -2;
    int saveStatus = -2;

    std::unique_ptr<QThread> worker(QThread::create([&] {
        // Created without a parent, since Qt refuses to move an object that has one.
        auto *boundary = new FileBoundary(dir.path());
        loadStatus = boundary->load();
        boundary->setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
        boundary->setEmpty_BoundaryMesh_Back(QStringLiteral("back"));
        saveStatus = boundary->save();
        // moveToThread must be called from the object's current thread, so the worker makes the
        // handover itself.
        boundary->moveToThread(gui);
        handedOver = boundary;
    }));
    worker->start();
    // 30 s limit; wait returns false on timeout, failing here instead of hanging.
    QVERIFY(worker->wait(30000));

    // The lambda wrote these by reference; wait() returning true means the thread has finished
    // with them.
    QCOMPARE(loadStatus, 0);
    QCOMPARE(saveStatus, 0);
    QVERIFY(handedOver);
    QObject owner;
    // Qt only allows a parent in the same thread, so this checks that the handover reached the
    // test's thread; the stack owner deletes the object at the end.
    handedOver->setParent(&owner);
    QCOMPARE(handedOver->thread(), gui);
    QCOMPARE(handedOver->parent(), &owner);
    // Only front changes: wall becomes empty and its one group goes; back was already empty.
    QCOMPARE(dump(handedOver->LstBoundary()),
             QString(blockMeshDump).replace("front wall 200 390 1", "front empty 200 390 0"));
}

QTEST_GUILESS_MAIN(TestFileBoundary)
#include "tst_FileBoundary.moc"
