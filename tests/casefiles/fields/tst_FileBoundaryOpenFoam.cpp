/*
 * Runs FileBoundary against real OpenFOAM tools. Each test builds a case folder, meshes it with
 * blockMesh or copies a tutorial mesh into it, loads the patch list, saves it, and lets checkMesh
 * or foamDictionary judge the written file. The helpers in the anonymous namespace turn patch
 * records and tool output into plain text, so QCOMPARE shows any difference line by line. Every
 * test calls load before LstBoundary or any edit, and calls save before a tool reads the file. A
 * fresh FileBoundary reads back each saved file.
 */
#include "CaseFolder.h"
#include "FileBoundary.h"
#include "GoldenFile.h"
#include "OpenFoamCase.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Gives one row per patch as "name type faces inGroups", so the bottom wall with 20 faces gives
// "bottom wall 20 1". The rows are joined with newlines to match the strings in the data rows.
QString dump(const QList<Boundary> &patches)
{
    QStringList rows;
    for (const Boundary &patch : patches)
        rows.append(QStringLiteral("%1 %2 %3 %4").arg(patch.name, patch.type).arg(patch.nFaces).arg(patch.inGroups));
    return rows.join(QLatin1Char('\n'));
}

// Searched recursively for tutorial meshes; when nothing is found there, the tutorial test is
// skipped rather than failed.
const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples");

// The patch table checkMesh prints: one "name faces" line per patch.
QString patchTable(const QString &checkMeshOutput)
{
    // Without the heading there is no table, and the empty result then differs from any expected
    // list that has patches.
    const int start = checkMeshOutput.indexOf(QStringLiteral("Checking patch topology"));
    if (start < 0)
        return QString();
    QStringList rows;
    const QStringList lines = checkMeshOutput.mid(start).split(QLatin1Char('\n'));
    // A row needs leading whitespace, a name and two numbers, so "    inlet 10 22 ok" yields
    // "inlet 10"; lines of any other shape are skipped.
    const QRegularExpression row(QStringLiteral("^\\s+(\\S+)\\s+(\\d+)\\s+\\d+\\s"));
    // Starts two lines below the heading, skipping the heading and the line after it, and stops at
    // the first blank line, which ends the table.
    for (int i = 2; i < lines.size() && !lines.at(i).trimmed().isEmpty(); ++i) {
        const QRegularExpressionMatch match = row.match(lines.at(i));
        if (match.hasMatch())
            rows.append(match.captured(1) + QLatin1Char(' ') + match.captured(2));
    }
    return rows.join(QLatin1Char('\n'));
}

// Copies the mesh files of \a polyMesh into the case; a compressed boundary
// file is unpacked, as this application reads the plain one.
bool copyMesh(const QString &polyMesh, const QString &caseFolder)
{
    // QFile::copy creates no folders, so constant/polyMesh must already exist in the case;
    // subfolders of the source are not copied, since only files are listed.
    const QDir target(caseFolder + QStringLiteral("/constant/polyMesh"));
    for (const QFileInfo &entry : QDir(polyMesh).entryInfoList(QDir::Files)) {
        if (entry.fileName() == QLatin1String("boundary.gz")) {
            QProcess gunzip;
            gunzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), entry.filePath()});
            // gzip -dc writes the unpacked text to standard output; a run longer than 60 seconds,
            // a non-zero exit or a failed write makes the whole copy fail.
            if (!gunzip.waitForFinished(60000) || gunzip.exitCode() != 0
                || !GoldenFile::write(target.filePath(QStringLiteral("boundary")),
                                      QString::fromUtf8(gunzip.readAllStandardOutput())))
                return false;
        } else if (!QFile::copy(entry.filePath(), target.filePath(entry.fileName()))) {
            // Stops at the first file that cannot be copied; the files copied before it stay in
            // place.
            return false;
        }
    }
    return true;
}

