/*
 * Drives every case file class through the ClassFileText protocol of naming, loading, saving and
 * reporting, each test in a fresh temporary case folder. Data rows carry a Factory built by
 * make<CaseFile>() together with the file's place in the case, so one test body covers every class
 * through the base interface. Kits from the test support library watch and steer the disk.
 * CommitCounter counts commits of a file name in a folder, FileSizeLimit makes writes fail while
 * it lives, DiskChangeRecorder answers the changed-on-disk question from a queued list,
 * MessageRecorder collects message boxes, and HostileFiles builds pipes, links and oversized
 * inputs. init builds the case folders before each row, and cleanup keeps the folder of a failed
 * test.
 */
#include "BoxStl.h"
#include "CommitCounter.h"
#include "ControlDictKit.h"
#include "DiskChangeRecorder.h"
#include "FileAlphaWater.h"
#include "FileBlockMeshDict.h"
#include "FileBoundary.h"
#include "FileControlDict.h"
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileEpsilon.h"
#include "FileExtrudeMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FileK.h"
#include "FileNut.h"
#include "FileOmega.h"
#include "FileP_rgh.h"
#include "FilePointDisplacement.h"
#include "FilePorosityDict.h"
#include "FilePorosityIndex.h"
#include "FileSampleDict.h"
#include "FileSetFieldsDict.h"
#include "FileSizeLimit.h"
#include "FileSnappyHexMeshDict.h"
#include "FileSurfaceFeatureExtractDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileU.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"
#include "HostileFiles.h"
#include "MessageRecorder.h"
#include "OwnProcess.h"
#include "SnappyKit.h"
#include "WavePageKit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Factory = std::function<std::unique_ptr<ClassFileText>(const QString &)>;

// Turns a constructor into a Factory value that a data row can carry; each call builds a new
// object on the given project folder, owned by the returned unique_ptr.
template <typename CaseFile>
Factory make()
{
    return [](const QString &projectFolder) { return std::make_unique<CaseFile>(projectFolder); };
}

// Every case file of a project, with the place of its file in the case.
void addEveryCaseFile()
{
    // Each row is named after its file so a failure names the case file; the path is relative to
    // the project folder, and its last part is what name() must return.
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("file");
    QTest::newRow("blockMeshDict") << make<FileBlockMeshDict>() << "system/blockMeshDict";
    QTest::newRow("snappyHexMeshDict") << make<FileSnappyHexMeshDict>() << "system/snappyHexMeshDict";
    QTest::newRow("extrudeMeshDict") << make<FileExtrudeMeshDict>() << "system/extrudeMeshDict";
    QTest::newRow("surfaceFeatureExtractDict") << make<FileSurfaceFeatureExtractDict>()
                                               << "system/surfaceFeatureExtractDict";
    QTest::newRow("alpha.water") << make<FileAlphaWater>() << "0.orig/alpha.water";
    QTest::newRow("epsilon") << make<FileEpsilon>() << "0.orig/epsilon";
    QTest::newRow("k") << make<FileK>() << "0.orig/k";
    QTest::newRow("nut") << make<FileNut>() << "0.orig/nut";
    QTest::newRow("omega") << make<FileOmega>() << "0.orig/omega";
    QTest::newRow("p_rgh") << make<FileP_rgh>() << "0.orig/p_rgh";
    QTest::newRow("pointDisplacement") << make<FilePointDisplacement>() << "0.orig/pointDisplacement";
    QTest::newRow("porosityIndex") << make<FilePorosityIndex>() << "0.orig/porosityIndex";
    QTest::newRow("U") << make<FileU>() << "0.orig/U";
    QTest::newRow("waveProperties") << make<FileWaveProperties>() << "constant/waveProperties";
    QTest::newRow("transportProperties") << make<FileTransportProperties>() << "constant/transportProperties";
    QTest::newRow("turbulenceProperties") << make<FileTurbulenceProperties>() << "constant/turbulenceProperties";
    QTest::newRow("g") << make<FileG>() << "constant/g";
    QTest::newRow("dynamicMeshDict") << make<FileDynamicMeshDict>() << "constant/dynamicMeshDict";
    QTest::newRow("porosityDict") << make<FilePorosityDict>() << "constant/porosityDict";
    QTest::newRow("setFieldsDict") << make<FileSetFieldsDict>() << "system/setFieldsDict";
    QTest::newRow("controlDict") << make<FileControlDict>() << "system/controlDict";
    QTest::newRow("fvSchemes") << make<FileFvSchemes>() << "system/fvSchemes";
    QTest::newRow("fvSolution") << make<FileFvSolution>() << "system/fvSolution";
    QTest::newRow("decomposeParDict") << make<FileDecomposeParDict>() << "system/decomposeParDict";
    QTest::newRow("sampleDict") << make<FileSampleDict>() << "system/sampleDict";
}

// One user operation on a case, counted in the folder of its file.
struct Operation {
    // Runs before the counter starts watching, so the writes made to set up the case are not
    // counted.
    std::function<void(const QString &)> prepare;
    // Runs while the counter watches the file's folder; only the commits made here are compared
    // with the row's count.
    std::function<void(const QString &)> act;
};

QString read(const QString &projectFolder, const QString &file)
{
    // The file is resolved against the project folder, so rows can give case-relative paths.
    return GoldenFile::read(QDir(projectFolder).filePath(file));
}

// Block U has its twin UFinal, so deleting U must take out both blocks in the same single commit.
const QString handWrittenFvSolution = QStringLiteral(
    "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
    "    object      fvSolution;\n}\n"
    "solvers\n{\n    U\n    {\n        solver          PBiCG;\n        preconditioner  DILU;\n"
    "        tolerance       1e-06;\n        relTol          0;\n    }\n"
    "    UFinal\n    {\n        solver          PBiCG;\n        preconditioner  DILU;\n"
    "        tolerance       1e-06;\n        relTol          0;\n    }\n}\n"
    "PIMPLE\n{\n    momentumPredictor  no;\n    nCorrectors  2;\n    nNonOrthogonalCorrectors  0;\n}\n");

// Two divSchemes entries, so deleting one leaves the block in place with a single entry.
const QString handWrittenFvSchemes = QStringLiteral(
    "FoamFile\n{\n    version     2.0;\n    format      ascii;\n    class       dictionary;\n"
    "    object      fvSchemes;\n}\n"
    "divSchemes\n{\n    div(rhoPhi,U)  Gauss linearUpwind grad(U);\n    div(phi,alpha)  Gauss vanLeer;\n}\n");

} // namespace

// Registering the two types lets QTest data columns hold and fetch Factory and Operation values.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Operation)

