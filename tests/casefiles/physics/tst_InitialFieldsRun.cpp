/*
 * Builds a throwaway OpenFOAM case, fills the porous-zone and initial-fields pages through test
 * kits and saves the porosity and setFields dictionaries from them. It then runs blockMesh and
 * setFields on that case and checks the results. The checks are that the fields setFields reports
 * match the dictionary's list, that the written cell values count the expected water and porous
 * cells, and that porosityDict reads back through foamDictionary.
 */
#include "BoxStl.h"
#include "CaseFolder.h"
#include "FilePorosityDict.h"
#include "FileSetFieldsDict.h"
#include "GoldenFile.h"
#include "InitialFieldsKit.h"
#include "MessageRecorder.h"
#include "OpenFoamCase.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Internal field is uniform 0, so any cell holding 1 after setFields was marked by the surface
// zone.
const QString porosityField = QStringLiteral(R"foam(FoamFile { version 2.0; format ascii; class volScalarField; object porosityIndex; }
dimensions      [0 0 0 0 0 0 0];
internalField   uniform 0;
boundaryField
{
    "(inlet|outlet|bottom|top)" { type zeroGradient; }
    "(front|back)" { type empty; }
}
)foam");

// The values of a field written by setFields as a non-uniform list.
QStringList cellValues(const QString &fieldPath)
{
    const QString text = GoldenFile::read(fieldPath);
    // If the field stayed uniform, nothing matches, captured(1) is empty and the list comes back
    // empty, so the size checks below fail instead of crashing.
    const QRegularExpression list(QStringLiteral("internalField\\s+nonuniform\\s+List<scalar>\\s*\\d+\\s*\\(([^)]*)\\)"));
    return list.match(text).captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

// setFields fills the water box and the porous surface as this code wrote them.
class TestInitialFieldsRun : public QObject
{
    Q_OBJECT

private slots:
    void setFieldsFillsTheBoxAndTheSurface();
};

void TestInitialFieldsRun::setFieldsFillsTheBoxAndTheSurface()
{
    MessageRecorder recorder;
    CaseFolder dir;
    QVERIFY(OpenFoamCase::writeBaseCase(dir.path()));
    // Removing the fixture's dictionary means setFields can only read what FileSetFieldsDict
    // writes.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("system/setFieldsDict"))));
    QVERIFY(GoldenFile::write(dir.filePath(QStringLiteral("0/porosityIndex")), porosityField));
    const QString surfaces = dir.filePath(QStringLiteral("constant/triSurface"));
    // Read as min then max corners, cell centres 0.55 to 0.95 lie within 0.52 to 0.98 (five
    // columns) and 0.05 to 0.25 within -0.05 to 0.28 (three rows), giving the 15 cells counted
    // below.
    QVERIFY(GoldenFile::write(QDir(surfaces).filePath(QStringLiteral("reef.stl")),
                              boxStl(0.52, -0.05, -0.05, 0.98, 0.15, 0.28)));

    FilePorosityDict porosity(dir.path());
    FileSetFieldsDict setFields(dir.path());
    setFields.new_InitFields_Water();
    PorousPageKit page;
    page.addZone(QStringLiteral("reef.stl"), porosity.new_Porous(),
                 setFields.new_SurfaceToCell(QStringLiteral("reef.stl"), surfaces));
    const QStringList coefficients = {"0.5", "0.02", "1000", "1.1", "0.34"};
    // The check must stay false after every single entry, not only once all five coefficients are
    // filled.
    for (int row = 0; row < coefficients.size(); ++row) {
        page.type(page.coefficient(0, row), coefficients.at(row));
        QCOMPARE(porosity.checkValues_Porous(&page.tree), false);
    }
    const QStringList outside = {"1.5", "0.05", "0.8"};
    for (int axis = 0; axis < 3; ++axis) {
        page.type(page.outside(0, axis), outside.at(axis));
        QCOMPARE(setFields.checkValues_Porous(&page.tree), false);
    }
    QCOMPARE(porosity.save_Porous(&page.tree), 0);
    QCOMPARE(setFields.save_Porous(&page.tree), 0);

    InitFieldsPageKit initial(setFields);
    // Read as min then max per axis, the water box reaches z = 0.5, so it covers five of ten rows:
    // 5 x 20 = 100 cells.
    const QStringList corners = {"0", "2", "0", "0.1", "0", "0.5"};
    // Maxima first, so that each minimum is checked against its final maximum.
    for (int child = InitialFieldsRows::ZMax; child >= InitialFieldsRows::XMin; --child)
        QCOMPARE(initial.type(setFields, child, corners.at(child)), false);
    QCOMPARE(setFields.save_InitFields(&initial.tree), 0);
    // No message box may appear during any of the edits or saves above.
    QVERIFY(recorder.boxes.isEmpty());

    const OpenFoamCase::Result mesh = OpenFoamCase::run(dir.path(), QStringLiteral("blockMesh"));
    QVERIFY2(mesh.exitCode == 0, qPrintable(mesh.errors));
    // Runs only after blockMesh, because it edits the mesh's patches, matching the empty entries
    // in the porosity field.
    QVERIFY(OpenFoamCase::setPatchesEmpty(dir.path(), {QStringLiteral("front"), QStringLiteral("back")}));
    const OpenFoamCase::Result fields = OpenFoamCase::run(dir.path(), QStringLiteral("setFields"));
    QVERIFY2(fields.exitCode == 0, qPrintable(fields.output + fields.errors));
    // The fields the dictionary names are those setFields says it set.
    QStringList said;
    static const QRegularExpression setting(QStringLiteral("Setting internal values of \\w+ (\\S+)"));
    // Keeps first-appearance order and drops repeats, so the comparison with fieldsSet() also
    // checks order.
    for (auto match = setting.globalMatch(fields.output); match.hasNext();) {
        const QString field = match.next().captured(1);
        if (!said.contains(field))
            said.append(field);
    }
    FileSetFieldsDict onDisk(dir.path());
    QCOMPARE(onDisk.load(), 0);
    QCOMPARE(onDisk.fieldsSet(), said);

    // 20 x 10 cells of 0.1 m: water in the lower five rows, the surface over
    // five columns and three rows.
    const QStringList alpha = cellValues(dir.filePath(QStringLiteral("0/alpha.water")));
    // 20 x 10 = 200 cells in the mesh.
    QCOMPARE(alpha.size(), 200);
    QCOMPARE(alpha.count(QStringLiteral("1")), 100);
    const QStringList index = cellValues(dir.filePath(QStringLiteral("0/porosityIndex")));
    QCOMPARE(index.size(), 200);
    QCOMPARE(index.count(QStringLiteral("1")), 15);

    const OpenFoamCase::Result read =
        OpenFoamCase::run(dir.path(), QStringLiteral("foamDictionary -entry a -value constant/porosityDict"));
    QVERIFY2(read.exitCode == 0, qPrintable(read.errors));
    // simplified() collapses foamDictionary's line breaks and indents, so only the tokens are
    // compared.
    QCOMPARE(read.output.simplified(), QStringLiteral("2 ( 0 1000 )"));
}

QTEST_MAIN(TestInitialFieldsRun)
#include "tst_InitialFieldsRun.moc"
