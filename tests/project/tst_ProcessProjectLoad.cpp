// Opening a case as it is found, without OpenFOAM utilities: files in forms
// OpenFOAM reads but a page cannot show, damaged or missing ones, a step or
// clean cut off by a window that died, a blockMeshDict in the older place, a
// project open read only in another window, and the claim to write it.

#include "FileBlockMeshDict.h"
#include "DictionaryText.h"
#include "FileControlDict.h"
#include "FileDynamicMeshDict.h"
#include "FileExtrudeMeshDict.h"
#include "FileG.h"
#include "FileTransportProperties.h"
#include "FileU.h"
#include "FunctionsFOAM.h"
#include "GoldenFile.h"
#include "IncludedFile.h"
#include "MessageRecorder.h"
#include "OwnProcess.h"
#include "ProcessProject.h"
#include "ProjectTestKit.h"
#include "RunningStep.h"
#include "StepContract.h"
#include "SharedConstants.h"
#include "ShellCommand.h"
#include "StlImport.h"
#include "TimeFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QThread>
#include <QtTest>

#include <memory>

using ProjectTestKit::listTree;
using ProjectTestKit::NewProject;
using ProjectTestKit::objectCount;

namespace {

const QString OpenFoamDir = QStringLiteral(TIDLOX_OPENFOAM_DIR);

/// The digest of the file at \a path; empty when there is none.
QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&file);
    return hash.result();
}

} // namespace

class tst_ProcessProjectLoad : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void receivedFileOpensWithItsPage_data();
    void receivedFileOpensWithItsPage();
    void openingPutsBackWhatAStepSetAside_data();
    void openingPutsBackWhatAStepSetAside();
    void recordThatProvesNothingIsAsked_data();
    void recordThatProvesNothingIsAsked();
    void blockMeshDictInTheOlderPlaceIsNoFileToRepair_data();
    void blockMeshDictInTheOlderPlaceIsNoFileToRepair();
    void readOnlyWritesNothing();
    void etcFilesOfTheInstallationItRunsWith_data();
    void etcFilesOfTheInstallationItRunsWith();
    void etcFoldersStayWithTheProjectOpenedNext();
    void claimWritingOnce();
    void bigReadOnlyFieldIsNotHeld_data();
    void bigReadOnlyFieldIsNotHeld();
    void openingChecksAreBoundedInAll();
    void bigFilesAreReadAsideAndOnce_data();
    void bigFilesAreReadAsideAndOnce();
};

void tst_ProcessProjectLoad::loads_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("failedName");
    QTest::addColumn<QString>("error"); // the end of loadError(); "<folder>" stands for the project folder
    QTest::addColumn<QString>("spaceMesh");
    QTest::addColumn<QString>("typeMesh");

    // A file the loader cannot read opens read only or with this program's
    // values (receivedFileOpensWithItsPage): the project opens.
    QTest::newRow("dictionaries saved, no boundary file") << "saved" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("controlDict without header") << "badControlDict" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("empty controlDict") << "emptyControlDict" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("blockMeshDict without vertices") << "noVertices" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no system folder") << "noSystem" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no constant folder") << "noConstant" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("no project file") << "noProjectFile" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("2D blockMeshDict, file says 3D") << "twoD" << 0 << "" << "" << "2D" << "static";
    // blockMesh reads the older place first: the mesh it makes is 2D.
    QTest::newRow("2D blockMeshDict in constant/polyMesh only") << "olderTwoD" << 0 << "" << "" << "2D" << "static";
    QTest::newRow("2D blockMeshDict in constant/polyMesh, 3D in system")
        << "olderTwoDBeside" << 0 << "" << "" << "2D" << "static";
    QTest::newRow("no 0.orig") << "noOrig" << -1 << "" << "The folder <folder> holds no 0.orig folder." << "3D"
                               << "static";
    // The mesh moves when dynamicMeshDict says so, however many blocks there are.
    QTest::newRow("two blocks, no dynamicMeshDict") << "twoBlocks" << 0 << "" << "" << "3D" << "static";
    QTest::newRow("one block, moving mesh") << "moving" << 0 << "" << "" << "3D" << "dynamic";
    QTest::newRow("two blocks, staticFvMesh") << "twoBlocksStaticFvMesh" << 0 << "" << "" << "3D" << "static";
}

void tst_ProcessProjectLoad::loads()
{
    QFETCH(QString, change);
    QFETCH(int, result);
    QFETCH(QString, failedName);
    QFETCH(QString, error);
    QFETCH(QString, spaceMesh);
    QFETCH(QString, typeMesh);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    QDir folder(fixture.folder);
    QCOMPARE(p.blockMeshDict->save(), 0);
    QCOMPARE(p.controlDict->createFile(), 0);
    const QString blockMeshDict = folder.filePath("system/blockMeshDict");
    if (change == "badControlDict")
        QVERIFY(GoldenFile::write(folder.filePath("system/controlDict"), "application tiDlox;\n"));
    if (change == "emptyControlDict")
        QVERIFY(GoldenFile::write(folder.filePath("system/controlDict"), ""));
    if (change == "noVertices")
        QVERIFY(GoldenFile::write(blockMeshDict, GoldenFile::read(blockMeshDict).replace("vertices", "points")));
    if (change == "noSystem")
        QVERIFY(QDir(folder.filePath("system")).removeRecursively());
    if (change == "noConstant")
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
    if (change == "noProjectFile")
        QVERIFY(QFile::remove(p.pathFileProject()));
    if (change == "noOrig")
        QVERIFY(QDir(folder.filePath("0.orig")).removeRecursively());
    if (change == "twoD")
        QVERIFY(GoldenFile::write(blockMeshDict, GoldenFile::read(blockMeshDict).replace("(10 15 5)", "(10 1 5)")));
    if (change.startsWith("olderTwoD")) {
        QVERIFY(GoldenFile::write(folder.filePath("constant/polyMesh/blockMeshDict"),
                                  GoldenFile::read(blockMeshDict).replace("(10 15 5)", "(10 1 5)")));
        QVERIFY(change.endsWith("Beside") || QFile::remove(blockMeshDict));
    }
    if (change.startsWith("twoBlocks")) {
        p.blockMeshDict->saveFields_Dynamic();
        QCOMPARE(p.blockMeshDict->save(), 0);
    }
    if (change == "moving" || change == "twoBlocksStaticFvMesh")
        QCOMPARE(p.dynamicMeshDict->save(), 0);
    if (change == "twoBlocksStaticFvMesh")
        QCOMPARE(p.dynamicMeshDict->save_MeshMotion(false), 0);
    // A refused folder is left as it was found: no project file, no folder made.
    if (result < 0) {
        QVERIFY(QFile::remove(p.pathFileProject()));
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
    }
    const QStringList before = listTree(fixture.folder);

    QString name = "stale";
    std::unique_ptr<ProcessProject> loaded = fixture.reopened(&name);
    QCOMPARE(fixture.loadResult, result);
    QCOMPARE(name, failedName);
    QCOMPARE(loaded->loadError(), QString(error).replace("<folder>", fixture.folder));
    if (result < 0) {
        QCOMPARE(listTree(fixture.folder), before);
        return;
    }
    QCOMPARE(objectCount(*loaded), 26);
    QVERIFY(loaded->boundary->LstBoundary().isEmpty());
    QCOMPARE(loaded->spaceMesh(), spaceMesh);
    QCOMPARE(loaded->readVarFileString("spaceMesh"), spaceMesh);
    QCOMPARE(loaded->typeMesh(), typeMesh);
    QCOMPARE(loaded->readVarFileString("typeMesh"), typeMesh);
    for (const char *needed : {"system", "constant/polyMesh", "constant/triSurface"})
        QVERIFY2(QFileInfo(folder.filePath(needed)).isDir(), needed);
}

