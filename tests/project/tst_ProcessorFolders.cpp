// Which entries of a case folder are processor folders: the names
// decomposePar gives, and names a user gives that come close.

#include "GoldenFile.h"
#include "ProcessorFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tst_ProcessorFolders : public QObject
{
    Q_OBJECT

private slots:
    void isName_data();
    void isName();
    void foundInTheCaseFolder();
};

void tst_ProcessorFolders::isName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("processor");

    QTest::newRow("processor0") << "processor0" << true;
    QTest::newRow("processor12") << "processor12" << true;
    QTest::newRow("no number") << "processor" << false;
    QTest::newRow("a letter") << "processorA" << false;
    QTest::newRow("digits then letters") << "processor0a" << false;
    QTest::newRow("a sign") << "processor-1" << false;
    QTest::newRow("another case") << "Processor0" << false;
    QTest::newRow("ProcessorNotes") << "ProcessorNotes" << false;
    QTest::newRow("PROCESSOR_x") << "PROCESSOR_x" << false;
    QTest::newRow("a file name") << "processors.txt" << false;
    // Digits of another script are no folder decomposePar writes.
    QTest::newRow("Arabic-Indic digit") << QStringLiteral("processor\u0661") << false;
}

void tst_ProcessorFolders::isName()
{
    QFETCH(QString, name);
    QFETCH(bool, processor);
    QCOMPARE(ProcessorFolders::isName(name), processor);
}

// Only folders count: a plain file or a dangling link so named is the
// user's, and a link to a folder is listed apart (what it leads to is not the
// project's; decomposePar and Clean remove it as a link); nothing below the
// case folder is looked at.
void tst_ProcessorFolders::foundInTheCaseFolder()
{
    QTemporaryDir dir;
    QDir folder(dir.path());
    for (const char *made : {"processor0", "processor10", "processorA", "ProcessorNotes", "system/processor1"})
        QVERIFY(folder.mkpath(QLatin1String(made)));
    QVERIFY(GoldenFile::write(folder.filePath("processor2"), "x\n"));
    QVERIFY(QFile::link(folder.filePath("system"), folder.filePath("processor3")));
    QVERIFY(QFile::link(folder.filePath("gone"), folder.filePath("processor4")));
    QCOMPARE(ProcessorFolders::in(dir.path()), QStringList({"processor0", "processor10"}));
    QCOMPARE(ProcessorFolders::linked(dir.path()), QStringList({"processor3"}));
    QCOMPARE(ProcessorFolders::in(folder.filePath("missing")), QStringList());
}

QTEST_GUILESS_MAIN(tst_ProcessorFolders)
#include "tst_ProcessorFolders.moc"