// The protocol every case file follows: its name and path, one save that
// rewrites an existing file from its lines (read first when never read) or
// writes a missing one whole and reads it back, one commit of the file per
// user operation, and a failed write that keeps the file and says why.
class TestClassFileText : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFileIsWrittenOnceAndReadBack_data();
    void missingFileIsWrittenOnceAndReadBack();
    void unreadFileIsKept_data();
    void unreadFileIsKept();
    void failedWriteKeepsTheFileAndSaysWhy_data();
    void failedWriteKeepsTheFileAndSaysWhy();
    void boundaryIsRewrittenOnlyAfterARead();
    void failedSwitchLeavesTheObjectAsTheFile_data();
    void failedSwitchLeavesTheObjectAsTheFile();
    void oneCommitPerOperation_data();
    void oneCommitPerOperation();
    void otherWritersBytesAreAskedFor_data();
    void otherWritersBytesAreAskedFor();
    void readOnlyOwnerRefusesEveryWrite();
    void bigFilesReadThroughTheRunner_data();
    void bigFilesReadThroughTheRunner();
    void bigFileReadAgainOnlyWhenItChanged_data();
    void bigFileReadAgainOnlyWhenItChanged();
    void hostileFileIsRefusedByName_data();
    void hostileFileIsRefusedByName();
    void hostileFileIsNeverWrittenThrough_data();
    void hostileFileIsNeverWrittenThrough();

private:
    // Valid only between init and cleanup, while m_dir holds a folder.
    QString folder() const { return m_dir->path(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestClassFileText::init()
{
    // A new folder and a new recorder for every test function and data row, so no row sees another
    // row's files or message boxes.
    m_dir = std::make_unique<QTemporaryDir>();
    m_messages = std::make_unique<MessageRecorder>();
    // The case file classes write into these subfolders, and save_File does not create missing
    // parents, so they must exist beforehand.
    for (const char *sub : {"0.orig", "constant/polyMesh", "constant/triSurface", "system"})
        QVERIFY(QDir(folder()).mkpath(QString::fromLatin1(sub)));
}

void TestClassFileText::cleanup()
{
    // Automatic removal is turned off only on failure, so a passing row leaves nothing behind.
    m_dir->setAutoRemove(!QTest::currentTestFailed());
    if (QTest::currentTestFailed())
        qInfo("case kept in %s", qPrintable(folder()));
    m_messages.reset();
    m_dir.reset();
}

void TestClassFileText::missingFileIsWrittenOnceAndReadBack_data()
{
    addEveryCaseFile();
}

void TestClassFileText::missingFileIsWrittenOnceAndReadBack()
{
    QFETCH(Factory, create);
    QFETCH(QString, file);
    const std::unique_ptr<ClassFileText> object = create(folder());
    // name() is the last part of the row's path, and path() is that relative path joined to the
    // project folder.
    QCOMPARE(object->name(), QFileInfo(file).fileName());
    QCOMPARE(object->path(), QDir(folder()).filePath(file));

    // The counter starts before the save so that creating the missing file is counted.
    CommitCounter counter(QFileInfo(object->path()).path());
    QCOMPARE(object->save(), 0);
    QCOMPARE(counter.commits(object->name()), 1);
    QVERIFY(object->writeError().isEmpty());
    // A save that creates the file reports "Created: " followed by the path.
    QCOMPARE(object->saveReport(0), QStringLiteral("Created: ") + object->path() + QLatin1Char('\n'));

    const QString text = read(folder(), file);
    // The header's object line must carry the class's own name with the header writer's padding.
    QVERIFY2(text.contains(QStringLiteral("    object      ") + object->name() + QStringLiteral(";\n")),
             qPrintable(text));
    // A second object must read what the first one wrote without error and without raising a
    // message box.
    const std::unique_ptr<ClassFileText> reread = create(folder());
    QCOMPARE(reread->load(), 0);
    QVERIFY(m_messages->boxes.isEmpty());
}

// A dictionary that exists but was never read by its object (written by hand,
// or after the object was built) must survive a save: the object's empty line
// list would otherwise replace it with nothing. Its bytes stay as they were,
// so the save neither writes it nor says it was modified.
void TestClassFileText::unreadFileIsKept_data()
{
    addEveryCaseFile();
}

void TestClassFileText::unreadFileIsKept()
{
    QFETCH(Factory, create);
    QFETCH(QString, file);
    const std::unique_ptr<ClassFileText> object = create(folder());
    // These two classes are skipped before anything is written, so their rows leave no file.
    if (object->name() == QLatin1String("sampleDict") || object->name() == QLatin1String("surfaceFeatureExtractDict"))
        QSKIP("written whole from the values on every save");
    // The hand-written text has no format or class line and carries an extra comment, so any
    // rewrite from the object's values would change its bytes.
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    object      %1;\n}\n"
                                        "// written by hand\nkey             value;\n")
                             .arg(object->name());
    QVERIFY(GoldenFile::write(object->path(), text));

    CommitCounter counter(QFileInfo(object->path()).path());
    QCOMPARE(object->save(), 0);
    // Zero commits together with identical text show that the save left the file alone.
    QCOMPARE(counter.commits(object->name()), 0);
    QCOMPARE(read(folder(), file), text);
    QCOMPARE(object->saveReport(0), QStringLiteral("Unchanged: ") + object->path() + QLatin1Char('\n'));
}

void TestClassFileText::failedWriteKeepsTheFileAndSaysWhy_data()
{
    addEveryCaseFile();
}

// Files longer than a few bytes cannot be written under the limit, even by
// root: each save fails as on a full disk, and the report says so.
void TestClassFileText::failedWriteKeepsTheFileAndSaysWhy()
{
    QFETCH(Factory, create);
    QFETCH(QString, file);
    const std::unique_ptr<ClassFileText> writer = create(folder());
    // The first object creates the file from its own values.
    QCOMPARE(writer->save(), 0);
    // Without its last line end the file reads the same, yet a save must
    // write it: the write is attempted, not skipped as unchanged.
    QString before = read(folder(), file);
    // Dropping the final character removes the last line end: the lines read back the same, but
    // the bytes now differ from what a save writes.
    before.chop(1);
    QVERIFY(GoldenFile::write(writer->path(), before));

    // A second object loads the shortened file, so its lines match the file while its output does
    // not.
    const std::unique_ptr<ClassFileText> object = create(folder());
    QCOMPARE(object->load(), 0);
    int status = 0;
    {
        // The limit holds only within this block: it applies while status is taken, and ends at
        // the closing brace so the later save can succeed.
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        status = object->save();
    }
    QCOMPARE(status, 1);
    // The failed save leaves the shortened file byte for byte.
    QCOMPARE(read(folder(), file), before);
    QVERIFY2(object->writeError().contains(QStringLiteral("too large"), Qt::CaseInsensitive),
             qPrintable(object->writeError()));
    const QString report = object->saveReport(status);
    // A failure report is the fixed prefix, the path, ": ", the write error and a line end.
    QCOMPARE(report, QStringLiteral("The file has not been saved. ") + object->path() + QStringLiteral(": ")
                         + object->writeError() + QLatin1Char('\n'));
    // isFailedReport tells this report apart from the success report of the same object.
    QVERIFY(ClassFileText::isFailedReport(report));
    QVERIFY(!ClassFileText::isFailedReport(object->saveReport(0)));

    // The same object saves once the disk has room again, and forgets the failure.
    QCOMPARE(object->save(), 0);
    QVERIFY(object->writeError().isEmpty());
}

