// The wave page as a user meets it: built for new, opened irregular and
// stream-function, and dynamic projects; the model switched, the check
// boxes clicked; the wave-theory chart; the page before the mesh exists.

#include "WavePropPages.h"

#include <QtTest>

class tst_NumericalSetupWaveProp : public QObject
{
    Q_OBJECT

private slots:
    void pageStates_data();
    void pageStates();
    void pageWithoutMesh();
    void modelSwitches();
    void generationSwitch_data();
    void generationSwitch();
    void absorptionSwitch();
    void depthRows();
    void waveTheoryChart();
    void chartRefusesWhatItCannotPlace();
    void screenshot();
};

void tst_NumericalSetupWaveProp::pageStates_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("golden");
    QTest::newRow("new static") << "new static" << "wave-new";
    QTest::newRow("opened irregular") << "opened irregularMultiDirectional" << "wave-irregular";
    QTest::newRow("opened streamFunction") << "opened streamFunction" << "wave-streamFunction";
    QTest::newRow("dynamic") << "dynamic" << "wave-dynamic";
}

// The page shows the project's waves; a new project's missing file marks it.
void tst_NumericalSetupWaveProp::pageStates()
{
    QFETCH(QString, project);
    QFETCH(QString, golden);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    QCOMPARE(s.setup->pageIndex(), 8);
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/" + golden + ".expected");
    // A page looked at is no edit, its file missing or not.
    QVERIFY(!Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// Before blockMesh the page cannot offer the patches: an error box, the
// central area hidden, no page tree; Save then writes nothing and keeps the
// mark. Save All says nothing, hides nothing and keeps the mark too.
void tst_NumericalSetupWaveProp::pageWithoutMesh()
{
    Setup s;
    QVERIFY(s.ready);
    QVERIFY(!s.open(8));
    QCOMPARE(s.f.messages.texts(),
             QStringList("ERROR!! Unable to load patch options. You must execute the blockMesh command. \n"
                         "The file does not exist (boundary)."));
    QVERIFY(!s.f.ui->widgetInputData->isVisible());
    checkSavesOfUnbuiltPage(s, s.f.ui->btnWaveProp, "constant/waveProperties");
}

// Irregular waves read period and height from files: their cells become
// buttons, the angle goes, phases and directions come; stream-function waves
// bring their numbers back with uMean, waveLength and the coefficient lists.
void tst_NumericalSetupWaveProp::modelSwitches()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", "irregularMultiDirectional"));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/wave-irregular-picked.expected");
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waveModel, QStringLiteral("irregularMultiDirectional"));
    QVERIFY(s.f.pickCombo("waveGeneration/waveModel", "streamFunction"));
    COMPARE_GOLDEN_FILE(pageDump(s.f), DataDir + "pages/wave-streamFunction-picked.expected");
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waveModel, QStringLiteral("streamFunction"));
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::generationSwitch_data()
{
    QTest::addColumn<QString>("project");
    QTest::newRow("static") << "new static";
    QTest::newRow("dynamic (no model or restart rows)") << "dynamic";
}

// Switched off, every generation row and widget is disabled and the
// absorption branch stays as it was; switched on again, the page is the page
// built for an active wave maker. A dynamic page lacks rows: no box for them.
void tst_NumericalSetupWaveProp::generationSwitch()
{
    QFETCH(QString, project);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    s.f.ui->btnWaveProp->setText(s.f.ui->btnWaveProp->text().remove(" *"));
    const QString absorptionBefore = pageDump(s.f).section("waveAbsorption |", 1);

    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.project->waveProperties->waveGeneration().active);
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
    const QString switchedOn = pageDump(s.f);
    QVERIFY(s.open(8));
    QCOMPARE(switchedOn, pageDump(s.f));

    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(!s.f.project->waveProperties->waveGeneration().active);
    for (const QString &line : pageDump(s.f).section("waveAbsorption |", 0, 0).split('\n')) {
        if (!line.startsWith("  "))
            continue; // the branch row itself, the header
        if (!line.startsWith("    "))
            QVERIFY2(line.contains(" | disabled"), qPrintable(line));
        if (line.contains("combo[") || line.contains("check[") || line.contains("button["))
            QVERIFY2(line.contains("]-off"), qPrintable(line));
    }
    QCOMPARE(pageDump(s.f).section("waveAbsorption |", 1), absorptionBefore);
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// The absorption switch stores its state and enables its rows and combo boxes.
void tst_NumericalSetupWaveProp::absorptionSwitch()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(s.f.project->waveProperties->waveAbsorption().active);
    QCOMPARE(lines(s.f, {"waveAbsorption"}).count(" | disabled"), 0);
    const auto branch = [&s] { return pageDump(s.f).section("waveAbsorption |", 1).section("btnWaveTheoryRange", 0, 0); };
    const QString on = branch();
    QVERIFY2(!on.contains("-off") && !on.contains("disabled"), qPrintable(on));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    QVERIFY(!s.f.project->waveProperties->waveAbsorption().active);
    const QString off = branch();
    QCOMPARE(off.count("| disabled"), 3);
    QCOMPARE(off.count("]-off"), 2);
    QVERIFY(Setup::isMarked(s.f.ui->btnWaveProp));
}