namespace {

/// The text of \a path after \a change, starting from what this program
/// writes: a received case's file in a form OpenFOAM reads (or one that was
/// damaged on its way).
QByteArray changedText(const QByteArray &text, const QString &change)
{
    // A value of its own, which no default could stand for.
    QByteArray changed = QByteArray(text).replace("endTime         100;", "endTime         0.4;");
    if (change == "crlf")
        return changed.replace("\n", "\r\n");
    if (change == "oneLineHeader") {
        const int from = changed.indexOf("FoamFile");
        const int to = changed.indexOf('}', from);
        QByteArray header = changed.mid(from, to + 1 - from);
        return changed.replace(from, to + 1 - from, header.replace('\n', ' ').simplified());
    }
    if (change == "empty")
        return QByteArray();
    if (change == "blank")
        return QByteArray("\n  \n");
    if (change == "unclosed")
        return changed.left(changed.lastIndexOf(')'));
    // A file the received case lacks, included for a value: OpenFOAM stops at the #include.
    const QByteArray header = "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n";
    if (change == "missingConstantInclude")
        return changed.replace(header, header + "\n#include \"<constant>/fluidSettings\"\n")
            .replace("nu              1e-06;", "nu              $waterNu;");
    if (change == "missingCaseInclude")
        return changed.replace(header, header + "\n#include \"$FOAM_CASE/constant/fluidSettings\"\n")
            .replace("nu              1e-06;", "nu              $waterNu;");
    // OpenFOAM refuses a key given again in this mode: "duplicate entry".
    if (change == "inputModeError")
        return changed.replace(header, header + "\n#inputMode error\n")
            .replace("endTime         0.4;", "endTime         0.4;\nendTime         0.7;");
    if (change == "vectorInternalField")
        return changed.replace("internalField   uniform (0 0 0)", "internalField   uniform (1 0 0)");
    if (change == "referencedInternalField")
        return changed.replace("internalField   uniform (0 0 0)",
                               "still           (0.5 0.5 0.5);\ninternalField   uniform $still");
    if (change == "referencedVectorInternalField")
        return changed.replace("internalField   uniform (0 0 0)",
                               "still           (1 0 0);\ninternalField   uniform $still");
    if (change == "calculatedInternalField")
        return changed.replace("internalField   uniform (0 0 0)", "internalField   uniform #calc \"0.5\"");
    if (change == "linearDirection")
        return changed.replace("extrudeModel linearNormal", "extrudeModel linearDirection")
            .replace("linearNormalCoeffs\n{\n    thickness 0.04;",
                     "linearDirectionCoeffs\n{\n    direction (1 -0.2 -0.03);\n    thickness 40;");
    return changed;
}

/// What the model holds of the file \a relativePath, in words.
QString heldValue(const ProcessProject &p, const QString &relativePath)
{
    if (relativePath == "system/controlDict")
        return QStringLiteral("endTime %1").arg(p.controlDict->endTime());
    if (relativePath == "0.orig/U")
        return QStringLiteral("internalField %1 %2").arg(p.U->patch().internalType).arg(p.U->patch().internalValue);
    if (relativePath == "constant/g") {
        const auto g = p.g->valueG();
        return QStringLiteral("g %1 %2 %3").arg(g[0]).arg(g[1]).arg(g[2]);
    }
    if (relativePath == "system/extrudeMeshDict")
        return QStringLiteral("thickness %1").arg(p.extrudeMeshDict->thickness());
    if (relativePath == "constant/transportProperties")
        return QStringLiteral("rho %1").arg(p.transportProperties->water().rho);
    return QString();
}

} // namespace

void tst_ProcessProjectLoad::receivedFileOpensWithItsPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("readOnly"); // how the reason starts, <path> the file's ("" for none)
    QTest::addColumn<QString>("notRead");  // the reason the rows are this program's own ("" for none)
    QTest::addColumn<bool>("named");       // whether the opening names the file
    QTest::addColumn<QString>("held");

    // Forms OpenFOAM reads: the page shows the file's values, read only.
    QTest::newRow("controlDict with Windows line ends")
        << "system/controlDict" << "crlf" << "in <path>, line 1 ends with a carriage return" << "" << false
        << "endTime 0.4";
    QTest::newRow("0.orig/U with Windows line ends")
        << "0.orig/U" << "crlf" << "in <path>, line 1 ends with a carriage return" << "" << false
        << "internalField uniform 0";
    QTest::newRow("controlDict with its header on one line")
        << "system/controlDict" << "oneLineHeader" << "in <path>, line 8, the FoamFile header stands on one line" << ""
        << false << "endTime 0.4";
    QTest::newRow("0.orig/U with a vector internalField")
        << "0.orig/U" << "vectorInternalField"
        << "in <path>, line 19, the value of \"internalField\" is \"uniform (1 0 0)\"" << "" << true << "";
    // A reference is read as OpenFOAM resolves it; what it resolves to must still be one the page shows.
    QTest::newRow("0.orig/U with its internalField by reference")
        << "0.orig/U" << "referencedInternalField" << "" << "" << false << "internalField uniform 0.5";
    QTest::newRow("0.orig/U with a vector internalField by reference")
        << "0.orig/U" << "referencedVectorInternalField"
        << "in <path>, line 20, the value of \"internalField\" is \"uniform $still\", which this page cannot show (one "
           "uniform number"
        << "" << true << "";
    QTest::newRow("0.orig/U with a calculated internalField")
        << "0.orig/U" << "calculatedInternalField"
        << "in <path>, line 19, the value of \"internalField\" is \"uniform #calc \"0.5\"\", which this page cannot "
           "show (OpenFOAM works it out"
        << "" << true << "";
    QTest::newRow("extrudeMeshDict of another extrusion model")
        << "system/extrudeMeshDict" << "linearDirection" << "in <path>, line 22, the extrusion model is \"linearDirection\""
        << "" << false << "thickness 40";
    // Nothing to show and nothing to lose: a small file starts from this
    // program's values, and its page writes it anew.
    QTest::newRow("empty g") << "constant/g" << "empty" << "" << "it is empty" << true << "g 0 0 -9.81";
    QTest::newRow("g of blank lines") << "constant/g" << "blank" << "" << "it is empty" << true << "g 0 0 -9.81";
    QTest::newRow("empty controlDict") << "system/controlDict" << "empty" << "" << "it is empty" << true
                                       << "endTime 100";
    // Forms OpenFOAM refuses: read only, named, and never written over, even
    // by a page that writes its whole file.
    QTest::newRow("damaged g") << "constant/g" << "unclosed" << "OpenFOAM cannot read <path>: line " << "" << true
                               << "";
    QTest::newRow("transportProperties including a missing <constant> file")
        << "constant/transportProperties" << "missingConstantInclude"
        << "OpenFOAM cannot read <path>: line 18: #include \"<constant>/fluidSettings\": " << "" << true << "";
    QTest::newRow("transportProperties including a missing $FOAM_CASE file")
        << "constant/transportProperties" << "missingCaseInclude"
        << "OpenFOAM cannot read <path>: line 18: #include \"$FOAM_CASE/constant/fluidSettings\": " << "" << true << "";
    // Its page says so; a page that writes only some entries is taken for none that mends it.
    QTest::newRow("controlDict with a key given twice under #inputMode error")
        << "system/controlDict" << "inputModeError" << "OpenFOAM cannot read <path>: line " << "" << false << "";
}