// The mesh's patch list is blockMesh's: it is rewritten from what was read,
// never written from nothing.
void TestClassFileText::boundaryIsRewrittenOnlyAfterARead()
{
    FileBoundary unread(folder());
    QCOMPARE(unread.name(), QStringLiteral("boundary"));
    QCOMPARE(unread.path(), folder() + QStringLiteral("/constant/polyMesh/boundary"));
    // With nothing read, the save returns 1 and creates no file.
    QCOMPARE(unread.save(), 1);
    QVERIFY(!QFileInfo::exists(unread.path()));
    QVERIFY(unread.saveReport(1).endsWith(QStringLiteral(": the patch list was not read from the file\n")));

    // Real blockMesh output from the test data is the file being protected.
    const QString blockMeshOutput = GoldenFile::read(QStringLiteral(TIDLOX_TEST_DATA_DIR)
                                                     + QStringLiteral("/casefiles/fields/boundary_blockMesh.input"));
    QVERIFY(GoldenFile::write(unread.path(), blockMeshOutput));
    FileBoundary boundary(folder());
    QCOMPARE(boundary.load(), 0);
    // Without this edit the save under the limit could return without writing, and the failure
    // path would go untested.
    boundary.setEmpty_BoundaryMesh_Front(QStringLiteral("front")); // a save unedited writes nothing
    int status = 0;
    {
        const FileSizeLimit limit(16);
        status = boundary.save();
    }
    QCOMPARE(status, 1);
    // The failed write leaves blockMesh's bytes untouched.
    QCOMPARE(GoldenFile::read(boundary.path()), blockMeshOutput);
    QVERIFY(ClassFileText::isFailedReport(boundary.saveReport(status)));
    CommitCounter counter(QFileInfo(boundary.path()).path());
    QCOMPARE(boundary.save(), 0);
    // Once the limit ends, the edited list is written in a single commit.
    QCOMPARE(counter.commits(boundary.name()), 1);
}

void TestClassFileText::failedSwitchLeavesTheObjectAsTheFile_data()
{
    QTest::addColumn<QString>("switchName");
    QTest::newRow("free surface on") << "free surface on";
    QTest::newRow("free surface off") << "free surface off";
    // In the free surface rows, the name's ending decides what the flip writes; the laminar row
    // works on turbulenceProperties instead.
    QTest::newRow("turbulence back to laminar") << "laminar";
}

// The tree's check boxes write at once and go back when the write fails: the
// object must go back too, or the next save writes what the user was told
// had failed.
void TestClassFileText::failedSwitchLeavesTheObjectAsTheFile()
{
    QFETCH(QString, switchName);
    FileControlDict control(folder());
    FileTurbulenceProperties turbulence(folder());
    // Selects which file the later checks read and save; it stays on controlDict unless the
    // laminar row changes it.
    ClassFileText *object = &control;
    std::function<int()> flip;
    std::function<QString()> state;
    if (switchName == QLatin1String("laminar")) {
        // A RAS file, so that setting the default simulation type really changes it.
        const QString rasFile = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                               "    class       dictionary;\n    location    \"constant\";\n"
                                               "    object      turbulenceProperties;\n}\n\n"
                                               "simulationType  RAS;\n\nRAS\n{\n    RASModel        kEpsilon;\n"
                                               "    turbulence      on;\n    printCoeffs     on;\n}\n");
        QVERIFY(GoldenFile::write(turbulence.path(), rasFile));
        QCOMPARE(turbulence.load(), 0);
        object = &turbulence;
        flip = [&turbulence] { return turbulence.setSimulationTypeDefault(); };
        state = [&turbulence] { return turbulence.simulationType(); };
    } else {
        // The switch is first saved opposite to what the flip writes: for "free surface on",
        // endsWith("off") is false, so it is saved off and the flip then turns it on.
        QCOMPARE(control.save_FreeSurfaces(switchName.endsWith(QLatin1String("off"))), 0);
        const bool on = switchName.endsWith(QLatin1String(" on"));
        // on is captured by value, so every call of flip writes the same state.
        flip = [&control, on] { return control.save_FreeSurfaces(on); };
        state = [&control] { return control.functions().freeSurfaceOn ? QStringLiteral("on") : QStringLiteral("off"); };
    }
    // Saved once from the object, so that the file is as a save from these lines writes it.
    QCOMPARE(object->save(), 0);
    const QString before = GoldenFile::read(object->path());
    // The in-memory state is recorded as well as the bytes, because the failed flip must restore
    // both.
    const QString stateBefore = state();

    int status = 0;
    {
        const FileSizeLimit limit(16);
        QVERIFY(limit.isActive());
        status = flip();
    }
    // The flip under the limit fails, and its report is a failure report.
    QCOMPARE(status, 1);
    QVERIFY(ClassFileText::isFailedReport(object->saveReport(status)));
    QCOMPARE(GoldenFile::read(object->path()), before);
    // The object's state is back to what it was, not left at the value that failed to write.
    QCOMPARE(state(), stateBefore);
    // The lines went back as well: a plain save writes the file as it was.
    QCOMPARE(object->save(), 0);
    QCOMPARE(GoldenFile::read(object->path()), before);
    // And the switch still works once the disk has room.
    QCOMPARE(flip(), 0);
    // With the limit gone the flip writes, so the file differs from before.
    QVERIFY(GoldenFile::read(object->path()) != before);
}

