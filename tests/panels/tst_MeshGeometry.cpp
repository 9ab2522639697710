// The Import Geometry page of the Mesh panel as a user meets it: STL
// obstacles imported through the file dialog, refused names, same-name and
// unreadable files, and what Remove Row takes; after each step the
// dictionary as written and the viewer's items. The level rows and the
// other snappyHexMeshDict pages are in tst_MeshLevelsAndRegions.

#include "BinaryStl.h"
#include "FileSetFieldsDict.h"
#include "FileSizeLimit.h"
#include "MeshGeometryPages.h"
#include "STLParser.h"
#include "SurfaceFiles.h"
#include "SurfaceTwin.h"

#include <QtDataVisualization/Q3DScatter>
#include <QtDataVisualization/QValue3DAxis>

using namespace MeshPageKit;
using namespace MeshGeometryPages;

class tst_MeshGeometry : public QObject
{
    Q_OBJECT

private slots:
    void importTypeLevelsAndRemove();
    void cancelledDialogChangesNothing();
    void refusedNamesLeaveTriSurfaceAlone_data();
    void refusedNamesLeaveTriSurfaceAlone();
    void sameNameFileAsks_data();
    void sameNameFileAsks();
    void unreadableSurfaceIsNotImported_data();
    void unreadableSurfaceIsNotImported();
    void copyThatFillsTheDiskIsToldAndLogged();
    void surfaceOfAPorousZoneStaysWhenItsRowGoes();
    void removeRowTakesOnlyWhatItWrote_data();
    void removeRowTakesOnlyWhatItWrote();
    void screenshot();
};

// The surface comes in through the dialog, its levels are typed (a minimum
// above the maximum is refused), it is drawn once however often it is edited,
// saved, and removed from viewer, dictionary and triSurface.
void tst_MeshGeometry::importTypeLevelsAndRemove()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    const QString chosen = p.userStl("reef.stl", 1.0, 1.5);
    QVERIFY(p.import(chosen));

    QCOMPARE(p.files.requests.size(), 1);
    QCOMPARE(p.files.requests.first().caption, QStringLiteral("Add new .stl file"));
    QCOMPARE(p.files.requests.first().folder, QDir::homePath());
    QCOMPARE(p.files.requests.first().filter, QStringLiteral("stl(*.stl)"));
    QCOMPARE(GoldenFile::read(p.triSurface() + "/reef.stl"), GoldenFile::read(chosen));
    QVERIFY(GoldenFile::read(p.triSurface() + "/reef.obj").contains("\nf "));
    COMPARE_GOLDEN_FILE(p.f.dumpPage(), DataDir + "geometryPage/imported.expected");
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/imported.expected");
    // Drawn at once where it lies (x 1..1.5, y 0.2..0.8, z 0.1..0.6), the
    // axes fitted to it (graph order: x, z up, y deep).
    QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("STLItem_reef\nlbl_STLItem_reef"));
    const auto *graph = p.f.viewer->graph();
    QCOMPARE(QStringLiteral("%1..%2 %3..%4 %5..%6")
                 .arg(graph->axisX()->min()).arg(graph->axisX()->max())
                 .arg(graph->axisY()->min()).arg(graph->axisY()->max())
                 .arg(graph->axisZ()->min()).arg(graph->axisZ()->max()),
             QStringLiteral("1..1.5 0.1..0.6 0.2..0.8"));

    QVERIFY(p.f.typeValue(p.level(0, 0), "2"));
    QCOMPARE(rowLine(p.f, "Minimum level"), QStringLiteral("Minimum level |  | 2 (refused; kept 0) | red"));
    QCOMPARE(p.f.messages.texts(),
             QStringList("ERROR!! reef.stl / Minimum level: the minimum level (2) must not exceed the maximum level (0)."));
    // Refused, what was typed is still unsaved.
    QVERIFY(p.marked(p.f.ui->btnImpGeo));
    QVERIFY(p.f.typeValue(p.level(0, 1), "3"));
    QVERIFY(p.f.typeValue(p.level(0, 0), "2"));
    QVERIFY(p.f.typeValue(p.level(0, 1), "4"));
    QCOMPARE(rowLine(p.f, "Minimum level"), QStringLiteral("Minimum level |  | 2 | green"));
    QCOMPARE(rowLine(p.f, "Maximum level"), QStringLiteral("Maximum level |  | 4 | green"));
    QVERIFY(p.marked(p.f.ui->btnImpGeo));
    QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("STLItem_reef\nlbl_STLItem_reef"));

    p.mesh->saveRow();
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/levels.expected");
    QCOMPARE(p.lastLog(), QStringLiteral("Modified: ~/system/snappyHexMeshDict"));
    QVERIFY(!p.marked(p.f.ui->btnImpGeo));

    QVERIFY(clickRow(p.f, "reef.stl/Minimum level"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
    QCOMPARE(viewerItems(p.f.viewer), QString());
    COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/removed.expected");
    QCOMPARE(filesIn(p.triSurface()), QString());

    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    QCOMPARE(p.f.messages.texts().mid(1), QStringList("ERROR!! You have not selected any row."));
    // Saving a page without rows says so and writes nothing.
    p.mesh->saveRow();
    QCOMPARE(p.f.messages.texts().mid(2), QStringList("WARNING!! Cannot save file because no item has been added"));
}

void tst_MeshGeometry::cancelledDialogChangesNothing()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    p.files.cancel();
    QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    QCOMPARE(p.files.requests.size(), 1);
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
    QCOMPARE(filesIn(p.triSurface()), QString());
    QVERIFY(!QFileInfo::exists(p.f.path("system/snappyHexMeshDict")));
    QVERIFY(p.f.messages.boxes.isEmpty());
}

