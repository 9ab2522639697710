// Opening a project that cannot be opened, with a project open in the main
// window: each failure said, the open project left as it was.
#include "ProjectWindowSuite.h"

#include <QtTest>

class tst_MainTIDLOXOpenFailures : public ProjectWindowSuite
{
    Q_OBJECT

private slots:
    void openFailuresWithAProjectOpen_data();
    void openFailuresWithAProjectOpen();
};

void tst_MainTIDLOXOpenFailures::openFailuresWithAProjectOpen_data()
{
    QTest::addColumn<QString>("road");   // "dialog": File > Load Project; "file": a recent project file
    QTest::addColumn<QString>("target"); // below the test folder; empty: the dialog is cancelled
    QTest::addColumn<QStringList>("boxes");

    const QString notProject = QStringLiteral("ERROR!! Not find a project of TIDlox.");
    QTest::newRow("load dialog cancelled") << "dialog" << "" << QStringList(notProject);
    QTest::newRow("folder without case folders") << "dialog" << "empty" << QStringList(notProject);
    QTest::newRow("0.orig only deeper") << "dialog" << "deep" << QStringList(notProject);
    QTest::newRow("project file with another extension")
        << "file" << "good/good.txt" << QStringList({notProject, notProject});
    QTest::newRow("project file in a missing folder")
        << "file" << "gone/gone.foam" << QStringList({"ERROR!! Not exist folder.", notProject});
    // The case is read whole before the open project goes: it stays.
    QTest::newRow("malformed controlDict")
        << "dialog" << "bad"
        << QStringList("ERROR!! The project has not been loaded\n Not Load File: controlDict\n<dir>/bad/system/"
                       "controlDict: it has no FoamFile header.");
    QTest::newRow("blank in the folder path")
        << "dialog" << "with blank"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/with blank");
    QTest::newRow("quote in the folder path of a recent project")
        << "file" << "it's/it's.foam"
        << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank or a quote; choose "
                       "another folder: <dir>/it's");
}

// A refused folder, or a case that does not load, leaves the open project as
// it was and nothing new in the refused folder.
void tst_MainTIDLOXOpenFailures::openFailuresWithAProjectOpen()
{
    QFETCH(QString, road);
    QFETCH(QString, target);
    QFETCH(QStringList, boxes);

    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("empty"))));
    QVERIFY(!makeProject(QStringLiteral("deep/case")).isEmpty());
    QVERIFY(!makeProject(QStringLiteral("good")).isEmpty());
    QVERIFY(GoldenFile::write(dir->filePath(QStringLiteral("good/good.txt")), QStringLiteral("x\n")));
    const QString bad = makeProject(QStringLiteral("bad"));
    QVERIFY(GoldenFile::write(bad + QStringLiteral("/system/controlDict"), QStringLiteral("application tiDlox;\n")));
    QVERIFY(!makeProject(QStringLiteral("with blank")).isEmpty());
    QVERIFY(!makeProject(QStringLiteral("it's")).isEmpty());
    // What a refused folder holds before and after: nothing may be added.
    QVERIFY(QFile::remove(bad + QStringLiteral("/bad.foam")));
    QVERIFY(QDir(bad + QStringLiteral("/constant")).removeRecursively());
    const QStringList badBefore = QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString open = makeProject(QStringLiteral("open"));
    QVERIFY(GoldenFile::write(recentFile, dir->filePath(target) + QLatin1Char('\n')));

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(loadByMenu(*window, open));
    const QPointer<ProcessProject> before = Access::project(*window);
    messages->clear();

    if (road == QLatin1String("dialog")) {
        if (target.isEmpty())
            files->cancel();
        else
            files->answer(dir->filePath(target));
        QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionLoad")));
    } else {
        // File > Load Recent Project, the entry of the target.
        const auto entries = child<QAction>(*window, QStringLiteral("actionLoadRecentProject"))->menu()->actions();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const QAction *action) {
            return action->toolTip() == dir->filePath(target);
        });
        QVERIFY(entry != entries.cend());
        (*entry)->trigger();
    }

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<dir>"), dir->path()));
    QCOMPARE(messages->texts(), expected);
    QCOMPARE(QDir(bad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), badBefore);
    QVERIFY(before);
    QCOMPARE(Access::project(*window), before.data());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
}

QTEST_MAIN(tst_MainTIDLOXOpenFailures)
#include "tst_MainTIDLOXOpenFailures.moc"