void TestClassFileText::oneCommitPerOperation_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("commits");

    // Every call builds a new FileControlDict, so prepare and act each work on their own object;
    // act must load to see prepare's changes.
    const auto control = [](const QString &folder) { return std::make_unique<FileControlDict>(folder); };
    QTest::newRow("controlDict: add a point probe to a missing file")
        << Operation{[](const QString &) {}, [control](const QString &f) { control(f)->newItem_PunProbes(0); }}
        << "system/controlDict" << 1;
    QTest::newRow("controlDict: delete the last point probe and its block")
        << Operation{[control](const QString &f) { control(f)->newItem_PunProbes(0); },
                     [control](const QString &f) {
                         auto dict = control(f);
                         dict->load();
                         dict->deleteItem_PunProbes(0);
                     }}
        << "system/controlDict" << 1;
    QTest::newRow("controlDict: delete the last line probe and its block")
        << Operation{[control](const QString &f) { control(f)->newItem_Lines(QStringLiteral("line1"), 0, 1); },
                     [control](const QString &f) {
                         auto dict = control(f);
                         dict->load();
                         dict->deleteItem_Lines(QStringLiteral("line1"));
                     }}
        << "system/controlDict" << 1;
    QTest::newRow("controlDict: free surface on in a missing file")
        << Operation{[](const QString &) {}, [control](const QString &f) { control(f)->save_FreeSurfaces(true); }}
        << "system/controlDict" << 1;

    QTest::newRow("snappyHexMeshDict: add a surface")
        << Operation{[](const QString &f) {
                         // Prepare saves the default dictionary and places reef.stl in triSurface,
                         // so the import finds a surface file.
                         FileSnappyHexMeshDict(f).save();
                         GoldenFile::write(f + QStringLiteral("/constant/triSurface/reef.stl"), boxStl(0, 0, 0, 1, 1, 1));
                     },
                     [](const QString &f) {
                         FileSnappyHexMeshDict dict(f);
                         dict.load();
                         // The import is given the surface name and the folder to read it from.
                         dict.new_Geometry_Import(QStringLiteral("reef.stl"), f + QStringLiteral("/constant/triSurface"));
                     }}
        << "system/snappyHexMeshDict" << 1;
    QTest::newRow("snappyHexMeshDict: add a refinement box")
        << Operation{[](const QString &f) { FileSnappyHexMeshDict(f).save(); },
                     [](const QString &f) {
                         FileSnappyHexMeshDict dict(f);
                         dict.load();
                         dict.new_MeshRefiment(1);
                     }}
        << "system/snappyHexMeshDict" << 1;

    QTest::newRow("porosityDict: add a zone to a missing file")
        << Operation{[](const QString &) {}, [](const QString &f) { FilePorosityDict(f).new_Porous(); }}
        << "constant/porosityDict" << 1;
    QTest::newRow("porosityDict: delete a zone")
        << Operation{[](const QString &f) {
                         // Two zones, so deleting the first leaves one behind and the file does
                         // not become empty.
                         FilePorosityDict dict(f);
                         dict.new_Porous();
                         dict.new_Porous();
                     },
                     [](const QString &f) {
                         FilePorosityDict dict(f);
                         dict.load();
                         dict.delete_Porous(0);
                     }}
        << "constant/porosityDict" << 1;
    QTest::newRow("setFieldsDict: delete a region and renumber the next")
        << Operation{[](const QString &f) {
                         const QString surfaces = f + QStringLiteral("/constant/triSurface");
                         // Two surface files give two surfaceToCell regions; deleting index 0 must
                         // renumber the remaining region within the same commit.
                         GoldenFile::write(surfaces + QStringLiteral("/a.stl"), boxStl(0, 0, 0, 1, 1, 1));
                         GoldenFile::write(surfaces + QStringLiteral("/b.stl"), boxStl(1, 0, 0, 2, 1, 1));
                         FileSetFieldsDict dict(f);
                         dict.save();
                         dict.new_SurfaceToCell(QStringLiteral("a.stl"), surfaces);
                         dict.new_SurfaceToCell(QStringLiteral("b.stl"), surfaces);
                     },
                     [](const QString &f) {
                         FileSetFieldsDict dict(f);
                         dict.load();
                         // delete_Porous is the call FileSetFieldsDict uses to remove a region.
                         dict.delete_Porous(0);
                     }}
        << "system/setFieldsDict" << 1;
    QTest::newRow("fvSolution: delete a solver block and its Final twin")
        << Operation{[](const QString &f) { GoldenFile::write(f + QStringLiteral("/system/fvSolution"), handWrittenFvSolution); },
                     [](const QString &f) {
                         FileFvSolution dict(f);
                         dict.load();
                         dict.delete_Solver_Item(QStringLiteral("U"));
                     }}
        << "system/fvSolution" << 1;
    QTest::newRow("fvSchemes: delete a divSchemes entry")
        << Operation{[](const QString &f) { GoldenFile::write(f + QStringLiteral("/system/fvSchemes"), handWrittenFvSchemes); },
                     [](const QString &f) {
                         FileFvSchemes dict(f);
                         dict.load();
                         dict.delete_DivSchemes(QStringLiteral("div(phi,alpha)"));
                     }}
        << "system/fvSchemes" << 1;
    QTest::newRow("turbulenceProperties: back to laminar")
        << Operation{[](const QString &f) {
                         // A RAS file, so that going back to laminar changes it.
                         QVERIFY(GoldenFile::write(
                             QDir(f).filePath(QStringLiteral("constant/turbulenceProperties")),
                             QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                            "    class       dictionary;\n    object      turbulenceProperties;\n}\n\n"
                                            "simulationType  RAS;\n\nRAS\n{\n    RASModel        kEpsilon;\n"
                                            "    turbulence      on;\n}\n")));
                     },
                     [](const QString &f) {
                         FileTurbulenceProperties dict(f);
                         dict.load();
                         dict.setSimulationTypeDefault();
                     }}
        << "constant/turbulenceProperties" << 1;
    // One Save of a page writes its file once, whatever the page changed.
    QTest::newRow("waveProperties: one Save of the wave page")
        << Operation{[](const QString &f) { FileWaveProperties(f).save(); },
                     [](const QString &f) {
                         // The edits, the choice and the tick go through the page without writing;
                         // only save_BoundaryCondition commits.
                         FileWaveProperties waves(f);
                         waves.load();
                         WavePageKit page(waves);
                         page.edit(waves, page.named(QStringLiteral("waveHeight")), QStringLiteral("0.25"));
                         page.choose(waves, page.generation->child(0), QStringLiteral("top"));
                         page.tick(waves, page.named(QStringLiteral("waterDepth")), true);
                         page.edit(waves, page.depthValue(), QStringLiteral("0.6"));
                         page.edit(waves, page.absorption->child(2), QStringLiteral("3"));
                         waves.save_BoundaryCondition(&page.tree);
                     }}
        << "constant/waveProperties" << 1;
    QTest::newRow("waveProperties: one Save of the wave page, file missing")
        << Operation{[](const QString &) {},
                     [](const QString &f) {
                         // The page is built on an object that read nothing, because the file does
                         // not exist.
                         FileWaveProperties waves(f);
                         WavePageKit page(waves);
                         page.edit(waves, page.named(QStringLiteral("waveHeight")), QStringLiteral("0.25"));
                         waves.save_BoundaryCondition(&page.tree);
                     }}
        << "constant/waveProperties" << 1;
    QTest::newRow("controlDict: one Save of the Parameters page")
        << Operation{[control](const QString &f) { control(f)->save(); },
                     [control](const QString &f) {
                         auto dict = control(f);
                         dict->load();
                         // The page is built from the loaded dictionary, then checked with
                         // checkValues_Parameters before save_Parameters commits once.
                         auto page = ControlDictKit::parametersPage(*dict, true);
                         ControlDictKit::editItem(page->topLevelItem(SimulationRows::EndTime), QStringLiteral("12"));
                         dict->checkValues_Parameters(page.get());
                         dict->save_Parameters(page.get());
                     }}
        << "system/controlDict" << 1;
    QTest::newRow("snappyHexMeshDict: one Save of the castellated page")
        << Operation{[](const QString &f) { FileSnappyHexMeshDict(f).save(); },
                     [](const QString &f) {
                         FileSnappyHexMeshDict dict(f);
                         dict.load();
                         SnappyKit::CastellatedPageKit page(dict);
                         // The location and the MaxGlobalCells edit are applied to the page; only
                         // save_CastellatedMC writes.
                         page.setLocation(dict, 0.5, 0.05, 0.25);
                         page.edit(dict, SnappyRows::MaxGlobalCells, -1, QStringLiteral("200000"));
                         dict.save_CastellatedMC(&page.tree);
                     }}
        << "system/snappyHexMeshDict" << 1;
    // A layout switch rearranges the text in memory; the page's Save writes it.
    QTest::newRow("blockMeshDict: a layout switch writes nothing")
        << Operation{[](const QString &f) { FileBlockMeshDict(f).save(); },
                     [](const QString &f) {
                         FileBlockMeshDict dict(f);
                         dict.load();
                         // Zero is expected: the layout switch changes only the text in memory.
                         dict.saveFields_Dynamic();
                     }}
        << "system/blockMeshDict" << 0;
}

