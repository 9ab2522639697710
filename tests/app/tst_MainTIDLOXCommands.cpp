// Saving the open project by mouse and keyboard in the main window: Save of
// the page shown, Save All of the marked pages, and saved edits coming back
// with the project.
#include "CommandsSession.h"

#include <QtTest>

class tst_MainTIDLOXCommands : public QObject
{
    Q_OBJECT

private slots:
    void saveActsOnThePageShown_data();
    void saveActsOnThePageShown();
    void saveAllSavesTheMarkedPagesInOrder();
    void saveAllKeepsTheMarkOfAFailedPage();
    void saveAllSavesThePreferences_data();
    void saveAllSavesThePreferences();
    void savedEditsComeBackWithTheProject();
};

void tst_MainTIDLOXCommands::saveActsOnThePageShown_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("road"); // "button", "menu" or "keyboard"

    QTest::newRow("preferences, Save button") << "preferences" << "button";
    QTest::newRow("block mesh, File > Save") << "blockMesh" << "menu";
    QTest::newRow("block mesh, Ctrl+S") << "blockMesh" << "keyboard";
    QTest::newRow("point-probe results, File > Save") << "results" << "menu";
}

// Save writes what the page shown holds, and only that; a result page saves nothing.
void tst_MainTIDLOXCommands::saveActsOnThePageShown()
{
    QFETCH(QString, page);
    QFETCH(QString, road);
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.useOpenFoam(PanelFixture::testOpenFoam()));
    QVERIFY(s.editGravity()); // another page's mark, which Save leaves alone

    if (page == QLatin1String("preferences")) {
        s.project->loadBinParaview(QStringLiteral("/bin/true"), true);
        QTest::mouseClick(s.ui->btnNameProject, Qt::LeftButton);
        auto *author = child<QLineEdit>(*s.window, QStringLiteral("txtAuthorPreferences"));
        QVERIFY(author);
        author->clear();
        QTest::keyClicks(author, QStringLiteral("Ann Lee"));
        QTest::keyClick(author, Qt::Key_Return);
        QVERIFY(s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    } else if (page == QLatin1String("blockMesh")) {
        QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnBlockMesh")));
        QVERIFY(s.user->typeValue(QStringLiteral("Mesh main/Xmax"), QStringLiteral("12")));
        QVERIFY(Session::isMarked(s.ui->btnBlockMesh));
    } else {
        child(*s.window, QStringLiteral("widgetPostPunProbes"))->setEnabled(true); // as after a run
        QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnPostPunProbes")));
    }
    // Save tells whether the page shown is unsaved; Save All whether any is.
    QCOMPARE(s.saveIcons(), QString(page == "results" ? "Save ChangeAll" : "Change ChangeAll"));
    const QStringList before = QDir(s.folder + "/system").entryList(QDir::Files);
    const QString projectFile = s.read("flume.foam");
    s.messages().clear();

    if (road == QLatin1String("button"))
        QTest::mouseClick(s.ui->btnSave, Qt::LeftButton);
    else if (road == QLatin1String("menu"))
        QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionSave"));
    else
        QVERIFY(s.pressKeys(Qt::Key_S));

    QCOMPARE(s.messages().texts(MessageSink::Critical), QStringList());
    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QVERIFY(!QFileInfo::exists(s.folder + "/constant/g"));
    if (page == QLatin1String("preferences")) {
        QVERIFY2(s.read("flume.foam").contains("\nauthor=Ann Lee\n"), qPrintable(s.read("flume.foam")));
        QVERIFY(!s.ui->btnNameProject->text().contains(QLatin1Char('*')));
    } else if (page == QLatin1String("blockMesh")) {
        FileBlockMeshDict written(s.folder);
        QCOMPARE(written.load(), 0);
        QCOMPARE(written.Vertices().xMax, 12.0);
        QVERIFY(!Session::isMarked(s.ui->btnBlockMesh));
        QVERIFY(s.read("TIDlox.log").contains("Created: ~/system/blockMeshDict\n")); // the new project had none
        QCOMPARE(s.pageName(), QStringLiteral("gridMain_Mesh"));
    } else {
        QCOMPARE(QDir(s.folder + "/system").entryList(QDir::Files), before);
        QCOMPARE(s.read("flume.foam"), projectFile);
        QCOMPARE(s.messages().texts(), QStringList());
    }
    // The gravity row is still unsaved.
    QCOMPARE(s.saveIcons(), QStringLiteral("Save ChangeAll"));
}

