/*
 * Qt Test cases for FileTransportProperties, which reads and writes the transportProperties
 * dictionary of a case: a water block and an air block, each with transportModel, nu and rho, plus
 * a sigma value. Each test makes a throwaway project folder, writes or leaves out the dictionary,
 * and checks the codes load() and save() return (0 read or written, 1 file missing, -1 file
 * unreadable), the values held afterwards, and the written text against golden files. The page
 * tests build the fluids tree with PhysicsKit::fluidsPage, edit a row, and let checkValues accept
 * or reject it. save_FluidsProperties then writes only the accepted rows. Values held before
 * load() stay in place wherever the file does not replace them, so the defaults can be seen after
 * a failed load.
 */
#include "FileTransportProperties.h"
#include "MessageRecorder.h"
#include "PhysicsKit.h"
#include "PhysicsTestKit.h"

#include <QFile>
#include <QtTest>

using namespace PhysicsTestKit;

// Each data-driven slot is paired with a "_data" slot whose rows QTest runs through it one by one,
// and QFETCH and QTEST read that row's columns.
class TestFileTransportProperties : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsWrittenWithDefaults();
    void load_data();
    void load();
    void loadFailures_data();
    void loadFailures();
    void sigmaIsKeptOrRead_data();
    void sigmaIsKeptOrRead();
    void checkValues_data();
    void checkValues();
    void pageSaveWritesOnlyGreenRows();
    void pageSaveBeforeTheFileExists();

private:
    // TIDLOX_TEST_DATA_DIR is a string literal from the build, so the concatenation is done by the
    // compiler; every golden file of this test sits in that folder.
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/");
};

void TestFileTransportProperties::missingFileIsWrittenWithDefaults()
{
    QTemporaryDir project;
    // No file name is given, so only the constant folder is prepared; no transportProperties
    // exists yet, which is why load() below reports 1 and save() has a folder to write into.
    constantPath(project, QString());
    FileTransportProperties properties(project.path());
    QCOMPARE(properties.path(), project.path() + QStringLiteral("/constant/transportProperties"));
    // A missing file is 1, not an error: the held defaults stay and are what save() writes next.
    QCOMPARE(properties.load(), 1);
    QCOMPARE(properties.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(properties.path()), goldenDir + QStringLiteral("transportProperties.golden"));

    // The written file reads back into the same values in a fresh object.
    FileTransportProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.water().transportModel, QStringLiteral("Newtonian"));
    // QCOMPARE on doubles uses a fuzzy comparison, so written-then-parsed values such as 1e-06
    // compare equal to the literal.
    QCOMPARE(reread.water().nu, 1e-06);
    QCOMPARE(reread.water().rho, 1000.0);
    QCOMPARE(reread.air().nu, 1.48e-05);
    QCOMPARE(reread.air().rho, 1.0);
}

void TestFileTransportProperties::load_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("waterModel");
    QTest::addColumn<double>("waterNu");
    QTest::addColumn<double>("waterRho");
    QTest::addColumn<double>("airNu");
    QTest::addColumn<double>("airRho");

    // The bracketed dimension set is skipped and the number after it is read, so water nu comes
    // out as 1.1e-06.
    QTest::newRow("air rho 1.225, nu after a dimension set")
        << QStringLiteral("phases (water air);\nwater\n{\n    transportModel  Newtonian;\n"
                          "    nu              [0 2 -1 0 0 0 0] 1.1e-06;\n    rho             998.2;\n}\n"
                          "air\n{\n    transportModel  Newtonian;\n    nu              1.5e-05;\n"
                          "    rho             1.225;\n}\nsigma 0.07;\n")
        << QStringLiteral("Newtonian") << 1.1e-06 << 998.2 << 1.5e-05 << 1.225;
    // Blocks are found by their names, not their order: air comes first here and still fills
    // air().
    QTest::newRow("no phases line, air block first")
        << QStringLiteral("air\n{\n    transportModel Newtonian;\n    nu 2e-05;\n    rho 1.2;\n}\n"
                          "water\n{\n    transportModel Newtonian;\n    nu 1e-06;\n    rho 1025;\n}\n")
        << QStringLiteral("Newtonian") << 1e-06 << 1025.0 << 2e-05 << 1.2;
    // A block that is present replaces its whole record: the water rho and transportModel it lacks
    // read as 0 and empty, not as the held defaults 1000 and Newtonian.
    QTest::newRow("water block without rho or transport model reads empty and 0")
        << QStringLiteral("phases (water air);\nwater\n{\n    nu 1e-06;\n}\n"
                          "air\n{\n    transportModel Newtonian;\n    nu 1.48e-05;\n    rho 1;\n}\n")
        << QString() << 1e-06 << 0.0 << 1.48e-05 << 1.0;
    // A block that is absent leaves its record untouched, so air keeps the defaults nu 1.48e-05
    // and rho 1.
    QTest::newRow("missing air block keeps the held air values")
        << QStringLiteral("water\n{\n    transportModel Newtonian;\n    nu 3e-06;\n    rho 1020;\n}\n")
        << QStringLiteral("Newtonian") << 3e-06 << 1020.0 << 1.48e-05 << 1.0;
}