void TestClassFileText::oneCommitPerOperation()
{
    QFETCH(Operation, operation);
    QFETCH(QString, file);
    QFETCH(int, commits);

    operation.prepare(folder());
    // Taken after prepare, so the comparison below sees only what act changed.
    const QString before = read(folder(), file);
    CommitCounter counter(QFileInfo(QDir(folder()).filePath(file)).path());
    // A zero count only means something if the counter really watches the folder.
    QVERIFY(counter.isWatching());
    operation.act(folder());
    // Commits are counted by the file's name alone, within the folder being watched.
    QCOMPARE(counter.commits(QFileInfo(file).fileName()), commits);
    if (commits > 0)
        QVERIFY(read(folder(), file) != before);
    // On failure, the message texts are printed to show what was raised.
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
}

void TestClassFileText::otherWritersBytesAreAskedFor_data()
{
    QTest::addColumn<QString>("file");         // "controlDict" (lines kept and rewritten) or "boundary" (written whole)
    QTest::addColumn<QString>("other");        // what another writer does after the object read: "write", "remove", "nothing"
    QTest::addColumn<int>("answer");           // DiskChangeQuestion::Answer, when asked
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("onDisk");       // after the save: "ours" or "theirs"
    QTest::addColumn<QString>("objectAfter");  // what the object holds once the events ran: "ours" or "theirs"

    using Q = DiskChangeQuestion;
    // When nothing changed or the file was removed, the save writes without asking, so the queued
    // Cancel is never used.
    QTest::newRow("unchanged: written") << "controlDict" << "nothing" << int(Q::Cancel) << false << "ours" << "ours";
    QTest::newRow("removed: written") << "boundary" << "remove" << int(Q::Cancel) << false << "ours" << "ours";
    // Cancel keeps the other writer's bytes on disk, the save returns 1, and the object keeps its
    // own values.
    QTest::newRow("changed, Cancel keeps theirs") << "controlDict" << "write" << int(Q::Cancel) << true << "theirs"
                                                  << "ours";
    QTest::newRow("changed, Overwrite") << "controlDict" << "write" << int(Q::Overwrite) << true << "ours" << "ours";
    // Reload also keeps their bytes on disk, and afterwards the object holds what they wrote.
    QTest::newRow("changed, Reload reads theirs") << "controlDict" << "write" << int(Q::Reload) << true << "theirs"
                                                  << "theirs";
    QTest::newRow("written whole, Cancel keeps theirs") << "boundary" << "write" << int(Q::Cancel) << true << "theirs"
                                                        << "ours";
    QTest::newRow("written whole, Overwrite") << "boundary" << "write" << int(Q::Overwrite) << true << "ours"
                                              << "ours";
}

