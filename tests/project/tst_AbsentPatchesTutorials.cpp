// The absent-patch check over every multiphase tutorial of Debian's
// openfoam-examples (interFoam's among them), as a received case meets it in
// the window before its run: the mesh blockMesh makes of the case's
// blockMeshDict (the window's mesh step), the initial fields setFields copies
// (0.orig, else 0), #includeEtc read from the installation's etc. One row per
// tutorial against its line of tests/data/project/absentPatches/tutorials:
// asked or not, the patches, and why. An asked row names the line of the
// case's own script that makes the patches, or that makes the mesh with
// programs the window does not run, so that none is a false alarm; a case
// whose script makes its mesh as the window does is not asked.

#include "AbsentPatches.h"
#include "FixtureTree.h"
#include "GoldenFile.h"
#include "IncludedFile.h"
#include "OpenFoamCase.h"
#include "OpenFoamEtc.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString Multiphase = QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase");
const QString Expected = QStringLiteral(TIDLOX_TEST_DATA_DIR "/project/absentPatches/tutorials");
// blockMesh runs beside the other suites: a few at a time.
constexpr int MeshersAtOnce = 3;

struct Tutorial
{
    QString name;   ///< relative to Multiphase
    QString folder; ///< the copy
    QString meshed; ///< "" when blockMesh made the mesh, else why the window makes none
};

QString verdictOf(const Tutorial &tutorial)
{
    if (!tutorial.meshed.isEmpty())
        return QStringLiteral("not checked: ") + tutorial.meshed;
    const QDir folder(tutorial.folder);
    const QString zero = folder.exists(QStringLiteral("0.orig")) ? QStringLiteral("0.orig") : QStringLiteral("0");
    QStringList fields;
    for (const QString &name : QDir(folder.filePath(zero)).entryList(QDir::Files, QDir::Name))
        fields.append(zero + QLatin1Char('/') + name);
    if (fields.isEmpty())
        return QStringLiteral("not checked: no initial fields");
    const AbsentPatches::Absent absent = AbsentPatches::find(tutorial.folder, fields);
    if (absent.patches.isEmpty())
        return QStringLiteral("not named: the mesh has every patch the fields name");
    const QString patches = absent.patches.join(QLatin1Char(' '));
    if (!absent.script.isEmpty())
        return QStringLiteral("named ") + patches + QStringLiteral(": made by ") + absent.script;
    if (!absent.cuts.isEmpty())
        return QStringLiteral("named ") + patches + QStringLiteral(": the mesh made otherwise by ") + absent.cuts;
    if (!absent.madeAlike.isEmpty())
        return QStringLiteral("not named ") + patches
               + QStringLiteral(": the case's own mesh lacks them too, made as the window makes it (") + absent.madeAlike
               + QLatin1Char(')');
    return QStringLiteral("named ") + patches + QStringLiteral(": no script makes them");
}

} // namespace

class tst_AbsentPatchesTutorials : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tutorial_data();
    void tutorial();
    void cleanupTestCase();

private:
    QTemporaryDir dir;
    QList<Tutorial> tutorials;
    QMap<QString, QString> expected;
    QStringList actual;
};

void tst_AbsentPatchesTutorials::initTestCase()
{
    if (!QFileInfo(Multiphase).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite checks.");
    QVERIFY(dir.isValid());
    for (const QString &line : GoldenFile::read(Expected).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        expected.insert(line.section(QStringLiteral(": "), 0, 0), line.section(QStringLiteral(": "), 1));
    QDirIterator it(Multiphase, {QStringLiteral("controlDict")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString controlDict = it.next();
        if (QFileInfo(controlDict).dir().dirName() != QLatin1String("system"))
            continue;
        const QString source = QFileInfo(QFileInfo(controlDict).path()).path();
        Tutorial tutorial;
        tutorial.name = QDir(Multiphase).relativeFilePath(source);
        tutorial.folder = dir.filePath(QString(tutorial.name).replace(QLatin1Char('/'), QLatin1Char('_')));
        QVERIFY2(FixtureTree::copy(source, tutorial.folder), qPrintable(tutorial.name));
        const QDir system(QDir(tutorial.folder).filePath(QStringLiteral("system")));
        if (!system.exists(QStringLiteral("blockMeshDict")) && !system.exists(QStringLiteral("blockMeshDict.gz")))
            tutorial.meshed = QStringLiteral("no system/blockMeshDict, the window makes no mesh");
        tutorials.append(tutorial);
    }
    std::sort(tutorials.begin(), tutorials.end(), [](const Tutorial &a, const Tutorial &b) { return a.name < b.name; });
    QVERIFY(tutorials.size() > 100);

    // The window's mesh step for each: blockMesh of the case's own blockMeshDict.
    std::atomic<int> next{0};
    std::vector<std::thread> meshers;
    for (int k = 0; k < MeshersAtOnce; ++k) {
        meshers.emplace_back([this, &next] {
            for (int i = next++; i < tutorials.size(); i = next++) {
                Tutorial &tutorial = tutorials[i];
                if (!tutorial.meshed.isEmpty())
                    continue;
                const OpenFoamCase::Result mesh = OpenFoamCase::run(tutorial.folder, QStringLiteral("blockMesh"));
                if (mesh.exitCode != 0)
                    tutorial.meshed = QStringLiteral("blockMesh fails on it");
            }
        });
    }
    for (std::thread &mesher : meshers)
        mesher.join();
    IncludedFile::setEtcFolders(OpenFoamEtc::folders(QStringLiteral(TIDLOX_OPENFOAM_DIR)));
    QVERIFY(!IncludedFile::etcFolders().isEmpty());
}

void tst_AbsentPatchesTutorials::tutorial_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < tutorials.size(); ++i)
        QTest::newRow(qPrintable(tutorials.at(i).name)) << i;
}

void tst_AbsentPatchesTutorials::tutorial()
{
    QFETCH(int, index);
    const Tutorial &tutorial = tutorials.at(index);
    const QString verdict = verdictOf(tutorial);
    actual.append(tutorial.name + QStringLiteral(": ") + verdict);
    QVERIFY2(expected.contains(tutorial.name), qPrintable("no line in the table: " + verdict));
    QCOMPARE(verdict, expected.value(tutorial.name));
}

void tst_AbsentPatchesTutorials::cleanupTestCase()
{
    IncludedFile::setEtcFolders({});
    // The table as found, beside the expected one, for a look when a row failed.
    if (!actual.isEmpty() && actual.join(QLatin1Char('\n')) + QLatin1Char('\n') != GoldenFile::read(Expected))
        GoldenFile::write(Expected + QStringLiteral(".actual"), actual.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QTEST_GUILESS_MAIN(tst_AbsentPatchesTutorials)
#include "tst_AbsentPatchesTutorials.moc"
