/*
 * Tests FileG, which holds the gravity vector of constant/g. It covers the default file, how load
 * parses the value line, the range check on the gravity page and how a page save rewrites the
 * value line. The page has one top-level row per component (gx, gy, gz in that order) with the
 * text in column 2. checkValues works on the current row and colours column 0 green when it
 * accepts and red when it refuses. Only components that passed the check are written, and the
 * value line keeps its existing layout.
 */
#include "FileG.h"
#include "MessageRecorder.h"
#include "PhysicsKit.h"
#include "PhysicsTestKit.h"

#include <QFile>
#include <QtTest>

using namespace PhysicsTestKit;

class TestFileG : public QObject
{
    Q_OBJECT

private slots:
    void missingFileIsWrittenWithDefaults();
    void load_data();
    void load();
    void checkValues_data();
    void checkValues();
    void pageSaveRewritesOnlyTheEditedComponent_data();
    void pageSaveRewritesOnlyTheEditedComponent();

private:
    const QString goldenDir = QStringLiteral(TIDLOX_TEST_DATA_DIR "/casefiles/physics/");
};

void TestFileG::missingFileIsWrittenWithDefaults()
{
    QTemporaryDir project;
    constantPath(project, QString());
    FileG gravity(project.path());
    QCOMPARE(gravity.path(), project.path() + QStringLiteral("/constant/g"));
    // 1 means the file is missing; save then writes the defaults, which are matched against
    // g.golden.
    QCOMPARE(gravity.load(), 1);
    QCOMPARE(gravity.save(), 0);
    COMPARE_GOLDEN_FILE(GoldenFile::read(gravity.path()), goldenDir + QStringLiteral("g.golden"));

    FileG reread(project.path());
    QCOMPARE(reread.load(), 0);
    // The default vector (0 0 -9.81) is read back from the written file.
    QCOMPARE(reread.valueG(), (std::array<double, 3>{0, 0, -9.81}));
}

void TestFileG::load_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<double>>("expected");

    // Every row needs a dimensions line, since without one load fails with -1, as the last row
    // shows.
    const QString dims = QStringLiteral("dimensions      [0 1 -2 0 0 0 0];\n");
    QTest::newRow("no blanks inside the parentheses")
        << dims + QStringLiteral("value (0 -9.81 0);\n") << 0 << QList<double>{0, -9.81, 0};
    QTest::newRow("blanks inside the parentheses")
        << dims + QStringLiteral("value           ( 0.5 0 -9.80665 );\n") << 0 << QList<double>{0.5, 0, -9.80665};
    // A component that does not parse reads as 0 instead of failing the load: (x 1 -9.81) gives 0,
    // 1, -9.81.
    QTest::newRow("a component that is no number reads 0")
        << dims + QStringLiteral("value (x 1 -9.81);\n") << 0 << QList<double>{0, 1, -9.81};
    // Once a value line is found, absent components become 0 and not the defaults: (1) gives 1, 0,
    // 0, so the default -9.81 is dropped.
    QTest::newRow("missing components read 0")
        << dims + QStringLiteral("value (1);\n") << 0 << QList<double>{1, 0, 0};
    // A failed load leaves the default vector untouched.
    QTest::newRow("no value line") << dims << -1 << QList<double>{0, 0, -9.81};
    QTest::newRow("no dimensions line") << QStringLiteral("value (1 2 3);\n") << -1 << QList<double>{0, 0, -9.81};
}

void TestFileG::load()
{
    QFETCH(QString, body);
    QFETCH(QList<double>, expected);
    QTemporaryDir project;
    // The body is written as a uniformDimensionedVectorField dictionary at constant/g.
    QVERIFY(writeDictionary(constantPath(project, QStringLiteral("g")),
                            QStringLiteral("uniformDimensionedVectorField"), body));
    FileG gravity(project.path());
    QTEST(gravity.load(), "result");
    const std::array<double, 3> value = gravity.valueG();
    QCOMPARE((QList<double>{value[0], value[1], value[2]}), expected);
}