// One object reads its file, another writer changes it, the object saves its
// own version. Without the question the other writer's bytes were gone.
void TestClassFileText::otherWritersBytesAreAskedFor()
{
    QFETCH(QString, file);
    QFETCH(QString, other);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QString, onDisk);
    QFETCH(QString, objectAfter);

    std::unique_ptr<ClassFileText> object;
    QString ours;
    QString theirs;
    // Tells the two versions apart: ours has endTime 5 or one patch, theirs has endTime 7 or two
    // patches.
    const auto holds = [&](const QString &text) {
        // endTime, or the patch count, tells the versions apart.
        if (file == QLatin1String("controlDict"))
            return static_cast<FileControlDict *>(object.get())->endTime() == (text == ours ? 5.0 : 7.0);
        return static_cast<FileBoundary *>(object.get())->LstBoundary().size() == (text == ours ? 1 : 2);
    };
    if (file == QLatin1String("controlDict")) {
        QVERIFY(FileControlDict(folder()).save() == 0);
        const QString path = QDir(folder()).filePath(QStringLiteral("system/controlDict"));
        const QString text = GoldenFile::read(path);
        // Whatever endTime the default file has becomes 5, so ours and theirs differ only on that
        // one line.
        ours = QString(text).replace(QRegularExpression(QStringLiteral("endTime +[^;]*;")),
                                     QStringLiteral("endTime         5;"));
        theirs = QString(ours).replace(QStringLiteral("endTime         5;"), QStringLiteral("endTime         7;"));
        object = std::make_unique<FileControlDict>(folder());
    } else {
        const QString head = QStringLiteral("FoamFile\n{\n    version     2.0;\n    format      ascii;\n"
                                            "    class       polyBoundaryMesh;\n    object      boundary;\n}\n"
                                            "// * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * //\n\n");
        const QString patch = QStringLiteral("    %1\n    {\n        type            patch;\n"
                                             "        nFaces          1;\n        startFace       %2;\n    }\n");
        // Ours lists only inlet; theirs adds outlet starting at face 1, so the patch count shows
        // which one was read.
        ours = head + "1\n(\n" + patch.arg("inlet").arg(0) + ")\n";
        theirs = head + "2\n(\n" + patch.arg("inlet").arg(0) + patch.arg("outlet").arg(1) + ")\n";
        object = std::make_unique<FileBoundary>(folder());
    }
    QVERIFY(GoldenFile::write(object->path(), ours));
    QCOMPARE(object->load(), 0);
    QVERIFY(holds(ours));
    // As the object writes its version.
    QCOMPARE(object->save(), 0);
    // What the object itself writes may differ from the hand-made text, so disk checks compare
    // against this instead.
    const QString savedOurs = GoldenFile::read(object->path());

    if (other == QLatin1String("write"))
        QVERIFY(GoldenFile::write(object->path(), theirs));
    else if (other == QLatin1String("remove"))
        QVERIFY(QFile::remove(object->path()));
    // Taken after the other writer acted, as the expected disk content when their bytes must stay.
    const QString theirsOnDisk = GoldenFile::read(object->path());

    DiskChangeRecorder question;
    // A single answer is queued, used only if the save asks.
    question.answers << DiskChangeQuestion::Answer(answer);
    QSignalSpy readAgain(object.get(), &ClassFileText::readAgainFromDisk);
    const int status = object->save();
    QCOMPARE(question.asked.size(), asked ? 1 : 0);
    // Status is 0 only when our bytes end up on disk; Cancel and Reload both return 1.
    QCOMPARE(status, onDisk == QLatin1String("ours") ? 0 : 1);
    QCOMPARE(GoldenFile::read(object->path()), onDisk == QLatin1String("ours") ? savedOurs : theirsOnDisk);
    if (asked) {
        // The question names the file and shows the lines that differ.
        QVERIFY2(question.asked.first().startsWith(object->path() + QLatin1Char('\n')), qPrintable(question.asked.first()));
        QVERIFY2(question.asked.first().contains(QStringLiteral("\n- ")) && question.asked.first().contains("\n+ "),
                 qPrintable(question.asked.first()));
    }
    if (status != 0)
        QVERIFY2(object->writeError().contains(QStringLiteral("changed on disk")), qPrintable(object->writeError()));

    if (objectAfter == QLatin1String("theirs")) {
        // The signal arrives later through the event loop, so the test waits for it for up to 5
        // seconds; its first argument is the file's path.
        QVERIFY(readAgain.wait(5000));
        QCOMPARE(readAgain.first().first().toString(), object->path());
    } else {
        // 100 ms of event processing gives a stray signal the chance to show up.
        QTest::qWait(100);
        QCOMPARE(readAgain.size(), 0);
    }
    QVERIFY(holds(objectAfter == QLatin1String("ours") ? ours : theirs));
    // Whatever was chosen, the next save finds the bytes it knows: no question.
    question.asked.clear();
    // Cancel rows leave their bytes on disk while the object holds ours, so the next save finds
    // bytes it does not know: it returns non-zero and asks once. Reload and Overwrite rows save
    // with 0 and ask nothing.
    QCOMPARE(object->save() == 0, objectAfter == QLatin1String("theirs") || onDisk == QLatin1String("ours"));
    QCOMPARE(question.asked.size(), onDisk == QLatin1String("theirs") && objectAfter == QLatin1String("ours") ? 1 : 0);
}

// A project open read only marks its model; every case file below it, made
// before or after, refuses to write and says why, and no file changes.
void TestClassFileText::readOnlyOwnerRefusesEveryWrite()
{
    QObject project;
    QObject panel(&project);
    // early is made and saves before the project turns read only; later is made afterwards, under
    // panel rather than project, so the flag is honoured from an ancestor at save time.
    auto *early = new FileControlDict(folder(), &project);
    QCOMPARE(early->save(), 0);
    const QString before = read(folder(), QStringLiteral("system/controlDict"));
    project.setProperty(ClassFileText::readOnlyProperty, QVariant(true));
    auto *later = new FileG(folder(), &panel);

    CommitCounter system(QDir(folder()).filePath(QStringLiteral("system")));
    CommitCounter constant(QDir(folder()).filePath(QStringLiteral("constant")));
    // An object that saved before the flag was set is refused all the same.
    QCOMPARE(early->save(), 1);
    // createFile is refused just like save.
    QCOMPARE(early->createFile(), 1);
    QCOMPARE(later->save(), 1);
    QCOMPARE(early->saveReport(1), QStringLiteral("The file has not been saved. ") + early->path()
                                       + QStringLiteral(": the project is open read only in this window\n"));
    QCOMPARE(system.commits(QStringLiteral("controlDict")), 0);
    QCOMPARE(constant.commits(QStringLiteral("g")), 0);
    QCOMPARE(read(folder(), QStringLiteral("system/controlDict")), before);
    // later's file, missing before, is still not created.
    QVERIFY(!QFileInfo::exists(later->path()));

    project.setProperty(ClassFileText::readOnlyProperty, QVariant(false));
    // Clearing the flag lets the same object write again.
    QCOMPARE(later->save(), 0);
}

void TestClassFileText::bigFilesReadThroughTheRunner_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QStringList>("throughRunner");
    // One byte under bigFileBytes is read in place and the runner sees nothing; at bigFileBytes
    // the U file goes through the runner exactly once.
    QTest::newRow("one byte short") << ClassFileText::bigFileBytes - 1 << QStringList();
    QTest::newRow("big") << ClassFileText::bigFileBytes << QStringList(QStringLiteral("0.orig/U"));
}

