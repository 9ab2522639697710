// Saving the wave page: whole waveProperties goldens, and branches left
// unticked staying so.
#include "WavePropPages.h"

#include <QtTest>

class tst_NumericalSetupWaveSave : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesWaveProperties_data();
    void saveWritesWaveProperties();
    void paddleTakesTheSavedWave_data();
    void paddleTakesTheSavedWave();
    void untickedBranchesStayUnticked_data();
    void untickedBranchesStayUnticked();
};

void tst_NumericalSetupWaveSave::saveWritesWaveProperties_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("StokesI") << "StokesI" << false;
    QTest::newRow("StokesI by Save All from another page") << "StokesI" << true;
    QTest::newRow("cnoidal") << "cnoidal" << false;
    QTest::newRow("streamFunction") << "streamFunction" << false;
    QTest::newRow("irregularMultiDirectional") << "irregularMultiDirectional" << false;
}

// A new project's waves made on the page by mouse and keyboard reach the file
// whole; what was saved is what the page shows again, unmarked.
void tst_NumericalSetupWaveSave::saveWritesWaveProperties()
{
    QFETCH(QString, model);
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", model));
    FileChooserRecorder files;
    if (model == "irregularMultiDirectional") {
        QVERIFY(loadList(s.f, files, "waveGeneration/wavePeriod", "wavePeriods\n2\n(\n2.5\n3\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/waveHeight", "waveHeights\n2\n(\n0.02\n0.015\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/wavePhases", "wavePhases\n2\n(\n0\n1.57\n)\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/waveDirs", "waveDirs\n2\n(\n0\n10\n)\n"));
    } else {
        QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "3"));
        QVERIFY(s.f.typeValue("waveGeneration/waveAngle", "5"));
    }
    if (model == "streamFunction") {
        QVERIFY(loadList(s.f, files, "waveGeneration/Bjs", "0.0521\n0.0013\n"));
        QVERIFY(loadList(s.f, files, "waveGeneration/Ejs", "0.0497\n0.0024\n"));
        QVERIFY(s.f.typeValue("waveGeneration/uMean", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/waveLength", "3.9"));
    }
    QVERIFY(s.f.typeValue("waveGeneration/rampTime", "1"));
    QVERIFY(s.f.typeValue("waveGeneration/nPaddle", "2"));
    QVERIFY(s.f.clickCheck("waveGeneration/activeAbsorption"));

    QString report;
    QVERIFY(s.save(saveAll, report));
    if (!saveAll)
        QVERIFY(!pageDump(s.f).contains("| G"));
    COMPARE_GOLDEN_FILE(s.f.read("constant/waveProperties"), DataDir + "files/waveProperties-" + model + ".expected");
    // A new project has no waveProperties; the paddle's fields were there.
    QVERIFY2(report.contains("Created: " + (saveAll ? s.f.folder : "~") + "/constant/waveProperties\n"),
             qPrintable(report));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());

    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QVERIFY(s.open(8));
    const QString reopened = pageDump(s.f);
    QVERIFY2(!reopened.contains("| G"), qPrintable(reopened));
    QVERIFY(reopened.contains("waveModel |  | combo[" + model + ";"));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
}

void tst_NumericalSetupWaveSave::paddleTakesTheSavedWave_data()
{
    QTest::addColumn<bool>("generation");
    QTest::addColumn<bool>("saveAll");
    QTest::newRow("wave maker on") << true << false;
    QTest::newRow("wave maker on, by Save All from another page") << true << true;
    QTest::newRow("wave maker off: the paddle keeps its own") << false << false;
}

// A moving paddle makes the wave the page sets: the period, height, ramp and
// depth typed on the page reach the wave maker entry of pointDisplacement in
// 0.orig and in "0" that setFields made, and the save names both. Unticked,
// the page sets no wave and neither file is written.
void tst_NumericalSetupWaveSave::paddleTakesTheSavedWave()
{
    QFETCH(bool, generation);
    QFETCH(bool, saveAll);
    Setup s(false);
    QVERIFY(makeProject(s, "dynamic"));
    // setFields' copy, which the solver reads.
    QVERIFY(QDir().mkpath(s.f.path("0")));
    QVERIFY(GoldenFile::write(s.f.path("0/pointDisplacement"), PistonDisplacement));
    QVERIFY(s.open(8));
    if (generation) {
        QVERIFY(s.f.clickCheck("waveGeneration"));
        QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "1.5"));
        QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "0.05"));
        QVERIFY(s.f.typeValue("waveGeneration/rampTime", "1"));
        // A moving paddle's depth needs no restart.
        QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
        QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "0.3"));
    }
    QVERIFY(s.f.clickCheck("waveAbsorption"));

    QString report;
    QVERIFY(s.save(saveAll, report));
    // An entry without settings gets the wave and, for the rest, the defaults.
    QString paddle = PistonDisplacement;
    if (generation)
        paddle.replace("        motionType      piston;\n",
                       "        motionType      piston;\n        x0              (0 0 0);\n"
                       "        n               (1 0 0);\n        waveHeight      0.05;\n"
                       "        initialDepth    0.3;\n        wavePeriod      1.5;\n        rampTime        1;\n"
                       "        wavePhase       0;\n");
    for (const QString folder : {"0.orig", "0"}) {
        COMPARE_TEXT(s.f.read(folder + "/pointDisplacement"), paddle);
        const QString home = saveAll ? s.f.folder : QStringLiteral("~");
        QCOMPARE(report.contains("Modified: " + home + "/" + folder + "/pointDisplacement\n"), generation);
    }
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveSave::untickedBranchesStayUnticked_data()
{
    QTest::addColumn<bool>("generation");
    QTest::addColumn<bool>("absorption");
    QTest::newRow("neither") << false << false;
    QTest::newRow("generation only") << true << false;
    QTest::newRow("absorption only") << false << true;
}

// A new project's first Save writes the whole file from its default text,
// which holds both blocks; a branch the user left unticked must not come
// with it, or the project reopens with it ticked.
void tst_NumericalSetupWaveSave::untickedBranchesStayUnticked()
{
    QFETCH(bool, generation);
    QFETCH(bool, absorption);
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    // A look is no edit, even of a page whose file is missing.
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    if (generation)
        QVERIFY(s.f.clickCheck("waveGeneration"));
    if (absorption)
        QVERIFY(s.f.clickCheck("waveAbsorption"));
    s.setup->saveRow();
    QCOMPARE(s.f.messages.texts(), QStringList());
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    COMPARE_GOLDEN_FILE(s.f.read("constant/waveProperties"), DataDir + "files/waveProperties-" + tag + ".expected");

    QVERIFY(s.f.openProject());
    QVERIFY(s.makePanel());
    QCOMPARE(s.f.project->waveProperties->waveGeneration().active, generation);
    QCOMPARE(s.f.project->waveProperties->waveAbsorption().active, absorption);
    QVERIFY(s.open(8));
    QCOMPARE(s.f.checkOf("waveGeneration")->isChecked(), generation);
    QCOMPARE(s.f.checkOf("waveAbsorption")->isChecked(), absorption);
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
}

QTEST_MAIN(tst_NumericalSetupWaveSave)
#include "tst_NumericalSetupWaveSave.moc"