void tst_MeshGeometry::refusedNamesLeaveTriSurfaceAlone_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("taken"); // "surface" or "region" taken before, or nothing
    QTest::addColumn<QString>("reason");
    const QString oneWord = " cannot be imported: the name before \".stl\" must be one word, without blanks or any "
                            "of ; { } ( ) [ ] \" ' / = $ #";
    QTest::newRow("blank") << "my reef.stl" << "" << oneWord;
    QTest::newRow("quote") << "re\"ef.stl" << "" << oneWord;
    QTest::newRow("brace") << "re{ef.stl" << "" << oneWord;
    QTest::newRow("surface name in use") << "reef.stl" << "surface"
                                         << " cannot be imported: the name reef is already used by a surface or a "
                                            "refinement region";
    QTest::newRow("region name in use") << "Refinement1.stl" << "region"
                                        << " cannot be imported: the name Refinement1 is already used by a surface "
                                           "or a refinement region";
}

// The name is checked before the copy: a refused file never reaches
// triSurface, and a file already there for the surface of that name stays.
void tst_MeshGeometry::refusedNamesLeaveTriSurfaceAlone()
{
    QFETCH(QString, fileName);
    QFETCH(QString, taken);
    QFETCH(QString, reason);

    Pages p;
    QVERIFY(p.ready);
    if (taken == "region") {
        QVERIFY(p.openRefinement());
        QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    }
    QVERIFY(p.openGeometry());
    if (taken == "surface")
        QVERIFY(p.import(p.userStl("first/reef.stl", 3.0, 3.5)));
    const QString triSurfaceBefore = filesIn(p.triSurface());
    const QString dictBefore = p.dict();
    const int rowsBefore = p.f.pageTree()->topLevelItemCount();

    QVERIFY(p.import(p.userStl(fileName, 1.0, 1.5)));
    QCOMPARE(p.f.messages.texts(), QStringList("ERROR!! " + fileName + reason));
    QCOMPARE(filesIn(p.triSurface()), triSurfaceBefore);
    QCOMPARE(p.dict(), dictBefore);
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), rowsBefore);
}

