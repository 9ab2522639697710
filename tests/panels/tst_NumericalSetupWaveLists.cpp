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

// Rows cover an irregular multi-directional project's periods and directions and a streamFunction
// project's Bjs; a refused or cancelled row expects the list the project already held.
void tst_NumericalSetupWaveLists::listFiles_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileText"); // "<cancel>": the dialog is cancelled
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("reason"); // why the file is refused; empty when it is not

    const QString irregular = "opened irregularMultiDirectional";
    // The periods the opened irregular project holds before any load; refused or cancelled rows
    // expect them unchanged.
    const QStringList periods = {"(1.5)", "(2.0)", "(2.5)"};
    QTest::newRow("valid periods") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n4.5\n)\n"
                                   << QStringList{"(3)", "(4.5)"} << QString();
    QTest::newRow("periods of three directions")
        << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n(3 3 3)\n(4.5 4.5 4.5)\n)\n"
        << QStringList{"(3 3 3)", "(4.5 4.5 4.5)"} << QString();
    QTest::newRow("wrong keyword") << irregular << "waveGeneration/wavePeriod" << "waveHeights\n2\n(\n3\n4.5\n)\n"
                                   << periods
                                   << "line 1: the list must start with its name wavePeriods, not \"waveHeights\"";
    QTest::newRow("wrong count") << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n3\n(\n3\n4.5\n)\n"
                                 << periods << "line 2: the count 3 does not match the 2 values listed";
    QTest::newRow("a directive among the numbers")
        << irregular << "waveGeneration/wavePeriod" << "wavePeriods\n2\n(\n3\n#codeStream{code #{ #};}\n)\n"
        << periods << "line 5: \"#codeStream{code\" is not a number";
    QTest::newRow("cancelled") << irregular << "waveGeneration/wavePeriod" << "<cancel>" << periods << QString();
    QTest::newRow("valid directions") << irregular << "waveGeneration/waveDirs" << "waveDirs\n1\n(\n30\n)\n"
                                      << QStringList{"(30)"} << QString();
    // A Bjs file holds bare numbers, one per line, with no name, count or brackets, and they are
    // kept as written, without parentheses.
    QTest::newRow("valid Bjs") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\n0.01\n"
                               << QStringList{"0.1", "0.01"} << QString();
    // The held Bjs of the streamFunction project stay as they were when the second line is a word.
    QTest::newRow("Bjs, a word") << "opened streamFunction" << "waveGeneration/Bjs" << "0.1\nzero\n"
                                 << QStringList{"0.0521", "0.0013", "0.0002"} << "line 2: \"zero\" is not a number";
}

// A list comes from the file the user picks in the dialog, whole or not at
// all; cancelling the dialog changes nothing and says nothing.
void tst_NumericalSetupWaveLists::listFiles()
{
    QFETCH(QString, project);
    QFETCH(QString, button);
    QFETCH(QString, fileText);
    QFETCH(QStringList, list);
    QFETCH(QString, reason);
    const bool refused = !reason.isEmpty();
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
    // Each click opens exactly one dialog, whether it is then cancelled or answered, always with
    // the same caption, home folder and filter.
    QCOMPARE(files.requests.size(), 1);
    QCOMPARE(files.requests.first().caption, QStringLiteral("Add new .dat file"));
    QCOMPARE(files.requests.first().folder, QDir::homePath());
    QCOMPARE(files.requests.first().filter, QStringLiteral("dat(*.dat)"));

    const WaveGeneration held = s.f.project->waveProperties->waveGeneration();
    const QString key = button.section('/', -1);
    // The button's last path part picks the held list: "wavePeriod" maps to wavePeriods,
    // "waveDirs" to waveDirs, anything else to Bjs.
    const QStringList loaded = key == "wavePeriod" ? held.wavePeriods : key == "waveDirs" ? held.waveDirs : held.Bjs;
    QCOMPARE(loaded, list);
    // The box says which file, which line and why.
    const QString chosen = s.f.dir.filePath(key + ".dat");
    QCOMPARE(s.f.messages.texts(),
             refused ? QStringList(NotLoaded + "\n" + chosen + ", " + reason + ".") : QStringList());
    // The page is marked as edited only when a file was picked and accepted.
    QCOMPARE(Setup::isMarked(s.f.ui->btnWaveProp), !refused && fileText != "<cancel>");
}

QTEST_MAIN(tst_NumericalSetupWaveLists)
#include "tst_NumericalSetupWaveLists.moc"