// A big file read while a runner is set goes through it once; a read that
// starts inside the runner reads in place; and what is kept is what an
// in-place read keeps, so a save afterwards leaves the file as it was.
void TestClassFileText::bigFilesReadThroughTheRunner()
{
    QFETCH(qint64, bytes);
    QFETCH(QStringList, throughRunner);
    const QString path = FileU(folder()).path();
    // Creates the default U file that the padding below grows.
    QVERIFY(FileU(folder()).createFile() == 0);
    // Comment lines make up the size: OpenFOAM reads the file as before.
    QString text = read(folder(), QStringLiteral("0.orig/U"));
    // Each comment line is 80 characters: "// " is 3, plus 76 dashes and the line end.
    const QString comment = QStringLiteral("// ") + QString(76, QLatin1Char('-')) + QLatin1Char('\n');
    // Whole comment lines are added while they still fit within the target size.
    while (text.size() + comment.size() <= bytes)
        text += comment;
    // Spaces and a final line end fill the rest exactly: a 1000-character text with a target of
    // 1050 takes 49 spaces and '\n'.
    text += QString(int(bytes - text.size() - 1), QLatin1Char(' ')) + QLatin1Char('\n');
    QVERIFY(GoldenFile::write(path, text));
    QCOMPARE(QFileInfo(path).size(), bytes);

    QStringList ran;
    FileU nested(folder());
    FileU aside(folder());
    {
        // The runner records the file, starts a load of nested from inside itself (which must read
        // in place and not recurse), then runs the queued work.
        const ClassFileText::BigReadsAside runner([&](const QString &file, const std::function<void()> &work) {
            ran.append(file);
            nested.load();
            work();
        });
        // The runner is set only within this block and ends at the closing brace.
        QCOMPARE(aside.load(), 0);
    }
    QCOMPARE(ran, throughRunner);
    FileU inPlace(folder());
    QCOMPARE(inPlace.load(), 0);
    // aside must match an in-place read and, when the runner ran, the nested read as well.
    QList<const FileU *> others({&inPlace});
    if (!ran.isEmpty())
        others.append(&nested);
    for (const FileU *other : others) {
        QCOMPARE(aside.readOnlyReason(), other->readOnlyReason());
        // Equal write_Patch output shows that every read path kept the same content.
        QCOMPARE(aside.write_Patch(aside.patch(), true), other->write_Patch(other->patch(), true));
    }
    QCOMPARE(aside.save(), 0);
    QCOMPARE(aside.saveReport(0), QStringLiteral("Unchanged: ") + path + QLatin1Char('\n'));
    // Read through the runner and saved unedited, the file keeps its exact bytes.
    QCOMPARE(read(folder(), QStringLiteral("0.orig/U")), text);
}

void TestClassFileText::bigFileReadAgainOnlyWhenItChanged_data()
{
    QTest::addColumn<QString>("change"); // what happens between the two readings
    QTest::addColumn<double>("endTime"); // what the second reading says
    QTest::addColumn<bool>("readAgain");

    QTest::newRow("nothing") << "none" << 100.0 << false;
    QTest::newRow("rewritten in place, the same size") << "rewritten" << 200.0 << true;
    QTest::newRow("replaced by a file of the same size") << "replaced" << 200.0 << true;
    QTest::newRow("a file it includes rewritten") << "included" << 400.0 << true;
    QTest::newRow("a file it includes, absent, made") << "made" << 500.0 << true;
    // Its times may not yet tell the next change: the file is read again.
    QTest::newRow("written just before the first reading") << "fresh" << 100.0 << true;
}

// A big file read by one object is taken as it was read by the next object of
// its class that reads it, as long as it and every file it includes are as
// they were: any write, a file put in its place, an included file changed or
// made, is read anew, whatever its size. What this thread read says which.
void TestClassFileText::bigFileReadAgainOnlyWhenItChanged()
{
    QFETCH(QString, change);
    QFETCH(double, endTime);
    QFETCH(bool, readAgain);
    FileControlDict first(folder());
    QCOMPARE(first.createFile(), 0);
    const QString path = first.path();
    // extra is always written when it is included; later stays absent until the "made" row creates
    // it.
    const QString included = QDir(folder()).filePath(QStringLiteral("system/extra"));
    const QString later = QDir(folder()).filePath(QStringLiteral("system/later"));
    QString text = read(folder(), QStringLiteral("system/controlDict"));
    QVERIFY(text.contains(QStringLiteral("endTime         100;")));
    if (change == "included" || change == "made") {
        // For the include rows, the endTime line becomes an include of extra followed by an
        // optional include of later, so a later value overrides an earlier one.
        text.replace(QStringLiteral("endTime         100;"), QStringLiteral("#include \"extra\"\n#sinclude \"later\""));
        QVERIFY(GoldenFile::write(included, QStringLiteral("endTime 300;\n")));
    }
    // A list of numbers makes it big, beyond what is read in place.
    text += "big\n(\n" + QStringLiteral("0 1 2 3 4 5 6 7 8 9\n").repeated(int(ClassFileText::bigFileBytes / 20)) + ");\n";
    QVERIFY(GoldenFile::write(path, text));
    if (change != "fresh")
        QThread::msleep(2100);
    QCOMPARE(first.load(), 0);

    QString changed = text;
    changed.replace(QStringLiteral("endTime         100;"), QStringLiteral("endTime         200;"));
    if (change == "rewritten") {
        QFile inPlace(path);
        // Opened without truncation and written with text of equal length, since "100" and "200"
        // are the same width, so the size stays the same.
        QVERIFY(inPlace.open(QIODevice::ReadWrite) && inPlace.write(changed.toUtf8()) == changed.toUtf8().size());
    } else if (change == "replaced") {
        QVERIFY(GoldenFile::write(path + QStringLiteral(".new"), changed));
        // A new file takes the old one's place under the same name and with the same size.
        QVERIFY(QFile::remove(path) && QFile::rename(path + QStringLiteral(".new"), path));
    } else if (change == "included") {
        QVERIFY(GoldenFile::write(included, QStringLiteral("endTime 400;\n")));
    } else if (change == "made") {
        QVERIFY(GoldenFile::write(later, QStringLiteral("endTime 500;\n")));
    }
    // In every row the main file keeps its original size, so size alone cannot reveal the change.
    QCOMPARE(QFileInfo(path).size(), qint64(text.toUtf8().size()));

    FileControlDict second(folder());
    // Bytes read by this thread during the second load show whether the file was read anew.
    const qint64 before = OwnProcess::threadBytesRead();
    QCOMPARE(second.load(), 0);
    const qint64 bytes = OwnProcess::threadBytesRead() - before;
    // In the "made" row, extra gives 300 and then later gives 500, which wins because it comes
    // after; in the "included" row, extra now gives 400 and later is absent.
    QCOMPARE(second.endTime(), endTime);
    // The first object keeps what it read: 300 for the include rows, 100 otherwise.
    QCOMPARE(first.endTime(), change == "included" || change == "made" ? 300.0 : 100.0);
    if (readAgain)
        QVERIFY2(bytes >= QFileInfo(path).size(), qPrintable(QString::number(bytes) + " bytes read"));
    else
        QVERIFY2(bytes < ClassFileText::bigFileBytes / 4, qPrintable(QString::number(bytes) + " bytes read"));
}