void TestFileTransportProperties::load()
{
    QFETCH(QString, body);
    QTemporaryDir project;
    // writeDictionary supplies the header that load() requires, so the row bodies hold only the
    // entries.
    QVERIFY(writeDictionary(constantPath(project, QStringLiteral("transportProperties")),
                            QStringLiteral("dictionary"), body));
    FileTransportProperties properties(project.path());
    QCOMPARE(properties.load(), 0);
    QTEST(properties.water().transportModel, "waterModel");
    QTEST(properties.water().nu, "waterNu");
    QTEST(properties.water().rho, "waterRho");
    QTEST(properties.air().nu, "airNu");
    QTEST(properties.air().rho, "airRho");
}

void TestFileTransportProperties::loadFailures_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // Only a missing file gives 1; every file that exists but lacks the header line gives -1, even
    // when it is empty.
    QTest::newRow("missing file") << false << QString() << 1;
    QTest::newRow("empty file") << true << QString() << -1;
    QTest::newRow("blank lines only") << true << QStringLiteral("\n\n \n") << -1;
    QTest::newRow("no FoamFile line") << true << QStringLiteral("water\n{\n    nu 5;\n    rho 5;\n}\n") << -1;
}

void TestFileTransportProperties::loadFailures()
{
    QFETCH(bool, exists);
    QFETCH(QString, text);
    QTemporaryDir project;
    const QString path = constantPath(project, QStringLiteral("transportProperties"));
    // A "missing file" row writes nothing, so the path stays absent.
    if (exists)
        QVERIFY(GoldenFile::write(path, text));
    FileTransportProperties properties(project.path());
    QTEST(properties.load(), "result");
    // A file that fails never gets as far as its values.
    QCOMPARE(properties.water().rho, 1000.0);
    QCOMPARE(properties.air().nu, 1.48e-05);
}

void TestFileTransportProperties::sigmaIsKeptOrRead_data()
{
    QTest::addColumn<QString>("sigmaLine");
    QTest::addColumn<QString>("expectedLine");
    // The expected line is matched whole, so the padding after the key is part of the expectation.
    QTest::newRow("sigma read") << QStringLiteral("sigma 0.072;\n") << QStringLiteral("sigma            0.072;");
    QTest::newRow("sigma after a dimension set")
        << QStringLiteral("sigma [1 0 -2 0 0 0 0] 0.0728;\n") << QStringLiteral("sigma            0.0728;");
    // With no sigma line the held 0.07 is what gets written.
    QTest::newRow("no sigma line keeps 0.07") << QString() << QStringLiteral("sigma            0.07;");
}

void TestFileTransportProperties::sigmaIsKeptOrRead()
{
    // sigma is not shown anywhere; the only place it surfaces is the text
    // written from the values (a file gone since it was read gets its own text back).
    QFETCH(QString, sigmaLine);
    QFETCH(QString, expectedLine);
    QTemporaryDir project;
    const QString path = constantPath(project, QStringLiteral("transportProperties"));
    QVERIFY(writeDictionary(path, QStringLiteral("dictionary"),
                            QStringLiteral("water\n{\n    nu 1e-06;\n    rho 1000;\n}\n") + sigmaLine));
    FileTransportProperties properties(project.path());
    QCOMPARE(properties.load(), 0);
    QVERIFY(QFile::remove(path));
    // With the file gone, createFile writes the whole text from the held values, which is how the
    // read sigma becomes visible.
    QCOMPARE(properties.createFile(), 0);
    const QString text = GoldenFile::read(path);
    QVERIFY2(text.split(QLatin1Char('\n')).contains(expectedLine), qPrintable(text));
}