void TestFileG::checkValues_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("valueAfter");

    // Rows are 0 gx, 1 gy and 2 gz; valueAfter is the text the cell shows once it is checked.
    QTest::newRow("gy accepted") << 1 << QStringLiteral("-9.80665") << false << QString()
                                 << QStringLiteral("-9.80665");
    // 2e8 exceeds the bound of 1e8, so gx goes back to its previous 0 and one error message names
    // the component and the limit.
    QTest::newRow("gx above the range") << 0 << QStringLiteral("2e8") << true
                                        << QStringLiteral("ERROR!! gx: The value is out of range. (The value must be < 1e+08)")
                                        << QStringLiteral("0");
    // -2e8 is below -1e8, so gz goes back to -9.81.
    QTest::newRow("gz below the range") << 2 << QStringLiteral("-2e8") << true
                                        << QStringLiteral("ERROR!! gz: The value is out of range. (The value must be > -1e+08)")
                                        << QStringLiteral("-9.81");
}

void TestFileG::checkValues()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, rejected);
    QFETCH(QString, message);
    QTemporaryDir project;
    // No file exists, so the page starts from the default vector.
    FileG gravity(project.path());
    const auto page = PhysicsKit::gravityPage(gravity);
    QTreeWidget &widget = *page;
    QTreeWidgetItem *item = widget.topLevelItem(row);
    item->setText(2, typed);
    widget.setCurrentItem(item);

    // The recorder is made just before the check, so it captures only the check's messages.
    MessageRecorder recorder;
    QCOMPARE(gravity.checkValues(&widget), rejected);
    QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QTEST(item->text(2), "valueAfter");
    QCOMPARE(item->foreground(0), rejected ? Colors.red : Colors.green);
    // The held vector matches the cell after the check, whether the value was accepted or
    // restored.
    QCOMPARE(gravity.valueG().at(row), item->text(2).toDouble());
}

void TestFileG::pageSaveRewritesOnlyTheEditedComponent_data()
{
    QTest::addColumn<QString>("valueLine");
    QTest::addColumn<QString>("expectedLine");
    // An empty valueLine lets save() write its own layout, with blanks inside the parentheses;
    // otherwise a hand-written line is used.
    QTest::newRow("written by us") << QString() << QStringLiteral("value           ( 0 -9.80665 -9.81 );");
    QTest::newRow("hand-written, no inner blanks")
        << QStringLiteral("value (0 0 -9.81);") << QStringLiteral("value (0 -9.80665 -9.81);");
}

void TestFileG::pageSaveRewritesOnlyTheEditedComponent()
{
    QFETCH(QString, valueLine);
    QFETCH(QString, expectedLine);
    QTemporaryDir project;
    const QString path = constantPath(project, QStringLiteral("g"));
    FileG gravity(project.path());
    if (valueLine.isEmpty())
        QCOMPARE(gravity.save(), 0);
    else
        QVERIFY(writeDictionary(path, QStringLiteral("uniformDimensionedVectorField"),
                                QStringLiteral("dimensions [0 1 -2 0 0 0 0];\n") + valueLine + QLatin1Char('\n')));
    QCOMPARE(gravity.load(), 0);

    const auto page = PhysicsKit::gravityPage(gravity);
    QTreeWidget &widget = *page;
    QTreeWidgetItem *gy = widget.topLevelItem(1);
    gy->setText(2, QStringLiteral("-9.80665"));
    widget.setCurrentItem(gy);
    QVERIFY(!gravity.checkValues(&widget));
    // gz typed over but never checked: its row is not green and must not be written.
    widget.topLevelItem(2)->setText(2, QStringLiteral("5"));
    QCOMPARE(gravity.save_Gravity(&widget), 0);

    // Exactly one value line must remain, edited in place with its spacing kept: only gy changes,
    // from 0 to -9.80665.
    const QStringList valueLines = GoldenFile::read(path).split(QLatin1Char('\n')).filter(QStringLiteral("value"));
    QCOMPARE(valueLines, QStringList{expectedLine});
    FileG reread(project.path());
    QCOMPARE(reread.load(), 0);
    // The reread shows gz still -9.81 despite the 5 that was typed and never checked.
    QCOMPARE(reread.valueG(), (std::array<double, 3>{0, -9.80665, -9.81}));
}

QTEST_MAIN(TestFileG)
#include "tst_FileG.moc"
