// The wave page's ".dat" lists loaded through the file dialog.
#include "WavePropPages.h"

#include <QtTest>

class tst_NumericalSetupWaveLists : public QObject
{
    Q_OBJECT

private slots:
    void listFiles_data();
    void listFiles();
};

void tst_NumericalSetupWaveLists::listFiles_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileText"); // "<cancel>": the dialog is cancelled
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("refused");

    const QString irregular = "opened irregularMultiDirectional";
    const QStringList periods = {"1.5", "2.0", "2.5"};
    QTest::newRow("valid periods") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n4.5\n)\n"
                                   << QStringList{"3", "4.5"} << false;
    QTest::newRow("wrong keyword") << irregular << "waveGeneration/wavePeriod" << "waveHeights\n2\n(\n3\n4.5\n)\n"
                                   << periods << true;
    QTest::newRow("wrong count") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n3\n(\n3\n4.5\n)\n"
                                 << periods << true;
    QTest::newRow("a directive among the numbers")
        << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n#codeStream{code #{ #};}\n)\n"
        << periods << true;
    QTest::newRow("cancelled") << irregular << "waveGeneration/wavePeriod" << "<cancel>" << periods << false;
    QTest::newRow("valid directions") << irregular << "waveGeneration/waveDirs" << "waveDirs\n1\n(\n30\n)\n"
                                      << QStringList{"30"} << false;
    QTest::newRow("valid Bjs") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\n0.01\n"
                               << QStringList{"0.1", "0.01"} << false;
    QTest::newRow("Bjs, a word") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\nzero\n"
                                 << QStringList{"0.0521", "0.0013", "0.0002"} << true;
}

// A list comes from the file the user picks in the dialog, whole or not at
// all; cancelling the dialog changes nothing and says nothing.
void tst_NumericalSetupWaveLists::listFiles()
{
    QFETCH(QString, project);
    QFETCH(QString, button);
    QFETCH(QString, fileText);
    QFETCH(QStringList, list);
    QFETCH(bool, refused);
    Setup s(false);
    QVERIFY(makeProject(s, project));
    QVERIFY(s.open(8));
    FileChooserRecorder files;
    if (fileText == "<cancel>") {
        files.cancel();
        QVERIFY(clickCellButton(s.f, button));
    } else {
        QVERIFY(loadList(s.f, files, button, fileText));
    }
    QCOMPARE(files.requests.size(), 1);
    QCOMPARE(files.requests.first().caption, QStringLiteral("Add new .dat file"));
    QCOMPARE(files.requests.first().folder, QDir::homePath());
    QCOMPARE(files.requests.first().filter, QStringLiteral("dat(*.dat)"));

    const WaveGeneration held = s.f.project->waveProperties->waveGeneration();
    const QString key = button.section('/', -1);
    const QStringList loaded = key == "wavePeriod" ? held.wavePeriods : key == "waveDirs" ? held.waveDirs : held.Bjs;
    QCOMPARE(loaded, list);
    QCOMPARE(s.f.messages.texts(), refused ? QStringList(NotLoaded) : QStringList());
    QCOMPARE(Setup::isMarked(s.f.ui->btnWaveProp), !refused && fileText != "<cancel>");
}

QTEST_MAIN(tst_NumericalSetupWaveLists)
#include "tst_NumericalSetupWaveLists.moc"