// The patch list of \a patches in one of the layouts OpenFOAM reads; the
// group lists are the records' own.
QString patchList(const QList<Boundary> &patches, const QString &layout)
{
    // Builds OpenFOAM's counted list, so {"wall", "obstacles"} becomes "2(wall obstacles)"; an
    // empty list gives an empty string.
    const auto groups = [](const Boundary &patch) {
        return patch.groups.isEmpty() ? QString()
                                      : QStringLiteral("%1(%2)").arg(patch.groups.size()).arg(patch.groups.join(' '));
    };
    // Only "tabs, no count" leaves out the leading patch count; the other layouts start as
    // blockMesh's file does, with "6\n(\n" for six patches.
    QString text = layout.contains(QLatin1String("no count")) ? QStringLiteral("(\n")
                                                               : QStringLiteral("%1\n(\n").arg(patches.size());
    for (const Boundary &p : patches) {
        const QString faces = QString::number(p.nFaces);
        const QString start = QString::number(p.startFace);
        // A layout not named here writes no patch bodies, which leaves just the count and an empty
        // list.
        if (layout == QLatin1String("a patch on a line")) {
            text += QStringLiteral("    %1 { type %2; nFaces %3; startFace %4; }\n").arg(p.name, p.type, faces, start);
        } else if (layout == QLatin1String("a key and its value on separate lines")) {
            // The nFaces value stands alone at the start of its line, so a reader must join a key
            // with a value that comes on a later line.
            text += QStringLiteral("    %1\n    {\n        type\n            %2\n        ;\n        nFaces\n%3;\n"
                                   "        startFace\n        %4;\n    }\n")
                        .arg(p.name, p.type, faces, start);
        } else if (layout == QLatin1String("groups and comments")) {
            // %1 appears twice, so the name is repeated in the trailing comment. The block comment
            // holds a type that must not be read, and this is the only layout that writes
            // inGroups.
            text += QStringLiteral("    %1 // the %1\n    {\n        /* once: type wall; */ type %2; // now\n"
                                   "        inGroups %3;\n        physicalType /* kept */ outer;\n"
                                   "        nFaces %4; startFace %5;\n    }\n")
                        .arg(p.name, p.type, groups(p), faces, start);
        } else if (layout == QLatin1String("tabs, no count")) {
            text += QStringLiteral("\t%1\n\t{\n\t\ttype\t%2;\n\t\tnFaces\t%3;\n\t\tstartFace\t%4;\n\t}\n")
                        .arg(p.name, p.type, faces, start);
        } else if (layout == QLatin1String("a type given twice")) {
            // The placeholders skip %2 after a fixed "type patch;", so the record's own type comes
            // last, after startFace; the test expects that later type to be the one read.
            text += QStringLiteral("    %1\n    {\n        type patch;\n        nFaces %3;\n        startFace %4;\n"
                                   "        type %2;\n    }\n")
                        .arg(p.name, p.type, faces, start);
        }
    }
    return text + QStringLiteral(")\n");
}

// foamDictionary's reading of the file, every entry expanded.
QString expanded(const QString &caseFolder)
{
    // Comparing this output instead of the raw file judges a file by how OpenFOAM reads it, not by
    // its bytes.
    const OpenFoamCase::Result read =
        OpenFoamCase::run(caseFolder, QStringLiteral("foamDictionary -expand constant/polyMesh/boundary"));
    // On failure the returned text holds the tool's report, so any comparison against it fails and
    // shows why.
    return read.exitCode == 0 ? read.output : QStringLiteral("foamDictionary failed:\n") + read.report();
}

} // namespace

class TestFileBoundaryOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void blockMeshOutput_data();
    void blockMeshOutput();
    void groupedWallsRewritten();
    void layoutsOpenFoamReads_data();
    void layoutsOpenFoamReads();
    void tutorialMeshes_data();
    void tutorialMeshes();
};

void TestFileBoundaryOpenFoam::blockMeshOutput_data()
{
    QTest::addColumn<QString>("blockMeshDict"); // null: the base case's one block
    QTest::addColumn<QString>("patches"); // name, type, faces, groups as blockMesh wrote them
    QTest::addColumn<QStringList>("sides"); // made empty for the 2D mesh

    // Front and back are the patches made empty, after which checkMesh must report two geometric
    // directions.
    QTest::newRow("one block: 6 patches")
        << QString()
        << "inlet patch 10 0\noutlet patch 10 0\nfront patch 200 0\nback patch 200 0\nbottom wall 20 1\ntop patch 20 0"
        << QStringList{"front", "back"};
    // The two-block mesh the class writes: each side patch comes in two parts.
    QTest::newRow("two blocks: 10 patches")
        << OpenFoamCase::twoBlockMeshDict(1)
        << "inlet patch 5 0\noutlet patch 5 0\nfront1 patch 50 0\nfront2 patch 50 0\nback1 patch 50 0\n"
           "back2 patch 50 0\nbottom1 wall 10 1\nbottom2 wall 10 1\ntop1 patch 10 0\ntop2 patch 10 0"
        << QStringList{"front1", "front2", "back1", "back2"};
}