// A file the loader cannot take whole never refuses the project: its page is
// read only and says where and why, or (empty) starts from this program's
// values; the rest of the project opens as it is.
void tst_ProcessProjectLoad::receivedFileOpensWithItsPage()
{
    QFETCH(QString, file);
    QFETCH(QString, change);
    QFETCH(QString, readOnly);
    QFETCH(QString, notRead);
    QFETCH(bool, named);
    QFETCH(QString, held);

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &p = *fixture.project;
    for (ClassFileText *caseFile :
         QList<ClassFileText *>{p.controlDict, p.U, p.g, p.extrudeMeshDict, p.transportProperties})
        QCOMPARE(caseFile->createFile(), 0);
    const QString path = QDir(fixture.folder).filePath(file);
    const QString original = GoldenFile::read(path);
    const QByteArray written = changedText(original.toUtf8(), change);
    QVERIFY(written != original.toUtf8());
    QVERIFY(GoldenFile::write(path, QString::fromUtf8(written)));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(objectCount(*loaded), 26);
    ClassFileText *caseFile = nullptr;
    for (ClassFileText *candidate : loaded->findChildren<ClassFileText *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (candidate->path() == path)
            caseFile = candidate;
    }
    QVERIFY(caseFile);
    const QString reason = QString(readOnly).replace("<path>", path);
    QCOMPARE(caseFile->readOnlyReason().left(reason.size()), reason);
    QCOMPARE(caseFile->readOnlyReason().isEmpty(), reason.isEmpty());
    QCOMPARE(caseFile->defaultsReason().left(notRead.size()), notRead);
    QCOMPARE(caseFile->defaultsReason().isEmpty(), notRead.isEmpty());
    const QStringList notes =
        loaded->openingNotes().filter(QRegularExpression("^" + QRegularExpression::escape(file) + " "));
    QCOMPARE(notes.size(), named ? 1 : 0);
    // A file OpenFOAM refuses is named with how to have it written again.
    if (named && !caseFile->syntax().reads)
        QVERIFY2(notes.value(0).endsWith("Nothing in this window writes it: mend the file, or remove it to have it "
                                         "written anew by its page or the next step that needs it."),
                 qPrintable(notes.value(0)));
    if (!held.isEmpty())
        QCOMPARE(heldValue(*loaded, file), held);
    // The other files opened as they were.
    QCOMPARE(loaded->openingNotes().size(), named ? 1 : 0);
    QCOMPARE(GoldenFile::read(path).toUtf8(), written);

    // A file read only writes nothing; one shown with this program's values
    // is written anew by its save, as a new project writes it.
    const int saved = caseFile->save();
    if (!reason.isEmpty()) {
        QCOMPARE(saved, 1);
        QCOMPARE(GoldenFile::read(path).toUtf8(), written);
    }
    if (!notRead.isEmpty()) {
        QCOMPARE(saved, 0);
        QCOMPARE(GoldenFile::diff(original, GoldenFile::read(path)), QString());
        QVERIFY(caseFile->defaultsReason().isEmpty());
    }
}

void tst_ProcessProjectLoad::openingPutsBackWhatAStepSetAside_data()
{
    QTest::addColumn<QString>("left");     // what the window that died left
    // The running step it recorded: "command|step code|entries set aside
    // ("mesh": the five mesh files)|a run's newest time at its start"; with
    // "|older", as a version that named no machine wrote it.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected"); // constant/polyMesh's points afterwards ("" none; "left": as the window left it)
    QTest::addColumn<QString>("logged");   // the run log's new line (up to a "*" at its end)

    const QString meshBack = "The previous constant/polyMesh is back in its place.";
    QTest::newRow("a mesh step killed while writing")
        << "cut" << "blockMesh -noClean|blockMesh|mesh" << "old"
        << "blockMesh -noClean was cut off when its window closed. " + meshBack;
    QTest::newRow("snappyHexMesh killed while writing")
        << "cut" << "snappyHexMesh -overwrite|snappyHexMesh|mesh" << "old"
        << "snappyHexMesh -overwrite was cut off when its window closed. " + meshBack;
    // It names no machine: it may come from anywhere, and is asked about.
    QTest::newRow("an older record naming the program only")
        << "cut" << "blockMesh -noClean||mesh||older" << "left"
        << "The record of a step that did not end, blockMesh -noClean (process group 999999*";
    // A record of this machine naming what its step never sets aside (a
    // received one may name anything): asked about, nothing moved.
    QTest::newRow("a record naming entries its step never sets aside")
        << "strangers" << "blockMesh -noClean|blockMesh|system,../outside,mesh" << "left"
        << "The record of a step that did not end, blockMesh -noClean (process group 999999*";
    // What no record lists is no one's to put back: left as it is.
    QTest::newRow("a mesh step ended, its window gone before tidying") << "whole" << "" << "left" << "";
    QTest::newRow("the first mesh step killed while writing")
        << "first" << "blockMesh -noClean|blockMesh" << ""
        << "blockMesh -noClean was cut off when its window closed. What the step wrote of constant/polyMesh was "
           "removed, as it was cut off.";
    QTest::newRow("a clean killed with a linked constant aside")
        << "clean" << "cleanCase|cleanCase|constant" << "old"
        << "cleanCase was cut off when its window closed. constant, kept out of its reach while it ran, has its name "
           "again.";
    QTest::newRow("snappyHexMesh killed with the later times kept out")
        << "times" << "snappyHexMesh -overwrite|snappyHexMesh|0.5,7.5,mesh" << "old"
        << "The time folders 0.5, 7.5 that a step cut off had kept out of its sight have their names again.";
    QTest::newRow("a run killed while writing a field")
        << "run cut" << "tiDlox|run||0.05" << "old"
        << "tiDlox was cut off when its window closed. It was writing the time folder 0.1, cut short: removed, so "
           "that no run starts from it.";
    QTest::newRow("a run killed on a full disk, its fields empty")
        << "run empty" << "mpirun -np 2 tiDlox -parallel|run||0.05" << "old"
        << "mpirun -np 2 tiDlox -parallel was cut off when its window closed. It was writing the time folder 0.1, "
           "cut short: removed, so that no run starts from it.";
    QTest::newRow("a run killed between writes")
        << "run whole" << "tiDlox|run||0.05" << "old"
        << "tiDlox was cut off when its window closed. The time folders it wrote are whole; the latest is 0.1.";
    QTest::newRow("an import killed while it copied")
        << "import" << "" << "old"
        << "An import cut off when its window closed left ~/constant/triSurface/reef.stl.importing: removed, as the "
           "import did not end.";
    QTest::newRow("a run killed before its first write")
        << "run none" << "tiDlox|run||0.05" << "old" << "tiDlox was cut off when its window closed. It had written no time "
                                                  "folder yet.";
}