// Gravity before the point probes, each report logged in that order; marks
// and icons cleared; nothing marked: nothing written, and the log says so.
void tst_MainTIDLOXCommands::saveAllSavesTheMarkedPagesInOrder()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editPointProbes());
    QVERIFY(s.editGravity(QStringLiteral("-9.5")));
    s.leavePage();
    s.messages().clear();

    QVERIFY(Access::chooseMenuEntry(*s.window, "menuFile", "actionSaveAll"));

    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!Session::isMarked(s.ui->btnGravity));
    QVERIFY(!Session::isMarked(s.ui->btnPrePunProbes));
    QCOMPARE(s.saveIcons(), QStringLiteral("Save SaveAll"));
    const QString log = s.read("TIDlox.log");
    // The new project had no g; the probes' Add Row wrote controlDict at once.
    const int gravity = log.indexOf("Created: ~/constant/g\n");
    const int probes = log.indexOf("Modified: ~/system/controlDict\n", gravity);
    QVERIFY2(gravity >= 0 && probes > gravity, qPrintable(log));
    QVERIFY(child<QTextBrowser>(*s.window, "txtBrowserLog")->toPlainText().contains("Modified: ~/system/controlDict"));

    FileG g(s.folder);
    QCOMPARE(g.load(), 0);
    QCOMPARE(g.valueG()[2], -9.5);
    FileControlDict controlDict(s.folder);
    QCOMPARE(controlDict.load(), 0);
    QCOMPARE(controlDict.functions().locations.size(), 1);
    QVERIFY(controlDict.functions().probeFields.U);

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);
    const QString nothing = QStringLiteral("Save All: no page has unsaved changes, nothing was written.\n");
    QCOMPARE(s.read("TIDlox.log"), log + nothing);
    QVERIFY(child<QTextBrowser>(*s.window, "txtBrowserLog")->toPlainText().endsWith(nothing));
    QCOMPARE(s.messages().texts(), QStringList());
}

// A page whose file cannot be written keeps its mark and Save All its changed
// icon; the error box and the log say which file and why; the others are saved.
void tst_MainTIDLOXCommands::saveAllKeepsTheMarkOfAFailedPage()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editGravity());
    QVERIFY(s.editPointProbes());
    // (Root writes read-only files, so a folder takes g's place.)
    QVERIFY(QDir().mkpath(s.folder + "/constant/g"));
    s.messages().clear();

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);

    QVERIFY(Session::isMarked(s.ui->btnGravity));
    QVERIFY(!Session::isMarked(s.ui->btnPrePunProbes));
    QCOMPARE(s.ui->btnSaveAll->accessibleName(), QStringLiteral("ChangeAll"));
    const QStringList errors = s.messages().texts(MessageSink::Critical);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.first().startsWith("ERROR!! The file has not been saved. " + s.folder + "/constant/g: "),
             qPrintable(errors.first()));
    QCOMPARE(errors.last(), QStringLiteral("ERROR!! Save All could not save these pages; they keep their mark:\n"
                                           "    Gravity"));
    const QString log = s.read("TIDlox.log");
    QVERIFY2(log.contains("The file has not been saved. ~/constant/g: "), qPrintable(log));
    QVERIFY(log.contains("Modified: ~/system/controlDict\n"));
    // The page still shown is left as it was.
    QCOMPARE(s.pageName(), QStringLiteral("gridMain_Preprocess"));
}

void tst_MainTIDLOXCommands::saveAllSavesThePreferences_data()
{
    QTest::addColumn<bool>("openFoam");  // the project has its OpenFOAM folder
    QTest::addColumn<bool>("pageShown"); // the preferences page is shown at Save All
    QTest::addColumn<QString>("email");  // typed besides the author; empty: none
    QTest::addColumn<QString>("box");    // the box Save All shows; empty: none
    QTest::addColumn<bool>("marked");    // the preferences keep their mark

    QTest::newRow("preferences shown") << true << true << QString() << QString() << false;
    QTest::newRow("gravity shown") << true << false << QString() << QString() << false;
    // No folder chosen is no edit left unsaved: the rest is saved and the
    // mark goes; the box says what is missing, the page may be closed.
    const QString noFolder = QStringLiteral("WARNING!! The preferences are saved without an OpenFOAM folder, which "
                                            "the utilities need: choose it on the preferences page. The OpenFoam path "
                                            "was not found. Please check the project settings.");
    QTest::newRow("gravity shown, no OpenFOAM folder") << false << false << QString() << noFolder << false;
    QTest::newRow("preferences shown, no OpenFOAM folder") << false << true << QString() << noFolder << false;
    // A refused value is an edit not saved: the page keeps its mark, and the
    // box names it and why.
    const QString noAddress = QStringLiteral("ERROR!! Save All could not save these pages; they keep their mark:\n"
                                             "    Preferences: the e-mail \"ann@\" is no address");
    QTest::newRow("preferences shown, an e-mail that is no address") << true << true << "ann@" << noAddress << true;
}