// The file blockMesh writes loads, survives an unchanged save, and its 2D
// rewrite is a mesh that checkMesh accepts.
void TestFileBoundaryOpenFoam::blockMeshOutput()
{
    QFETCH(QString, blockMeshDict);
    QFETCH(QString, patches);
    QFETCH(QStringList, sides);
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    // A null dict keeps the base case's blockMeshDict; any other text replaces it before meshing.
    if (!blockMeshDict.isNull())
        QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("system/blockMeshDict")), blockMeshDict));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.output + mesh.errors));

    FileBoundary boundary(dir.path());
    // load and save return 0 on success, as every check here expects.
    QCOMPARE(boundary.load(), 0);
    QCOMPARE(dump(boundary.LstBoundary()), patches);
    // Saving without edits and reading the result back in a fresh object must give the same rows.
    QCOMPARE(boundary.save(), 0);
    FileBoundary unchanged(dir.path());
    QCOMPARE(unchanged.load(), 0);
    QCOMPARE(dump(unchanged.LstBoundary()), patches);

    // The front setter is used for every side in this test, the back ones included.
    for (const QString &side : sides)
        unchanged.setEmpty_BoundaryMesh_Front(side);
    QCOMPARE(unchanged.save(), 0);
    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0, qPrintable(check.output + check.errors));
    // Both texts must appear: the mesh is valid, and checkMesh treats it as 2D now that the sides
    // are empty.
    QVERIFY2(check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.output));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh has 2 geometric (non-empty/wedge) directions")),
             qPrintable(check.output));

    FileBoundary twoD(dir.path());
    QCOMPARE(twoD.load(), 0);
    // After the reload a patch is empty exactly when it was listed as a side; no other type may
    // change.
    for (const Boundary &patch : twoD.LstBoundary())
        QCOMPARE(patch.type == QStringLiteral("empty"), sides.contains(patch.name));
}

// A wall in a group of its own, a wall without any group and physicalType
// entries: the rewrite once wrote "0(wall)" and dropped physicalType, and
// checkMesh stopped at the word wall. Now it changes the sides' types only.
void TestFileBoundaryOpenFoam::groupedWallsRewritten()
{
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    const QString path = dir.filePath(QStringLiteral("constant/polyMesh/boundary"));
    // Gives the bottom wall a second group and a physicalType entry.
    QVERIFY(OpenFoamCase::replaceInFile(path, QStringLiteral("inGroups        1(wall);"),
                                        QStringLiteral("inGroups 2(wall obstacles);\n        physicalType wall;")));
    // Turns the 20-face patch, top, into a wall that has a physicalType but no inGroups line.
    QVERIFY(OpenFoamCase::replaceInFile(path, QStringLiteral("        type            patch;\n        nFaces          20;"),
                                        QStringLiteral("        type wall;\n        physicalType top;\n"
                                                       "        nFaces          20;")));

    // The first pass makes no edits, so the save must reproduce the file byte for byte. The second
    // pass makes front and back empty, and it loads the file the first pass saved.
    for (const QStringList &sides : {QStringList(), QStringList{QStringLiteral("front"), QStringLiteral("back")}}) {
        FileBoundary boundary(dir.path());
        QCOMPARE(boundary.load(), 0);
        QString expected = GoldenFile::read(path);
        for (const QString &side : sides) {
            boundary.setEmpty_BoundaryMesh_Front(side);
            // A side's type is the first "patch;" after its name line; replacing the five letters
            // keeps the semicolon, so "type            patch;" becomes "type            empty;".
            const int type = expected.indexOf(QStringLiteral("patch;"), expected.indexOf("    " + side + "\n"));
            expected.replace(type, 5, QStringLiteral("empty"));
        }
        QCOMPARE(boundary.save(), 0);
        // Every other byte, the groups and physicalType entries included, must stay as it was.
        COMPARE_TEXT(GoldenFile::read(path), expected);
        const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
        QVERIFY2(check.exitCode == 0 && check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.report()));
    }
}

void TestFileBoundaryOpenFoam::layoutsOpenFoamReads_data()
{
    QTest::addColumn<QString>("layout");
    for (const char *layout : {"a patch on a line", "a key and its value on separate lines", "groups and comments",
                               "tabs, no count", "a type given twice"})
        QTest::newRow(layout) << QString::fromLatin1(layout);
}