// A window killed during a step (or while a clean kept a linked constant
// aside) leaves what it set aside under hidden names, or a time folder cut
// short: the next opening undoes the step as a stop does, keeps the user's
// files beside the mesh, and says in the run log what it did.
void tst_ProcessProjectLoad::openingPutsBackWhatAStepSetAside()
{
    QFETCH(QString, left);
    QFETCH(QString, record);
    QFETCH(QString, expected);
    QFETCH(QString, logged);
    NewProject fixture;
    QVERIFY(fixture.created);
    const QDir folder(fixture.folder);
    const auto meshFile = [](const QString &name, const QString &body, bool whole) {
        return QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    object %1;\n}\n%2\n").arg(name, body)
               + (whole ? QStringLiteral("// ************************************************************************* //\n")
                        : QString());
    };
    const QStringList meshNames = {"points", "faces", "owner", "neighbour", "boundary"};
    const auto writeMesh = [&](const QString &mesh, const QString &body, bool whole, bool hidden) {
        QVERIFY(folder.mkpath(mesh));
        for (const QString &name : meshNames) {
            const QString entry = mesh + "/" + name;
            QVERIFY(GoldenFile::write(folder.filePath(hidden ? ShellCommand::asideName(entry) : entry),
                                      meshFile(name, body, whole || name != "points")));
        }
    };
    const QString notes = folder.filePath("constant/polyMesh/my-notes.txt");
    QVERIFY(folder.mkpath("constant/polyMesh") && GoldenFile::write(notes, "mine\n"));
    if (left == "clean") {
        const QString shared = fixture.dir.filePath("shared");
        QVERIFY(QDir().mkpath(shared + "/polyMesh") && QDir().mkpath(shared + "/triSurface"));
        writeMesh("../shared/polyMesh", "old", true, false);
        QVERIFY(GoldenFile::write(shared + "/polyMesh/my-notes.txt", "mine\n"));
        QVERIFY(QDir(folder.filePath("constant")).removeRecursively());
        QVERIFY(QFile::link(shared, folder.filePath(ShellCommand::asideName("constant"))));
    } else if (left == "times") {
        writeMesh("constant/polyMesh", "old", true, false);
        for (const QString &time : {"0.5", "7.5"}) {
            QVERIFY(folder.mkpath(ShellCommand::asideName(time)));
            QVERIFY(GoldenFile::write(folder.filePath(ShellCommand::asideName(time) + "/U"), time));
        }
    } else if (left == "import") {
        writeMesh("constant/polyMesh", "old", true, false);
        // Recorded before it was written; the user's draft beside it was not.
        QVERIFY(GoldenFile::write(folder.filePath("constant/triSurface/reef.stl.importing"), "solid half"));
        QVERIFY(GoldenFile::write(folder.filePath("constant/triSurface/draft.stl.importing"), "solid mine"));
        QVERIFY(GoldenFile::write(folder.filePath("constant/triSurface/" + StlImport::RecordName), "reef.stl.importing\n"));
    } else if (left.startsWith("run")) {
        writeMesh("constant/polyMesh", "old", true, false);
        const QString field = meshFile("U", "uniform (0 0 0);", true);
        QStringList times = {"0", "0.05"};
        if (left != "run none")
            times.append("0.1");
        for (const QString &time : times) {
            for (const QString &name : QStringList{"U", "p_rgh", "uniform/time"}) {
                const bool cut = time == "0.1" && name == "U" && left == "run cut";
                const bool empty = time == "0.1" && name != "U" && left == "run empty";
                QVERIFY(folder.mkpath(time + "/uniform"));
                QVERIFY(GoldenFile::write(folder.filePath(time + "/" + name),
                                          empty ? QString() : meshFile(name, "uniform (0 0 0);", !cut)));
            }
            // Written before the run started, but for the last.
            if (time != "0.1")
                QVERIFY(ProjectTestKit::backdate(folder.filePath(time), 3600));
        }
    } else {
        if (left != "first")
            writeMesh("constant/polyMesh", "old", true, true);
        writeMesh("constant/polyMesh", "new", left == "whole", false);
    }
    // Named like what a step set aside: the system folder and one out of the project.
    const QStringList strangers = {ShellCommand::asideName("system") + "/controlDict", "../outside/notes",
                                   "../" + ShellCommand::asideName("outside") + "/notes"};
    if (left == "strangers") {
        for (const QString &file : strangers)
            QVERIFY(folder.mkpath(QFileInfo(file).path()) && GoldenFile::write(folder.filePath(file), file));
    }
    const QStringList systemBefore = ProjectTestKit::snapshot(folder.filePath("system"));
    // The group of a process that has ended: the step is no longer alive.
    if (!record.isEmpty()) {
        const QStringList parts = record.split('|');
        QStringList aside;
        for (const QString &entry : parts.value(2).split(',', Qt::SkipEmptyParts)) {
            if (entry != "mesh")
                aside.append(entry);
            for (const QString &name : (entry == "mesh" ? meshNames : QStringList()))
                aside.append("constant/polyMesh/" + name);
        }
        RunningStep::Run run;
        if (!parts.value(3).isEmpty()) {
            run.newestAtStart.insert(QString(), parts.value(3));
            run.fields = QStringList{"U", "p_rgh"};
        }
        QVERIFY(RunningStep::record(fixture.folder, 999999, parts.value(0), parts.value(1), aside, false, run));
        if (parts.value(4) == "older") {
            const QString path = folder.filePath(RunningStep::fileName());
            QStringList lines = GoldenFile::read(path).split('\n');
            lines = lines.filter(QRegularExpression("^(?!machine=)"));
            QVERIFY(GoldenFile::write(path, lines.join('\n')));
        }
    }
    QVERIFY(fixture.project->execLog().append("before\n"));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(loaded->openingNotes(), QStringList());
    const QStringList whole = {"boundary", "faces", "my-notes.txt", "neighbour", "owner", "points"};
    QStringList asLeft = whole;
    for (const QString &name : meshNames)
        asLeft.append(ShellCommand::asideName(name));
    asLeft.sort();
    QCOMPARE(QDir(folder.filePath("constant/polyMesh")).entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
             expected.isEmpty() ? QStringList{"my-notes.txt"} : expected == "left" ? asLeft : whole);
    QCOMPARE(GoldenFile::read(notes), QStringLiteral("mine\n"));
    if (expected == "left")
        QCOMPARE(GoldenFile::read(folder.filePath("constant/polyMesh/points")), meshFile("points", "new", left == "whole"));
    else if (!expected.isEmpty())
        QCOMPARE(GoldenFile::read(folder.filePath("constant/polyMesh/points")), meshFile("points", expected, true));
    if (left == "clean")
        QVERIFY(QFileInfo(folder.filePath("constant")).isSymLink());
    if (left == "strangers") {
        for (const QString &file : strangers)
            QCOMPARE(GoldenFile::read(folder.filePath(file)), file);
        QCOMPARE(ProjectTestKit::snapshot(folder.filePath("system")), systemBefore);
    }
    if (left == "import")
        QCOMPARE(QDir(folder.filePath("constant/triSurface")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"draft.stl.importing"});
    if (left == "times") {
        QCOMPARE(GoldenFile::read(folder.filePath("7.5/U")), QStringLiteral("7.5"));
        QCOMPARE(folder.entryList({".tidlox-aside-*"}, QDir::Hidden | QDir::AllEntries), QStringList());
    }
    if (left.startsWith("run")) {
        QStringList times;
        for (const TimeFolder &time : listTimeFolders(fixture.folder))
            times.append(time.name);
        QCOMPARE(times, left == "run whole" ? QStringList({"0", "0.05", "0.1"}) : QStringList({"0", "0.05"}));
    }
    const QString log = GoldenFile::read(loaded->pathFileExecLog());
    if (logged.endsWith('*'))
        QVERIFY2(log.startsWith("before\n\n" + logged.chopped(1)), qPrintable(log));
    else
        QCOMPARE(log, logged.isEmpty() ? QStringLiteral("before\n") : "before\n\n" + logged + "\n");
    // A record asked about stays until the user answers.
    QCOMPARE(RunningStep::read(fixture.folder).isNull(), expected != "left" || record.isEmpty());
}