void tst_MeshGeometry::sameNameFileAsks_data()
{
    QTest::addColumn<QString>("left");   // the file already in triSurface
    QTest::addColumn<QString>("obj");    // the OBJ beside it: "stale" (nobody's record), "ours" (recorded), "none"
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("imported");
    QTest::newRow("different file, Yes replaces the STL") << "other" << "stale" << QList<bool>{true} << true;
    QTest::newRow("different file, No imports nothing") << "other" << "stale" << QList<bool>{false} << false;
    QTest::newRow("the same file asks nothing") << "same" << "stale" << QList<bool>{} << true;
    QTest::newRow("different file, Yes replaces it and our twin") << "other" << "ours" << QList<bool>{true} << true;
    QTest::newRow("different file, No keeps our twin") << "other" << "ours" << QList<bool>{false} << false;
    QTest::newRow("different file without an OBJ") << "other" << "none" << QList<bool>{true} << true;
}

// A file of that name left in triSurface (by hand or by another tool): the
// surface is replaced only when the user agrees. An OBJ of this program's
// header that nothing records as written here is the user's and stays; the
// question names the OBJ only when Yes replaces it, a twin recorded as ours.
void tst_MeshGeometry::sameNameFileAsks()
{
    QFETCH(QString, left);
    QFETCH(QString, obj);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, imported);

    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    const QString chosen = p.userStl("reef.stl", 1.0, 1.5);
    const QString old = left == "same" ? GoldenFile::read(chosen) : boxStl(4, 0.2, 0.1, 4.5, 0.8, 0.6);
    QVERIFY(GoldenFile::write(p.triSurface() + "/reef.stl", old));
    const QString twin = p.triSurface() + "/reef.obj";
    const QString stale = QStringLiteral("# Created using TIDlox\nstale twin\n");
    if (obj != "none")
        QVERIFY(GoldenFile::write(twin, stale));
    if (obj == "ours")
        QVERIFY(SurfaceFiles::recordCopy(p.triSurface(), "reef.obj"));
    // The twin an import of the chosen file writes.
    const QString newTwin = QDir(p.elsewhere.path()).filePath("reef.obj");
    QVERIFY(STLParser().createOBJ_fromSTL(STLParser().loadSTLFile(chosen), newTwin));
    p.f.messages.answers = answers;

    QVERIFY(p.import(chosen));
    const QString question = "A different file named reef.stl is already in " + p.triSurface()
                             + (obj == "ours" ? ". Replace it, and its OBJ file, with " : ". Replace it with ") + chosen
                             + "?";
    QCOMPARE(p.f.messages.texts(), answers.isEmpty() ? QStringList() : QStringList(question));
    QCOMPARE(GoldenFile::read(p.triSurface() + "/reef.stl"), imported ? GoldenFile::read(chosen) : old);
    if (obj == "stale") // nothing records that OBJ as written here: it is the user's, and stays
        QCOMPARE(GoldenFile::read(twin), stale);
    else if (imported)
        QCOMPARE(GoldenFile::read(twin), GoldenFile::read(newTwin));
    else
        QCOMPARE(GoldenFile::read(twin), stale);
    if (imported)
        COMPARE_GOLDEN_FILE(p.dict(), DataDir + "snappyHexMeshDict/imported.expected");
    else
        QVERIFY(!QFileInfo::exists(p.f.path("system/snappyHexMeshDict")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), imported ? 1 : 0);
}