// The depth is reachable through "restart"; unticked it is cleared and the
// chart needs it; ticked again it shows the depth held, so Save never writes
// an empty depth.
void tst_NumericalSetupWaveProp::depthRows()
{
    Setup s(false);
    QVERIFY(makeProject(s, "new static"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration"));
    QVERIFY(s.f.clickCheck("waveAbsorption"));
    const QStringList depthRows = {"restart", "waterDepth"};
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[off] | -\n"
                                                   "  waterDepth |  | check[off]-off | - | disabled\n"
                                                   "    waterDepth | m |  | - | disabled"));
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(chartButton(s.f)->isEnabled());
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "12"));
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | -\n"
                                                   "  waterDepth |  | check[on] | G\n"
                                                   "    waterDepth | m | 12 | G"));
    QVERIFY(s.f.project->waveProperties->waveGeneration().waterDepthSet);
    QCOMPARE(s.f.project->waveProperties->waveGeneration().waterDepth, 12.0);
    s.setup->saveRow();
    QVERIFY(s.f.read("constant/waveProperties").contains("    waterDepth      12;\n"));

    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(!chartButton(s.f)->isEnabled());
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | W\n"
                                                   "  waterDepth |  | check[off] | G\n"
                                                   "    waterDepth | m |  | G | disabled"));
    QVERIFY(!s.f.project->waveProperties->waveGeneration().waterDepthSet);
    s.setup->saveRow();
    QVERIFY(!s.f.read("constant/waveProperties").contains("waterDepth"));

    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QCOMPARE(lines(s.f, depthRows), QStringLiteral("  restart |  | check[on] | W\n"
                                                   "  waterDepth |  | check[on] | G\n"
                                                   "    waterDepth | m | 12 | G"));
    s.setup->saveRow();
    QVERIFY(s.f.read("constant/waveProperties").contains("    waterDepth      12;\n"));
    QCOMPARE(s.f.messages.texts(), QStringList());
}

// The page's wave on Le Mehaute's diagram: a window of its own, titled with
// the wave and its length, the red point where the wave lands; closed, it goes.
void tst_NumericalSetupWaveProp::waveTheoryChart()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(!chartButton(s.f)->isEnabled());
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QVERIFY(s.f.typeValue("waveGeneration/waveHeight", "1"));
    QVERIFY(s.f.typeValue("waveGeneration/wavePeriod", "10"));
    const QWidgetList before = QApplication::topLevelWidgets();
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    QMainWindow *chart = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!before.contains(widget))
            chart = qobject_cast<QMainWindow *>(widget);
    }
    QVERIFY(chart);
    QCOMPARE(chart->windowTitle(), QStringLiteral("TIDLOX ( H=1, h=10, L=92.3738 )"));
    QCOMPARE(chart->size(), QSize(600, 550));
    QVERIFY(chart->isVisible());
    const auto *picture = qobject_cast<QLabel *>(chart->centralWidget());
    QVERIFY(picture);
    const QImage shown = picture->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(2018, 2176));
    QCOMPARE(shown.pixelColor(1201, 1053), QColor(Qt::red));
    QVERIFY(shown.pixelColor(1201, 1100) != QColor(Qt::red));

    QPointer<QMainWindow> closing(chart);
    chart->close();
    QTRY_VERIFY(closing.isNull());
    QCOMPARE(s.f.messages.texts(), QStringList());
}

void tst_NumericalSetupWaveProp::chartRefusesWhatItCannotPlace()
{
    Setup s(false);
    QVERIFY(makeProject(s, "opened irregularMultiDirectional"));
    QVERIFY(s.open(8));
    const int windows = QApplication::topLevelWidgets().size();
    s.setup->on_btnWaveTheoryRange_clicked();
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! Please, You must input value of waterDepth."));

    // Irregular waves have buttons for height and period: no wave to place.
    s.f.messages.clear();
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    QCOMPARE(s.f.messages.texts(), QStringList("ERROR!! The wave height, the water depth and the wave period must "
                                               "be positive numbers."));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(!s.setup->waveTheoryRangeAplocability(1, 0, 10));
    QCOMPARE(s.setup->waveNumHunt(10, 10).first, WaveTheoryChart::hunt(10, 10).length);
}

void tst_NumericalSetupWaveProp::screenshot()
{
    const QString folder = qEnvironmentVariable("TIDLOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("TIDLOX_SCREENSHOT_DIR names the folder for the page's pictures");
    Setup s(false);
    QVERIFY(makeProject(s, "opened StokesI"));
    QVERIFY(s.open(8));
    QVERIFY(s.f.clickCheck("waveGeneration/restart"));
    QVERIFY(s.f.clickCheck("waveGeneration/waterDepth"));
    QVERIFY(s.f.typeValue("waveGeneration/waterDepth/waterDepth", "10"));
    QVERIFY(s.f.ui->widgetInputData->grab().save(folder + "/wave-page.png"));
    QTest::mouseClick(chartButton(s.f), Qt::LeftButton);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *chart = qobject_cast<QMainWindow *>(widget); chart && chart->windowTitle().startsWith("TIDLOX (")) {
            QVERIFY(chart->grab().save(folder + "/wave-theory-chart.png"));
            chart->close();
        }
    }
}

QTEST_MAIN(tst_NumericalSetupWaveProp)
#include "tst_NumericalSetupWaveProp.moc"
