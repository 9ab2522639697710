// The wave page's values as a user types and picks them: every typed value
// checked and kept, the patches picked in the two combo boxes.
#include "WavePropPages.h"

#include <QtTest>

class tst_NumericalSetupWaveValues : public QObject
{
    Q_OBJECT

private slots:
    void typedValues_data();
    void typedValues();
    void patchesInTwoCombos();
};

void tst_NumericalSetupWaveValues::typedValues_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("box");
    QTest::newRow("period") << "waveGeneration/wavePeriod" << "12" << "wavePeriod | s | 12 | G" << "";
    QTest::newRow("negative height") << "waveGeneration/waveHeight" << "-1" << "waveHeight | m | 0.1 | R"
                                     << "ERROR!! waveGeneration / waveHeight: " + Range.mid(8) + "(The value must be > 0)";
    QTest::newRow("ramp time not a number") << "waveGeneration/rampTime" << "soon" << "rampTime | s | 4 | R"
                                            << "ERROR!! waveGeneration / rampTime: The value must be a number.";
    QTest::newRow("paddles not whole") << "waveGeneration/nPaddle" << "2.5" << "nPaddle |  | 1 | R"
                                       << "ERROR!! waveGeneration / nPaddle: The value must be a whole number.";
    QTest::newRow("paddles") << "waveGeneration/nPaddle" << "3" << "nPaddle |  | 3 | G" << "";
    QTest::newRow("angle") << "waveGeneration/waveAngle" << "15" << "waveAngle | degree | 15 | G" << "";
    QTest::newRow("absorbing paddles negative") << "waveAbsorption/nPaddle" << "-2" << "nPaddle |  | 1 | R"
                                                << "ERROR!! waveAbsorption / nPaddle: " + Range.mid(8) + "(The value must be > -1)";
}

// Any edit marks the page (a refused one is told, named, and unsaved); only
// an accepted value reaches the project's object.
void tst_NumericalSetupWaveValues::typedValues()
{
    QFETCH(QString, row);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    QFETCH(QString, box);
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    QVERIFY(s.f.typeValue(row, typed));
    const QString dumped = pageDump(s.f);
    QVERIFY2(dumped.contains("  " + line + "\n"), qPrintable(dumped));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), box.isEmpty() ? QStringList() : QStringList(box));
    const WaveGeneration held = s.f.project->waveProperties->waveGeneration();
    if (row.endsWith("wavePeriod"))
        QCOMPARE(held.wavePeriod, 12.0);
    if (row.endsWith("waveHeight"))
        QCOMPARE(held.waveHeight, 0.1);
    if (row == "waveGeneration/nPaddle")
        QCOMPARE(held.nPaddle, typed == "3" ? 3 : 1);
    if (row.startsWith("waveAbsorption"))
        QCOMPARE(s.f.project->waveProperties->waveAbsorption().nPaddle, 1);
}

// Each combo box acts on its own row: the absorption patch may not be the
// generation patch, and picking the generation patch right after is checked
// as the generation patch.
void tst_NumericalSetupWaveValues::patchesInTwoCombos()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    FileWaveProperties *waves = s.f.project->waveProperties;
    // Refused, the combo box shows the patch kept again: the pick does not take.
    QVERIFY(!s.f.pickCombo("waveAbsorption/patch", "inlet"));
    QCOMPARE(s.line("waveAbsorption/patch"), QStringLiteral("patch |  | [outlet] | red"));
    QCOMPARE(waves->waveAbsorption().patch, QStringLiteral("outlet"));
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));

    QVERIFY(s.f.pickCombo("waveGeneration/patch", "top"));
    QCOMPARE(s.line("waveGeneration/patch"), QStringLiteral("patch |  | [top] | green"));
    QCOMPARE(waves->waveGeneration().patch, QStringLiteral("top"));
    QVERIFY(s.f.pickCombo("waveAbsorption/patch", "inlet"));
    QCOMPARE(s.line("waveAbsorption/patch"), QStringLiteral("patch |  | [inlet] | green"));
    QCOMPARE(waves->waveAbsorption().patch, QStringLiteral("inlet"));
    QVERIFY(!s.f.pickCombo("waveGeneration/patch", "inlet"));
    QCOMPARE(s.line("waveGeneration/patch"), QStringLiteral("patch |  | [top] | red"));
    QCOMPARE(waves->waveGeneration().patch, QStringLiteral("top"));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

QTEST_MAIN(tst_NumericalSetupWaveValues)
#include "tst_NumericalSetupWaveValues.moc"