void tst_MeshGeometry::unreadableSurfaceIsNotImported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString tooShort = QStringLiteral("too few for a binary STL (84 bytes of header and triangle count), and "
                                            "does not begin with \"solid\" as an ASCII STL does");
    QTest::newRow("empty file") << QByteArray() << "it holds 0 bytes, " + tooShort;
    QTest::newRow("text that is no surface") << QByteArray("these are my notes, not a surface\n")
                                             << "it holds 34 bytes, " + tooShort;
    QTest::newRow("corner that is no number")
        << QByteArray("solid reef\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1 0 0\n"
                      "      vertex 0 one 0\n    endloop\n  endfacet\nendsolid reef\n")
        << "the text of triangle 1 is not STL (a facet, loop or vertex line of the wrong form)";
    QTest::newRow("binary cut short")
        << QByteArray(80, 'x') + QByteArray("\x10\x00\x00\x00", 4) + QByteArray(60, '\0')
        << "it is a binary STL whose header announces 16 triangles, which take 84 + 50 × 16 = 884 bytes, but the "
           "file holds 144 bytes; it is cut short";
    QTest::newRow("corner far beyond the flume")
        << QByteArray("solid reef\n  facet normal 0 0 1\n    outer loop\n      vertex 0 0 0\n      vertex 1e38 0 0\n"
                      "      vertex 0 1 0\n    endloop\n  endfacet\nendsolid reef\n")
        << "triangle 1 has a corner coordinate beyond ±1e+18, so the surface's extent would overflow "
           "single-precision arithmetic";
}

