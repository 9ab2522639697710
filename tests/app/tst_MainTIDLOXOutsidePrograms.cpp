// The commands of the open project that start another program, by mouse in
// the main window: ParaView and the file manager, and the clean.
#include "CommandsSession.h"

#include <QtTest>

class tst_MainTIDLOXOutsidePrograms : public QObject
{
    Q_OBJECT

private slots:
    void outsidePrograms_data();
    void outsidePrograms();
    void cleanCase_data();
    void cleanCase();
};

void tst_MainTIDLOXOutsidePrograms::outsidePrograms_data()
{
    QTest::addColumn<QString>("button");  // "btnParaview" or "btnStatusBar"
    QTest::addColumn<QString>("program"); // "stand-in", "failing", "missing" or "not set"
    QTest::addColumn<QString>("error");

    QTest::newRow("ParaView") << "btnParaview" << "stand-in" << "";
    QTest::newRow("ParaView gone since it was chosen")
        << "btnParaview" << "missing" << "ERROR!! The program could not be started: <program>: No such file or directory";
    QTest::newRow("ParaView failing as it starts")
        << "btnParaview" << "failing" << "ERROR!! The program ended with an error as it started: <program> (exit status 1)";
    QTest::newRow("ParaView not chosen")
        << "btnParaview" << "not set"
        << "ERROR!! No ParaView program is set. Please choose it on the preferences page.";
    QTest::newRow("file manager") << "btnStatusBar" << "stand-in" << "";
    QTest::newRow("no file manager") << "btnStatusBar" << "missing"
                                     << "ERROR!! The program could not be started: nautilus: No such file or directory";
    QTest::newRow("file manager failing as it starts")
        << "btnStatusBar" << "failing" << "ERROR!! The program ended with an error as it started: nautilus (exit status 1)";
}

