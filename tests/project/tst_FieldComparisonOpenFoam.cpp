// What setFields of Debian's OpenFOAM v1912 makes of two received tutorials'
// 0.orig, held against 0.orig as the run's start compares them: DTCHull (its
// boxToFace writes the inlet's fixed value, in binary) and
// damBreakWithObstacle (its walls' uniformValue written back as "constant
// (0 0 0)"). Nothing the pages wrote differs; an edit made since does.

#include "FieldComparison.h"
#include "FileSetFieldsDict.h"
#include "FixtureTree.h"
#include "GoldenFile.h"
#include "IncludedFile.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"
#include "OpenFoamEtc.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral("/usr/share/doc/openfoam-examples/examples/multiphase/interFoam/");

struct Made
{
    QString folder;
    QString failure;
};

} // namespace

class tst_FieldComparisonOpenFoam : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setFieldsOwnWritesAreNoChange_data();
    void setFieldsOwnWritesAreNoChange();
    void anEditSinceIsNamed_data();
    void anEditSinceIsNamed();
    void cleanupTestCase();

private:
    /// The tutorial \a name copied, meshed by blockMesh and set by setFields
    /// as the window does (0.orig copied to 0 first).
    QString prepared(const QString &name);

    QTemporaryDir dir;
    QMap<QString, Made> cases;
};

void tst_FieldComparisonOpenFoam::initTestCase()
{
    if (!QFileInfo(Examples).isDir())
        QSKIP("Debian's openfoam-examples is not installed: its tutorials are what this suite runs.");
    QVERIFY(dir.isValid());
    IncludedFile::setEtcFolders(OpenFoamEtc::folders(QStringLiteral(TIDLOX_OPENFOAM_DIR)));
}

void tst_FieldComparisonOpenFoam::cleanupTestCase()
{
    IncludedFile::setEtcFolders({});
}

QString tst_FieldComparisonOpenFoam::prepared(const QString &name)
{
    if (cases.contains(name))
        return cases.value(name).failure.isEmpty() ? cases.value(name).folder : QString();
    Made made;
    made.folder = dir.filePath(QFileInfo(name).fileName());
    if (!FixtureTree::copy(Examples + name, made.folder) || !FixtureTree::copy(made.folder + "/0.orig", made.folder + "/0")) {
        made.failure = "the tutorial could not be copied";
    } else {
        for (const QString &step : {QStringLiteral("blockMesh"), QStringLiteral("setFields")}) {
            const OpenFoamCase::Result result = OpenFoamCase::run(made.folder, step);
            if (result.exitCode != 0) {
                made.failure = result.report();
                break;
            }
        }
    }
    cases.insert(name, made);
    if (!made.failure.isEmpty())
        qWarning("%s", qPrintable(made.failure));
    return made.failure.isEmpty() ? made.folder : QString();
}

void tst_FieldComparisonOpenFoam::setFieldsOwnWritesAreNoChange_data()
{
    QTest::addColumn<QString>("tutorial");
    QTest::addColumn<QString>("field");
    for (const QString &tutorial : {QStringLiteral("RAS/DTCHull"), QStringLiteral("laminar/damBreakWithObstacle")}) {
        for (const QString &field : QDir(Examples + tutorial + "/0.orig").entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(tutorial + " " + field)) << tutorial << field;
    }
}

// Each field of 0.orig, received unchanged, against what setFields made of it:
// no difference, whatever setFields wrote back its own way.
void tst_FieldComparisonOpenFoam::setFieldsOwnWritesAreNoChange()
{
    QFETCH(QString, tutorial);
    QFETCH(QString, field);
    const QString folder = prepared(tutorial);
    QVERIFY2(!folder.isEmpty(), qPrintable(cases.value(tutorial).failure));
    MessageRecorder messages;
    FileSetFieldsDict dict(folder);
    QCOMPARE(dict.load(), 0);
    for (const MessageRecorder::Box &box : messages.boxes)
        qWarning("%s", qPrintable(box.text));
    const bool set = dict.fieldsSet().contains(field);
    const bool onFaces = dict.fieldsSetOnFaces().contains(field);
    QCOMPARE(FieldComparison::differences(folder + "/0.orig/" + field, folder + "/0/" + field, set, onFaces),
             QStringList());
}

void tst_FieldComparisonOpenFoam::anEditSinceIsNamed_data()
{
    QTest::addColumn<QString>("tutorial");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("named");
    QTest::newRow("a wall's uniformValue") << "laminar/damBreakWithObstacle" << "U"
                                           << "uniformValue    (0 0 0);" << "uniformValue    (0 0 0.1);"
                                           << "walls (uniformValue)";
    QTest::newRow("an outlet's bound") << "RAS/DTCHull" << "alpha.water" << "lowerBound      0;"
                                       << "lowerBound      0.1;" << "outlet (lowerBound)";
}

// An entry the pages changed after setFields is still told apart from what
// setFields wrote.
void tst_FieldComparisonOpenFoam::anEditSinceIsNamed()
{
    QFETCH(QString, tutorial);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, named);
    const QString folder = prepared(tutorial);
    QVERIFY2(!folder.isEmpty(), qPrintable(cases.value(tutorial).failure));
    QTemporaryDir edited;
    const QString origin = edited.filePath(field);
    QVERIFY(QFile::copy(folder + "/0.orig/" + field, origin));
    QVERIFY(OpenFoamCase::replaceInFile(origin, before, after));
    MessageRecorder messages;
    FileSetFieldsDict dict(folder);
    QCOMPARE(dict.load(), 0);
    QCOMPARE(FieldComparison::differences(origin, folder + "/0/" + field, dict.fieldsSet().contains(field),
                                          dict.fieldsSetOnFaces().contains(field)),
             QStringList{named});
}

QTEST_MAIN(tst_FieldComparisonOpenFoam)
#include "tst_FieldComparisonOpenFoam.moc"