// A file that holds no surface OpenFOAM reads is read where it lies and
// refused: nothing reaches triSurface or snappyHexMeshDict, and the box names
// the file and says why.
void tst_MeshGeometry::unreadableSurfaceIsNotImported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    const QString chosen = QDir(p.elsewhere.path()).filePath("reef.stl");
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    QVERIFY(p.import(chosen));
    QCOMPARE(p.f.messages.texts(), QStringList("ERROR!! " + chosen + " cannot be imported: " + reason + "."));
    QCOMPARE(filesIn(p.triSurface()), QString());
    QVERIFY(!QFileInfo::exists(p.f.path("system/snappyHexMeshDict")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
}

// A surface of 2 MB picked while a file may grow no larger than 64 kB past
// the run log (as on a disk that fills during the copy): the box and the log
// name the disk and its room, and nothing reaches triSurface or the
// dictionary.
void tst_MeshGeometry::copyThatFillsTheDiskIsToldAndLogged()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    const QString chosen = QDir(p.elsewhere.path()).filePath("reef.stl");
    QByteArray strip = BinaryStl::header("strip", 40000);
    for (int i = 0; i < 20000; ++i) {
        const QVector3D a(i, 0, 0), b(i + 1, 0, 0), c(i + 1, 1, 0), d(i, 1, 0);
        BinaryStl::appendFacet(strip, {0, 0, 1}, a, b, c);
        BinaryStl::appendFacet(strip, {0, 0, 1}, a, c, d);
    }
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(strip) == strip.size());
    file.close();
    const QString log = p.f.path("TIDlox.log");
    // Opened, the log is made: its size is known.
    p.f.project->loadLog(nullptr);
    QVERIFY(QFileInfo::exists(log));
    {
        const FileSizeLimit limit(QFileInfo(log).size() + (64 << 10));
        QVERIFY(limit.isActive());
        QVERIFY(p.import(chosen));
    }
    // The system's reason in the desktop's language ("File too large"), then the disk's room.
    const QRegularExpression said(QStringLiteral("^ERROR!! ")
                                  + QRegularExpression::escape(chosen + " could not be copied into " + p.triSurface())
                                  + QStringLiteral(": (?!Unknown error)[^;]+; [0-9.]+ (bytes|[KMGT]B) are free on the disk holding ")
                                  + QRegularExpression::escape(p.triSurface())
                                  + QStringLiteral(" \\(a file may grow no larger there, or a quota is reached\\)$"));
    const QStringList boxes = p.f.messages.texts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(said.match(boxes.first()).hasMatch(), qPrintable(boxes.first()));
    const QString logged = GoldenFile::read(log);
    const QString abbreviated = QString(boxes.first().mid(8)).replace(p.f.folder, QStringLiteral("~"));
    QVERIFY2(logged.endsWith(abbreviated + QLatin1Char('\n')), qPrintable(logged.right(600)));
    QVERIFY(p.f.ui->txtBrowserLog->toPlainText().contains(abbreviated));
    QCOMPARE(filesIn(p.triSurface()), QString());
    QVERIFY(!QFileInfo::exists(p.f.path("system/snappyHexMeshDict")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
}

// The porous page's zone reads the same STL: the row goes, the files stay.
void tst_MeshGeometry::surfaceOfAPorousZoneStaysWhenItsRowGoes()
{
    Pages p;
    QVERIFY(p.ready);
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(p.userStl("reef.stl", 1.0, 1.5)));
    const QString before = filesIn(p.triSurface());
    QVERIFY(!p.f.project->setFieldsDict->new_SurfaceToCell("reef.stl", p.triSurface()).file.isEmpty());
    QVERIFY(clickRow(p.f, "reef.stl/Minimum level"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
    QCOMPARE(filesIn(p.triSurface()), before);
    QCOMPARE(p.f.messages.texts(), QStringList());
}

void tst_MeshGeometry::removeRowTakesOnlyWhatItWrote_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("kept"); // triSurface's files afterwards
    QTest::addColumn<QString>("logged");   // the log lines saying what stays; <shared> the shared folder

    QTest::newRow("a copy the import made") << "elsewhere" << QStringList() << "";
    QTest::newRow("the user's file, already in triSurface")
        << "triSurface" << QStringList("mybody.stl")
        << "constant/triSurface/mybody.stl stays: this program did not write it (it was there before its import, "
           "or was changed since)";
    QTest::newRow("a copy the user changed since") << "changed" << QStringList("mybody.stl")
                                                   << "constant/triSurface/mybody.stl stays: this program did not "
                                                      "write it (it was there before its import, or was changed since)";
    QTest::newRow("another program's OBJ of the twin's name")
        << "foreign twin" << QStringList("mybody.obj")
        << "constant/triSurface/mybody.obj stays: this program did not write it, or it was changed since";
    // Its first line is still this program's.
    QTest::newRow("a twin the user added lines to")
        << "changed twin" << QStringList("mybody.obj")
        << "constant/triSurface/mybody.obj stays: this program did not write it, or it was changed since";
    // No twin is written through the link: the 3D view draws one of its own.
    QTest::newRow("triSurface a link to a shared folder")
        << "shared" << QStringList("mybody.stl")
        << "constant/triSurface/mybody.stl stays: constant/triSurface leads out of the project, to <shared>";
    // A twin of ours out there is not the project's either: nothing removes it through the link.
    QTest::newRow("triSurface a link to a shared folder holding our twin")
        << "shared twin" << QStringList{"mybody.obj", "mybody.stl"}
        << "constant/triSurface/mybody.stl stays: constant/triSurface leads out of the project, to <shared>";
}

// Remove Row takes the files this program wrote for the row (the copy and
// its OBJ twin, each as written) and nothing else: a file the user put in
// triSurface, or changed since, stays, and nothing goes through a link out of the project.
// The log says what stayed and why.
void tst_MeshGeometry::removeRowTakesOnlyWhatItWrote()
{
    QFETCH(QString, origin);
    QFETCH(QStringList, kept);
    QFETCH(QString, logged);
    Pages p;
    QVERIFY(p.ready);
    const QString shared = QDir(p.elsewhere.path()).filePath(QStringLiteral("shared"));
    QString chosen = p.userStl(QStringLiteral("mybody.stl"), 1.0, 1.5);
    QString folder = p.triSurface();
    if (origin == "triSurface") {
        QVERIFY(QFile::rename(chosen, folder + "/mybody.stl"));
        chosen = folder + "/mybody.stl";
    } else if (origin.startsWith("shared")) {
        QVERIFY(QDir().mkpath(shared) && QFile::rename(chosen, shared + "/mybody.stl"));
        QVERIFY(QDir(folder).removeRecursively() && QFile::link(shared, folder));
        chosen = shared + "/mybody.stl";
        folder = shared;
    }
    if (origin == "shared twin")
        QVERIFY(SurfaceTwin::writeWhenMissing(STLParser().loadSTLFile(chosen), shared, "mybody.stl"));
    const QString sharedTwin = GoldenFile::read(shared + "/mybody.obj");
    // Another program's OBJ (as surfaceConvert writes one) is the user's.
    const QString foreignObj = QStringLiteral("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    if (origin == "foreign twin")
        QVERIFY(GoldenFile::write(folder + "/mybody.obj", foreignObj));
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(chosen));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 1);
    // Drawn whatever its folder allows: from a twin of the view's own where none may be written beside it.
    if (p.f.viewer)
        QCOMPARE(viewerItems(p.f.viewer), QStringLiteral("STLItem_mybody\nlbl_STLItem_mybody"));
    if (origin == "changed")
        QVERIFY(GoldenFile::write(folder + "/mybody.stl", boxStl(1.0, 0.2, 0.1, 1.6, 0.8, 0.6)));
    const QString changedTwin = GoldenFile::read(folder + "/mybody.obj") + "# my notes\n";
    if (origin == "changed twin")
        QVERIFY(GoldenFile::write(folder + "/mybody.obj", changedTwin));
    const QString stl = GoldenFile::read(folder + "/mybody.stl");

    QVERIFY(clickRow(p.f, "mybody.stl/Minimum level"));
    QVERIFY(p.f.clickRowButton(QStringLiteral("Remove Row")));
    QCOMPARE(p.f.pageTree()->topLevelItemCount(), 0);
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), kept);
    if (kept.contains("mybody.stl"))
        QCOMPARE(GoldenFile::read(folder + "/mybody.stl"), stl);
    if (origin == "foreign twin")
        QCOMPARE(GoldenFile::read(folder + "/mybody.obj"), foreignObj);
    if (origin == "changed twin")
        QCOMPARE(GoldenFile::read(folder + "/mybody.obj"), changedTwin);
    if (origin == "shared twin")
        QCOMPARE(GoldenFile::read(folder + "/mybody.obj"), sharedTwin);
    const QString log = p.f.ui->txtBrowserLog->toPlainText();
    if (logged.isEmpty())
        QVERIFY2(!log.contains(" stays: "), qPrintable(log));
    else
        QVERIFY2(log.contains(QString(logged).replace("<shared>", QFileInfo(shared).canonicalFilePath())), qPrintable(log));
    // The twin is not written through a link out of the project, and the
    // import says so, once; nothing else asks or fails.
    const QStringList shown = p.f.messages.texts();
    const QStringList refusals = shown.filter(QStringLiteral("mybody.obj: leads out of the project, to "));
    QVERIFY2(refusals.size() == shown.size() && refusals.size() == (origin.startsWith("shared") ? 1 : 0),
             qPrintable(shown.join(QLatin1Char('\n'))));
}

void tst_MeshGeometry::screenshot()
{
    // For looking at the pages: TIDLOX_SCREENSHOT_DIR=<folder> writes them.
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("set TIDLOX_SCREENSHOT_DIR to write the screenshots");
    // As for an open project: the start page is hidden, the page has the room.
    Pages p;
    QVERIFY(p.ready);
    p.f.ui->widgetOptInit->hide();
    QVERIFY(p.openGeometry());
    QVERIFY(p.import(p.userStl("reef.stl", 1.0, 1.5)));
    QVERIFY(p.f.typeValue(p.level(0, 1), "2"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("mesh-geometry-page.png")));
    QVERIFY(p.openRefinement());
    QVERIFY(p.f.clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max X", "4"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max Y", "1"));
    QVERIFY(p.f.typeValue("Refinement1/levels Max/max Z", "1"));
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("mesh-refinement-page.png")));
    p.f.showPage(p.mesh->createForm_CastellatedMeshControls());
    QVERIFY(p.f.window->grab().save(QDir(folder).filePath("mesh-castellated-page.png")));
}

QTEST_MAIN(tst_MeshGeometry)
#include "tst_MeshGeometry.moc"