// branch picks the top-level row (0 water, 1 air) and child picks its property row (0 nu, 1 rho,
// -1 for the branch row itself). Column 2 holds the typed value, and valueAfter is what the row
// shows once checkValues has run.
void TestFileTransportProperties::checkValues_data()
{
    QTest::addColumn<int>("branch");
    QTest::addColumn<int>("child");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("valueAfter");

    QTest::newRow("water rho accepted") << 0 << 1 << QStringLiteral("998.2") << false << QString()
                                        << QStringLiteral("998.2");
    QTest::newRow("air nu accepted at the lower limit") << 1 << 0 << QStringLiteral("0") << false << QString()
                                                        << QStringLiteral("0");
    // A rejected value is put back to the held one: water nu "-1" turns into "1e-06" and comes
    // with one error message.
    QTest::newRow("negative viscosity")
        << 0 << 0 << QStringLiteral("-1") << true
        << QStringLiteral("ERROR!! water / nu: The value is out of range. (The value must be > 0)") << QStringLiteral("1e-06");
    QTest::newRow("density above the range")
        << 1 << 1 << QStringLiteral("2e8") << true
        << QStringLiteral("ERROR!! air / rho: The value is out of range. (The value must be < 1e+08)") << QStringLiteral("1");
    // A branch row carries no value, so it is refused with no message and no colour change.
    QTest::newRow("branch row refused silently") << 0 << -1 << QString() << true << QString() << QString();
}

void TestFileTransportProperties::checkValues()
{
    QFETCH(int, branch);
    QFETCH(int, child);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, message);
    QTemporaryDir project;
    FileTransportProperties properties(project.path());
    const auto page = PhysicsKit::fluidsPage(properties);
    QTreeWidget &widget = *page;
    QTreeWidgetItem *row = widget.topLevelItem(branch);
    if (child >= 0)
        row = row->child(child);
    // The typed value goes into column 2, and the row is made current, because checkValues
    // receives only the widget.
    row->setText(2, typed);
    widget.setCurrentItem(row);
    // Kept so the branch-row case can show that its colour was left alone.
    const QBrush brushBefore = row->foreground(0);

    // The recorder collects the messages raised while it exists, so it is created just before the
    // call being checked.
    MessageRecorder recorder;
    // checkValues returns true when it rejects, false when it accepts.
    QCOMPARE(properties.checkValues(&widget), rejected);
    QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (child < 0) {
        QCOMPARE(row->foreground(0), brushBefore);
        return;
    }
    QTEST(row->text(2), "valueAfter");
    QCOMPARE(row->foreground(0), rejected ? Colors.red : Colors.green);
    // The held record must agree with the row text afterwards: accepted rows store the typed
    // number and rejected rows keep the old one.
    const FluidProperties phase = branch == 0 ? properties.water() : properties.air();
    const double stored = child == 0 ? phase.nu : phase.rho;
    QCOMPARE(stored, row->text(2).toDouble());
}

void TestFileTransportProperties::pageSaveWritesOnlyGreenRows()
{
    QTemporaryDir project;
    FileTransportProperties properties(project.path());
    constantPath(project, QString());
    // Saving first gives the file the lines the page save edits in place.
    QCOMPARE(properties.save(), 0);

    const auto page = PhysicsKit::fluidsPage(properties);
    QTreeWidget &widget = *page;
    // Air rho edited and accepted; water nu edited but rejected: only the first is written.
    QTreeWidgetItem *airRho = widget.topLevelItem(1)->child(1);
    airRho->setText(2, QStringLiteral("1.225"));
    widget.setCurrentItem(airRho);
    MessageRecorder recorder;
    // Air rho 1.225 is accepted (false) and its row turns green.
    QVERIFY(!properties.checkValues(&widget));
    QTreeWidgetItem *waterNu = widget.topLevelItem(0)->child(0);
    waterNu->setText(2, QStringLiteral("-3"));
    widget.setCurrentItem(waterNu);
    // Water nu -3 is rejected (true), so its row is red and holds the old value again.
    QVERIFY(properties.checkValues(&widget));

    // Only the green air rho row is written, which is what the golden file holds.
    QCOMPARE(properties.save_FluidsProperties(&widget), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(properties.path()),
                        goldenDir + QStringLiteral("transportProperties_airRho.golden"));
}

void TestFileTransportProperties::pageSaveBeforeTheFileExists()
{
    // No lines to write into: the accepted value reaches the file through the default text.
    QTemporaryDir project;
    constantPath(project, QString());
    FileTransportProperties properties(project.path());
    const auto page = PhysicsKit::fluidsPage(properties);
    QTreeWidget &widget = *page;
    QTreeWidgetItem *waterRho = widget.topLevelItem(0)->child(1);
    waterRho->setText(2, QStringLiteral("1025"));
    widget.setCurrentItem(waterRho);
    // The accepted 1025 is held at once, and the default text written below carries it.
    QVERIFY(!properties.checkValues(&widget));
    QCOMPARE(properties.save_FluidsProperties(&widget), 0);

    FileTransportProperties reread(project.path());
    QCOMPARE(reread.load(), 0);
    QCOMPARE(reread.water().rho, 1025.0);
    // Air was not edited, so its default rho 1 is what the new file holds.
    QCOMPARE(reread.air().rho, 1.0);
}

// QTEST_MAIN supplies main() with a Qt application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFileTransportProperties)
#include "tst_FileTransportProperties.moc"
