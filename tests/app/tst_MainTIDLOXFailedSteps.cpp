// Steps that fail as they fail for users, with Debian's real OpenFOAM and the
// application's real message boxes: snappyHexMesh given a point outside the
// mesh, setFields on a full disk (a file-size limit) and surfaceFeatureExtract
// missing its surface. Each box says first what failed, then what to do; it
// fits a 1366 x 768 screen and opens over the main window, which is idle
// already. A porous zone on a surface meshed out as an obstacle is warned
// about when saved and refused by setFields.

#include "FailedStepsKit.h"

using namespace FailedStepsKit;

class tst_MainTIDLOXFailedSteps : public QObject
{
    Q_OBJECT

private slots:
    void failedStep_data();
    void failedStep();
    void porousZoneOnAnObstacle();
};

void tst_MainTIDLOXFailedSteps::failedStep_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("firstLine"); // the box's first line starts so, after "ERROR!! "
    QTest::addColumn<QString>("hint");      // the paragraph after it starts so

    QTest::newRow("a point outside the mesh")
        << Failure::OutsideTheMesh << "FOAM FATAL ERROR: Point (3.23 0.03 0.53) is not inside the mesh"
        << "Set locationInMesh on Mesh > Castellated Controls to a point inside the mesh that blockMesh or "
           "extrudeMesh made last (x 0 to 2, ";
    QTest::newRow("a full disk") << Failure::FullDisk << "FOAM FATAL IO ERROR: error in IOstream \"Sout\""
                                 << "The disk is full";
    QTest::newRow("a missing surface") << Failure::MissingSurface
                                       << "FOAM FATAL ERROR: No surfaces specified/found for entry: reef.stl"
                                       << "The surface file reef.stl is missing from constant/triSurface";
}

void tst_MainTIDLOXFailedSteps::failedStep()
{
    QFETCH(Failure, failure);
    QFETCH(QString, firstLine);
    QFETCH(QString, hint);
    failedStepByClicks(failure, firstLine, hint);
}

// The obstacle's own surface chosen for a porous zone: Save warns (the zone
// would be a skin in front of a solid body) and setFields does not run.
void tst_MainTIDLOXFailedSteps::porousZoneOnAnObstacle()
{
    Flume f;
    QVERIFY2(f.make(), qPrintable(f.messages().texts().join('\n')));
    QVERIFY(importObstacle(f, {"0.3", "0.05", "0.5"}));
    QVERIFY(f.step(f.ui->btnExecSurfaceExtract));
    QVERIFY2(f.step(f.ui->btnExecSnappyHexMesh), qPrintable(f.messages().texts().join('\n')));

    QVERIFY(Access::clickRow(*f.window, QStringLiteral("btnPorous")));
    f.files.answer(f.dir.filePath(QStringLiteral("reef.stl")));
    QVERIFY(f.user->clickRowButton(QStringLiteral("Add Row")));
    QVERIFY(f.user->typeValue(QStringLiteral("reef.stl/porosity"), QStringLiteral("0.4")));
    f.messages().clear();
    QTest::mouseClick(f.ui->btnSave, Qt::LeftButton);
    const QString warning = QStringLiteral(
        "The porous zone of reef.stl uses a surface that snappyHexMesh cuts out of the mesh as an obstacle (Mesh > "
        "Import Geometry): the zone's cells would lie outside the body, a skin of cells in front of it, and the body "
        "would be solid. To make the body porous, keep it in the mesh: remove reef.stl from Mesh > Import Geometry "
        "(a refinement box can refine the mesh around it), run blockMesh and snappyHexMesh again, then setFields.");
    QCOMPARE(f.messages().texts(), QStringList("WARNING!! " + warning));
    QVERIFY(!f.ui->btnPorous->text().contains('*')); // saved all the same

    const QString zero = GoldenFile::read(f.path("0/alpha.water"));
    f.messages().clear();
    QTest::mouseClick(f.ui->btnExecSetFields, Qt::LeftButton);
    QVERIFY(!Access::numericalSetup(*f.window)->isStepRunning());
    QCOMPARE(f.messages().texts(), QStringList("ERROR!! " + warning));
    QCOMPARE(GoldenFile::read(f.path("0/alpha.water")), zero);
    QVERIFY(f.ui->dockWidgetBtns->isEnabled());
}


QTEST_MAIN(tst_MainTIDLOXFailedSteps)
#include "tst_MainTIDLOXFailedSteps.moc"