void tst_ProcessProjectLoad::recordThatProvesNothingIsAsked_data()
{
    QTest::addColumn<QString>("change"); // "text|replacement" in the record as a run wrote it
    QTest::addColumn<QString>("doubt");  // in the question; empty: none, the record acted on

    // As a run writes it: the time it began without one of its fields goes.
    QTest::newRow("whole, as a run wrote it") << "" << "";
    QTest::newRow("a newest time that is no number")
        << "times=./0\n|times=./abc\n" << "it names what no run of this program records (the time \"abc\")";
    QTest::newRow("a field the solver never writes")
        << "fields=U\tp_rgh\n|fields=U\tbogusField\n"
        << "it names what no run of this program records (the field \"bogusField\")";
    QTest::newRow("a folder that holds no times")
        << "times=./0\n|times=./0\tconstant/0\n"
        << "it names what no run of this program records (the folder \"constant\")";
    QTest::newRow("the times of a run, on a mesh step")
        << "step=run\n|step=blockMesh\n"
        << "it names what no run of this program records (the times and fields of a run, which blockMesh is not)";
    QTest::newRow("cut short before its closing line")
        << "whole=yes\n|" << "it is not whole as this program writes it: it lacks its line \"whole\"";
    QTest::newRow("its last line cut in two")
        << "whole=yes\n|wh" << "it is not whole as this program writes it: its last line is cut short, line 11 ";
    QTest::newRow("a line of another kind")
        << "whole=yes\n|purge=0.001\nwhole=yes\n"
        << "it is not whole as this program writes it: line 11 is no line of a step's record (\"purge=0.001\")";
    QTest::newRow("a line given twice")
        << "whole=yes\n|times=./0.001\nwhole=yes\n"
        << "it is not whole as this program writes it: line 11 gives \"times\" again";
}