// Author typed on the preferences page, gravity on its page: Save All saves
// both, the preferences also from their closed page (what was typed there),
// and clears both marks; the page shown stays. Without an OpenFOAM folder
// the rest is saved all the same, and a box says that it is missing; a
// refused value keeps the mark (the others are written), and the box names
// it. What stays marked is asked about when the window closes, and only that.
void tst_MainTIDLOXCommands::saveAllSavesThePreferences()
{
    QFETCH(bool, openFoam);
    QFETCH(bool, pageShown);
    QFETCH(QString, email);
    QFETCH(QString, box);
    QFETCH(bool, marked);
    Session s;
    QVERIFY(s.ready);
    if (openFoam)
        QVERIFY(s.useOpenFoam(PanelFixture::testOpenFoam()));
    QVERIFY(s.editGravity(QStringLiteral("-9.6")));
    QTest::mouseClick(s.ui->btnNameProject, Qt::LeftButton);
    for (const auto &[name, text] : {std::pair<QString, QString>{"txtAuthorPreferences", "Ann Lee"},
                                     {"txtEmailPreferences", email}}) {
        auto *edit = child<QLineEdit>(*s.window, name);
        QVERIFY(edit);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QVERIFY(Session::isMarked(s.ui->btnNameProject));
    if (!pageShown)
        QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnGravity")));
    const QString shown = s.pageName();
    s.messages().clear();

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);

    QCOMPARE(s.messages().texts(), box.isEmpty() ? QStringList() : QStringList(box));
    // A refused value holds back no other.
    QVERIFY2(s.read("flume.foam").contains("\nauthor=Ann Lee\n"), qPrintable(s.read("flume.foam")));
    QCOMPARE(Session::isMarked(s.ui->btnNameProject), marked);
    QCOMPARE(s.ui->btnSaveAll->accessibleName(), QString(marked ? "ChangeAll" : "SaveAll"));
    QVERIFY(!Session::isMarked(s.ui->btnGravity));
    QVERIFY(s.read("constant/g").contains("-9.6"));
    QCOMPARE(s.pageName(), shown);
    // As replacing the project does, closing asks about what is still marked.
    s.messages().clear();
    s.window->close();
    QCOMPARE(s.messages().texts(), marked ? QStringList("These pages have changes that are not saved:\n    "
                                                        "Preferences\n\nSave them before TIDLOX closes?")
                                          : QStringList());
    QCOMPARE(s.window->isVisible(), marked);
}

// An edit pending at closing is asked about; saved, it is what the project
// shows when it is opened again (by its file on the command line).
void tst_MainTIDLOXCommands::savedEditsComeBackWithTheProject()
{
    Session s;
    QVERIFY(s.ready);
    QVERIFY(s.editGravity(QStringLiteral("-9.7")));
    s.messages().clear();
    s.window->close();
    // Unanswered, the question keeps the window.
    QCOMPARE(s.messages().texts(), QStringList("These pages have changes that are not saved:\n    Gravity\n\n"
                                               "Save them before TIDLOX closes?"));
    QVERIFY(s.window->isVisible());

    QTest::mouseClick(s.ui->btnSaveAll, Qt::LeftButton);
    s.messages().clear();
    s.window->close();
    QCOMPARE(s.messages().texts(), QStringList());
    QVERIFY(!s.window->isVisible());
    s.window.reset();

    s.window = Access::makeWindow(s.dir.filePath(QStringLiteral("recentProject.dat")),
                                  s.folder + QStringLiteral("/flume.foam"));
    QVERIFY(s.window);
    // The same user (and message recorder) at the new window.
    s.ui = Access::form(*s.window);
    s.user->window = s.window.get();
    s.user->ui = s.ui;
    QVERIFY(Access::project(*s.window));
    QVERIFY(Access::clickRow(*s.window, QStringLiteral("btnGravity")));
    QTreeWidgetItem *gz = s.user->row(QStringLiteral("gz"));
    QVERIFY(gz);
    QCOMPARE(gz->text(2), QStringLiteral("-9.7"));
    QVERIFY(!Session::isMarked(s.ui->btnGravity));
    QCOMPARE(s.messages().texts(), QStringList());
}

QTEST_MAIN(tst_MainTIDLOXCommands)
#include "tst_MainTIDLOXCommands.moc"