// blockMesh's patches written in layouts OpenFOAM reads, each once read wrong
// line by line: loaded and saved unedited the file keeps its bytes; with
// front and back made empty, OpenFOAM reads what the same layout says with
// those types, and checkMesh takes the mesh as 2D.
void TestFileBoundaryOpenFoam::layoutsOpenFoamReads()
{
    QFETCH(QString, layout);
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.report()));
    const QString path = dir.filePath(QStringLiteral("constant/polyMesh/boundary"));
    const QString written = GoldenFile::read(path);
    // Keeps everything up to and including the newline before blockMesh's count line "6", so each
    // rewritten file keeps that header and only the patch list differs.
    const QString header = written.left(written.indexOf(QStringLiteral("\n6\n(\n")) + 1);
    const QString closing = QStringLiteral("\n// ************************************************************************* //\n");

    FileBoundary blockMesh(dir.path());
    QCOMPARE(blockMesh.load(), 0);
    QList<Boundary> patches = blockMesh.LstBoundary();
    for (Boundary &patch : patches)
        patch.groups = patch.type == QLatin1String("wall") ? QStringList{"wall", "obstacles"} : QStringList{"flume"};
    const QString text = header + patchList(patches, layout) + closing;
    QVERIFY(GoldenFile::write(path, text));

    FileBoundary boundary(dir.path());
    QCOMPARE(boundary.load(), 0);
    const auto faces = [](const QList<Boundary> &list) {
        QStringList rows;
        for (const Boundary &patch : list)
            rows.append(QStringLiteral("%1 %2 %3 %4 %5").arg(patch.name, patch.type).arg(patch.nFaces).arg(patch.startFace).arg(patch.groups.join(',')));
        return rows;
    };
    const bool grouped = layout == QLatin1String("groups and comments");
    QList<Boundary> expectedRead = patches;
    for (Boundary &patch : expectedRead)
        patch.groups = grouped ? patch.groups : QStringList();
    QCOMPARE(faces(boundary.LstBoundary()), faces(expectedRead));
    QCOMPARE(boundary.save(), 0);
    // With no edits, the save must give back the written text byte for byte.
    COMPARE_TEXT(GoldenFile::read(path), text);

    // What OpenFOAM should read after the edit: the same layout, the sides empty.
    QList<Boundary> sidesEmpty = patches;
    for (Boundary &patch : sidesEmpty) {
        if (patch.name == QLatin1String("front") || patch.name == QLatin1String("back")) {
            // Drops any group equal to the old type before the type becomes empty.
            patch.groups.removeAll(patch.type);
            patch.type = QStringLiteral("empty");
        }
    }
    // foamDictionary reads the hand-written target first. The test file is then put back, so the
    // disk again matches what boundary loaded before it saves.
    QVERIFY(GoldenFile::write(path, header + patchList(sidesEmpty, layout) + closing));
    const QString expected = expanded(dir.path());
    QVERIFY(GoldenFile::write(path, text));

    // Front goes through the front setter and back through the back one.
    boundary.setEmpty_BoundaryMesh_Front(QStringLiteral("front"));
    boundary.setEmpty_BoundaryMesh_Back(QStringLiteral("back"));
    QCOMPARE(boundary.save(), 0);
    // Once expanded, the saved file must read the same as the hand-written one, whatever its
    // layout.
    COMPARE_TEXT(expanded(dir.path()), expected);
    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0 && check.output.contains(QStringLiteral("Mesh OK.")), qPrintable(check.report()));
    QVERIFY2(check.output.contains(QStringLiteral("Mesh has 2 geometric (non-empty/wedge) directions")),
             qPrintable(check.output));
}

void TestFileBoundaryOpenFoam::tutorialMeshes_data()
{
    QTest::addColumn<QString>("polyMesh");
    // Matches plain and compressed boundary files at any depth.
    QDirIterator walk(Examples, {QStringLiteral("boundary"), QStringLiteral("boundary.gz")}, QDir::Files,
                      QDirIterator::Subdirectories);
    QStringList meshes;
    while (walk.hasNext()) {
        const QFileInfo boundary(walk.next());
        // Only boundary files inside a polyMesh folder count, and the folder itself becomes the
        // row's data.
        if (boundary.dir().dirName() == QLatin1String("polyMesh"))
            meshes.append(boundary.path());
    }
    // Sorted so the row order is stable from run to run.
    meshes.sort();
    if (meshes.isEmpty())
        QSKIP("the OpenFOAM tutorials are not installed");
    for (const QString &mesh : qAsConst(meshes))
        QTest::newRow(qPrintable(QDir(Examples).relativeFilePath(mesh))) << mesh;
}

// Every mesh the tutorials ship, in whatever form its boundary file takes
// (unindented, without a count, with physicalType): loaded and rewritten
// unchanged, it is read by checkMesh with the patches it had.
void TestFileBoundaryOpenFoam::tutorialMeshes()
{
    QFETCH(QString, polyMesh);
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    QVERIFY(copyMesh(polyMesh, dir.path()));

    FileBoundary original(dir.path());
    QCOMPARE(original.load(), 0);
    // A mesh must load with at least one patch.
    QVERIFY(!original.LstBoundary().isEmpty());
    QStringList expected;
    // The expected rows take patchTable's "name faces" form.
    for (const Boundary &patch : original.LstBoundary())
        expected.append(patch.name + QLatin1Char(' ') + QString::number(patch.nFaces));
    QCOMPARE(original.save(), 0);

    const OpenFoamCase::Result check = OpenFoamCase::run(dir.path(), QStringLiteral("checkMesh"));
    QVERIFY2(check.exitCode == 0, qPrintable(check.report()));
    // checkMesh's patch table must list the same names and face counts, in the same order as the
    // loaded list.
    QCOMPARE(patchTable(check.output), expected.join(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestFileBoundaryOpenFoam)
#include "tst_FileBoundaryOpenFoam.moc"