// A record of this machine is acted on unasked only when everything it names
// is what its step writes and it reads whole: the run's record below, of a
// newest time 0 and the fields U and p_rgh, makes the opening remove 0.001,
// which lacks p_rgh. Changed, it proves nothing: the opening asks and, with
// the question left unanswered, keeps 0.001 and the record.
void tst_ProcessProjectLoad::recordThatProvesNothingIsAsked()
{
    QFETCH(QString, change);
    QFETCH(QString, doubt);
    NewProject fixture;
    QVERIFY(fixture.created);
    const QDir folder(fixture.folder);
    const QString u = QStringLiteral("FoamFile\n{\n    version 2.0;\n    format ascii;\n    class volVectorField;\n"
                                     "    object U;\n}\ninternalField uniform (0 0 0);\n"
                                     "// ************************************************************************* //\n");
    for (const QString &time : {"0", "0.001"}) {
        QVERIFY(folder.mkpath(time));
        QVERIFY(GoldenFile::write(folder.filePath(time + "/U"), u));
    }
    RunningStep::Run run;
    run.newestAtStart.insert(QString(), "0");
    run.fields = QStringList{"U", "p_rgh"};
    QVERIFY(RunningStep::record(fixture.folder, 999999, "tiDlox", "run", {}, false, run));
    const QString path = folder.filePath(RunningStep::fileName());
    QString record = GoldenFile::read(path);
    if (!change.isEmpty()) {
        const QString from = change.section('|', 0, 0);
        QVERIFY(record.count(from) == 1);
        record.replace(from, change.section('|', 1));
        QVERIFY(GoldenFile::write(path, record));
    }

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    const QString question = StepContract::recordQuestion(fixture.folder);
    QStringList times;
    for (const TimeFolder &time : listTimeFolders(fixture.folder))
        times.append(time.name);
    if (doubt.isEmpty()) {
        QCOMPARE(question, QString());
        QCOMPARE(times, QStringList{"0"});
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    QVERIFY2(question.startsWith("The project holds the record of a step that did not end: tiDlox (process group "
                                 "999999")
                 && question.contains(". It is not acted on as it stands: " + doubt)
                 && question.contains("It may have been damaged, or written by hand."),
             qPrintable(question));
    QCOMPARE(times, QStringList({"0", "0.001"}));
    QCOMPARE(GoldenFile::read(path), record);
}

// A project opened read only (another window writes it) is shown as found:
// the load makes no missing folder and rewrites no project-file line, and no
// save, project setting, role, log line, step or clean reaches the folder.
void tst_ProcessProjectLoad::blockMeshDictInTheOlderPlaceIsNoFileToRepair_data()
{
    QTest::addColumn<QString>("older"); // what stands at constant/polyMesh/blockMeshDict
    QTest::addColumn<QString>("note");  // the opening note after "system/blockMeshDict is shown read only: "

    QTest::newRow("an empty file") << "" << "OpenFOAM reads <older> in its place, which cannot be read: it is empty";
    QTest::newRow("a folder") << "/" << "OpenFOAM reads <older> in its place, which cannot be read: ";
    QTest::newRow("no vertices")
        << "FoamFile\n{\n    version 2.0;\n    format ascii;\n    class dictionary;\n    object blockMeshDict;\n}\n"
           "points ();\n"
        << "OpenFOAM reads <older> in its place, and the rows show that file; move it to <system> and open the "
           "project again to edit it here; in <older>, there is no entry \"vertices\"";
}

// An empty or damaged system/blockMeshDict is written anew from the page's
// values; one in the older place is not, as blockMesh reads it all the same.
// The page opens read only, names that file, and Save writes nothing.
void tst_ProcessProjectLoad::blockMeshDictInTheOlderPlaceIsNoFileToRepair()
{
    QFETCH(QString, older);
    QFETCH(QString, note);
    NewProject fixture;
    QVERIFY(fixture.created);
    const QString olderPath = fixture.folder + "/constant/polyMesh/blockMeshDict";
    const QString systemPath = fixture.folder + "/system/blockMeshDict";
    QVERIFY(older == "/" ? QDir().mkpath(olderPath) : GoldenFile::write(olderPath, older));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    note.replace("<older>", olderPath).replace("<system>", systemPath);
    const QStringList notes = loaded->openingNotes();
    QCOMPARE(notes.size(), 1);
    QVERIFY2(notes.first().startsWith("system/blockMeshDict is shown read only: " + note), qPrintable(notes.first()));
    QVERIFY(loaded->blockMeshDict->readOnlyReason().startsWith(note.section(';', 0, 0)));
    QCOMPARE(loaded->blockMeshDict->save(), 1);
    QVERIFY(!QFileInfo::exists(systemPath));
}

void tst_ProcessProjectLoad::etcFilesOfTheInstallationItRunsWith_data()
{
    QTest::addColumn<QString>("included"); // below the installation's etc
    QTest::addColumn<QString>("consent");  // "recorded", "given at the question", "declined"
    QTest::addColumn<bool>("readOnly");    // once the answer is in

    QTest::newRow("a file the installation lacks, its folder confirmed before")
        << "caseDicts/noSuchConstraints" << "recorded" << true;
    QTest::newRow("a file the installation lacks, its folder confirmed at the question")
        << "caseDicts/noSuchConstraints" << "given at the question" << true;
    // Its script does not run: what its etc holds is not known, and the page takes it as found.
    QTest::newRow("a file the installation lacks, its folder declined")
        << "caseDicts/noSuchConstraints" << "declined" << false;
    QTest::newRow("a file the installation holds") << "caseDicts/setConstraintTypes" << "recorded" << false;
}

// A field whose boundaryField includes a file of OpenFOAM's etc: read from
// the etc folders the installation the project runs with names, once the
// user confirmed it. A file it lacks makes the field one OpenFOAM refuses:
// read only, and its save writes nothing.
void tst_ProcessProjectLoad::etcFilesOfTheInstallationItRunsWith()
{
    QFETCH(QString, included);
    QFETCH(QString, consent);
    QFETCH(bool, readOnly);
    NewProject fixture;
    QVERIFY(fixture.created);
    QCOMPARE(fixture.project->U->createFile(), 0);
    const QString path = fixture.project->U->path();
    QString text = GoldenFile::read(path);
    QVERIFY(text.contains("boundaryField\n{\n"));
    text.replace("boundaryField\n{\n", "boundaryField\n{\n    #includeEtc \"" + included + "\"\n");
    QVERIFY(GoldenFile::write(path, text));
    QVERIFY(fixture.project->saveVarFile(OpenFoamDir, QStringLiteral("pathOpenFoam")));
    const QString record = fixture.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    if (consent == "recorded")
        QVERIFY(GoldenFile::write(record, "openfoam=" + OpenFoamDir + "\n"));
    fixture.project.reset();

    ProcessProject reader(fixture.folder, nullptr, ProgramConsent(record));
    QString failed;
    QCOMPARE(reader.loadProject(failed), 0);
    QVERIFY2(reader.U->readOnlyReason().isEmpty() == !(readOnly && consent == "recorded"), qPrintable(reader.U->readOnlyReason()));
    if (consent == "given at the question")
        QCOMPARE(reader.acceptOpenFoamFolder(), 0);
    QCOMPARE(reader.U->readOnlyReason().isEmpty(), !readOnly);
    if (readOnly) {
        QVERIFY2(reader.U->readOnlyReason().contains(included), qPrintable(reader.U->readOnlyReason()));
        QVERIFY(reader.U->save() != 0);
        QCOMPARE(GoldenFile::read(path), text);
    }
}

// The window opens the next project before the open one goes: the etc
// folders stay those of the project left open.
void tst_ProcessProjectLoad::etcFoldersStayWithTheProjectOpenedNext()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    QVERIFY(fixture.project->saveVarFile(OpenFoamDir, QStringLiteral("pathOpenFoam")));
    const QString record = fixture.dir.filePath(QStringLiteral("confirmedPrograms.dat"));
    QVERIFY(GoldenFile::write(record, "openfoam=" + OpenFoamDir + "\n"));
    fixture.project.reset();

    QString failed;
    auto open = std::make_unique<ProcessProject>(fixture.folder, nullptr, ProgramConsent(record));
    QCOMPARE(open->loadProject(failed), 0);
    const QStringList etc = IncludedFile::etcFolders();
    QVERIFY(!etc.isEmpty());
    auto next = std::make_unique<ProcessProject>(fixture.folder, nullptr, ProgramConsent(record));
    QCOMPARE(next->loadProject(failed), 0);
    open.reset();
    QCOMPARE(IncludedFile::etcFolders(), etc);
    next.reset();
    QCOMPARE(IncludedFile::etcFolders(), QStringList());
}

