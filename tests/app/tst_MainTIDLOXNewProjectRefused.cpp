// New Project with a project open in the main window, refused for each
// wrong name or folder: the open project stays as it was.
#include "ProjectWindowSuite.h"

#include <QtTest>

class tst_MainTIDLOXNewProjectRefused : public ProjectWindowSuite
{
    Q_OBJECT

private slots:
    void newProjectRefusedWithAProjectOpen_data();
    void newProjectRefusedWithAProjectOpen();
};

void tst_MainTIDLOXNewProjectRefused::newProjectRefusedWithAProjectOpen_data()
{
    QTest::addColumn<QString>("name");   // "<cancel>": the name dialog is cancelled
    QTest::addColumn<QString>("parent"); // below the test folder; "<cancel>": the folder dialog is cancelled
    QTest::addColumn<QStringList>("boxes");

    const QString rule = QStringLiteral("ERROR!! The name of a project may hold only letters, digits, \"_\", \"-\" "
                                        "and \".\", may not start with \"-\" and may not be \".\" or \"..\".");
    const QString notCreated = QStringLiteral("ERROR!! The project has not been created");
    QTest::newRow("name dialog cancelled") << "<cancel>" << "" << QStringList();
    QTest::newRow("empty name") << "" << "" << QStringList();
    QTest::newRow("blank in the name") << "my flume" << "" << QStringList(rule);
    QTest::newRow("folder separator") << "a/b" << "" << QStringList(rule);
    QTest::newRow("dot dot") << ".." << "" << QStringList(rule);
    QTest::newRow("dot") << "." << "" << QStringList(rule);
    QTest::newRow("shell text") << "$(touch x)" << "" << QStringList(rule);
    QTest::newRow("quote") << "flume's" << "" << QStringList(rule);
    QTest::newRow("leading dash") << "-flume" << "" << QStringList(rule);
    QTest::newRow("folder dialog cancelled") << "flume" << "<cancel>" << QStringList(notCreated);
    QTest::newRow("blank in the folder path")
        << "flume" << "with blank" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                                  "or a quote; choose another folder: <parent>/flume");
    QTest::newRow("quote in the folder path")
        << "flume" << "it's" << QStringList("ERROR!! OpenFOAM cannot run a case whose folder path holds a blank "
                                            "or a quote; choose another folder: <parent>/flume");
    QTest::newRow("project folder exists")
        << "old" << "." << QStringList("ERROR!! A file or folder of that name already exists: <parent>/old");
    QTest::newRow("chosen folder is a file")
        << "flume" << "file" << QStringList("ERROR!! The folder cannot be written: <parent>");
}

// Every refusal leaves the open project as it was and makes nothing on disk.
void tst_MainTIDLOXNewProjectRefused::newProjectRefusedWithAProjectOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QStringList, boxes);

    const auto window = makeWindow();
    QVERIFY(window);
    QVERIFY(Access::newProjectByClicks(*window, *files, dir->path(), QStringLiteral("old")));
    const QPointer<ProcessProject> old = Access::project(*window);
    const QPointer<Mesh> oldMesh = Access::mesh(*window);
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("with blank"))));
    QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("it's"))));
    QVERIFY(GoldenFile::write(dir->filePath(QStringLiteral("file")), QStringLiteral("x\n")));
    const QStringList before = QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    files->requests.clear();
    messages->clear();

    const QString parentFolder = QDir::cleanPath(dir->filePath(parent));
    if (parent == QLatin1String("<cancel>"))
        files->cancel();
    else if (!parent.isEmpty())
        files->answer(parentFolder);
    Access::answerInputDialog(name == QLatin1String("<cancel>") ? QString() : name, name != QLatin1String("<cancel>"));
    QVERIFY(Access::chooseMenuEntry(*window, QStringLiteral("menuFile"), QStringLiteral("actionNew")));

    QStringList expected;
    for (const QString &box : boxes)
        expected.append(QString(box).replace(QStringLiteral("<parent>"), parentFolder));
    QCOMPARE(messages->texts(), expected);
    QCOMPARE(files->requests.size(), parent.isEmpty() ? 0 : 1);
    QCOMPARE(Access::project(*window), old.data());
    QCOMPARE(Access::mesh(*window), oldMesh.data());
    QCOMPARE(pageName(*window), QStringLiteral("FormInfoSettings"));
    QVERIFY(child(*window, QStringLiteral("dockPanelOptions"))->isVisible());
    QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    if (!name.isEmpty() && !name.startsWith(QLatin1Char('.')) && name != QLatin1String("old"))
        QVERIFY(!QFileInfo::exists(parentFolder + QLatin1Char('/') + name));
}

QTEST_MAIN(tst_MainTIDLOXNewProjectRefused)
#include "tst_MainTIDLOXNewProjectRefused.moc"