// The program gets the project file (ParaView) or folder (file manager) as
// its one argument, and the window does not wait for it.
void tst_MainTIDLOXOutsidePrograms::outsidePrograms()
{
    QFETCH(QString, button);
    QFETCH(QString, program);
    QFETCH(QString, error);
    Session s;
    QVERIFY(s.ready);
    const bool paraview = button == QLatin1String("btnParaview");
    const QString bin = s.dir.filePath(QStringLiteral("outside programs/bin"));
    const QString path = bin + (paraview ? "/para view" : "/nautilus");
    const QString record = s.dir.filePath(QStringLiteral("arguments"));
    const QString release = s.dir.filePath(QStringLiteral("release"));
    // A program that cannot open its window ends at once with an error.
    QVERIFY(writeProgram(path, program == QLatin1String("failing") ? QStringLiteral("#!/bin/sh\nexit 1\n")
                                                                   : recordingScript(record, release)));
    if (paraview && program != QLatin1String("not set")) {
        // Chosen on the preferences page, as the user does: it starts unasked.
        s.files.answer(path);
        QTest::mouseClick(child<QPushButton>(*s.window, QStringLiteral("btnParaviewPreferences")), Qt::LeftButton);
        s.project->loadBinParaview(path, true);
    }
    if (program == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    const QByteArray searchPath = qgetenv("PATH");
    if (!paraview)
        qputenv("PATH", QFile::encodeName(bin));
    auto restore = qScopeGuard([&] {
        qputenv("PATH", searchPath);
        GoldenFile::write(release, "go\n");
    });
    s.messages().clear();

    QPushButton *clicked = paraview ? s.ui->btnParaview : s.ui->statusBar->findChild<QPushButton *>(button);
    QVERIFY(clicked && clicked->isVisible());
    QTest::mouseClick(clicked, Qt::LeftButton);

    const QStringList boxes = error.isEmpty() ? QStringList() : QStringList(QString(error).replace("<program>", path));
    // A start refused says so at once; an early end, once it has happened.
    if (program == QLatin1String("failing")) {
        QCOMPARE(s.messages().texts(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(s.messages().texts(), boxes, 10000);
    } else {
        QCOMPARE(s.messages().texts(), boxes);
    }
    if (!error.isEmpty())
        return;
    const QString argument = paraview ? s.folder + "/flume.foam" : s.folder;
    QTRY_COMPARE_WITH_TIMEOUT(GoldenFile::read(record), argument + "\n", 10000);
    GoldenFile::write(release, "go\n");
    QTRY_COMPARE_WITH_TIMEOUT(GoldenFile::read(record), argument + "\nended\n", 10000);
}

void tst_MainTIDLOXOutsidePrograms::cleanCase_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("openFoam");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("boxes");

    const QString question = QStringLiteral("Clean removes from the project folder the time folders (0 among them; "
                                            "0.orig stays), the processor folders, postProcessing, the log files "
                                            "(log, log.* and *.log, TIDlox.log among them) and the mesh (all of "
                                            "constant/polyMesh but blockMeshDict). Clean the case?");
    const QStringList cleaned = {question, "OK!! cleanCase End"};
    QTest::newRow("residuals shown") << "residuals" << true << true << cleaned;
    QTest::newRow("point-probe results shown") << "results" << true << true << cleaned;
    QTest::newRow("block mesh shown") << "blockMesh" << true << true << cleaned;
    QTest::newRow("declined") << "residuals" << true << false << QStringList(question);
    QTest::newRow("no OpenFOAM folder")
        << "residuals" << false << true
        << QStringList("ERROR!! The OpenFoam path was not found. Please check the project settings.");
}

// The clean asks first, naming what it removes; it then empties a page of
// results it removed and disables the result rows; marks of unsaved pages
// stay. Refused without an OpenFOAM folder; declined, nothing changes.
void tst_MainTIDLOXOutsidePrograms::cleanCase()
{
    QFETCH(QString, page);
    QFETCH(bool, openFoam);
    QFETCH(bool, answer);
    QFETCH(QStringList, boxes);
    Session s;
    QVERIFY(s.ready);
    if (openFoam)
        QVERIFY(s.useOpenFoam(PanelFixture::testOpenFoam()));
    QVERIFY(s.editGravity());
    // What a run leaves: "0", a time folder, results and the log.
    for (const char *made : {"0", "0.5", "postProcessing/probes/0"})
        QVERIFY(QDir().mkpath(s.folder + "/" + made));
    QVERIFY(GoldenFile::write(s.folder + "/0.5/U", "x\n"));
    QVERIFY(GoldenFile::write(s.folder + "/TIDlox.log", "Time = 0.5\n"));
    for (const QString &row : ResultRows)
        child(*s.window, row)->setEnabled(true);
    const char *row = page == QLatin1String("residuals") ? "btnResiduals"
                      : page == QLatin1String("results") ? "btnPostPunProbes"
                                                         : "btnBlockMesh";
    QVERIFY(Access::clickRow(*s.window, QLatin1String(row)));
    const QString shown = s.pageName();
    s.messages().clear();
    s.messages().answers << answer;

    QTest::mouseClick(s.ui->btnExecCleanCase, Qt::LeftButton);

    const bool cleaned = openFoam && answer;
    QCOMPARE(s.messages().texts(), boxes);
    QCOMPARE(s.pageName(), page == QLatin1String("blockMesh") || !cleaned ? shown : QString());
    for (const QString &row : ResultRows)
        QCOMPARE(child(*s.window, row)->isEnabled(), !cleaned);
    for (const char *removed : {"0", "0.5", "postProcessing", "TIDlox.log"})
        QCOMPARE(QFileInfo::exists(s.folder + "/" + removed), !cleaned);
    QVERIFY(QFileInfo::exists(s.folder + "/0.orig"));
    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QCOMPARE(s.ui->btnSaveAll->accessibleName(), QStringLiteral("ChangeAll"));
}

QTEST_MAIN(tst_MainTIDLOXOutsidePrograms)
#include "tst_MainTIDLOXOutsidePrograms.moc"