void TestClassFileText::hostileFileIsRefusedByName_data()
{
    QTest::addColumn<Factory>("create");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");    // of load()
    QTest::addColumn<QString>("reason"); // in loadFault(), or in readOnlyReason() when it loads
    // A project unpacked from an archive: its controlDict may be anything.
    const Factory controlDict = make<FileControlDict>();
    // Rows whose file cannot be opened as a file fail to load with -1 and give their reason in
    // loadFault(); the remaining rows load with 0 and give it in readOnlyReason().
    QTest::newRow("a named pipe") << controlDict << "pipe" << -1 << "controlDict is a named pipe, not a file";
    QTest::newRow("a link to /dev/zero") << controlDict << "zero" << -1 << "controlDict is a device, not a file";
    QTest::newRow("a compressed twin that inflates past the bound")
        << controlDict << "bomb" << -1 << "controlDict.gz inflates to more than 64 MiB";
    // Read once the check refused it, these used up the stack or the memory.
    QTest::newRow("blocks nested 26562 deep") << controlDict << "nesting" << 0 << "nest more than 100 deep";
    QTest::newRow("references that double on each line")
        << controlDict << "doubling" << 0 << "references expand to more than 1048576 tokens";
    QTest::newRow("an include of /dev/zero") << controlDict << "include zero" << 0
                                             << "/dev/zero is a device, not a file";
    QTest::newRow("an optional include of a named pipe")
        << controlDict << "include pipe" << 0 << "fifo is a named pipe, not a file";
    // A field's references are resolved by the reading too.
    QTest::newRow("a field with an optional include of a named pipe")
        << make<FileU>() << "include pipe" << 0 << "fifo is a named pipe, not a file";
}

// The case file the run reads first: opened, refused or read within
// bounds, never waited on, and the reason names the file.
void TestClassFileText::hostileFileIsRefusedByName()
{
    QFETCH(Factory, create);
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, reason);
    const std::unique_ptr<ClassFileText> caseFile = create(folder());
    const QString path = caseFile->path();
    // A one-line header carrying the class's own object name, put in front of each generated body.
    const QByteArray header = "FoamFile { version 2.0; format ascii; class dictionary; object " + caseFile->name().toUtf8()
                              + "; }\n";
    if (kind == QLatin1String("pipe"))
        QVERIFY(HostileFiles::makePipe(path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(HostileFiles::linkToZero(path));
    else if (kind == QLatin1String("bomb"))
        QVERIFY(HostileFiles::writeGzipOfZeros(path + QStringLiteral(".gz"), 65));
    else if (kind == QLatin1String("nesting"))
        QVERIFY(HostileFiles::writeFile(path, header + HostileFiles::deepNesting(26562)));
    else if (kind == QLatin1String("doubling"))
        QVERIFY(HostileFiles::writeFile(path, header + HostileFiles::doublingReferences(40)));
    else if (kind == QLatin1String("include zero"))
        QVERIFY(HostileFiles::writeFile(path, header + "endTime 1;\n#include \"/dev/zero\"\n"));
    else if (kind == QLatin1String("include pipe"))
        QVERIFY(HostileFiles::makePipe(QFileInfo(path).dir().filePath(QStringLiteral("fifo")))
                && HostileFiles::writeFile(path, header + "#includeIfPresent \"fifo\"\ndimensions [0 1 -1 0 0 0 0];\n"
                                                          "internalField uniform (0 0 0);\nboundaryField\n{\n}\n"));

    QCOMPARE(caseFile->load(), status);
    // The reason is in a different place depending on whether the load succeeded.
    const QString said = status == 0 ? caseFile->readOnlyReason() : caseFile->loadFault();
    QVERIFY2(said.contains(reason) && said.contains(caseFile->path()), qPrintable(said));
    // Not taken for an empty file its page may write anew.
    QVERIFY(!caseFile->readEmpty());
    // What the page reads is refused too, not read in part, and no box asks about its values.
    if (status == 0)
        QVERIFY(!caseFile->reading().verdict().reads);
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->texts().join(QLatin1Char('\n'))));
}

void TestClassFileText::hostileFileIsNeverWrittenThrough_data()
{
    QTest::addColumn<int>("kind"); // in HostileFiles::kinds()
    const QList<HostileFiles::Kind> kinds = HostileFiles::kinds();
    // Each row carries the kind's index, so the test fetches the Kind from the same list.
    for (int k = 0; k < kinds.size(); ++k)
        QTest::newRow(kinds.at(k).name) << k;
}

// What a received project holds where a page saves its file: the save is
// refused and says why (the page keeps its mark), nothing waits, and
// nothing out of the project changes, even when asked to overwrite.
void TestClassFileText::hostileFileIsNeverWrittenThrough()
{
    QFETCH(int, kind);
    const HostileFiles::Kind hostile = HostileFiles::kinds().at(kind);
    QTemporaryDir elsewhere;
    // The outside folder lives in its own temporary folder, away from the project.
    const QString outside = HostileFiles::makeOutside(elsewhere.path());
    // A g OpenFOAM reads: what a link leads to is refused for where it is, not for what it holds.
    QVERIFY(GoldenFile::write(outside + QStringLiteral("/precious.txt"),
                              QStringLiteral("FoamFile { version 2.0; format ascii; class uniformDimensionedVectorField; "
                                             "object g; }\ndimensions [0 1 -2 0 0 0 0];\nvalue (0 0 -9.81);\n")));
    FileG g(folder());
    QVERIFY(QDir().mkpath(QFileInfo(g.path()).path()));
    // Puts the row's kind at g's path, leading to the outside folder where the kind calls for it.
    QVERIFY(hostile.make(g.path(), outside));
    // Snapshot of the outside folder; the save must leave it exactly as it is.
    const QString before = HostileFiles::contents(outside);
    DiskChangeRecorder question;
    // Overwrite is queued, so the refusal cannot depend on the answer to a question.
    question.answers = {DiskChangeQuestion::Overwrite};
    // Written whole from this application's values, as its page repairs it.
    g.takeDefaultsFor(QStringLiteral("a test"));
    QCOMPARE(g.save(), 1);
    const QString expected = HostileFiles::reasonFor(hostile.writeReason, g.path(), outside);
    QCOMPARE(g.saveReport(1), UserMsg.fileNotSaved + QLatin1Char(' ') + g.path() + QStringLiteral(": ")
                                  + expected.mid(g.path().size() + 1) + QLatin1Char('\n'));
    QCOMPARE(HostileFiles::contents(outside), before);
}

QTEST_MAIN(TestClassFileText)
#include "tst_ClassFileText.moc"
