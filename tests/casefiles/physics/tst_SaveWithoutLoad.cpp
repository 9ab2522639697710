/*
 * Checks that each of ten case-file classes, built over a folder that already holds its dictionary
 * and saved with no load first, leaves that dictionary's text exactly as it was. The data function
 * pairs a save function, made per class from the saveUnread template, with the file's path
 * relative to the case. The test writes a hand-made header and one entry into an empty temporary
 * folder, runs that function, and checks three things: the path the object reports, a save status
 * of zero, and the text on disk.
 */
#include "FileDecomposeParDict.h"
#include "FileDynamicMeshDict.h"
#include "FileFvSchemes.h"
#include "FileFvSolution.h"
#include "FileG.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "FileTransportProperties.h"
#include "FileTurbulenceProperties.h"
#include "FileWaveProperties.h"
#include "GoldenFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// status starts at -1, so a result that was never filled in cannot pass the later comparison
// against 0.
struct SaveResult {
    int status = -1;
    QString path;
};

// Builds the object over the project folder and saves it without loading.
template <typename CaseFile>
SaveResult saveUnread(const QString &projectFolder)
{
    CaseFile dictionary(projectFolder);
    // A braced initialiser is evaluated left to right, so save() runs before path() is read, and
    // both run before the object is destroyed.
    return {dictionary.save(), dictionary.path()};
}

} // namespace

using SaveUnread = SaveResult (*)(const QString &);
// Registers the function-pointer type so that QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(SaveUnread)

// A dictionary that exists but was never read by its object (written by hand,
// or after the object was built) must survive a save: the object's empty line
// list would otherwise replace it with nothing.
class TestSaveWithoutLoad : public QObject
{
    Q_OBJECT

private slots:
    void existingFileIsKept_data();
    void existingFileIsKept();
};

void TestSaveWithoutLoad::existingFileIsKept_data()
{
    QTest::addColumn<SaveUnread>("save");
    QTest::addColumn<QString>("file");
    QTest::newRow("dynamicMeshDict") << &saveUnread<FileDynamicMeshDict> << "constant/dynamicMeshDict";
    QTest::newRow("g") << &saveUnread<FileG> << "constant/g";
    QTest::newRow("porosityDict") << &saveUnread<FilePorosityDict> << "constant/porosityDict";
    QTest::newRow("transportProperties") << &saveUnread<FileTransportProperties> << "constant/transportProperties";
    QTest::newRow("turbulenceProperties") << &saveUnread<FileTurbulenceProperties>
                                          << "constant/turbulenceProperties";
    QTest::newRow("waveProperties") << &saveUnread<FileWaveProperties> << "constant/waveProperties";
    QTest::newRow("setFieldsDict") << &saveUnread<FileSetFieldsDict> << "system/setFieldsDict";
    QTest::newRow("decomposeParDict") << &saveUnread<FileDecomposeParDict> << "system/decomposeParDict";
    QTest::newRow("fvSchemes") << &saveUnread<FileFvSchemes> << "system/fvSchemes";
    QTest::newRow("fvSolution") << &saveUnread<FileFvSolution> << "system/fvSolution";
}

void TestSaveWithoutLoad::existingFileIsKept()
{
    QFETCH(SaveUnread, save);
    QFETCH(QString, file);
    QTemporaryDir dir;
    // The temporary folder starts empty, so the constant/ or system/ folder is made first; without
    // it the write below would fail.
    QVERIFY(QDir(dir.path()).mkpath(QFileInfo(file).path()));
    const QString path = QDir(dir.path()).filePath(file);
    // The object line names the file itself: "constant/g" gives "g".
    const QString text = QStringLiteral("FoamFile\n{\n    version     2.0;\n    object      %1;\n}\n"
                                        "// written by hand\nkey             value;\n")
                             .arg(QFileInfo(file).fileName());
    QVERIFY(GoldenFile::write(path, text));

    const SaveResult result = save(dir.path());
    // Both sides are passed through cleanPath, so a doubled or trailing separator in how the class
    // joins the folder does not fail an equal path.
    QCOMPARE(QDir::cleanPath(result.path), QDir::cleanPath(path));
    QCOMPARE(result.status, 0);
    COMPARE_TEXT(GoldenFile::read(path), text);
}

QTEST_MAIN(TestSaveWithoutLoad)
#include "tst_SaveWithoutLoad.moc"
