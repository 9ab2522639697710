// The hint under a failed step's text: the toolbox's own words, as v1912
// prints them, matched to what the user does next.

#include "StepHints.h"

#include <QtTest>

class tst_StepHints : public QObject
{
    Q_OBJECT

private slots:
    void hintFor_data();
    void hintFor();
};

void tst_StepHints::hintFor_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("hint");

    const QString roles = QStringLiteral("Set the patch roles and run blockMesh again");
    QTest::newRow("mesh side not empty, field empty")
        << "--> FOAM FATAL IO ERROR: \n\n    patch type 'patch' not constraint type 'empty'\n    for patch front of "
           "field alpha.water in file \"/tmp/flume/0/alpha.water\"\n\nFOAM exiting\n"
        << roles;
    QTest::newRow("mesh side empty, field not")
        << "--> FOAM FATAL IO ERROR: \ninconsistent patch and patchField types for\n    patch type empty and "
           "patchField type zeroGradient\nfile: /tmp/flume/0/porosityIndex.boundaryField.front at line 42.\n"
        << roles;
    QTest::newRow("no mesh")
        << "--> FOAM FATAL ERROR: \nCannot find file \"points\" in directory \"polyMesh\" in times \"0\" down to "
           "constant\n"
        << "Run blockMesh first";
    QTest::newRow("solver before setFields")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/flume/0/p_rgh\"\n\n    From function virtual "
           "Foam::autoPtr<Foam::ISstream> Foam::fileOperations::uncollatedFileOperation::readStream\n"
        << "Run setFields first";
    QTest::newRow("a folder named 0 in the path is no time folder")
        << "--> FOAM FATAL ERROR: \ncannot find file \"/tmp/0/flume/constant/transportProperties\"\n"
        << QString();
    QTest::newRow("field without an entry for a patch")
        << "--> FOAM FATAL IO ERROR: \nCannot find patchField entry for top\nfile: /tmp/flume/0/U.boundaryField "
           "from line 23 to line 41.\n"
        << "Save the Patches page (Mesh > Patches), then run setFields again";
    QTest::newRow("no fixed pressure anywhere")
        << "--> FOAM FATAL IO ERROR: \nUnable to set reference cell for field p\n    Please supply either pRefCell "
           "or pRefPoint\n"
        << "Give one patch a fixed pressure on the Patches page (p_rgh totalPressure at the top), save it and run "
           "setFields again";
    QTest::newRow("start point outside the block mesh")
        << "--> FOAM FATAL ERROR: \nPoint (5 0.8 5) is not inside the mesh or on a face or edge.\nBound box of the "
           "mesh:(0 0 0) (20 0.5 1)\n"
        << "Move locationInMesh inside the block mesh and outside the surfaces (Mesh > Castellated Controls), save "
           "it and run snappyHexMesh again";
    QTest::newRow("unknown failure") << "--> FOAM FATAL ERROR: \nUnknown patchField type waveAlfa\n" << QString();
    QTest::newRow("our own reason") << "setFields failed: Field alpha.water not found" << QString();
    QTest::newRow("nothing") << QString() << QString();
}

void tst_StepHints::hintFor()
{
    QFETCH(QString, failure);
    QFETCH(QString, hint);
    QCOMPARE(StepHints::hintFor(failure), hint);
}

QTEST_GUILESS_MAIN(tst_StepHints)
#include "tst_StepHints.moc"