void tst_ProcessProjectLoad::readOnlyWritesNothing()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &writer = *fixture.project;
    QCOMPARE(writer.loadPathOpenFoam(OpenFoamDir, true), 0);
    QCOMPARE(writer.controlDict->save(), 0);
    QCOMPARE(writer.blockMeshDict->save(), 0);
    QVERIFY(writer.execLog().append("old output\n"));
    QVERIFY(QDir(fixture.folder).rmdir(QStringLiteral("constant/triSurface")));
    // The case says 3D: a writable load would rewrite "spaceMesh".
    QVERIFY(GoldenFile::write(writer.pathFileProject(),
                              fixture.fileText().replace("spaceMesh=3D", "spaceMesh=2D")));
    const QStringList before = ProjectTestKit::snapshot(fixture.folder);

    MessageRecorder recorder;
    // The OpenFOAM folder is confirmed (for this process), so only read-only mode stops the steps.
    ProcessProject reader(fixture.folder);
    reader.setReadOnly(true);
    QString failed;
    QCOMPARE(reader.loadProject(failed), 0);
    QCOMPARE(reader.pathOpenFoam(), OpenFoamDir);
    QCOMPARE(reader.spaceMesh(), QStringLiteral("3D"));
    QCOMPARE(reader.loadAuthor(QStringLiteral("Ben"), true), 1);
    QVERIFY(!reader.setMapBoundaryName_static("a", "b", "c", "d", "e", "f"));
    QCOMPARE(reader.takeProjectFileReport(), QStringLiteral("The file has not been saved. ") + reader.pathFileProject()
                                                 + QStringLiteral(": the project is open read only in this window\n"));
    QVERIFY(!reader.createFileProject());
    QCOMPARE(reader.controlDict->save(), 1);
    QCOMPARE(reader.g->save(), 1);
    QTextBrowser pane;
    QVERIFY(reader.writeLog(&pane, QStringLiteral("a save report\n"), 50).endsWith(QStringLiteral("a save report\n")));
    QVERIFY(!reader.cleanCaseFoam(nullptr, nullptr).success);
    FunctionsFOAM runner(&reader);
    QVERIFY(!runner.execute(QStringLiteral("blockMesh")));

    QCOMPARE(ProjectTestKit::snapshot(fixture.folder), before);
    QCOMPARE(recorder.texts(), QStringList(QStringLiteral("ERROR!! This project is open read only in this window. "
                                                          "Nothing of it is saved, run or cleaned here.")));
    QVERIFY(reader.refusedReadOnly());
}

// One model holds the project; a second is refused and told who holds it,
// the same project opened again takes the first one's claim over.
void tst_ProcessProjectLoad::claimWritingOnce()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    QCOMPARE(fixture.project->claimWriting(), ProjectLock::Claim::Taken);
    QVERIFY(fixture.project->holdsWriting());

    ProcessProject other(fixture.folder);
    QCOMPARE(other.claimWriting(), ProjectLock::Claim::HeldElsewhere);
    QVERIFY(other.writingHolder().startsWith(QStringLiteral("process %1").arg(QCoreApplication::applicationPid())));

    ProcessProject again(fixture.folder);
    again.takeWritingFrom(*fixture.project);
    QVERIFY(again.holdsWriting());
    QVERIFY(!fixture.project->holdsWriting());
    fixture.project.reset();
    QCOMPARE(other.claimWriting(), ProjectLock::Claim::HeldElsewhere);
}

// A run cut off by a killed window began a time of compressed fields that
// inflate to 300 MB each: the opening judges them as a step's checks do,
// reading no more than their bound in all, and names the fields past it.
void tst_ProcessProjectLoad::openingChecksAreBoundedInAll()
{
    NewProject fixture;
    QVERIFY(fixture.created);
    const QDir folder(fixture.folder);
    QVERIFY(folder.mkpath("0") && folder.mkpath("0.1/uniform"));
    QVERIFY(GoldenFile::write(folder.filePath("0.1/uniform/time"),
                              "FoamFile\n{\n    version 2.0;\n    object time;\n}\nvalue 0.1;\n"
                              "// ************************************************************************* //\n"));
    QProcess gzip;
    gzip.setStandardOutputFile(folder.filePath("0.1/U.gz"));
    gzip.start("bash", {"-c", "yes 0.000000000000 | head -c 300000000 | gzip -1"});
    QVERIFY(gzip.waitForFinished(120000) && gzip.exitCode() == 0);
    const QStringList others = {"p_rgh.gz", "alpha.water.gz", "k.gz", "nut.gz", "omega.gz"};
    for (const QString &name : others)
        QVERIFY(QFile::copy(folder.filePath("0.1/U.gz"), folder.filePath("0.1/" + name)));
    RunningStep::Run run;
    run.newestAtStart.insert(QString(), "0");
    run.fields = QStringList{"U", "p_rgh"};
    QVERIFY(RunningStep::record(fixture.folder, 999999, "tiDlox", "run", {}, false, run));

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    const QString log = GoldenFile::read(loaded->pathFileExecLog());
    // Each inflates past a field's bound: four of 256 MiB fill the step's 1 GiB.
    QVERIFY2(log.contains("The time folders it wrote are whole; the latest is 0.1.\nNot checked for a cut: ")
                 && log.contains(" (the checks of one step read at most 1024 MiB, and these would take more)."),
             qPrintable(log));
    QVERIFY(QFileInfo::exists(folder.filePath("0.1/U.gz")));
}

QTEST_MAIN(tst_ProcessProjectLoad)
#include "tst_ProcessProjectLoad.moc"

void tst_ProcessProjectLoad::bigReadOnlyFieldIsNotHeld_data()
{
    QTest::addColumn<bool>("windows");       // uniform, Windows line ends, long comments; else a value per cell
    QTest::addColumn<QString>("readOnly");   // the start of its reason, after "in <path>, line "
    QTest::addColumn<QString>("afterwards"); // what happens to the file once the project is open

    const QString values = "19, the value of \"internalField\" is \"nonuniform";
    const QString windows = "1 ends with a carriage return";
    QTest::newRow("values per cell, left as it is") << false << values << "kept";
    QTest::newRow("values per cell, removed") << false << values << "removed";
    QTest::newRow("values per cell, written by another") << false << values << "rewritten";
    // Judged read only by the reading itself, not by the opening.
    QTest::newRow("Windows line ends, left as it is") << true << windows << "kept";
    QTest::newRow("Windows line ends, removed") << true << windows << "removed";
}

// A field of a value per cell (as a run leaves it) that the opening shows
// read only lets go of its text, which is several times the file's size:
// its reason and what its page reads of it stay, and no save writes the
// file, not even one gone or rewritten since, for which the object holds
// no text to write.
void tst_ProcessProjectLoad::bigReadOnlyFieldIsNotHeld()
{
    QFETCH(bool, windows);
    QFETCH(QString, readOnly);
    QFETCH(QString, afterwards);

    NewProject fixture;
    QVERIFY(fixture.created);
    QCOMPARE(fixture.project->U->createFile(), 0);
    const QString path = fixture.project->U->path();
    QString text = GoldenFile::read(path);
    const QRegularExpression internal("internalField[^;]*;");
    QVERIFY(text.contains(internal));
    const QString value = "(0.1234567 -0.0234567 0.00345678)\n";
    const int count = int(ClassFileText::bigFileBytes / value.size()) + 1;
    if (windows) {
        text += ("// " + value).repeated(count);
        text.replace("\n", "\r\n");
    } else {
        text.replace(internal, "internalField   nonuniform List<vector>\n" + QString::number(count) + "\n(\n"
                                   + value.repeated(count) + ")\n;");
    }
    QVERIFY(GoldenFile::write(path, text));
    const QByteArray written = digestOf(path);

    const std::unique_ptr<ProcessProject> loaded = fixture.reopened();
    QCOMPARE(fixture.loadResult, 0);
    const FileU &u = *loaded->U;
    const QString reason = u.readOnlyReason();
    QVERIFY2(reason.startsWith("in " + path + ", line " + readOnly), qPrintable(reason));
    // A field the page cannot show is named at the opening; its page names the other.
    QCOMPARE(loaded->openingNotes().filter("0.orig/U is shown read only: in " + path).size(), windows ? 0 : 1);
    QVERIFY(!u.holdsReadText());
    // What its page shows is what the opening read.
    QCOMPARE(u.reading().entry({"dimensions"}).value(), QStringLiteral("[0 1 -1 0 0 0 0]"));

    QByteArray expected = written;
    if (afterwards == "removed") {
        QVERIFY(QFile::remove(path));
        expected.clear();
    }
    if (afterwards == "rewritten") {
        QVERIFY(GoldenFile::write(path, "another writer's\n"));
        expected = digestOf(path);
    }
    QCOMPARE(loaded->U->save(), 1);
    QCOMPARE(loaded->U->writeError(), reason);
    QCOMPARE(digestOf(path), expected);
}

void tst_ProcessProjectLoad::bigFilesAreReadAsideAndOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("holds");

    QTest::newRow("a field given cell by cell") << "0.orig/U" << "values";
    QTest::newRow("a controlDict of one long list") << "system/controlDict" << "list";
    QTest::newRow("a controlDict of many keys") << "system/controlDict" << "keys";
    QTest::newRow("a sparse transportProperties far past its bound") << "constant/transportProperties" << "sparse";
}

// A big file is read aside at the opening (the runner runs the reading on a
// helper thread, as the window does), OpenFOAM's reading of it is made
// there too, and a page's copy of the file as on disk, loaded later on this
// thread, takes what the opening read: whatever the project holds, this
// thread reads and tokenises no more than its small files. The bytes the
// thread read and the tokens it made say so; no clock is looked at.
void tst_ProcessProjectLoad::bigFilesAreReadAsideAndOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, holds);
    // Four times the size from which a file is read aside; what this thread may take, a quarter of it.
    const qint64 big = 4 * ClassFileText::bigFileBytes;
    const qint64 small = ClassFileText::bigFileBytes / 4;

    NewProject fixture;
    QVERIFY(fixture.created);
    ProcessProject &made = *fixture.project;
    for (ClassFileText *caseFile : std::initializer_list<ClassFileText *>{made.U, made.controlDict,
                                                                          made.transportProperties})
        QCOMPARE(caseFile->createFile(), 0);
    const QString path = QDir(fixture.folder).filePath(file);
    QString text = GoldenFile::read(path);
    if (holds == "values") {
        const QString value = "(0.1234567 -0.0234567 0.00345678)\n";
        const int count = int(big / value.size()) + 1;
        text.replace(QRegularExpression("internalField[^;]*;"), "internalField   nonuniform List<vector>\n"
                                                                     + QString::number(count) + "\n(\n"
                                                                     + value.repeated(count) + ")\n;");
    } else if (holds == "list") {
        text += "big\n(\n" + QStringLiteral("0 1 2 3 4 5 6 7 8 9\n").repeated(int(big / 20) + 1) + ");\n";
    } else if (holds == "keys") {
        for (int i = 0; text.size() <= big; ++i)
            text += QStringLiteral("k%1 %2;\n").arg(i, 6, 10, QLatin1Char('0')).arg(i);
    }
    QVERIFY(GoldenFile::write(path, text));
    if (holds == "sparse")
        QVERIFY(QFile(path).resize(qint64(1) << 30));
    // Read within the time a change may hide in, a file is read again by the next reader.
    QThread::msleep(2100);

    QStringList aside;
    const qint64 bytesBefore = OwnProcess::threadBytesRead();
    const qint64 tokensBefore = DictionaryText::tokensRead();
    std::unique_ptr<ProcessProject> loaded;
    {
        const ClassFileText::BigReadsAside runner([&aside](const QString &read, const std::function<void()> &work) {
            aside.append(read);
            const std::unique_ptr<QThread> helper(QThread::create(work));
            helper->start();
            helper->wait();
        });
        loaded = fixture.reopened();
    }
    QCOMPARE(fixture.loadResult, 0);
    QCOMPARE(aside, QStringList(file));
    const qint64 openingBytes = OwnProcess::threadBytesRead() - bytesBefore;
    const qint64 openingTokens = DictionaryText::tokensRead() - tokensBefore;
    QVERIFY2(bytesBefore >= 0 && openingBytes <= small, qPrintable(QString::number(openingBytes) + " bytes read"));
    QVERIFY2(openingTokens <= small, qPrintable(QString::number(openingTokens) + " tokens made"));

    // A page shows the project's object against a copy of the file as on disk.
    ClassFileText *shown = holds == "values" ? static_cast<ClassFileText *>(loaded->U)
                           : holds == "sparse" ? static_cast<ClassFileText *>(loaded->transportProperties)
                                               : static_cast<ClassFileText *>(loaded->controlDict);
    const std::unique_ptr<ClassFileText> copy(holds == "values" ? static_cast<ClassFileText *>(new FileU(fixture.folder))
                                              : holds == "sparse"
                                                  ? static_cast<ClassFileText *>(new FileTransportProperties(fixture.folder))
                                                  : static_cast<ClassFileText *>(new FileControlDict(fixture.folder)));
    const qint64 pageBytesBefore = OwnProcess::threadBytesRead();
    const qint64 pageTokensBefore = DictionaryText::tokensRead();
    copy->load();
    const DictionaryReading ours = shown->reading();
    const DictionaryReading onDisk = copy->reading();
    const qint64 pageBytes = OwnProcess::threadBytesRead() - pageBytesBefore;
    const qint64 pageTokens = DictionaryText::tokensRead() - pageTokensBefore;
    QVERIFY2(pageBytes <= small, qPrintable(QString::number(pageBytes) + " bytes read"));
    QVERIFY2(pageTokens <= small, qPrintable(QString::number(pageTokens) + " tokens made"));
    // The copy says what a reading of its own would say.
    QCOMPARE(copy->readRefusal(), holds == "sparse" ? path + " holds more than 64 MiB" : QString());
    QCOMPARE(copy->readOnlyReason(), holds == "values" ? shown->readOnlyReason() : QString());
    QStringList keys;
    QStringList keysOnDisk;
    for (const DictionaryReading::Entry &entry : ours.entries({}, 0))
        keys.append(entry.key);
    for (const DictionaryReading::Entry &entry : onDisk.entries({}, 0))
        keysOnDisk.append(entry.key);
    QCOMPARE(keysOnDisk, holds == "sparse" ? QStringList() : keys);
    QVERIFY(holds == "sparse" || keys.contains(holds == "values" ? "internalField" : holds == "list" ? "big" : "k000000"));
}
